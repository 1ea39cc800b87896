// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/PayeeCleanup.h"

#include "recognition/DateContext.h"
#include "recognition/IntegerText.h"
#include "recognition/MatchHelper.h"
#include "recognition/TextSearch.h"

#include <QStringList>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A word of the lists below, prepared once: in upper case, with the letters it holds.
struct TSearchWord {
    QString upper;
    quint64 letters = 0;
};

using TSearchWords = std::vector<TSearchWord>;

// The words are ASCII, so upper case keeps their length.
TSearchWord Prepare(const QString& word)
{
    const QString upper = word.toUpper();
    return {upper, LetterMask(upper)};
}

TSearchWords Prepare(const QStringList& words)
{
    TSearchWords prepared;
    prepared.reserve(size_t(words.size()));
    for (const QString& word : words)
        prepared.push_back(Prepare(word));
    return prepared;
}

// Payment-type words and the card numbers, references and dates that follow them. Longer
// phrases stand before the shorter ones they begin with ("VISA DDA PUR AUT" before "VISA DDA
// PUR"), and the month and currency codes come last so that they only take what is left.
const TSearchWords& NoisePhrases()
{
    static const TSearchWords phrases = Prepare(QStringList{
        u"REF NO"_s,
        u"PURCHASE-VISA"_s,
        u"VISA DDA PUR AUT"_s,
        u"VISA DDA REF AUT"_s,
        u"VISA DDA PUR"_s,
        u"VISA DDA REF"_s,
        u"ACH DEPOSIT"_s,
        u"ACH DEBITT"_s,
        u"TELLER DEPOSIT"_s,
        u"MOBILE DEPOSIT"_s,
        u"CASH WITHDRAWAL"_s,
        u"DDA WITHDRAW AUT"_s,
        u"DDA PURCHASE AUT"_s,
        u"VISA DEBIT AUTHORIZATION EXPIRED"_s,
        u"VISA DEBIT AUTHORIZATION"_s,
        u"VISA DEBIT PURCHASE"_s,
        u"VISA DEBIT AUTH REVERSAL EXPIRED"_s,
        u"ONLINE BANKING PAYMENT"_s,
        u"ONLINE BANKING INTERAC PURCHASE"_s,
        u"ONLINE BANKING PURCHASE"_s,
        u"ONLINE BANKING 3RD PARTY DEPOSIT"_s,
        u"ONLINE BANKING THIRD PARTY DEPOSIT"_s,
        u"CONTACTLESS INTERAC PURCHASE"_s,
        u"INTERAC PURCHASE"_s,
        u"DEBIT CARD PURCHASE, AUT"_s,
        u"DEBIT CARD PAYMENT, AUT"_s,
        u"DEBIT CARD PURCHASE"_s,
        u"PENDING DEBIT PIN PURCHASE"_s,
        u"PENDING MOBILE WALLET AUTHORIZATION"_s,
        u"PENDING MOBILE WALLET PURCHASE"_s,
        u"MOBILE PURCHASE SIGN BASED"_s,
        u"MOBILE PURCHASE"_s,
        u"DEBIT POS, AUT"_s,
        u"DIRECT DEPOSIT"_s,
        u"RETURNED MERCHANDISE"_s,
        u"POS PURCHASE RECORD NO"_s,
        u"POS PURCHASE W/PIN RECORD NO"_s,
        u"POS PURCHASE"_s,
        u"CHECK CRD PURCHASE"_s,
        u"RECURRING CARD PURCHASE"_s,
        u"CARD PURCHASE RETURN"_s,
        u"CARD PURCHASE"_s,
        u"PAYPAL TRANSFER"_s,
        u"ONLINE TRANSFER FROM"_s,
        u"ONLINE TRANSFER TO"_s,
        u"ONLINE TRANSFER"_s,
        u"ONLINE PURCHASE"_s,
        u"RECURRING TRANSFER FROM"_s,
        u"RECURRING TRANSFER TO"_s,
        u"ONLINE WIRE TRANSFER VIA"_s,
        u"KARTU DEBIT"_s,
        u"TRSF E-BANKING DB"_s,
        u"REF. NO."_s,
        u"ABM DEPOSIT"_s,
        u"ABM WITHDRAWAL"_s,
        u"XXXXXX"_s,
        u"DBT CRD"_s,
        u"CARD NO"_s,
        u"DEPOSIT"_s,
        u"MACH ID"_s,
        u"CHECKCARD"_s,
        u"NO."_s,
        u"AUT"_s,
        u"AT "_s,
        u"JAN"_s,
        u"FEB"_s,
        u"MAR"_s,
        u"APR"_s,
        u"MAY"_s,
        u"JUN"_s,
        u"JUL"_s,
        u"AUG"_s,
        u"SEP"_s,
        u"OCT"_s,
        u"NOV"_s,
        u"DEC"_s,
        u"EUR"_s,
        u"MYR"_s,
        u"GBP"_s,
        u"KRW"_s,
        u"USD"_s,
        u"AUD"_s,
        u"?MCC="_s,
        u"REF"_s,
    });
    return phrases;
}

