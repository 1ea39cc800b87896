// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/settings/Storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/FileFaults.h"
#include "support/TestEnvironment.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using TestEnvironment::ReadFileBytes;
using TestEnvironment::WriteFileBytes;

// Checks the INI storage down to the bytes it leaves on disk. Most tests assign a TStorage to a
// file in a temporary folder, change values through it and compare the whole file, or write the
// file directly and see what the storage makes of it after loading. Further groups cover lines
// that are no settings, two storages sharing one file, files that can't be read or written, links
// and pipes, and the places the application-wide storages choose. A storage keeps what it has
// read, so a test that changes the file behind it calls Reload before reading again.
class StorageTest : public testing::Test {
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(StorageTest, EveryWriteReachesTheFileInTheIniLayout)
{
    const QString path = Path(QStringLiteral("Fintrove.ini"));
    TStorage storage;
    storage.AssignFile(path);
    EXPECT_FALSE(QFile::exists(path)) << "nothing to write yet";

    // The file is compared right after the call, without Flush: a single write is enough to create
    // it.
    storage.WriteString(QStringLiteral("language"), QStringLiteral("Français"));
    // The literal is broken after \xA7 because a hex escape takes in every hex digit that follows,
    // and the "a" of "ais" is one.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[main]\nlanguage=Fran\xC3\xA7"
                                              "ais\n"));

    storage.WriteBoolean(QStringLiteral("ForceCurrency"), true);
    storage.WriteBoolean(QStringLiteral("OpenAfterSave"), false);
    storage.WriteInteger(QStringLiteral("formwidth"), 756);
    // A list takes two places: its key in [main] holds the count, and a section named main_ plus
    // the key holds the entries, numbered from 0.
    storage.WriteStringList(QStringLiteral("payeemapping"),
                            {QStringLiteral("AMAZON*=Amazon"), QStringLiteral("*=Misc")});
    storage.WriteString(QStringLiteral("installed"), QStringLiteral("46000"));
    // "installed" was written after the list but still belongs to [main], so it is above the
    // list's section. A blank line separates the sections.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[main]\n"
                                              "language=Fran\xC3\xA7"
                                              "ais\n"
                                              "ForceCurrency=1\n"
                                              "OpenAfterSave=0\n"
                                              "formwidth=756\n"
                                              "payeemapping=2\n"
                                              "installed=46000\n"
                                              "\n"
                                              "[main_payeemapping]\n"
                                              "0=AMAZON*=Amazon\n"
                                              "1=*=Misc\n"));

    // A value changed in place keeps its line; a rewritten list moves to the end.
    storage.WriteStringList(QStringLiteral("payeemapping"), {QStringLiteral("A=B")});
    storage.WriteStringList(QStringLiteral("categorymapping"), {QStringLiteral("X=Y")});
    // The count keeps its line in [main], but the section is written anew behind
    // [main_categorymapping].
    storage.WriteStringList(QStringLiteral("payeemapping"), {QStringLiteral("C=D")});
    // Keys are matched without regard to case, and the spelling already in the file is kept: the
    // value of "language" changes and no second line appears.
    storage.WriteString(QStringLiteral("LANGUAGE"), QStringLiteral("English"));
    storage.DeleteValue(QStringLiteral("formwidth"));
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[main]\n"
                                              "language=English\n"
                                              "ForceCurrency=1\n"
                                              "OpenAfterSave=0\n"
                                              "payeemapping=1\n"
                                              "installed=46000\n"
                                              "categorymapping=1\n"
                                              "\n"
                                              "[main_categorymapping]\n"
                                              "0=X=Y\n"
                                              "\n"
                                              "[main_payeemapping]\n"
                                              "0=C=D\n"));
}

