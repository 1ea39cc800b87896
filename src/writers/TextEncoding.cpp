// SPDX-License-Identifier: AGPL-3.0-or-later
#include "writers/TextEncoding.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <unicode/utrans.h>

#include <algorithm>
#include <memory>

namespace {

// The names are compared exactly, case included: "utf8" is none of these and so ends up as
// Windows-1252.
const QString Unicode = QStringLiteral("Unicode");
const QString Utf8 = QStringLiteral("UTF8");
const QString Hebrew = QStringLiteral("Hebrew");
const QString Japanese = QStringLiteral("Japanese");
const QString Western = QStringLiteral("Western");

// Null for UTF-8.
const char* CodePageName(const QString& encodingName)
{
    // Both give the same converter, and so the same bytes; nothing here writes the byte-order mark
    // that sets them apart.
    if (encodingName == Unicode || encodingName == Utf8) {
        return nullptr;
    }
    if (encodingName == Hebrew) {
        return "windows-1255";
    }
    if (encodingName == Japanese) {
        return "windows-932";
    }
    return "windows-1252";
}

// Lets a unique_ptr own the ICU handle, which has to be released with utrans_close and not with
// delete.
struct TTransliteratorCloser {
    void operator()(UTransliterator* t) const { utrans_close(t); }
};

// Opened once: building the rule set takes milliseconds.
UTransliterator* LatinToASCII()
{
    // A failure is kept as well: the pointer then stays null for the rest of the run, and
    // Transliterate returns its text unchanged.
    static const std::unique_ptr<UTransliterator, TTransliteratorCloser> transliterator = [] {
        // The order matters: other scripts become Latin letters first, and then the accents and
        // special letters of the result are brought down to ASCII.
        const QString id = QStringLiteral("Any-Latin; Latin-ASCII");
        UErrorCode status = U_ZERO_ERROR;
        UTransliterator* t = utrans_openU(reinterpret_cast<const UChar*>(id.utf16()),
                                          static_cast<int32_t>(id.size()), UTRANS_FORWARD, nullptr,
                                          0, nullptr, &status);
        return std::unique_ptr<UTransliterator, TTransliteratorCloser>(U_SUCCESS(status) ? t
                                                                                         : nullptr);
    }();
    return transliterator.get();
}

// True for an empty text too. Its callers use it to return early, without a converter or a
// transliterator.
bool IsASCII(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7F) {
            return false;
        }
    }
    return true;
}

// Returns the text as it came when the transliterator is missing, fails, or runs out of buffer
// sizes to try. For 10 characters the sizes are 56, 224 and 896; the next, 3584, is over the bound
// of 1664.
QString Transliterate(const QString& text)
{
    UTransliterator* transliterator = LatinToASCII();
    if (!transliterator) {
        return text;
    }
    // Transliteration lengthens some texts ("\u00C6" -> "AE", "\u00BC" -> " 1/4"); a buffer
    // four times as long is nearly always enough, else it grows.
    for (qsizetype capacity = text.size() * 4 + 16; capacity < text.size() * 64 + 1024;
         capacity *= 4) {
        // ICU works in place, so each try starts from a fresh copy of the text and not from what
        // the last one left in the buffer.
        QString buffer = text;
        buffer.resize(capacity);
        // Goes in as the length of the text and comes back as the length of the result, which is
        // what the buffer is cut to.
        int32_t length = static_cast<int32_t>(text.size());
        int32_t limit = length;
        UErrorCode status = U_ZERO_ERROR;
        utrans_transUChars(transliterator, reinterpret_cast<UChar*>(buffer.data()), &length,
                           static_cast<int32_t>(capacity), 0, &limit, &status);
        if (U_SUCCESS(status)) {
            buffer.truncate(length);
            return buffer;
        }
        // A larger buffer helps against an overflow alone; with another error the text is returned
        // unchanged.
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            break;
        }
    }
    return text;
}

} // namespace

// Encodes and decodes again, so that what the code page lacks comes back as the "?" that
// TTextEncoder wrote: "Café Ω" becomes "Café ?".
QString TTextEncoding::ToWindows1252(const QString& text)
{
    if (IsASCII(text)) {
        return text;
    }
    QByteArray bytes;
    TTextEncoder(Western).Append(bytes, text);
    QStringDecoder decoder("windows-1252");
    return decoder(bytes);
}

