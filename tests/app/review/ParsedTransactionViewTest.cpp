// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/review/ParsedTransactionView.h"

#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "recognition/DateHelper.h"
#include "recognition/RegionalSettings.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>

namespace {

using View = TParsedTransactionView;

// Gives a date as the number of days since 30 December 1899, with one o'clock in the afternoon as
// the fraction. 5 January 2021 becomes 44201 plus about 0.54. The time lies past midday, so code
// that rounded to the nearest day instead of dropping the fraction would show the next date. The
// divisor needs 13.0, because 13 / 24 in integers is 0.
double DayValue(int year, int month, int day)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(year, month, day))) + 13.0 / 24;
}

// The 32 columns are 16 single ones followed by eight pairs of split amount and split category, so
// the amount of part n stands at 16 + 2 * (n - 1). Right-aligned columns are reported by title and
// not by index: five single ones and the eight split amounts make 13.
TEST(ParsedTransactionViewTest, HeaderAndRightAlignedColumnsFollowTranslatedTitles)
{
    View view;
    const QStringList header = view.Header();
    ASSERT_EQ(header.size(), 32);
    EXPECT_EQ(header.mid(0, 6),
              QStringList({QStringLiteral("Row #"), QStringLiteral("Date"),
                           QStringLiteral("Amount"), QStringLiteral("Deposit"),
                           QStringLiteral("Withdrawal"), QStringLiteral("Name (Payee/r)")}));
    EXPECT_EQ(header.at(15), u"Balance");
    EXPECT_EQ(header.at(16), u"Split 1");
    EXPECT_EQ(header.at(17), u"Split Category 1");
    EXPECT_EQ(header.at(31), u"Split Category 8");

    QStringList right = view.RightColumns();
    EXPECT_EQ(right.size(), 13);
    QStringList numbers = {QStringLiteral("Row #"), QStringLiteral("Amount"),
                           QStringLiteral("Deposit"), QStringLiteral("Withdrawal"),
                           QStringLiteral("Balance")};
    for (int part = 1; part <= 8; ++part)
        numbers.append(QStringLiteral("Split %1").arg(part));
    EXPECT_EQ(right, numbers);
    EXPECT_TRUE(right.contains(u"Split 8"_qs));
    EXPECT_FALSE(right.contains(u"Split Category 1"_qs));
    EXPECT_FALSE(right.contains(u"Date"_qs));

    // A new title has to reach both lists, since a right-aligned column is recognised by its
    // title. The earlier copy in right is out of date after this and is fetched again.
    view.SetColumnTitle(View::kAmount, QStringLiteral("Betrag"));
    EXPECT_EQ(view.Header().at(View::kAmount), u"Betrag");
    right = view.RightColumns();
    EXPECT_TRUE(right.contains(u"Betrag"_qs));
    EXPECT_FALSE(right.contains(u"Amount"_qs));
    // Another grid's view keeps its own titles.
    EXPECT_EQ(View().Header().at(View::kAmount), u"Amount");
}

// Holds one account with one transaction that the fixture itself owns; the account is only given a
// pointer to it.
class ParsedTransactionViewRowTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_account = m_accounts.Add(QStringLiteral("a.ofx"));
        m_account->SetBankID(QStringLiteral("122000661"));
        m_account->SetAccountID(QStringLiteral("9876"));
        m_account->SetAccountRawType(QStringLiteral("CHECKING"));
        // The transaction gets no currency of its own in the setup, so the currency column has to
        // fall back on this one.
        m_account->SetCurrency(QStringLiteral("CAD"));
        m_t = std::make_unique<TParsedTransaction>();
        m_account->AddTransaction(m_t.get());
        m_t->SetRow(7);
        m_t->SetDate(DayValue(2021, 1, 5));
        m_t->SetAmountIn(1234.5);
        m_t->SetPayee(QStringLiteral("Raw payee"));
        // Differs from the raw payee so that the test can tell which of the two the name column
        // shows.
        m_t->SetMappedPayee(QStringLiteral("Mapped payee"));
        m_t->SetMemo(QStringLiteral("memo"));
        m_t->SetCheckNum(QStringLiteral("101"));
        m_t->SetReference(QStringLiteral("FITID-1"));
        m_t->SetReference2(QStringLiteral("ref2"));
        m_t->SetTransType(QStringLiteral("CREDIT"));
        m_t->SetBalance(-1000000.456);
    }

    View m_view;
    TAccountRegistry m_accounts;
    TParsedAccount* m_account = nullptr;
    std::unique_ptr<TParsedTransaction> m_t;
};

