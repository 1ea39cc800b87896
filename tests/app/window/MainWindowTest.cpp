// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/MainWindow.h"

#include "../../writers/OFXTestFile.h"
#include "PdfGenerator.h"
#include "app/Version.h"
#include "app/mapping/TextMappings.h"
#include "app/review/ParsedTransactionView.h"
#include "app/settings/Storage.h"
#include "app/window/ReviewGrid.h"
#include "app/window/TransactionTableModel.h"
#include "app/workflow/StartupSettings.h"
#include "model/ParsedTransaction.h"
#include "recognition/DayValue.h"
#include "support/FileFaults.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

using TView = TParsedTransactionView;

// The build passes the source folder in as a macro. The samples are read from there, while the
// tests write their own files to the temporary folder.
const QString kSourceDir = QStringLiteral(FINTROVE_SOURCE_DIR);

// Six transactions of March 2025 in one checking account, the fourth a split.
QString SampleQif()
{
    return kSourceDir + QStringLiteral("/samples/checking.qif");
}

// Finds a widget by object name at any depth below the given one. A child of another type does not
// match either. EXPECT is used because ASSERT needs a void function, so after a failure the caller
// still gets the null pointer.
template <typename T> T* Child(const QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// A window as the program shows it, with its questions answered by the test.
class MainWindowTest : public testing::Test {
protected:
    // The settings file names are known only to initialized storages, so these are set up once to
    // ask for the names and reset again before the files are removed. The first reset drops
    // whatever the previous test left in memory.
    void SetUp() override
    {
        // Every test starts as the first start: no settings from the test before.
        TStorage::ResetStorages();
        TStorage::InitializeStorages(QString::fromLatin1(kFintroveProductName));
        const QStringList files = {TStorage::Application().FileName(),
                                   TStorage::Shared().FileName()};
        TStorage::ResetStorages();
        for (const QString& file : files)
            QFile::remove(file);
        ASSERT_TRUE(m_dir.isValid());
    }

    // Puts recording lambdas in place of the window's dialogs, so that no test waits for a user.
    // The answers are read when the window asks, not now: a test sets m_saveAs or m_dropEdits just
    // before the step that asks. The lambdas hold the fixture's this pointer, so the window must
    // not outlive the test.
    std::unique_ptr<TfmMain> NewWindow()
    {
        auto window = std::make_unique<TfmMain>();
        window->AskSaveName = [this](const QString& proposal) {
            m_proposals.append(proposal);
            return m_saveAs;
        };
        window->ShowMessage = [this](const QString& text) { m_messages.append(text); };
        window->OpenWithDesktop = [this](const QString& path) { m_opened.append(path); };
        window->AskDropEdits = [this](const QString& question) {
            m_questions.append(question);
            return m_dropEdits;
        };
        window->show();
        return window;
    }

    // A shown window with the keyboard focus, as the user's desktop gives it.
    std::unique_ptr<TfmMain> NewActiveWindow()
    {
        std::unique_ptr<TfmMain> window = NewWindow();
        window->activateWindow();
        // QApplication::focusWidget() and real keyboard focus need an active window, and
        // activation comes through the event loop. EXPECT again, since the function returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // Polls for at least ten seconds, 1000 times 10 ms, and returns false if the load still runs
    // then. QTest::qWait keeps the event loop going, which a plain sleep would not; the window
    // could then not handle events that end the load.
    static bool WaitForLoad(const TfmMain& window)
    {
        for (int i = 0; i < 1000 && window.IsLoading(); ++i)
            QTest::qWait(10);
        return !window.IsLoading();
    }

    // Reads the displayed text, so the date format and the mappings count here, whereas
    // Workflow().Rows() gives the rows behind it. Rows count from 0.
    static QString Cell(TReviewGrid& grid, int row, int column)
    {
        return grid.model()->index(row, column).data().toString();
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // A statement long enough to be still loading when the user cancels.
    QString LongStatement() const
    {
        // 200,000 transactions of four lines each. The file is written at the first call of a test
        // only; later calls merely return its path, so they are cheap enough to use in a
        // comparison.
        const QString path = Path(QStringLiteral("big.qif"));
        if (!QFileInfo::exists(path)) {
            QByteArray big = "!Type:Bank\n";
            for (int i = 0; i < 200000; ++i)
                big += "D03/01/2025\nT-1.00\nPShop\n^\n";
            TestEnvironment::WriteFileBytes(path, big);
        }
        return path;
    }

    // Removed with everything in it when the fixture goes, at the end of each test.
    QTemporaryDir m_dir;
    // The answer to the next question for a save name; the names the window proposed are collected
    // in m_proposals.
    QString m_saveAs;
    QStringList m_proposals;
    QStringList m_messages;
    QStringList m_opened;
    QStringList m_questions;
    // The answer to the question whether row edits may be dropped; false keeps them.
    bool m_dropEdits = false;
};

// The steps build on each other: the rows edited, the payee mapped and the number typed along the
// way are all looked for again in the file written at the end.
TEST_F(MainWindowTest, AStatementIsReviewedAndConvertedAsAUserWould)
{
    const std::unique_ptr<TfmMain> window = NewWindow();
    auto* fileName = Child<QLineEdit>(*window, "edFileName");
    auto* grid = Child<TReviewGrid>(*window, "lvImport");
    auto* pages = Child<QTabWidget>(*window, "pcMain");

    // Typing the path alone loads nothing yet; Return starts the load, which runs on while the
    // test waits.
    QTest::keyClicks(fileName, SampleQif());
    QTest::keyClick(fileName, Qt::Key_Return);
    ASSERT_TRUE(WaitForLoad(*window));
    // The split transaction is one row in the grid, hence 6 here, although it is written as two
    // parts later.
    ASSERT_EQ(grid->model()->rowCount(), 6);
    EXPECT_EQ(pages->tabText(0), u"Transactions (6)");
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'\n').toStdString();
    // The raw view shows the file's lines.
    EXPECT_TRUE(Child<QWidget>(*window, "meFileSource")
                    ->property("plainText")
                    .toString()
                    .startsWith(u"!Account\nNEveryday Checking\n"));

    // Row 1 (payroll) unchecked by its box; row 3 (Corner Market) reversed by a double-click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CheckBoxRect(0).center());
    EXPECT_FALSE(window->Workflow().Rows().at(0).Checked);
    const QRect corner = grid->visualRect(grid->model()->index(2, TView::kPayee));
    // The double-click lands on the payee cell of row index 2. It turns the sign of the amount, so
    // the positive 86.43 must show afterwards and again in the written file.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, corner.center());
    EXPECT_EQ(Cell(*grid, 2, TView::kAmount), u"86.43");

    auto* showDates = Child<QComboBox>(*window, "ShowDates");
    // This option changes only how dates are shown: no load follows, and the cell can be read at
    // once.
    showDates->setCurrentText(QStringLiteral("YYYY-MM-DD"));
    EXPECT_EQ(Cell(*grid, 1, TView::kDate), u"2025-03-03");

    auto* year = Child<QSpinBox>(*window, "edYear");
    // The digits have to replace the year shown, not join it; Return then commits the value.
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("2024"));
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_EQ(Cell(*grid, 1, TView::kDate), u"2025-03-03") << "the file printed its year";
    EXPECT_FALSE(window->Workflow().Rows().at(0).Checked) << "the year keeps the check marks";

    // A payee mapping typed on the mapping page shows in the grid once the editor is left.
    auto* payees = Child<QWidget>(*window, "PayeeMapping");
    auto* payeeTable = payees->findChild<QTableView*>();
    ASSERT_NE(payeeTable, nullptr);
    // The mapping page must be the current one before its table can take the focus and open an
    // editor.
    pages->setCurrentIndex(2);
    // Looks the row up by its input text, so the test does not depend on the order in which the
    // table lists the payees. -1 stands for not found and is caught by the assertion below.
    const int cornerRow = [&] {
        for (int row = 0; row < payeeTable->model()->rowCount(); ++row) {
            if (payeeTable->model()->index(row, 0).data() == QStringLiteral("Corner Market"))
                return row;
        }
        return -1;
    }();
    ASSERT_GE(cornerRow, 0) << "the loaded payees are offered as inputs";
    const QModelIndex output = payeeTable->model()->index(cornerRow, 1);
    payeeTable->setFocus();
    payeeTable->setCurrentIndex(output);
    payeeTable->edit(output);
    // edit() opens the cell's editor and gives it the focus, so the focus widget is the editor to
    // type into.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Groceries Store"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Going back to the grid takes the focus from the mapping page, and the events are run before
    // the cell is read, so that updates waiting in the queue have been made.
    pages->setCurrentIndex(0);
    grid->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Cell(*grid, 2, TView::kPayee), u"Groceries Store");

    // The account's output number, typed in its group.
    auto* number = Child<QComboBox>(*window, "cbAccountNumber0");
    // The keys replace the number in the field. The grid's account column has to follow without
    // another load.
    number->lineEdit()->selectAll();
    QTest::keyClicks(number->lineEdit(), QStringLiteral("555123"));
    EXPECT_EQ(Cell(*grid, 0, TView::kAccountID), u"555123");

    // The name is given without a suffix, and the file is read back as march.ofx: the window adds
    // the suffix itself.
    m_saveAs = Path(QStringLiteral("march"));
    QTest::mouseClick(Child<QPushButton>(*window, "btSave"), Qt::LeftButton);
    ASSERT_EQ(m_proposals.size(), 1);
    EXPECT_EQ(m_proposals.first(), kSourceDir + QStringLiteral("/samples/checking.ofx"));
    ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join(u'\n').toStdString();

    // The file is judged by the output of a separate OFX reader, so the checks do not rest on the
    // window's own view of the data.
    const QByteArray written = TestEnvironment::ReadFileBytes(Path(QStringLiteral("march.ofx")));
    const OFXTestFile::TDump dump = OFXTestFile::RunOFXDump(written);
    EXPECT_TRUE(dump.errors.isEmpty()) << dump.errors.join(u'\n').toStdString();
    // Of the 6 rows, 5 are still checked. One of these is the split, which counts twice, and that
    // makes the 6 transactions expected next.
    EXPECT_EQ(dump.accounts, 1);
    // The split is written as its two parts; the unchecked payroll row is left out.
    EXPECT_EQ(dump.transactions, 6);
    EXPECT_FALSE(dump.out.contains(u"PAYROLL"));
    EXPECT_TRUE(dump.out.contains(u"Account #: 555123"));
    EXPECT_TRUE(dump.out.contains(u"Name of payee or transaction description: Groceries Store"));
    EXPECT_TRUE(dump.out.contains(u"Total money amount: 86.43"));
    EXPECT_TRUE(dump.out.contains(u"Date posted: Mon Mar  3 13:00:00 2025 UTC"));
    // "Open After Save" is off until the user turns it on.
    EXPECT_TRUE(m_opened.isEmpty());
}

