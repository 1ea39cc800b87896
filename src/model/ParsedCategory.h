// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

// One category of a QIF category list.
struct TParsedCategory {
    QString Name;
    QString Description;
    QString CategoryType = QStringLiteral("E");
    bool Tax = false;
    double Budget = 0.0;
    QString TaxSchedule;
    qint32 Row = 0;
};
