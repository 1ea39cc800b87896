// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringEncoder>

#include <array>
#include <optional>

// The output encodings offered by name: "Western" (Windows-1252), "Unicode" (UTF-8 written with a
// byte-order mark), "UTF8" (UTF-8 without one), "Hebrew" (Windows-1255), "Japanese"
// (Windows-932). Any other name counts as "Western".
class TTextEncoding {
public:
    // `text` reduced to what Windows-1252 can hold: other characters become "?".
    static QString ToWindows1252(const QString& text);
    // Best-fit reduction to 7-bit ASCII: letters lose their accents (Café -> Cafe, Straße ->
    // Strasse), other characters outside ASCII become "?".
    static QString ToBestFitASCII(const QString& text);
    // Whether the encoding `encodingName` holds every character of `text`.
    static bool Holds(const QString& encodingName, QStringView text);
};

// Encodes texts one after another in one of the output encodings (the byte-order mark of
// "Unicode" is the caller's). Each character is encoded on its own in all of them, so a text
// encoded in pieces gives the bytes of the whole. A character the code page lacks becomes "?".
class TTextEncoder {
public:
    explicit TTextEncoder(const QString& encodingName);
    // A code page converter reports errors to the place it was made in: it is never moved.
    TTextEncoder(const TTextEncoder&) = delete;
    TTextEncoder& operator=(const TTextEncoder&) = delete;

    // Appends the bytes of `text` to `bytes`.
    void Append(QByteArray& bytes, QStringView text);
    // Writes the bytes of an ASCII `text` at `out`, one byte a character, and returns the end of
    // what it wrote; null, having written a part or nothing, when `text` is not all ASCII.
    char* WriteASCII(char* out, QStringView text) const;

private:
    void NewEncoder(std::optional<QStringEncoder>& encoder) const;
    void AppendOneByOne(QByteArray& bytes, QStringView text);

    // Null for UTF-8.
    const char* m_codePage;
    std::optional<QStringEncoder> m_encoder;
    // The bytes of the ASCII characters, when each is one byte (Windows-932 moves some control
    // characters): most texts written are ASCII, and a converter costs more than a table.
    std::optional<std::array<char, 128>> m_ascii;
    // The characters encoded on their own after a text held one the code page lacks.
    QHash<char32_t, QByteArray> m_single;
};