// A value the file could not take as the window holds it is told beside what was written.
TEST_F(MainWindowTest, AValueWrittenOtherwiseIsToldAfterTheConvert)
{
    const std::unique_ptr<TfmMain> window = NewWindow();
    auto* fileName = Child<QLineEdit>(*window, "edFileName");
    QTest::keyClicks(fileName, SampleQif());
    QTest::keyClick(fileName, Qt::Key_Return);
    ASSERT_TRUE(WaitForLoad(*window));
    // The text is accepted in the field as it stands; it is only when the file is written that
    // another bank id takes its place.
    Child<QComboBox>(*window, "edOFXBankID")->setCurrentText(QStringLiteral("12-AB"));
    m_saveAs = Path(QStringLiteral("out.ofx"));
    QTest::mouseClick(Child<QPushButton>(*window, "btSave"), Qt::LeftButton);
    // The file was still written, so the substitution is no error: it is told in the status bar
    // and not through ShowMessage.
    ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join(u'\n').toStdString();
    EXPECT_TRUE(window->statusBar()->currentMessage().endsWith(
        QStringLiteral("; written otherwise: BANKID \"12-AB\" is not a bank id of up to 9 digits; "
                       "122000661 written")))
        << window->statusBar()->currentMessage().toStdString();
}

// The year the field shows is the year of dates printed without one in every later load: a
// reload for another PDF library or input date order keeps it, and "Convert" writes it.
TEST_F(MainWindowTest, TheYearFieldHoldsForTheReloadsOfOtherOptions)
{
    // The year field starts from today's date, so the day is pinned before the window is made.
    // Otherwise the expected 2024 would hold in one year only.
    TStartupSettings::PinToday(DateToDayValue(QDate(2024, 6, 15)));
    const QString qif = Path(QStringLiteral("no-year.qif"));
    // One date without a year and one with 2019 printed: the year field may move the first and
    // must leave the second alone.
    TestEnvironment::WriteFileBytes(
        qif, "!Type:Bank\nD03/15\nT-1.00\nPShop\n^\nD03/16/2019\nT-2.00\nPCafe\n^\n");
    const std::unique_ptr<TfmMain> window = NewWindow();
    auto* grid = Child<TReviewGrid>(*window, "lvImport");
    Child<QComboBox>(*window, "ShowDates")->setCurrentText(QStringLiteral("YYYY-MM-DD"));
    auto* fileName = Child<QLineEdit>(*window, "edFileName");
    QTest::keyClicks(fileName, qif);
    QTest::keyClick(fileName, Qt::Key_Return);
    ASSERT_TRUE(WaitForLoad(*window));
    auto* year = Child<QSpinBox>(*window, "edYear");
    EXPECT_EQ(year->value(), 2024);
    EXPECT_EQ(Cell(*grid, 0, TView::kDate), u"2024-03-15");

    // With 2020 entered, D03/15 becomes 2020-03-15 without a reload, while D03/16/2019 stays as it
    // is.
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("2020"));
    QTest::keyClick(year, Qt::Key_Return);
    // Run again after each reload, as a reload reads the dates from the file anew and could fall
    // back to the pinned 2024.
    const auto expectRows = [&] {
        EXPECT_EQ(Cell(*grid, 0, TView::kDate), u"2020-03-15");
        EXPECT_EQ(Cell(*grid, 1, TView::kDate), u"2019-03-16") << "a printed year stays";
    };
    expectRows();
    // Choosing another PDF library reads the files again even though this one is a QIF file.
    Child<QComboBox>(*window, "PDFLibrary")->setCurrentIndex(1);
    ASSERT_TRUE(WaitForLoad(*window));
    expectRows();
    // Read as D/M/Y, 03/15 would need a month 15, so it is still taken as 15 March. The expected
    // rows are therefore the same in both date orders.
    Child<QComboBox>(*window, "cbInputDateFormat")->setCurrentText(QStringLiteral("D/M/Y"));
    ASSERT_TRUE(WaitForLoad(*window));
    expectRows();

    m_saveAs = Path(QStringLiteral("out"));
    QTest::mouseClick(Child<QPushButton>(*window, "btSave"), Qt::LeftButton);
    ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join(u'\n').toStdString();
    // Only the start of the value is compared, so whatever follows the date in DTPOSTED does not
    // matter.
    EXPECT_TRUE(TestEnvironment::ReadFileBytes(Path(QStringLiteral("out.ofx")))
                    .contains("<DTPOSTED>20200315"));
}

