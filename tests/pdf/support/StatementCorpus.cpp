// SPDX-License-Identifier: AGPL-3.0-or-later
#include "StatementCorpus.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace StatementCorpus {

namespace {

using PdfGenerator::TPage;

// Builds a set of made-up bank statements, pairing the pages to draw with the transactions a
// reader should find on them. A builder starts from rows with signed cents, lays them out through
// shared drawing helpers that pass a running y down the page, and turns the same rows into
// expected transactions. Printed totals and balances are mostly summed from those rows, so page
// and expectation stay in step when a row changes. Titles, balances, totals, summaries and footers
// get no expected entry. The list at the end hands out the builders as functions, and builders
// share no mutable state.
constexpr double kLeft = 36;   // left margin of every page
// Mirrors the left margin on a page 612 points wide: 612 - 36 = 576. Columns that end here and
// columns with their own right edge go through the same right-aligning helper, so moving this
// value shifts the last column of nearly every statement.
constexpr double kRight = 576; // right margin: amounts and their titles end here

// Month comes before day, as in a US date, while QDate takes year first. A date that does not
// exist gives an invalid QDate whose month() is 0, which would index before the start of the month
// name tables further down, so rows must use real dates. Day(2, 29) is used below, hence
// kStatementYear has to be a leap year.
QDate Day(int month, int day, int year = kStatementYear)
{
    return QDate(year, month, day);
}

// Advance widths of DejaVu Sans in em; close enough to right-align figures and their titles.
double CharWidth(QChar c)
{
    // Digits share one width, so figures with the same number of digits and separators start at
    // the same x. The currency signs are as wide as a digit here.
    if (c.isDigit() || c == u'$' || c == u'£')
        return 0.636;
    if (c == u'.' || c == u',' || c == u' ' || c == u':')
        return 0.318;
    if (c == u'-')
        return 0.361;
    // Everything not handled above lands here. Brackets, slashes, plus signs and asterisks are not
    // upper case, so they count as 0.60 like small letters, which makes titles such as "Deposits
    // ($)" an estimate.
    return c.isUpper() ? 0.70 : 0.60;
}

} // namespace

// Adds the estimated advances in em and scales by the font size once at the end. "1,234.56" has
// six digits and two separators: 6 * 0.636 + 2 * 0.318 = 4.452 em, or about 40.1 points at size 9.
// An empty text is 0 wide. Unlike the helpers around it, this function is outside the anonymous
// namespaces and so can be linked from other sources.
double TextWidth(const QString& text, double size)
{
    double width = 0;
    for (const QChar c : text)
        width += CharWidth(c);
    return width * size;
}

namespace {

// Banks right-align figures and the titles above them.
void Right(TPage& page, double right, double y, const QString& text, double size = 9)
{
    // Text is placed by its left edge, so the right edge is turned into one by subtracting the
    // estimated width. "1,234.56" at size 9 with right edge 576 starts near 535.9. The same size
    // must go to both calls, or the column drifts from its edge.
    page.Text(right - TextWidth(text, size), y, text, size);
}

// Several rows of text starting at (x, y); returns the y below the last.
double Lines(TPage& page, double x, double y, const QStringList& lines, double size = 9,
             double step = 12)
{
    // An empty list draws nothing and returns y unchanged. The step is added after the last line
    // too, so a caller can place its next row at the returned y without adding a gap.
    for (const QString& line : lines) {
        page.Text(x, y, line, size);
        y += step;
    }
    return y;
}

// "1,234.56", or "1.234,56" with the separators swapped; "-" in front when negative.
QString Figure(qint64 cents, QChar thousands = u',', QChar decimal = u'.')
{
    // The sign is dropped before the division and put back from `cents` at the end. Taking it from
    // the whole part would lose it for small amounts: -45 cents has the whole part 0 but must
    // print as "-0.45".
    QString whole = QString::number(std::llabs(cents) / 100);
    // Walks from the right in groups of three, so an insertion never moves a position still to be
    // visited. "1234567" gets a separator at 4 and then at 1, giving "1,234,567". Stopping at i >
    // 0 keeps "100" from becoming ",100", and the signed index lets a short number such as "5"
    // start at -2 and skip the loop.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, thousands);
    // The cents are padded to two digits with a zero, so 1205 prints as "12.05" and not "12.5".
    return (cents < 0 ? QStringLiteral("-") : QString()) + whole + decimal +
           QStringLiteral("%1").arg(std::llabs(cents) % 100, 2, 10, QChar(u'0'));
}

// "1.234,56", "-6,90": as German and Brazilian statements print amounts.
QString DecimalComma(qint64 cents)
{
    // Only the separators differ from the plain form: -690 gives "-6,90" and 123456 gives
    // "1.234,56". The minus stays directly in front; SignedEuro below sets it apart.
    return Figure(cents, u'.', u',');
}

// "$1,234.56", "-$525.00".
QString Dollars(qint64 cents)
{
    // The absolute value goes to Figure because the sign belongs before the dollar sign. Passing
    // `cents` itself would print -52500 as "-$-525.00".
    return (cents < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + Figure(std::llabs(cents));
}

// Leaves out the year, so rows printed this way can be dated only with the help of the statement
// period in the page head. The expected transaction still holds the full date.
QString MonthDay(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd"));
}

// One printed transaction row. Its description may wrap: "\n" starts the next printed row.
struct TRow {
    // The full date, even where a layout prints only day and month; the expected transaction is
    // compared with this one and not with the printed text.
    QDate date;
    QString description;
    // Whole cents keep sums and running balances exact. Layouts that print amounts without a sign,
    // or with the sign turned round, do so while drawing and leave this value alone.
    qint64 cents = 0; // signed as the account sees it
    // The check number as printed, empty for other rows. A row with a number and no description
    // gets its memo from the number.
    QString check;
};

// Turns a printed row into the transaction a reader should report. The account stays empty for
// statements that cover one account; the French statement with two accounts passes a number to
// tell them apart.
TExpectedTransaction Expected(const TRow& row, const QString& account = QString())
{
    // A row without a description is a check, so its memo becomes "Check #1041". Otherwise the
    // wrapped rows are joined by a space: "Dauerauftrag\nMIETE MAERZ" is expected as "Dauerauftrag
    // MIETE MAERZ". The copy is needed because replace() changes the string in place and the row
    // is const.
    const QString memo = row.description.isEmpty() ? QStringLiteral("Check #") + row.check
                                                   : QString(row.description).replace(u'\n', u' ');
    // The values are matched by position: date, cents, memo, check number, account. Three of them
    // are strings, so a swapped pair would still compile.
    return {row.date, row.cents, memo, row.check, account};
}

// Appends, so the order of calls is the order of the expected list. Builders with several sections
// call this once per section in printed order, which means the list need not be sorted by date.
void ExpectAll(TStatement& statement, const std::vector<TRow>& rows)
{
    for (const TRow& row : rows)
        statement.expected.push_back(Expected(row));
}

// Keeps the sign, so a section of withdrawals sums to a negative figure and callers pick the sign
// they print. An empty list gives 0.
qint64 Sum(const std::vector<TRow>& rows)
{
    qint64 sum = 0;
    for (const TRow& row : rows)
        sum += row.cents;
    return sum;
}

// Prints a description at (x, y), wrapped rows `step` apart; returns the y of the next row.
double Description(TPage& page, double x, double y, const QString& description, double size,
                   double step)
{
    // Splitting a text without a line break yields one piece, even when the text is empty, so y
    // moves down by at least one step. A description of two rows with step 11 moves it by 22.
    return Lines(page, x, y, description.split(u'\n'), size, step);
}

// Sits at a fixed y near the foot of a 792-point page, whatever the rows above did. The total has
// to be known when this is called, so a builder whose page count comes from its layout adds the
// footers after the last page is closed.
void PageFooter(TPage& page, int number, int count)
{
    Right(page, kRight, 760, QStringLiteral("Page %1 of %2").arg(number).arg(count), 8);
}

// The account holder's name and address, placed for a window envelope.
void AddressBlock(TPage& page, double y,
                  const QString& city = QStringLiteral("SPRINGFIELD OH 45501"))
{
    Lines(page, 60, y,
          {QStringLiteral("JORDAN A SAMPLE"), QStringLiteral("1250 ELM ST APT 4"), city});
}

// Rows of date, description, signed amount (right-aligned at `amountRight`) and the balance after
// it; returns the y below the last row and sets `balance` to the closing balance.
double SignedRows(TPage& page, double y, const std::vector<TRow>& rows, const QString& dateFormat,
                  double descriptionLeft, double step, qint64& balance)
{
    // The amount column ends here and the balance column at the right margin. A statement that
    // uses this helper and prints column titles must end its amount title at the same 470.
    constexpr double amountRight = 470;
    for (const TRow& row : rows) {
        // The balance is updated before it is printed, so a row shows the balance after it.
        // `balance` must hold the opening balance on entry: 315075 followed by a row of 50000
        // prints "3,650.75" beside "500.00".
        balance += row.cents;
        // The description is drawn as one text and not split, so rows given to this helper must
        // not contain a line break. Every row takes the same `step`.
        page.Text(kLeft, y, row.date.toString(dateFormat), 9)
            .Text(descriptionLeft, y, row.description, 9);
        Right(page, amountRight, y, Figure(row.cents));
        Right(page, kRight, y, Figure(balance));
        y += step;
    }
    return y;
}

// --- Checking account in sections -------------------------------------------------------------

void HarborLetterhead(TPage& page)
{
    // Holds the March period and one account number as fixed text, so it fits just the statement
    // whose two pages call it. The June statement of the same bank draws its own head.
    page.Text(kLeft, 36, QStringLiteral("HARBOR POINT BANK"), 16)
        .Text(360, 36, QStringLiteral("March 1, 2020 through March 31, 2020"), 9)
        .Text(360, 50, QStringLiteral("Account Number: 000000482913377"), 9);
}

// A section of dated rows under DATE / DESCRIPTION / AMOUNT, amounts printed without sign, closed
// by its totals line; returns the y below it. With a `boldShift` the title and the column titles
// are printed twice, the second time that far right: the bold of a PDF writer without a bold
// font.
double DatedSection(TPage& page, double y, const QString& title, const std::vector<TRow>& rows,
                    const QString& totalsLabel, double boldShift = 0)
{
    // The list holds one offset for normal titles and two for bold ones, so the loop below draws
    // once or twice. With 0.3, "DATE" appears at x = 36 and again at 36.3, and a reader that keeps
    // both copies would see doubled titles.
    const std::vector<double> shifts =
        boldShift > 0 ? std::vector<double>{0, boldShift} : std::vector<double>{0};
    for (const double shift : shifts) {
        page.Text(kLeft + shift, y, title, 10)
            .Text(kLeft + shift, y + 18, QStringLiteral("DATE"), 8)
            .Text(90 + shift, y + 18, QStringLiteral("DESCRIPTION"), 8);
        // The right-aligned title is shifted with the others, so its two copies overlap in the
        // same way. Rows and the totals line are outside this loop and are drawn once.
        Right(page, kRight + shift, y + 18, QStringLiteral("AMOUNT"), 8);
    }
    // Column titles stand 18 below the section title and the first row 14 below them. Starting at
    // y = 150 puts the titles at 168 and the first row at 182.
    y += 32;
    for (const TRow& row : rows) {
        page.Text(kLeft, y, MonthDay(row.date), 9);
        // The sign is dropped, so only the section a row stands in tells a withdrawal from a
        // deposit. The expected transaction keeps the sign from the row.
        Right(page, kRight, y, Figure(std::llabs(row.cents)));
        // Date and amount stand on the first line of the description, and wrapped lines follow
        // below with neither. A row therefore takes 14 points, or 25 when its description has two
        // lines.
        y = Description(page, 90, y, row.description, 9, 11) + 3;
    }
    page.Text(kLeft, y + 2, totalsLabel, 9);
    // The absolute value is taken after summing, which gives the true total only while the rows of
    // a section share one sign. Mixing deposits and withdrawals here would print their difference.
    Right(page, kRight, y + 2, Dollars(std::llabs(Sum(rows))));
    // Leaves room for the totals line and a gap before whatever follows. Two one-line rows
    // starting from 150 end at 210, the total stands at 212 and the next section begins at 244.
    return y + 34;
}

// DATE / AMOUNT three times side by side: the balance at the end of every day with activity.
void DailyEndingBalances(TPage& page, double y, qint64 opening, std::vector<TRow> rows)
{
    // The map adds up rows of the same day and hands the days back in date order. The caller
    // passes its sections one after the other and so not in date order; without the sorting the
    // running balance would be wrong for nearly every day.
    std::map<QDate, qint64> perDay;
    for (const TRow& row : rows)
        perDay[row.date] += row.cents;
    page.Text(kLeft, y, QStringLiteral("DAILY ENDING BALANCE"), 10);
    y += 18;
    // Left edge of the date and right edge of the amount for three side-by-side groups. The two
    // arrays are read with the same index and need three entries, matching the loop and the wrap
    // below.
    const double dateLeft[] = {kLeft, 216, 396};
    const double amountRight[] = {170, 350, kRight};
    for (int c = 0; c < 3; ++c) {
        page.Text(dateLeft[c], y, QStringLiteral("DATE"), 8);
        Right(page, amountRight[c], y, QStringLiteral("AMOUNT"), 8);
    }
    y += 14;
    qint64 balance = opening;
    int column = 0;
    // The balance accumulates from day to day. With an opening of 421055 and +125000 on March 2,
    // the first entry reads "$5,460.55"; the -9640 of March 3 makes the next "$5,364.15". These
    // pairs of date and amount look like transactions but none of them is expected.
    for (const auto& [date, change] : perDay) {
        balance += change;
        page.Text(dateLeft[column], y, MonthDay(date), 9);
        Right(page, amountRight[column], y, Dollars(balance));
        // Days fill a row from left to right before y moves down, so a reader going line by line
        // meets three dates and three amounts on one line.
        if (++column == 3) {
            column = 0;
            y += 13;
        }
    }
}

} // namespace

TStatement CheckingWithSections()
{
    // A row's sign matches its section: deposits positive, checks and withdrawals negative. The
    // section totals and the summary rely on it.
    const std::vector<TRow> deposits = {
        {Day(3, 2), QStringLiteral("PAYROLL MAPLEWOOD HARDWARE PPD ID: 9000112233"), 125000, {}},
        {Day(3, 9), QStringLiteral("MOBILE DEPOSIT REF 4471103"), 7500, {}},
        {Day(3, 16), QStringLiteral("PAYROLL MAPLEWOOD HARDWARE PPD ID: 9000112233"), 125000, {}},
        {Day(3, 20), QStringLiteral("ONLINE TRANSFER FROM SAVINGS XXXXXX4471"), 6500, {}},
    };
    // Checks have a number and no description, so they are expected as "Check #1041" and so on.
    // Number 1043 is absent, which is the gap the asterisk on 1044 stands for.
    const std::vector<TRow> checks = {
        {Day(3, 5), {}, -25000, QStringLiteral("1041")},
        {Day(3, 12), {}, -12500, QStringLiteral("1042")},
        {Day(3, 24), {}, -10000, QStringLiteral("1044")},
    };
    // Two descriptions test what belongs to the text: one holds the date "03/05" although the row
    // is dated 03/06, and one wraps onto a second line that has no date or amount.
    const std::vector<TRow> withdrawals = {
        {Day(3, 3), QStringLiteral("ELECTRIC UTILITY AUTOPAY WEB ID: 4404411"), -9640, {}},
        {Day(3, 6),
         QStringLiteral("CARD PURCHASE 03/05 CORNER GROCERY SPRINGFIELD OH CARD 4821"),
         -5487,
         {}},
        {Day(3, 13), QStringLiteral("ONLINE TRANSFER TO SAVINGS XXXXXX4471"), -50000, {}},
        {Day(3, 18),
         QStringLiteral("QUICKPAY PAYMENT TO ALEX MORGAN\nCONFIRMATION 88231A7Q"),
         -15000,
         {}},
        {Day(3, 27), QStringLiteral("RIVERSTONE MORTGAGE PAYMENT PPD ID: 1770334455"), -29200, {}},
    };
    const qint64 opening = 421055;
    // The sections already carry their signs, so adding them is enough: 421055 + 264000 - 47500 -
    // 109327 = 528228, printed as "$5,282.28".
    const qint64 closing = opening + Sum(deposits) + Sum(checks) + Sum(withdrawals);

    TStatement statement;
    statement.name = "CheckingWithSections";
    TPage first;
    HarborLetterhead(first);
    Lines(first, kLeft, 58, {QStringLiteral("PO Box 182051"), QStringLiteral("Columbus OH 43218")},
          8, 10);
    Lines(first, 360, 80,
          {QStringLiteral("CUSTOMER SERVICE INFORMATION"),
           QStringLiteral("Web site: harborpoint.example"),
           QStringLiteral("Service Center: 1-800-555-0142")},
          8, 11);
    first.Text(60, 112,
               QStringLiteral("00012345 DRE 703 219 06320 NNNNNNNNNNN 1 000000000 64 0000"), 6);
    AddressBlock(first, 124, QStringLiteral("SPRINGFIELD OH 45501-1234"));

    first.Text(kLeft, 190, QStringLiteral("CHECKING SUMMARY"), 11)
        .Text(200, 191, QStringLiteral("Premier Plus Checking"), 9);
    Right(first, 420, 208, QStringLiteral("INSTANCES"), 8);
    Right(first, kRight, 208, QStringLiteral("AMOUNT"), 8);
    // Each entry is a label with a count and an amount. Checks and withdrawals print with a minus
    // here, while their own sections print bare amounts, so the summary and the sections show the
    // same money in two ways.
    const std::vector<std::pair<QString, std::pair<QString, QString>>> summary = {
        {QStringLiteral("Beginning Balance"), {QString(), Dollars(opening)}},
        {QStringLiteral("Deposits and Additions"),
         {QString::number(deposits.size()), Figure(Sum(deposits))}},
        {QStringLiteral("Checks Paid"), {QString::number(checks.size()), Figure(Sum(checks))}},
        {QStringLiteral("Electronic Withdrawals"),
         {QString::number(withdrawals.size()), Figure(Sum(withdrawals))}},
        {QStringLiteral("Ending Balance"),
         {QString::number(deposits.size() + checks.size() + withdrawals.size()), Dollars(closing)}},
    };
    double y = 222;
    for (const auto& [label, figures] : summary) {
        first.Text(kLeft, y, label, 9);
        // The beginning balance has no number of instances. Skipping the empty text leaves that
        // cell without a text run at all.
        if (!figures.first.isEmpty())
            Right(first, 420, y, figures.first);
        Right(first, kRight, y, figures.second);
        y += 13;
    }

    // The helper returns the y below the section, which becomes the top of the next one. Adding a
    // deposit therefore pushes the checks down the page by itself.
    y = DatedSection(first, y + 24, QStringLiteral("DEPOSITS AND ADDITIONS"), deposits,
                     QStringLiteral("Total Deposits and Additions"));

    first.Text(kLeft, y, QStringLiteral("CHECKS PAID"), 10);
    y += 18;
    // The checks have a table of their own because their columns differ: the number comes first
    // and the date stands beside the amount. The description column has a title but no row fills
    // it.
    first.Text(kLeft, y, QStringLiteral("CHECK NO."), 8)
        .Text(110, y, QStringLiteral("DESCRIPTION"), 8)
        .Text(420, y, QStringLiteral("DATE PAID"), 8);
    Right(first, kRight, y, QStringLiteral("AMOUNT"), 8);
    y += 14;
    // The rows must be taken by reference, because the gap test compares the address of `row` with
    // that of the last element. With a copy the addresses would never match and the asterisk would
    // vanish.
    for (const TRow& row : checks) {
        // An asterisk marks a gap in the check numbers before this one.
        const bool gap = &row == &checks.back();
        first.Text(kLeft, y, row.check + (gap ? QStringLiteral(" *") : QString()), 9)
            .Text(420, y, MonthDay(row.date), 9);
        Right(first, kRight, y, Dollars(std::llabs(row.cents)));
        y += 13;
    }
    first.Text(kLeft, y + 2, QStringLiteral("Total Checks Paid"), 9);
    Right(first, kRight, y + 2, Dollars(std::llabs(Sum(checks))));
    // The footnote to the asterisk follows the total.
    first.Text(kLeft, y + 18,
               QStringLiteral("* All of your recent checks may not be on this statement, either "
                              "because they haven't cleared yet or they were listed on a previous "
                              "statement."),
               6);
    first.Text(kLeft, 760, QStringLiteral("Equal Housing Lender"), 7);
    PageFooter(first, 1, 2);

    TPage second;
    HarborLetterhead(second);
    // The second page repeats the letterhead but starts its table higher, at 90, since it has no
    // address block or summary.
    y = DatedSection(second, 90, QStringLiteral("ELECTRONIC WITHDRAWALS"), withdrawals,
                     QStringLiteral("Total Electronic Withdrawals"));
    // Joined for the daily balances alone. The vector is ordered by section and not by date, which
    // is fine because DailyEndingBalances sorts by day.
    std::vector<TRow> all = deposits;
    all.insert(all.end(), checks.begin(), checks.end());
    all.insert(all.end(), withdrawals.begin(), withdrawals.end());
    DailyEndingBalances(second, y, opening, all);
    PageFooter(second, 2, 2);

    // The pages are copied into the statement here, so both must be finished, footers included.
    // Drawing on `first` or `second` afterwards would have no effect.
    statement.pages = {first, second};
    // Expected in the order the sections are printed. March 27 ends the list, but the first check,
    // dated March 5, comes after the deposit of March 20.
    ExpectAll(statement, deposits);
    ExpectAll(statement, checks);
    ExpectAll(statement, withdrawals);
    return statement;
}

// Three sections one under the other, each with its own title row, then the bank's notice.
TStatement CheckingThreeSections()
{
    // Two deposits share text and amount and differ just by date, so both have to be reported;
    // dropping repeated rows would lose one.
    const std::vector<TRow> deposits = {
        {Day(6, 1), QStringLiteral("DIRECT DEP LAKESIDE CLINIC PAYROLL"), 164230, {}},
        {Day(6, 15), QStringLiteral("DIRECT DEP LAKESIDE CLINIC PAYROLL"), 164230, {}},
    };
    const std::vector<TRow> electronic = {
        {Day(6, 3), QStringLiteral("GAS COMPANY AUTOPAY WEB ID: 3300221"), -6218, {}},
        {Day(6, 10), QStringLiteral("ZELLE PAYMENT TO RIVER YOGA STUDIO"), -9000, {}},
    };
    const std::vector<TRow> other = {
        {Day(6, 22), QStringLiteral("CHECK ORDER FEE"), -2495, {}},
        {Day(6, 29), QStringLiteral("OVERDRAFT PROTECTION TRANSFER FEE"), -1200, {}},
    };

    TStatement statement;
    statement.name = "CheckingThreeSections";
    TPage page;
    page.Text(kLeft, 36, QStringLiteral("HARBOR POINT BANK"), 16)
        .Text(360, 36, QStringLiteral("June 1, 2020 through June 30, 2020"), 9)
        .Text(360, 50, QStringLiteral("Account Number: 000000377120991"), 9);
    AddressBlock(page, 90);
    // Titles in bold, printed twice a third of a point apart.
    constexpr double bold = 0.3;
    // Each call starts where the previous one ended: 150, 244, 338, with the notice below 432. The
    // same title row is printed three times, and the section title above it decides the sign of
    // the rows.
    double y = DatedSection(page, 150, QStringLiteral("DEPOSITS AND ADDITIONS"), deposits,
                            QStringLiteral("Total Deposits and Additions"), bold);
    y = DatedSection(page, y, QStringLiteral("ELECTRONIC WITHDRAWALS"), electronic,
                     QStringLiteral("Total Electronic Withdrawals"), bold);
    y = DatedSection(page, y, QStringLiteral("OTHER WITHDRAWALS"), other,
                     QStringLiteral("Total Other Withdrawals"), bold);
    // Plain sentences directly below the last table. They carry no date or amount column, so they
    // must not be joined to the description of the last row.
    Lines(page, kLeft, y + 10,
          {QStringLiteral("IN CASE OF ERRORS OR QUESTIONS ABOUT YOUR ELECTRONIC FUNDS TRANSFERS:"),
           QStringLiteral("Call us at 1-800-555-0142 or write us at the address on the front of "
                          "this statement as soon as you can,"),
           QStringLiteral("if you think your statement or receipt is incorrect or if you need "
                          "more information about a transfer.")},
          7, 10);
    PageFooter(page, 1, 1);

    statement.pages = {page};
    ExpectAll(statement, deposits);
    ExpectAll(statement, electronic);
    ExpectAll(statement, other);
    return statement;
}

// --- Credit card ----------------------------------------------------------------------------

namespace {

// Label on the left, figure right-aligned at `right`, one row each; returns the y below.
double Box(TPage& page, double x, double right, double y,
           const std::vector<std::pair<QString, QString>>& rows)
{
    // The figure arrives as finished text, so the caller decides on sign, currency and format, and
    // the same helper prints dates and amounts. An empty list returns y unchanged.
    for (const auto& [label, figure] : rows) {
        page.Text(x, y, label, 8);
        Right(page, right, y, figure, 8);
        y += 12;
    }
    return y;
}

// Dated rows under the one title row of the activity; the amounts printed as the issuer shows
// them: charges positive, payments and credits negative.
double CardRows(TPage& page, double y, const std::vector<TRow>& rows)
{
    for (const TRow& row : rows) {
        page.Text(kLeft, y, MonthDay(row.date), 9).Text(120, y, row.description, 9);
        // The sign is turned round for printing only. A purchase stored as -4567 prints "45.67"
        // and a payment stored as 50000 prints "-500.00", so a reader has to flip the printed sign
        // to reach the expected amount.
        Right(page, kRight, y, Figure(-row.cents));
        y += 13;
    }
    return y;
}

} // namespace

TStatement CreditCard()
{
    // Credits are stored positive and purchases negative, since cents are signed as the account
    // sees it: a payment reduces what is owed.
    const std::vector<TRow> credits = {
        {Day(2, 25), QStringLiteral("PAYMENT THANK YOU - WEB"), 50000, {}},
        {Day(3, 2), QStringLiteral("CORNER BOOKSTORE RETURN SPRINGFIELD OH"), 2500, {}},
    };
    const std::vector<TRow> purchases = {
        {Day(2, 17), QStringLiteral("CORNER GROCERY SPRINGFIELD OH"), -4567, {}},
        {Day(2, 20), QStringLiteral("CITY PARKING GARAGE 0031 SPRINGFIELD OH"), -1200, {}},
        {Day(2, 28), QStringLiteral("MOUNTAIN AIR 0061234567890 DENVER CO"), -26840, {}},
        {Day(3, 4), QStringLiteral("STREAMFLIX MONTHLY 800-555-0100 CA"), -1599, {}},
        {Day(3, 11), QStringLiteral("QUICKFUEL 4412 SPRINGFIELD OH"), -3118, {}},
    };
    const std::vector<TRow> interest = {
        {Day(3, 15), QStringLiteral("INTEREST CHARGE ON PURCHASES"), -1234, {}},
    };
    // Debt is a negative balance, so purchases push it further down. -120418 + 52500 - 37324 -
    // 1234 = -106476, which prints as a new balance of "$1,064.76".
    const qint64 previous = -120418;
    const qint64 balance = previous + Sum(credits) + Sum(purchases) + Sum(interest);

    TStatement statement;
    statement.name = "CreditCard";
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("NORTHGATE BANK"), 16)
        .Text(kLeft, 50, QStringLiteral("Cash Back Rewards Credit Card"), 10);
    Lines(page, 380, 30,
          {QStringLiteral("Manage your account online:"), QStringLiteral("northgate.example"),
           QStringLiteral("Customer Service: 1-800-555-0199")},
          8, 10);

