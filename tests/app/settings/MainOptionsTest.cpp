// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/settings/MainOptions.h"

#include "app/mapping/AccountMappingMemory.h"
#include "app/mapping/TextMappings.h"
#include "app/settings/Storage.h"
#include "app/workflow/StartupSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

// Checks how program options are read from and written to an INI file, and what a program start
// does with that file. The fixture ties a TMainOptions to a TStorage on a file in a temporary
// folder; tests either put raw text into the file and read it through the getters, or call the
// setters and look at the stored keys. The startup tests at the end use the application-wide
// storage instead, so they first make sure that its path lies in the temporary folder and remove
// what they created.
class MainOptionsTest : public testing::Test {
protected:
    // Only the path is assigned; no file exists until a test stores something.
    void SetUp() override { m_storage.AssignFile(m_dir.filePath(QStringLiteral("Fintrove.ini"))); }

    // Replaces the whole file behind the storage's back, then reloads so that m_options sees the
    // new text. A failed ASSERT here leaves only this helper, not the test that called it.
    void Store(const QByteArray& bytes)
    {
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

    QTemporaryDir m_dir;
    TStorage m_storage;
    // Declared after m_storage because members are initialised in order and the options are built
    // on the storage.
    TMainOptions m_options{m_storage};
};

TEST_F(MainOptionsTest, AnEmptyFileGivesTheWindowDefaults)
{
    EXPECT_EQ(m_options.Language(QStringLiteral("English")), u"English");
    EXPECT_EQ(m_options.LoadPath(), u"");
    // The argument is the fallback the caller supplies, handed back because no key is stored.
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
    // The one row option that is on without a stored value.
    EXPECT_TRUE(row.GetMemoFromName);
    EXPECT_EQ(m_options.PayeeMappingHeight(120), 120);
    // The values are in the order top, left, width, height, so 10 is the top and 756 the width.
    const TMainOptions::TBounds bounds = m_options.FormBounds({10, 20, 756, 491});
    EXPECT_EQ(bounds.Width, 756);
    EXPECT_EQ(bounds.Top, 10);
}

TEST_F(MainOptionsTest, StoredChoicesSelectTheirEntryIgnoringCaseOrElseTheFirst)
{
    const QStringList targets = TMainOptions::Targets();
    // Guards the at(2) below, which must not be called with an index outside the list.
    ASSERT_GE(targets.size(), 3);
    // The target's name is taken from the program's own list and put in lower case, so the test
    // doesn't depend on how the entry is called, only on its index 2 being found again.
    Store("[main]\ninputdateformat=d/m/y\nofxoutputencoding=japanese\nDefaultCurrency=eur\n"
          "ofxversion=" +
          targets.at(2).toLower().toUtf8() + "\npdflib=PDFium\nshowdates=yyyy-mm-dd\n");
    EXPECT_EQ(m_options.InputDateFormat(), u"D/M/Y");
    EXPECT_EQ(m_options.OFXOutputEncoding(), u"Japanese");
    EXPECT_EQ(m_options.DefaultCurrency(), u"EUR");
    EXPECT_EQ(m_options.OFXVersion(), 2);
    EXPECT_EQ(m_options.PDFLibrary(), 1);
    EXPECT_EQ(m_options.ShowDates(), u"YYYY-MM-DD");

    // None of these texts is an entry of its list, and a negative time limit isn't accepted
    // either, so every getter has to fall back: the lists to their first entry, the limit to 60.
    Store("[main]\ninputdateformat=Y-M-D\nofxoutputencoding=Klingon\nDefaultCurrency=XXX\n"
          "ofxversion=A Target Long Gone\npdflib=Acrobat\nshowdates=D M Y\ntimelimit=-3\n");
    ExpectFirstEntries();
    EXPECT_EQ(m_options.TimeLimit(), 60);
}

TEST_F(MainOptionsTest, ClosingWritesEveryOptionUnderItsKey)
{
    m_options.SetOFXVersion(1);
    m_options.SetPDFLibrary(1);
    // In order: switch payee and memo on, allow an empty name on, get the memo from the name off.
    // The last is the opposite of its default, so the stored 0 below must come from this call.
    m_options.SetRowOptions({true, true, false});
    m_options.SetForceCurrency(true);
    m_options.SetFormBounds({1, 2, 3, 4});
    m_options.SetMaximized(true);
    m_options.SetBankIDList({QStringLiteral("111"), QStringLiteral("222")});
    m_options.SetTimeLimit(2.5);

    // The setter takes an index but the file holds the entry's name, so a stored choice doesn't
    // depend on the position of the entry in the list.
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("ofxversion"), QString()),
              TMainOptions::Targets().at(1));
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("pdflib"), QString()),
              TMainOptions::PDFLibraries().at(1));
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("switchpayeedescription"), QString()), u"1");
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("allowemptyname"), QString()), u"1");
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("memopayeeduplicate"), QString()), u"0");
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("ForceCurrency"), QString()), u"1");
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("formheight"), QString()), u"4");
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("Maximized"), QString()), u"1");
    // For a list the key holds the number of entries, here 2, not the entries themselves.
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("BankIDList"), QString()), u"2");
    EXPECT_EQ(m_storage.ReadString(QStringLiteral("timelimit"), QString()), u"2.5");

    // Drops the values held in memory, so the checks below show what really reached the file.
    m_storage.Reload();
    EXPECT_EQ(m_options.OFXVersion(), 1);
    EXPECT_EQ(m_options.PDFLibrary(), 1);
    EXPECT_EQ(m_options.TimeLimit(), 2.5);
    const TRowOptions row = m_options.RowOptions();
    EXPECT_TRUE(row.SwitchPayeeAndMemo && row.AllowEmptyName && !row.GetMemoFromName);
}

