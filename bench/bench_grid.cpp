// SPDX-License-Identifier: AGPL-3.0-or-later
// The review grid over 100,000 rows: the cells of one screen as the view asks for them while it
// paints or scrolls, and a sort by a column title (a text column and the amount). Neither may
// grow with the rows off screen beyond the sort's own n log n.
#include "app/review/ParsedTransactionView.h"
#include "app/review/RowSort.h"
#include "app/window/TransactionTableModel.h"
#include "app/workflow/ConversionWorkflow.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "recognition/RegionalSettings.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRows = 100000;
constexpr int kScreenRows = 40;

// Rows in load order with payees and amounts in no particular order.
TConversionWorkflow& Workflow()
{
    static const std::unique_ptr<TConversionWorkflow> workflow = [] {
        TRegionalSettings::SetCurrent(TRegionalSettings::English());
        auto made = std::make_unique<TConversionWorkflow>();
        TParsedAccount* account = made->Workspace().Accounts().Add(QStringLiteral("bench.qif"));
        account->SetAccountID(QStringLiteral("123456789"));
        for (int i = 0; i < kRows; ++i) {
            auto t = std::make_unique<TParsedTransaction>(account);
            const int scrambled = int((i * 7919LL) % kRows);
            t->SetDate(45000.0 + i % 365);
            t->SetAmount((scrambled - kRows / 2) / 100.0);
            t->SetRawName(QStringLiteral("Store %1 Main Street").arg(scrambled % 5000));
            t->SetRawMemo(QStringLiteral("POS PURCHASE CARD %1").arg(scrambled));
            t->SetReference(QString::number(i));
            made->Workspace().AddTransaction(std::move(t));
        }
        made->UpdateTransactionsView();
        return made;
    }();
    return *workflow;
}

// The roles a styled item delegate reads for each cell it paints.
constexpr int kPaintRoles[] = {Qt::FontRole,       Qt::TextAlignmentRole, Qt::ForegroundRole,
                               Qt::CheckStateRole, Qt::DecorationRole,    Qt::DisplayRole,
                               Qt::BackgroundRole};

void BM_ScreenOfCells(benchmark::State& state)
{
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
    TTransactionTableModel model(&Workflow());
    int top = 0;
    for (auto _ : state) {
        for (int row = top; row < top + kScreenRows; ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                const QModelIndex index = model.index(row, column);
                for (const int role : kPaintRoles)
                    benchmark::DoNotOptimize(model.data(index, role));
            }
        }
        // Scrolling: each screen elsewhere in the rows.
        top = (top + 7919) % (kRows - kScreenRows);
    }
    state.SetItemsProcessed(state.iterations() * kScreenRows * model.columnCount());
}
BENCHMARK(BM_ScreenOfCells)->Unit(benchmark::kMicrosecond);

void BM_SortRows(benchmark::State& state)
{
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
    const TConversionWorkflow& workflow = Workflow();
    const int column = int(state.range(0));
    for (auto _ : state) {
        QList<TWorkspaceRow> rows = workflow.Rows();
        benchmark::DoNotOptimize(TRowSort::Sort(rows, workflow.View, column, Qt::AscendingOrder));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SortRows)
    ->ArgName("column")
    ->Arg(TParsedTransactionView::kPayee)
    ->Arg(TParsedTransactionView::kMemo)
    ->Arg(TParsedTransactionView::kAmount)
    ->Arg(TParsedTransactionView::kDate)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
