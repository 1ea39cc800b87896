// SPDX-License-Identifier: AGPL-3.0-or-later
// Date recognition and payee clean-up run for every text element of every PDF page and for
// every grid row: their cost per text.
#include "recognition/DateContext.h"
#include "recognition/PayeeCleanup.h"
#include "recognition/RegionalSettings.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// What a statement page holds: mostly descriptions and amounts, some dates.
const QStringList& PageTexts()
{
    static const QStringList texts{
        QStringLiteral("01/05/2021"),
        QStringLiteral("Jan 5, 2021"),
        QStringLiteral("13.04.2021"),
        QStringLiteral("05JAN"),
        QStringLiteral("POS PURCHASE 1234 5678 STARBUCKS #1234 SEATTLE WA"),
        QStringLiteral("1,234.56"),
        QStringLiteral("-45.00"),
        QStringLiteral("$12.50"),
        QStringLiteral("Opening Balance"),
        QStringLiteral("Transaction Description"),
        QStringLiteral("CHECKCARD 0105 AMAZON MKTPLACE"),
        QStringLiteral("Mon 5 Jan 2021 10:20:30 EST"),
    };
    return texts;
}

// English regional settings and a conversion's date context in 2026.
TDateContext Pinned()
{
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
    return TDateContext(2026);
}

void BM_ConvertDate(benchmark::State& state)
{
    TDateContext dates = Pinned();
    const QStringList& texts = PageTexts();
    for (auto _ : state) {
        for (const QString& text : texts) {
            double value = 0;
            benchmark::DoNotOptimize(dates.ConvertDate(text, value, 0));
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_ConvertDate);

void BM_ExtractPayee(benchmark::State& state)
{
    TDateContext dates = Pinned();
    const QStringList& texts = PageTexts();
    for (auto _ : state) {
        for (const QString& text : texts)
            benchmark::DoNotOptimize(ExtractPayee(text, dates));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_ExtractPayee);

} // namespace

BENCHMARK_MAIN();
