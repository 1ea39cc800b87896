// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "readers/LineSource.h"
#include "readers/ReadNotes.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

// An encoding a file names in its own text ("CHARSET:1251", "<?xml encoding=...?>"), as a name
// the decoders know, and the line naming it; an empty name when the file names none.
struct TDeclaredEncoding {
    QByteArray name;
    int line = 0;
};
// Finds the encoding the opening bytes of a file declare.
using TEncodingDeclaration = TDeclaredEncoding (*)(QByteArrayView head);

// Reads a statement text file as lines. A byte-order mark (UTF-8, UTF-16 LE or BE) decides the
// encoding; without one, the encoding the file declares, when a declaration is looked for and
// the text does not plainly say otherwise, else UTF-8. In UTF-8 text, a byte that is no part of
// a UTF-8 character is read where it stands as Windows-1252, the code page such files are
// written in by Western banks and programs, and told. Lines end at CR LF, LF or CR; a line
// break at the very end adds no empty line.
//
// The file is not held whole: a first pass reads it a block at a time to settle the encoding and
// what the text holds, the second decodes it a block at a time and hands out its lines. Only a
// pipe, which cannot be read twice, and UTF-16 text, decoded in one piece, are held whole.
class TTextFileReader : public TLineSource {
public:
    explicit TTextFileReader(const QString& fileName, TEncodingDeclaration declaration = nullptr);
    TTextFileReader(const TTextFileReader&) = delete;
    TTextFileReader& operator=(const TTextFileReader&) = delete;

    // False when the file cannot be opened or read.
    bool IsReadable() const { return m_readable; }
    // The text has no line at all.
    bool IsEmpty() const { return m_empty; }
    // The text holds a NUL character: the bytes are something else than text.
    bool HoldsNul() const { return m_nul; }
    bool Next(QStringView& line) override;
    // How the encoding was settled when the file did not settle it: a guess, a declaration
    // overruled, bytes that are no part of their encoding.
    const TReadNotes& Notes() const { return m_notes; }

    static QStringList SplitLines(const QString& text);

private:
    void Rewind();
    qint64 ReadBlock(char* into, qint64 size);
    bool DecodePiece();
    void NewDecoder(QStringConverter::Flags flags);
    void Survey(QByteArrayView piece);
    void NoteUndecoded();
    void ChooseEncoding(const TDeclaredEncoding& declared);

    QFile m_file;
    // The whole content, for a file that cannot be read twice (a pipe).
    QByteArray m_content;
    qint64 m_contentRead = 0;
    bool m_readable = false;
    bool m_empty = true;
    bool m_nul = false;

    // The encoding: a Qt one, or a code page by name.
    QStringConverter::Encoding m_encoding = QStringConverter::Utf8;
    QByteArray m_codePage;
    // UTF-8 with bytes that are not: decoded a character at a time.
    bool m_lenient = false;
    qsizetype m_markSize = 0;
    // Only ever made in place: a moved code page converter loses track of its state.
    std::optional<QStringDecoder> m_decoder;
    bool m_firstPiece = true;

    // What the first pass saw of UTF-8 text: lines passed, whether any byte is not ASCII, the
    // bytes that are not UTF-8 and where the first stands.
    bool m_surveying = false;
    int m_surveyedLines = 0;
    bool m_nonAscii = false;
    qsizetype m_invalidBytes = 0;
    int m_firstInvalidLine = 0;
    uchar m_firstInvalidByte = 0;
    TReadNotes m_notes;
    // Lines handed out; whether bytes the code page has no text for were told.
    qsizetype m_linesOut = 0;
    bool m_undecoded = false;

    // Bytes read and not yet decoded, and whether the file has no more.
    QByteArray m_pending;
    // The front of m_pending that holds no line break.
    qsizetype m_searched = 0;
    bool m_atEnd = false;
    // Decoded text not yet handed out, from m_pos.
    QString m_text;
    qsizetype m_pos = 0;
};
