// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

// One security of an investment statement, as kept in the security registry.
struct TSecurity {
    QString ID;
    QString TypeID;
    QString Name;
    QString Ticker;
};
