// SPDX-License-Identifier: AGPL-3.0-or-later
#include "readers/OFXParser.h"

#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/SecurityRegistry.h"
#include "readers/ReadNotes.h"
#include "readers/TextFileReader.h"
#include "recognition/AmountHelper.h"
#include "recognition/DayValue.h"
#include "recognition/RegionalSettings.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cmath>
#include <deque>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace {

// Investment transaction aggregates; a tag whose name occurs in this text opens a transaction.
const QString InvestmentActions = QStringLiteral(
    "BUYDEBT,BUYMF,BUYOPT,BUYOTHER,BUYSTOCK,CLOSUREOPT,INCOME,INVEXPENSE,JRNLFUND,JRNLSEC,"
    "MARGININTEREST,REINVEST,RETOFCAP,SELLDEBT,SELLMF,SELLOPT,SELLOTHER,SELLSTOCK,SPLIT,TRANSFER");

const QString CDataStart = QStringLiteral("<![CDATA[");
const QString CDataEnd = QStringLiteral("]]>");
const QString CommentStart = QStringLiteral("<!--");
const QString CommentEnd = QStringLiteral("-->");

void UpperCaseInPlace(QString& text)
{
    for (QChar& c : text) {
        if (c.unicode() > 0x7F) {
            text = std::move(text).toUpper();
            return;
        }
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - (u'a' - u'A'));
        }
    }
}

bool IsNameCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'#';
}

