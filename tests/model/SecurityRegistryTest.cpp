// SPDX-License-Identifier: AGPL-3.0-or-later
#include "model/SecurityRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include <gtest/gtest.h>

namespace {

// Checks the registry that gives transactions their security data. Securities enter one shared
// list in two ways: by type and id, or by name. The way used decides the look-up key and whether
// the ID counts from zero or one. Look-ups ignore case, and registering a known key again updates
// the entry in place. Transactions then fill in their missing fields from the registry, by name or
// by type and id, one at a time or through the account that lists them.
TEST(SecurityRegistryTest, IsEmptyBeforeTheFirstRegistration)
{
    const TSecurityRegistry securities;
    EXPECT_TRUE(securities.IsEmpty());
    EXPECT_EQ(securities.Count(), 0);
    EXPECT_EQ(securities.Find(QStringLiteral("CUSIP:1")), nullptr);
    // It has an ID and type but no name, the very case in which the by-name look-up clears both
    // once the registry holds a security.
    TParsedTransaction t;
    t.SetSecurityID(QStringLiteral("1"));
    t.SetSecurityType(QStringLiteral("CUSIP"));
    // an empty registry leaves the transaction alone, even the clearing look-up
    t.PopulateSecurityByName(securities);
    t.PopulateSecurityById(securities);
    EXPECT_EQ(t.SecurityID(), QStringLiteral("1"));
    EXPECT_EQ(t.SecurityType(), QStringLiteral("CUSIP"));
}

TEST(SecurityRegistryTest, OfxSecuritiesAreKeyedByTypeAndIdWithZeroBasedIds)
{
    TSecurityRegistry securities;
    securities.RegisterSecurity(QStringLiteral("037833100"), QStringLiteral("cusip"),
                                QStringLiteral("Apple"), QStringLiteral("AAPL"));
    // With no type given, INTERNAL is filled in both as the type and in the key, which becomes
    // INTERNAL:X1.
    securities.RegisterSecurity(QStringLiteral("X1"), QString(), QStringLiteral("Fund"), QString());
    ASSERT_FALSE(securities.IsEmpty());
    ASSERT_EQ(securities.Count(), 2);

    const TSecurity* apple = securities.Find(QStringLiteral("CUSIP:037833100"));
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->ID, QStringLiteral("0"));
    // Only the key is upper-cased; the type keeps the spelling it was registered with.
    EXPECT_EQ(apple->TypeID, QStringLiteral("cusip"));
    EXPECT_EQ(apple->Ticker, QStringLiteral("AAPL"));
    const TSecurity* fund = securities.Find(QStringLiteral("internal:x1"));
    ASSERT_NE(fund, nullptr);
    EXPECT_EQ(fund->ID, QStringLiteral("1"));
    EXPECT_EQ(fund->TypeID, QStringLiteral("INTERNAL"));

    // registering again replaces name and ticker, keeps ID and type
    securities.RegisterSecurity(QStringLiteral("037833100"), QStringLiteral("CUSIP"),
                                QStringLiteral("Apple Inc"), QString());
    EXPECT_EQ(securities.Count(), 2);
    // The pointer taken before the second registration is read again, so the update must change
    // the existing object, not replace or move it.
    EXPECT_EQ(apple->ID, QStringLiteral("0"));
    EXPECT_EQ(apple->TypeID, QStringLiteral("cusip"));
    EXPECT_EQ(apple->Name, QStringLiteral("Apple Inc"));
    // Here an empty ticker overwrites the known one, unlike in RegisterNamedSecurity, which keeps
    // it.
    EXPECT_EQ(apple->Ticker, QString());
    EXPECT_EQ(securities.At(0), apple);
    EXPECT_EQ(securities.At(2), nullptr);
    EXPECT_EQ(securities.KeyAt(0), QStringLiteral("CUSIP:037833100"));
    EXPECT_EQ(securities.KeyAt(1), QStringLiteral("INTERNAL:X1"));
    EXPECT_EQ(securities.KeyAt(2), QString());
}

