// SPDX-License-Identifier: AGPL-3.0-or-later
// Saving onto a disk that fills up: the output and the settings keep their old file and say why.

#include "app/cli/CommandLine.h"
#include "app/settings/Storage.h"
#include "app/workflow/ConversionWorkflow.h"
#include "support/FileFaults.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

using FileFaults::TSmallDisk;
using TestEnvironment::ReadFileBytes;
using TestEnvironment::WriteFileBytes;

// Arbitrary bytes that no conversion here would produce, so that finding them again shows the old
// file was left as it was.
const QByteArray kOldOutput = "OFXHEADER:100\r\nthe good output of an earlier conversion\r\n";

// A QIF statement of `count` transactions.
QByteArray Statement(int count)
{
    QByteArray qif = "!Account\nNChecking\nTBank\n^\n!Type:Bank\n";
    // The day is i % 28 + 1, which stays within 1 to 28 and so exists in every month: i = 0 gives
    // 05/1, i = 27 gives 05/28 and i = 28 starts again at 05/1. The number i + 1 goes into both
    // the amount and the payee, so no two transactions are alike.
    for (int i = 0; i < count; ++i)
        qif += QStringLiteral("D05/%1/2024\nT-%2.25\nPShop number %2\n^\n")
                   .arg(i % 28 + 1)
                   .arg(i + 1)
                   .toUtf8();
    return qif;
}

// The files under test live on a tiny file system of their own that can be filled and emptied at
// will, and the inputs live elsewhere.
class SaveFaultsTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!m_disk.Mounted()) {
            TestEnvironment::Missing(
                QStringLiteral("a small file system to fill (%1)").arg(m_disk.Problem()));
            // Under continuous integration the test has failed; its body must not run either.
            if (HasFailure())
                FAIL();
            // Nothing is prepared without the disk, so no test may go on from here.
            return;
        }
        m_output = m_disk.Path(QStringLiteral("out.ofx"));
        // Written while there is still room, since a test may fill the disk as its first step.
        WriteFileBytes(m_output, kOldOutput);
    }

    // The statement of `count` transactions, kept off the small disk.
    QString Input(int count)
    {
        // An entry takes about 40 bytes, so 2000 of them make some 80 KB, more than the small disk
        // could hold. A second call in the same test replaces the file.
        const QString path = m_inputs.filePath(QStringLiteral("in.qif"));
        WriteFileBytes(path, Statement(count));
        return path;
    }

    // What the small disk holds besides the filler: no half-written file may stay behind.
    QStringList DiskFiles() const
    {
        // Hidden files are listed too, because a temporary file may have a name that starts with a
        // dot.
        QStringList files = QDir(m_disk.Path(QString())).entryList(QDir::Files | QDir::Hidden);
        files.removeAll(QStringLiteral("filler"));
        return files;
    }

    TSmallDisk m_disk{QStringLiteral("64k")};
    QTemporaryDir m_inputs;
    QString m_output;
};

// Two ways to run out of room: the disk is full before the save starts, or it is empty enough to
// start but the output is too large for it.
struct FullDiskCase {
    const char* name;
    int transactions;
    bool fillFirst;
};

void PrintTo(const FullDiskCase& c, std::ostream* os)
{
    *os << c.name;
}