// The character of an entity name ("amp", "#39", "#x41"); 0 for a name neither the OFX (SGML)
// nor the XML rules define. Banks write names in capitals too ("&AMP;").
char32_t EntityCharacter(QStringView name)
{
    static const std::pair<QLatin1String, char32_t> named[] = {
        {QLatin1String("amp"), U'&'},   {QLatin1String("lt"), U'<'},
        {QLatin1String("gt"), U'>'},    {QLatin1String("quot"), U'"'},
        {QLatin1String("apos"), U'\''}, {QLatin1String("nbsp"), U'\u00A0'}};
    if (!name.startsWith(u'#')) {
        for (const auto& [entity, character] : named) {
            if (name.compare(entity, Qt::CaseInsensitive) == 0) {
                return character;
            }
        }
        return 0;
    }
    const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
    const QStringView digits = name.sliced(hex ? 2 : 1);
    bool ok = false;
    const uint code = digits.size() <= 8 ? digits.toUInt(&ok, hex ? 16 : 10) : 0;
    // No sign, space or prefix: toUInt would take them.
    ok = ok && std::all_of(digits.begin(), digits.end(), [hex](QChar c) {
             return (c >= u'0' && c <= u'9') ||
                    (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
         });
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return code;
}

// `text` with its entity references replaced by their characters: "&lt;", "&#39;", "&#x41;",
// and, as SGML allows, without the ";" before a character that cannot continue the name
// ("&amp Co"). A reference to no known character stays as it is ("AT&T", "&foo;").
QString DecodeEntities(QStringView text)
{
    qsizetype ampersand = text.indexOf(u'&');
    if (ampersand < 0) {
        return text.toString();
    }
    QString decoded;
    decoded.reserve(text.size());
    qsizetype done = 0;
    while (ampersand >= 0) {
        qsizetype end = ampersand + 1;
        while (end < text.size() && IsNameCharacter(text[end]) && end - ampersand <= 10) {
            ++end;
        }
        const char32_t character = EntityCharacter(text.sliced(ampersand + 1, end - ampersand - 1));
        if (character != 0) {
            decoded.append(text.sliced(done, ampersand - done));
            const char32_t pair[] = {character};
            decoded.append(QString::fromUcs4(pair, 1));
            done = end < text.size() && text[end] == u';' ? end + 1 : end;
        }
        ampersand = text.indexOf(u'&', ampersand + 1);
    }
    decoded.append(text.sliced(done));
    return decoded;
}

// The not yet tokenised rest of the file: trimmed lines appended without separators, taken from
// the source one at a time as the tokens need them. Reading goes through a position instead of
// cutting the text, so a whole file on one line is read in linear time.
class TTokenBuffer {
public:
    // The source's first line is looked at at once: whether lines remain is known before they
    // are asked for.
    explicit TTokenBuffer(TLineSource& lines) : m_lines(lines) { Advance(); }

    // Skips the lines before the first one holding "<OFX>" (else "<OFC>") and keeps what follows
    // the start tag; the tag that closes the body, empty when there is none.
    QLatin1String FindBody()
    {
        struct TBody {
            QLatin1String start, end;
        };
        static const TBody bodies[] = {{QLatin1String("<OFX>"), QLatin1String("</OFX>")},
                                       {QLatin1String("<OFC>"), QLatin1String("</OFC>")}};
        for (; m_hasLine; Advance()) {
            for (const TBody& body : bodies) {
                const qsizetype at = m_line.indexOf(body.start);
                if (at >= 0) {
                    m_lineStarts.push_back({0, m_lineNumber});
                    m_buffer = m_line.sliced(at + body.start.size()).trimmed().toString();
                    Advance();
                    return body.end;
                }
            }
        }
        return {};
    }

    bool ReadLine()
    {
        if (!m_hasLine) {
            return false;
        }
        m_lineStarts.push_back({m_buffer.size(), m_lineNumber});
        m_buffer += m_line.trimmed();
        Advance();
        return true;
    }

    // The line of the file (from 1) the last tag stands on.
    int TagLine() const { return m_tagLine; }

    bool Exhausted() const { return !m_hasLine && m_pos >= m_buffer.size(); }

    // The next tag, "<" to ">" upper-cased; text before it, a stray ">", comments and processing
    // instructions are passed over.
    bool NextTag(QString& tag)
    {
        for (;;) {
            const qsizetype open = FindMarkup(m_pos);
            if (open < 0) {
                m_pos = m_buffer.size();
                return false;
            }
            if (SkipComment(open)) {
                continue;
            }
            const qsizetype close = FindFrom(u">", open);
            if (close < 0) {
                m_pos = m_buffer.size();
                return false;
            }
            m_pos = close + 1;
            m_tagLine = LineAt(open);
            // Refilled in place: one tag is read per token, millions in a large file.
            tag.resize(0);
            tag.append(QStringView(m_buffer).sliced(open, close - open + 1));
            UpperCaseInPlace(tag);
            return true;
        }
    }

    // The text up to the next tag, trimmed, its entity references decoded; a CDATA section counts
    // as text, taken as it stands, and a comment within the text is left out. Where the text goes
    // on from one line of the file to the next, the line break reads as a space.
    QString NextValue()
    {
        QString value;
        // Whether the text has no CDATA section or comment within it.
        bool plain = true;
        for (;;) {
            const qsizetype start = m_pos;
            const qsizetype open = FindMarkup(m_pos);
            m_pos = open < 0 ? m_buffer.size() : open;
            // Asked before the text is looked at: seeing whether a CDATA section starts may read
            // the next line into the buffer, which moves it.
            const bool cdata = open >= 0 && StartsWith(CDataStart);
            const bool comment = open >= 0 && !cdata && IsComment(open);
            const QStringView text = TextBetween(start, m_pos);
            if (!cdata && !comment) {
                return plain ? DecodeEntities(text.trimmed())
                             : value.append(DecodeEntities(text)).trimmed();
            }
            plain = false;
            value += DecodeEntities(text);
            if (comment) {
                SkipComment(open);
                continue;
            }
            const qsizetype contentStart = open + CDataStart.size();
            const qsizetype end = FindFrom(CDataEnd, contentStart);
            const qsizetype contentEnd = end < 0 ? m_buffer.size() : end;
            value += QStringView(m_buffer).sliced(contentStart, contentEnd - contentStart);
            m_pos = end < 0 ? m_buffer.size() : end + CDataEnd.size();
        }
    }

    // Drops the consumed front of the buffer once it is the larger part. Called between tokens
    // only, so that positions stay valid while one token is read.
    void Compact()
    {
        if (m_pos > 65536 && m_pos * 2 > m_buffer.size()) {
            // Moved to the front of the same memory: removing the front would only move the
            // text's start, and the next lines appended would then need new memory.
            std::copy(m_buffer.cbegin() + m_pos, m_buffer.cend(), m_buffer.begin());
            m_buffer.truncate(m_buffer.size() - m_pos);
            for (TLineStart& start : m_lineStarts) {
                start.position -= m_pos;
            }
            m_pos = 0;
        }
    }

private:
    // The next line of the source; the one before has been copied or passed over.
    void Advance()
    {
        m_hasLine = m_lines.Next(m_line);
        m_lineNumber += m_hasLine ? 1 : 0;
    }

    // The line holding buffer position `position`, which no earlier question passed.
    int LineAt(qsizetype position)
    {
        while (m_lineStarts.size() > 1 && m_lineStarts[1].position <= position) {
            m_lineStarts.pop_front();
        }
        return m_lineStarts.empty() ? 0 : m_lineStarts.front().line;
    }

    // Finds `what` at or after `from`, reading further lines while it is missing.
    qsizetype FindFrom(QStringView what, qsizetype from)
    {
        for (;;) {
            const qsizetype at = what.size() == 1 ? m_buffer.indexOf(what.front(), from)
                                                  : m_buffer.indexOf(what, from);
            if (at >= 0) {
                return at;
            }
            from = std::max(from, m_buffer.size() - what.size() + 1);
            if (!ReadLine()) {
                return -1;
            }
        }
    }

    // Whether the buffer at m_pos starts with `what`, which may go on on the next line.
    bool StartsWith(QStringView what)
    {
        while (m_buffer.size() - m_pos < what.size() &&
               what.startsWith(QStringView(m_buffer).sliced(m_pos)) && ReadLine()) {
        }
        return QStringView(m_buffer).sliced(m_pos).startsWith(what);
    }

    // Whether the "<" at `at` starts markup: a tag ("<NAME>", "</NAME>"), a comment, a
    // declaration or a processing instruction. Before a space, a digit or a sign it is text
    // ("A < B"), as SGML has it.
    bool StartsMarkup(qsizetype at)
    {
        while (at + 1 >= m_buffer.size() && ReadLine()) {
        }
        if (at + 1 >= m_buffer.size()) {
            // The file's last character.
            return true;
        }
        const QChar c = m_buffer[at + 1];
        return c.isLetter() || c == u'/' || c == u'!' || c == u'?';
    }

    // The first "<" at or after `from` that starts markup; -1 when none follows.
    qsizetype FindMarkup(qsizetype from)
    {
        for (;;) {
            const qsizetype at = FindFrom(u"<", from);
            if (at < 0 || StartsMarkup(at)) {
                return at;
            }
            from = at + 1;
        }
    }

    bool IsComment(qsizetype at)
    {
        const qsizetype pos = std::exchange(m_pos, at);
        const bool comment = StartsWith(CommentStart) || StartsWith(u"<?");
        m_pos = pos;
        return comment;
    }

    // Moves past the comment ("<!-- -->") or processing instruction ("<?pi?>") at `at`; false
    // when something else stands there.
    bool SkipComment(qsizetype at)
    {
        if (!IsComment(at)) {
            return false;
        }
        const bool comment = m_buffer[at + 1] == u'!';
        const qsizetype end =
            comment ? FindFrom(CommentEnd, at + CommentStart.size()) : FindFrom(u">", at);
        m_pos = end < 0 ? m_buffer.size() : end + (comment ? CommentEnd.size() : 1);
        return true;
    }

    // The text from `start` to `end`, with a space where one line of the file ends and the next
    // begins; valid until the buffer changes.
    QStringView TextBetween(qsizetype start, qsizetype end)
    {
        const QStringView text = QStringView(m_buffer).sliced(start, end - start);
        const auto within = [start, end](const TLineStart& line) {
            return line.position > start && line.position < end;
        };
        // The line starts ascend, and the lines read ahead can be many: searched, not walked.
        auto line = std::upper_bound(
            m_lineStarts.cbegin(), m_lineStarts.cend(), start,
            [](qsizetype position, const TLineStart& l) { return position < l.position; });
        if (line == m_lineStarts.cend() || !within(*line)) {
            return text;
        }
        m_joined.resize(0);
        for (; line != m_lineStarts.cend() && within(*line); ++line) {
            m_joined += QStringView(m_buffer).sliced(start, line->position - start);
            if (!m_joined.isEmpty() && !m_joined.endsWith(u' ')) {
                m_joined += u' ';
            }
            start = line->position;
        }
        m_joined += QStringView(m_buffer).sliced(start, end - start);
        return m_joined;
    }

    // Where a line of the file starts in the buffer; lines before the position read are dropped
    // as tags are found.
    struct TLineStart {
        qsizetype position;
        int line;
    };

    TLineSource& m_lines;
    // The source's current line, not yet in the buffer, and its number.
    QStringView m_line;
    int m_lineNumber = 0;
    bool m_hasLine = false;
    QString m_buffer;
    qsizetype m_pos = 0;
    std::deque<TLineStart> m_lineStarts;
    // A text that goes on over lines, joined.
    QString m_joined;
    int m_tagLine = 0;
};

// A number or a date as the file gives it, with where it stands: what does not read is told with
// its line and tag.
struct TCapturedValue {
    QString text;
    int line = 0; // 0: not given
    QLatin1String tag;
};

struct TCapturedTransaction {
    QString type, fitid, name, memo, checkNum, refNum, currencySymbol, uniqueID, uniqueIDType;
    QString optionSellType, optionBuyType, action;
    TCapturedValue posted, user, settle, trade, amount, currencyRate, units, unitPrice, markup;
    TCapturedValue commission, fees;
    // The opening tag and its line; whether any field followed it.
    QString opening;
    int line = 0;
    bool given = false;
};

struct TCapturedSecurity {
    QString uniqueID, idType, name, ticker;
};

struct TCapturedStatus {
    QString code, severity, message;
};

// Whether the token `tag` is `name`. Every token is held against dozens of tag names: lengths
// compared first and characters in place tell them apart at little cost.
bool Is(const QString& tag, QLatin1String name)
{
    if (tag.size() != name.size()) {
        return false;
    }
    const QChar* characters = tag.constData();
    const char* letters = name.latin1();
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (characters[i].unicode() != static_cast<uchar>(letters[i])) {
            return false;
        }
    }
    return true;
}

