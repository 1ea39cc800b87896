// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/MainWindow.h"

#include "app/Version.h"
#include "app/review/ContextHelp.h"
#include "app/settings/MainOptions.h"
#include "app/settings/Storage.h"
#include "app/window/AccountMappingPanel.h"
#include "app/window/BackgroundLoad.h"
#include "app/window/InputPanel.h"
#include "app/window/MappingPage.h"
#include "app/window/OutputPanel.h"
#include "app/window/ReviewGrid.h"
#include "app/window/SelectionBar.h"
#include "app/window/TransactionTableModel.h"
#include "app/workflow/InputFormats.h"
#include "app/workflow/StartupSettings.h"
#include "model/ParsedTransaction.h"
#include "recognition/DateHelper.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The window's client size as designed: the smallest that shows every control.
constexpr int kDesignWidth = 756;
// Without the menu bar and the status bar, whose heights RestoreGeometry adds from their size
// hints.
constexpr int kDesignHeight = 491;
// The first start's size where the screen has room, else this share of the screen: the grid
// then shows the payee and the memo.
constexpr QSize kRoomySize(1280, 800);
// Taken of both directions: 1366 x 728 available pixels give 1093 x 582.
constexpr double kRoomyShare = 0.8;
// A load shorter than this shows no progress bar: it would only flicker.
constexpr qint64 kQuietLoadMs = 500;

QString TransactionsCaption(qsizetype count)
{
    return QStringLiteral("Transactions (%1)").arg(count);
}

// The name the context help looks up: the control's own, or that of the nearest named control
// holding it (the line edit inside an editable box, the viewport of the grid).
QString ControlName(const QWidget* widget, const QWidget* window)
{
    // Climbs from the widget towards the window and stops before it, so the window's own name is
    // never looked up. Names beginning with "qt_" are those Qt gives its internal widgets, and are
    // passed over in favour of the holder's.
    for (; widget && widget != window; widget = widget->parentWidget()) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            return name;
    }
    return QString();
}

// `frame` no larger than `available`, where at least half of it shows there; else moved the
// least onto it (a place stored on a larger or a missing screen).
QRect MostlyOn(QRect frame, const QRect& available)
{
    // Shrunk first, so that the clamps below get a lower limit that is not above the upper one, as
    // std::clamp requires.
    frame.setSize(frame.size().boundedTo(available.size()));
    const QRect shown = frame.intersected(available);
    // Compares areas, twice the visible part against the whole, in 64 bits. A frame of 800 x 600
    // at left 1700 on a 1920 x 1040 screen shows 220 x 600: 264000 is less than 480000, so it is
    // moved.
    if (2 * qint64(shown.width()) * shown.height() >= qint64(frame.width()) * frame.height())
        return frame;
    // QRect::right() is left + width - 1, hence the + 1. In the same example the largest left is
    // 1919 - 800 + 1 = 1120, which puts the frame flush with the right edge.
    frame.moveLeft(
        std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1));
    frame.moveTop(
        std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1));
    return frame;
}

// `name` with the extension ".ofx" in place of any other.
QString WithOFXExtension(const QString& name)
{
    const QFileInfo info(name);
    if (info.suffix().compare(QLatin1String("ofx"), Qt::CaseInsensitive) == 0)
        return name;
    // Only the last extension is replaced: "out/jan.2024.qif" becomes "out/jan.2024.ofx". A name
    // ending in ".OFX" was already returned as typed above.
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".ofx");
}

} // namespace

