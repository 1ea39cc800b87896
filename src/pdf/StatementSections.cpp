// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/StatementSections.h"

#include "pdf/HeaderRecognition.h"
#include "pdf/PageWords.h"
#include "pdf/StatementTables.h"
#include "pdf/StatementVocabulary.h"
#include "pdf/WordMatch.h"
#include "recognition/PayeeCleanup.h"

using namespace WordMatch;
using V = TStatementVocabulary;

namespace {

// The case of the printed title does not matter here, unlike in IsPair.
bool Begins(const QString& s, const char* prefix)
{
    return s.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool NoRates(const QString& v)
{
    return !HasWord(v, V::RatesWords());
}

} // namespace

TStatementSections::TStatementSections(TStatementKind& kind, TStatementTables& tables)
    : FKind(kind), FTables(tables)
{
}

QString TStatementSections::SectionCleanUp(const QString& s)
{
    const qsizetype space = s.indexOf(u' ');
    if (space < 0)
        return s;
    bool ok = false;
    const int number = s.left(space).toInt(&ok);
    return ok && number > 0 ? s.mid(space + 1) : s;
}

// "Livret A n° 00098765432" over a table: that table and those after it belong to the account,
// until another is named. The table of the account before ends here; the column titles go on.
void TStatementSections::AccountTitleRule(const TPagePosition& at)
{
    const TTextElement* f = at.Element();
    // A title opens its row in the first column; a wrapped description naming an account
    // stands under the description's title.
    const TLine& header = FTables.CurrentTable->Header;
    const TTextElement* before = at.Element(-1);
    if (!f->isText() || (before && before->SharesRowWith(*f)) ||
        (header.Texts.size() > 1 && f->Left >= header.Texts[1]->Left))
        return;
    // The title may be in pieces: split into words by the walk, or the number apart ("Compte
    // courant n°" "00012345678"). A row with an amount or a date is a line of a summary.
    QString title = f->Value();
    for (int k = at.Index + 1; at.At(k) && at.At(k)->Top <= f->Bottom(); ++k) {
        if (at.At(k)->isDate() || at.At(k)->isAmount())
            return;
        title += u' ' + at.At(k)->Value();
    }
    if (!HasDigit(title))
        return;
    const TAccountTitle account = TAccountTitle::Read(title);
    if (account.IsEmpty() || account.Number == FTables.CurrentTable->Account.Number)
        return;
    if (!FTables.CurrentTable->Lines.empty())
        FTables.FlushTable(true, QString(), false);
    FTables.CurrentTable->Account = account;
}

// Only a title alone on its row, within the table's width, can open a section; a summary line
// naming deposits and then withdrawals is no title of either. A neighbour with digits is no such
// name: "Additions $3,284.60" ends the total row above the next section's title.
bool TStatementSections::SectionRuleApplies(const TPagePosition& at) const
{
    const TTextElement* f = at.Element();
    const TLine& header = FTables.CurrentTable->Header;
    if (!f->isText() || (!header.Texts.empty() && f->Left > header.Right) ||
        FKind.Profile().NoSectionRules || !PageWords::TextOnlyOnLine(f, at.Index, at.Page))
        return false;
    const auto names = [](const TTextElement* e, const TKeywordList& titles) {
        return e && !HasDigit(e->Value()) && StartsWithWord(e->Value(), titles);
    };
    if (names(at.Element(1), V::WithdrawalOrCheckTitles()) &&
        StartsWithWord(f->Value(), V::DepositTitles()))
        return false;
    return !(names(at.Element(-1), V::DepositTitles()) &&
             StartsWithWord(f->Value(), V::WithdrawalOrCheckTitles()));
}

TSectionOutcome TStatementSections::ApplySectionRules(const TPagePosition& at)
{
    if (!SectionRuleApplies(at))
        return TSectionOutcome::None;
    if (TotalsRule(at) || TableStopRule(at))
        return TSectionOutcome::Fired;
    GapRule(at);
    if (SummaryRule(at) || StatementInfoRule(at) || ActivityRule(at) || TransfersRule(at) ||
        WithdrawalsRule(at) || CardSummaryRule(at))
        return TSectionOutcome::Fired;
    if (ChecksRule(at))
        return TSectionOutcome::CheckTitle;
    if (DepositsRule(at))
        return TSectionOutcome::Fired;
    if (CheckImagesRule(at))
        return TSectionOutcome::CheckImages;
    return TSectionOutcome::None;
}

// A title with an amount beside it on its row is a total, not a section.
bool TStatementSections::FreeTitle(const TPagePosition& at)
{
    const TTextElement* f = at.Element();
    const TTextElement* g = at.Element(1);
    return !g || g->isText() || f->Top < g->Top;
}

void TStatementSections::ClearSectionFlags()
{
    FTables.CurrentTable->skip = false;
    FTables.CurrentTable->debits = false;
    FTables.CurrentTable->credits = false;
    FTables.CurrentTable->checks = false;
    FTables.CurrentTable->alltransactions = false;
}

bool TStatementSections::TotalsRule(const TPagePosition& at)
{
    const QString v = at.Element()->Value();
    if (!HasWord(v, V::TotalLineStarts()) || FKind.Profile().NoTotalsRule || !FreeTitle(at))
        return false;
    FTables.FlushTable(false, v, false);
    return true;
}

bool TStatementSections::TableStopRule(const TPagePosition& at)
{
    const QString v = at.Element()->Value();
    if (!HasWord(v, V::TableStopPhrases()) || !NoRates(v) || FTables.CurrentTable->Lines.empty())
        return false;
    FTables.FlushTable(false, v, false);
    return true;
}

// Text far below the last line ends the table; the rows after the gap keep its columns.
void TStatementSections::GapRule(const TPagePosition& at)
{
    const TTextElement* f = at.Element();
    if (FTables.CurrentTable->Lines.empty() || FTables.CurrentTable->Lines.back()->Texts.empty())
        return;
    const TLine& line = *FTables.CurrentTable->Lines.back();
    if (f->Top - line.Bottom > 2 * line.Texts.back()->Height)
        FTables.FlushTable(true, QString(), false);
}

bool TStatementSections::SummaryRule(const TPagePosition& at)
{
    const QString v = at.Element()->Value();
    if (!StartsWithWord(v, V::SummaryTitles()) || !NoRates(v))
        return false;
    FTables.FlushTable(false, v, false);
    FTables.CurrentTable->skip = true;
    FTables.CurrentTable->debits = true;
    FTables.CurrentTable->credits = true;
    FTables.LastGoodTable = nullptr;
    return true;
}

bool TStatementSections::StatementInfoRule(const TPagePosition& at)
{
    const QString v = at.Element()->Value();
    if (!StartsWithWord(v, V::StatementInfoWords()) || FKind.Profile().NoStatementInfoRule ||
        !NoRates(v))
        return false;
    FTables.FlushTable(false, FTables.CurrentTable->HeaderText, false);
    FTables.CurrentTable->debits = false;
    FTables.CurrentTable->credits = false;
    FTables.CurrentTable->checks = false;
    return true;
}

bool TStatementSections::ActivityRule(const TPagePosition& at)
{
    const QString v = at.Element()->Value();
    if (!StartsWithWord(v, V::ActivityTitles()) || StripDigitsAndSeparators(v).size() >= 40 ||
        !FreeTitle(at) || !NoRates(v))
        return false;
    FTables.FlushTable(Begins(v, "STATEMENT"), v, false);
    ClearSectionFlags();
    return true;
}

bool TStatementSections::TransfersRule(const TPagePosition& at)
{
    const QString v = at.Element()->Value();
    if (SectionCleanUp(v).compare(QLatin1String("TRANSFERS"), Qt::CaseInsensitive) != 0 ||
        !FreeTitle(at) || !NoRates(v))
        return false;
    const bool debits = FTables.CurrentTable->debits;
    FTables.FlushTable(FKind.KeepHeaderOnSection, v, false);
    ClearSectionFlags();
    if (FKind.Profile().TransfersTakeOppositeSign) {
        if (debits)
            FTables.CurrentTable->debits = true;
        else
            FTables.CurrentTable->credits = true;
    }
    return true;
}

bool TStatementSections::WithdrawalsRule(const TPagePosition& at)
{
    const QString v = at.Element()->Value();
    const TBankProfile& bank = FKind.Profile();
    const bool title =
        StartsWithWord(SectionCleanUp(v), V::WithdrawalTitles()) ||
        (Begins(v, "PAYMENTS") && FKind.StatementType != TBankDetection::CardStatement);
    if (!title || bank.NoWithdrawalSections || HasDigit(v) || !FreeTitle(at) || !NoRates(v))
        return false;
    const TTextElement* g = at.Element(1);
    const TTextElement* h = at.Element(2);
    const bool ownHeader =
        g && h && THeaderRecognition::HeaderMatchSure(g, h, FKind.Bank, QString());
    if (ownHeader || bank.WithdrawalSectionsDropHeader)
        FTables.FlushTable(false, v, false);
    else
        FTables.FlushTable(FKind.KeepHeaderOnSection, v, false);
    ClearSectionFlags();
    FTables.CurrentTable->debits = true;
    if (FTables.EarlierBalanceTable())
        FTables.CurrentTable->skip = true;
    return true;
}

bool TStatementSections::CardSummaryRule(const TPagePosition& at)
{
    const QString v = at.Element()->Value();
    if (!StartsWithWord(v, V::CardSummaryTitles()))
        return false;
    FTables.FlushTable(false, v, false);
    ClearSectionFlags();
    return true;
}

bool TStatementSections::ChecksRule(const TPagePosition& at)
{
    const QString v = at.Element()->Value();
    const bool digits = HasDigit(v);
    if (!StartsWithWord(SectionCleanUp(v), V::CheckTitles()) ||
        !(StripDigitsAndSeparators(v).size() < 40 || Begins(v, "CONTINUED")) ||
        v.contains(QLatin1String("ENDING"), Qt::CaseInsensitive) ||
        v.contains(QLatin1String("BALANCE"), Qt::CaseInsensitive) ||
        !((digits && FKind.WebPrinted) || (!digits && (FreeTitle(at) || FKind.WebPrinted))))
        return false;
    if (FKind.Profile().CheckSectionsDropHeader) {
        FTables.FlushTable(false, v, false);
    } else {
        const TTextElement* g = at.Element(1);
        const TTextElement* h = at.Element(2);
        // A check list with titles of its own: later sections no longer keep the header.
        if (g && h && THeaderRecognition::HeaderMatchSure(g, h, FKind.Bank, v))
            FKind.KeepHeaderOnSection = false;
        FTables.FlushTable(FKind.KeepHeaderOnSection, v, false);
    }
    ClearSectionFlags();
    FTables.CurrentTable->debits = true;
    FTables.CurrentTable->checks = true;
    if (FTables.EarlierBalanceTable())
        FTables.CurrentTable->skip = true;
    return true;
}

bool TStatementSections::DepositsRule(const TPagePosition& at)
{
    const QString v = at.Element()->Value();
    const TBankProfile& bank = FKind.Profile();
    const bool title =
        StartsWithWord(SectionCleanUp(v), V::DepositTitles()) ||
        (Begins(v, "PAYMENTS") && FKind.StatementType == TBankDetection::CardStatement);
    if (!title || HasWord(v, V::WithdrawalTitles()) || !NoRates(v) || bank.NoDepositSections ||
        HasDigit(v) || !FreeTitle(at))
        return false;
    if (bank.DepositSectionsDropHeader)
        FTables.FlushTable(false, v, false);
    else
        FTables.FlushTable(FKind.KeepHeaderOnSection, v, false);
    ClearSectionFlags();
    FTables.CurrentTable->credits = true;
    return true;
}

// "Abschluss vom 01.10.2021 bis 31.12.2021", the interest and fees of the period and "Saldo der
// Abschlussposten" under the table's columns: a closing lists them, a row of its own books them.
// From its title to the next row that opens with a date no line is read. A dated row that books
// the closing itself ("31.12. Rechnungsabschluss 8,95-") is read, and its list follows it.
TWalkStep TStatementSections::ClosingBlockRule(const TPagePosition& at)
{
    const TTextElement* f = at.Element();
    if (!FTables.CurrentTable->HeaderFound())
        return TWalkStep::Go;
    if (FTables.CurrentTable->Header.IsOver(*f) && OpensItsRow(at, at.Index)) {
        if (f->isDate()) {
            FInClosingBlock = ClosingBookedOnRow(at, at.Index);
            return TWalkStep::Go;
        }
        if (f->isText() && PageWords::RowStartsWith(f, at.Index, at.Page, V::ClosingTitles()))
            FInClosingBlock = true;
    }
    return FInClosingBlock ? TWalkStep::Next : TWalkStep::Go;
}

// No element left of the one at k shares its row; a panel beside the table does not count.
bool TStatementSections::OpensItsRow(const TPagePosition& at, int k)
{
    const TTextElement* f = at.At(k);
    for (int j = k - 1; const TTextElement* e = at.At(j); --j) {
        if (!e->SharesRowWith(*f))
            break;
        if (e->Left < f->Left)
            return false;
    }
    return true;
}

// The row opening with the date at k books the closing: its text starts with the closing's title.
bool TStatementSections::ClosingBookedOnRow(const TPagePosition& at, int k)
{
    const TTextElement* f = at.At(k);
    for (int j = k + 1; const TTextElement* e = at.At(j); ++j) {
        if (e->Top > f->Bottom())
            break;
        if (e->isText())
            return PageWords::RowStartsWith(e, j, at.Page, V::ClosingTitles());
    }
    return false;
}

bool TStatementSections::CheckImagesRule(const TPagePosition& at)
{
    if (!Begins(at.Element()->Value(), "IMAGES FOR YOUR PLATINUM BUSINESS CHECKING ACCOUNT"))
        return false;
    return true;
}
