// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/BankDetection.h"
#include "recognition/DateContext.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using enum TBank;

// Checks how the bank and the type of a statement are recognized from its text. Tables first drive
// the two rule functions, which take one text and the value held so far and give a new value. The
// fixture then builds whole pages and runs the full detection, where file name, position on the
// page, page order and earlier findings decide which texts are tested at all. Statement type 0
// means unknown, 1 an account and 2 a card. The fixture keeps its pages between detections, so a
// test that detects more than once clears them in between.
struct TDetectionCase {
    // The function under test is part of the case. DetermineType fits this signature as it is; the
    // bank rules need the wrapper below to turn codes into TBank and back.
    int (*determine)(const QString& s, int current);
    const char* text;
    int current;
    int expected;
};

// Banks compare by their codes, so that one case shape serves both determinations.
int DetermineBankCode(const QString& s, int current)
{
    return int(TBankDetection::DetermineBank(s, TBank(current)));
}

TDetectionCase Bank(const char* text, TBank current, TBank expected)
{
    return {&DetermineBankCode, text, int(current), int(expected)};
}

TDetectionCase Type(const char* text, int current, int expected)
{
    return {&TBankDetection::DetermineType, text, current, expected};
}

// The starting value is printed too, because the same text occurs with different ones: TD Emerald
// Visa gives TDCard from TDBank but leaves RBC as it is.
void PrintTo(const TDetectionCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" from " << c.current;
}

class DetermineTest : public ::testing::TestWithParam<TDetectionCase> {};

TEST_P(DetermineTest, GivesTheResultOfTheFirstRuleThatApplies)
{
    const TDetectionCase& c = GetParam();
    EXPECT_EQ(c.determine(QString::fromUtf8(c.text), c.current), c.expected);
}

// Each case starts with no bank held, so the order of the rules shows: RBC Rewards Visa must reach
// the card rule before the general RBC one. The last case matches no rule and stays None.
INSTANTIATE_TEST_SUITE_P(
    EveryBankRule, DetermineTest,
    ::testing::Values(
        Bank("RBC Rewards Visa", None, RBCCard), Bank("Esso Visa Classic", None, RBCCard),
        Bank("RBC Royal Bank", None, RBC), Bank("Royal Bank of Canada", None, RBC),
        Bank("TD Emerald Visa", None, TDCard), Bank("TD CANADA", None, TDCard),
        Bank("Call 1-800-983-8472", None, TDCard), Bank("TD Bank, N.A.", None, TDBank),
        Bank("BMO Harris Bank N.A.", None, BMOHarris), Bank("BMO Bank of Montreal", None, BMO),
        Bank("HSBC UK", None, HSBC), Bank("www.fnb.co.za", None, FNB),
        Bank("FNB Business Account", None, FNB), Bank("Chase Total Checking", None, Chase),
        Bank("JPMorgan Chase Bank, N.A.", None, Chase), Bank("Capital One, N.A.", None, CapitalOne),
        Bank("NAB", None, NAB), Bank("1-866-222-3456", None, Phone18662223456),
        Bank("https://www.usbank.com", None, USBank),
        Bank("American Express Gold", None, AmericanExpress), Bank("PNC Bank", None, PNC),
        Bank("NCB, FSB", None, NCB), Bank("wellsfargo.com/biz", None, WellsFargo),
        Bank("BB&T", None, BBT), Bank("KeyBank National Association", None, KeyBank),
        Bank("Bank of America, N.A.", None, BankOfAmerica), Bank("suntrust.com", None, SunTrust),
        Bank("Citizens Bank", None, Citizens), Bank("Smile current account", None, Smile),
        Bank("AAdvantage Aviator", None, AAdvantage), Bank("ABSA Bank Limited", None, ABSA),
        Bank("www.achievacu.com", None, AchievaCU), Bank("Santander Bank", None, Santander),
        Bank("www.commerzbank.de", None, Commerzbank), Bank("Discover it Card", None, Discover),
        Bank("Barclays Bank UK PLC", None, Barclays), Bank("TrueEarnings Card", None, TrueEarnings),
        Bank("usaa.com", None, USAA), Bank("Guilford Savings Bank", None, Guilford),
        Bank("Opening balance", None, None)));

