// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

class TTextElement;

// Elements of one visual or logical line with the line's bounding box. The line refers to its
// elements; the page owns them.
class TLine {
public:
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    int Middle = 0;
    int LastLineHeight = 0;
    int AverageElementHeight = 0;
    int LineNumber = 0;
    std::vector<TTextElement*> Texts;
    TTextElement* DateText = nullptr;   // the first date added
    TTextElement* AmountText = nullptr; // the first number added that is not a whole number

    int Height() const;
    void AddText(TTextElement* T);
    void Clear();
    // `s`: words separated by commas (spaces belong to the words). Whether the element texts
    // 0 .. checkuntil (all when negative) contain any of them, ignoring case.
    bool HasText(const QString& s, int checkuntil) const;

    // The element shares the line's rows (touching counts).
    bool FitsHorizontally(const TTextElement& t) const;
    // The element shares the line's columns (touching counts).
    bool FitsVertically(const TTextElement& t) const;
    // The element falls under the line as under a header: their columns overlap and the line
    // starts left of the element's middle.
    bool IsOver(const TTextElement& t) const;
};
