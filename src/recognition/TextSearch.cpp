#include "recognition/TextSearch.h"

#include <string_view>

qsizetype FindText(QStringView text, QStringView what)
{
    const std::u16string_view haystack(text.utf16(), size_t(text.size()));
    const size_t at = haystack.find(std::u16string_view(what.utf16(), size_t(what.size())));
    return at == haystack.npos ? -1 : qsizetype(at);
}
