#include "app/Allocator.h"
#include "app/CommandLine.h"
#include "app/Version.h"
#include "recognition/RegionalSettings.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    TuneAllocator();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kFintroveProductName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kFintroveVersion));
    // Read once, before any conversion starts: conversions running side by side only read them.
    TRegionalSettings::SetCurrent(TRegionalSettings::FromLocale(QLocale::system()));

    QTextStream out(stdout);
    QTextStream err(stderr);
    const TCommandLine commandLine = TCommandLine::Parse(QCoreApplication::arguments().mid(1));
    return commandLine.Run(out, err);
}
