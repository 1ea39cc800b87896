#include "writers/TextEncoding.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <unicode/utrans.h>

#include <memory>

namespace {

const QString Unicode = QStringLiteral("Unicode");
const QString Utf8 = QStringLiteral("UTF8");
const QString Hebrew = QStringLiteral("Hebrew");
const QString Japanese = QStringLiteral("Japanese");

const char* CodePageName(const QString& encodingName)
{
    if (encodingName == Hebrew) {
        return "windows-1255";
    }
    if (encodingName == Japanese) {
        return "windows-932";
    }
    return "windows-1252";
}

// A code page encoder marks what it cannot map with a substitute of its own (0x1A, or 0xFCFC in
// Japanese) and cannot be reused after an error, so on error every character outside ASCII is
// encoded alone, by a fresh encoder, to tell which ones to replace by "?".
QByteArray EncodeCodePage(const QString& text, const char* codePage)
{
    QStringEncoder encoder(codePage, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder(text);
    if (!encoder.hasError()) {
        return bytes;
    }
    bytes.clear();
    QHash<char32_t, QByteArray> encoded;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            bytes += static_cast<char>(c.unicode());
            ++i;
            continue;
        }
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView one = QStringView(text).sliced(i, length);
        const char32_t codePoint = one.toUcs4().value(0);
        auto found = encoded.constFind(codePoint);
        if (found == encoded.cend()) {
            QStringEncoder single(codePage, QStringConverter::Flag::Stateless);
            const QByteArray piece = single(one);
            found = encoded.insert(codePoint, single.hasError() ? QByteArray("?") : piece);
        }
        bytes += *found;
        i += length;
    }
    return bytes;
}

struct TTransliteratorCloser {
    void operator()(UTransliterator* t) const { utrans_close(t); }
};

// Opened once: building the rule set takes milliseconds.
UTransliterator* LatinToASCII()
{
    static const std::unique_ptr<UTransliterator, TTransliteratorCloser> transliterator = [] {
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

bool IsASCII(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7F) {
            return false;
        }
    }
    return true;
}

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
        QString buffer = text;
        buffer.resize(capacity);
        int32_t length = static_cast<int32_t>(text.size());
        int32_t limit = length;
        UErrorCode status = U_ZERO_ERROR;
        utrans_transUChars(transliterator, reinterpret_cast<UChar*>(buffer.data()), &length,
                           static_cast<int32_t>(capacity), 0, &limit, &status);
        if (U_SUCCESS(status)) {
            buffer.truncate(length);
            return buffer;
        }
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            break;
        }
    }
    return text;
}

} // namespace

QByteArray TTextEncoding::Encode(const QString& text, const QString& encodingName)
{
    if (encodingName == Unicode || encodingName == Utf8) {
        return text.toUtf8();
    }
    // Windows-1252 and Windows-1255 hold ASCII as it is, and a code page encoder is slow;
    // Windows-932 puts some ASCII characters elsewhere.
    if (encodingName != Japanese && IsASCII(text)) {
        return text.toLatin1();
    }
    return EncodeCodePage(text, CodePageName(encodingName));
}

QByteArray TTextEncoding::EncodeLines(const QStringList& lines, const QString& encodingName)
{
    QString text;
    qsizetype size = 0;
    for (const QString& line : lines) {
        size += line.size() + 2;
    }
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += u"\r\n";
    }
    QByteArray bytes = Encode(text, encodingName);
    if (encodingName == Unicode) {
        bytes.prepend("\xEF\xBB\xBF");
    }
    return bytes;
}

QString TTextEncoding::ToWindows1252(const QString& text)
{
    if (IsASCII(text)) {
        return text;
    }
    QStringDecoder decoder("windows-1252");
    return decoder(EncodeCodePage(text, "windows-1252"));
}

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
            result += c;
        } else if (!c.isLowSurrogate()) {
            result += u'?';
        }
    }
    return result;
}
