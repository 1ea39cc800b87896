// SPDX-License-Identifier: AGPL-3.0-or-later
#include "readers/QIFParser.h"

#include "model/ParsedAccount.h"
#include "model/ParsedCategory.h"
#include "model/ParsedTransaction.h"
#include "model/Workspace.h"
#include "recognition/DateContext.h"
#include "recognition/DayValue.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// Feeds small QIF texts through TQIFParser::ParseStrings and checks what comes out: transactions,
// splits, accounts, categories, securities, notes and progress calls. The tests that read records
// go through Read, which splits the text into lines, collects what the callbacks deliver in a
// TQIFRead and returns it together with the workspace that owns the accounts. A TReadOptions value
// changes one condition at a time, such as a missing callback, an early stop or a fixed today.
// Values that cannot be taken as written are covered by a table of records with their expected
// notes. The splitting of a single line into tag and value has its own table at the end and needs
// no workspace.
double DayValue(int year, int month, int day, double hours = 13)
{
    // Day 0 is 30 December 1899, so 1 January 1900 at the default hour gives 2 + 13/24. Dates read
    // from a record are expected at 13:00, while the tests pass today with hour 0; the fraction
    // therefore shows whether a date came from the text or from the fallback.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(year, month, day))) + hours / 24;
}

// Everything one ParseStrings call handed over. Transactions stay owned by their accounts, which
// the workspace of the read destroys with it.
struct TQIFRead {
    // Held by pointer so that returning or moving a TQIFRead leaves the workspace at its address.
    // The raw pointers in the lists below stay valid only as long as this object lives, so a test
    // must keep the TQIFRead in a variable while it looks at transactions or accounts.
    std::unique_ptr<TWorkspace> workspace = std::make_unique<TWorkspace>();
    int count = 0;
    TReadNotes notes;
    // The list handed to the parser, which edits it in place: a "^" with text behind it becomes
    // two entries. After the read this can be longer than the text that went in.
    QStringList lines;
    QList<TParsedTransaction*> transactions;
    QList<TParsedTransaction*> memorized;
    std::vector<std::unique_ptr<TParsedCategory>> categories;
    // One pair of mode and number for each progress call, in call order. Mode 0 opens the reading,
    // mode 1 comes with each line and mode 2 closes it.
    QList<std::pair<int, int>> progress;
};

// Tests set single fields with designated initializers, which must name the members in the order
// declared here; reordering them breaks calls such as {.today = ..., .year = ...}.
struct TReadOptions {
    bool memorizedCallback = true;
    bool categoryCallback = true;
    int stopAtProgressCall = -1; // 0-based number of the progress call that answers false
    double today = 0;            // the date of an unreadable date line
    int year = 0;                // assumed for dates printed without one; 0: this year
};

// Runs one complete read with fixed surroundings: the same path, currency and empty workspace each
// time. The lambdas capture the local result by reference, so they may be called only while
// ParseStrings is running.
TQIFRead Read(const QString& text, const TReadOptions& options = {})
{
    TQIFRead read;
    // Empty parts are kept by the split, which matters because a blank line can end a record. A
    // text ending in a line break also yields one empty last line.
    read.lines = text.split(u'\n');
    const TLoadCallback load = [&](int mode, int progress) {
        read.progress.append({mode, progress});
        // The call is recorded before it is compared, so the first call has number 0. With the
        // default of -1 the comparison never matches and the reading runs to its end.
        return read.progress.size() - 1 != options.stopAtProgressCall;
    };
    const TImportItemCallback view = [&](TParsedTransaction* t) { read.transactions.append(t); };
    // Left empty when the option is off, so the parser gets a callback with no target and has to
    // cope with that itself.
    TImportMemorizedItemCallback memorized;
    if (options.memorizedCallback)
        memorized = [&](TParsedTransaction* t) { read.memorized.append(t); };
    TImportCategoryItemCallback categories;
    if (options.categoryCallback) {
        // Categories arrive with ownership, unlike transactions, which are only pointed to. They
        // must be moved into the result or they would be destroyed when the callback returns.
        categories = [&](std::unique_ptr<TParsedCategory> c) {
            read.categories.push_back(std::move(c));
        };
    }
    TDateContext dates;
    // Year 0 leaves the date context as constructed; calling AssumeYear with it would make 0 the
    // assumed year.
    if (options.year != 0)
        dates.AssumeYear(options.year);
    // The folder in the path is there to show that accounts keep only the file name, "export.qif".
    // "CAD" is the currency an account gets, as none of the records names one.
    TQIFReadResult result = TQIFParser::ParseStrings(
        read.lines, QStringLiteral("/some/folder/export.qif"), read.workspace->Accounts(),
        read.workspace->Securities(), load, view, categories, memorized, {}, QString(),
        QStringLiteral("CAD"), dates, options.today);
    read.count = result.Count;
    read.notes = std::move(result.Notes);
    return read;
}

// The sign of the T line picks the side: -5.00 gives 5.0 out, 0.0 in and a balance of -5.0. With
// no account block before it, the header supplies both the raw type and the account name, "Bank".
TEST(QIFParserTest, BankRecordGivesOneTransactionOfATypedAccount)
{
    const TQIFRead read = Read(QStringLiteral("!Type:Bank\nD01/02/2018\nT-5.00\nPShop\n^"));
    ASSERT_EQ(read.count, 1);
    ASSERT_EQ(read.transactions.size(), 1);
    const TParsedTransaction* t = read.transactions.first();
    EXPECT_EQ(t->Row(), 1);
    EXPECT_EQ(t->RawDate(), u"01/02/2018");
    EXPECT_DOUBLE_EQ(t->Date(), DayValue(2018, 1, 2));
    EXPECT_DOUBLE_EQ(t->AmountOut(), 5.0);
    EXPECT_DOUBLE_EQ(t->AmountIn(), 0.0);
    EXPECT_DOUBLE_EQ(t->Balance(), -5.0);
    EXPECT_EQ(t->RawName(), u"Shop");
    EXPECT_EQ(t->Payee(), u"Shop");
    const TParsedAccount* account = t->Account();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->AccountRawType(), u"Bank");
    EXPECT_EQ(account->AccountType(), TParsedAccount::kTypeChequing);
    EXPECT_EQ(account->AccountName(), u"Bank");
    EXPECT_EQ(account->Currency(), u"CAD");
    EXPECT_EQ(account->FileName(), u"export.qif");
    EXPECT_DOUBLE_EQ(account->Balance(), -5.0);
}

