// SPDX-License-Identifier: AGPL-3.0-or-later
#include "readers/TextFileReader.h"

#include <algorithm>

namespace {

// Bytes read at a time: a piece of whole lines is about this long.
constexpr qint64 kBlockSize = 1 << 16;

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

// Where the bytes read so far can be cut so that what comes before is whole lines: after the
// last line break whose end is known (a CR waits for the byte after it, which may be its LF).
// 0 when there is none yet. Line breaks are single bytes that no multi-byte character of UTF-8
// or Windows-1252 holds, so each piece decodes as it would within the whole text. Bytes before
// `from` are known to hold no such break: a line longer than a block is not searched again for
// every block added to it.
qsizetype PieceEnd(QByteArrayView bytes, qsizetype from)
{
    for (qsizetype i = bytes.size() - 1; i >= from; --i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && i + 1 < bytes.size())) {
            return i + 1;
        }
    }
    return 0;
}

// The length of the UTF-8 character at `i`, 0 when the bytes there are none: a stray
// continuation byte, a sequence cut short, too long for its character, or a surrogate.
qsizetype Utf8Length(QByteArrayView bytes, qsizetype i)
{
    const uchar lead = uchar(bytes[i]);
    qsizetype length = 0;
    char32_t least = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, least = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, least = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, least = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > bytes.size()) {
        return 0;
    }
    for (qsizetype k = 1; k < length; ++k) {
        const uchar next = uchar(bytes[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    return code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? 0 : length;
}

// A byte of Windows-1252; the five it leaves undefined stand for the control characters of the
// same code.
QChar Windows1252(uchar byte)
{
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte);
}

// UTF-8 text in which a byte that is no part of a character is read as Windows-1252 where it
// stands.
QString DecodeLenientUtf8(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype run = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype length = Utf8Length(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        text += QString::fromUtf8(bytes.sliced(run, i - run));
        text += Windows1252(uchar(bytes[i]));
        run = ++i;
    }
    text += QString::fromUtf8(bytes.sliced(run));
    return text;
}

// The line breaks of `bytes`, CR LF counted once.
int LineBreaks(QByteArrayView bytes)
{
    int count = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        count += bytes[i] == '\n' ||
                 (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'));
    }
    return count;
}

// The line of `text` that starts at `pos`, and `pos` moved past its line break (CR LF is one);
// false when no line break follows.
bool NextLine(QStringView text, qsizetype& pos, QStringView& line)
{
    for (qsizetype i = pos; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() > u'\r' || (c != u'\r' && c != u'\n')) {
            continue;
        }
        line = text.sliced(pos, i - pos);
        pos = c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? i + 2 : i + 1;
        return true;
    }
    return false;
}

} // namespace

TTextFileReader::TTextFileReader(const QString& fileName, TEncodingDeclaration declaration)
    : m_file(fileName)
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        return;
    }
    if (m_file.isSequential()) {
        m_content = m_file.readAll();
        if (m_file.error() != QFileDevice::NoError) {
            return;
        }
    }
    m_readable = true;
    // Enough for the header of any statement format that declares its encoding.
    char head[4096];
    const qint64 headSize = std::max<qint64>(ReadBlock(head, sizeof head), 0);
    for (const TByteOrderMark& mark : ByteOrderMarks) {
        if (QByteArrayView(head, headSize).startsWith(mark.bytes)) {
            m_encoding = mark.encoding;
            m_markSize = mark.bytes.size();
            break;
        }
    }
    // The first pass: what the text holds and, unless a mark says otherwise, whether it is all
    // valid UTF-8. A NUL character is a zero byte, and some text some bytes, in UTF-8 and the
    // code pages alike.
    Rewind();
    m_surveying = m_encoding == QStringConverter::Utf8;
    while (DecodePiece()) {
        m_empty = m_empty && m_text.isEmpty();
        m_nul = m_nul || m_text.contains(QChar(u'\0'));
    }
    m_surveying = false;
    if (m_encoding == QStringConverter::Utf8) {
        ChooseEncoding(m_markSize == 0 && declaration ? declaration(QByteArrayView(head, headSize))
                                                      : TDeclaredEncoding());
    }
    Rewind();
}

