// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/CompleteTable.h"

#include "pdf/ColumnTitle.h"
#include "pdf/StatementVocabulary.h"
#include "pdf/WordMatch.h"

#include <algorithm>
#include <set>

using V = TStatementVocabulary;

TCompleteTable::TCompleteTable(const TStatementKind& kind, TDateContext& dates)
    : FKind(kind), FDates(dates)
{
}

TCompleteTable::~TCompleteTable() = default;

// ---- Header code ----

int TCompleteTable::HeaderTextMap(const QString& s)
{
    return TColumnTitle::Of(s).code;
}

// The codes are joined with OR, so a debit and a credit title together give 6, the same as one
// amount title.
int TCompleteTable::HeaderMap() const
{
    int map = 0;
    for (const TTextElement* title : Header.Texts)
        map |= HeaderTextMap(title->Value());
    return map;
}

bool TCompleteTable::HeaderComplete() const
{
    // Date and description make 24, and a balance title 25, so 26 is the first sum with a money
    // column. Without a date the most is 15, without a description 23.
    return HeaderMap() > 25;
}

bool TCompleteTable::HeaderFound() const
{
    return Header.Texts.size() > 2;
}

bool TCompleteTable::IsDateColumn(const QString& s)
{
    return TColumnTitle::Of(s).dateColumn;
}

bool TCompleteTable::IsAmountColumn(const QString& s)
{
    return TColumnTitle::Of(s).amountColumn;
}

const TTextElement* TCompleteTable::MemoColumn() const
{
    for (const TTextElement* title : Header.Texts) {
        if (TColumnTitle::Of(title->Value()).memo)
            return title;
    }
    return nullptr;
}

bool TCompleteTable::InLines(const TTextElement* element) const
{
    auto holds = [element](const TLine& line) {
        return std::find(line.Texts.begin(), line.Texts.end(), element) != line.Texts.end();
    };
    return holds(Header) ||
           std::any_of(Lines.begin(), Lines.end(), [&](const auto& line) { return holds(*line); });
}

// ---- Rows ----

bool TCompleteTable::FirstInLine(TPage& page, TTextElement* first, int ifirst) const
{
    // A row can open at the first text of the page, below the middle of the text before it, or
    // left of that text. A number just before is looked past if another text stands before it.
    bool mayOpen = ifirst == 0;
    if (!mayOpen) {
        int iprev = ifirst - 1;
        if (page.Texts[iprev]->ElementType == tenumber && ifirst > 1)
            --iprev;
        const TTextElement* prev = page.Texts[iprev].get();
        mayOpen = prev->Middle() < first->Top || first->Right() < prev->Left;
    }
    if (!mayOpen)
        return false;
    TLine row;
    row.AddText(first);
    for (size_t i = ifirst + 1; i < page.Texts.size(); ++i) {
        TTextElement* e = page.Texts[i].get();
        if (e->Middle() > row.Bottom)
            break;
        row.AddText(e);
    }
    TextElementSort::Sort(row.Texts, TextElementColumnComparer);
    // Two texts are enough only when the row starts with a date. After the sort, first must still
    // be leftmost, or the row starts at another text.
    const bool enough = row.Texts.size() > 2 || (row.Texts.size() == 2 && first->isDate());
    return enough && row.Texts.front() == first;
}

void TCompleteTable::AddDateToHeader(TLine& line)
{
    if (line.Texts.size() < 2 || !line.Texts.front()->isDate() || Header.Texts.empty())
        return;
    TTextElement* date = CreateElement(QStringLiteral("Date"), Header.Top, Header.Left,
                                       Header.Texts.front()->Height, line.Texts.front()->Width);
    Header.Texts.insert(Header.Texts.begin(), date);
    Header.Texts[1]->Left = line.Texts[1]->Left;
}

void TCompleteTable::AddAmountToHeader(TLine& line)
{
    if (line.Texts.size() < 2 || !line.Texts.back()->isAmount() || Header.Texts.empty())
        return;
    const TTextElement* last = line.Texts.back();
    Header.AddText(CreateElement(QStringLiteral("Amount"), Header.Top, last->Left,
                                 Header.Texts.front()->Height, last->Width));
}

// ---- Columns ----