TEST_F(StorageTest, ValuesReadBackAsWrittenAndDefaultsStandInForTheRest)
{
    const QString path = Path(QStringLiteral("a.ini"));
    {
        // This storage is gone at the end of the block, so the values checked later can only come
        // from the file.
        TStorage storage;
        storage.AssignFile(path);
        storage.WriteString(QStringLiteral("text"), QStringLiteral("a = b"));
        // A value has to fit on one line, so the line break is stored as a space and is not
        // restored on reading.
        storage.WriteString(QStringLiteral("broken"), QStringLiteral("one\ntwo"));
        storage.WriteInteger(QStringLiteral("int"), -42);
        storage.WriteBoolean(QStringLiteral("yes"), true);
        storage.WriteBoolean(QStringLiteral("no"), false);
        storage.WriteFloat(QStringLiteral("float"), 1234.5);
        // Only the day is stored, as 2021-01-05, so reading gives 44201 without the .54.
        storage.WriteDate(QStringLiteral("date"), 44201.54); // 5 January 2021, 13:00
        storage.WriteString(QStringLiteral("word"), QStringLiteral("abc"));
    }
    EXPECT_TRUE(ReadFileBytes(path).contains("date=2021-01-05\n"));
    EXPECT_TRUE(ReadFileBytes(path).contains("float=1234.5\n"));

    TStorage storage;
    storage.AssignFile(path);
    // The file line has two equals signs; only the first separates key and value.
    EXPECT_EQ(storage.ReadString(QStringLiteral("text"), QString()), u"a = b");
    EXPECT_EQ(storage.ReadString(QStringLiteral("broken"), QString()), u"one two");
    EXPECT_EQ(storage.ReadString(QStringLiteral("missing"), QStringLiteral("d")), u"d");
    EXPECT_EQ(storage.ReadInteger(QStringLiteral("int"), 7), -42);
    // "abc" is stored but is no number, so the caller's default is returned, just as for a missing
    // key. The same holds for the boolean, float and date reads of "word" below.
    EXPECT_EQ(storage.ReadInteger(QStringLiteral("word"), 7), 7);
    EXPECT_TRUE(storage.ReadBoolean(QStringLiteral("yes"), false));
    EXPECT_FALSE(storage.ReadBoolean(QStringLiteral("no"), true));
    EXPECT_TRUE(storage.ReadBoolean(QStringLiteral("word"), true));
    EXPECT_TRUE(storage.ReadBoolean(QStringLiteral("int"), false)) << "any number but 0 is true";
    EXPECT_DOUBLE_EQ(storage.ReadFloat(QStringLiteral("float"), 0), 1234.5);
    EXPECT_DOUBLE_EQ(storage.ReadFloat(QStringLiteral("word"), 2.5), 2.5);
    EXPECT_DOUBLE_EQ(storage.ReadDate(QStringLiteral("date"), 0), 44201);
    EXPECT_DOUBLE_EQ(storage.ReadDate(QStringLiteral("word"), 3), 3);
    // Found although the key was written as "text".
    EXPECT_TRUE(storage.ValueStored(QStringLiteral("TEXT")));
    EXPECT_FALSE(storage.ValueStored(QStringLiteral("missing")));
}

