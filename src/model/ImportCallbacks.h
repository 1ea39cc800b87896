// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

class TParsedTransaction;
struct TParsedCategory;

// How readers hand their records to the workspace. A transaction handed over belongs to the
// receiver from then on (it may still be listed in its account; deleting it removes it there).

// One finished transaction that the reader kept.
using TImportItemCallback = std::function<void(TParsedTransaction*)>;
// One finished category record; the receiver takes ownership.
using TImportCategoryItemCallback = std::function<void(std::unique_ptr<TParsedCategory>)>;
// One transaction read from a memorized-transaction list; ownership as TImportItemCallback.
using TImportMemorizedItemCallback = std::function<void(TParsedTransaction*)>;
// Progress: loadmode 0 start, 1 working, 2 end, with a count; false asks the reader to stop.
using TLoadCallback = std::function<bool(int loadmode, int progress)>;
using TImportResetCallback = std::function<void()>;
