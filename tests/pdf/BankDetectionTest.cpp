#include "pdf/BankDetection.h"
#include "recognition/DateContext.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

struct TDetectionCase {
    int (*determine)(const QString& s, int current);
    const char* text;
    int current;
    int expected;
};

TDetectionCase Bank(const char* text, int current, int expected)
{
    return {&TBankDetection::DetermineBank, text, current, expected};
}

TDetectionCase Type(const char* text, int current, int expected)
{
    return {&TBankDetection::DetermineType, text, current, expected};
}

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

INSTANTIATE_TEST_SUITE_P(
    EveryBankRule, DetermineTest,
    ::testing::Values(
        Bank("RBC Rewards Visa", 0, 15), Bank("Esso Visa Classic", 0, 15),
        Bank("RBC Royal Bank", 0, 1), Bank("Royal Bank of Canada", 0, 1),
        Bank("TD Emerald Visa", 0, 3), Bank("TD CANADA", 0, 3), Bank("Call 1-800-983-8472", 0, 3),
        Bank("TD Bank, N.A.", 0, 2), Bank("BMO Harris Bank N.A.", 0, 30),
        Bank("BMO Bank of Montreal", 0, 26), Bank("HSBC UK", 0, 4), Bank("www.fnb.co.za", 0, 20),
        Bank("FNB Business Account", 0, 20), Bank("Chase Total Checking", 0, 6),
        Bank("JPMorgan Chase Bank, N.A.", 0, 6), Bank("Capital One, N.A.", 0, 5), Bank("NAB", 0, 7),
        Bank("1-866-222-3456", 0, 8), Bank("https://www.usbank.com", 0, 9),
        Bank("American Express Gold", 0, 10), Bank("PNC Bank", 0, 21), Bank("NCB, FSB", 0, 11),
        Bank("wellsfargo.com/biz", 0, 12), Bank("BB&T", 0, 13),
        Bank("KeyBank National Association", 0, 16), Bank("Bank of America, N.A.", 0, 17),
        Bank("suntrust.com", 0, 18), Bank("Citizens Bank", 0, 19),
        Bank("Smile current account", 0, 22), Bank("AAdvantage Aviator", 0, 24),
        Bank("ABSA Bank Limited", 0, 27), Bank("www.achievacu.com", 0, 25),
        Bank("Santander Bank", 0, 23), Bank("www.commerzbank.de", 0, 14),
        Bank("Discover it Card", 0, 29), Bank("Barclays Bank UK PLC", 0, 31),
        Bank("TrueEarnings Card", 0, 32), Bank("usaa.com", 0, 33),
        Bank("Guilford Savings Bank", 0, 34), Bank("Opening balance", 0, 0)));

INSTANTIATE_TEST_SUITE_P(BankOrderAndRefinement, DetermineTest,
                         ::testing::Values(
                             // only the rules admitting the code held can change it
                             Bank("RBC Rewards Visa", 1, 15), Bank("RBC Royal Bank", 1, 1),
                             Bank("TD Emerald Visa", 2, 3), Bank("TD Emerald Visa", 1, 1),
                             Bank("HARRISBANK", 26, 30), Bank("HARRISBANK", 4, 4),
                             Bank("HSBC", 26, 26), Bank("RBC Rewards Visa", 3, 3),
                             // starts with, and exact
                             Bank("Payments to Chase", 0, 0), Bank("NAB Business", 0, 0),
                             Bank("Call 18662223456 today", 0, 0)));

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

struct TElement {
    QString value;
    int top = kUpper;
};

std::unique_ptr<TPage> MakePage(TDateContext& dates, int number,
                                const std::vector<TElement>& elements)
{
    auto page = std::make_unique<TPage>();
    page->Number = number;
    page->Width = 800;
    page->Height = kPageHeight;
    int left = 10;
    for (const TElement& e : elements) {
        page->Texts.push_back(std::make_unique<TTextElement>(dates, e.value, e.top, left, 20, 60));
        left += 70;
    }
    return page;
}

QStringList Values(const TPage& page)
{
    QStringList values;
    for (const auto& element : page.Texts)
        values << element->Value();
    return values;
}

class DetectTest : public ::testing::Test {
protected:
    TStatementKind Detect(const QString& fileName, std::vector<std::vector<TElement>> pageTexts)
    {
        int number = 1;
        for (const auto& texts : pageTexts)
            pages.push_back(MakePage(dates, number++, texts));
        pages.front()->Filename = fileName;
        TStatementKind kind;
        TBankDetection::Detect(pages, kind);
        return kind;
    }

    TDateContext dates;
    TPageList pages;
};

TEST_F(DetectTest, BankInTheFileNameClosesTheBankTestOfPageOne)
{
    const TStatementKind kind =
        Detect("/tmp/HSBC statement.pdf", {{{"RBC Royal Bank"}, {"Chase"}, {"Checking"}}});
    EXPECT_EQ(kind.BankCode, 4);
    EXPECT_EQ(kind.StatementType, 1); // the type is still read
}

