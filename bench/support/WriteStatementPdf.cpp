// SPDX-License-Identifier: AGPL-3.0-or-later
// Writes the tests' generated checking statement as a PDF for the benchmarks:
//
//   write_statement_pdf FILE PAGES
//
// A program of its own so that the benchmarks, which time the engine in fresh processes of
// themselves, do not load Qt Gui (and the display libraries behind it) that only drawing needs.
#include "PdfGenerator.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    const int pages = argc == 3 ? std::atoi(argv[2]) : 0;
    if (pages < 1) {
        std::fprintf(stderr, "usage: write_statement_pdf FILE PAGES\n");
        return 2;
    }
    return PdfGenerator::Write(QString::fromLocal8Bit(argv[1]), PdfGenerator::Statement(pages)) ? 0
                                                                                                : 1;
}
