// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/TableTransactions.h"

#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "pdf/StatementVocabulary.h"
#include "pdf/TextElement.h"
#include "pdf/WordMatch.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateContext.h"
#include "recognition/DayValue.h"
#include "recognition/MatchHelper.h"
#include "recognition/PayeeCleanup.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

using namespace WordMatch;

// The money column's title vouches for an amount that prints no cents: "2", "1500".
bool IsMoneyCellAmount(const TTextElement& e)
{
    const QString& v = e.Value();
    return e.isAmount() ||
           (!v.isEmpty() && v.size() <= 9 &&
            std::all_of(v.cbegin(), v.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }));
}

using V = TStatementVocabulary;

// The three ways titles are matched, strictest first: exact, starts with, contains.
struct TPassMode {
    bool exact;
    bool start;
};
// The index here is the pass number handed through the column search, so the order of the entries
// sets which match is preferred.
constexpr TPassMode kPasses[] = {{true, true}, {false, true}, {false, false}};
constexpr int kStartsWithPass = 1;

// Date columns change their word list with the pass as well as the way of matching; the other
// roles keep one list for all three passes.
const TKeywordList& DateWordsOfPass(int pass)
{
    switch (pass) {
    case 0:
        return V::DateHeaderWords();
    case 1:
        return V::DateStartWords();
    default:
        return V::DateColumnWords();
    }
}

const TKeywordList& NoKeywords()
{
    // Static, so the returned reference stays valid after the call.
    static const TKeywordList none;
    return none;
}

// The first title not yet excluded that matches `words` in the mode of `pass`; it is excluded
// from later roles.
int MatchTitle(const QStringList& titles, const TKeywordList& words, int pass,
               QStringList& excluded, const QString& extra = QString())
{
    return TMatchHelper::MatchList(titles, words, kPasses[pass].exact, kPasses[pass].start, extra,
                                   &excluded, NoKeywords(), false, false);
}

// A role filled in an earlier, stricter pass keeps its column, and no further title is used up for
// it.
void FindRole(int& index, const QStringList& titles, const TKeywordList& words, int pass,
              QStringList& excluded, const QString& extra = QString())
{
    if (index < 0)
        index = MatchTitle(titles, words, pass, excluded, extra);
}

// Joins two memo parts with one space, leaving out an empty one.
QString JoinMemo(const QString& memo, const QString& part)
{
    if (memo.isEmpty())
        return part;
    if (part.isEmpty())
        return memo;
    return memo + u' ' + part;
}

} // namespace

TTableTransactions::TTableTransactions(const TStatementKind& kind, TAccountRegistry& accounts,
                                       double today)
    : FKind(kind), FAccounts(accounts), FToday(today)
{
}

void TTableTransactions::Build(const std::vector<std::unique_ptr<TCompleteTable>>& tables,
                               QList<TParsedTransaction*>& transactions)
{
    // A statement of one account names it in its letterhead and maybe over its table; its
    // transactions stay in the default account as those of any other statement.
    QStringList numbers;
    for (const auto& table : tables) {
        if (table && !table->skip && !table->Lines.empty() && !table->Account.IsEmpty() &&
            !numbers.contains(table->Account.Number))
            numbers.append(table->Account.Number);
    }
    FSeparateAccounts = numbers.size() > 1;
    for (const auto& table : tables) {
        if (table && !table->skip)
            BuildTable(*table, transactions);
    }
}