TEST_F(MainWindowTest, AStartWithoutFilesOffersTheOpenDialogAndOneWithFilesLoadsThem)
{
    // Declared before the windows, because the callbacks set below keep a reference to it as long
    // as a window lives.
    QStringList asked;
    // Starts a window the way the program does with these file arguments. The open dialog is
    // replaced before Start runs; it records the folder it would begin in and returns no files, as
    // if the user had dismissed it.
    const auto start = [&](const QStringList& files) {
        auto window = NewWindow();
        window->AskOpenFiles = [&](const QString& folder, const QString&) {
            asked.append(folder);
            return QStringList();
        };
        window->Start(files);
        // Runs whatever Start has left to the event loop, so that the wait below does not return
        // before a load has begun.
        QApplication::processEvents();
        EXPECT_TRUE(WaitForLoad(*window));
        return window;
    };
    // This window is a temporary and is gone at the end of the statement, before the second one
    // starts.
    EXPECT_TRUE(start({})->Workflow().Rows().isEmpty());
    ASSERT_EQ(asked.size(), 1);
    // Nothing was loaded before: the dialog starts in the Downloads folder.
    EXPECT_TRUE(asked.first().endsWith(u"/Downloads")) << asked.first().toStdString();

    asked.clear();
    // A name that is no file is passed over; the others load into one workspace.
    const auto window = start({Path(QStringLiteral("missing.qif")), SampleQif()});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(window->Workflow().Rows().size(), 6);
    // The field names the file that was loaded, not the missing one given first.
    EXPECT_EQ(Child<QLineEdit>(*window, "edFileName")->text(), SampleQif());
}

TEST_F(MainWindowTest, TheHelpPanelExplainsTheControlUnderThePointer)
{
    const std::unique_ptr<TfmMain> window = NewWindow();
    auto* help = Child<QLabel>(*window, "laHelpHint");
    EXPECT_TRUE(help->text().startsWith(u"Hover your mouse"));

    // Sends the tooltip event straight to the control, so neither a real pointer nor the tooltip
    // delay is needed. The return value is what the help panel says afterwards, which makes each
    // call depend on the control given and not on the one before.
    const auto hover = [&](QWidget* control) {
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(control, &event);
        return help->text();
    };
    EXPECT_TRUE(hover(Child<QWidget>(*window, "edOFXCurrency")).startsWith(u"Currency should USD"));
    // QToolTip::text() is the text of the tooltip shown now, so this has to be checked before the
    // next hover replaces it.
    EXPECT_TRUE(QToolTip::text().contains(u"Currency should USD")) << "the hint is the tooltip too";
    EXPECT_TRUE(hover(Child<QWidget>(*window, "cbTarget")).startsWith(u"Accounting software"));
    // The grid has no hint of its own: the default text comes back.
    EXPECT_TRUE(hover(Child<QTableView>(*window, "lvImport")->viewport()).startsWith(u"Hover"));
}

TEST_F(MainWindowTest, OptionsAreStoredAtClosingAndRestoredAtTheNextStart)
{
    {
        // The inner block closes and destroys the first window before the second is made, so a
        // value found in the second can only have come through the storage.
        const std::unique_ptr<TfmMain> window = NewWindow();
        Child<QComboBox>(*window, "cbTarget")->setCurrentText(QStringLiteral("Xero"));
        Child<QComboBox>(*window, "ShowDates")->setCurrentText(QStringLiteral("DD.MM.YYYY"));
        Child<QComboBox>(*window, "cbInputDateFormat")->setCurrentText(QStringLiteral("D/M/Y"));
        Child<QComboBox>(*window, "edOFXBankID")->setCurrentText(QStringLiteral("021000021"));
        Child<QCheckBox>(*window, "AllowEmptyName")->setChecked(true);
        Child<QCheckBox>(*window, "DuplicateMemoPayee")->setChecked(false);
        Child<QCheckBox>(*window, "ckOpenAfterSave")->setChecked(true);
        // Larger than the window's minimum size, so the size is not adjusted and can be compared
        // exactly at the next start.
        window->setGeometry(10, 20, 900, 600);
        window->close();
    }
    const std::unique_ptr<TfmMain> window = NewWindow();
    EXPECT_EQ(Child<QComboBox>(*window, "cbTarget")->currentText(), u"Xero");
    EXPECT_EQ(Child<QComboBox>(*window, "ShowDates")->currentText(), u"DD.MM.YYYY");
    EXPECT_EQ(Child<QComboBox>(*window, "cbInputDateFormat")->currentText(), u"D/M/Y");
    EXPECT_EQ(Child<QComboBox>(*window, "edOFXBankID")->currentText(), u"021000021");
    EXPECT_TRUE(Child<QCheckBox>(*window, "AllowEmptyName")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(*window, "DuplicateMemoPayee")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(*window, "ckOpenAfterSave")->isChecked());
    EXPECT_EQ(window->size(), QSize(900, 600));
    // The restored options must reach the workflow as well as the controls, since the workflow is
    // what reads and converts the files.
    EXPECT_EQ(window->Workflow().InputDateFormat, u"D/M/Y");
    EXPECT_EQ(window->Workflow().RowOptions.AllowEmptyName, true);
}

