// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/BankDetection.h"
#include "pdf/CompleteTable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class TAccountRegistry;
class TDateContext;
class TParsedAccount;
class TParsedTransaction;
class TTextElement;

// The second phase of a PDF run: decides which header title of each statement table is the date,
// amount, debit, credit, check, description, type, balance and reference column, and turns every
// table line into a transaction with its sign taken from the table's section flags and the
// statement type. Totals, balance lines and duplicates are dropped; years are fixed for periods
// that span a year end. The tables of a statement that names several accounts over its sections
// fill one account each.
class TTableTransactions {
public:
    // `kind`: the bank and statement type of the run; `accounts`: where the transactions find
    // their account (the first labelled "Default", made when missing). Both must outlive the
    // builder. `today` (a day value, 0: no limit): no date whose year was assumed comes after it.
    TTableTransactions(const TStatementKind& kind, TAccountRegistry& accounts, double today = 0);

    // Appends the transactions of `tables`, in table and line order, to `transactions`; the
    // caller owns them. Tables are read only, except for the sign and section flags the build
    // decides (reversed, debits, credits, checks, HasPositives, HasNegatives).
    void Build(const std::vector<std::unique_ptr<TCompleteTable>>& tables,
               QList<TParsedTransaction*>& transactions);

    // The dates in the date columns of the table's lines (transaction, posting and side-by-side
    // dates), as the build will read them.
    static std::vector<const TTextElement*> DateCells(const TCompleteTable& table);

    // What the build left out that the statement prints as a transaction, one text each.
    QStringList Notes;

private:
    // Column indexes into a header, -1 when absent. Groups 2 and 3 (statements printing two or
    // three transaction columns side by side) use date, check, reference, description, type,
    // amount and balance only.
    struct TColumns {
        int Date = -1;
        int PostDate = -1;
        int Credit = -1;
        int Debit = -1;
        int Amount = -1;
        int Check = -1;
        int Description = -1;
        int Type = -1;
        int Balance = -1;
        int Reference = -1;
        int Currency = -1;
    };
    using TColumnGroups = std::array<TColumns, 3>;

    // What one line has built so far.
    struct TLineState {
        std::unique_ptr<TParsedTransaction> t;
        std::array<std::unique_ptr<TParsedTransaction>, 3> groups; // [1], [2] used
        bool dateInherited = false;
        double postDate = 0; // the posting date, when a column holds it
        bool postYearAssumed = false;
        QString brokenDate;   // the date cell, when it has a date's shape and gives no date
        QString brokenAmount; // the first money cell that stands for an amount and does not read
    };

    void BuildTable(TCompleteTable& table, QList<TParsedTransaction*>& transactions);
    void ApplyBankRules(TCompleteTable& table) const;

    // Column roles
    static TColumnGroups FindColumns(const TCompleteTable& table);
    static void FindColumnsInPass(const TCompleteTable& table, const QStringList& titles, int pass,
                                  QStringList& excluded, TColumnGroups& groups);
    static void FindDateColumn(const QStringList& titles, int pass, QStringList& excluded,
                               TColumns& columns);
    static void FindGroupColumns(const QStringList& titles, int pass, QStringList& excluded,
                                 TColumns& columns, bool thirdGroup);
    static bool GroupActive(const TColumns& columns, int above);

    // Signs
    static void CheckSigns(TCompleteTable& table, const TColumns& columns);
    // The side the bare amounts of a column stand on when it marks only the other side ("600.00
    // CR" among bare charges): -1 debits, +1 credits, 0 when it marks both sides or neither.
    static int PlainSide(const TCompleteTable& table, const TColumns& columns);
    void ApplyTypeRules(TCompleteTable& table, TColumns& columns) const;
    double SignedAmount(const TCompleteTable& table, const TTextElement& e) const;

    // Elements
    void ApplyElement(const TCompleteTable& table, const TColumnGroups& groups, int k,
                      const TTextElement& e, TLineState& line);
    void ApplyDate(const TTextElement& e, TLineState& line);
    static void ApplyMoneyCell(const TTextElement& e, TLineState& line);
    static void ApplyCheck(TParsedTransaction& t, const QString& e);
    static void ApplyDescription(TParsedTransaction& t, const QString& e, TDateContext& dates);
    static void ApplyReference(TParsedTransaction& t, const QString& e);
    static void ApplyType(TParsedTransaction& t, const QString& e);
    void ApplyGroupElement(const TCompleteTable& table, const TColumns& columns, int k,
                           const QString& e, TParsedTransaction& g) const;
    // Gives `t` a date read from the statement; one whose year was assumed is not after today.
    void SetReadDate(TParsedTransaction& t, double date, bool yearAssumed) const;

    // After the line
    static void ExtendPrevious(TParsedTransaction* prevT, const TParsedTransaction& t);
    static bool Dropped(const TColumns& columns, const TLineState& line);
    // A row whose date or amount does not read is kept with the reason, for the user to check,
    // unless it totals or names a balance.
    static QString DoubtOf(const TColumns& columns, const TLineState& line);
    void NoteDoubt(const TParsedTransaction& t);
    static bool IsSummary(const TCompleteTable& table);
    static bool RepeatsEarlierTable(const TCompleteTable& table, const TParsedTransaction& t,
                                    const QList<TParsedTransaction*>& earlier);
    void NoteRepeat(const TParsedTransaction& t);
    static void SignByType(TParsedTransaction& t);
    // The type text joins the memo; a memo-less check reads "Check #1234".
    static void FinishTransaction(TParsedTransaction& t);
    static void FixPeriodYear(const TCompleteTable& table, TParsedTransaction& t);

    // A transaction in the account of the table.
    std::unique_ptr<TParsedTransaction> NewTransaction(const TCompleteTable& table) const;
    // The account named over the table when the statement names several, else the default one.
    TParsedAccount* AccountOf(const TCompleteTable& table) const;

    const TStatementKind& FKind;
    TAccountRegistry& FAccounts;
    double FToday = 0;
    double FLastDate = 0;           // the last date a date column gave, across tables
    bool FLastYearAssumed = false;  // and whether its year was assumed
    bool FSeparateAccounts = false; // the tables name more than one account
    int FPlainSide = 0;             // PlainSide of the table being built
};
