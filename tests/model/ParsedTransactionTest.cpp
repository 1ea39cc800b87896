// SPDX-License-Identifier: AGPL-3.0-or-later
#include "model/ParsedTransaction.h"
#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using TransactionPtr = std::unique_ptr<TParsedTransaction>;

// Binds a setter to a fixed argument, so that setters with different parameter types can share one
// list. The name appears in the trace of a failure.
struct TSetterCase {
    const char* name;
    std::function<void(TParsedTransaction&)> set;
};

TEST(ParsedTransactionTest, StartsUntouchedWithRateOne)
{
    TParsedTransaction t;
    EXPECT_FALSE(t.isTouched());
    // A rate of 1 is the neutral factor: a running balance multiplies amounts by the rate, so a
    // line without one counts in full.
    EXPECT_EQ(t.Rate(), 1.0);
    EXPECT_EQ(t.Amount(), 0.0);
    EXPECT_EQ(t.Account(), nullptr);
    // These flags tell a field that was not given from one given as zero or empty, which the
    // values alone cannot show.
    EXPECT_FALSE(t.HasAmount() || t.HasCategory() || t.HasMemo());
}

TEST(ParsedTransactionTest, EverySetterButRawInvestmentActionMarksTouched)
{
    const QString s = QStringLiteral("x");
    // Several entries set the value a new transaction already has, such as a rate of 1 or an
    // amount of 0. Touched therefore means that a setter was called, not that the value changed.
    // The lambdas taking text refer to s, which has to outlive the list.
    const std::vector<TSetterCase> setters = {
        {"Row", [](auto& t) { t.SetRow(1); }},
        {"Id", [](auto& t) { t.SetId(1); }},
        {"RawDate", [&](auto& t) { t.SetRawDate(s); }},
        {"Date", [](auto& t) { t.SetDate(45000); }},
        {"SettleDate", [](auto& t) { t.SetSettleDate(45000); }},
        {"TradeDate", [](auto& t) { t.SetTradeDate(45000); }},
        {"InitiatedDate", [](auto& t) { t.SetInitiatedDate(45000); }},
        {"TransactionType", [](auto& t) { t.SetTransactionType(1); }},
        {"AmountIn", [](auto& t) { t.SetAmountIn(1); }},
        {"AmountOut", [](auto& t) { t.SetAmountOut(1); }},
        {"Amount", [](auto& t) { t.SetAmount(0); }},
        {"Rate", [](auto& t) { t.SetRate(1); }},
        {"Category", [](auto& t) { t.SetCategory(1); }},
        {"RawCategory", [&](auto& t) { t.SetRawCategory(s); }},
        {"RawClass", [&](auto& t) { t.SetRawClass(s); }},
        {"ParentClass", [&](auto& t) { t.SetParentClass(s); }},
        {"IIFType", [&](auto& t) { t.SetIIFType(s); }},
        {"RawTag", [&](auto& t) { t.SetRawTag(s); }},
        {"InvItem", [&](auto& t) { t.SetInvItem(s); }},
        {"Payee", [&](auto& t) { t.SetPayee(s); }},
        {"RawName", [&](auto& t) { t.SetRawName(s); }},
        {"MappedPayee", [&](auto& t) { t.SetMappedPayee(s); }},
        {"MappedCategory", [&](auto& t) { t.SetMappedCategory(s); }},
        {"NameType", [&](auto& t) { t.SetNameType(s); }},
        {"Memo", [&](auto& t) { t.SetMemo(s); }},
        {"RawMemo", [&](auto& t) { t.SetRawMemo(s); }},
        {"Reference", [&](auto& t) { t.SetReference(s); }},
        {"Reference2", [&](auto& t) { t.SetReference2(s); }},
        {"AlreadyAdded", [](auto& t) { t.SetAlreadyAdded(1); }},
        {"CheckNum", [&](auto& t) { t.SetCheckNum(s); }},
        {"TransType", [&](auto& t) { t.SetTransType(s); }},
        {"OptionSellType", [&](auto& t) { t.SetOptionSellType(s); }},
        {"OptionBuyType", [&](auto& t) { t.SetOptionBuyType(s); }},
        {"Currency", [&](auto& t) { t.SetCurrency(s); }},
        {"Entry", [&](auto& t) { t.SetEntry(s); }},
        {"IsAdjustment", [](auto& t) { t.SetIsAdjustment(false); }},
        {"Billable", [](auto& t) { t.SetBillable(false); }},
        {"Address", [&](auto& t) { t.SetAddress(s); }},
        {"Address2", [&](auto& t) { t.SetAddress2(s); }},
        {"Cleared", [&](auto& t) { t.SetCleared(s); }},
        {"Reimbursed", [&](auto& t) { t.SetReimbursed(s); }},
        {"InvestmentAction", [&](auto& t) { t.SetInvestmentAction(s); }},
        {"SecurityName", [&](auto& t) { t.SetSecurityName(s); }},
        {"SecurityID", [&](auto& t) { t.SetSecurityID(s); }},
        {"Ticker", [&](auto& t) { t.SetTicker(s); }},
        {"SecurityType", [&](auto& t) { t.SetSecurityType(s); }},
        {"Price", [](auto& t) { t.SetPrice(1); }},
        {"Quantity", [](auto& t) { t.SetQuantity(1); }},
        {"Commission", [](auto& t) { t.SetCommission(1); }},
        {"AmountTransferred", [](auto& t) { t.SetAmountTransferred(1); }},
        {"SplitPart", [](auto& t) { t.SetSplitPart(false); }},
        {"SplitParent", [](auto& t) { t.SetSplitParent(false); }},
        {"SplitAmount", [](auto& t) { t.SetSplitAmount(1); }},
        {"Fees", [](auto& t) { t.SetFees(1); }},
        {"Markup", [](auto& t) { t.SetMarkup(1); }},
        {"Balance", [](auto& t) { t.SetBalance(1); }},
    };
    for (const TSetterCase& c : setters) {
        SCOPED_TRACE(c.name);
        // A new transaction for each setter, so that the flag cannot be left over from the one
        // before.
        TParsedTransaction t;
        c.set(t);
        EXPECT_TRUE(t.isTouched());
        t.SetNotTouched();
        EXPECT_FALSE(t.isTouched());
    }
    TParsedTransaction t;
    // The exception among the setters: the value is stored, but the transaction still counts as
    // untouched.
    t.SetRawInvestmentAction(s);
    EXPECT_EQ(t.RawInvestmentAction(), s);
    EXPECT_FALSE(t.isTouched());
}

