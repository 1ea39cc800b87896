// SPDX-License-Identifier: AGPL-3.0-or-later
// Fonts whose ToUnicode map and declared encoding disagree: a standard font drawn without its
// program shows the glyphs its encoding names, whatever its symbolic flag says, so a map under
// which its text reads far less plausibly is passed over by both libraries; a map that only
// spells a few characters its own way, one whose codes read no text by the encoding, or one of
// an embedded font is kept.
#include "pdf/extract/FontMapCheck.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Codes 03..5F read as U+0020..U+007C, 29 places on, and 60..7E as themselves: "Postbank"
// drawn in WinAnsi reads "mostbank", "27.05." reads "OTKMRK".
const QByteArray kShiftedMap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                               "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 "
                               ">> def\n/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                               "1 begincodespacerange <00> <FF> endcodespacerange\n"
                               "2 beginbfrange\n<03> <5F> <0020>\n<60> <7E> <0060>\nendbfrange\n"
                               "endcmap CMapName currentdict /CMap defineresource pop end end\n";

// The plain letters as themselves, with a typographic apostrophe and hyphen, and code 80 (the
// "fi" ligature in the font's differences) spelt out.
const QByteArray kTypographicMap = "begincmap\n1 begincodespacerange <00> <FF> endcodespacerange\n"
                                   "1 beginbfrange <20> <7E> <0020> endbfrange\n"
                                   "3 beginbfchar <27> <2019> <2D> <2010> <80> <00660069> "
                                   "endbfchar\nendcmap\n";

