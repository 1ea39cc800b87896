// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "model/ImportCallbacks.h"
#include "readers/ReadNotes.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class TAccountRegistry;
struct TDeclaredEncoding;
class TLineSource;
class TSecurityRegistry;

// What one read of OFX text came to.
struct TOFXReadResult {
    // The number of transactions made.
    int Count = 0;
    // What could not be read, as messages for the user: a status with severity ERROR sent by the
    // bank, the lack of an <OFX> start tag, a file cut short. Empty after a clean read.
    QStringList Errors;
    // Values that did not read as written and what was used instead.
    TReadNotes Notes;
    // The financial institution the sign-on names (FI/ORG); empty when it names none.
    QString Institution;
    // The statements the file holds, those without transactions too, for which no account is
    // kept: a month without activity is still an answer.
    int Statements = 0;
};

// Reads OFX, QFX, QBO, OFC and ASO files: the SGML form of OFX 1.x (leaf elements without closing
// tags, possibly all on one line) and the XML form of OFX 2.x alike, by streaming over the text as
// (tag, value) tokens instead of building a document tree. Accounts are created in the account
// registry it is given, securities in the security registry; every transaction made is handed to
// the item callback.
class TOFXParser {
public:
    // Reads the lines of an OFX file as they come; `filename` names the source (its name without
    // folder becomes each account's FileName).
    static TOFXReadResult ParseLines(TLineSource& lines, const QString& filename,
                                     TAccountRegistry& accounts, TSecurityRegistry& securities,
                                     const TLoadCallback& LoadCallback,
                                     const TImportItemCallback& ViewCallback);
    // ParseLines over the lines of a list.
    static TOFXReadResult ParseStrings(const QStringList& list, const QString& filename,
                                       TAccountRegistry& accounts, TSecurityRegistry& securities,
                                       const TLoadCallback& LoadCallback,
                                       const TImportItemCallback& ViewCallback);
    // Reads the file as text (byte-order mark, else the encoding its header declares, else UTF-8)
    // and parses its lines as they are read.
    static TOFXReadResult ParseFile(const QString& filename, TAccountRegistry& accounts,
                                    TSecurityRegistry& securities,
                                    const TLoadCallback& LoadCallback,
                                    const TImportItemCallback& ViewCallback);
    // The encoding the header at the start of an OFX file declares: the XML declaration's
    // encoding, else the SGML header's ENCODING:UTF-8 or CHARSET (a Windows code page by number,
    // an ISO 8859 part by name); none for ASCII or NONE.
    static TDeclaredEncoding DeclaredEncoding(QByteArrayView head);
    // An OFX date-time text ("20240131120000.000[-5:EST]") as a day value in local time, the zone
    // annotation ignored; 0 when it does not form a valid date and time.
    static double OFXStrToDate(const QString& s);
};
