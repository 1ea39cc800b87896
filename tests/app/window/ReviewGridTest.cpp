// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/ReviewGrid.h"

#include "app/review/ParsedTransactionView.h"
#include "app/window/SelectionBar.h"
#include "app/window/TransactionTableModel.h"
#include "app/workflow/ConversionWorkflow.h"
#include "model/ParsedTransaction.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using TView = TParsedTransactionView;

// Row 1 a deposit of 1,234.00 with a long memo, row 2 a deposit of 999.00, row 3 a split
// withdrawal of 30.00 into 20.00 and 10.00: as text "1,234.00" would sort before "999.00".
const QByteArray kStatement = "!Type:Bank\n"
                              "D05/01/2024\nT1,234.00\nPCorner Shop\nM" +
                              QByteArray(150, 'W') +
                              "\n^\n"
                              "D05/02/2024\nT999.00\nPPayroll\n^\n"
                              "D05/03/2024\nT-30.00\nPGrocer\nSFood\n$-20.00\nSFuel\n$-10.00\n^\n";

// The grid and its selection bar in a shown window, over a workflow that loaded kStatement.
class ReviewGridTest : public testing::Test {
protected:
    // The order matters: the statement is loaded before the model gets the workflow, and the
    // columns are fitted once there are rows to measure. The window is shown and waited for last,
    // since the mouse helpers aim by cell geometry, which needs a laid-out view.
    ReviewGridTest()
    {
        const QString path = m_dir.filePath(QStringLiteral("statement.qif"));
        TestEnvironment::WriteFileBytes(path, kStatement);
        m_workflow.OpenStatementFile(path);
        // The window is the parent of the grid and the bar and deletes them, so the raw pointers
        // are not deleted here.
        m_grid = new TReviewGrid(&m_window);
        m_bar = new TSelectionBar(m_grid, &m_window);
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(m_grid);
        layout->addWidget(m_bar);
        m_grid->Model()->SetWorkflow(&m_workflow);
        m_grid->FitColumns();
        m_window.resize(1000, 400);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    TTransactionTableModel* Model() const { return m_grid->Model(); }

    // The row numbers of the workflow's rows, in the grid's order.
    QList<int> RowNumbers() const
    {
        // Row() is the number given at loading and travels with the transaction, so {3, 2, 1}
        // after a sort means that the row loaded last now stands first.
        QList<int> numbers;
        for (const TWorkspaceRow& row : m_workflow.Rows())
            numbers.append(row.Transaction->Row());
        return numbers;
    }

    QList<bool> Checks() const
    {
        // Reads the marks from the workflow and not from the model, so a test sees that a click in
        // the grid reached the data a conversion uses.
        QList<bool> checks;
        for (const TWorkspaceRow& row : m_workflow.Rows())
            checks.append(row.Checked);
        return checks;
    }

    QString Cell(int row, int column) const
    {
        return Model()->index(row, column).data().toString();
    }

    QPoint CellCenter(int row, int column) const
    {
        // visualRect answers in viewport coordinates, which is why the mouse helpers send their
        // events to the viewport and not to the grid.
        return m_grid->visualRect(Model()->index(row, column)).center();
    }

    void Click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        // Clicks in the payee cell, away from the check box in column 0, so a selecting click
        // leaves the marks alone.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, modifiers,
                          CellCenter(row, TView::kPayee));
    }

    void DoubleClick(const QPoint& position)
    {
        QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, position);
    }

    void ClickTitle(int column)
    {
        QHeaderView* header = m_grid->horizontalHeader();
        // sectionViewportPosition already allows for horizontal scrolling. The middle of the title
        // also keeps clear of the section's edges, where a press would start a resize instead of a
        // sort.
        const QPoint center(header->sectionViewportPosition(column) +
                                header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, center);
    }

    void ClickButton(const char* name)
    {
        auto* button = m_bar->findChild<QPushButton*>(QLatin1String(name));
        // A wrong name ends this helper alone: ASSERT_NE returns from ClickButton, and the calling
        // test goes on to its next check.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QString SelectedText() const
    {
        return m_bar->findChild<QLabel*>(QStringLiteral("laSelected"))->text();
    }

    QTemporaryDir m_dir;
    TConversionWorkflow m_workflow;
    // Destroyed before the workflow its grid shows.
    QWidget m_window;
    TReviewGrid* m_grid = nullptr;
    TSelectionBar* m_bar = nullptr;
};

