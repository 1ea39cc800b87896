// SPDX-License-Identifier: AGPL-3.0-or-later
#include "readers/TextFileReader.h"
#include "readers/OFXParser.h"
#include "support/TestEnvironment.h"

#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string_view>
#include <sys/stat.h>
#include <thread>

namespace {

// Checks how a file on disk becomes lines of text, whatever its encoding, line breaks or size.
// Most tests write raw bytes to a file in a temporary directory, build a TTextFileReader on its
// path and compare what Rest() gives with the expected lines. Long input is compared with
// SplitLines() run over the whole decoded text, which stands as the reference for reading in
// blocks. Lines are consumed as they are taken, so the order of Next() and Rest() matters. The
// last test also hands the reader a function that finds the encoding declared in an OFX header,
// and compares the notes left behind.
struct TDecodeCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TDecodeCase. A failing case is then shown by its name instead of a dump of its bytes.
void PrintTo(const TDecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextFileReaderDecodeTest : public ::testing::TestWithParam<TDecodeCase> {
protected:
    // The name is fixed, so a second call in one test would overwrite the first file.
    QString Write(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("stmt.ofx"));
        TestEnvironment::WriteFileBytes(path, bytes);
        return path;
    }

    // GoogleTest builds a new fixture for each case, so each gets its own directory, and
    // QTemporaryDir removes it when the fixture goes.
    QTemporaryDir m_dir;
};

TEST_P(TextFileReaderDecodeTest, DecodesAndSplitsLines)
{
    // IsEmpty() and HoldsNul() are asked before Rest(), so both must be known before a line is
    // taken.
    TTextFileReader reader(Write(GetParam().bytes));
    EXPECT_TRUE(reader.IsReadable());
    // Emptiness is about text, not bytes: "OnlyAMark" has three bytes in its file but no lines,
    // and must count as empty.
    EXPECT_EQ(reader.IsEmpty(), GetParam().lines.isEmpty());
    EXPECT_FALSE(reader.HoldsNul());
    EXPECT_EQ(reader.Rest(), GetParam().lines);
}

// The cases spell the last letter as C3 A9 in UTF-8, as the unit 00E9 in UTF-16 and as the byte E9
// in Windows-1252; each has to decode to this one string.
const QString Cafe = QString::fromUtf8("Caf\xC3\xA9");

// UTF-16 cases pass their length, since the text would otherwise end at the first zero byte: 2
// bytes of mark and 5 units of 2 make 12. Literals are split after a mark because a hex escape
// swallows following hex digits, so "\xFEC" would be one escape. A break at the end of the text
// adds no empty line, while two breaks in a row give one.
INSTANTIATE_TEST_SUITE_P(
    Encodings, TextFileReaderDecodeTest,
    ::testing::Values(
        TDecodeCase{"Utf8Mark",
                    QByteArray("\xEF\xBB\xBF"
                               "Caf\xC3\xA9\r\nx"),
                    {Cafe, "x"}},
        TDecodeCase{"Utf16LEMark",
                    QByteArray("\xFF\xFE"
                               "C\0a\0f\0\xE9\0\n\0",
                               12),
                    {Cafe}},
        TDecodeCase{"Utf16BEMark", QByteArray("\xFE\xFF\0C\0a\0f\0\xE9", 10), {Cafe}},
        TDecodeCase{"ValidUtf8", QByteArray("Caf\xC3\xA9\n"), {Cafe}},
        // 0xE9 alone is no UTF-8: the whole file is Windows-1252 (0x80 is the euro sign)
        TDecodeCase{"Windows1252",
                    QByteArray("Caf\xE9\n\x80 5"),
                    {Cafe, QString::fromUtf8("\xE2\x82\xAC 5")}},
        TDecodeCase{"LineBreaks", QByteArray("a\r\nb\rc\n\nd\r\n"), {"a", "b", "c", "", "d"}},
        // only the file's own mark is dropped, not a character U+FEFF starting a later line
        TDecodeCase{"MarkAsCharacter",
                    QByteArray("\xEF\xBB\xBF"
                               "a\n\xEF\xBB\xBF"
                               "b"),
                    {"a", QString(QChar(0xFEFF)) + u'b'}},
        TDecodeCase{"Empty", QByteArray(), {}},
        TDecodeCase{"OnlyAMark", QByteArray("\xEF\xBB\xBF"), {}}));

// Files far longer than the blocks they are read in: line breaks, CR LF pairs and multi-byte
// characters fall on every side of block ends, a line is longer than a block, and one wrong byte
// far into the file is read as Windows-1252 where it stands, the rest staying UTF-8.
TEST(TextFileReaderTest, LinesAcrossBlocksAreTheLinesOfTheWholeText)
{
    QByteArray bytes;
    const char* breaks[] = {"\r\n", "\n", "\r"};
    for (int i = 0; bytes.size() < 300000; ++i) {
        // Line lengths run from 0 to 96 and the euro sign and breaks follow cycles of 5 and 3, so
        // a combination recurs only after 1,455 lines and block ends fall in ever different
        // places.
        bytes += QByteArray(i % 97, 'x') + (i % 5 == 0 ? "\xE2\x82\xAC" : "") + breaks[i % 3];
        if (i == 700) {
            bytes += QByteArray(150000, 'y') + "\r\n";
        }
    }
    // A CR ending one block whose LF starts the next.
    QByteArray split = QByteArray((1 << 16) - 1, 'z') + "\r\nend";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.ofx"));
    // The bytes end in a line break, so E9 stands alone on a line. The line feed after it cannot
    // continue a UTF-8 character, which makes it the one wrong byte.
    const QByteArray stray = bytes + "\xE9\n" + bytes;
    // In the second case the CR is byte 65,535 counted from 0 and the LF byte 65,536, so blocks of
    // 64 KiB, or of a smaller power of two, part them. The third text is put together from decoded
    // pieces, since fromUtf8() over the whole would turn E9 into a replacement character.
    const std::pair<QByteArray, QString> cases[] = {
        {bytes, QString::fromUtf8(bytes)},
        {split, QString::fromUtf8(split)},
        {stray, QString::fromUtf8(bytes) + QStringLiteral("\u00E9\n") + QString::fromUtf8(bytes)}};
    for (const auto& [text, decoded] : cases) {
        TestEnvironment::WriteFileBytes(path, text);
        TTextFileReader reader(path);
        EXPECT_EQ(reader.Rest(), TTextFileReader::SplitLines(decoded));
    }
    // The stray line follows all lines of the first copy, and lines are numbered from 1. The file
    // still holds the stray text, because that case came last in the loop.
    const int strayLine = int(TTextFileReader::SplitLines(QString::fromUtf8(bytes)).size()) + 1;
    EXPECT_EQ(TTextFileReader(path).Notes().Kept(),
              QStringList{QStringLiteral("line %1: a byte is not UTF-8, read as Windows-1252 (the "
                                         "first, 0xe9, as \"\u00E9\")")
                              .arg(strayLine)});
}

TEST(TextFileReaderTest, ANulCharacterAnywhereIsNotText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stmt.ofx"));
    // A zero byte is not yet a NUL: in UTF-16 "a" is 61 00, and only the unit 00 00 after it
    // counts.
    const std::pair<const char*, QByteArray> cases[] = {
        {"late in a long file", QByteArray(200000, 'a') + QByteArray("b\0c\n", 4)},
        {"UTF-16", QByteArray("\xFF\xFE"
                              "a\0\0\0",
                              6)},
    };
    for (const auto& [name, bytes] : cases) {
        TestEnvironment::WriteFileBytes(path, bytes);
        TTextFileReader reader(path);
        EXPECT_TRUE(reader.HoldsNul()) << name;
        EXPECT_FALSE(reader.IsEmpty()) << name;
    }
}

TEST(TextFileReaderTest, ReadsAFileLineByLineAndFailsOnAMissingOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stmt.ofx"));
    TestEnvironment::WriteFileBytes(path, "<OFX>\r\n<CODE>0\r\n");

    TTextFileReader reader(path);
    EXPECT_TRUE(reader.IsReadable());
    QStringView line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, u"<OFX>");
    // Rest() gives what Next() has left, so the first line does not come back.
    EXPECT_EQ(reader.Rest(), QStringList({"<CODE>0"}));
    EXPECT_FALSE(reader.Next(line));