void TTableTransactions::BuildTable(TCompleteTable& table, QList<TParsedTransaction*>& transactions)
{
    ApplyBankRules(table);
    TColumnGroups groups = FindColumns(table);
    CheckSigns(table, groups[0]);
    FPlainSide = PlainSide(table, groups[0]);
    ApplyTypeRules(table, groups[0]);

    // Rows this table repeats stand in an earlier table: two equal rows of one table are two
    // transactions (three coffees of 4.50 on one day).
    const QList<TParsedTransaction*> earlier = transactions;
    TParsedTransaction* prevT = nullptr;
    for (const auto& tableLine : table.Lines) {
        TLineState line;
        line.t = NewTransaction(table);
        for (int k = 0; k < static_cast<int>(tableLine->Texts.size()); ++k)
            ApplyElement(table, groups, k, *tableLine->Texts[k], line);
        // Interest charged on the closing day has a posting date and no transaction date.
        if (line.dateInherited && line.postDate > 0) {
            SetReadDate(*line.t, line.postDate, line.postYearAssumed);
            line.dateInherited = false;
        }

        line.t->SetDoubt(DoubtOf(groups[0], line));
        if (!line.t->Doubt().isEmpty()) {
            NoteDoubt(*line.t);
        } else {
            ExtendPrevious(prevT, *line.t);
        }
        if (Dropped(groups[0], line)) {
            prevT = nullptr;
        } else if (RepeatsEarlierTable(table, *line.t, earlier)) {
            NoteRepeat(*line.t);
            prevT = nullptr;
        } else {
            SignByType(*line.t);
            FixPeriodYear(table, *line.t);
            FinishTransaction(*line.t);
            prevT = line.t.release();
            transactions.append(prevT);
        }
        for (auto& g : line.groups) {
            if (g && g->Amount() != 0 && g->Date() != 0) {
                FixPeriodYear(table, *g);
                FinishTransaction(*g);
                transactions.append(g.release());
            }
        }
    }
}

// These flags steer SignedAmount and ApplyTypeRules, so they are set before anything else. With
// reversed set, an account amount printed as 25.00 is stored as -25.00.
void TTableTransactions::ApplyBankRules(TCompleteTable& table) const
{
    if (FKind.Profile().ReversedSignsOnAccounts &&
        FKind.StatementType == TBankDetection::AccountStatement)
        table.reversed = true;
    if (FKind.Profile().CardsWithoutCreditSections &&
        FKind.StatementType == TBankDetection::CardStatement)
        table.credits = false;
}

// ---------------------------------------------------------------- column roles

std::vector<const TTextElement*> TTableTransactions::DateCells(const TCompleteTable& table)
{
    const TColumnGroups groups = FindColumns(table);
    const int columns[] = {groups[0].Date, groups[0].PostDate, groups[1].Date, groups[2].Date};
    std::vector<const TTextElement*> cells;
    for (const auto& line : table.Lines) {
        for (const int k : columns) {
            if (k >= 0 && k < static_cast<int>(line->Texts.size()) && line->Texts[k]->isDate())
                cells.push_back(line->Texts[k]);
        }
    }
    return cells;
}

TTableTransactions::TColumnGroups TTableTransactions::FindColumns(const TCompleteTable& table)
{
    QStringList titles;
    for (const TTextElement* title : table.Header.Texts)
        titles << title->Value();
    QStringList excluded;
    TColumnGroups groups;
    for (int pass = 0; pass < 3; ++pass)
        FindColumnsInPass(table, titles, pass, excluded, groups);
    return groups;
}

void TTableTransactions::FindColumnsInPass(const TCompleteTable& table, const QStringList& titles,
                                           int pass, QStringList& excluded, TColumnGroups& groups)
{
    // Each call excludes one more noise title ("Payment Due Date", "Debit Card No.").
    while (MatchTitle(titles, V::NoiseHeaderWords(), pass, excluded) >= 0) {
    }

    TColumns& c = groups[0];
    FindDateColumn(titles, pass, excluded, c);
    FindRole(c.Credit, titles, V::CreditHeaderWords(), pass, excluded);
    FindRole(c.Debit, titles, V::DebitHeaderWords(), pass, excluded);
    if (c.Credit < 0 && c.Debit < 0)
        FindRole(c.Amount, titles, V::AmountHeaderWords(), pass, excluded);
    // In a check list a "Row" column holds the check numbers.
    FindRole(c.Check, titles, V::CheckHeaderWords(), pass, excluded,
             table.checks ? QStringLiteral("ROW") : QString());
    FindRole(c.Description, titles, V::DescriptionHeaderWords(), pass, excluded);
    FindRole(c.Type, titles, V::TypeHeaderWords(), pass, excluded);
    FindRole(c.Balance, titles, V::BalanceHeaderWords(), pass, excluded);
    FindRole(c.Reference, titles, V::ReferenceHeaderWords(), pass, excluded);
    FindRole(c.Currency, titles, V::CurrencyHeaderWords(), pass, excluded);

    const bool moreColumns =
        c.Description >= 0 || c.Type >= 0 || c.Check >= 0 || c.Amount >= 0 || c.Reference >= 0;
    if (c.Date >= 0 && moreColumns) {
        FindGroupColumns(titles, pass, excluded, groups[1], false);
        FindGroupColumns(titles, pass, excluded, groups[2], true);
    }
}