// Pairs a setter with the getter that shows its effect. Fields with normalised set to false must
// return the text exactly as it was given.
struct TTextFieldCase {
    const char* name;
    std::function<void(TParsedTransaction&, const QString&)> set;
    std::function<QString(const TParsedTransaction&)> get;
    bool normalised;
};

TEST(ParsedTransactionTest, TextSettersNormaliseBulletsDotsAndQuotes)
{
    // Holds a middle dot, a bullet and a left single quotation mark. The first two become hyphens
    // and the third a plain apostrophe.
    const QString raw = QStringLiteral("A\u00B7B\u2022C\u2018D");
    const QString normalised = QStringLiteral("A-B-C'D");
    // One row sets the payee and reads the mapped payee, because SetPayee fills both. The currency
    // is read through OwnCurrency, as Currency can fall back to the account.
    const std::vector<TTextFieldCase> fields = {
        {"RawCategory", &TParsedTransaction::SetRawCategory, &TParsedTransaction::RawCategory,
         true},
        {"Payee", &TParsedTransaction::SetPayee, &TParsedTransaction::Payee, true},
        {"MappedPayee via Payee", &TParsedTransaction::SetPayee, &TParsedTransaction::MappedPayee,
         true},
        {"RawName", &TParsedTransaction::SetRawName, &TParsedTransaction::RawName, true},
        {"MappedPayee", &TParsedTransaction::SetMappedPayee, &TParsedTransaction::MappedPayee,
         true},
        {"NameType", &TParsedTransaction::SetNameType, &TParsedTransaction::NameType, true},
        {"Memo", &TParsedTransaction::SetMemo, &TParsedTransaction::Memo, true},
        {"RawMemo", &TParsedTransaction::SetRawMemo, &TParsedTransaction::RawMemo, true},
        {"Reference", &TParsedTransaction::SetReference, &TParsedTransaction::Reference, true},
        {"Reference2", &TParsedTransaction::SetReference2, &TParsedTransaction::Reference2, true},
        {"CheckNum", &TParsedTransaction::SetCheckNum, &TParsedTransaction::CheckNum, true},
        {"Currency", &TParsedTransaction::SetCurrency, &TParsedTransaction::OwnCurrency, true},
        {"Address", &TParsedTransaction::SetAddress, &TParsedTransaction::Address, true},
        {"Address2", &TParsedTransaction::SetAddress2, &TParsedTransaction::Address2, true},
        {"RawClass", &TParsedTransaction::SetRawClass, &TParsedTransaction::RawClass, false},
        {"TransType", &TParsedTransaction::SetTransType, &TParsedTransaction::TransType, false},
        {"SecurityName", &TParsedTransaction::SetSecurityName, &TParsedTransaction::SecurityName,
         false},
        {"MappedCategory", &TParsedTransaction::SetMappedCategory,
         &TParsedTransaction::MappedCategory, false},
    };
    for (const TTextFieldCase& c : fields) {
        SCOPED_TRACE(c.name);
        TParsedTransaction t;
        c.set(t, raw);
        EXPECT_EQ(c.get(t), c.normalised ? normalised : raw);
    }
}

