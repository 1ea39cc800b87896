// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/CompleteTable.h"

#include <QString>

// Column title rows of statement tables: which elements can be titles, and the whole title row
// collected into a table's header, with titles split by the PDF joined again, variants renamed to
// a few plain titles and rows that do not make a usable header rejected.
class THeaderRecognition {
public:
    // A short text holding a title word.
    static bool HeaderMatch(const QString& s);
    // Whether `t` (followed by `tnext`, or nullptr) is a column title in a statement of `bank`;
    // `lastheader` is the title of the section the table stands in.
    static bool HeaderMatchSure(const TTextElement* t, const TTextElement* tnext, TBank bank,
                                const QString& lastheader);
    // Collects the title row that starts with `first` (at `ifirst` of page.Texts) into
    // table.Header. True when the header is usable; `ifirst` then is the index after its last
    // title. A rejected row leaves the header empty and remembers its debit and credit titles.
    static bool FindHeader(TPage& page, TCompleteTable& table, int& ifirst, TTextElement* first,
                           TBank bank);
};
