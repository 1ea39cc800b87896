// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/mapping/TextMappings.h"

#include "app/settings/Storage.h"
#include "model/ParsedTransaction.h"

#include <QStringList>

#include <algorithm>

namespace {

// Runs payees and categories through three mapping tables and keeps those tables filled and
// stored. Load reads them, Apply uses them on one transaction without changing a row, and
// FillPayeeCategoryMapping adds the texts of a loaded statement as inputs still to be mapped. Such
// rows last only until the next cleanup, which both the next fill and Save begin with.
const QString kPayeeMappingKey = QStringLiteral("payeemapping");
const QString kPayeeCategoryMappingKey = QStringLiteral("payeecategorymapping");
const QString kCategoryMappingKey = QStringLiteral("categorymapping");

// Each distinct text once: a statement repeats a few payees over many thousand rows. Stable, so
// of "Apple" and "apple" the one loaded first comes first.
void SortDistinctIgnoringCase(QStringList& list)
{
    // Only exact repeats go here; "Apple" and "apple" both stay, and AppendInputs later takes the
    // first of them.
    list.removeDuplicates();
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

void TTextMappings::Apply(TParsedTransaction* T) const
{
    T->SetMappedPayee(PayeeMapping.MapValue(T->Payee(), T->Payee()));
    // Looks up the original payee, not the mapped one, so a change in the payee table does not
    // break the category rules.
    const QString category = PayeeCategoryMapping.MapValue(T->Payee(), T->RawJustCategory());
    // The category table searches the raw category and falls back to the result above. With raw
    // category "Misc", a payee rule giving "Shopping" and a rule "*Misc*" to "Other", the result
    // is "Other"; without the last rule it is "Shopping".
    T->SetMappedCategory(CategoryMapping.MapValue(T->RawJustCategory(), category));
}

void TTextMappings::MappingCleanup()
{
    CategoryMapping.MappingCleanup();
    PayeeCategoryMapping.MappingCleanup();
    PayeeMapping.MappingCleanup();
}

void TTextMappings::FillPayeeCategoryMapping(const TTransactionList& transactions)
{
    // Comes first, so that inputs offered for an earlier statement and left without output do not
    // pile up.
    MappingCleanup();
    QStringList payees;
    QStringList categories;
    for (const std::unique_ptr<TParsedTransaction>& T : transactions) {
        if (!T->Payee().isEmpty())
            payees.append(T->Payee());
        if (!T->RawJustCategory().isEmpty())
            categories.append(T->RawJustCategory());
    }
    SortDistinctIgnoringCase(payees);
    SortDistinctIgnoringCase(categories);
    PayeeCategoryMapping.AppendInputs(payees);
    PayeeMapping.AppendInputs(payees);
    CategoryMapping.AppendInputs(categories);
}

void TTextMappings::Load(const TStorage& storage)
{
    QStringList lines;
    storage.ReadStringList(kPayeeMappingKey, lines);
    PayeeMapping.FromStrings(lines);
    storage.ReadStringList(kPayeeCategoryMappingKey, lines);
    PayeeCategoryMapping.FromStrings(lines);
    storage.ReadStringList(kCategoryMappingKey, lines);
    CategoryMapping.FromStrings(lines);
}

void TTextMappings::Save(TStorage& storage)
{
    // Changes the live tables too, which is why Save is not const: rows still waiting for an
    // output are gone afterwards.
    MappingCleanup();
    storage.WriteStringList(kPayeeMappingKey, PayeeMapping.ToStrings());
    storage.WriteStringList(kPayeeCategoryMappingKey, PayeeCategoryMapping.ToStrings());
    storage.WriteStringList(kCategoryMappingKey, CategoryMapping.ToStrings());
}
