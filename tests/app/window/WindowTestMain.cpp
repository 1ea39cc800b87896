// SPDX-License-Identifier: AGPL-3.0-or-later
#include "support/TestEnvironment.h"

#include <QApplication>

// The window tests need an application object; they run on the offscreen platform, so no
// display is needed, whatever the environment says. Its one screen is a common desktop's, with
// window frames, so that where a window goes can be tested.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" FINTROVE_SOURCE_DIR "/tests/app/window/support/screen.json");
    QApplication app(argc, argv);
    return TestEnvironment::RunTests(argc, argv);
}