// The balance starts at 0 and adds each amount in file order: 100, then 100 - 30.50 = 69.5, then
// 69.5 - 20 = 49.5. Rows count records from 1, not lines.
TEST(QIFParserTest, RunningBalanceAndRowsFollowTheRecords)
{
    const TQIFRead read = Read(QStringLiteral(
        "!Type:CCard\nD1/1/2020\nT100\n^\nD1/2/2020\nT-30.50\n^\nD1/3/2020\nT-20\n^"));
    ASSERT_EQ(read.transactions.size(), 3);
    const double balances[] = {100.0, 69.5, 49.5};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.transactions.at(i)->Row(), i + 1);
        EXPECT_DOUBLE_EQ(read.transactions.at(i)->Balance(), balances[i]);
    }
    EXPECT_EQ(read.transactions.first()->Account()->AccountType(), TParsedAccount::kTypeCreditCard);
}

TEST(QIFParserTest, CaretFollowedByTextEndsTheRecordAndStartsTheNext)
{
    const TQIFRead read =
        Read(QStringLiteral("!Type:Bank\nD01/01/2018\nT-1\n^D02/02/2018\nT-2\n^"));
    ASSERT_EQ(read.transactions.size(), 2);
    EXPECT_DOUBLE_EQ(read.transactions.at(1)->Date(), DayValue(2018, 2, 2));
    // Entries 3 and 4 were a single line, "^D02/02/2018", before the read. The parser splits it in
    // the caller's list, so the date is then read like a date on a line of its own.
    EXPECT_EQ(read.lines.mid(3, 2),
              QStringList({QStringLiteral("^"), QStringLiteral("D02/02/2018")}));
}

// The blank line stands in for a missing "^" because a cleared status follows it. Without that
// rule, "CX" and "T-2" would fall into the first record and there would be one transaction instead
// of two.
TEST(QIFParserTest, BlankLineBeforeClearedStatusEndsTheRecord)
{
    const TQIFRead read = Read(QStringLiteral("!Type:Bank\nD01/01/2018\nT-1\n\nCX\nT-2\n^"));
    ASSERT_EQ(read.transactions.size(), 2);
    EXPECT_EQ(read.transactions.at(1)->Cleared(), u"X");
    EXPECT_DOUBLE_EQ(read.transactions.at(1)->AmountOut(), 2.0);
}

// Each S line opens a part, and the E and $ lines after it fill that part. Parts copy payee and
// date from the parent and share its account. The account then lists 3 transactions, the parent
// and its two parts, yet its balance is -100 and not -200, so the same money is not counted twice.
TEST(QIFParserTest, SplitLinesMakePartsInTheParentsAccount)
{
    const TQIFRead read = Read(
        QStringLiteral("!Type:Bank\nD6/1/94\nT-100\nPStore\nSFood\n$-60\nSHome\nEPaint\n$-40\n^"));
    ASSERT_EQ(read.transactions.size(), 1);
    const TParsedTransaction* parent = read.transactions.first();
    EXPECT_TRUE(parent->SplitParent());
    ASSERT_EQ(parent->Split().size(), 2);
    const TParsedTransaction* second = parent->Split().at(1);
    EXPECT_TRUE(second->SplitPart());
    EXPECT_EQ(second->RawJustCategory(), u"Home");
    EXPECT_EQ(second->Memo(), u"Paint");
    EXPECT_DOUBLE_EQ(second->StoredSplitAmount(), -40.0);
    EXPECT_EQ(second->Payee(), u"Store");
    EXPECT_DOUBLE_EQ(second->Date(), parent->Date());
    EXPECT_EQ(second->Account(), parent->Account());
    EXPECT_DOUBLE_EQ(parent->Balance(), -100.0);
    // The parts count in the account, not in the running balance.
    EXPECT_DOUBLE_EQ(parent->Account()->Balance(), -100.0);
    EXPECT_EQ(parent->Account()->Transactions().size(), 3);
}

// Both parts amount to zero ("$0" and "$0.00"), so they carry no division of the -100. They are
// removed from the account as well as from the parent, which leaves exactly one transaction there.
TEST(QIFParserTest, SplitWithoutAmountsBecomesAnOrdinaryTransaction)
{
    const TQIFRead read =
        Read(QStringLiteral("!Type:Bank\nD6/1/94\nT-100\nSFood\n$0\nSHome\n$0.00\n^"));
    ASSERT_EQ(read.transactions.size(), 1);
    const TParsedTransaction* t = read.transactions.first();
    EXPECT_FALSE(t->SplitParent());
    EXPECT_TRUE(t->Split().isEmpty());
    EXPECT_EQ(t->Account()->Transactions().size(), 1);
}

