// SPDX-License-Identifier: AGPL-3.0-or-later
// The day/month order of a statement, decided once its tables are read and before their dates are
// turned into transactions.
#include "pdf/PDFStatementParser.h"
#include "pdf/TableTransactions.h"
#include "recognition/DateContext.h"

// The dates of the date columns decide: a day over 12 anywhere in them proves the order of all.
// Figures elsewhere on a page read as dates too ("06/18", the sixth of 18 instalments), so that
// the order a reading proved last may be the wrong one. Without proof in the date columns, dates
// elsewhere that print their year decide (the statement period); when nothing proves one order,
// the order assumed for the run stays.
void TPDFStatementParser::AdoptDateOrder()
{
    QStringList proved;
    for (const auto& table : Tables.CompleteTables) {
        if (table->skip)
            continue;
        for (const TTextElement* cell : TTableTransactions::DateCells(*table)) {
            const QString order = cell->ProvedDateOrder();
            if (!order.isEmpty() && !proved.contains(order))
                proved.append(order);
        }
    }
    if (proved.isEmpty())
        proved = FDates.OrdersProvedWithYear();
    FDates.SetPreferredDateFormat(proved.size() == 1 ? proved.first()
                                                     : FDates.PreferredDateFormat());
}
