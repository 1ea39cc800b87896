// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/mapping/AccountMappingMemory.h"
#include "app/mapping/TextMappings.h"
#include "app/settings/Storage.h"
#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// Checks the text mapping tables and the memory of account choices through their public calls. The
// map cases each run on a new TMappingTable, built from row texts and asked for one value.
// TTextMappings is then tested as a set of three tables: applied to transactions, filled from
// loaded ones, and passed through a TStorage. Edits to a single table follow. Last comes
// TAccountMappingMemory, where choices made on one account are handed to another by ApplyTo, so a
// choice has to be stored before ApplyTo can pass it on.
struct MapCase {
    const char* rows; // "input=output" texts separated by "|"
    const char* input;
    const char* defaultValue;
    const char* expected;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// MapCase. Without it a failing case would be printed as raw bytes instead of its rows and texts.
void PrintTo(const MapCase& c, std::ostream* os)
{
    *os << '[' << c.rows << "] " << c.input << " (default " << c.defaultValue << ") -> "
        << c.expected;
}

class MapValueTest : public testing::TestWithParam<MapCase> {};

// For the star forms the input only tells where the key stands, and the cut is made in the
// default. The plain form replaces the key inside the input instead. When no row matches, the
// default comes back unchanged.
TEST_P(MapValueTest, StarFormsCutAtThePositionFoundInTheInput)
{
    const MapCase& c = GetParam();
    TMappingTable table;
    // The bar separates rows here, so a row text in these cases cannot contain one. Spaces around
    // a key survive the split and are left for the table to ignore. Decoding as UTF-8 matters for
    // the cases with letters outside ASCII.
    table.FromStrings(QString::fromUtf8(c.rows).split(u'|'));
    EXPECT_EQ(table.MapValue(QString::fromUtf8(c.input), QString::fromUtf8(c.defaultValue)),
              QString::fromUtf8(c.expected));
}

// AMAZON* keeps what stands before the key: in "XX AMAZON" it starts at 3, so "Household:Misc"
// gives "Hou" plus "Shopping". *AMAZON keeps what follows: the key ends at 6, which leaves
// "old:Misc" after "Shopping". The position may lie past the end of the default: with the key at
// 13 and "Misc" only 4 long, all of "Misc" stays. In the case of four rows the first two are
// skipped, SHOP gives "AMAZON Store", and the later AMAZON row is not applied on top of that.
INSTANTIATE_TEST_SUITE_P(
    Rows, MapValueTest,
    testing::Values(
        // The four forms on the payee editor, where input and default are the payee.
        MapCase{"AMAZON=Amazon", "AMAZON MKTPLACE PMTS", "AMAZON MKTPLACE PMTS",
                "Amazon MKTPLACE PMTS"},
        MapCase{"amazon=Amazon", "Pay amazon mktplace", "Pay amazon mktplace",
                "Pay Amazon mktplace"},
        MapCase{"*AMAZON*=Amazon", "AMAZON MKTPLACE PMTS", "AMAZON MKTPLACE PMTS", "Amazon"},
        MapCase{"AMAZON*=Amazon", "XX AMAZON MKTP", "XX AMAZON MKTP", "XX Amazon"},
        MapCase{"*AMAZON=Amazon", "XX AMAZON MKTP", "XX AMAZON MKTP", "Amazon MKTP"},
        MapCase{"  amazon*  =Amazon", "xx amazon mktp", "xx amazon mktp", "xx Amazon"},
        // A bare star, or two, matches everything.
        MapCase{"*=Misc", "ANYTHING", "ANYTHING", "Misc"},
        MapCase{"**=Misc", "", "default", "Misc"},
        // Rows without output or input never map; the first matching row wins.
        MapCase{"AMAZON=|   =Shop|SHOP=Store|AMAZON=Amazon", "AMAZON SHOP", "d", "AMAZON Store"},
        MapCase{"NETFLIX=Films", "AMAZON", "default", "default"},
        // In the category editors the default is another text: the star forms cut it where the
        // key stood in the input, and the plain form still rewrites the input.
        MapCase{"AMAZON*=Shopping", "XX AMAZON", "Household:Misc", "HouShopping"},
        MapCase{"*AMAZON=Shopping", "AMAZON", "Household:Misc", "Shoppingold:Misc"},
        MapCase{"*AMAZON*=Shopping", "XX AMAZON", "Household:Misc", "Shopping"},
        MapCase{"AMAZON=Shopping", "XX AMAZON MKTP", "Household", "XX Shopping MKTP"},
        MapCase{"AMAZON*=Shopping", "XXXXXXXXXXXX AMAZON", "Misc", "MiscShopping"}));

// Letters whose capitals are longer ("ß" is "SS", "ŉ" is "ʼN", "ﬁ" is "FI") or whose small form
// is ("İ" is "i̇"): the cut falls where the key stands in the text itself, and keys holding such
// letters still match them in another case.
INSTANTIATE_TEST_SUITE_P(
    LettersChangingLength, MapValueTest,
    testing::Values(
        MapCase{"AMAZON=AMZ", "Straße Amazon Kauf", "Straße Amazon Kauf", "Straße AMZ Kauf"},
        MapCase{"TESCO*=Tesco", "Großmarkt TESCO 12", "Großmarkt TESCO 12", "Großmarkt Tesco"},
        MapCase{"*TESCO=Tesco", "ŉ ŉ TESCO ŉ 12", "ŉ ŉ TESCO ŉ 12", "Tesco ŉ 12"},
        MapCase{"AMAZON=AMZ", "ﬁrst ﬃ amazon ﬂ", "ﬁrst ﬃ amazon ﬂ", "ﬁrst ﬃ AMZ ﬂ"},
        MapCase{"SHOP*=Shop", "İzmir ı SHOP 3", "İzmir ı SHOP 3", "İzmir ı Shop"},
        MapCase{"AMAZON*=Shopping", "ßß AMAZON", "Household:Misc", "HouShopping"},
        MapCase{"*AMAZON=Shopping", "ﬁ AMAZON", "Household:Misc", "Shoppingd:Misc"},
        MapCase{"STRAẞE=Street", "Straße 5", "Straße 5", "Street 5"},
        MapCase{"*ﬁ*=Ligature", "oﬁce", "oﬁce", "Ligature"},
        MapCase{"İSTANBUL*=Istanbul", "İstanbul 3", "İstanbul 3", "Istanbul"},
        MapCase{"ΟΔΟΣ*=Street", "Οδος 5", "Οδος 5", "Street"},
        MapCase{"*𐐨𐐩*=Deseret", "x 𐐀𐐁 y", "x 𐐀𐐁 y", "Deseret"},
        // Folding matches one letter with one letter: "SS" is not "ß", nor "FI" "ﬁ".
        MapCase{"STRASSE=Street", "Straße 5", "Straße 5", "Straße 5"},
        MapCase{"FI*=Fi", "ﬁ", "ﬁ", "ﬁ"}));

// The payee is looked up in two tables, once for the mapped payee and once for a category, while
// the raw category is looked up in the third. "Food" finds the row FOOD because case is ignored.
// "BAKERY" and "Bread" match nothing, so both raw texts come through as the mapped ones.
TEST(TextMappingsTest, RowsGetPayeeAndCategoryFromTheThreeTables)
{
    TTextMappings mappings;
    mappings.PayeeMapping.FromStrings({QStringLiteral("*AMAZON*=Amazon")});
    mappings.PayeeCategoryMapping.FromStrings({QStringLiteral("*AMAZON*=Shopping")});
    mappings.CategoryMapping.FromStrings({QStringLiteral("FOOD=Groceries")});

    struct Case {
        const char* payee;
        const char* category;
        const char* mappedPayee;
        const char* mappedCategory;
    };
    // AMAZON: the category editor has no row for "Misc", so the payee-category result stands.
    for (const Case& c : {Case{"AMAZON MKTP", "Misc", "Amazon", "Shopping"},
                          Case{"CORNER SHOP", "Food", "CORNER SHOP", "Groceries"},
                          Case{"BAKERY", "Bread", "BAKERY", "Bread"}}) {
        SCOPED_TRACE(c.payee);
        TParsedTransaction t;
        t.SetPayee(QString::fromUtf8(c.payee));
        t.SetRawCategory(QString::fromUtf8(c.category));
        mappings.Apply(&t);
        EXPECT_EQ(t.MappedPayee(), QString::fromUtf8(c.mappedPayee));
        EXPECT_EQ(t.MappedCategory(), QString::fromUtf8(c.mappedCategory));
    }
}

// A row counts as complete only with both an input and an output, so "A=", "=c" and "D", which has
// no equals sign, are all dropped.
TEST(TextMappingsTest, CleanupKeepsCompleteRowsAndOneEmptyRowAtLeast)
{
    TMappingTable table;
    table.FromStrings(
        {QStringLiteral("A="), QStringLiteral("B=b"), QStringLiteral("=c"), QStringLiteral("D")});
    table.MappingCleanup();
    EXPECT_EQ(table.ToStrings(), QStringList({QStringLiteral("B=b")}));

    table.FromStrings({QStringLiteral("A="), QStringLiteral("=c")});
    table.MappingCleanup();
    // Stops the test here on a wrong size, because first() below must not be called on an empty
    // list.
    ASSERT_EQ(table.Rows().size(), 1);
    EXPECT_TRUE(table.Rows().first().Input.isEmpty() && table.Rows().first().Output.isEmpty());
    EXPECT_TRUE(table.ToStrings().isEmpty()) << "an empty row is no mapping to store";

    // A table that starts without rows stays that way: the single empty row appears when cleanup
    // has dropped everything, not whenever the table is empty.
    table.FromStrings({});
    table.MappingCleanup();
    EXPECT_TRUE(table.Rows().isEmpty());
}

// Filling keeps the stored rows that have an output, drops "OLD=", and adds the loaded texts that
// have no row yet, with an empty output to be filled in. The new rows come after the stored ones,
// sorted without regard to case: "apple" stands before "Bakery", which a plain comparison of
// character codes would reverse.
TEST(TextMappingsTest, LoadedPayeesAndCategoriesFollowTheStoredRows)
{
    TTextMappings mappings;
    mappings.PayeeMapping.FromStrings({QStringLiteral("ZOO=Zoo"), QStringLiteral("OLD=")});
    mappings.PayeeCategoryMapping.FromStrings({QStringLiteral("bakery=Food")});

    TTransactionList loaded;
    // "apple" and "Apple" must end up as one row, spelled as first loaded, and the empty payee
    // must add none. "Bakery" is already covered by the stored "bakery=Food" in the payee-category
    // table, so it is new only in the payee table.
    for (const char* payee : {"ZOO", "Bakery", "", "apple", "Apple"}) {
        loaded.push_back(std::make_unique<TParsedTransaction>());
        loaded.back()->SetPayee(QString::fromUtf8(payee));
    }
    // Only this transaction has a category, so the category table gets the single row "Fun=" and
    // nothing for the empty ones.
    loaded.front()->SetRawCategory(QStringLiteral("Fun"));

    mappings.FillPayeeCategoryMapping(loaded);
    EXPECT_EQ(mappings.PayeeMapping.ToStrings(),
              QStringList({QStringLiteral("ZOO=Zoo"), QStringLiteral("apple="),
                           QStringLiteral("Bakery=")}));
    EXPECT_EQ(mappings.PayeeCategoryMapping.ToStrings(),
              QStringList({QStringLiteral("bakery=Food"), QStringLiteral("apple="),
                           QStringLiteral("ZOO=")}));
    EXPECT_EQ(mappings.CategoryMapping.ToStrings(), QStringList({QStringLiteral("Fun=")}));
}

TEST(TextMappingsTest, StoredCleanAndReadBack)
{
    // Declared before the storage, so the folder outlives the object that uses a file in it.
    QTemporaryDir dir;
    TStorage storage;
    storage.AssignFile(dir.filePath(QStringLiteral("Fintrove.ini")));
    TTextMappings mappings;
    // Only the first equals sign splits a row: "A*=x=y" has the input "A*" and the output "x=y".
    // "NEW=" has no output and must not come back after loading.
    mappings.PayeeMapping.FromStrings({QStringLiteral("A*=x=y"), QStringLiteral("NEW=")});
    mappings.CategoryMapping.FromStrings({QStringLiteral("C=D")});
    mappings.Save(storage);

    // A second object makes sure that the rows come out of the storage and not from the tables
    // that were saved.
    TTextMappings read;
    read.Load(storage);
    EXPECT_EQ(read.PayeeMapping.ToStrings(), QStringList({QStringLiteral("A*=x=y")}));
    EXPECT_EQ(read.PayeeMapping.Rows().first().Output, u"x=y");
    EXPECT_TRUE(read.PayeeCategoryMapping.Rows().isEmpty());
    EXPECT_EQ(read.CategoryMapping.ToStrings(), QStringList({QStringLiteral("C=D")}));
    // The payee-category table had no rows, and saving it leaves no value behind, not even an
    // empty one.
    EXPECT_FALSE(storage.ValueStored(QStringLiteral("payeecategorymapping")));
}

// SetInput compares the trimmed text with the other rows, ignoring case, and on a clash returns
// the index of that row and changes nothing. The edited row itself is left out of the comparison,
// so " amazon " may replace "AMAZON" in row 0. An accepted text is stored trimmed, while the
// untouched "  zoo " keeps its spaces. The star belongs to the key, so "SHOP" and "SHOP*" can
// stand side by side.
TEST(MappingTableTest, EditedInputsStayUniqueIgnoringCaseAndSpaces)
{
    struct Case {
        qsizetype row;
        const char* input;
        qsizetype clash; // -1 when the input is set
        const char* rowsAfter;
    };
    const char* rows = "AMAZON=Amazon|  zoo =Zoo|=|SHOP*=Store";
    for (const Case& c : {
             Case{2, "amazon", 0, rows},
             Case{2, " ZOO", 1, rows},
             Case{0, "Amazon*", -1, "Amazon*=Amazon|  zoo =Zoo|=|SHOP*=Store"},
             Case{0, " amazon ", -1, "amazon=Amazon|  zoo =Zoo|=|SHOP*=Store"},
             Case{2, "  SHOP ", -1, "AMAZON=Amazon|  zoo =Zoo|SHOP=|SHOP*=Store"},
             // A row may be emptied, though another row has no input either.
             Case{0, "  ", -1, "=Amazon|  zoo =Zoo|=|SHOP*=Store"},
         }) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " <- '" << c.input << "'");
        TMappingTable table;
        table.FromStrings(QString::fromUtf8(rows).split(u'|'));
        EXPECT_EQ(table.SetInput(c.row, QString::fromUtf8(c.input)), c.clash);
        // The rows are joined by hand because ToStrings leaves out a row with neither input nor
        // output, and the expected texts include the "=" of row 2.
        QStringList after;
        for (const TMappingRow& row : table.Rows())
            after.append(row.Input + u'=' + row.Output);
        EXPECT_EQ(after.join(u'|'), QString::fromUtf8(c.rowsAfter));
    }
}

