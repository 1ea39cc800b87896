#pragma once

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "writers/OFXWriter.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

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

// The statements of one group, as the conversion writes them: accounts in list order, a new
// statement whenever the account changes.
inline void AddGroup(TOFXWriter& writer, QStringList& lines,
                     const QList<TParsedTransaction*>& transactions,
                     std::initializer_list<quint8> types, bool securities)
{
    const TParsedAccount* current = nullptr;
    for (TParsedTransaction* t : transactions) {
        const TParsedAccount* account = t->Account();
        if (!account ||
            std::find(types.begin(), types.end(), account->FinalAccountType()) == types.end()) {
            continue;
        }
        if (!current) {
            writer.AddAccountTypeHeader(lines, account);
        }
        if (account != current) {
            if (current) {
                writer.AddAccountFooter(lines, current);
            }
            writer.AddAccountHeader(lines, account);
            current = account;
        }
        writer.AddTransaction(lines, t);
    }
    if (current) {
        writer.AddAccountFooter(lines, current);
        writer.AddAccountTypeFooter(lines, current);
        if (securities) {
            writer.OFXSecurities(lines, {});
        }
    }
}

// A whole file: bank, credit-card and investment groups.
inline QStringList WriteFile(TOFXWriter& writer, const QList<TParsedTransaction*>& transactions)
{
    QStringList lines;
    writer.AddOFXHeader(lines, QStringLiteral("3000"));
    AddGroup(writer, lines, transactions, {1, 8, 7, 3, 5, 6}, false);
    AddGroup(writer, lines, transactions, {2}, false);
    AddGroup(writer, lines, transactions, {4}, true);
    writer.AddOFXFooter(lines);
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
