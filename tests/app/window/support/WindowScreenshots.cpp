// SPDX-License-Identifier: AGPL-3.0-or-later
// Draws the main window with a statement loaded into PNG pictures, one per page and size, so
// that the window can be looked at without a desktop. Run by scripts/screenshot under Xvfb.
//
//   window_screenshots OUTPUT_FOLDER STATEMENT [WIDTHxHEIGHT]...

#include "app/settings/Storage.h"
#include "app/window/MainWindow.h"
#include "recognition/RegionalSettings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLocale>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cstdlib>

namespace {

struct TShot {
    const char* name;
    int page;    // in the middle page control
    int subPage; // in the source page's own pages; -1 for none
};

// The transactions, the raw view of the source page, the mappings.
constexpr TShot kShots[] = {{"transactions", 0, -1}, {"raw-view", 1, 0}, {"mapping", 2, -1}};

QSize ReadSize(const QString& text)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(text);
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

} // namespace

int main(int argc, char* argv[])
{
    // The settings of the person running it are neither read nor changed.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 2) {
        err << "usage: window_screenshots OUTPUT_FOLDER STATEMENT [WIDTHxHEIGHT]...\n";
        return 2;
    }
    const QDir out(args.at(0));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        err << "cannot make the folder " << out.path() << '\n';
        return 1;
    }
    QList<QSize> sizes;
    for (const QString& arg : args.mid(2)) {
        const QSize size = ReadSize(arg);
        if (!size.isValid()) {
            err << "not a size: " << arg << '\n';
            return 2;
        }
        sizes.append(size);
    }
    if (sizes.isEmpty())
        sizes = {QSize(1280, 800)};
    TRegionalSettings::SetCurrent(TRegionalSettings::FromLocale(QLocale::system()));

    TfmMain window;
    window.show();
    window.LoadFiles({QFileInfo(args.at(1)).absoluteFilePath()});
    while (window.IsLoading())
        QTest::qWait(20);
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("pcMain"));
    auto* source = window.findChild<QTabWidget*>(QStringLiteral("tsSource"));
    // A few rows selected, so that the selection bar shows.
    auto* grid = window.findChild<QTableView*>(QStringLiteral("lvImport"));
    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(2, 0), grid->model()->index(4, 0)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    for (const QSize& size : std::as_const(sizes)) {
        window.resize(size);
        for (const TShot& shot : kShots) {
            pages->setCurrentIndex(shot.page);
            if (shot.subPage >= 0)
                source->setCurrentIndex(shot.subPage);
            QTest::qWait(100);
            const QString file = out.filePath(QStringLiteral("%1-%2x%3.png")
                                                  .arg(QString::fromLatin1(shot.name))
                                                  .arg(size.width())
                                                  .arg(size.height()));
            if (!window.grab().save(file)) {
                err << "cannot write " << file << '\n';
                return 1;
            }
            QTextStream(stdout) << file << '\n';
        }
    }
    window.close();
    return 0;
}
