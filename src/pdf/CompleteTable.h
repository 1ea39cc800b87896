// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/AccountTitle.h"
#include "pdf/BankDetection.h"
#include "pdf/Line.h"
#include "pdf/Page.h"
#include "pdf/TextElement.h"

#include <QString>

#include <memory>
#include <vector>

class TDateContext;

// One statement table: a header line of column titles and the transaction lines under it. The
// header shares its titles with the page; the lines refer to page elements. Elements the table
// makes up itself (placeholders under empty columns, titles the page did not print, dates copied
// from an earlier row) belong to the table and live as long as it, or as long as any table that
// took its header over (TakeHeaderFrom).
class TCompleteTable {
public:
    // `kind`: the bank and statement type of the run, `dates` its date context; both must outlive
    // the table.
    TCompleteTable(const TStatementKind& kind, TDateContext& dates);
    ~TCompleteTable();
    TCompleteTable(const TCompleteTable&) = delete;
    TCompleteTable& operator=(const TCompleteTable&) = delete;

    bool reversed = false;        // amounts are to be negated
    bool debits = false;          // only money going out
    bool credits = false;         // only money coming in
    bool skip = false;            // a section without transactions
    bool checks = false;          // a list of checks
    bool alltransactions = false; // every transaction with a running balance
    QString LastDate;             // the last date text seen under this header
    bool IsHeaderArtificial = false;
    double fromdate = 0; // the statement period when it spans a year end, else 0
    double todate = 0;
    QString HeaderText;    // the title of the section the table stands in
    TAccountTitle Account; // the account named over the table; empty before any is named
    TLine Header;
    // Copies of the debit and credit titles of the last rejected header row.
    std::unique_ptr<TTextElement> DebitColumn;
    std::unique_ptr<TTextElement> CreditColumn;
    std::vector<std::unique_ptr<TLine>> Lines;
    bool HasNegatives = false;
    bool HasPositives = false;

    // Bit code of a title: 16 date, 8 description, 4 credit, 2 debit, 6 amount, 1 balance.
    static int HeaderTextMap(const QString& s);
    int HeaderMap() const;
    bool HeaderComplete() const; // date, description and a money column
    bool HeaderFound() const;    // more than two titles

    static bool IsDateColumn(const QString& s);
    static bool IsAmountColumn(const QString& s);
    // The first description title, or nullptr.
    const TTextElement* MemoColumn() const;
    bool InLines(const TTextElement* element) const;

    // Whether `first`, at `ifirst` of page.Texts, opens a transaction row (TLineFinder then
    // collects it).
    bool FirstInLine(TPage& page, TTextElement* first, int ifirst) const;

    void AddDateToHeader(TLine& line);
    void AddAmountToHeader(TLine& line);
    // Gives every element of the line the title of its column, joins what falls under one title
    // and puts empty placeholders under titles without a value, so that element n of the line is
    // the value of title n.
    void AdjustLineToHeader(TLine& line);
    // Titles made up from the first line of a table that has none.
    void ArtificialHeader(const TLine& line);

    // An element the table owns, placed nowhere yet.
    TTextElement* CreateElement(const QString& value, int top, int left, int height, int width);
    // Takes over `other`'s header titles, keeping alive those `other` made up.
    void TakeHeaderFrom(const TCompleteTable& other);

    const TBankProfile& Bank() const { return FKind.Profile(); }
    int StatementType() const { return FKind.StatementType; }
    TDateContext& Dates() const { return FDates; }

private:
    const TStatementKind& FKind;
    TDateContext& FDates;
    std::vector<std::shared_ptr<TTextElement>> FCreated;
};
