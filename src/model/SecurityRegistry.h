#pragma once

#include "model/Security.h"

#include <QString>

// The process-wide securities of the run, keyed by text (look-ups ignore letter case), in
// insertion order. It comes into being with the first registration; before that, look-ups find
// nothing.
class TSecurityRegistry {
public:
    static bool Exists();
    // Number of securities; 0 before the first registration.
    static int Count();
    // The security at 0-based `index`, or null.
    static const TSecurity* At(int index);
    // The key of the security at 0-based `index` as registered ("CUSIP:037833100"), or empty.
    static QString KeyAt(int index);
    // The security under `key` (any letter case), or null.
    static const TSecurity* Find(const QString& key);
    // Destroys the registry, as at program end; it does not exist afterwards.
    static void Reset();
};

// An OFX SECLIST entry: key "IDTYPE:uniqueId" (empty type = "INTERNAL"). A new key gets its
// 0-based position as ID; name and ticker are replaced on every call.
void RegisterSecurity(const QString& uniqueId, const QString& idType, const QString& name,
                      const QString& ticker);
// A QIF security: keyed by the upper-cased, trimmed name. A new key gets its 1-based position as
// ID; name, type and a non-empty ticker are replaced on every call.
void RegisterNamedSecurity(const QString& name, const QString& ticker, const QString& securityType);