// The order of the steps matters. The grid page is made before the menu and the status bar, which
// use the grid and the Convert button. The mapping page gets its mappings before ReadOptions
// reloads it. The panels are connected only after ReadOptions, so that showing stored settings
// sets off no handler.
TfmMain::TfmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("%1 (%2)").arg(QString::fromLatin1(kFintroveProductName),
                                                 QString::fromLatin1(kFintroveVersion)));
    // First of all, because ReadOptions may schedule a ShowMessage. The questions are replaceable
    // members, and whoever sets others does so after construction.
    UseDefaultQuestions();
    m_workflow.KeepRawSource = true;

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(NewTopBar());

    m_input = new TInputPanel;
    m_output = new TOutputPanel;
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pcMain"));
    // The page titles stay whole: the side panels give way first.
    m_pages->setUsesScrollButtons(false);
    m_pages->addTab(NewGridPage(), TransactionsCaption(0));
    m_pages->addTab(NewSourcePage(), QStringLiteral("Source"));
    m_mappingPage = new TMappingPage;
    m_mappingPage->setObjectName(QStringLiteral("tsPayeeMapping"));
    m_pages->addTab(m_mappingPage, QStringLiteral("Payee and Category Mapping"));

    auto* panels = new QSplitter(Qt::Horizontal);
    panels->setObjectName(QStringLiteral("spPanels"));
    panels->setChildrenCollapsible(false);
    panels->setHandleWidth(4);
    panels->addWidget(m_input);
    panels->addWidget(m_pages);
    panels->addWidget(m_output);
    panels->setStretchFactor(0, 0);
    panels->setStretchFactor(1, 1);
    panels->setStretchFactor(2, 0);
    panels->setSizes({m_input->minimumWidth(), kDesignWidth, m_output->minimumWidth()});
    layout->addWidget(panels, 1);
    setCentralWidget(central);
    NewMenu();
    NewStatusBar();

    // The page keeps this pointer into m_workflow, and the destructor takes it back before the
    // workflow goes.
    m_mappingPage->SetMappings(&m_workflow.TextMappings);
    ReadOptions();
    RestoreGeometry();

    connect(m_input, &TInputPanel::InputDateFormatChanged, this, &TfmMain::ReadingChanged);
    connect(m_input, &TInputPanel::PDFLibraryChanged, this, &TfmMain::ReadingChanged);
    // A new year is applied to the rows already loaded, without reading the files again. The date
    // format and the PDF library go through ReadingChanged, which does read them again.
    connect(m_input, &TInputPanel::YearChanged, this, [this](int year) {
        m_workflow.AdjustYear(year);
        m_grid->Model()->TextsChanged();
    });
    connect(m_input, &TInputPanel::SwitchPayeeMemoChanged, this, &TfmMain::RowOptionsChanged);
    connect(m_output, &TOutputPanel::RowOptionsChanged, this, &TfmMain::RowOptionsChanged);
    connect(&m_output->AccountMapping(), &TAccountMappingPanel::Changed, this,
            [this] { m_grid->Model()->TextsChanged(); });
    connect(m_mappingPage, &TMappingPage::MappingsChanged, this, &TfmMain::RowTextsChanged);

    // Statement files dropped on the window load as if chosen in the open dialog.
    setAcceptDrops(true);
    // Every tooltip of the window passes through the context help.
    qApp->installEventFilter(this);
}

// Members are destroyed before the base class deletes the child widgets, so the grid, the mapping
// page and the account groups would otherwise outlive the workflow they point into. Resetting the
// load also waits for its thread, whose password callback refers to this window.
TfmMain::~TfmMain()
{
    qApp->removeEventFilter(this);
    // The controls go after the workflow they show: they let go of it first.
    m_load.reset();
    m_mappingPage->SetMappings(nullptr);
    m_output->AccountMapping().Clear();
    m_grid->Model()->SetWorkflow(nullptr);
}

QWidget* TfmMain::NewTopBar()
{
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    m_fileName = new QLineEdit;
    m_fileName->setObjectName(QStringLiteral("edFileName"));
    m_fileName->setPlaceholderText(QStringLiteral("Type a file name here or browse and load..."));
    m_fileName->setClearButtonEnabled(true);
    // The placeholder shows in italics; a typed name in the normal font.
    const auto italicWhenEmpty = [this] {
        QFont font = m_fileName->font();
        font.setItalic(m_fileName->text().isEmpty());
        m_fileName->setFont(font);
    };
    // Called once by hand: the field starts empty, and textChanged has not been emitted yet.
    italicWhenEmpty();
    connect(m_fileName, &QLineEdit::textChanged, this, italicWhenEmpty);
    connect(m_fileName, &QLineEdit::returnPressed, this, &TfmMain::FileNameEntered);
    m_browse = new QPushButton(QStringLiteral("Browse"));
    m_browse->setObjectName(QStringLiteral("btReadFile"));
    connect(m_browse, &QPushButton::clicked, this, &TfmMain::Browse);
    layout->addWidget(m_fileName, 1);
    layout->addWidget(m_browse);
    return bar;
}

QWidget* TfmMain::NewGridPage()
{
    // Kept as a member because UpdateCaption finds the tab by its page and not by a fixed
    // position.
    m_gridPage = new QWidget;
    m_gridPage->setObjectName(QStringLiteral("tsGrid"));
    auto* layout = new QVBoxLayout(m_gridPage);
    layout->setContentsMargins(4, 4, 4, 4);
    m_grid = new TReviewGrid;
    m_grid->Model()->SetWorkflow(&m_workflow);
    layout->addWidget(m_grid, 1);

    auto* selection = new TSelectionBar(m_grid, m_gridPage);
    layout->addWidget(selection);

    auto* bar = new QHBoxLayout;
    auto* showDatesLabel = new QLabel(QStringLiteral("Show Dates:"));
    m_showDates = new QComboBox;
    m_showDates->setObjectName(QStringLiteral("ShowDates"));
    m_showDates->addItems(TMainOptions::ShowDatesFormats());
    showDatesLabel->setBuddy(m_showDates);
    // Connected after the formats are added: the first item becomes current on its own, and
    // ShowDatesChanged should not run for that. ReadOptions, which comes later, has to block the
    // signal itself.
    connect(m_showDates, &QComboBox::currentIndexChanged, this, &TfmMain::ShowDatesChanged);
    m_convert = new QPushButton(QStringLiteral("Convert"));
    m_convert->setObjectName(QStringLiteral("btSave"));
    m_convert->setDefault(false);
    m_convert->setMinimumWidth(110);
    connect(m_convert, &QPushButton::clicked, this, &TfmMain::Convert);
    bar->addWidget(showDatesLabel);
    bar->addWidget(m_showDates);
    bar->addStretch();
    bar->addWidget(m_convert);
    layout->addLayout(bar);

    // Marking a row changes the number of checked rows in the status bar, so the counts follow the
    // model and not the click.
    connect(m_grid->Model(), &TTransactionTableModel::CheckMarksChanged, this,
            &TfmMain::UpdateCounts);
    return m_gridPage;
}

