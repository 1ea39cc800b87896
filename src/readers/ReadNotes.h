// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What a reader did with values that do not read as written: an amount that is no number became
// 0.00, an impossible date became today's, an empty record became a transaction. The reading
// rules stay as they are; the notes tell the user which rows to check, each with its line and
// its text ("line 12: amount "1e3" could not be read (0.00 used)"). A damaged file can give a
// note per record: past a number of notes only their count goes on.
class TReadNotes {
public:
    // Keeps "line N: `text`".
    void Add(int line, const QString& text);
    // Keeps `text`, for input that has no lines (a PDF statement).
    void Add(const QString& text);
    // Adds the notes of `other` after these.
    void Append(const TReadNotes& other);

    // The amount `text` read leniently, as statements write amounts, and a note when it does not
    // read (0 is used) or reads as something else than it shows ("--5" as 5.00). `what` names
    // the value ("amount", "<TRNAMT>").
    double Amount(const QString& text, int line, const QString& what);

    // How many decimals the values named in notes are written with (the currency's minor units).
    void SetAmountDecimals(int decimals) { m_decimals = decimals; }

    // `text` in double quotes, cut short when long: a damaged file can hold a whole file in one
    // value.
    static QString Quoted(const QString& text);

    // The number of notes, kept or not.
    qsizetype Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    const QStringList& Kept() const { return m_kept; }
    // The first `most` notes, and "and N more" for the rest.
    QStringList Listed(qsizetype most) const;

private:
    QStringList m_kept;
    qsizetype m_count = 0;
    int m_decimals = 2;
};