// The file closing leaves, key by key: a key spelt otherwise than the settings of earlier
// versions lose the option for them. Only the window's own geometry and heights and the day of
// the first start vary.
TEST_F(MainWindowTest, ClosingWritesEveryOptionUnderItsKey)
{
    // The path is spelt out here and not asked of TStorage, so a change of the settings file's
    // place fails the test too.
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Quarrymoss/Fintrove.ini");
    // The next line deletes this file. The check makes sure it lies under the temporary folder and
    // is not the settings file of whoever runs the tests.
    ASSERT_TRUE(file.startsWith(QDir::tempPath())) << "the configuration folder must be a test one";
    QFile::remove(file);
    {
        const std::unique_ptr<TfmMain> window = NewWindow();
        Child<QComboBox>(*window, "cbInputDateFormat")->setCurrentText(QStringLiteral("D/M/Y"));
        // Index 1 of the list is Poppler, and the name, not the index, is expected under the key
        // pdflib.
        Child<QComboBox>(*window, "PDFLibrary")->setCurrentIndex(1);
        Child<QCheckBox>(*window, "SwitchPayeeMemo")->setChecked(true);
        Child<QComboBox>(*window, "cbTarget")->setCurrentText(QStringLiteral("Xero"));
        Child<QComboBox>(*window, "edOFXCurrency")->setCurrentText(QStringLiteral("EUR"));
        Child<QCheckBox>(*window, "ForceCurrency")->setChecked(true);
        Child<QComboBox>(*window, "edOFXBankID")->setCurrentText(QStringLiteral("021000021"));
        Child<QComboBox>(*window, "cbBranchID")->setCurrentText(QStringLiteral("77"));
        Child<QComboBox>(*window, "cbOFXOutputEncoding")->setCurrentText(QStringLiteral("Unicode"));
        Child<QCheckBox>(*window, "ckDeterministicReference")->setChecked(true);
        Child<QCheckBox>(*window, "DuplicateMemoPayee")->setChecked(false);
        Child<QCheckBox>(*window, "AllowEmptyName")->setChecked(true);
        Child<QCheckBox>(*window, "ckOpenAfterSave")->setChecked(true);
        Child<QComboBox>(*window, "ShowDates")->setCurrentText(QStringLiteral("DD.MM.YYYY"));
        auto* fileName = Child<QLineEdit>(*window, "edFileName");
        QTest::keyClicks(fileName, SampleQif());
        QTest::keyClick(fileName, Qt::Key_Return);
        ASSERT_TRUE(WaitForLoad(*window));
        // The mappings are set directly in the workflow here; typing them on the mapping page is
        // covered by another test. Each row is stored as input=output, for instance
        // CORNER*=Corner.
        TTextMappings& mappings = window->Workflow().TextMappings;
        mappings.PayeeMapping.SetRow(QStringLiteral("CORNER*"), QStringLiteral("Corner"));
        mappings.PayeeCategoryMapping.SetRow(QStringLiteral("CORNER*"), QStringLiteral("Food"));
        mappings.CategoryMapping.SetRow(QStringLiteral("Food"), QStringLiteral("Dining"));
        auto* number = Child<QComboBox>(*window, "cbAccountNumber0");
        number->lineEdit()->selectAll();
        // The number reaches the window key by key, yet the stored list must hold 555123 alone and
        // none of the beginnings such as 5 or 55.
        QTest::keyClicks(number->lineEdit(), QStringLiteral("555123"));
        m_saveAs = Path(QStringLiteral("march.ofx"));
        // The save gives the savepath key its value; the loadpath key has its own from the load
        // above.
        QTest::mouseClick(Child<QPushButton>(*window, "btSave"), Qt::LeftButton);
        ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join(u'\n').toStdString();
        window->close();
    }
    QString text = QString::fromUtf8(TestEnvironment::ReadFileBytes(file));
    // MultilineOption lets ^ and $ match at every line. Only unsigned whole numbers are replaced,
    // and the key is kept, so a missing key or a negative number still fails the comparison.
    static const QRegularExpression varying(
        QStringLiteral("^(installed|formtop|formleft|formwidth|formheight|PayeeMapping\\.height|"
                       "CategoryMapping\\.height)=\\d+$"),
        QRegularExpression::MultilineOption);
    text.replace(varying, QStringLiteral("\\1=#"));
    // Compared as one text, so the order of keys and sections counts as well. A list is stored as
    // its number of entries under [main] plus a section of its own, numbered from 0: BankIDList=1
    // goes with [main_BankIDList] and 0=021000021. %1 is the loaded file and %2 the saved one. An
    // option that is added or renamed needs its line changed here.
    EXPECT_EQ(text.toStdString(), QStringLiteral("[main]\n"
                                                 "installed=#\n"
                                                 "inputdateformat=D/M/Y\n"
                                                 "pdflib=Poppler\n"
                                                 "ofxversion=Xero\n"
                                                 "DefaultCurrency=EUR\n"
                                                 "ForceCurrency=1\n"
                                                 "DefaultBankID=021000021\n"
                                                 "BankIDList=1\n"
                                                 "BranchNumber=77\n"
                                                 "ofxoutputencoding=Unicode\n"
                                                 "deterministicreference=1\n"
                                                 "OpenAfterSave=1\n"
                                                 "switchpayeedescription=1\n"
                                                 "allowemptyname=1\n"
                                                 "memopayeeduplicate=0\n"
                                                 "showdates=DD.MM.YYYY\n"
                                                 "timelimit=60\n"
                                                 "loadpath=%1\n"
                                                 "savepath=%2\n"
                                                 "PayeeMapping.height=#\n"
                                                 "CategoryMapping.height=#\n"
                                                 "formtop=#\n"
                                                 "formleft=#\n"
                                                 "formwidth=#\n"
                                                 "formheight=#\n"
                                                 "Maximized=0\n"
                                                 "payeemapping=1\n"
                                                 "payeecategorymapping=1\n"
                                                 "categorymapping=1\n"
                                                 "memorizedaccountids=1\n"
                                                 "AccountMapping=1\n"
                                                 "\n[main_BankIDList]\n0=021000021\n"
                                                 "\n[main_payeemapping]\n0=CORNER*=Corner\n"
                                                 "\n[main_payeecategorymapping]\n0=CORNER*=Food\n"
                                                 "\n[main_categorymapping]\n0=Food=Dining\n"
                                                 "\n[main_memorizedaccountids]\n0=555123\n"
                                                 "\n[main_AccountMapping]\n0=ACHEQUING0=555123\n")
                                      .arg(SampleQif(), m_saveAs)
                                      .toStdString());
    QFile::remove(file);
}

