// SPDX-License-Identifier: AGPL-3.0-or-later
#include "writers/OFXOutput.h"

#include <QIODevice>

#include <algorithm>

namespace {

// Bytes gathered before they go to the device: large enough that a file takes few writes.
constexpr qsizetype kBlockSize = 1 << 16;

} // namespace

TOFXOutput::TOFXOutput(const QString& encodingName, QIODevice* device)
    : m_encoder(encodingName), m_device(device)
{
    if (encodingName == QLatin1String("Unicode")) {
        m_bytes = QByteArray("\xEF\xBB\xBF");
    }
    if (m_device) {
        m_bytes.reserve(kBlockSize + kBlockSize / 4);
    }
}

void TOFXOutput::AddLine(std::initializer_list<QStringView> pieces)
{
    // Nearly every line is ASCII: its bytes are as many as its characters, written in place.
    const qsizetype start = m_bytes.size();
    qsizetype length = 2;
    for (const QStringView piece : pieces) {
        length += piece.size();
    }
    m_bytes.resize(start + length);
    char* out = m_bytes.data() + start;
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        char* end = m_encoder.WriteASCII(out, *piece);
        if (!end) {
            m_bytes.truncate(out - m_bytes.constData());
            std::for_each(piece, pieces.end(),
                          [this](QStringView rest) { m_encoder.Append(m_bytes, rest); });
            m_bytes.append("\r\n", 2);
            out = nullptr;
            break;
        }
        out = end;
    }
    if (out) {
        out[0] = '\r';
        out[1] = '\n';
    }
    if (m_device && m_bytes.size() >= kBlockSize) {
        Flush();
    }
}

bool TOFXOutput::Flush()
{
    if (!m_device) {
        return true;
    }
    if (!m_failed && m_device->write(m_bytes) != m_bytes.size()) {
        m_failed = true;
    }
    // Emptied, not freed: the next block fills the same memory.
    m_bytes.resize(0);
    return !m_failed;
}
