// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/IniDocument.h"

#include <QStringDecoder>

namespace {

bool IsComment(const QString& trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

bool IsSectionHeader(const QString& trimmed)
{
    return trimmed.size() >= 2 && trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

} // namespace

bool TIniDocument::Parse(const QByteArray& bytes)
{
    m_sections.clear();
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QList<TSection> sections;
    sections.append(TSection{QString(), {}, false, {}, false});
    const QStringList lines = text.split(u'\n');
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (IsSectionHeader(trimmed)) {
            sections.append(
                TSection{trimmed.mid(1, trimmed.size() - 2).trimmed(), {}, true, {}, false});
        } else if (IsComment(trimmed)) {
            sections.last().Lines.append(TLine{QString(), trimmed});
        } else {
            const qsizetype equals = trimmed.indexOf(u'=');
            if (equals <= 0)
                return false;
            sections.last().Lines.append(
                TLine{trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed()});
        }
    }
    if (sections.first().Lines.isEmpty())
        sections.removeFirst();
    m_sections = std::move(sections);
    return true;
}

QByteArray TIniDocument::Serialize() const
{
    QString text;
    for (const TSection& section : m_sections) {
        // Blank lines were not stored by Parse; one is put before each section except the first
        // written.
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

TIniDocument::TSection* TIniDocument::FindSection(const QString& name)
{
    for (TSection& section : m_sections) {
        // Unnamed sections, the unheaded one and "[]", cannot be found by name, though Serialize
        // still writes them.
        if (!section.Name.isEmpty() && section.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

const TIniDocument::TSection* TIniDocument::FindSection(const QString& name) const
{
    // The cast is for sharing the search only: it changes no content, and the result is const
    // again.
    return const_cast<TIniDocument*>(this)->FindSection(name);
}

qsizetype TIniDocument::FindKey(const TSection& section, const QString& key)
{
    if (!section.Indexed) {
        section.KeyIndex.clear();
        // From the last line up, so that of two lines with one key the first is found.
        for (qsizetype i = section.Lines.size() - 1; i >= 0; --i) {
            const QString& lineKey = section.Lines.at(i).Key;
            if (!lineKey.isEmpty())
                section.KeyIndex.insert(lineKey.toCaseFolded(), i);
        }
        section.Indexed = true;
    }
    return section.KeyIndex.value(key.toCaseFolded(), -1);
}

bool TIniDocument::HasValue(const QString& section, const QString& key) const
{
    const TSection* found = FindSection(section);
    // A key with an empty value counts as present.
    return found && FindKey(*found, key) >= 0;
}

QString TIniDocument::Value(const QString& section, const QString& key,
                            const QString& fallback) const
{
    const TSection* found = FindSection(section);
    const qsizetype index = found ? FindKey(*found, key) : -1;
    return index >= 0 ? found->Lines.at(index).Value : fallback;
}

void TIniDocument::SetValue(const QString& section, const QString& key, const QString& text)
{
    // A line break would end the line early and make the rest of the value an unreadable line.
    QString value = text;
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    TSection* found = FindSection(section);
    if (!found) {
        m_sections.append(TSection{section, {}, true, {}, false});
        found = &m_sections.last();
    }
    const qsizetype index = FindKey(*found, key);
    if (index >= 0) {
        found->Lines[index].Value = value;
    } else {
        if (found->Indexed && !key.isEmpty())
            found->KeyIndex.insert(key.toCaseFolded(), found->Lines.size());
        found->Lines.append(TLine{key, value});
    }
}

bool TIniDocument::DeleteValue(const QString& section, const QString& key)
{
    TSection* found = FindSection(section);
    const qsizetype index = found ? FindKey(*found, key) : -1;
    if (index < 0)
        return false;
    found->Lines.removeAt(index);
    found->Indexed = false;
    return true;
}

bool TIniDocument::EraseSection(const QString& section)
{
    // Searches by index because removeAt needs one, with the same matching rule as FindSection.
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
