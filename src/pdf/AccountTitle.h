// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

// An account named over its section of a statement that lists several: "Compte courant
// n° 00012345678", "Livret A n° 00098765432", "Savings Account No. 1234-5678".
struct TAccountTitle {
    QString Name;   // "Compte courant"
    QString Number; // "00012345678"

    bool IsEmpty() const { return Number.isEmpty(); }
    // The account `text` names: it starts with a kind of account and holds a number of five
    // digits or more. Empty when it names none.
    static TAccountTitle Read(const QString& text);
};