QStringView TagName(const QString& tag)
{
    return QStringView(tag).sliced(1, tag.size() - 2);
}

// Whether `name` occurs in the action list. Looked up in the prepared substrings of the entries
// (views into the list, so a token is looked up without making a string of it), since it is
// asked for every token; a name with a comma spans entries and is searched.
bool IsInvestmentAction(QStringView name)
{
    static const std::unordered_set<std::u16string_view> substrings = [] {
        std::unordered_set<std::u16string_view> set;
        const QStringView list(InvestmentActions);
        const std::u16string_view actions(list.utf16(), size_t(list.size()));
        size_t entryStart = 0;
        while (entryStart < actions.size()) {
            const size_t entryEnd = std::min(actions.find(u',', entryStart), actions.size());
            for (size_t from = entryStart; from < entryEnd; ++from) {
                for (size_t length = 1; from + length <= entryEnd; ++length) {
                    set.insert(actions.substr(from, length));
                }
            }
            entryStart = entryEnd + 1;
        }
        return set;
    }();
    // The pairs of neighbouring characters of the list: a name with a pair the list lacks is no
    // part of it, which tells nearly every tag at its first pairs without a look-up.
    static const std::bitset<128 * 128> pairs = [] {
        std::bitset<128 * 128> set;
        for (qsizetype i = 1; i < InvestmentActions.size(); ++i) {
            set.set(InvestmentActions[i - 1].unicode() * 128 + InvestmentActions[i].unicode());
        }
        return set;
    }();
    for (qsizetype i = 1; i < name.size(); ++i) {
        const char16_t first = name[i - 1].unicode();
        const char16_t second = name[i].unicode();
        if (first >= 128 || second >= 128 || !pairs.test(first * 128 + second)) {
            return false;
        }
    }
    const std::u16string_view key(name.utf16(), size_t(name.size()));
    if (key.empty()) {
        return false;
    }
    return key.find(u',') != key.npos ? InvestmentActions.contains(name) : substrings.contains(key);
}

// A number as OFX writes one: a sign, digits and at most one decimal mark, "." or ",", which the
// format allows alike ("1,234" is 1.234); no thousands separator, no exponent.
bool ReadOFXNumber(QStringView text, double& value)
{
    char ascii[64] = {};
    qsizetype size = 0;
    bool digits = false;
    bool mark = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char c = text[i].unicode() < 0x80 ? char(text[i].unicode()) : '\0';
        if (i == 0 && (c == '+' || c == '-')) {
            if (c == '+') {
                continue;
            }
        } else if (c == '.' || c == ',') {
            if (std::exchange(mark, true)) {
                return false;
            }
            c = '.';
        } else if (c >= '0' && c <= '9') {
            digits = true;
        } else {
            return false;
        }
        if (size == qsizetype(sizeof ascii)) {
            return false;
        }
        ascii[size++] = c;
    }
    const auto [end, error] = std::from_chars(ascii, ascii + size, value);
    return digits && error == std::errc() && end == ascii + size;
}

// Digits grouped by thousands, the other mark for the decimals ("1,234.56", "1.234,56",
// "1 234,56", "1'234.56").
bool IsGroupedNumber(QStringView text)
{
    static const QRegularExpression grouped(
        QStringLiteral("^\\d{1,3}(?:(?:,\\d{3})+(?:\\.\\d+)?|(?:\\.\\d{3})+(?:,\\d+)?|"
                       "(?:[ \\x{A0}']\\d{3})+(?:[.,]\\d+)?)$"));
    return grouped.match(text.toString()).hasMatch();
}

// An amount printed as statements print them rather than written as OFX writes it ("1,234.56",
// "(5.00)", "100.00 CR"), when its digits stand together as one number: "1R2.00" and "1,,2" are
// no amount. CR (a credit, money in) and DR (a debit, money out) give its sign.
bool ReadPrintedAmount(const QString& text, double& value)
{
    QString rest = text.trimmed();
    QString number;
    const int sign = CreditDebitMark(rest, number);
    if (sign != 0) {
        rest = number;
    }
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto first = std::find_if(rest.cbegin(), rest.cend(), isDigit);
    if (first == rest.cend()) {
        return false;
    }
    const auto last = std::find_if(rest.crbegin(), rest.crend(), isDigit).base();
    const QStringView digits(first, last);
    double ignored = 0;
    if (!ReadOFXNumber(digits, ignored) && !IsGroupedNumber(digits)) {
        return false;
    }
    if (!TryStrToAmount(rest, value, false)) {
        return false;
    }
    if (sign != 0) {
        value = sign * std::abs(value);
    }
    return true;
}

double DateOrElse(double date, double fallback)
{
    return date != 0.0 ? date : fallback;
}

// One run of the reader over one file.
class TOFXReaderRun {
public:
    TOFXReaderRun(const QString& fileName, TAccountRegistry& accounts,
                  TSecurityRegistry& securities, const TLoadCallback& load,
                  const TImportItemCallback& view)
        : m_fileName(QFileInfo(fileName).fileName()), m_registry(accounts),
          m_securities(securities), m_load(load), m_view(view)
    {
    }

