// SPDX-License-Identifier: AGPL-3.0-or-later
#include "writers/OFXWriter.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "recognition/AmountHelper.h"
#include "recognition/CurrencyList.h"
#include "recognition/DayValue.h"
#include "writers/TextEncoding.h"

#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>

namespace {

const QString DefaultAccountID = QStringLiteral("10000001");
const QString DefaultAccountType = QStringLiteral("CHECKING");
const QString Western = QStringLiteral("Western");
// The longest CHECKNUM OFX takes.
constexpr qsizetype kCheckNumberLength = 12;

// Day values count from 30 December 1899; the fraction is the time of day. False for values no
// date can hold.
bool SplitDayValue(double d, QDate& date, QTime& time)
{
    const double days = std::floor(d);
    if (!std::isfinite(d) || std::fabs(days) > 3000000.0) {
        return false;
    }
    qint64 msecs = std::llround((d - days) * 86400000.0);
    qint64 wholeDays = static_cast<qint64>(days);
    if (msecs >= 86400000) {
        msecs -= 86400000;
        ++wholeDays;
    }
    date = kDayZero.addDays(wholeDays);
    time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
    return true;
}

QDateTime DayValueToDateTime(double d)
{
    QDate date;
    QTime time;
    if (!SplitDayValue(d, date, time)) {
        return {};
    }
    // UTC, so that a local clock change cannot shift the fields written.
    return QDateTime(date, time, QTimeZone::utc());
}

double DateTimeToDayValue(const QDateTime& dt)
{
    return DateToDayValue(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// A short text of digits and marks, gathered before it becomes one QString: appending to a
// QString character by character checks its capacity every time.
class TDigitText {
public:
    // `value` (not negative) with at least `width` digits.
    void Add(qint64 value, int width)
    {
        char16_t digits[20];
        int count = 0;
        do {
            digits[count++] = static_cast<char16_t>(u'0' + value % 10);
            value /= 10;
        } while (value > 0 || count < width);
        while (count > 0) {
            m_text[m_size++] = digits[--count];
        }
    }

    void Add(QStringView marks)
    {
        for (const QChar c : marks) {
            m_text[m_size++] = c.unicode();
        }
    }

    QString Text() const { return QStringView(m_text, m_size).toString(); }

private:
    // Time stamps need no more.
    char16_t m_text[40];
    qsizetype m_size = 0;
};

// How much of "yyyyMMddHHmmsszzz" a time stamp holds.
enum class TStampLength { kDay = 8, kSeconds = 14, kMilliseconds = 17 };

// `date` and `time` as time stamp digits, then the marks. QDateTime::toString reads its format
// anew on every call, which costs more than the writing; years that "yyyy" writes otherwise than
// four digits take that way still.
QString TimeStamp(QDate date, QTime time, TStampLength length,
                  std::initializer_list<QStringView> marks = {})
{
    int year = 0;
    int month = 0;
    int day = 0;
    // Each of year(), month() and day() works the date out anew.
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999) {
        const QString format = QStringLiteral("yyyyMMddHHmmsszzz").left(int(length));
        QString text = QDateTime(date, time, QTimeZone::utc()).toString(format);
        for (const QStringView mark : marks) {
            text.append(mark);
        }
        return text;
    }
    TDigitText text;
    text.Add(year, 4);
    text.Add(month, 2);
    text.Add(day, 2);
    if (length != TStampLength::kDay) {
        text.Add(time.hour(), 2);
        text.Add(time.minute(), 2);
        text.Add(time.second(), 2);
    }
    if (length == TStampLength::kMilliseconds) {
        text.Add(time.msec(), 3);
    }
    for (const QStringView mark : marks) {
        text.Add(mark);
    }
    return text.Text();
}

// The target's date format: "yyyyMMddHHmmss'.000'" but for three targets; then `suffix`.
QString TargetDateText(int target, QDate date, QTime time, QStringView suffix = {})
{
    if (target == TOFXWriterOptions::kPeachTree) {
        return TimeStamp(date, time, TStampLength::kDay, {suffix});
    }
    if (target == TOFXWriterOptions::kMSMoney99 || target == TOFXWriterOptions::kDominioContabil) {
        return TimeStamp(date, time, TStampLength::kSeconds, {suffix});
    }
    return TimeStamp(date, time, TStampLength::kSeconds, {u".000", suffix});
}

// FNV-1a, 64 bits, over the UTF-8 bytes: with 32 bits, two of the few thousand transactions an
// account gathers over the years would share a reference now and then, and an importer keeps
// only one of them.
quint64 Fnv1a64(const QString& text)
{
    quint64 hash = 14695981039346656037ull;
    for (const char byte : text.toUtf8()) {
        hash ^= static_cast<quint8>(byte);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The longest FITID OFX allows. An account number is written whole past OFX's 22 characters
// (card tokens, IBANs): importers know the account by it, and took it so from earlier files.
constexpr qsizetype kFitIDLimit = 255;
constexpr qsizetype kAccountIDLimit = 255;

// An identifier that cannot be written as it is: "H" and 16 hexadecimal digits, which fits
// every identifier element.
QString HashedID(const QString& id)
{
    return u'H' + QStringLiteral("%1").arg(Fnv1a64(id), 16, 16, QChar(u'0')).toUpper();
}

struct TStatementTags {
    QString messageSet;
    QString response;
    QString statement;
    QString account;
    QString transactionList;
};

const TStatementTags& StatementTags(quint8 accountType)
{
    static const TStatementTags creditCard{
        QStringLiteral("CREDITCARDMSGSRSV1"), QStringLiteral("CCSTMTTRNRS"),
        QStringLiteral("CCSTMTRS"), QStringLiteral("CCACCTFROM"), QStringLiteral("BANKTRANLIST")};
    static const TStatementTags investment{
        QStringLiteral("INVSTMTMSGSRSV1"), QStringLiteral("INVSTMTTRNRS"),
        QStringLiteral("INVSTMTRS"), QStringLiteral("INVACCTFROM"), QStringLiteral("INVTRANLIST")};
    static const TStatementTags bank{QStringLiteral("BANKMSGSRSV1"), QStringLiteral("STMTTRNRS"),
                                     QStringLiteral("STMTRS"), QStringLiteral("BANKACCTFROM"),
                                     QStringLiteral("BANKTRANLIST")};
    switch (accountType) {
    case TParsedAccount::kTypeCreditCard:
        return creditCard;
    case TParsedAccount::kTypeInvestment:
        return investment;
    default:
        return bank;
    }
}

// Accounts without a type are written as the default account type.
quint8 WrittenType(quint8 accountType)
{
    if (accountType == TParsedAccount::kTypeNone) {
        return TParsedAccount::GetAccountType(DefaultAccountType);
    }
    return accountType;
}

// The statement tags follow the mapped (final) type, like the message set around them, so that
// an account mapped to another kind is written as a statement of that kind.
quint8 StatementType(const TParsedAccount* A)
{
    return WrittenType(A ? A->FinalAccountType() : quint8{TParsedAccount::kTypeNone});
}

QString BankAccountType(quint8 accountType)
{
    switch (accountType) {
    case TParsedAccount::kTypeCreditLine:
        return QStringLiteral("CREDITLINE");
    case TParsedAccount::kTypeSaving:
        return QStringLiteral("SAVINGS");
    default:
        return QStringLiteral("CHECKING");
    }
}

void AddStatus(const TOFXWriter& writer, TOFXOutput& out)
{
    out.AddLine(u"<STATUS>");
    writer.AddOFXTag(out, u"<CODE>", u"0", false);
    writer.AddOFXTag(out, u"<SEVERITY>", u"INFO", false);
    if (writer.Options().Target != TOFXWriterOptions::kDominioContabil) {
        writer.AddOFXTag(out, u"<MESSAGE>", u"OK", false);
    }
    out.AddLine(u"</STATUS>");
}

void AddLines(TOFXOutput& out, std::initializer_list<QStringView> lines)
{
    for (const QStringView line : lines) {
        out.AddLine(line);
    }
}

void AddOpening(TOFXOutput& out, QStringView name)
{
    out.AddLine({u"<", name, u">"});
}

void AddClosing(TOFXOutput& out, QStringView name)
{
    out.AddLine({u"</", name, u">"});
}

QString Escape(QString text)
{
    // Most texts hold none of the three, and each replace reads the text again.
    if (std::none_of(text.cbegin(), text.cend(),
                     [](QChar c) { return c == u'&' || c == u'<' || c == u'>'; })) {
        return text;
    }
    text.replace(u'&', QStringLiteral("&amp;"));
    text.replace(u'<', QStringLiteral("&lt;"));
    text.replace(u'>', QStringLiteral("&gt;"));
    return text;
}

// Cuts escaped text to `limit` characters without leaving half an entity ("&am") at the end.
QString CutEscaped(const QString& text, qsizetype limit)
{
    if (text.size() <= limit) {
        return text;
    }
    QString cut = text.left(limit);
    const qsizetype ampersand = cut.lastIndexOf(u'&');
    if (ampersand >= 0 && cut.indexOf(u';', ampersand) < 0) {
        cut.truncate(ampersand);
    }
    return cut;
}

QString RemoveMarkup(QString text)
{
    // Searching ignoring case is costly, and nearly no text holds a "<".
    if (text.contains(u'<')) {
        text.remove(QStringLiteral("<br>"), Qt::CaseInsensitive);
    }
    text.remove(u'>');
    text.remove(u'<');
    return text;
}

// C0 controls, DEL and the C1 controls: no reader takes them in a value.
bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}

bool HasHashForm(const QString& id)
{
    return id.size() == 17 && id.front() == u'H' &&
           std::all_of(id.cbegin() + 1, id.cend(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
           });
}

// A value as a message shows it: control characters as "\x01", a long one cut.
QString Shown(const QString& value)
{
    constexpr qsizetype kShown = 40;
    QString shown;
    for (const QChar c : value.left(kShown)) {
        if (IsControl(c))
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            shown += c;
    }
    return value.size() > kShown ? shown + QStringLiteral("...") : shown;
}

// The controls that part words (tab, line breaks, form feed) become spaces; the others go.
QString WithoutControls(QString text)
{
    if (std::none_of(text.cbegin(), text.cend(), IsControl)) {
        return text;
    }
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : std::as_const(text)) {
        if (!IsControl(c)) {
            kept += c;
        } else if ((c >= u'\t' && c <= u'\r') || c.unicode() == 0x85) {
            kept += u' ';
        }
    }
    return kept;
}

// Printable ASCII without markup or ampersands, neither starting nor ending in a space, at most
// `limit` long: what nearly every value is, and what OFXText leaves as it is.
bool IsPlain(QStringView text, qsizetype limit)
{
    if (text.size() > limit || text.startsWith(u' ') || text.endsWith(u' ')) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= u' ' && c.unicode() < 0x7F && c != u'<' && c != u'>' && c != u'&';
    });
}

