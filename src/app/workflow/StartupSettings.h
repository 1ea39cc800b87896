// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

class TTextMappings;

// What the main window takes from the settings when it is created, before any file is loaded;
// the quiet command line, which converts as the hidden window would, takes the same.
class TStartupSettings {
public:
    // Opens both settings files for `productName`, marks the first run with `today` (a day
    // value), makes sure the mapping folder exists, and reads the text mappings. Returns whether
    // this is the first run on this computer: never when the file is there but unreadable. The
    // other options are read through TMainOptions.
    static bool Apply(const QString& productName, double today, TTextMappings& mappings);
    // Today as a day value (days since 30 December 1899): the clock's, or the day pinned.
    static double Today();
    // Makes `day` today for every later Today(); 0 follows the clock again.
    static void PinToday(double day);
};
