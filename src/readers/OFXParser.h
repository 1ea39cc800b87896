#pragma once

#include "model/ImportCallbacks.h"

#include <QString>
#include <QStringList>

// Reads OFX, QFX, QBO, OFC and ASO files: the SGML form of OFX 1.x (leaf elements without closing
// tags, possibly all on one line) and the XML form of OFX 2.x alike, by streaming over the text as
// (tag, value) tokens instead of building a document tree. Accounts are created in the account
// registry; every transaction made is handed to the item callback.
class TOFXParser {
public:
    // Reads the lines of an OFX file; `filename` names the source (its name without folder becomes
    // each account's FileName). Returns the number of transactions made. A status the bank marked
    // as an error, or a file without an OFX body, is reported through LastErrors().
    static int ParseStrings(const QStringList& list, const QString& filename,
                            const TLoadCallback& LoadCallback,
                            const TImportItemCallback& ViewCallback);
    // Reads the file as text (byte-order mark, else UTF-8 when valid, else Windows-1252) and
    // parses its lines.
    static int ParseFile(const QString& filename, const TLoadCallback& LoadCallback,
                         const TImportItemCallback& ViewCallback);
    // An OFX date-time text ("20240131120000.000[-5:EST]") as a day value in local time, the zone
    // annotation ignored; 0 when it does not form a valid date and time.
    static double OFXStrToDate(const QString& s);
    // What the last ParseStrings could not read, as messages for the user: a status with severity
    // ERROR sent by the bank, or the lack of an <OFX> start tag. Empty after a clean read.
    static const QStringList& LastErrors();
};
