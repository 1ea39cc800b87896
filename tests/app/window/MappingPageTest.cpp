// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/MappingPage.h"
#include "app/window/MappingEditor.h"
#include "app/workflow/ConversionWorkflow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Flattens a table into one string, each row as input=output with | between rows, so a single
// comparison checks the content, the order and the number of rows. A blank row shows up as a lone
// "=", and an empty table gives an empty string.
std::string RowsText(const TMappingTable& table)
{
    QStringList rows;
    for (const TMappingRow& row : table.Rows())
        rows.append(row.Input + u'=' + row.Output);
    return rows.join(u'|').toStdString();
}

// The page in a window with one more field to take the focus away from the editors.
class MappingPageTest : public testing::Test {
protected:
    // The window is built but not shown, so a test can still fill the tables or set heights first.
    // Both widgets are children of m_window, which deletes them.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_page = new TMappingPage(&m_window);
        m_elsewhere = new QLineEdit(&m_window);
        layout->addWidget(m_page);
        layout->addWidget(m_elsewhere);
        m_page->SetMappings(&m_mappings);
        // Tall enough to hold the heights the last test sets, 200 and 180 at the most, with room
        // left over for the third editor.
        m_window.resize(500, 700);
    }

    // Shows the window; the focus moves only in the active window.
    bool Show()
    {
        m_window.show();
        m_window.activateWindow();
        return QTest::qWaitForWindowActive(&m_window);
    }

    // Looks an editor up by its object name. An unknown name gives null, and View and Refusal
    // dereference what they are handed.
    TMappingEditor* Editor(const char* name) const
    {
        return m_page->findChild<TMappingEditor*>(QString::fromUtf8(name));
    }
    static QTableView* View(TMappingEditor* editor)
    {
        return editor->findChild<QTableView*>(QStringLiteral("gdMapping"));
    }
    static QLabel* Refusal(TMappingEditor* editor)
    {
        return editor->findChild<QLabel*>(QStringLiteral("laRefused"));
    }
    // The open cell's field, which has the focus.
    static QLineEdit* OpenCell() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    // Opens a cell, types `text` over what it holds and presses Return, which keeps the text at
    // the next turn of the event loop.
    static void TypeIntoCell(QTableView* view, int row, int column, const QString& text)
    {
        const QModelIndex index = view->model()->index(row, column);
        view->setCurrentIndex(index);
        view->edit(index);
        // This relies on the focus, so Show must have succeeded first. A failed assertion here
        // leaves only this helper; the calling test carries on.
        QLineEdit* cell = OpenCell();
        ASSERT_NE(cell, nullptr);
        cell->selectAll();
        QTest::keyClicks(cell, text);
        QTest::keyClick(cell, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // Declared before m_window, so it is destroyed after it: the page is gone before the mappings
    // it was given.
    TConversionWorkflow m_workflow;
    // A reference into the workflow, not a copy, so a statement loaded through m_workflow changes
    // the very table the page shows.
    TTextMappings& m_mappings = m_workflow.TextMappings;
    QWidget m_window;
    TMappingPage* m_page = nullptr;
    QLineEdit* m_elsewhere = nullptr;
};

TEST_F(MappingPageTest, AddedRowReachesTheTableAndLeavingTheEditorAnnouncesIt)
{
    ASSERT_TRUE(Show());
    QSignalSpy changed(m_page, &TMappingPage::MappingsChanged);
    TMappingEditor* payees = Editor("PayeeMapping");
    ASSERT_NE(payees, nullptr);
    EXPECT_EQ(View(payees)->model()->headerData(0, Qt::Horizontal).toString(), u"Input Payee");
    EXPECT_EQ(View(payees)->model()->headerData(1, Qt::Horizontal).toString(), u"Output Payee");

    QTest::mouseClick(payees->findChild<QPushButton*>(QStringLiteral("btAddRow")), Qt::LeftButton);
    ASSERT_NE(OpenCell(), nullptr) << "adding a row starts typing its input";
    QTest::keyClicks(OpenCell(), QStringLiteral("*AMAZON*"));
    QTest::keyClick(OpenCell(), Qt::Key_Tab);
    ASSERT_NE(OpenCell(), nullptr) << "Tab goes on to the output";
    QTest::keyClicks(OpenCell(), QStringLiteral("Amazon"));
    EXPECT_EQ(changed.count(), 0) << "moving within the editor is no leaving";

    // Taking the focus away finishes the output cell, which is still open, and also counts as
    // leaving the editor. Both happen before setFocus returns, as the checks follow without
    // running the event loop.
    m_elsewhere->setFocus();
    EXPECT_EQ(RowsText(m_mappings.PayeeMapping), "*AMAZON*=Amazon");
    EXPECT_EQ(changed.count(), 1);

    // Visiting the editor without changing anything announces nothing.
    View(payees)->setFocus();
    m_elsewhere->setFocus();
    EXPECT_EQ(changed.count(), 1);

    // Insert adds a blank row; a blank last row is typed into again rather than piled up.
    TMappingEditor* categories = Editor("CategoryMapping");
    View(categories)->setFocus();
    // The first press adds row 0 and Escape leaves it blank. The second press finds that blank
    // last row and opens it again, so the count is 1 both times.
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(View(categories), Qt::Key_Insert);
        ASSERT_NE(OpenCell(), nullptr);
        QTest::keyClick(OpenCell(), Qt::Key_Escape);
        EXPECT_EQ(m_mappings.CategoryMapping.Rows().size(), 1);
    }
    TypeIntoCell(View(categories), 0, 0, QStringLiteral("Food"));
    TypeIntoCell(View(categories), 0, 1, QStringLiteral("Groceries"));
    m_elsewhere->setFocus();
    EXPECT_EQ(RowsText(m_mappings.CategoryMapping), "Food=Groceries");
    // One more than before, although a row was added and two cells were typed: changes made during
    // one stay in the editor are announced together.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(MappingPageTest, SelectedRowsAreDeletedByKeyAndButton)
{
    m_mappings.PayeeCategoryMapping.FromStrings({QStringLiteral("A=a"), QStringLiteral("B=b"),
                                                 QStringLiteral("C=c"), QStringLiteral("D=d")});
    // The rows were put straight into the table, so the page has to be told to show them.
    m_page->Reload();
    ASSERT_TRUE(Show());
    QSignalSpy changed(m_page, &TMappingPage::MappingsChanged);
    TMappingEditor* editor = Editor("PayeeCategoryMapping");
    QTableView* view = View(editor);
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), u"Output Category");

    // Delete in an open cell edits the text, not the rows.
    TypeIntoCell(view, 2, 0, QStringLiteral("CX"));
    view->edit(view->model()->index(2, 0));
    // Home puts the cursor before the C, so Delete turns CX into X. Had the key gone to the rows
    // instead, a row would be missing below.
    QTest::keyClick(OpenCell(), Qt::Key_Home);
    QTest::keyClick(OpenCell(), Qt::Key_Delete);
    QTest::keyClick(OpenCell(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(RowsText(m_mappings.PayeeCategoryMapping), "A=a|B=b|X=c|D=d");

    // The window's own Delete shortcut leaves the rows of a focused editor alone.
    QAction windowDelete;
    windowDelete.setShortcut(Qt::Key_Delete);
    m_window.addAction(&windowDelete);
    QSignalSpy windowDeleted(&windowDelete, &QAction::triggered);
    view->setFocus();
    // Typing made row 2 the current one, which may have selected it too; it must not be deleted
    // with the others.
    view->clearSelection();
    // The two rows are not adjacent on purpose. Once row 1 is gone, D=d moves from 3 to 2, so
    // deleting by stale numbers would miss it; A=a and X=c must be what remains.
    for (int row : {1, 3})
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(RowsText(m_mappings.PayeeCategoryMapping), "A=a|X=c");
    EXPECT_EQ(changed.count(), 1) << "a deletion is announced at once";
    EXPECT_EQ(windowDeleted.count(), 0);

    view->selectRow(0);
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("btDeleteRows")),
                      Qt::LeftButton);
    EXPECT_EQ(RowsText(m_mappings.PayeeCategoryMapping), "X=c");
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(MappingPageTest, AnInputAnotherRowHasIsRefusedWithoutLosingARow)
{
    m_mappings.PayeeMapping.FromStrings(
        {QStringLiteral("AMAZON=Amazon"), QStringLiteral("NETFLIX=Films")});
    m_page->Reload();
    ASSERT_TRUE(Show());
    QSignalSpy changed(m_page, &TMappingPage::MappingsChanged);
    TMappingEditor* editor = Editor("PayeeMapping");
    QTableView* view = View(editor);

    // Another case, outer spaces with another case, and the exact text: all three count as the
    // input AMAZON that the first row already has.
    for (const char* typed : {"amazon", "  Amazon ", "AMAZON"}) {
        SCOPED_TRACE(typed);
        TypeIntoCell(view, 1, 0, QString::fromUtf8(typed));
        EXPECT_EQ(RowsText(m_mappings.PayeeMapping), "AMAZON=Amazon|NETFLIX=Films");
        // The view is checked as well as the table, so the refused text may not linger in the
        // cell.
        EXPECT_EQ(view->model()->index(1, 0).data().toString(), u"NETFLIX");
        EXPECT_TRUE(Refusal(editor)->isVisible());
        // The message counts rows from one: the row holding AMAZON has index 0.
        EXPECT_TRUE(Refusal(editor)->text().contains(u"row 1"))
            << Refusal(editor)->text().toStdString();
    }

    // Refused as the focus leaves: the new row stays blank and nothing is announced.
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("btAddRow")), Qt::LeftButton);
    ASSERT_NE(OpenCell(), nullptr);
    QTest::keyClicks(OpenCell(), QStringLiteral("netflix"));
    m_elsewhere->setFocus();
    EXPECT_EQ(RowsText(m_mappings.PayeeMapping), "AMAZON=Amazon|NETFLIX=Films|=");
    EXPECT_TRUE(Refusal(editor)->isVisible());
    EXPECT_EQ(changed.count(), 0);

    // A row may change the case of its own input; the message goes with the next edit.
    TypeIntoCell(view, 1, 0, QStringLiteral("Netflix"));
    // The new text equals this row's old input but for its case, so the search for duplicates has
    // to pass over the row being edited.
    EXPECT_EQ(RowsText(m_mappings.PayeeMapping), "AMAZON=Amazon|Netflix=Films|=");
    EXPECT_FALSE(Refusal(editor)->isVisible());
}