// Payment-type words removed wherever they stand, after the noise phrases.
const TSearchWords& PaymentTypeWords()
{
    static const TSearchWords words = Prepare(QStringList{
        u"VISA DDA REF AUT"_s,
        u"VISA DDA PUR AUT"_s,
        u"VISA DDA PUR"_s,
        u"DDA PURCHASE AUT"_s,
        u"DDA WITHDRAW AUT"_s,
        u"DDA WITHDRAW"_s,
        u"DDA PURCHASE"_s,
        u"CCD DEBIT"_s,
        u"WITHDRAWAL DEBIT CARD VISA CHECK"_s,
        u"RECURRING WITHDRAWAL"_s,
        u"CCD DEPOSIT"_s,
        u"CCD DEBIT"_s,
        u"ACH DEBIT"_s,
        u"ACH CREDIT"_s,
        u"POS DEBIT"_s,
        u"ACH ELECTRONIC DEBIT"_s,
        u"ACH ELECTRONIC CREDIT"_s,
        u"Bill Payment"_s,
        u"Incoming wire Transfer"_s,
        u"Incoming Wire Transactions"_s,
        u"Wire From"_s,
        u"ELECTRONIC PMT-WEB"_s,
        u"eTransfer Debit"_s,
        u"Store Purchase"_s,
        u"DEBIT CARD PURCHASE"_s,
        u"CARD PURCHASE RETURN"_s,
        u"CARD PURCHASE"_s,
        u"DEBIT PIN PURCHASE"_s,
        u"ACH PMT"_s,
        u"Pending DEBIT PURCHASE"_s,
        u"DIRECT DEBIT"_s,
        u"PENDING AUTHORIZATION"_s,
        u"PENDING DEBIT PIN PURCHASE"_s,
        u"PENDING PIN PURCHASE"_s,
        u"PENDING MOBILE WALLET AUTHORIZATION"_s,
        u"ACB CREDIT"_s,
        u"IBANK PAYMENT TO ABSA BANK"_s,
        u"LOAN PAYMENT"_s,
        u"CREDIT TRANSFER"_s,
        u"PAYMENT RECEIVED"_s,
        u"PAYMENT FROM"_s,
        u"PAYMENT TO"_s,
        u"CHECKCARD"_s,
        u"CKCD"_s,
        u"XXXX"_s,
        u"DEBIT"_s,
        u"CARD"_s,
    });
    return words;
}

