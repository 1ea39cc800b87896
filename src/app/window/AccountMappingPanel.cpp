// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/AccountMappingPanel.h"

#include "app/mapping/AccountMappingMemory.h"
#include "app/window/SidePanel.h"
#include "model/ParsedAccount.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Account numbers are long and the panel is narrow: the fields shrink to this many characters
// rather than widen the panel; the drop-down still shows whole entries.
constexpr int kFieldCharacters = 12;

QComboBox* NarrowComboBox(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(kFieldCharacters);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    TSidePanel::GuardWheel(box);
    return box;
}

} // namespace

TAccountMappingPanel::TAccountMappingPanel(QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("pnAccountMapping"));
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void TAccountMappingPanel::Clear()
{
    if (!m_content)
        return;
    // Rebuild may be asked for from one of these fields' own signals: the old fields go at the
    // next turn of the event loop, out of sight and out of the panel until then.
    m_content->hide();
    m_content->setParent(nullptr);
    m_content->deleteLater();
    m_content = nullptr;
}

void TAccountMappingPanel::Rebuild(const QList<TParsedAccount*>& mappedAccounts,
                                   TAccountMappingMemory& memory)
{
    Clear();
    if (mappedAccounts.isEmpty())
        return;
    m_content = new QWidget(this);
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(tr("Map Accounts:"), m_content);
    heading->setObjectName(QStringLiteral("laMapAccounts"));
    layout->addWidget(heading);
    for (int n = 0; n < mappedAccounts.size(); ++n)
        layout->addWidget(AccountGroup(n, mappedAccounts.at(n), memory));
    m_layout->addWidget(m_content);
}

QWidget* TAccountMappingPanel::AccountGroup(int n, TParsedAccount* A, TAccountMappingMemory& memory)
{
    // The account's label heads its group as a wrapping line: as a group title a long name would
    // widen the narrow panel.
    auto* group = new QGroupBox(m_content);
    group->setObjectName(QStringLiteral("gbAccount") + QString::number(n));
    auto* label = new QLabel(A->AccountLabel(), group);
    label->setObjectName(QStringLiteral("laAccount") + QString::number(n));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);

    QComboBox* number =
        NarrowComboBox(QStringLiteral("cbAccountNumber") + QString::number(n), group);
    number->setEditable(true);
    number->setInsertPolicy(QComboBox::NoInsert);
    number->addItems(memory.MemorizedAccounts());
    number->setEditText(A->TargetAccountID());
    connect(number, &QComboBox::editTextChanged, this, [this, A, &memory](const QString& text) {
        memory.MappingAccountChange(A, text);
        Q_EMIT Changed();
    });

    QComboBox* type = NarrowComboBox(QStringLiteral("cbAccountType") + QString::number(n), group);
    type->setMaxVisibleItems(10);
    type->addItems(TAccountMappingMemory::MappingAccountTypes());
    type->setCurrentIndex(type->findText(A->TargetAccountRawType()));
    connect(type, &QComboBox::textActivated, this, [this, A, &memory](const QString& item) {
        memory.MappingAccountTypeChange(A, item);
        Q_EMIT Changed();
    });

    auto* form = new QFormLayout(group);
    // Labels above their fields: in the narrow panel a number beside its label would not show
    // whole.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(label);
    form->addRow(tr("Account ID:"), number);
    form->addRow(tr("Account Type:"), type);
    return group;
}
