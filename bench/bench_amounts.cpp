// SPDX-License-Identifier: AGPL-3.0-or-later
// Amount recognition runs for every text element of every PDF page (the strict test) and for
// every value a reader takes (the lenient reading): its cost per text.
#include "recognition/AmountHelper.h"
#include "recognition/RegionalSettings.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// What a statement page holds: mostly descriptions, amounts in several notations, some dates.
const QStringList& PageTexts()
{
    static const QStringList texts{
        QStringLiteral("01/05/2021"),
        QStringLiteral("POS PURCHASE 1234 5678 STARBUCKS #1234 SEATTLE WA"),
        QStringLiteral("1,234.56"),
        QStringLiteral("-45.00"),
        QStringLiteral("$12.50"),
        QStringLiteral("(1,234.56)"),
        QStringLiteral("1.234,56"),
        QStringLiteral("100.00 CR"),
        QStringLiteral("Opening Balance"),
        QStringLiteral("Transaction Description"),
        QStringLiteral("USD 1,234.56"),
        QStringLiteral("Ref 12.00"),
    };
    return texts;
}

void BM_IsAmount(benchmark::State& state)
{
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
    const QStringList& texts = PageTexts();
    for (auto _ : state) {
        for (const QString& text : texts)
            benchmark::DoNotOptimize(IsAmount(text));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_IsAmount);

void BM_StrToAmount(benchmark::State& state)
{
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
    const QStringList& texts = PageTexts();
    for (auto _ : state) {
        for (const QString& text : texts)
            benchmark::DoNotOptimize(StrToAmount(text));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_StrToAmount);

} // namespace

BENCHMARK_MAIN();
