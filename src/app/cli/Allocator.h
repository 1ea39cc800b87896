// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// Sets the C library's memory allocator up for conversions. Called once at program start, before
// any other thread runs.
void TuneAllocator();