// A new part starts when the current one already holds the kind of field that arrives. "Esecond"
// finds a memo and opens part 1; "Scat2" finds no category there and completes it; "Scat3" finds
// one and opens part 2. Part 0 thus keeps its memo without a category.
TEST(QIFParserTest, MemoAndCategoryLinesDecideWhenAPartStarts)
{
    // E E: two parts; E S: one part with memo and category; S S: two parts.
    const TQIFRead read = Read(
        QStringLiteral("!Type:Bank\nD1/1/20\nT-9\nEfirst\nEsecond\nScat2\n$-4\nScat3\n$-5\n^"));
    ASSERT_EQ(read.transactions.size(), 1);
    const QList<TParsedTransaction*>& parts = read.transactions.first()->Split();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts.at(0)->Memo(), u"first");
    EXPECT_TRUE(parts.at(0)->RawJustCategory().isEmpty());
    EXPECT_EQ(parts.at(1)->Memo(), u"second");
    EXPECT_EQ(parts.at(1)->RawJustCategory(), u"cat2");
    EXPECT_DOUBLE_EQ(parts.at(1)->StoredSplitAmount(), -4.0);
    EXPECT_EQ(parts.at(2)->RawJustCategory(), u"cat3");
}

TEST(QIFParserTest, NumberLineIsActionInInvestmentAccountsAndCheckElsewhere)
{
    const TQIFRead invest = Read(QStringLiteral("!Type:Invst\nD1/1/20\nNBuy\nYACME\nI12.5\n"
                                                "Q4\nO1.00\nT51.00\n^"));
    ASSERT_EQ(invest.transactions.size(), 1);
    const TParsedTransaction* buy = invest.transactions.first();
    EXPECT_EQ(buy->InvestmentAction(), u"Buy");
    EXPECT_EQ(buy->RawInvestmentAction(), u"Buy");
    EXPECT_TRUE(buy->CheckNum().isEmpty());
    EXPECT_EQ(buy->SecurityName(), u"ACME");
    EXPECT_DOUBLE_EQ(buy->StoredPrice(), 12.5);
    EXPECT_DOUBLE_EQ(buy->Quantity(), 4.0);
    EXPECT_DOUBLE_EQ(buy->Commission(), 1.0);

    const TQIFRead bank = Read(QStringLiteral("!Type:Bank\nD1/1/20\nN1005\nT-1\n^"));
    ASSERT_EQ(bank.transactions.size(), 1);
    EXPECT_EQ(bank.transactions.first()->CheckNum(), u"1005");
    EXPECT_TRUE(bank.transactions.first()->InvestmentAction().isEmpty());
}

// The order of the amount lines matters: U-3 fills the empty amount, T-4 replaces it, and U-99
// comes too late to count. The empty A line adds nothing, not even a second space, to the joined
// address. The memo must keep "Note:" although the line splitter cuts it off as a sub-tag. An
// unknown tag such as Z does not disturb the record.
TEST(QIFParserTest, TransactionFields)
{
    const TQIFRead read = Read(QStringLiteral("!Type:Bank\n"
                                              "D1/1/20\n"
                                              "U-3\n"
                                              "T-4\n"
                                              "U-99\n"
                                              "MNote: with colon\n"
                                              "AP.O. Box 1\n"
                                              "A\n"
                                              "ATucson, AZ\n"
                                              "XAsecond line\n"
                                              "LBills:Phone\n"
                                              "FR\n"
                                              "KD\n"
                                              "Zunknown\n"
                                              "^"));
    ASSERT_EQ(read.transactions.size(), 1);
    const TParsedTransaction* t = read.transactions.first();
    // "U" counts only while no amount is known.
    EXPECT_DOUBLE_EQ(t->Amount(), -4.0);
    EXPECT_EQ(t->Memo(), u"Note: with colon");
    EXPECT_EQ(t->RawMemo(), u"Note: with colon");
    EXPECT_EQ(t->Address(), u"P.O. Box 1 Tucson, AZ");
    EXPECT_EQ(t->Address2(), u"second line");
    EXPECT_EQ(t->RawJustCategory(), u"Bills:Phone");
    EXPECT_EQ(t->Reimbursed(), u"R");
    EXPECT_EQ(t->TransType(), u"Deposit transaction");
}

// With no split open, the meaning of $ depends on what is already known. In the first record no
// amount exists, so -25 becomes the amount; in the second, T10 came first and stays, and 7.5 is
// stored as the amount transferred.
TEST(QIFParserTest, DollarLineWithoutPartSetsTheAmountOrTheTransfer)
{
    const TQIFRead read =
        Read(QStringLiteral("!Type:Invst\nD1/1/20\n$-25\n^\nD1/2/20\nT10\n$7.5\n^"));
    ASSERT_EQ(read.transactions.size(), 2);
    EXPECT_DOUBLE_EQ(read.transactions.at(0)->Amount(), -25.0);
    EXPECT_DOUBLE_EQ(read.transactions.at(1)->Amount(), 10.0);
    EXPECT_DOUBLE_EQ(read.transactions.at(1)->AmountTransferred(), 7.5);
}

// The expected date has hour 0, exactly the value passed as today, which shows that the fallback
// is used unchanged. The raw text stays "soon" so that the original can still be shown.
TEST(QIFParserTest, UnreadableDateGivesTodayAndKeepsTheRawText)
{
    const TQIFRead read =
        Read(QStringLiteral("!Type:Bank\nDsoon\nT-1\n^"), {.today = DayValue(2024, 3, 5, 0)});
    ASSERT_EQ(read.transactions.size(), 1);
    EXPECT_EQ(read.transactions.first()->RawDate(), u"soon");
    EXPECT_DOUBLE_EQ(read.transactions.first()->Date(), DayValue(2024, 3, 5, 0));
}

