// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/Line.h"

#include "pdf/TextElement.h"

#include <QStringList>

#include <algorithm>

// Never below 1, so a cleared or flat line still has a height.
int TLine::Height() const
{
    return std::max(Bottom - Top, 1);
}

void TLine::AddText(TTextElement* T)
{
    if (T->isDate() && !DateText)
        DateText = T;
    if (T->ElementType == tenumber && !T->isWholeNumber() && !AmountText)
        AmountText = T;
    const bool first = Texts.empty();
    Texts.push_back(T);
    // The first element sets the box outright; merged with the zeros of an empty line, Top and
    // Left could never rise above 0.
    if (first) {
        Top = T->Top;
        Bottom = T->Bottom();
        Left = T->Left;
        Right = T->Right();
    } else {
        Top = std::min(Top, T->Top);
        Bottom = std::max(Bottom, T->Bottom());
        Left = std::min(Left, T->Left);
        Right = std::max(Right, T->Right());
    }
    // Measured from the bottom by the newest element's height, not halfway down the box: Top 90,
    // Bottom 120 and height 10 give 115.
    Middle = Bottom - T->Height / 2;
    LastLineHeight = T->Height;
}

void TLine::Clear()
{
    Texts.clear();
    Top = 0;
    Left = 0;
    Bottom = 0;
    Right = 0;
}

bool TLine::HasText(const QString& s, int checkuntil) const
{
    // An empty word (",," in the list) would be found in every text: it finds nothing.
    const QStringList words = s.toUpper().split(u',', Qt::SkipEmptyParts);
    // `checkuntil` is inclusive, so 0 tests the first text alone; an index past the end is capped.
    const size_t last =
        checkuntil < 0 ? Texts.size() : std::min<size_t>(checkuntil + 1, Texts.size());
    for (size_t i = 0; i < last; ++i) {
        const QString value = Texts[i]->Value().toUpper();
        for (const QString& word : words) {
            // Matches inside longer words too: "DATE" is found in "UPDATED".
            if (value.contains(word))
                return true;
        }
    }
    return false;
}

bool TLine::FitsHorizontally(const TTextElement& t) const
{
    return t.Bottom() >= Top && Bottom >= t.Top;
}

bool TLine::FitsVertically(const TTextElement& t) const
{
    return t.Right() >= Left && Right >= t.Left;
}

bool TLine::IsOver(const TTextElement& t) const
{
    // Strict comparisons, unlike FitsVertically: a line spanning 10 to 20 is not over an element
    // starting at 20.
    return Left < t.Right() && t.Left < Right && Left < t.HMiddle();
}
