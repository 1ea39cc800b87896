// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

class TDateContext;

enum TTextElementType { tenull, tetext, tenumber, tedate };

// A box in PDF points as the PDF library returned it (y grows upward, so Top > Bottom).
struct TPDFRect {
    double Top = 0;
    double Left = 0;
    double Bottom = 0;
    double Right = 0;
};

// One piece of positioned text in page units (points x 4.1666666, origin top-left, y downward,
// right and bottom edges inclusive). Its type follows its value: every assignment re-classifies,
// reading dates in the run's date context; a date written with "/" or an amount written with "."
// tells that context that dots separate no date parts.
class TTextElement {
public:
    // `dates` must outlive the element; elements split from this one share it.
    TTextElement(TDateContext& dates, const QString& aValue);
    TTextElement(TDateContext& dates, const QString& aValue, int aTop, int aLeft, int aHeight,
                 int aWidth);
    virtual ~TTextElement() = default;

    const QString& Value() const { return FValue; }
    void SetValue(const QString& aValue);
    TDateContext& Dates() const { return *FDates; }

    int FYear = 0; // the year for a date text without one; 0: the year to use
    bool FIsArtificial = false;
    int Top = 0;
    int Height = 0;
    int Left = 0;
    int Width = 0;
    TTextElementType ElementType = tenull;
    const TTextElement* HeaderElement = nullptr; // the column title this element falls under
    int LineNumber = 0;
    TPDFRect OriginalRect;

    int Right() const { return Left + Width - 1; }
    int Bottom() const { return Top + Height - 1; }
    int Middle() const { return Top + std::max(Height / 2 - 1, 0); }
    int HMiddle() const { return Left + std::max(Width / 2 - 1, 0); }
    // The two boxes overlap vertically: printed on one row.
    bool SharesRowWith(const TTextElement& other) const
    {
        return other.Top <= Bottom() && other.Bottom() >= Top;
    }
    double AmountValue() const;
    // `yearAssumed`: see TDateContext::ConvertDate.
    double DateValue(bool* yearAssumed = nullptr) const;
    // The day/month order reading the value as DateValue does proves, empty when none.
    QString ProvedDateOrder() const;

    bool CheckIfDate(const QString& s) const;
    static bool CheckIfAmount(const QString& s);

    bool isText() const { return ElementType == tetext; }
    bool isDate() const { return ElementType == tedate; }
    bool isAmount() const
    {
        if (FIsAmount < 0)
            FIsAmount = CheckIfAmount(FValue) ? 1 : 0;
        return FIsAmount == 1;
    }
    bool isWholeNumber() const;
    // The shape of a date that gives none ("02/30/2021", "00/00/0000", "FEB 30", and "02/29/2021",
    // which reads as a date of no day): a date cell that does not read.
    bool isBrokenDate() const;
    // What stands for an amount but does not read as one: a placeholder ("N/A", "--", "$") or
    // digits with decimal marks that make no amount ("1O.25" with a letter O, "5.00.00", "1e3").
    bool isBrokenAmount() const;
    QString ElementTypeAsString() const;
    bool StartsWithDate() const;
    // The longest leading date (amount) that ends before a space within the first 20
    // characters, and the trimmed rest.
    bool ExtractDate(QString& sdate, QString& smemo) const;
    bool ExtractAmount(QString& samount, QString& smemo) const;

    bool FitsElementVertically(const TTextElement& t) const;
    // `memoColumn`: the description title of a table, or nullptr when it has none.
    bool FitsMemoColumn(const TTextElement* memoColumn) const;

private:
    TDateContext* FDates;
    QString FValue;
    // Whether FValue reads as an amount, once asked; the rules of a row ask it of every element
    // ahead of each one.
    mutable signed char FIsAmount = -1;
    mutable signed char FIsBrokenAmount = -1; // likewise for isBrokenAmount
};

using TTextElementComparer = int (*)(const TTextElement* a, const TTextElement* b);

// By Top, then Left.
int TextElementCharComparer(const TTextElement* a, const TTextElement* b);
// By Left only.
int TextElementStrictLeftComparer(const TTextElement* a, const TTextElement* b);
// Column order: top to bottom within one column, columns left to right, with overlapping boxes
// counted as level.
int TextElementColumnComparer(const TTextElement* a, const TTextElement* b);

namespace TextElementSort {
// Merge sort: stable, and safe with the column order, which is not transitive.
template <typename Ptr> void Sort(std::vector<Ptr>& list, TTextElementComparer comparer)
{
    auto less = [comparer](const Ptr& a, const Ptr& b) {
        return comparer(std::to_address(a), std::to_address(b)) < 0;
    };
    std::vector<Ptr> buffer(list.size());
    for (size_t width = 1; width < list.size(); width *= 2) {
        for (size_t lo = 0; lo < list.size(); lo += 2 * width) {
            const size_t mid = std::min(lo + width, list.size());
            const size_t hi = std::min(lo + 2 * width, list.size());
            std::merge(std::make_move_iterator(list.begin() + lo),
                       std::make_move_iterator(list.begin() + mid),
                       std::make_move_iterator(list.begin() + mid),
                       std::make_move_iterator(list.begin() + hi), buffer.begin() + lo, less);
        }
        list.swap(buffer);
    }
}
} // namespace TextElementSort
