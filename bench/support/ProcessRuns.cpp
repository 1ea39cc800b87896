// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ProcessRuns.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts each program as a child process, polls it until it exits, and reduces the repeated runs
// to one row of figures per case. MeasureInTurns calls RunOnce for every case and repeat, and
// hands each case's runs to Summary. PrintMeasures then sets the results against one reference
// case. The environment is the shared state: KeepSettingsIn changes it in this process and RunOnce
// passes it on, so it has to be called before the first run.
extern char** environ;

namespace {

// The high-water mark of a running process's resident memory. Read from /proc while it runs:
// the peak that wait4 reports also holds this (larger) process's size at the moment of spawning.
long HighWaterKiB(pid_t pid)
{
    // The process may end between two samples. Its file or the VmHWM line is then gone and the
    // result is 0, which the caller's maximum ignores.
    std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status)
        return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    }
    std::fclose(status);
    return kib;
}

double Seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// Median times, fastest wall time and largest peak over the runs.
TMeasure Summary(const std::vector<TMeasure>& runs)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    // Starts as true so that a single failed run marks the whole case as failed.
    TMeasure result{0, 0, 0, 0, true};
    for (const TMeasure& m : runs) {
        result.ok = result.ok && m.ok;
        result.peakKiB = std::max(result.peakKiB, m.peakKiB);
        wall.push_back(m.seconds);
        cpu.push_back(m.cpuSeconds);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    // Needs at least one run. Five runs give index 2, the middle one; an even number gives the
    // upper of the two middle values, index 2 of four.
    result.seconds = wall[wall.size() / 2];
    result.fastest = wall.front();
    result.cpuSeconds = cpu[cpu.size() / 2];
    return result;
}

} // namespace

TMeasure RunOnce(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The list must end in a null pointer. The other entries point into the strings of `args`,
    // which have to stay unchanged until the spawn.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    TMeasure m;
    // posix_spawn does not search PATH, so the first argument must be a path to the program. If
    // the start fails, the measure keeps its zeros and `ok` stays false.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        pid_t done = 0;
        // WNOHANG makes wait4 return 0 while the child still runs, which leaves time to sample its
        // memory. The sleep between polls can add about a millisecond to the wall time.
        while ((done = wait4(pid, &status, WNOHANG, &usage)) == 0) {
            m.peakKiB = std::max(m.peakKiB, HighWaterKiB(pid));
            usleep(1000);
        }
        if (done == pid) {
            m.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            m.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
            m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return m;
}

std::vector<TMeasure> MeasureInTurns(const std::vector<TProcessCase>& cases, int repeats)
{
    std::vector<std::vector<TMeasure>> runs(cases.size());
    for (int repeat = 0; repeat < repeats; ++repeat) {
        for (size_t i = 0; i < cases.size(); ++i)
            runs[i].push_back(RunOnce(cases[i].args));
    }
    std::vector<TMeasure> results;
    for (const std::vector<TMeasure>& caseRuns : runs)
        results.push_back(Summary(caseRuns));
    return results;
}

void PrintMeasures(const std::vector<TProcessCase>& cases, const std::vector<TMeasure>& results,
                   size_t reference)
{
    const TMeasure base = reference < results.size() ? results[reference] : TMeasure{};
    // A reference that measured zero, or an index beyond the results, gives a ratio of 0 instead
    // of a division by zero.
    const auto ratio = [](double value, double of) { return of > 0 ? value / of : 0.0; };
    std::printf("%-40s %9s %7s %9s %7s %11s %7s %10s\n", "", "wall ms", "ratio", "CPU ms", "ratio",
                "fastest ms", "ratio", "peak MiB");
    for (size_t i = 0; i < cases.size(); ++i) {
        const TMeasure& m = results[i];
        std::printf("%-40s %9.1f %6.2fx %9.1f %6.2fx %11.1f %6.2fx %10.1f%s\n",
                    cases[i].name.c_str(), m.seconds * 1000, ratio(m.seconds, base.seconds),
                    m.cpuSeconds * 1000, ratio(m.cpuSeconds, base.cpuSeconds), m.fastest * 1000,
                    ratio(m.fastest, base.fastest), m.peakKiB / 1024.0, m.ok ? "" : "  (failed)");
    }
}

std::string FindTool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name)).toStdString();
}

std::string CommandLineProgram()
{
    // Resolved from the running executable, not the working directory: a benchmark at
    // build/bench/x yields build/bench/../fintrove.
    const QDir benchDir =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).dir();
    return benchDir.filePath(QStringLiteral("../fintrove")).toStdString();
}

void KeepSettingsIn(const QTemporaryDir& dir)
{
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        setenv(variable, dir.filePath(QString::fromLatin1(variable)).toLocal8Bit().constData(), 1);
}
