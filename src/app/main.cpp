#include "app/Version.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

void PrintUsage(QTextStream& out)
{
    out << "Usage: fintrove [OPTION]... [FILE]...\n"
           "Convert bank and credit-card statements (PDF, OFX, QFX, QBO, QIF) to OFX.\n"
           "\n"
           "With two or more files of which the last ends in \".ofx\", the others are\n"
           "converted into that file without opening a window.\n"
           "\n"
           "Options:\n"
           "  -h, --help       show this help and exit\n"
           "  -v, --version    show the version and exit\n";
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kFintroveProductName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kFintroveVersion));

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (const QString& arg : args) {
        if (arg == u"--help" || arg == u"-h") {
            PrintUsage(out);
            return 0;
        }
        if (arg == u"--version" || arg == u"-v") {
            out << kFintroveProductName << ' ' << kFintroveVersion << '\n';
            return 0;
        }
    }
    err << "fintrove: the window is not available yet; see --help\n";
    return 2;
}
