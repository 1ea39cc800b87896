// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The text of an INI file held in memory: sections in file order, each with its lines in order.
// Sections and keys are found ignoring letter case, as INI files are read everywhere; their
// stored spelling, the order of keys and any comment lines are kept, so writing back changes
// only what was changed. New keys go to the end of their section, new sections to the end of
// the file.
class TIniDocument {
public:
    // Replaces the content by the parsed `bytes` (UTF-8, "\n" or "\r\n" lines). False when they
    // are not an INI text (not UTF-8, a NUL byte, or a line that is none of section, key=value,
    // comment or blank); the document is then empty.
    bool Parse(const QByteArray& bytes);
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
    bool HasSection(const QString& section) const;
    void Clear() { m_sections.clear(); }

private:
    struct TLine {
        QString Key; // empty for a comment line
        QString Value;
    };
    struct TSection {
        QString Name;
        QList<TLine> Lines;
        // False for the lines before the first section, which have no "[...]" line; a section
        // written "[]" keeps its line, so that its keys never join the section before it.
        bool Headed = true;
        // The index of each key's first line, by its case-folded spelling, made on first look-up:
        // a list of a million entries is a section of a million keys, each looked up once.
        mutable QHash<QString, qsizetype> KeyIndex;
        mutable bool Indexed = false;
    };

    TSection* FindSection(const QString& name);
    const TSection* FindSection(const QString& name) const;
    static qsizetype FindKey(const TSection& section, const QString& key);

    QList<TSection> m_sections;
};
