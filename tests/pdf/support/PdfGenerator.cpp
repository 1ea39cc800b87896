// SPDX-License-Identifier: AGPL-3.0-or-later
#include "PdfGenerator.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace PdfGenerator {

namespace {

// Painting text needs a QGuiApplication; the offscreen platform has fonts and needs no display
// (test programs are also run at build time to list their tests).
void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform wants a private runtime folder; a temporary one keeps it off the machine's.
    static QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    static int argc = 1;
    static char name[] = "fintrove-pdf-tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

void StartPage(QPdfWriter& writer, const TPage& page)
{
    writer.setPageSize(QPageSize(QSizeF(page.width, page.height), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

void Draw(QPainter& painter, const TText& text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(text.size);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    painter.save();
    painter.translate(text.x, text.y);
    painter.rotate(text.angle);
    painter.shear(-text.slant, 0); // y grows downward: the glyphs' tops lean right
    painter.drawText(QPointF(0, metrics.ascent()), text.text);
    painter.restore();
}

QString Mutool()
{
    return QStandardPaths::findExecutable(QStringLiteral("mutool"));
}

} // namespace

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
    EnsureGuiApplication();
    if (pages.empty())
        return false;
    QPdfWriter writer(fileName);
    writer.setResolution(72);
    StartPage(writer, pages.front());
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            StartPage(writer, pages[i]);
            writer.newPage();
        }
        for (const TText& text : pages[i].texts)
            Draw(painter, text);
    }
    return painter.end();
}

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
        for (int row = 0; row < 40 && y < 760; ++row, ++day) {
            const int index = (p * 40 + row) % 6;
            const double amount = 10 + (day * 37 % 900) + (day % 100) / 100.0;
            const bool deposit = index == 2;
            balance += deposit ? amount : -amount;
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
    argv.push_back(nullptr);
    // A plain fork, not QProcess: its child shares the test's memory until it starts the tool,
    // which garbles ThreadSanitizer's record of the test's main thread.
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

QByteArray NestedForms(int levels, int fan)
{
    const QByteArray page = "BT /F1 12 Tf 72 700 Td (01/05 COFFEE 12.50) Tj ET /X6 Do";
    QByteArray objects = "3 0 obj << /Length " + QByteArray::number(page.size()) + " >> stream\n" +
                         page + "\nendstream endobj\n" +
                         "4 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
                         "5 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                         "/Resources << /Font << /F1 4 0 R >> /XObject << /X6 6 0 R >> >> "
                         "/Contents 3 0 R >> endobj\n";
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
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [5 0 R] /Count 1 >> endobj\n" +
           objects + "trailer << /Root 1 0 R >>\n%%EOF\n";
}

QByteArray DeepPageTree(int levels)
{
    QByteArray objects = "3 0 obj << /Length 49 >> stream\n"
                         "BT /F1 12 Tf 72 700 Td (01/05 COFFEE 12.50) Tj ET\nendstream endobj\n"
                         "4 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
                         "5 0 obj << /Type /Page /Parent 6 0 R /MediaBox [0 0 612 792] "
                         "/Resources << /Font << /F1 4 0 R >> >> /Contents 3 0 R >> endobj\n";
    for (int level = 0; level < levels; ++level) {
        const int number = 6 + level;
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

} // namespace PdfGenerator