namespace {

bool OverlapsHorizontally(const TTextElement& e, const TTextElement& title)
{
    return e.FitsElementVertically(title);
}

// The titles around the one being filled, and what kind of column each is.
struct TColumnContext {
    const TTextElement* H = nullptr;
    const TTextElement* Hp = nullptr;
    const TTextElement* Hn = nullptr;
    bool aP = false; // the previous title is an amount column
    bool aC = false; // this title is an amount column
    bool aN = false; // the next title is an amount column
    bool dC = false; // this title is a date column
};

// An amount, or what stands for one and does not read ("1O.25", "N/A"): either keeps its money
// column, so that a row whose amount does not read is not taken for a description.
bool IsMoneyCell(const TTextElement& e)
{
    return e.isAmount() || e.isBrokenAmount();
}

// Whether E, followed by `next` (or nullptr), belongs under H although a next title exists.
bool BelongsToTitle(const TTextElement& E, const TTextElement* next, const TColumnContext& c,
                    int assigned)
{
    const TTextElement& H = *c.H;
    const TTextElement& Hn = *c.Hn;
    const bool plainColumn = !c.aC && !c.dC;
    const bool between = E.Left > H.Right() && E.Right() < Hn.Left;
    // A date under a date title is never taken by the description next to it.
    const bool date = E.isDate() || (c.dC && E.isBrokenDate());
    if (c.dC && !E.Value().isEmpty() && !date)
        return false;
    const bool amount = IsMoneyCell(E);
    return (OverlapsHorizontally(E, H) && E.HMiddle() < Hn.Left) || (between && !c.aC) ||
           (OverlapsHorizontally(E, H) && c.dC && date) ||
           (E.Left > H.Right() && E.HMiddle() < Hn.Left && plainColumn && !E.isDate() &&
            !(amount && c.aN)) ||
           (E.Left > H.Right() && next && next->isAmount() && c.aN && plainColumn &&
            (!E.isAmount() || E.Right() < Hn.Left)) ||
           (E.Left < H.Left && !c.aC) ||
           (c.aC && amount && E.HMiddle() > H.Left && E.HMiddle() < H.Right() && assigned == 0) ||
           (between && c.aC && c.aN && amount) || E.Left == H.Left;
}

} // namespace

