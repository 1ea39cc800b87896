// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct TCurrency {
    QString Code;        // three upper-case letters, as the OFX output carries it
    QString Description; // country or area, then the currency: "Japan Yen"
};

// The currency codes offered for the OFX output, each with an English description, in the order
// the currency box lists them. One process-wide list of described codes, filled on first use, and
// the list of codes offered, both from one table.
class TCurrencyList {
public:
    // The list; created and filled by InitCurrencyList on first use.
    static const QList<TCurrency>& GetList();
    // Adds every row in table order: the common currencies first, then all codes alphabetically.
    static void InitCurrencyList();
    // Sets the description of a code; a code already present keeps its place.
    static void AddCurrency(const QString& Currency, const QString& Description);
    // The description of a code (letter case ignored), or an empty text for an unknown code.
    static QString GetDescription(const QString& Currency);
    // The codes the currency box offers, in its order: the common currencies, then every code of
    // the table (the common ones again among them), described or not.
    static QStringList OfferedCodes();

    // How many decimals an amount in `Currency` (letter case ignored) is written with: its minor
    // units, three for the dinars of Bahrain, Iraq, Jordan, Kuwait, Libya and Tunisia and the
    // Omani rial, and two for every other code, also for those without minor units, as importers
    // expect cents.
    static int WrittenDecimals(const QString& Currency);

    // Drops the list so that the next use builds it afresh (tests).
    static void Reset();
};