    page.Text(kLeft, 80, QStringLiteral("ACCOUNT SUMMARY"), 10)
        .Text(kLeft, 94, QStringLiteral("Account Number: XXXX XXXX XXXX 4821"), 8);
    // The figures are negated because the issuer shows debt as positive: credits come out as
    // "-$525.00" and purchases as "+$373.24". The last two figures are fixed text: $5,000 less
    // $1,064.76 leaves the $3,935 shown, so changing a row calls for changing that text by hand.
    double y =
        Box(page, kLeft, 270, 108,
            {{QStringLiteral("Previous Balance"), Dollars(-previous)},
             {QStringLiteral("Payment, Credits"), Dollars(-Sum(credits))},
             {QStringLiteral("Purchases"), QStringLiteral("+") + Dollars(-Sum(purchases))},
             {QStringLiteral("Cash Advances"), Dollars(0)},
             {QStringLiteral("Balance Transfers"), Dollars(0)},
             {QStringLiteral("Fees Charged"), Dollars(0)},
             {QStringLiteral("Interest Charged"), QStringLiteral("+") + Dollars(-Sum(interest))},
             {QStringLiteral("New Balance"), Dollars(-balance)},
             {QStringLiteral("Opening/Closing Date"), QStringLiteral("02/16/20 - 03/15/20")},
             {QStringLiteral("Credit Access Line"), QStringLiteral("$5,000")},
             {QStringLiteral("Available Credit"), QStringLiteral("$3,935")}});
    page.Text(330, 80, QStringLiteral("PAYMENT INFORMATION"), 10);
    // Starts beside the account summary and prints the new balance a second time. Its own end
    // position is kept apart in `below`, since the activity table must follow the longer box on
    // the left.
    const double below = Box(page, 330, kRight, 96,
                             {{QStringLiteral("New Balance"), Dollars(-balance)},
                              {QStringLiteral("Payment Due Date"), QStringLiteral("04/10/20")},
                              {QStringLiteral("Minimum Payment Due"), Dollars(3500)}});
    Lines(
        page, 330, below + 6,
        {QStringLiteral("Late Payment Warning: If we do not receive your minimum payment by"),
         QStringLiteral("the date listed above, you may have to pay a late fee of up to $39.00.")},
        7, 9);

