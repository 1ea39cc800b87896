// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/MainOptions.h"

#include "app/StartupSettings.h"
#include "app/Storage.h"
#include "app/TextMappings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks how stored text becomes option values and how option values become stored text, using a
// settings file in a temporary folder. Each fixture test reads and sets options through m_options
// and looks at the same data through m_storage. Store replaces the file and must reload m_storage
// before the options can show the new bytes. The startup test at the end uses the application-wide
// storage instead, so it has to clear that state and its file itself.
class MainOptionsTest : public testing::Test {
protected:
    void SetUp() override { m_storage.AssignFile(m_dir.filePath(QStringLiteral("Fintrove.ini"))); }

    void Store(const QByteArray& bytes)
    {
        // WriteOnly truncates, so no key from an earlier Store call survives. The file is closed
        // before Reload so that buffered bytes are on disk when it is read.
        QFile file(m_storage.FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        m_storage.Reload();
    }

    // Every option chosen from a list at its first entry.
    void ExpectFirstEntries() const
    {
        EXPECT_EQ(m_options.InputDateFormat(), u"M/D/Y");
        EXPECT_EQ(m_options.OFXOutputEncoding(), u"Western");
        EXPECT_EQ(m_options.DefaultCurrency(), u"USD");
        EXPECT_EQ(m_options.OFXVersion(), 0);
        EXPECT_EQ(m_options.PDFLibrary(), 0);
        EXPECT_EQ(m_options.ShowDates(), u"MM/DD/YYYY");
    }

    // Declaration order matters: m_options is built on m_storage, and destruction runs in reverse,
    // so the folder is deleted after both are gone.
    QTemporaryDir m_dir;
    TStorage m_storage;
    TMainOptions m_options{m_storage};
};

TEST_F(MainOptionsTest, AnEmptyFileGivesTheWindowDefaults)
{
    // Some getters take the fallback from the caller, so an unset key must return exactly the
    // argument passed in.
    EXPECT_EQ(m_options.Language(QStringLiteral("English")), u"English");
    EXPECT_EQ(m_options.LoadPath(), u"");
    EXPECT_EQ(m_options.DefaultBankID(QStringLiteral("field")), u"field");
    EXPECT_EQ(m_options.BranchNumber(QString()), u"");
    ExpectFirstEntries();
    EXPECT_FALSE(m_options.ForceCurrency());
    EXPECT_FALSE(m_options.DeterministicReference());
    EXPECT_FALSE(m_options.OpenAfterSave());
    EXPECT_EQ(m_options.TimeLimit(), 60);
    const TRowOptions row = m_options.RowOptions();
    EXPECT_FALSE(row.SwitchPayeeAndMemo);
    EXPECT_FALSE(row.AllowEmptyName);
    EXPECT_TRUE(row.GetMemoFromName);
    EXPECT_EQ(m_options.PayeeMappingHeight(120), 120);
    // The four bounds are top, left, width and height, so 10 comes back as Top and 756 as Width.
    const TMainOptions::TBounds bounds = m_options.FormBounds({10, 20, 756, 491});
    EXPECT_EQ(bounds.Width, 756);
    EXPECT_EQ(bounds.Top, 10);
}

TEST_F(MainOptionsTest, StoredChoicesSelectTheirEntryIgnoringCaseOrElseTheFirst)
{
    const QStringList targets = TMainOptions::Targets();
    // Stops the test before at(2) could index past the end of a shorter list.
    ASSERT_GE(targets.size(), 3);
    // The OFX version and PDF library are stored as text but returned as list positions: the third
    // target's name in lower case gives 2.
    Store("[main]\ninputdateformat=d/m/y\nofxoutputencoding=japanese\nDefaultCurrency=eur\n"
          "ofxversion=" +
          targets.at(2).toLower().toUtf8() + "\npdflib=PDFium\nshowdates=yyyy-mm-dd\n");
    EXPECT_EQ(m_options.InputDateFormat(), u"D/M/Y");
    EXPECT_EQ(m_options.OFXOutputEncoding(), u"Japanese");
    EXPECT_EQ(m_options.DefaultCurrency(), u"EUR");
    EXPECT_EQ(m_options.OFXVersion(), 2);
    EXPECT_EQ(m_options.PDFLibrary(), 1);
    EXPECT_EQ(m_options.ShowDates(), u"YYYY-MM-DD");

    // None of these texts matches a list entry, so each choice falls back to its first one. The
    // negative time limit gives the default of 60.
    Store("[main]\ninputdateformat=Y-M-D\nofxoutputencoding=Klingon\nDefaultCurrency=XXX\n"
          "ofxversion=A Target Long Gone\npdflib=Acrobat\nshowdates=D M Y\ntimelimit=-3\n");
    ExpectFirstEntries();
    EXPECT_EQ(m_options.TimeLimit(), 60);
}

TEST_F(MainOptionsTest, ClosingWritesEveryOptionUnderItsKey)
{
    m_options.SetOFXVersion(1);
    m_options.SetPDFLibrary(1);
    m_options.SetRowOptions({true, true, false});
    m_options.SetForceCurrency(true);
    m_options.SetFormBounds({1, 2, 3, 4});
    m_options.SetMaximized(true);
    m_options.SetBankIDList({QStringLiteral("111"), QStringLiteral("222")});
    m_options.SetTimeLimit(2.5);

    // The file holds the entry's text, not the index 1 that was set.
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("ofxversion"), QString()),
              TMainOptions::Targets().at(1));
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("pdflib"), QString()),
              TMainOptions::PDFLibraries().at(1));
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("switchpayeedescription"), QString()), u"1");
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("allowemptyname"), QString()), u"1");
    // The 0 has to be written out, because a missing key reads as true for this option.
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("memopayeeduplicate"), QString()), u"0");
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("ForceCurrency"), QString()), u"1");
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("formheight"), QString()), u"4");
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("Maximized"), QString()), u"1");
    // For a list of two IDs this key holds 2, not the IDs themselves.
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("BankIDList"), QString()), u"2");
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("timelimit"), QString()), u"2.5");

    m_storage.Reload();
    EXPECT_EQ(m_options.OFXVersion(), 1);
    EXPECT_EQ(m_options.PDFLibrary(), 1);
    EXPECT_EQ(m_options.TimeLimit(), 2.5);
    const TRowOptions row = m_options.RowOptions();
    EXPECT_TRUE(row.SwitchPayeeAndMemo && row.AllowEmptyName && !row.GetMemoFromName);
}