    TTextFileReader missing(dir.filePath(QStringLiteral("none.ofx")));
    EXPECT_FALSE(missing.IsReadable());
    EXPECT_FALSE(missing.Next(line));
}

// A pipe cannot be read twice: what it sends is kept and read from memory.
TEST(TextFileReaderTest, ReadsAPipe)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe.ofx"));
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Opening a pipe for writing waits until someone opens it for reading, so the sender needs its
    // own thread.
    std::thread sender([&] { TestEnvironment::WriteFileBytes(path, "Caf\xE9\r\n<OFX>"); });
    TTextFileReader reader(path);
    // This ends only because the reader opens the pipe in its constructor; were that put off until
    // Rest(), the join would wait for ever.
    sender.join();
    EXPECT_TRUE(reader.IsReadable());
    EXPECT_EQ(reader.Rest(), QStringList({Cafe, "<OFX>"}));
}

// An OFX file is read in the encoding its header declares, unless its text is plainly UTF-8; a
// declaration that names no known encoding is told.
TEST(TextFileReaderTest, AnOFXFileIsReadInTheEncodingItDeclares)
{
    struct TCase {
        const char* name;
        QByteArray bytes;
        QString line; // the second line read
        QString note;
    };
    const TCase cases[] = {
        {"Cyrillic", QByteArray("CHARSET:1251\n\xCF\xF0\xE8\xE2\xE5\xF2\n"),
         QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442"), QString()},
        {"Japanese", QByteArray("ENCODING:USASCII\nCHARSET:932\n\x93\xFA\x96\x7B\n"),
         QStringLiteral("CHARSET:932"), QString()},
        {"XmlDeclaration",
         QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n\xCF\xF0\n"),
         QStringLiteral("\u041F\u0440"), QString()},
        {"Latin", QByteArray("CHARSET:ISO-8859-2\n\xB1\n"), QStringLiteral("\u0105"), QString()},
        {"DeclaredButUtf8", QByteArray("CHARSET:1252\nCaf\xC3\xA9\n"), QStringLiteral("Caf\u00E9"),
         QStringLiteral("line 1: the file names the encoding \"windows-1252\" but is written in "
                        "UTF-8; read as UTF-8")},
        {"Utf8WinsOverACodePage", QByteArray("ENCODING:UTF-8\nCHARSET:1252\n"),
         QStringLiteral("CHARSET:1252"), QString()},
        {"Unknown", QByteArray("\nCHARSET:KLINGON\n"), QStringLiteral("CHARSET:KLINGON"),
         QStringLiteral("line 2: the file names the encoding \"KLINGON\", which it cannot be "
                        "read in; read as UTF-8")},
        {"NotAsciiCompatible", QByteArray("CHARSET:UTF-16\n\n"), QString(),
         QStringLiteral("line 1: the file names the encoding \"UTF-16\", which it cannot be "
                        "read in; read as UTF-8")},
        {"NoTextInTheCodePage",
         QByteArray("CHARSET:932\n\nA\x81\x20"
                    "B\n"),
         QString(), QStringLiteral("line 3: bytes that are no text in \"cp932\" were replaced")},
        {"NotInTheBody", QByteArray("<OFX>CHARSET:1251\n\xCF\n"), QStringLiteral("\u00CF"),
         QStringLiteral("line 2: a byte is not UTF-8, read as Windows-1252 (the first, 0xcf, as "
                        "\"\u00CF\")")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stmt.ofx"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnvironment::WriteFileBytes(path, c.bytes);
        // The reader is told how to find a declaration through this function; the tests above pass
        // none and get UTF-8 with the Windows-1252 fallback.
        TTextFileReader reader(path, &TOFXParser::DeclaredEncoding);
        const QStringList lines = reader.Rest();
        const QString japanese = QStringLiteral("\u65E5\u672C");
        EXPECT_EQ(lines.value(1), c.line);
        // A string_view compares the characters; comparing the two pointers would not.
        if (std::string_view(c.name) == "Japanese") {
            // The bytes 93 FA 96 7B are two characters of two bytes each, on the third line
            // because two header lines precede them.
            EXPECT_EQ(lines.value(2), japanese);
        }
        EXPECT_EQ(reader.Notes().Kept(), c.note.isEmpty() ? QStringList() : QStringList{c.note});
    }
}

} // namespace