    y += 24;
    page.Text(kLeft, y, QStringLiteral("ACCOUNT ACTIVITY"), 11);
    y += 18;
    // One title row serves all groups that follow. The group headings inside the table have no
    // date or amount, and a reader has to step over them without ending the table.
    page.Text(kLeft, y, QStringLiteral("Date of Transaction"), 8)
        .Text(120, y, QStringLiteral("Merchant Name or Transaction Description"), 8);
    Right(page, kRight, y, QStringLiteral("$ Amount"), 8);
    y += 16;
    page.Text(kLeft, y, QStringLiteral("PAYMENTS AND OTHER CREDITS"), 9);
    y = CardRows(page, y + 14, credits);
    // Heading and rows are placed from the y the previous group returned, with 4 points above the
    // heading and 14 below it.
    page.Text(kLeft, y + 4, QStringLiteral("PURCHASE"), 9);
    y = CardRows(page, y + 18, purchases);
    // A group with no rows: a heading and then a total of "$0.00". The total has no date, so
    // nothing from it is expected.
    page.Text(kLeft, y + 4, QStringLiteral("FEES CHARGED"), 9)
        .Text(kLeft, y + 18, QStringLiteral("TOTAL FEES FOR THIS PERIOD"), 9);
    Right(page, kRight, y + 18, Dollars(0));
    page.Text(kLeft, y + 36, QStringLiteral("INTEREST CHARGED"), 9);
    y = CardRows(page, y + 50, interest);
    // CardRows has already moved y below the interest row, so the total takes the next line
    // directly. It repeats the amount of the single row above, and counting it too would book the
    // interest twice.
    page.Text(kLeft, y, QStringLiteral("TOTAL INTEREST FOR THIS PERIOD"), 9);
    Right(page, kRight, y, Dollars(-Sum(interest)));

    y += 26;
    page.Text(kLeft, y, QStringLiteral("2020 Totals Year-to-Date"), 10);
    // Year-to-date figures use the same right edge as the transaction amounts, but the lines start
    // with a label and no date.
    y = Box(page, kLeft, kRight, y + 16,
            {{QStringLiteral("Total fees charged in 2020"), Dollars(0)},
             {QStringLiteral("Total interest charged in 2020"), Dollars(2451)}});

    y += 16;
    page.Text(kLeft, y, QStringLiteral("INTEREST CHARGE CALCULATION"), 10)
        .Text(kLeft, y + 14,
              QStringLiteral("Your Annual Percentage Rate (APR) is the annual interest rate on "
                             "your account."),
              7);
    y += 30;
    page.Text(kLeft, y, QStringLiteral("Balance Type"), 8)
        .Text(190, y, QStringLiteral("Annual Percentage Rate (APR)"), 8)
        .Text(330, y, QStringLiteral("Balance Subject To Interest Rate"), 8);
    Right(page, kRight, y, QStringLiteral("Interest Charges"), 8);
    // The rates table follows the activity closely and has amounts at the right margin, among them
    // the interest once more. Empty amounts are written "- 0 -", which is text here and not a
    // figure from the rows.
    page.Text(kLeft, y + 14, QStringLiteral("PURCHASES"), 8)
        .Text(kLeft, y + 26, QStringLiteral("Purchases"), 8)
        .Text(190, y + 26, QStringLiteral("17.49%(v)(d)"), 8);
    Right(page, 470, y + 26, QStringLiteral("$846.12"), 8);
    Right(page, kRight, y + 26, Dollars(-Sum(interest)), 8);
    page.Text(kLeft, y + 40, QStringLiteral("CASH ADVANCES"), 8)
        .Text(kLeft, y + 52, QStringLiteral("Cash Advances"), 8)
        .Text(190, y + 52, QStringLiteral("27.49%(v)(d)"), 8);
    Right(page, 470, y + 52, QStringLiteral("- 0 -"), 8);
    Right(page, kRight, y + 52, QStringLiteral("- 0 -"), 8);
    PageFooter(page, 1, 1);

    statement.pages = {page};
    ExpectAll(statement, credits);
    ExpectAll(statement, purchases);
    ExpectAll(statement, interest);
    return statement;
}

// --- Money in / money out -----------------------------------------------------------------

TStatement MoneyInMoneyOut()
{
    // Two or more rows share a day in three places, which the date and balance columns below
    // depend on. The cheque has both a description and a number, so its memo stays "CHEQUE 100234"
    // and the number is expected separately.
    const std::vector<TRow> rows = {
        {Day(2, 3), QStringLiteral("GREENLEAF GROCERS BRISTOL"), -2345, {}},
        {Day(2, 3), QStringLiteral("HARBOURSIDE COFFEE"), -320, {}},
        {Day(2, 5), QStringLiteral("FAIRWAY ENERGY LTD"), -6400, {}},
        {Day(2, 10), QStringLiteral("CHEQUE 100234"), -12000, QStringLiteral("100234")},
        {Day(2, 14), QStringLiteral("MEADOWFIELD COUNCIL TAX"), -14200, {}},
        {Day(2, 14), QStringLiteral("TRANSFER FROM SAVINGS"), 25000, {}},
        {Day(2, 25), QStringLiteral("SALARY NORTHWIND LOGISTICS"), 201500, {}},
        {Day(2, 27), QStringLiteral("ORCHARD LETTINGS RENT"), -95000, {}},
        {Day(2, 27), QStringLiteral("CASH MACHINE BRISTOL BROADMEAD"), -4000, {}},
    };
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Prints "03 Feb 20". The month names come from a fixed table, so the text does not depend on
    // the locale of the machine. The date must be valid, because month() - 1 is the index.
    const auto ukDate = [](const QDate& date) {
        return QStringLiteral("%1 %2 %3")
            .arg(date.day(), 2, 10, QChar(u'0'))
            .arg(QString::fromLatin1(months[date.month() - 1]))
            .arg(date.year() % 100, 2, 10, QChar(u'0'));
    };
    const qint64 opening = 152040;
    qint64 moneyIn = 0;
    qint64 moneyOut = 0;
    // The conditional picks which of the two totals to add to. Both end up positive, 226500 in and
    // 134265 out, which is why the closing balance adds one and subtracts the other: 152040 +
    // 226500 - 134265 = 244275.
    for (const TRow& row : rows)
        (row.cents > 0 ? moneyIn : moneyOut) += std::llabs(row.cents);
    const qint64 closing = opening + moneyIn - moneyOut;

    TStatement statement;
    statement.name = "MoneyInMoneyOut";
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("ASHFORD & VALE BANK"), 16)
        .Text(kLeft, 54, QStringLiteral("Your Classic Account"), 11)
        .Text(kLeft, 68, QStringLiteral("1 February to 29 February 2020"), 9);
    Lines(page, 400, 30,
          {QStringLiteral("Sort code 30-94-12"), QStringLiteral("Account number 01234567"),
           QStringLiteral("Statement number 47")});
    Lines(page, 60, 100,
          {QStringLiteral("MR J SAMPLE"), QStringLiteral("14 ORCHARD ROAD"),
           QStringLiteral("BRISTOL"), QStringLiteral("BS1 4QT")});

    page.Text(330, 100, QStringLiteral("Your account summary"), 10);
    Box(page, 330, kRight, 116,
        {{QStringLiteral("Opening balance"), QStringLiteral("£") + Figure(opening)},
         {QStringLiteral("Money in"), QStringLiteral("£") + Figure(moneyIn)},
         {QStringLiteral("Money out"), QStringLiteral("£") + Figure(moneyOut)},
         {QStringLiteral("Closing balance"), QStringLiteral("£") + Figure(closing)}});

    page.Text(kLeft, 200, QStringLiteral("Your transactions"), 11);
    const double inRight = 390;
    const double outRight = 470;
    double y = 220;
    page.Text(kLeft, y, QStringLiteral("Date"), 8).Text(100, y, QStringLiteral("Description"), 8);
    Right(page, inRight, y, QStringLiteral("Money in"), 8);
    Right(page, outRight, y, QStringLiteral("Money out"), 8);
    Right(page, kRight, y, QStringLiteral("Balance"), 8);
    y += 16;
    // An opening line that is dated and laid out like a row, but has a balance and no amount. It
    // is not a transaction and is not expected.
    page.Text(kLeft, y, ukDate(Day(2, 1)), 9)
        .Text(100, y, QStringLiteral("Balance brought forward"), 9);
    Right(page, kRight, y, Figure(opening));
    y += 14;
    qint64 balance = opening;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TRow& row = rows[i];
        balance += row.cents;
        // The date is printed on the first row of a day only, so later rows take theirs from
        // above. The test for i == 0 must come first, since rows[i - 1] would otherwise reach
        // before the start.
        if (i == 0 || rows[i - 1].date != row.date)
            page.Text(kLeft, y, ukDate(row.date), 9);
        page.Text(100, y, row.description, 9);
        // The column alone gives the direction: the figure has no sign. The two right edges are
        // the ones the titles above use, and they must stay equal for a reader to match figure and
        // title.
        Right(page, row.cents > 0 ? inRight : outRight, y, Figure(std::llabs(row.cents)));
        // The balance is printed on the last row of a day. On February 3 the first row has a date
        // but no balance, and the second has no date but shows 1,493.75, which is 152040 - 2345 -
        // 320. The size test guards rows[i + 1].
        if (i + 1 == rows.size() || rows[i + 1].date != row.date)
            Right(page, kRight, y, Figure(balance));
        y += 14;
    }
    page.Text(kLeft, y, ukDate(Day(2, 29)), 9)
        .Text(100, y, QStringLiteral("Balance carried forward"), 9);
    Right(page, kRight, y, Figure(closing));
    page.Text(kLeft, 750,
              QStringLiteral("Ashford & Vale Bank plc. Registered office: 1 Quay Street, Bristol "
                             "BS1 1AA."),
              6);
    PageFooter(page, 1, 1);

    statement.pages = {page};
    ExpectAll(statement, rows);
    return statement;
}

// --- Day.month.year with decimal commas ---------------------------------------------------

TStatement DayMonthYearDecimalComma()
{
    // Adds a second date to a row. The transaction is expected on the booking date in `row`; the
    // value date is printed beside it and goes nowhere else.
    struct TBooking {
        TRow row;
        QDate valueDate;
    };
    // The cash withdrawal is booked on January 20 with value date January 21. It is the one row
    // where the two dates differ, so reading the wrong column shows up here.
    const std::vector<TBooking> bookings = {
        {{Day(1, 2), QStringLiteral("Lastschrift\nStadtwerke Nordhafen Abschlag Strom"), -8600, {}},
         Day(1, 2)},
        {{Day(1, 3), QStringLiteral("Gutschrift Lohn/Gehalt\nBeispiel Logistik GmbH"), 285000, {}},
         Day(1, 3)},
        {{Day(1, 6),
          QStringLiteral("Dauerauftrag Miete Januar\nHausverwaltung Keller"),
          -115000,
          {}},
         Day(1, 6)},
        {{Day(1, 13), QStringLiteral("Kartenzahlung Backhaus am Markt"), -1240, {}}, Day(1, 13)},
        {{Day(1, 20), QStringLiteral("Bargeldauszahlung Geldautomat Hauptbahnhof"), -20000, {}},
         Day(1, 21)},
        {{Day(1, 27), QStringLiteral("Gutschrift Erstattung Versandhaus Nord"), 3995, {}},
         Day(1, 27)},
        {{Day(1, 31), QStringLiteral("Entgelt Kontofuehrung"), -495, {}}, Day(1, 31)},
    };
    const auto german = [](const QDate& date) {
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    };
    const qint64 opening = 234567;
    qint64 closing = opening;
    // Summed in a loop of its own because Sum takes plain rows. 234567 + 143660 gives 378227,
    // printed as "3.782,27 EUR".
    for (const TBooking& booking : bookings)
        closing += booking.row.cents;

    TStatement statement;
    statement.name = "DayMonthYearDecimalComma";
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("Nordhafener Bank eG"), 16)
        .Text(kLeft, 54, QStringLiteral("Kontoauszug 1/2020"), 11);
    Lines(page, 60, 90,
          {QStringLiteral("Frau Erika Beispiel"), QStringLiteral("Lindenweg 12"),
           QStringLiteral("20095 Hamburg")});
    Lines(page, 360, 90,
          {QStringLiteral("IBAN DE44 2005 0550 1234 5678 90"), QStringLiteral("BIC NORDDEHHXXX"),
           QStringLiteral("Girokonto 1234567890")},
          8, 11);
    page.Text(kLeft, 170, QStringLiteral("Kontoauszug vom 01.01.2020 bis 31.01.2020"), 9);
    page.Text(kLeft, 190, QStringLiteral("Alter Kontostand vom 31.12.2019"), 9);
    Right(page, kRight, 190, DecimalComma(opening) + QStringLiteral(" EUR"));

    double y = 214;
    page.Text(kLeft, y, QStringLiteral("Buchungsdatum"), 8)
        .Text(110, y, QStringLiteral("Valutadatum"), 8)
        .Text(180, y, QStringLiteral("Buchungstext"), 8);
    Right(page, kRight, y, QStringLiteral("Betrag EUR"), 8);
    y += 16;
    for (const TBooking& booking : bookings) {
        // Both dates are complete, day first, and stand side by side. The title row is what tells
        // the booking date from the value date.
        page.Text(kLeft, y, german(booking.row.date), 9).Text(110, y, german(booking.valueDate), 9);
        Right(page, kRight, y, DecimalComma(booking.row.cents));
        // The amount stays on the first line while the second description line has the text column
        // to itself. Two lines take 2 * 11 + 4 = 26 points.
        y = Description(page, 180, y, booking.row.description, 9, 11) + 4;
    }
    page.Text(kLeft, y + 6, QStringLiteral("Neuer Kontostand vom 31.01.2020"), 9);
    Right(page, kRight, y + 6, DecimalComma(closing) + QStringLiteral(" EUR"));
    page.Text(kLeft, 740,
              QStringLiteral("Bitte erheben Sie Einwendungen gegen einzelne Buchungen "
                             "unverzueglich."),
              7)
        .Text(kLeft, 760, QStringLiteral("Seite 1 von 1"), 8);

    statement.pages = {page};
    // The bookings wrap a row together with its value date, so they are unpacked here and only the
    // row reaches the expected list.
    for (const TBooking& booking : bookings)
        statement.expected.push_back(Expected(booking.row));
    return statement;
}

// --- A German giro account with carried balances ----------------------------------------------

namespace {

// "+ 154,00" / "- 580,06": the sign apart from the figure, as German statements print it.
QString SignedEuro(qint64 cents)
{
    // The absolute value goes on, or the minus would be printed twice. Zero counts as positive and
    // gives "+ 0,00". The space means sign and digits can reach a reader as separate words.
    return (cents < 0 ? QStringLiteral("- ") : QStringLiteral("+ ")) +
           DecimalComma(std::llabs(cents));
}

// Labels on one line and their values 12 points below at the same x. Long digit groups such as the
// IBAN stand close to the old balance, which the caller adds on the first page.
void GiroHead(TPage& page, double y, int number, int count)
{
    page.Text(kLeft, y, QStringLiteral("Auszug"), 8)
        .Text(90, y, QStringLiteral("Seite"), 8)
        .Text(150, y, QStringLiteral("IBAN"), 8)
        .Text(330, y, QStringLiteral("BIC (SWIFT)"), 8);
    page.Text(kLeft, y + 12, QStringLiteral("003"), 9)
        .Text(90, y + 12, QStringLiteral("%1/%2").arg(number).arg(count), 9)
        .Text(150, y + 12, QStringLiteral("DE31 2001 0020 4455 6677 88"), 9)
        .Text(330, y + 12, QStringLiteral("WESBDEFF"), 9);
}

// Right edges of the "Soll" and "Haben" columns; the table spans the page unless a panel stands
// beside it.
struct TGiroColumns {
    // Defaults for a table across the full page. Titles and rows must be given the same pair,
    // because the column under "Soll" or "Haben" is matched by its right edge.
    double soll = 470;
    double haben = kRight;
};

// Returns the y of the first row. A caller that places something beside the table can use it as
// the top of the rows.
double GiroTitles(TPage& page, double y, const TGiroColumns& columns = {})
{
    page.Text(kLeft, y, QStringLiteral("Buchung"), 8)
        .Text(90, y, QStringLiteral("Wert"), 8)
        .Text(150, y, QStringLiteral("Vorgang/Buchungsinformation"), 8);
    Right(page, columns.soll, y, QStringLiteral("Soll"), 8);
    Right(page, columns.haben, y, QStringLiteral("Haben"), 8);
    return y + 18;
}

// One day is printed as both booking and value date, without a year, as "02.03.". Column and sign
// both tell the direction: a debit prints "- 86,00" under "Soll" and a credit "+ 204,00" under
// "Haben". Three description lines make the row 39 points high.
double GiroRow(TPage& page, double y, const TRow& row, const TGiroColumns& columns = {})
{
    const QString day = row.date.toString(QStringLiteral("dd.MM."));
    page.Text(kLeft, y, day, 9).Text(90, y, day, 9);
    Right(page, row.cents < 0 ? columns.soll : columns.haben, y, SignedEuro(row.cents));
    return Description(page, 150, y, row.description, 9, 11) + 6;
}

} // namespace

