// SPDX-License-Identifier: AGPL-3.0-or-later
#include "StatementPdf.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <optional>

namespace {

// Runs write_statement_pdf with `arguments`; its standard output, or nothing when it failed.
std::optional<QString> RunWriter(const QStringList& arguments)
{
    // Resolving /proc/self/exe gives the running benchmark's real path, so the writer is found
    // beside it whatever the working directory is.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    QProcess process;
    process.start(QFileInfo(self).dir().filePath(QStringLiteral("write_statement_pdf")), arguments);
    // The -1 waits without a limit, since a long statement may outlast Qt's default of 30 seconds.
    // A writer that never started also ends here, and the exit code means something only after a
    // normal exit.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

bool WriteStatementPdf(const QString& fileName, int pages)
{
    return RunWriter({fileName, QString::number(pages)}).has_value();
}

std::vector<TCorpusPdf> WriteCorpusPdfs(const QString& folder, int pages)
{
    const std::optional<QString> written =
        RunWriter({QStringLiteral("--corpus"), folder, QString::number(pages)});
    std::vector<TCorpusPdf> pdfs;
    if (!written)
        return pdfs;
    for (const QString& line : written->split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u' ');
        // A line such as "NAME 12 340" splits into three fields. One line of another shape empties
        // the whole result, so callers never get a partial corpus.
        if (fields.size() != 3)
            return {};
        pdfs.push_back({fields[0], QDir(folder).filePath(fields[0] + QStringLiteral(".pdf")),
                        fields[1].toInt(), fields[2].toInt()});
    }
    return pdfs;
}