    TOFXReadResult Run(TLineSource& lines)
    {
        Progress(0, 0);
        TTokenBuffer buffer(lines);
        m_bodyEnd = buffer.FindBody();
        if (!m_bodyEnd.isEmpty()) {
            ReadTokens(buffer);
            // A row read after its statement closed, still open at the end.
            if (m_inTransaction && !m_inStatement && !m_stopped) {
                Emit();
            }
            CheckEnd();
        } else {
            m_errors << QStringLiteral("The file holds no OFX data: it has no <OFX> start tag.");
        }
        Deliver();
        if (m_account && !m_account->HasTransactions()) {
            ForgetAccount();
        }
        Progress(2, 0);
        return {m_count, m_errors, m_notes, m_institution, m_statements};
    }

private:
    bool Progress(int mode, int progress) const { return !m_load || m_load(mode, progress); }

    void ReadTokens(TTokenBuffer& buffer)
    {
        QString tag;
        while (!buffer.Exhausted()) {
            if (!Progress(1, m_count)) {
                m_stopped = true;
                return;
            }
            buffer.Compact();
            buffer.ReadLine();
            if (!buffer.NextTag(tag)) {
                continue;
            }
            m_tagLine = buffer.TagLine();
            DropAttributes(tag);
            m_bodyClosed = m_bodyClosed || Is(tag, m_bodyEnd);
            const QString value = buffer.NextValue();
            // An aggregate opening while another is open completes the open one first, then is
            // looked at again: SGML files leave closing tags out.
            while (Examine(tag, value)) {
            }
        }
    }

    // An element written with attributes, as XML allows and OFX does not ("<STMTTRN ID="1">"),
    // is read as the element.
    void DropAttributes(QString& tag)
    {
        if (tag.size() < 3 || !(tag[1].isLetter() || tag[1] == u'/')) {
            return;
        }
        const auto space =
            std::find_if(tag.cbegin(), tag.cend(), [](QChar c) { return c <= u' '; });
        if (space == tag.cend()) {
            return;
        }
        const QString element = QStringView(tag.cbegin(), space).toString() + u'>';
        m_notes.Add(m_tagLine, QStringLiteral("%1 read as %2 (OFX elements have no attributes)")
                                   .arg(TReadNotes::Quoted(tag), element));
        tag = element;
    }

    // A file cut short loses what follows the cut, the transaction it cuts included: the
    // transactions before it stay, and the user is told.
    void CheckEnd()
    {
        if (m_stopped) {
            return;
        }
        const bool statementOpen = m_inStatement && !(m_statementIsList && m_listClosed);
        if (!statementOpen && m_bodyClosed) {
            return;
        }
        const QString read = m_count == 1
                                 ? QStringLiteral("1 transaction was read")
                                 : QStringLiteral("%1 transactions were read").arg(m_count);
        m_errors << (statementOpen
                         ? QStringLiteral("the file ends before its statement closes; %1").arg(read)
                         : QStringLiteral("the file ends before its closing %1 tag; %2")
                               .arg(m_bodyEnd, read));
    }

    // Returns true when the token is to be looked at again.
    bool Examine(const QString& tag, const QString& value)
    {
        ExamineSecurityList(tag, value);
        ExamineStatus(tag, value);
        // The institution the sign-on names, before any statement: what the file says it is from.
        if (!m_inStatement && Is(tag, QLatin1String("<ORG>")) && m_institution.isEmpty()) {
            m_institution = value;
        }
        if (IsStatementOpening(tag)) {
            return OpenStatement(tag);
        }
        if (!m_inStatement) {
            if (m_inTransaction) {
                return ExamineTransactionTag(tag, value);
            }
            if (IsRowOpening(tag)) {
                return ReadStrayRow(tag, value);
            }
            if (m_account && !m_account->HasTransactions()) {
                ForgetAccount();
            }
            return false;
        }
        if (IsStatementClosing(tag)) {
            CloseStatement();
            ResumeInterrupted(tag);
            return false;
        }
        m_listClosed = m_listClosed || Is(tag, QLatin1String("</BANKTRANLIST>"));
        ExamineAccountTag(tag, value);
        return ExamineTransactionTag(tag, value);
    }

    void ExamineSecurityList(const QString& tag, const QString& value)
    {
        if (Is(tag, QLatin1String("<SECLIST>"))) {
            m_inSecurityList = true;
            m_security = {};
        } else if (Is(tag, QLatin1String("<SECINFO>"))) {
            m_registerPending = false;
        } else if (Is(tag, QLatin1String("</SECINFO>"))) {
            m_registerPending = true;
        } else if (Is(tag, QLatin1String("</SECLIST>"))) {
            m_inSecurityList = false;
            m_registerPending = true;
        } else if (m_inSecurityList) {
            CaptureSecurityField(tag, value);
        }
        if (m_registerPending) {
            if (!m_security.uniqueID.isEmpty()) {
                m_securities.RegisterSecurity(m_security.uniqueID, m_security.idType,
                                              m_security.name, m_security.ticker);
            }
            m_security = {};
            m_registerPending = false;
        }
    }

    void CaptureSecurityField(const QString& tag, const QString& value)
    {
        if (Is(tag, QLatin1String("<UNIQUEID>"))) {
            m_security.uniqueID = value;
        } else if (Is(tag, QLatin1String("<UNIQUEIDTYPE>"))) {
            m_security.idType = value;
        } else if (Is(tag, QLatin1String("<SECNAME>"))) {
            m_security.name = value;
        } else if (Is(tag, QLatin1String("<TICKER>"))) {
            m_security.ticker = value;
        }
    }

    // A status the bank marks as an error (a failed statement request, say) is reported, so that
    // an answer without statements is not taken for an empty statement.
    void ExamineStatus(const QString& tag, const QString& value)
    {
        if (Is(tag, QLatin1String("<STATUS>"))) {
            m_inStatus = true;
            m_status = {};
        } else if (Is(tag, QLatin1String("</STATUS>"))) {
            m_inStatus = false;
            if (m_status.severity.compare(QLatin1String("ERROR"), Qt::CaseInsensitive) == 0) {
                m_errors << QStringLiteral("The bank reported an error (code %1): %2")
                                .arg(m_status.code, m_status.message)
                                .trimmed();
            }
        } else if (m_inStatus && Is(tag, QLatin1String("<CODE>"))) {
            m_status.code = value;
        } else if (m_inStatus && Is(tag, QLatin1String("<SEVERITY>"))) {
            m_status.severity = value;
        } else if (m_inStatus && Is(tag, QLatin1String("<MESSAGE>"))) {
            m_status.message = value;
        }
    }

    bool IsStatementOpening(const QString& tag) const
    {
        return Is(tag, QLatin1String("<CCSTMTRS>")) || Is(tag, QLatin1String("<STMTRS>")) ||
               Is(tag, QLatin1String("<INVSTMTRS>")) ||
               (!m_inStatement && Is(tag, QLatin1String("<BANKTRANLIST>")));
    }

