#include "support/TestEnvironment.h"

#include "app/Storage.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/CurrencyList.h"
#include "recognition/RegionalSettings.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Every test starts from the engine's start-up state, whatever the test before it changed.
class TResetEngineStateListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { TestEnvironment::ResetEngineState(); }
};

} // namespace

namespace TestEnvironment {

int RunTests(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    Pin();
    ::testing::UnitTest::GetInstance()->listeners().Append(new TResetEngineStateListener);
    return RUN_ALL_TESTS();
}

void Pin()
{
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
    TPDFLibraries::Reset();
    TStorage::ResetStorages();
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QString SharedFixtures()
{
    const QString dir = QStringLiteral(FINTROVE_SHARED_FIXTURES);
    return QDir(dir).exists() ? QDir(dir).canonicalPath() : QString();
}

} // namespace TestEnvironment
