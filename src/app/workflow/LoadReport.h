// SPDX-License-Identifier: AGPL-3.0-or-later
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
    int Accounts = 0;                     // accounts it added transactions or statements to
    int Statements = 0; // statements it holds, also empty ones no account is kept for (OFX)
    QString Kind;       // the statement kind a PDF was recognised as, if any
    QString Bank;       // the bank recognised (PDF) or named (OFX), if any
    QString Problem;    // why nothing was read, or what went wrong while reading
    QString PDFLibrary; // the library that read a PDF file; empty for others
    TReadNotes Notes;   // values read otherwise than written (an amount that is no number as 0.00)
};
