// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "app/workflow/InputFormats.h"
#include "app/workflow/LoadReport.h"
#include "model/ImportCallbacks.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/extract/PDFExtractor.h"
#include "readers/TextFileReader.h"

#include <QString>

class TDateContext;
class TWorkspace;

// What a read needs beside the file and the workspace. The date context is the conversion's own:
// a read takes the year field into it, and the order field (PDF), and leaves in it what the file
// proved.
struct TReadOptions {
    explicit TReadOptions(TDateContext& dates) : Dates(dates) {}

    TDateContext& Dates;
    // The input date order field ("M/D/Y", "D/M/Y", "Y/M/D"); empty lets the readers decide, and
    // a PDF run then assumes the order of the regional settings.
    QString DateOrder;
    // The year field, the current year and the year of dates printed without one, unless an
    // earlier file proved another; 0 is this year.
    int Year = 0;
    // The currency of the accounts a QIF file makes.
    QString Currency;
    // An index in the list of TPDFLibraries.
    int PDFLibrary = 0;
    // The longest the PDF library may take over the file, in seconds; a file that takes longer
    // is not read.
    double TimeLimit = TPDFExtractor::kDefaultTimeLimit;
    // True once the read is to stop; asked from other threads too.
    std::function<bool()> StopRequested;
    // Today as a day value: the date of a QIF record whose date does not read, and the last day
    // a date printed without its year is given.
    double Today = 0;
    // Asked for the password of a protected PDF; without it such a file is reported as protected.
    TPDFPasswordCallback PDFPassword;
    // Progress of the OFX and QIF readers, and the stages of a PDF run.
    TLoadCallback Progress;
    TPDFParserCallback PDFProgress;
    // Shown the pages of a PDF as extracted, before the recognition works on them.
    std::function<void(const TPageList& pages)> PDFPages;
};

// Reads one statement file of any kind the input formats list, by its extension: a PDF through
// the PDF statement parser, the others as text through the OFX or the QIF reader.
class TStatementReader {
public:
    // Adds what `path` holds to `workspace`: its transactions at the end, its accounts,
    // categories and securities. A file that is missing, of no listed kind, a folder, unreadable,
    // empty or not text adds nothing and says why; what a reader reports (an error status the
    // bank sent, a PDF without text) comes with what it read. Never throws for a bad file.
    static TLoadReport Read(const QString& path, TWorkspace& workspace,
                            const TReadOptions& options);
    // Where a text file read by `reader` names its encoding: an OFX file in its header; none.
    static TEncodingDeclaration EncodingDeclaration(TInputReader reader);
};
