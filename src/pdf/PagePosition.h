// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/Page.h"

// Where the page walk stands: the page, the index of the element it handles and whether the page
// is the statement's first. The rules the walk asks read the page through it; only the walk moves.
struct TPagePosition {
    const TPage& Page;
    int Index = 0;
    bool FirstPage = false;

    // The element at k of the page; null off the page.
    const TTextElement* At(int k) const
    {
        return k >= 0 && k < int(Page.Texts.size()) ? Page.Texts[k].get() : nullptr;
    }
    // The element the walk handles, or the one `offset` places after it (before it: negative).
    const TTextElement* Element(int offset = 0) const { return At(Index + offset); }
};

// How the handling of one element ends.
enum class TWalkStep {
    Go,    // go on with the next rule for the same element
    Next,  // the walk moves to the next element
    Moved, // the walk index was set by the rule
    Again  // the element is examined once more
};