// "12/30" read on 4 January of the year assumed is last December's: a statement lists no day
// still to come. A date that prints its year keeps it.
TEST(QIFParserTest, ADatePrintedWithoutYearIsNotAfterToday)
{
    // The read happens on 4 January 2021. "12/30" with 2021 assumed would lie ahead, so it moves
    // back to 2020; "01/04" is today itself and stays; with 2020 assumed, "12/30" is already past
    // and is not moved again. The last case lies ahead too, but its printed year rules out any
    // shift and leaves YearAssumed false.
    const struct {
        const char* date;
        int year;
        const char* read;
        bool yearAssumed;
    } cases[] = {
        {"12/30", 2021, "2020-12-30", true},
        {"01/04", 2021, "2021-01-04", true},
        {"12/30", 2020, "2020-12-30", true},
        {"12/30/2021", 2021, "2021-12-30", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " in " + std::to_string(c.year));
        const TQIFRead read =
            Read(QStringLiteral("!Type:Bank\nD%1\nT-1\n^").arg(QString::fromLatin1(c.date)),
                 {.today = DayValue(2021, 1, 4, 0), .year = c.year});
        ASSERT_EQ(read.transactions.size(), 1);
        const TParsedTransaction* t = read.transactions.first();
        EXPECT_EQ(DayValueToDate(t->Date()).toString(Qt::ISODate).toStdString(), c.read);
        EXPECT_EQ(t->YearAssumed(), c.yearAssumed);
    }
}

// The blank pads a one-digit day to two places. It is ignored for the date but kept in the raw
// text, and the two-digit year 89 is read as 1989.
TEST(QIFParserTest, SpacePaddedDatesAreRead)
{
    const TQIFRead read = Read(QStringLiteral("!Type:Bank\nD1/ 2/89\nT-1\n^"));
    ASSERT_EQ(read.transactions.size(), 1);
    EXPECT_EQ(read.transactions.first()->RawDate(), u"1/ 2/89");
    EXPECT_DOUBLE_EQ(read.transactions.first()->Date(), DayValue(1989, 1, 2));
}

// Without a header nothing tells the type, so name, raw type and type stay empty or none, where a
// "!Type:Bank" header would have supplied "Bank". Both records still have to land in the same
// account.
TEST(QIFParserTest, FileWithoutHeaderIsOneAccountNamedByTheFileOnly)
{
    const TQIFRead read = Read(QStringLiteral("D1/1/20\nT-1\n^\nD1/2/20\nT-2\n^"));
    ASSERT_EQ(read.transactions.size(), 2);
    const TParsedAccount* account = read.transactions.first()->Account();
    EXPECT_EQ(read.transactions.at(1)->Account(), account);
    EXPECT_TRUE(account->AccountName().isEmpty());
    EXPECT_TRUE(account->AccountRawType().isEmpty());
    EXPECT_EQ(account->AccountType(), TParsedAccount::kTypeNone);
    EXPECT_EQ(account->FileName(), u"export.qif");
}

// The three account blocks name candidates only. The type header that follows the last block goes
// on with "Visa Gold" and does not open another account called "CCard", and the two that never get
// a transaction are gone from the workspace after the read.
TEST(QIFParserTest, AccountListKeepsOnlyAccountsThatGetTransactions)
{
    const TQIFRead read = Read(QStringLiteral("!Option:AutoSwitch\n"
                                              "!Account\nNFirst\nTBank\n^\n"
                                              "!Account\nNSecond\nTCCard\n^\n"
                                              "!Clear:AutoSwitch\n"
                                              "!Account\nNVisa Gold\nTCCard\n^\n"
                                              "!Type:CCard\nD1/1/20\nT-1\n^"));
    ASSERT_EQ(read.transactions.size(), 1);
    const TParsedAccount* account = read.transactions.first()->Account();
    EXPECT_EQ(account->AccountName(), u"Visa Gold");
    EXPECT_EQ(account->AccountRawType(), u"CCard");
    EXPECT_EQ(account->AccountType(), TParsedAccount::kTypeCreditCard);
    ASSERT_EQ(read.workspace->Accounts().Accounts().size(), 1u);
    EXPECT_EQ(read.workspace->Accounts().Accounts().front().get(), account);
}

// The type given in the account block wins over a later header: "Oth A" makes an asset account,
// and "!Type:Bank" turns it neither into a chequing account nor into one named "Bank".
TEST(QIFParserTest, TypeHeaderDoesNotRetypeAnAccountFromTheList)
{
    const TQIFRead read =
        Read(QStringLiteral("!Account\nNSavings\nTOth A\n^\n!Type:Bank\nD1/1/20\nT5\n^"));
    ASSERT_EQ(read.transactions.size(), 1);
    const TParsedAccount* account = read.transactions.first()->Account();
    EXPECT_EQ(account->AccountName(), u"Savings");
    EXPECT_EQ(account->AccountType(), TParsedAccount::kTypeAsset);
}

// The count covers memorized records whether or not anyone receives them, so it can exceed the
// number of delivered items. They never go to the ordinary callback, and their account has the
// fixed file name "Memorized(Internal)" in place of the name of the file read.
TEST(QIFParserTest, MemorizedListWithoutCallbackIsCountedButNotDelivered)
{
    const QString text = QStringLiteral("!Type:Memorized\nT-50.00\nPJoe\nKC\n^\nT-1\nPAnn\n^");
    const TQIFRead without = Read(text, {.memorizedCallback = false});
    EXPECT_EQ(without.count, 2);
    EXPECT_TRUE(without.transactions.isEmpty());

    const TQIFRead with = Read(text);
    EXPECT_EQ(with.count, 2);
    EXPECT_TRUE(with.transactions.isEmpty());
    ASSERT_EQ(with.memorized.size(), 2);
    EXPECT_EQ(with.memorized.first()->TransType(), u"Check transaction");
    EXPECT_EQ(with.memorized.first()->Account()->FileName(), u"Memorized(Internal)");
}