// The test screen is 1920 x 1080 with window frames.
TEST_F(MainWindowTest, TheWindowStartsRoomyAndInPlaceAndNeverOffTheScreen)
{
    // Runs the first start in a block of its own: the window leaves its smallest size and the
    // place (100, 120) in the settings, and the size is handed out for the comparison with later
    // starts.
    const QSize minimum = [&] {
        const std::unique_ptr<TfmMain> window = NewWindow();
        EXPECT_EQ(window->size(), QSize(1280, 800)) << "the first start, with room";
        // Asks for less than the window allows. Qt holds the size at the minimum, and that size,
        // whatever it is exactly, is what gets stored.
        window->resize(300, 200);
        EXPECT_GE(window->width(), 756);
        EXPECT_GE(window->height(), 491);
        const QSize smallest = window->size();
        window->move(100, 120);
        window->close();
        return smallest;
    }();
    // The frame stays where it was, start after start.
    for (int start = 0; start < 2; ++start) {
        // frameGeometry() includes the title bar and borders, while geometry() does not. Storing
        // one and restoring the other would shift the window by the frame at every start; a second
        // round shows a drift that adds up.
        const std::unique_ptr<TfmMain> window = NewWindow();
        EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(100, 120)) << start;
        EXPECT_EQ(window->size(), minimum) << start;
        window->close();
    }

    // A place kept from a larger screen.
    TStorage& storage = TStorage::Application();
    // Both coordinates lie beyond the 1920 x 1080 screen, while 1000 x 700 fits on it. So only the
    // place has to be corrected, and the size must come back unchanged.
    storage.WriteInteger(QStringLiteral("formleft"), 2400);
    storage.WriteInteger(QStringLiteral("formtop"), 1300);
    storage.WriteInteger(QStringLiteral("formwidth"), 1000);
    storage.WriteInteger(QStringLiteral("formheight"), 700);
    const std::unique_ptr<TfmMain> window = NewWindow();
    // Placed before its frame's borders are known, only they may stick out.
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(available.contains(frame.topLeft())) << frame.x() << "," << frame.y();
    // The right and bottom edges may pass the available area by up to 8 pixels, which leaves room
    // for the borders. The top left corner has no such allowance.
    EXPECT_TRUE(available.adjusted(0, 0, 8, 8).contains(frame)) << frame.x() << "," << frame.y();
    EXPECT_EQ(window->size(), QSize(1000, 700));
}

TEST_F(MainWindowTest, SettingsThatCannotBeStoredAtClosingAreReported)
{
    const std::unique_ptr<TfmMain> window = NewWindow();
    {
        // No file of more than 64 bytes can be written while the window closes.
        const FileFaults::TFileSizeLimit limit(64);
        // Closing is what writes the settings. The limit object lives only in this block, so the
        // checks and later tests run without it.
        window->close();
    }
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.first().startsWith(u"The settings could not be saved to "))
        << m_messages.first().toStdString();
    // The reason in brackets is the system's own text for the failed write, so the user learns why
    // as well as where.
    EXPECT_TRUE(m_messages.first().endsWith(u"Fintrove.ini (File too large)."))
        << m_messages.first().toStdString();
}

TEST_F(MainWindowTest, SettingsThatCannotBeReadAreToldOfOnceTheWindowShows)
{
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Quarrymoss/Fintrove.ini");
    ASSERT_TRUE(file.startsWith(QDir::tempPath())) << "the configuration folder must be a test one";
    QFile::remove(file);
    // A folder takes the place of the settings file. Unlike a file without read permission, it
    // cannot be read as a file even when the tests run as root.
    ASSERT_TRUE(QDir().mkpath(file));
    {
        const std::unique_ptr<TfmMain> window = NewWindow();
        // NewWindow sets ShowMessage only after the window is constructed, so a message from the
        // constructor would not be recorded. The wait runs the event loop, through which it has to
        // come.
        QTest::qWait(20);
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_EQ(m_messages.first(),
                  QStringLiteral("The settings in %1 could not be read (it is a folder): the "
                                 "defaults are used, and nothing can be saved there.")
                      .arg(file));
    }
    // SetUp removes plain files only, so a folder left here would stay in the way of the settings
    // in the tests that follow.
    QDir(file).removeRecursively();
}

