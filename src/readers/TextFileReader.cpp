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

TTextFileReader::TTextFileReader(const QString& fileName) : m_file(fileName)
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
    char head[3];
    const qint64 headSize = ReadBlock(head, sizeof head);
    for (const TByteOrderMark& mark : ByteOrderMarks) {
        if (QByteArrayView(head, std::max<qint64>(headSize, 0)).startsWith(mark.bytes)) {
            m_encoding = mark.encoding;
            m_markSize = mark.bytes.size();
            break;
        }
    }
    // The first pass: what the text holds and, without a mark, whether it is all valid UTF-8.
    // A NUL character is a zero byte, and some text some bytes, in UTF-8 and Windows-1252 alike.
    Rewind();
    while (DecodePiece()) {
        m_empty = m_empty && m_text.isEmpty();
        m_nul = m_nul || m_text.contains(QChar(u'\0'));
    }
    if (m_markSize == 0 && m_decodeError) {
        m_codePage = "windows-1252";
    }
    Rewind();
}

bool TTextFileReader::Next(QStringView& line)
{
    for (;;) {
        if (NextLine(m_text, m_pos, line)) {
            return true;
        }
        // Only the file's last piece ends without a line break.
        if (m_pos < m_text.size()) {
            line = QStringView(m_text).sliced(m_pos);
            m_pos = m_text.size();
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
    m_decodeError = false;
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
    const bool byBytes = m_codePage || m_encoding == QStringConverter::Utf8;
    for (;;) {
        const qsizetype end = m_atEnd   ? m_pending.size()
                              : byBytes ? PieceEnd(m_pending, m_searched)
                                        : 0;
        if (end > 0) {
            m_text.resize(m_decoder->requiredSpace(end));
            const QChar* last =
                m_decoder->appendToBuffer(m_text.data(), QByteArrayView(m_pending).first(end));
            m_text.truncate(last - m_text.constData());
            m_decodeError = m_decodeError || m_decoder->hasError();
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

void TTextFileReader::NewDecoder(QStringConverter::Flags flags)
{
    if (m_codePage) {
        m_decoder.emplace(m_codePage, flags);
    } else {
        m_decoder.emplace(m_encoding, flags);
    }
}
