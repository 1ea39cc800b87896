// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/BankDetection.h"

#include "pdf/StatementVocabulary.h"
#include "recognition/MatchHelper.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

enum class TKeywordTest { Contains, StartsWith, Exact };

struct TBankRule {
    TBank refines; // besides "no bank yet", the bank this rule may replace; None for none
    TKeywordList keywords;
    TKeywordTest test;
    TBank bank;

    bool Admits(TBank current) const { return current == TBank::None || current == refines; }
    bool Passes(const QString& s) const
    {
        return TMatchHelper::Match(s, keywords, test == TKeywordTest::Exact,
                                   test == TKeywordTest::StartsWith);
    }
};

// Tried in order, the first that admits the current bank and passes wins. Overlapping keywords
// are ordered on purpose: "RBC Rewards Visa" is a card before "RBC" says the bank, "TD CANADA"
// names the card issuer before the bank, and "BMO Harris" is tested before "BMO". Web addresses
// appear reduced: "fnb.co.za" is compared as FNBCOZA.
const std::vector<TBankRule>& BankRules()
{
    using enum TKeywordTest;
    using enum TBank;
    static const std::vector<TBankRule> rules = {
        {RBC,
         TKeywordList(QStringLiteral(R"("VISA Business Platinum Avion", "ESSO VISA CLASSIC", )"
                                     R"("RBC REWARDS VISA", "RBC BUISNESS CASH BACK MASTERCARD", )"
                                     R"("RBC Rewards", "VISA PLATINUM")")),
         Contains, RBCCard},
        {None, TKeywordList(QStringLiteral(R"("RBC", "ROYALBANKOFCANADA")")), Contains, RBC},
        {TDBank, TKeywordList(QStringLiteral(R"("EMERALD")")), Contains, TDCard},
        {None, TKeywordList(QStringLiteral(R"("TDCANADA", "18009838472", "TDSTM")")), Contains,
         TDCard},
        {None, TKeywordList(QStringLiteral(R"("TDBANK", "TDCANADA")")), Contains, TDBank},
        {BMO, TKeywordList(QStringLiteral(R"("BMOHARRIS", "HARRISBANK")")), Contains, BMOHarris},
        {None, TKeywordList(QStringLiteral(R"("BMO", "Bank of Montreal")")), Contains, BMO},
        {None, TKeywordList(QStringLiteral(R"("HSBC")")), Contains, HSBC},
        {None, TKeywordList(QStringLiteral(R"("FNBCOZA", "FNBBusiness")")), Contains, FNB},
        {None, TKeywordList(QStringLiteral(R"("CHASE", "JPMorgan Chase")")), StartsWith, Chase},
        {None, TKeywordList(QStringLiteral(R"("CAPITALONE")")), Contains, CapitalOne},
        {None, TKeywordList(QStringLiteral(R"("NAB")")), Exact, NAB},
        {None, TKeywordList(QStringLiteral(R"("18662223456")")), Exact, Phone18662223456},
        {None, TKeywordList(QStringLiteral(R"("WWWUSBANKCOM")")), Contains, USBank},
        {None, TKeywordList(QStringLiteral(R"("American Express")")), Contains, AmericanExpress},
        {None, TKeywordList(QStringLiteral(R"("PNC")")), Contains, PNC},
        {None, TKeywordList(QStringLiteral(R"("NCB")")), Contains, NCB},
        {None, TKeywordList(QStringLiteral(R"("WELLSFARGOCOM")")), Contains, WellsFargo},
        {None, TKeywordList(QStringLiteral(R"("BBT")")), Contains, BBT},
        {None, TKeywordList(QStringLiteral(R"("KEYBANK")")), Contains, KeyBank},
        {None, TKeywordList(QStringLiteral(R"("bank of america")")), Contains, BankOfAmerica},
        {None, TKeywordList(QStringLiteral(R"("SUNTRUSTCOM")")), Contains, SunTrust},
        {None, TKeywordList(QStringLiteral(R"("CITIZENS")")), Contains, Citizens},
        {None, TKeywordList(QStringLiteral(R"("SMILE CURRENT ACCOUNT")")), Contains, Smile},
        {None, TKeywordList(QStringLiteral(R"("AAdvantage")")), Contains, AAdvantage},
        {None, TKeywordList(QStringLiteral(R"("ABSA")")), Contains, ABSA},
        {None, TKeywordList(QStringLiteral(R"("achievacu")")), Contains, AchievaCU},
        {None, TKeywordList(QStringLiteral(R"("santander")")), Contains, Santander},
        {None, TKeywordList(QStringLiteral(R"("COMMERZBANKDE")")), Contains, Commerzbank},
        {None, TKeywordList(QStringLiteral(R"("discover")")), Contains, Discover},
        {None, TKeywordList(QStringLiteral(R"("BARCLAYS")")), Contains, Barclays},
        {None, TKeywordList(QStringLiteral(R"("TRUEEARNINGS")")), Contains, TrueEarnings},
        {None, TKeywordList(QStringLiteral(R"("USAACOM")")), Contains, USAA},
        {None, TKeywordList(QStringLiteral(R"("Guilford")")), Contains, Guilford},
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
// transactions begin, and only while the bank is unknown or may still turn out to be its card.
bool TestsBank(const TTextElement& f, const TPage& page, int dates, const TStatementKind& kind)
{
    return dates < kDatesBeforeTransactions && f.Top < page.Height / 2 &&
           (kind.Bank == TBank::None || kind.Profile().RefinedOnFirstPage);
}

void ApplyBankLayout(TStatementKind& kind)
{
    const TBankProfile& profile = kind.Profile();
    if (profile.DropsHeaderOnSection)
        kind.KeepHeaderOnSection = false;
    if (profile.HeadersOnlyInCheckTables)
        kind.ChaseLayout = true;
    if (profile.CardStatementsOnly)
        kind.StatementType = TBankDetection::CardStatement;
    if (profile.AccountStatementsOnly)
        kind.StatementType = TBankDetection::AccountStatement;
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
        if (TestsBank(f, page, dates, kind)) {
            kind.Bank = TBankDetection::DetermineBank(f.Value(), kind.Bank);
            ApplyBankLayout(kind);
        }
        // As a known type is answered with 0, a retested type ends as the last elements give it.
        if (kind.StatementType == TBankDetection::UnknownStatement ||
            kind.Profile().RetestsStatementType)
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
                kind.Bank = TBankDetection::DetermineBank(element->Value(), kind.Bank);
        }
    }
}

} // namespace

void TBankDetection::Detect(TPageList& pages, TStatementKind& kind)
{
    if (pages.empty())
        return;
    TPage& firstPage = *pages.front();
    // Only the file's own name: the folders it lies in ("SyncBox", "fnb.co.za downloads") are the
    // user's, and the same statement named from inside its folder must read alike.
    kind.Bank = DetermineBank(QFileInfo(firstPage.Filename).fileName(), kind.Bank);
    DetectOnFirstPage(firstPage, kind);
    if (kind.StatementType == UnknownStatement)
        DetectOnLastPages(pages, kind);
}

TBank TBankDetection::DetermineBank(const QString& s, TBank currentOption)
{
    for (const TBankRule& rule : BankRules()) {
        if (rule.Admits(currentOption) && rule.Passes(s))
            return rule.bank;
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
