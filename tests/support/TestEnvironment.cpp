// SPDX-License-Identifier: AGPL-3.0-or-later
#include "support/TestEnvironment.h"

#include "app/settings/Storage.h"
#include "app/workflow/StartupSettings.h"
#include "pdf/extract/AbandonableCall.h"
#include "recognition/CurrencyList.h"
#include "recognition/RegionalSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

// Every test starts from the engine's start-up state, whatever the test before it changed. A PDF
// library call a test left behind on a file that took too long ends before the next test starts:
// it would take the next test's time, and the process must not end under it.
class TResetEngineStateListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { TestEnvironment::ResetEngineState(); }
    // Waits after the test body, so the next test's reset finds no call still running; 12000 turns
    // of 10 ms cap the wait at about 120 s, and with none running it does not sleep at all.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (int i = 0; i < 12000 && AbandonableCall::Running() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
};

// The shared fixtures are kept beside the source tree; a run may name another copy.
QString FixturesFolderLookedFor()
{
    // An unset variable and an empty one both read as empty here, so either falls back to the path
    // built in.
    const QString named = qEnvironmentVariable("FINTROVE_FIXTURES");
    return QDir::cleanPath(named.isEmpty() ? QStringLiteral(FINTROVE_SHARED_FIXTURES) : named);
}

} // namespace

namespace TestEnvironment {

int RunTests(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Pinned before the first test runs, since tests read the folders and the time zone from the
    // environment.
    Pin();
    ::testing::UnitTest::GetInstance()->listeners().Append(new TResetEngineStateListener);
    return RUN_ALL_TESTS();
}

void Pin()
{
    // Static, so the folder lasts until the process ends; a later call keeps the same home and
    // only resets the engine state.
    static std::unique_ptr<QTemporaryDir> home;
    if (!home) {
        home = std::make_unique<QTemporaryDir>();
        const QByteArray path = QFile::encodeName(home->path());
        const QByteArray config = path + "/.config";
        const QByteArray data = path + "/.local/share";
        const QByteArray cache = path + "/.cache";
        QDir().mkpath(QString::fromLocal8Bit(config));
        setenv("HOME", path.constData(), 1);
        setenv("XDG_CONFIG_HOME", config.constData(), 1);
        setenv("XDG_DATA_HOME", data.constData(), 1);
        setenv("XDG_CACHE_HOME", cache.constData(), 1);
        setenv("TZ", "UTC", 1);
    }
    ResetEngineState();
}

void ResetEngineState()
{
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
    TCurrencyList::Reset();
    TStorage::ResetStorages();
    TStartupSettings::PinToday(0);
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    // An empty file and one that cannot be opened give the same result, so a test that must tell
    // them apart has to check for the file itself.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too. The failure is recorded without ending the test.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QString SharedFixtures()
{
    const QDir dir(FixturesFolderLookedFor());
    return dir.exists() ? dir.canonicalPath() : QString();
}

bool InContinuousIntegration()
{
    const QString ci = qEnvironmentVariable("CI");
    // "TRUE" and "1" count, while "yes" or an unset variable does not.
    return ci.compare(u"true", Qt::CaseInsensitive) == 0 || ci == u"1";
}

void Missing(const QString& what)
{
    // Skipping returns from this function alone, which is why the caller has to return by itself.
    if (InContinuousIntegration())
        ADD_FAILURE() << what.toStdString() << " is missing, and a run with CI=true needs it";
    else
        GTEST_SKIP() << what.toStdString() << " is missing";
}

void MissingSharedFixtures()
{
    Missing(QStringLiteral("the shared fixtures folder %1 (FINTROVE_FIXTURES names another)")
                .arg(FixturesFolderLookedFor()));
}

TChildRun RunTestsAgain(const QString& filter, const QProcessEnvironment& environment,
                        const QStringList& launcher)
{
    // Resolved in this process, because a launcher opening /proc/self/exe would find its own
    // program there.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    QStringList command = launcher;
    command << self << QStringLiteral("--gtest_filter=") + filter;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The first entry is the program and the rest its arguments: the launcher when there is one,
    // else this test program.
    process.start(command.takeFirst(), command);
    // A failed start, a crash and a run of over 120 s all end here as -1; the wait after the kill
    // lets the child end before its QProcess is destroyed.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return {-1, QStringLiteral("the run did not finish: ") + process.errorString()};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

} // namespace TestEnvironment