// A code page the file declares is used unless the text is UTF-8 beyond doubt (many files copy a
// header naming a code page and are written in UTF-8); UTF-8 is read with its stray bytes as
// Windows-1252.
void TTextFileReader::ChooseEncoding(const TDeclaredEncoding& declared)
{
    const QString name = QString::fromLatin1(declared.name);
    const bool utf8 =
        declared.name.isEmpty() || name.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    if (!utf8) {
        // Only an encoding that reads ASCII as ASCII, line breaks included, reads the header the
        // name was found in as it was read, and lets the text be cut into pieces at line breaks.
        QStringDecoder decoder(declared.name.constData());
        const QByteArray ascii = "<OFX>:09azAZ\r\n";
        const bool known = decoder.isValid() && QString(decoder(ascii)) == QLatin1String(ascii);
        if (!known) {
            m_notes.Add(declared.line, QStringLiteral("the file names the encoding %1, which "
                                                      "it cannot be read in; read as UTF-8")
                                           .arg(TReadNotes::Quoted(name)));
        } else if (m_invalidBytes == 0 && m_nonAscii) {
            m_notes.Add(declared.line, QStringLiteral("the file names the encoding %1 but is "
                                                      "written in UTF-8; read as UTF-8")
                                           .arg(TReadNotes::Quoted(name)));
        } else {
            m_codePage = declared.name;
            return;
        }
    }
    if (m_invalidBytes > 0) {
        m_lenient = true;
        m_notes.Add(m_firstInvalidLine,
                    QStringLiteral("%1 not UTF-8, read as Windows-1252 (the first, 0x%2, as "
                                   "\"%3\")")
                        .arg(m_invalidBytes == 1
                                 ? QStringLiteral("a byte is")
                                 : QStringLiteral("%1 bytes are").arg(m_invalidBytes))
                        .arg(m_firstInvalidByte, 2, 16, QLatin1Char('0'))
                        .arg(Windows1252(m_firstInvalidByte)));
    }
}

// Counts the lines of a piece of UTF-8 text and the bytes in it that are no part of a
// character, up to the first of those.
void TTextFileReader::Survey(QByteArrayView piece)
{
    const auto nonAscii =
        std::find_if(piece.begin(), piece.end(), [](char c) { return uchar(c) >= 0x80; });
    if (nonAscii != piece.end()) {
        m_nonAscii = true;
        for (qsizetype i = nonAscii - piece.begin(); i < piece.size();) {
            const qsizetype length = Utf8Length(piece, i);
            if (length > 0) {
                i += length;
                continue;
            }
            if (m_invalidBytes++ == 0) {
                m_firstInvalidLine = m_surveyedLines + LineBreaks(piece.first(i)) + 1;
                m_firstInvalidByte = uchar(piece[i]);
            }
            ++i;
        }
    }
    if (m_invalidBytes == 0) {
        m_surveyedLines += LineBreaks(piece);
    }
}

bool TTextFileReader::Next(QStringView& line)
{
    for (;;) {
        if (NextLine(m_text, m_pos, line)) {
            ++m_linesOut;
            return true;
        }
        // Only the file's last piece ends without a line break.
        if (m_pos < m_text.size()) {
            line = QStringView(m_text).sliced(m_pos);
            m_pos = m_text.size();
            ++m_linesOut;
            return true;
        }
        if (!DecodePiece()) {
            return false;
        }
    }
}

QStringList TTextFileReader::SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype pos = 0;
    QStringView line;
    while (NextLine(text, pos, line)) {
        lines.append(line.toString());
    }
    if (pos < text.size()) {
        lines.append(text.sliced(pos));
    }
    return lines;
}

