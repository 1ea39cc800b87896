// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "model/Security.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The securities of one workspace, keyed by text (look-ups ignore letter case), in insertion
// order. Until the first registration it is empty, and transactions take nothing from it.
class TSecurityRegistry {
public:
    TSecurityRegistry();
    ~TSecurityRegistry();
    TSecurityRegistry(const TSecurityRegistry&) = delete;
    TSecurityRegistry& operator=(const TSecurityRegistry&) = delete;

    bool IsEmpty() const { return m_securities.empty(); }
    int Count() const { return int(m_securities.size()); }
    // The security at 0-based `index`, or null.
    const TSecurity* At(int index) const;
    // The key of the security at 0-based `index` as registered ("CUSIP:037833100"), or empty.
    QString KeyAt(int index) const;
    // The security under `key` (any letter case), or null.
    const TSecurity* Find(const QString& key) const;

    // An OFX SECLIST entry: key "IDTYPE:uniqueId" (empty type = "INTERNAL"). A new key gets its
    // 0-based position as ID; name and ticker are replaced on every call.
    void RegisterSecurity(const QString& uniqueId, const QString& idType, const QString& name,
                          const QString& ticker);
    // A QIF security: keyed by the upper-cased, trimmed name. A new key gets its 1-based position
    // as ID; name, type and a non-empty ticker are replaced on every call.
    void RegisterNamedSecurity(const QString& name, const QString& ticker,
                               const QString& securityType);
    // Forgets every security.
    void Clear();

private:
    // The security under `key`, added with `makeId(position)` as its ID and `typeId` when new.
    TSecurity& FindOrAdd(const QString& key, QString (*makeId)(qsizetype), const QString& typeId);

    std::vector<std::unique_ptr<TSecurity>> m_securities; // insertion order
    QStringList m_keys;                                   // as registered, beside m_securities
    QHash<QString, TSecurity*> m_byKey;                   // keys case-folded
};
