// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

// Money texts as statements print them ("$1,234.56", "1.234,56", "(12.00)", "100.00 CR") turned
// into signed amounts. Plain routines; the only setting read is the regional decimal separator.

// Beyond this, a run of digits is an account or reference number rather than money: such a text
// is no amount. A negative text reads whatever its size.
inline constexpr double kMaxAmount = 999999999999.99;

// The text trimmed and upper-cased, with currency marks removed and every sign mark (parentheses,
// trailing D, DR, DB, OD, CR) turned into "-" where it stands.
QString CleanAmountText(const QString& s);

// Whether `s` reads as an amount; `value` receives it, or 0 when it does not. The lenient mode
// (strict false) skips leading and trailing text around the number ("Ref 12.00" reads 12).
bool TryStrToAmount(const QString& s, double& value, bool strict);

// The amount `s` holds, leniently read, or 0 when nothing reads.
double StrToAmount(const QString& s);

// Whether the whole of `s` is an amount (strict); an empty text is none.
bool IsAmount(const QString& s);

// The amount as OFX files carry it: a point whatever the region, `decimals` decimals (the
// currency's minor units), and a minus only for what does not round to zero. Rounding goes
// through 15 significant digits first, so that 2.675 (held as 2.67499999...) rounds up as it is
// written. What a note names as read is this text, the very value the file gets.
QString FormatAmount(double amount, int decimals = 2);

// "5 CR", "5DR", "5.00 cr": an amount with the bank's credit or debit mark after it. Gives the
// text without the mark in `number` and +1 for a credit, -1 for a debit; 0 when `s` ends in
// neither mark.
int CreditDebitMark(const QString& s, QString& number);

// The sign a bank's mark beside an amount gives it: "12.00 CR", "80.00D", "154,00 H" (Haben),
// "580,06S" (Soll), "45.10-", "12.00+", "(412.16)".
struct TAmountMark {
    int sign = 0;        // +1 credit, -1 debit, 0: no marked amount
    bool symbol = false; // a printed sign ("-", "+", parentheses) rather than a letter mark
    QString number;      // the amount without its mark
};

// The mark of `s`, an amount with cents and its mark glued or after a space; no mark (sign 0)
// for anything else, so that "C" or "D" in a word is never one.
TAmountMark ReadAmountMark(const QString& s);

// The sign `word`, printed on its own, gives the amount before it; 0 when it is no mark.
int AmountMarkSign(const QString& word);
