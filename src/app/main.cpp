#include "app/CommandLine.h"
#include "app/Version.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kFintroveProductName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kFintroveVersion));

    QTextStream out(stdout);
    QTextStream err(stderr);
    const TCommandLine commandLine = TCommandLine::Parse(QCoreApplication::arguments().mid(1));
    return commandLine.Run(out, err);
}