    static bool IsStatementClosing(const QString& tag)
    {
        return Is(tag, QLatin1String("</CCSTMTRS>")) || Is(tag, QLatin1String("</STMTRS>")) ||
               Is(tag, QLatin1String("</INVSTMTRS>"));
    }

    bool OpenStatement(const QString& tag)
    {
        if (m_inStatement) {
            // A statement of another kind within an open one ends nothing: the open one goes on
            // after it. One of the same kind is the next statement of a file that leaves out
            // closing tags.
            if (!m_statementIsList && tag != m_statement.tag) {
                m_notes.Add(m_tagLine, QStringLiteral("%1 opens within the %2 of line %3 (read "
                                                      "as a statement of its own)")
                                           .arg(tag, m_statement.tag)
                                           .arg(m_statement.line));
                m_interrupted = m_statement;
                m_opensWithin = true;
            }
            CloseStatement();
            return true;
        }
        if (!std::exchange(m_opensWithin, false)) {
            m_interrupted = {};
        }
        // A row read after the statement before it closed ends here.
        if (m_inTransaction) {
            Emit();
        }
        m_account = NewAccount();
        ++m_statements;
        if (Is(tag, QLatin1String("<CCSTMTRS>"))) {
            m_account->SetAccountType(TParsedAccount::kTypeCreditCard);
            m_account->SetAccountRawType(QStringLiteral("CREDITCARD"));
        } else if (Is(tag, QLatin1String("<INVSTMTRS>"))) {
            m_account->SetAccountType(TParsedAccount::kTypeInvestment);
            m_account->SetAccountRawType(QStringLiteral("INVESTMENT"));
        } else {
            m_account->SetAccountType(TParsedAccount::kTypeChequing);
            m_account->SetAccountRawType(QStringLiteral("CHECKING"));
        }
        m_inStatement = true;
        m_statement = {m_account, tag, m_tagLine};
        m_statementIsList = Is(tag, QLatin1String("<BANKTRANLIST>"));
        m_listClosed = false;
        m_inLedgerBalance = false;
        return false;
    }

    void CloseStatement()
    {
        if (m_inTransaction) {
            Emit();
        }
        m_inTransaction = false;
        m_inStatement = false;
        m_inCardTransferTarget = false;
        m_inBankTransferTarget = false;
        m_inLedgerBalance = false;
        m_closed = m_statement;
        m_closed.line = m_tagLine;
    }

    // A statement that closed by its own tag within another goes back to the one it interrupted.
    void ResumeInterrupted(const QString& closing)
    {
        const QStringView closed = TagName(closing).sliced(1);
        if (!m_interrupted.account || closed != TagName(m_closed.tag)) {
            m_interrupted = {};
            return;
        }
        m_account = m_interrupted.account;
        m_statement = std::exchange(m_interrupted, {});
        m_inStatement = true;
        m_statementIsList = false;
    }

    bool IsRowOpening(const QString& tag) const
    {
        if (Is(tag, QLatin1String("<STMTTRN>"))) {
            return true;
        }
        static const QStringList actions = InvestmentActions.split(u',');
        return actions.contains(TagName(tag));
    }

    // A row outside any statement: after one, it is read into the statement before it; before
    // any, there is no account to read it into.
    bool ReadStrayRow(const QString& tag, const QString& value)
    {
        if (!m_closed.account) {
            m_notes.Add(m_tagLine, QStringLiteral("%1 outside any statement, not read").arg(tag));
            return false;
        }
        m_notes.Add(m_tagLine, QStringLiteral("%1 after the end of its statement (line %2), read "
                                              "into that statement")
                                   .arg(tag)
                                   .arg(m_closed.line));
        m_account = m_closed.account;
        return ExamineTransactionTag(tag, value);
    }

    void ExamineAccountTag(const QString& tag, const QString& value)
    {
        // The account block of a transfer's destination (BANKACCTTO) describes another account.
        if (m_inBankTransferTarget) {
            m_inBankTransferTarget = !Is(tag, QLatin1String("</BANKACCTTO>"));
            return;
        }
        if (Is(tag, QLatin1String("<ACCTID>"))) {
            SetAccountID(value);
        } else if (Is(tag, QLatin1String("<CCACCTTO>"))) {
            m_inCardTransferTarget = true;
        } else if (Is(tag, QLatin1String("</CCACCTTO>"))) {
            m_inCardTransferTarget = false;
        } else if (Is(tag, QLatin1String("<BANKACCTTO>"))) {
            m_inBankTransferTarget = true;
        } else if (Is(tag, QLatin1String("<BANKID>"))) {
            m_account->SetBankID(value);
        } else if (Is(tag, QLatin1String("<BRANCHID>"))) {
            m_account->SetBranchID(value);
        } else if (Is(tag, QLatin1String("<INTU.BID>"))) {
            m_account->SetIntuBID(value);
        } else if (Is(tag, QLatin1String("<ORG>"))) {
            m_account->SetFinancialOrganization(value);
        } else if (Is(tag, QLatin1String("<FID>"))) {
            m_account->SetFinancialOrganizationID(value);
        } else if (Is(tag, QLatin1String("<ACCTTYPE>"))) {
            m_account->SetAccountName(QString());
            m_account->SetAccountRawType(value);
            m_account->SetAccountType(TParsedAccount::GetAccountType(value));
        } else if (Is(tag, QLatin1String("<CURDEF>"))) {
            m_account->SetCurrency(value);
        } else if (Is(tag, QLatin1String("<LEDGERBAL>"))) {
            m_inLedgerBalance = true;
        } else if (Is(tag, QLatin1String("<AVAILBAL>")) || Is(tag, QLatin1String("</LEDGERBAL>"))) {
            m_inLedgerBalance = false;
        } else if (m_inLedgerBalance && Is(tag, QLatin1String("<BALAMT>"))) {
            SetBalance(value);
        }
    }

    void SetAccountID(const QString& value)
    {
        if (m_inCardTransferTarget) {
            SetCardNumber(value);
        } else {
            m_account->SetAccountID(value);
        }
    }

    // One card statement listing several card numbers becomes one account per card number.
    void SetCardNumber(const QString& value)
    {
        if (m_account->SubAccountID().isEmpty()) {
            m_account->SetSubAccountID(value);
            return;
        }
        if (m_account->SubAccountID() == value) {
            return;
        }
        const TParsedAccount* previous = m_account;
        m_account = NewAccount();
        m_account->SetAccountID(previous->AccountID());
        m_account->SetAccountName(previous->AccountName());
        m_account->SetAccountRawType(previous->AccountRawType());
        m_account->SetAccountType(previous->AccountType());
        m_account->SetCurrency(previous->Currency());
        m_account->SetBankID(previous->BankID());
        m_account->SetBranchID(previous->BranchID());
        m_account->SetIntuBID(previous->IntuBID());
        m_account->SetSubAccountID(value);
    }