TEST_F(MainOptionsTest, OnlyTheFirstStartIsAFirstRun)
{
    EXPECT_TRUE(m_options.Installed().isEmpty());
    EXPECT_TRUE(m_options.MarkFirstRun(46005.75));
    // Only the whole part of the day number is kept: 46005.75 is stored as 46005.
    EXPECT_EQ(m_options.Installed(), u"46005");

    // A second storage on the same file plays the next program start; its later date must not
    // replace the first.
    TStorage again;
    again.AssignFile(m_storage.FileName());
    TMainOptions secondStart(again);
    EXPECT_FALSE(secondStart.MarkFirstRun(46010));
    EXPECT_EQ(secondStart.Installed(), u"46005");
}

} // namespace

namespace {

TEST(StartupSettingsTest, TheFirstStartIsMarkedAndTheStoredMappingsAreRead)
{
    TStorage::InitializeStorages(QStringLiteral("Fintrove"));
    const QString file = TStorage::Application().FileName();
    // Must come before the remove below: a failed assertion returns here, so a settings file
    // outside the temporary folder is never deleted.
    ASSERT_TRUE(file.startsWith(QDir::tempPath())) << "the configuration folder must be a test one";
    TStorage::ResetStorages();
    QFile::remove(file);

    TTextMappings mappings;
    EXPECT_TRUE(TStartupSettings::Apply(QStringLiteral("Fintrove"), 46000.5, mappings));
    EXPECT_TRUE(mappings.PayeeMapping.Rows().isEmpty());
    EXPECT_TRUE(QDir(TStorage::MappingFolder()).exists());

    TStorage::Application().WriteStringList(QStringLiteral("payeemapping"),
                                            {QStringLiteral("*=Misc")});
    // Resetting makes the second Apply take the mapping from the file, as a new process would.
    TStorage::ResetStorages();
    EXPECT_FALSE(TStartupSettings::Apply(QStringLiteral("Fintrove"), 46001, mappings));
    EXPECT_EQ(mappings.PayeeMapping.ToStrings(), QStringList({QStringLiteral("*=Misc")}));
    EXPECT_EQ(TMainOptions(TStorage::Application()).Installed(), u"46000");
    QFile::remove(file);
}

} // namespace
