// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/workflow/InputFormats.h"

#include <QFileInfo>
#include <QStringList>

// Keeps one table of extensions and derives the rest from it: ForFile looks an extension up, while
// Names and DialogFilter walk the rows in order to build their text. A new row therefore reaches
// all three at once. The table is built on the first call and stays until the program ends, so the
// pointers ForFile gives out remain valid.
const QList<TInputFormat>& TInputFormats::All()
{
    static const QString pdf = QStringLiteral("PDF statements");
    static const QString ofx = QStringLiteral("OFX statements");
    static const QString qif = QStringLiteral("QIF files");
    static const QList<TInputFormat> formats = {
        {QStringLiteral("pdf"), TInputReader::PDF, pdf},
        {QStringLiteral("ofx"), TInputReader::OFX, ofx},
        {QStringLiteral("qfx"), TInputReader::OFX, ofx},
        {QStringLiteral("qbo"), TInputReader::OFX, ofx},
        {QStringLiteral("ofc"), TInputReader::OFX, ofx},
        {QStringLiteral("aso"), TInputReader::OFX, ofx},
        {QStringLiteral("qif"), TInputReader::QIF, qif},
        {QStringLiteral("qmtf"), TInputReader::QIF, qif},
    };
    return formats;
}

const TInputFormat* TInputFormats::ForFile(const QString& fileName)
{
    // Only what follows the last point counts: "may.2020.QFX" gives "QFX". A name without a point
    // gives an empty suffix, which matches no row.
    const QString extension = QFileInfo(fileName).suffix();
    for (const TInputFormat& format : All()) {
        if (extension.compare(format.Extension, Qt::CaseInsensitive) == 0)
            return &format;
    }
    return nullptr;
}

QString TInputFormats::Names(const QString& lastJoin)
{
    QStringList names;
    for (const TInputFormat& format : All())
        names.append(format.Extension.toUpper());
    // Needs a table that is not empty. With "or" the eight rows end in "ASO, QIF or QMTF", with no
    // comma before the joining word.
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + u' ' + lastJoin + u' ' + last;
}

QString TInputFormats::DialogFilter()
{
    QStringList all;
    // Descriptions in the order they first appear, each with the patterns of its extensions.
    QStringList descriptions;
    QList<QStringList> patterns;
    for (const TInputFormat& format : All()) {
        const QString pattern = QStringLiteral("*.") + format.Extension;
        all.append(pattern);
        // The index ties the two lists together: "qfx" finds "OFX statements" at 1 and adds
        // "*.qfx" to patterns[1]. Rows are grouped by the exact description text, so a different
        // wording would start a filter of its own.
        qsizetype i = descriptions.indexOf(format.Description);
        if (i < 0) {
            i = descriptions.size();
            descriptions.append(format.Description);
            patterns.append(QStringList());
        }
        patterns[i].append(pattern);
    }
    QStringList filters = {QStringLiteral("Statements (%1)").arg(all.join(u' '))};
    for (qsizetype i = 0; i < descriptions.size(); ++i)
        filters.append(
            QStringLiteral("%1 (%2)").arg(descriptions.at(i), patterns.at(i).join(u' ')));
    filters.append(QStringLiteral("All files (*)"));
    // Qt takes ";;" as the boundary between filters.
    return filters.join(QStringLiteral(";;"));
}