TEST(SecurityRegistryTest, QifSecuritiesAreKeyedByNameWithOneBasedIds)
{
    TSecurityRegistry securities;
    // This takes position 0 and so pushes the named security to position 1, whose one-based ID is
    // then 2. Both kinds of registration share one count of positions.
    securities.RegisterSecurity(QStringLiteral("1"), QStringLiteral("CUSIP"), QStringLiteral("A"),
                                QStringLiteral("A"));
    securities.RegisterNamedSecurity(QStringLiteral(" Acme Corp "), QStringLiteral("ACME"),
                                     QStringLiteral("Stock"));
    const TSecurity* acme = securities.Find(QStringLiteral("acme corp"));
    ASSERT_NE(acme, nullptr);
    EXPECT_EQ(acme->ID, QStringLiteral("2"));
    EXPECT_EQ(acme->TypeID, QStringLiteral("Stock"));
    // Trimming and case folding apply to the key alone; the name is stored with its spaces.
    EXPECT_EQ(acme->Name, QStringLiteral(" Acme Corp "));

    // an empty ticker keeps the one known; the type is replaced
    securities.RegisterNamedSecurity(QStringLiteral("ACME CORP"), QString(),
                                     QStringLiteral("Mutual Fund"));
    EXPECT_EQ(securities.Count(), 2);
    EXPECT_EQ(acme->Ticker, QStringLiteral("ACME"));
    EXPECT_EQ(acme->TypeID, QStringLiteral("Mutual Fund"));
    EXPECT_EQ(acme->Name, QStringLiteral("ACME CORP"));
}

TEST(SecurityRegistryTest, TransactionsTakeSecurityDataByNameAndById)
{
    TSecurityRegistry securities;
    securities.RegisterNamedSecurity(QStringLiteral("Acme Corp"), QStringLiteral("ACME"),
                                     QStringLiteral("Stock"));
    // At position 1 with a zero-based ID, this security also gets ID 1, the same as Acme at
    // position 0 counted from one. The type check below therefore tells the two apart, not the ID.
    securities.RegisterSecurity(QStringLiteral("037833100"), QStringLiteral("CUSIP"),
                                QStringLiteral("Apple"), QStringLiteral("AAPL"));

    TParsedTransaction byName;
    byName.SetSecurityName(QStringLiteral("acme corp "));
    // Resets the mark after the setter, so that the check below shows what the look-up alone does
    // to it.
    byName.SetNotTouched();
    byName.PopulateSecurityByName(securities);
    EXPECT_EQ(byName.SecurityID(), QStringLiteral("1"));
    EXPECT_EQ(byName.SecurityType(), QStringLiteral("Stock"));
    EXPECT_EQ(byName.Ticker(), QStringLiteral("ACME"));
    EXPECT_FALSE(byName.isTouched());

    // A name the registry doesn't know leaves the ID as it was, whereas having no name at all, as
    // in the next case, clears ID and type.
    TParsedTransaction unknown;
    unknown.SetSecurityName(QStringLiteral("Other"));
    unknown.SetSecurityID(QStringLiteral("9"));
    unknown.PopulateSecurityByName(securities);
    EXPECT_EQ(unknown.SecurityID(), QStringLiteral("9"));

    TParsedTransaction nameless;
    nameless.SetSecurityID(QStringLiteral("9"));
    nameless.SetSecurityType(QStringLiteral("CUSIP"));
    nameless.PopulateSecurityByName(securities);
    EXPECT_EQ(nameless.SecurityID(), QString());
    EXPECT_EQ(nameless.SecurityType(), QString());

    TParsedAccount account;
    // Passing the account to the constructor is enough for the account to list the transaction;
    // PopulateSecurities reaches it without a separate call to add it.
    auto* byId = new TParsedTransaction(&account);
    byId->SetSecurityID(QStringLiteral("037833100"));
    byId->SetSecurityType(QStringLiteral("cusip"));
    auto* withoutId = new TParsedTransaction(&account);
    withoutId->SetSecurityName(QStringLiteral("Kept"));
    account.PopulateSecurities(securities);
    EXPECT_EQ(byId->SecurityName(), QStringLiteral("Apple"));
    EXPECT_EQ(byId->Ticker(), QStringLiteral("AAPL"));
    EXPECT_EQ(withoutId->SecurityName(), QStringLiteral("Kept"));
}

TEST(SecurityRegistryTest, ClearForgetsEverySecurity)
{
    TSecurityRegistry securities;
    securities.RegisterNamedSecurity(QStringLiteral("Acme"), QString(), QString());
    securities.RegisterSecurity(QStringLiteral("1"), QStringLiteral("CUSIP"), QString(), QString());
    securities.Clear();
    EXPECT_TRUE(securities.IsEmpty());
    EXPECT_EQ(securities.Find(QStringLiteral("ACME")), nullptr);
    EXPECT_EQ(securities.KeyAt(0), QString());
    // positions, and so the IDs of new securities, start again
    securities.RegisterSecurity(QStringLiteral("2"), QStringLiteral("CUSIP"), QString(), QString());
    ASSERT_NE(securities.Find(QStringLiteral("CUSIP:2")), nullptr);
    // An ID of 2 would mean that positions still counted the two forgotten securities.
    EXPECT_EQ(securities.Find(QStringLiteral("CUSIP:2"))->ID, QStringLiteral("0"));
}

} // namespace