void TTableTransactions::FindDateColumn(const QStringList& titles, int pass, QStringList& excluded,
                                        TColumns& columns)
{
    if (columns.Date >= 0)
        return;
    const TKeywordList& dateWords = DateWordsOfPass(pass);
    const int found = MatchTitle(titles, dateWords, pass, excluded);
    if (found < 0)
        return;
    if (StartsWithWord(titles[found], V::PostDateWords())) {
        // "Post Date" next to "Trans Date": the other one dates the transaction.
        const int other = MatchTitle(titles, dateWords, pass, excluded);
        columns.Date = other >= 0 ? other : found;
        if (other >= 0)
            columns.PostDate = found;
        return;
    }
    columns.Date = found;
    if (columns.PostDate < 0)
        columns.PostDate = MatchTitle(titles, V::PostDateWords(), kStartsWithPass, excluded);
}

void TTableTransactions::FindGroupColumns(const QStringList& titles, int pass,
                                          QStringList& excluded, TColumns& columns, bool thirdGroup)
{
    FindRole(columns.Date, titles, DateWordsOfPass(pass), pass, excluded);
    FindRole(columns.Check, titles, V::CheckHeaderWords(), pass, excluded);
    if (!thirdGroup)
        FindRole(columns.Reference, titles, V::ReferenceHeaderWords(), pass, excluded);
    FindRole(columns.Description, titles, V::DescriptionHeaderWords(), pass, excluded);
    FindRole(columns.Type, titles, V::TypeHeaderWords(), pass, excluded);
    FindRole(columns.Amount, titles, V::AmountHeaderWords(), pass, excluded);
    if (thirdGroup)
        FindRole(columns.Reference, titles, V::ReferenceHeaderWords(), pass, excluded);
    else
        FindRole(columns.Balance, titles, V::BalanceHeaderWords(), pass, excluded);
}

// A side-by-side group counts when its date and amount stand right of the group before it
// (`above`: the last index that group may occupy) together with one more of its columns.
bool TTableTransactions::GroupActive(const TColumns& columns, int above)
{
    // With above = 2, a group with date 3, check 4 and amount 5 counts. A role not found is -1 and
    // fails the comparison.
    return columns.Date > above && columns.Amount > above &&
           (columns.Check > above || columns.Description > above || columns.Type > above ||
            columns.Reference > above);
}

// ---------------------------------------------------------------- signs

void TTableTransactions::CheckSigns(TCompleteTable& table, const TColumns& columns)
{
    if (columns.Amount < 0)
        return;
    const auto at = static_cast<size_t>(columns.Amount);
    for (const auto& line : table.Lines) {
        if (line->Texts.size() <= at || !line->Texts[at]->isAmount())
            continue;
        const QString& text = line->Texts[at]->Value();
        // "5.00 CR" among the withdrawals signs itself and says nothing of the others.
        if (const TAmountMark mark = ReadAmountMark(text); mark.sign != 0 && !mark.symbol)
            continue;
        const double value = StrToAmount(text);
        if (value > 0)
            table.HasPositives = true;
        else if (value < 0)
            table.HasNegatives = true;
    }
    // Both signs printed: the amounts carry their own signs, whatever the section said.
    if (table.HasPositives && table.HasNegatives) {
        table.debits = false;
        table.credits = false;
    }
}

int TTableTransactions::PlainSide(const TCompleteTable& table, const TColumns& columns)
{
    if (columns.Amount < 0)
        return 0;
    const auto at = static_cast<size_t>(columns.Amount);
    bool credits = false;
    bool debits = false;
    for (const auto& line : table.Lines) {
        if (line->Texts.size() <= at)
            continue;
        const TAmountMark mark = ReadAmountMark(line->Texts[at]->Value());
        if (mark.symbol)
            continue;
        credits = credits || mark.sign > 0;
        debits = debits || mark.sign < 0;
    }
    if (credits == debits)
        return 0;
    return credits ? -1 : 1;
}

