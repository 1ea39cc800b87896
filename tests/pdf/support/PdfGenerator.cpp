// SPDX-License-Identifier: AGPL-3.0-or-later
#include "PdfGenerator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

namespace PdfGenerator {

namespace {

// Painting text needs a QGuiApplication; the offscreen platform has fonts and needs no display
// (test programs are also run at build time to list their tests).
void EnsureGuiApplication()
{
    // Qt allows one application object at a time, so an existing one is kept; later calls return
    // here too.
    if (QCoreApplication::instance())
        return;
    // The platform is chosen while the application is constructed, so the environment must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform wants a private runtime folder; a temporary one keeps it off the machine's.
    static QTemporaryDir runtime;
    // A folder the caller already has is left in use.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // QGuiApplication keeps references to argc and argv, so they must live as long as it does. The
    // static folder above is made before the application and therefore removed after it.
    static int argc = 1;
    static char name[] = "fintrove-pdf-tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// Sets the layout of the page that begins next, so it must run before the painter begins or
// newPage is called. Without margins, the painter's origin is the corner of the sheet.
void StartPage(QPdfWriter& writer, const TPage& page)
{
    writer.setPageSize(QPageSize(QSizeF(page.width, page.height), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

// Places the text by its top left corner, not its baseline: the origin moves to (x, y), and
// rotation and slant then act about that point. With a slant of 0.2 and an ascent of 10, the
// baseline starts 2 units left of the glyphs' tops.
void Draw(QPainter& painter, const TText& text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(text.size);
    painter.setFont(font);
    // Measured for the painter's device, so that the ascent is in the same units as the drawing.
    const QFontMetricsF metrics(font, painter.device());
    painter.save();
    painter.translate(text.x, text.y);
    painter.rotate(text.angle);
    painter.shear(-text.slant, 0); // y grows downward: the glyphs' tops lean right
    painter.drawText(QPointF(0, metrics.ascent()), text.text);
    painter.restore();
}

// Gives an empty string when the tool is not on PATH, which CanEncrypt and Encrypt test for.
QString Mutool()
{
    return QStandardPaths::findExecutable(QStringLiteral("mutool"));
}

// Debian's interpreter: the producers are its packages, which a python3 found first on PATH (a
// virtual environment, say) need not see.
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kRenderer = QStringLiteral(FINTROVE_STATEMENT_RENDERER);

// How render_statement.py names the producer.
QString RendererName(TProducer producer)
{
    return QString::fromLatin1(Name(producer)).toLower();
}

// The bytes are both the renderer's input and part of the name Kept gives the file. QJsonObject
// orders its keys, so equal pages give equal bytes and find the same file. A property of the text
// left out here would neither reach the renderer nor cause a new drawing.
QByteArray Description(const std::vector<TPage>& pages)
{
    QJsonArray described;
    for (const TPage& page : pages) {
        QJsonArray texts;
        for (const TText& text : page.texts)
            texts.append(QJsonObject{{QStringLiteral("x"), text.x},
                                     {QStringLiteral("y"), text.y},
                                     {QStringLiteral("text"), text.text},
                                     {QStringLiteral("size"), text.size},
                                     {QStringLiteral("angle"), text.angle},
                                     {QStringLiteral("slant"), text.slant}});
        described.append(QJsonObject{{QStringLiteral("width"), page.width},
                                     {QStringLiteral("height"), page.height},
                                     {QStringLiteral("texts"), texts}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("pages"), described}})
        .toJson(QJsonDocument::Compact);
}

// Runs the renderer; the reason when it fails, else empty.
QString Render(TProducer producer, const QByteArray& description, const QString& fileName)
{
    QProcess process;
    process.start(kPython, {kRenderer, RendererName(producer), fileName});
    process.write(description);
    // Tells the renderer that its input is complete; a program reading to the end would otherwise
    // wait.
    process.closeWriteChannel();
    // Two minutes at most. This is also false when the interpreter could not start, and
    // errorString tells the two apart.
    if (!process.waitForFinished(120000))
        return QStringLiteral("%1 did not finish: %2").arg(kRenderer, process.errorString());
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2")
            .arg(kRenderer, QString::fromUtf8(process.readAllStandardError()).trimmed());
    return {};
}

// The file a producer drew from a description, drawn when no earlier run kept it: named by the
// producer, the renderer and the description, so that a change to either draws it anew.
QString Kept(TProducer producer, const QByteArray& description, QString& error)
{
    QFile renderer(kRenderer);
    if (!renderer.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1").arg(kRenderer);
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The line breaks keep the parts apart. The renderer's whole source is hashed, so even a
    // changed remark in it leads to a new file.
    hash.addData(QByteArray(Name(producer)) + '\n' + renderer.readAll() + '\n' + description);
    const QDir folder(QStringLiteral(FINTROVE_RENDERED_STATEMENTS));
    const QString kept =
        folder.filePath(QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".pdf"));
    // The usual path once a file has been drawn: no lock and no process.
    if (QFile::exists(kept))
        return kept;
    // The path "." makes the folder itself with its parents, and succeeds if it is there. It must
    // come before the lock, whose file lies in that folder.
    if (!folder.mkpath(QStringLiteral("."))) {
        error = QStringLiteral("cannot make the folder %1").arg(folder.path());
        return {};
    }
    // One test draws it while the tests beside that need it too wait.
    QLockFile lock(kept + QStringLiteral(".lock"));
    // Waits as long as another holder needs; false means that the lock file could not be made. The
    // lock is released on return, whichever way the function ends.
    if (!lock.lock()) {
        error = QStringLiteral("cannot lock %1").arg(kept);
        return {};
    }
    // Another process may have drawn the file between the first look and the lock, so look again
    // before drawing.
    if (QFile::exists(kept))
        return kept;
    // Drawn aside and renamed, so that a test running beside never reads a file half written.
    // The system's rename replaces a file another test kept meanwhile in one step; QFile's
    // would copy over it, truncating it under a reader.
    const QString drawn = kept + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
    error = Render(producer, description, drawn);
    // A renderer that ends with code 0 but leaves no file is a failure too.
    if (error.isEmpty() && !QFile::exists(drawn))
        error = QStringLiteral("%1 wrote no file").arg(kRenderer);
    // With an error code the rename reports failure without throwing; the code stays clear when
    // the rename is skipped.
    std::error_code renamed;
    if (error.isEmpty())
        std::filesystem::rename(QFile::encodeName(drawn).toStdString(),
                                QFile::encodeName(kept).toStdString(), renamed);
    if (error.isEmpty() && renamed)
        error = QStringLiteral("cannot rename %1: %2")
                    .arg(drawn, QString::fromStdString(renamed.message()));
    // A failure leaves nothing under either name, so the next call draws again.
    if (!error.isEmpty())
        QFile::remove(drawn);
    return error.isEmpty() ? kept : QString();
}

} // namespace

// Puts the cells at one y, each at its own x, in the order given, which is also the order of
// drawing. Returns the page so that calls can be chained.
TPage& TPage::Row(double y, std::initializer_list<std::pair<double, QString>> cells, double size)
{
    for (const auto& [x, text] : cells)
        texts.push_back({x, y, text, size, 0});
    return *this;
}

TPage& TPage::Text(double x, double y, const QString& text, double size, double angle)
{
    texts.push_back({x, y, text, size, angle});
    return *this;
}

bool Write(const QString& fileName, const std::vector<TPage>& pages)
{
    // Must come before the first font or painter is made.
    EnsureGuiApplication();
    if (pages.empty())
        return false;
    QPdfWriter writer(fileName);
    // At 72 dots per inch one painter unit is one point, so the coordinates of TText need no
    // scaling.
    writer.setResolution(72);
    // The painter opens the first page as it begins, so that page's size must be known by now.
    StartPage(writer, pages.front());
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // The size comes before newPage because it applies to pages begun afterwards; this
            // lets pages differ in size.
            StartPage(writer, pages[i]);
            writer.newPage();
        }
        for (const TText& text : pages[i].texts)
            Draw(painter, text);
    }
    // Ending the painter finishes the document, so its result is the result of the whole writing.
    return painter.end();
}

// A new producer must be added here, in Name and in Requirement, whose lookup throws for one it
// does not list.
const std::vector<TProducer>& Producers()
{
    static const std::vector<TProducer> producers = {TProducer::Qt, TProducer::Cairo,
                                                     TProducer::ReportLab, TProducer::WeasyPrint};
    return producers;
}

// The name is also the sample program's argument, part of the kept file's hash and, in lower case,
// the renderer's argument; changing it affects all three.
const char* Name(TProducer producer)
{
    switch (producer) {
    case TProducer::Qt:
        return "Qt";
    case TProducer::Cairo:
        return "Cairo";
    case TProducer::ReportLab:
        return "ReportLab";
    case TProducer::WeasyPrint:
        return "WeasyPrint";
    }
    return "";
}

QString Requirement(TProducer producer)
{
    // For Cairo the text reads "python3-cairo (it writes the test PDFs as Cairo does)".
    static const std::map<TProducer, const char*> packages = {
        {TProducer::Qt, "qt6-base-dev"},
        {TProducer::Cairo, "python3-cairo"},
        {TProducer::ReportLab, "python3-reportlab"},
        {TProducer::WeasyPrint, "weasyprint"}};
    return QStringLiteral("%1 (it writes the test PDFs as %2 does)")
        .arg(QString::fromLatin1(packages.at(producer)), QString::fromLatin1(Name(producer)));
}

bool CanWrite(TProducer producer)
{
    if (producer == TProducer::Qt)
        return true;
    // Each answer costs a process, so it is remembered for the life of the program; a package
    // installed meanwhile goes unnoticed.
    static std::map<TProducer, bool> found;
    const auto known = found.find(producer);
    if (known != found.end())
        return known->second;
    QProcess process;
    process.start(kPython, {kRenderer, QStringLiteral("--check"), RendererName(producer)});
    // An interpreter that does not start, a crash, a wait past 30 seconds and a code other than 0
    // all count as unable to write.
    return found[producer] = process.waitForFinished(30000) &&
                             process.exitStatus() == QProcess::NormalExit &&
                             process.exitCode() == 0;
}

bool Write(const QString& fileName, const std::vector<TPage>& pages, TProducer producer,
           QString* error)
{
    QString reason;
    if (producer == TProducer::Qt) {
        if (!Write(fileName, pages))
            reason = QStringLiteral("QPdfWriter cannot write %1").arg(fileName);
    } else if (pages.empty()) {
        reason = QStringLiteral("no page to draw");
    } else {
        // On failure Kept returns an empty path and fills the reason.
        const QString kept = Kept(producer, Description(pages), reason);
        // QFile::copy does not replace a file, so the target goes first. It goes even when drawing
        // failed, so an older PDF cannot pass for the new one.
        QFile::remove(fileName);
        if (!kept.isEmpty() && !QFile::copy(kept, fileName))
            reason = QStringLiteral("cannot copy %1 to %2").arg(kept, fileName);
    }
    // Set on success too, which clears a message left from an earlier call.
    if (error)
        *error = reason;
    return reason.isEmpty();
}

// Builds the same pages at each call for the same count, since everything derives from the row
// counters. A count of 0 gives no pages, which Write refuses.
std::vector<TPage> Statement(int pageCount)
{
    static const QString payees[] = {QStringLiteral("GROCERY MARKET 1142 SPRINGFIELD"),
                                     QStringLiteral("ONLINE TRANSFER TO SAVINGS"),
                                     QStringLiteral("PAYROLL DEPOSIT ACME WIDGETS"),
                                     QStringLiteral("CHECK 1047"),
                                     QStringLiteral("COFFEE HOUSE DOWNTOWN"),
                                     QStringLiteral("ELECTRIC UTILITY AUTOPAY")};
    std::vector<TPage> pages;
    double balance = 5000;
    // The day and the balance run on from page to page.
    int day = 0;
    for (int p = 1; p <= pageCount; ++p) {
        TPage page;
        page.Text(36, 30, QStringLiteral("FIRST EXAMPLE BANK"), 14)
            .Text(400, 30, QStringLiteral("Page %1 of %2").arg(p).arg(pageCount), 9);
        page.Row(70, {{36, QStringLiteral("Date")},
                      {96, QStringLiteral("Description")},
                      {330, QStringLiteral("Withdrawals")},
                      {420, QStringLiteral("Deposits")},
                      {500, QStringLiteral("Balance")}});
        double y = 90;
        // The height ends a page before the 40 rows do: five rows and their extra line take 96
        // points, so row 34 starts at 730, its extra line at 746, and the loop stops at 762 after
        // 35 rows.
        for (int row = 0; row < 40 && y < 760; ++row, ++day) {
            const int index = (p * 40 + row) % 6;
            // Between 10.00 and 909.99. Day 30 gives 10 + 1110 % 900 + 0.30 = 220.30.
            const double amount = 10 + (day * 37 % 900) + (day % 100) / 100.0;
            // Payee 2, the payroll, is the one that adds to the balance and goes in the deposits
            // column.
            const bool deposit = index == 2;
            balance += deposit ? amount : -amount;
            // Months of 28 days keep each date valid, February included. Day 30 is 02/03, and day
            // 336 starts again at 01/01.
            const QString date = QStringLiteral("%1/%2")
                                     .arg(1 + day / 28 % 12, 2, 10, QChar(u'0'))
                                     .arg(1 + day % 28, 2, 10, QChar(u'0'));
            page.Row(y,
                     {{36, date},
                      {96, payees[index]},
                      {deposit ? 420.0 : 330.0, QString::number(amount, 'f', 2)},
                      {500, QString::number(balance, 'f', 2)}},
                     9);
            y += 16;
            // Each fifth row is followed by a line with neither date nor amount, in the
            // description column; after day 4 it reads "REF 004 CARD ENDING 4821".
            if (row % 5 == 4) {
                page.Text(96, y, QStringLiteral("REF 00%1 CARD ENDING 4821").arg(day), 9);
                y += 16;
            }
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

bool CanEncrypt()
{
    return !Mutool().isEmpty();
}

bool Encrypt(const QString& source, const QString& target, const QString& password)
{
    const QString mutool = Mutool();
    if (mutool.isEmpty())
        return false;
    // The list owns the bytes that argv points to, so it must stay alive until the child has
    // started the tool. The owner password differs from the one that opens the file.
    const QList<QByteArray> arguments = {QFile::encodeName(mutool),
                                         "clean",
                                         "-E",
                                         "aes-128",
                                         "-U",
                                         password.toUtf8(),
                                         "-O",
                                         (password + QStringLiteral("-owner")).toUtf8(),
                                         QFile::encodeName(source),
                                         QFile::encodeName(target)};
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // A plain fork, not QProcess: its child shares the test's memory until it starts the tool,
    // which garbles ThreadSanitizer's record of the test's main thread.
    const pid_t child = fork();
    if (child == 0) {
        // Returns only when the tool could not be started. _exit then ends the child without
        // running the exit handlers or flushing the buffers it shares with the test.
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // A failed fork gives -1 and stops at the first test; the status is read only after waitpid
    // has filled it.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Makes a small file that takes long to draw: each form draws the next one `fan` times and the
// last draws a square, fan^levels in all. Three levels of 10 need four forms and draw 1,000
// squares. The page's text comes before the forms.
QByteArray NestedForms(int levels, int fan)
{
    const QByteArray page = "BT /F1 12 Tf 72 700 Td (01/05 COFFEE 12.50) Tj ET /X6 Do";
    QByteArray objects = "3 0 obj << /Length " + QByteArray::number(page.size()) + " >> stream\n" +
                         page + "\nendstream endobj\n" +
                         "4 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
                         "5 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                         "/Resources << /Font << /F1 4 0 R >> /XObject << /X6 6 0 R >> >> "
                         "/Contents 3 0 R >> endobj\n";
    // Runs to `levels` inclusive, as the last form holds the square. Forms are named after their
    // object numbers, from X6, which the page draws.
    for (int level = 0; level <= levels; ++level) {
        const QByteArray number = QByteArray::number(6 + level);
        const QByteArray inner = QByteArray::number(7 + level);
        const bool last = level == levels;
        const QByteArray content = last ? "0 0 1 1 re f" : ("/X" + inner + " Do ").repeated(fan);
        const QByteArray resources =
            last ? QByteArray()
                 : "/Resources << /XObject << /X" + inner + " " + inner + " 0 R >> >> ";
        objects += number + " 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 612 792] " +
                   resources + "/Length " + QByteArray::number(content.size()) + " >> stream\n" +
                   content + "\nendstream endobj\n";
    }
    // There is no cross-reference table, so a reader has to find the objects by scanning the file.
    // No byte offsets need care when the text changes, but lengths and object numbers do.
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [5 0 R] /Count 1 >> endobj\n" +
           objects + "trailer << /Root 1 0 R >>\n%%EOF\n";
}

// Wraps one page in a chain of page tree nodes, built from the bottom up. With 3 levels, node 6
// holds page 5, 7 holds 6, 8 holds 7, and the root holds 8. `levels` must be at least 1, since the
// page names object 6 as its parent.
QByteArray DeepPageTree(int levels)
{
    // The length 49 is counted by hand and must follow a change to the text.
    QByteArray objects = "3 0 obj << /Length 49 >> stream\n"
                         "BT /F1 12 Tf 72 700 Td (01/05 COFFEE 12.50) Tj ET\nendstream endobj\n"
                         "4 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
                         "5 0 obj << /Type /Page /Parent 6 0 R /MediaBox [0 0 612 792] "
                         "/Resources << /Font << /F1 4 0 R >> >> /Contents 3 0 R >> endobj\n";
    for (int level = 0; level < levels; ++level) {
        const int number = 6 + level;
        // The topmost node hangs from the root, object 2.
        const int parent = level + 1 < levels ? number + 1 : 2;
        objects += QByteArray::number(number) + " 0 obj << /Type /Pages /Parent " +
                   QByteArray::number(parent) + " 0 R /Kids [" + QByteArray::number(number - 1) +
                   " 0 R] /Count 1 >> endobj\n";
    }
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [" +
           QByteArray::number(5 + levels) + " 0 R] /Count 1 >> endobj\n" + objects +
           "trailer << /Root 1 0 R >>\n%%EOF\n";
}

// `boxes` goes into the page dictionary as it is, so it must hold whole entries, such as
// "/MediaBox [0 0 612 792]". The content can use the font F1, the one-pixel image Im1 and the
// graphics state Clear, which makes fills fully transparent.
QByteArray HandWrittenPage(const QByteArray& content, const QByteArray& boxes)
{
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
           "3 0 obj << /Type /Page /Parent 2 0 R " +
           boxes +
           " /Resources << /Font << /F1 4 0 R >> /XObject << /Im1 5 0 R >>"
           " /ExtGState << /Clear << /ca 0 >> >> >>"
           " /Contents 6 0 R >> endobj\n"
           "4 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
           "5 0 obj << /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray"
           " /BitsPerComponent 8 /Length 1 >> stream\n\x80\nendstream endobj\n"
           "6 0 obj << /Length " +
           QByteArray::number(content.size()) + " >> stream\n" + content +
           "\nendstream endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
}

} // namespace PdfGenerator
