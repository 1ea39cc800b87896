// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/AccountTitle.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Reads account titles as they appear in statements and checks the account name and number taken
// from each. Each table row holds a title with the two expected parts, and one parameterized test
// runs them all. Where no account is recognized, both parts must come back empty.
struct TTitleCase {
    const char* text;
    const char* name; // empty with the number: no account
    const char* number;
};

// GoogleTest finds this overload through the argument's type and shows the title in messages about
// a failed case, instead of the raw bytes of the struct.
void PrintTo(const TTitleCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class AccountTitleTest : public ::testing::TestWithParam<TTitleCase> {};

TEST_P(AccountTitleTest, NamesTheAccountAndItsNumber)
{
    const TTitleCase& c = GetParam();
    const TAccountTitle title = TAccountTitle::Read(QString::fromUtf8(c.text));
    EXPECT_EQ(title.Name.toStdString(), c.name);
    EXPECT_EQ(title.Number.toStdString(), c.number);
}

// Spaces inside a number are dropped, so 0009 8765 432 becomes 00098765432, while the hyphen in
// 1234-5678 stays.
INSTANTIATE_TEST_SUITE_P(
    Titles, AccountTitleTest,
    ::testing::Values(TTitleCase{"Compte courant n° 00012345678", "Compte courant", "00012345678"},
                      TTitleCase{"Livret A n°00098765432 (suite)", "Livret A", "00098765432"},
                      TTitleCase{"LIVRET A N° 0009 8765 432", "LIVRET A", "00098765432"},
                      TTitleCase{"Savings Account No. 1234-5678", "Savings Account", "1234-5678"},
                      TTitleCase{"Checking account number: 000482913377", "Checking account",
                                 "000482913377"},
                      TTitleCase{"Girokonto 1234567890", "Girokonto", "1234567890"},
                      // too short for an account number, or no kind of account first
                      TTitleCase{"Livret A n° 1234", "", ""}, TTitleCase{"Compte courant", "", ""},
                      TTitleCase{"Account number 01234567", "", ""},
                      TTitleCase{"Relevé du compte courant n° 00012345678", "", ""}));

} // namespace
