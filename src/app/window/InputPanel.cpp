// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/InputPanel.h"

#include "app/review/ContextHelp.h"
#include "app/settings/MainOptions.h"
#include "app/window/BrokenText.h"
#include "app/workflow/StartupSettings.h"
#include "recognition/DayValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The panel is narrow: longer captions are broken over lines.
constexpr int kCaptionWidth = 110;

} // namespace

// Builds the column from top to bottom and connects the signals last, so that filling the boxes
// and setting the year here announces no change to anybody.
TInputPanel::TInputPanel(QWidget* parent)
    : TSidePanel(QStringLiteral("paInput"), QMargins(0, 0, 2, 0), parent)
{
    QVBoxLayout* layout = Column();

    auto* dates = new QGroupBox(QStringLiteral("Input Dates:"));
    auto* datesLayout = new QFormLayout(dates);
    datesLayout->setRowWrapPolicy(QFormLayout::WrapAllRows);
    m_inputDateFormat = new QComboBox;
    m_inputDateFormat->setObjectName(QStringLiteral("cbInputDateFormat"));
    m_inputDateFormat->addItems(TMainOptions::InputDateFormats());
    datesLayout->addRow(m_inputDateFormat);
    m_year = new QSpinBox;
    m_year->setObjectName(QStringLiteral("edYear"));
    const int thisYear = DayValueToDate(TStartupSettings::Today()).year();
    // The range follows the current year: in 2024 it runs from 1900 to 2124, and the box starts at
    // 2024.
    m_year->setRange(1900, thisYear + 100);
    m_year->setValue(thisYear);
    // Typing "2024" passes through 2, 20 and 202: the dates move once the year is complete.
    m_year->setKeyboardTracking(false);
    GuardWheel(m_year, TWheel::Never);
    auto* yearLabel = new QLabel(
        BrokenToWidth(QStringLiteral("Set year if missing:"), fontMetrics(), kCaptionWidth));
    yearLabel->setBuddy(m_year);
    datesLayout->addRow(yearLabel, m_year);
    layout->addWidget(dates);

    auto* library = new QGroupBox(QStringLiteral("PDF Library:"));
    auto* libraryLayout = new QVBoxLayout(library);
    m_pdfLibrary = new QComboBox;
    m_pdfLibrary->setObjectName(QStringLiteral("PDFLibrary"));
    m_pdfLibrary->addItems(TMainOptions::PDFLibraries());
    m_pdfLibrary->setToolTip(
        QStringLiteral("Try another library if selected is not extracting correctly"));
    libraryLayout->addWidget(m_pdfLibrary);
    layout->addWidget(library);

    m_switchPayeeMemo = new QCheckBox;
    m_switchPayeeMemo->setText(BrokenToWidth(QStringLiteral("Switch Payee and Memo"),
                                             m_switchPayeeMemo->fontMetrics(), kCaptionWidth));
    m_switchPayeeMemo->setObjectName(QStringLiteral("SwitchPayeeMemo"));
    layout->addWidget(m_switchPayeeMemo);

    auto* help = new QFrame;
    help->setObjectName(QStringLiteral("paHelp"));
    help->setFrameShape(QFrame::StyledPanel);
    auto* helpLayout = new QVBoxLayout(help);
    m_helpHint = new QLabel(TContextHelp::DefaultText());
    m_helpHint->setObjectName(QStringLiteral("laHelpHint"));
    m_helpHint->setWordWrap(true);
    m_helpHint->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The hints are shown literally: a "<" or "&" in one is not taken for markup.
    m_helpHint->setTextFormat(Qt::PlainText);
    helpLayout->addWidget(m_helpHint);
    helpLayout->addStretch();
    // The stretch of 1 gives the help frame the height left over by the groups above, which keep
    // their own.
    layout->addWidget(help, 1);
    ColumnFilled(false);

    connect(m_inputDateFormat, &QComboBox::currentIndexChanged, this,
            &TInputPanel::InputDateFormatChanged);
    connect(m_year, &QSpinBox::valueChanged, this, &TInputPanel::YearChanged);
    connect(m_pdfLibrary, &QComboBox::currentIndexChanged, this, &TInputPanel::PDFLibraryChanged);
    connect(m_switchPayeeMemo, &QCheckBox::toggled, this, &TInputPanel::SwitchPayeeMemoChanged);
}

// Shows the stored choices without emitting any change signal. The year is not among them: it
// stays at what the constructor or the user set.
void TInputPanel::ReadOptions(const TMainOptions& options)
{
    ShowReading(options.InputDateFormat(), options.PDFLibrary());
    // Without the blocker, showing a stored tick would emit SwitchPayeeMemoChanged as if the user
    // had clicked the box.
    const QSignalBlocker switched(m_switchPayeeMemo);
    m_switchPayeeMemo->setChecked(options.RowOptions().SwitchPayeeAndMemo);
}

void TInputPanel::ShowReading(const QString& inputDateFormat, int pdfLibrary)
{
    // The window also calls this to put back a choice the user declined to apply. Unblocked, the
    // boxes would report that as a new change and the question would come again.
    const QSignalBlocker dates(m_inputDateFormat);
    const QSignalBlocker library(m_pdfLibrary);
    // A text that is not in the list leaves the selection as it was, so InputDateFormat() always
    // gives one of the listed formats once the list has entries.
    m_inputDateFormat->setCurrentText(inputDateFormat);
    m_pdfLibrary->setCurrentIndex(pdfLibrary);
}

// Covers the date format and the PDF library only. The payee and memo switch belongs to the row
// options, which the window collects from both side panels and stores itself.
void TInputPanel::StoreOptions(TMainOptions& options) const
{
    options.SetInputDateFormat(InputDateFormat());
    options.SetPDFLibrary(PDFLibrary());
}

QString TInputPanel::InputDateFormat() const
{
    return m_inputDateFormat->currentText();
}

int TInputPanel::Year() const
{
    return m_year->value();
}

int TInputPanel::PDFLibrary() const
{
    // The position in TMainOptions::PDFLibraries(), in the order the box was filled: reordering
    // that list changes what a stored number selects.
    return m_pdfLibrary->currentIndex();
}

bool TInputPanel::SwitchPayeeMemo() const
{
    return m_switchPayeeMemo->isChecked();
}

void TInputPanel::SetHelpText(const QString& text)
{
    m_helpHint->setText(text.isEmpty() ? TContextHelp::DefaultText() : text);
}

QString TInputPanel::HelpText() const
{
    return m_helpHint->text();
}
