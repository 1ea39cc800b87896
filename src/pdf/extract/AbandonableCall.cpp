// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/AbandonableCall.h"

namespace AbandonableCall {

// Keeps the one count that Run raises and lowers and Running reads.
std::atomic<int>& Detail::Counter()
{
    static std::atomic<int> counter{0};
    return counter;
}

int Running()
{
    return Detail::Counter();
}

} // namespace AbandonableCall
