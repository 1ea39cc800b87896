// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class TKeywordList;
class TPage;
class TTextElement;

// The page texts split into words where the recognition needs words, and the row of one text
// searched for what else it holds. Each takes the element together with its index in
// page.Texts, where the words split from it are inserted.
namespace PageWords {

// Split t, standing at `tindex` of page.Texts, into its words (dates and amounts written
// with a space stay whole); the words after the first are inserted right after t.
void BreakIt(TTextElement* t, int tindex, TPage& page);
// Split a header candidate into its column titles ("Date Description Amount").
void BreakHeader(TTextElement* t, int tindex, TPage& page);

// Whether an amount (a date) follows tfirst on its row within the next 21 elements; the text
// elements passed on the way are split into words. An element whose top is tfirst's bottom
// still counts as on the row for a date, not for an amount.
// Only amounts `ofTheRow` accepts count, when it is given; `orElse` may accept an element that is
// no amount.
bool AmountOnLine(const TTextElement* tfirst, int tindex, TPage& page,
                  const std::function<bool(const TTextElement*)>& ofTheRow = {},
                  const std::function<bool(const TTextElement*)>& orElse = {});
bool DateOnLine(const TTextElement* tfirst, int tindex, TPage& page);
// The index of the last element of tfirst's row, tfirst and the elements after it.
int RowEnd(const TTextElement* tfirst, int tindex, const TPage& page);
// Those elements read as one text, however the PDF cut the text into pieces ("Abschluss" "vom"
// "01.10.2021").
QString RowText(const TTextElement* tfirst, int tindex, const TPage& page);
// Whether the `RowText` from tfirst starts with one of `words`.
bool RowStartsWith(const TTextElement* tfirst, int tindex, const TPage& page,
                   const TKeywordList& words);
// Whether the four elements either side of tfirst that share its row are all text.
bool TextOnlyOnLine(const TTextElement* tfirst, int tindex, const TPage& page);

} // namespace PageWords
