// SPDX-License-Identifier: AGPL-3.0-or-later
// A statement text file (OFX, QFX, QBO, QIF) of any bytes, through the reader its extension
// names and on through the writer. FINTROVE_FUZZ_EXTENSION picks the reader.
#include "FuzzSupport.h"

#include "app/workflow/ConversionWorkflow.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::SetUpOnce();
    const QString path =
        FuzzSupport::WriteInput(QStringLiteral("input.") + QStringLiteral(FINTROVE_FUZZ_EXTENSION),
                                QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TConversionWorkflow workflow;
    FuzzSupport::LoadAndWrite(workflow, path);
    return 0;
}