TEST(ParsedTransactionTest, SettersOfCategoryMemoAndSidesRecordThatTheFieldWasGiven)
{
    TParsedTransaction t;
    // A null text still counts as given, so the flag records the call and not the content. The
    // memo flag must stay off, since the two are kept apart.
    t.SetRawCategory(QString());
    EXPECT_TRUE(t.HasCategory());
    EXPECT_TRUE(t.HasCategoryOrMemo());
    EXPECT_FALSE(t.HasMemo());

    TParsedTransaction u;
    u.SetMemo(QString());
    EXPECT_TRUE(u.HasMemo());
    EXPECT_TRUE(u.HasCategoryOrMemo());

    TParsedTransaction v;
    // Setting one side to zero is enough for the transaction to have an amount.
    v.SetAmountOut(0);
    EXPECT_TRUE(v.HasAmount());
}

// The signed input with the magnitudes expected on the in and out sides.
struct TAmountCase {
    double x;
    double in;
    double out;
};

void PrintTo(const TAmountCase& c, std::ostream* os)
{
    *os << "SetAmount(" << c.x << ")";
}

class SetAmountTest : public ::testing::TestWithParam<TAmountCase> {};

TEST_P(SetAmountTest, PutsTheMagnitudeOnOneSideAndClearsTheOther)
{
    const TAmountCase& c = GetParam();
    TParsedTransaction t;
    // Both sides start with values of their own, so one that SetAmount forgot to clear would show:
    // after 12.5 the out side must read 0, not 9.
    t.SetAmountIn(7);
    t.SetAmountOut(9);
    t.SetAmount(c.x);
    EXPECT_EQ(t.AmountIn(), c.in);
    EXPECT_EQ(t.AmountOut(), c.out);
    EXPECT_EQ(t.Amount(), c.x);
    EXPECT_TRUE(t.HasAmount());
}

INSTANTIATE_TEST_SUITE_P(Cases, SetAmountTest,
                         ::testing::Values(TAmountCase{12.5, 12.5, 0}, TAmountCase{-12.5, 0, 12.5},
                                           // zero lands on the out side and still reads 0
                                           TAmountCase{0, 0, 0}));

TEST(ParsedTransactionTest, FirstDateAlsoBecomesTheInitiatedDate)
{
    TParsedTransaction t;
    // The initiated date is empty at this point, so the first date fills it. The later change to
    // 45003.5 moves the date alone, and the initiated date stays at 45000.5.
    t.SetDate(45000.5);
    EXPECT_EQ(t.Date(), 45000.5);
    EXPECT_EQ(t.InitiatedDate(), 45000.5);
    t.SetDate(45003.5);
    EXPECT_EQ(t.Date(), 45003.5);
    EXPECT_EQ(t.InitiatedDate(), 45000.5);

    TParsedTransaction u;
    // An initiated date given beforehand is not overwritten by the first SetDate.
    u.SetInitiatedDate(44990);
    u.SetDate(45000);
    EXPECT_EQ(u.InitiatedDate(), 44990);
}

// The first two fields go in; storedTag is what RawTag then returns, and rawCategory is the joined
// text.
struct TCategoryCase {
    const char* category;
    const char* tags;
    const char* storedTag;
    const char* rawCategory;
};

void PrintTo(const TCategoryCase& c, std::ostream* os)
{
    *os << '"' << c.category << "\" tags \"" << c.tags << '"';
}

class RawCategoryTest : public ::testing::TestWithParam<TCategoryCase> {};

TEST_P(RawCategoryTest, JoinsTheCategoryWithItsTags)
{
    const TCategoryCase& c = GetParam();
    TParsedTransaction t;
    t.SetRawCategory(QString::fromUtf8(c.category));
    t.SetRawTag(QString::fromUtf8(c.tags));
    EXPECT_EQ(t.RawTag(), QString::fromUtf8(c.storedTag));
    EXPECT_EQ(t.RawCategory(), QString::fromUtf8(c.rawCategory));
    // The category without its tags has to stay available, so the joined text is put together on
    // reading and the stored category is left as it was.
    EXPECT_EQ(t.RawJustCategory(), QString::fromUtf8(c.category));
}

