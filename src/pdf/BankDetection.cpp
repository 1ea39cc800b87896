#include "pdf/BankDetection.h"

#include "pdf/StatementVocabulary.h"
#include "recognition/MatchHelper.h"

#include <vector>

namespace {

enum class TKeywordTest { Contains, StartsWith, Exact };

struct TBankRule {
    int refines; // besides "no bank yet" (0), the code this rule may replace; 0 for none
    TKeywordList keywords;
    TKeywordTest test;
    int code;

    bool Admits(int current) const { return current == 0 || current == refines; }
    bool Passes(const QString& s) const
    {
        return TMatchHelper::Match(s, keywords, test == TKeywordTest::Exact,
                                   test == TKeywordTest::StartsWith);
    }
};

// Tried in order, the first that admits the current code and passes wins. Overlapping keywords
// are ordered on purpose: "RBC Rewards Visa" is a card (15) before "RBC" says the bank (1),
// "TD CANADA" names the card issuer (3) before the bank (2), and "BMO Harris" (30) is tested
// before "BMO" (26). Web addresses appear reduced: "fnb.co.za" is compared as FNBCOZA.
const std::vector<TBankRule>& BankRules()
{
    using enum TKeywordTest;
    static const std::vector<TBankRule> rules = {
        {1,
         TKeywordList(QStringLiteral(R"("VISA Business Platinum Avion", "ESSO VISA CLASSIC", )"
                                     R"("RBC REWARDS VISA", "RBC BUISNESS CASH BACK MASTERCARD", )"
                                     R"("RBC Rewards", "VISA PLATINUM")")),
         Contains, 15},
        {0, TKeywordList(QStringLiteral(R"("RBC", "ROYALBANKOFCANADA")")), Contains, 1},
        {2, TKeywordList(QStringLiteral(R"("EMERALD")")), Contains, 3},
        {0, TKeywordList(QStringLiteral(R"("TDCANADA", "18009838472", "TDSTM")")), Contains, 3},
        {0, TKeywordList(QStringLiteral(R"("TDBANK", "TDCANADA")")), Contains, 2},
        {26, TKeywordList(QStringLiteral(R"("BMOHARRIS", "HARRISBANK")")), Contains, 30},
        {0, TKeywordList(QStringLiteral(R"("BMO", "Bank of Montreal")")), Contains, 26},
        {0, TKeywordList(QStringLiteral(R"("HSBC")")), Contains, 4},
        {0, TKeywordList(QStringLiteral(R"("FNBCOZA", "FNBBusiness")")), Contains, 20},
        {0, TKeywordList(QStringLiteral(R"("CHASE", "JPMorgan Chase")")), StartsWith, 6},
        {0, TKeywordList(QStringLiteral(R"("CAPITALONE")")), Contains, 5},
        {0, TKeywordList(QStringLiteral(R"("NAB")")), Exact, 7},
        {0, TKeywordList(QStringLiteral(R"("18662223456")")), Exact, 8},
        {0, TKeywordList(QStringLiteral(R"("WWWUSBANKCOM")")), Contains, 9},
        {0, TKeywordList(QStringLiteral(R"("American Express")")), Contains, 10},
        {0, TKeywordList(QStringLiteral(R"("PNC")")), Contains, 21},
        {0, TKeywordList(QStringLiteral(R"("NCB")")), Contains, 11},
        {0, TKeywordList(QStringLiteral(R"("WELLSFARGOCOM")")), Contains, 12},
        {0, TKeywordList(QStringLiteral(R"("BBT")")), Contains, 13},
        {0, TKeywordList(QStringLiteral(R"("KEYBANK")")), Contains, 16},
        {0, TKeywordList(QStringLiteral(R"("bank of america")")), Contains, 17},
        {0, TKeywordList(QStringLiteral(R"("SUNTRUSTCOM")")), Contains, 18},
        {0, TKeywordList(QStringLiteral(R"("CITIZENS")")), Contains, 19},
        {0, TKeywordList(QStringLiteral(R"("SMILE CURRENT ACCOUNT")")), Contains, 22},
        {0, TKeywordList(QStringLiteral(R"("AAdvantage")")), Contains, 24},
        {0, TKeywordList(QStringLiteral(R"("ABSA")")), Contains, 27},
        {0, TKeywordList(QStringLiteral(R"("achievacu")")), Contains, 25},
        {0, TKeywordList(QStringLiteral(R"("santander")")), Contains, 23},
        {0, TKeywordList(QStringLiteral(R"("COMMERZBANKDE")")), Contains, 14},
        {0, TKeywordList(QStringLiteral(R"("discover")")), Contains, 29},
        {0, TKeywordList(QStringLiteral(R"("BARCLAYS")")), Contains, 31},
        {0, TKeywordList(QStringLiteral(R"("TRUEEARNINGS")")), Contains, 32},
        {0, TKeywordList(QStringLiteral(R"("USAACOM")")), Contains, 33},
        {0, TKeywordList(QStringLiteral(R"("Guilford")")), Contains, 34},
    };
    return rules;
}

bool Contains(const QString& s, const TKeywordList& keywords)
{
    return TMatchHelper::Match(s, keywords, false, false);
}

} // namespace

int TBankDetection::DetermineBank(const QString& s, int currentOption)
{
    for (const TBankRule& rule : BankRules()) {
        if (rule.Admits(currentOption) && rule.Passes(s))
            return rule.code;
    }
    return currentOption;
}

int TBankDetection::DetermineType(const QString& s, int currentType)
{
    if (currentType != UnknownStatement)
        return UnknownStatement;
    // "NEW VISA CARD" on an account statement advertises a card; it does not make one.
    if (Contains(s, TStatementVocabulary::CardStatementWords()) &&
        !Contains(s, TStatementVocabulary::CardStatementExclusions()))
        return CardStatement;
    if (Contains(s, TStatementVocabulary::AccountStatementWords()))
        return AccountStatement;
    return UnknownStatement;
}
