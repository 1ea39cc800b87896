// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Many statements converted at once, each into its own OFX file in one folder. Every conversion
// has a workflow of its own, so they run side by side on all cores; what they share (the stored
// settings) is read once before they start.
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

    // Calls job(i) once for every i of `startOrder` (a permutation of 0 .. n-1), in that order, on
    // up to `threads` threads at once (0: one per core); `job` must not throw. On the calling
    // thread, `finished(i)` follows for each i in ascending order as soon as job(i) and every job
    // before it are done, so that results are reported in input order while later ones still
    // run. Returns when all are done.
    static void Run(const std::vector<int>& startOrder, int threads,
                    const std::function<void(int)>& job, const std::function<void(int)>& finished);
};
