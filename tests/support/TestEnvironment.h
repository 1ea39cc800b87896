// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What every test run pins: fixed US English regional settings, and HOME / XDG folders inside a
// temporary folder so that nothing under test can touch the real home folder.
namespace TestEnvironment {

void Pin();
// Initialises GoogleTest, pins the environment, resets the engine state before every test and
// runs the tests: the whole of a test program's main.
int RunTests(int argc, char** argv);
// Puts every process-wide state of the engine back to its start-up value, with the pinned
// regional settings. Tests that change process-wide state call it in SetUp/TearDown.
void ResetEngineState();
// The folder of the shared real-statement fixtures: the one the FINTROVE_FIXTURES environment
// variable names, else the one beside the source tree; an empty text when it is absent.
QString SharedFixtures();

// Whether the tests run under continuous integration (CI=true), where everything a test needs
// must be there: a missing fixture or tool is a fault of the run, not a reason to skip.
bool InContinuousIntegration();
// For a test that cannot run without something only a full set-up has: skips the test, or fails
// it under continuous integration. The test returns right after.
void Missing(const QString& what);
// Missing() for the shared fixtures, naming the folder looked for.
void MissingSharedFixtures();

// How a run of this test program in a process of its own ended.
struct TChildRun {
    int ExitCode = -1;
    QString Output; // standard output and error together
};
// Runs this test program again on the tests `filter` selects, in `environment`, behind
// `launcher` (a program and its arguments) when one is given.
TChildRun RunTestsAgain(const QString& filter, const QProcessEnvironment& environment,
                        const QStringList& launcher = {});

// A file's bytes, or none when it cannot be read.
QByteArray ReadFileBytes(const QString& path);
// Writes a file, failing the current test when that is not possible.
void WriteFileBytes(const QString& path, const QByteArray& bytes);

} // namespace TestEnvironment