// Without a transliterator the accented letters are still there in the loop below, and become "?"
// like the rest.
QString TTextEncoding::ToBestFitASCII(const QString& text)
{
    if (IsASCII(text)) {
        return text;
    }
    const QString transliterated = Transliterate(text);
    QString result;
    result.reserve(transliterated.size());
    for (qsizetype i = 0; i < transliterated.size(); ++i) {
        const QChar c = transliterated.at(i);
        if (c.unicode() <= 0x7F) {
            // The high half of a surrogate pair has already given the "?", so the low half adds
            // nothing and one character gives one mark.
            result += c;
        } else if (!c.isLowSurrogate()) {
            result += u'?';
        }
    }
    return result;
}

bool TTextEncoding::Holds(const QString& encodingName, QStringView text)
{
    const char* codePage = CodePageName(encodingName);
    if (!codePage)
        return true;
    // A new encoder for each call, so its error flag speaks of this text alone. The bytes are
    // dropped; the flag is the answer.
    QStringEncoder encoder(codePage, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder(text);
    Q_UNUSED(bytes);
    return !encoder.hasError();
}

TTextEncoder::TTextEncoder(const QString& encodingName) : m_codePage(CodePageName(encodingName))
{
    NewEncoder(m_encoder);
    QString ascii(128, Qt::Uninitialized);
    for (char16_t c = 0; c < 128; ++c) {
        ascii[c] = QChar(c);
    }
    // The table is tried out on an encoder of its own, so that an error here does not stay behind
    // in m_encoder.
    std::optional<QStringEncoder> encoder;
    NewEncoder(encoder);
    const QByteArray bytes = (*encoder)(ascii);
    // The table is kept when 128 characters gave 128 bytes without an error. Otherwise m_ascii
    // stays empty and every text goes through the converter.
    if (!encoder->hasError() && bytes.size() == ascii.size()) {
        m_ascii.emplace();
        std::copy(bytes.cbegin(), bytes.cend(), m_ascii->begin());
    }
}

// Made in place: a moved code page converter no longer reports errors.
void TTextEncoder::NewEncoder(std::optional<QStringEncoder>& encoder) const
{
    if (m_codePage) {
        encoder.emplace(m_codePage, QStringConverter::Flag::Stateless);
    } else {
        encoder.emplace(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    }
}

void TTextEncoder::Append(QByteArray& bytes, QStringView text)
{
    const qsizetype start = bytes.size();
    // One byte a character is exactly enough for the ASCII attempt. If that stops halfway, the
    // converter overwrites its bytes from `start`.
    bytes.resize(start + text.size());
    if (WriteASCII(bytes.data() + start, text)) {
        return;
    }
    bytes.resize(start + m_encoder->requiredSpace(text.size()));
    const char* end = m_encoder->appendToBuffer(bytes.data() + start, text);
    bytes.truncate(end - bytes.constData());
    if (m_encoder->hasError()) {
        // The converter put its own substitute (0x1A, or 0xFCFC in Japanese) where a character
        // is missing, and keeps reporting the error after it.
        bytes.truncate(start);
        NewEncoder(m_encoder);
        AppendOneByOne(bytes, text);
    }
}

char* TTextEncoder::WriteASCII(char* out, QStringView text) const
{
    if (!m_ascii) {
        return nullptr;
    }
    for (const QChar c : text) {
        if (c.unicode() >= 128) {
            return nullptr;
        }
        *out++ = (*m_ascii)[c.unicode()];
    }
    return out;
}

// Every character (a surrogate pair as one) encoded alone by a fresh converter, to tell which
// ones become "?".
void TTextEncoder::AppendOneByOne(QByteArray& bytes, QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // Half a pair standing alone is taken as one unit and left to the converter to accept or
        // refuse.
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const QStringView one = text.sliced(i, length);
        i += length;
        if (c.unicode() < 128 && m_ascii) {
            bytes += (*m_ascii)[c.unicode()];
            continue;
        }
        const char32_t key = pair ? QChar::surrogateToUcs4(c, one.at(1)) : c.unicode();
        // Kept by code point for the life of this encoder, the "?" of a missing character
        // included, so a repeated character needs no second converter.
        auto found = m_single.constFind(key);
        if (found == m_single.cend()) {
            std::optional<QStringEncoder> single;
            NewEncoder(single);
            const QByteArray piece = (*single)(one);
            found = m_single.insert(key, single->hasError() ? QByteArray("?") : piece);
        }
        bytes += *found;
    }
}
