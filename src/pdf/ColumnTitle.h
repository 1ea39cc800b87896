// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

// What the text of a column title says about its column. Every line of a table asks it of every
// title of the header, and the answer depends on the text alone, so each text is read once.
struct TColumnTitle {
    int code = 0; // bit code: 16 date, 8 description, 6 amount, 4 credit, 2 debit, 1 balance
    bool dateColumn = false;      // a column of dates
    bool amountColumn = false;    // a column of money that is not a date or a reference
    bool amountWord = false;      // exactly an amount title ("AMOUNT")
    bool descriptionWord = false; // exactly a description title
    bool balanceWord = false;     // exactly a balance title
    bool amountOrBalance = false; // holds an amount or a balance word
    bool columnWord = false;      // holds a word of a date, money or reference title
    bool memo = false;            // starts with a description word

    static TColumnTitle Of(const QString& text);

    // `text` without a currency unit printed before or after it: "Débits ($)", "Belastung in
    // EUR", "HK$ Amount". A text that is nothing but a unit stays as it is.
    static QString WithoutUnit(const QString& text);
    // The English title that a title printed in another language stands for ("Belastung in EUR"
    // is "DEBIT", "Date de valeur" is "VALUE DATE"), or an empty text: also for a title the
    // English lists already know exactly, which keeps the role they give it.
    static QString PlainTitle(const QString& text);
};
