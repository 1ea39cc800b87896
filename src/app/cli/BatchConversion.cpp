// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/cli/BatchConversion.h"

#include "app/workflow/FileIdentity.h"
#include "app/workflow/InputFormats.h"
#include "writers/OwnOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

QStringList TBatchConversion::OutputNames(const QStringList& inputs, const QString& folder,
                                          bool replaceAny, QStringList* kept)
{
    const QDir dir(folder);
    QSet<QString> taken;
    QStringList outputs;
    outputs.reserve(inputs.size());
    // An output never replaces an input, its own or another's that the conversions running
    // side by side may not have read yet.
    QSet<QString> inputKeys;
    for (const QString& input : inputs)
        inputKeys.insert(FileIdentity::Key(input));
    // Whether `name` is held by a file in the folder that may not be replaced.
    const auto isKept = [&](const QString& name) {
        const QString path = dir.filePath(name);
        if (!FileIdentity::Exists(path))
            return false;
        return !(replaceAny ? QFileInfo(path).isFile() : OwnOutput::Replaceable(path));
    };
    const auto isFree = [&](const QString& name) {
        return !taken.contains(name) &&
               !inputKeys.contains(FileIdentity::Key(dir.filePath(name))) && !isKept(name);
    };
    for (const QString& input : inputs) {
        const QString base = QFileInfo(input).completeBaseName();
        const QString first = base + QStringLiteral(".ofx");
        QString name = first;
        for (int n = 2; !isFree(name); ++n)
            name = QStringLiteral("%1-%2.ofx").arg(base).arg(n);
        taken.insert(name);
        outputs.append(dir.filePath(name));
        // The user may look for the conversion under the input's own name.
        if (kept && name != first && !taken.contains(first) &&
            !inputKeys.contains(FileIdentity::Key(dir.filePath(first))) && isKept(first)) {
            kept->append(QStringLiteral("%1 is kept, as fintrove did not write it (--force "
                                        "replaces it); %2 is written to %3")
                             .arg(dir.filePath(first), input, outputs.last()));
        }
    }
    return outputs;
}

std::vector<int> TBatchConversion::LargestFirst(const QStringList& inputs)
{
    std::vector<int> order(size_t(inputs.size()));
    std::vector<qint64> sizes(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = int(i);
        sizes[i] = QFileInfo(inputs.at(qsizetype(i))).size();
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return sizes[size_t(a)] > sizes[size_t(b)]; });
    return order;
}

qint64 TBatchConversion::EstimatedMemory(const QString& input)
{
    // Peak memory over input size, measured on large statements: a QIF file's lines and
    // transactions take about 13 times its size, an OFX file's about 8 times; a PDF's pages
    // with their positioned text about 45 times (less when images fill the file).
    constexpr qint64 kPerQIFByte = 13;
    constexpr qint64 kPerOFXByte = 8;
    constexpr qint64 kPerPDFByte = 45;
    constexpr qint64 kWorkflow = qint64(4) << 20;
    const TInputFormat* format = TInputFormats::ForFile(input);
    if (!format)
        return kWorkflow;
    qint64 perByte = kPerQIFByte;
    switch (format->Reader) {
    case TInputReader::PDF:
        perByte = kPerPDFByte;
        break;
    case TInputReader::OFX:
        perByte = kPerOFXByte;
        break;
    case TInputReader::QIF:
        break;
    }
    const qint64 size = std::max<qint64>(0, QFileInfo(input).size());
    // Far beyond any budget anyway; kept from overflowing.
    const qint64 limit = std::numeric_limits<qint64>::max() / perByte;
    return std::max(kWorkflow, std::min(size, limit) * perByte);
}

int TBatchConversion::DefaultMemoryBudgetMiB()
{
    constexpr int kDefault = 1024;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return kDefault;
    const qint64 halfMiB = qint64(pages) * pageSize / 2 / (qint64(1) << 20);
    return int(std::clamp<qint64>(halfMiB, 1, kDefault));
}

TBatchSchedule::TBatchSchedule(std::vector<int> startOrder, int threads, std::vector<qint64> costs,
                               qint64 budget)
    : m_startOrder(std::move(startOrder)), m_costs(std::move(costs)), m_budget(budget)
{
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    m_threads = std::max(1, std::min(threads, Count()));
}

qint64 TBatchSchedule::Cost(int i) const
{
    return size_t(i) < m_costs.size() ? m_costs[size_t(i)] : 0;
}

int TBatchSchedule::Next()
{
    if (AllStarted() || m_running >= m_threads)
        return -1;
    const int i = m_startOrder[m_next];
    if (m_running > 0 && m_budget > 0 && m_runningCost + Cost(i) > m_budget)
        return -1;
    ++m_next;
    ++m_running;
    m_runningCost += Cost(i);
    return i;
}

void TBatchSchedule::Done(int i)
{
    --m_running;
    m_runningCost -= Cost(i);
}

void TBatchConversion::Run(TBatchSchedule schedule, const std::function<void(int)>& job,
                           const std::function<void(int)>& finished)
{
    const int count = schedule.Count();
    if (count == 0)
        return;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<char> done(size_t(count), 0);
    auto work = [&] {
        std::unique_lock lock(mutex);
        while (!schedule.AllStarted()) {
            const int i = schedule.Next();
            if (i < 0) {
                changed.wait(lock);
                continue;
            }
            lock.unlock();
            job(i);
            lock.lock();
            schedule.Done(i);
            done[size_t(i)] = 1;
            changed.notify_all();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(size_t(schedule.Threads()));
    try {
        for (int t = 0; t < schedule.Threads(); ++t)
            pool.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads than asked for still finish the work; with none, the caller does it.
        if (pool.empty())
            work();
    }
    for (int i = 0; i < count; ++i) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return done[size_t(i)] != 0; });
        lock.unlock();
        finished(i);
    }
    for (std::thread& thread : pool)
        thread.join();
}
