// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "model/ImportCallbacks.h"
#include "readers/ReadNotes.h"

#include <QString>
#include <QStringList>

class TAccountRegistry;
class TSecurityRegistry;
class TDateContext;
class TLineSource;

// One line of a QIF file, split into its field letter and value.
struct TQIFTagValue {
    // The field letter; "KC", "XA" and the like for K and X lines; "!" for headers, "^" for
    // the end of a record.
    QString Tag;
    // For "!" and "M" lines with a ":": the trimmed text before the first ":".
    QString SubTag;
    // For "!" and "M" lines with a ":": the trimmed text after it; else FullValue.
    QString Value;
    // The rest of the line after the tag.
    QString FullValue;

    static TQIFTagValue Parse(const QString& line);
};

// What one read of QIF lines came to.
struct TQIFReadResult {
    // The number of transactions and memorized transactions handed over.
    int Count = 0;
    // Values that did not read as written and what was used instead.
    TReadNotes Notes;
};

// Reads Quicken Interchange Format files: bank, card, cash, asset, liability and investment
// transactions with their splits, the account list, categories, memorized transactions and
// securities. One pass from top to bottom, driven by the "!" header lines.
class TQIFParser {
public:
    // Reads `list` and hands every finished record to the callbacks. Only the file-name part of
    // `filename` is used. Accounts are made in `accounts`, the securities of a security list
    // registered in `securities`. `aDateFormat` is the preferred day/month order, `aCurrency` the
    // currency of every account created. Dates are read in `dates`, whose preferred order the
    // reader sets; `today` (a day value) is the date of a "D" line that does not read. The reader
    // may rewrite and insert lines of `list` ("^D01/02/2018" becomes two lines). ViewCallback
    // receives each transaction and takes ownership; without it, or without the category or
    // memorized callback, such records are destroyed. ResetCallback is accepted and never called.
    static TQIFReadResult ParseStrings(QStringList& list, const QString& filename,
                                       TAccountRegistry& accounts, TSecurityRegistry& securities,
                                       const TLoadCallback& LoadCallback,
                                       const TImportItemCallback& ViewCallback,
                                       const TImportCategoryItemCallback& ViewCategoryCallback,
                                       const TImportMemorizedItemCallback& ViewMemorizedCallback,
                                       const TImportResetCallback& ResetCallback,
                                       const QString& aDateFormat, const QString& aCurrency,
                                       TDateContext& dates, double today);
    // The same over lines taken as they come, which are not rewritten: a file is never held
    // whole as lines.
    static TQIFReadResult ParseLines(TLineSource& lines, const QString& filename,
                                     TAccountRegistry& accounts, TSecurityRegistry& securities,
                                     const TLoadCallback& LoadCallback,
                                     const TImportItemCallback& ViewCallback,
                                     const TImportCategoryItemCallback& ViewCategoryCallback,
                                     const TImportMemorizedItemCallback& ViewMemorizedCallback,
                                     const QString& aDateFormat, const QString& aCurrency,
                                     TDateContext& dates, double today);
};
