// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

// The main window's context help: the text shown as a control's tooltip and in the help panel,
// found by the name of the control under the pointer. The rows of the hint table are tried in
// order and the first whose keyword occurs in the name wins (keyword matching, ignoring case and
// punctuation), so "cbAccountType0" finds the account type hint before the account number one.
class TContextHelp {
public:
    // The hint for a control named `controlName`; empty when no row matches.
    static QString HintFor(const QString& controlName);
    // What the help panel shows when the control under the pointer has no hint.
    static QString DefaultText();
};
