// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// What the OFX writer is told by the window or the command line, each member starting at the
// value a conversion uses when nobody chooses. A plain value: the workflow keeps one, and every
// file written gets a writer made from it.
struct TOFXWriterOptions {
    // Indexes of the entries of TOFXWriter::FillOFXVersions.
    enum TTarget : int {
        kRegularOFX = 0,
        kQBOnline = 1,
        kYNAB = 2,
        kIBank = 3,
        kAriett = 4,
        kMSMoney99 = 5,
        kGoDaddyOutright = 6,
        kPeachTree = 7,
        kDominioContabil = 8,
        kXero = 9,
        kSimplyAccounting = 10,
    };

    // The clock for DTSERVER, undated transactions, FITIDs and the time-zone suffix; its offset
    // from UTC is the time zone written.
    using TClock = std::function<QDateTime()>;

    // The bank id bank statements carry when the user gives none.
    static QString StandardBankID() { return QStringLiteral("122000661"); }

    int Target = kRegularOFX;
    // "Western", "Unicode", "UTF8", "Hebrew" or "Japanese"; any other name counts as "Western" in
    // the header.
    QString Encoding = QStringLiteral("Western");
    // Write a closing tag after every leaf value.
    bool CloseAllTags = false;
    // The end balance the user entered; written instead of each account's own when it is not 0.
    double Balance = 0.0;
    // Written trimmed as the BANKID of every bank statement; an empty one, or one that is no bank
    // id (TOFXWriter::IsBankID), writes StandardBankID.
    QString DefaultBankID = StandardBankID();
    // The CURDEF of statements without a currency of their own (or with one that is no code);
    // USD is written when this is no code either.
    QString DefaultCurrency = QStringLiteral("USD");
    // Every statement in DefaultCurrency, whatever its own.
    bool ForceCurrency = false;
    // Written as BRANCHID when not empty.
    QString BranchID;
    // Make missing FITIDs from the transaction's day, amount, payee and check number instead of
    // the clock, so that a transaction converted again gets the same one.
    bool DeterministicReference = false;
    // Accept check numbers that are not whole numbers.
    bool NonNumericChecks = true;
    // Write the parts of a split instead of the split parent.
    bool SplitTransactionsSeparate = true;
    // The longest MEMO written (a negative limit writes none); no limit when empty.
    std::optional<int> MemoLimit = 255;
    // Empty: the local time of the machine. Tests pin it.
    TClock Clock;
};