TStatement GermanGiroCarriedBalances()
{
    // The lines below the first carry mandate numbers, references and, in one case, "Entgelt
    // 5,90EUR". That figure is part of the description; the booked amount is the -20590 of the
    // row.
    const std::vector<TRow> first = {
        {Day(3, 2),
         QStringLiteral("Gutschr. SEPA\nReferenz T1505626335515118F\nKINDERGELD-NR. 1462347"),
         20400,
         {}},
        {Day(3, 3),
         QStringLiteral("SDD Lastschr\nMandat F24BUSI-20200305001\nSTADTWERKE NORDHAFEN"),
         -8600,
         {}},
        {Day(3, 5),
         QStringLiteral("Bargeldausz. GA\nGA NR00001234 BLZ20010020\nEntgelt 5,90EUR"),
         -20590,
         {}},
        {Day(3, 9),
         QStringLiteral("SEPA Ueberw. Einzel\nRechnung Nr. DA1000001\nVERLAG NORD GMBH"),
         -3150,
         {}},
    };
    // Kept apart from the first list because the page break is fixed between the two, with the
    // carried balance printed on both sides of it.
    const std::vector<TRow> second = {
        {Day(3, 16),
         QStringLiteral("Gutschr. SEPA\nBEZUEGE PERS.NR. 70600170\nARBEITGEBER U. CO"),
         278070,
         {}},
        {Day(3, 23),
         QStringLiteral("SDD Lastschr\nMandat G55-20204665778\nTELEFON AG KOELN"),
         -12580,
         {}},
        {Day(3, 31),
         QStringLiteral("Dauerauftrag\nMIETE MAERZ\nHAUSVERWALTUNG KELLER"),
         -85000,
         {}},
    };
    const qint64 opening = 285382;
    qint64 carried = opening;
    // The balance after the first page: 285382 - 11940 = 273442, printed as "+ 2.734,42" at the
    // foot of one page and the head of the next. Adding the second list leads to 453932.
    for (const TRow& row : first)
        carried += row.cents;
    qint64 closing = carried;
    for (const TRow& row : second)
        closing += row.cents;

    TStatement statement;
    statement.name = "GermanGiroCarriedBalances";
    TPage one;
    one.Text(kLeft, 30, QStringLiteral("Weserbank Nordhafen"), 14);
    Lines(one, kLeft, 70,
          {QStringLiteral("Frau"), QStringLiteral("Petra Beispiel"), QStringLiteral("Lindenweg 12"),
           QStringLiteral("20095 Hamburg")});
    Lines(one, 360, 70,
          {QStringLiteral("Direkt-Service:"), QStringLiteral("Telefon: 0228 5500 5500"),
           QStringLiteral("www.weserbank.de")});
    one.Text(kLeft, 150, QStringLiteral("Kontoauszug: Giro plus vom 01.03.2020 bis 31.03.2020"),
             10);
    GiroHead(one, 176, 1, 2);
    // The old balance is added outside GiroHead because the second page has none. Its value shares
    // the line at 188 with the IBAN and the other head values.
    one.Text(450, 176, QStringLiteral("Alter Kontostand"), 8);
    Right(one, kRight, 188, SignedEuro(opening));
    double y = GiroTitles(one, 224);
    for (const TRow& row : first)
        y = GiroRow(one, y, row);
    // The carried balance stands in the description column with its figure under "Haben", so it
    // has the shape of a credit without a date. Neither copy is expected as a transaction.
    one.Text(150, y + 4, QStringLiteral("Übertrag auf Blatt 2"), 9);
    Right(one, kRight, y + 4, SignedEuro(carried));

    TPage two;
    two.Text(kLeft, 30, QStringLiteral("Weserbank Nordhafen"), 14);
    GiroHead(two, 60, 2, 2);
    // The title row is repeated before the carried balance, so on this page the first line below
    // the titles is not a booking.
    y = GiroTitles(two, 100);
    two.Text(150, y, QStringLiteral("Übertrag von Blatt 1"), 9);
    Right(two, kRight, y, SignedEuro(carried));
    y += 20;
    for (const TRow& row : second)
        y = GiroRow(two, y, row);
    // The closing balance is also under "Haben" with a plus sign. Its label starts at the left
    // margin, where the rows have their dates.
    two.Text(kLeft, y + 12, QStringLiteral("Neuer Kontostand"), 9);
    Right(two, kRight, y + 12, SignedEuro(closing));
    two.Text(
        kLeft, 740,
        QStringLiteral("Bitte erheben Sie Einwendungen gegen einzelne Buchungen unverzüglich."), 7);

    statement.pages = {one, two};
    ExpectAll(statement, first);
    ExpectAll(statement, second);
    return statement;
}

// --- A German giro account at the end of a quarter --------------------------------------------

TStatement GermanGiroQuarterClosing()
{
    // Narrower than the default, so that "Haben" ends at 470 and the panel can start at 484. Every
    // call for titles and rows below has to pass it.
    const TGiroColumns columns{400, 470};
    const std::vector<TRow> rows = {
        {Day(3, 2),
         QStringLiteral("Gutschr. SEPA\nBEZUEGE PERS.NR. 70600170\nARBEITGEBER U. CO"),
         278070,
         {}},
        {Day(3, 4),
         QStringLiteral("SDD Lastschr\nMandat G55-20204665778\nTELEFON AG KOELN"),
         -12580,
         {}},
        {Day(3, 10), QStringLiteral("Kartenzahlung\nBACKHAUS AM MARKT"), -1240, {}},
        {Day(3, 17),
         QStringLiteral("Dauerauftrag\nMIETE MAERZ\nHAUSVERWALTUNG KELLER"),
         -85000,
         {}},
        // The fees of the closing below, booked.
        {Day(3, 31), QStringLiteral("Abschluss\nEntgelte lt. Rechnungsabschluss"), -690, {}},
    };
    const qint64 opening = 85382;
    // 85382 + 178560 = 263942. The figure appears twice, as "2.639,42" in the side panel and as "+
    // 2.639,42" in the closing line.
    const qint64 closing = opening + Sum(rows);

    TStatement statement;
    statement.name = "GermanGiroQuarterClosing";
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("Elbmarsch Bank"), 14);
    Lines(page, kLeft, 70,
          {QStringLiteral("Herrn"), QStringLiteral("Jonas Muster"), QStringLiteral("Am Deich 3"),
           QStringLiteral("21614 Buxtehude")});
    page.Text(kLeft, 150, QStringLiteral("Kontoauszug vom 01.03.2020 bis 31.03.2020"), 10);
    GiroHead(page, 176, 1, 1);
    page.Text(450, 176, QStringLiteral("Alter Kontostand"), 8);
    Right(page, kRight, 188, SignedEuro(opening));
    double y = GiroTitles(page, 224, columns);
    // Remembered before the rows move y on. The panel starts level with the first row, so its text
    // shares lines with the bookings and has to be told apart by its x.
    const double panelTop = y;
    for (const TRow& row : rows)
        y = GiroRow(page, y, row, columns);

    // A panel at the right margin beside the rows: its figures belong to no row.
    page.Text(484, panelTop, QStringLiteral("Ihr Dispositionskredit"), 7);
    // Two figures right of the "Haben" column, at heights where rows are printed. Taking the last
    // figure on a line as the amount would pick these up.
    Right(page, kRight, panelTop + 10, DecimalComma(200000) + QStringLiteral(" EUR"));
    page.Text(484, panelTop + 34, QStringLiteral("Kontostand am 31.03."), 7);
    Right(page, kRight, panelTop + 44, DecimalComma(closing));

    // The closing of the quarter: its period, interest and fees, none of them a booking.
    y += 8;
    // The period is drawn as four separate texts in the description column, so two complete dates
    // stand below the rows without starting one.
    page.Text(150, y, QStringLiteral("Abschluss vom"), 9)
        .Text(230, y, QStringLiteral("01.01.2020"), 9)
        .Text(292, y, QStringLiteral("bis"), 9)
        .Text(318, y, QStringLiteral("31.03.2020"), 9);
    // The fee of 6,90 appears twice here and once more as the booking of March 31. Just the
    // booking is expected. The figures go through DecimalComma and so have no space after the
    // minus, unlike the rows.
    const std::pair<const char*, qint64> closingItems[] = {
        {"Zinsen für eingeräumte Kontoüberziehung", 0},
        {"Entgelte", -690},
        {"Saldo der Abschlussposten", -690},
    };
    for (const auto& [label, cents] : closingItems) {
        y += 12;
        // The labels contain umlauts and are stored as UTF-8 bytes, so they must be read with
        // fromUtf8. Reading them as Latin-1 would turn "ü" into two characters.
        page.Text(150, y, QString::fromUtf8(label), 9);
        Right(page, columns.soll, y, DecimalComma(cents));
    }
    page.Text(kLeft, y + 24, QStringLiteral("Neuer Kontostand"), 9);
    Right(page, kRight, y + 24, SignedEuro(closing));
    page.Text(
        kLeft, 740,
        QStringLiteral("Bitte erheben Sie Einwendungen gegen einzelne Buchungen unverzüglich."), 7);

    statement.pages = {page};
    ExpectAll(statement, rows);
    return statement;
}

// --- Three pages, the title row on each -------------------------------------------------------

namespace {

// Called for the first page and again for every page the row loop opens, so all pages of this
// statement carry the same head.
void CedarLetterhead(TPage& page)
{
    page.Text(kLeft, 30, QStringLiteral("CEDAR VALLEY CREDIT UNION"), 14);
    Lines(page, 380, 30,
          {QStringLiteral("Member Statement"), QStringLiteral("April 1, 2020 - April 30, 2020"),
           QStringLiteral("Member number 448812")});
}

// The right edges 400 and 488 are repeated as plain numbers where the rows are drawn. Both places
// must change together, or figures leave the column their title names.
double TitleRow(TPage& page, double y)
{
    page.Text(kLeft, y, QStringLiteral("Date"), 8).Text(90, y, QStringLiteral("Description"), 8);
    Right(page, 400, y, QStringLiteral("Withdrawals"), 8);
    Right(page, 488, y, QStringLiteral("Deposits"), 8);
    Right(page, kRight, y, QStringLiteral("Balance"), 8);
    return y + 16;
}

} // namespace

TStatement MultiPageRepeatedHeader()
{
    // The direction is a flag here because the amount is computed per row; the sign is applied
    // when the row is built.
    struct TPayee {
        const char* text;
        bool deposit;
    };
    static const TPayee payees[] = {
        {"GREENLEAF GROCERS 0112 SPRINGFIELD", false},
        {"PAYROLL NORTHWIND LOGISTICS", true},
        {"CITY WATER UTILITY WEB PMT", false},
        {"CORNER COFFEE ROASTERS", false},
        {"ATM WITHDRAWAL 4410 MAIN ST", false},
        {"TRANSFER FROM SAVINGS 7730", true},
        {"RIVERTOWN PHARMACY 2231", false},
        {"ONLINE PAYMENT LAKESHORE CARD SERVICES", false},
    };
    std::vector<TRow> rows;
    // Makes 80 rows by cycling through the eight payees, ten times each. Everything is computed
    // from i, so each run gives the same pages and the same expected list.
    for (int i = 0; i < 80; ++i) {
        const TPayee& payee = payees[i % 8];
        // Deposits rise by a dollar per index: i = 1 gives 98100. Withdrawals jump about between
        // 500 and 25499 cents: i = 0 gives 500, i = 2 gives 7938 and i = 8 gives 5252. None is
        // zero, so each row prints an amount in one of the two columns.
        const qint64 cents = payee.deposit ? 98000 + i * 100 : 500 + (i * 3719) % 25000;
        QString description = QString::fromLatin1(payee.text);
        // Every fifth row, from i = 3 on, gets a second line ending in its own index, such as "REF
        // 0411003". These rows are 25 points high instead of 14, so the page breaks do not fall at
        // even intervals.
        if (i % 5 == 3)
            description += QStringLiteral("\nCARD 4821 REF 04110%1").arg(i, 2, 10, QChar(u'0'));
        // Spreads the rows over April in rising order. Multiplying before dividing matters in
        // integers: i = 79 gives 79 * 29 / 80 = 28 and so April 29, while 29 / 80 first would put
        // each row on April 1.
        rows.push_back({Day(4, 1 + i * 29 / 80), description, payee.deposit ? cents : -cents, {}});
    }
    const qint64 opening = 200000;

    TStatement statement;
    statement.name = "MultiPageRepeatedHeader";
    TPage page;
    CedarLetterhead(page);
    AddressBlock(page, 90);
    page.Text(kLeft, 160, QStringLiteral("Everyday Checking 4455-0012"), 11);
    double y = TitleRow(page, 184);
    page.Text(kLeft, y, MonthDay(Day(4, 1)), 9).Text(90, y, QStringLiteral("Beginning Balance"), 9);
    Right(page, kRight, y, Figure(opening));
    y += 14;
    qint64 balance = opening;
    for (const TRow& row : rows) {
        // Checked before a row is drawn, so a row is never split. One that starts at 700 with two
        // lines has its second at 711, still clear of the note at 740.
        if (y > 700) {
            page.Text(kLeft, 740, QStringLiteral("continued on next page"), 8);
            // The finished page is copied into the statement and then replaced by an empty one.
            // Letterhead and column titles are drawn again, because nothing carries over from the
            // old page.
            statement.pages.push_back(page);
            page = TPage();
            CedarLetterhead(page);
            page.Text(kLeft, 80, QStringLiteral("Everyday Checking 4455-0012 (continued)"), 11);
            y = TitleRow(page, 104);
        }
        // Kept outside the page test, so the balance runs on across the break. The new page does
        // not repeat it, and its first row shows the balance after that row.
        balance += row.cents;
        page.Text(kLeft, y, MonthDay(row.date), 9);
        Right(page, row.cents < 0 ? 400 : 488, y, Figure(std::llabs(row.cents)));
        Right(page, kRight, y, Figure(balance));
        y = Description(page, 90, y, row.description, 9, 11) + 3;
    }
    page.Text(kLeft, y, MonthDay(Day(4, 30)), 9).Text(90, y, QStringLiteral("Ending Balance"), 9);
    Right(page, kRight, y, Figure(balance));
    statement.pages.push_back(page);
    // The last page is still in `page` when the loop ends and has to be added before counting.
    // Footers come after that, since "Page 1 of n" needs the final n; they are drawn on the copies
    // held by the statement.
    const int count = int(statement.pages.size());
    for (int p = 0; p < count; ++p)
        PageFooter(statement.pages[p], p + 1, count);

    ExpectAll(statement, rows);
    return statement;
}