// Values are mapped before and between the edits on purpose. A table that kept something prepared
// from an earlier lookup would then still answer with the old row.
TEST(MappingTableTest, EditsInPlaceTakeEffectAtTheNextMapping)
{
    TMappingTable table;
    table.FromStrings({QStringLiteral("SHOP=Store")});
    EXPECT_EQ(table.MapValue(QStringLiteral("SHOP"), QStringLiteral("d")), u"Store");

    table.SetOutput(0, QStringLiteral("Market"));
    EXPECT_EQ(table.MapValue(QStringLiteral("SHOP"), QStringLiteral("d")), u"Market");
    table.SetInput(0, QStringLiteral("*SHOP*"));
    // The new star form replaces the whole default with "Market". Under the plain key the answer
    // would have been "MY Market 1".
    EXPECT_EQ(table.MapValue(QStringLiteral("MY SHOP 1"), QStringLiteral("d")), u"Market");

    table.AppendEmptyRow();
    table.SetInput(1, QStringLiteral("BAKERY*"));
    EXPECT_EQ(table.MapValue(QStringLiteral("BAKERY 1"), QStringLiteral("d")), u"d")
        << "a row without output maps nothing";
    table.SetOutput(1, QStringLiteral("Bread"));
    EXPECT_EQ(table.MapValue(QStringLiteral("BAKERY 1"), QStringLiteral("d")), u"Bread");
}