// Tags have other meanings in a category list: D is a description, and a bare T marks the category
// as taxable. The "^" after Salary already opens a new record, so the end of the text hands over a
// third, nameless category with row 3; a receiver has to expect it. Categories do not add to the
// count.
TEST(QIFParserTest, CategoryListHandsOverEveryRecordAndATrailingEmptyOne)
{
    const TQIFRead read = Read(QStringLiteral("!Type:Cat\nNFood\nDGroceries\nE\nB120.50\n^\n"
                                              "NSalary\nI\nT\nRLine 7\n^"));
    ASSERT_EQ(read.categories.size(), 3);
    const TParsedCategory& food = *read.categories.at(0);
    EXPECT_EQ(food.Name, u"Food");
    EXPECT_EQ(food.Description, u"Groceries");
    EXPECT_EQ(food.CategoryType, u"E");
    EXPECT_DOUBLE_EQ(food.Budget, 120.5);
    EXPECT_EQ(food.Row, 1);
    const TParsedCategory& salary = *read.categories.at(1);
    EXPECT_EQ(salary.CategoryType, u"I");
    EXPECT_TRUE(salary.Tax);
    EXPECT_EQ(salary.TaxSchedule, u"Line 7");
    EXPECT_TRUE(read.categories.at(2)->Name.isEmpty());
    EXPECT_EQ(read.categories.at(2)->Row, 3);
    EXPECT_EQ(read.count, 0);
}

// The header closes the open category, so a missing "^" loses nothing. In contrast to a list that
// runs to the end of the text, no nameless category follows, because the next section has taken
// over.
TEST(QIFParserTest, CategoryRecordIsHandedOverWhenAnotherSectionStarts)
{
    const TQIFRead read = Read(QStringLiteral("!Type:Cat\nNFood\n!Type:Bank\nD1/1/20\nT-1\n^"));
    ASSERT_EQ(read.categories.size(), 1);
    EXPECT_EQ(read.categories.front()->Name, u"Food");
    EXPECT_EQ(read.transactions.size(), 1);
}

// The second record has no T line and takes "Stock" from the one before it, while its name and
// ticker are its own. IDs are numbered from 1 in file order. The lookup in capitals also shows
// that letter case does not matter when a security is searched by name.
TEST(QIFParserTest, SecurityTypeCarriesOverToTheNextRecord)
{
    const TQIFRead read =
        Read(QStringLiteral("!Type:Security\nNAcme Corp\nSACM\nTStock\n^\nNBeta Fund\nSBTF\n^"));
    const TSecurityRegistry& securities = read.workspace->Securities();
    ASSERT_EQ(securities.Count(), 2);
    const TSecurity* beta = securities.Find(QStringLiteral("BETA FUND"));
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->TypeID, u"Stock");
    EXPECT_EQ(beta->Ticker, u"BTF");
    EXPECT_EQ(beta->ID, u"2");
}

// The end of the text has to finish the open record just as "^" would: the splits are attached and
// the security is resolved by its name, which brings the ticker and ID from the list read earlier.
// For that, the security section must come before the transactions. A Buy already written as -30
// stays negative.
TEST(QIFParserTest, LastRecordWithoutCaretIsHandedOverWithSplitsAndSecurity)
{
    const TQIFRead read = Read(QStringLiteral("!Type:Security\nNAcme\nSACM\nTStock\n^\n"
                                              "!Type:Invst\nD1/1/20\nNBuy\nYAcme\nT-30\n"
                                              "Sone\n$-10\nStwo\n$-20"));
    ASSERT_EQ(read.count, 1);
    ASSERT_EQ(read.transactions.size(), 1);
    const TParsedTransaction* t = read.transactions.first();
    EXPECT_EQ(t->Split().size(), 2);
    EXPECT_EQ(t->Ticker(), u"ACM");
    EXPECT_EQ(t->SecurityID(), u"1");
    EXPECT_DOUBLE_EQ(t->Balance(), -30.0);
}

// A "^" or blank line with no field before it creates neither a transaction nor a count, and
// leaves no empty entry in the account. Only the record with D and T lines remains.
TEST(QIFParserTest, RecordsWithoutFieldsProduceNothing)
{
    const TQIFRead read = Read(QStringLiteral("!Type:Bank\n^\n^\n\n^\nD1/1/20\nT-1\n^\n\n"));
    EXPECT_EQ(read.count, 1);
    EXPECT_EQ(read.transactions.size(), 1);
    EXPECT_EQ(read.transactions.first()->Account()->Transactions().size(), 1);
}

TEST(QIFParserTest, ProgressIsReportedAroundEveryLine)
{
    const TQIFRead read = Read(QStringLiteral("!Type:Bank\nT-1\n^"));
    // Three lines give five calls: one before the reading, one for each line and one at the end.
    // The second number is still 0 at the "^" line, since the call comes before the record is
    // finished; the closing call then reports 1.
    const QList<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 1}};
    EXPECT_EQ(read.progress, expected);
}

TEST(QIFParserTest, ProgressAnsweringFalseStopsTheReading)
{
    const QString text = QStringLiteral("!Type:Bank\nD1/1/20\nT-1\n^\nD1/2/20\nT-2\n^");
    // Call 0 opens the reading, so call 1 belongs to the header line. Nothing has been read by
    // then, yet the closing call with mode 2 still comes.
    const TQIFRead atFirstLine = Read(text, {.stopAtProgressCall = 1});
    EXPECT_EQ(atFirstLine.count, 0);
    EXPECT_EQ(atFirstLine.progress.last(), std::make_pair(2, 0));
    EXPECT_TRUE(atFirstLine.workspace->Accounts().Accounts().empty());

    // Stopped in the middle of the second record: what was read is still finished.
    const TQIFRead midway = Read(text, {.stopAtProgressCall = 7});
    // Call 7 belongs to the last "^", after the date and amount of the second record were read.
    // That record is finished all the same, which makes the count 2 and not 1.
    EXPECT_EQ(midway.count, 2);
    EXPECT_EQ(midway.progress.last(), std::make_pair(2, 2));
}

