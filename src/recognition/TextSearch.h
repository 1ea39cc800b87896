#pragma once

#include <QStringView>

// Where `what` first occurs in `text`, or -1: a plain search. The recognisers try dozens of short
// words and marks on every short text, where QString::indexOf's set-up costs more than the search.
qsizetype FindText(QStringView text, QStringView what);
