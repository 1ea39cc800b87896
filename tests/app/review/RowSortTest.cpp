// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/review/RowSort.h"

#include "app/review/ParsedTransactionView.h"
#include "app/workflow/ConversionWorkflow.h"
#include "model/ParsedTransaction.h"
#include "recognition/DayValue.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

using TView = TParsedTransactionView;

// Sorts small sets of rows by one grid column and compares the order reached with an expected one.
// The fixture builds four transactions, keeps them in the order they were added and lets the sort
// move only the light rows that point to them. A row's letter comes from the transaction's place
// in that untouched list, so the letters read in row order spell out the result. A last test
// checks the list of positions the sort returns.
struct TSortCase {
    const char* name;
    int column;
    Qt::SortOrder order;
    // The transactions by letter (A..D, listed in that order before sorting), as sorted.
    const char* sorted;
};

void PrintTo(const TSortCase& c, std::ostream* os)
{
    *os << c.name;
}

// Four rows whose keys differ between their values and their texts: "1,234.00" comes before
// "999.00" as text, "12/31/2023" after "05/01/2024"; some keys are equal to show the order kept.
class RowSortTest : public testing::TestWithParam<TSortCase> {
protected:
    RowSortTest()
    {
        Add(4, QDate(2023, 12, 31), 999.00, u"beta"_qs, 10.00);
        Add(2, QDate(2024, 5, 1), 1234.00, u"Alpha"_qs, -5.00);
        Add(3, QDate(2024, 1, 2), -50.00, u"alpha"_qs, 2000.00);
        Add(1, QDate(2024, 5, 1), 999.00, u"Gamma"_qs, 300.00);
        // First split amounts become -3 for A, 1000 for B and 200 for D. C gets no part, and the
        // expected order ACDB puts it between -3 and 200.
        AddPart(0, -3.00);
        AddPart(1, 1000.00);
        AddPart(3, 200.00);
        // C alone is unchecked, so a sort that moved transactions without their check marks would
        // be noticed.
        m_rows[2].Checked = false;
    }

    QString Letters() const
    {
        QString letters;
        for (const TWorkspaceRow& row : m_rows)
            letters += QChar(char16_t(u'A' + Position(row.Transaction)));
        return letters;
    }

    qsizetype Position(const TParsedTransaction* T) const
    {
        for (size_t i = 0; i < m_owned.size(); ++i) {
            if (m_owned[i].get() == T)
                return qsizetype(i);
        }
        // An unknown transaction would show up in Letters as '@', the character before 'A', and
        // fail the comparison.
        return -1;
    }

    QList<TWorkspaceRow> m_rows;
    TView m_view;

private:
    void Add(int row, const QDate& date, double amount, const QString& payee, double balance)
    {
        // Each transaction has its own allocation, so the pointers held in m_rows stay valid while
        // the vector grows.
        auto& T = m_owned.emplace_back(std::make_unique<TParsedTransaction>());
        T->SetRow(row);
        T->SetDate(DateToDayValue(date));
        T->SetAmount(amount);
        T->SetPayee(payee);
        T->SetBalance(balance);
        m_rows.append(TWorkspaceRow{T.get(), true});
    }

    void AddPart(size_t parent, double amount)
    {
        auto& part = m_parts.emplace_back(std::make_unique<TParsedTransaction>());
        part->SetSplitAmount(amount);
        m_owned[parent]->AddSplitTransaction(part.get());
    }

    std::vector<std::unique_ptr<TParsedTransaction>> m_owned;
    std::vector<std::unique_ptr<TParsedTransaction>> m_parts;
};

TEST_P(RowSortTest, RowsFollowTheColumnAndKeepTheirCheckMarks)
{
    const TSortCase& c = GetParam();
    TRowSort::Sort(m_rows, m_view, c.column, c.order);
    EXPECT_EQ(Letters(), QString::fromLatin1(c.sorted));
    for (const TWorkspaceRow& row : m_rows)
        EXPECT_EQ(row.Checked, Position(row.Transaction) != 2);
}

// Ties keep the order before sorting in both directions: A and D both hold 999.00, so ascending
// gives CADB and descending BADC, not BDAC. By withdrawal only C has a value, 50.00, so it comes
// first and A, B, D follow unchanged.
INSTANTIATE_TEST_SUITE_P(
    Columns, RowSortTest,
    testing::Values(
        TSortCase{"RowNumber", TView::kRow, Qt::AscendingOrder, "DBCA"},
        TSortCase{"RowNumberDescending", TView::kRow, Qt::DescendingOrder, "ACBD"},
        TSortCase{"DateByDay", TView::kDate, Qt::AscendingOrder, "ACBD"},
        TSortCase{"DateDescendingKeepsEqualDays", TView::kDate, Qt::DescendingOrder, "BDCA"},
        TSortCase{"AmountByValue", TView::kAmount, Qt::AscendingOrder, "CADB"},
        TSortCase{"AmountDescendingKeepsEqualValues", TView::kAmount, Qt::DescendingOrder, "BADC"},
        TSortCase{"WithdrawalByValue", TView::kWithdrawal, Qt::DescendingOrder, "CABD"},
        TSortCase{"BalanceByValue", TView::kBalance, Qt::AscendingOrder, "BADC"},
        TSortCase{"SplitAmountByValue", TView::kFirstSplit, Qt::AscendingOrder, "ACDB"},
        TSortCase{"PayeeIgnoresCase", TView::kPayee, Qt::AscendingOrder, "BCAD"},
        TSortCase{"PayeeDescendingKeepsEqualTexts", TView::kPayee, Qt::DescendingOrder, "DABC"},
        TSortCase{"EmptyColumnKeepsTheOrder", TView::kMemo, Qt::DescendingOrder, "ABCD"},
        TSortCase{"ColumnOutsideTheGrid", TView::kColumnCount, Qt::AscendingOrder, "ABCD"}));

TEST(RowSortPlacesTest, SaysWhereEachRowWent)
{
    TParsedTransaction low, middle, high;
    low.SetAmount(-1);
    high.SetAmount(1);
    QList<TWorkspaceRow> rows{{&high, true}, {&low, true}, {&middle, true}};
    // Entry i is the new position of the row that was at i: high went from 0 to 2, low from 1 to
    // 0, middle from 2 to 1. The inverse list would be 1, 2, 0.
    EXPECT_EQ(TRowSort::Sort(rows, TView(), TView::kAmount, Qt::AscendingOrder),
              (QList<qsizetype>{2, 0, 1}));
    rows.clear();
    EXPECT_TRUE(TRowSort::Sort(rows, TView(), TView::kAmount, Qt::AscendingOrder).isEmpty());
}

} // namespace
