// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QString>

// `text` broken over lines at word ends so that no line is wider than `width` (a single word
// longer than that keeps its line): a caption of a narrow panel that would otherwise be cut.
QString BrokenToWidth(const QString& text, const QFontMetrics& metrics, int width);
