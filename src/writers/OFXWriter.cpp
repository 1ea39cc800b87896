#include "writers/OFXWriter.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "recognition/CurrencyList.h"
#include "recognition/DayValue.h"
#include "writers/TextEncoding.h"

#include <QSaveFile>
#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

const QString DefaultAccountID = QStringLiteral("10000001");
const QString DefaultAccountType = QStringLiteral("CHECKING");
const QString Western = QStringLiteral("Western");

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
    // Time stamps and amounts below kLargeCents need no more.
    char16_t m_text[40];
    qsizetype m_size = 0;
};

// How much of "yyyyMMddHHmmsszzz" a time stamp holds.
enum class TStampLength { kDay = 8, kSeconds = 14, kMilliseconds = 17 };

// `date` and `time` as time stamp digits, then `suffix`. QDateTime::toString reads its format anew
// on every call, which costs more than the writing; years that "yyyy" writes otherwise than four
// digits take that way still.
QString TimeStamp(QDate date, QTime time, TStampLength length, QStringView suffix = {})
{
    int year = 0;
    int month = 0;
    int day = 0;
    // Each of year(), month() and day() works the date out anew.
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999) {
        const QString format = QStringLiteral("yyyyMMddHHmmsszzz").left(int(length));
        return QDateTime(date, time, QTimeZone::utc()).toString(format).append(suffix);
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
    text.Add(suffix);
    return text.Text();
}

// The target's date format: "yyyyMMddHHmmss'.000'" but for three targets.
QString TargetDateText(int target, QDate date, QTime time)
{
    if (target == TOFXWriterOptions::kPeachTree) {
        return TimeStamp(date, time, TStampLength::kDay);
    }
    if (target == TOFXWriterOptions::kMSMoney99 || target == TOFXWriterOptions::kDominioContabil) {
        return TimeStamp(date, time, TStampLength::kSeconds);
    }
    return TimeStamp(date, time, TStampLength::kSeconds, u".000");
}

// From 1e14 hundredths (a trillion) on, the fifteenth digit is the units or further left, and
// a tie there ("123456789012344.5") rounds up in Qt but to even in std::to_chars: such amounts
// keep Qt's conversions.
constexpr double kLargeCents = 1e14;

// Rounding goes through 15 significant digits first, so that 2.675 (held as 2.67499999...)
// rounds up as it is written.
double RoundedCents(double amount)
{
    const double scaled = amount * 100.0;
    const double nearest = std::round(scaled);
    // Below 1e13 the fifteenth digit lies at the hundredths or further right, so those digits move
    // a value by 0.005 at the most: one that far from a half keeps its nearest whole number. Whole
    // cents, most amounts, end here.
    if (std::fabs(scaled) < 1e13 && std::fabs(scaled - nearest) < 0.4) {
        return nearest;
    }
    double rounded = 0.0;
    if (std::fabs(scaled) < kLargeCents) {
        char digits[32];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), scaled,
                                           std::chars_format::general, 15);
        std::from_chars(std::begin(digits), written.ptr, rounded);
    } else {
        rounded = QString::number(scaled, 'g', 15).toDouble();
    }
    const double cents = std::round(rounded);
    return std::isfinite(cents) ? cents : 0.0;
}

// The "0.00;-0.00" form, with a decimal point whatever the regional separator.
QString FormatAmount(double amount)
{
    const double cents = RoundedCents(amount);
    // No "-0.00" for an amount that rounds to nothing.
    const QStringView sign = cents < 0 ? u"-" : u"";
    // NaN, should one come, fails every comparison and goes the same way.
    if (!(std::fabs(cents) < kLargeCents)) {
        return QString::number(std::fabs(cents) / 100.0, 'f', 2).prepend(sign);
    }
    const auto whole = static_cast<qint64>(std::fabs(cents));
    TDigitText text;
    text.Add(sign);
    text.Add(whole / 100, 1);
    text.Add(u".");
    text.Add(whole % 100, 2);
    return text.Text();
}

// FNV-1a, 32 bits, over the UTF-8 bytes.
quint32 Fnv1a32(const QString& text)
{
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        hash ^= static_cast<quint8>(byte);
        hash *= 16777619u;
    }
    return hash;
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

void AddStatus(const TOFXWriter& writer, QStringList& OFXLines)
{
    OFXLines << QStringLiteral("<STATUS>");
    writer.AddOFXTag(OFXLines, QStringLiteral("<CODE>"), QStringLiteral("0"), false);
    writer.AddOFXTag(OFXLines, QStringLiteral("<SEVERITY>"), QStringLiteral("INFO"), false);
    if (writer.Options().Target != TOFXWriterOptions::kDominioContabil) {
        writer.AddOFXTag(OFXLines, QStringLiteral("<MESSAGE>"), QStringLiteral("OK"), false);
    }
    OFXLines << QStringLiteral("</STATUS>");
}

