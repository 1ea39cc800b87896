// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Which inputs of a batch run side by side: they start in a given order, at most `threads` at
// once, and each only while its estimated memory and that of the inputs running fit in the
// budget, or when none runs, so that an input larger than the budget still runs, alone. An input
// that does not fit waits for others to end; none behind it overtakes it. Not thread-safe: the
// caller serialises the calls.
class TBatchSchedule {
public:
    // `startOrder`: a permutation of 0 .. n-1. `threads` 0: one per core. `costs` by input
    // (none: nothing counts); `budget` 0: no bound.
    TBatchSchedule(std::vector<int> startOrder, int threads, std::vector<qint64> costs = {},
                   qint64 budget = 0);

    int Count() const { return int(m_startOrder.size()); }
    int Threads() const { return m_threads; }
    bool AllStarted() const { return m_next == m_startOrder.size(); }
    // The input to start now, counted as running; -1 when none may start yet or all have.
    int Next();
    // Input i has ended: what it took is free again.
    void Done(int i);

private:
    qint64 Cost(int i) const;

    std::vector<int> m_startOrder;
    int m_threads = 1;
    std::vector<qint64> m_costs;
    qint64 m_budget = 0;
    size_t m_next = 0;
    int m_running = 0;
    qint64 m_runningCost = 0;
};

// Many statements converted at once, each into its own OFX file in one folder. Every conversion
// has a workflow of its own, so they run side by side on all cores, as many as the memory budget
// lets; what they share (the stored settings) is read once before they start.
class TBatchConversion {
public:
    // Where each input is written: its base name with ".ofx" in `folder`. An input whose name an
    // earlier one took, whose output would replace an input ("folder/a.ofx" converted into the
    // same folder), or whose name a file in the folder has that this program did not write (any
    // file but a regular one with `replaceAny`), gets the first free of "name-2.ofx",
    // "name-3.ofx", ... A file this program wrote there is taken for the input's earlier
    // conversion and replaced, so that a batch run again writes the same files. `kept` gets a
    // line for each input whose own name a file in the folder keeps.
    static QStringList OutputNames(const QStringList& inputs, const QString& folder,
                                   bool replaceAny = false, QStringList* kept = nullptr);

    // The order in which to start converting `inputs`: the largest file first, so that a large
    // one started last does not leave the other cores idle at the end; equal sizes keep their
    // order.
    static std::vector<int> LargestFirst(const QStringList& inputs);

    // What converting `input` is expected to take in memory: its size times what its kind takes
    // per byte read (the lines of a text file with its transactions, the pages of a PDF), and
    // never less than a workflow of its own takes.
    static qint64 EstimatedMemory(const QString& input);
    // The memory a batch takes at most unless told otherwise: 1 GiB, or half of the machine's
    // when it has less than 2 GiB.
    static int DefaultMemoryBudgetMiB();

    // Calls job(i) once for every input the schedule starts, in its order and only when it lets
    // it start; `job` must not throw. On the calling thread, `finished(i)` follows for each i in
    // ascending order as soon as job(i) and every job before it are done, so that results are
    // reported in input order while later ones still run. Returns when all are done.
    static void Run(TBatchSchedule schedule, const std::function<void(int)>& job,
                    const std::function<void(int)>& finished);
};
