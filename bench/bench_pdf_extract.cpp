// SPDX-License-Identifier: AGPL-3.0-or-later
// Extraction plus post-pass of a 50-page statement with each PDF back-end, against Poppler's
// pdftotext -bbox and MuPDF's mutool stext output on the same file. Every run is a fresh process
// (this program runs itself for the back-ends), so the times include start-up for all four and
// each peak memory is that process's own. The four take turns, run by run, so that a machine
// busy for a while slows them alike. CPU time is the steadier figure on a busy machine.
#include "ProcessRuns.h"
#include "StatementPdf.h"

#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kPages = 50;
constexpr int kRepeats = 7;

// The child: extract and post-process the file with one library.
int Extract(int library, const char* fileName)
{
    QStringList captions;
    TPDFLibraries::FillPDFLibraries(captions);
    TDateContext dates;
    TPageList pages;
    TPDFLibraries::CreateExtractor(library)->Process(QString::fromLocal8Bit(fileName), pages,
                                                     dates);
    size_t words = 0;
    for (const auto& page : pages)
        words += page->Texts.size();
    std::printf("%zu pages, %zu words\n", pages.size(), words);
    return pages.size() == kPages ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--extract") == 0)
        return Extract(std::atoi(argv[2]), argv[3]);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
    if (!WriteStatementPdf(pdf, kPages)) {
        std::fprintf(stderr, "cannot write the test statement\n");
        return 1;
    }
    const std::string file = pdf.toStdString();
    const std::string self = "/proc/self/exe";
    const std::string pdftotext = FindTool("pdftotext");
    const std::string mutool = FindTool("mutool");
    std::vector<TProcessCase> cases{
        {"MuPDF back-end + post-pass", {self, "--extract", "0", file}},
        {"Poppler back-end + post-pass", {self, "--extract", "1", file}}};
    if (!pdftotext.empty())
        cases.push_back(
            {"pdftotext -bbox",
             {pdftotext, "-bbox", file, dir.filePath(QStringLiteral("out.html")).toStdString()}});
    if (!mutool.empty())
        cases.push_back({"mutool draw -F stext",
                         {mutool, "draw", "-F", "stext", "-o",
                          dir.filePath(QStringLiteral("out.xml")).toStdString(), file}});

    const std::vector<TMeasure> results = MeasureInTurns(cases, kRepeats);
    std::printf("%d-page statement, medians of %d runs, each a fresh process\n", kPages, kRepeats);
    PrintMeasures(cases, results, 2);
    std::printf("ratios against pdftotext -bbox\n");
    return 0;
}