// Lines of every kind in arbitrary order, as a damaged or hand-edited file may hold them: the
// reader must keep its records consistent and hand over only touched transactions.
TEST(QIFParserTest, ArbitraryLineOrderKeepsRecordsConsistent)
{
    // Several entries are ambiguous on purpose: "TBank" is a type inside an account block but an
    // unreadable amount in a record, and the S and N lines change meaning with the section too.
    // Adding or reordering entries changes the whole generated text.
    const QStringList vocabulary = {
        QStringLiteral("!Type:Bank"),
        QStringLiteral("!Type:Invst"),
        QStringLiteral("!Type:Cat"),
        QStringLiteral("!Type:Memorized"),
        QStringLiteral("!Type:Security"),
        QStringLiteral("!Type:Class"),
        QStringLiteral("!Account"),
        QStringLiteral("!Option:AutoSwitch"),
        QStringLiteral("!Clear:AutoSwitch"),
        QStringLiteral("^"),
        QStringLiteral("^D1/2/20"),
        QStringLiteral(""),
        QStringLiteral("D13/13/13"),
        QStringLiteral("T-1.5"),
        QStringLiteral("U3"),
        QStringLiteral("$2"),
        QStringLiteral("S[Cash]"),
        QStringLiteral("Esplit"),
        QStringLiteral("NBuy"),
        QStringLiteral("TBank"),
        QStringLiteral("CX"),
        QStringLiteral("MNote: x"),
        QStringLiteral("PPayee"),
        QStringLiteral("SSYM"),
        QStringLiteral("YSecurity"),
        QStringLiteral("KC"),
        QStringLiteral("XA"),
        QStringLiteral("\"\""),
    };
    // A fixed seed makes each run produce the same 5000 lines, so a failure can be repeated.
    quint32 seed = 12345;
    QStringList lines;
    for (int i = 0; i < 5000; ++i) {
        // The multiplication wraps around at 32 bits, which is defined for unsigned values. The
        // lowest bits of such a sequence repeat quickly, so the index is taken after shifting 8 of
        // them away.
        seed = seed * 1664525u + 1013904223u;
        lines.append(vocabulary.at((seed >> 8) % vocabulary.size()));
    }
    const TQIFRead read = Read(lines.join(u'\n'));
    // Guards the loops below: if hardly any transaction came out, their checks would pass without
    // testing much.
    EXPECT_GT(read.transactions.size(), 20);
    // Both kinds of transactions share one count, so each counted record must have been delivered
    // to exactly one of the two callbacks.
    EXPECT_EQ(read.count, read.transactions.size() + read.memorized.size());
    for (const TParsedTransaction* t : read.transactions + read.memorized) {
        EXPECT_TRUE(t->isTouched());
        ASSERT_NE(t->Account(), nullptr);
        EXPECT_TRUE(t->Account()->Transactions().contains(t));
        for (const TParsedTransaction* part : t->Split())
            EXPECT_TRUE(part->SplitPart());
    }
    for (const auto& account : read.workspace->Accounts().Accounts())
        EXPECT_TRUE(account->HasTransactions());
}

// The two uses of "!Account" differ. Between the option and clear lines it is only a list, after
// which records go on in the account that was open before. On its own it switches the account,
// even without a type header behind it. Of the four accounts only the two with transactions
// remain.
TEST(QIFParserTest, RecordsAfterAnAccountListOrAnAccountBlockAreRead)
{
    const TQIFRead read = Read(QStringLiteral(
        "!Type:Bank\nD1/2/2020\nT-1\n^\n!Option:AutoSwitch\n!Account\nNSavings\nTBank\n^\n"
        "NCard\nTCCard\n^\n!Clear:AutoSwitch\nD1/3/2020\nT-2\n^\n!Account\nNOther\nTBank\n^\n"
        "D1/4/2020\nT-3\n^"));
    ASSERT_EQ(read.transactions.size(), 3);
    // After the list, the account read before it goes on.
    EXPECT_EQ(read.transactions.at(1)->Account(), read.transactions.at(0)->Account());
    EXPECT_EQ(read.transactions.at(2)->AccountName(), u"Other");
    EXPECT_DOUBLE_EQ(read.transactions.at(2)->Amount(), -3);
    EXPECT_EQ(read.workspace->Accounts().Accounts().size(), 2);
}

TEST(QIFParserTest, InvestmentCashIsSignedByTheAction)
{
    const TQIFRead read = Read(QStringLiteral(
        "!Type:Invst\nD1/2/2020\nNBuy\nYACME\nI10\nQ7\nT70.00\n^\nD1/3/2020\nNXOut\nT300\n^\n"
        "D1/4/2020\nNMiscExp\nT14\n^\nD1/5/2020\nNDiv\nT5\n^\nD1/6/2020\nNBuyX\nT50\n^\n"
        "D1/7/2020\nNCash\nT-8\n^"));
    ASSERT_EQ(read.transactions.size(), 6);
    // The action decides the sign of an unsigned total: Buy turns 70 into -70, Div leaves 5
    // positive, and BuyX moves no cash in this account, hence 0. Cash keeps the sign it was
    // written with.
    const double cash[] = {-70, -300, -14, 5, 0, -8};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(read.transactions.at(i)->Amount(), cash[i]);
    }
    // The sum of the signed amounts: -70 - 300 - 14 + 5 + 0 - 8 = -387.
    EXPECT_DOUBLE_EQ(read.transactions.last()->Account()->Balance(), -387);
    EXPECT_EQ(read.notes.Kept(),
              QStringList({"line 2: 6 investment records are written as the cash they move, 1 "
                           "of them as 0.00 (securities, shares and prices are not converted)"}));
}