void TTableTransactions::ApplyTypeRules(TCompleteTable& table, TColumns& columns) const
{
    // Used by SignedAmount when the card table is neither a debit nor a credit section: a purchase
    // of 12.50 becomes -12.50 and a payment of -100.00 becomes 100.00. The balance is turned round
    // as well.
    if (FKind.StatementType == TBankDetection::CardStatement)
        table.reversed = true;
    if (columns.Check < 0)
        return;
    if (table.credits) {
        // A deposit list with a number column: those numbers are no check numbers.
        columns.Check = -1;
        return;
    }
    // Set after the columns were found, so the "ROW" rule in FindColumnsInPass saw the earlier
    // value.
    table.checks = true;
    // Checks are money going out, unless the amounts already print both signs.
    if (!(table.HasPositives && table.HasNegatives))
        table.debits = true;
}

double TTableTransactions::SignedAmount(const TCompleteTable& table, const TTextElement& e) const
{
    const bool card = FKind.StatementType == TBankDetection::CardStatement;
    // "80.00 D", "1,250.00 CR": the bank's mark beside the amount decides, whatever the section.
    // A printed sign keeps a card statement's own reading of signs, where a minus is a credit.
    if (const TAmountMark mark = ReadAmountMark(e.Value());
        mark.sign != 0 && !(mark.symbol && card)) {
        const double marked = mark.sign * std::fabs(StrToAmount(mark.number));
        return mark.symbol && table.reversed ? -marked : marked;
    }
    const double x = StrToAmount(e.Value());
    if (FPlainSide != 0 && x > 0)
        return FPlainSide * x;
    const bool markedCredit = e.Value().toUpper().contains(QLatin1String("CR"));
    if (card && (table.debits || table.credits)) {
        // On a card statement a charge is money out; "3.00 CR" in the charges is a refund.
        if (table.debits)
            return markedCredit ? std::fabs(x) : -std::fabs(x);
        return std::fabs(x);
    }
    if (table.reversed)
        return -x;
    if (table.debits && !markedCredit)
        return -std::fabs(x);
    if (table.credits && x < 0)
        return std::fabs(x);
    return x;
}

// ---------------------------------------------------------------- elements

void TTableTransactions::ApplyElement(const TCompleteTable& table, const TColumnGroups& groups,
                                      int k, const TTextElement& e, TLineState& line)
{
    const TColumns& c = groups[0];
    TParsedTransaction& t = *line.t;
    const QString& value = e.Value();
    if (k == c.Date) {
        ApplyDate(e, line);
    } else if (k == c.PostDate) {
        if (e.isDate())
            line.postDate = e.DateValue(&line.postYearAssumed);
    } else if (k == c.Debit) {
        ApplyMoneyCell(e, line);
        if (IsMoneyCellAmount(e))
            t.SetAmountOut(std::fabs(StrToAmount(value)));
    } else if (k == c.Credit) {
        ApplyMoneyCell(e, line);
        if (IsMoneyCellAmount(e))
            t.SetAmountIn(std::fabs(StrToAmount(value)));
    } else if (k == c.Amount) {
        ApplyMoneyCell(e, line);
        if (IsMoneyCellAmount(e))
            t.SetAmount(SignedAmount(table, e));
    } else if (k == c.Check) {
        ApplyCheck(t, value);
    } else if (k == c.Description) {
        ApplyDescription(t, value, table.Dates());
    } else if (k == c.Reference) {
        ApplyReference(t, value);
    } else if (k == c.Type) {
        ApplyType(t, value);
    } else if (k == c.Balance) {
        const double balance = StrToAmount(value);
        t.SetBalance(table.reversed ? -balance : balance);
    } else {
        for (int g = 1; g <= 2; ++g) {
            if (!GroupActive(groups[g], 3 * g - 1))
                continue;
            auto& gt = line.groups[g];
            const TColumns& gc = groups[g];
            const bool inGroup = k == gc.Date || k == gc.Amount || k == gc.Check ||
                                 k == gc.Description || k == gc.Reference || k == gc.Type;
            if (!inGroup)
                continue;
            if (!gt)
                gt = NewTransaction(table);
            ApplyGroupElement(table, gc, k, value, *gt);
            return;
        }
    }
}