    void SetBalance(const QString& value)
    {
        TParsedAccount* account = EnsureAccount();
        account->SetBalance(ReadAmount({value, m_tagLine, QLatin1String("<BALAMT>")}));
        // The text as written when it reads by the rules, else none: the balance read stays.
        double written = 0;
        QString balance = ReadOFXNumber(value, written) ? value : QString();
        const QChar separator = TRegionalSettings::Current().DecimalSeparator;
        const qsizetype dot = balance.indexOf(u'.');
        if (separator != u'.' && dot >= 0) {
            balance[dot] = separator;
        }
        account->SetRawBalance(balance);
    }

    bool ExamineTransactionTag(const QString& tag, const QString& value)
    {
        const QStringView name = TagName(tag);
        if (Is(tag, QLatin1String("<STMTTRN>")) || IsInvestmentAction(name)) {
            if (m_inTransaction) {
                Emit();
                return true;
            }
            m_inTransaction = true;
            m_captured = {};
            m_captured.action = Is(tag, QLatin1String("<STMTTRN>")) ? QString() : name.toString();
            m_captured.opening = tag;
            m_captured.line = m_tagLine;
            return false;
        }
        if (!m_inTransaction) {
            return false;
        }
        if (Is(tag, QLatin1String("</STMTTRN>")) ||
            (name.startsWith(u'/') && IsInvestmentAction(name.mid(1)))) {
            Emit();
            return false;
        }
        CaptureTransactionField(tag, value);
        return false;
    }

    void CaptureTransactionField(const QString& tag, const QString& value)
    {
        struct TTextField {
            QLatin1String tag;
            QString TCapturedTransaction::*field;
        };
        static const TTextField textFields[] = {
            {QLatin1String("<TRNTYPE>"), &TCapturedTransaction::type},
            {QLatin1String("<FITID>"), &TCapturedTransaction::fitid},
            {QLatin1String("<NAME>"), &TCapturedTransaction::name},
            {QLatin1String("<MEMO>"), &TCapturedTransaction::memo},
            {QLatin1String("<CHECKNUM>"), &TCapturedTransaction::checkNum},
            {QLatin1String("<REFNUM>"), &TCapturedTransaction::refNum},
            {QLatin1String("<CURSYM>"), &TCapturedTransaction::currencySymbol},
            {QLatin1String("<UNIQUEID>"), &TCapturedTransaction::uniqueID},
            {QLatin1String("<UNIQUEIDTYPE>"), &TCapturedTransaction::uniqueIDType},
            {QLatin1String("<OPTSELLTYPE>"), &TCapturedTransaction::optionSellType},
            {QLatin1String("<OPTBUYTYPE>"), &TCapturedTransaction::optionBuyType},
        };
        struct TValueField {
            QLatin1String tag;
            TCapturedValue TCapturedTransaction::*field;
        };
        static const TValueField valueFields[] = {
            {QLatin1String("<DTPOSTED>"), &TCapturedTransaction::posted},
            {QLatin1String("<DTSETTLE>"), &TCapturedTransaction::settle},
            {QLatin1String("<DTUSER>"), &TCapturedTransaction::user},
            {QLatin1String("<DTTRADE>"), &TCapturedTransaction::trade},
            {QLatin1String("<TRNAMT>"), &TCapturedTransaction::amount},
            {QLatin1String("<TOTAL>"), &TCapturedTransaction::amount},
            {QLatin1String("<CURRATE>"), &TCapturedTransaction::currencyRate},
            {QLatin1String("<UNITS>"), &TCapturedTransaction::units},
            {QLatin1String("<UNITPRICE>"), &TCapturedTransaction::unitPrice},
            {QLatin1String("<MARKUP>"), &TCapturedTransaction::markup},
            {QLatin1String("<COMMISSION>"), &TCapturedTransaction::commission},
            {QLatin1String("<FEES>"), &TCapturedTransaction::fees},
        };
        for (const TTextField& field : textFields) {
            if (Is(tag, field.tag)) {
                NoteRepeated(field.tag, m_captured.*field.field, value);
                m_captured.*field.field = value;
                m_captured.given = true;
                return;
            }
        }
        for (const TValueField& field : valueFields) {
            if (Is(tag, field.tag)) {
                const TCapturedValue& before = m_captured.*field.field;
                if (before.line != 0) {
                    NoteRepeated(before.tag, before.text, value);
                }
                m_captured.*field.field = {value, m_tagLine, field.tag};
                m_captured.given = true;
                return;
            }
        }
    }

    // A field given twice in one transaction keeps its later value.
    void NoteRepeated(QLatin1String tag, const QString& before, const QString& value)
    {
        if (!before.isEmpty() && before != value) {
            m_notes.Add(m_tagLine,
                        QStringLiteral("%1 given again in one transaction (%2 used, %3 "
                                       "left out)")
                            .arg(tag, TReadNotes::Quoted(value), TReadNotes::Quoted(before)));
        }
    }

    // The dates of a transaction, each 0 when not given or not a date; notes for those given
    // that are no dates, and for a transaction left without any, name what took their place.
    double ReadDates(const TCapturedTransaction& c, double (&read)[4])
    {
        const TCapturedValue* given[] = {&c.posted, &c.user, &c.settle, &c.trade};
        const TCapturedValue* source = nullptr;
        double date = 0.0;
        for (int i = 0; i < 4; ++i) {
            read[i] = given[i]->line == 0 ? 0.0 : TOFXParser::OFXStrToDate(given[i]->text);
            if (date == 0.0 && read[i] != 0.0) {
                date = read[i];
                source = given[i];
            }
        }
        const QString used = source ? QStringLiteral("%1 used").arg(source->tag)
                                    : QStringLiteral("today's date used");
        bool anyGiven = false;
        for (int i = 0; i < 4; ++i) {
            anyGiven = anyGiven || given[i]->line != 0;
            if (given[i]->line != 0 && read[i] == 0.0) {
                m_notes.Add(given[i]->line,
                            QStringLiteral("%1 %2 is not a valid date (%3)")
                                .arg(given[i]->tag, TReadNotes::Quoted(given[i]->text), used));
            }
        }
        if (!anyGiven && c.given) {
            m_notes.Add(c.line, QStringLiteral("%1 has no date (%2)").arg(c.opening, used));
        }
        return date;
    }

