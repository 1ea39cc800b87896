#pragma once

#include "pdf/BankDetection.h"
#include "pdf/CompleteTable.h"
#include "pdf/Page.h"

#include <QString>

#include <memory>
#include <vector>

// Turns the positioned text of a PDF statement into statement tables: the bank and statement
// type of the run, the header rows and the transaction lines under them.
class TPDFStatementParser {
public:
    // Run-wide values: bank code, statement type and the layout flags they bring.
    TStatementKind Kind;
    QString LastDate;                        // handed to every new table
    TCompleteTable* LastGoodTable = nullptr; // the last table that received lines; not owned
    TCompleteTable* CurrentTable = nullptr;  // the table being filled; not owned
    std::vector<std::unique_ptr<TCompleteTable>> CompleteTables;

    static int DetermineBank(const QString& s, int currentOption);
    static int DetermineType(const QString& s, int currentType);

    // Collects the title row starting with `first`, at `ifirst` of page.Texts, into the table's
    // header with the bank rules of this run; `ifirst` then is the index after the row.
    bool FindHeader(TPage& page, TCompleteTable& table, int& ifirst, TTextElement* first) const;
};
