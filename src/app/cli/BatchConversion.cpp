// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/cli/BatchConversion.h"

#include "app/workflow/FileIdentity.h"
#include "writers/OwnOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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

void TBatchConversion::Run(const std::vector<int>& startOrder, int threads,
                           const std::function<void(int)>& job,
                           const std::function<void(int)>& finished)
{
    const int count = int(startOrder.size());
    if (count == 0)
        return;
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, count);

    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<char> done(size_t(count), 0);
    auto work = [&] {
        for (int n = next++; n < count; n = next++) {
            const int i = startOrder[size_t(n)];
            job(i);
            const std::lock_guard lock(mutex);
            done[size_t(i)] = 1;
            changed.notify_one();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(size_t(threads));
    try {
        for (int t = 0; t < threads; ++t)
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