    // A number by the rules of the format; one written otherwise is read as statements print
    // amounts when its digits form one number, and told either way.
    double ReadAmount(const TCapturedValue& value)
    {
        double read = 0;
        if (ReadOFXNumber(value.text, read)) {
            if (std::abs(read) <= kMaxAmount) {
                return read;
            }
            // Past the largest amount, told as for any reader.
            return m_notes.Amount(value.text, value.line, value.tag);
        }
        if (!ReadPrintedAmount(value.text, read)) {
            m_notes.Add(value.line, QStringLiteral("%1 %2 could not be read (0.00 used)")
                                        .arg(value.tag, TReadNotes::Quoted(value.text)));
            return 0;
        }
        m_notes.Add(value.line, QStringLiteral("%1 %2 was read as %3")
                                    .arg(value.tag, TReadNotes::Quoted(value.text),
                                         QString::number(read, 'f', 2)));
        return read;
    }

    void Emit()
    {
        m_inTransaction = false;
        const TCapturedTransaction& c = m_captured;
        auto* t = new TParsedTransaction();
        if (!c.given) {
            m_notes.Add(c.line, QStringLiteral("%1 is empty (a transaction of 0.00 dated today "
                                               "was made)")
                                    .arg(c.opening));
        } else if (c.amount.line == 0 && c.action.isEmpty()) {
            m_notes.Add(c.line, QStringLiteral("%1 has no <TRNAMT> (0.00 used)").arg(c.opening));
        }
        double dates[4];
        const double date = ReadDates(c, dates);
        t->SetDate(date);
        t->SetInitiatedDate(DateOrElse(dates[1], date));
        t->SetSettleDate(DateOrElse(dates[2], date));
        t->SetTradeDate(DateOrElse(dates[3], date));
        // Fields start empty and 0: only what the file gives is stored.
        const auto setText = [t](void (TParsedTransaction::*setter)(const QString&),
                                 const QString& value) {
            if (!value.isEmpty()) {
                (t->*setter)(value);
            }
        };
        const auto setNumber = [this, t](void (TParsedTransaction::*setter)(double),
                                         const TCapturedValue& value) {
            if (!value.text.isEmpty()) {
                (t->*setter)(ReadAmount(value));
            }
        };
        setText(&TParsedTransaction::SetOptionSellType, c.optionSellType);
        setText(&TParsedTransaction::SetOptionBuyType, c.optionBuyType);
        t->SetAmount(c.amount.line == 0 ? 0.0 : ReadAmount(c.amount));
        setText(&TParsedTransaction::SetCurrency, c.currencySymbol);
        const double rate = c.currencyRate.text.isEmpty() ? 0.0 : ReadAmount(c.currencyRate);
        if (rate > 0) {
            t->SetRate(rate);
        }
        setText(&TParsedTransaction::SetRawMemo, c.memo);
        t->SetMemo(c.memo);
        setText(&TParsedTransaction::SetRawName, c.name);
        setText(&TParsedTransaction::SetPayee, c.name);
        setText(&TParsedTransaction::SetCheckNum, c.checkNum);
        setText(&TParsedTransaction::SetReference2, c.refNum);
        setText(&TParsedTransaction::SetReference, c.fitid);
        setText(&TParsedTransaction::SetInvestmentAction, c.action);
        setText(&TParsedTransaction::SetTransType, SharedType(c.type));
        if (!c.uniqueID.isEmpty()) {
            t->SetSecurityID(c.uniqueID);
            t->SetSecurityType(c.uniqueIDType);
        }
        setNumber(&TParsedTransaction::SetPrice, c.unitPrice);
        setNumber(&TParsedTransaction::SetCommission, c.commission);
        setNumber(&TParsedTransaction::SetQuantity, c.units);
        setNumber(&TParsedTransaction::SetFees, c.fees);
        setNumber(&TParsedTransaction::SetMarkup, c.markup);
        t->SetRow(++m_count);
        EnsureAccount()->AddTransaction(t);
        m_captured = {};
    }

    // The transaction types of a file are a few texts over and over: each is kept once.
    QString SharedType(const QString& type)
    {
        const auto known = std::find(m_types.cbegin(), m_types.cend(), type);
        if (known != m_types.cend()) {
            return *known;
        }
        // A file naming ever new types (no file does) stops being helped, not slowed.
        if (m_types.size() >= 16) {
            return type;
        }
        m_types.append(type);
        return m_types.last();
    }

    TParsedAccount* NewAccount()
    {
        TParsedAccount* account = m_registry.Add(m_fileName);
        m_accounts.append(account);
        return account;
    }

    TParsedAccount* EnsureAccount()
    {
        if (!m_account) {
            m_account = NewAccount();
        }
        return m_account;
    }

    void ForgetAccount()
    {
        for (TStatement* statement : {&m_statement, &m_closed, &m_interrupted}) {
            if (statement->account == m_account) {
                *statement = {};
            }
        }
        m_accounts.removeOne(m_account);
        m_registry.Remove(m_account);
        m_account = nullptr;
    }

    void Deliver()
    {
        for (TParsedAccount* account : std::as_const(m_accounts)) {
            ApplyBalance(*account);
            account->PopulateSecurities(m_securities);
            const QList<TParsedTransaction*> transactions = account->Transactions();
            for (qsizetype i = 0; i < transactions.size(); ++i) {
                transactions.at(i)->EnhanceMemo();
                if (m_view) {
                    m_view(transactions.at(i));
                }
                if (!Progress(1, static_cast<int>(i))) {
                    break;
                }
            }
        }
    }

    // The closing balance belongs to the newest transaction, whichever end of the list it is.
    static void ApplyBalance(TParsedAccount& account)
    {
        const QList<TParsedTransaction*>& transactions = account.Transactions();
        const bool newestFirst =
            transactions.size() >= 2 && transactions.first()->Date() > transactions.last()->Date();
        if (newestFirst) {
            account.ApplyBalance(true, true);
        } else {
            account.ApplyBalance(false, false);
        }
    }

    const QString m_fileName;
    TAccountRegistry& m_registry;
    TSecurityRegistry& m_securities;
    const TLoadCallback& m_load;
    const TImportItemCallback& m_view;

