// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/settings/IniDocument.h"

#include <QHash>
#include <QStringDecoder>

namespace {

// Turns INI bytes into an in-memory list of sections, answers lookups and edits on that list, and
// turns it back into UTF-8 text. Parse builds the list that the other methods share. Lookups by
// name go through FindSection and then FindKey, which scan in order and stop at the first match.
// An empty key marks a line kept only as text, and a section with an empty name is never found by
// name.
bool IsComment(const QString& trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// Two characters are the least, so "[]" counts as a header, with an empty name.
bool IsSectionHeader(const QString& trimmed)
{
    return trimmed.size() >= 2 && trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

// A line break would end the line early and make the rest of the value an unreadable line.
QString OneLine(const QString& text)
{
    // Each character is replaced on its own, so "\r\n" turns into two spaces.
    QString value = text;
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    return value;
}

// The lines of `text`, ended by "\n", "\r\n" or "\r" alone. Split by hand: the storages write
// out at program end, when no static regular expression is left to split with.
QStringList Lines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        // For "a\r\nb" the first pass takes "a" at the "\r", and the "\n" is then skipped so that
        // the pair doesn't yield an extra empty line.
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // The rest is added even when empty: "a\n" gives "a" and "", and an empty text gives one empty
    // line. Parse skips blank lines, so this does no harm there.
    lines.append(text.mid(start));
    return lines;
}

} // namespace

void TIniDocument::Parse(const QByteArray& bytes)
{
    // The mark is cut off before decoding, so that neither the UTF-8 nor the Latin-1 reading takes
    // it as part of the first line.
    const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");
    const QByteArray body = bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts only when its result becomes a QString, so hasError() means something only
    // after this assignment. Stateless makes a sequence cut off at the end count as an error too.
    QString text = decoder.decode(body);
    // A file saved in the system's code page by an older version or an editor.
    if (decoder.hasError())
        text = QString::fromLatin1(body);

    QList<TSection> sections;
    // Collects the lines before any header, so that `current` is a valid index from the start.
    sections.append(TSection{QString(), {}, false});
    // The section the lines go to: a section named again continues the first of that name.
    qsizetype current = 0;
    QHash<QString, qsizetype> named; // by case-folded name
    for (const QString& line : Lines(text)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (IsSectionHeader(trimmed)) {
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            const QString folded = name.toCaseFolded();
            // Sections written "[]" are never entered in `named`, so each starts a section of its
            // own instead of joining an earlier one.
            if (!name.isEmpty() && named.contains(folded)) {
                current = named.value(folded);
            } else {
                sections.append(TSection{name, {}, true});
                current = sections.size() - 1;
                if (!name.isEmpty())
                    named.insert(folded, current);
            }
            continue;
        }
        // The first "=" splits the line: "a = b = c" gives key "a" and value "b = c". No "=" (-1)
        // or a leading one (0) leaves no key, so the line is kept as text, as is a comment such as
        // ";a=1".
        const qsizetype equals = trimmed.indexOf(u'=');
        if (IsComment(trimmed) || equals <= 0)
            sections[current].Lines.append(TLine{QString(), trimmed});
        else
            sections[current].Lines.append(
                TLine{trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed()});
    }
    // Done only after the loop, because `named` and `current` hold indexes that removing the first
    // entry would shift.
    if (sections.first().Lines.isEmpty())
        sections.removeFirst();
    m_sections = std::move(sections);
}

QByteArray TIniDocument::Serialize() const
{
    QString text;
    for (const TSection& section : m_sections) {
        // Parse drops blank lines, so the one between sections is made here; nothing precedes the
        // first.
        if (!text.isEmpty())
            text += u'\n';
        if (section.Headed)
            text += QStringLiteral("[") + section.Name + QStringLiteral("]\n");
        for (const TLine& line : section.Lines) {
            if (line.Key.isEmpty())
                text += line.Value + u'\n';
            else
                text += line.Key + u'=' + line.Value + u'\n';
        }
    }
    return text.toUtf8();
}

// The pointer leads into m_sections and holds only until sections are added or removed.
TIniDocument::TSection* TIniDocument::FindSection(const QString& name)
{
    for (TSection& section : m_sections) {
        if (!section.Name.isEmpty() && section.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

const TIniDocument::TSection* TIniDocument::FindSection(const QString& name) const
{
    return const_cast<TIniDocument*>(this)->FindSection(name);
}

qsizetype TIniDocument::FindKey(const TSection& section, const QString& key)
{
    for (qsizetype i = 0; i < section.Lines.size(); ++i) {
        const QString& lineKey = section.Lines.at(i).Key;
        if (!lineKey.isEmpty() && lineKey.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TIniDocument::HasValue(const QString& section, const QString& key) const
{
    const TSection* found = FindSection(section);
    return found && FindKey(*found, key) >= 0;
}

QString TIniDocument::Value(const QString& section, const QString& key,
                            const QString& fallback) const
{
    const TSection* found = FindSection(section);
    // A missing section and a missing key both give -1, so `found` is used only when it is set. A
    // key stored with an empty value returns that empty text, not the fallback.
    const qsizetype index = found ? FindKey(*found, key) : -1;
    return index >= 0 ? found->Lines.at(index).Value : fallback;
}

void TIniDocument::SetValue(const QString& section, const QString& key, const QString& text)
{
    const QString value = OneLine(text);
    TSection* found = FindSection(section);
    if (!found) {
        m_sections.append(TSection{section, {}, true});
        // The append may move the list's elements, so the pointer is taken afterwards.
        found = &m_sections.last();
    }
    const qsizetype index = FindKey(*found, key);
    // Only the value changes; the key keeps its stored spelling and its place in the section.
    if (index >= 0)
        found->Lines[index].Value = value;
    else
        found->Lines.append(TLine{key, value});
}

bool TIniDocument::DeleteValue(const QString& section, const QString& key)
{
    TSection* found = FindSection(section);
    const qsizetype index = found ? FindKey(*found, key) : -1;
    if (index < 0)
        return false;
    found->Lines.removeAt(index);
    return true;
}

bool TIniDocument::EraseSection(const QString& section)
{
    // Searches by index, which removeAt needs. One match is enough, as Parse merges sections of
    // the same name and SetValue adds one only when none is found.
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        const QString& name = m_sections.at(i).Name;
        if (!name.isEmpty() && name.compare(section, Qt::CaseInsensitive) == 0) {
            m_sections.removeAt(i);
            return true;
        }
    }
    return false;
}

bool TIniDocument::HasSection(const QString& section) const
{
    return FindSection(section) != nullptr;
}

QList<std::pair<QString, QString>> TIniDocument::Values(const QString& section) const
{
    QList<std::pair<QString, QString>> values;
    if (const TSection* found = FindSection(section)) {
        for (const TLine& line : found->Lines) {
            if (!line.Key.isEmpty())
                values.append({line.Key, line.Value});
        }
    }
    return values;
}

QStringList TIniDocument::Sections() const
{
    QStringList names;
    for (const TSection& section : m_sections)
        names.append(section.Name);
    return names;
}

void TIniDocument::ReplaceSection(const QString& section,
                                  const QList<std::pair<QString, QString>>& values)
{
    // The old section goes with its comment lines, and even one that stood first comes back last.
    EraseSection(section);
    if (values.isEmpty())
        return;
    TSection replaced{section, {}, true};
    replaced.Lines.reserve(values.size());
    for (const auto& [key, value] : values)
        replaced.Lines.append(TLine{key, OneLine(value)});
    m_sections.append(std::move(replaced));
}