// A bank already held limits which rules may apply. HARRISBANK turns BMO into BMOHarris, but
// leaves HSBC alone.
INSTANTIATE_TEST_SUITE_P(
    BankOrderAndRefinement, DetermineTest,
    ::testing::Values(
        // only the rules admitting the bank held can change it
        Bank("RBC Rewards Visa", RBC, RBCCard), Bank("RBC Royal Bank", RBC, RBC),
        Bank("TD Emerald Visa", TDBank, TDCard), Bank("TD Emerald Visa", RBC, RBC),
        Bank("HARRISBANK", BMO, BMOHarris), Bank("HARRISBANK", HSBC, HSBC), Bank("HSBC", BMO, BMO),
        Bank("RBC Rewards Visa", TDCard, TDCard),
        // starts with, and exact
        Bank("Payments to Chase", None, None), Bank("NAB Business", None, None),
        Bank("Call 18662223456 today", None, None)));

// For a type already known the answer is 0, not the known type: MASTERCARD with 2 held gives 0. A
// caller that stores the result unchecked would lose the type it had.
INSTANTIATE_TEST_SUITE_P(
    StatementType, DetermineTest,
    ::testing::Values(Type("Platinum Card Statement", 0, 2), Type("Your Mastercard", 0, 2),
                      Type("Payment due date", 0, 2), Type("NEW VISA CARD", 0, 0),
                      // an excluded card word falls through to the account words
                      Type("Visa Debit - Checking", 0, 1), Type("Business Checking", 0, 1),
                      Type("Bank charges", 0, 1), Type("Page 1 of 4", 0, 0),
                      // only an unknown type is determined
                      Type("Business Checking", 1, 0), Type("MASTERCARD", 1, 0),
                      Type("MASTERCARD", 2, 0)));

// Pages of 1000 units height: tops below 500 are in the upper half.
constexpr int kPageHeight = 1000;
constexpr int kUpper = 100;
constexpr int kLower = 700;

// The default position lies in the upper half, where the bank is tested, so most cases need to
// give only the text.
struct TElement {
    QString value;
    int top = kUpper;
};

// Elements go from left to right in list order, starting at 10 and moving 70 each time. Their
// vertical position comes from each element alone.
std::unique_ptr<TPage> MakePage(TDateContext& dates, int number,
                                const std::vector<TElement>& elements, int height)
{
    auto page = std::make_unique<TPage>();
    page->Number = number;
    page->Width = 800;
    page->Height = height;
    int left = 10;
    for (const TElement& e : elements) {
        page->Texts.push_back(std::make_unique<TTextElement>(dates, e.value, e.top, left, 20, 60));
        left += 70;
    }
    return page;
}

// Copies the texts in page order, so that a test can see which elements detection joined or
// removed.
QStringList Values(const TPage& page)
{
    QStringList values;
    for (const auto& element : page.Texts)
        values << element->Value();
    return values;
}

class DetectTest : public ::testing::Test {
protected:
    // Appends numbered pages to those the fixture already holds and then runs detection on all of
    // them. At least one page is required, since the file name is set on the first one.
    TStatementKind Detect(const QString& fileName, std::vector<std::vector<TElement>> pageTexts,
                          int pageHeight = kPageHeight)
    {
        int number = 1;
        for (const auto& texts : pageTexts)
            pages.push_back(MakePage(dates, number++, texts, pageHeight));
        pages.front()->Filename = fileName;
        TStatementKind kind;
        TBankDetection::Detect(pages, kind);
        return kind;
    }

    // Declared before the pages and so destroyed after them, which lets it outlive the text
    // elements created with it.
    TDateContext dates;
    TPageList pages;
};

TEST_F(DetectTest, BankInTheFileNameClosesTheBankTestOfPageOne)
{
    const TStatementKind kind =
        Detect("/tmp/HSBC statement.pdf", {{{"RBC Royal Bank"}, {"Chase"}, {"Checking"}}});
    EXPECT_EQ(kind.Bank, HSBC);
    EXPECT_EQ(kind.StatementType, 1); // the type is still read
}

