#include "readers/TextFileReader.h"

#include <QFile>
#include <QStringDecoder>

namespace {

struct TByteOrderMark {
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};

// UTF-8 first: its mark cannot be mistaken for a UTF-16 one.
constexpr TByteOrderMark ByteOrderMarks[] = {
    {"\xEF\xBB\xBF", QStringConverter::Utf8},
    {"\xFF\xFE", QStringConverter::Utf16LE},
    {"\xFE\xFF", QStringConverter::Utf16BE},
};

QString DecodeStrictUtf8(const QByteArray& bytes, bool& ok)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    ok = !decoder.hasError();
    return text;
}

} // namespace

bool TTextFileReader::ReadLines(const QString& fileName, QStringList& lines)
{
    lines.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return false;
    }
    lines = DecodeLines(bytes);
    return true;
}

QStringList TTextFileReader::DecodeLines(const QByteArray& bytes)
{
    return SplitLines(Decode(bytes));
}

QString TTextFileReader::Decode(const QByteArray& bytes)
{
    for (const TByteOrderMark& mark : ByteOrderMarks) {
        if (bytes.startsWith(mark.bytes)) {
            QStringDecoder decoder(mark.encoding, QStringConverter::Flag::Stateless);
            return decoder(QByteArrayView(bytes).sliced(mark.bytes.size()));
        }
    }
    bool utf8 = false;
    QString text = DecodeStrictUtf8(bytes, utf8);
    if (utf8) {
        return text;
    }
    QStringDecoder western("windows-1252");
    return western(bytes);
}

QStringList TTextFileReader::SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            continue;
        }
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < size) {
        lines.append(text.mid(start));
    }
    return lines;
}
