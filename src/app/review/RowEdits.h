// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

class TParsedTransaction;

// The sign changes the review grid makes, for files that give expenses as positive numbers.
class TRowEdits {
public:
    // Negates the amount only: a double-click on one row.
    static void ReverseSign(TParsedTransaction* T);
    // Negates the amount and the split amount of every part, which the split columns show and a
    // separate-splits conversion writes: "Change + / -" on the selected rows.
    static void ReverseSignWithParts(TParsedTransaction* T);
};