// Texts longer than this are cut to it when reduced to ASCII, whatever their own limit.
constexpr qsizetype kASCIILimit = 255;

// The longest text of `limit` (none when negative) that may be plain.
qsizetype PlainLimit(qsizetype limit)
{
    return limit < 0 ? kASCIILimit : std::min(limit, kASCIILimit);
}

// One leaf line of text already made by OFXText; an empty text writes nothing.
void AddLeaf(TOFXOutput& out, QStringView OFXTag, QStringView text, bool close)
{
    if (text.isEmpty()) {
        return;
    }
    if (close) {
        out.AddLine({OFXTag, text, u"</", OFXTag.sliced(1)});
    } else {
        out.AddLine({OFXTag, text});
    }
}

bool IsWholeNonZeroNumber(const QString& text)
{
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    return ok && number != 0;
}

bool IsCheck(const TParsedTransaction& T, const TOFXWriterOptions& options)
{
    if (T.CheckNum().isEmpty() || T.AccountType() == TParsedAccount::kTypeCreditCard) {
        return false;
    }
    return options.NonNumericChecks || IsWholeNonZeroNumber(T.CheckNum());
}

QString TransactionTypeText(double amount, bool isCheck, int target)
{
    if (amount > 0) {
        return QStringLiteral("CREDIT");
    }
    return isCheck && target != TOFXWriterOptions::kXero ? QStringLiteral("CHECK")
                                                         : QStringLiteral("DEBIT");
}

