// SPDX-License-Identifier: AGPL-3.0-or-later
// A settings file of any bytes read through the storage: every key taken as a list reads without
// empty entries and no more than its count, writes back and reads again the same; the mappings
// the window keeps there survive being stored and read again.
#include "FuzzSupport.h"

#include "app/mapping/AccountMappingMemory.h"
#include "app/mapping/TextMappings.h"
#include "app/settings/IniDocument.h"
#include "app/settings/Storage.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void RequireSameRows(const TMappingTable& a, const TMappingTable& b)
{
    Require(a.ToStrings() == b.ToStrings());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::SetUpOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString read = FuzzSupport::WriteInput(QStringLiteral("read.ini"), bytes);
    const QString written = FuzzSupport::WriteInput(QStringLiteral("written.ini"), QByteArray());

    TIniDocument document;
    document.Parse(bytes);
    TStorage storage;
    storage.AssignFile(read);
    TStorage copy;
    copy.AssignFile(written);
    for (const auto& [key, value] : document.Values(QStringLiteral("main"))) {
        QStringList list;
        storage.ReadStringList(key, list);
        Require(list.size() <= std::max(0, storage.ReadInteger(key, 0)));
        for (const QString& entry : std::as_const(list))
            Require(!entry.isEmpty());
        copy.WriteStringList(key, list);
        QStringList again;
        copy.ReadStringList(key, again);
        Require(again == list);
    }

    TTextMappings mappings;
    mappings.Load(storage);
    TAccountMappingMemory accounts;
    accounts.Load(storage);
    mappings.Save(copy);
    accounts.Save(copy);
    copy.Reload();
    TTextMappings mappingsAgain;
    mappingsAgain.Load(copy);
    RequireSameRows(mappings.PayeeMapping, mappingsAgain.PayeeMapping);
    RequireSameRows(mappings.PayeeCategoryMapping, mappingsAgain.PayeeCategoryMapping);
    RequireSameRows(mappings.CategoryMapping, mappingsAgain.CategoryMapping);
    TAccountMappingMemory accountsAgain;
    accountsAgain.Load(copy);
    Require(accountsAgain.MemorizedAccounts() == accounts.MemorizedAccounts());
    Require(accountsAgain.MemorizedAccountMapping() == accounts.MemorizedAccountMapping());
    return 0;
}
