// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

// The number of objects a PDF file claims to hold: the largest cross-reference size ("/Size N")
// and object number ("N G obj") written in it. The libraries size their object tables by these
// claims before reading anything, so a small damaged file can claim millions and take gigabytes.
// 0 for a file that cannot be read.
qint64 ClaimedPdfObjects(const QString& fileName);
