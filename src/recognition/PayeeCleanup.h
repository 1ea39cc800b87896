// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

class TDateContext;

// Clean-up of what banks write into a transaction's description: payee names buried in card
// numbers, references and payment-type words, and check numbers.

// `s` without payment-type phrases ("BILL PAYMENT TO") and without a date at its start or end,
// read in `dates`.
QString RemovePaymentPhrases(const QString& s, TDateContext& dates);

// The payee name in a memo: "POS PURCHASE 1234 5678 STARBUCKS #1234 SEATTLE WA" gives
// "STARBUCKS SEATTLE WA". Falls back to the last non-empty stage, and to `memo` itself. Dates
// around the memo are read in `dates`.
QString ExtractPayee(const QString& memo, TDateContext& dates);

// The number following a check word ("CHECK # 1234", "CHK NO. 567"), or an empty text.
QString ExtractCheckNumber(const QString& s);

// `s` without the marks some banks put around check numbers ("*", " T", "^", "<", ">", "|",
// bullets).
QString CleanCheckNumber(const QString& s);

// `s` without digits, "-", "/", ",", "." and spaces.
QString StripDigitsAndSeparators(const QString& s);

// The number of noise phrases ExtractPayee removes together with the references following them.
int PayeeNoisePhraseCount();