TEST_F(MappingPageTest, ACellFinishedBeforeALoadIsKeptAndReloadShowsTheOfferedInputs)
{
    ASSERT_TRUE(Show());
    TMappingEditor* editor = Editor("PayeeCategoryMapping");
    QTableView* view = View(editor);
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("btAddRow")), Qt::LeftButton);
    ASSERT_NE(OpenCell(), nullptr);
    QTest::keyClicks(OpenCell(), QStringLiteral("*FUEL*"));
    QTest::keyClick(OpenCell(), Qt::Key_Tab);
    QTest::keyClicks(OpenCell(), QStringLiteral("Car"));

    // The load cleans the tables: the open cell is finished first, or its row might go.
    m_page->FinishEditing();
    // The workflow fills the tables without the page taking part, so the view is only compared
    // after Reload. FINTROVE_SOURCE_DIR has to be a string literal, as it is joined to the path at
    // compile time.
    m_workflow.OpenStatementFile(QStringLiteral(FINTROVE_SOURCE_DIR "/tests/app/data/card.ofx"));
    m_page->Reload();
    QStringList shown;
    // Reads the view's model rather than the table, because what Reload displays is being tested.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        shown.append(view->model()->index(row, 0).data().toString() + u'=' +
                     view->model()->index(row, 1).data().toString());
    }
    EXPECT_EQ(shown.join(u'|').toStdString(),
              "*FUEL*=Car|NORTHSIDE FUEL=|PAYMENT THANK YOU=|STREAMBOX SUBSCRIPTION=");
    // The same three payees are offered here, without the typed *FUEL* row, which belongs to the
    // other table.
    EXPECT_EQ(View(Editor("PayeeMapping"))->model()->rowCount(), 3);

    // A cell left open while the rows change underneath is closed without writing into whatever
    // row took its place.
    QTableView* payees = View(Editor("PayeeMapping"));
    // Row 1 is PAYMENT THANK YOU now, but STREAMBOX SUBSCRIPTION once row 0 is deleted. Saving the
    // open cell by its old position would give STREAMBOX SUBSCRIPTION=Paid.
    payees->edit(payees->model()->index(1, 1));
    ASSERT_NE(OpenCell(), nullptr);
    QTest::keyClicks(OpenCell(), QStringLiteral("Paid"));
    m_mappings.PayeeMapping.DeleteRow(0);
    m_page->Reload();
    // If the cell were still open after Reload, losing the focus would save it here.
    m_elsewhere->setFocus();
    EXPECT_EQ(RowsText(m_mappings.PayeeMapping), "PAYMENT THANK YOU=|STREAMBOX SUBSCRIPTION=");
    EXPECT_EQ(payees->model()->rowCount(), 2);
}