// --- A statement period across the year end --------------------------------------------------

TStatement YearEndPeriod()
{
    // The years are given in full because they differ within one statement. The rows print month
    // and day alone, so 12/31 has to become 2019 and 01/02 has to become 2020 from the period in
    // the head.
    const std::vector<TRow> rows = {
        {Day(12, 16, 2019), QStringLiteral("TRANSFER FROM EVERYDAY ACCOUNT 4455"), 50000, {}},
        {Day(12, 20, 2019), QStringLiteral("HOLIDAY CLUB WITHDRAWAL"), -25000, {}},
        {Day(12, 31, 2019), QStringLiteral("DIVIDEND EARNED"), 312, {}},
        {Day(1, 2, 2020), QStringLiteral("ATM WITHDRAWAL MAIN ST BRANCH"), -10000, {}},
        {Day(1, 5, 2020), QStringLiteral("PAYROLL DEPOSIT NORTHWIND LOGISTICS"), 120000, {}},
        {Day(1, 10, 2020), QStringLiteral("TRANSFER TO EVERYDAY ACCOUNT 4455"), -40000, {}},
    };
    const qint64 opening = 315075;

    TStatement statement;
    statement.name = "YearEndPeriod";
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("PINE RIDGE SAVINGS BANK"), 14)
        .Text(kLeft, 52, QStringLiteral("Statement period 12/15/2019 to 01/14/2020"), 9);
    Lines(page, 380, 30,
          {QStringLiteral("Money Market Savings"), QStringLiteral("Account 7730-221-9")});
    AddressBlock(page, 84);
    page.Text(kLeft, 150, QStringLiteral("TRANSACTION HISTORY"), 11);
    double y = 172;
    page.Text(kLeft, y, QStringLiteral("Date"), 8)
        .Text(90, y, QStringLiteral("Transaction Description"), 8);
    Right(page, 470, y, QStringLiteral("Amount"), 8);
    Right(page, kRight, y, QStringLiteral("Balance"), 8);
    y += 16;
    page.Text(kLeft, y, MonthDay(Day(12, 15, 2019)), 9)
        .Text(90, y, QStringLiteral("Previous Balance"), 9);
    Right(page, kRight, y, Figure(opening));
    y += 14;
    qint64 balance = opening;
    // `balance` goes in as the opening 315075 and comes back as 410387, which the closing line
    // below then prints. The titles above end at 470 and the right margin, the edges SignedRows
    // uses.
    y = SignedRows(page, y, rows, QStringLiteral("MM/dd"), 90, 14, balance);
    page.Text(kLeft, y, MonthDay(Day(1, 14, 2020)), 9)
        .Text(90, y, QStringLiteral("Ending Balance"), 9);
    Right(page, kRight, y, Figure(balance));
    // A labelled amount below the table, with a year in the text but no date. It is not part of
    // the running balance and is not expected.
    page.Text(kLeft, y + 30, QStringLiteral("Dividends paid in 2019"), 9);
    Right(page, kRight, y + 30, Dollars(3840));
    PageFooter(page, 1, 1);

    statement.pages = {page};
    ExpectAll(statement, rows);
    return statement;
}

// --- Rows without column titles ---------------------------------------------------------------

TStatement HeaderlessRows()
{
    // Signs and amounts are the only help here, because no title names a column. The smallest row,
    // 42 cents, prints as "0.42".
    const std::vector<TRow> rows = {
        {Day(5, 4), QStringLiteral("TRANSFER IN FROM SHARE 01"), 20000, {}},
        {Day(5, 8), QStringLiteral("POINT OF SALE GREENLEAF GROCERS"), -4825, {}},
        {Day(5, 15), QStringLiteral("DIVIDEND"), 42, {}},
        {Day(5, 20), QStringLiteral("ATM WITHDRAWAL 0412 MAIN ST"), -6000, {}},
        {Day(5, 27), QStringLiteral("BILL PAY RIVERSIDE WATER DEPT"), -3870, {}},
    };
    const qint64 opening = 150000;

    TStatement statement;
    statement.name = "HeaderlessRows";
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("LAKEVIEW COMMUNITY BANK"), 14)
        .Text(kLeft, 52, QStringLiteral("Share Savings account ending in 3390"), 9);
    AddressBlock(page, 84);
    double y = 160;
    page.Text(kLeft, y, QStringLiteral("Beginning balance on 05/01/2020"), 9);
    Right(page, kRight, y, Figure(opening));
    y += 20;
    qint64 balance = opening;
    // Each row has a full date and two figures, and nothing on the page says which is the amount.
    // The figures do: a balance equals the one before it plus the amount, as in 1,500.00, then
    // 200.00 and 1,700.00.
    y = SignedRows(page, y, rows, QStringLiteral("MM/dd/yyyy"), 110, 16, balance);
    page.Text(kLeft, y + 4, QStringLiteral("Ending balance on 05/31/2020"), 9);
    Right(page, kRight, y + 4, Figure(balance));
    PageFooter(page, 1, 1);

    statement.pages = {page};
    ExpectAll(statement, rows);
    return statement;
}

// --- Checks listed twice side by side ---------------------------------------------------------

TStatement TwoColumnChecks()
{
    // Three lists because the page has three tables, two of them with the usual layout and the
    // checks with their own between them.
    const std::vector<TRow> credits = {
        {Day(6, 3), QStringLiteral("BRANCH DEPOSIT"), 240000, {}},
        {Day(6, 17), QStringLiteral("MERCHANT SETTLEMENT 4471020"), 118055, {}},
    };
    // Seven checks, an odd number, so the last stands alone in the left half. Number 2054 is
    // missing, and the next one printed carries the asterisk.
    const std::vector<TRow> checks = {
        {Day(6, 2), {}, -31000, QStringLiteral("2051")},
        {Day(6, 5), {}, -124500, QStringLiteral("2052")},
        {Day(6, 9), {}, -8617, QStringLiteral("2053")},
        {Day(6, 15), {}, -50000, QStringLiteral("2055")},
        {Day(6, 22), {}, -7240, QStringLiteral("2056")},
        {Day(6, 29), {}, -105000, QStringLiteral("2057")},
        {Day(6, 30), {}, -1800, QStringLiteral("2058")},
    };
    const std::vector<TRow> debits = {
        {Day(6, 12), QStringLiteral("QUARTERLY PAYROLL TAX EFTPS"), -61230, {}},
        {Day(6, 30), QStringLiteral("MONTHLY MAINTENANCE FEE"), -1500, {}},
    };

    TStatement statement;
    statement.name = "TwoColumnChecks";
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("GRANITE FALLS BANK"), 14)
        .Text(kLeft, 50, QStringLiteral("Business Checking"), 11);
    Lines(page, 380, 30,
          {QStringLiteral("Statement Period"), QStringLiteral("06/01/2020 - 06/30/2020"),
           QStringLiteral("Account 0038 1172 55")});
    Lines(page, 60, 84,
          {QStringLiteral("BLUE HERON LANDSCAPING LLC"), QStringLiteral("PO BOX 311"),
           QStringLiteral("GRANITE FALLS MN 56241")});

    double y = DatedSection(page, 150, QStringLiteral("DEPOSITS AND OTHER CREDITS"), credits,
                            QStringLiteral("Total deposits and other credits"));

    page.Text(kLeft, y, QStringLiteral("CHECKS PAID"), 10);
    y += 18;
    // Left edges of number and date and right edge of the amount for the two halves of the table.
    // The right half ends at 534, short of the margin where the other sections have their amounts.
    const double numberLeft[] = {kLeft, 320};
    const double dateLeft[] = {96, 380};
    const double amountRight[] = {250, 534};
    for (int c = 0; c < 2; ++c) {
        page.Text(numberLeft[c], y, QStringLiteral("Number"), 8)
            .Text(dateLeft[c], y, QStringLiteral("Date"), 8);
        Right(page, amountRight[c], y, QStringLiteral("Amount"), 8);
    }
    y += 14;
    for (size_t i = 0; i < checks.size(); ++i) {
        const TRow& row = checks[i];
        // Even indexes go left and odd ones right, so the checks read across: 2051 and 2052 share
        // a line. One printed line therefore holds two transactions, and the title row names each
        // column twice.
        const int c = int(i % 2);
        // An asterisk marks a gap in the check numbers before this one.
        const bool gap = row.check == QStringLiteral("2055");
        page.Text(numberLeft[c], y, row.check + (gap ? QStringLiteral("*") : QString()), 9)
            .Text(dateLeft[c], y, MonthDay(row.date), 9);
        Right(page, amountRight[c], y, Figure(std::llabs(row.cents)));
        // Moves down only after the right half is filled. The seventh check leaves y on its own
        // line, and the 15 points added after the loop clear it; with an even number of checks the
        // gap would be 13 points larger.
        if (c == 1)
            y += 13;
    }
    y += 15;
    page.Text(kLeft, y, QStringLiteral("* Indicates a break in check number sequence"), 7);
    page.Text(kLeft, y + 14, QStringLiteral("Total checks paid"), 9);
    Right(page, kRight, y + 14, Dollars(std::llabs(Sum(checks))));

    DatedSection(page, y + 44, QStringLiteral("OTHER DEBITS"), debits,
                 QStringLiteral("Total other debits"));
    PageFooter(page, 1, 1);

    statement.pages = {page};
    // The order follows the page: credits, checks, debits. The checks are expected in number
    // order, which is the order of reading line by line and not one half after the other.
    ExpectAll(statement, credits);
    ExpectAll(statement, checks);
    ExpectAll(statement, debits);
    return statement;
}

// --- Card statement with "CR" credits --------------------------------------------------------

TStatement CardCreditSuffix()
{
    // Purchases negative, payment and refund positive. The page shows that difference through "CR"
    // alone, as no amount has a sign.
    const std::vector<TRow> rows = {
        {Day(1, 7), QStringLiteral("GROCERY OUTLET 112 TORONTO ON"), -6420, {}},
        {Day(1, 10), QStringLiteral("PAYMENT - THANK YOU"), 60000, {}},
        {Day(1, 15), QStringLiteral("TRANSIT FARE TORONTO ON"), -325, {}},
        {Day(1, 22), QStringLiteral("BOOKSHOP RETURN TORONTO ON"), 1899, {}},
        {Day(2, 3), QStringLiteral("HARDWARE STORE 4471 TORONTO ON"), -4560, {}},
    };
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Prints "JAN 07" from a fixed table in capitals, without a year. The index month() - 1 needs
    // a valid date.
    const auto cardDate = [](const QDate& date) {
        return QStringLiteral("%1 %2")
            .arg(QString::fromLatin1(months[date.month() - 1]))
            .arg(date.day(), 2, 10, QChar(u'0'));
    };
    const qint64 previous = -81240;
    qint64 credits = 0;
    qint64 debits = 0;
    // Both sums keep their sign here, so the balance is a plain addition: -81240 + 61899 - 11305 =
    // -30646. Negated for the box, that reads "$306.46".
    for (const TRow& row : rows)
        (row.cents > 0 ? credits : debits) += row.cents;
    const qint64 balance = previous + credits + debits;

    TStatement statement;
    statement.name = "CardCreditSuffix";
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("MAPLE HARBOUR FINANCIAL"), 14)
        .Text(kLeft, 50, QStringLiteral("Rewards Credit Card statement"), 10)
        .Text(kLeft, 64, QStringLiteral("Statement period: Jan 6, 2020 to Feb 5, 2020"), 9);
    AddressBlock(page, 96, QStringLiteral("TORONTO ON M5V 2T6"));
    page.Text(330, 96, QStringLiteral("Your account at a glance"), 10);
    Box(page, 330, kRight, 112,
        {{QStringLiteral("Previous statement balance"), Dollars(-previous)},
         {QStringLiteral("Payments & credits"), Dollars(-credits)},
         {QStringLiteral("Purchases & debits"), Dollars(-debits)},
         {QStringLiteral("New balance"), Dollars(-balance)},
         {QStringLiteral("Minimum payment"), Dollars(1000)},
         {QStringLiteral("Payment due date"), QStringLiteral("Feb 26, 2020")}});

    double y = 220;
    page.Text(kLeft, y, QStringLiteral("Transaction"), 8)
        .Text(100, y, QStringLiteral("Posting"), 8)
        .Text(kLeft, y + 9, QStringLiteral("date"), 8)
        .Text(100, y + 9, QStringLiteral("date"), 8)
        .Text(170, y + 9, QStringLiteral("Activity description"), 8);
    Right(page, kRight, y + 9, QStringLiteral("Amount ($)"), 8);
    y += 26;
    for (const TRow& row : rows) {
        // The posting date is always the day after the transaction and stands in the second
        // column. The transaction date is the expected one.
        page.Text(kLeft, y, cardDate(row.date), 9)
            .Text(100, y, cardDate(row.date.addDays(1)), 9)
            .Text(170, y, row.description, 9);
        // Issuers print charges bare and mark payments and refunds with "CR".
        Right(page, kRight, y,
              Figure(std::llabs(row.cents)) + (row.cents > 0 ? QStringLiteral(" CR") : QString()));
        y += 14;
    }
    page.Text(kLeft, y + 20,
              QStringLiteral("Interest rates: purchases 19.99%, cash advances 22.99%"), 8);
    PageFooter(page, 1, 1);

    statement.pages = {page};
    ExpectAll(statement, rows);
    return statement;
}

// --- Text runs drawn out of reading order ----------------------------------------------------

namespace {

// The name of the account on the left and the period on the right of one line, or the column
// titles of a row, drawn right to left, each run a quarter point higher than the one on its left
// as report generators place their fields.
void RightToLeft(TPage& page, double y, const std::vector<std::pair<double, QString>>& runs,
                 double size)
{
    // Counts down with an unsigned index: the test comes before the decrement, so the loop ends
    // after index 0 and an empty list is skipped. Callers give the runs from left to right. Since
    // y grows downward, subtracting 0.25 * i raises a run: with five titles the last is drawn
    // first, one point above the first.
    for (size_t i = runs.size(); i-- > 0;)
        page.Text(runs[i].first, y - 0.25 * double(i), runs[i].second, size);
}

// Page numbers centred at the foot: text below the gap between the two runs of a line, which
// makes Poppler read the higher run on the right first.
void CentredFooter(TPage& page, int number, int count)
{
    // The centre is 306, half of the default page width. Half the estimated text width is taken
    // off to get the left edge, at the same size 8 the text is drawn with.
    const QString text = QStringLiteral("Page %1 of %2").arg(number).arg(count);
    page.Text(306 - TextWidth(text, 8) / 2, 760, text, 8);
}

} // namespace

