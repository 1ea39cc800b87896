// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/workflow/RawSource.h"

#include "readers/TextFileReader.h"

// Copies lines up to the limit, then reads on to the end only to count the rest.
QString TRawSource::OfTextFile(const QString& path, TEncodingDeclaration declaration)
{
    TTextFileReader lines(path, declaration);
    if (!lines.IsReadable())
        return QString();
    QString text;
    QStringView line;
    qsizetype count = 0;
    // The limit is tested first; otherwise Next would take one line more, lost to both text and
    // count.
    while (count < kMaxLines && lines.Next(line)) {
        text += line;
        text += u'\n';
        ++count;
    }
    qsizetype more = 0;
    while (lines.Next(line))
        ++more;
    if (more > 0)
        text += QStringLiteral("... %1 more lines not shown\n").arg(more);
    return text;
}
