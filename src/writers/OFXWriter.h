// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "model/Security.h"
#include "writers/OFXOutput.h"
#include "writers/OFXWriterOptions.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class TParsedAccount;
class TParsedTransaction;

// Writes accounts and transactions as the lines of an OFX 1.0.2 file in SGML form, in the dialect
// of the chosen target program, to an output in the encoding option. Made from the options of one
// conversion; it keeps what belongs to the file being written (the FITID counter, the time-zone
// suffix), so a writer serves one file at a time and two writers never meet.
//
// Calling order for one file: AddOFXHeader; per statement group AddAccountTypeHeader, per account
// AddAccountHeader, its AddTransaction calls, AddAccountFooter; AddAccountTypeFooter (then
// OFXSecurities after the investment group); finally AddOFXFooter.
class TOFXWriter {
public:
    explicit TOFXWriter(TOFXWriterOptions options = {});

    const TOFXWriterOptions& Options() const { return m_options; }

    // Whether a value given for an element may be written, checked alike wherever it comes from
    // (an option, a statement file, the settings); one that is not gives way to the default,
    // and Changes says so. A currency code the currency table holds (any letter case):
    static bool IsCurrencyCode(const QString& code);
    // A bank id: 1 to 9 digits.
    static bool IsBankID(const QString& id);
    // An account number: it holds a letter or a digit ("---" does not).
    static bool IsAccountNumber(const QString& id);
    static constexpr qsizetype kBankIDLimit = 9;

    static QString GetDefaultAccountID();
    static QString GetDefaultAccountType();
    static void FillOFXVersions(QStringList& list);
    // The codes the currency box offers, from the currency table.
    static void FillCurrencies(QStringList& list);

    // --- the file, written to an output made with Options().Encoding
    // Starts a file: INTUBID is accepted and not written.
    void AddOFXHeader(TOFXOutput& out, const QString& INTUBID);
    void AddAccountTypeHeader(TOFXOutput& out, const TParsedAccount* A) const;
    void AddAccountTypeFooter(TOFXOutput& out, const TParsedAccount* A) const;
    void AddAccountHeader(TOFXOutput& out, const TParsedAccount* A) const;
    void AddAccountFooter(TOFXOutput& out, const TParsedAccount* A) const;
    // One STMTTRN block, or for a split parent (split option on) one for each part with an
    // amount. Cleans T's check number in place and fills each part's date, payee and memo from
    // the parent.
    void AddTransaction(TOFXOutput& out, TParsedTransaction* T);
    void OFXSecurities(TOFXOutput& out, const QList<TSecurity>& LSecurities) const;
    void AddOFXFooter(TOFXOutput& out) const;

    // STMTTRN blocks written so far (a split parent counts each part written), and the accounts
    // they belong to.
    int TransactionsWritten() const { return m_transactionsWritten; }
    int AccountsWritten() const { return int(m_accountsWritten.size()); }
    // The values written otherwise than given, each once, in the order met: an identifier the
    // encoding does not hold or that is too long, written as a hash ("FITID \"CAFÉ\" written as
    // H..."), and a value that gave way to the default ("BANKID \"<>\" is not a bank id ...").
    const QStringList& Changes() const { return m_changes; }

    // --- pieces
    // One leaf line "<TAG>text" with the value made text by OFXText; an empty text writes nothing.
    // OFXTag is given with its brackets, such as "<NAME>".
    void AddOFXTag(TOFXOutput& out, QStringView OFXTag, QStringView value, bool CloseThisTag) const;
    // What every value becomes in an element, whichever the element and wherever the value came
    // from: "<br>", "<" and ">" removed, so that no value can close its element or open another;
    // tabs and line breaks as spaces, other control characters (C0, DEL, C1) dropped; with the
    // encoding "Western" reduced to ASCII like NormalizeASCII (and cut to 255 characters); "&"
    // written "&amp;"; trimmed. A `limit` of 0 or more cuts the escaped text to that many
    // characters without splitting an entity.
    QString OFXText(QStringView value, qsizetype limit = -1) const;
    // A day value as OFX date text in the target's format with its time-zone suffix; a Qt date
    // format replaces the target's format when given.
    QString OFXDateToStr(double d, const QString& ADateFormat = QString()) const;
    // The OFX ACCTTYPE for a raw account type text ("SAVINGS", "CREDITLINE", ... "CHECKING").
    static QString OFXAccountType(const QString& RawAccountType);
    // With the encoding "Western": the text as 7-bit ASCII (accents dropped where a best fit is
    // known, other characters "?"), control characters as spaces. Otherwise unchanged.
    QString NormalizeASCII(const QString& s) const;

private:
    QDateTime Now() const;
    const QString& TimeZoneSuffix() const;
    QString DateText(const QDateTime& dt, const QString& format) const;
    // How many decimals the amounts of A's statement are written with.
    int AmountDecimals(const TParsedAccount* A) const;
    QString ClockReference();
    // The FITID made from a transaction's `key` in account A: the same key in the same account
    // again counts as a repeat and gets a reference of its own.
    QString StableReference(const TParsedAccount* A, const QString& key);
    QString FitID(const TParsedAccount* A, const QString& reference);
    QString IdentifierText(QStringView element, const QString& id, qsizetype limit) const;
    QString AccountIDText(const TParsedAccount* A) const;
    QString Currency(const TParsedAccount* A) const;
    QString BankID() const;
    void Note(const QString& change) const;

    TOFXWriterOptions m_options;
    // The account AmountDecimals last answered for, and its answer.
    mutable std::optional<const TParsedAccount*> m_decimalsFor;
    mutable int m_decimals = 2;
    // Numbers the FITIDs made from the clock.
    quint64 m_referenceCounter = 0;
    // How often each stable key came in each account.
    QHash<const TParsedAccount*, QHash<QString, int>> m_stableKeys;
    // Each account's FITIDs of the hash's form written, with the reference each was written for.
    QHash<const TParsedAccount*, QHash<QString, QString>> m_fitIDs;
    mutable QStringList m_changes;
    int m_transactionsWritten = 0;
    QSet<const TParsedAccount*> m_accountsWritten;
    // The "[-5]" suffix of the file being written: asking the clock for the local offset costs a
    // time-zone look-up, and every date of a file carries the same suffix.
    mutable QString m_zoneSuffix;
    // The local offset from UTC while a file is written, for the same reason: every FITID made
    // from the clock reads it, and each local time read looks the zone up again.
    mutable std::optional<int> m_localOffset;
};
