// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/cli/ConversionReport.h"

#include "app/workflow/ConversionWorkflow.h"
#include "app/workflow/InputFormats.h"

#include <algorithm>

namespace {

// Turns the state of a conversion into the text for standard error. Text chooses the lines: those
// of InputLines when verbose, then the one of Summary, which quiet drops when the output was saved
// and HasWarnings finds nothing. These read the workflow's load reports, and the summary and the
// warnings also its written changes, so they belong after loading and the attempt to save. Lines
// are put together from raw file names and messages; only Text passes them through Printable, so a
// caller that takes Summary or InputLines directly must escape them itself.
QString Counted(qsizetype count, const QString& singular)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(singular,
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

// Notes past these go as "and N more": the summary stays one readable line.
constexpr qsizetype kNotesInSummary = 3;

// The number counts all notes of the file, while `most` limits only those listed after it. Callers
// check that there are notes first; without any it would read "0 values changed in ...".
QString ChangedValues(const TLoadReport& report, qsizetype most)
{
    // One arg call with all three texts fills the places in a single pass, so a "%1" inside a file
    // name or a note stays as it is.
    return QStringLiteral("%1 changed in %2: %3")
        .arg(Counted(report.Notes.Count(), QStringLiteral("value")), report.FileName,
             report.Notes.Listed(most).join(QStringLiteral(", ")));
}

// "PDF with MuPDF (card statement), bank Chase", "OFX, bank Example Bank", "QIF".
QString ReadAs(const TLoadReport& report)
{
    QString text = report.Format ? report.Format->Extension.toUpper() : QStringLiteral("?");
    // Only a PDF is said to have no bank recognised; another format without a bank just leaves the
    // bank out.
    const bool pdf = report.Format && report.Format->Reader == TInputReader::PDF;
    if (!report.PDFLibrary.isEmpty())
        text += QStringLiteral(" with %1").arg(report.PDFLibrary);
    if (!report.Kind.isEmpty())
        text += QStringLiteral(" (%1)").arg(report.Kind);
    if (!report.Bank.isEmpty())
        text += QStringLiteral(", bank %1").arg(report.Bank);
    else if (pdf)
        text += QStringLiteral(", no bank recognised");
    return text;
}

} // namespace

namespace ConversionReport {

QString Printable(const QString& text)
{
    // Covers the controls below the space, DEL and the range up to 0x9F, where 0x9B alone can
    // start a terminal sequence. Line break and tab count too, so a quoted message cannot split
    // its line.
    const auto isControl = [](QChar c) {
        return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
    };
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    QString printable;
    printable.reserve(text.size() + 16);
    for (const QChar c : text) {
        // Two hex digits, padded with zero: a line break becomes "\x0a". A backslash already in
        // the text is not doubled, so the result is for reading and cannot be turned back
        // reliably.
        if (isControl(c))
            printable += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            printable += c;
    }
    return printable;
}

QString Summary(const TConversionWorkflow& workflow, const TCommandLineOutcome& outcome)
{
    QStringList skipped;
    QStringList notes;
    qsizetype filesRead = 0;
    for (const TLoadReport& report : workflow.LoadReports()) {
        // A file that was not read goes to the skipped list alone: it is left out of the file
        // count and gets none of the notes below.
        if (!report.Read) {
            skipped.append(QStringLiteral("%1 (%2)").arg(report.FileName, report.Problem));
            continue;
        }
        ++filesRead;
        // A problem takes the place of the "no transactions" note, so a file with both shows the
        // problem only. Changed values are noted in addition to either.
        if (!report.Problem.isEmpty())
            notes.append(QStringLiteral("%1: %2").arg(report.FileName, report.Problem));
        else if (report.Transactions == 0)
            notes.append(QStringLiteral("no transactions in %1").arg(report.FileName));
        if (!report.Notes.IsEmpty())
            notes.append(ChangedValues(report, kNotesInSummary));
    }
    QString line = QStringLiteral("fintrove: ");
    if (outcome.Saved) {
        line += QStringLiteral("%1 in %2 from %3 written to %4")
                    .arg(Counted(workflow.WrittenTransactions(), QStringLiteral("transaction")),
                         Counted(workflow.WrittenAccounts(), QStringLiteral("account")),
                         Counted(filesRead, QStringLiteral("file")), outcome.OutputFile);
    } else {
        // An empty outcome.Problem means that a save was tried and failed, so the reason comes
        // from the workflow.
        line += QStringLiteral("%1 not written: %2; %3 read")
                    .arg(outcome.OutputFile,
                         outcome.Problem.isEmpty() ? workflow.SaveError() : outcome.Problem,
                         Counted(filesRead, QStringLiteral("file")));
    }
    if (!skipped.isEmpty()) {
        line += QStringLiteral("; %1 skipped: %2")
                    .arg(Counted(skipped.size(), QStringLiteral("file")),
                         skipped.join(QStringLiteral(", ")));
    }
    for (const QString& note : std::as_const(notes))
        line += QStringLiteral("; ") + note;
    // The number tells all changes, the list at most kNotesInSummary: five changes give "5 values
    // written otherwise:", three entries and "and 2 more".
    if (const QStringList& changes = workflow.WrittenChanges(); !changes.isEmpty()) {
        QStringList listed = changes.mid(0, kNotesInSummary);
        if (changes.size() > listed.size())
            listed.append(QStringLiteral("and %1 more").arg(changes.size() - listed.size()));
        line += QStringLiteral("; %1 written otherwise: %2")
                    .arg(Counted(changes.size(), QStringLiteral("value")),
                         listed.join(QStringLiteral(", ")));
    }
    return line;
}

QStringList InputLines(const TConversionWorkflow& workflow)
{
    QStringList lines;
    for (const TLoadReport& report : workflow.LoadReports()) {
        QString line = QStringLiteral("fintrove: %1: ").arg(report.FileName);
        if (!report.Read) {
            lines.append(line + QStringLiteral("not read: ") + report.Problem);
            continue;
        }
        line +=
            QStringLiteral("read as %1: %2 in %3")
                .arg(ReadAs(report), Counted(report.Transactions, QStringLiteral("transaction")),
                     Counted(report.Accounts, QStringLiteral("account")));
        // Three statements with two accounts give "1 statement without transactions"; equal
        // numbers add nothing.
        if (report.Statements > report.Accounts) {
            line +=
                QStringLiteral("; %1 without transactions")
                    .arg(Counted(report.Statements - report.Accounts, QStringLiteral("statement")));
        }
        if (!report.Problem.isEmpty())
            line += QStringLiteral("; ") + report.Problem;
        // Passing the full count as the limit lists every changed value here, unlike in the
        // summary.
        if (!report.Notes.IsEmpty())
            line += QStringLiteral("; ") + ChangedValues(report, report.Notes.Count());
        lines.append(line);
    }
    return lines;
}

// Keep these conditions in step with the notes Summary adds: one missing here would be lost under
// quiet. A failed save is not among them, as Text tests that itself.
bool HasWarnings(const TConversionWorkflow& workflow)
{
    const QList<TLoadReport>& reports = workflow.LoadReports();
    return !workflow.WrittenChanges().isEmpty() ||
           std::any_of(reports.begin(), reports.end(), [](const TLoadReport& r) {
               return !r.Read || r.Transactions == 0 || !r.Problem.isEmpty() || !r.Notes.IsEmpty();
           });
}

QString Text(const TConversionWorkflow& workflow, const TCommandLineOutcome& outcome,
             TCommandLineSettings::TReport report)
{
    using TReport = TCommandLineSettings::TReport;
    QStringList lines;
    if (report == TReport::Verbose)
        lines = InputLines(workflow);
    if (report != TReport::Quiet || !outcome.Saved || HasWarnings(workflow))
        lines.append(Summary(workflow, outcome));
    QString text;
    // Each line is escaped before its line break is added; the other way round the break itself
    // would come out as "\x0a".
    for (const QString& line : std::as_const(lines))
        text += Printable(line) + u'\n';
    return text;
}

} // namespace ConversionReport
