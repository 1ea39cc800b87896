// SPDX-License-Identifier: AGPL-3.0-or-later
// Section titles, totals and stop phrases: where one statement table ends, the next begins and
// which sign its amounts take.
#include "pdf/HeaderRecognition.h"
#include "pdf/PageWords.h"
#include "pdf/StatementPageWalk.h"
#include "pdf/StatementVocabulary.h"
#include "pdf/WordMatch.h"
#include "recognition/PayeeCleanup.h"

using namespace WordMatch;
using V = TStatementVocabulary;

namespace {

bool Begins(const QString& s, const char* prefix)
{
    return s.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool NoRates(const QString& v)
{
    return !HasWord(v, V::RatesWords());
}

} // namespace

QString TStatementPageWalk::SectionCleanUp(const QString& s)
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
void TStatementPageWalk::AccountTitleRule()
{
    const TTextElement* f = At(FIndex);
    // A title opens its row in the first column; a wrapped description naming an account
    // stands under the description's title.
    const TLine& header = FTables.CurrentTable->Header;
    const TTextElement* before = At(FIndex - 1);
    if (!f->isText() || (before && before->SharesRowWith(*f)) ||
        (header.Texts.size() > 1 && f->Left >= header.Texts[1]->Left))
        return;
    // The title may be in pieces: split into words by the walk, or the number apart ("Compte
    // courant n°" "00012345678"). A row with an amount or a date is a line of a summary.
    QString title = f->Value();
    for (int k = FIndex + 1; At(k) && At(k)->Top <= f->Bottom(); ++k) {
        if (At(k)->isDate() || At(k)->isAmount())
            return;
        title += u' ' + At(k)->Value();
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
bool TStatementPageWalk::SectionRuleApplies(const TTextElement* f) const
{
    const TLine& header = FTables.CurrentTable->Header;
    if (!f->isText() || (!header.Texts.empty() && f->Left > header.Right) ||
        FKind.Profile().NoSectionRules || !PageWords::TextOnlyOnLine(f, FIndex, *FPage))
        return false;
    const auto names = [](const TTextElement* e, const TKeywordList& titles) {
        return e && !HasDigit(e->Value()) && StartsWithWord(e->Value(), titles);
    };
    if (names(At(FIndex + 1), V::WithdrawalOrCheckTitles()) &&
        StartsWithWord(f->Value(), V::DepositTitles()))
        return false;
    return !(names(At(FIndex - 1), V::DepositTitles()) &&
             StartsWithWord(f->Value(), V::WithdrawalOrCheckTitles()));
}

TStatementPageWalk::TStep TStatementPageWalk::ApplySectionRules()
{
    if (!SectionRuleApplies(At(FIndex)))
        return TStep::Go;
    if (TotalsRule() || TableStopRule())
        return TStep::Next;
    GapRule();
    if (SummaryRule() || StatementInfoRule() || ActivityRule() || TransfersRule() ||
        WithdrawalsRule() || CardSummaryRule())
        return TStep::Next;
    if (ChecksRule())
        return TStep::Moved;
    if (DepositsRule() || CheckImagesRule())
        return TStep::Next;
    return TStep::Go;
}

// A title with an amount beside it on its row is a total, not a section.
bool TStatementPageWalk::FreeTitle() const
{
    const TTextElement* f = At(FIndex);
    const TTextElement* g = At(FIndex + 1);
    return !g || g->isText() || f->Top < g->Top;
}

void TStatementPageWalk::ClearSectionFlags()
{
    FTables.CurrentTable->skip = false;
    FTables.CurrentTable->debits = false;
    FTables.CurrentTable->credits = false;
    FTables.CurrentTable->checks = false;
    FTables.CurrentTable->alltransactions = false;
}

bool TStatementPageWalk::TotalsRule()
{
    const QString v = At(FIndex)->Value();
    if (!HasWord(v, V::TotalLineStarts()) || FKind.Profile().NoTotalsRule || !FreeTitle())
        return false;
    FTables.FlushTable(false, v, false);
    return true;
}

bool TStatementPageWalk::TableStopRule()
{
    const QString v = At(FIndex)->Value();
    if (!HasWord(v, V::TableStopPhrases()) || !NoRates(v) || FTables.CurrentTable->Lines.empty())
        return false;
    FTables.FlushTable(false, v, false);
    return true;
}

// Text far below the last line ends the table; the rows after the gap keep its columns.
void TStatementPageWalk::GapRule()
{
    const TTextElement* f = At(FIndex);
    if (FTables.CurrentTable->Lines.empty() || FTables.CurrentTable->Lines.back()->Texts.empty())
        return;
    const TLine& line = *FTables.CurrentTable->Lines.back();
    if (f->Top - line.Bottom > 2 * line.Texts.back()->Height)
        FTables.FlushTable(true, QString(), false);
}

bool TStatementPageWalk::SummaryRule()
{
    const QString v = At(FIndex)->Value();
    if (!StartsWithWord(v, V::SummaryTitles()) || !NoRates(v))
        return false;
    FTables.FlushTable(false, v, false);
    FTables.CurrentTable->skip = true;
    FTables.CurrentTable->debits = true;
    FTables.CurrentTable->credits = true;
    FTables.LastGoodTable = nullptr;
    return true;
}

bool TStatementPageWalk::StatementInfoRule()
{
    const QString v = At(FIndex)->Value();
    if (!StartsWithWord(v, V::StatementInfoWords()) || FKind.Profile().NoStatementInfoRule ||
        !NoRates(v))
        return false;
    FTables.FlushTable(false, FTables.CurrentTable->HeaderText, false);
    FTables.CurrentTable->debits = false;
    FTables.CurrentTable->credits = false;
    FTables.CurrentTable->checks = false;
    return true;
}

bool TStatementPageWalk::ActivityRule()
{
    const QString v = At(FIndex)->Value();
    if (!StartsWithWord(v, V::ActivityTitles()) || StripDigitsAndSeparators(v).size() >= 40 ||
        !FreeTitle() || !NoRates(v))
        return false;
    FTables.FlushTable(Begins(v, "STATEMENT"), v, false);
    ClearSectionFlags();
    return true;
}

bool TStatementPageWalk::TransfersRule()
{
    const QString v = At(FIndex)->Value();
    if (SectionCleanUp(v).compare(QLatin1String("TRANSFERS"), Qt::CaseInsensitive) != 0 ||
        !FreeTitle() || !NoRates(v))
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

bool TStatementPageWalk::WithdrawalsRule()
{
    const QString v = At(FIndex)->Value();
    const TBankProfile& bank = FKind.Profile();
    const bool title =
        StartsWithWord(SectionCleanUp(v), V::WithdrawalTitles()) ||
        (Begins(v, "PAYMENTS") && FKind.StatementType != TBankDetection::CardStatement);
    if (!title || bank.NoWithdrawalSections || HasDigit(v) || !FreeTitle() || !NoRates(v))
        return false;
    const TTextElement* g = At(FIndex + 1);
    const TTextElement* h = At(FIndex + 2);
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

bool TStatementPageWalk::CardSummaryRule()
{
    const QString v = At(FIndex)->Value();
    if (!StartsWithWord(v, V::CardSummaryTitles()))
        return false;
    FTables.FlushTable(false, v, false);
    ClearSectionFlags();
    return true;
}

bool TStatementPageWalk::ChecksRule()
{
    const QString v = At(FIndex)->Value();
    const bool digits = HasDigit(v);
    if (!StartsWithWord(SectionCleanUp(v), V::CheckTitles()) ||
        !(StripDigitsAndSeparators(v).size() < 40 || Begins(v, "CONTINUED")) ||
        v.contains(QLatin1String("ENDING"), Qt::CaseInsensitive) ||
        v.contains(QLatin1String("BALANCE"), Qt::CaseInsensitive) ||
        !((digits && FKind.WebPrinted) || (!digits && (FreeTitle() || FKind.WebPrinted))))
        return false;
    if (FKind.Profile().CheckSectionsDropHeader) {
        FTables.FlushTable(false, v, false);
    } else {
        const TTextElement* g = At(FIndex + 1);
        const TTextElement* h = At(FIndex + 2);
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
    JoinCheckTitleRow();
    return true;
}

// "CHECKS PAID" "(continued)": the rest of the title row joins the title.
void TStatementPageWalk::JoinCheckTitleRow()
{
    TTextElement* f = At(FIndex);
    int k = FIndex + 1;
    while (const TTextElement* e = At(k)) {
        if (e->Top > f->Bottom())
            break;
        if (e->Top == f->Top) {
            f->SetValue(f->Value() + u' ' + e->Value());
            f->Width = std::max(f->Width, e->Right() - f->Left + 1);
            FPage->Texts.erase(FPage->Texts.begin() + k);
            continue;
        }
        if (e->Top > f->Top && THeaderRecognition::HeaderMatchSure(
                                   e, nullptr, FKind.Bank, FTables.CurrentTable->HeaderText))
            break;
        ++k;
    }
    FIndex = k;
}

bool TStatementPageWalk::DepositsRule()
{
    const QString v = At(FIndex)->Value();
    const TBankProfile& bank = FKind.Profile();
    const bool title =
        StartsWithWord(SectionCleanUp(v), V::DepositTitles()) ||
        (Begins(v, "PAYMENTS") && FKind.StatementType == TBankDetection::CardStatement);
    if (!title || HasWord(v, V::WithdrawalTitles()) || !NoRates(v) || bank.NoDepositSections ||
        HasDigit(v) || !FreeTitle())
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
TStatementPageWalk::TStep TStatementPageWalk::ClosingBlockRule()
{
    const TTextElement* f = At(FIndex);
    if (!FTables.CurrentTable->HeaderFound())
        return TStep::Go;
    if (FTables.CurrentTable->Header.IsOver(*f) && OpensItsRow(FIndex)) {
        if (f->isDate()) {
            FInClosingBlock = ClosingBookedOnRow(FIndex);
            return TStep::Go;
        }
        if (f->isText() && PageWords::RowStartsWith(f, FIndex, *FPage, V::ClosingTitles()))
            FInClosingBlock = true;
    }
    return FInClosingBlock ? TStep::Next : TStep::Go;
}

// No element left of the one at k shares its row; a panel beside the table does not count.
bool TStatementPageWalk::OpensItsRow(int k) const
{
    const TTextElement* f = At(k);
    for (int j = k - 1; const TTextElement* e = At(j); --j) {
        if (!e->SharesRowWith(*f))
            break;
        if (e->Left < f->Left)
            return false;
    }
    return true;
}

// The row opening with the date at k books the closing: its text starts with the closing's title.
bool TStatementPageWalk::ClosingBookedOnRow(int k) const
{
    const TTextElement* f = At(k);
    for (int j = k + 1; const TTextElement* e = At(j); ++j) {
        if (e->Top > f->Bottom())
            break;
        if (e->isText())
            return PageWords::RowStartsWith(e, j, *FPage, V::ClosingTitles());
    }
    return false;
}

bool TStatementPageWalk::CheckImagesRule()
{
    if (!Begins(At(FIndex)->Value(), "IMAGES FOR YOUR PLATINUM BUSINESS CHECKING ACCOUNT"))
        return false;
    FSkipPage = true;
    return true;
}
