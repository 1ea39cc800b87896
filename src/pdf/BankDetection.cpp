#include "pdf/BankDetection.h"

#include "pdf/StatementVocabulary.h"
#include "recognition/MatchHelper.h"

#include <algorithm>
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

// Above this many dates page 1 has reached its transactions, which name merchants, not the bank.
constexpr int kDatesBeforeTransactions = 10;
// Bank references such as "RBPDA0123456789012345678" are printed codes, not statement text.
constexpr qsizetype kMaxReferenceLength = 20;
constexpr size_t kLastPagesTested = 3;

void JoinNext(TPage& page, size_t i)
{
    TTextElement& f = *page.Texts[i];
    f.SetValue(f.Value() + u' ' + page.Texts[i + 1]->Value());
    page.Texts.erase(page.Texts.begin() + qsizetype(i) + 1);
}

// "TD" "CANADA" printed as two words names the issuer only together.
bool IsSplitTdCanada(const TTextElement& f, const TTextElement* g)
{
    return g && f.Value() == QLatin1String("TD") && g->Value() == QLatin1String("CANADA");
}

bool IsBankReference(const TTextElement& f)
{
    return f.Value().startsWith(QLatin1String("RBPDA")) && f.Value().size() > kMaxReferenceLength;
}

// "CREDIT" "LIMIT" is a card's credit limit, not a credit column title.
bool IsSplitCreditLimit(const TTextElement& f, const TTextElement* g)
{
    static const TKeywordList credit(QStringLiteral(R"("CREDIT")"));
    static const TKeywordList limit(QStringLiteral(R"("LIMIT")"));
    return g && TMatchHelper::Match(f.Value(), credit, true, false) &&
           TMatchHelper::Match(g->Value(), limit, false, true);
}

bool IsWebPrinted(const TTextElement& first)
{
    return first.Value().startsWith(QLatin1String("https://"));
}

// Only the statement head names the bank reliably: the upper half of page 1, before the
// transactions begin, and only while the bank is unknown or one of the ambiguous codes 1 and 2.
bool TestsBank(const TTextElement& f, const TPage& page, int dates, int bankCode)
{
    return dates < kDatesBeforeTransactions && f.Top < page.Height / 2 && bankCode >= 0 &&
           bankCode <= 2;
}

void ApplyBankLayout(TStatementKind& kind)
{
    switch (kind.BankCode) {
    case 6:
        kind.KeepHeaderOnSection = false;
        kind.ChaseLayout = true;
        break;
    case 13:
    case 16:
        kind.KeepHeaderOnSection = false;
        break;
    case 3:
    case 15:
        kind.StatementType = TBankDetection::CardStatement;
        break;
    case 20:
        kind.StatementType = TBankDetection::AccountStatement;
        break;
    default:
        break;
    }
}

void DetectOnFirstPage(TPage& page, TStatementKind& kind)
{
    int dates = 0;
    size_t i = 0;
    while (i < page.Texts.size()) {
        TTextElement& f = *page.Texts[i];
        auto next = [&]() { return i + 1 < page.Texts.size() ? page.Texts[i + 1].get() : nullptr; };
        if (f.isDate())
            ++dates;
        if (i == 0 && IsWebPrinted(f))
            kind.WebPrinted = true;
        if (IsSplitTdCanada(f, next()))
            JoinNext(page, i);
        if (IsBankReference(f)) {
            page.Texts.erase(page.Texts.begin() + qsizetype(i));
            continue;
        }
        if (IsSplitCreditLimit(f, next()))
            JoinNext(page, i);
        if (TestsBank(f, page, dates, kind.BankCode)) {
            kind.BankCode = TBankDetection::DetermineBank(f.Value(), kind.BankCode);
            ApplyBankLayout(kind);
        }
        // Bank 5 retests on every element; as a known type is answered with 0, the type ends as
        // the last elements give it.
        if (kind.StatementType == TBankDetection::UnknownStatement || kind.BankCode == 5)
            kind.StatementType = TBankDetection::DetermineType(f.Value(), kind.StatementType);
        ++i;
    }
}

// Closing pages often carry the bank's legal name and address where page 1 shows only a logo.
void DetectOnLastPages(const TPageList& pages, TStatementKind& kind)
{
    // page 1 has had its turn
    const size_t count = std::min(pages.size() - 1, kLastPagesTested);
    for (size_t k = 1; k <= count; ++k) {
        for (const auto& element : pages[pages.size() - k]->Texts) {
            if (element->isText())
                kind.BankCode = TBankDetection::DetermineBank(element->Value(), kind.BankCode);
        }
    }
}

} // namespace

void TBankDetection::Detect(TPageList& pages, TStatementKind& kind)
{
    if (pages.empty())
        return;
    TPage& firstPage = *pages.front();
    kind.BankCode = DetermineBank(firstPage.Filename, kind.BankCode);
    DetectOnFirstPage(firstPage, kind);
    if (kind.StatementType == UnknownStatement)
        DetectOnLastPages(pages, kind);
}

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
