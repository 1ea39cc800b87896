// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One input and the output it maps to.
struct TMappingRow {
    QString Input;
    QString Output;
};

// The rows of one two-column mapping editor (payee to payee, payee to category, category to
// category), in the order shown. Inputs are unique ignoring letter case. Stored as "input=output"
// texts; the input ends at the first "=".
class TMappingTable {
public:
    // Applies `rows` to `input`; see the star forms in the .cpp.
    static QString MapValue(const QString& input, const QList<TMappingRow>& rows,
                            const QString& defaultValue);
    // The same over this table's rows. Loading a statement offers every payee as a row without
    // output, so only the rows that map something are walked.
    QString MapValue(const QString& input, const QString& defaultValue) const;

    // Removes every row without both input and output; when none is left but there were rows,
    // one empty row stays, as the editor always shows one.
    void MappingCleanup();
    // Appends `input` with an empty output unless it is an input already (ignoring case).
    void AppendInput(const QString& input);
    // The same for many inputs, in one pass over the rows.
    void AppendInputs(const QStringList& inputs);
    // Replaces the row with the same input (ignoring case), or appends one.
    void SetRow(const QString& input, const QString& output);
    // Gives row `index` the input typed for it, without the spaces around it (they never matter
    // to the mapping), unless another row has that input ignoring case and spaces: then nothing
    // changes and that row's index is returned. Blank inputs never clash. -1 when set.
    qsizetype SetInput(qsizetype index, const QString& input);
    void SetOutput(qsizetype index, const QString& output)
    {
        m_rows[index].Output = output;
        m_mappingRows.reset();
    }
    // A row to be typed into; it maps nothing until it has both input and output.
    void AppendEmptyRow() { m_rows.append(TMappingRow{}); }
    void DeleteRow(qsizetype index)
    {
        m_rows.removeAt(index);
        m_mappingRows.reset();
    }

    const QList<TMappingRow>& Rows() const { return m_rows; }
    // The rows as "input=output" texts; empty rows are no mapping and are left out.
    QStringList ToStrings() const;
    // Replaces the rows by "input=output" texts (a text without "=" is an input without output).
    void FromStrings(const QStringList& lines);

private:
    qsizetype IndexOfInput(const QString& input) const;

    QList<TMappingRow> m_rows;
    // The rows with both input and output, made on first use after a change.
    mutable std::optional<QList<TMappingRow>> m_mappingRows;
};
