// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/BrokenText.h"

#include <QStringList>

// Fills each line greedily: a word joins while the joined text measures at most `width`, else it
// starts the next line. Empty text comes back empty.
QString BrokenToWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    QString broken;
    QString line;
    for (const QString& word : text.split(u' ')) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            broken += line + u'\n';
            line = word;
        } else {
            line = longer;
        }
    }
    return broken + line;
}
