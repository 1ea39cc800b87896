// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

// The tests' generated statement of `pages` pages written to `fileName` by write_statement_pdf,
// which is built next to the benchmarks; false when it could not be written.
bool WriteStatementPdf(const QString& fileName, int pages);
