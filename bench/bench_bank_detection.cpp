// SPDX-License-Identifier: AGPL-3.0-or-later
// Bank and statement-type detection test every element in the upper half of page 1 and every
// text of up to three last pages: their cost per text.
#include "pdf/BankDetection.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// Statement texts that name no bank, so every rule is tried.
const QStringList& PageTexts()
{
    static const QStringList texts{
        QStringLiteral("POS PURCHASE 1234 5678 STARBUCKS #1234 SEATTLE WA"),
        QStringLiteral("Opening Balance"),
        QStringLiteral("Transaction Description"),
        QStringLiteral("CHECKCARD 0105 AMAZON MKTPLACE"),
        QStringLiteral("Page 2 of 4"),
        QStringLiteral("Member FDIC. Equal Housing Lender."),
    };
    return texts;
}

void BM_DetermineBank(benchmark::State& state)
{
    const QStringList& texts = PageTexts();
    for (auto _ : state) {
        for (const QString& text : texts)
            benchmark::DoNotOptimize(TBankDetection::DetermineBank(text, TBank::None));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_DetermineBank);

void BM_DetermineType(benchmark::State& state)
{
    const QStringList& texts = PageTexts();
    for (auto _ : state) {
        for (const QString& text : texts)
            benchmark::DoNotOptimize(TBankDetection::DetermineType(text, 0));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_DetermineType);

} // namespace

BENCHMARK_MAIN();
