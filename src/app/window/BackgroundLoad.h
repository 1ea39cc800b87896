// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QThread;
class TConversionWorkflow;

// Statement files read on a thread of their own into a workflow of their own (its workspace and
// date context), so that the window stays responsive and a cancelled load leaves the window's
// workspace as it was. The window takes the loaded workflow over when Finished says it is done.
class TBackgroundLoad : public QObject {
    Q_OBJECT

public:
    TBackgroundLoad(std::unique_ptr<TConversionWorkflow> loader, const QStringList& files,
                    QObject* parent = nullptr);
    // Waits for the thread: a cancelled load stops at the reader's next progress report, a PDF
    // within moments (a PDF library call that cannot be stopped is left to end alone).
    ~TBackgroundLoad() override;

    void Start();
    // Asks the load to stop; Finished still follows, saying it was cancelled.
    void Cancel() { m_cancelled = true; }
    bool IsCancelled() const { return m_cancelled; }
    bool IsRunning() const;

    // The workflow the files are read into; only for the window's thread once Finished came.
    TConversionWorkflow& Loader() { return *m_loader; }
    const QStringList& Files() const { return m_files; }

    // Asks the user for the password of the protected PDF `file`, on the window's thread; false
    // when the user gives none. The load waits for the answer unless it is cancelled meanwhile.
    std::function<bool(const QString& file, const QString& prompt, QString& password)> AskPassword;
    // While it runs: the transactions read so far and the file being read (from 0).
    qsizetype TransactionsRead() const { return m_transactions; }
    int FileIndex() const { return m_fileIndex; }

Q_SIGNALS:
    void Finished(bool cancelled);

private:
    void Run();
    // The loader's password callback, on the load's thread.
    bool PasswordFromWindow(const QString& prompt, QString& password);

    std::unique_ptr<TConversionWorkflow> m_loader;
    QStringList m_files;
    QThread* m_thread = nullptr;
    std::atomic<bool> m_cancelled = false;
    std::atomic<qsizetype> m_transactions = 0;
    std::atomic<int> m_fileIndex = 0;
};