// An empty date cell belongs to the transaction above; so does a date the table made up from the
// row before.
void TTableTransactions::ApplyDate(const TTextElement& e, TLineState& line)
{
    TParsedTransaction& t = *line.t;
    bool yearAssumed = false;
    const double date = e.DateValue(&yearAssumed);
    if (date > 0) {
        SetReadDate(t, date, yearAssumed);
        FLastDate = t.Date();
        FLastYearAssumed = yearAssumed;
        line.dateInherited = e.FIsArtificial;
    } else if (t.Date() == 0) {
        t.SetDate(FLastDate);
        t.SetYearAssumed(FLastYearAssumed);
        line.dateInherited = true;
    }
    if (date == 0 && !e.FIsArtificial && e.isBrokenDate())
        line.brokenDate = e.Value();
}

// "1O.25", "N/A", "-0.00": a cell of a money column that gives no amount, or no sign to a zero.
void TTableTransactions::ApplyMoneyCell(const TTextElement& e, TLineState& line)
{
    const bool signedZero = e.isAmount() && StrToAmount(e.Value()) == 0 &&
                            (e.Value().contains(u'-') || e.Value().contains(u'('));
    if (line.brokenAmount.isEmpty() && (signedZero || e.isBrokenAmount()))
        line.brokenAmount = e.Value();
}

void TTableTransactions::SetReadDate(TParsedTransaction& t, double date, bool yearAssumed) const
{
    t.SetDate(yearAssumed ? NotAfterToday(date, FToday) : date);
    t.SetYearAssumed(yearAssumed);
}

// "1234^ONLINE": the check number, then how the check was presented; some banks use "*".
void TTableTransactions::ApplyCheck(TParsedTransaction& t, const QString& e)
{
    qsizetype p = e.indexOf(u'^');
    if (p >= 0) {
        const qsizetype star = e.indexOf(u'*');
        if (star > p)
            p = star;
    }
    if (p < 0) {
        t.SetCheckNum(CleanCheckNumber(e));
        return;
    }
    t.SetRawMemo(JoinMemo(t.RawMemo(), e.mid(p + 1).trimmed()));
    t.SetCheckNum(CleanCheckNumber(e.left(p)));
}

void TTableTransactions::ApplyDescription(TParsedTransaction& t, const QString& e,
                                          TDateContext& dates)
{
    // Appends, because ApplyCheck may already have put text into the memo.
    t.SetRawMemo(JoinMemo(t.RawMemo(), RemovePaymentPhrases(e, dates)));
    // A number from the check column has priority: it is kept if read before, and replaces this
    // one if its column stands further right.
    if (t.CheckNum().isEmpty())
        t.SetCheckNum(ExtractCheckNumber(t.RawMemo()));
}

void TTableTransactions::ApplyReference(TParsedTransaction& t, const QString& e)
{
    t.SetReference2(e);
    if (t.CheckNum().isEmpty())
        t.SetCheckNum(ExtractCheckNumber(t.RawMemo()));
}

// The marker is stored as 1 for debit or 2 for credit, which SignByType applies once the row is
// complete. The text itself is kept too, and FinishTransaction moves it to the memo.
void TTableTransactions::ApplyType(TParsedTransaction& t, const QString& e)
{
    if (!e.isEmpty()) {
        if (IsWord(e, V::DebitMarkers()))
            t.SetTransactionType(1);
        else if (IsWord(e, V::CreditMarkers()))
            t.SetTransactionType(2);
    }
    t.SetTransType(e);
}

