#include "pdf/TableTransactions.h"

#include "model/ParsedTransaction.h"

TTableTransactions::TTableTransactions(const TStatementKind& kind) : FKind(kind)
{
}

void TTableTransactions::Build(const std::vector<std::unique_ptr<TCompleteTable>>& tables,
                               QList<TParsedTransaction*>& transactions)
{
    for (const auto& table : tables) {
        if (table && !table->skip)
            BuildTable(*table, transactions);
    }
}

void TTableTransactions::BuildTable(TCompleteTable&, QList<TParsedTransaction*>&)
{
}
