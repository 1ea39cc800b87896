// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/IntegerText.h"

#include <gtest/gtest.h>

namespace {

// Checks that a text is read as an int only when the whole of it is a number in range, and that
// ReadIntegerOr gives the fallback otherwise. Leading spaces, zeros and a sign are accepted.
TEST(ReadIntegerTest, ReadsWholeTextsOnly)
{
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus applies.
    struct {
        const char* text;
        std::optional<int> expected;
    } const cases[] = {
        {"12", 12},
        {"007", 7},
        {"  5", 5},
        {"-3", -3},
        {"+4", 4},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // trailing spaces, signs alone, letters and overflow read as nothing
        {"5 ", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"1a", std::nullopt},
        {"1.0", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"\u0661", std::nullopt}, // Arabic-Indic digit one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadInteger(QString::fromUtf8(c.text)), c.expected);
    }
    EXPECT_EQ(ReadIntegerOr(QStringLiteral("x"), 99), 99);
    EXPECT_EQ(ReadIntegerOr(QStringLiteral("31"), 99), 31);
}

} // namespace