    bool m_inStatement = false;
    bool m_inTransaction = false;
    bool m_inLedgerBalance = false;
    bool m_inCardTransferTarget = false;
    bool m_inBankTransferTarget = false;
    bool m_inSecurityList = false;
    bool m_registerPending = false;
    bool m_inStatus = false;
    TParsedAccount* m_account = nullptr;
    QList<TParsedAccount*> m_accounts;
    TCapturedTransaction m_captured;
    TCapturedSecurity m_security;
    TCapturedStatus m_status;
    // The open statement, the one a statement within it interrupted, and the last one closed
    // (its closing line).
    struct TStatement {
        TParsedAccount* account = nullptr;
        QString tag;
        int line = 0;
    };
    TStatement m_statement, m_interrupted, m_closed;
    bool m_opensWithin = false;
    // A statement without its own opening tag: the transaction list alone.
    bool m_statementIsList = false;
    bool m_listClosed = false;
    // The tag closing the body and whether it came; whether the reading was stopped.
    QLatin1String m_bodyEnd;
    bool m_bodyClosed = false;
    bool m_stopped = false;
    // The line of the tag being looked at.
    int m_tagLine = 0;
    int m_count = 0;
    QStringList m_errors;
    QString m_institution;
    int m_statements = 0;
    TReadNotes m_notes;
    QStringList m_types;
};

// A date part of `s` at 0-based `from`, `length` digits long; 0 when missing or not a number.
int DatePart(QStringView s, qsizetype from, qsizetype length)
{
    if (s.size() < from + length) {
        return 0;
    }
    int value = 0;
    for (const QChar c : s.sliced(from, length)) {
        if (c < u'0' || c > u'9') {
            return 0;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// ".398", as nearly every file writes the fraction, read without the locale machinery.
bool ReadDigitFraction(QStringView fraction, double& value)
{
    char ascii[32];
    if (fraction.size() < 2 || fraction.size() > qsizetype(sizeof ascii))
        return false;
    for (qsizetype i = 0; i < fraction.size(); ++i) {
        const QChar c = fraction[i];
        if (i == 0 ? c != u'.' : c < u'0' || c > u'9')
            return false;
        ascii[i] = char(c.unicode());
    }
    const char* end = ascii + fraction.size();
    const auto [ptr, ec] = std::from_chars(ascii, end, value);
    return ec == std::errc() && ptr == end;
}

// ".398" read as a number with the process decimal separator, in milliseconds; 0 when it does
// not read.
int Milliseconds(QStringView fraction)
{
    if (TRegionalSettings::Current().DecimalSeparator != u'.') {
        return 0;
    }
    double seconds = 0;
    bool ok = ReadDigitFraction(fraction, seconds);
    if (!ok)
        seconds = QLocale::c().toDouble(fraction, &ok);
    return ok ? static_cast<int>(seconds * 1000) : 0;
}

} // namespace

TOFXReadResult TOFXParser::ParseLines(TLineSource& lines, const QString& filename,
                                      TAccountRegistry& accounts, TSecurityRegistry& securities,
                                      const TLoadCallback& LoadCallback,
                                      const TImportItemCallback& ViewCallback)
{
    TOFXReaderRun run(filename, accounts, securities, LoadCallback, ViewCallback);
    return run.Run(lines);
}

TOFXReadResult TOFXParser::ParseStrings(const QStringList& list, const QString& filename,
                                        TAccountRegistry& accounts, TSecurityRegistry& securities,
                                        const TLoadCallback& LoadCallback,
                                        const TImportItemCallback& ViewCallback)
{
    TStringListLines lines(list);
    return ParseLines(lines, filename, accounts, securities, LoadCallback, ViewCallback);
}

TOFXReadResult TOFXParser::ParseFile(const QString& filename, TAccountRegistry& accounts,
                                     TSecurityRegistry& securities,
                                     const TLoadCallback& LoadCallback,
                                     const TImportItemCallback& ViewCallback)
{
    TTextFileReader lines(filename, &TOFXParser::DeclaredEncoding);
    TOFXReadResult result =
        ParseLines(lines, filename, accounts, securities, LoadCallback, ViewCallback);
    TReadNotes notes = lines.Notes();
    notes.Append(result.Notes);
    result.Notes = std::move(notes);
    return result;
}

TDeclaredEncoding TOFXParser::DeclaredEncoding(QByteArrayView head)
{
    const QString text = QString::fromLatin1(head);
    const auto lineOf = [&text](qsizetype at) { return int(text.left(at).count(u'\n')) + 1; };
    // Only what comes before the body: a value in the body is no declaration.
    const qsizetype body = text.indexOf(QLatin1String("<OFX>"), 0, Qt::CaseInsensitive);
    const QString header = body < 0 ? text : text.left(body);
    static const QRegularExpression xml(
        QStringLiteral("<\\?xml[^>]*\\bencoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    static const QRegularExpression sgml(
        QStringLiteral("^[ \\t]*(ENCODING|CHARSET)[ \\t]*:[ \\t]*(\\S*)"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch declaration = xml.match(header);
    if (declaration.hasMatch()) {
        const QString name = declaration.captured(1);
        const bool ascii = name.compare(QLatin1String("US-ASCII"), Qt::CaseInsensitive) == 0 ||
                           name.compare(QLatin1String("ASCII"), Qt::CaseInsensitive) == 0;
        return {ascii ? QByteArray() : name.toLatin1(), lineOf(declaration.capturedStart())};
    }
    TDeclaredEncoding declared;
    for (auto it = sgml.globalMatch(header); it.hasNext();) {
        const QRegularExpressionMatch field = it.next();
        const QString value = field.captured(2).toUpper();
        const int line = lineOf(field.capturedStart());
        if (field.captured(1).toUpper() == u"ENCODING") {
            // UTF-8 leaves no room for a code page.
            if (value == u"UTF-8" || value == u"UTF8") {
                return {QByteArrayLiteral("UTF-8"), line};
            }
            continue;
        }
        bool number = false;
        const int page = value.toInt(&number);
        if (number) {
            declared = {(page >= 1250 && page <= 1258 ? QByteArrayLiteral("windows-")
                                                      : QByteArrayLiteral("cp")) +
                            QByteArray::number(page),
                        line};
        } else if (value != u"NONE" && !value.isEmpty()) {
            declared = {value.toLatin1(), line};
        }
    }
    return declared;
}

double TOFXParser::OFXStrToDate(const QString& s)
{
    QStringView text(s);
    const qsizetype zone = text.indexOf(u'[');
    if (zone >= 0) {
        text.truncate(zone);
    }
    int msecs = 0;
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0) {
        msecs = Milliseconds(text.sliced(dot));
        text.truncate(dot);
    }
    const QDate date(DatePart(text, 0, 4), DatePart(text, 4, 2), DatePart(text, 6, 2));
    const QTime time(DatePart(text, 8, 2), DatePart(text, 10, 2), DatePart(text, 12, 2));
    if (!date.isValid() || !time.isValid() || msecs > 999) {
        return 0.0;
    }
    return DateToDayValue(date) + (time.msecsSinceStartOfDay() + msecs) / 86400000.0;
}
