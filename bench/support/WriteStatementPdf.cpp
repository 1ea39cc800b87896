// SPDX-License-Identifier: AGPL-3.0-or-later
// Writes the tests' statements as PDFs for the benchmarks:
//
//   write_statement_pdf FILE PAGES            the generated checking statement
//   write_statement_pdf --corpus FOLDER PAGES every corpus statement grown to PAGES pages, as
//                                             FOLDER/NAME.pdf, with a line "NAME PAGES ROWS"
//                                             for each on standard output
//
// A program of its own so that the benchmarks, which time the engine in fresh processes of
// themselves, do not load Qt Gui (and the display libraries behind it) that only drawing needs.
#include "PdfGenerator.h"
#include "ScaledStatement.h"
#include "StatementCorpus.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int WriteCorpus(const QString& folder, int pages)
{
    for (const StatementCorpus::TBuilder build : StatementCorpus::All()) {
        const StatementCorpus::TStatement statement = build();
        const TScaledStatement scaled = ScaleStatement(statement, pages);
        const QString name = QString::fromLatin1(statement.name);
        if (scaled.pages.empty()) {
            std::fprintf(stderr, "%s: no transaction row found to repeat\n", statement.name);
            return 1;
        }
        if (!PdfGenerator::Write(QDir(folder).filePath(name + QStringLiteral(".pdf")),
                                 scaled.pages))
            return 1;
        std::printf("%s %zu %d\n", statement.name, scaled.pages.size(), scaled.rows);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--corpus") == 0 && std::atoi(argv[3]) > 0)
        return WriteCorpus(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    const int pages = argc == 3 ? std::atoi(argv[2]) : 0;
    if (pages < 1) {
        std::fprintf(stderr, "usage: write_statement_pdf FILE PAGES\n"
                             "       write_statement_pdf --corpus FOLDER PAGES\n");
        return 2;
    }
    return PdfGenerator::Write(QString::fromLocal8Bit(argv[1]), PdfGenerator::Statement(pages)) ? 0
                                                                                                : 1;
}