TEST_F(ReviewGridTest, ShowsTheWorkflowRowsWithTheirTitlesAndAlignment)
{
    ASSERT_EQ(Model()->rowCount(), 3);
    EXPECT_EQ(m_grid->objectName(), u"lvImport");
    EXPECT_EQ(Model()->headerData(TView::kAmount, Qt::Horizontal).toString(), u"Amount");
    EXPECT_EQ(Cell(0, TView::kAmount), u"1,234.00");
    EXPECT_EQ(Cell(2, TView::kFirstSplit), u"-20.00");
    EXPECT_EQ(Model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(Model()->index(0, 1).data(Qt::CheckStateRole).isValid());
    // The numbers stand right: the row number, the amounts, the balance and the split amounts;
    // every text (a split category too) stands left.
    QList<int> right = {TView::kRow, TView::kAmount, TView::kDeposit, TView::kWithdrawal,
                        TView::kBalance};
    // A split part takes two columns, the amount first and its category after it, so the amounts
    // stand at kFirstSplit, kFirstSplit + 2 and so on to kFirstSplit + 14.
    for (int part = 0; part < 8; ++part)
        right.append(TView::kFirstSplit + 2 * part);
    ASSERT_EQ(Model()->columnCount(), TView::kColumnCount);
    for (int column = 0; column < TView::kColumnCount; ++column) {
        // A text column may give no alignment at all: an invalid QVariant reads as 0, the value
        // expected for left.
        EXPECT_EQ(Model()->index(0, column).data(Qt::TextAlignmentRole).toInt(),
                  right.contains(column) ? (Qt::AlignRight | Qt::AlignVCenter).toInt() : 0)
            << Model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
}

// A row in doubt comes unchecked and marked, and hovering over any of its cells tells why; the
// others have no tooltip.
TEST_F(ReviewGridTest, ARowInDoubtIsUncheckedMarkedAndItsTooltipSaysWhy)
{
    const QString why = QStringLiteral("the amount \"1O.25\" does not read (0.00 is used)");
    // The doubt is set without the grid knowing, so the rows are built again, which is when the
    // row loses its check mark, and then the model is reset to take the new rows.
    m_workflow.Rows()[1].Transaction->SetDoubt(why);
    m_workflow.UpdateTransactionsView();
    Model()->Reset();
    EXPECT_EQ(Checks(), (QList<bool>{true, false, true}));
    for (const int column : {0, int(TView::kPayee), int(TView::kAmount)}) {
        // The event carries the same point twice, in viewport coordinates to find the cell and in
        // global ones to place the tooltip. Sending it directly spares the hover delay.
        const QPoint at = CellCenter(1, column);
        QHelpEvent hover(QEvent::ToolTip, at, m_grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(m_grid->viewport(), &hover);
        EXPECT_EQ(QToolTip::text(), why) << column;
        QToolTip::hideText();
    }
    EXPECT_FALSE(Model()->index(0, TView::kPayee).data(Qt::ToolTipRole).isValid());
    // A mark stands beside its check box, and beside no other.
    EXPECT_FALSE(Model()->index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(Model()->index(0, 0).data(Qt::DecorationRole).isValid());
}

TEST_F(ReviewGridTest, ColumnsFitTheirTitlesAndLongTextsAreCapped)
{
    // Titles are measured in the header's own font, which may differ from the font of the cells.
    const QFontMetrics titles(m_grid->horizontalHeader()->font());
    for (int column = 0; column < Model()->columnCount(); ++column) {
        const QString title = Model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_GE(m_grid->columnWidth(column), titles.horizontalAdvance(title) + 20)
            << title.toStdString();
    }
    const QFontMetrics cells(m_grid->font());
    EXPECT_GE(m_grid->columnWidth(TView::kAmount), cells.horizontalAdvance(u"1,234.00"_qs));
    // The memo is 150 letters W, so a column fitted to it would be at least as wide as that text;
    // being narrower shows the cap.
    EXPECT_LT(m_grid->columnWidth(TView::kMemo), cells.horizontalAdvance(Cell(0, TView::kMemo)));
}

TEST_F(ReviewGridTest, CheckBoxClicksAndSpaceSetTheMarks)
{
    QSignalSpy changes(Model(), &TTransactionTableModel::CheckMarksChanged);
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->CheckBoxRect(0).center());
    EXPECT_EQ(Checks(), (QList<bool>{false, true, true}));
    EXPECT_EQ(Model()->CheckedCount(), 2);
    EXPECT_EQ(changes.count(), 1);

    // The selection takes the opposite of the current row's mark: row 1 is unchecked.
    Click(1);
    // Shift extends the selection from the second row to the first and makes the first the current
    // row, whose mark decides for both. It is unchecked, so one Space checks both; the next finds
    // it checked and unchecks both.
    Click(0, Qt::ShiftModifier);
    QTest::keyClick(m_grid, Qt::Key_Space);
    EXPECT_EQ(Checks(), (QList<bool>{true, true, true}));
    QTest::keyClick(m_grid, Qt::Key_Space);
    EXPECT_EQ(Checks(), (QList<bool>{false, false, true}));
    EXPECT_EQ(Model()->CheckedCount(), 1);
    EXPECT_EQ(m_workflow.PrepareTransactionList().size(), 1);
}

TEST_F(ReviewGridTest, DoubleClickReversesTheAmountOnlyAndTwiceRestores)
{
    // -30.00 becomes 30.00 and moves to the deposit column, while the split part stays at -20.00.
    // The second double click lands on another cell of the row and turns the amount back.
    DoubleClick(CellCenter(2, TView::kPayee));
    EXPECT_EQ(Cell(2, TView::kAmount), u"30.00");
    EXPECT_EQ(Cell(2, TView::kDeposit), u"30.00");
    EXPECT_EQ(Cell(2, TView::kFirstSplit), u"-20.00");
    DoubleClick(CellCenter(2, TView::kDate));
    EXPECT_EQ(Cell(2, TView::kAmount), u"-30.00");

    DoubleClick(m_grid->CheckBoxRect(0).center());
    EXPECT_EQ(Cell(0, TView::kAmount), u"1,234.00") << "the check box is not the amount";
}

TEST_F(ReviewGridTest, SelectionBarActsOnTheSelectedRowsWhileThereAreAny)
{
    EXPECT_TRUE(m_bar->isHidden());
    EXPECT_EQ(m_bar->objectName(), u"SelectedPanel");
    Click(0);
    Click(1, Qt::ShiftModifier);
    EXPECT_FALSE(m_bar->isHidden());
    EXPECT_EQ(SelectedText(), u"Selected: 2");

    // The buttons give the two selected rows a fixed mark, unlike Space, which takes the opposite
    // of the current row's. The third row is not selected and keeps its mark.
    ClickButton("btUncheck");
    EXPECT_EQ(Checks(), (QList<bool>{false, false, true}));
    ClickButton("btCheck");
    EXPECT_EQ(Checks(), (QList<bool>{true, true, true}));

    Click(2);
    EXPECT_EQ(SelectedText(), u"Selected: 1");
    // Unlike a double click, the button turns the split parts with the amount: -30.00 made of
    // -20.00 and -10.00 becomes 30.00 made of 20.00 and 10.00, so the parts still add up.
    ClickButton("btAmountSign");
    EXPECT_EQ(Cell(2, TView::kAmount), u"30.00");
    EXPECT_EQ(Cell(2, TView::kFirstSplit), u"20.00");
    EXPECT_EQ(Cell(2, TView::kFirstSplit + 2), u"10.00");
    EXPECT_EQ(Cell(0, TView::kAmount), u"1,234.00");

    QTest::keyClick(m_grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(SelectedText(), u"Selected: 3");
    // The withdrawal was reversed above, so this second turn brings it and its part back to -30.00
    // and -20.00, while the deposit of 1,234.00 is turned for the first time.
    ClickButton("btAmountSign");
    EXPECT_EQ(Cell(0, TView::kAmount), u"-1,234.00");
    EXPECT_EQ(Cell(2, TView::kAmount), u"-30.00");
    EXPECT_EQ(Cell(2, TView::kFirstSplit), u"-20.00");

    // Rebuilt rows are not selected.
    m_workflow.UpdateTransactionsView();
    Model()->Reset();
    EXPECT_TRUE(m_bar->isHidden());
}

TEST_F(ReviewGridTest, TitleClicksSortTheWorkflowRowsAndTheSelectionFollows)
{
    Click(0);
    // Ascending by value gives -30.00, 999.00, 1,234.00, which are rows 3, 2, 1; sorted as text
    // they would be 3, 1, 2. The selected transaction moves from position 0 to position 2, and the
    // selection goes with it.
    ClickTitle(TView::kAmount);
    EXPECT_EQ(RowNumbers(), (QList<int>{3, 2, 1}));
    EXPECT_EQ(m_grid->SelectedRows(), QList<int>{2});
    EXPECT_EQ(m_workflow.PrepareTransactionList().first()->Row(), 3)
        << "a conversion writes in the grid's order";

    ClickTitle(TView::kAmount);
    EXPECT_EQ(RowNumbers(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(m_grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Another title starts ascending again: Corner Shop, Grocer and Payroll are rows 1, 3 and 2.
    ClickTitle(TView::kPayee);
    EXPECT_EQ(RowNumbers(), (QList<int>{1, 3, 2}));

    // Rebuilt rows come in their loaded order, which the indicator then shows.
    m_workflow.UpdateTransactionsView();
    Model()->Reset();
    EXPECT_EQ(m_grid->horizontalHeader()->sortIndicatorSection(), 0);
    EXPECT_EQ(m_grid->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(ReviewGridTest, RefillAllShowsChangedMappingsAndTitles)
{
    // The spies listen from before the two setters, so a signal sent by those would be counted too
    // and break the counts of one below.
    QSignalSpy cells(Model(), &QAbstractItemModel::dataChanged);
    QSignalSpy titles(Model(), &QAbstractItemModel::headerDataChanged);
    m_workflow.TextMappings.PayeeMapping.SetRow(QStringLiteral("Payroll"),
                                                QStringLiteral("Salary"));
    m_workflow.View.SetColumnTitle(TView::kAmount, QStringLiteral("Betrag"));
    Model()->RefillAll();

    EXPECT_EQ(Cell(1, TView::kPayee), u"Salary");
    EXPECT_EQ(Model()->headerData(TView::kAmount, Qt::Horizontal).toString(), u"Betrag");
    EXPECT_EQ(Model()->index(0, TView::kAmount).data(Qt::TextAlignmentRole).toInt(),
              (Qt::AlignRight | Qt::AlignVCenter).toInt());
    // One signal covers the whole table: its second argument, the bottom right index, is the last
    // column of the last row.
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells.first().at(1).toModelIndex(), Model()->index(2, TView::kColumnCount - 1));
    EXPECT_EQ(titles.count(), 1);
}

} // namespace