TEST_F(StorageTest, ListsSkipEmptyEntriesAndAnEmptyListLeavesNoTrace)
{
    const QString path = Path(QStringLiteral("lists.ini"));
    TStorage storage;
    storage.AssignFile(path);
    // The empty entry is written with its index, so the one after it keeps index 2; it is left out
    // only on reading.
    storage.WriteStringList(QStringLiteral("ids"),
                            {QStringLiteral("111"), QString(), QStringLiteral("3\n33")});
    EXPECT_TRUE(ReadFileBytes(path).contains("[main_ids]\n0=111\n1=\n2=3 33\n"));

    storage.Reload();
    // Starts with an entry to show that reading replaces the list's content and doesn't append to
    // it.
    QStringList list{QStringLiteral("stale")};
    storage.ReadStringList(QStringLiteral("ids"), list);
    EXPECT_EQ(list, QStringList({QStringLiteral("111"), QStringLiteral("3 33")}));

    storage.WriteStringList(QStringLiteral("ids"), {});
    // Both the count and the section are gone; only the empty [main] is left.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[main]\n"));
    storage.ReadStringList(QStringLiteral("ids"), list);
    EXPECT_TRUE(list.isEmpty());

    // The count decides how many entries are read, not the entries present.
    WriteFileBytes(path, "[main]\nids=1\n[main_ids]\n0=a\n1=b\n");
    storage.Reload();
    storage.ReadStringList(QStringLiteral("ids"), list);
    EXPECT_EQ(list, QStringList({QStringLiteral("a")}));

    // A count far beyond the entries present reads those present, in their order, at once.
    WriteFileBytes(path, "[main]\nids=2000000000\n[main_ids]\n1999999=c\n1=b\n0=a\n01=x\n");
    storage.Reload();
    storage.ReadStringList(QStringLiteral("ids"), list);
    EXPECT_EQ(list, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST_F(StorageTest, WithoutAFileReadsGiveDefaultsAndWritesDoNothing)
{
    // No file is assigned, so the write below has nowhere to go and isn't kept in memory either:
    // the read gives "d", not "b".
    TStorage storage;
    storage.WriteString(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(storage.ReadString(QStringLiteral("a"), QStringLiteral("d")), u"d");
    EXPECT_FALSE(storage.ValueStored(QStringLiteral("a")));
    EXPECT_TRUE(storage.StorageFolder().isEmpty());
    QStringList list{QStringLiteral("x")};
    storage.ReadStringList(QStringLiteral("a"), list);
    // The list is emptied even though there is nothing to read from.
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(StorageTest, HandEditedFilesAreReadLeniently)
{
    const QString path = Path(QStringLiteral("edited.ini"));
    // Combines a byte order mark, CRLF line ends, comments with either sign, a section name in
    // capitals and spaces around key and value.
    WriteFileBytes(path, "\xEF\xBB\xBF; comment\r\n[MAIN]\r\n  Language = Deutsch \r\n\r\n"
                         "#note\r\nformtop=12\r\n");
    TStorage storage;
    storage.AssignFile(path);
    EXPECT_FALSE(storage.WasDamaged());
    EXPECT_EQ(storage.ReadString(QStringLiteral("language"), QString()), u"Deutsch");
    // The first change rewrites the whole file in the storage's own layout: the byte order mark,
    // the spaces and the carriage returns go, while both comments and the spelling of [MAIN] and
    // Language stay.
    storage.WriteInteger(QStringLiteral("formtop"), 13);
    EXPECT_EQ(ReadFileBytes(path),
              QByteArray("; comment\n\n[MAIN]\nLanguage=Deutsch\n#note\nformtop=13\n"));
}

// A section written "[]" stays a section of its own when the file is written back: its keys
// never join the section before it (found by fuzzing the settings reader).
TEST_F(StorageTest, ASectionWithoutANameKeepsItsKeysApart)
{
    const QString path = Path(QStringLiteral("unnamed.ini"));
    WriteFileBytes(path, "[main]\nlanguage=Deutsch\n[]\nformtop=5\n");
    TStorage storage;
    storage.AssignFile(path);
    // The key is in the file, but under "[]", so a lookup in [main] gives the default 0 and not 5.
    EXPECT_EQ(storage.ReadInteger(QStringLiteral("formtop"), 0), 0);
    // The new key goes to the end of [main], ahead of "[]". Had the empty section name been lost
    // on writing, formtop would have become a key of [main].
    storage.WriteInteger(QStringLiteral("formleft"), 7);
    EXPECT_EQ(ReadFileBytes(path),
              QByteArray("[main]\nlanguage=Deutsch\nformleft=7\n\n[]\nformtop=5\n"));
    storage.Reload();
    EXPECT_EQ(storage.ReadInteger(QStringLiteral("formtop"), 0), 0);
}

// All the bytes of a literal, NUL bytes too.
template <size_t N> QByteArray Bytes(const char (&text)[N])
{
    // N counts the NUL that ends the literal, hence the minus one. Passing the length matters: a
    // QByteArray made from the pointer alone would end at the first NUL, cutting the "binary" case
    // short after formtop=1.
    return QByteArray(text, N - 1);
}

// One settings file as found and the exact bytes expected after a single write. Each file has
// formtop 1 and one payee mapping, so the test body can make the same reads for all of them.
struct StrayCase {
    const char* name;
    QByteArray bytes;
    QByteArray written; // after formleft=7 is written
};

void PrintTo(const StrayCase& c, std::ostream* os)
{
    *os << c.name;
}

class StrayLineStorageTest : public testing::TestWithParam<StrayCase> {};

// What the system's INI reader passes over costs no setting: it stays where it was.
TEST_P(StrayLineStorageTest, LinesThatAreNoSettingArePassedOverAndKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Fintrove.ini"));
    WriteFileBytes(path, GetParam().bytes);

    TStorage storage;
    storage.AssignFile(path);
    // A stray line doesn't count as damage, which is also why the write below makes no backup.
    EXPECT_FALSE(storage.WasDamaged());
    // In "main_twice" this also shows that the earlier of two equal keys wins, as the second one
    // says 2.
    EXPECT_EQ(storage.ReadInteger(QStringLiteral("formtop"), 0), 1);
    QStringList list;
    storage.ReadStringList(QStringLiteral("payeemapping"), list);
    EXPECT_EQ(list, QStringList{QStringLiteral("A*=B")});

    // A key no case contains, so each file is really changed and written out again.
    storage.WriteInteger(QStringLiteral("formleft"), 7);
    EXPECT_TRUE(storage.BackupFileName().isEmpty());
    EXPECT_EQ(ReadFileBytes(path), GetParam().written);
}

// The expected files differ from the originals in more than the new line: a blank line is put
// before the second section, carriage returns become line feeds, and the second [Main] is joined
// to the first. The repeated formtop=2 is kept as a line although it isn't read.
INSTANTIATE_TEST_SUITE_P(
    Files, StrayLineStorageTest,
    testing::Values(
        StrayCase{"stray_line",
                  "[main]\nformtop=1\nnot a setting\npayeemapping=1\n[main_payeemapping]\n0=A*=B\n",
                  "[main]\nformtop=1\nnot a setting\npayeemapping=1\nformleft=7\n\n"
                  "[main_payeemapping]\n0=A*=B\n"},
        StrayCase{"binary",
                  Bytes("[main]\nformtop=1\n\0\x01x\npayeemapping=1\n[main_payeemapping]\n"
                        "0=A*=B\n"),
                  Bytes("[main]\nformtop=1\n\0\x01x\npayeemapping=1\nformleft=7\n\n"
                        "[main_payeemapping]\n0=A*=B\n")},
        // Lines ending in a carriage return alone, as older editors wrote them.
        StrayCase{"cr_line_ends",
                  "[main]\rformtop=1\rpayeemapping=1\r[main_payeemapping]\r0=A*=B\r",
                  "[main]\nformtop=1\npayeemapping=1\nformleft=7\n\n[main_payeemapping]\n0=A*=B\n"},
        // A section given again continues the first: of a key given twice the first counts.
        StrayCase{"main_twice",
                  "[main]\nformtop=1\n[main_payeemapping]\n0=A*=B\n[Main]\npayeemapping=1\n"
                  "formtop=2\n",
                  "[main]\nformtop=1\npayeemapping=1\nformtop=2\nformleft=7\n\n"
                  "[main_payeemapping]\n0=A*=B\n"}),
    [](const testing::TestParamInfo<StrayCase>& c) { return std::string(c.param.name); });

// A file saved in the system's code page is read as Latin-1, and stays as it is until a value
// in it changes.
TEST_F(StorageTest, AFileInAnotherEncodingIsReadAsLatin1AndRewrittenOnlyWhenItChanges)
{
    const QString path = Path(QStringLiteral("Fintrove.ini"));
    // The byte E7 followed by "a" is not valid UTF-8, so the file can't be taken for the encoding
    // the storage writes itself.
    const QByteArray latin1("[main]\nlanguage=Fran\xE7"
                            "ais\nformtop=1\n");
    WriteFileBytes(path, latin1);
    TStorage storage;
    storage.AssignFile(path);
    EXPECT_FALSE(storage.WasDamaged());
    EXPECT_EQ(storage.ReadString(QStringLiteral("language"), QString()), u"Français");
    // These three writes store what is already there, an empty list for a missing one included, so
    // the file keeps its Latin-1 bytes.
    storage.WriteString(QStringLiteral("language"), QStringLiteral("Français"));
    storage.WriteInteger(QStringLiteral("formtop"), 1);
    storage.WriteStringList(QStringLiteral("payeemapping"), {});
    EXPECT_EQ(ReadFileBytes(path), latin1);

    // One changed value rewrites the whole file as UTF-8, so the ç in the untouched language line
    // turns from E7 into C3 A7.
    storage.WriteInteger(QStringLiteral("formtop"), 2);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[main]\nlanguage=Fran\xC3\xA7"
                                              "ais\nformtop=2\n"));
}

// Two instances of the program on one file: the window closing last writes what it changed,
// not its old copy of what the other one stored meanwhile.
TEST_F(StorageTest, TwoInstancesKeepEachOthersChanges)
{
    const QString path = Path(QStringLiteral("Fintrove.ini"));
    WriteFileBytes(path, "[main]\nlanguage=English\nformtop=1\npayeemapping=1\nhidden=x\n"
                         "[main_payeemapping]\n0=A=B\n");
    TStorage first;
    // Both storages read the file before either writes, so from here on each holds a copy that the
    // other's writes make out of date.
    first.AssignFile(path);
    TStorage second;
    second.AssignFile(path);

    first.WriteStringList(QStringLiteral("payeemapping"),
                          {QStringLiteral("A=B"), QStringLiteral("C=D")});
    first.WriteString(QStringLiteral("language"), QStringLiteral("Deutsch"));
    first.DeleteValue(QStringLiteral("hidden"));

    // The second closes with its mappings and language as it read them.
    second.WriteInteger(QStringLiteral("formtop"), 5);
    // Equal to what this storage read at the start, so it is no change of its own and must not
    // undo the other's Deutsch. The list below is the same case.
    second.WriteString(QStringLiteral("language"), QStringLiteral("English"));
    second.WriteStringList(QStringLiteral("payeemapping"), {QStringLiteral("A=B")});
    // Only formtop comes from the second storage. The longer list and the new language are the
    // first one's, and "hidden" stays deleted although the second had read it.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[main]\nlanguage=Deutsch\nformtop=5\n"
                                              "payeemapping=2\n\n"
                                              "[main_payeemapping]\n0=A=B\n1=C=D\n"));

    // A list changed by both is the one written last, whole.
    first.WriteStringList(QStringLiteral("payeemapping"), {QStringLiteral("E=F")});
    EXPECT_TRUE(ReadFileBytes(path).endsWith("[main_payeemapping]\n0=E=F\n"));
    // The first storage read formtop as 1 and never wrote it, so its last write leaves the
    // second's 5.
    EXPECT_TRUE(ReadFileBytes(path).contains("formtop=5\n"));
    // No lock file stays beside the settings once the writes are done.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock")));
}

