// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "writers/TextEncoding.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <initializer_list>

class QIODevice;

// The bytes of one OFX file, made line by line: each line is encoded as it comes and ends in
// CR LF; a file in "Unicode" starts with a byte-order mark. With a device the bytes go to it in
// blocks, so that no file is ever held whole; without one they are kept.
class TOFXOutput {
public:
    explicit TOFXOutput(const QString& encodingName, QIODevice* device = nullptr);

    // One line: the pieces one after another.
    void AddLine(std::initializer_list<QStringView> pieces);
    void AddLine(QStringView line) { AddLine({line}); }

    // The bytes not yet handed to the device: without one, the whole file so far.
    const QByteArray& Bytes() const { return m_bytes; }
    // Hands the bytes kept to the device. False when this or an earlier write failed; true
    // without a device.
    bool Flush();

private:
    TTextEncoder m_encoder;
    QIODevice* m_device;
    QByteArray m_bytes;
    bool m_failed = false;
};