TEST_F(MainWindowTest, FilesDroppedTogetherLoadIntoOneWorkspaceAndANewDropReplacesThem)
{
    const std::unique_ptr<TfmMain> window = NewWindow();
    // Plays a drag and drop by sending both events to the window. sendEvent returns only after the
    // event is handled, so the local mime data lives long enough; the load itself goes on
    // afterwards and is waited for.
    const auto drop = [&](const QStringList& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls.append(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        // A drop follows the drag's entering, which the window accepts for files only.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
        return WaitForLoad(*window);
    };
    const QString card = kSourceDir + QStringLiteral("/tests/app/data/card.ofx");
    ASSERT_TRUE(drop({SampleQif(), card}));
    // Six rows from the sample and three from the card statement. The name field shows the last
    // file of the drop.
    EXPECT_EQ(window->Workflow().Rows().size(), 9);
    EXPECT_EQ(Child<QLineEdit>(*window, "edFileName")->text(), card);
    ASSERT_TRUE(drop({card}));
    // Three rows, not twelve: the second drop starts over and adds nothing to the first.
    EXPECT_EQ(window->Workflow().Rows().size(), 3);
}

// Months of one account loaded together map as that one account, under its own name.
TEST_F(MainWindowTest, AnAccountInSeveralFilesHasOneGroup)
{
    // The same content goes into both files. The two equal transactions must stay two rows, while
    // the account they share is shown once.
    const QByteArray month = "!Account\nNEveryday Checking\nTBank\n^\n!Type:Bank\n"
                             "D03/01/2025\nT-1.00\nPShop\n^\n";
    TestEnvironment::WriteFileBytes(Path(QStringLiteral("jan.qif")), month);
    TestEnvironment::WriteFileBytes(Path(QStringLiteral("feb.qif")), month);
    const std::unique_ptr<TfmMain> window = NewWindow();
    window->LoadFiles({Path(QStringLiteral("jan.qif")), Path(QStringLiteral("feb.qif"))});
    ASSERT_TRUE(WaitForLoad(*window));
    EXPECT_EQ(window->Workflow().Rows().size(), 2);
    // Each account group has one label named laAccount and a number, so counting the matching
    // labels counts the groups.
    const QList<QLabel*> captions =
        window->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^laAccount\\d+$")));
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(captions.first()->text(), u"Everyday Checking");
}

TEST_F(MainWindowTest, ACancelledLoadLeavesTheWorkspaceAsItWas)
{
    const std::unique_ptr<TfmMain> window = NewWindow();
    window->LoadFiles({SampleQif()});
    ASSERT_TRUE(WaitForLoad(*window));
    ASSERT_EQ(window->Workflow().Rows().size(), 6);

    window->LoadFiles({LongStatement()});
    // Makes sure there is a load to cancel. With a short file it could be over by now, and the
    // checks below would prove nothing.
    ASSERT_TRUE(window->IsLoading());
    window->CancelLoad();
    // No events run between the cancel and these checks, so the window has to be out of its
    // loading state when CancelLoad returns, with the old rows still in place.
    EXPECT_FALSE(window->IsLoading());
    EXPECT_EQ(window->Workflow().Rows().size(), 6);
    EXPECT_EQ(Child<QTabWidget>(*window, "pcMain")->tabText(0), u"Transactions (6)");
    EXPECT_EQ(Child<QTableView>(*window, "lvImport")->model()->rowCount(), 6);
}

// Values read otherwise than written stay in the grid, to be fixed or unchecked, and the load
// message names each with its line; past ten, the rest are counted.
TEST_F(MainWindowTest, ValuesChangedOnReadingAreShownAndTheirRowsKept)
{
    QByteArray damaged = "!Type:Bank\nD03/01/2025\nT1e3\nPShop\n^\n";
    for (int i = 0; i < 11; ++i)
        damaged += "D02/29/2023\nT-1.00\nPCafe\n^\n";
    TestEnvironment::WriteFileBytes(Path(QStringLiteral("damaged.qif")), damaged);
    const std::unique_ptr<TfmMain> window = NewWindow();
    window->LoadFiles({Path(QStringLiteral("damaged.qif"))});
    ASSERT_TRUE(WaitForLoad(*window));
    auto* grid = Child<TReviewGrid>(*window, "lvImport");
    // One row with the bad amount and eleven with the bad date: none is dropped for its value.
    ASSERT_EQ(grid->model()->rowCount(), 12);
    EXPECT_EQ(Cell(*grid, 0, TView::kAmount), u"0.00");
    ASSERT_EQ(m_messages.size(), 1);
    QStringList expected = {
        QStringLiteral("damaged.qif: values read otherwise than written (check these rows):"),
        QStringLiteral("  line 3: amount \"1e3\" could not be read (0.00 used)")};
    for (int line = 6; line <= 38; line += 4)
        expected.append(QStringLiteral("  line %1: date \"02/29/2023\" is not a valid date "
                                       "(today's date used)")
                            .arg(line));
    expected.append(QStringLiteral("  and 2 more"));
    // The whole list is compared, which fixes the order of the lines and the wording together.
    EXPECT_EQ(m_messages.first().split(u'\n'), expected);
}

TEST_F(MainWindowTest, AProtectedPdfAsksForItsPasswordThreeTimes)
{
    ASSERT_TRUE(PdfGenerator::Write(Path(QStringLiteral("plain.pdf")), PdfGenerator::Statement(1)));
    // Locked files are made with an outside tool; without it the test ends here, before anything
    // depends on such a file.
    if (!PdfGenerator::CanEncrypt())
        return TestEnvironment::Missing(PdfGenerator::kEncryptionTool);
    ASSERT_TRUE(PdfGenerator::Encrypt(Path(QStringLiteral("plain.pdf")),
                                      Path(QStringLiteral("locked.pdf")),
                                      QStringLiteral("s3cret")));
    const std::unique_ptr<TfmMain> window = NewWindow();
    QStringList prompts;
    QStringList answers;
    // Answers each prompt with the next entry of answers, handing the password back through the
    // reference. Returning true means that a password was given.
    window->AskPassword = [&](const QString&, const QString& prompt, QString& password) {
        prompts.append(prompt);
        // The prompt has just been added, so the first one reads index 0. value() gives an empty
        // string past the end, so a fourth prompt would show up in the count and not as a crash.
        password = answers.value(prompts.size() - 1);
        return true;
    };

    answers = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    window->LoadFiles({Path(QStringLiteral("locked.pdf"))});
    ASSERT_TRUE(WaitForLoad(*window));
    // Three wrong passwords use up the three tries. The file is then given up with one message,
    // not one for each try.
    EXPECT_EQ(prompts.size(), 3);
    EXPECT_TRUE(window->Workflow().Rows().isEmpty());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages.first(), u"locked.pdf: The PDF password is not correct.");

    prompts.clear();
    answers = {QStringLiteral("a"), QStringLiteral("s3cret")};
    window->LoadFiles({Path(QStringLiteral("locked.pdf"))});
    ASSERT_TRUE(WaitForLoad(*window));
    // The right password at the second prompt ends the asking. The first load's failed tries are
    // not carried over.
    EXPECT_EQ(prompts.size(), 2);
    EXPECT_FALSE(window->Workflow().Rows().isEmpty());
}

