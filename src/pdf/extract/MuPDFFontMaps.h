// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

typedef struct fz_context fz_context;
typedef struct fz_document fz_document;

// Makes MuPDF read the fonts of page `number` (from 0) that are drawn without an embedded
// program, declare a standard encoding and carry a ToUnicode map by that encoding when the text
// they draw on the page reads far more plausibly so (ReadsFarBetter): the map is taken out of the
// font, in memory only, before the page's text is read. A document that is no PDF is left alone.
void PassOverWrongFontMaps(fz_context* ctx, fz_document* doc, int number);