// What a reference made from the transaction is made of: the day (without the time of day or
// the time-zone suffix, which moves with daylight saving time between two conversions), the
// amount, the written NAME and the check number.
QString StableKey(double date, const QString& amountText, const QString& name,
                  const QString& checkNum)
{
    QDate day;
    QTime time;
    const QString dayText =
        SplitDayValue(date, day, time) ? day.toString(QStringLiteral("yyyyMMdd")) : QString();
    return QStringList{dayText, amountText, name.left(30).toUpper(), checkNum.trimmed()}.join(u'|');
}

struct TNameAndMemo {
    QString name;
    QString memo;
};

// NAME and MEMO as written: NAME at most 32 characters (255 for YNAB), MEMO at most the memo
// limit, each entity counted whole, as importers expect it.
TNameAndMemo PrepareNameAndMemo(const TOFXWriter& writer, const TParsedTransaction& T)
{
    const TOFXWriterOptions& options = writer.Options();
    const qsizetype nameLimit = options.Target == TOFXWriterOptions::kYNAB ? 255 : 32;
    const qsizetype memoLimit = options.MemoLimit ? std::max(*options.MemoLimit, 0) : -1;
    return {writer.OFXText(T.MappedPayee(), nameLimit), writer.OFXText(T.Memo(), memoLimit)};
}