// The file's own name gives the bank, but no layout flag and no statement type.
TEST_F(DetectTest, OnlyTheFilesOwnNameIsTestedForTheBank)
{
    // The first six paths have telling words only in their directories and must give no bank. The
    // others carry the bank in the file's own name.
    const struct {
        const char* fileName;
        TBank bank;
    } cases[] = {
        {"/home/ann/FNBBusiness/statement.pdf", None},
        {"fnb.co.za/statement.pdf", None},
        {"/home/ann/Emerald Isle trip/statement.pdf", None},
        {"/home/ann/SyncBox/statement.pdf", None},
        {"HerbCare/statement.pdf", None},
        {"/src/Submodule/statement.pdf", None},
        {"/home/ann/SyncBox/HSBC March.pdf", HSBC},
        {"HSBC March.pdf", HSBC},
        {"Chase 2020-03.pdf", Chase},
        {"KeyBank March.pdf", KeyBank},
        {"FNB Business March.pdf", FNB},
        {"TD Emerald March.pdf", TDCard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        pages.clear();
        const TStatementKind kind = Detect(QString::fromUtf8(c.fileName), {{{"Statement"}}});
        EXPECT_EQ(kind.Bank, c.bank);
        // The same words on a page do more: FNB Business there gives type 1, and Chase Total sets
        // the Chase layout.
        EXPECT_EQ(kind.StatementType, 0);
        EXPECT_TRUE(kind.KeepHeaderOnSection);
        EXPECT_FALSE(kind.ChaseLayout);
    }
}

TEST_F(DetectTest, SplitIssuerNameIsJoinedBeforeTheBankTest)
{
    const TStatementKind kind = Detect("s.pdf", {{{"TD"}, {"CANADA"}, {"Trust"}}});
    EXPECT_EQ(Values(*pages[0]), (QStringList{"TD CANADA", "Trust"}));
    EXPECT_EQ(kind.Bank, TDCard);
    // No card word stands on the page; the type follows from the bank being a card issuer.
    EXPECT_EQ(kind.StatementType, 2);
}

TEST_F(DetectTest, PageOneTidiesReferencesAndCreditLimit)
{
    // The web address marks the page as printed from a browser and stays, while the long reference
    // is removed. Credit and Limit have to be joined before the type is tested, because the card
    // word is matched within a single element.
    const TStatementKind kind = Detect(
        "s.pdf", {{{"https://online.example"}, {"RBPDA01234567890123456"}, {"Credit"}, {"Limit"}}});
    EXPECT_EQ(Values(*pages[0]), (QStringList{"https://online.example", "Credit Limit"}));
    EXPECT_TRUE(kind.WebPrinted);
    EXPECT_EQ(kind.StatementType, 2); // CREDIT LIMIT is a card word
}

TEST_F(DetectTest, LaterCardWordsRefineTheBankInTheUpperHalf)
{
    // The first element sets RBC, and the second is still tested because RBC admits the change to
    // its card.
    const TStatementKind kind = Detect("s.pdf", {{{"RBC Royal Bank"}, {"RBC Rewards Visa"}}});
    EXPECT_EQ(kind.Bank, RBCCard);
    EXPECT_EQ(kind.StatementType, 2);
}

TEST_F(DetectTest, OnlyTheStatementHeadIsTestedForTheBank)
{
    std::vector<TElement> page{{"Statement"}};
    // Days up to 10 make valid dates whether day or month is read first, so all ten count as
    // dates.
    for (int day = 1; day <= 10; ++day)
        page.push_back({QStringLiteral("01/%1/2020").arg(day, 2, 10, QChar(u'0'))});
    page.push_back({"Capital One"});
    EXPECT_EQ(Detect("s.pdf", {page}).Bank, None) << "after the tenth date";

    pages.clear();
    // Index 0 is the heading and 1 to 10 are the dates, so this removes the tenth date and leaves
    // Capital One within the tested head.
    page.erase(page.begin() + 10); // nine dates
    EXPECT_EQ(Detect("s.pdf", {page}).Bank, CapitalOne);

    pages.clear();
    // The lower half is skipped for the bank but still read for the type.
    const TStatementKind lower = Detect("s.pdf", {{{"Capital One", kLower}, {"Checking", kLower}}});
    EXPECT_EQ(lower.Bank, None);
    EXPECT_EQ(lower.StatementType, 1);
}

TEST_F(DetectTest, UpperHalfEndsAboveTheMiddleOfThePage)
{
    // The odd height shows that half of it is rounded down: 1001 gives 500, so an element at 500
    // is already in the lower half, though 500 is less than 500.5.
    const struct {
        int pageHeight;
        int top;
        TBank bank;
    } cases[] = {{1000, 499, HSBC}, {1000, 500, None}, {1001, 499, HSBC}, {1001, 500, None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << " of " << c.pageHeight);
        pages.clear();
        EXPECT_EQ(Detect("s.pdf", {{{"HSBC", c.top}}}, c.pageHeight).Bank, c.bank);
    }
}

TEST_F(DetectTest, FirstTypeFoundStaysUnlessTheBankMakesACard)
{
    // CHECKING sets 1, and the later card word doesn't replace it.
    EXPECT_EQ(Detect("s.pdf", {{{"CHECKING"}, {"MASTERCARD"}}}).StatementType, 1);
    pages.clear();
    // Here the second element makes the bank a card issuer, which overrides the type 1 found
    // before it.
    EXPECT_EQ(Detect("s.pdf", {{{"CHECKING"}, {"TD Emerald Visa"}}}).StatementType, 2);
    // this bank retests every element: a known type is answered with 0, the last word decides
    pages.clear();
    // CHECKING gives 1; MASTERCARD is then tested with 1 held, and the resulting 0 is stored over
    // it.
    EXPECT_EQ(Detect("s.pdf", {{{"Capital One"}, {"CHECKING"}, {"MASTERCARD"}}}).StatementType, 0);
    pages.clear();
    // Page 1 leaves the type unknown, so MASTERCARD is tested with 0 held and gives 2.
    EXPECT_EQ(Detect("s.pdf", {{{"Capital One"}, {"Page 1"}, {"MASTERCARD"}}}).StatementType, 2);
}

TEST_F(DetectTest, BankLayoutFlags)
{
    // The last row matches no bank rule and so shows the flags as they stand by default: headers
    // kept, no Chase layout.
    const struct {
        const char* text;
        TBank bank;
        int type;
        bool keepHeaderOnSection;
        bool chaseLayout;
    } cases[] = {
        {"Chase Total", Chase, 0, false, true},     {"BB&T", BBT, 0, false, false},
        {"KeyBank N.A.", KeyBank, 0, false, false}, {"FNB Business", FNB, 1, true, false},
        {"Wells Fargo", None, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        pages.clear();
        const TStatementKind kind = Detect("s.pdf", {{{c.text}}});
        EXPECT_EQ(kind.Bank, c.bank);
        EXPECT_EQ(kind.StatementType, c.type);
        EXPECT_EQ(kind.KeepHeaderOnSection, c.keepHeaderOnSection);
        EXPECT_EQ(kind.ChaseLayout, c.chaseLayout);
    }
}

TEST_F(DetectTest, WithoutATypeTheLastThreePagesAreTestedForTheBank)
{
    // Of ten pages the last three are 8 to 10, at indexes 7 to 9. The filler word gives neither
    // bank nor type, so the type stays unknown and these pages get visited.
    std::vector<std::vector<TElement>> texts(10, std::vector<TElement>{{"Page"}});
    // BMO has to be held from page 1, as HARRISBANK on a later page only refines it.
    texts[0] = {{"BMO"}};
    texts[7] = {{"HARRISBANK"}}; // page 8
    TStatementKind kind = Detect("s.pdf", texts);
    EXPECT_EQ(kind.Bank, BMOHarris);
    EXPECT_EQ(kind.StatementType, 0);

    pages.clear();
    texts[7] = {{"Page"}};
    texts[6] = {{"HARRISBANK"}}; // page 7 is not visited
    EXPECT_EQ(Detect("s.pdf", texts).Bank, BMO);

    // page 1 is never among them; nor are the last pages read once a type is known
    pages.clear();
    // The only page is also the last one, yet it isn't visited a second time, so HSBC in its lower
    // half goes unnoticed.
    EXPECT_EQ(Detect("s.pdf", {{{"Statement", kLower}, {"HSBC", kLower}}}).Bank, None);
    pages.clear();
    // Checking settles the type on page 1, so page 2 is not read for the bank; in the next case
    // the type stays unknown and the same page 2 gives HSBC.
    EXPECT_EQ(Detect("s.pdf", {{{"Checking"}}, {{"HSBC"}}}).Bank, None);
    pages.clear();
    EXPECT_EQ(Detect("s.pdf", {{{"Statement"}}, {{"HSBC"}}}).Bank, HSBC);
}

TEST_F(DetectTest, LastPagesAreTestedInTheirWordsOnly)
{
    // The bank's telephone number names it at the head of page 1; on a last page only words
    // count, not the numbers of its columns.
    EXPECT_EQ(Detect("s.pdf", {{{"18662223456"}}}).Bank, Phone18662223456);
    pages.clear();
    EXPECT_EQ(Detect("s.pdf", {{{"Statement"}}, {{"18662223456"}}}).Bank, None);
    // Confirms the reason for the result above: the number is not classed as text. If it were, the
    // check for None would no longer cover the case of a numeric column.
    ASSERT_FALSE(pages[1]->Texts.front()->isText());
}

} // namespace
