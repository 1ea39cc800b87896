#include "writers/OFXOutput.h"

#include <QIODevice>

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
    for (const QStringView piece : pieces) {
        m_encoder.Append(m_bytes, piece);
    }
    m_bytes.append("\r\n", 2);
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