const TSearchWords& PaymentPhrases()
{
    static const TSearchWords phrases = Prepare(QStringList{
        u"On-line Banking bill payment to"_s,
        u"DIRECT DEBIT PAYMENT TO"_s,
        u"BILL PAYMENT TO"_s,
        u"TRANSFER REFERENCE"_s,
        u"CARD PAYMENT TO"_s,
        u"BILL PAYMENT VIA FASTER PAYMENT TO"_s,
        u"Direct Debit to"_s,
        u"Credit Payment to"_s,
        u"Debit Card Purchase at"_s,
        u"Debit Card Purchase,"_s,
        u"Online Bill Payment,"_s,
        u"^"_s,
    });
    return phrases;
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Upper case character by character, so that positions found in it hold in the original.
QString UpperKeepingLength(const QString& s)
{
    QString upper = s;
    for (QChar& c : upper) {
        // Most characters are ASCII, where the case table need not be asked.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
        else if (c.unicode() >= 128)
            c = c.toUpper();
    }
    return upper;
}

// Removes words from a text ignoring case, as QString::remove(word, Qt::CaseInsensitive) does.
// Qt's search folds the case of every character it compares, and memos are tried against dozens
// of words; an ASCII memo instead keeps an upper-case copy of the same length, searched exactly
// once its letters show that the word may occur. A text holding other characters keeps Qt's
// search: Unicode folding matches more than ASCII case does (U+212A KELVIN SIGN matches "k").
class TCaselessRemover {
public:
    explicit TCaselessRemover(QString& text) : m_text(text), m_letters(LetterMask(text))
    {
        if (IsAscii())
            m_upper = UpperKeepingLength(text);
    }

    void Remove(const TSearchWord& word)
    {
        if (!IsAscii())
            m_text.remove(word.upper, Qt::CaseInsensitive);
        else if (MayHold(m_letters, word.letters))
            RemoveFromBoth(word.upper);
    }

private:
    // LetterMask's top bit stands for the characters above ASCII.
    bool IsAscii() const { return m_letters >> 63 == 0; }

    // Every occurrence found from left to right goes; the text that closes up behind one is not
    // searched again.
    void RemoveFromBoth(QStringView word)
    {
        const qsizetype size = m_upper.size();
        qsizetype next = FindText(m_upper, word);
        if (next < 0)
            return;
        QChar* text = m_text.data();
        QChar* upper = m_upper.data();
        qsizetype kept = next;
        while (next < size) {
            const qsizetype found = FindText(QStringView(m_upper).sliced(next), word);
            const qsizetype end = found < 0 ? size : next + found;
            std::copy(text + next, text + end, text + kept);
            std::copy(upper + next, upper + end, upper + kept);
            kept += end - next;
            next = end + word.size();
        }
        m_text.truncate(kept);
        m_upper.truncate(kept);
    }

    QString& m_text;
    // Once words are gone the text may hold fewer letters than these, never more.
    const quint64 m_letters;
    QString m_upper;
};

// Whether s[i] still belongs to the reference following a noise phrase: "#1234 5678",
// "12/05 10:30A ", " X1234". The two letter rules never take the first character after the phrase.
bool BelongsToReference(const QString& s, qsizetype i, bool firstAfterPhrase)
{
    const QChar c = s[i];
    if (IsDigit(c) || QStringView(u" #,-./:").contains(c))
        return true;
    if (firstAfterPhrase)
        return false;
    const QChar before = s[i - 1];
    const QChar after = i + 1 < s.size() ? s[i + 1] : QChar();
    if (QStringView(u"APap").contains(c) && before != u' ' && after == u' ')
        return true;                                         // "10:30A ": a clock time's A/P
    return c.isLetter() && before == u' ' && IsDigit(after); // " X1234": a lettered number
}

// "POS PURCHASE 1234 5678 STARBUCKS": the phrase and the reference after it become one space.
// A phrase with no reference after it stays.
void RemovePhraseWithReference(QString& s, QString& upper, const QString& phrase)
{
    const qsizetype at = FindText(upper, phrase);
    if (at < 0)
        return;
    const qsizetype start = at + phrase.size();
    qsizetype end = start;
    while (end < s.size() && BelongsToReference(s, end, end == start))
        ++end;
    if (end == start)
        return;
    if (QStringView(upper).mid(end, 3) == u"AT ")
        end += 3;
    s.replace(at, end - at, u" "_s);
    upper.replace(at, end - at, u" "_s);
}

void RemovePaymentTypeWords(QString& s)
{
    static const TKeywordList purchases(u"\"PURCHASES\""_s);
    static const TSearchWord purchase = Prepare(u"PURCHASE"_s);
    static const TSearchWords directions =
        Prepare(QStringList{u"OUTWARD"_s, u"INWARD"_s, u"RECEIVED"_s, u")))"_s});
    s.remove(u'*');
    TCaselessRemover remover(s);
    for (const TSearchWord& word : PaymentTypeWords())
        remover.Remove(word);
    if (!TMatchHelper::Match(s, purchases, false, false))
        remover.Remove(purchase);
    for (const TSearchWord& word : directions)
        remover.Remove(word);
}

bool IsReferenceChar(QChar c)
{
    return IsDigit(c) || c == u'-' || c == u'/';
}

bool IsWordSeparator(QChar c)
{
    return c == u' ' || c == u',';
}

// "STARBUCKS 1234 SEATTLE 98101-1234": reference numbers after the first word go. In each word
// the stretch from its first to its last digit, "-" or "/" is removed when at least three long,
// or whatever its length when it ends the text. The first word is the name ("7-ELEVEN").
void RemoveReferenceNumbers(QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && !IsWordSeparator(s[i]))
        ++i;
    while (i < s.size()) {
        while (i < s.size() && IsWordSeparator(s[i]))
            ++i;
        qsizetype end = i;
        while (end < s.size() && !IsWordSeparator(s[end]))
            ++end;
        qsizetype first = i;
        while (first < end && !IsReferenceChar(s[first]))
            ++first;
        qsizetype last = end - 1;
        while (last >= first && !IsReferenceChar(s[last]))
            --last;
        if (first < end && (last - first + 1 >= 3 || last == s.size() - 1)) {
            s.remove(first, last - first + 1);
            end -= last - first + 1;
        }
        i = end;
    }
}

