// SPDX-License-Identifier: AGPL-3.0-or-later
#include "readers/ReadNotes.h"

#include "recognition/AmountHelper.h"

#include <algorithm>
#include <cmath>

namespace {

// More notes than anyone reads; a file with a damaged value in every one of 50,000 records keeps
// these and counts the rest.
constexpr qsizetype kMaxKept = 100;
constexpr qsizetype kMaxQuoted = 40;

} // namespace

void TReadNotes::Add(int line, const QString& text)
{
    Add(QStringLiteral("line %1: %2").arg(line).arg(text));
}

void TReadNotes::Add(const QString& text)
{
    if (m_count++ < kMaxKept)
        m_kept.append(text);
}

void TReadNotes::Append(const TReadNotes& other)
{
    m_kept.append(other.m_kept.mid(0, std::max<qsizetype>(kMaxKept - m_kept.size(), 0)));
    m_count += other.m_count;
}

double TReadNotes::Amount(const QString& text, int line, const QString& what)
{
    double value = 0;
    if (!TryStrToAmount(text, value, false)) {
        Add(line, QStringLiteral("%1 %2 could not be read (0.00 used)").arg(what, Quoted(text)));
        return 0;
    }
    // Past the largest amount a negative text still reads, with fewer digits than it shows.
    if (std::abs(value) > kMaxAmount) {
        Add(line, QStringLiteral("%1 %2 has more digits than are kept (%3 used)")
                      .arg(what, Quoted(text), FormatAmount(value, m_decimals)));
        return value;
    }
    // The lenient reading passes over text around the number, which the strict one refuses, and
    // takes "--" for no sign at all.
    double strict = 0;
    const bool asShown = TryStrToAmount(text, strict, true) && strict == value &&
                         !(value > 0 && text.contains(u'-'));
    if (!asShown) {
        Add(line, QStringLiteral("%1 %2 was read as %3")
                      .arg(what, Quoted(text), FormatAmount(value, m_decimals)));
    }
    return value;
}

QString TReadNotes::Quoted(const QString& text)
{
    // A value broken over lines shows on one.
    const QString shown = text.simplified();
    if (shown.size() <= kMaxQuoted)
        return u'"' + shown + u'"';
    return u'"' + shown.left(kMaxQuoted) + QStringLiteral("\u2026\"");
}

QStringList TReadNotes::Listed(qsizetype most) const
{
    QStringList listed = m_kept.mid(0, most);
    if (m_count > listed.size())
        listed.append(QStringLiteral("and %1 more").arg(m_count - listed.size()));
    return listed;
}
