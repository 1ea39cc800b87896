// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "readers/TextFileReader.h"

#include <QString>

// The text of a statement file as the raw view shows it: its lines as read. A file of many lines
// shows its first kMaxLines and says how many more it holds, so that a huge file does not make
// the window crawl.
class TRawSource {
public:
    static constexpr int kMaxLines = 20000;

    // The lines of the text file `path`, decoded as the readers decode it (in the encoding
    // `declaration` finds, when given); empty when it cannot be read.
    static QString OfTextFile(const QString& path, TEncodingDeclaration declaration = nullptr);
};
