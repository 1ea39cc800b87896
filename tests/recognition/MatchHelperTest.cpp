// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/MatchHelper.h"
#include "recognition/DateContext.h"

#include <gtest/gtest.h>

namespace {

// Checks how column titles are matched against keyword lists, and the text splitting and symbol
// clean-up that go with it. A table of TMatchCase rows drives TMatchHelper::Match through the
// parameterised MatchTest. The MatchList tests then pick a column index from several titles, where
// an exclude list carried from call to call keeps a title from being taken twice.
struct TMatchCase {
    const char* value;
    // A comma-separated list, with or without quotes around each keyword; one matching keyword is
    // enough.
    const char* keywords;
    // The whole cleaned value must equal a keyword: "JANUARY" fails against "JAN" here, but passes
    // with start instead.
    bool exact;
    bool start;
    // One more keyword beside the list, compared without regard to case; empty adds nothing.
    const char* extra;
    bool expected;
};

const char* const kMonths =
    R"("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC")";

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TMatchCase.
void PrintTo(const TMatchCase& c, std::ostream* os)
{
    *os << '"' << c.value << "\" against " << c.keywords;
}

class MatchTest : public ::testing::TestWithParam<TMatchCase> {};

TEST_P(MatchTest, MatchesAsStatementsLabelColumns)
{
    const TMatchCase& c = GetParam();
    EXPECT_EQ(TMatchHelper::Match(QString::fromUtf8(c.value), QString::fromUtf8(c.keywords),
                                  c.exact, c.start, QString::fromUtf8(c.extra)),
              c.expected)
        << c.value << " against " << c.keywords;
}

// With one space "Payment Status" becomes PAYMENT_STATUS, which does not contain PAYMENTS. With
// two spaces it closes up to PAYMENTSTATUS, which does.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchTest,
    ::testing::Values(
        // punctuation and spaces are ignored on both sides
        TMatchCase{"Trans. Date", R"("TRANS DATE")", true, false, "", true},
        TMatchCase{"Posting Date", R"("DATE")", false, false, "", true},
        TMatchCase{"Posting Date", R"("DATE")", false, true, "", false},
        TMatchCase{"posting date", R"("Posting Date")", true, false, "", true},
        TMatchCase{"Amount ($)", R"("AMOUNT")", true, false, "", true},
        TMatchCase{"Montant €", R"("MONTANT")", true, false, "", true},
        // "Payment Status" is not PAYMENTS, "Payments" is
        TMatchCase{"Payment Status", R"("PAYMENTS")", false, false, "", false},
        TMatchCase{"Payments", R"("PAYMENTS")", true, false, "", true},
        TMatchCase{"Late payment STATUS", R"("LATEPAYMENT_STATUS")", true, false, "", true},
        TMatchCase{"Payment  Status", R"("PAYMENTS")", false, false, "", true},
        // month abbreviations
        TMatchCase{"JAN.", kMonths, true, false, "", true},
        TMatchCase{"JANUARY", kMonths, true, false, "", false},
        TMatchCase{"JANUARY", kMonths, false, true, "", true},
        // keywords keeping characters the value loses never match
        TMatchCase{"CHEQUE/DEBIT", R"("CHEQUE/DEBIT")", false, false, "", false},
        TMatchCase{"Cheque Debit", R"("CHEQUE/DEBIT")", false, false, "", false},
        // unquoted keywords, and an empty keyword from a leading comma never matches
        TMatchCase{"Balance", "DEBIT,BALANCE", true, false, "", true},
        TMatchCase{"anything", R"(,"")", false, false, "", false},
        // the extra keyword
        TMatchCase{"Saldo", R"("BALANCE")", true, false, "saldo", true},
        TMatchCase{"Saldo", R"("BALANCE")", true, false, "", false},
        // upper-casing is Unicode-aware
        TMatchCase{"Straße", R"("STRASSE")", true, false, "", true}));

