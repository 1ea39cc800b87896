// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/CompleteTable.h"

#include <QString>

#include <memory>
#include <vector>

class TDateContext;

// The statement tables of one run in page order, the one being filled, and where one table ends
// and the next begins: every new table inherits the section flags of the one before.
class TStatementTables {
public:
    // `kind` and `dates` must outlive the tables; the bank in `kind` may change during the run.
    TStatementTables(const TStatementKind& kind, TDateContext& dates);

    QString LastDate;                        // handed to every new table
    TCompleteTable* LastGoodTable = nullptr; // the last table that received lines; not owned
    TCompleteTable* CurrentTable = nullptr;  // the table being filled; not owned
    std::vector<std::unique_ptr<TCompleteTable>> CompleteTables;

    // Tables of an earlier run refer to pages that are gone: a run starts from nothing.
    void Clear();
    // Closes the current table and opens a new, empty one that inherits the section flags (and,
    // with `keepheader`, the column titles) of the one before.
    void FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip);
    // Adds `line` to the current table; an untitled table takes the section of the last good one
    // (with `onlyGoodTable`, unless that one is skipped).
    void AddLine(std::unique_ptr<TLine> line, bool onlyGoodTable);
    // An earlier table is a running list of every transaction, with a balance column.
    bool EarlierBalanceTable() const;
    static bool HasBalanceTitle(const TCompleteTable& table);

private:
    const TStatementKind& FKind;
    TDateContext& FDates;
};
