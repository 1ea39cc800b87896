// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/review/RowEdits.h"

#include "app/review/ParsedTransactionView.h"
#include "model/ParsedTransaction.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using TView = TParsedTransactionView;

// Checks that reversing the sign of a split row changes what the grid shows, and that a second
// reversal restores the stored amounts. Each case pairs a TRowEdits function with the factor its
// parts are expected to be multiplied by; the one test body applies the function, reads the row
// through the view, then applies the function again.
struct TEditCase {
    const char* name;
    void (*edit)(TParsedTransaction*);
    // What the parts' amounts are multiplied by.
    double parts;
};

void PrintTo(const TEditCase& c, std::ostream* os)
{
    *os << c.name;
}

class RowEditsTest : public testing::TestWithParam<TEditCase> {};

// A split of -30.00 into -20.00 and -10.00: the grid shows the parts in the split columns and a
// separate-splits conversion writes them.
TEST_P(RowEditsTest, ReversesWhatTheGridShowsAndTwiceRestores)
{
    const TEditCase& c = GetParam();
    TParsedTransaction parent, food, fuel;
    parent.SetAmount(-30);
    food.SetSplitAmount(-20);
    fuel.SetSplitAmount(-10);
    parent.AddSplitTransaction(&food);
    parent.AddSplitTransaction(&fuel);

    c.edit(&parent);
    const TView view;
    EXPECT_EQ(view.ColumnValue(&parent, TView::kAmount), u"30.00");
    EXPECT_EQ(view.ColumnValue(&parent, TView::kDeposit), u"30.00");
    EXPECT_EQ(view.ColumnValue(&parent, TView::kWithdrawal), u"");
    // With factor 1 the parts stay at -20 and -10 although the parent is now 30; with factor -1
    // they become 20 and 10, which add up to the parent again.
    EXPECT_DOUBLE_EQ(parent.GetSplitAmounts(0), -20 * c.parts);
    EXPECT_DOUBLE_EQ(fuel.OutputAmount(), -10 * c.parts);

    c.edit(&parent);
    EXPECT_DOUBLE_EQ(parent.Amount(), -30);
    EXPECT_DOUBLE_EQ(parent.AmountOut(), 30);
    EXPECT_DOUBLE_EQ(food.StoredSplitAmount(), -20);
    EXPECT_DOUBLE_EQ(fuel.StoredSplitAmount(), -10);
}

INSTANTIATE_TEST_SUITE_P(Edits, RowEditsTest,
                         testing::Values(TEditCase{"AmountOnly", &TRowEdits::ReverseSign, 1},
                                         TEditCase{"WithParts", &TRowEdits::ReverseSignWithParts,
                                                   -1}));

} // namespace
