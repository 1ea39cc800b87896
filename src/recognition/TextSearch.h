// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QStringView>

// Where `what` first occurs in `text`, or -1: a plain search. The recognisers try dozens of short
// words and marks on every short text, where QString::indexOf's set-up costs more than the search.
qsizetype FindText(QStringView text, QStringView what);

// Which letters a text holds: a-z one bit each whatever their case, every character above ASCII
// the top bit. A word can only occur in a text holding all its letters, which rules most words
// out before any search.
quint64 LetterMask(QStringView text);

inline bool MayHold(quint64 textLetters, quint64 wordLetters)
{
    return (wordLetters & ~textLetters) == 0;
}
