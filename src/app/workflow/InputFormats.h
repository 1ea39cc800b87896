// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// The readers a statement file can go to.
enum class TInputReader {
    PDF, // the PDF statement parser
    OFX, // the OFX reader, for OFX 1.x (SGML) and 2.x (XML) alike
    QIF, // the QIF reader
};

// One kind of statement file the program reads, known by its extension.
struct TInputFormat {
    QString Extension; // lower case, without the point: "qfx"
    TInputReader Reader;
    QString Description; // what the open dialog calls files of this kind
};

// Every input extension with the reader it goes to: the one list that decides what a file is
// read as, what the open dialog offers and what the command line names.
class TInputFormats {
public:
    // In the order the dialog and the command line name them.
    static const QList<TInputFormat>& All();
    // The format the extension of `fileName` names, compared whole and in any letter case; null
    // when it names none.
    static const TInputFormat* ForFile(const QString& fileName);
    // The extensions in capitals, the last two joined by `lastJoin`: "PDF, OFX, ... or QMTF".
    static QString Names(const QString& lastJoin);
    // The open dialog's filter in Qt's form: every statement file, then each description with its
    // extensions, then all files.
    static QString DialogFilter();
};
