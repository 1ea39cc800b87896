// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

extern "C" {
#include <mupdf/fitz.h>
}

// The structured text of `page`'s contents, as fz_new_stext_page_from_page makes it, with the
// characters a reader of the printed page cannot see marked (IsUnseen), on a page that also has
// text a reader sees:
// - invisible text (render mode 3, or a fill without opacity) where the page draws
//   no image: a scanned page's text layer lies over its image, drawn before or after it;
// - white text with nothing drawn under it (white on a dark band is seen; the colour of what is
//   drawn later over it is not looked at).
// A page whose text is all unseen keeps it: that text is all there is. Characters entirely
// outside the page's visible area are left out whatever the page holds. Raises MuPDF's errors.
// MuPDF stops drawing the page once `cookie` is told to abort.
fz_stext_page* NewSeenTextPage(fz_context* ctx, fz_page* page, const fz_stext_options& options,
                               fz_cookie* cookie);

bool IsUnseen(const fz_stext_char& ch);