// A statement that keeps the PDF library busy past the stored time limit is reported with the
// advice to try the other library, and the other files load.
TEST_F(MainWindowTest, AStatementPastTheStoredTimeLimitIsReportedAndTheOthersLoad)
{
    // The settings file has to exist before the window does, so the storages are initialized just
    // to learn its name and reset before the file is written, as in SetUp.
    TStorage::InitializeStorages(QString::fromLatin1(kFintroveProductName));
    const QString settings = TStorage::Application().FileName();
    TStorage::ResetStorages();
    // Writing a file does not create its folder, and this one may not be there yet.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    // The very small limit makes the test quick: the nested PDF keeps Poppler busy for longer than
    // that.
    TestEnvironment::WriteFileBytes(settings, "[main]\npdflib=Poppler\ntimelimit=0.05\n");
    const QString slow = Path(QStringLiteral("slow.pdf"));
    TestEnvironment::WriteFileBytes(slow, PdfGenerator::NestedForms(5, 9));
    const std::unique_ptr<TfmMain> window = NewWindow();
    // The slow file comes first, so the sample loads only if the load goes on after the limit is
    // reached.
    window->LoadFiles({slow, SampleQif()});
    ASSERT_TRUE(WaitForLoad(*window));
    EXPECT_EQ(window->Workflow().Rows().size(), 6);
    // All messages are joined, so a second one would fail the comparison. Poppler, set in the file
    // above, is named as the library that took too long, and MuPDF as the one to try.
    EXPECT_EQ(m_messages.join(u'\n').toStdString(),
              ("slow.pdf: " + PDFExtractorMessages::TookTooLong(QStringLiteral("Poppler"),
                                                                QStringLiteral("MuPDF"), 0.05))
                  .toStdString());
}

// A PDF whose table gives no row is said once, by its name, beside the files that did load.
TEST_F(MainWindowTest, APdfWithoutTransactionsIsSaidOnceByName)
{
    PdfGenerator::TPage page;
    page.Row(70, {{36, QStringLiteral("Date")},
                  {96, QStringLiteral("Description")},
                  {330, QStringLiteral("Withdrawals")},
                  {500, QStringLiteral("Balance")}})
        .Row(90, {{36, QStringLiteral("01/05")}, {96, QStringLiteral("COFFEE HOUSE")}});
    // The row under the headings has a date and a description but no amount, so the page holds a
    // table's text without a transaction.
    ASSERT_TRUE(PdfGenerator::Write(Path(QStringLiteral("rows.pdf")), {page}));
    const std::unique_ptr<TfmMain> window = NewWindow();
    window->LoadFiles({SampleQif(), Path(QStringLiteral("rows.pdf"))});
    ASSERT_TRUE(WaitForLoad(*window));
    EXPECT_EQ(window->Workflow().Rows().size(), 6);
    // Only the sample's account may be offered for mapping; the PDF must not leave an empty one
    // behind.
    EXPECT_EQ(window->Workflow().MappedAccounts().size(), 1);
    // Joined with a bar, so that a second message about the same file would show in the
    // comparison.
    EXPECT_EQ(m_messages.join(u'|').toStdString(),
              "rows.pdf: This PDF file holds text, but I could not find a transaction table in "
              "it. Try reading it with the other PDF library, Poppler; if that finds none "
              "either, please report the file so that its layout can be learnt.");
}

// A save the window cannot make says why; the pipe the output path leads to stays a pipe.
TEST_F(MainWindowTest, ASaveThatIsRefusedShowsWhy)
{
    const std::unique_ptr<TfmMain> window = NewWindow();
    window->LoadFiles({SampleQif()});
    ASSERT_TRUE(WaitForLoad(*window));
    const QString pipe = Path(QStringLiteral("pipe"));
    // Opening a named pipe for writing blocks until something reads from it. The save must
    // therefore notice the pipe beforehand, or the test would hang here.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    m_saveAs = Path(QStringLiteral("march.ofx"));
    // The link's target is relative and is resolved from the folder of the link. The message is
    // still expected to give the pipe's full path.
    ASSERT_EQ(symlink("pipe", QFile::encodeName(m_saveAs).constData()), 0);

    QTest::mouseClick(Child<QPushButton>(*window, "btSave"), Qt::LeftButton);
    EXPECT_EQ(m_messages.join(u'\n').toStdString(),
              QStringLiteral("Cannot save to this file (it is a link to %1, a named pipe, not a "
                             "regular file)")
                  .arg(pipe)
                  .toStdString());
    // Would be true if the save had replaced the pipe with an ordinary file.
    EXPECT_FALSE(QFileInfo(pipe).isFile());
}

TEST_F(MainWindowTest, AccountNumbersTypedAreOfferedAgainAfterAConvertWhetherItSavedOrNot)
{
    const std::unique_ptr<TfmMain> window = NewWindow();
    window->LoadFiles({SampleQif()});
    ASSERT_TRUE(WaitForLoad(*window));
    // Types a number, converts to the given name and returns the numbers the field offers
    // afterwards.
    const auto convert = [&](const QString& number, const QString& name) {
        auto* field = Child<QComboBox>(*window, "cbAccountNumber0");
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), number);
        m_saveAs = Path(name);
        QTest::mouseClick(Child<QPushButton>(*window, "btSave"), Qt::LeftButton);
        QApplication::processEvents();
        QStringList offered;
        // Looked up afresh, because a rebuild of the account groups replaces their fields and the
        // pointer from before the save may no longer be valid.
        field = Child<QComboBox>(*window, "cbAccountNumber0");
        for (int i = 0; i < field->count(); ++i)
            offered.append(field->itemText(i));
        return offered;
    };
    // The folder named missing does not exist, so this save fails; the number has to be offered
    // all the same.
    EXPECT_EQ(convert(QStringLiteral("555123"), QStringLiteral("missing/march")),
              QStringList{QStringLiteral("555123")});
    EXPECT_EQ(m_messages.size(), 1) << "the file could not be written";
    // This save succeeds. The newer number is listed first and the one from the failed save is
    // still there; the message count below stays at 1.
    EXPECT_EQ(convert(QStringLiteral("777"), QStringLiteral("march")),
              QStringList({QStringLiteral("777"), QStringLiteral("555123")}));
    EXPECT_EQ(m_messages.size(), 1);
}