// SaveFaultsTest already derives from testing::Test, so the parameter comes from the interface
// alone. TestWithParam would bring in a second Test base.
class FullDiskOutputTest : public SaveFaultsTest,
                           public testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDiskOutputTest, TheOldOutputStaysAndTheMessageSaysWhy)
{
    TConversionWorkflow workflow;
    workflow.OpenStatementFile(Input(GetParam().transactions));
    // Makes sure the output will have the size the case is about, as a short read could let the
    // large one fit.
    ASSERT_EQ(workflow.Rows().size(), GetParam().transactions);
    if (GetParam().fillFirst)
        m_disk.Fill();

    EXPECT_FALSE(workflow.SaveOFXFile(m_output));
    EXPECT_EQ(workflow.SaveError().toStdString(),
              "Cannot save to this file (No space left on device)");
    // The count speaks of what reached the file, so a failed save leaves it at 0 however many rows
    // were ready.
    EXPECT_EQ(workflow.WrittenCount(), 0);
    EXPECT_EQ(ReadFileBytes(m_output), kOldOutput);
    EXPECT_EQ(DiskFiles(), QStringList{QStringLiteral("out.ofx")});

    // A small output fits once the disk has room again.
    m_disk.Free();
    // The larger output is left out here, because it does not fit even on the emptied disk.
    if (GetParam().fillFirst) {
        // The same workflow saves again, so a failed attempt must leave its transactions ready for
        // another.
        ASSERT_TRUE(workflow.SaveOFXFile(m_output)) << workflow.SaveError().toStdString();
        // The closing tag at the very end shows that the file was written whole and not cut off.
        EXPECT_TRUE(ReadFileBytes(m_output).endsWith("</OFX>\r\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, FullDiskOutputTest,
                         testing::Values(FullDiskCase{"small_output_on_a_full_disk", 6, true},
                                         FullDiskCase{"output_larger_than_the_disk", 2000, false}),
                         [](const testing::TestParamInfo<FullDiskCase>& c) {
                             return std::string(c.param.name);
                         });

TEST_F(SaveFaultsTest, TheQuietCommandLineFailsWithTheReason)
{
    const QString input = Input(6);
    m_disk.Fill();
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // The old output here is no file the program wrote: told to replace it, the disk stops it.
    const TCommandLine line = TCommandLine::Parse({input, m_output, QStringLiteral("--force")});
    // Run is checked for the quiet conversion, so any other reading of the arguments ends the test
    // first.
    ASSERT_EQ(line.Action, TCommandLine::TAction::Quiet);

    EXPECT_EQ(line.Run(outStream, errStream), 1);
    // QTextStream buffers what it is given, so the string may still be incomplete before this.
    errStream.flush();
    EXPECT_EQ(err.toStdString(), QStringLiteral("fintrove: %1 not written: Cannot save to this "
                                                "file (No space left on device); 1 file read\n")
                                     .arg(m_output)
                                     .toStdString());
    EXPECT_EQ(ReadFileBytes(m_output), kOldOutput);
    EXPECT_EQ(DiskFiles(), QStringList{QStringLiteral("out.ofx")});
}

TEST_F(SaveFaultsTest, SettingsKeepTheirFileUntilTheDiskHasRoomAgain)
{
    const QString path = m_disk.Path(QStringLiteral("Fintrove.ini"));
    const QByteArray old = "[main]\nlanguage=Deutsch\npayeemapping=1\n\n[main_payeemapping]\n"
                           "0=AMAZON*=Amazon\n";
    WriteFileBytes(path, old);
    m_disk.Fill();

    TStorage storage;
    storage.AssignFile(path);
    // Changes a value in memory first; the Flush that follows is what meets the full disk.
    storage.WriteInteger(QStringLiteral("formtop"), 12);
    EXPECT_FALSE(storage.Flush());
    EXPECT_EQ(storage.WriteError().toStdString(), "No space left on device");
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(storage.ReadInteger(QStringLiteral("formtop"), 0), 12) << "kept while pending";
    QStringList files = DiskFiles();
    // The fixture's old output lies on the same disk and is no concern of this test. What remains
    // must be the settings file, with no temporary file beside it.
    files.removeAll(QStringLiteral("out.ofx"));
    EXPECT_EQ(files, QStringList{QStringLiteral("Fintrove.ini")});

    m_disk.Free();
    // No Flush is called after this, yet the file must then hold both the new language and the
    // formtop that could not be written earlier.
    storage.WriteString(QStringLiteral("language"), QStringLiteral("English"));
    EXPECT_TRUE(storage.WriteError().isEmpty());
    // The language changes in place, the new key goes to the end of its section, and the mapping
    // section after it is kept as it was.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[main]\nlanguage=English\npayeemapping=1\n"
                                              "formtop=12\n\n[main_payeemapping]\n"
                                              "0=AMAZON*=Amazon\n"));
}

} // namespace