// Kept by hand: only a whole number of MiB from 1 bounds a batch; anything else leaves the default.
TEST_F(MainOptionsTest, BatchMemoryBudgetIsAWholeNumberOfMiBOrTheDefault)
{
    for (const auto& [stored, expected] :
         {std::pair{"", 1024}, std::pair{"BatchMemoryMiB=300\n", 300},
          std::pair{"BatchMemoryMiB=0\n", 1024}, std::pair{"BatchMemoryMiB=-5\n", 1024},
          std::pair{"BatchMemoryMiB=2G\n", 1024}}) {
        // Opening for writing truncates the file, so no budget from the round before is left. The
        // first round stores no key at all.
        Store(QByteArray("[main]\n") + stored);
        EXPECT_EQ(m_options.BatchMemoryBudgetMiB(1024), expected) << stored;
    }
}

// A file as earlier versions leave it: every option is read from its key, none left at its
// default.
TEST_F(MainOptionsTest, EveryOptionIsReadFromItsKey)
{
    // The values are chosen to differ from the defaults, so a key that was not read would show.
    // List keys such as payeemapping hold a count of 1, and the entry is in the section named
    // after the key; in "0=AMAZON*=Amazon" the first equals sign ends the index and the rest is
    // the mapping.
    Store("[main]\nlanguage=Deutsch\nloadpath=/in/march.qif\nsavepath=/out/march.ofx\n"
          "PayeeMapping.height=111\nCategoryMapping.height=222\ninputdateformat=Y/M/D\n"
          "ofxoutputencoding=Hebrew\nDefaultBankID=021000021\nBranchNumber=77\n"
          "DefaultCurrency=EUR\nForceCurrency=1\ndeterministicreference=1\n"
          "memopayeeduplicate=0\nallowemptyname=1\nofxversion=Xero\npdflib=PDFium\n"
          "switchpayeedescription=1\nshowdates=DD.MM.YYYY\nOpenAfterSave=1\nformtop=11\n"
          "formleft=12\nformwidth=813\nformheight=514\ninstalled=45000\npayeemapping=1\n"
          "payeecategorymapping=1\ncategorymapping=1\nmemorizedaccountids=1\n"
          "AccountMapping=1\n"
          "[main_payeemapping]\n0=AMAZON*=Amazon\n[main_payeecategorymapping]\n0=SHELL=Fuel\n"
          "[main_categorymapping]\n0=Food=Dining\n[main_memorizedaccountids]\n0=555123\n"
          "[main_AccountMapping]\n0=T0=SAVINGS\n");
    EXPECT_EQ(m_options.Language(QStringLiteral("English")), u"Deutsch");
    EXPECT_EQ(m_options.LoadPath(), u"/in/march.qif");
    EXPECT_EQ(m_options.SavePath(), u"/out/march.ofx");
    // The fallback 0 differs from the stored 111, so the result can only come from the file.
    EXPECT_EQ(m_options.PayeeMappingHeight(0), 111);
    EXPECT_EQ(m_options.CategoryMappingHeight(0), 222);
    EXPECT_EQ(m_options.InputDateFormat(), u"Y/M/D");
    EXPECT_EQ(m_options.OFXOutputEncoding(), u"Hebrew");
    EXPECT_EQ(m_options.DefaultBankID(QString()), u"021000021");
    EXPECT_EQ(m_options.BranchNumber(QString()), u"77");
    EXPECT_EQ(m_options.DefaultCurrency(), u"EUR");
    EXPECT_TRUE(m_options.ForceCurrency());
    EXPECT_TRUE(m_options.DeterministicReference());
    const TRowOptions row = m_options.RowOptions();
    EXPECT_FALSE(row.GetMemoFromName);
    EXPECT_TRUE(row.AllowEmptyName);
    EXPECT_TRUE(row.SwitchPayeeAndMemo);
    // Compared by name, as the index depends on the list; value() gives an empty string for an
    // index outside it, which would fail here without stopping the program.
    EXPECT_EQ(TMainOptions::Targets().value(m_options.OFXVersion()), u"Xero");
    EXPECT_EQ(m_options.PDFLibrary(), 1);
    EXPECT_EQ(m_options.ShowDates(), u"DD.MM.YYYY");
    EXPECT_TRUE(m_options.OpenAfterSave());
    const TMainOptions::TBounds bounds = m_options.FormBounds({});
    EXPECT_EQ(bounds.Top, 11);
    EXPECT_EQ(bounds.Left, 12);
    EXPECT_EQ(bounds.Width, 813);
    EXPECT_EQ(bounds.Height, 514);
    EXPECT_EQ(m_options.Installed(), u"45000");

    TTextMappings mappings;
    mappings.Load(m_storage);
    EXPECT_EQ(mappings.PayeeMapping.ToStrings(), QStringList{QStringLiteral("AMAZON*=Amazon")});
    EXPECT_EQ(mappings.PayeeCategoryMapping.ToStrings(), QStringList{QStringLiteral("SHELL=Fuel")});
    EXPECT_EQ(mappings.CategoryMapping.ToStrings(), QStringList{QStringLiteral("Food=Dining")});
    TAccountMappingMemory accounts;
    accounts.Load(m_storage);
    EXPECT_EQ(accounts.MemorizedAccounts(), QStringList{QStringLiteral("555123")});
    // The entry "T0=SAVINGS" is itself a pair: the account is looked up by the part before its
    // equals sign.
    EXPECT_EQ(accounts.Entry(QStringLiteral("T0")), u"SAVINGS");
}