QWidget* TfmMain::NewSourcePage()
{
    auto* source = new QTabWidget;
    source->setObjectName(QStringLiteral("tsSource"));
    source->setDocumentMode(true);
    m_rawView = new QPlainTextEdit;
    m_rawView->setObjectName(QStringLiteral("meFileSource"));
    m_rawView->setReadOnly(true);
    m_rawView->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_rawView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    source->addTab(m_rawView, QStringLiteral("Raw View"));
    return source;
}

void TfmMain::NewMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* load = file->addAction(QStringLiteral("&Load..."), this, &TfmMain::Browse);
    load->setShortcut(QKeySequence::Open);
    QAction* save = file->addAction(QStringLiteral("&Save..."), this, &TfmMain::Convert);
    save->setShortcut(QKeySequence::Save);
    file->addAction(QStringLiteral("Open &Mapping Folder"), this,
                    [this] { OpenWithDesktop(TStorage::MappingFolder()); });
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    exit->setShortcut(QKeySequence::Quit);
    // The actions SetLoading disables during a load. Opening the mapping folder and leaving the
    // program stay possible.
    m_fileActions = {load, save};

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* copy = edit->addAction(QStringLiteral("&Copy Rows"), this, &TfmMain::CopyRows);
    copy->setShortcut(QKeySequence::Copy);
    // Goes straight to the grid's own slot, so the grid must exist before the menu is built.
    QAction* selectAll =
        edit->addAction(QStringLiteral("Select &All"), m_grid, &QAbstractItemView::selectAll);
    selectAll->setShortcut(QKeySequence::SelectAll);

    // The translations come with the language files; until then English is the only language.
    QMenu* language = menuBar()->addMenu(QStringLiteral("&Language"));
    QAction* english = language->addAction(QStringLiteral("English"));
    english->setCheckable(true);
    english->setChecked(true);
    language->addSeparator();
    language->addAction(QStringLiteral("Add/Edit translation..."))->setEnabled(false);
    language->addAction(QStringLiteral("Submit selected translation"))->setEnabled(false);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* manual = help->addAction(QStringLiteral("Online &Help"), this, [this] {
        OpenWithDesktop(QString::fromLatin1(kFintroveManualUrl));
    });
    manual->setShortcut(QKeySequence::HelpContents);
    help->addAction(QStringLiteral("Check For Updates..."))->setEnabled(false);
    help->addAction(QStringLiteral("&About"), this, [this] {
        QMessageBox::about(this, QStringLiteral("About %1").arg(kFintroveProductName),
                           QStringLiteral("<b>%1</b> %2<br>Bank and credit-card statements to "
                                          "OFX.<br><a href=\"%3\">%3</a>")
                               .arg(QString::fromLatin1(kFintroveProductName),
                                    QString::fromLatin1(kFintroveVersion),
                                    QString::fromLatin1(kFintroveHomeUrl)));
    });
}

void TfmMain::NewStatusBar()
{
    m_counts = new QLabel;
    m_counts->setObjectName(QStringLiteral("laCounts"));
    statusBar()->addWidget(m_counts);
    m_loadStatus = new QLabel;
    m_loadStatus->setObjectName(QStringLiteral("laLoadStatus"));
    m_loadProgress = new QProgressBar;
    m_loadProgress->setObjectName(QStringLiteral("pbLoad"));
    m_loadProgress->setMaximumWidth(160);
    m_loadProgress->setTextVisible(false);
    m_cancelLoad = new QPushButton(QStringLiteral("Cancel"));
    m_cancelLoad->setObjectName(QStringLiteral("btCancelLoad"));
    connect(m_cancelLoad, &QPushButton::clicked, this, &TfmMain::CancelLoad);
    // Escape stops a load; between loads it stays with the controls (an editor, a drop-down).
    m_cancelLoadAction = new QAction(this);
    m_cancelLoadAction->setShortcut(Qt::Key_Escape);
    m_cancelLoadAction->setEnabled(false);
    connect(m_cancelLoadAction, &QAction::triggered, this, &TfmMain::CancelLoad);
    // The action is in no menu, so the window itself must hold it for Escape to reach it.
    addAction(m_cancelLoadAction);
    statusBar()->addPermanentWidget(m_loadStatus);
    statusBar()->addPermanentWidget(m_loadProgress);
    statusBar()->addPermanentWidget(m_cancelLoad);
    for (QWidget* w : {static_cast<QWidget*>(m_loadStatus), static_cast<QWidget*>(m_loadProgress),
                       static_cast<QWidget*>(m_cancelLoad)})
        w->hide();
    // The load is polled ten times a second instead of signalling each transaction, so the reading
    // thread never waits for the window to paint. SetLoading starts and stops the timer.
    m_loadTimer = new QTimer(this);
    m_loadTimer->setInterval(100);
    connect(m_loadTimer, &QTimer::timeout, this, &TfmMain::ShowLoadProgress);
    // Shows "No statement loaded" and disables Convert from the start.
    UpdateCounts();
}

