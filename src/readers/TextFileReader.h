#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads a statement text file into lines. A byte-order mark (UTF-8, UTF-16 LE or BE) decides the
// encoding; without one, text that is valid UTF-8 is read as UTF-8 and anything else as
// Windows-1252, the code page such files are written in by Western banks and programs.
// Lines end at CR LF, LF or CR; a line break at the very end adds no empty line.
class TTextFileReader {
public:
    // False when the file cannot be opened or read; `lines` is then left empty.
    static bool ReadLines(const QString& fileName, QStringList& lines);
    static QStringList DecodeLines(const QByteArray& bytes);
    static QString Decode(const QByteArray& bytes);
    static QStringList SplitLines(const QString& text);
};
