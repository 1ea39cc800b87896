// SPDX-License-Identifier: AGPL-3.0-or-later
// Any text through the date and amount recognisers and the payee clean-up: none may crash, hang
// or read memory it should not.
#include "FuzzSupport.h"

#include "recognition/AmountHelper.h"
#include "recognition/DateContext.h"
#include "recognition/PayeeCleanup.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::SetUpOnce();
    const QString text =
        QString::fromUtf8(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TDateContext dates(2024);
    double day = 0;
    dates.ConvertDate(text, day, 0);
    dates.ConvertDate(text, day, QStringLiteral("d/m/y"), 2020);
    double amount = 0;
    TryStrToAmount(text, amount, true);
    StrToAmount(text);
    IsAmount(text);
    ExtractPayee(text, dates);
    return 0;
}