// Fills the function members through which the window asks and tells. The callers rely on their
// results alone: an empty list or name means the user gave up, and false means no password or no
// consent.
void TfmMain::UseDefaultQuestions()
{
    AskOpenFiles = [this](const QString& folder, const QString& proposal) {
        QFileDialog dialog(this, QStringLiteral("Select a transaction file(s)"), folder,
                           TInputFormats::DialogFilter());
        dialog.setFileMode(QFileDialog::ExistingFiles);
        if (!proposal.isEmpty())
            dialog.selectFile(proposal);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    };
    AskSaveName = [this](const QString& proposal) {
        // Qt's dialog asks by itself before an existing file is chosen, which is why Convert asks
        // AskReplace only about a name it changed afterwards.
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save"), proposal,
                                            QStringLiteral("OFX files (*.ofx)"));
    };
    AskPassword = [this](const QString& file, const QString& prompt, QString& password) {
        bool ok = false;
        // `ok` tells an empty password that was confirmed from a dialog that was cancelled, as
        // both return an empty text.
        password = QInputDialog::getText(
            this, QStringLiteral("Password for %1").arg(QFileInfo(file).fileName()), prompt,
            QLineEdit::Password, QString(), &ok);
        return ok;
    };
    const auto yesNo = [this](const QString& question) {
        // Anything but Yes counts as no, closing the box with Escape included.
        return QMessageBox::question(this, QString::fromLatin1(kFintroveProductName), question) ==
               QMessageBox::Yes;
    };
    AskReplace = [yesNo](const QString& path) {
        return yesNo(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path));
    };
    AskDropEdits = yesNo;
    ShowMessage = [this](const QString& text) {
        QMessageBox::information(this, QString::fromLatin1(kFintroveProductName), text);
    };
    OpenWithDesktop = [](const QString& path) {
        // Takes both web addresses and local paths. The "://" tells them apart, since a plain path
        // must go through fromLocalFile to become a valid address for the desktop.
        const QUrl url =
            path.contains(QLatin1String("://")) ? QUrl(path) : QUrl::fromLocalFile(path);
        QDesktopServices::openUrl(url);
    };
}

// Brings the stored settings to the controls first and then fills the workflow, mostly from the
// controls and not from the storage. A stored text that a box does not list is thereby replaced by
// what the box shows, and the two agree.
void TfmMain::ReadOptions()
{
    TStartupSettings::Apply(QString::fromLatin1(kFintroveProductName), TStartupSettings::Today(),
                            m_workflow.TextMappings);
    TStorage& storage = TStorage::Application();
    // Told once the window shows, not from inside its making.
    if (const QString problem = storage.ReadProblem(); !problem.isEmpty())
        QTimer::singleShot(0, this, [this, problem] { ShowMessage(problem); });
    const TMainOptions options(storage);
    m_input->ReadOptions(options);
    m_output->ReadOptions(options);
    {
        // ShowDatesChanged is already connected at this point. The format it would set is set
        // directly below.
        const QSignalBlocker blocker(m_showDates);
        m_showDates->setCurrentText(options.ShowDates());
    }
    // Read back from the box: setCurrentText ignores a text that is not in the list.
    m_workflow.View.SetViewDateFormat(TDateHelper::NormalizeDateFormat(m_showDates->currentText()));
    m_workflow.RowOptions = options.RowOptions();
    m_workflow.InputDateFormat = m_input->InputDateFormat();
    m_workflow.PDFLibrary = m_input->PDFLibrary();
    m_workflow.TimeLimit = options.TimeLimit();
    m_workflow.Year = m_input->Year();
    m_workflow.AccountMappingMemory.Load(storage);
    m_mappingPage->Reload();
    m_mappingPage->SetPayeeMappingHeight(
        options.PayeeMappingHeight(m_mappingPage->PayeeMappingHeight()));
    m_mappingPage->SetCategoryMappingHeight(
        options.CategoryMappingHeight(m_mappingPage->CategoryMappingHeight()));

    // The last file is proposed in the open dialog only while it still exists. Otherwise folder
    // and proposal stay empty, and Browse chooses by itself.
    const QFileInfo loaded(options.LoadPath());
    if (!options.LoadPath().isEmpty() && loaded.isFile()) {
        m_openFolder = loaded.absolutePath();
        m_openProposal = loaded.fileName();
    }
    const QFileInfo saved(options.SavePath());
    if (!options.SavePath().isEmpty() && saved.isFile())
        m_saveFolder = saved.absolutePath();
}