// Storing turns a comma and the blanks around it into a blank and a slash, so "a, b ,c" is kept as
// "a /b /c". Reading the category puts the same separator in front, which gives "Food /a /b /c".
// Outer blanks survive in the stored tag and are trimmed only on joining. An empty category still
// gets the separator, hence " /a".
INSTANTIATE_TEST_SUITE_P(Cases, RawCategoryTest,
                         ::testing::Values(TCategoryCase{"Food", "", "", "Food"},
                                           TCategoryCase{"Food", "a, b", "a /b", "Food /a /b"},
                                           TCategoryCase{"Food", "a, b ,c", "a /b /c",
                                                         "Food /a /b /c"},
                                           TCategoryCase{"Food", "a , b", "a /b", "Food /a /b"},
                                           // blank tags are no tags; surrounding blanks are trimmed
                                           TCategoryCase{"Food", "   ", "   ", "Food"},
                                           TCategoryCase{"Food", " a ", " a ", "Food /a"},
                                           TCategoryCase{"", "a", "a", " /a"}));

TEST(ParsedTransactionTest, DescriptionFallsBackToTheMemoAndNotesJoinMemoAndRefnum)
{
    TParsedTransaction t;
    // With no payee set, the description takes the memo. Once a payee is there it wins, and the
    // memo shows in the notes alone.
    t.SetMemo(QStringLiteral("CARD 1234"));
    EXPECT_EQ(t.Description(), QStringLiteral("CARD 1234"));
    t.SetPayee(QStringLiteral("Grocer"));
    EXPECT_EQ(t.Description(), QStringLiteral("Grocer"));
    EXPECT_EQ(t.DescriptionOriginal(), QStringLiteral("Grocer"));

    EXPECT_EQ(t.Notes(), QStringLiteral("CARD 1234"));
    // The trailing blank is trimmed from the result, and a single blank separates the two parts.
    // Without a memo the reference stands alone, with no blank in front.
    t.SetReference2(QStringLiteral("R-9 "));
    EXPECT_EQ(t.Notes(), QStringLiteral("CARD 1234 R-9"));
    t.SetMemo(QString());
    EXPECT_EQ(t.Notes(), QStringLiteral("R-9"));
}

TEST(ParsedTransactionTest, CurrencyAndAccountValuesFallBackToTheAccount)
{
    TAccountRegistry accounts;
    // Getters that read through the account must cope with its absence: texts come back empty and
    // the type is 0.
    TParsedTransaction loose;
    EXPECT_EQ(loose.Currency(), QString());
    EXPECT_EQ(loose.AccountName(), QString());
    EXPECT_EQ(loose.AccountType(), 0);
    EXPECT_EQ(loose.ParentAccountName(), QString());

    auto* parent = accounts.Add(QStringLiteral("p.ofx"));
    parent->SetAccountName(QStringLiteral("Family"));
    parent->SetAccountID(QStringLiteral("77"));
    // The parent also gets a sub-account ID, which makes the check of its ID below meaningful:
    // 77-1 would be wrong there.
    parent->SetSubAccountID(QStringLiteral("1"));
    parent->SetAccountRawType(QStringLiteral("SAVINGS"));
    auto* account = accounts.Add(QStringLiteral("a.ofx"));
    account->SetCurrency(QStringLiteral("EUR"));
    account->SetAccountName(QStringLiteral("Visa"));
    account->SetAccountID(QStringLiteral("123"));
    account->SetSubAccountID(QStringLiteral("9"));
    account->SetAccountType(TParsedAccount::kTypeCreditCard);
    account->SetBalance(12.5);
    account->SetOrderID(3);
    account->SetParentAccount(parent);

    auto* t = new TParsedTransaction(account);
    // The transaction has no currency of its own yet, so the account's EUR shows through. Setting
    // USD on it takes precedence and leaves the account alone.
    EXPECT_EQ(t->Currency(), QStringLiteral("EUR"));
    t->SetCurrency(QStringLiteral("USD"));
    EXPECT_EQ(t->Currency(), QStringLiteral("USD"));
    EXPECT_EQ(t->AccountName(), QStringLiteral("Visa"));
    // The transaction reports the joined form of ID and sub-account, whereas the parent's ID
    // further down is the plain 77.
    EXPECT_EQ(t->AccountID(), QStringLiteral("123-9"));
    EXPECT_EQ(t->AccountType(), TParsedAccount::kTypeCreditCard);
    EXPECT_EQ(t->FileName(), QStringLiteral("a.ofx"));
    EXPECT_EQ(t->AccountBalance(), 12.5);
    EXPECT_EQ(t->AccountOrderId(), 3);
    EXPECT_EQ(t->ParentAccountName(), QStringLiteral("Family"));
    EXPECT_EQ(t->ParentAccountID(), QStringLiteral("77"));
    // The parent's type is its raw text, unlike AccountType, which returns a numeric code.
    EXPECT_EQ(t->ParentAccountType(), QStringLiteral("SAVINGS"));
}

// A stored price of 0 stands for none; expected is what Price returns after any derivation.
struct TPriceCase {
    double amount;
    double quantity;
    double commission;
    double stored;
    double expected;
};

void PrintTo(const TPriceCase& c, std::ostream* os)
{
    *os << "amount " << c.amount << " qty " << c.quantity << " comm " << c.commission << " stored "
        << c.stored;
}

