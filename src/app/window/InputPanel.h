// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "app/window/SidePanel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class TMainOptions;

// The left panel of the main window: how statements are read (the assumed day/month order, the
// year of dates printed without one, the PDF library, payee and memo switched), and below them
// the help panel that explains the control under the pointer.
class TInputPanel : public TSidePanel {
    Q_OBJECT

public:
    explicit TInputPanel(QWidget* parent = nullptr);

    void ReadOptions(const TMainOptions& options);
    void StoreOptions(TMainOptions& options) const;
    // Shows these choices of how files are read, without saying that they changed.
    void ShowReading(const QString& inputDateFormat, int pdfLibrary);

    QString InputDateFormat() const;
    int Year() const;
    int PDFLibrary() const;
    bool SwitchPayeeMemo() const;
    // The help panel's text; an empty text shows the default help.
    void SetHelpText(const QString& text);
    QString HelpText() const;

Q_SIGNALS:
    void InputDateFormatChanged();
    void YearChanged(int year);
    void PDFLibraryChanged();
    void SwitchPayeeMemoChanged();

private:
    QComboBox* m_inputDateFormat;
    QSpinBox* m_year;
    QComboBox* m_pdfLibrary;
    QCheckBox* m_switchPayeeMemo;
    QLabel* m_helpHint;
};