// Back to the start of the text, past the byte-order mark.
void TTextFileReader::Rewind()
{
    if (m_file.isSequential()) {
        m_contentRead = m_markSize;
    } else if (!m_file.seek(m_markSize)) {
        m_readable = false;
    }
    m_pending.clear();
    m_searched = 0;
    m_atEnd = !m_readable;
    m_text.clear();
    m_pos = 0;
    // The first piece decodes as the whole text would: a mark at its start (a second one after
    // the file's own) is dropped.
    NewDecoder(QStringConverter::Flag::Stateless);
    m_firstPiece = true;
}

qint64 TTextFileReader::ReadBlock(char* into, qint64 size)
{
    if (!m_file.isSequential()) {
        return m_file.read(into, size);
    }
    const qint64 count = std::min<qint64>(size, m_content.size() - m_contentRead);
    std::copy_n(m_content.constData() + m_contentRead, count, into);
    m_contentRead += count;
    return count;
}

// Decodes the next piece of whole lines into m_text; false when the text has no more. UTF-16 is
// decoded whole.
bool TTextFileReader::DecodePiece()
{
    const bool byBytes = !m_codePage.isEmpty() || m_encoding == QStringConverter::Utf8;
    for (;;) {
        const qsizetype end = m_atEnd   ? m_pending.size()
                              : byBytes ? PieceEnd(m_pending, m_searched)
                                        : 0;
        if (end > 0) {
            const QByteArrayView piece = QByteArrayView(m_pending).first(end);
            if (m_surveying) {
                Survey(piece);
            }
            if (m_lenient) {
                m_text = DecodeLenientUtf8(piece);
            } else {
                m_text.resize(m_decoder->requiredSpace(end));
                const QChar* last = m_decoder->appendToBuffer(m_text.data(), piece);
                m_text.truncate(last - m_text.constData());
                NoteUndecoded();
            }
            // The rest moved to the front of the same memory, which the next block fills.
            std::copy(m_pending.cbegin() + end, m_pending.cend(), m_pending.begin());
            m_pending.truncate(m_pending.size() - end);
            m_searched = 0;
            m_pos = 0;
            if (m_firstPiece) {
                // Within the text, U+FEFF is a character like any other.
                m_firstPiece = false;
                NewDecoder(QStringConverter::Flag::Stateless |
                           QStringConverter::Flag::ConvertInitialBom);
            }
            return true;
        }
        if (m_atEnd) {
            return false;
        }
        // A CR ending the bytes searched waits for the next one.
        m_searched = std::max<qsizetype>(m_pending.size() - 1, 0);
        const qsizetype size = m_pending.size();
        m_pending.resize(size + kBlockSize);
        const qint64 read = ReadBlock(m_pending.data() + size, kBlockSize);
        m_pending.truncate(size + std::max<qint64>(read, 0));
        if (read < 0) {
            m_readable = false;
        }
        m_atEnd = read <= 0;
    }
}

// The first bytes a declared code page has no character for, with their line: the decoder puts
// a substitute in their place.
void TTextFileReader::NoteUndecoded()
{
    if (m_codePage.isEmpty() || m_undecoded || !m_decoder->hasError()) {
        return;
    }
    m_undecoded = true;
    const auto substitute = std::find_if(m_text.cbegin(), m_text.cend(), [](QChar c) {
        return c == QChar(0x1A) || c == QChar::ReplacementCharacter;
    });
    const QString before = QStringView(m_text.cbegin(), substitute).toString();
    const qsizetype lines = SplitLines(before + u'.').size() - 1;
    m_notes.Add(int(m_linesOut + lines) + 1,
                QStringLiteral("bytes that are no text in %1 were replaced")
                    .arg(TReadNotes::Quoted(QString::fromLatin1(m_codePage))));
}

void TTextFileReader::NewDecoder(QStringConverter::Flags flags)
{
    if (!m_codePage.isEmpty()) {
        m_decoder.emplace(m_codePage.constData(), flags);
    } else {
        m_decoder.emplace(m_encoding, flags);
    }
}