void TCompleteTable::AdjustLineToHeader(TLine& line)
{
    std::vector<TTextElement*>& E = line.Texts;
    for (TTextElement* e : E)
        e->HeaderElement = nullptr;
    const std::vector<TTextElement*>& titles = Header.Texts;
    // Each title's kind once per line, not once per neighbour that asks.
    std::vector<char> amountTitle(titles.size());
    std::vector<char> dateTitle(titles.size());
    for (size_t h = 0; h < titles.size(); ++h) {
        amountTitle[h] = IsAmountColumn(titles[h]->Value());
        dateTitle[h] = IsDateColumn(titles[h]->Value());
    }
    size_t scan = 0;
    int greatestHeight = 0;
    bool placeholderInserted = false;
    for (size_t h = 0; h < titles.size(); ++h) {
        TColumnContext c;
        c.H = titles[h];
        c.Hp = h > 0 ? titles[h - 1] : nullptr;
        c.Hn = h + 1 < titles.size() ? titles[h + 1] : nullptr;
        c.aP = c.Hp && amountTitle[h - 1];
        c.aC = amountTitle[h];
        c.aN = c.Hn && amountTitle[h + 1];
        c.dC = dateTitle[h];
        const bool datePrevious = c.Hp && dateTitle[h - 1];
        int assigned = 0;
        while (scan < E.size()) {
            TTextElement* e = E[scan];
            greatestHeight = std::max(greatestHeight, e->Height);
            if (c.Hn && e->Left >= c.Hn->Left)
                break;
            // Text under an amount title belongs to the text column before it; a lone dash there
            // stands for an amount the row does not have.
            if (c.aC && !IsMoneyCell(*e) && !c.aP) {
                if (c.Hp && !c.aP && !datePrevious && e->Value() != QStringLiteral("-")) {
                    e->HeaderElement = c.Hp;
                    ++scan;
                } else {
                    E.erase(E.begin() + scan);
                }
                continue;
            }
            const TTextElement* next = scan + 1 < E.size() ? E[scan + 1] : nullptr;
            if (c.Hn && !BelongsToTitle(*e, next, c, assigned)) {
                // "1,250.00" right-aligned under the shorter title "Amount" starts left of that
                // title, and "Total interest charged" under a date title is no date: both are the
                // next title's values, not strays to drop.
                const bool textUnderDate =
                    c.dC && !e->Value().isEmpty() && !e->isDate() && !e->isBrokenDate() && !c.aN;
                if (OverlapsHorizontally(*e, *c.Hn) || textUnderDate)
                    break;
                ++scan;
                continue;
            }
            e->HeaderElement = c.H;
            ++assigned;
            if ((c.dC || c.aC) && e->Top > line.Top)
                e->Top = line.Top;
            ++scan;
            // "0" in front of a number title is a stray digit of the number that follows.
            const bool strayZero =
                e->Value() == QStringLiteral("0") && c.Hn && c.Hn->ElementType == tenumber;
            if (c.Hn && (c.aC || c.dC || (!c.aN && e->Left > c.Hn->Left)) && !strayZero)
                break;
        }
        if (assigned == 0) {
            TTextElement* placeholder =
                CreateElement(QString(), line.Top, c.H->Left, greatestHeight, 1);
            placeholder->HeaderElement = c.H;
            E.insert(E.begin() + std::min(scan, E.size()), placeholder);
            ++scan;
            placeholderInserted = true;
        }
    }
    std::erase_if(E, [](const TTextElement* e) { return e->HeaderElement == nullptr; });

    std::set<const TTextElement*> titlesGiven;
    for (const TTextElement* e : E)
        titlesGiven.insert(e->HeaderElement);
    const bool severalUnderOne = titlesGiven.size() < E.size();
    if (placeholderInserted || severalUnderOne)
        TextElementSort::Sort(E, TextElementColumnComparer);
    // The pieces under one title join into its first, read once as a whole: a row of thousands
    // of pieces (a damaged file) must not read each longer join again.
    for (size_t k = 0; k + 1 < E.size(); ++k) {
        TTextElement* a = E[k];
        QString joined = a->Value();
        size_t end = k + 1;
        for (; end < E.size() && E[end]->HeaderElement == a->HeaderElement; ++end) {
            TTextElement* b = E[end];
            if (joined != b->Value()) {
                joined += u' ' + b->Value();
                joined = std::move(joined).trimmed();
            }
            a->Height = std::max(a->Bottom(), b->Bottom()) - a->Top + 1;
            line.Bottom = std::max(line.Bottom, a->Bottom());
            b->SetValue(QString());
        }
        if (end == k + 1)
            continue;
        a->SetValue(joined);
        E.erase(E.begin() + qsizetype(k + 1), E.begin() + qsizetype(end));
    }
    while (E.size() < titles.size()) {
        const TTextElement* title = titles[E.size()];
        TTextElement* placeholder =
            CreateElement(QString(), line.Top, title->Left, greatestHeight, 1);
        placeholder->HeaderElement = title;
        E.push_back(placeholder);
    }
}

// ---- Made-up header ----

namespace {

// The title a line element gets in a table without printed titles.
class TArtificialTitles {
public:
    // Counts dates and amounts and remembers the memo as it goes, so TitleFor is to be asked once
    // per element, from left to right.
    TArtificialTitles(const TCompleteTable& table, const TLine& line, bool moneyColumnsKnown)
        : FTable(table), FLine(line), FMoneyColumnsKnown(moneyColumnsKnown)
    {
    }

    // The title for element k, or an empty text when it gets none.
    QString TitleFor(size_t k)
    {
        const TTextElement& e = *FLine.Texts[k];
        if (IsCheckNumber(k))
            return QStringLiteral("Check");
        if (k == 0 && e.isWholeNumber() && e.Value().size() < 5)
            return QStringLiteral("Row #");
        if (e.isAmount() && !FMoneyColumnsKnown)
            return Numbered(QStringLiteral("Amount"), ++FAmounts);
        // A row opened by a date that does not read keeps it in the date column.
        const bool date = e.isDate() || (k == 0 && e.isBrokenDate());
        if (!date || (FTable.Bank().DateInsideDescription && FDates > 0)) {
            if (FMemo)
                return QString();
            FMemo = true;
            return QStringLiteral("Memo");
        }
        return Numbered(QStringLiteral("Date"), ++FDates);
    }

private:
    static QString Numbered(const QString& title, int n)
    {
        return n == 1 ? title : title + u' ' + QString::number(n);
    }

