// SPDX-License-Identifier: AGPL-3.0-or-later
#include "PdfGenerator.h"

#include "pdf/HeaderRecognition.h"
#include "pdf/LineFinder.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The generated checking statement, extracted, its title row found and every dated row under it
// read as a line, the way the page walk does it.
TEST(GeneratedStatementTableTest, EveryRowBecomesOneLineOfFiveColumns)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("statement.pdf"));
    // Setup failures stop the test here and at the page count below, because the later steps index
    // straight into the page.
    ASSERT_TRUE(PdfGenerator::Write(file, PdfGenerator::Statement(1)));
    QStringList captions;
    TPDFLibraries::FillPDFLibraries(captions);
    TDateContext dates;
    TPageList pages;
    TPDFLibraries::CreateExtractor(0)->Process(file, pages, dates);
    ASSERT_EQ(pages.size(), 1u);
    TPage& page = *pages[0];

    TPDFStatementParser parser(dates);
    TCompleteTable table(parser.Kind, dates);
    // Each element is judged together with the one after it, so the walk needs i + 1 to exist.
    // With no match it ends on the last element, and the search below is then asked there.
    int i = 0;
    while (i + 1 < int(page.Texts.size()) &&
           !THeaderRecognition::HeaderMatchSure(page.Texts[i].get(), page.Texts[i + 1].get(),
                                                TBank::None, QString()))
        ++i;
    // The index goes in at the first title, and the search for dated rows goes on from wherever it
    // stands after this call.
    ASSERT_TRUE(parser.FindHeader(page, table, i, page.Texts[i].get()));
    QStringList titles;
    for (const TTextElement* t : table.Header.Texts)
        titles << t->Value();
    EXPECT_EQ(titles.join(u'|'), QStringLiteral("Date|DESCRIPTION|Withdrawals|Deposits|Balance"));

    while (i < int(page.Texts.size()) - 1) {
        TTextElement* f = page.Texts[i].get();
        // A date counts only under the header and outside the lines already built. This branch
        // does not advance i itself, so the walk ends only if FindLine moves i or InLines turns
        // true for this element.
        if (f->isDate() && table.Header.IsOver(*f) && !table.InLines(f)) {
            table.LastDate = f->Value();
            table.Lines.push_back(TLineFinder::FindLine(table, page, f, i));
        } else {
            ++i;
        }
    }
    ASSERT_EQ(table.Lines.size(), 35u); // the rows that fit on the page
    int wrapped = 0;
    for (const auto& line : table.Lines) {
        QStringList values;
        for (const TTextElement* e : line->Texts)
            values << e->Value();
        SCOPED_TRACE(values.join(u'|').toStdString());
        // A column with nothing printed still has an element with an empty value, which keeps the
        // fixed indexes below valid.
        ASSERT_EQ(line->Texts.size(), 5u);
        EXPECT_TRUE(line->Texts[0]->isDate());
        // Exactly one of withdrawal and deposit is filled in each row.
        EXPECT_NE(line->Texts[2]->Value().isEmpty(), line->Texts[3]->Value().isEmpty());
        EXPECT_TRUE(line->Texts[4]->isAmount());
        wrapped += line->Texts[1]->Value().contains(QStringLiteral("CARD ENDING 4821"));
    }
    // 35 rows / 5 = 7.
    EXPECT_EQ(wrapped, 7); // every fifth row carries a second description row
}

} // namespace
