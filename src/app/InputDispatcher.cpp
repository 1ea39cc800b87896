#include "app/InputDispatcher.h"

#include "model/Workspace.h"
#include "readers/LineSource.h"
#include "readers/OFXParser.h"
#include "readers/QIFParser.h"

#include <QFileInfo>

#include <utility>

namespace {

enum class TReader { None, OFX, QIF };

// The extension is looked up as "EXT," in the list, so a part of one ("FX") also names it.
TReader ReaderFor(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toUpper();
    if (QStringLiteral("OFX,QFX,OFC,QBO,ASO,").contains(extension + u','))
        return TReader::OFX;
    if (extension == u"QIF" || extension == u"QMTF")
        return TReader::QIF;
    return TReader::None;
}

} // namespace

int ParseStatementStrings(TLineSource& lines, const QString& fileName, const QString& aDateFormat,
                          const QString& aCurrency, double today, TWorkspace& workspace,
                          const TImportResetCallback& ResetCallback,
                          const TImportMemorizedItemCallback& MemorizedCallback,
                          const TImportCategoryItemCallback& CategoryCallback,
                          const TImportItemCallback& ItemCallback,
                          const TLoadCallback& LoadCallback, TDateContext& dates,
                          QStringList* readerErrors)
{
    switch (ReaderFor(fileName)) {
    case TReader::OFX: {
        TOFXReadResult read =
            TOFXParser::ParseLines(lines, fileName, workspace.Accounts(), workspace.Securities(),
                                   LoadCallback, ItemCallback);
        if (readerErrors)
            *readerErrors = std::move(read.Errors);
        return read.Count;
    }
    case TReader::QIF: {
        QStringList list;
        QStringView line;
        while (lines.Next(line))
            list.append(line.toString());
        return TQIFParser::ParseStrings(list, fileName, workspace.Accounts(),
                                        workspace.Securities(), LoadCallback, ItemCallback,
                                        CategoryCallback, MemorizedCallback, ResetCallback,
                                        aDateFormat, aCurrency, dates, today);
    }
    case TReader::None:
        break;
    }
    return 0;
}
