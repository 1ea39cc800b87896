// SPDX-License-Identifier: AGPL-3.0-or-later
// Reading and writing OFX statements: a whole statement of 100,000 transactions on one line
// (about 15 MB) must read in linear time, from a list or from a file read a block at a time, and
// writing runs once per converted transaction.
#include "model/ParsedTransaction.h"
#include "model/Workspace.h"
#include "readers/OFXParser.h"
#include "recognition/RegionalSettings.h"
#include "writers/OFXWriter.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// One SGML statement with `count` transactions, the whole body on a single line.
QStringList OneLineStatement(int count)
{
    // The fourth string holds the entire body, and the read benchmark relies on it being last when
    // it counts bytes. Rows share one date and differ in amount and number: row 123 gets -123.23
    // and FITID 20240115123. The marker %3 occurs twice, and a single arg() call fills both
    // places.
    QString body = QStringLiteral("<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD<BANKACCTFROM>"
                                  "<BANKID>123456789<ACCTID>987654321<ACCTTYPE>CHECKING"
                                  "</BANKACCTFROM><BANKTRANLIST>");
    for (int i = 0; i < count; ++i) {
        body += QStringLiteral("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240115120000.000[-5:EST]"
                               "<TRNAMT>-%1.%2<FITID>20240115%3<NAME>POS PURCHASE GROCERY STORE "
                               "#%3<MEMO>DEBIT CARD PURCHASE 1234 5678 GROCERY STORE SEATTLE WA"
                               "</STMTTRN>")
                    .arg(i % 500)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(i);
    }
    body += QStringLiteral("</BANKTRANLIST><LEDGERBAL><BALAMT>1000.00<DTASOF>20240131"
                           "</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>");
    return {QStringLiteral("OFXHEADER:100"), QStringLiteral("DATA:OFXSGML"), QString(), body};
}

// Reads `lines`, a statement of `count` transactions, once per iteration.
void ReadStatementLines(benchmark::State& state, const QStringList& lines, int count)
{
    TWorkspace workspace;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TOFXParser::ParseStrings(lines, QStringLiteral("stmt.ofx"),
                                                          workspace.Accounts(),
                                                          workspace.Securities(), {}, {}));
        state.PauseTiming();
        workspace.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ReadOneLineStatement(benchmark::State& state)
{
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
    const int count = static_cast<int>(state.range(0));
    const QStringList lines = OneLineStatement(count);
    ReadStatementLines(state, lines, count);
    state.SetBytesProcessed(state.iterations() * lines.last().size() * 2);
}
BENCHMARK(BM_ReadOneLineStatement)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same statement as a file: a line of many blocks is read as quickly per byte as short ones.
void BM_ReadOneLineFile(benchmark::State& state)
{
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stmt.ofx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the statement");
        return;
    }
    file.write(OneLineStatement(count).join(u'\n').toUtf8());
    file.close();
    TWorkspace workspace;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            TOFXParser::ParseFile(path, workspace.Accounts(), workspace.Securities(), {}, {}));
        state.PauseTiming();
        workspace.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_ReadOneLineFile)->Arg(10000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

// OFX 2 as many banks write it: every element closed, a transaction a line. Each value is read
// beside the lines read ahead, which must not be walked for every value.
QStringList LinePerTransactionStatement(int count)
{
    QStringList lines = {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                         QStringLiteral("<?OFX OFXHEADER=\"200\" VERSION=\"200\"?>"),
                         QStringLiteral("<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD</CURDEF>"
                                        "<BANKACCTFROM><BANKID>123456789</BANKID><ACCTID>987654321"
                                        "</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM>"
                                        "<BANKTRANLIST>")};
    for (int i = 0; i < count; ++i) {
        lines << QStringLiteral("<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240115</DTPOSTED>"
                                "<TRNAMT>-%1.%2</TRNAMT><FITID>20240115%3</FITID><NAME>GROCERY "
                                "STORE #%3</NAME></STMTTRN>")
                     .arg(i % 500)
                     .arg(i % 100, 2, 10, QLatin1Char('0'))
                     .arg(i);
    }
    lines << QStringLiteral("</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>");
    return lines;
}

void BM_ReadLinePerTransaction(benchmark::State& state)
{
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
    const int count = static_cast<int>(state.range(0));
    ReadStatementLines(state, LinePerTransactionStatement(count), count);
}
BENCHMARK(BM_ReadLinePerTransaction)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_WriteTransactions(benchmark::State& state)
{
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
    const QStringList lines = OneLineStatement(1000);
    TWorkspace workspace;
    QList<TParsedTransaction*> read;
    TOFXParser::ParseStrings(lines, QStringLiteral("stmt.ofx"), workspace.Accounts(),
                             workspace.Securities(), {}, [&](TParsedTransaction* t) { read << t; });
    TOFXWriter writer{TOFXWriterOptions()};
    for (auto _ : state) {
        TOFXOutput out(writer.Options().Encoding);
        for (TParsedTransaction* t : read) {
            writer.AddTransaction(out, t);
        }
        benchmark::DoNotOptimize(out.Bytes());
    }
    state.SetItemsProcessed(state.iterations() * read.size());
}
BENCHMARK(BM_WriteTransactions)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
