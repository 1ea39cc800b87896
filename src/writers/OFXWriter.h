#pragma once

#include "model/Security.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TParsedAccount;
class TParsedTransaction;

// Writes accounts and transactions as the lines of an OFX 1.0.2 file in SGML form, in the dialect
// of the chosen target program. Class-level operations over process-wide options that keep their
// value until changed; TOFXParser (readers/OFXParser.h) adds the reader to the same class, so
// callers use TOFXParser::AddOFXHeader and TOFXParser::ParseStrings alike.
//
// Calling order for one file: AddOFXHeader; per statement group AddAccountTypeHeader, per account
// AddAccountHeader, its AddTransaction calls, AddAccountFooter; AddAccountTypeFooter (then
// OFXSecurities after the investment group); finally AddOFXFooter.
class TOFXWriter {
public:
    // Indexes of the entries of FillOFXVersions.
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

    // --- options
    static void SetOFXVersion(int target);
    static int GetOFXVersion();
    // "Western", "Unicode", "UTF8", "Hebrew" or "Japanese"; any other name counts as "Western" in
    // the header.
    static void SetEncoding(const QString& encoding);
    static QString GetEncoding();
    // Write a closing tag after every leaf value.
    static void SetCloseAllTags(bool closeAllTags);
    // The end balance the user entered; written instead of the account's when it is not 0.
    static void SetBalance(double balance);
    // Trimmed; an empty id restores the default "122000661".
    static void SetDefaultBankID(const QString& bankID);
    static QString GetDefaultBankID();
    static void SetDefaultCurrency(const QString& currency);
    static QString GetDefaultCurrency();
    // When forced, every statement uses `currency`, which also becomes the default currency.
    static void SetForceCurrency(bool force, const QString& currency);
    static void SetBranchID(const QString& branchID);
    // Make missing FITIDs from the transaction's date, amount and payee instead of the clock.
    static void SetDeterministicReference(bool deterministic);
    // Accept check numbers that are not whole numbers.
    static void SetNonNumericChecks(bool nonNumeric);
    // Write the parts of a split instead of the split parent.
    static void MakeSplitTransactionsSeparate(bool separate);
    // Cut MEMO to `limit` characters while `value` is on.
    static void SetLimitMemo(bool value, int limit);
    static QString GetDefaultAccountID();
    static QString GetDefaultAccountType();

    // Puts every option, the FITID counter and the clock back to their start-up values.
    static void ResetOptions();
    // The clock for DTSERVER, undated transactions, FITIDs and the time-zone suffix; tests pin it.
    // Its offset from UTC is the time zone written.
    using TClock = std::function<QDateTime()>;
    static void SetClock(TClock clock);

    static void FillOFXVersions(QStringList& list);
    static void FillCurrencies(QStringList& list);

    // --- the file
    // INTUBID is accepted and not written.
    static void AddOFXHeader(QStringList& OFXLines, const QString& INTUBID);
    static void AddAccountTypeHeader(QStringList& OFXLines, const TParsedAccount* A);
    static void AddAccountTypeFooter(QStringList& OFXLines, const TParsedAccount* A);
    static void AddAccountHeader(QStringList& OFXLines, const TParsedAccount* A);
    static void AddAccountFooter(QStringList& OFXLines, const TParsedAccount* A);
    // One STMTTRN block, or for a split parent (split option on) one for each part with an
    // amount. Cleans T's check number in place and fills each part's date, payee and memo from
    // the parent.
    static void AddTransaction(QStringList& OFXLines, TParsedTransaction* T);
    static void OFXSecurities(QStringList& OFXLines, const QList<TSecurity>& LSecurities);
    static void AddOFXFooter(QStringList& OFXLines);
    // The lines in the encoding option, each ending in CR LF ("Unicode" with a byte-order mark).
    static QByteArray EncodeOFXLines(const QStringList& OFXLines);
    // Writes EncodeOFXLines to the file; false when it cannot be written.
    static bool SaveOFXLines(const QStringList& OFXLines, const QString& fileName);

    // --- pieces
    // One leaf line "<TAG>value"; an empty (trimmed) value writes nothing. OFXTag is given with
    // its brackets, such as "<NAME>".
    static void AddOFXTag(QStringList& OFXLines, const QString& OFXTag, const QString& value,
                          bool CloseThisTag);
    // A leaf of a transaction: the value trimmed and stripped of "<" and ">".
    static void TransactionItemToOFX(QStringList& OFXLines, const QString& OFXType,
                                     const QString& OFXValue);
    // A day value as OFX date text in the target's format with its time-zone suffix; a Qt date
    // format replaces the target's format when given.
    static QString OFXDateToStr(double d, const QString& ADateFormat = QString());
    // The OFX ACCTTYPE for a raw account type text ("SAVINGS", "CREDITLINE", ... "CHECKING").
    static QString OFXAccountType(const QString& RawAccountType);
    // With the encoding "Western": the text as 7-bit ASCII (accents dropped where a best fit is
    // known, other characters "?"), control characters as spaces. Otherwise unchanged.
    static QString NormalizeASCII(const QString& s);
};
