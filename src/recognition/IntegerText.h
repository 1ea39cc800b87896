// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The integer a text holds, read the strict way statement fields are read: optional leading
// spaces, an optional sign and decimal digits up to the end, within the range of int. Anything
// else (trailing spaces, letters, an empty text, an overflow) reads as nothing.
std::optional<int> ReadInteger(const QString& s);

// ReadInteger, or `fallback` when the text holds no integer.
int ReadIntegerOr(const QString& s, int fallback);
