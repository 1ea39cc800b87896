// SPDX-License-Identifier: AGPL-3.0-or-later
// A settings file of any bytes: what it serialises to must parse to the same.
#include "app/settings/IniDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TIniDocument document;
    document.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray once = document.Serialize();
    TIniDocument again;
    again.Parse(once);
    if (again.Serialize() != once)
        std::abort();
    return 0;
}
