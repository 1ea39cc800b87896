// SPDX-License-Identifier: AGPL-3.0-or-later
// A PDF statement of any bytes, extracted by the library FINTROVE_FUZZ_PDF_LIBRARY names (0 MuPDF,
// 1 Poppler), recognised and written.
#include "FuzzSupport.h"

#include "app/workflow/ConversionWorkflow.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::SetUpOnce();
    const QString path =
        FuzzSupport::WriteInput(QStringLiteral("input.pdf"),
                                QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TConversionWorkflow workflow;
    workflow.PDFLibrary = FINTROVE_FUZZ_PDF_LIBRARY;
    FuzzSupport::LoadAndWrite(workflow, path);
    return 0;
}
