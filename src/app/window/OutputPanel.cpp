// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/OutputPanel.h"

#include "app/settings/MainOptions.h"
#include "app/window/AccountMappingPanel.h"
#include "app/window/BrokenText.h"
#include "recognition/CurrencyList.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The caption is broken into lines beforehand by BrokenToWidth, because a check box does not wrap
// its text by itself. The box has to exist first, since the break is measured with its own font.
// It has no parent yet: the layout it is added to gives it one.
QCheckBox* NewCheckBox(const QString& name, const QString& caption, int width)
{
    auto* box = new QCheckBox;
    box->setObjectName(name);
    box->setText(BrokenToWidth(caption, box->fontMetrics(), width));
    return box;
}

// NoInsert keeps Enter from adding the typed text to the drop-down list. EntriesWithText does the
// merging instead, when the options are stored.
QComboBox* NewEditableBox(const QString& name)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// The text of an editable box, and the drop-down entries it keeps: the text at the top.
QStringList EntriesWithText(const QComboBox* box)
{
    QStringList entries;
    const QString text = box->currentText().trimmed();
    if (!text.isEmpty())
        entries.append(text);
    for (int i = 0; i < box->count(); ++i) {
        // Ignoring case, an entry equal to the text or to an earlier entry is dropped. With "abc"
        // typed over a list of "ABC" and "X", the result is "abc", "X", so the typed spelling
        // wins. With an empty text the list's own entries are all that is returned.
        if (!entries.contains(box->itemText(i), Qt::CaseInsensitive))
            entries.append(box->itemText(i));
    }
    return entries;
}

constexpr int kPanelTextWidth = 160;

// Draws a currency code of the list as the code and the currency's description: "EUR - Euro".
class TCurrencyItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Changes only what the list paints. The item's text stays the bare code, so currentText()
    // still gives "EUR" to StoreOptions and WriterOptions. A code without a description is shown
    // alone, with no dangling dash.
    QString displayText(const QVariant& value, const QLocale&) const override
    {
        const QString code = value.toString();
        const QString description = TCurrencyList::GetDescription(code);
        return description.isEmpty() ? code : code + QStringLiteral(" - ") + description;
    }
};

} // namespace

// Fills the column from top to bottom, then hands it to ColumnFilled, and connects the signals
// last. That order matters: the default ticks set on the way raise no RowOptionsChanged, and
// ColumnFilled sees every control.
TOutputPanel::TOutputPanel(QWidget* parent)
    : TSidePanel(QStringLiteral("paOutputOFX"), QMargins(2, 0, 0, 0), parent)
{
    QVBoxLayout* layout = Column();

    auto* targetLabel = new QLabel(QStringLiteral("Target:"));
    m_target = new QComboBox;
    m_target->setObjectName(QStringLiteral("cbTarget"));
    m_target->addItems(TMainOptions::Targets());
    // The width hint follows a fixed 12 characters, not the longest target name. Otherwise one
    // long name would widen the whole panel, whose minimum width ColumnFilled takes from its
    // contents.
    m_target->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_target->setMinimumContentsLength(12);
    // A combo box shows at most 10 entries by default. A shorter list is given exactly its own
    // length, so 6 targets make 6 visible lines; from 10 up the default stays and the list
    // scrolls.
    if (m_target->count() < 10)
        m_target->setMaxVisibleItems(m_target->count());
    targetLabel->setBuddy(m_target);
    layout->addWidget(targetLabel);
    layout->addWidget(m_target);

    m_accountMapping = new TAccountMappingPanel;
    layout->addWidget(m_accountMapping);

    auto* ofx = new QGroupBox(QStringLiteral("OFX"));
    ofx->setObjectName(QStringLiteral("gbOFX"));
    auto* form = new QFormLayout(ofx);
    // A field too wide to stand beside its label moves below it, which lets the form stay narrow.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);

    m_currency = new QComboBox;
    m_currency->setObjectName(QStringLiteral("edOFXCurrency"));
    m_currency->addItems(TMainOptions::Currencies());
    // The box shows the code; its list, three times as wide, the code and the description.
    m_currency->setItemDelegate(new TCurrencyItemDelegate(m_currency));
    m_currency->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Taken after the items are in and the size policy is set, because the hint is worked out from
    // both. Measured earlier, the list would come out too narrow for the descriptions.
    m_currency->view()->setMinimumWidth(3 * m_currency->sizeHint().width());
    m_forceCurrency = new QCheckBox(QStringLiteral("Force"));
    m_forceCurrency->setObjectName(QStringLiteral("ForceCurrency"));
    auto* currencyRow = new QHBoxLayout;
    currencyRow->addWidget(m_currency, 1);
    currencyRow->addWidget(m_forceCurrency);
    form->addRow(QStringLiteral("Currency:"), currencyRow);

    m_balance = new QDoubleSpinBox;
    m_balance->setObjectName(QStringLiteral("edOFXBalance"));
    // The default range of the spin box is 0 to 99.99, so without this a negative or larger
    // balance would be clamped.
    m_balance->setRange(-1e12, 1e12);
    m_balance->setDecimals(2);
    m_balance->setGroupSeparatorShown(true);
    m_balance->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_balance->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("End balance:"), m_balance);

    m_bankID = NewEditableBox(QStringLiteral("edOFXBankID"));
    // The hint is advice only: the field accepts any text, and reading it merely trims the ends.
    m_bankID->setToolTip(
        QStringLiteral("Try to enter bank id as 9 digits number (add leading zeros)"));
    form->addRow(QStringLiteral("Bank ID:"), m_bankID);
    m_branchID = NewEditableBox(QStringLiteral("cbBranchID"));
    m_branchID->setToolTip(QStringLiteral("Leave empty unless your software needs it"));
    form->addRow(QStringLiteral("Branch ID:"), m_branchID);

    m_encoding = new QComboBox;
    m_encoding->setObjectName(QStringLiteral("cbOFXOutputEncoding"));
    m_encoding->addItems(TMainOptions::OutputEncodings());
    form->addRow(QStringLiteral("Encoding:"), m_encoding);

    m_deterministicReference = NewCheckBox(
        QStringLiteral("ckDeterministicReference"),
        QStringLiteral("Generate the reference from date, amount, payee, check"), kPanelTextWidth);
    form->addRow(m_deterministicReference);
    m_duplicateMemoPayee = NewCheckBox(QStringLiteral("DuplicateMemoPayee"),
                                       QStringLiteral("Get Memo from Name"), kPanelTextWidth);
    // This tick holds until ReadOptions replaces it with the stored setting.
    m_duplicateMemoPayee->setChecked(true);
    form->addRow(m_duplicateMemoPayee);
    m_allowEmptyName = NewCheckBox(QStringLiteral("AllowEmptyName"),
                                   QStringLiteral("Allow empty name"), kPanelTextWidth);
    form->addRow(m_allowEmptyName);
    layout->addWidget(ofx);

    m_openAfterSave = NewCheckBox(QStringLiteral("ckOpenAfterSave"),
                                  QStringLiteral("Open After Save"), kPanelTextWidth);
    m_openAfterSave->setChecked(true);
    layout->addWidget(m_openAfterSave);
    layout->addStretch();
    // Must follow the last control: the minimum width and the wheel guards are worked out from
    // what the column holds at this moment. A choice box added later would change its value when
    // the panel is scrolled over it. True reserves the width of a scroll bar.
    ColumnFilled(true);

    // These two boxes are the ones FillRowOptions reads. The remaining controls are read when the
    // options are stored or the writer's options are asked for, so their changes are not
    // announced.
    connect(m_duplicateMemoPayee, &QCheckBox::toggled, this, &TOutputPanel::RowOptionsChanged);
    connect(m_allowEmptyName, &QCheckBox::toggled, this, &TOutputPanel::RowOptionsChanged);
}

