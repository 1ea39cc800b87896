#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The text a ToUnicode CMap gives each one-byte code of a simple font (bfchar and bfrange
// entries), 256 texts, empty for codes it does not map. Anything that is no such entry is passed
// over; a damaged map gives what could be read of it.
std::vector<QString> ReadSimpleFontMap(const QByteArray& cmap);
