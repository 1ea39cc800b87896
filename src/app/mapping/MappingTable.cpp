// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/mapping/MappingTable.h"

#include <QSet>

namespace {

// A row's input reduced to the text searched for, with the stars that surround it.
struct TStarKey {
    QString Key;
    bool StarAtStart = false;
    bool StarAtEnd = false;
};

TStarKey SplitStars(const QString& input)
{
    TStarKey result{input.trimmed()};
    if (result.Key.startsWith(u'*')) {
        result.Key.remove(0, 1);
        result.StarAtStart = true;
    }
    if (result.Key.endsWith(u'*')) {
        result.Key.chop(1);
        result.StarAtEnd = true;
    }
    return result;
}

} // namespace

// The input is searched ignoring case letter by letter, so that a match keeps its place and length
// in the input (an upper-cased copy would not: "ß" becomes "SS", "ﬁ" becomes "FI"). The cut of
// the star forms is made in the default text at the position found in the input. For the payee
// editor both are the payee; the category editors thus cut the category where the key stands in
// the payee (or in the category itself).
//   "AMAZON"   AMAZON MKTPLACE -> Amazon MKTPLACE (the key replaced in the input)
//   "AMAZON*"  XX AMAZON MKTP  -> XX Amazon       (what precedes the key, then the output)
//   "*AMAZON"  XX AMAZON MKTP  -> Amazon MKTP     (the output, then what follows the key)
//   "*AMAZON*" XX AMAZON MKTP  -> Amazon
//   "*"                        -> the output, whatever the input
QString TMappingTable::MapValue(const QString& input, const QList<TMappingRow>& rows,
                                const QString& defaultValue)
{
    // Most tables map nothing, and each row of a workspace is mapped three times.
    if (rows.isEmpty())
        return defaultValue;
    for (const TMappingRow& row : rows) {
        if (row.Input.trimmed().isEmpty() || row.Output.isEmpty())
            continue;
        const TStarKey star = SplitStars(row.Input);
        if (star.Key.isEmpty())
            return row.Output;
        const qsizetype p = input.indexOf(star.Key, 0, Qt::CaseInsensitive);
        if (p < 0)
            continue;
        const qsizetype length = star.Key.size();
        if (star.StarAtStart && star.StarAtEnd)
            return row.Output;
        if (star.StarAtEnd)
            return defaultValue.left(p) + row.Output;
        if (star.StarAtStart)
            return row.Output + defaultValue.mid(p + length);
        return input.left(p) + row.Output + input.mid(p + length);
    }
    return defaultValue;
}

QString TMappingTable::MapValue(const QString& input, const QString& defaultValue) const
{
    if (!m_mappingRows) {
        m_mappingRows.emplace();
        for (const TMappingRow& row : m_rows) {
            if (!row.Output.isEmpty() && !row.Input.trimmed().isEmpty())
                m_mappingRows->append(row);
        }
    }
    return MapValue(input, *m_mappingRows, defaultValue);
}

void TMappingTable::MappingCleanup()
{
    m_mappingRows.reset();
    const bool hadRows = !m_rows.isEmpty();
    m_rows.removeIf(
        [](const TMappingRow& row) { return row.Input.isEmpty() || row.Output.isEmpty(); });
    if (m_rows.isEmpty() && hadRows)
        m_rows.append(TMappingRow{});
}

qsizetype TMappingTable::IndexOfInput(const QString& input) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).Input.compare(input, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TMappingTable::AppendInput(const QString& input)
{
    if (IndexOfInput(input) < 0)
        m_rows.append(TMappingRow{input, QString()});
}

void TMappingTable::AppendInputs(const QStringList& inputs)
{
    QSet<QString> known;
    for (const TMappingRow& row : std::as_const(m_rows))
        known.insert(row.Input.toCaseFolded());
    for (const QString& input : inputs) {
        if (!known.contains(input.toCaseFolded())) {
            known.insert(input.toCaseFolded());
            m_rows.append(TMappingRow{input, QString()});
        }
    }
}

void TMappingTable::SetRow(const QString& input, const QString& output)
{
    m_mappingRows.reset();
    const qsizetype index = IndexOfInput(input);
    if (index >= 0)
        m_rows[index].Output = output;
    else
        m_rows.append(TMappingRow{input, output});
}

qsizetype TMappingTable::SetInput(qsizetype index, const QString& input)
{
    const QString trimmed = input.trimmed();
    if (!trimmed.isEmpty()) {
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            if (i != index &&
                m_rows.at(i).Input.trimmed().compare(trimmed, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    m_rows[index].Input = trimmed;
    m_mappingRows.reset();
    return -1;
}

QStringList TMappingTable::ToStrings() const
{
    QStringList lines;
    for (const TMappingRow& row : m_rows) {
        if (!row.Input.isEmpty() || !row.Output.isEmpty())
            lines.append(row.Input + u'=' + row.Output);
    }
    return lines;
}

void TMappingTable::FromStrings(const QStringList& lines)
{
    m_mappingRows.reset();
    m_rows.clear();
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            m_rows.append(TMappingRow{line, QString()});
        else
            m_rows.append(TMappingRow{line.left(equals), line.mid(equals + 1)});
    }
}
