// Writes a statement of the test corpus as a PDF: make_sample_statement FILE [NAME]. Without a
// name it writes the sample statement that the quick start converts: a business checking
// statement with deposits, checks listed side by side and other debits.
#include "StatementCorpus.h"

#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_sample_statement FILE.pdf [NAME]\n");
        return 2;
    }
    const QString name =
        argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("TwoColumnChecks");
    for (const StatementCorpus::TBuilder build : StatementCorpus::All()) {
        const StatementCorpus::TStatement statement = build();
        if (name != QString::fromLatin1(statement.name))
            continue;
        if (!PdfGenerator::Write(QString::fromLocal8Bit(argv[1]), statement.pages)) {
            std::fprintf(stderr, "make_sample_statement: cannot write %s\n", argv[1]);
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "make_sample_statement: no statement named %s\n", qPrintable(name));
    return 2;
}