void TTableTransactions::ApplyGroupElement(const TCompleteTable& table, const TColumns& columns,
                                           int k, const QString& e, TParsedTransaction& g) const
{
    if (k == columns.Date) {
        double date = 0;
        bool yearAssumed = false;
        if (table.Dates().ConvertDate(e, date, 0, &yearAssumed))
            SetReadDate(g, date, yearAssumed);
    } else if (k == columns.Amount) {
        const double x = StrToAmount(e);
        g.SetAmount(table.debits ? -std::fabs(x) : x);
    } else if (k == columns.Check) {
        g.SetCheckNum(CleanCheckNumber(e));
    } else if (k == columns.Description) {
        g.SetRawMemo(e);
        if (g.CheckNum().isEmpty())
            g.SetCheckNum(ExtractCheckNumber(g.RawMemo()));
    } else if (k == columns.Reference) {
        g.SetReference2(e);
    } else if (k == columns.Type) {
        g.SetTransType(e);
    }
}

// ---------------------------------------------------------------- after the line

// A dated row without an amount continues the description of the transaction above it, even
// when it repeats the balance; a row that names a balance ("Balance carried forward") or is the
// page number at the foot does not.
void TTableTransactions::ExtendPrevious(TParsedTransaction* prevT, const TParsedTransaction& t)
{
    if (prevT && t.Amount() == 0 && t.Date() != 0 && !t.RawMemo().isEmpty() &&
        !HasWord(t.RawMemo(), V::BalanceLineWords()) && !IsPageNumber(t.RawMemo()))
        prevT->SetRawMemo(prevT->RawMemo() + u' ' + t.RawMemo());
}

QString TTableTransactions::DoubtOf(const TColumns& columns, const TLineState& line)
{
    const TParsedTransaction& t = *line.t;
    const bool moneyColumn = columns.Amount >= 0 || columns.Debit >= 0 || columns.Credit >= 0;
    // An amount in the other money column, or none in any, leaves the row as it reads.
    const bool amountInDoubt = t.Amount() == 0 && !line.brokenAmount.isEmpty();
    const bool dateInDoubt = !line.brokenDate.isEmpty() && (t.Amount() != 0 || amountInDoubt);
    const QString s = t.RawMemo() + t.CheckNum();
    if (!moneyColumn || !(amountInDoubt || dateInDoubt) ||
        (HasWord(s, V::BalanceLineWords()) && !HasWord(s, V::BalanceTypeWords())) ||
        StartsWithWord(s, V::NonTransactionStarts()))
        return QString();
    QStringList reasons;
    if (dateInDoubt)
        reasons << QStringLiteral("the date \"%1\" is no date (the date above is used)")
                       .arg(line.brokenDate);
    if (amountInDoubt)
        reasons << QStringLiteral("the amount \"%1\" does not read (0.00 is used)")
                       .arg(line.brokenAmount);
    return reasons.join(QStringLiteral("; "));
}

bool TTableTransactions::Dropped(const TColumns& columns, const TLineState& line)
{
    const TParsedTransaction& t = *line.t;
    // Kept with its reason, whatever it lacks.
    if (!t.Doubt().isEmpty())
        return false;
    if (t.Amount() == 0)
        return true;
    const QString s = t.RawMemo() + t.CheckNum();
    // "OPENING BALANCE" counts; "CREDIT BALANCE REFUND" is a transaction.
    const bool balanceLine =
        HasWord(s, V::BalanceLineWords()) && !HasWord(s, V::BalanceTypeWords());
    const bool moneyColumn = columns.Amount >= 0 || columns.Debit >= 0 || columns.Credit >= 0;
    return (balanceLine && line.dateInherited && moneyColumn) ||
           IsWord(s, V::NonTransactionStarts()) || (line.dateInherited && s.isEmpty()) ||
           t.Date() == 0 || (balanceLine && t.AmountIn() != 0 && t.AmountOut() != 0);
}

bool TTableTransactions::IsSummary(const TCompleteTable& table)
{
    return StartsWithWord(table.HeaderText, V::SummaryTitles()) &&
           !HasWord(table.HeaderText, V::RatesWords());
}

// Summaries repeat transactions listed elsewhere, in signs of their own; so may tables outside
// any section, in the same signs.
bool TTableTransactions::RepeatsEarlierTable(const TCompleteTable& table,
                                             const TParsedTransaction& t,
                                             const QList<TParsedTransaction*>& earlier)
{
    const bool summary = IsSummary(table);
    return (table.HeaderText.isEmpty() || summary) && ContainsDuplicate(earlier, &t, summary);
}

