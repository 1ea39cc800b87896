#include "model/AccountRegistry.h"

#include "model/ParsedAccount.h"

namespace {

// Destroys the accounts still registered when the program ends.
struct TAccountList {
    QList<TParsedAccount*> accounts;
    ~TAccountList() { TAccountRegistry::Reset(); }
};

TAccountList& List()
{
    static TAccountList list;
    return list;
}

} // namespace

const QList<TParsedAccount*>& TAccountRegistry::Accounts()
{
    return List().accounts;
}

TParsedAccount* TAccountRegistry::FindByLabel(const QString& label)
{
    for (TParsedAccount* account : std::as_const(List().accounts)) {
        if (account->AccountLabel() == label)
            return account;
    }
    return nullptr;
}

void TAccountRegistry::Reset()
{
    QList<TParsedAccount*>& accounts = List().accounts;
    // Each destructor takes its account out of the list.
    while (!accounts.isEmpty())
        delete accounts.last();
}

void TAccountRegistry::Add(TParsedAccount* account)
{
    List().accounts.append(account);
}

void TAccountRegistry::Remove(TParsedAccount* account)
{
    QList<TParsedAccount*>& accounts = List().accounts;
    // Accounts mostly go last first, so search from the end.
    const qsizetype i = accounts.lastIndexOf(account);
    if (i >= 0)
        accounts.removeAt(i);
}
