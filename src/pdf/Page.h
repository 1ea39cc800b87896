// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/Line.h"
#include "pdf/TextElement.h"

#include <QString>

#include <memory>
#include <vector>

using TTextElementList = std::vector<std::unique_ptr<TTextElement>>;

// The positioned text of one PDF page. The page owns its elements and lines.
class TPage {
public:
    int Number = 0; // from 1
    int Width = 0;  // page units
    int Height = 0;
    QString Filename;                          // set on page 1 only
    TTextElementList Texts;                    // words and phrases made from Chars
    TTextElementList Chars;                    // raw pieces as the PDF library gave them
    std::vector<std::unique_ptr<TLine>> Lines; // the pieces grouped into visual lines
};

using TPageList = std::vector<std::unique_ptr<TPage>>;
