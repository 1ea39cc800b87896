// SPDX-License-Identifier: AGPL-3.0-or-later
// A settings file of any bytes: what parses must serialise to text that parses to the same.
#include "app/IniDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TIniDocument document;
    if (!document.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    const QByteArray once = document.Serialize();
    TIniDocument again;
    if (!again.Parse(once) || again.Serialize() != once)
        std::abort();
    return 0;
}
