// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/MappingPage.h"

#include "app/mapping/TextMappings.h"
#include "app/window/MappingEditor.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <numeric>

// Stacks three mapping editors in a splitter, ties each to one table of the same TTextMappings and
// passes their change signals on as its own. Heights set from outside wait in m_wantedHeights
// until the splitter is visible, since its sizes mean little before it is laid out; applying them
// empties the store, and from then on the splitter's own sizes count.
TMappingPage::TMappingPage(QWidget* parent)
    : QWidget(parent), m_splitter(new QSplitter(Qt::Vertical, this)),
      m_editors{new TMappingEditor(QStringLiteral("PayeeMapping"), tr("Payee mapping"),
                                   tr("Input Payee"), tr("Output Payee")),
                new TMappingEditor(QStringLiteral("PayeeCategoryMapping"),
                                   tr("Payee to category mapping"), tr("Input Payee"),
                                   tr("Output Category")),
                new TMappingEditor(QStringLiteral("CategoryMapping"), tr("Category mapping"),
                                   tr("Input Category"), tr("Output Category"))}
{
    setObjectName(QStringLiteral("tsPayeeMapping"));
    m_splitter->setObjectName(QStringLiteral("spMappings"));
    m_splitter->setChildrenCollapsible(false);
    for (TMappingEditor* editor : m_editors) {
        m_splitter->addWidget(editor);
        connect(editor, &TMappingEditor::MappingsChanged, this, &TMappingPage::MappingsChanged);
    }

    auto* note =
        new QLabel(tr("Supported forms for \"Input\": Payee, Payee*, *Payee, *Payee*"), this);
    note->setObjectName(QStringLiteral("laInputForms"));
    note->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(note);
}

void TMappingPage::SetMappings(TTextMappings* mappings)
{
    // The positions follow the order in which the constructor makes the editors; the two must
    // change together.
    m_editors[0]->SetTable(mappings ? &mappings->PayeeMapping : nullptr);
    m_editors[1]->SetTable(mappings ? &mappings->PayeeCategoryMapping : nullptr);
    m_editors[2]->SetTable(mappings ? &mappings->CategoryMapping : nullptr);
}

void TMappingPage::FinishEditing()
{
    for (TMappingEditor* editor : m_editors)
        editor->FinishEditing();
}

void TMappingPage::Reload()
{
    for (TMappingEditor* editor : m_editors)
        editor->Reload();
}

int TMappingPage::EditorHeight(int index) const
{
    return m_wantedHeights[index] > 0 ? m_wantedHeights[index] : m_splitter->sizes().at(index);
}

void TMappingPage::SetEditorHeight(int index, int height)
{
    // A stored height of 0 or less says nothing; the splitter keeps its own.
    m_wantedHeights[index] = std::max(height, 0);
    if (m_splitter->isVisible())
        ApplyWantedHeights();
}

void TMappingPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ApplyWantedHeights();
}

void TMappingPage::ApplyWantedHeights()
{
    // With nothing waiting, showing the page again keeps the heights the user has dragged.
    if (m_wantedHeights == std::array<int, 3>{})
        return;
    // With sizes 200, 200, 200 and only a first height of 100 wanted, the result is 100, 300, 200:
    // the total stays 600. Wanted heights of 400 and 300 would leave the middle -100, which is
    // raised to 0.
    QList<int> sizes = m_splitter->sizes();
    const int total = std::accumulate(sizes.cbegin(), sizes.cend(), 0);
    for (int index : {kFirst, kLast}) {
        if (m_wantedHeights[index] > 0)
            sizes[index] = m_wantedHeights[index];
    }
    // The middle editor takes what is left; the splitter keeps each editor at its minimum height.
    sizes[1] = std::max(total - sizes[kFirst] - sizes[kLast], 0);
    m_splitter->setSizes(sizes);
    // Cleared so that the next showing does not undo later dragging and EditorHeight reads the
    // splitter again.
    m_wantedHeights = {};
}
