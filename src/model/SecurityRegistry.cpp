// SPDX-License-Identifier: AGPL-3.0-or-later
#include "model/SecurityRegistry.h"

namespace {

// Keeps securities in registration order and finds them by case-folded key. Both register methods
// build a key and go through FindOrAdd, then overwrite the descriptive fields of the entry they
// get back. The list, the keys and the index change together, so a position means the same
// security in the first two.
QString FoldKey(const QString& key)
{
    return key.toCaseFolded();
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

TSecurityRegistry::TSecurityRegistry() = default;

TSecurityRegistry::~TSecurityRegistry() = default;

const TSecurity* TSecurityRegistry::At(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    // The vector keeps ownership; the pointer is good until Clear.
    return m_securities[size_t(index)].get();
}

QString TSecurityRegistry::KeyAt(int index) const
{
    return At(index) ? m_keys.at(index) : QString();
}

const TSecurity* TSecurityRegistry::Find(const QString& key) const
{
    return m_byKey.value(FoldKey(key));
}

TSecurity& TSecurityRegistry::FindOrAdd(const QString& key, QString (*makeId)(qsizetype),
                                        const QString& typeId)
{
    const QString folded = FoldKey(key);
    // A repeated key keeps its ID and first spelling; makeId isn't called.
    if (TSecurity* existing = m_byKey.value(folded))
        return *existing;
    auto security = std::make_unique<TSecurity>();
    // Must run before push_back: the size is still the new entry's position, so the third security
    // gets "2" or "3".
    security->ID = makeId(qsizetype(m_securities.size()));
    security->TypeID = typeId;
    // Growing the vector moves only the unique_ptrs, so this address stays valid in the index.
    TSecurity* added = security.get();
    m_securities.push_back(std::move(security));
    m_keys.append(key);
    m_byKey.insert(folded, added);
    return *added;
}

void TSecurityRegistry::RegisterSecurity(const QString& uniqueId, const QString& idType,
                                         const QString& name, const QString& ticker)
{
    const QString type = idType.isEmpty() ? QStringLiteral("INTERNAL") : idType;
    // "cusip" gives a "CUSIP:" key, while TypeID stays "cusip".
    TSecurity& security = FindOrAdd(type.toUpper() + u':' + uniqueId, ZeroBasedId, type);
    security.Name = name;
    security.Ticker = ticker;
}

void TSecurityRegistry::RegisterNamedSecurity(const QString& name, const QString& ticker,
                                              const QString& securityType)
{
    TSecurity& security =
        FindOrAdd(name.toUpper().trimmed(), OneBasedId, QStringLiteral("INTERNAL"));
    security.Name = name;
    if (!ticker.isEmpty())
        security.Ticker = ticker;
    security.TypeID = securityType;
}

void TSecurityRegistry::Clear()
{
    m_byKey.clear();
    m_keys.clear();
    m_securities.clear();
}
