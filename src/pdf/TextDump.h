// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/Page.h"

#include <QString>
#include <QStringList>

class QTextStream;

// What the PDF recognition works on, as text: every page with its lines of raw pieces and its
// words and phrases, each with its box in page units, its type and its value. The output depends
// on nothing but the pages, so that it can be compared in tests.
class TTextDump {
public:
    static QString DumpPages(const TPageList& pages);
    // The text of the pages as printed: a heading per page, then its lines with every piece at
    // about the column where it stands, so that tables still read as tables.
    static QString LayoutText(const TPageList& pages);

    // "--dump-text FILE [--pdf-library NAME|N] [--password P]": extracts FILE with the chosen
    // library (MuPDF or 0, Poppler or 1) and prints the bank code and statement type detected,
    // then the dump. Returns the exit status: 0 done, 1 when the file gave no pages, 2 for a
    // command line it cannot read.
    static int RunCommandLine(const QStringList& args, QTextStream& out, QTextStream& err);
};