TStatement OutOfOrderTextRuns()
{
    // The period crosses into a new year, so the years are explicit. The page prints "Dec 20" and
    // "Jan 04", and the year has to come from the period line.
    const std::vector<TRow> rows = {
        {Day(12, 20, 2021), QStringLiteral("GROCERY OUTLET 0412 HALIFAX"), -8640, {}},
        {Day(12, 23, 2021), QStringLiteral("PAYROLL DEPOSIT HARBOURVIEW MARINE"), 215000, {}},
        {Day(12, 24, 2021), QStringLiteral("ONLINE BILL PAYMENT NOVA POWER"), -13275, {}},
        {Day(12, 29, 2021), QStringLiteral("E-TRANSFER RECEIVED J SAMPLE"), 4500, {}},
        {Day(12, 31, 2021), QStringLiteral("MONTHLY ACCOUNT FEE"), -1095, {}},
        {Day(1, 4, 2022), QStringLiteral("PHARMACY 2231 DARTMOUTH"), -2318, {}},
        {Day(1, 6, 2022), QStringLiteral("PAYROLL DEPOSIT HARBOURVIEW MARINE"), 215000, {}},
        {Day(1, 10, 2022), QStringLiteral("RENT PAYMENT SEABRIGHT PROPERTIES"), -145000, {}},
        {Day(1, 12, 2022), QStringLiteral("COFFEE ROASTERS SPRING GARDEN"), -785, {}},
        {Day(1, 14, 2022), QStringLiteral("ATM WITHDRAWAL BARRINGTON ST"), -10000, {}},
    };
    const auto date = [](const QDate& day) { return day.toString(QStringLiteral("MMM dd")); };
    // RightToLeft takes left edges, so the three figure titles are turned round here with the
    // width at size 8, the size passed at the end. Their right edges 400, 488 and kRight are those
    // of the figures in the rows.
    const auto titles = [](TPage& page, double y) {
        RightToLeft(
            page, y,
            {{kLeft, QStringLiteral("Date")},
             {100, QStringLiteral("Description")},
             {400 - TextWidth(QStringLiteral("Withdrawals ($)"), 8),
              QStringLiteral("Withdrawals ($)")},
             {488 - TextWidth(QStringLiteral("Deposits ($)"), 8), QStringLiteral("Deposits ($)")},
             {kRight - TextWidth(QStringLiteral("Balance ($)"), 8), QStringLiteral("Balance ($)")}},
            8);
        return y + 16;
    };
    const qint64 opening = 318240;

    TStatement statement;
    statement.name = "OutOfOrderTextRuns";
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("NORTHSHORE TRUST"), 14);
    RightToLeft(page, 60,
                {{kLeft, QStringLiteral("Everyday Chequing Account")},
                 {330, QStringLiteral("December 17, 2021 to January 17, 2022")}},
                10);
    page.Text(kLeft, 76, QStringLiteral("Account 00412-7730951"), 9);
    AddressBlock(page, 100, QStringLiteral("HALIFAX NS B3J 1T6"));
    double y = titles(page, 170);
    page.Text(kLeft, y, date(Day(12, 17, 2021)), 9)
        .Text(100, y, QStringLiteral("Opening balance"), 9);
    Right(page, kRight, y, Figure(opening));
    y += 14;
    qint64 balance = opening;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The break comes at the seventh row whatever its y, which makes two pages of six and four
        // rows. The footer loop below counts on exactly two, so moving or adding a break means
        // changing it as well.
        if (i == 6) {
            statement.pages.push_back(page);
            page = TPage();
            page.Text(kLeft, 30, QStringLiteral("NORTHSHORE TRUST"), 14)
                .Text(kLeft, 56, QStringLiteral("Everyday Chequing Account (continued)"), 10);
            y = titles(page, 84);
        }
        // The rows themselves are drawn in reading order, left to right on one height. The title
        // line and the line with account name and period are the ones out of order.
        const TRow& row = rows[i];
        balance += row.cents;
        page.Text(kLeft, y, date(row.date), 9).Text(100, y, row.description, 9);
        Right(page, row.cents < 0 ? 400 : 488, y, Figure(std::llabs(row.cents)));
        Right(page, kRight, y, Figure(balance));
        y += 14;
    }
    page.Text(kLeft, y, date(Day(1, 17, 2022)), 9)
        .Text(100, y, QStringLiteral("Closing balance"), 9);
    Right(page, kRight, y, Figure(balance));
    statement.pages.push_back(page);
    // Added last because the footers belong on the stored pages. The first page was copied in long
    // before, and `page` now holds the second.
    for (int p = 0; p < 2; ++p)
        CentredFooter(statement.pages[p], p + 1, 2);

    ExpectAll(statement, rows);
    return statement;
}

// --- Brazilian card statement -----------------------------------------------------------------

TStatement BrazilianCard()
{
    // Purchases in instalments come last. Each keeps the day it was made on ("10/06" is 10 June
    // on an October statement) and prints which instalment this is in a column of its own:
    // "06/18" is no date, although it reads as 18 June.
    struct TCardRow {
        TRow row;
        QString instalment;
    };
    // The last two rows are dated June and May on a statement that starts in late September. Their
    // dates are outside the period and before the rows above them, yet they are expected with
    // those dates.
    const std::vector<TCardRow> rows = {
        {{Day(9, 28), QStringLiteral("PAGAMENTO RECEBIDO"), 123456, {}}, {}},
        {{Day(10, 1), QStringLiteral("SUPERMERCADO BOM PRECO CAMPINAS"), -24537, {}}, {}},
        {{Day(10, 3), QStringLiteral("POSTO PARATI"), -15000, {}}, {}},
        {{Day(10, 9), QStringLiteral("ASSINATURA STREAMFLIX"), -3990, {}}, {}},
        {{Day(10, 12), QStringLiteral("FARMACIA SAO JOAO"), -3780, {}}, {}},
        {{Day(10, 17), QStringLiteral("RESTAURANTE SABOR MINEIRO"), -101240, {}}, {}},
        {{Day(10, 22), QStringLiteral("APP TRANSPORTE VAIVEM"), -2315, {}}, {}},
        {{Day(6, 10), QStringLiteral("LOJAS AURORA"), -8990, {}}, QStringLiteral("05/10")},
        {{Day(5, 2), QStringLiteral("CASA DAS TINTAS"), -12030, {}}, QStringLiteral("06/18")},
    };
    qint64 payments = 0;
    qint64 charges = 0;
    // Charges stay negative. The total therefore subtracts both sums: 123456 - 123456 + 171882 =
    // 171882, printed as "R$ 1.718,82". The previous balance is stored as a positive debt here,
    // unlike in the other card statements.
    for (const TCardRow& row : rows)
        (row.row.cents > 0 ? payments : charges) += row.row.cents;
    const qint64 previous = 123456;
    const qint64 total = previous - payments - charges;

    TStatement statement;
    statement.name = "BrazilianCard";
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("BANCO SERRA AZUL"), 16)
        .Text(kLeft, 54, QStringLiteral("Fatura do cartão Mastercard Gold final 4821"), 11)
        .Text(kLeft, 68, QStringLiteral("Período: 25/09/2020 - 24/10/2020"), 9);
    // The page number is in the top right corner, and this page has no footer.
    Right(page, kRight, 34, QStringLiteral("Página 1 de 1"), 8);
    Lines(page, 60, 96,
          {QStringLiteral("MARIA APARECIDA EXEMPLO"), QStringLiteral("RUA DAS ACACIAS 120"),
           QStringLiteral("13010-000 CAMPINAS SP")});
    page.Text(330, 96, QStringLiteral("Resumo da fatura"), 10);
    Box(page, 330, kRight, 112,
        {{QStringLiteral("Total da fatura anterior"), DecimalComma(previous)},
         {QStringLiteral("Pagamentos"), DecimalComma(-payments)},
         {QStringLiteral("Compras e débitos"), DecimalComma(-charges)},
         {QStringLiteral("Total desta fatura"), QStringLiteral("R$ ") + DecimalComma(total)},
         {QStringLiteral("Vencimento"), QStringLiteral("05/11/2020")}});

    double y = 196;
    page.Text(kLeft, y, QStringLiteral("Detalhamento da fatura"), 11);
    y += 20;
    page.Text(kLeft, y, QStringLiteral("Data"), 8)
        .Text(100, y, QStringLiteral("Descrição"), 8)
        .Text(330, y, QStringLiteral("Parcela"), 8);
    Right(page, kRight, y, QStringLiteral("Valor (R$)"), 8);
    y += 16;
    // Issuers print charges bare and payments with a minus.
    for (const TCardRow& row : rows) {
        page.Text(kLeft, y, row.row.date.toString(QStringLiteral("dd/MM")), 9)
            .Text(100, y, row.row.description, 9);
        // Rows without an instalment get no text in that column, so their lines have three pieces
        // and the last two rows have four.
        if (!row.instalment.isEmpty())
            page.Text(330, y, row.instalment, 9);
        // Negating turns charges positive and the payment negative: -24537 prints "245,37" and
        // 123456 prints "-1.234,56".
        Right(page, kRight, y, DecimalComma(-row.row.cents));
        y += 14;
    }

    statement.pages = {page};
    // The instalment is read as part of the description.
    for (const TCardRow& row : rows) {
        // The memo is extended after the row is converted, so "CASA DAS TINTAS" is expected as
        // "CASA DAS TINTAS 06/18". The expected date still comes from the row and not from the
        // instalment.
        TExpectedTransaction expected = Expected(row.row);
        if (!row.instalment.isEmpty())
            expected.memo += u' ' + row.instalment;
        statement.expected.push_back(expected);
    }
    return statement;
}

// --- Two accounts in one French statement ---------------------------------------------------

namespace {

// "1 234,56": French statements group thousands with a space.
QString Euros(qint64 cents)
{
    // An ordinary space splits the figure: 184532 prints "1 845,32", which can reach a reader as
    // two words that belong to one amount. Below a thousand there is no space.
    return Figure(cents, u' ', u',');
}

// One account's section: its title, Date / Libellé / Débit / Crédit, the balance brought
// forward, the rows and the new balance; returns the y below it.
double FrenchAccount(TPage& page, double y, const QString& title, const QString& number,
                     qint64 opening, const std::vector<TRow>& rows)
{
    // Debits end here and credits at the right margin. Figures are printed without a sign, so the
    // column decides the direction.
    constexpr double debitRight = 470;
    page.Text(kLeft, y, title + QStringLiteral(" n° ") + number, 11);
    y += 20;
    page.Text(kLeft, y, QStringLiteral("Date"), 8).Text(100, y, QStringLiteral("Libellé"), 8);
    Right(page, debitRight, y, QStringLiteral("Débit"), 8);
    Right(page, kRight, y, QStringLiteral("Crédit"), 8);
    y += 16;
    // The balance before the rows stands in the credit column and has its date inside the text. It
    // looks like a credit but is not expected, and neither is the new balance below the rows.
    page.Text(100, y, QStringLiteral("Solde précédent au 29/02/2020"), 9);
    Right(page, kRight, y, Euros(opening));
    y += 14;
    qint64 closing = opening;
    for (const TRow& row : rows) {
        // Adds up while drawing, so the new balance follows from the rows: 184532 becomes 271721
        // for the current account, printed as "2 717,21".
        closing += row.cents;
        page.Text(kLeft, y, row.date.toString(QStringLiteral("dd/MM")), 9)
            .Text(100, y, row.description, 9);
        Right(page, row.cents < 0 ? debitRight : kRight, y, Euros(std::llabs(row.cents)));
        y += 14;
    }
    page.Text(100, y, QStringLiteral("Nouveau solde au 31/03/2020"), 9);
    Right(page, kRight, y, Euros(closing));
    return y + 34;
}

} // namespace

TStatement MultiAccountFrench()
{
    // The numbers are named once and used both in the section titles and in the expected list, so
    // what is printed and what is expected cannot differ.
    const QString currentNumber = QStringLiteral("00012345678");
    const QString savingsNumber = QStringLiteral("00098765432");
    // The transfer to the savings account is listed in both, under the same name.
    const std::vector<TRow> current = {
        {Day(3, 2), QStringLiteral("PRLV SEPA EDF CLIENTS PARTICULIERS"), -8743, {}},
        {Day(3, 5), QStringLiteral("CB CARREFOUR MARKET LYON"), -5612, {}},
        {Day(3, 10), QStringLiteral("VIR SEPA SALAIRE SOCIETE EXEMPLE"), 245000, {}},
        {Day(3, 16), QStringLiteral("VIREMENT INTERNE"), -20000, {}},
        {Day(3, 27), QStringLiteral("PRLV SEPA LOYER SCI DES TILLEULS"), -123456, {}},
    };
    const std::vector<TRow> savings = {
        {Day(3, 16), QStringLiteral("VIREMENT INTERNE"), 20000, {}},
    };

    TStatement statement;
    statement.name = "MultiAccountFrench";
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("BANQUE DU VAL CLAIR"), 16)
        .Text(kLeft, 54, QStringLiteral("Relevé de comptes"), 11)
        .Text(kLeft, 68, QStringLiteral("du 01/03/2020 au 31/03/2020"), 9);
    Lines(page, 330, 90,
          {QStringLiteral("M. CLAUDE EXEMPLE"), QStringLiteral("12 RUE DES LILAS"),
           QStringLiteral("69003 LYON")});
    // The second account starts where the first ends. Both sections repeat the same column titles,
    // and the account number in the title above them is the only thing that says whose rows
    // follow.
    double y =
        FrenchAccount(page, 160, QStringLiteral("Compte courant"), currentNumber, 184532, current);
    FrenchAccount(page, y, QStringLiteral("Livret A"), savingsNumber, 500000, savings);
    PageFooter(page, 1, 1);

    statement.pages = {page};
    // Expected is called directly because ExpectAll passes no account. The transfer appears twice
    // on the same day with the same text, as -20000 in one account and 20000 in the other, and
    // both are wanted.
    for (const TRow& row : current)
        statement.expected.push_back(Expected(row, currentNumber));
    for (const TRow& row : savings)
        statement.expected.push_back(Expected(row, savingsNumber));
    return statement;
}

// --- Business checking, the description after the balance ------------------------------------

namespace {

// Right edges of three figure columns packed into the left half of the page. The heads and the
// rows share these constants, which keeps titles and figures aligned on all pages.
constexpr double kCreditsRight = 160;
constexpr double kDebitsRight = 230;
constexpr double kBalanceRight = 300;
// A left edge, unlike the three above. The description begins 20 points right of the balances, so
// it follows them when a line is read from left to right.
constexpr double kBusinessDescription = 320;

// The head of every page: page number and period on the right, the account and the table's
// title, then the column titles; returns the y of the first row.
double BusinessHead(TPage& page, int number, int count, double y, const QString& table)
{
    // Number and total are printed at the head, so the total must be known before the rows are
    // laid out. The first row lands 52 points below the given y: 258 on the first page and 122 on
    // the others.
    Right(page, kRight, 30, QStringLiteral("Page %1 of %2").arg(number).arg(count), 8);
    Right(page, kRight, 42, QStringLiteral("Statement Period March 1, 2020 - March 31, 2020"), 8);
    page.Text(kLeft, y, QStringLiteral("Business Checking 5520193847"), 10)
        .Text(kLeft, y + 16, table, 10);
    y += 34;
    page.Text(kLeft, y, QStringLiteral("Date"), 8);
    Right(page, kCreditsRight, y, QStringLiteral("Credits"), 8);
    Right(page, kDebitsRight, y, QStringLiteral("Debits"), 8);
    Right(page, kBalanceRight, y, QStringLiteral("Balance"), 8);
    page.Text(kBusinessDescription, y, QStringLiteral("Description"), 8);
    return y + 18;
}

// Drawn when a page is closed. Rows start no lower than 700, so it stays clear of them.
void BusinessFooter(TPage& page)
{
    page.Text(150, 748, QStringLiteral("MEMBER FDIC    EQUAL HOUSING LENDER"), 7);
}

} // namespace