TEST_F(StorageTest, AFolderInPlaceOfTheFileIsNeverReplaced)
{
    const QString path = Path(QStringLiteral("folder.ini"));
    // The inner folder makes the outer one non-empty and lets the test see that its content was
    // left alone.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    TStorage storage;
    storage.AssignFile(path);
    EXPECT_TRUE(storage.WasDamaged());
    storage.WriteInteger(QStringLiteral("formtop"), 2);
    // The write above returns nothing, so the failure is seen through Flush.
    EXPECT_FALSE(storage.Flush());
    EXPECT_TRUE(QDir(path + QStringLiteral("/inside")).exists());
    // A folder isn't moved aside as an unreadable file is, so the message names no backup and says
    // that nothing can be saved.
    EXPECT_EQ(storage.ReadProblem(),
              QStringLiteral("The settings in %1 could not be read (it is a folder): the defaults "
                             "are used, and nothing can be saved there.")
                  .arg(path));
}

// Root reads files whatever their permissions: the current test runs again in a process that
// lacks the two capabilities that allow it, as any other user would.
void RunAgainWithoutReadOverride()
{
    const char* const kMarker = "FINTROVE_WITHOUT_READ_OVERRIDE";
    // The marker is set only for the child process. If the child gets here as well, dropping the
    // capabilities did not help, and failing at this point keeps it from starting yet another
    // child.
    ASSERT_FALSE(qEnvironmentVariableIsSet(kMarker))
        << "files without read permission stay readable without the capabilities";
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        return TestEnvironment::Missing(QStringLiteral("setpriv (util-linux)"));
    // The list is used for both the bounding and the inheritable set, because a program started by
    // root gets its capabilities from either of them.
    const QString dropped = QStringLiteral("-dac_override,-dac_read_search");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kMarker), QStringLiteral("1"));
    // Suite and test name form the filter for the child, so it runs just the test that called this
    // function.
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const TestEnvironment::TChildRun run = TestEnvironment::RunTestsAgain(
        QString::fromLatin1(test.test_suite_name()) + u'.' + QString::fromLatin1(test.name()),
        environment,
        {setpriv, QStringLiteral("--bounding-set=") + dropped,
         QStringLiteral("--inh-caps=") + dropped});
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    // The exit code alone isn't enough: a filter that matches no test also ends with 0. The
    // summary line shows that one test ran and passed.
    EXPECT_TRUE(run.Output.contains(u"[  PASSED  ] 1 test.")) << run.Output.toStdString();
}

