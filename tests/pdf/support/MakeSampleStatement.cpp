// SPDX-License-Identifier: AGPL-3.0-or-later
// Writes statements of the test corpus as PDFs:
//
//   make_sample_statement FILE [NAME]   the statement NAME, or the sample statement
//   make_sample_statement --all FOLDER  every statement, each as FOLDER/NAME.pdf
//
// The sample statement, which the quick start converts, is a business checking statement with
// deposits, checks listed side by side and other debits.
#include "StatementCorpus.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstring>

namespace {

bool WriteStatement(const StatementCorpus::TStatement& statement, const QString& fileName)
{
    if (PdfGenerator::Write(fileName, statement.pages))
        return true;
    std::fprintf(stderr, "make_sample_statement: cannot write %s\n", qPrintable(fileName));
    return false;
}

int WriteAll(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_sample_statement: cannot make the folder %s\n",
                     qPrintable(folder));
        return 1;
    }
    for (const StatementCorpus::TBuilder build : StatementCorpus::All()) {
        const StatementCorpus::TStatement statement = build();
        if (!WriteStatement(statement, QDir(folder).filePath(QString::fromLatin1(statement.name) +
                                                             QStringLiteral(".pdf"))))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
    if (argc < 2 || argc > 3 || (all && argc != 3)) {
        std::fprintf(stderr, "usage: make_sample_statement FILE.pdf [NAME]\n"
                             "       make_sample_statement --all FOLDER\n");
        return 2;
    }
    if (all)
        return WriteAll(QString::fromLocal8Bit(argv[2]));
    const QString name =
        argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("TwoColumnChecks");
    for (const StatementCorpus::TBuilder build : StatementCorpus::All()) {
        const StatementCorpus::TStatement statement = build();
        if (name == QString::fromLatin1(statement.name))
            return WriteStatement(statement, QString::fromLocal8Bit(argv[1])) ? 0 : 1;
    }
    std::fprintf(stderr, "make_sample_statement: no statement named %s\n", qPrintable(name));
    return 2;
}
