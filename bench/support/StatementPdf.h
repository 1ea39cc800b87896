// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

// The tests' generated statement of `pages` pages written to `fileName` by write_statement_pdf,
// which is built next to the benchmarks; false when it could not be written.
bool WriteStatementPdf(const QString& fileName, int pages);

// One statement of the corpus grown to a number of pages and written as a PDF.
struct TCorpusPdf {
    QString name;
    QString fileName;
    int pages = 0;
    int rows = 0; // transactions printed
};

// Every corpus statement grown to `pages` pages, written into `folder` by write_statement_pdf;
// empty when they could not be written.
std::vector<TCorpusPdf> WriteCorpusPdfs(const QString& folder, int pages);
