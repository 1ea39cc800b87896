// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/CurrencyList.h"

#include <gtest/gtest.h>

namespace {

// Checks the table of currency codes, its lookup by code, the longer list offered for choice, and
// changes to the table. The table is reached through static functions and shared by the tests, so
// the one that adds entries has to call Reset() before it ends; the others count on 166 entries in
// their fixed order.
TEST(CurrencyListTest, HoldsEveryCodeOnceCommonCurrenciesFirst)
{
    const QList<TCurrency>& list = TCurrencyList::GetList();
    // An ASSERT, because the lines below index into the list and must not run on a shorter one.
    ASSERT_EQ(list.size(), 166);
    EXPECT_EQ(list.first().Code, "USD");
    EXPECT_EQ(list.last().Code, "ZWD");
    // re-added in the alphabetical pass, the common codes keep their place at the head
    const char* const head[] = {"USD", "GBP", "EUR", "AUD", "CAD", "NZD", "BRL", "AED", "AFN"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(list[i].Code, head[i]) << i;
    for (const TCurrency& currency : list) {
        SCOPED_TRACE(currency.Code.toStdString());
        EXPECT_EQ(currency.Code.size(), 3);
        EXPECT_EQ(currency.Code, currency.Code.toUpper());
        EXPECT_FALSE(currency.Description.isEmpty());
    }
}

TEST(CurrencyListTest, DescribesCodesIgnoringCase)
{
    // An unknown code, an empty one and the mere start of a code such as "US" give an empty
    // description, so lookup needs the full code.
    const struct {
        const char* code;
        QString description;
    } cases[] = {
        {"USD", "United States Dollar"},
        {"usd", "United States Dollar"},
        {"GBP", "United Kingdom Pound"},
        {"EUR", "Euro Member Countries"},
        {"ALL", "Albania Lek"},
        {"JPY", "Japan Yen"},
        {"ZAR", "South Africa Rand"},
        {"AZN", "Azerbaijan New Manat"},
        {"CDF", "Congo/Kinshasa Franc"},
        {"FKP", "Falkland Islands (Malvinas) Pound"},
        {"KPW", "Korea (North) Won"},
        {"KRW", "Korea (South) Won"},
        {"MXP", "Mexico Peso (old)"},
        {"PLZ", "Poland Zloty (old)"},
        {"SPL", "Seborga Luigino"},
        {"STD", u"S\u00E3o Principe and Tome Dobra"_qs},
        {"TOP", "Tonga Pa'anga"},
        {"XAF", u"Communaut\u00E9 Financi\u00E8re Africaine (BEAC) CFA Franc\u00A0BEAC"_qs},
        {"XDR", "International Monetary Fund (IMF) Special Drawing Rights"},
        {"XOF", u"Communaut\u00E9 Financi\u00E8re Africaine (BCEAO) Franc"_qs},
        {"XPF", u"Comptoirs Fran\u00E7ais du Pacifique (CFP) Franc"_qs},
        {"XYZ", ""},
        {"", ""},
        {"US", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(TCurrencyList::GetDescription(QString::fromLatin1(c.code)), c.description);
    }
}

TEST(CurrencyListTest, OffersTheCommonCodesThenTheWholeTable)
{
    const QStringList offered = TCurrencyList::OfferedCodes();
    // There are 169 different codes, the 166 of the table and three without a description. The
    // other 7 are repeats, which fits the common codes from USD to BRL standing at the head and
    // again in the table.
    ASSERT_EQ(offered.size(), 176);
    EXPECT_EQ(offered.mid(0, 9),
              QStringList({"USD", "GBP", "EUR", "AUD", "CAD", "NZD", "BRL", "AED", "AFN"}));
    // Position 172 leaves the last four of 176: the end of the table and the two codes put after
    // it.
    EXPECT_EQ(offered.mid(172), QStringList({"ZMK", "ZWD", "BTC", "ETH"}));
    EXPECT_EQ(offered.count(QStringLiteral("USD")), 2);
    // Every described code is offered; the offered codes without a description are these three.
    QStringList undescribed;
    for (const QString& code : offered) {
        if (TCurrencyList::GetDescription(code).isEmpty())
            undescribed.append(code);
    }
    EXPECT_EQ(undescribed, QStringList({"JAD", "BTC", "ETH"}));
    for (const TCurrency& currency : TCurrencyList::GetList())
        EXPECT_TRUE(offered.contains(currency.Code)) << currency.Code.toStdString();
}

TEST(CurrencyListTest, AddingAPresentCodeReplacesItsDescriptionInPlace)
{
    // The code is matched ignoring case, so "cad" changes the entry CAD, which keeps its
    // upper-case code and its place at index 4. Only XBT is new, hence 167.
    TCurrencyList::AddCurrency("cad", "Canadian Dollar");
    TCurrencyList::AddCurrency("XBT", "Bitcoin");
    const QList<TCurrency>& list = TCurrencyList::GetList();
    ASSERT_EQ(list.size(), 167);
    EXPECT_EQ(list[4].Code, "CAD");
    EXPECT_EQ(list[4].Description, "Canadian Dollar");
    EXPECT_EQ(list.last().Code, "XBT");

    // Restores the changed description as well as the number of entries, which a mere removal of
    // XBT would not do.
    TCurrencyList::Reset();
    EXPECT_EQ(TCurrencyList::GetList().size(), 166);
    EXPECT_EQ(TCurrencyList::GetDescription("CAD"), "Canada Dollar");
}

} // namespace
