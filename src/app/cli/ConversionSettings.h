// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "app/mapping/TextMappings.h"
#include "app/settings/RowOptions.h"
#include "pdf/extract/PDFExtractor.h"
#include "writers/OFXWriterOptions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TConversionWorkflow;
struct TCommandLineSettings;

// What a conversion without the window is made with: the window's options as it keeps them in
// its settings, read as the hidden window reads them at start, each replaced by its command-line
// option when one is given. Nothing here is ever stored. Read once, however many conversions
// start from it.
struct TConversionSettings {
    TTextMappings TextMappings;
    TRowOptions RowOptions;
    // The window's default "M/D/Y" when nothing is stored: the machine's locale never decides.
    QString InputDateFormat;
    int PDFLibrary = 0;
    int Year = 0; // 0: this year
    double TimeLimit = TPDFExtractor::kDefaultTimeLimit;
    std::optional<QString> Password;
    TOFXWriterOptions Writer;
    // For the accounts in the order they are mapped; the others keep their own.
    QStringList AccountIDs;
    QList<quint8> AccountTypes;
    // An output this program did not write is replaced too.
    bool ReplaceAnyFile = false;
    // What the conversions of a batch may take in memory at once, in MiB.
    int MemoryBudgetMiB = 0;

    // The stored options (the settings files are opened, as at the window's start).
    static TConversionSettings Stored();
    // Replaces what the command line gives.
    void Override(const TCommandLineSettings& given);

    // Before loading: how the inputs are read and their rows filled.
    void ApplyInputs(TConversionWorkflow& workflow) const;
    // Where the password of the protected PDF `fileName` comes from: the one given, else the
    // terminal when there is one; none otherwise, and such a file is reported as protected.
    TPDFPasswordCallback PasswordFor(const QString& fileName) const;
    // After loading: how the output is written. Returns why it cannot be (more account ids or
    // types than accounts), or an empty text.
    QString ApplyOutputs(TConversionWorkflow& workflow) const;
};