void TTableTransactions::NoteRepeat(const TParsedTransaction& t)
{
    const QString row = QStringLiteral("%1 %2 %3")
                            .arg(DayValueToDate(t.Date()).toString(Qt::ISODate))
                            .arg(t.Amount(), 0, 'f', 2)
                            .arg(t.RawMemo())
                            .simplified();
    Notes.append(
        QStringLiteral("the row \"%1\" repeats one listed earlier and was left out").arg(row));
}

void TTableTransactions::NoteDoubt(const TParsedTransaction& t)
{
    const QString row =
        QStringLiteral("%1 %2")
            .arg(t.Date() > 0 ? DayValueToDate(t.Date()).toString(Qt::ISODate) : QString(),
                 t.RawMemo())
            .simplified();
    Notes.append(
        QStringLiteral("the row \"%1\" is left unchecked (not converted): %2").arg(row, t.Doubt()));
}

// A "DR" or "CR" in the type column outweighs the sign the amount got.
void TTableTransactions::SignByType(TParsedTransaction& t)
{
    // Type 1 turns 30.00 into -30.00, type 2 turns -30.00 into 30.00, and other values leave the
    // amount as SignedAmount or the money columns set it.
    if (t.TransactionType() == 1)
        t.SetAmount(-std::fabs(t.Amount()));
    else if (t.TransactionType() == 2)
        t.SetAmount(std::fabs(t.Amount()));
}

void TTableTransactions::FinishTransaction(TParsedTransaction& t)
{
    // Clearing the type after the move keeps a second call from adding it to the memo again.
    if (!t.TransType().isEmpty()) {
        t.SetRawMemo(JoinMemo(t.RawMemo(), t.TransType().trimmed()));
        t.SetTransType(QString());
    }
    // Tested after the type was moved, so a row with check number 1234 becomes "Check #1234" only
    // if it has neither description nor type.
    if (t.RawMemo().isEmpty() && !t.CheckNum().isEmpty())
        t.SetRawMemo(QStringLiteral("Check #") + t.CheckNum());
}

// Dates printed without a year in a period 12/15/2019 - 01/14/2020: December takes 2019, January
// 2020. A 29 February moved into a year without one becomes 28 February.
void TTableTransactions::FixPeriodYear(const TCompleteTable& table, TParsedTransaction& t)
{
    if (table.fromdate == 0 || table.todate == 0 || t.Date() == 0)
        return;
    t.SetYearAssumed(false);
    const QDate date = DayValueToDate(t.Date());
    const QDate from = DayValueToDate(table.fromdate);
    const QDate to = DayValueToDate(table.todate);
    int year = date.year();
    if (date.month() >= from.month())
        year = from.year();
    if (date.month() <= to.month())
        year = to.year();
    if (year == date.year())
        return;
    QDate fixed(year, date.month(), date.day());
    if (!fixed.isValid())
        fixed = QDate(year, date.month(), QDate(year, date.month(), 1).daysInMonth());
    const double timeOfDay = t.Date() - std::floor(t.Date());
    t.SetDate(DateToDayValue(fixed) + timeOfDay);
}

std::unique_ptr<TParsedTransaction>
TTableTransactions::NewTransaction(const TCompleteTable& table) const
{
    auto t = std::make_unique<TParsedTransaction>();
    t->SwitchAccount(AccountOf(table));
    return t;
}

TParsedAccount* TTableTransactions::AccountOf(const TCompleteTable& table) const
{
    const TAccountTitle& title = table.Account;
    if (!FSeparateAccounts || title.IsEmpty())
        return FAccounts.FindOrAdd(TParsedAccount::GetAccountLabel("", "", ""), QString());
    if (TParsedAccount* account =
            FAccounts.FindByLabel(TParsedAccount::GetAccountLabel(title.Name, title.Number, "")))
        return account;
    TParsedAccount* account = FAccounts.Add(QString());
    account->SetAccountName(title.Name);
    account->SetAccountID(title.Number);
    return account;
}
