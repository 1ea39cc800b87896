#pragma once

#include <QString>

struct TRowOptions;
class TTextMappings;

// What the main window takes from the settings when it is created, before any file is loaded;
// the quiet command line, which converts as the hidden window would, takes the same.
class TStartupSettings {
public:
    // Opens both settings files for `productName`, marks the first run with `today` (a day
    // value), makes sure the mapping folder exists, and reads the row options and the text
    // mappings. Returns whether this is the first run on this computer.
    static bool Apply(const QString& productName, double today, TRowOptions& rowOptions,
                      TTextMappings& mappings);
    // Today as a day value (days since 30 December 1899).
    static double Today();
};
