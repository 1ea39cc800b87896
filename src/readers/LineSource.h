// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QStringView>

// Lines handed out one after another, each a view that stays valid until the next is asked for:
// a reader takes them as they come, so that a file need never be held whole as lines.
class TLineSource {
public:
    virtual ~TLineSource() = default;
    // The next line; false after the last one.
    virtual bool Next(QStringView& line) = 0;

    // The lines not yet handed out, as a list.
    QStringList Rest()
    {
        QStringList lines;
        QStringView line;
        while (Next(line)) {
            lines.append(line.toString());
        }
        return lines;
    }
};

// The lines of a list.
class TStringListLines : public TLineSource {
public:
    explicit TStringListLines(const QStringList& lines) : m_lines(lines) {}

    bool Next(QStringView& line) override
    {
        if (m_next >= m_lines.size()) {
            return false;
        }
        line = m_lines.at(m_next++);
        return true;
    }

private:
    const QStringList& m_lines;
    qsizetype m_next = 0;
};
