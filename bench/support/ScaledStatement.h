// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "StatementCorpus.h"

#include <vector>

// A corpus statement grown to a given number of pages, to time a long statement of each layout.
// The transaction rows are found by the texts their descriptions (or check numbers) start with,
// and repeat in the layout's own order with dates spread over the statement's period, amounts
// varied, a running balance where the layout prints one and check numbers counting up, until
// each page is full. The longest run of rows goes on over continuation pages headed by the
// letterhead and the titles above it; what follows it on its page closes the last of them.
struct TScaledStatement {
    std::vector<PdfGenerator::TPage> pages; // empty when none of the statement's rows was found
    int rows = 0;                           // transactions printed
};

TScaledStatement ScaleStatement(const StatementCorpus::TStatement& statement, int pageCount);