// Reads a whole row at once. A deposit of 1234.5 shows in both the amount and the deposit column
// and leaves the withdrawal empty, and the balance -1000000.456 is rounded to two decimals.
TEST_F(ParsedTransactionViewRowTest, EveryColumnShowsItsField)
{
    const QStringList row = m_view.Row(m_t.get());
    ASSERT_EQ(row.size(), 32);
    EXPECT_EQ(row.mid(0, 16),
              QStringList({"7", "01/05/2021", "1,234.50", "1,234.50", "", "Mapped payee", "memo",
                           "101", "ref2", "FITID-1", "CAD", "122000661", "CREDIT", "CHECKING",
                           "9876", "-1,000,000.46"}));
    // Without split parts the amounts still show a zero, while the categories stay empty.
    for (int part = 0; part < View::kSplitCount; ++part) {
        SCOPED_TRACE(part);
        EXPECT_EQ(row.at(View::kFirstSplit + 2 * part), u"0.00");
        EXPECT_EQ(row.at(View::kFirstSplit + 2 * part + 1), u"");
    }

    // The transaction's own currency goes before the account's CAD.
    m_t->SetCurrency(QStringLiteral("EUR"));
    m_t->SetAmount(-12);
    // The list starts with an old entry to show that this form of Row replaces the content and
    // does not append to it.
    QStringList given{QStringLiteral("stale")};
    m_view.Row(m_t.get(), given);
    EXPECT_EQ(given.size(), 32);
    // A negative amount keeps its sign in the amount column but appears without it as a
    // withdrawal, with the deposit empty.
    EXPECT_EQ(given.mid(2, 3), QStringList({"-12.00", "", "12.00"}));
    EXPECT_EQ(given.at(View::kCurrency), u"EUR");
    // The last column is 31, so 32 is one past the end and gives an empty text.
    EXPECT_EQ(m_view.ColumnValue(m_t.get(), 32), u"");

    // A currency of three decimals shows them all.
    m_t->SetCurrency(QStringLiteral("KWD"));
    m_t->SetAmount(-0.001);
    m_view.Row(m_t.get(), given);
    EXPECT_EQ(given.mid(2, 3), QStringList({"-0.001", "", "0.001"}));
    EXPECT_EQ(given.at(View::kFirstSplit), u"0.000");
}

// Part i carries -(i + 1) * 1000.25, so the eighth is -8002.00 and stands at offset 14 from the
// first split column, with its category at 15. Different amounts and names for the parts would
// reveal a shifted pair.
TEST_F(ParsedTransactionViewRowTest, SplitPartsFillTheEightSplitColumns)
{
    std::vector<std::unique_ptr<TParsedTransaction>> parts;
    for (int i = 0; i < 8; ++i) {
        parts.push_back(std::make_unique<TParsedTransaction>());
        parts.back()->SetSplitPart(true);
        parts.back()->SetSplitAmount(-(i + 1) * 1000.25);
        parts.back()->SetRawCategory(QStringLiteral("Cat %1").arg(i + 1));
        m_t->AddSplitTransaction(parts.back().get());
    }
    const QStringList row = m_view.Row(m_t.get());
    EXPECT_EQ(row.at(View::kFirstSplit), u"-1,000.25");
    EXPECT_EQ(row.at(View::kFirstSplit + 1), u"Cat 1");
    EXPECT_EQ(row.at(View::kFirstSplit + 14), u"-8,002.00");
    EXPECT_EQ(row.at(View::kFirstSplit + 15), u"Cat 8");
    parts.clear();
}

TEST_F(ParsedTransactionViewRowTest, DatesFollowTheChosenFormatAndAmountsTheRegionalSeparators)
{
    // Starts from the English settings and changes the separators alone, so the month name
    // expected below is still "Jan".
    TRegionalSettings german = TRegionalSettings::English();
    german.DecimalSeparator = u',';
    german.ThousandSeparator = u'.';
    german.DateSeparator = u'.';
    // The view was built before this call, yet its amounts follow the new separators, so they are
    // read when a value is formatted.
    TRegionalSettings::SetCurrent(german);
    EXPECT_EQ(m_view.ColumnValue(m_t.get(), View::kDate), u"01/05/2021")
        << "the quoted default separators stay slashes";
    EXPECT_EQ(m_view.ColumnValue(m_t.get(), View::kAmount), u"1.234,50");

    struct Case {
        const char* choice;
        const char* expected;
    };
    for (const Case& c : {Case{"YYYY-MM-DD", "2021-01-05"}, Case{"DD/MM/YYYY", "05/01/2021"},
                          Case{"DD.MM.YYYY", "05.01.2021"}, Case{"MMM D, YY", "Jan 5, 21"}}) {
        SCOPED_TRACE(c.choice);
        // The normalized format keeps the separators as chosen: "DD/MM/YYYY" shows slashes
        // although the regional date separator is now a dot.
        m_view.SetViewDateFormat(TDateHelper::NormalizeDateFormat(QString::fromUtf8(c.choice)));
        EXPECT_EQ(m_view.ColumnValue(m_t.get(), View::kDate), QString::fromUtf8(c.expected));
    }

    // Unquoted, a slash is the regional date separator; a transaction without date shows none.
    EXPECT_EQ(View::FormatDayValue(DayValue(2021, 1, 5), QStringLiteral("dd/mm/yyyy")),
              u"05.01.2021");
    // The day value 0 stands for no date and is not shown as 30 December 1899.
    EXPECT_EQ(View::FormatDayValue(0, m_view.ViewDateFormat()), u"");
}

// Rounding comes before the sign and the grouping: -0.001 becomes "0.00" without a minus, and
// 999.999 gains a thousands separator as "1,000.00". 123456789.125 is an exact half and goes up to
// .13. In -100000 the minus does not count as a digit, so no separator follows it directly.
TEST(ParsedTransactionViewTest, AmountFormat)
{
    struct Case {
        double value;
        const char* expected;
    };
    for (const Case& c : {Case{0, "0.00"}, Case{-0.001, "0.00"}, Case{0.005, "0.01"},
                          Case{999.999, "1,000.00"}, Case{-12, "-12.00"},
                          Case{123456789.125, "123,456,789.13"}, Case{-100000, "-100,000.00"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(View::FormatAmount(c.value), QString::fromUtf8(c.expected));
    }
}

} // namespace
