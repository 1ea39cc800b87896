// SPDX-License-Identifier: AGPL-3.0-or-later
// Eight PDF statements converted as a batch ("fintrove a.pdf ... h.pdf folder/", the conversions
// side by side on all cores) against the same eight converted one after the other, each by its
// own "fintrove x.pdf x.ofx", with each PDF back-end. Every run is a fresh process; the cases
// take turns, run by run.
#include "ProcessRuns.h"
#include "StatementPdf.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kStatements = 8;
constexpr int kRepeats = 5;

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
    return 0;
}
