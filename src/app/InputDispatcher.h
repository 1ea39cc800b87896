#pragma once

#include "model/ImportCallbacks.h"

#include <QString>
#include <QStringList>

class TDateContext;

// Hands the lines of a statement file to the reader its extension names: OFX, QFX, OFC, QBO and
// ASO to the OFX reader, QIF and QMTF to the QIF reader. Returns what the reader returns, or 0
// when no reader applies. `aDateFormat` and `aCurrency` go to the QIF reader only; the QIF reader
// may rewrite `lines`. `readerErrors`, when given, receives what the reader could not read (an
// error status the bank sent, a file without an OFX body). The QIF reader reads dates in `dates`.
int ParseStatementStrings(QStringList& lines, const QString& fileName, const QString& aDateFormat,
                          const QString& aCurrency, const TImportResetCallback& ResetCallback,
                          const TImportMemorizedItemCallback& MemorizedCallback,
                          const TImportCategoryItemCallback& CategoryCallback,
                          const TImportItemCallback& ItemCallback,
                          const TLoadCallback& LoadCallback, TDateContext& dates,
                          QStringList* readerErrors = nullptr);
