// SPDX-License-Identifier: AGPL-3.0-or-later
// Whole recognition of a generated 100-page statement, from extraction to transactions, with each
// PDF back-end, against Poppler's pdftotext -bbox on the same file; then the whole command-line
// conversion ("fintrove statement.pdf out.ofx", process start to OFX file written) with each
// back-end against the same reference. Every run is a fresh process (this program runs itself
// for the recognition), so the times include start-up and each peak memory is that process's
// own. The cases take turns, run by run; CPU time is the steadier figure on a busy machine.
#include "ProcessRuns.h"
#include "StatementPdf.h"

#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kPages = 100;
constexpr int kRepeats = 7;

// The child: recognise the file's transactions with one library. Their account frees them at the
// end, as the command line's workspace does.
int Recognize(int library, const char* fileName)
{
    QStringList captions;
    TPDFLibraries::FillPDFLibraries(captions);
    TAccountRegistry accounts;
    QList<TParsedTransaction*> transactions;
    TDateContext dates;
    TPDFStatementParser(dates, library)
        .Parse(QString::fromLocal8Bit(fileName), accounts, transactions);
    std::printf("%lld transactions\n", static_cast<long long>(transactions.size()));
    return transactions.isEmpty() ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--recognize") == 0)
        return Recognize(std::atoi(argv[2]), argv[3]);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
    if (!WriteStatementPdf(pdf, kPages)) {
        std::fprintf(stderr, "cannot write the test statement\n");
        return 1;
    }
    const std::string pdftotext = FindTool("pdftotext");
    if (pdftotext.empty()) {
        std::fprintf(stderr, "pdftotext not found; no reference to compare with\n");
        return 1;
    }
    KeepSettingsIn(dir);
    const std::string file = pdf.toStdString();
    const std::string self = "/proc/self/exe";
    const std::string program = CommandLineProgram();
    const std::string html = dir.filePath(QStringLiteral("out.html")).toStdString();
    const std::string ofx = dir.filePath(QStringLiteral("out.ofx")).toStdString();
    const std::vector<TProcessCase> cases{
        {"pdftotext -bbox", {pdftotext, "-bbox", file, html}},
        {"recognition, MuPDF back-end", {self, "--recognize", "0", file}},
        {"recognition, Poppler back-end", {self, "--recognize", "1", file}},
        {"fintrove statement.pdf out.ofx, MuPDF", {program, "--pdf-library=0", file, ofx}},
        {"fintrove statement.pdf out.ofx, Poppler", {program, "--pdf-library=1", file, ofx}}};

    const std::vector<TMeasure> results = MeasureInTurns(cases, kRepeats);
    std::printf("%d-page statement, medians of %d runs, each a fresh process\n", kPages, kRepeats);
    PrintMeasures(cases, results, 0);
    std::printf("ratios against pdftotext -bbox\n");
    return 0;
}
