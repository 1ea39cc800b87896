// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "PdfGenerator.h"

#include <QDate>
#include <QString>

#include <vector>

// Bank statements laid out the way banks print them — letterhead, address block, summary box,
// section titles, totals lines, page footers — each with the transactions a reader has to find
// in it and nothing else. Dates, amounts and descriptions are invented.
namespace StatementCorpus {

// The calendar year the statements were printed in. Rows printed without a year belong to it,
// unless the statement period says otherwise.
constexpr int kStatementYear = 2020;

struct TExpectedTransaction {
    QDate date;
    qint64 cents = 0; // signed as the account sees it: money in is positive
    QString memo;     // the description as printed, wrapped rows joined with a space
    QString checkNum; // empty when the row is no check
    QString account;  // the account number printed over its section; empty in a statement of one
};

struct TStatement {
    const char* name = ""; // letters only, usable as a test name
    std::vector<PdfGenerator::TPage> pages;
    std::vector<TExpectedTransaction> expected;
};

// Checking account in sections: a summary box, "DEPOSITS AND ADDITIONS", "CHECKS PAID",
// "ELECTRONIC WITHDRAWALS" with totals lines, and a daily ending balance table.
TStatement CheckingWithSections();
// Checking account with "DEPOSITS AND ADDITIONS", "ELECTRONIC WITHDRAWALS" and "OTHER
// WITHDRAWALS" one under the other, each under its own title row, then a notice paragraph. The
// section and column titles are bold, each printed twice a fraction of a point apart.
TStatement CheckingThreeSections();
// Card statement: account summary and payment information boxes, then payments and purchases
// under one title row, fees and interest, and the interest calculation table.
TStatement CreditCard();
// Current account with "Money in" / "Money out" / "Balance" columns; the date is printed only on
// the first row of a day and the balance only on the last.
TStatement MoneyInMoneyOut();
// Day.month.year dates and decimal commas ("31.01.2020", "1.234,56"), booking and value date,
// descriptions over two rows.
TStatement DayMonthYearDecimalComma();
// Three pages, the title row repeated at the top of each, a "continued" footer between them.
TStatement MultiPageRepeatedHeader();
// "Statement period 12/15/2019 to 01/14/2020" with rows printed as 12/20 and 01/05.
TStatement YearEndPeriod();
// Dated rows without any column titles.
TStatement HeaderlessRows();
// Checks listed Number / Date / Amount twice side by side, between a deposits and a debits
// section.
TStatement TwoColumnChecks();
// Card statement with transaction and posting dates printed as "JAN 07", a title row over two
// rows, and payments and refunds marked "CR" in the one amount column.
TStatement CardCreditSuffix();

// Chequing account whose period line (account name left, period right) and the column titles of
// its continuation page are drawn right to left, each run a little apart in height; rows dated
// "Dec 20" and "Jan 04" take their years from the period. The page number centred at the foot
// of the first page follows its last row, whose description it does not continue.
TStatement OutOfOrderTextRuns();

// German giro account: "Buchung" / "Wert" dates printed "02.03." without a year, "Soll" and
// "Haben" columns with amounts signed apart ("- 86,00"), a page number "1/2" in the head, the
// balance carried from page to page ("Übertrag auf Blatt 2"), a fee named inside a description.
TStatement GermanGiroCarriedBalances();
// German giro account at the end of a quarter: a narrower table with a panel at the right margin
// beside its rows ("Ihr Dispositionskredit 2.000,00 EUR", "Kontostand am 31.03."), and the
// quarter's closing block ("Abschluss vom 01.01.2020 bis 31.03.2020", interest, fees, "Saldo der
// Abschlussposten") under the rows, its fee also booked as a row of its own.
TStatement GermanGiroQuarterClosing();
// Brazilian card statement: "Data" / "Descrição" / "Valor (R$)", day/month dates without a
// year ("10/06" is 10 June: an instalment bought months before), one day over 12 that proves the
// order, and amounts written "1.012,40".
TStatement BrazilianCard();
// French statement of a current account and a savings account one after the other ("Compte
// courant n° …", "Livret A n° …"), each with Date / Libellé / Débit / Crédit, balances brought
// forward, amounts "1 234,56", and a transfer between them listed in both under one name.
TStatement MultiAccountFrench();
// Business checking over three pages of about thirty rows: date (MM-DD), credits, debits and the
// running balance, with the description last; "Transactions (continued)" and the column titles
// head every further page, and a daily balance summary closes the statement.
TStatement BusinessChecking();
// Dutch current account dated "26 mrt", "3 mei" without a year, the year from the period line
// "Periode 25 mrt 2020 - 24 mei 2020"; signed amounts "-43,12" in one "Bedrag" column.
TStatement DutchMonthNames();
// French card statement dated "18 déc. 19", "14 févr. 20": abbreviations with their dot and
// two-digit years, across the turn of the year, under Date / Libellé / Débit / Crédit; the last
// part of a purchase paid in three is dated the summer before ("5 juil. 19").
TStatement FrenchCardMonthNames();
// Checking account with one Amount column printing "1,250.00" "CR" and "45.10" "DR", the mark
// three spaces right of the figure: a piece of its own for MuPDF, glued by Poppler. "J D SMITH"
// keeps its letter in the description.
TStatement AccountCreditDebitWords();
// Card statement marking each amount with a "C" (payments, refunds) or "D" (charges) three
// spaces right of it.
TStatement CardLetterMarks();
// German current account with one "Betrag EUR" column of "154,00 H" (Haben) and "580,06 S"
// (Soll).
TStatement GermanSollHaben();
// Account statement whose one Amount column prints "60.00-" and "1,845.20+".
TStatement TrailingSigns();
// Accounts titled in the language of their bank, each with a debit and a credit column, dates
// written in full: French "Date / Libellé / Débit ($) / Crédit ($) / Solde", German "Bu.Tag /
// Wert / Vorgang / Belastung in EUR / Gutschrift in EUR", Dutch "Datum / Omschrijving / Af / Bij
// / Saldo" and Spanish "Fecha / F. Valor / Concepto / Cargo / Abono / Saldo".
TStatement FrenchUnitTitles();
TStatement GermanBookingDayTitles();
TStatement DutchOffOnTitles();
TStatement SpanishChargeCreditTitles();

// The width of `text` drawn at `size` points, close enough to right-align figures and titles.
double TextWidth(const QString& text, double size);

using TBuilder = TStatement (*)();
// Every statement above, in the order declared.
const std::vector<TBuilder>& All();

} // namespace StatementCorpus