TEST_F(DetectTest, SplitIssuerNameIsJoinedBeforeTheBankTest)
{
    const TStatementKind kind = Detect("s.pdf", {{{"TD"}, {"CANADA"}, {"Trust"}}});
    EXPECT_EQ(Values(*pages[0]), (QStringList{"TD CANADA", "Trust"}));
    EXPECT_EQ(kind.BankCode, 3);
    EXPECT_EQ(kind.StatementType, 2);
}

TEST_F(DetectTest, PageOneTidiesReferencesAndCreditLimit)
{
    const TStatementKind kind = Detect(
        "s.pdf", {{{"https://online.example"}, {"RBPDA01234567890123456"}, {"Credit"}, {"Limit"}}});
    EXPECT_EQ(Values(*pages[0]), (QStringList{"https://online.example", "Credit Limit"}));
    EXPECT_TRUE(kind.WebPrinted);
    EXPECT_EQ(kind.StatementType, 2); // CREDIT LIMIT is a card word
}

TEST_F(DetectTest, LaterCardWordsRefineTheBankInTheUpperHalf)
{
    const TStatementKind kind = Detect("s.pdf", {{{"RBC Royal Bank"}, {"RBC Rewards Visa"}}});
    EXPECT_EQ(kind.BankCode, 15);
    EXPECT_EQ(kind.StatementType, 2);
}

TEST_F(DetectTest, OnlyTheStatementHeadIsTestedForTheBank)
{
    std::vector<TElement> page{{"Statement"}};
    for (int day = 1; day <= 10; ++day)
        page.push_back({QStringLiteral("01/%1/2020").arg(day, 2, 10, QChar(u'0'))});
    page.push_back({"Capital One"});
    EXPECT_EQ(Detect("s.pdf", {page}).BankCode, 0) << "after the tenth date";

    pages.clear();
    page.erase(page.begin() + 10); // nine dates
    EXPECT_EQ(Detect("s.pdf", {page}).BankCode, 5);

    pages.clear();
    const TStatementKind lower = Detect("s.pdf", {{{"Capital One", kLower}, {"Checking", kLower}}});
    EXPECT_EQ(lower.BankCode, 0);
    EXPECT_EQ(lower.StatementType, 1);
}

TEST_F(DetectTest, FirstTypeFoundStaysUnlessTheBankMakesACard)
{
    EXPECT_EQ(Detect("s.pdf", {{{"CHECKING"}, {"MASTERCARD"}}}).StatementType, 1);
    pages.clear();
    EXPECT_EQ(Detect("s.pdf", {{{"CHECKING"}, {"TD Emerald Visa"}}}).StatementType, 2);
}

TEST_F(DetectTest, BankLayoutFlags)
{
    const struct {
        const char* text;
        int bank;
        int type;
        bool keepHeaderOnSection;
        bool chaseLayout;
    } cases[] = {
        {"Chase Total", 6, 0, false, true},    {"BB&T", 13, 0, false, false},
        {"KeyBank N.A.", 16, 0, false, false}, {"FNB Business", 20, 1, true, false},
        {"Wells Fargo", 0, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        pages.clear();
        const TStatementKind kind = Detect("s.pdf", {{{c.text}}});
        EXPECT_EQ(kind.BankCode, c.bank);
        EXPECT_EQ(kind.StatementType, c.type);
        EXPECT_EQ(kind.KeepHeaderOnSection, c.keepHeaderOnSection);
        EXPECT_EQ(kind.ChaseLayout, c.chaseLayout);
    }
}

TEST_F(DetectTest, WithoutATypeTheLastThreePagesAreTestedForTheBank)
{
    std::vector<std::vector<TElement>> texts(10, std::vector<TElement>{{"Page"}});
    texts[0] = {{"BMO"}};
    texts[7] = {{"HARRISBANK"}}; // page 8
    TStatementKind kind = Detect("s.pdf", texts);
    EXPECT_EQ(kind.BankCode, 30);
    EXPECT_EQ(kind.StatementType, 0);

    pages.clear();
    texts[7] = {{"Page"}};
    texts[6] = {{"HARRISBANK"}}; // page 7 is not visited
    EXPECT_EQ(Detect("s.pdf", texts).BankCode, 26);

    // page 1 is never among them; nor are the last pages read once a type is known
    pages.clear();
    EXPECT_EQ(Detect("s.pdf", {{{"Statement", kLower}, {"HSBC", kLower}}}).BankCode, 0);
    pages.clear();
    EXPECT_EQ(Detect("s.pdf", {{{"Checking"}}, {{"HSBC"}}}).BankCode, 0);
    pages.clear();
    EXPECT_EQ(Detect("s.pdf", {{{"Statement"}}, {{"HSBC"}}}).BankCode, 4);
}

} // namespace
