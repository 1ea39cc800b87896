// SPDX-License-Identifier: AGPL-3.0-or-later
// The settings file with a mapping list of thousands of rows: storing the list as the window's
// closing does (the file read again and the change put in), and reading it at start. Both are to
// grow with the rows no faster than the file's size.
#include "app/settings/Storage.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QStringList Mappings(int rows, int variant)
{
    QStringList list;
    for (int i = 0; i < rows; ++i)
        list.append(QStringLiteral("STORE %1 MAIN STREET*=Store %1 v%2").arg(i).arg(variant));
    return list;
}

void BM_StoreMappingList(benchmark::State& state)
{
    QTemporaryDir dir;
    TStorage storage;
    storage.AssignFile(dir.filePath(QStringLiteral("Fintrove.ini")));
    const int rows = int(state.range(0));
    const QStringList lists[] = {Mappings(rows, 0), Mappings(rows, 1)};
    int turn = 0;
    for (auto _ : state)
        storage.WriteStringList(QStringLiteral("payeemapping"), lists[turn++ % 2]);
    state.SetComplexityN(rows);
}
BENCHMARK(BM_StoreMappingList)->RangeMultiplier(4)->Range(1000, 16000)->Complexity();

void BM_ReadMappingList(benchmark::State& state)
{
    QTemporaryDir dir;
    TStorage storage;
    storage.AssignFile(dir.filePath(QStringLiteral("Fintrove.ini")));
    const int rows = int(state.range(0));
    storage.WriteStringList(QStringLiteral("payeemapping"), Mappings(rows, 0));
    QStringList list;
    for (auto _ : state) {
        storage.Reload();
        storage.ReadStringList(QStringLiteral("payeemapping"), list);
        benchmark::DoNotOptimize(list);
    }
    state.SetComplexityN(rows);
}
BENCHMARK(BM_ReadMappingList)->RangeMultiplier(4)->Range(1000, 16000)->Complexity();

} // namespace

BENCHMARK_MAIN();