// A part takes the parent's date, and payee and memo made from its category and the parent's.
void PreparePart(TParsedTransaction& part, const TParsedTransaction& parent)
{
    part.SetDate(parent.Date());
    const QString category = part.RawCategory();
    part.SetMappedPayee(category + QStringLiteral("- ") + parent.MappedPayee());
    if (part.RawMemo().isEmpty()) {
        part.SetRawMemo(category.isEmpty() ? parent.RawMemo()
                                           : category + QStringLiteral(" - ") + parent.RawMemo());
    }
    part.SetMemo(part.RawMemo());
}

} // namespace

TOFXWriter::TOFXWriter(TOFXWriterOptions options) : m_options(std::move(options))
{
}

QDateTime TOFXWriter::Now() const
{
    if (m_options.Clock)
        return m_options.Clock();
    if (!m_localOffset)
        m_localOffset = QDateTime::currentDateTime().offsetFromUtc();
    return QDateTime::currentDateTimeUtc().toOffsetFromUtc(*m_localOffset);
}

// "[-5]": whole hours of the local offset from UTC at the current moment, at most 12 either way.
const QString& TOFXWriter::TimeZoneSuffix() const
{
    if (m_zoneSuffix.isEmpty()) {
        const int hours = std::clamp(Now().offsetFromUtc() / 3600, -12, 12);
        m_zoneSuffix = QStringLiteral("[%1]").arg(hours);
    }
    return m_zoneSuffix;
}

// `dt` in `format`, or in the target's format when none is given; an invalid `dt` stands for the
// current time, written in the target's format.
QString TOFXWriter::DateText(const QDateTime& dt, const QString& format) const
{
    if (!dt.isValid()) {
        const QDateTime now = Now();
        return now.isValid() ? TargetDateText(m_options.Target, now.date(), now.time()) : QString();
    }
    return format.isEmpty() ? TargetDateText(m_options.Target, dt.date(), dt.time())
                            : dt.toString(format);
}

// The rows of a statement come one after another: its currency is looked up once for them.
int TOFXWriter::AmountDecimals(const TParsedAccount* A) const
{
    if (!m_decimalsFor || *m_decimalsFor != A) {
        m_decimalsFor = A;
        m_decimals = TCurrencyList::WrittenDecimals(A ? Currency(A) : m_options.DefaultCurrency);
    }
    return m_decimals;
}

QString TOFXWriter::ClockReference()
{
    const QDateTime now = Now();
    const QString stamp =
        now.isValid() ? TimeStamp(now.date(), now.time(), TStampLength::kMilliseconds) : QString();
    return u'R' + stamp + QString::number(++m_referenceCounter);
}

QString TOFXWriter::StableReference(const TParsedAccount* A, const QString& key)
{
    // Two equal coffees on one day make the same key; the second is told apart by its place
    // among the repeats, which another statement holding both gives them again.
    const int repeat = ++m_stableKeys[A][key];
    return u'R' +
           QString::number(Fnv1a64(repeat == 1 ? key : key + u'#' + QString::number(repeat)));
}

bool TOFXWriter::IsCurrencyCode(const QString& code)
{
    return code.size() == 3 && TCurrencyList::OfferedCodes().contains(code.toUpper());
}