QByteArray Stream(const QByteArray& data)
{
    return "<< /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// One page drawing `rows` of strings (PDF string literals), each row on a line, in font object 4,
// whose map is object 6; `extra` are objects 7 on.
QByteArray OnePage(const QByteArray& font, const QByteArray& map,
                   const QList<QList<QByteArray>>& rows, const QList<QByteArray>& extra = {})
{
    QByteArray content;
    int y = 700;
    for (const QList<QByteArray>& strings : rows) {
        int x = 72;
        for (const QByteArray& string : strings) {
            content += "BT /F1 12 Tf " + QByteArray::number(x) + " " + QByteArray::number(y) +
                       " Td " + string + " Tj ET\n";
            x += 150;
        }
        y -= 20;
    }
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R "
        ">> >> /Contents 5 0 R >>",
        font,
        Stream(content),
        Stream(map),
    };
    objects.append(extra);
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer << /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

struct TFontCase {
    const char* name;
    QByteArray pdf;
    QStringList words; // as both libraries must read them
};

void PrintTo(const TFontCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<TFontCase> FontCases()
{
    const QByteArray helvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                                 "/Encoding /WinAnsiEncoding /ToUnicode 6 0 R >>";
    const QByteArray arialSymbolic = "<< /Type /Font /Subtype /TrueType /BaseFont /ArialMT "
                                     "/Encoding /WinAnsiEncoding /FontDescriptor 7 0 R "
                                     "/ToUnicode 6 0 R >>";
    const QByteArray arialDescriptor =
        "<< /Type /FontDescriptor /FontName /ArialMT /Flags 4 /FontBBox [-665 -325 2000 1006] "
        "/ItalicAngle 0 /Ascent 728 /Descent -210 /CapHeight 716 /StemV 100 >>";
    return {
        {"WrongMapOfAStandardFont",
         OnePage(helvetica, kShiftedMap, {{"(Postbank)", "(27.05.)"}}),
         {QStringLiteral("Postbank"), QStringLiteral("27.05.")}},
        {"WrongMapOfAFontNamedWithoutItsProgram",
         OnePage("<< /Type /Font /Subtype /TrueType /BaseFont /Arial /FirstChar 32 /LastChar 126 "
                 "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding >> /FontDescriptor "
                 "7 0 R /ToUnicode 6 0 R >>",
                 kShiftedMap, {{"(Postbank)", "(27.05.)"}},
                 {"<< /Type /FontDescriptor /FontName /Arial /Flags 32 /FontBBox [-665 -325 2000 "
                  "1040] /ItalicAngle 0 /Ascent 905 /Descent -212 /CapHeight 716 /StemV 80 >>"}),
         {QStringLiteral("Postbank"), QStringLiteral("27.05.")}},
        {"TypographicMapOfAStandardFont",
         OnePage("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type "
                 "/Encoding /BaseEncoding /WinAnsiEncoding /Differences [128 /fi] >> /ToUnicode "
                 "6 0 R >>",
                 kTypographicMap, {{"(Pro\\200t's)", "(co-op)"}}),
         {QStringLiteral("Profit\u2019s"), QStringLiteral("co\u2010op")}},
        // Writers flag their text fonts symbolic too; drawn without a program, a TrueType font
        // shows the glyphs of its encoding all the same, in a header as in the rows.
        {"WrongMapOfASymbolicTrueTypeHeader",
         OnePage(arialSymbolic, kShiftedMap,
                 {{"(Buchung)", "(Wert)", "(Vorgang/Buchungstext)", "(Haben)"}}, {arialDescriptor}),
         {QStringLiteral("Buchung"), QStringLiteral("Wert"), QStringLiteral("Vorgang/Buchungstext"),
          QStringLiteral("Haben")}},
        {"WrongMapOfASymbolicTrueTypeRows",
         OnePage(arialSymbolic, kShiftedMap,
                 {{"(27.05.)", "(Gutschr.SEPA)", "(968,00)"},
                  {"(30.05.)", "(Geldautomat)", "(-900,00)"}},
                 {arialDescriptor}),
         {QStringLiteral("27.05."), QStringLiteral("Gutschr.SEPA"), QStringLiteral("968,00"),
          QStringLiteral("30.05."), QStringLiteral("Geldautomat"), QStringLiteral("-900,00")}},
        // A symbolic font's codes may name nothing: when they read no better by the encoding
        // than by the map, the map stands.
        {"MapOfASymbolicTrueTypeWhoseCodesReadNoText",
         OnePage(arialSymbolic, kShiftedMap, {{"(3ostbank)", "(.onto)", "(9organg)"}},
                 {arialDescriptor}),
         {QStringLiteral("Postbank"), QStringLiteral("Konto"), QStringLiteral("Vorgang")}},
        // The same map, over codes drawn so that it reads the true text: the embedded program
        // draws whatever glyphs the codes stand for there, and only the map tells which.
        {"MapOfAnEmbeddedFont",
         OnePage("<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Statement /FirstChar 0 "
                 "/LastChar 255 /Widths [" +
                     QByteArray("600 ").repeated(256) +
                     "] /Encoding /WinAnsiEncoding /FontDescriptor 7 0 R /ToUnicode 6 0 R >>",
                 kShiftedMap, {{"(3ostbank)", "(\\025\\032\\021\\023\\030\\021)"}},
                 {"<< /Type /FontDescriptor /FontName /ABCDEF+Statement /Flags 32 /FontBBox [0 "
                  "-200 1000 900] /ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV "
                  "80 /FontFile2 8 0 R >>",
                  Stream("not a font program")}),
         {QStringLiteral("Postbank"), QStringLiteral("27.05.")}},
    };
}

class FontMapTest : public testing::TestWithParam<TFontCase> {};

TEST_P(FontMapTest, BothLibrariesReadTheTrueText)
{
    const TFontCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("font.pdf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.pdf);
    out.close();
    for (const int library : {TPDFLibraries::kMuPDF, TPDFLibraries::kPoppler}) {
        const auto extractor = TPDFLibraries::CreateExtractor(library);
        TDateContext dates;
        TPageList pages;
        extractor->Process(file, pages, dates);
        ASSERT_EQ(pages.size(), 1u) << library;
        QStringList words;
        for (const auto& word : pages[0]->Texts)
            words << word->Value();
        EXPECT_EQ(words.join(u'|').toStdString(), c.words.join(u'|').toStdString()) << library;
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontMapTest, testing::ValuesIn(FontCases()),
                         [](const testing::TestParamInfo<TFontCase>& c) { return c.param.name; });

// A real statement whose two TrueType fonts, flagged symbolic and not embedded, declare WinAnsi
// and carry maps that read "mostbank" and "OTKMRK": its header and rows read as printed.
TEST(FontMapTest, AStatementsWronglyMappedFontsReadAsPrinted)
{
    const QString fixtures = TestEnvironment::SharedFixtures();
    if (fixtures.isEmpty())
        return TestEnvironment::MissingSharedFixtures();
    const QString file =
        fixtures + QStringLiteral("/pdf/de_postbank_garbled_tounicode_2016_05.pdf");
    const QStringList printed = {
        QStringLiteral("Kontoauszug: Postbank Giro extra plus vom 02.04.2016 bis 02.06.2016"),
        QStringLiteral("Vorgang/Buchungsinformation"),
        QStringLiteral("Haben"),
        QStringLiteral("27.05."),
        QStringLiteral("Gutschr.SEPA"),
        QStringLiteral("+ 968,00"),
        QStringLiteral("30.05."),
        QStringLiteral("Auszahlung Geldautomat"),
        QStringLiteral("- 900,00")};
    for (const int library : {TPDFLibraries::kMuPDF, TPDFLibraries::kPoppler}) {
        TDateContext dates;
        TPageList pages;
        TPDFLibraries::CreateExtractor(library)->Process(file, pages, dates);
        ASSERT_EQ(pages.size(), 2u) << library;
        QStringList words;
        for (const auto& word : pages[0]->Texts)
            words << word->Value();
        for (const QString& text : printed)
            EXPECT_TRUE(words.contains(text)) << library << ": " << text.toStdString();
    }
}

// The measure that tells a font's true text from what a wrong map makes of it.
TEST(PlausibleTextTest, StatementTextReadsPlausiblyAndWrongMapsDoNot)
{
    const struct {
        const char* text;
        double share;
    } cases[] = {
        {"Kontoauszug: Postbank Giro vom 02.04.2016 - 968,00 (SWIFT) DE94 1001 EUR 1st", 1},
        {"direkt@postbank.de EUR 12% 8,68", 1},
        {"mostbank OTKMRK", 8.0 / 14},  // a vowelless run
        {"hontoauszugW 02K04K20NS", 0}, // case change; letters among digits
        {"_uchung tert", 4.0 / 10},     // a mark no word holds
        {"3ostbank", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PlausibleShare(QString::fromUtf8(c.text)), c.share) << c.text;
    EXPECT_TRUE(
        ReadsFarBetter(QStringLiteral("Postbank 27.05."), QStringLiteral("mostbank OTKMRK")));
    EXPECT_FALSE(
        ReadsFarBetter(QStringLiteral("Postbank 27.05."), QStringLiteral("Postbank 27.05.")));
    EXPECT_FALSE(
        ReadsFarBetter(QStringLiteral("27.05."), QStringLiteral("OTKMRK"))); // too little to judge
}

} // namespace
