#include "pdf/ColumnTitle.h"

#include "pdf/CompleteTable.h"
#include "pdf/StatementVocabulary.h"
#include "pdf/WordMatch.h"

#include <QHash>

using V = TStatementVocabulary;
using namespace WordMatch;

namespace {

// Exact first, so that "DEBIT AMOUNT" is a debit and not an amount title.
int Code(const QString& s)
{
    if (const int code = TCompleteTable::HeaderTextMapPrecise(s, true, true))
        return code;
    if (const int code = TCompleteTable::HeaderTextMapPrecise(s, false, true))
        return code;
    return TCompleteTable::HeaderTextMapPrecise(s, false, false);
}

TColumnTitle Read(const QString& s)
{
    TColumnTitle t;
    t.code = Code(s);
    const bool reference = HasWord(s, V::ReferenceHeaderWords());
    const bool description = HasWord(s, V::DescriptionHeaderWords());
    const bool date = IsWord(s, V::DateHeaderWords()) || StartsWithWord(s, V::DateStartWords()) ||
                      HasWord(s, V::DateColumnWords());
    t.dateColumn = date && !reference && !description;
    t.amountColumn =
        !t.dateColumn && HasWord(s, V::MoneyHeaderWords()) && !description && !reference;
    t.amountWord = IsWord(s, V::AmountHeaderWords());
    t.descriptionWord = IsWord(s, V::DescriptionHeaderWords());
    t.balanceWord = IsWord(s, V::BalanceHeaderWords());
    t.amountOrBalance = HasWord(s, V::AmountBalanceWords());
    t.columnWord = HasWord(s, V::ColumnWords());
    t.memo = StartsWithWord(s, V::DescriptionHeaderWords());
    return t;
}

// A statement has a few dozen distinct titles; a bound keeps odd callers from growing it.
constexpr qsizetype kRememberedTitles = 1024;

} // namespace

TColumnTitle TColumnTitle::Of(const QString& text)
{
    thread_local QHash<QString, TColumnTitle> known;
    const auto it = known.constFind(text);
    if (it != known.cend())
        return *it;
    if (known.size() >= kRememberedTitles)
        known.clear();
    return *known.insert(text, Read(text));
}
