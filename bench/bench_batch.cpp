// SPDX-License-Identifier: AGPL-3.0-or-later
// Eight PDF statements converted as a batch ("fintrove a.pdf ... h.pdf folder/", the conversions
// side by side on all cores) against the same eight converted one after the other, each by its
// own "fintrove x.pdf x.ofx", with each PDF back-end; and twenty QIF files of 200,000 rows as a
// batch within the default memory budget and without one (all cores at once). Every run is a
// fresh process; the cases take turns, run by run.
#include "ProcessRuns.h"
#include "StatementPdf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kStatements = 8;
constexpr int kRepeats = 5;
constexpr int kQIFFiles = 20;
constexpr int kQIFRows = 200000;
constexpr int kQIFRepeats = 3;

// A bank account's QIF export of `rows` transactions, about 17 MB at 200,000.
bool WriteQIF(const QString& fileName, int rows)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "!Type:Bank\n";
    for (int i = 0; i < rows; ++i) {
        text += QStringLiteral("D%1/%2/2024\nT-%3.%4\nPGROCERY STORE #%5 SEATTLE WA\nMCard "
                               "purchase\nLFood:Groceries\n^\n")
                    .arg(i % 12 + 1)
                    .arg(i % 28 + 1)
                    .arg(i % 500)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(i)
                    .toLatin1();
    }
    return file.write(text) == text.size();
}

// Twenty large QIF files converted into `out`: within the default budget, and with one no batch
// reaches, so that every core starts a file at once.
int MeasureQIFBatch(const QTemporaryDir& dir, const QString& out, const std::string& program)
{
    TProcessCase bounded{"batch of 20 QIF, default budget", {program, "-q"}};
    TProcessCase unbounded{"batch of 20 QIF, no budget",
                           {program, "-q", "--memory-budget=1000000"}};
    for (int i = 0; i < kQIFFiles; ++i) {
        const QString qif = dir.filePath(QStringLiteral("export-%1.qif").arg(i + 1));
        if (!WriteQIF(qif, kQIFRows)) {
            std::fprintf(stderr, "cannot write the QIF files\n");
            return 1;
        }
        bounded.args.push_back(qif.toStdString());
        unbounded.args.push_back(qif.toStdString());
    }
    bounded.args.push_back(out.toStdString());
    unbounded.args.push_back(out.toStdString());
    const std::vector<TProcessCase> cases{unbounded, bounded};
    const std::vector<TMeasure> results = MeasureInTurns(cases, kQIFRepeats);
    std::printf("%d QIF files of %d rows, medians of %d runs\n", kQIFFiles, kQIFRows, kQIFRepeats);
    PrintMeasures(cases, results, 0);
    return 0;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    QStringList statements;
    for (int i = 0; i < kStatements; ++i) {
        // Statements of 6 to 20 pages, as a month of a busy account prints.
        const QString pdf = dir.filePath(QStringLiteral("statement-%1.pdf").arg(i + 1));
        if (!WriteStatementPdf(pdf, 6 + 2 * i)) {
            std::fprintf(stderr, "cannot write the test statements\n");
            return 1;
        }
        statements.append(pdf);
    }
    KeepSettingsIn(dir);
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    const std::string program = CommandLineProgram();

    std::vector<TProcessCase> cases;
    for (const char* library : {"0", "1"}) {
        const std::string name = library[0] == '0' ? "MuPDF" : "Poppler";
        std::string loop = "for f in";
        TProcessCase batch{"batch of 8, " + name,
                           {program, std::string("--pdf-library=") + library}};
        for (const QString& pdf : statements) {
            loop += ' ' + pdf.toStdString();
            batch.args.push_back(pdf.toStdString());
        }
        loop += "; do \"" + program + "\" --pdf-library=" + library + " \"$f\" \"" +
                out.toStdString() + "/one.ofx\" || exit 1; done";
        batch.args.push_back(out.toStdString());
        cases.push_back({"one after the other, " + name, {"/bin/sh", "-c", loop}});
        cases.push_back(batch);
    }

    const std::vector<TMeasure> results = MeasureInTurns(cases, kRepeats);
    std::printf("%d statements of 6 to 20 pages, medians of %d runs\n", kStatements, kRepeats);
    PrintMeasures(cases, results, 0);
    std::printf("ratios against one after the other with MuPDF; speed-up: %.2fx (MuPDF), %.2fx "
                "(Poppler), fastest runs %.2fx and %.2fx\n",
                results[0].seconds / results[1].seconds, results[2].seconds / results[3].seconds,
                results[0].fastest / results[1].fastest, results[2].fastest / results[3].fastest);
    return MeasureQIFBatch(dir, out, program);
}
