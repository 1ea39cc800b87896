// SPDX-License-Identifier: AGPL-3.0-or-later
// The whole command-line conversion ("fintrove statement.pdf out.ofx", process start to OFX file
// written) of every corpus statement grown to 100 pages, with each PDF back-end, against
// Poppler's pdftotext -bbox on the same file: the aim is at most 1.5 times its time for the worst
// layout with either back-end. Every run is a fresh process, so the times include start-up and
// each peak memory is that process's own. The three runs of a layout take turns, run by run, so
// that a machine busy for a while slows them alike; CPU time is the steadier figure on a busy
// machine. The transactions each conversion wrote are counted against the rows printed: a layout
// read wrong would be timed doing other work.
#include "ProcessRuns.h"
#include "StatementPdf.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kPages = 100;
constexpr int kRepeats = 5;
const char* const kLibraries[] = {"MuPDF", "Poppler"};

int TransactionsIn(const std::string& ofx)
{
    QFile file(QString::fromStdString(ofx));
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count("<STMTTRN>")) : 0;
}

struct TRatios {
    double wall = 0;
    double cpu = 0;
    double fastest = 0;
    int read = 0;
};

struct TWorst {
    TRatios ratios;
    QString layout;
};

} // namespace

int main()
{
    QTemporaryDir dir;
    const std::vector<TCorpusPdf> statements = WriteCorpusPdfs(dir.path(), kPages);
    if (statements.empty()) {
        std::fprintf(stderr, "cannot write the test statements\n");
        return 1;
    }
    const std::string pdftotext = FindTool("pdftotext");
    if (pdftotext.empty()) {
        std::fprintf(stderr, "pdftotext not found; no reference to compare with\n");
        return 1;
    }
    KeepSettingsIn(dir);
    const std::string program = CommandLineProgram();
    const std::string html = dir.filePath(QStringLiteral("out.html")).toStdString();

    std::vector<std::vector<TRatios>> ratios; // per layout and back-end
    for (const TCorpusPdf& statement : statements) {
        const std::string file = statement.fileName.toStdString();
        std::vector<TProcessCase> cases{{"pdftotext -bbox", {pdftotext, "-bbox", file, html}}};
        std::vector<std::string> outputs;
        for (size_t library = 0; library < std::size(kLibraries); ++library) {
            outputs.push_back(
                dir.filePath(QStringLiteral("out-%1.ofx").arg(library)).toStdString());
            cases.push_back(
                {std::string("fintrove statement.pdf out.ofx, ") + kLibraries[library],
                 {program, "--pdf-library=" + std::to_string(library), file, outputs.back()}});
        }
        const std::vector<TMeasure> results = MeasureInTurns(cases, kRepeats);
        std::printf("\n%s: %d pages, %d rows; medians of %d runs, each a fresh process\n",
                    qPrintable(statement.name), statement.pages, statement.rows, kRepeats);
        PrintMeasures(cases, results, 0);
        std::vector<TRatios>& layout = ratios.emplace_back();
        for (size_t library = 0; library < std::size(kLibraries); ++library) {
            const TMeasure& m = results[library + 1];
            layout.push_back({m.seconds / results[0].seconds, m.cpuSeconds / results[0].cpuSeconds,
                              m.fastest / results[0].fastest, TransactionsIn(outputs[library])});
        }
        std::fflush(stdout);
    }

    std::printf("\nratios against pdftotext -bbox (median wall / median CPU / fastest wall), and "
                "transactions written of the rows printed\n");
    std::printf("%-26s %6s", "", "rows");
    for (const char* library : kLibraries)
        std::printf("   %-30s", library);
    std::printf("\n");
    std::vector<TWorst> worst(std::size(kLibraries));
    for (size_t s = 0; s < statements.size(); ++s) {
        std::printf("%-26s %6d", qPrintable(statements[s].name), statements[s].rows);
        for (size_t library = 0; library < std::size(kLibraries); ++library) {
            const TRatios& r = ratios[s][library];
            std::printf("   %5.2fx %5.2fx %5.2fx %8d%s", r.wall, r.cpu, r.fastest, r.read,
                        r.read == statements[s].rows ? " " : "!");
            if (r.wall > worst[library].ratios.wall)
                worst[library] = {r, statements[s].name};
        }
        std::printf("\n");
    }
    for (size_t library = 0; library < std::size(kLibraries); ++library) {
        const TWorst& w = worst[library];
        std::printf("worst with %s: %.2fx (%s; CPU %.2fx, fastest %.2fx)\n", kLibraries[library],
                    w.ratios.wall, qPrintable(w.layout), w.ratios.cpu, w.ratios.fastest);
    }
    std::printf("\"!\": the conversion wrote another number of transactions than the rows "
                "printed\n");
    return 0;
}
