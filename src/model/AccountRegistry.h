#pragma once

#include <QList>
#include <QString>

class TParsedAccount;

// Every TParsedAccount created in the run, in creation order. Accounts join on construction and
// leave on destruction; the registry owns them and destroys those left, last first, at program
// end.
class TAccountRegistry {
public:
    static const QList<TParsedAccount*>& Accounts();
    // The first account, from the start, whose AccountLabel equals `label` (case-sensitive).
    static TParsedAccount* FindByLabel(const QString& label);
    // Destroys every account, last first, as at program end.
    static void Reset();

private:
    friend class TParsedAccount;
    static void Add(TParsedAccount* account);
    static void Remove(TParsedAccount* account);
};
