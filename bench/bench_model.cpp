// SPDX-License-Identifier: AGPL-3.0-or-later
// Loading a statement adds every transaction to its account; clearing the workspace deletes them
// first to last, and each deletion takes the transaction out of its account and recomputes the
// account's date range. Both must stay close to linear in the statement's size.
#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_LoadAndClearWorkspace(benchmark::State& state)
{
    const auto count = state.range(0);
    for (auto _ : state) {
        TAccountRegistry accounts;
        TParsedAccount* account = accounts.Add(QString());
        std::vector<TParsedTransaction*> workspace;
        workspace.reserve(size_t(count));
        for (int64_t i = 0; i < count; ++i) {
            workspace.push_back(new TParsedTransaction(account));
            workspace.back()->SetDate(45000.0 + double(i % 365));
        }
        for (TParsedTransaction* t : workspace)
            delete t;
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_LoadAndClearWorkspace)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();

void BM_AssignAccountByLabel(benchmark::State& state)
{
    TAccountRegistry accounts;
    for (int i = 0; i < 20; ++i) {
        TParsedAccount* account = accounts.Add(QString());
        account->SetAccountName(QStringLiteral("Card"));
        account->SetAccountID(QString::number(i));
    }
    // owned by the account it joins
    auto* t = new TParsedTransaction();
    const QString label = QStringLiteral("Card:19");
    for (auto _ : state)
        benchmark::DoNotOptimize(t->SwitchAccount(accounts.FindOrAdd(label, QString())));
}
BENCHMARK(BM_AssignAccountByLabel);

} // namespace

BENCHMARK_MAIN();
