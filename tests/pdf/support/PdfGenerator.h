// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

// Test PDFs made on the spot: positioned texts on pages, drawn with DejaVu Sans at 72 dpi without
// margins, so one unit of a description is one PDF point.
namespace PdfGenerator {

struct TText {
    double x = 0; // left edge
    double y = 0; // top of the text's line box; y grows downward
    QString text;
    double size = 10; // font size in points
    double angle = 0; // degrees, clockwise around (x, y)
    double slant = 0; // a synthetic italic: how far the glyphs lean right per unit of height
};

struct TPage {
    double width = 612;
    double height = 792;
    std::vector<TText> texts;

    // Texts on one row: each cell is (left edge, text).
    TPage& Row(double y, std::initializer_list<std::pair<double, QString>> cells, double size = 10);
    TPage& Text(double x, double y, const QString& text, double size = 10, double angle = 0);
};

// Writes the pages; false when the file cannot be written. Creates the offscreen
// QGuiApplication that painting text needs when there is none.
bool Write(const QString& fileName, const std::vector<TPage>& pages);

// What writes a PDF. Each producer cuts text into runs, places glyphs and embeds the font its own
// way: Qt's QPdfWriter (in this process), cairo (each glyph placed), reportlab (whole strings) and
// WeasyPrint (the texts laid out as HTML). All but Qt draw through render_statement.py.
enum class TProducer { Qt, Cairo, ReportLab, WeasyPrint };

// Every producer, Qt first.
const std::vector<TProducer>& Producers();
// "Qt", "Cairo", "ReportLab", "WeasyPrint": usable in test and file names.
const char* Name(TProducer producer);

// The package a producer needs, as a test without it names it.
QString Requirement(TProducer producer);
// Whether the producer can write here: Qt always, another when Debian's python3 finds its
// package (asked once a process).
bool CanWrite(TProducer producer);

// Writes the pages through `producer`; false when it fails, with the reason in `error` when one
// is given. A producer other than Qt draws a description once: the PDF is kept, named by what
// made it, in the folder the build gives, so that tests running one after the other share it.
bool Write(const QString& fileName, const std::vector<TPage>& pages, TProducer producer,
           QString* error = nullptr);

// A checking-account statement of `pageCount` pages: a title, a header row and 40 transaction
// rows per page (date, description, withdrawal or deposit, balance), every fifth with a wrapped
// second description line.
std::vector<TPage> Statement(int pageCount);

// A valid one-page PDF ("01/05 COFFEE 12.50") whose page hangs `levels` page-tree nodes deep,
// written by hand: MuPDF gives up on a deep tree that Poppler reads.
QByteArray DeepPageTree(int levels);
// A valid one-page PDF ("01/05 COFFEE 12.50") that keeps a library busy, written by hand: the
// page draws a form that draws another `fan` times, and so on `levels` deep, the last a small
// square; fan^levels squares take both libraries long (9^5: about a second with Poppler).
QByteArray NestedForms(int levels, int fan);

// A one-page PDF written by hand, for what QPdfWriter does not draw (invisible text, a crop box):
// `content` is the page's content stream, which may show text in Helvetica (/F1), draw a grey
// image (/Im1) of one pixel and set a transparent fill (/Clear gs); `boxes` are the page's box
// entries.
QByteArray HandWrittenPage(const QByteArray& content,
                           const QByteArray& boxes = "/MediaBox [0 0 612 792]");

// The tool Encrypt runs, as a test without it names it.
inline const QString kEncryptionTool = QStringLiteral("mutool (it encrypts the test PDFs)");
// Whether Encrypt can run: the tool is installed.
bool CanEncrypt();
// A copy of `source` encrypted with `password` (mutool); false when that cannot be made.
bool Encrypt(const QString& source, const QString& target, const QString& password);

} // namespace PdfGenerator