TEST(QIFParserTest, SplitsAndRowsBeyondTheLimitsAreLeftOutAndTold)
{
    QString record = QStringLiteral("!Type:Bank\nD1/2/2020\nT-5001\n");
    for (int i = 0; i < 5001; ++i)
        record += QStringLiteral("SFood\n$-1\n");
    const TQIFRead read = Read(record + u'^');
    ASSERT_EQ(read.transactions.size(), 1);
    EXPECT_EQ(read.transactions.first()->Split().size(), 5000);
    ASSERT_EQ(read.notes.Count(), 2);
    EXPECT_EQ(read.notes.Kept().first(),
              u"line 10004: more splits than are kept (5000 in one record, 250000 in all); the "
              u"rest of the record's splits are left out");
}

TEST(QIFParserTest, ReadingStopsAtTheMostRowsAndSaysSo)
{
    QString records = QStringLiteral("!Type:Bank\n");
    for (int i = 0; i < 250001; ++i)
        records += QStringLiteral("D1/2/2020\nT-1\n^\n");
    const TQIFRead read = Read(records);
    EXPECT_EQ(read.transactions.size(), 250000);
    EXPECT_EQ(read.notes.Kept(),
              QStringList({"line 750002: more than 250000 transactions and splits (the rest of "
                           "the file is not read)"}));
}

// A value that does not read as written keeps the reading rules (0.00, today's date, the splits)
// and is told with its line and text. Line 1 is "!Type:Bank".
struct TQIFNoteCase {
    // Becomes part of the test's name, so it has to be unique in the table and consist of letters
    // and digits; GoogleTest rejects spaces and punctuation there.
    const char* name;
    const char* records;
    double amount; // of the last transaction
    // Two fallbacks differ here. Text that is no date at all, even an empty one, gives the today
    // value passed to the read. A day that does not exist, or a record without a D line, gives 0,
    // although the note says the same in both cases.
    double date;   // of the last transaction
    // The full list in order of appearance. An empty list is a check too: the read must then
    // produce no note at all.
    QStringList notes;
};

// GoogleTest finds this overload through the namespace of the argument, so it must stay beside the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const TQIFNoteCase& c, std::ostream* os)
{
    *os << c.name;
}

class QIFValueNoteTest : public testing::TestWithParam<TQIFNoteCase> {};

TEST_P(QIFValueNoteTest, ReadsByTheRulesAndSaysWhereAValueChanged)
{
    const TQIFNoteCase& c = GetParam();
    const TQIFRead read = Read(QStringLiteral("!Type:Bank\n") + QString::fromUtf8(c.records),
                               {.today = DayValue(2024, 3, 5, 0)});
    ASSERT_FALSE(read.transactions.isEmpty());
    const TParsedTransaction* t = read.transactions.last();
    EXPECT_DOUBLE_EQ(t->Amount(), c.amount);
    EXPECT_DOUBLE_EQ(t->Date(), c.date);
    EXPECT_EQ(read.notes.Kept(), c.notes);
    // Compared separately from the kept texts, so that a note which was counted but not kept would
    // also be noticed.
    EXPECT_EQ(read.notes.Count(), c.notes.size());
}

// "6/1/94" is read month first, so this is 1 June 1994 at the default 13:00.
const double kJune1 = DayValue(1994, 6, 1);