void TOutputPanel::ReadOptions(const TMainOptions& options)
{
    // Both boxes stay silent until the function returns, so loading the settings raises no
    // RowOptionsChanged. A caller whose rows depend on these two options has to refresh them
    // itself.
    const QSignalBlocker duplicate(m_duplicateMemoPayee);
    const QSignalBlocker allowEmpty(m_allowEmptyName);
    // The stored version is a position in TMainOptions::Targets(). Reordering that list would
    // change what saved settings and TOFXWriterOptions::Target mean.
    m_target->setCurrentIndex(options.OFXVersion());
    // This box is not editable, so a code missing from its list leaves the selection as it was.
    // The same goes for the encoding. The editable ID boxes below take any text.
    m_currency->setCurrentText(options.DefaultCurrency());
    m_forceCurrency->setChecked(options.ForceCurrency());
    m_bankID->setCurrentText(options.DefaultBankID(m_bankID->currentText()));
    m_branchID->setCurrentText(options.BranchNumber(m_branchID->currentText()));
    m_encoding->setCurrentText(options.OFXOutputEncoding());
    m_deterministicReference->setChecked(options.DeterministicReference());
    const TRowOptions rowOptions = options.RowOptions();
    m_duplicateMemoPayee->setChecked(rowOptions.GetMemoFromName);
    m_allowEmptyName->setChecked(rowOptions.AllowEmptyName);
    m_openAfterSave->setChecked(options.OpenAfterSave());
}

// Leaves out three fields: the two row options, which go out through FillRowOptions, and the end
// balance, which goes only to WriterOptions.
void TOutputPanel::StoreOptions(TMainOptions& options) const
{
    options.SetOFXVersion(m_target->currentIndex());
    options.SetDefaultCurrency(m_currency->currentText());
    options.SetForceCurrency(m_forceCurrency->isChecked());
    options.SetDefaultBankID(m_bankID->currentText().trimmed());
    options.SetBankIDList(EntriesWithText(m_bankID));
    options.SetBranchNumber(m_branchID->currentText().trimmed());
    options.SetOFXOutputEncoding(m_encoding->currentText());
    options.SetDeterministicReference(m_deterministicReference->isChecked());
    options.SetOpenAfterSave(m_openAfterSave->isChecked());
}

// Reads the controls as they stand, so changes not yet stored by StoreOptions already count for
// the next file written.
TOFXWriterOptions TOutputPanel::WriterOptions() const
{
    TOFXWriterOptions options;
    options.Target = m_target->currentIndex();
    options.Encoding = m_encoding->currentText();
    options.Balance = m_balance->value();
    options.DefaultCurrency = m_currency->currentText();
    options.ForceCurrency = m_forceCurrency->isChecked();
    options.DefaultBankID = m_bankID->currentText().trimmed();
    options.BranchID = m_branchID->currentText().trimmed();
    options.DeterministicReference = m_deterministicReference->isChecked();
    return options;
}

// Sets two members and leaves the others as the caller filled them, so several panels can complete
// the same options in turn.
void TOutputPanel::FillRowOptions(TRowOptions& options) const
{
    options.GetMemoFromName = m_duplicateMemoPayee->isChecked();
    options.AllowEmptyName = m_allowEmptyName->isChecked();
}

bool TOutputPanel::OpenAfterSave() const
{
    return m_openAfterSave->isChecked();
}
