// SPDX-License-Identifier: AGPL-3.0-or-later
// Reading QIF files and loading the payee mappings: both must take time in proportion to their
// size. A file whose records are written "^D..." on one line (about 7 MB at 100,000 records)
// and a settings file with a million payee mappings are the large cases.
#include "app/mapping/TextMappings.h"
#include "app/settings/Storage.h"
#include "model/ParsedTransaction.h"
#include "model/Workspace.h"
#include "readers/QIFParser.h"
#include "recognition/DateContext.h"
#include "recognition/RegionalSettings.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace {

// `count` records, each ending with the "^" that starts the next one on its line.
QStringList CaretJoinedRecords(int count)
{
    QStringList lines{QStringLiteral("!Type:Bank")};
    for (int i = 0; i < count; ++i) {
        lines.append(QStringLiteral("^D%1/%2/2024").arg(i % 12 + 1).arg(i % 28 + 1));
        lines.append(QStringLiteral("T-%1.%2").arg(i % 500).arg(i % 100, 2, 10, QLatin1Char('0')));
        lines.append(QStringLiteral("PGROCERY STORE #%1 SEATTLE WA").arg(i));
        lines.append(QStringLiteral("MCard purchase"));
        lines.append(QStringLiteral("LFood:Groceries"));
    }
    lines.append(QStringLiteral("^"));
    return lines;
}

void BM_ReadCaretJoinedRecords(benchmark::State& state)
{
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
    const int count = static_cast<int>(state.range(0));
    const QStringList source = CaretJoinedRecords(count);
    for (auto _ : state) {
        state.PauseTiming();
        QStringList lines = source;
        TWorkspace workspace;
        TDateContext dates;
        state.ResumeTiming();
        benchmark::DoNotOptimize(TQIFParser::ParseStrings(
            lines, QStringLiteral("export.qif"), workspace.Accounts(), workspace.Securities(), {},
            [&workspace](TParsedTransaction* t) {
                workspace.AddTransaction(std::unique_ptr<TParsedTransaction>(t));
            },
            {}, {}, {}, QString(), QStringLiteral("USD"), dates, 0));
        state.PauseTiming();
        lines.clear();
        workspace.Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReadCaretJoinedRecords)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// A settings file holding `count` payee mappings, as the window stores them.
void WriteMappings(const QString& fileName, int count)
{
    TStorage storage;
    storage.AssignFile(fileName);
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QStringLiteral("PAYEE %1*=P%1").arg(i));
    TTextMappings mappings;
    mappings.PayeeMapping.FromStrings(rows);
    mappings.Save(storage);
}

void BM_LoadPayeeMappings(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("Fintrove.ini"));
    WriteMappings(fileName, count);
    for (auto _ : state) {
        TStorage storage;
        storage.AssignFile(fileName);
        TTextMappings mappings;
        mappings.Load(storage);
        benchmark::DoNotOptimize(mappings.PayeeMapping.Rows().size());
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadPayeeMappings)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
