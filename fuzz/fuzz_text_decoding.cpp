// SPDX-License-Identifier: AGPL-3.0-or-later
// A text file of any bytes read as lines, with the encoding an OFX header declares and without:
// valid UTF-8 without a byte-order mark must read as its own lines, whatever else it holds.
#include "FuzzSupport.h"

#include "readers/OFXParser.h"
#include "readers/TextFileReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::SetUpOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = FuzzSupport::WriteInput(QStringLiteral("input.ofx"), bytes);
    TTextFileReader declared(path, &TOFXParser::DeclaredEncoding);
    declared.Rest();
    TTextFileReader plain(path);
    const QStringList lines = plain.Rest();
    const bool marked = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
                        bytes.startsWith("\xFE\xFF");
    if (!marked && bytes.isValidUtf8() &&
        lines != TTextFileReader::SplitLines(QString::fromUtf8(bytes)))
        std::abort();
    return 0;
}
