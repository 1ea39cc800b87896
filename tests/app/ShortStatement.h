// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "PdfGenerator.h"

// One page of a checking statement whose dates carry no year: 01/05 -12.50, 01/09 +1,250.00,
// 01/12 check 1047 -200.00.
inline PdfGenerator::TPage ShortStatement()
{
    PdfGenerator::TPage page;
    // Amounts carry no sign, so the x position alone tells a withdrawal (330) from a deposit
    // (420); rows must reuse the heading's positions. The balances have to add up if a row
    // changes: 987.50 + 1,250.00 = 2,237.50, and 2,237.50 - 200.00 = 2,037.50. The first row
    // implies an opening balance of 1,000.00, which is not printed.
    page.Text(36, 30, QStringLiteral("FIRST EXAMPLE BANK"), 14)
        .Row(70, {{36, QStringLiteral("Date")},
                  {96, QStringLiteral("Description")},
                  {330, QStringLiteral("Withdrawals")},
                  {420, QStringLiteral("Deposits")},
                  {500, QStringLiteral("Balance")}})
        .Row(90, {{36, QStringLiteral("01/05")},
                  {96, QStringLiteral("COFFEE HOUSE DOWNTOWN")},
                  {330, QStringLiteral("12.50")},
                  {500, QStringLiteral("987.50")}})
        .Row(106, {{36, QStringLiteral("01/09")},
                   {96, QStringLiteral("PAYROLL DEPOSIT ACME WIDGETS")},
                   {420, QStringLiteral("1,250.00")},
                   {500, QStringLiteral("2,237.50")}})
        .Row(122, {{36, QStringLiteral("01/12")},
                   {96, QStringLiteral("CHECK 1047")},
                   {330, QStringLiteral("200.00")},
                   {500, QStringLiteral("2,037.50")}});
    return page;
}