TEST_F(MappingPageTest, EditorHeightsSetBeforeShowingAreKeptAndApplied)
{
    m_page->SetPayeeMappingHeight(120);
    m_page->SetCategoryMappingHeight(180);
    EXPECT_EQ(m_page->PayeeMappingHeight(), 120) << "read back unchanged before any layout";
    EXPECT_EQ(m_page->CategoryMappingHeight(), 180);

    // Until now the heights were only remembered; from here on the widgets' real heights can be
    // compared with them.
    ASSERT_TRUE(Show());
    EXPECT_EQ(Editor("PayeeMapping")->height(), 120);
    EXPECT_EQ(Editor("CategoryMapping")->height(), 180);
    EXPECT_EQ(m_page->PayeeMappingHeight(), 120);

    // With the window showing, a new height takes effect at once, without another show.
    m_page->SetPayeeMappingHeight(200);
    m_page->SetCategoryMappingHeight(0); // nothing stored: the editor keeps its height
    EXPECT_EQ(Editor("PayeeMapping")->height(), 200);
    EXPECT_EQ(m_page->CategoryMappingHeight(), 180);
    // No height was set for this editor; the 380 pixels of the other two must not squeeze it to
    // nothing.
    EXPECT_GT(Editor("PayeeCategoryMapping")->height(), 0);
}

} // namespace
