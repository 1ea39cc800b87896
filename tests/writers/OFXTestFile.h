// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "app/workflow/ConversionWorkflow.h"
#include "model/ParsedTransaction.h"
#include "writers/OFXWriterOptions.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace OFXTestFile {

// 15 March 2024, 10:20:30.456, five hours behind UTC.
inline QDateTime PinnedNow()
{
    return QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30, 456), QTimeZone(-5 * 3600));
}

// Options with the clock pinned to PinnedNow.
inline TOFXWriterOptions PinnedOptions()
{
    TOFXWriterOptions options;
    options.Clock = PinnedNow;
    return options;
}

// The file the conversion writes for the checked rows of `workflow`: SaveOFXFile into a
// temporary folder, read back. Empty (and a failure) when it could not be saved.
inline QByteArray SavedFile(TConversionWorkflow& workflow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.ofx"));
    if (!workflow.SaveOFXFile(path)) {
        ADD_FAILURE() << workflow.SaveError().toStdString();
        return {};
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The file the conversion writes with `options` for `transactions`, each one a checked row in
// list order; the workflow neither owns nor changes them.
inline QByteArray SavedFile(const TOFXWriterOptions& options,
                            const QList<TParsedTransaction*>& transactions)
{
    TConversionWorkflow workflow;
    workflow.WriterOptions = options;
    for (TParsedTransaction* t : transactions) {
        workflow.Rows().append({t, true});
    }
    return SavedFile(workflow);
}

// The lines of what a writer wrote in ASCII or UTF-8 (a byte-order mark passed over); every line
// must end in CR LF.
inline QStringList Lines(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    EXPECT_TRUE(text.isEmpty() || text.endsWith(QStringLiteral("\r\n")))
        << text.right(20).toStdString();
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // What follows the last line break.
    lines.removeLast();
    return lines;
}

struct TDump {
    int exitCode = -1;
    QString out;
    QStringList errors; // the parser's "E:" lines
    int accounts = 0;
    int transactions = 0;
};

// Feeds the bytes of an OFX file to libofx's ofxdump, a real client with the OFX DTD.
inline TDump RunOFXDump(const QByteArray& bytes)
{
    TDump dump;
    const QString ofxdump = QStandardPaths::findExecutable(QStringLiteral("ofxdump"));
    EXPECT_FALSE(ofxdump.isEmpty()) << "ofxdump (Debian package ofx) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.ofx"));
    QFile file(path);
    if (ofxdump.isEmpty() || !file.open(QIODevice::WriteOnly)) {
        return dump;
    }
    file.write(bytes);
    file.close();
    QProcess process;
    process.start(ofxdump, {path});
    process.waitForFinished(60000);
    dump.exitCode = process.exitCode();
    dump.out = QString::fromUtf8(process.readAllStandardOutput());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    for (const QString& line : err.split(u'\n')) {
        if (line.contains(QLatin1String(":E:"))) {
            dump.errors << line;
        }
    }
    dump.accounts = static_cast<int>(dump.out.count(QLatin1String("ofx_proc_account():")));
    dump.transactions = static_cast<int>(dump.out.count(QLatin1String("ofx_proc_transaction():")));
    return dump;
}

} // namespace OFXTestFile