TEST(MatchListTest, EachColumnIsGivenOneRole)
{
    const QStringList headers{QStringLiteral("Date"), QStringLiteral("Posting Date")};
    QStringList exclude;
    // Both titles contain DATE, so the first one wins, and its upper-cased text goes into the
    // exclude list.
    EXPECT_EQ(TMatchHelper::MatchList(headers, QStringLiteral("\"DATE\""), false, false, {},
                                      &exclude, {}, false, false),
              0);
    EXPECT_EQ(exclude, QStringList{QStringLiteral("DATE")});
    // The same call now passes over "Date" and gives the next title, index 1.
    EXPECT_EQ(TMatchHelper::MatchList(headers, QStringLiteral("\"DATE\""), false, false, {},
                                      &exclude, {}, false, false),
              1);
    EXPECT_EQ(exclude.size(), 2);
}

TEST(MatchListTest, DryRunLeavesTheExcludeListAlone)
{
    const QStringList headers{QStringLiteral("Date")};
    QStringList exclude;
    // The last argument asks for a dry run: the index is still found, but the title is not marked
    // as used.
    EXPECT_EQ(TMatchHelper::MatchList(headers, QStringLiteral("\"DATE\""), false, false, {},
                                      &exclude, {}, false, true),
              0);
    EXPECT_TRUE(exclude.isEmpty());
}

TEST(MatchListTest, NegativeMatchAndNumberedTitles)
{
    const QStringList headers{QStringLiteral("Amount Due"), QStringLiteral("Amount#2")};
    // The match is exact, so "Amount Due" fails, while "Amount#2" loses its number and equals
    // AMOUNT.
    EXPECT_EQ(TMatchHelper::MatchList(headers, QStringLiteral("\"AMOUNT\""), true, false, {},
                                      nullptr, {}, false, false),
              1);
    // Without exact matching "Amount Due" would win; the negative keyword DUE rules it out.
    EXPECT_EQ(TMatchHelper::MatchList(headers, QStringLiteral("\"AMOUNT\""), false, false, {},
                                      nullptr, QStringLiteral("\"DUE\""), false, false),
              1);
    // A "#" not followed by a number stays part of the title.
    EXPECT_EQ(TMatchHelper::MatchList({QStringLiteral("Amount#x")}, QStringLiteral("\"AMOUNT\""),
                                      true, false, {}, nullptr, {}, false, false),
              -1);
}

TEST(SplitCommaTextTest, QuotesAndCommas)
{
    // A comma inside quotes stays, a doubled quote gives one quote, and the trailing comma adds an
    // empty last item.
    EXPECT_EQ(SplitCommaText(QStringLiteral(R"("A,B","C""D",E,)")),
              (QStringList{"A,B", "C\"D", "E", ""}));
    EXPECT_EQ(SplitCommaText(QStringLiteral(",A")), (QStringList{"", "A"}));
    // A NUL character separates like any other control character; it used to stop the walk
    // where it stood, making empty items without end (found by fuzzing the date recogniser).
    EXPECT_EQ(SplitCommaText(QString::fromLatin1("0\x18\0\0,5", 6)), (QStringList{"0", "5"}));
    double day = 1;
    // The literal is split before the 5 because "\05" would be read as a single octal escape. The
    // length 10 is passed so that the text does not end at the first NUL.
    EXPECT_FALSE(TDateContext(2024).ConvertDate(QString::fromLatin1("0\x18\0\0\0\0\0\0\0"
                                                                    "5",
                                                                    10),
                                                day, 0));
}

TEST(NormalizeSymbolsTest, DotsBulletsAndQuotes)
{
    // Only the opening single quote becomes an apostrophe; the closing one, U+2019, stays as it
    // is.
    EXPECT_EQ(NormalizeSymbols(QStringLiteral("A\u00B7B\u2022C\u2018D\u2019")),
              QStringLiteral("A-B-C'D\u2019"));
}

} // namespace
