// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/PdfObjectCount.h"

#include <QByteArrayView>
#include <QFile>

#include <algorithm>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Far past any table a library would make; a larger figure only needs to stay larger.
constexpr qint64 kCap = qint64(1) << 40;

// The figure written from `begin` on; 0 when none is.
qint64 FigureAt(QByteArrayView bytes, qsizetype begin)
{
    qint64 n = 0;
    for (qsizetype i = begin; i < bytes.size() && IsDigit(bytes[i]); ++i)
        n = std::min(kCap, n * 10 + (bytes[i] - '0'));
    return n;
}

// The start of the figure written just before `end`, spaces between them passed over; -1 when
// there is none.
qsizetype FigureBefore(QByteArrayView bytes, qsizetype end)
{
    qsizetype i = end;
    while (i > 0 && IsSpace(bytes[i - 1]))
        --i;
    const qsizetype last = i;
    while (i > 0 && IsDigit(bytes[i - 1]))
        --i;
    return i < last ? i : -1;
}

// "/Size 18" gives 18.
qint64 Sizes(QByteArrayView bytes)
{
    qint64 largest = 0;
    for (qsizetype at = bytes.indexOf("/Size"); at >= 0; at = bytes.indexOf("/Size", at + 5)) {
        qsizetype i = at + 5;
        while (i < bytes.size() && IsSpace(bytes[i]))
            ++i;
        largest = std::max(largest, FigureAt(bytes, i));
    }
    return largest;
}

// "12 0 obj" gives 13: the table must reach object 12.
qint64 ObjectNumbers(QByteArrayView bytes)
{
    qint64 largest = 0;
    for (qsizetype at = bytes.indexOf("obj"); at >= 0; at = bytes.indexOf("obj", at + 3)) {
        if (at == 0 || !IsSpace(bytes[at - 1]))
            continue;
        const qsizetype generation = FigureBefore(bytes, at);
        if (generation <= 0 || !IsSpace(bytes[generation - 1]))
            continue;
        const qsizetype number = FigureBefore(bytes, generation);
        if (number >= 0)
            largest = std::max(largest, FigureAt(bytes, number) + 1);
    }
    return largest;
}

} // namespace

qint64 ClaimedPdfObjects(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return 0;
    // Mapped, not read: the file is looked through once and never copied.
    const uchar* data = file.map(0, file.size());
    if (!data)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), file.size());
    return std::max(Sizes(bytes), ObjectNumbers(bytes));
}
