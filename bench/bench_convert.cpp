// SPDX-License-Identifier: AGPL-3.0-or-later
// Reads and converts generated statements of 100,000 transactions, one OFX and one QIF, through
// the workflow the quiet command line uses, and reports MB/s, transactions per second and peak
// memory. For comparison it times libofx's ofxdump on the same OFX at 10,000 transactions
// (ofxdump takes minutes on 100,000) next to our own run at that size.
//
//   bench_convert [transactions]     (default 100000)
#include "app/cli/Allocator.h"
#include "app/workflow/ConversionWorkflow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Everything derives from the index, so two runs with the same count give the same bytes. Index
// 29, for example, becomes a DEBIT dated 20240202 with amount -30.29, FITID F29 and name MERCHANT
// 29.
QByteArray GenerateOFX(int count)
{
    QByteArray text = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\n"
                      "ENCODING:USASCII\r\nCHARSET:1252\r\nCOMPRESSION:NONE\r\n"
                      "OLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n"
                      "<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n"
                      "<DTSERVER>20250101120000\r\n<LANGUAGE>ENG\r\n</SONRS>\r\n"
                      "</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n"
                      "<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<STMTRS>\r\n"
                      "<CURDEF>USD\r\n<BANKACCTFROM>\r\n<BANKID>122000661\r\n"
                      "<ACCTID>123456789\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n"
                      "<BANKTRANLIST>\r\n<DTSTART>20200101\r\n<DTEND>20251231\r\n";
    for (int i = 0; i < count; ++i) {
        // Days stay within 1 to 28, so the date exists in every month. The month moves on after 28
        // transactions and the dates start again after 336.
        const int day = i % 28 + 1;
        const int month = i / 28 % 12 + 1;
        // Indexes 0, 7, 14 and so on are credits. The flag sets both the type and the sign of the
        // amount, which keeps the two consistent.
        const bool credit = i % 7 == 0;
        // printf-style: with arg() the "%3" before "120000" would read as placeholder %31.
        text += QString::asprintf("<STMTTRN>\r\n<TRNTYPE>%s\r\n<DTPOSTED>2024%02d%02d120000\r\n"
                                  "<TRNAMT>%s%d.%02d\r\n<FITID>F%d\r\n<NAME>MERCHANT %d\r\n"
                                  "<MEMO>POS PURCHASE CARD 1234 REF %d\r\n</STMTTRN>\r\n",
                                  credit ? "CREDIT" : "DEBIT", month, day, credit ? "" : "-",
                                  i % 997 + 1, i % 100, i, i % 500, i)
                    .toLatin1();
    }
    text += "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1000.00\r\n<DTASOF>20251231\r\n"
            "</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
    return text;
}

// Follows the same cycle of dates, signs and amounts as GenerateOFX, so both formats carry
// comparable transactions.
QByteArray GenerateQIF(int count)
{
    QByteArray text = "!Account\r\nNEveryday Checking\r\nTBank\r\n^\r\n!Type:Bank\r\n";
    for (int i = 0; i < count; ++i) {
        const bool credit = i % 7 == 0;
        // The eighth placeholder stands directly before the closing ^ because its value brings its
        // own line ending: nine records of ten pass an empty string and must not leave a blank
        // line. Index 10 gives D1/11/2024, T-11.10 and an extra line N1010.
        text += QStringLiteral("D%1/%2/2024\r\nT%3%4.%5\r\nPMERCHANT %6\r\nMCard purchase %7\r\n"
                               "LGroceries\r\n%8^\r\n")
                    .arg(i / 28 % 12 + 1)
                    .arg(i % 28 + 1)
                    .arg(credit ? u"" : u"-")
                    .arg(i % 997 + 1)
                    .arg(i % 100, 2, 10, QChar(u'0'))
                    .arg(i % 500)
                    .arg(i)
                    .arg(i % 10 == 0 ? QStringLiteral("N%1\r\n").arg(1000 + i) : QString())
                    .toLatin1();
    }
    return text;
}

// A short write counts as a failure too, so no truncated statement is measured. qFatal ends the
// process without running destructors, which leaves the temporary directory behind.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The peak resident memory of the process since the last ResetPeakMemory, in MB.
double PeakMemoryMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The kernel gives the value in kB after a label and padding. A line with 204800 kB yields
    // 204800 / 1024 = 200. Without /proc or without this line the result is 0.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// Writing 5 to clear_refs lowers the recorded peak to what the process holds now, not to zero. If
