// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// The window's check boxes that shape each row's payee and memo, with the window's defaults.
struct TRowOptions {
    bool SwitchPayeeAndMemo = false;
    bool AllowEmptyName = false;
    bool GetMemoFromName = true;
};