class PriceTest : public ::testing::TestWithParam<TPriceCase> {};

TEST_P(PriceTest, DerivesAPriceOnlyWhenNoneIsStored)
{
    const TPriceCase& c = GetParam();
    TParsedTransaction t;
    t.SetAmount(c.amount);
    t.SetQuantity(c.quantity);
    t.SetCommission(c.commission);
    t.SetPrice(c.stored);
    EXPECT_DOUBLE_EQ(t.Price(), c.expected);
    // StoredPrice returns what was set, so a caller can still tell a given price from a derived
    // one.
    EXPECT_EQ(t.StoredPrice(), c.stored);
}

// The price is the amount without its sign, less the commission without its sign, divided by the
// quantity without its sign: (1001 - 1) / 10 = 100, and for the sale (1000 - 1) / 3 = 333. The
// stored 99.5 is returned as it is. A quantity of 0 gives 0 instead of a division by zero, and an
// amount of 0 gives 0 instead of a negative price made up of commission alone. Rounding to four
// decimals turns 10 / 3 into 3.3333.
INSTANTIATE_TEST_SUITE_P(Cases, PriceTest,
                         ::testing::Values(
                             // a buy of 10 units for -1,001.00 with 1.00 commission
                             TPriceCase{-1001, 10, 1, 0, 100.0},
                             TPriceCase{-1001, 10, 1, 99.5, 99.5}, TPriceCase{-1001, 0, 1, 0, 0},
                             TPriceCase{0, 10, 1, 0, 0},
                             // a sale: signs of quantity and commission do not matter
                             TPriceCase{1000, -3, -1, 0, 333.0}, TPriceCase{10, 3, 0, 0, 3.3333},
                             // four decimals, ties to even
                             TPriceCase{-0.00125, 1, 0, 0, 0.0012},
                             TPriceCase{0.00375, 1, 0, 0, 0.0038}));

TEST(ParsedTransactionTest, SplitPartsCarryTheirOwnAmountsAndTheParentKeepsTheTotal)
{
    TParsedTransaction parent;
    parent.SetAmount(-30);
    // Null is refused with -1 and must not mark the transaction as a split parent.
    EXPECT_EQ(parent.AddSplitTransaction(nullptr), -1);
    EXPECT_FALSE(parent.SplitParent());
    // Before it is split, a transaction reports its whole amount as its split amount.
    EXPECT_EQ(parent.SplitAmount(), -30);
    EXPECT_EQ(parent.OutputAmount(), -30);

    TParsedTransaction food;
    // The part carries the full -30 as its amount as well as a share of -20. For output the share
    // has to win, or the total would be counted again for the part.
    food.SetAmount(-30);
    food.SetSplitAmount(-20);
    food.SetRawCategory(QStringLiteral("Food"));
    food.SetRawTag(QStringLiteral("trip"));
    TParsedTransaction fuel;
    fuel.SetSplitAmount(-10);
    fuel.SetRawCategory(QStringLiteral("Fuel"));
    // The return value is the index of the part, which is also the index for GetSplitAmounts and
    // GetSplitCategory.
    EXPECT_EQ(parent.AddSplitTransaction(&food), 0);
    EXPECT_EQ(parent.AddSplitTransaction(&fuel), 1);

    EXPECT_TRUE(parent.SplitParent());
    EXPECT_TRUE(food.SplitPart());
    EXPECT_EQ(parent.Amount(), -30);
    // The parent's split amount drops to 0 once it has parts. Adding it to the shares then gives 0
    // - 20 - 10 = -30, while Amount and OutputAmount keep the total.
    EXPECT_EQ(parent.SplitAmount(), 0);
    EXPECT_EQ(parent.OutputAmount(), -30);
    EXPECT_EQ(food.SplitAmount(), -20);
    EXPECT_EQ(food.OutputAmount(), -20);
    EXPECT_EQ(parent.GetSplitAmounts(0), -20);
    EXPECT_EQ(parent.GetSplitAmounts(1), -10);
    // The split category is the joined form, so the part's tag comes with it.
    EXPECT_EQ(parent.GetSplitCategory(0), QStringLiteral("Food /trip"));
    EXPECT_EQ(parent.GetSplitCategory(1), QStringLiteral("Fuel"));
    // Below the range, just past its end and well past it. Such an index gives 0 and an empty
    // text, so callers may ask for more parts than there are.
    for (int outside : {-1, 2, 8}) {
        EXPECT_EQ(parent.GetSplitAmounts(outside), 0);
        EXPECT_EQ(parent.GetSplitCategory(outside), QString());
    }
}