class AccountMappingMemoryTest : public testing::Test {
protected:
    // Makes an account on which nothing has been chosen yet: the target number equals its own, and
    // the target type is CHECKING whatever the raw type. Position 0 gives the number 10000001,
    // position 1 gives 10000002.
    TParsedAccount* Account(const QString& rawType, int position)
    {
        TParsedAccount* A = m_accounts.Add(QStringLiteral("a.ofx"));
        A->SetAccountRawType(rawType);
        A->SetAccountType(TParsedAccount::GetAccountType(rawType));
        A->SetOrderID(position);
        A->SetAccountID(QString::number(10000001 + position));
        A->SetTargetAccountID(A->AccountID());
        A->SetTargetAccountRawType(QStringLiteral("CHECKING"));
        return A;
    }

    TAccountRegistry m_accounts;
    TAccountMappingMemory m_memory;
};

// A number is remembered under "A", the account type and the position, a type under "T" and the
// position alone. That is why the credit card at position 0 takes SAVINGS but not 555-1. The raw
// type CHECKING is stored as CHEQUING in the key, so both spellings find the same entry.
TEST_F(AccountMappingMemoryTest, ChoicesAreRememberedByPositionAndAccountType)
{
    TParsedAccount* checking = Account(QStringLiteral("CHECKING"), 0);
    m_memory.MappingAccountChange(checking, QStringLiteral("  555-1 "));
    m_memory.MappingAccountTypeChange(checking, QStringLiteral("SAVINGS"));
    EXPECT_EQ(checking->TargetAccountID(), u"555-1");
    EXPECT_EQ(checking->TargetAccountRawType(), u"SAVINGS");
    EXPECT_EQ(m_memory.MemorizedAccountMapping(),
              QStringList({QStringLiteral("ACHEQUING0=555-1"), QStringLiteral("T0=SAVINGS")}));

    // The next load: the same kind of account at the same position takes the choices.
    TParsedAccount* again = Account(QStringLiteral("CHEQUING"), 0);
    m_memory.ApplyTo(again);
    EXPECT_EQ(again->TargetAccountID(), u"555-1");
    // ApplyTo changes the targets only; the number read for the account stays as it was.
    EXPECT_EQ(again->AccountID(), u"10000001");
    EXPECT_EQ(again->TargetAccountRawType(), u"SAVINGS");

    // Another type at that position keeps its number but takes the type; another position
    // takes nothing.
    TParsedAccount* card = Account(QStringLiteral("CREDITCARD"), 0);
    m_memory.ApplyTo(card);
    EXPECT_EQ(card->TargetAccountID(), u"10000001");
    EXPECT_EQ(card->TargetAccountRawType(), u"SAVINGS");
    TParsedAccount* second = Account(QStringLiteral("CHECKING"), 1);
    m_memory.ApplyTo(second);
    EXPECT_EQ(second->TargetAccountID(), u"10000002");
    EXPECT_EQ(second->TargetAccountRawType(), u"CHECKING");
}

