// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "app/cli/CommandLineOptions.h"

#include <QString>
#include <QStringList>

class TConversionWorkflow;

// What one conversion without the window came to.
struct TCommandLineOutcome {
    bool Saved = false; // the output file was written
    QString OutputFile;
    QString Problem; // why the output file was not written, when no save was tried
};

// What a conversion without the window tells on standard error.
namespace ConversionReport {

// The one line about the output: what was written (transactions as the importer counts them,
// and their accounts) or why nothing was, the inputs skipped, what went wrong in the others, and
// the values written otherwise than given.
QString Summary(const TConversionWorkflow& workflow, const TCommandLineOutcome& outcome);
// One line per input: what it was read as, the bank, its transactions and every message.
QStringList InputLines(const TConversionWorkflow& workflow);
// Whether the summary says more than what was written: an input skipped, one that gave no
// transaction, a problem (an error status the bank sent), values changed on reading or written
// otherwise than given.
bool HasWarnings(const TConversionWorkflow& workflow);
// `text` safe to print on a terminal: control characters, which a file can hold in any value a
// message quotes (a bank's status message, say), are written as escapes ("\x1b"), so that none
// moves the cursor, clears a line or sets the window title.
QString Printable(const QString& text);
// The lines `report` asks for, each ending in a line break: the input lines (verbose), then the
// summary, which quiet leaves out when the output was written and there is nothing to warn of.
QString Text(const TConversionWorkflow& workflow, const TCommandLineOutcome& outcome,
             TCommandLineSettings::TReport report);

} // namespace ConversionReport