// Nothing of the file can be read, nor copied: it is moved aside whole before a new one is
// written, and the user is told where it went.
TEST_F(StorageTest, AnUnreadableFileIsMovedAsideBeforeANewOneIsWritten)
{
    const QString path = Path(QStringLiteral("locked.ini"));
    WriteFileBytes(path, "[main]\nformtop=1\n");
    // Takes the first backup name, so the storage has to choose the next free one and leave this
    // file as it is.
    WriteFileBytes(path + QStringLiteral(".bak"), "older backup");
    // Leaves the owner the right to write but not to read.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    QFile probe(path);
    // If opening succeeds, permissions don't bind this process and the rest of the test would
    // prove nothing, so the outcome is left to the child process.
    if (probe.open(QIODevice::ReadOnly))
        return RunAgainWithoutReadOverride();

    TStorage storage;
    storage.AssignFile(path);
    EXPECT_TRUE(storage.WasDamaged());
    // The default 5 is returned, not the 1 that is in the file.
    EXPECT_EQ(storage.ReadInteger(QStringLiteral("formtop"), 5), 5);
    EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::ReadOwner)
        << "reading alone changes nothing";

    // The first write is what moves the old file to .bak2 and creates a new one, which holds only
    // this value since nothing could be taken over.
    storage.WriteInteger(QStringLiteral("formtop"), 2);
    const QString backup = path + QStringLiteral(".bak2");
    EXPECT_EQ(storage.BackupFileName(), backup);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[main]\nformtop=2\n"));
    EXPECT_EQ(ReadFileBytes(path + QStringLiteral(".bak")), QByteArray("older backup"));
    EXPECT_EQ(storage.ReadProblem(),
              QStringLiteral("The settings in %1 could not be read (Permission denied): the "
                             "defaults are used, and the file was moved to %2.")
                  .arg(path, backup));
    // The file in place is now the storage's own, so a further write makes no other backup.
    storage.WriteInteger(QStringLiteral("formtop"), 3);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak3"))) << "one backup per damage";
    // The moved file kept its permissions, so reading has to be allowed before its content can be
    // compared.
    QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadFileBytes(backup), QByteArray("[main]\nformtop=1\n"));
}