// Works out the first start's place, hands it to FormBounds along with the stored settings, and
// brings the result onto a screen. Sizes go through boundedTo the screen last, so on a very small
// screen even the design size gives way.
void TfmMain::RestoreGeometry()
{
    const TMainOptions options(TStorage::Application());
    const QRect available = screen()->availableGeometry();
    const QSize design(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height() +
                                         statusBar()->sizeHint().height());
    // Everything shows at the design size but the payee: the window never gets smaller, and
    // starts larger where the screen has room.
    setMinimumSize(design.boundedTo(available.size()));
    // With 1920 x 1040 available, the share is 1536 x 832 and the cap makes it 1280 x 800. With
    // 1366 x 728 it is 1093 x 582, which expandedTo raises wherever the design needs more.
    QRect first(QPoint(), kRoomySize.boundedTo(available.size() * kRoomyShare)
                              .expandedTo(design)
                              .boundedTo(available.size()));
    first.moveCenter(available.center());
    // Top comes before left here, as in StoreOptions, unlike in QRect, where left is first.
    const TMainOptions::TBounds bounds =
        options.FormBounds({first.top(), first.left(), first.width(), first.height()});
    // The place is the frame's, the size the client area's: the frame's margins are not known
    // before the window shows, and each start would move or grow it by them.
    const QRect stored(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    // Null when the centre lies on no screen, for example after a monitor was unplugged. The
    // window's current screen then serves.
    const QScreen* storedScreen = QGuiApplication::screenAt(stored.center());
    const QRect frame =
        MostlyOn(stored, storedScreen ? storedScreen->availableGeometry() : available);
    resize(frame.size());
    move(frame.topLeft());
    // Set after the size and the place, which remain the ones to return to when the window is no
    // longer maximized.
    if (TStorage::Application().ReadBoolean(QStringLiteral("Maximized"), false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Gathers the settings from the controls and the workflow and writes them in one go when the
// window closes. The row options come from both side panels, as in RowOptionsChanged.
void TfmMain::StoreOptions()
{
    // A mapping still being typed is taken over first, or it would be missing from the mappings
    // saved below.
    m_mappingPage->FinishEditing();
    TStorage& storage = TStorage::Application();
    TMainOptions options(storage);
    m_input->StoreOptions(options);
    m_output->StoreOptions(options);
    TRowOptions rowOptions;
    rowOptions.SwitchPayeeAndMemo = m_input->SwitchPayeeMemo();
    m_output->FillRowOptions(rowOptions);
    options.SetRowOptions(rowOptions);
    options.SetShowDates(m_showDates->currentText());
    options.SetTimeLimit(m_workflow.TimeLimit);
    // An empty field or a session without a saved file leaves the earlier stored path in place.
    if (!m_fileName->text().isEmpty())
        options.SetLoadPath(m_fileName->text());
    if (!m_savePath.isEmpty())
        options.SetSavePath(m_savePath);
    options.SetPayeeMappingHeight(m_mappingPage->PayeeMappingHeight());
    options.SetCategoryMappingHeight(m_mappingPage->CategoryMappingHeight());
    // A maximized or full-screen window would store the size of the screen, so the geometry it
    // returns to is stored instead.
    const QRect client = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    // Takes the frame's margins off the client's corner: with the client at (108, 131) and the
    // frame at (100, 100), the margins are 8 and 31 and (100, 100) is stored. RestoreGeometry
    // passes that to move(), which places the frame, so the window does not wander between starts.
    const QPoint frame = client.topLeft() - (geometry().topLeft() - frameGeometry().topLeft());
    options.SetFormBounds({frame.y(), frame.x(), client.width(), client.height()});
    options.SetMaximized(isMaximized());
    m_workflow.TextMappings.Save(storage);
    m_workflow.AccountMappingMemory.Save(storage);
    // The file keeps what it held before; the user must hear that this session's choices are
    // not in it.
    if (!storage.WriteError().isEmpty())
        ShowMessage(QStringLiteral("The settings could not be saved to %1 (%2).")
                        .arg(QDir::toNativeSeparators(storage.FileName()), storage.WriteError()));
}

// Loads the files given at the start and drops names that are no existing file. The paths are made
// absolute.
void TfmMain::Start(const QStringList& files)
{
    QStringList existing;
    for (const QString& file : files) {
        if (QFileInfo(file).isFile())
            existing.append(QFileInfo(file).absoluteFilePath());
    }
    if (!existing.isEmpty())
        LoadFiles(existing);
    // Runs once the event loop does. LoadFiles puts its file name into the field at once, so the
    // open dialog comes only when no load was begun.
    QTimer::singleShot(0, this, [this] {
        if (m_fileName->text().isEmpty())
            Browse();
    });
}

void TfmMain::Browse()
{
    if (IsLoading())
        return;
    // A remembered folder wins over that of the typed name, which only fills in when there is
    // none. The typed name always replaces the proposal. Without either folder, the downloads
    // folder is opened.
    QString folder = m_openFolder;
    QString proposal = m_openProposal;
    const QFileInfo named(m_fileName->text());
    if (!m_fileName->text().isEmpty()) {
        if (folder.isEmpty() && named.absoluteDir().exists())
            folder = named.absolutePath();
        proposal = named.fileName();
    }
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QStringList files = AskOpenFiles(folder, proposal);
    if (files.isEmpty())
        return;
    // The files chosen may lead to a cancelled load, but the folder is remembered all the same.
    // The proposal is cleared, as the name field takes over that part.
    m_openFolder = QFileInfo(files.last()).absolutePath();
    m_openProposal.clear();
    LoadFiles(files);
}

// A name that is no existing file is not refused: Browse opens with it as the proposal.
void TfmMain::FileNameEntered()
{
    const QString name = m_fileName->text().trimmed();
    if (!name.isEmpty() && QFileInfo(name).isFile())
        LoadFiles({QFileInfo(name).absoluteFilePath()});
    else
        Browse();
}

void TfmMain::LoadFiles(const QStringList& files)
{
    if (IsLoading() || files.isEmpty())
        return;
    // The load starts from the mappings as they stand, a row being typed included.
    m_mappingPage->FinishEditing();
    // CancelLoad puts this text back, as the field already names the new file during the load.
    m_fileNameBeforeLoad = m_fileName->text();
    m_fileName->setText(files.last());
    m_load = std::make_unique<TBackgroundLoad>(m_workflow.NewLoader(), files);
    // Looks up the window's AskPassword when the question comes, so a function set during the load
    // is used.
    m_load->AskPassword = [this](const QString& file, const QString& prompt, QString& password) {
        return AskPassword(file, prompt, password);
    };
    connect(m_load.get(), &TBackgroundLoad::Finished, this, &TfmMain::LoadFinished);
    // Comes before Start, so the controls are already disabled and the clock runs when the thread
    // begins.
    SetLoading(true);
    m_load->Start();
}

// A change of date format or PDF library reads the loaded files again. Without loaded files,
// LoadFiles returns at once and the choice holds for the next load.
void TfmMain::ReadingChanged()
{
    if (!m_loadedFiles.isEmpty() && m_grid->Model()->HasEdits() &&
        !AskDropEdits(QStringLiteral("Reading the files again with this choice drops the rows "
                                     "unchecked and the signs reversed.\nRead them again?"))) {
        // The workflow still has the values in use, since it is only changed after the user
        // agrees. ShowReading blocks the signals, so this does not lead back here.
        m_input->ShowReading(m_workflow.InputDateFormat, m_workflow.PDFLibrary);
        return;
    }
    // Set before LoadFiles, which makes its loader from this workflow.
    m_workflow.InputDateFormat = m_input->InputDateFormat();
    m_workflow.PDFLibrary = m_input->PDFLibrary();
    LoadFiles(m_loadedFiles);
}

void TfmMain::CancelLoad()
{
    if (!m_load)
        return;
    // The window goes back to what it showed at once; the load's thread ends in its own time
    // (a PDF after its file) and what it read is dropped.
    TBackgroundLoad* load = m_load.release();
    // The load was made without a parent. As a child it is still destroyed with the window, should
    // its thread outlast that.
    load->setParent(this);
    // LoadFinished must not hear of this load any more: m_load is null by then, or already holds
    // another one. Finished now only deletes the load.
    disconnect(load, &TBackgroundLoad::Finished, this, nullptr);
    connect(load, &TBackgroundLoad::Finished, load, &QObject::deleteLater);
    load->Cancel();
    SetLoading(false);
    m_fileName->setText(m_fileNameBeforeLoad);
    // The caption has been counting the transactions being read, and goes back to those the window
    // holds.
    UpdateCaption(qsizetype(m_workflow.Transactions().size()));
    statusBar()->showMessage(QStringLiteral("Loading cancelled"), 5000);
}

void TfmMain::LoadFinished(bool cancelled)
{
    // Taken out of m_load first, so that the window counts as idle while AfterLoad runs. Its
    // default message box runs an event loop in which the timer or the user may call into this
    // window.
    std::unique_ptr<TBackgroundLoad> load = std::move(m_load);
    SetLoading(false);
    if (!cancelled) {
        m_workflow.ClearLoadReports();
        // The groups refer to the accounts the old workspace takes with it.
        m_output->AccountMapping().Clear();
        m_workflow.TakeLoad(load->Loader());
        // Copied before the load is deleted. ReadingChanged reads these files again, and Convert
        // derives its proposal from the last one.
        m_loadedFiles = load->Files();
        m_fileName->setText(m_loadedFiles.last());
        AfterLoad();
    }
    // Finished is still being delivered by the load.
    load.release()->deleteLater();
}

// Brings every view to the workflow just taken over. The model is reset before the columns are
// fitted to its rows, and the problems come last, so that the new rows are already visible behind
// the message.
void TfmMain::AfterLoad()
{
    m_grid->Model()->Reset();
    m_grid->FitColumns();
    m_mappingPage->Reload();
    m_output->AccountMapping().Rebuild(m_workflow.MappedAccounts(),
                                       m_workflow.AccountMappingMemory);
    m_rawView->setPlainText(m_workflow.RawSource());
    m_input->SetHelpText(QString());
    UpdateCaption(qsizetype(m_workflow.Transactions().size()));
    UpdateCounts();
    ShowLoadProblems();
}

void TfmMain::ShowLoadProblems()
{
    // Past these, a file's notes go as "and N more": the message stays on the screen.
    constexpr qsizetype kNotesShown = 10;
    QStringList problems;
    // A file may contribute both a problem and notes, and all files share one message. Files that
    // gave neither are not mentioned, and without any entry no message appears.
    for (const TLoadReport& report : m_workflow.LoadReports()) {
        const QString name = QFileInfo(report.FileName).fileName();
        if (!report.Problem.isEmpty())
            problems.append(QStringLiteral("%1: %2").arg(name, report.Problem));
        if (!report.Notes.IsEmpty()) {
            problems.append(
                QStringLiteral("%1: values read otherwise than written (check these rows):\n  %2")
                    .arg(name, report.Notes.Listed(kNotesShown).join(QStringLiteral("\n  "))));
        }
    }
    if (!problems.isEmpty())
        ShowMessage(problems.join(u'\n'));
}

void TfmMain::SetLoading(bool loading)
{
    // Cancel and its shortcut are not in this list. They must work just when these controls do
    // not.
    for (QWidget* w : {static_cast<QWidget*>(m_input), static_cast<QWidget*>(m_output),
                       static_cast<QWidget*>(m_pages), static_cast<QWidget*>(m_fileName),
                       static_cast<QWidget*>(m_browse)})
        w->setEnabled(!loading);
    for (QAction* action : std::as_const(m_fileActions))
        action->setEnabled(!loading);
    m_cancelLoadAction->setEnabled(loading);
    if (loading) {
        // Qt stacks override cursors, so the one set here stays until the matching
        // SetLoading(false) takes it off.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_loadClock.start();
        m_loadTimer->start();
    } else {
        QApplication::restoreOverrideCursor();
        m_loadTimer->stop();
        m_loadStatus->hide();
        m_loadProgress->hide();
        m_cancelLoad->hide();
        // The focus left with the disabled controls; the next key is for the rows, never for a
        // field whose text it would replace.
        m_grid->setFocus();
    }
}

// Called by the timer during a load. The caption counts from the first tick, while the status
// text, the bar and Cancel appear only after half a second.
void TfmMain::ShowLoadProgress()
{
    if (!m_load)
        return;
    UpdateCaption(m_load->TransactionsRead());
    if (m_loadClock.elapsed() < kQuietLoadMs)
        return;
    const qsizetype files = m_load->Files().size();
    // Read once, because the loading thread may move on to the next file between two uses. With
    // index 1 of 3 files the text says "2 of 3" and the bar stands at 1 of 3, the number of files
    // finished.
    const int index = m_load->FileIndex();
    m_loadStatus->setText(
        files > 1
            ? QStringLiteral("Reading %1 (%2 of %3)")
                  .arg(QFileInfo(m_load->Files().value(index)).fileName())
                  .arg(index + 1)
                  .arg(files)
            : QStringLiteral("Reading %1").arg(QFileInfo(m_load->Files().first()).fileName()));
    // One file has no measure of how far it is: the bar only shows that work goes on.
    m_loadProgress->setRange(0, files > 1 ? int(files) : 0);
    m_loadProgress->setValue(index);
    m_loadStatus->show();
    m_loadProgress->show();
    m_cancelLoad->show();
}

void TfmMain::UpdateCaption(qsizetype transactions)
{
    // The page is looked up each time, so the caption stays right if the order of the tabs
    // changes.
    m_pages->setTabText(m_pages->indexOf(m_gridPage), TransactionsCaption(transactions));
}

void TfmMain::UpdateCounts()
{
    const qsizetype rows = m_workflow.Rows().size();
    m_counts->setText(
        rows == 0
            ? QStringLiteral("No statement loaded")
            : QStringLiteral("%1 rows, %2 checked").arg(rows).arg(m_grid->Model()->CheckedCount()));
    // Convert needs rows, not checked rows. With none checked it can still be pressed, and Convert
    // then says so in the status bar.
    m_convert->setEnabled(rows > 0);
}

// Builds the options anew from both side panels, each supplying its own part, so neither panel
// needs to know the other's choices. The options are stored even without rows, ready for the next
// load.
void TfmMain::RowOptionsChanged()
{
    TRowOptions options;
    options.SwitchPayeeAndMemo = m_input->SwitchPayeeMemo();
    m_output->FillRowOptions(options);
    m_workflow.RowOptions = options;
    if (!m_workflow.Rows().isEmpty())
        RowTextsChanged();
}

void TfmMain::RowTextsChanged()
{
    m_grid->Model()->RefillAll();
}

void TfmMain::ShowDatesChanged()
{
    m_workflow.View.SetViewDateFormat(TDateHelper::NormalizeDateFormat(m_showDates->currentText()));
    m_grid->Model()->TextsChanged();
}

// Asks for a name, writes the checked rows and memorizes the account numbers. Each early return
// before SaveOFXFile leaves the workflow's writer options and the remembered save folder
// untouched.
void TfmMain::Convert()
{
    if (IsLoading())
        return;
    if (m_workflow.PrepareTransactionList().isEmpty()) {
        statusBar()->showMessage(QStringLiteral("No checked rows to convert"), 5000);
        return;
    }
    // The loaded file counts before the text in the name field, which the user may have changed
    // since.
    const QString input = m_loadedFiles.isEmpty() ? m_fileName->text() : m_loadedFiles.last();
    QString proposal = TConversionWorkflow::ProposedOutputName(input);
    // The folder of the last save comes first, then that of the input, then the home folder.
    const QString folder = !m_saveFolder.isEmpty() ? m_saveFolder
                           : !input.isEmpty()      ? QFileInfo(input).absolutePath()
                                                   : QDir::homePath();
    // Only the file name of the proposal is kept. Its folder is replaced by the one chosen above.
    proposal = QDir(folder).filePath(QFileInfo(proposal).fileName());
    const QString chosen = AskSaveName(proposal);
    if (chosen.isEmpty())
        return;
    const QString name = WithOFXExtension(chosen);
    // The dialog asked about the name chosen; the extension it was given may name another file.
    if (name != chosen && QFileInfo::exists(name) && !AskReplace(name))
        return;
    // Read from the panel at the last moment, so choices made since the load count in this file.
    m_workflow.WriterOptions = m_output->WriterOptions();
    const bool saved = m_workflow.SaveOFXFile(name);
    // The numbers typed are offered again whether or not the file could be written: the user
    // tries again with the same numbers.
    m_workflow.AccountMappingMemory.MemorizeAccountMapping(m_workflow.MappedAccounts());
    // The groups are rebuilt from the memory, so the numbers just memorized are offered in them at
    // once.
    m_output->AccountMapping().Rebuild(m_workflow.MappedAccounts(),
                                       m_workflow.AccountMappingMemory);
    if (!saved) {
        ShowMessage(m_workflow.SaveError());
        return;
    }
    // Reached only after a successful save: a failed one does not become the path that
    // StoreOptions keeps.
    m_savePath = name;
    m_saveFolder = QFileInfo(name).absolutePath();
    QString written = QStringLiteral("%1 transactions written to %2")
                          .arg(m_workflow.WrittenTransactions())
                          .arg(QDir::toNativeSeparators(name));
    // A reference or account number written otherwise than it reads in the grid.
    if (!m_workflow.WrittenChanges().isEmpty())
        written += QStringLiteral("; written otherwise: ") +
                   m_workflow.WrittenChanges().join(QStringLiteral(", "));
    statusBar()->showMessage(written, 10000);
    if (m_output->OpenAfterSave())
        OpenWithDesktop(name);
}

// Copies the selected rows as tab-separated text under a line of column headings, which a
// spreadsheet takes as cells. Without a selection the clipboard keeps what it had.
void TfmMain::CopyRows()
{
    const QModelIndexList selected = m_grid->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const TTransactionTableModel& model = *m_grid->Model();
    QStringList lines;
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells.append(model.headerData(column, Qt::Horizontal).toString());
    lines.append(cells.join(u'\t'));
    QList<int> rows;
    for (const QModelIndex& index : selected)
        rows.append(index.row());
    // The selection lists rows in the order they were picked: rows clicked as 5, 2, 3 are copied
    // as 2, 3, 5, as they stand in the grid.
    std::sort(rows.begin(), rows.end());
    for (int row : std::as_const(rows)) {
        cells.clear();
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(model.index(row, column).data().toString());
        lines.append(cells.join(u'\t'));
    }
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

// Updates the help panel in either case: without a hint the empty text brings back the default
// help. The result tells the event filter whether a tooltip was shown.
bool TfmMain::ShowHint(QWidget* widget, const QPoint& globalPos)
{
    const QString hint = TContextHelp::HintFor(ControlName(widget, this));
    m_input->SetHelpText(hint);
    if (hint.isEmpty())
        return false;
    // A hint is a few sentences: shown as a column 200 pixels wide, for 10 seconds.
    const QString tip = QStringLiteral("<table width=\"200\"><tr><td>%1</td></tr></table>")
                            .arg(hint.toHtmlEscaped());
    QToolTip::showText(globalPos, tip, widget, QRect(), 10000);
    return true;
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    // A control with a hint shows it; any other keeps its own tooltip, if it has one.
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // The filter sits on the whole application, so tooltips of dialogs arrive here too. Only
        // widgets of this window are looked up. Returning true for a hint keeps the widget from
        // showing its own tooltip as well.
        if (widget->window() == this &&
            ShowHint(widget, static_cast<QHelpEvent*>(event)->globalPos()))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {

// The local files among the dropped ones.
QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    for (const QUrl& url : data->urls()) {
        // Folders and web addresses are passed over, so a mixed drop still loads the files in it.
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

void TfmMain::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends no drop event for a drag that was not accepted on entering, so during a load the
    // pointer already shows that nothing can be dropped.
    if (!IsLoading() && !DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfmMain::dropEvent(QDropEvent* event)
{
    // Checked again at the drop, because the state may have changed while the drag was under way.
    const QStringList files = DroppedFiles(event->mimeData());
    if (IsLoading() || files.isEmpty())
        return;
    event->acceptProposedAction();
    LoadFiles(files);
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    if (m_load) {
        m_load->Cancel();
        // Destroying the load waits for its thread and takes the pending Finished with it, so
        // LoadFinished does not run into a closing window. What was read so far is dropped, and
        // the settings are stored afterwards.
        m_load.reset();
    }
    StoreOptions();
    event->accept();
}
