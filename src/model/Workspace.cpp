// SPDX-License-Identifier: AGPL-3.0-or-later
#include "model/Workspace.h"

#include "model/ParsedCategory.h"
#include "model/ParsedTransaction.h"

TWorkspace::TWorkspace() = default;

TWorkspace::~TWorkspace()
{
    Clear();
}

void TWorkspace::AddTransaction(std::unique_ptr<TParsedTransaction> t)
{
    if (t)
        m_transactions.push_back(std::move(t));
}

void TWorkspace::AddCategory(std::unique_ptr<TParsedCategory> category)
{
    if (category)
        m_categories.push_back(std::move(category));
}

void TWorkspace::Clear()
{
    // Last first: each is then the last of its account's list, which it leaves cheaply.
    while (!m_transactions.empty())
        m_transactions.pop_back();
    m_categories.clear();
    m_accounts.Clear();
    m_securities.Clear();
}