TEST_F(MainOptionsTest, OnlyTheFirstStartIsAFirstRun)
{
    EXPECT_TRUE(m_options.Installed().isEmpty());
    // The fraction of the day is dropped: 46005.75 is stored as 46005.
    EXPECT_TRUE(m_options.MarkFirstRun(46005.75));
    EXPECT_EQ(m_options.Installed(), u"46005");

    // A second storage on the same file stands for the next start: it finds the mark, reports no
    // first run and leaves 46005 in place of 46010.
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
    // Must come before the removal below, which would otherwise delete the settings of the user
    // running the tests.
    ASSERT_TRUE(file.startsWith(QDir::tempPath())) << "the configuration folder must be a test one";
    // Lets go of the storages before the file is removed, so that the start below begins without
    // values from an earlier test.
    TStorage::ResetStorages();
    QFile::remove(file);

    TTextMappings mappings;
    // No file exists, so this start counts as the first: it records day 46000, finds no mappings
    // and creates the mapping folder.
    EXPECT_TRUE(TStartupSettings::Apply(QStringLiteral("Fintrove"), 46000.5, mappings));
    EXPECT_TRUE(mappings.PayeeMapping.Rows().isEmpty());
    EXPECT_TRUE(QDir(TStorage::MappingFolder()).exists());

    TStorage::Application().WriteStringList(QStringLiteral("payeemapping"),
                                            {QStringLiteral("*=Misc")});
    // Forces the second start to read the mapping from the file instead of finding it in memory.
    TStorage::ResetStorages();
    EXPECT_FALSE(TStartupSettings::Apply(QStringLiteral("Fintrove"), 46001, mappings));
    EXPECT_EQ(mappings.PayeeMapping.ToStrings(), QStringList({QStringLiteral("*=Misc")}));
    // The second start on day 46001 has not overwritten the first day.
    EXPECT_EQ(TMainOptions(TStorage::Application()).Installed(), u"46000");
    QFile::remove(file);
}

// A settings file that is there, however unreadable, was written by an earlier start.
TEST(StartupSettingsTest, SettingsThatCannotBeReadAreNoFirstRun)
{
    TStorage::InitializeStorages(QStringLiteral("Fintrove"));
    const QString file = TStorage::Application().FileName();
    ASSERT_TRUE(file.startsWith(QDir::tempPath())) << "the configuration folder must be a test one";
    TStorage::ResetStorages();
    // Creates a folder under the settings file's own name: the path exists, yet it can't be read
    // as a file.
    ASSERT_TRUE(QDir().mkpath(file));

    TTextMappings mappings;
    EXPECT_FALSE(TStartupSettings::Apply(QStringLiteral("Fintrove"), 46000, mappings));
    EXPECT_TRUE(TStorage::Application().WasDamaged());
    TStorage::ResetStorages();
    // Left in place, the folder would make the settings unreadable for later tests that use the
    // same path.
    QDir(file).removeRecursively();
}

} // namespace
