// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/review/RowEdits.h"

#include "model/ParsedTransaction.h"

// Negates amounts in place on the given transaction; the second method reuses the first before it
// visits the split parts.
void TRowEdits::ReverseSign(TParsedTransaction* T)
{
    T->SetAmount(-T->Amount());
}

void TRowEdits::ReverseSignWithParts(TParsedTransaction* T)
{
    ReverseSign(T);
    for (TParsedTransaction* part : T->Split())
        part->SetSplitAmount(-part->StoredSplitAmount());
}