INSTANTIATE_TEST_SUITE_P(
    Values, QIFValueNoteTest,
    testing::Values(
        TQIFNoteCase{"Plain", "D6/1/94\nT-1,234.56\n^", -1234.56, kJune1, {}},
        TQIFNoteCase{"Exponent",
                     "D6/1/94\nT1e3\n^",
                     0,
                     kJune1,
                     {"line 3: amount \"1e3\" could not be read (0.00 used)"}},
        TQIFNoteCase{"NotANumber",
                     "D6/1/94\nTNaN\n^",
                     0,
                     kJune1,
                     {"line 3: amount \"NaN\" could not be read (0.00 used)"}},
        TQIFNoteCase{"ReferenceSized",
                     "D6/1/94\nT12345678901234.56\n^",
                     0,
                     kJune1,
                     {"line 3: amount \"12345678901234.56\" could not be read (0.00 used)"}},
        TQIFNoteCase{"ThirtyDigits",
                     "D6/1/94\nT123456789012345678901234567890\n^",
                     0,
                     kJune1,
                     {"line 3: amount \"123456789012345678901234567890\" could not be read "
                      "(0.00 used)"}},
        TQIFNoteCase{"DoubleMinus",
                     "D6/1/94\nT--5\n^",
                     5,
                     kJune1,
                     {"line 3: amount \"--5\" was read as 5.00"}},
        TQIFNoteCase{"BeyondAnInteger",
                     "D6/1/94\nT-9223372036854775809\n^",
                     -9223372036854775808.0,
                     kJune1,
                     {"line 3: amount \"-9223372036854775809\" has more digits than are kept "
                      "(-9223372036854779904.00 used)"}},
        // A 29 February the year lacks is no date; the writer puts today's in its place.
        TQIFNoteCase{"NoSuchDay",
                     "D02/29/2023\nT-1\n^",
                     -1,
                     0,
                     {"line 2: date \"02/29/2023\" is not a valid date (today's date used)"}},
        TQIFNoteCase{"NoSuchDayWithoutSeparators",
                     "D20230229\nT-1\n^",
                     -1,
                     0,
                     {"line 2: date \"20230229\" is not a valid date (today's date used)"}},
        TQIFNoteCase{"EmptyDate",
                     "D\nT-1\n^",
                     -1,
                     DayValue(2024, 3, 5, 0),
                     {"line 2: date \"\" is not a valid date (today's date used)"}},
        TQIFNoteCase{"NoDateLine",
                     "D6/1/94\nT-1\n^\nPShop\nT-2\n^",
                     -2,
                     0,
                     {"line 5: the record has no date (today's date used)"}},
        TQIFNoteCase{"SplitsThatDoNotAddUp",
                     "D6/1/94\nT-10.00\nSFood\n$-3.00\nSRent\n$-400.00\n^",
                     -10,
                     kJune1,
                     {"line 3: total \"-10.00\" is not the -403.00 its splits add up to"}},
        TQIFNoteCase{"SplitsThatAddUp",
                     "D6/1/94\nT-403\nSFood\n$-3.00\nSRent\n$-400.00\n^",
                     -403,
                     kJune1,
                     {}},
        TQIFNoteCase{"SecondDateStartsTheNextRecord",
                     "D6/1/94\nT-1\nD6/2/94\nT-2\n^",
                     -2,
                     DayValue(1994, 6, 2),
                     {"line 4: a second date in one record; is a ^ missing? (read as the start "
                      "of the next record)"}},
        TQIFNoteCase{"SecondAmountStartsTheNextRecord",
                     "D6/1/94\nT-1\nT-2\n^",
                     -2,
                     0,
                     {"line 4: a second amount in one record; is a ^ missing? (read as the "
                      "start of the next record)",
                      "line 4: the record has no date (today's date used)"}},
        TQIFNoteCase{"DateOfASplitIsNotTheRecords",
                     "D6/1/94\nT-3\nSFood\nD6/5/94\n$-3\n^",
                     -3,
                     kJune1,
                     {"line 5: date \"6/5/94\" of a split is not written (the record's date is)"}},
        TQIFNoteCase{"CreditMark",
                     "D6/1/94\nT5 CR\n^",
                     5,
                     kJune1,
                     {"line 3: amount \"5 CR\" was read as 5.00"}},
        TQIFNoteCase{"DebitMark",
                     "D6/1/94\nT5DR\n^",
                     -5,
                     kJune1,
                     {"line 3: amount \"5DR\" was read as -5.00"}},
        TQIFNoteCase{"CheckNumberLongerThanOFXTakes",
                     "D6/1/94\nT-1\nN1234567890123\n^",
                     -1,
                     kJune1,
                     {"line 4: check number \"1234567890123\" is longer than the 12 characters "
                      "OFX takes (written whole as the reference)"}},
        TQIFNoteCase{"YearOne",
                     "D01/02/0001\nT-1\n^",
                     -1,
                     DayValue(2001, 1, 2),
                     {"line 2: date \"01/02/0001\" has an unlikely year (read as 2001-01-02)"}},
        TQIFNoteCase{"YearTwentyOne",
                     "D01/05/0021\nT-1\n^",
                     -1,
                     DayValue(2021, 1, 5),
                     {"line 2: date \"01/05/0021\" has an unlikely year (read as 2021-01-05)"}},
        // "^D..." is made two lines; the lines after it keep their numbers in the file.
        TQIFNoteCase{"LinesAfterACaretWithText",
                     "D6/1/94\nT-1\n^D6/1/94\nT-2\n^D6/1/94\nSFood\n$x\nTy\n^",
                     0,
                     kJune1,
                     {"line 8: split amount \"x\" could not be read (0.00 used)",
                      "line 9: amount \"y\" could not be read (0.00 used)"}}),
    [](const testing::TestParamInfo<TQIFNoteCase>& p) { return std::string(p.param.name); });

// One input line with the four pieces expected from it. The full value is everything after the
// tag; the sub-tag and value divide that text further, so the full value is the one to use where a
// colon belongs to the text.
struct TTagCase {
    const char* line;
    const char* tag;
    const char* subTag;
    const char* value;
    const char* fullValue;
};

// Prints the input line in quotes, which makes blanks at its ends visible in the test output.
void PrintTo(const TTagCase& c, std::ostream* os)
{
    *os << '"' << c.line << '"';
}

class QIFTagValueTest : public testing::TestWithParam<TTagCase> {};

TEST_P(QIFTagValueTest, SplitsTheLine)
{
    const TTagCase& c = GetParam();
    const TQIFTagValue tv = TQIFTagValue::Parse(QString::fromUtf8(c.line));
    EXPECT_EQ(tv.Tag, QString::fromUtf8(c.tag));
    EXPECT_EQ(tv.SubTag, QString::fromUtf8(c.subTag));
    EXPECT_EQ(tv.Value, QString::fromUtf8(c.value));
    EXPECT_EQ(tv.FullValue, QString::fromUtf8(c.fullValue));
}

// Only some tags have a sub-tag: "MRef: 12: x" is cut at its first colon, leaving "12: x", while
// "PA: B" stays whole because a payee may contain a colon. KC and XA are tags of two letters.
// Blanks at the ends and enclosing quotes are dropped, even a single opening quote. The suite has
// no name function, so cases are numbered, and inserting one shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, QIFTagValueTest,
    testing::Values(TTagCase{"", "", "", "", ""}, TTagCase{"  PShop  ", "P", "", "Shop", "Shop"},
                    TTagCase{"!Type: Bank ", "!", "Type", "Bank", "Type: Bank"},
                    TTagCase{"!Account", "!", "", "Account", "Account"},
                    TTagCase{"MRef: 12: x", "M", "Ref", "12: x", "Ref: 12: x"},
                    TTagCase{"PA: B", "P", "", "A: B", "A: B"}, TTagCase{"KC", "KC", "", "", ""},
                    TTagCase{"XAline two", "XA", "", "line two", "line two"},
                    TTagCase{"\"D01/02/2018\"", "D", "", "01/02/2018", "01/02/2018"},
                    TTagCase{"\"PQuote", "P", "", "Quote", "Quote"},
                    TTagCase{"^", "^", "", "", ""}));

} // namespace