TEST(ParsedTransactionTest, ParentDestroyedFirstLeavesItsPartsAlive)
{
    TAccountRegistry accounts;
    auto* account = accounts.Add();
    auto* parent = new TParsedTransaction(account);
    auto* part = new TParsedTransaction(account);
    part->SetSplitAmount(-5);
    parent->AddSplitTransaction(part);
    // Parts belong to their account, not to the parent, so deleting the parent must leave them
    // alone. It has to take only itself off the account's list.
    delete parent;
    ASSERT_EQ(account->Transactions().size(), 1);
    EXPECT_EQ(account->Transactions().first(), part);
    EXPECT_EQ(part->SplitAmount(), -5);
}

TEST(ParsedTransactionTest, PartDestroyedWithItsAccountLeavesTheParentWithoutIt)
{
    TParsedTransaction parent;
    auto* account = new TParsedAccount();
    // This part is owned by an account, while the kept one has no owner and is deleted by the test
    // itself further down.
    auto* part = new TParsedTransaction(account);
    part->SetSplitAmount(-5);
    auto* kept = new TParsedTransaction();
    kept->SetSplitAmount(-7);
    parent.AddSplitTransaction(part);
    parent.AddSplitTransaction(kept);
    // The part dies with its account while the parent still lists it, so it has to take itself off
    // that list. Otherwise the parent would be left with a pointer to freed memory.
    delete account;
    ASSERT_EQ(parent.Split().size(), 1);
    // The kept part moves up from index 1 to 0, so an index is valid only until a part goes away.
    EXPECT_EQ(parent.GetSplitAmounts(0), -7);
    delete kept;
    EXPECT_TRUE(parent.Split().isEmpty());
}

TEST(ParsedTransactionTest, APartMovedToAnotherParentLeavesTheFirst)
{
    TParsedTransaction first;
    TParsedTransaction second;
    auto part = std::make_unique<TParsedTransaction>();
    first.AddSplitTransaction(part.get());
    // Joining a second parent removes the part from the first. If both kept it, the reset below
    // would leave a dangling pointer in the parent that the part no longer knows.
    second.AddSplitTransaction(part.get());
    EXPECT_TRUE(first.Split().isEmpty());
    EXPECT_EQ(second.Split().size(), 1);
    part.reset();
    EXPECT_TRUE(second.Split().isEmpty());
}

// The payee and memo as a bank might write them, followed by both texts as they should read after
// EnhanceMemo.
struct TEnhanceCase {
    const char* payee;
    const char* memo;
    const char* expectedPayee;
    const char* expectedMemo;
};

void PrintTo(const TEnhanceCase& c, std::ostream* os)
{
    *os << "payee \"" << c.payee << "\" memo \"" << c.memo << '"';
}

class EnhanceMemoTest : public ::testing::TestWithParam<TEnhanceCase> {};

TEST_P(EnhanceMemoTest, MovesCardTextsOutOfThePayee)
{
    const TEnhanceCase& c = GetParam();
    TParsedTransaction t;
    t.SetPayee(QString::fromUtf8(c.payee));
    t.SetMemo(QString::fromUtf8(c.memo));
    // The setters above have marked the transaction, so the flag is cleared to show that
    // EnhanceMemo itself does not count as an edit.
    t.SetNotTouched();
    t.EnhanceMemo();
    EXPECT_EQ(t.Payee(), QString::fromUtf8(c.expectedPayee));
    EXPECT_EQ(t.Memo(), QString::fromUtf8(c.expectedMemo));
    EXPECT_FALSE(t.isTouched());
    // SetPayee had already copied the payee into the mapped payee, and EnhanceMemo leaves that
    // copy alone, spacing included. Payee and mapped payee may therefore differ afterwards.
    EXPECT_EQ(t.MappedPayee(), QString::fromUtf8(c.payee));
}

// A payee that is nothing but a card text, whatever its case or punctuation, gives way to the memo
// even if that is empty. If more follows the card text, the memo becomes the payee and the old
// payee is appended to the memo, unless the memo is empty or the same text. A memo starting with a
// card text gets the payee and a blank in front, which leaves a leading blank when there is no
// payee. Outer spaces shrink to one but are not trimmed, and the single words PURCHASE and DEBIT
// are not card texts.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnhanceMemoTest,
    ::testing::Values(
        // the payee is only a card text: the memo names the merchant
        TEnhanceCase{"POS PURCHASE", "STARBUCKS  #12", "STARBUCKS #12", "STARBUCKS #12"},
        TEnhanceCase{"Pos-Purchase.", "SHELL", "SHELL", "SHELL"},
        TEnhanceCase{"Mobile Purchase Sign Based", "", "", ""},
        // the payee starts with a card text
        TEnhanceCase{"DEBIT PURCHASE 0412", "SHELL OIL", "SHELL OIL",
                     "SHELL OIL DEBIT PURCHASE 0412"},
        TEnhanceCase{"DEBIT PURCHASE 0412", "", "DEBIT PURCHASE 0412", ""},
        TEnhanceCase{"BILL PAYMENT 7", "BILL PAYMENT 7", "BILL PAYMENT 7", "BILL PAYMENT 7"},
        // the memo starts with one
        TEnhanceCase{"ACME", "BILL PAYMENT  55", "ACME", "ACME BILL PAYMENT 55"},
        TEnhanceCase{"", "INCOMING WIRE TRANSFER", "", " INCOMING WIRE TRANSFER"},
        // neither: only runs of spaces shrink
        TEnhanceCase{"Grocer   Store", "Weekly   shop", "Grocer Store", "Weekly shop"},
        TEnhanceCase{"  Grocer ", "Weekly  shop  ", " Grocer ", "Weekly shop "},
        TEnhanceCase{"PURCHASE", "DEBIT", "PURCHASE", "DEBIT"}));

