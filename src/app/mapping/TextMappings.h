// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "app/mapping/MappingTable.h"
#include "model/Workspace.h"

class TParsedTransaction;
class TStorage;

// The three text mappings of the review: payee to payee, payee to category and category to
// category. Read from the settings at start, applied to every row whenever it is filled, offered
// the loaded payees and categories after each load, cleaned and stored at closing.
class TTextMappings {
public:
    // Sets MappedPayee and MappedCategory of `T` from its Payee and RawJustCategory.
    void Apply(TParsedTransaction* T) const;
    // Cleans the three tables, then appends every payee and category of `transactions` that is
    // not an input yet (sorted, with an empty output), ready to be given an output.
    void FillPayeeCategoryMapping(const TTransactionList& transactions);
    // Removes the incomplete rows of all three tables.
    void MappingCleanup();

    // Replaces the tables by the stored ones.
    void Load(const TStorage& storage);
    // Cleans the tables and stores them.
    void Save(TStorage& storage);

    TMappingTable PayeeMapping;
    TMappingTable PayeeCategoryMapping;
    TMappingTable CategoryMapping;
};