// A file that cannot grow (the disk is full, or a limit on a file's size is reached) keeps its
// old content: the new one is put in place only once it is whole.
TEST_F(StorageTest, AWriteThatFailsKeepsTheOldFileAndSaysWhy)
{
    const QString path = Path(QStringLiteral("Fintrove.ini"));
    const QByteArray old = "[main]\nlanguage=Deutsch\n";
    WriteFileBytes(path, old);
    TStorage storage;
    storage.AssignFile(path);
    {
        // The old file has 24 bytes; the new payee line adds 107, well over the limit of 64. The
        // limit ends with the block, so the write further down can succeed.
        const FileFaults::TFileSizeLimit limit(64);
        storage.WriteString(QStringLiteral("payee"), QString(100, u'x'));
        EXPECT_FALSE(storage.Flush());
    }
    EXPECT_EQ(storage.WriteError().toStdString(), "File too large");
    EXPECT_EQ(ReadFileBytes(path), old);
    // Hidden files are listed too, so a partly written temporary file left behind would be
    // noticed.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Fintrove.ini")});

    // The value that failed to be saved was kept in memory: this write stores both payee and
    // formtop, and clears the error.
    storage.WriteInteger(QStringLiteral("formtop"), 3);
    EXPECT_TRUE(storage.WriteError().isEmpty());
    EXPECT_EQ(ReadFileBytes(path),
              "[main]\nlanguage=Deutsch\npayee=" + QByteArray(100, 'x') + "\nformtop=3\n");
}

struct LinkedCase {
    const char* name;
    bool pipe; // the file is a named pipe, not a regular one
    bool link; // the settings path is a link to it
};

void PrintTo(const LinkedCase& c, std::ostream* os)
{
    *os << c.name;
}

class LinkedStorageTest : public testing::TestWithParam<LinkedCase> {};

