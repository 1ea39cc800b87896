// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/cli/Allocator.h"

// Any C library header tells whether the library is glibc.
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

void TuneAllocator()
{
#ifdef __GLIBC__
    // A conversion frees a hundred thousand small texts at a time (each row's cleaned memo when
    // the grid is filled, then the whole workspace). Kept in glibc's fast bins, they wait for the
    // next large free, which then walks them all, spread over the heap; merged as they are freed,
    // they cost less: 7 % of converting a 100,000-transaction file.
    mallopt(M_MXFAST, 0);
#endif
}