    // A short whole number in a check list, or one followed by a date and an amount.
    bool IsCheckNumber(size_t k) const
    {
        const TTextElement& e = *FLine.Texts[k];
        if (!e.isWholeNumber() || e.Value().size() >= 7 || FTable.Bank().NoCheckNumbers ||
            FTable.StatementType() == TBankDetection::CardStatement)
            return false;
        // In a check section a number of up to six digits is enough. Elsewhere it needs a date and
        // an amount right after it, as in "1043" "12/05" "250.00".
        if (WordMatch::StartsWithWord(FTable.HeaderText, V::CheckTitles()))
            return true;
        return k + 2 < FLine.Texts.size() && FLine.Texts[k + 1]->isDate() &&
               FLine.Texts[k + 2]->isAmount();
    }

    const TCompleteTable& FTable;
    const TLine& FLine;
    const bool FMoneyColumnsKnown;
    int FAmounts = 0;
    int FDates = 0;
    bool FMemo = false;
};

bool BoxesOverlap(const TTextElement& a, const TTextElement& b)
{
    return a.Left <= b.Right() && b.Left <= a.Right() && a.Top <= b.Bottom() && b.Top <= a.Bottom();
}

} // namespace

void TCompleteTable::ArtificialHeader(const TLine& line)
{
    // A header of more than two titles is kept. A smaller one is replaced but its top is reused;
    // without one the titles go two units above the line.
    if (HeaderFound())
        return;
    const int top = Header.Texts.empty() ? line.Top - 2 : Header.Top;
    Header.Clear();
    const bool moneyColumnsKnown = DebitColumn && CreditColumn;
    if (moneyColumnsKnown) {
        Header.AddText(
            CreateElement(QStringLiteral("Debit"), top, DebitColumn->Left, 1, DebitColumn->Width));
        Header.AddText(CreateElement(QStringLiteral("Credit"), top, CreditColumn->Left, 1,
                                     CreditColumn->Width));
    }
    TArtificialTitles titles(*this, line, moneyColumnsKnown);
    for (size_t k = 0; k < line.Texts.size(); ++k) {
        const TTextElement& e = *line.Texts[k];
        if (e.Value() == QStringLiteral("^") || e.Value() == QStringLiteral("*"))
            continue;
        // An element already under a title needs no second one. This keeps the values under Debit
        // and Credit from being titled again.
        if (!Header.Texts.empty() && Header.FitsVertically(e))
            continue;
        int width = e.Width;
        const TTextElement* next = k + 1 < line.Texts.size() ? line.Texts[k + 1] : nullptr;
        // "12/05 COFFEE" printed as one box: the column ends where the next element starts.
        if (next && BoxesOverlap(e, *next) && next->Left > e.Left + 2)
            width = next->Left - e.Left - 1;
        // Capped, because a title as wide as a long description would cover elements further
        // right, which would then get no title.
        width = std::min(width, 100);
        const QString title = titles.TitleFor(k);
        if (!title.isEmpty())
            Header.AddText(CreateElement(title, top, e.Left, 1, width));
    }
    // Debit and Credit were put in first, so the titles are not yet in column order.
    TextElementSort::Sort(Header.Texts, TextElementColumnComparer);
    IsHeaderArtificial = true;
}

// ---- Ownership ----

TTextElement* TCompleteTable::CreateElement(const QString& value, int top, int left, int height,
                                            int width)
{
    // The element is held by a shared pointer, so the address returned stays good while the list
    // grows.
    FCreated.push_back(std::make_shared<TTextElement>(FDates, value, top, left, height, width));
    return FCreated.back().get();
}

void TCompleteTable::TakeHeaderFrom(const TCompleteTable& other)
{
    // The header copies only pointers, so all that the other table made is shared. This table's
    // own elements stay, since its lines may point to them.
    Header = other.Header;
    FCreated.insert(FCreated.end(), other.FCreated.begin(), other.FCreated.end());
}