QString Escape(QString text)
{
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

QString DeterministicReference(const TOFXWriter& writer, double date, const QString& amountText,
                               const QString& name)
{
    const QString key = writer.OFXDateToStr(date) + amountText + name.left(30).toUpper();
    return u'R' + QString::number(Fnv1a32(key));
}

// The value TransactionItemToOFX writes.
QString WrittenValue(const QString& value)
{
    QString written = value.trimmed();
    written.remove(u'<');
    written.remove(u'>');
    return written;
}

struct TNameAndMemo {
    QString name;
    QString memo;
};

TNameAndMemo PrepareNameAndMemo(const TOFXWriter& writer, const TParsedTransaction& T)
{
    const TOFXWriterOptions& options = writer.Options();
    TNameAndMemo texts{RemoveMarkup(T.MappedPayee()), RemoveMarkup(T.Memo())};
    if (options.Encoding == Western) {
        texts.name = writer.NormalizeASCII(texts.name.trimmed().left(255));
        texts.memo = writer.NormalizeASCII(texts.memo.trimmed().left(255));
    }
    // One entity per ampersand, as importers expect it.
    texts.name = Escape(texts.name);
    texts.memo = Escape(texts.memo);
    const qsizetype nameLimit = options.Target == TOFXWriterOptions::kYNAB ? 255 : 32;
    texts.name = writer.NormalizeASCII(CutEscaped(texts.name.trimmed(), nameLimit));
    texts.memo = texts.memo.trimmed();
    if (options.MemoLimit) {
        texts.memo = CutEscaped(texts.memo, std::max(*options.MemoLimit, 0));
    }
    texts.memo = writer.NormalizeASCII(texts.memo);
    return texts;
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
QString TOFXWriter::TimeZoneSuffix() const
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

QString TOFXWriter::ClockReference()
{
    const QDateTime now = Now();
    const QString stamp =
        now.isValid() ? TimeStamp(now.date(), now.time(), TStampLength::kMilliseconds) : QString();
    return u'R' + stamp + QString::number(++m_referenceCounter);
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

void TOFXWriter::AddOFXHeader(QStringList& OFXLines, const QString& /*INTUBID*/)
{
    m_zoneSuffix.clear();
    m_localOffset.reset();
    const QString& encoding = m_options.Encoding;
    QString encodingLine = QStringLiteral("ENCODING:USASCII");
    QString charsetLine = QStringLiteral("CHARSET:1252");
    if (encoding == QLatin1String("Japanese")) {
        charsetLine = QStringLiteral("CHARSET:932");
    } else if (encoding == QLatin1String("Hebrew")) {
        charsetLine = QStringLiteral("CHARSET:1255");
    } else if (encoding == QLatin1String("Unicode") || encoding == QLatin1String("UTF8")) {
        encodingLine = QStringLiteral("ENCODING:UTF-8");
        charsetLine = QStringLiteral("CHARSET:CSUNICODE");
    }
    OFXLines << QStringLiteral("OFXHEADER:100") << QStringLiteral("DATA:OFXSGML")
             << QStringLiteral("VERSION:102") << QStringLiteral("SECURITY:NONE") << encodingLine
             << charsetLine << QStringLiteral("COMPRESSION:NONE")
             << QStringLiteral("OLDFILEUID:NONE") << QStringLiteral("NEWFILEUID:NONE") << QString();
    OFXLines << QStringLiteral("<OFX>") << QStringLiteral("<SIGNONMSGSRSV1>")
             << QStringLiteral("<SONRS>");
    AddStatus(*this, OFXLines);
    AddOFXTag(OFXLines, QStringLiteral("<DTSERVER>"), OFXDateToStr(DateTimeToDayValue(Now())),
              false);
    AddOFXTag(OFXLines, QStringLiteral("<LANGUAGE>"),
              m_options.Target == TOFXWriterOptions::kDominioContabil ? QStringLiteral("POR")
                                                                      : QStringLiteral("ENG"),
              false);
    OFXLines << QStringLiteral("</SONRS>") << QStringLiteral("</SIGNONMSGSRSV1>");
}

void TOFXWriter::AddAccountTypeHeader(QStringList& OFXLines, const TParsedAccount* A) const
{
    OFXLines << u'<' + StatementTags(StatementType(A)).messageSet + u'>';
}

void TOFXWriter::AddAccountTypeFooter(QStringList& OFXLines, const TParsedAccount* A) const
{
    OFXLines << QStringLiteral("</") + StatementTags(StatementType(A)).messageSet + u'>';
}

void TOFXWriter::AddAccountHeader(QStringList& OFXLines, const TParsedAccount* A) const
{
    if (!A) {
        return;
    }
    const quint8 type = StatementType(A);
    const TStatementTags& tags = StatementTags(type);
    OFXLines << u'<' + tags.response + u'>';
    AddOFXTag(OFXLines, QStringLiteral("<TRNUID>"), QStringLiteral("0"), false);
    AddStatus(*this, OFXLines);
    OFXLines << u'<' + tags.statement + u'>';
    if (type == TParsedAccount::kTypeInvestment) {
        AddOFXTag(OFXLines, QStringLiteral("<DTASOF>"), OFXDateToStr(A->MaxDate()), false);
    }
    const QString currency = A->Currency().isEmpty() || m_options.ForceCurrency
                                 ? m_options.DefaultCurrency
                                 : A->Currency();
    AddOFXTag(OFXLines, QStringLiteral("<CURDEF>"), currency.toUpper(), false);
    OFXLines << u'<' + tags.account + u'>';
    if (type == TParsedAccount::kTypeInvestment) {
        AddOFXTag(OFXLines, QStringLiteral("<BROKERID>"), QStringLiteral("1"), false);
    } else if (type != TParsedAccount::kTypeCreditCard) {
        // The source's own bank id is not kept: the importer knows the default one.
        const QString bankID = m_options.DefaultBankID.trimmed();
        AddOFXTag(OFXLines, QStringLiteral("<BANKID>"),
                  bankID.isEmpty() ? TOFXWriterOptions::StandardBankID() : bankID, false);
        AddOFXTag(OFXLines, QStringLiteral("<BRANCHID>"), m_options.BranchID, false);
    }
    QString accountID = A->TargetAccountID().trimmed();
    if (accountID.isEmpty()) {
        accountID = A->AccountID().isEmpty() ? DefaultAccountID : A->AccountID();
    }
    AddOFXTag(OFXLines, QStringLiteral("<ACCTID>"), accountID.trimmed().remove(u'-'), false);
    if (type != TParsedAccount::kTypeCreditCard && type != TParsedAccount::kTypeInvestment) {
        AddOFXTag(OFXLines, QStringLiteral("<ACCTTYPE>"), BankAccountType(type), false);
    }
    OFXLines << QStringLiteral("</") + tags.account + u'>' << u'<' + tags.transactionList + u'>';
    AddOFXTag(OFXLines, QStringLiteral("<DTSTART>"), OFXDateToStr(A->MinDate()), false);
    AddOFXTag(OFXLines, QStringLiteral("<DTEND>"), OFXDateToStr(A->MaxDate()), false);
}

void TOFXWriter::AddAccountFooter(QStringList& OFXLines, const TParsedAccount* A) const
{
    if (!A) {
        return;
    }
    const quint8 type = StatementType(A);
    const TStatementTags& tags = StatementTags(type);
    OFXLines << QStringLiteral("</") + tags.transactionList + u'>';
    if (type != TParsedAccount::kTypeInvestment) {
        const double balance = m_options.Balance != 0.0 ? m_options.Balance : A->Balance();
        OFXLines << QStringLiteral("<LEDGERBAL>");
        AddOFXTag(OFXLines, QStringLiteral("<BALAMT>"), FormatAmount(balance), false);
        AddOFXTag(OFXLines, QStringLiteral("<DTASOF>"), OFXDateToStr(A->MaxDate()), false);
        OFXLines << QStringLiteral("</LEDGERBAL>");
    }
    OFXLines << QStringLiteral("</") + tags.statement + u'>'
             << QStringLiteral("</") + tags.response + u'>';
}

void TOFXWriter::AddTransaction(QStringList& OFXLines, TParsedTransaction* T)
{
    if (!T) {
        return;
    }
    if (T->SplitParent() && m_options.SplitTransactionsSeparate) {
        for (TParsedTransaction* part : T->Split()) {
            PreparePart(*part, *T);
            if (part->SplitAmount() != 0.0) {
                AddTransaction(OFXLines, part);
            }
        }
        return;
    }
    const double amount = T->SplitPart() ? T->SplitAmount() : T->Amount();
    // An investment statement lists bank transactions inside INVBANKTRAN.
    const bool investment = StatementType(T->Account()) == TParsedAccount::kTypeInvestment;
    if (investment) {
        OFXLines << QStringLiteral("<INVBANKTRAN>");
    }
    OFXLines << QStringLiteral("<STMTTRN>");
    const bool isCheck = IsCheck(*T, m_options);
    TransactionItemToOFX(OFXLines, QStringLiteral("<TRNTYPE>"),
                         TransactionTypeText(amount, isCheck, m_options.Target));
    TransactionItemToOFX(OFXLines, QStringLiteral("<DTPOSTED>"), OFXDateToStr(T->Date()));
    const QString amountText = FormatAmount(amount);
    TransactionItemToOFX(OFXLines, QStringLiteral("<TRNAMT>"), amountText);

    T->SetCheckNum(RemoveMarkup(T->CheckNum()));
    const TNameAndMemo texts = PrepareNameAndMemo(*this, *T);

    // The element order is the one the OFX DTD prescribes.
    QString reference = T->Reference();
    if (reference.isEmpty()) {
        reference =
            m_options.DeterministicReference
                ? DeterministicReference(*this, T->Date(), amountText, WrittenValue(texts.name))
                : ClockReference();
    }
    TransactionItemToOFX(OFXLines, QStringLiteral("<FITID>"), reference);
    const bool dominio = m_options.Target == TOFXWriterOptions::kDominioContabil;
    if (dominio) {
        TransactionItemToOFX(OFXLines, QStringLiteral("<CHECKNUM>"),
                             DayValueToDateTime(T->Date()).toString(QStringLiteral("yyyyMMdd")) +
                                 QString::number(T->Row()));
    } else if (isCheck) {
        TransactionItemToOFX(OFXLines, QStringLiteral("<CHECKNUM>"), T->CheckNum().left(12));
    }
    TransactionItemToOFX(OFXLines, QStringLiteral("<REFNUM>"), T->Reference2());
    if (!dominio || !texts.memo.startsWith(texts.name)) {
        TransactionItemToOFX(OFXLines, QStringLiteral("<NAME>"), texts.name);
    }
    TransactionItemToOFX(OFXLines, QStringLiteral("<MEMO>"), texts.memo);
    OFXLines << QStringLiteral("</STMTTRN>");
    if (investment) {
        AddOFXTag(OFXLines, QStringLiteral("<SUBACCTFUND>"), QStringLiteral("CASH"), false);
        OFXLines << QStringLiteral("</INVBANKTRAN>");
    }
}

void TOFXWriter::OFXSecurities(QStringList& OFXLines, const QList<TSecurity>& LSecurities) const
{
    OFXLines << QStringLiteral("<SECLISTMSGSRSV1>") << QStringLiteral("<SECLIST>");
    for (const TSecurity& security : LSecurities) {
        OFXLines << QStringLiteral("<MFINFO>") << QStringLiteral("<SECINFO>")
                 << QStringLiteral("<SECID>") << QStringLiteral("<UNIQUEID>") + security.ID
                 << QStringLiteral("<UNIQUEIDTYPE>") + security.TypeID << QStringLiteral("</SECID>")
                 << QStringLiteral("<SECNAME>") + Escape(security.Name.left(255));
        if (!security.Ticker.isEmpty()) {
            OFXLines << QStringLiteral("<TICKER>") + security.Ticker;
        }
        OFXLines << QStringLiteral("</SECINFO>") << QStringLiteral("<MFTYPE>OTHER")
                 << QStringLiteral("</MFINFO>");
    }
    OFXLines << QStringLiteral("</SECLIST>") << QStringLiteral("</SECLISTMSGSRSV1>");
}

void TOFXWriter::AddOFXFooter(QStringList& OFXLines) const
{
    OFXLines << QStringLiteral("</OFX>");
}

QByteArray TOFXWriter::EncodeOFXLines(const QStringList& OFXLines) const
{
    return TTextEncoding::EncodeLines(OFXLines, m_options.Encoding);
}

bool TOFXWriter::SaveOFXLines(const QStringList& OFXLines, const QString& fileName) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(EncodeOFXLines(OFXLines));
    return file.commit();
}

void TOFXWriter::AddOFXTag(QStringList& OFXLines, const QString& OFXTag, const QString& value,
                           bool CloseThisTag) const
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    QString line = OFXTag + trimmed;
    if (CloseThisTag || m_options.CloseAllTags) {
        line += QStringLiteral("</") + OFXTag.mid(1);
    }
    OFXLines << line;
}

void TOFXWriter::TransactionItemToOFX(QStringList& OFXLines, const QString& OFXType,
                                      const QString& OFXValue) const
{
    AddOFXTag(OFXLines, OFXType, WrittenValue(OFXValue), false);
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
        text = TargetDateText(target, date, time);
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