// ASSET is not among the types that can be chosen, so the first account keeps its CHECKING target.
// "creditcard" is accepted in lower case and set as CREDITCARD.
TEST_F(AccountMappingMemoryTest, UnofferedTypesAreIgnoredAndEmptyNumbersForgotten)
{
    m_memory.SetEntry(QStringLiteral("T0"), QStringLiteral("ASSET"));
    m_memory.SetEntry(QStringLiteral("T1"), QStringLiteral("creditcard"));
    TParsedAccount* first = Account(QStringLiteral("INVESTMENT"), 0);
    TParsedAccount* second = Account(QStringLiteral("CHECKING"), 1);
    m_memory.ApplyTo(first);
    m_memory.ApplyTo(second);
    EXPECT_EQ(first->TargetAccountRawType(), u"CHECKING");
    EXPECT_EQ(second->TargetAccountRawType(), u"CREDITCARD");

    // The number is stored first so that the blank one has something to remove. Blank input clears
    // both the remembered entry and the account's target.
    m_memory.MappingAccountChange(first, QStringLiteral("777"));
    m_memory.MappingAccountChange(first, QStringLiteral("   "));
    EXPECT_TRUE(m_memory.Entry(QStringLiteral("AINVESTMENT0")).isEmpty());
    EXPECT_TRUE(first->TargetAccountID().isEmpty());
}

