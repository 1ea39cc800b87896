// SPDX-License-Identifier: AGPL-3.0-or-later
#include "StatementPdf.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

bool WriteStatementPdf(const QString& fileName, int pages)
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    QProcess process;
    process.start(QFileInfo(self).dir().filePath(QStringLiteral("write_statement_pdf")),
                  {fileName, QString::number(pages)});
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}
