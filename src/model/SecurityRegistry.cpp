#include "model/SecurityRegistry.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

struct TSecurityTable {
    std::vector<std::unique_ptr<TSecurity>> securities; // insertion order
    QStringList keys;                                   // as registered, beside securities
    QHash<QString, TSecurity*> byKey;                   // keys case-folded
};

std::unique_ptr<TSecurityTable>& Table()
{
    static std::unique_ptr<TSecurityTable> table;
    return table;
}

QString FoldKey(const QString& key)
{
    return key.toCaseFolded();
}

// The security under `key`, added with `makeId(position)` as its ID and `typeId` when new.
TSecurity& FindOrAdd(const QString& key, QString (*makeId)(qsizetype), const QString& typeId)
{
    std::unique_ptr<TSecurityTable>& table = Table();
    if (!table)
        table = std::make_unique<TSecurityTable>();
    const QString folded = FoldKey(key);
    if (TSecurity* existing = table->byKey.value(folded))
        return *existing;
    auto security = std::make_unique<TSecurity>();
    security->ID = makeId(qsizetype(table->securities.size()));
    security->TypeID = typeId;
    TSecurity* added = security.get();
    table->securities.push_back(std::move(security));
    table->keys.append(key);
    table->byKey.insert(folded, added);
    return *added;
}

QString ZeroBasedId(qsizetype position)
{
    return QString::number(position);
}

QString OneBasedId(qsizetype position)
{
    return QString::number(position + 1);
}

} // namespace

bool TSecurityRegistry::Exists()
{
    return Table() != nullptr;
}

int TSecurityRegistry::Count()
{
    return Table() ? int(Table()->securities.size()) : 0;
}

const TSecurity* TSecurityRegistry::At(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    return Table()->securities[size_t(index)].get();
}

QString TSecurityRegistry::KeyAt(int index)
{
    return At(index) ? Table()->keys.at(index) : QString();
}

const TSecurity* TSecurityRegistry::Find(const QString& key)
{
    return Table() ? Table()->byKey.value(FoldKey(key)) : nullptr;
}

void TSecurityRegistry::Reset()
{
    Table().reset();
}

void RegisterSecurity(const QString& uniqueId, const QString& idType, const QString& name,
                      const QString& ticker)
{
    const QString type = idType.isEmpty() ? QStringLiteral("INTERNAL") : idType;
    TSecurity& security = FindOrAdd(type.toUpper() + u':' + uniqueId, ZeroBasedId, type);
    security.Name = name;
    security.Ticker = ticker;
}

void RegisterNamedSecurity(const QString& name, const QString& ticker, const QString& securityType)
{
    TSecurity& security =
        FindOrAdd(name.toUpper().trimmed(), OneBasedId, QStringLiteral("INTERNAL"));
    security.Name = name;
    if (!ticker.isEmpty())
        security.Ticker = ticker;
    security.TypeID = securityType;
}