// Scrolling a side panel passes over its controls; a control takes the wheel once the user has
// gone into it, but the year never does.
TEST_F(MainWindowTest, TheWheelScrollsThePanelsAndChangesOnlyTheFocusedControl)
{
    const std::unique_ptr<TfmMain> window = NewActiveWindow();
    window->LoadFiles({SampleQif()});
    ASSERT_TRUE(WaitForLoad(*window));
    // At its smallest size the window is too low for the side panel's controls, which gives the
    // panel something to scroll.
    window->resize(window->minimumSize());
    QApplication::processEvents();
    // Gives the shown value of either kind of control. Anything that is not a combo box has to be
    // a spin box, which limits what the list below may name.
    const auto value = [](QWidget* control) {
        if (auto* box = qobject_cast<QComboBox*>(control))
            return box->currentText();
        return qobject_cast<QAbstractSpinBox*>(control)->text();
    };
    // An angle delta of -120 is one notch downwards. Sending the event to the control stands for
    // the pointer being over it; if the control ignores the event, Qt passes it on to the parents
    // and so to the scroll area.
    const auto wheel = [](QWidget* control) {
        const QPointF center = QRectF(control->rect()).center();
        QWheelEvent event(center, control->mapToGlobal(center), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &event);
    };
    auto* output = Child<QScrollArea>(*window, "paOutputOFX");
    // The panel's layout follows the resize through posted events, later on a busy machine.
    ASSERT_TRUE(QTest::qWaitFor([output] { return output->verticalScrollBar()->maximum() > 0; }))
        << "the right panel scrolls";
    for (const char* name :
         {"cbInputDateFormat", "edYear", "PDFLibrary", "cbTarget", "cbAccountType0",
          "edOFXCurrency", "edOFXBalance", "cbOFXOutputEncoding"}) {
        auto* control = Child<QWidget>(*window, name);
        const QString before = value(control);
        wheel(control);
        // None of these controls has the focus. Some of them choose how files are read, so a wheel
        // that got through would also start a load.
        EXPECT_EQ(value(control), before) << name;
        EXPECT_FALSE(window->IsLoading()) << name;
    }
    // Shows that the wheel was passed on to the panel and not merely swallowed by the controls.
    EXPECT_GT(output->verticalScrollBar()->value(), 0);

    auto* currency = Child<QComboBox>(*window, "edOFXCurrency");
    // With the focus the same notch has to change the value, so USD must be gone.
    currency->setFocus();
    wheel(currency);
    EXPECT_NE(currency->currentText(), u"USD");
    auto* year = Child<QSpinBox>(*window, "edYear");
    year->setFocus();
    const int thisYear = year->value();
    // The year stays even with the focus: a notch meant for scrolling must not move the dates.
    wheel(year);
    EXPECT_EQ(year->value(), thisYear);
}

// Reading the files again gives every row anew: the user's changes to the rows go only when
// the user says so.
TEST_F(MainWindowTest, AReadingChoiceAsksBeforeDroppingTheRowEdits)
{
    const std::unique_ptr<TfmMain> window = NewWindow();
    window->LoadFiles({SampleQif()});
    ASSERT_TRUE(WaitForLoad(*window));
    auto* dates = Child<QComboBox>(*window, "cbInputDateFormat");
    auto* library = Child<QComboBox>(*window, "PDFLibrary");
    auto* grid = Child<TReviewGrid>(*window, "lvImport");

    // The rows are as loaded, so the reload starts at once and no question is asked.
    library->setCurrentIndex(1);
    EXPECT_TRUE(m_questions.isEmpty()) << "nothing to lose";
    ASSERT_TRUE(window->IsLoading());
    ASSERT_TRUE(WaitForLoad(*window));

    // Unchecking a row is the first edit that a reload would lose.
    grid->Model()->SetChecked({0}, false);
    m_dropEdits = false;
    dates->setCurrentText(QStringLiteral("D/M/Y"));
    ASSERT_EQ(m_questions.size(), 1);
    // After a no, the control returns to its former value along with the workflow; otherwise the
    // window would show a date order that the rows were not read with.
    EXPECT_EQ(dates->currentText(), u"M/D/Y");
    EXPECT_EQ(window->Workflow().InputDateFormat, u"M/D/Y");
    EXPECT_FALSE(window->IsLoading());
    EXPECT_FALSE(window->Workflow().Rows().at(0).Checked);

    m_dropEdits = true;
    // The same choice as before counts as a change only because the control went back to M/D/Y;
    // setting a combo box to the text it already has emits no change.
    dates->setCurrentText(QStringLiteral("D/M/Y"));
    EXPECT_EQ(m_questions.size(), 2);
    ASSERT_TRUE(WaitForLoad(*window));
    EXPECT_EQ(window->Workflow().InputDateFormat, u"D/M/Y");
    // Row 0 is checked again because the reload made it anew; the edit is gone, as the user
    // agreed.
    EXPECT_TRUE(window->Workflow().Rows().at(0).Checked);

    // A sign reversed, every row still checked.
    m_dropEdits = false;
    // The reload cleared the earlier edit, so only the reversed sign can cause the question now.
    // Comparing check marks alone would miss it.
    grid->Model()->ReverseSign(2);
    library->setCurrentIndex(0);
    EXPECT_EQ(m_questions.size(), 3);
    EXPECT_EQ(library->currentIndex(), 1);
    // The refused choice of index 0 must not reach the workflow either, or the next load would use
    // a library other than the one shown.
    EXPECT_EQ(window->Workflow().PDFLibrary, 1);
    EXPECT_FALSE(window->IsLoading());
}

TEST_F(MainWindowTest, ALoadOrACancelledOneLeavesTheFocusInTheGrid)
{
    const std::unique_ptr<TfmMain> window = NewActiveWindow();
    auto* fileName = Child<QLineEdit>(*window, "edFileName");
    auto* grid = Child<TReviewGrid>(*window, "lvImport");
    // The focus starts in the name field, so finding it in the grid afterwards shows that the load
    // moved it.
    fileName->setFocus();
    QTest::keyClicks(fileName, SampleQif());
    QTest::keyClick(fileName, Qt::Key_Return);
    ASSERT_TRUE(WaitForLoad(*window));
    EXPECT_EQ(QApplication::focusWidget(), grid);

    window->LoadFiles({LongStatement()});
    ASSERT_TRUE(window->IsLoading());
    // While the load runs, the field already names the new file. LongStatement() only returns the
    // path here, as its file exists by now.
    EXPECT_EQ(fileName->text(), LongStatement());
    // Escape is sent to the window itself, so it has to cancel whichever control has the focus.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->IsLoading());
    // The name of the cancelled file gives way to the one whose rows are still in the grid, so the
    // field and the rows agree.
    EXPECT_EQ(fileName->text(), SampleQif());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(window->Workflow().Rows().size(), 6);
}

} // namespace
