#include "readers/TextFileReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TDecodeCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

void PrintTo(const TDecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextFileReaderDecodeTest : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(TextFileReaderDecodeTest, DecodesAndSplitsLines)
{
    EXPECT_EQ(TTextFileReader::DecodeLines(GetParam().bytes), GetParam().lines);
}

const QString Cafe = QString::fromUtf8("Caf\xC3\xA9");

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
        TDecodeCase{"Empty", QByteArray(), {}}));

TEST(TextFileReaderTest, ReadsAFileAndFailsOnAMissingOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stmt.ofx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<OFX>\r\n<CODE>0\r\n");
    file.close();

    QStringList lines;
    EXPECT_TRUE(TTextFileReader::ReadLines(path, lines));
    EXPECT_EQ(lines, QStringList({"<OFX>", "<CODE>0"}));
    EXPECT_FALSE(TTextFileReader::ReadLines(dir.filePath(QStringLiteral("none.ofx")), lines));
    EXPECT_TRUE(lines.isEmpty());
}

} // namespace