QString TidySpacesAndDashes(QString s)
{
    s.replace(u',', u' ');
    s = s.trimmed();
    while (s.startsWith(u'-'))
        s.remove(0, 1);
    while (s.contains(u"  "))
        s.replace(u"  "_s, u" "_s);
    s = s.trimmed();
    if (s.endsWith(u'-'))
        s.chop(1);
    return s.trimmed();
}

// The stage's result, or the last good value when the stage left nothing.
QString KeepOrFallBack(const QString& s, const QString& fallback)
{
    const QString trimmed = s.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

} // namespace

QString RemovePaymentPhrases(const QString& s, TDateContext& dates)
{
    QString t = s;
    TCaselessRemover remover(t);
    for (const TSearchWord& phrase : PaymentPhrases())
        remover.Remove(phrase);
    t.replace(u'#', u' ');
    t = t.trimmed();

    // "01/05/2021 BILL PAYMENT TO ACME"
    const qsizetype space = t.indexOf(u' ');
    if (space >= 8 && dates.IsDate(t.left(space)))
        t.remove(0, space + 1);
    // "ACME INC 01/05/2021"
    if (s.size() >= 12 && t.size() >= 11 && t[t.size() - 11] == u' ' && dates.IsDate(t.right(10)))
        t.chop(11);
    return t.trimmed();
}

QString ExtractPayee(const QString& memo, TDateContext& dates)
{
    QString s = RemovePaymentPhrases(NormalizeSymbols(memo), dates);
    if (s.isEmpty())
        return memo;
    // "LOAN PAYMENT NO 12": nothing but the loan number would survive.
    QString fallback = memo.toUpper().startsWith(u"LOAN PAYMENT NO") ? memo : s;

    QString upper = UpperKeepingLength(s);
    // Removals only take letters away, so the letters found first rule out phrases throughout.
    const quint64 letters = LetterMask(upper);
    for (const TSearchWord& phrase : NoisePhrases()) {
        if (MayHold(letters, phrase.letters))
            RemovePhraseWithReference(s, upper, phrase.upper);
    }
    s = fallback = KeepOrFallBack(s, fallback);

    RemovePaymentTypeWords(s);
    s = fallback = KeepOrFallBack(s, fallback);

    if (s.startsWith(u"AT "))
        s.remove(0, 3);
    if (s.startsWith(u','))
        s.remove(0, 1);
    RemoveReferenceNumbers(s);
    s = TidySpacesAndDashes(s);
    return s.isEmpty() ? fallback : s;
}

QString ExtractCheckNumber(const QString& s)
{
    QString t = s.toUpper();
    // "PAYMENT FOR CHECK 12": the check is what was paid, not this transaction's number.
    if (t.contains(u" FOR CHE"))
        return QString();
    static const TSearchWords numberWords =
        Prepare(QStringList{u"NUMBER"_s, u"NBR"_s, u"NUM"_s, u"NO"_s});
    // Replacing words by a space only takes letters away.
    const quint64 letters = LetterMask(t);
    for (const TSearchWord& word : numberWords) {
        if (MayHold(letters, word.letters))
            t.replace(word.upper, u" "_s);
    }
    for (const QChar mark : QStringView(u".,#:-/"))
        t.replace(mark, u' ');

    QString result;
    for (const QStringView word : {u"CHECK", u"CHEQUE", u"CHQ", u"CHK"}) {
        const qsizetype at = FindText(t, word);
        if (at < 0)
            continue;
        t = t.mid(at + word.size()).trimmed();
        const QString candidate = t.section(u' ', 0, 0);
        if (ReadIntegerOr(candidate, 0) != 0) {
            result = candidate;
            break;
        }
    }
    return CleanCheckNumber(result);
}

QString CleanCheckNumber(const QString& s)
{
    QString t = s.trimmed();
    t.remove(u'*');
    t.remove(u" T"_s, Qt::CaseInsensitive);
    for (const QChar mark : {QChar(u'^'), QChar(u'<'), QChar(u'>'), QChar(u'|'), QChar(0x2022)})
        t.remove(mark);
    return t.trimmed();
}

QString StripDigitsAndSeparators(const QString& s)
{
    QString t;
    t.reserve(s.size());
    for (const QChar c : s) {
        if (!IsDigit(c) && !QStringView(u"-/,. ").contains(c))
            t += c;
    }
    return t;
}

int PayeeNoisePhraseCount()
{
    return int(NoisePhrases().size());
}
