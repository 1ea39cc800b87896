// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>

class QSplitter;
class TMappingEditor;
class TTextMappings;

// The mapping page: the payee, payee-to-category and category editors one above the other in a
// splitter, and a note on the forms an input takes. The window stores the heights of the first
// and the last editor ("PayeeMapping.height", "CategoryMapping.height").
class TMappingPage : public QWidget {
    Q_OBJECT

public:
    explicit TMappingPage(QWidget* parent = nullptr);

    // The tables edited; none disables the editors. They must outlive their showing.
    void SetMappings(TTextMappings* mappings);
    // Keeps what is typed in an open cell. Called before anything else changes the tables (a
    // load, their cleaning and storing): an open cell stands for a row by its position only.
    void FinishEditing();
    // Shows the tables' rows again after they changed, e.g. after a load offered its payees and
    // categories; an open cell is closed unkept.
    void Reload();

    // A height set before the page is first laid out is kept and applied when it shows; until
    // then it is also what is read back, so storing it again loses nothing.
    int PayeeMappingHeight() const { return EditorHeight(kFirst); }
    void SetPayeeMappingHeight(int height) { SetEditorHeight(kFirst, height); }
    int CategoryMappingHeight() const { return EditorHeight(kLast); }
    void SetCategoryMappingHeight(int height) { SetEditorHeight(kLast, height); }

Q_SIGNALS:
    // An editor's mappings changed (left after an edit, or rows deleted): the rows are to be
    // mapped again.
    void MappingsChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int kFirst = 0;
    static constexpr int kLast = 2;

    int EditorHeight(int index) const;
    void SetEditorHeight(int index, int height);
    void ApplyWantedHeights();

    QSplitter* m_splitter;
    std::array<TMappingEditor*, 3> m_editors;
    // Heights set but not yet applied to the splitter; 0 for none.
    std::array<int, 3> m_wantedHeights{};
};
