// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The text of an INI file held in memory: sections in file order, each with its lines in order.
// Sections and keys are found ignoring letter case, as INI files are read everywhere; their
// stored spelling, the order of keys and any comment lines are kept, so writing back changes
// only what was changed. New keys go to the end of their section, new sections to the end of
// the file.
//
// Any bytes read, as the system's own INI reader reads them: a line that is none of section,
// key=value or comment is passed over and kept as it was; of a key given twice in a section the
// first counts; a section given twice is one section, its later lines after the earlier ones.
class TIniDocument {
public:
    // Replaces the content by the parsed `bytes`: UTF-8 text, or Latin-1 when they are not
    // UTF-8; lines end in "\n", "\r\n" or "\r".
    void Parse(const QByteArray& bytes);
    // "[section]" and "key=value" lines, a blank line between sections, "\n" line ends.
    QByteArray Serialize() const;

    bool HasValue(const QString& section, const QString& key) const;
    // The value with surrounding spaces removed; `fallback` when the key is missing.
    QString Value(const QString& section, const QString& key, const QString& fallback) const;
    // Line breaks in `value` become spaces, so that the line stays one line.
    void SetValue(const QString& section, const QString& key, const QString& value);
    // False when there was no such key.
    bool DeleteValue(const QString& section, const QString& key);
    // False when there was no such section.
    bool EraseSection(const QString& section);
    // Erases `section` and, unless `values` is empty, adds it anew at the end with exactly these
    // key lines (line breaks in values become spaces, as in SetValue).
    void ReplaceSection(const QString& section, const QList<std::pair<QString, QString>>& values);
    bool HasSection(const QString& section) const;
    // The names of the sections in file order; the lines before the first section have none.
    QStringList Sections() const;
    // The key lines of `section` as key and value, in file order.
    QList<std::pair<QString, QString>> Values(const QString& section) const;
    void Clear() { m_sections.clear(); }

private:
    struct TLine {
        QString Key; // empty for a comment or a line passed over
        QString Value;
    };
    struct TSection {
        QString Name;
        QList<TLine> Lines;
        // False for the lines before the first section, which have no "[...]" line; a section
        // written "[]" keeps its line, so that its keys never join the section before it.
        bool Headed = true;
    };

    TSection* FindSection(const QString& name);
    const TSection* FindSection(const QString& name) const;
    static qsizetype FindKey(const TSection& section, const QString& key);

    QList<TSection> m_sections;
};