TStatement BusinessChecking()
{
    struct TPayee {
        const char* text;
        qint64 cents; // signed as the account sees it
    };
    // Some descriptions hold long digit runs and small numbers that resemble amounts or check
    // numbers. They follow the three figure columns and belong to the text.
    static const TPayee payees[] = {
        {"DEPOSIT", 48500},
        {"POS DB CORNER GROCERY 0412 SPRINGFIELD OH 000000000618092", -2743},
        {"ATM WDL 5141 MAIN ST SPRINGFIELD OH 000000000551617", -8000},
        {"ATM WITHDRAWAL FEE", -250},
        {"POS CR MERCHANT SETTLEMENT 4471020 SPRINGFIELD OH", 39440},
        {"POS DB QUICKFUEL 4412 SPRINGFIELD OH 000000000445332", -4695},
        {"ACH-INST XFER PAYROLL SERVICES 9000112233", -61230},
        {"POS DB OFFICE SUPPLY 1003354 DAYTON OH 000000000310506", -12807},
    };
    constexpr int kRows = 64;
    std::vector<TRow> rows;
    // 64 rows from eight payees, computed from i alone so that each run is the same.
    for (int i = 0; i < kRows; ++i) {
        const TPayee& payee = payees[i % 8];
        // A variation of 0 to 3999 cents that makes an amount larger in its own direction. At i =
        // 1 it is 1931, turning -2743 into -4674; at i = 8 it is 3448, turning 48500 into 51948.
        // The sign never changes, so a payee stays in one column.
        const qint64 change = (i * 1931) % 4000;
        // Dates rise from March 1 to March 30: i = 63 gives 1 + 63 * 30 / 64 = 30. The step is
        // below one day, so no day is skipped and rows of the same day stand together, which the
        // daily summary needs.
        rows.push_back({Day(3, 1 + i * 30 / kRows),
                        QString::fromLatin1(payee.text),
                        payee.cents < 0 ? payee.cents - change : payee.cents + change,
                        {}});
    }
    const qint64 opening = 184220;
    qint64 credits = 0;
    qint64 debits = 0;
    for (const TRow& row : rows)
        (row.cents > 0 ? credits : debits) += row.cents;
    const qint64 closing = opening + credits + debits;

    TStatement statement;
    statement.name = "BusinessChecking";
    // Fixed by hand to match the layout: at 18 points a row the first page takes 25 rows, the
    // second 33 and the third the last 6 with the daily balances. Changing the number of rows,
    // their height or the page limit means counting again.
    constexpr int kPages = 3;
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("RIVERBEND STATE BANK"), 14);
    Lines(page, 360, 60,
          {QStringLiteral("Account Information & Customer Service"),
           QStringLiteral("1-800-555-0175"),
           QStringLiteral("Visit us online at riverbend.example")},
          8, 11);
    Lines(page, 60, 96,
          {QStringLiteral("BLUE HERON LANDSCAPING LLC"), QStringLiteral("PO BOX 311"),
           QStringLiteral("SPRINGFIELD OH 45501")});
    page.Text(230, 150, QStringLiteral("Summary of Accounts"), 10);
    const double summaryRight[] = {330, 410, 490, kRight};
    const QString summaryTitles[] = {
        QStringLiteral("BALANCE FORWARD"), QStringLiteral("TOTAL DEBITS"),
        QStringLiteral("TOTAL CREDITS"), QStringLiteral("CLOSING BALANCE")};
    // The debits are a negative sum and are negated so that the total prints without a minus.
    // Titles and figures are paired by index with the right edges above.
    const QString summaryFigures[] = {Figure(opening), Figure(-debits), Figure(credits),
                                      Figure(closing)};
    page.Text(kLeft, 168, QStringLiteral("ACCOUNT TYPE AND NUMBER"), 7);
    for (int c = 0; c < 4; ++c) {
        Right(page, summaryRight[c], 168, summaryTitles[c], 7);
        Right(page, summaryRight[c], 180, summaryFigures[c], 8);
    }
    page.Text(kLeft, 180, QStringLiteral("Business Checking 5520193847"), 8);
    double y = BusinessHead(page, 1, kPages, 206, QStringLiteral("Transactions"));
    qint64 balance = opening;
    int number = 1;
    for (const TRow& row : rows) {
        // Closes the page before a row that would start below 700. The footer must be drawn before
        // the page is copied away, and the head returns the y for the rows of the new page.
        if (y > 700) {
            BusinessFooter(page);
            statement.pages.push_back(page);
            page = TPage();
            y = BusinessHead(page, ++number, kPages, 70,
                             QStringLiteral("Transactions (continued)"));
        }
        balance += row.cents;
        page.Text(kLeft, y, row.date.toString(QStringLiteral("MM-dd")), 9);
        // Credit and debit differ by column alone. The credits column comes before the debits
        // column here, the reverse of the other statements with two amount columns.
        Right(page, row.cents > 0 ? kCreditsRight : kDebitsRight, y, Figure(std::llabs(row.cents)));
        Right(page, kBalanceRight, y, Figure(balance));
        page.Text(kBusinessDescription, y, row.description, 7);
        y += 18;
    }

    y += 24;
    page.Text(kLeft, y, QStringLiteral("Daily Balance Summary"), 10);
    y += 16;
    const double dateLeft[] = {kLeft, 216, 396};
    const double amountRight[] = {170, 350, kRight};
    for (int c = 0; c < 3; ++c) {
        page.Text(dateLeft[c], y, QStringLiteral("Date"), 8);
        Right(page, amountRight[c], y, QStringLiteral("Balance"), 8);
    }
    y += 14;
    // Started again from the opening balance, since the loop above left it at the closing one.
    balance = opening;
    int column = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        balance += rows[i].cents;
        // Skips a row when the next has the same date, so the last row of a day prints the
        // balance. This needs rows sorted by date, unlike DailyEndingBalances, which groups them
        // itself. The 30 days fill ten lines of three.
        if (i + 1 < rows.size() && rows[i + 1].date == rows[i].date)
            continue;
        // Same date format as the transaction rows, directly below them on the last page. The
        // title "Daily Balance Summary" and the new column titles mark the end of the
        // transactions.
        page.Text(dateLeft[column], y, rows[i].date.toString(QStringLiteral("MM-dd")), 9);
        Right(page, amountRight[column], y, Figure(balance));
        if (++column == 3) {
            column = 0;
            y += 13;
        }
    }
    BusinessFooter(page);
    statement.pages.push_back(page);

    ExpectAll(statement, rows);
    return statement;
}

// --- Month names of other languages ------------------------------------------------------------

TStatement DutchMonthNames()
{
    // One description contains the word "april" and several contain numbers. Both are text; the
    // date is the one at the left margin.
    const std::vector<TRow> rows = {
        {Day(3, 26), QStringLiteral("Albert Heijn 1234 Utrecht"), -4312, {}},
        {Day(4, 1), QStringLiteral("Salaris Voorbeeld B.V."), 265000, {}},
        {Day(4, 3), QStringLiteral("Huur april Woonstichting De Linde"), -98500, {}},
        {Day(4, 17), QStringLiteral("Energie termijnbedrag"), -11200, {}},
        {Day(5, 3), QStringLiteral("Terugbetaling etentje"), 1250, {}},
        {Day(5, 12), QStringLiteral("NS Reizigers Utrecht Centraal"), -2340, {}},
        {Day(5, 24), QStringLiteral("Webwinkel bestelling 88123"), -3999, {}},
    };
    static const char* const months[] = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                         "jul", "aug", "sep", "okt", "nov", "dec"};
    // Gives "26 mrt" for a row and "25 mrt 2020" in the period line. The day is not padded, so it
    // has one or two digits. "mrt", "mei" and "okt" differ from the English short names and cannot
    // be read with an English table.
    const auto dutch = [](const QDate& date, bool withYear) {
        return QStringLiteral("%1 %2")
                   .arg(date.day())
                   .arg(QString::fromLatin1(months[date.month() - 1])) +
               (withYear ? QStringLiteral(" %1").arg(date.year()) : QString());
    };
    const qint64 opening = 184250;

    TStatement statement;
    statement.name = "DutchMonthNames";
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("ZEEDIJK BANK"), 16)
        .Text(kLeft, 54, QStringLiteral("Rekeningafschrift Betaalrekening"), 11)
        .Text(kLeft, 68,
              QStringLiteral("Periode ") + dutch(Day(3, 25), true) + QStringLiteral(" - ") +
                  dutch(Day(5, 24), true),
              9);
    Lines(page, 360, 90,
          {QStringLiteral("Dhr. J. Voorbeeld"), QStringLiteral("Lindelaan 7"),
           QStringLiteral("3581 AB Utrecht")});
    page.Text(kLeft, 150, QStringLiteral("IBAN NL91 ZEED 0417 1643 00"), 9);
    // The balances stand above the rows, as a summary.
    page.Text(kLeft, 170, QStringLiteral("Beginsaldo"), 9);
    Right(page, kRight, 170, DecimalComma(opening));
    page.Text(kLeft, 182, QStringLiteral("Eindsaldo"), 9);
    // The closing balance is computed ahead of the rows: 184250 + 145899 = 330149, or "3.301,49".
    // With both balances above the table, the last row is followed by the footer and nothing else.
    Right(page, kRight, 182, DecimalComma(opening + Sum(rows)));
    double y = 206;
    page.Text(kLeft, y, QStringLiteral("Datum"), 8).Text(100, y, QStringLiteral("Omschrijving"), 8);
    Right(page, kRight, y, QStringLiteral("Bedrag"), 8);
    y += 16;
    for (const TRow& row : rows) {
        page.Text(kLeft, y, dutch(row.date, false), 9).Text(100, y, row.description, 9);
        // One amount column with the sign in front, so a debit prints "-43,12" and a credit has no
        // mark.
        Right(page, kRight, y, DecimalComma(row.cents));
        y += 14;
    }
    PageFooter(page, 1, 1);

    statement.pages = {page};
    ExpectAll(statement, rows);
    return statement;
}

// The rows print a two-digit year, so the instalment bought in July is dated without the period.
// That date lies before the statement starts and between two later ones, which rules out using the
// order of rows or the period to correct it.
TStatement FrenchCardMonthNames()
{
    const std::vector<TRow> rows = {
        {Day(12, 18, 2019), QStringLiteral("FNAC PARIS 08"), -8990, {}},
        // bought in three parts in the summer: its last part dated the day of purchase
        {Day(7, 5, 2019), QStringLiteral("MEUBLES DU RHONE 3X ECHEANCE 3/3"), -4633, {}},
        {Day(1, 2), QStringLiteral("SNCF INTERNET"), -12450, {}},
        {Day(1, 14), QStringLiteral("REMBOURSEMENT LIBRAIRIE DU PARC"), 2399, {}},
        {Day(2, 3), QStringLiteral("MONOPRIX LYON"), -3412, {}},
        {Day(2, 14), QStringLiteral("PHARMACIE DES TERREAUX"), -1860, {}},
    };
    // The abbreviations and two-digit years French card statements print: "14 févr. 20".
    static const char* const months[] = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                                         "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
    // The day is not padded but the year is, as in "2 janv. 20". The names hold accented letters
    // and are read as UTF-8. Some end in a full stop and some, such as "mars" and "mai", do not.
    const auto french = [](const QDate& date) {
        return QStringLiteral("%1 %2 %3")
            .arg(date.day())
            .arg(QString::fromUtf8(months[date.month() - 1]))
            .arg(date.year() % 100, 2, 10, QChar(u'0'));
    };

    TStatement statement;
    statement.name = "FrenchCardMonthNames";
    TPage page;
    page.Text(kLeft, 30, QStringLiteral("BANQUE DES TROIS RIVES"), 16)
        .Text(kLeft, 54, QStringLiteral("Relevé des opérations de votre carte"), 11)
        .Text(kLeft, 68,
              QStringLiteral("du ") + french(Day(12, 15, 2019)) + QStringLiteral(" au ") +
                  french(Day(2, 14)),
              9);
    Lines(page, 330, 90,
          {QStringLiteral("Mme CAMILLE EXEMPLE"), QStringLiteral("4 QUAI DES ÉTROITS"),
           QStringLiteral("69005 LYON")});
    page.Text(kLeft, 150, QStringLiteral("Carte n° 4970 XXXX XXXX 1234"), 9);
    constexpr double debitRight = 470;
    double y = 180;
    page.Text(kLeft, y, QStringLiteral("Date"), 8).Text(110, y, QStringLiteral("Libellé"), 8);
    Right(page, debitRight, y, QStringLiteral("Débit"), 8);
    Right(page, kRight, y, QStringLiteral("Crédit"), 8);
    y += 16;
    for (const TRow& row : rows) {
        page.Text(kLeft, y, french(row.date), 9).Text(110, y, row.description, 9);
        // No sign is printed: the refund stands under "Crédit" at the right margin and the
        // purchases under "Débit" at 470. There is no balance column to check them against.
        Right(page, row.cents < 0 ? debitRight : kRight, y, Euros(std::llabs(row.cents)));
        y += 14;
    }
    PageFooter(page, 1, 1);

    statement.pages = {page};
    ExpectAll(statement, rows);
    return statement;
}

// --- Amounts with the bank's debit or credit mark beside them --------------------------------

namespace {

// What differs between the statements with marked amounts. The fields are filled by position, so
// their order here must match the lists further down. Dates and figures come in as plain
// functions, which lets each statement keep its own format.
struct TMarkedLayout {
    const char* name;
    QStringList letterhead; // bank, statement title, period
    QStringList titles;     // date, description, amount
    QString (*date)(const QDate&);
    // Gets the absolute amount; the sign is expressed by one of the two marks below.
    QString (*figure)(qint64 cents); // the amount without sign
    // The mark is printed exactly as given. When it is joined to the figure, a space between them
    // has to be part of it, as in " H".
    QString credit;
    QString debit;
    bool apart; // the mark drawn as a piece of its own, three spaces right of the amount
};

// One amount column whose figures carry the mark of their side.
TStatement MarkedAmounts(const TMarkedLayout& layout, const std::vector<TRow>& rows)
{
    TStatement statement;
    statement.name = layout.name;
    TPage page;
    page.Text(kLeft, 30, layout.letterhead[0], 14);
    // The first entry is the bank name in larger type, and the rest follow below it. The list must
    // not be empty; the number of further lines is free.
    Lines(page, kLeft, 50, layout.letterhead.mid(1), 10, 14);
    AddressBlock(page, 96);
    double y = 180;
    page.Text(kLeft, y, layout.titles[0], 8).Text(110, y, layout.titles[1], 8);
    Right(page, kRight, y, layout.titles[2], 8);
    y += 16;
    for (const TRow& row : rows) {
        page.Text(kLeft, y, layout.date(row.date), 9).Text(110, y, row.description, 9);
        const QString figure = layout.figure(std::llabs(row.cents));
        // The sign picks the mark, which is the one place on the page where the direction shows.
        // An amount of zero would count as a debit.
        const QString& mark = row.cents > 0 ? layout.credit : layout.debit;
        if (layout.apart) {
            // The figure ends left of the mark by the width of three spaces and the mark: about
            // 21.2 points for "CR" at size 9, so it ends near 554.8. "CR" and "DR" are estimated
            // equally wide, which keeps the figures in line.
            Right(page, kRight - TextWidth(QStringLiteral("   ") + mark, 9), y, figure);
            Right(page, kRight, y, mark);
        } else {
            // Figure and mark form one text, right-aligned as a whole. Marks of different width
            // shift the digits a little: "+" is estimated about 2 points wider than "-" at size 9.
            Right(page, kRight, y, figure + mark);
        }
        y += 14;
    }
    PageFooter(page, 1, 1);
    statement.pages = {page};
    ExpectAll(statement, rows);
    return statement;
}

// Figure has three parameters, and default values do not count when a function is passed as a
// pointer. This gives it the single parameter the layout asks for.
QString PlainFigure(qint64 cents)
{
    return Figure(cents);
}

// Gives "03 MAR", the day first and no year, so the year comes from the period in the letterhead.
QString CardDay(const QDate& date)
{
    return date.toString(QStringLiteral("dd MMM")).toUpper();
}

// Day and month with a full stop after each, such as "02.03.", and no year.
QString GermanDay(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM."));
}

} // namespace

