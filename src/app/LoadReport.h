#pragma once

#include "readers/ReadNotes.h"

#include <QString>

struct TInputFormat;

// What became of one statement file given to a read.
struct TLoadReport {
    QString FileName;
    const TInputFormat* Format = nullptr; // what its extension names; null when nothing
    bool Read = false;                    // it reached a reader
    int Transactions = 0;                 // transactions it added to the workspace
    QString Problem;                      // why nothing was read, or what went wrong while reading
    QString PDFLibrary;                   // the library that read a PDF file; empty for others
    TReadNotes Notes; // values read otherwise than written (an amount that is no number as 0.00)
};
