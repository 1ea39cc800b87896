#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The output encodings offered by name: "Western" (Windows-1252), "Unicode" (UTF-8 written with a
// byte-order mark), "UTF8" (UTF-8 without one), "Hebrew" (Windows-1255), "Japanese"
// (Windows-932). Any other name counts as "Western".
class TTextEncoding {
public:
    // The bytes of `text`; a character the code page lacks becomes "?".
    static QByteArray Encode(const QString& text, const QString& encodingName);
    // The lines, each followed by CR LF, as one encoded file body.
    static QByteArray EncodeLines(const QStringList& lines, const QString& encodingName);
    // `text` reduced to what Windows-1252 can hold: other characters become "?".
    static QString ToWindows1252(const QString& text);
    // Best-fit reduction to 7-bit ASCII: letters lose their accents (Café -> Cafe, Straße ->
    // Strasse), other characters outside ASCII become "?".
    static QString ToBestFitASCII(const QString& text);
};
