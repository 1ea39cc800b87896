// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

// Asks for the password of a protected PDF on the terminal the program was started from: the
// question on standard error, the answer read from standard input without showing it.
namespace PasswordPrompt {

// Whether standard input is a terminal someone can answer on.
bool Available();
// Shows `question` (its last line ends with the cursor after it) and reads one line; false at
// the end of the input. Prompts from conversions running side by side come one after another.
bool Ask(const QString& question, QString& answer);

} // namespace PasswordPrompt
