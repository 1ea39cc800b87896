// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/Version.h"
#include "app/cli/Allocator.h"
#include "app/cli/CommandLine.h"
#include "app/window/MainWindow.h"
#include "recognition/RegionalSettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QLocale>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

// Starts the program as a window or as a command-line run. main parses the arguments first, and
// the window opens only when that action was chosen and there is a display; otherwise Run does the
// work and writes to the two text streams. Both ways create the application object, then name it,
// and pass their exit status through TCommandLine::Finish.
void NameApplication()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kFintroveProductName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kFintroveVersion));
    // Read once, before any conversion starts: conversions running side by side only read them.
    TRegionalSettings::SetCurrent(TRegionalSettings::FromLocale(QLocale::system()));
}

int RunWindow(int argc, char* argv[], const TCommandLine& commandLine)
{
    QApplication app(argc, argv);
    NameApplication();
    // Ties the window to the desktop entry, whose icon and name the desktop shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("fintrove"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/fintrove.svg")));
    // Declared after `app`, so it is destroyed before it; widgets need a living QApplication.
    TfmMain window;
    window.show();
    window.Start(commandLine.ProcessingOn ? commandLine.Files : QStringList());
    return TCommandLine::Finish(app.exec());
}

} // namespace

int main(int argc, char* argv[])
{
    TuneAllocator();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const TCommandLine commandLine = TCommandLine::Parse(arguments);
    if (commandLine.Action == TCommandLine::TAction::Window && TCommandLine::HasDisplay()) {
        QTextStream err(stderr);
        for (const QString& warning : commandLine.Warnings)
            err << "fintrove: " << warning << '\n';
        // RunWindow stays in the event loop until the program ends, so the warnings would
        // otherwise sit in the buffer until then.
        err.flush();
        return RunWindow(argc, argv, commandLine);
    }

    // A window request without a display also ends up here; QCoreApplication needs none.
    QCoreApplication app(argc, argv);
    NameApplication();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = commandLine.Run(out, err);
    out.flush();
    err.flush();
    return TCommandLine::Finish(status);
}
