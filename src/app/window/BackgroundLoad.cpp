// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/BackgroundLoad.h"

#include "app/workflow/ConversionWorkflow.h"

#include <QThread>

#include <chrono>
#include <future>
#include <optional>

// Reads the files one after another on a worker thread, into the workflow handed in. Start
// launches Run, whose loader calls back into this object for stop requests, progress and
// passwords. Those callbacks run on the worker, so they share atomics with the window's thread,
// and a password question is queued to that thread. AskPassword and connections to Finished must
// be in place before Start.
TBackgroundLoad::TBackgroundLoad(std::unique_ptr<TConversionWorkflow> loader,
                                 const QStringList& files, QObject* parent)
    : QObject(parent), m_loader(std::move(loader)), m_files(files)
{
    m_loader->StopRequested = [this] { return m_cancelled.load(); };
    m_loader->ProgressHook = [this](qsizetype size) { m_transactions = size; };
    m_loader->PDFPassword = [this](const QString& prompt, QString& password) {
        return PasswordFromWindow(prompt, password);
    };
}

TBackgroundLoad::~TBackgroundLoad()
{
    if (m_thread) {
        Cancel();
        m_thread->wait();
    }
}

void TBackgroundLoad::Start()
{
    m_thread = QThread::create([this] { Run(); });
    m_thread->setParent(this);
    // The lambda runs on this object's thread and reads the flag only then, so a Cancel arriving
    // after the last file still reports a cancelled load.
    connect(m_thread, &QThread::finished, this, [this] { Q_EMIT Finished(m_cancelled); });
    m_thread->start();
}

bool TBackgroundLoad::IsRunning() const
{
    return m_thread && m_thread->isRunning();
}

void TBackgroundLoad::Run()
{
    for (int i = 0; i < m_files.size() && !m_cancelled; ++i) {
        m_fileIndex = i;
        m_loader->OpenStatementFile(m_files.at(i));
        m_transactions = qsizetype(m_loader->Transactions().size());
    }
}

bool TBackgroundLoad::PasswordFromWindow(const QString& prompt, QString& password)
{
    // Polled rather than waited on in a blocking call: a window cancelling the load waits for
    // this thread, and must not wait on a question this thread waits on in turn.
    auto answer = std::make_shared<std::promise<std::optional<QString>>>();
    // The promise is shared with the queued question: after a cancelled wait returns, a late
    // answer still has somewhere to go.
    std::future<std::optional<QString>> future = answer->get_future();
    const QString file = m_files.value(m_fileIndex);
    QMetaObject::invokeMethod(
        this,
        [this, answer, file, prompt] {
            QString typed;
            const bool given = !m_cancelled && AskPassword && AskPassword(file, prompt, typed);
            answer->set_value(given ? std::optional<QString>(typed) : std::nullopt);
        },
        Qt::QueuedConnection);
    while (future.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        if (m_cancelled)
            return false;
    }
    const std::optional<QString> given = future.get();
    if (given)
        password = *given;
    return given.has_value();
}
