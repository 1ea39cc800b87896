// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/TextDump.h"

#include "pdf/BankDetection.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"

#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Renders extracted pages as text, either as a dump of each box with its type and value or as
// lines laid out by column, and runs the command that prints the dump. The command parses its
// arguments, extracts the pages, dumps them, and only then runs bank detection, whose result is
// printed ahead of the dump. The page helpers read the pages without changing them.
QString Quoted(const QString& value)
{
    QString text = value;
    // Backslashes go first: in the other order the backslash put before a quote would itself be
    // doubled.
    text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + text + u'"';
}

QString Element(const TTextElement& e)
{
    return QStringLiteral("[top %1, left %2, height %3, width %4] %5 %6")
        .arg(e.Top)
        .arg(e.Left)
        .arg(e.Height)
        .arg(e.Width)
        .arg(e.ElementTypeAsString(), Quoted(e.Value()));
}

// Appends to `text`. Lines, pieces and texts keep their stored order, unlike in LayoutLine, which
// sorts.
void DumpPage(const TPage& page, QString& text)
{
    text += QStringLiteral("page %1: width %2, height %3\n")
                .arg(page.Number)
                .arg(page.Width)
                .arg(page.Height);
    for (const auto& line : page.Lines) {
        text += QStringLiteral("  line %1: top %2, left %3, bottom %4, right %5\n")
                    .arg(line->LineNumber)
                    .arg(line->Top)
                    .arg(line->Left)
                    .arg(line->Bottom)
                    .arg(line->Right);
        for (const TTextElement* piece : line->Texts)
            text += QStringLiteral("    piece ") + Element(*piece) + u'\n';
    }
    text += QStringLiteral("  texts:\n");
    for (const auto& element : page.Texts)
        text += QStringLiteral("    ") + Element(*element) + u'\n';
}

struct TDumpArguments {
    QString fileName;
    int library = 0;
    QString password;
    // Tells an empty password that was given from none at all.
    bool hasPassword = false;
};

// The value after option `i`, or false when it is missing.
bool TakeValue(const QStringList& args, qsizetype& i, QString& value)
{
    if (i + 1 >= args.size())
        return false;
    // Steps `i` onto the value, so the caller's loop passes over it. Whatever follows is taken,
    // even a text starting with "--".
    value = args[++i];
    return true;
}

// Returns the problem found, or an empty string when all arguments were read. A repeated option
// overwrites the earlier value.
QString ReadArguments(const QStringList& args, TDumpArguments& parsed)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        QString value;
        if (arg == u"--dump-text") {
            if (!TakeValue(args, i, parsed.fileName))
                return QStringLiteral("--dump-text needs a PDF file");
        } else if (arg == u"--pdf-library") {
            // A missing value becomes -1, so the check below refuses it together with a negative
            // index.
            parsed.library = TakeValue(args, i, value) ? TPDFLibraries::IndexOfChoice(value) : -1;
            if (parsed.library < 0)
                return QStringLiteral("--pdf-library needs MuPDF, Poppler, 0 or 1");
        } else if (arg == u"--password") {
            if (!TakeValue(args, i, parsed.password))
                return QStringLiteral("--password needs a value");
            parsed.hasPassword = true;
        } else {
            return QStringLiteral("unexpected argument '%1'").arg(arg);
        }
    }
    return QString();
}

// About the width of a character of statement print (5 points) in page units.
constexpr int kUnitsPerColumn = 21;

QString LayoutLine(const TLine& line)
{
    // Sorts a copy of the pointers, so the page keeps its own order.
    std::vector<const TTextElement*> pieces(line.Texts.begin(), line.Texts.end());
    std::stable_sort(
        pieces.begin(), pieces.end(),
        [](const TTextElement* a, const TTextElement* b) { return a->Left < b->Left; });
    QString text;
    for (const TTextElement* piece : pieces) {
        const qsizetype column = piece->Left / kUnitsPerColumn;
        // One blank parts neighbours even where the text already reaches past the next piece's
        // column.
        if (!text.isEmpty())
            text += u' ';
        // With "ABC" and its blank written, a piece at Left 210 belongs at column 10 and gets 6
        // more blanks. Text already past that column gets none.
        if (text.size() < column)
            text += QString(column - text.size(), u' ');
        text += piece->Value();
    }
    return text;
}

} // namespace

QString TTextDump::LayoutText(const TPageList& pages)
{
    QString text;
    for (const auto& page : pages) {
        text += QStringLiteral("--- Page %1 ---\n").arg(page->Number);
        for (const auto& line : page->Lines)
            text += LayoutLine(*line) + u'\n';
    }
    return text;
}

QString TTextDump::DumpPages(const TPageList& pages)
{
    QString text;
    for (const auto& page : pages)
        DumpPage(*page, text);
    return text;
}

int TTextDump::RunCommandLine(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TDumpArguments parsed;
    const QString problem = ReadArguments(args, parsed);
    if (!problem.isEmpty()) {
        err << "fintrove: " << problem << "\nTry \"fintrove --help\".\n";
        return 2;
    }
    // Also refuses a directory, and an empty name when --dump-text was not given.
    if (!QFileInfo(parsed.fileName).isFile()) {
        err << "fintrove: " << parsed.fileName << ": no such file\n";
        return 1;
    }
    const auto extractor = TPDFLibraries::CreateExtractor(parsed.library);
    // Holds `parsed` by reference, which works because `parsed` is declared before the extractor
    // and so outlives it.
    extractor->SetPasswordCallback([&parsed](const QString&, QString& password) {
        password = parsed.password;
        return parsed.hasPassword;
    });
    // The dump shows the elements as a conversion starting on this file classifies them.
    TDateContext dates;
    // Declared after `dates` so that it is destroyed first: the elements point to that context.
    TPageList pages;
    extractor->Process(parsed.fileName, pages, dates);
    // An empty list is what counts as failure here; LastError only supplies the wording.
    if (pages.empty()) {
        const QString reason = extractor->LastError().isEmpty()
                                   ? QStringLiteral("the file holds no pages")
                                   : extractor->LastError();
        err << "fintrove: " << parsed.fileName << ": " << reason << '\n';
        return 1;
    }
    // The pages as extracted; detection tidies some elements of page 1 on the way.
    const QString dump = DumpPages(pages);
    TStatementKind kind;
    TBankDetection::Detect(pages, kind);
    out << "bank code " << int(kind.Bank) << ", statement type " << kind.StatementType << '\n'
        << dump;
    return 0;
}
