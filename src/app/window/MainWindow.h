// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "app/workflow/ConversionWorkflow.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class TBackgroundLoad;
class TInputPanel;
class TMappingPage;
class TOutputPanel;
class TReviewGrid;

// The main window: the file name, the input options on the left, the review grid with its
// companion pages (the raw text of the file, the payee and category mappings) in the middle and
// the output options on the right. Files load on a thread of their own; "Convert" writes the
// checked rows. The options are read from the settings when the window is made and stored when
// it closes.
class TfmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // What the program start does once the window is shown: loads the files named on the command
    // line into one workspace and, when the file name field is still empty at the first idle
    // moment, offers the open dialog.
    void Start(const QStringList& files);

    // Clears the workspace and loads `files` into it, in the background. Ignored while a load
    // runs.
    void LoadFiles(const QStringList& files);
    // "Browse": asks for files and loads them.
    void Browse();
    // "Convert": asks for the output file and writes the checked rows to it.
    void Convert();
    bool IsLoading() const { return m_load != nullptr; }
    // Stops the running load; the workspace stays as it was before it.
    void CancelLoad();

    TConversionWorkflow& Workflow() { return m_workflow; }

    // The questions the window asks, replaceable so that the window can be driven without
    // modal dialogs.
    // The files to load, or none when the user cancels.
    std::function<QStringList(const QString& folder, const QString& proposal)> AskOpenFiles;
    // The file to write, or an empty text when the user cancels.
    std::function<QString(const QString& proposal)> AskSaveName;
    // A PDF's password; false when the user gives none.
    std::function<bool(const QString& file, const QString& prompt, QString& password)> AskPassword;
    // Whether to replace the existing file `path`.
    std::function<bool(const QString& path)> AskReplace;
    // Whether to read the files again although the user's changes to the rows go: `question`
    // says which.
    std::function<bool(const QString& question)> AskDropEdits;
    std::function<void(const QString& text)> ShowMessage;
    // Opens a file or folder with the program the desktop associates with it.
    std::function<void(const QString& path)> OpenWithDesktop;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* NewTopBar();
    QWidget* NewGridPage();
    QWidget* NewSourcePage();
    void NewMenu();
    void NewStatusBar();
    void UseDefaultQuestions();
    void ReadOptions();
    void StoreOptions();
    void RestoreGeometry();

    void FileNameEntered();
    void LoadFinished(bool cancelled);
    void SetLoading(bool loading);
    void ShowLoadProgress();
    void ShowLoadProblems();
    void AfterLoad();
    // The day/month order or the PDF library changed: the files are read again with it.
    void ReadingChanged();
    void RowOptionsChanged();
    void RowTextsChanged();
    void ShowDatesChanged();
    void UpdateCaption(qsizetype transactions);
    void UpdateCounts();
    void CopyRows();
    // Shows the context help of `widget`; false when it has none.
    bool ShowHint(QWidget* widget, const QPoint& globalPos);

    TConversionWorkflow m_workflow;
    std::unique_ptr<TBackgroundLoad> m_load;
    QStringList m_loadedFiles;
    // What the file name field showed before the running load; a cancelled load puts it back.
    QString m_fileNameBeforeLoad;
    QString m_openFolder;
    QString m_openProposal;
    QString m_saveFolder;
    QString m_savePath;

    QLineEdit* m_fileName = nullptr;
    QPushButton* m_browse = nullptr;
    TInputPanel* m_input = nullptr;
    TOutputPanel* m_output = nullptr;
    QTabWidget* m_pages = nullptr;
    QWidget* m_gridPage = nullptr;
    TReviewGrid* m_grid = nullptr;
    QComboBox* m_showDates = nullptr;
    QPushButton* m_convert = nullptr;
    QPlainTextEdit* m_rawView = nullptr;
    TMappingPage* m_mappingPage = nullptr;
    QList<QAction*> m_fileActions;

    QLabel* m_counts = nullptr;
    QLabel* m_loadStatus = nullptr;
    QProgressBar* m_loadProgress = nullptr;
    QPushButton* m_cancelLoad = nullptr;
    QAction* m_cancelLoadAction = nullptr;
    QTimer* m_loadTimer = nullptr;
    QElapsedTimer m_loadClock;
};
