// SPDX-License-Identifier: AGPL-3.0-or-later
// Writes statements of the test corpus as PDFs:
//
//   make_sample_statement FILE [NAME [PRODUCER]]  the statement NAME, or the sample statement,
//                                                 written by Qt or PRODUCER (Cairo, ReportLab,
//                                                 WeasyPrint)
//   make_sample_statement --all FOLDER            every statement as each producer writes it:
//                                                 FOLDER/NAME.pdf by Qt, FOLDER/NAME-PRODUCER.pdf
//
// The sample statement, which the quick start converts, is a business checking statement with
// deposits, checks listed side by side and other debits.
#include "StatementCorpus.h"

#include <QDir>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

bool WriteStatement(const StatementCorpus::TStatement& statement, const QString& fileName,
                    PdfGenerator::TProducer producer)
{
    QString error;
    if (PdfGenerator::Write(fileName, statement.pages, producer, &error))
        return true;
    std::fprintf(stderr, "make_sample_statement: cannot write %s: %s\n", qPrintable(fileName),
                 qPrintable(error));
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
        for (const PdfGenerator::TProducer producer : PdfGenerator::Producers()) {
            QString name = QString::fromLatin1(statement.name);
            if (producer != PdfGenerator::TProducer::Qt)
                name += u'-' + QString::fromLatin1(PdfGenerator::Name(producer));
            if (!WriteStatement(statement, QDir(folder).filePath(name + QStringLiteral(".pdf")),
                                producer))
                return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
    if (argc < 2 || argc > 4 || (all && argc != 3)) {
        std::fprintf(stderr, "usage: make_sample_statement FILE.pdf [NAME [PRODUCER]]\n"
                             "       make_sample_statement --all FOLDER\n");
        return 2;
    }
    if (all)
        return WriteAll(QString::fromLocal8Bit(argv[2]));
    PdfGenerator::TProducer producer = PdfGenerator::TProducer::Qt;
    if (argc == 4) {
        const auto& producers = PdfGenerator::Producers();
        const auto named = std::find_if(producers.begin(), producers.end(), [&](auto p) {
            return std::strcmp(argv[3], PdfGenerator::Name(p)) == 0;
        });
        if (named == producers.end()) {
            std::fprintf(stderr, "make_sample_statement: no producer named %s\n", argv[3]);
            return 2;
        }
        producer = *named;
    }
    const QString name =
        argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("TwoColumnChecks");
    for (const StatementCorpus::TBuilder build : StatementCorpus::All()) {
        const StatementCorpus::TStatement statement = build();
        if (name == QString::fromLatin1(statement.name))
            return WriteStatement(statement, QString::fromLocal8Bit(argv[1]), producer) ? 0 : 1;
    }
    std::fprintf(stderr, "make_sample_statement: no statement named %s\n", qPrintable(name));
    return 2;
}