bool TOFXWriter::IsBankID(const QString& id)
{
    return !id.isEmpty() && id.size() <= kBankIDLimit &&
           std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool TOFXWriter::IsAccountNumber(const QString& id)
{
    return std::any_of(id.cbegin(), id.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

void TOFXWriter::Note(const QString& change) const
{
    if (!m_changes.contains(change))
        m_changes.append(change);
}

// The first of `A`'s own currency (unless forced), the default currency and USD that is a code.
QString TOFXWriter::Currency(const TParsedAccount* A) const
{
    const QString own = A->Currency().trimmed();
    const QString chosen =
        own.isEmpty() || m_options.ForceCurrency ? m_options.DefaultCurrency.trimmed() : own;
    if (IsCurrencyCode(chosen))
        return chosen.toUpper();
    const QString fallback = chosen == own && IsCurrencyCode(m_options.DefaultCurrency.trimmed())
                                 ? m_options.DefaultCurrency.trimmed().toUpper()
                                 : TOFXWriterOptions().DefaultCurrency;
    Note(QStringLiteral("CURDEF \"%1\" is no currency code; %2 written")
             .arg(Shown(chosen), fallback));
    return fallback;
}

QString TOFXWriter::BankID() const
{
    const QString given = m_options.DefaultBankID.trimmed();
    if (IsBankID(given))
        return given;
    // None given: the standard one, as the window's empty field means.
    if (!given.isEmpty())
        Note(QStringLiteral("BANKID \"%1\" is not a bank id of up to %2 digits; %3 written")
                 .arg(Shown(given))
                 .arg(kBankIDLimit)
                 .arg(TOFXWriterOptions::StandardBankID()));
    return TOFXWriterOptions::StandardBankID();
}

// The account's output number, else its own, else the default: the first that is an account
// number, written as an identifier.
QString TOFXWriter::AccountIDText(const TParsedAccount* A) const
{
    QString rejected;
    for (const QString& candidate : {A->TargetAccountID().trimmed(), A->AccountID().trimmed()}) {
        if (IsAccountNumber(candidate)) {
            if (!rejected.isEmpty())
                Note(QStringLiteral("ACCTID \"%1\" is no account number; %2 used")
                         .arg(Shown(rejected), Shown(candidate)));
            return IdentifierText(u"ACCTID", candidate, kAccountIDLimit);
        }
        if (rejected.isEmpty())
            rejected = candidate;
    }
    if (!rejected.isEmpty())
        Note(QStringLiteral("ACCTID \"%1\" is no account number; %2 written")
                 .arg(Shown(rejected), DefaultAccountID));
    return DefaultAccountID;
}

// An identifier is compared, not read: written as it is (escaped) when the encoding holds it
// and it fits, else as a hash of the whole of it, so that two that differ never come out equal.
QString TOFXWriter::IdentifierText(QStringView element, const QString& id, qsizetype limit) const
{
    // Nearly every identifier is plain ASCII, which every encoding holds as it is.
    if (IsPlain(id, limit))
        return id;
    const bool holdable = m_options.Encoding == Western
                              ? std::all_of(id.cbegin(), id.cend(),
                                            [](QChar c) { return c >= u' ' && c.unicode() < 0x7F; })
                              : std::none_of(id.cbegin(), id.cend(), IsControl) &&
                                    TTextEncoding::Holds(m_options.Encoding, id);
    // A reader trims what it reads: spaces at either end would be lost.
    if (!id.isEmpty() && id.size() <= limit && holdable && !id.front().isSpace() &&
        !id.back().isSpace()) {
        return Escape(id);
    }
    const QString hashed = HashedID(id);
    Note(QStringLiteral("%1 \"%2\" written as %3").arg(element, Shown(id), hashed));
    return hashed;
}

// Distinct references of one account stay distinct, should one be written as another's hash.
// Only an id of the hash's form can meet another: the exact forms of two references differ.
QString TOFXWriter::FitID(const TParsedAccount* A, const QString& reference)
{
    QString id = IdentifierText(u"FITID", reference, kFitIDLimit);
    if (!HasHashForm(id))
        return id;
    QHash<QString, QString>& written = m_fitIDs[A];
    for (int repeat = 2;; ++repeat) {
        const auto found = written.constFind(id);
        if (found == written.cend()) {
            written.insert(id, reference);
            return id;
        }
        if (*found == reference)
            return id;
        id = HashedID(reference + u'#' + QString::number(repeat));
        Note(QStringLiteral("FITID \"%1\" written as %2").arg(Shown(reference), id));
    }
}

QString TOFXWriter::GetDefaultAccountID()
{
    return DefaultAccountID;
}

QString TOFXWriter::GetDefaultAccountType()
{
    return DefaultAccountType;
}

void TOFXWriter::FillOFXVersions(QStringList& list)
{
    list = {QStringLiteral("Regular OFX"),
            QStringLiteral("QB Online"),
            QStringLiteral("YNAB"),
            QStringLiteral("iBank"),
            QStringLiteral("Ariett"),
            QStringLiteral("MS Money 99"),
            QStringLiteral("GoDaddy Outright"),
            QStringLiteral("PeachTree"),
            QString::fromUtf8("Domínio Contábil"),
            QStringLiteral("Xero"),
            QStringLiteral("Simply Accounting")};
}

void TOFXWriter::FillCurrencies(QStringList& list)
{
    list = TCurrencyList::OfferedCodes();
}

void TOFXWriter::AddOFXHeader(TOFXOutput& out, const QString& /*INTUBID*/)
{
    m_zoneSuffix.clear();
    m_localOffset.reset();
    const QString& encoding = m_options.Encoding;
    QStringView encodingLine = u"ENCODING:USASCII";
    QStringView charsetLine = u"CHARSET:1252";
    if (encoding == QLatin1String("Japanese")) {
        charsetLine = u"CHARSET:932";
    } else if (encoding == QLatin1String("Hebrew")) {
        charsetLine = u"CHARSET:1255";
    } else if (encoding == QLatin1String("Unicode") || encoding == QLatin1String("UTF8")) {
        encodingLine = u"ENCODING:UTF-8";
        charsetLine = u"CHARSET:CSUNICODE";
    }
    AddLines(out, {u"OFXHEADER:100", u"DATA:OFXSGML", u"VERSION:102", u"SECURITY:NONE",
                   encodingLine, charsetLine, u"COMPRESSION:NONE", u"OLDFILEUID:NONE",
                   u"NEWFILEUID:NONE", u"", u"<OFX>", u"<SIGNONMSGSRSV1>", u"<SONRS>"});
    AddStatus(*this, out);
    AddOFXTag(out, u"<DTSERVER>", OFXDateToStr(DateTimeToDayValue(Now())), false);
    AddOFXTag(out, u"<LANGUAGE>",
              m_options.Target == TOFXWriterOptions::kDominioContabil ? u"POR" : u"ENG", false);
    AddLines(out, {u"</SONRS>", u"</SIGNONMSGSRSV1>"});
}

void TOFXWriter::AddAccountTypeHeader(TOFXOutput& out, const TParsedAccount* A) const
{
    AddOpening(out, StatementTags(StatementType(A)).messageSet);
}

void TOFXWriter::AddAccountTypeFooter(TOFXOutput& out, const TParsedAccount* A) const
{
    AddClosing(out, StatementTags(StatementType(A)).messageSet);
}

void TOFXWriter::AddAccountHeader(TOFXOutput& out, const TParsedAccount* A) const
{
    if (!A) {
        return;
    }
    const quint8 type = StatementType(A);
    const TStatementTags& tags = StatementTags(type);
    AddOpening(out, tags.response);
    AddOFXTag(out, u"<TRNUID>", u"0", false);
    AddStatus(*this, out);
    AddOpening(out, tags.statement);
    if (type == TParsedAccount::kTypeInvestment) {
        AddOFXTag(out, u"<DTASOF>", OFXDateToStr(A->MaxDate()), false);
    }
    AddOFXTag(out, u"<CURDEF>", Currency(A), false);
    AddOpening(out, tags.account);
    if (type == TParsedAccount::kTypeInvestment) {
        AddOFXTag(out, u"<BROKERID>", u"1", false);
    } else if (type != TParsedAccount::kTypeCreditCard) {
        // The source's own bank id is not kept: the importer knows the default one.
        AddOFXTag(out, u"<BANKID>", BankID(), false);
        AddOFXTag(out, u"<BRANCHID>", m_options.BranchID, false);
    }
    AddLeaf(out, u"<ACCTID>", AccountIDText(A), m_options.CloseAllTags);
    if (type != TParsedAccount::kTypeCreditCard && type != TParsedAccount::kTypeInvestment) {
        AddOFXTag(out, u"<ACCTTYPE>", BankAccountType(type), false);
    }
    AddClosing(out, tags.account);
    AddOpening(out, tags.transactionList);
    AddOFXTag(out, u"<DTSTART>", OFXDateToStr(A->MinDate()), false);
    AddOFXTag(out, u"<DTEND>", OFXDateToStr(A->MaxDate()), false);
}

void TOFXWriter::AddAccountFooter(TOFXOutput& out, const TParsedAccount* A) const
{
    if (!A) {
        return;
    }
    const quint8 type = StatementType(A);
    const TStatementTags& tags = StatementTags(type);
    AddClosing(out, tags.transactionList);
    if (type != TParsedAccount::kTypeInvestment) {
        const double balance = m_options.Balance != 0.0 ? m_options.Balance : A->Balance();
        out.AddLine(u"<LEDGERBAL>");
        AddOFXTag(out, u"<BALAMT>", FormatAmount(balance, AmountDecimals(A)), false);
        AddOFXTag(out, u"<DTASOF>", OFXDateToStr(A->MaxDate()), false);
        out.AddLine(u"</LEDGERBAL>");
    }
    AddClosing(out, tags.statement);
    AddClosing(out, tags.response);
}

void TOFXWriter::AddTransaction(TOFXOutput& out, TParsedTransaction* T)
{
    if (!T) {
        return;
    }
    if (T->SplitParent() && m_options.SplitTransactionsSeparate) {
        for (TParsedTransaction* part : T->Split()) {
            PreparePart(*part, *T);
            if (part->SplitAmount() != 0.0) {
                AddTransaction(out, part);
            }
        }
        return;
    }
    const double amount = T->SplitPart() ? T->SplitAmount() : T->Amount();
    // An investment statement lists bank transactions inside INVBANKTRAN.
    const bool investment = StatementType(T->Account()) == TParsedAccount::kTypeInvestment;
    if (investment) {
        out.AddLine(u"<INVBANKTRAN>");
    }
    out.AddLine(u"<STMTTRN>");
    const bool isCheck = IsCheck(*T, m_options);
    AddOFXTag(out, u"<TRNTYPE>", TransactionTypeText(amount, isCheck, m_options.Target), false);
    AddOFXTag(out, u"<DTPOSTED>", OFXDateToStr(T->Date()), false);
    const QString amountText = FormatAmount(amount, AmountDecimals(T->Account()));
    AddOFXTag(out, u"<TRNAMT>", amountText, false);

    T->SetCheckNum(RemoveMarkup(T->CheckNum()));
    const TNameAndMemo texts = PrepareNameAndMemo(*this, *T);

    // The element order is the one the OFX DTD prescribes.
    QString reference = T->Reference();
    if (reference.isEmpty()) {
        reference = m_options.DeterministicReference
                        ? StableReference(T->Account(), StableKey(T->Date(), amountText, texts.name,
                                                                  T->CheckNum()))
                        : ClockReference();
    }
    AddLeaf(out, u"<FITID>", FitID(T->Account(), reference), m_options.CloseAllTags);
    const bool dominio = m_options.Target == TOFXWriterOptions::kDominioContabil;
    if (dominio) {
        AddOFXTag(out, u"<CHECKNUM>",
                  DayValueToDateTime(T->Date()).toString(QStringLiteral("yyyyMMdd")) +
                      QString::number(T->Row()),
                  false);
    } else if (isCheck) {
        AddOFXTag(out, u"<CHECKNUM>", QStringView(T->CheckNum()).left(kCheckNumberLength), false);
    }
    // A check number longer than CHECKNUM takes is kept whole as the reference.
    const bool longCheck = isCheck && T->CheckNum().trimmed().size() > kCheckNumberLength;
    AddOFXTag(out, u"<REFNUM>",
              T->Reference2().isEmpty() && longCheck ? T->CheckNum() : T->Reference2(), false);
    if (!dominio || !texts.memo.startsWith(texts.name)) {
        AddLeaf(out, u"<NAME>", texts.name, m_options.CloseAllTags);
    }
    AddLeaf(out, u"<MEMO>", texts.memo, m_options.CloseAllTags);
    out.AddLine(u"</STMTTRN>");
    ++m_transactionsWritten;
    m_accountsWritten.insert(T->Account());
    if (investment) {
        AddOFXTag(out, u"<SUBACCTFUND>", u"CASH", false);
        out.AddLine(u"</INVBANKTRAN>");
    }
}

void TOFXWriter::OFXSecurities(TOFXOutput& out, const QList<TSecurity>& LSecurities) const
{
    AddLines(out, {u"<SECLISTMSGSRSV1>", u"<SECLIST>"});
    for (const TSecurity& security : LSecurities) {
        AddLines(out, {u"<MFINFO>", u"<SECINFO>", u"<SECID>"});
        AddOFXTag(out, u"<UNIQUEID>", security.ID, false);
        AddOFXTag(out, u"<UNIQUEIDTYPE>", security.TypeID, false);
        out.AddLine(u"</SECID>");
        AddLeaf(out, u"<SECNAME>", OFXText(security.Name, 255), m_options.CloseAllTags);
        AddOFXTag(out, u"<TICKER>", security.Ticker, false);
        AddLines(out, {u"</SECINFO>", u"<MFTYPE>OTHER", u"</MFINFO>"});
    }
    AddLines(out, {u"</SECLIST>", u"</SECLISTMSGSRSV1>"});
}

void TOFXWriter::AddOFXFooter(TOFXOutput& out) const
{
    out.AddLine(u"</OFX>");
}

void TOFXWriter::AddOFXTag(TOFXOutput& out, QStringView OFXTag, QStringView value,
                           bool CloseThisTag) const
{
    const bool close = CloseThisTag || m_options.CloseAllTags;
    const QStringView trimmed = value.trimmed();
    // Nearly every value is plain and written without a copy.
    if (IsPlain(trimmed, kASCIILimit)) {
        AddLeaf(out, OFXTag, trimmed, close);
    } else {
        AddLeaf(out, OFXTag, OFXText(value), close);
    }
}

QString TOFXWriter::OFXText(QStringView value, qsizetype limit) const
{
    if (IsPlain(value, PlainLimit(limit))) {
        return value.toString();
    }
    QString text = WithoutControls(RemoveMarkup(value.toString()));
    if (m_options.Encoding == Western) {
        text = NormalizeASCII(text.trimmed().left(kASCIILimit));
    }
    // One entity per ampersand, as importers expect it.
    text = Escape(std::move(text)).trimmed();
    return limit < 0 ? text : CutEscaped(text, limit);
}

QString TOFXWriter::OFXDateToStr(double d, const QString& ADateFormat) const
{
    // These two targets read no time-zone suffix, and take day 0 as it stands.
    const int target = m_options.Target;
    const bool zoned =
        target != TOFXWriterOptions::kPeachTree && target != TOFXWriterOptions::kMSMoney99;
    QString text;
    QDate date;
    QTime time;
    if (zoned && d == 0.0) {
        text = DateText(Now(), ADateFormat);
    } else if (ADateFormat.isEmpty() && SplitDayValue(d, date, time)) {
        // The suffix written with the digits: one text instead of two.
        return TargetDateText(target, date, time, zoned ? QStringView(TimeZoneSuffix()) : u"");
    } else {
        text = DateText(DayValueToDateTime(d), ADateFormat);
    }
    return zoned ? text + TimeZoneSuffix() : text;
}

QString TOFXWriter::OFXAccountType(const QString& RawAccountType)
{
    const quint8 type = TParsedAccount::GetAccountType(RawAccountType);
    switch (type) {
    case TParsedAccount::kTypeCreditCard:
        return QStringLiteral("CREDITCARD");
    case TParsedAccount::kTypeInvestment:
        return QStringLiteral("INVESTMENT");
    default:
        return BankAccountType(type);
    }
}

QString TOFXWriter::NormalizeASCII(const QString& s) const
{
    if (m_options.Encoding != Western) {
        return s;
    }
    // Most texts need no change, and each step below reads every character again.
    if (std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u' ' && c.unicode() < 128; })) {
        return s;
    }
    QString ascii = TTextEncoding::ToBestFitASCII(TTextEncoding::ToWindows1252(s));
    const auto isControl = [](QChar c) { return c.unicode() < 32; };
    // Writing to the text would copy it, which most texts need not.
    if (std::any_of(ascii.cbegin(), ascii.cend(), isControl)) {
        std::replace_if(ascii.begin(), ascii.end(), isControl, QChar(u' '));
    }
    return ascii;
}
