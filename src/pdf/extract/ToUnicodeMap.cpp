/*
 * Reads a CMap in two passes: Tokens cuts the bytes into hex strings, brackets and words, and
 * ReadSimpleFontMap walks these, with the last begin or end word telling how hex strings are to be
 * taken. Codes and texts are both hex strings; Code turns one into a number, Utf16 into text.
 * Damaged input raises no error: what fits no entry is stepped over one token at a time.
 */
#include "pdf/extract/ToUnicodeMap.h"

#include <QList>

#include <algorithm>
#include <cctype>

namespace {

// Also what Code returns for a number too long to hold, so a test against it rejects both cases.
constexpr int kCodes = 256;

struct TToken {
    enum TKind { Hex, Open, Close, Word } kind = Word;
    QByteArray text; // the bytes of a hex string, the letters of a word
};

bool IsDelimiter(char c)
{
    return QByteArrayView("()<>[]{}/%").contains(c) || QByteArrayView(" \t\r\n\f").contains(c) ||
           c == '\0';
}

// Characters that are no hex digits are dropped, and an odd last digit is taken as followed by 0:
// "414" gives the bytes 41 40.
QByteArray HexBytes(QByteArrayView digits)
{
    QByteArray hex;
    for (const char c : digits)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            hex += c;
    if (hex.size() % 2 != 0)
        hex += '0';
    return QByteArray::fromHex(hex);
}

// Each branch moves `i` forward, so the loop ends on any input. The double brackets of a
// dictionary are tested before the single ones, or "<<" would be taken for a hex string.
QList<TToken> Tokens(const QByteArray& cmap)
{
    QList<TToken> tokens;
    const qsizetype n = cmap.size();
    for (qsizetype i = 0; i < n;) {
        const char c = cmap[i];
        if (c == '%') {
            while (i < n && cmap[i] != '\n' && cmap[i] != '\r')
                ++i;
        } else if (c == '<' && i + 1 < n && cmap[i + 1] == '<') {
            i += 2;
        } else if (c == '>' && i + 1 < n && cmap[i + 1] == '>') {
            i += 2;
        } else if (c == '<') {
            const qsizetype end = cmap.indexOf('>', i);
            // A string that is never closed runs to the end of the data.
            const qsizetype stop = end < 0 ? n : end;
            tokens.append(
                {TToken::Hex, HexBytes(QByteArrayView(cmap).sliced(i + 1, stop - i - 1))});
            i = stop + 1;
        } else if (c == '[' || c == ']') {
            tokens.append(TToken{c == '[' ? TToken::Open : TToken::Close, {}});
            ++i;
        } else if (c == '(') {
            // A literal string (a CMap's name or registry): skipped with its nested parentheses.
            int depth = 0;
            for (; i < n; ++i) {
                // An escaped character is skipped, so that "\)" does not count as a closing
                // parenthesis.
                if (cmap[i] == '\\')
                    ++i;
                else if (cmap[i] == '(')
                    ++depth;
                else if (cmap[i] == ')' && --depth == 0)
                    break;
            }
            ++i;
        } else if (IsDelimiter(c)) {
            ++i;
        } else {
            const qsizetype start = i;
            while (i < n && !IsDelimiter(cmap[i]))
                ++i;
            tokens.append(TToken{TToken::Word, cmap.mid(start, i - start)});
        }
    }
    return tokens;
}

unsigned Code(const QByteArray& bytes)
{
    unsigned code = 0;
    for (const char b : bytes) {
        // Tested before the shift, so the value stays within 24 bits. Leading zero bytes do no
        // harm: <0041> is 65, as <41> is.
        if (code > 0xFFFFFFu >> 8)
            return kCodes; // past every one-byte code
        code = code << 8 | static_cast<unsigned char>(b);
    }
    return code;
}

// UTF-16BE, as a ToUnicode map writes its text.
QString Utf16(const QByteArray& bytes)
{
    QString text;
    // Whole pairs of bytes only: 00 66 00 69 gives "fi", and a single byte left over is dropped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(static_cast<unsigned char>(bytes[i]) << 8 |
                               static_cast<unsigned char>(bytes[i + 1])));
    return text;
}

// The text of the code `offset` after a range's first: its last unit counted on.
QString Advanced(QString text, unsigned offset)
{
    if (!text.isEmpty())
        text.back() = QChar(char16_t(text.back().unicode() + offset));
    return text;
}

} // namespace

std::vector<QString> ReadSimpleFontMap(const QByteArray& cmap)
{
    std::vector<QString> texts(kCodes);
    const QList<TToken> tokens = Tokens(cmap);
    enum { None, Chars, Ranges } section = None;
    for (qsizetype i = 0; i < tokens.size();) {
        const TToken& token = tokens[i];
        if (token.kind == TToken::Word) {
            // Other words leave the section as it is. The pairs of a codespace range, read while
            // it is None, are therefore not taken for entries.
            section = token.text == "beginbfchar"    ? Chars
                      : token.text == "beginbfrange" ? Ranges
                      : token.text.startsWith("end") ? None
                                                     : section;
            ++i;
        } else if (section == Chars && token.kind == TToken::Hex && i + 1 < tokens.size() &&
                   tokens[i + 1].kind == TToken::Hex) {
            const unsigned code = Code(token.text);
            if (code < kCodes)
                texts[code] = Utf16(tokens[i + 1].text);
            i += 2;
        } else if (section == Ranges && token.kind == TToken::Hex && i + 2 < tokens.size() &&
                   tokens[i + 1].kind == TToken::Hex) {
            const unsigned first = Code(token.text);
            // Held to 255, which keeps the writes below within `texts` and the loop short. A first
            // code past the last writes nothing.
            const unsigned last = std::min(Code(tokens[i + 1].text), unsigned(kCodes - 1));
            i += 2;
            if (tokens[i].kind == TToken::Hex) {
                // <20> <22> <0041> gives code 32 "A", 33 "B" and 34 "C".
                for (unsigned code = first; code <= last; ++code)
                    texts[code] = Advanced(Utf16(tokens[i].text), code - first);
                ++i;
            } else if (tokens[i].kind == TToken::Open) {
                // An array gives each code its own text: <20> <21> [<0041> <0061>] makes 32 "A"
                // and 33 "a". Texts beyond the range are read past without being stored.
                unsigned code = first;
                for (++i; i < tokens.size() && tokens[i].kind == TToken::Hex; ++i, ++code)
                    if (code <= last)
                        texts[code] = Utf16(tokens[i].text);
                if (i < tokens.size() && tokens[i].kind == TToken::Close)
                    ++i;
            }
        } else {
            ++i;
        }
    }
    return texts;
}
