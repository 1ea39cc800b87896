// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "app/settings/RowOptions.h"
#include "app/window/SidePanel.h"
#include "writers/OFXWriterOptions.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class TAccountMappingPanel;
class TMainOptions;

// The right panel of the main window: what the written file is for and how it is written (the
// target program, the account mapping of the loaded statements, the OFX options) and whether it
// is opened once written.
class TOutputPanel : public TSidePanel {
    Q_OBJECT

public:
    explicit TOutputPanel(QWidget* parent = nullptr);

    void ReadOptions(const TMainOptions& options);
    void StoreOptions(TMainOptions& options) const;

    // The writer's options as the fields set them; the clock and the limits keep the writer's
    // own defaults.
    TOFXWriterOptions WriterOptions() const;
    // "Get Memo from Name" and "Allow empty name"; the switch of payee and memo is the input
    // panel's.
    void FillRowOptions(TRowOptions& options) const;
    bool OpenAfterSave() const;
    TAccountMappingPanel& AccountMapping() { return *m_accountMapping; }

Q_SIGNALS:
    // "Get Memo from Name" or "Allow empty name" changed: the rows read differently.
    void RowOptionsChanged();

private:
    QComboBox* m_target;
    TAccountMappingPanel* m_accountMapping;
    QComboBox* m_currency;
    QCheckBox* m_forceCurrency;
    QDoubleSpinBox* m_balance;
    QComboBox* m_bankID;
    QComboBox* m_branchID;
    QComboBox* m_encoding;
    QCheckBox* m_deterministicReference;
    QCheckBox* m_duplicateMemoPayee;
    QCheckBox* m_allowEmptyName;
    QCheckBox* m_openAfterSave;
};
