// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "app/review/ParsedTransactionView.h"

#include <QStringList>

class TParsedTransaction;

// One row of the review grid: a workspace transaction and whether it is converted.
struct TWorkspaceRow {
    TParsedTransaction* Transaction = nullptr;
    bool Checked = true;

    // The texts its cells show in `view`, one per column of its Header. Made when asked, so that
    // a grid pays only for the rows it shows and a quiet conversion for none.
    QStringList Cells(const TParsedTransactionView& view) const { return view.Row(Transaction); }
};
