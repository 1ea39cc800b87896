/*
 * Picks a reader from the file name alone, without looking at the lines, and passes on the
 * callbacks that reader takes. The OFX branch uses only the load and item callbacks; the QIF
 * branch also gets the category, memorized and reset callbacks, the date format, the currency and
 * the date context.
 */
#include "app/InputDispatcher.h"

#include "readers/OFXParser.h"
#include "readers/QIFParser.h"

#include <QFileInfo>

namespace {

enum class TReader { None, OFX, QIF };

// The extension is looked up as "EXT," in the list, so a part of one ("FX") also names it.
TReader ReaderFor(const QString& fileName)
{
    // suffix() is the part after the last point, so "may.2020.qfx" gives "QFX"; capitals make the
    // comparisons below ignore letter case.
    const QString extension = QFileInfo(fileName).suffix().toUpper();
    if (QStringLiteral("OFX,QFX,OFC,QBO,ASO,").contains(extension + u','))
        return TReader::OFX;
    if (extension == u"QIF" || extension == u"QMTF")
        return TReader::QIF;
    return TReader::None;
}

} // namespace

int ParseStatementStrings(QStringList& lines, const QString& fileName, const QString& aDateFormat,
                          const QString& aCurrency, const TImportResetCallback& ResetCallback,
                          const TImportMemorizedItemCallback& MemorizedCallback,
                          const TImportCategoryItemCallback& CategoryCallback,
                          const TImportItemCallback& ItemCallback,
                          const TLoadCallback& LoadCallback, TDateContext& dates,
                          QStringList* readerErrors)
{
    switch (ReaderFor(fileName)) {
    case TReader::OFX: {
        const int count = TOFXParser::ParseStrings(lines, fileName, LoadCallback, ItemCallback);
        // Fetched by a separate call, so it must follow the parse. It replaces the caller's list;
        // the other branches leave that list untouched.
        if (readerErrors)
            *readerErrors = TOFXParser::LastErrors();
        return count;
    }
    case TReader::QIF:
        return TQIFParser::ParseStrings(lines, fileName, LoadCallback, ItemCallback,
                                        CategoryCallback, MemorizedCallback, ResetCallback,
                                        aDateFormat, aCurrency, dates);
    case TReader::None:
        break;
    }
    return 0;
}