TEST_F(AccountMappingMemoryTest, TenMostRecentNumbersAreOffered)
{
    QList<TParsedAccount*> accounts;
    for (int i = 0; i < 3; ++i)
        accounts.append(Account(QStringLiteral("CHECKING"), i));
    accounts[0]->SetTargetAccountID(QStringLiteral("A1"));
    accounts[2]->SetTargetAccountID(QString()); // nothing typed
    m_memory.MemorizeAccountMapping(accounts);
    EXPECT_EQ(m_memory.MemorizedAccounts(), QStringList({QStringLiteral("A1")}))
        << "own numbers and empty ones are not remembered";

    // A2 to A11 join A1, which makes eleven numbers, so A1 falls off the end and the list runs
    // from A11 down to A2.
    for (int n = 2; n <= 11; ++n) {
        accounts[0]->SetTargetAccountID(QStringLiteral("A%1").arg(n));
        m_memory.MemorizeAccountMapping(accounts);
    }
    // "a5" equals the remembered A5 when case is ignored, so it neither moves nor adds an entry.
    // Taken as new, it would stand first and push out A2.
    accounts[0]->SetTargetAccountID(QStringLiteral("a5"));
    m_memory.MemorizeAccountMapping(accounts);
    EXPECT_EQ(m_memory.MemorizedAccounts().size(), 10);
    EXPECT_EQ(m_memory.MemorizedAccounts().first(), u"A11");
    EXPECT_EQ(m_memory.MemorizedAccounts().last(), u"A2") << "the oldest was pushed out";

    QTemporaryDir dir;
    TStorage storage;
    storage.AssignFile(dir.filePath(QStringLiteral("Fintrove.ini")));
    m_memory.SetEntry(QStringLiteral("T0"), QStringLiteral("SAVINGS"));
    m_memory.Save(storage);
    TAccountMappingMemory read;
    read.Load(storage);
    EXPECT_EQ(read.MemorizedAccounts(), m_memory.MemorizedAccounts());
    // The entry was set as "T0", so this also shows that keys are found in another case.
    EXPECT_EQ(read.Entry(QStringLiteral("t0")), u"SAVINGS");
}

} // namespace
