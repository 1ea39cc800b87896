// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/review/ContextHelp.h"

#include "recognition/MatchHelper.h"

#include <array>

namespace {

// Finds a help text by the name of a user interface control. HintFor walks a constant table from
// top to bottom, gives the control name and a row's keywords to the matcher, and returns the text
// of the first row that matches. DefaultText stands apart from this lookup: HintFor returns an
// empty text instead of falling back to it, so that choice is left to the caller. A new hint is a
// new row, placed with regard to the rows above it.
struct THintRow {
    // One string holds all keywords of a row: "AccountNumber,Account#" gives two ways to reach the
    // same hint.
    const char* keywords; // comma text, as the statement keyword lists are written
    const char* hint;
};

// In the order tried; the first row whose keyword occurs in the control name wins.
constexpr std::array kHints = {
    THintRow{"AmountSign", "Use Change +/- to reverse amount signs for whole file. Useful for "
                           "credit card files with positive amounts for expenses"},
    THintRow{"AccountType", "Account Type is important as the account type from your file is used "
                            "to show you existing accounts"},
    THintRow{"AccountNumber,Account#", "Account ID(#,number) is important for multiple accounts. "
                                       "Use different number for different accounts."},
    THintRow{"AccountName", "Account Name on the QIF file must match the account name in the "
                            "accounting software. Check the tutorial for all details."},
    THintRow{"Balance", "Balance is not important as you are importing transactions, buy you can "
                        "set it your software uses it."},
    THintRow{"BankID", "Bank ID can be any number, unless you specifically want to set it."},
    THintRow{"BranchID",
             "Branch ID is optional in most cases, and you can set it if needed by your "
             "accounting software."},
    THintRow{"Currency", "Currency should USD even for non-USD accounts for QB USA edition. For "
                         "Canadian and UK editions, currency is not important."},
    THintRow{"Cleared", "To set imported transactions as cleared, use the \"Mark transactions as "
                        "cleared\" checkbox."},
    THintRow{"DateFormat",
             "Check with your accounting software for expected format, in many cases it has to be "
             "the system where you import data, expect for Quicken and Quickbooks."},
    THintRow{"DeterministicReference",
             "Unless assigned from your file, references are generated to be unique to guarantee "
             "import. When files overlap, try to set the \"Generate the reference from date, "
             "amount, payee, check\"."},
    THintRow{"DetectCreditCard",
             "Some credit card files have expenses as positive amounts. For some cases this can be "
             "detected and reversed. Use \"Change +/-\" to make expenses negative."},
    THintRow{"Duplicate", "When payee or memo is missing, fill payee or memo from each other. This "
                          "helps as different software may show only payee or memo during import."},
    THintRow{"Encoding", "For non-lating characters, use Encoding to read or save the file in "
                         "expected codepage."},
    THintRow{"FieldSeparator", "CSV files separate fields with coma, semicolon or tab. If the "
                               "converter does not detect it correctly, set it manually."},
    THintRow{"INTUBID", "INTU.BID defines bank label shown during import. Keep default value if "
                        "your bank is not listed."},
    THintRow{"LimitMemo", "Some software does not import long memos, for example, Quicken limits "
                          "memo to 63 characters."},
    THintRow{"NoBodyDetection", "Some CSV files have additional info that is skipped. If actual "
                                "transactions are skipped set \"Parse as is\" checkbox."},
    THintRow{"OpenAfter", "Set \"Open After Save\" to open application handling converted files to "
                          "start import right after the conversion."},
    THintRow{"PDFLIBRARY", "Try a different library if your PDF file is not parsed correctly by "
                           "selected library."},
    THintRow{"EMPTYNAME",
             "QBO/QFX/OFX files require name to be present for transactions. Quickbooks, Quicken "
             "and other software may not import created file if name is not present. Leave "
             "unchecked unless you know it is what you want."},
    THintRow{"CREDITCARDSWITCH", "Expenses must be negative and payments to the account must be "
                                 "positive. Your credit card file may have expenses positive."},
    THintRow{"Target", "Accounting software has different expectactions for the same format. "
                       "Choose correct application before converting."},
};

} // namespace

// The position of a row is part of the rule. A name that holds both "Balance" and "Currency" gets
// the balance hint, because that row stands higher and the loop returns at once. A keyword that
// also occurs inside longer ones belongs below them, or it would take the names meant for their
// rows.
QString TContextHelp::HintFor(const QString& controlName)
{
    // A control without a name is answered before any keyword list is needed.
    if (controlName.isEmpty())
        return QString();
    for (const THintRow& row : kHints) {
        // One call covers the whole keyword list of a row. Keywords are decoded as Latin-1 and
        // hints as UTF-8, so characters beyond Latin-1 can be used in a hint but not in a keyword.
        if (TMatchHelper::Match(
                controlName, TKeywordList::Cached(QString::fromLatin1(row.keywords)), false, false))
            return QString::fromUtf8(row.hint);
    }
    // Reached when no row matched. An unnamed control gets the same empty text, so a caller can
    // treat both cases as having no hint.
    return QString();
}

QString TContextHelp::DefaultText()
{
    // Adjacent literals are joined with nothing between them, so the space ending the first one
    // keeps "see" and "a" apart. The hints split over several lines in the table rely on the same.
    return QStringLiteral("Hover your mouse over things that are not clear. Visit Help page to see "
                          "a brief introduction about how the process works");
}