// The values of the line being tested; the line it is compared with is fixed in the test body.
struct TDuplicateCase {
    const char* name;
    double amount;
    double date;
    const char* checkNum;
    const char* reference;
    const char* rawMemo;
    bool duplicate;
};

void PrintTo(const TDuplicateCase& c, std::ostream* os)
{
    *os << c.name;
}

class ContainsDuplicateTest : public ::testing::TestWithParam<TDuplicateCase> {};

// Builds a line with the fields that the duplicate check compares. It has no account, so it
// belongs to the caller through the returned pointer.
TransactionPtr MakeLine(double amount, double date, const char* checkNum, const char* reference,
                        const char* rawMemo)
{
    auto t = std::make_unique<TParsedTransaction>();
    t->SetAmount(amount);
    t->SetDate(date);
    t->SetCheckNum(QString::fromUtf8(checkNum));
    t->SetReference(QString::fromUtf8(reference));
    t->SetRawMemo(QString::fromUtf8(rawMemo));
    return t;
}

TEST_P(ContainsDuplicateTest, ComparesAmountDateNumbersAndMemoPrefix)
{
    const TDuplicateCase& c = GetParam();
    // An unrelated line comes first in the list, so the check has to look past a mismatch to find
    // the match.
    TransactionPtr other = MakeLine(99, 45001, "", "", "OTHER");
    TransactionPtr kept = MakeLine(-12.5, 45000, "101", "R1", "COFFEE SHOP");
    const QList<TParsedTransaction*> list{other.get(), kept.get()};
    TransactionPtr t = MakeLine(c.amount, c.date, c.checkNum, c.reference, c.rawMemo);
    EXPECT_EQ(ContainsDuplicate(list, t.get()), c.duplicate);
}

// Cases expected to be no duplicate change one field of the kept line. Memos match if either one
// begins with the other, so both COFFEE and COFFEE SHOP 4411 repeat COFFEE SHOP, but upper and
// lower case must agree. An empty memo is a formal prefix of every text and is therefore ruled out
// separately.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContainsDuplicateTest,
    ::testing::Values(
        TDuplicateCase{"same", -12.5, 45000, "101", "R1", "COFFEE SHOP", true},
        TDuplicateCase{"longerMemo", -12.5, 45000, "101", "R1", "COFFEE SHOP 4411", true},
        TDuplicateCase{"shorterMemo", -12.5, 45000, "101", "R1", "COFFEE", true},
        TDuplicateCase{"oppositeSign", 12.5, 45000, "101", "R1", "COFFEE SHOP", false},
        TDuplicateCase{"otherMemo", -12.5, 45000, "101", "R1", "TEA HOUSE", false},
        TDuplicateCase{"memoCase", -12.5, 45000, "101", "R1", "coffee shop", false},
        TDuplicateCase{"emptyMemo", -12.5, 45000, "101", "R1", "", false},
        TDuplicateCase{"otherAmount", -12.6, 45000, "101", "R1", "COFFEE SHOP", false},
        TDuplicateCase{"otherDate", -12.5, 45002, "101", "R1", "COFFEE SHOP", false},
        TDuplicateCase{"otherCheck", -12.5, 45000, "102", "R1", "COFFEE SHOP", false},
        TDuplicateCase{"otherReference", -12.5, 45000, "101", "R2", "COFFEE SHOP", false}));

// Two memos for otherwise equal lines: the one already in the list and the one being tested
// against it.
struct TMarkedMemoCase {
    const char* name;
    const char* kept;
    const char* repeat;
    bool duplicate;
};

