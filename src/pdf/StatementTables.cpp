// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/StatementTables.h"

#include <algorithm>

// Cuts a run's lines into a list of tables: FlushTable appends a table and makes it current, and
// AddLine fills the current one. FlushTable must therefore run before the first AddLine, and again
// after Clear. Sign flags pass from table to table, while LastGoodTable lends its title and flags
// to untitled ones. Both raw pointers point into CompleteTables, whose unique_ptr elements keep
// their tables in place when the vector grows.
TStatementTables::TStatementTables(const TStatementKind& kind, TDateContext& dates)
    : FKind(kind), FDates(dates)
{
}

void TStatementTables::Clear()
{
    LastGoodTable = nullptr;
    CurrentTable = nullptr;
    CompleteTables.clear();
}

void TStatementTables::FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip)
{
    TCompleteTable* old = CurrentTable;
    const TBankProfile& bank = FKind.Profile();
    // A skipped table hands no titles to an untitled successor: at a gap below a summary the
    // header is dropped, and the clearing further down then resets the flags.
    if (old && old->skip && keepheader && NewHeaderText.isEmpty())
        keepheader = false;
    if (bank.NeverKeepsHeader || (NewHeaderText.isEmpty() && bank.UntitledTableDropsHeader))
        keepheader = false;
    if (old) {
        if (old->alltransactions && old->Lines.empty())
            old->alltransactions = false;
        if (!old->Lines.empty() && !old->skip)
            LastGoodTable = old;
    }

    auto table = std::make_unique<TCompleteTable>(FKind, FDates);
    table->LastDate = LastDate;
    if (old) {
        table->debits = old->debits;
        table->credits = old->credits;
        table->checks = old->checks;
        table->alltransactions = old->alltransactions;
        table->fromdate = old->fromdate;
        table->todate = old->todate;
        table->Account = old->Account;
        table->skip = keepskip && keepheader && old->skip;
        if (keepheader) {
            // The titles go on over the next rows and pages: from the top of the page down.
            const std::vector<TTextElement*> titles = old->Header.Texts;
            // The titles were copied first because the header is cleared and refilled here. The
            // elements are shared, so their new Top also shows in the old table.
            table->TakeHeaderFrom(*old);
            table->Header.Clear();
            for (TTextElement* title : titles) {
                title->Top = 0;
                table->Header.AddText(title);
            }
            if (!old->Lines.empty() && bank.KeptHeaderClearsSigns) {
                table->debits = false;
                table->credits = false;
            }
        }
    }
    if (!keepheader && NewHeaderText.isEmpty()) {
        table->debits = false;
        table->credits = false;
        table->alltransactions = false;
        table->checks = false;
        table->skip = false;
    }
    if (bank.NewTableClearsSigns) {
        table->debits = false;
        table->credits = false;
        table->checks = false;
    }
    // Comes after the clearing above and overrides it: the flags of an untitled last good table
    // win. Section rules set their own flags once this method has returned.
    if (LastGoodTable && LastGoodTable->HeaderText.isEmpty()) {
        table->debits = LastGoodTable->debits;
        table->credits = LastGoodTable->credits;
        table->checks = LastGoodTable->checks;
    }
    table->HeaderText = NewHeaderText;
    CurrentTable = table.get();
    CompleteTables.push_back(std::move(table));
}

void TStatementTables::AddLine(std::unique_ptr<TLine> line, bool onlyGoodTable)
{
    TCompleteTable& table = *CurrentTable;
    table.Lines.push_back(std::move(line));
    if (!table.skip && !table.HeaderText.isEmpty())
        LastGoodTable = &table;
    // In effect this runs on a table's first line: once the title is copied, HeaderText is no
    // longer empty, unless the last good table had none either.
    if (table.HeaderText.isEmpty() && LastGoodTable && !(onlyGoodTable && LastGoodTable->skip)) {
        table.HeaderText = LastGoodTable->HeaderText;
        table.debits = LastGoodTable->debits;
        table.credits = LastGoodTable->credits;
        table.checks = LastGoodTable->checks;
    }
}

bool TStatementTables::EarlierBalanceTable() const
{
    return std::any_of(CompleteTables.begin(), CompleteTables.end(), [this](const auto& t) {
        return t.get() != CurrentTable && t->alltransactions && !t->Lines.empty() &&
               HasBalanceTitle(*t);
    });
}

bool TStatementTables::HasBalanceTitle(const TCompleteTable& table)
{
    // The match is case-sensitive: "Running Balance" counts, "BALANCE" does not.
    return std::any_of(table.Header.Texts.begin(), table.Header.Texts.end(),
                       [](const auto* t) { return t->Value().contains(QLatin1String("Balance")); });
}