// Settings kept elsewhere behind a link are written there, the link kept; a pipe in their place
// is neither read (that would wait for a writer for ever) nor replaced.
TEST_P(LinkedStorageTest, OnlyARegularFileIsReadAndWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Fintrove.ini"));
    // The regular file or pipe itself: behind a link it has a name of its own, otherwise it is at
    // the settings path.
    const QString real = GetParam().link ? dir.filePath(QStringLiteral("kept.ini")) : path;
    if (GetParam().pipe) {
        ASSERT_EQ(mkfifo(QFile::encodeName(real).constData(), 0600), 0);
    } else {
        WriteFileBytes(real, "[main]\nformtop=1\n");
    }
    if (GetParam().link) {
        // The target is relative and is resolved from the folder of the link, so kept.ini is found
        // beside it.
        ASSERT_EQ(symlink("kept.ini", QFile::encodeName(path).constData()), 0);
    }

    TStorage storage;
    storage.AssignFile(path);
    // A pipe counts as damaged whether it is reached directly or through the link; a link to a
    // regular file doesn't.
    EXPECT_EQ(storage.WasDamaged(), GetParam().pipe);
    storage.WriteInteger(QStringLiteral("formtop"), 2);
    EXPECT_EQ(storage.Flush(), !GetParam().pipe);
    if (GetParam().pipe) {
        EXPECT_TRUE(storage.WriteError().endsWith(u"a named pipe, not a regular file"))
            << storage.WriteError().toStdString();
        // Unlike a file without read permission, a pipe is not moved aside.
        EXPECT_TRUE(storage.BackupFileName().isEmpty());
    } else {
        EXPECT_EQ(ReadFileBytes(real), QByteArray("[main]\nformtop=2\n"));
    }
    // A new file put in place under the settings path itself would have replaced the link; the new
    // content must go to the link's target instead.
    EXPECT_EQ(QFileInfo(path).isSymLink(), GetParam().link);
    EXPECT_EQ(QFileInfo(real).isFile(), !GetParam().pipe);
    // QDir::System is needed for pipes to be listed. Two entries with a link and one without mean
    // that no temporary, lock or backup file was left.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(),
        GetParam().link ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, LinkedStorageTest,
                         testing::Values(LinkedCase{"link_to_a_file", false, true},
                                         LinkedCase{"named_pipe", true, false},
                                         LinkedCase{"link_to_a_named_pipe", true, true}),
                         [](const testing::TestParamInfo<LinkedCase>& c) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the case names have to keep to them.
                             return std::string(c.param.name);
                         });

// Works in the real configuration location of the test process instead of a folder of its own, so
// it clears what the storages may create there before and after each test.
class StorageInstancesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // A failed check returns from SetUp, so the removals below are not reached when the
        // location isn't under the temporary folder.
        ASSERT_TRUE(m_base.contains(QDir::tempPath()))
            << "the configuration folder must be a test one";
        QDir(m_base + QStringLiteral("/Quarrymoss")).removeRecursively();
        // These are the two places outside the maker folder; a file left there would change which
        // path is chosen.
        QFile::remove(m_base + QStringLiteral("/Fintrove.ini"));
        QFile::remove(m_base + QStringLiteral("/quarrymoss.ini"));
    }
    void TearDown() override { SetUp(); }

    QString m_base;
};

TEST_F(StorageInstancesTest, BothFilesGoToTheMakerFolderUnlessAnOlderVersionLeftThemOutside)
{
    // With neither file outside, both storages are placed in the maker folder, and the mapping
    // folder is created along with them.
    TStorage::InitializeStorages(QStringLiteral("Fintrove"));
    EXPECT_EQ(TStorage::Application().FileName(),
              m_base + QStringLiteral("/Quarrymoss/Fintrove.ini"));
    EXPECT_EQ(TStorage::Shared().FileName(), m_base + QStringLiteral("/Quarrymoss/quarrymoss.ini"));
    EXPECT_EQ(TStorage::MappingFolder(), m_base + QStringLiteral("/Quarrymoss/CSV Mappings/"));
    EXPECT_TRUE(QDir(TStorage::MappingFolder()).exists());

    WriteFileBytes(m_base + QStringLiteral("/Fintrove.ini"), "[main]\nlanguage=Deutsch\n");
    // The location is chosen during initialisation, so it has to run again to notice the file just
    // written.
    TStorage::InitializeStorages(QStringLiteral("Fintrove"));
    EXPECT_EQ(TStorage::Application().FileName(), m_base + QStringLiteral("/Fintrove.ini"));
    EXPECT_EQ(TStorage::Application().ReadString(QStringLiteral("language"), QString()),
              u"Deutsch");
    // Each storage is placed on its own: only Fintrove.ini exists outside, so the shared file
    // stays in the maker folder.
    EXPECT_EQ(TStorage::Shared().FileName(), m_base + QStringLiteral("/Quarrymoss/quarrymoss.ini"));

    // After a reset the application storage has no file until the storages are initialised again.
    TStorage::ResetStorages();
    EXPECT_TRUE(TStorage::Application().FileName().isEmpty());
}

} // namespace