void PrintTo(const TMarkedMemoCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkedMemoDuplicateTest : public ::testing::TestWithParam<TMarkedMemoCase> {};

// Two equal payments of one day are told apart by a printed time or ID, which a repeat prints
// alike; a summary's other wording is still a repeat.
TEST_P(MarkedMemoDuplicateTest, DifferentTimesOrReferencesAreNoRepeat)
{
    const TMarkedMemoCase& c = GetParam();
    // Amount, date and the empty numbers are the same on both lines, so the memo alone decides.
    TransactionPtr kept = MakeLine(-40, 45000, "", "", c.kept);
    TransactionPtr t = MakeLine(-40, 45000, "", "", c.repeat);
    EXPECT_EQ(ContainsDuplicate({kept.get()}, t.get()), c.duplicate);
}

// In every row the kept memo is the beginning of the repeat, so the prefix rule alone would call
// them all duplicates. A time or reference found in just one memo overrules it. Times are compared
// to the minute, so 10:42 and 10:42:07 agree, and 15.03 Uhr counts as a time too. The seven digits
// of 4471388 make a reference, but the four of 9912 do not, nor does a plain word such as SAVINGS.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkedMemoDuplicateTest,
    ::testing::Values(
        TMarkedMemoCase{"summaryLine", "REFUND", "REFUND SHOP", true},
        TMarkedMemoCase{"sameMarks", "TRANSFER 10:42 REF 4471020",
                        "TRANSFER 10:42 REF 4471020 J SMITH", true},
        TMarkedMemoCase{"secondsOfTheSameMinute", "TRANSFER 10:42", "TRANSFER 10:42:07", true},
        TMarkedMemoCase{"shortNumberIsNoReference", "TRANSFER 4471", "TRANSFER 4471 9912", true},
        TMarkedMemoCase{"wordIsNoReference", "TRANSFER", "TRANSFER SAVINGS", true},
        TMarkedMemoCase{"addedTimeAndId", "TRANSFER J SMITH", "TRANSFER J SMITH 15:03 REF 4471388",
                        false},
        TMarkedMemoCase{"otherTime", "TRANSFER 10:42", "TRANSFER 10:42 15:03", false},
        TMarkedMemoCase{"addedTimeWithSeconds", "TRANSFER", "TRANSFER 15:03:11", false},
        TMarkedMemoCase{"addedTimeInUhr", "UEBERWEISUNG", "UEBERWEISUNG 15.03 Uhr", false},
        TMarkedMemoCase{"addedDigitReference", "TRANSFER REF", "TRANSFER REF 4471388", false},
        TMarkedMemoCase{"otherAlphanumericId", "PAYMENT ID:AB12CD34",
                        "PAYMENT ID:AB12CD34 ID:ZX98YU76", false}));

// A summary restates transactions in signs of its own.
TEST(ParsedTransactionTest, EitherSignMatchesTheOppositeAmount)
{
    TransactionPtr kept = MakeLine(-12.5, 45000, "", "", "COFFEE SHOP");
    TransactionPtr t = MakeLine(12.5, 45000, "", "", "COFFEE SHOP");
    EXPECT_FALSE(ContainsDuplicate({kept.get()}, t.get()));
    // The last argument lets the sign be ignored, so 12.5 matches -12.5. Without it the sign has
    // to agree, which keeps a refund apart from its purchase.
    EXPECT_TRUE(ContainsDuplicate({kept.get()}, t.get(), true));
}

// A transfer between two accounts of one statement, listed in both.
TEST(ParsedTransactionTest, LinesOfAnotherAccountAreNoDuplicates)
{
    TAccountRegistry accounts; // owns the lines
    TParsedAccount* current = accounts.Add(QString());
    TParsedAccount* savings = accounts.Add(QString());
    // The pointer is released because SwitchAccount hands the line to the account, which frees it
    // with the registry. Keeping the smart pointer as well would free it twice.
    TParsedTransaction* out = MakeLine(-200, 45000, "", "", "VIREMENT INTERNE").release();
    out->SwitchAccount(current);
    TParsedTransaction* again = MakeLine(-200, 45000, "", "", "VIREMENT INTERNE").release();
    again->SwitchAccount(savings);
    // Amount, date and memo are identical here, so the different accounts are the one reason for
    // the result. Moving the second line into the first account turns it into a duplicate.
    EXPECT_FALSE(ContainsDuplicate({out}, again));
    again->SwitchAccount(current);
    EXPECT_TRUE(ContainsDuplicate({out}, again));
}

// With equal amounts and dates but no memo on either side, nothing shows whether it is the same
// payment. Both lines are kept, so a real payment is not dropped.
TEST(ParsedTransactionTest, TwoLinesWithoutMemoAreNeverDuplicates)
{
    TransactionPtr a = MakeLine(-5, 45000, "", "", "");
    TransactionPtr b = MakeLine(-5, 45000, "", "", "");
    EXPECT_FALSE(ContainsDuplicate({a.get()}, b.get()));
    // An empty list has nothing to compare with and gives false.
    EXPECT_FALSE(ContainsDuplicate({}, b.get()));
}

} // namespace
