#pragma once

#include <QByteArray>
#include <QString>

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
// The folder of the shared real-statement fixtures, or an empty text when it is absent.
QString SharedFixtures();

// A file's bytes, or none when it cannot be read.
QByteArray ReadFileBytes(const QString& path);
// Writes a file, failing the current test when that is not possible.
void WriteFileBytes(const QString& path, const QByteArray& bytes);

} // namespace TestEnvironment