// The marks are separate texts beside the amounts. Descriptions such as "TRANSFER TO J D SMITH"
// contain single letters close in form to a mark, and those stay part of the memo.
TStatement AccountCreditDebitWords()
{
    return MarkedAmounts(
        {"AccountCreditDebitWords",
         {QStringLiteral("HOLLOWAY SAVINGS BANK"), QStringLiteral("Checking account statement"),
          QStringLiteral("Statement period 03/01/2020 to 03/31/2020")},
         {QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Amount")},
         MonthDay,
         PlainFigure,
         QStringLiteral("CR"),
         QStringLiteral("DR"),
         true},
        {{Day(3, 2), QStringLiteral("PAYROLL DEPOSIT ACME TOOLS"), 125000, {}},
         {Day(3, 4), QStringLiteral("TRANSFER TO J D SMITH"), -4510, {}},
         {Day(3, 9), QStringLiteral("CHECK CARD GROCERY 0412"), -6233, {}},
         {Day(3, 17), QStringLiteral("REFUND C MARTIN HARDWARE"), 1999, {}},
         {Day(3, 30), QStringLiteral("MONTHLY SERVICE FEE"), -1200, {}}});
}

// With one-letter marks, the "D" in "PLAN D FUEL STATION" is the same text as the debit mark. Only
// its place at the right margin makes the other one a mark. The letterhead also names the period
// before the statement title.
TStatement CardLetterMarks()
{
    return MarkedAmounts(
        {"CardLetterMarks",
         {QStringLiteral("NORTHGATE CARD SERVICES"),
          QStringLiteral("Statement period: Mar 1, 2020 to Mar 31, 2020"),
          QStringLiteral("Credit Card statement")},
         {QStringLiteral("Date"), QStringLiteral("Transaction details"), QStringLiteral("Amount")},
         CardDay,
         PlainFigure,
         QStringLiteral("C"),
         QStringLiteral("D"),
         true},
        {{Day(3, 3), QStringLiteral("BOOKSHOP 221 LEEDS"), -8000, {}},
         {Day(3, 6), QStringLiteral("PAYMENT RECEIVED THANK YOU"), 25000, {}},
         {Day(3, 12), QStringLiteral("RAIL TICKETS YORK"), -4215, {}},
         {Day(3, 19), QStringLiteral("REFUND SHOE SHOP"), 1200, {}},
         {Day(3, 27), QStringLiteral("PLAN D FUEL STATION"), -5650, {}}});
}

// " H" marks credits and " S" debits, joined to the figure as in "580,06 S". The description
// "Kartenzahlung Baeckerei S Huber" has a lone "S" of its own, which must stay in the memo.
TStatement GermanSollHaben()
{
    return MarkedAmounts(
        {"GermanSollHaben",
         {QStringLiteral("Volksbank Elbtal"), QStringLiteral("Kontoauszug Girokonto"),
          QStringLiteral("Zeitraum vom 01.03.2020 bis 31.03.2020")},
         {QStringLiteral("Buchung"), QStringLiteral("Vorgang/Buchungsinformation"),
          QStringLiteral("Betrag EUR")},
         GermanDay,
         DecimalComma,
         QStringLiteral(" H"),
         QStringLiteral(" S"),
         false},
        {{Day(3, 2), QStringLiteral("Gutschrift Kindergeld"), 15400, {}},
         {Day(3, 4), QStringLiteral("Lastschrift Stadtwerke Elbtal"), -58006, {}},
         {Day(3, 10), QStringLiteral("Kartenzahlung Baeckerei S Huber"), -745, {}},
         {Day(3, 25), QStringLiteral("Gehalt Maerz Muster GmbH"), 231090, {}}});
}

// The sign follows the digits without a space: -6000 prints "60.00-" and 184520 prints
// "1,845.20+". Read as a plain number in front, both would come out positive.
TStatement TrailingSigns()
{
    return MarkedAmounts(
        {"TrailingSigns",
         {QStringLiteral("LAKESHORE COMMUNITY BANK"), QStringLiteral("Account statement"),
          QStringLiteral("Statement period 03/01/2020 to 03/31/2020")},
         {QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Amount")},
         MonthDay,
         PlainFigure,
         QStringLiteral("+"),
         QStringLiteral("-"),
         false},
        {{Day(3, 3), QStringLiteral("ATM WITHDRAWAL MAIN ST"), -6000, {}},
         {Day(3, 5), QStringLiteral("DIRECT DEPOSIT CITY OF LAKESHORE"), 184520, {}},
         {Day(3, 11), QStringLiteral("ELECTRIC COMPANY AUTOPAY"), -9733, {}},
         {Day(3, 24), QStringLiteral("INTEREST PAID"), 112, {}}});
}

// --- Accounts titled in the language of their bank -------------------------------------------

// The titles of one such account, as printed, left to right; an empty one is not printed.
struct TTitledAccount {
    // Filled by position like the layout above. Most fields are strings, so a missing or swapped
    // entry moves titles to the wrong column without a compile error; absent columns need an empty
    // string in their place.
    const char* name;
    QString bank;
    QString period;
    // Used for the booking date and the value date alike, as a QDate format with the separators
    // the bank prints.
    QString dateFormat;
    QString date, valueDate, description, debit, credit, balance;
    QString closing; // the label of the closing balance printed under the rows, if any
};

// Dates at the left (and the value date beside them), the description, then debit, credit and
// the running balance right-aligned, amounts written "1 234,56" without a sign.
TStatement TitledAccount(const TTitledAccount& a, const std::vector<TRow>& rows, qint64 opening)
{
    constexpr double valueDateLeft = 100;
    constexpr double debitRight = 395;
    constexpr double creditRight = 490;
    // Without a value date the description moves left into the free column at 100; with one it
    // starts at 164.
    const double descriptionLeft = a.valueDate.isEmpty() ? valueDateLeft : 164;

    TStatement statement;
    statement.name = a.name;
    TPage page;
    page.Text(kLeft, 30, a.bank, 16).Text(kLeft, 54, a.period, 10);
    Lines(page, 360, 90,
          {QStringLiteral("M. Alex Exemple"), QStringLiteral("12 Rue Haute"),
           QStringLiteral("1000 Ville")});
    double y = 180;
    page.Text(kLeft, y, a.date, 8).Text(descriptionLeft, y, a.description, 8);
    // Title and column are left out together: the same test guards the dates in the rows. The
    // balance column follows the same pattern.
    if (!a.valueDate.isEmpty())
        page.Text(valueDateLeft, y, a.valueDate, 8);
    Right(page, debitRight, y, a.debit, 8);
    Right(page, creditRight, y, a.credit, 8);
    if (!a.balance.isEmpty())
        Right(page, kRight, y, a.balance, 8);
    y += 16;
    qint64 balance = opening;
    for (const TRow& row : rows) {
        // Kept up even when no balance column is printed, because the closing line under the rows
        // may still need it.
        balance += row.cents;
        page.Text(kLeft, y, row.date.toString(a.dateFormat), 9)
            .Text(descriptionLeft, y, row.description, 9);
        // One day after the booking date in every row, so taking the wrong column gives a wrong
        // date each time. The booking date is the expected one.
        if (!a.valueDate.isEmpty())
            page.Text(valueDateLeft, y, row.date.addDays(1).toString(a.dateFormat), 9);
        // The titles decide the direction, since the figures carry no sign. If a reader does not
        // know the two words above the columns, it cannot tell money in from money out.
        Right(page, row.cents < 0 ? debitRight : creditRight, y, Euros(std::llabs(row.cents)));
        if (!a.balance.isEmpty())
            Right(page, kRight, y, Euros(balance));
        y += 14;
    }
    // In the credit column, as banks without a balance column print it: no transaction.
    if (!a.closing.isEmpty()) {
        // The label stands in the description column and the figure under the credits, without a
        // date. For the German account this is 41230 + 179372 = 220602, printed as "2 206,02".
        page.Text(descriptionLeft, y + 6, a.closing, 9);
        Right(page, creditRight, y + 6, Euros(balance));
    }
    PageFooter(page, 1, 1);

    statement.pages = {page};
    ExpectAll(statement, rows);
    return statement;
}

// The titles carry the currency sign, "Débit ($)" and "Crédit ($)", so they must be recognised
// with the unit attached. There is no value date, and the running balance starts from 132418: the
// first row shows "3 464,68".
TStatement FrenchUnitTitles()
{
    return TitledAccount({"FrenchUnitTitles", QStringLiteral("CAISSE DU SAINT-LAURENT"),
                          QStringLiteral("Relevé du 1er au 31 mars 2020"),
                          QStringLiteral("dd/MM/yyyy"), QStringLiteral("Date"), QString(),
                          QStringLiteral("Libellé"), QStringLiteral("Débit ($)"),
                          QStringLiteral("Crédit ($)"), QStringLiteral("Solde"), QString()},
                         {{Day(3, 2), QStringLiteral("DEPOT SALAIRE EMPLOYEUR"), 214050, {}},
                          {Day(3, 4), QStringLiteral("PAIEMENT HYDRO QUEBEC"), -9812, {}},
                          {Day(3, 9), QStringLiteral("RETRAIT GUICHET 0412"), -6000, {}},
                          {Day(3, 17), QStringLiteral("ACHAT EPICERIE DU COIN"), -4527, {}},
                          {Day(3, 30), QStringLiteral("VIREMENT RECU EPARGNE"), 50000, {}}},
                         132418);
}

// The variant with a value date and no balance column: the empty string stands for the balance
// title and "Neuer Saldo" for the closing label. The titles are abbreviated or name the currency
// in words, as in "Bu.Tag" and "Belastung in EUR".
TStatement GermanBookingDayTitles()
{
    return TitledAccount({"GermanBookingDayTitles", QStringLiteral("Förde Sparkasse"),
                          QStringLiteral("Kontoauszug vom 01.03.2020 bis 31.03.2020"),
                          QStringLiteral("dd.MM.yyyy"), QStringLiteral("Bu.Tag"),
                          QStringLiteral("Wert"), QStringLiteral("Vorgang"),
                          QStringLiteral("Belastung in EUR"), QStringLiteral("Gutschrift in EUR"),
                          QString(), QStringLiteral("Neuer Saldo")},
                         {{Day(3, 2), QStringLiteral("Lohn Gehalt Nordwerft GmbH"), 265000, {}},
                          {Day(3, 3), QStringLiteral("Miete Wohnung Kiel"), -89000, {}},
                          {Day(3, 12), QStringLiteral("Kartenzahlung Markthalle"), -3418, {}},
                          {Day(3, 20), QStringLiteral("Rundfunkbeitrag"), -5250, {}},
                          {Day(3, 27), QStringLiteral("Erstattung Krankenkasse"), 12040, {}}},
                         41230);
}

// The amount titles are just two and three letters long: "Af" stands over the debits and "Bij"
// over the credits. Dates use hyphens, as in "02-03-2020".
TStatement DutchOffOnTitles()
{
    return TitledAccount({"DutchOffOnTitles", QStringLiteral("POLDERBANK"),
                          QStringLiteral("Afschrift 3 over 01-03-2020 t/m 31-03-2020"),
                          QStringLiteral("dd-MM-yyyy"), QStringLiteral("Datum"), QString(),
                          QStringLiteral("Omschrijving"), QStringLiteral("Af"),
                          QStringLiteral("Bij"), QStringLiteral("Saldo"), QString()},
                         {{Day(3, 2), QStringLiteral("Salaris Gemeente Zwolle"), 241575, {}},
                          {Day(3, 5), QStringLiteral("Huur maart Woonstichting"), -81250, {}},
                          {Day(3, 11), QStringLiteral("Albert Heijn 1234 Zwolle"), -6744, {}},
                          {Day(3, 19), QStringLiteral("Teruggave Belastingdienst"), 31200, {}},
                          {Day(3, 26), QStringLiteral("NS Reizigers abonnement"), -10900, {}}},
                         56012);
}

// Has both the value date and the balance, so each row prints six pieces: two dates, the
// description, one amount and the running balance make five, and the unused amount column stays
// empty.
TStatement SpanishChargeCreditTitles()
{
    return TitledAccount(
        {"SpanishChargeCreditTitles", QStringLiteral("CAJA DEL MEDITERRANEO"),
         QStringLiteral("Extracto del 01/03/2020 al 31/03/2020"), QStringLiteral("dd/MM/yyyy"),
         QStringLiteral("Fecha"), QStringLiteral("F. Valor"), QStringLiteral("Concepto"),
         QStringLiteral("Cargo"), QStringLiteral("Abono"), QStringLiteral("Saldo"), QString()},
        {{Day(3, 2), QStringLiteral("NOMINA CONSTRUCCIONES LEVANTE"), 198000, {}},
         {Day(3, 6), QStringLiteral("RECIBO IBERDROLA"), -7345, {}},
         {Day(3, 13), QStringLiteral("COMPRA MERCADONA VALENCIA"), -5621, {}},
         {Day(3, 23), QStringLiteral("TRANSFERENCIA RECIBIDA LOPEZ"), 15000, {}},
         {Day(3, 30), QStringLiteral("CUOTA PRESTAMO HIPOTECARIO"), -64230, {}}},
        87455);
}

// The list is built once, on the first call, and handed out by reference. It holds functions, so a
// statement is made when a caller runs its entry. A new builder is not found by itself: it has to
// be added here to be part of the set.
const std::vector<TBuilder>& All()
{
    static const std::vector<TBuilder> builders = {CheckingWithSections,
                                                   CreditCard,
                                                   MoneyInMoneyOut,
                                                   DayMonthYearDecimalComma,
                                                   MultiPageRepeatedHeader,
                                                   YearEndPeriod,
                                                   HeaderlessRows,
                                                   TwoColumnChecks,
                                                   CardCreditSuffix,
                                                   OutOfOrderTextRuns,
                                                   GermanGiroCarriedBalances,
                                                   GermanGiroQuarterClosing,
                                                   CheckingThreeSections,
                                                   BrazilianCard,
                                                   MultiAccountFrench,
                                                   BusinessChecking,
                                                   DutchMonthNames,
                                                   FrenchCardMonthNames,
                                                   AccountCreditDebitWords,
                                                   CardLetterMarks,
                                                   GermanSollHaben,
                                                   TrailingSigns,
                                                   FrenchUnitTitles,
                                                   GermanBookingDayTitles,
                                                   DutchOffOnTitles,
                                                   SpanishChargeCreditTitles};
    return builders;
}

} // namespace StatementCorpus
