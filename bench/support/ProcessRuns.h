// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

class QTemporaryDir;

#include <string>
#include <vector>

// Timing whole programs: every run a fresh process, so that start-up counts as a user sees it
// and each peak memory is that process's own.

struct TMeasure {
    double seconds = 0;    // wall time
    double fastest = 0;    // wall time of the fastest run: the one a busy machine disturbed least
    double cpuSeconds = 0; // user and system time of the process
    long peakKiB = 0;
    bool ok = false;
};

struct TProcessCase {
    std::string name;
    std::vector<std::string> args; // the program first
};

// One run of the case's program with its output discarded, its memory sampled every
// millisecond.
TMeasure RunOnce(const std::vector<std::string>& args);

// Median times, fastest wall time and largest peak of `repeats` runs of each case. The cases take
// turns, run by run, so that a machine busy for a while slows them alike.
std::vector<TMeasure> MeasureInTurns(const std::vector<TProcessCase>& cases, int repeats);

// One line per case: median wall and CPU time and fastest wall time, each with its ratio to the
// case at `reference`, and peak memory.
void PrintMeasures(const std::vector<TProcessCase>& cases, const std::vector<TMeasure>& results,
                   size_t reference);

// The full path of a program found on PATH, empty when there is none.
std::string FindTool(const char* name);

// The command-line program, built next to the benchmarks' folder.
std::string CommandLineProgram();

// Sends the settings of the programs run from now on into `dir`, never into the user's folders.
void KeepSettingsIn(const QTemporaryDir& dir);
