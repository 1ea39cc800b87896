#pragma once

#include "model/ImportCallbacks.h"

#include <QString>
#include <QStringList>

class TDateContext;
class TLineSource;
class TWorkspace;

// Hands the lines of a statement file to the reader its extension names: OFX, QFX, OFC, QBO and
// ASO to the OFX reader, which reads them as they come, QIF and QMTF to the QIF reader, which
// takes them as a list it may rewrite. The reader makes its accounts and securities in
// `workspace`; the transactions it hands over go to the item callback. Returns what the reader
// returns, or 0 when no reader applies. `aDateFormat`, `aCurrency`, `dates` (where dates are read)
// and `today` (a day value, the date of an unreadable date) go to the QIF reader only.
// `readerErrors`, when given, receives what the reader could not read (an error status the bank
// sent, a file without an OFX body).
int ParseStatementStrings(TLineSource& lines, const QString& fileName, const QString& aDateFormat,
                          const QString& aCurrency, double today, TWorkspace& workspace,
                          const TImportResetCallback& ResetCallback,
                          const TImportMemorizedItemCallback& MemorizedCallback,
                          const TImportCategoryItemCallback& CategoryCallback,
                          const TImportItemCallback& ItemCallback,
                          const TLoadCallback& LoadCallback, TDateContext& dates,
                          QStringList* readerErrors = nullptr);