// the file cannot be opened, the next reading still includes earlier peaks.
void ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// seconds covers the whole run and includes loadSeconds; Report subtracts one from the other to
// get the write time.
struct TResult {
    double seconds = 0;
    double loadSeconds = 0;
    int transactions = 0;
    double peakMB = 0;
};

// Load and convert one file the way the quiet command line does.
TResult Convert(const QString& input, const QString& output)
{
    ResetPeakMemory();
    TResult result;
    QElapsedTimer timer;
    timer.start();
    {
        // The inner block destroys the workflow before the total time is taken, so freeing its
        // data counts in seconds and shows up in the reported write time.
        TConversionWorkflow workflow;
        workflow.OpenStatementFile(input);
        result.loadSeconds = timer.nsecsElapsed() / 1e9;
        if (!workflow.SaveOFXFile(output))
            qFatal("cannot save %s", qPrintable(output));
        result.transactions = workflow.WrittenCount();
    }
    result.seconds = timer.nsecsElapsed() / 1e9;
    // The peak is a high-water mark, so it can be read after the workflow is gone.
    result.peakMB = PeakMemoryMB();
    return result;
}

void Report(QTextStream& out, const char* name, const QString& input, const TResult& r)
{
    // Input size is in units of 1,000,000 bytes, while the peak memory divides kB by 1024.
    const double mb = QFileInfo(input).size() / 1e6;
    out << QStringLiteral("%1: %2 transactions, %3 MB in %4 s (load %5 s, write %6 s): "
                          "%7 MB/s, %8 transactions/s, peak memory %9 MB\n")
               .arg(QString::fromLatin1(name))
               .arg(r.transactions)
               .arg(mb, 0, 'f', 1)
               .arg(r.seconds, 0, 'f', 2)
               .arg(r.loadSeconds, 0, 'f', 2)
               .arg(r.seconds - r.loadSeconds, 0, 'f', 2)
               .arg(mb / r.seconds, 0, 'f', 1)
               .arg(r.transactions / r.seconds, 0, 'f', 0)
               .arg(r.peakMB, 0, 'f', 0);
    // Shows each result before the next long conversion starts.
    out.flush();
}

// The time includes starting the process, which our own in-process runs don't have. Output goes to
// the null device so that no pipe has to be drained, and -1 lifts the default limit of 30 seconds.
double TimeOFXDump(const QString& ofxdump, const QString& file)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(ofxdump, {file});
    process.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    // As the program does.
    TuneAllocator();
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    // The factor 10 in the last line of the report undoes this division; change both together.
    const int dumpCount = count / 10;
    QTextStream out(stdout);
    QTemporaryDir dir;

    const QString ofx = dir.filePath(QStringLiteral("big.ofx"));
    const QString qif = dir.filePath(QStringLiteral("big.qif"));
    WriteFile(ofx, GenerateOFX(count));
    WriteFile(qif, GenerateQIF(count));
    Report(out, "OFX", ofx, Convert(ofx, dir.filePath(QStringLiteral("out1.ofx"))));
    Report(out, "QIF", qif, Convert(qif, dir.filePath(QStringLiteral("out2.ofx"))));

    const QString ofxdump = QStandardPaths::findExecutable(QStringLiteral("ofxdump"));
    // The comparison is optional, so a missing tool still ends in success.
    if (ofxdump.isEmpty()) {
        out << "ofxdump not found; no comparison\n";
        return 0;
    }
    const QString small = dir.filePath(QStringLiteral("small.ofx"));
    WriteFile(small, GenerateOFX(dumpCount));
    const TResult ours = Convert(small, dir.filePath(QStringLiteral("out3.ofx")));
    Report(out, "OFX (small)", small, ours);
    const double dumpSeconds = TimeOFXDump(ofxdump, small);
    out << QStringLiteral("ofxdump on the same %1 transactions: %2 s, %3 transactions/s; "
                          "fintrove read and converted them %4 times as fast (ofxdump scaled "
                          "linearly to %5 transactions: about %6 s)\n")
               .arg(dumpCount)
               .arg(dumpSeconds, 0, 'f', 2)
               .arg(dumpCount / dumpSeconds, 0, 'f', 0)
               .arg(dumpSeconds / ours.seconds, 0, 'f', 1)
               .arg(count)
               .arg(dumpSeconds * 10, 0, 'f', 0);
    return 0;
}
