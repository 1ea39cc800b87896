// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/HeaderRecognition.h"

#include "pdf/ColumnTitle.h"
#include "pdf/PageWords.h"
#include "pdf/StatementVocabulary.h"
#include "pdf/WordMatch.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

using V = TStatementVocabulary;
using namespace WordMatch;

bool THeaderRecognition::HeaderMatch(const QString& s)
{
    return s.size() < 46 && HasWord(s, V::AllHeaderWords()) && !IsWord(s, V::FalseHeaderStarts());
}

namespace {

bool IsTitleCandidate(const QString& v, TBank bank, const QString& lastheader)
{
    if (StartsWithWord(v, V::HeaderStartWords()))
        return true;
    // "CHECK" alone is a title only in a list of checks or of all activity.
    if (IsWord(v, V::CheckHeaderWords()) && (StartsWithWord(lastheader, V::CheckTitles()) ||
                                             StartsWithWord(lastheader, V::ActivityTitles())))
        return true;
    return IsWord(v, V::BalanceHeaderWords()) && BankProfile(bank).BalanceTitleAlone;
}

// "VALUE" "DATE", "DEBIT" "CREDIT": two words that are titles only together.
bool IsTitlePair(const QString& v, const QString& next)
{
    return (IsWord(v, V::OtherHeaderWords()) && StartsWithWord(next, V::HeaderStartWords())) ||
           (IsWord(v, V::DebitHeaderWords()) && IsWord(next, V::CreditHeaderWords())) ||
           (IsWord(v, V::CreditHeaderWords()) && IsWord(next, V::DebitHeaderWords()));
}

// A title in another language read as its English title. Titles of two or three letters ("Af",
// "Bij") are common words elsewhere: only a title row already started takes them.
QString SureTitle(const QString& v)
{
    const QString plain = TColumnTitle::PlainTitle(v);
    if (plain.isEmpty() || TMatchHelper::PrepareValue(TColumnTitle::WithoutUnit(v)).size() <= 3)
        return v;
    return plain;
}

} // namespace

bool THeaderRecognition::HeaderMatchSure(const TTextElement* t, const TTextElement* tnext,
                                         TBank bank, const QString& lastheader)
{
    if (t->Value().size() > 30)
        return false;
    const QString v = SureTitle(t->Value());
    if (StartsWithWord(v, V::FalseHeaderStarts()))
        return false;
    if (IsTitleCandidate(v, bank, lastheader) && !StartsWithWord(v, V::SectionWords()))
        return !tnext || !tnext->isDate();
    return tnext && !tnext->isDate() && IsTitlePair(v, SureTitle(tnext->Value()));
}

namespace {

QString NoSpaces(const QString& s)
{
    return QString(s).remove(u' ');
}

bool OneOf(const QString& s, std::initializer_list<const char*> texts)
{
    return std::any_of(texts.begin(), texts.end(),
                       [&s](const char* t) { return s == QLatin1String(t); });
}

// Two neighbouring texts in upper case, with and without their spaces.
struct TPair {
    TPair(const TTextElement* a, const TTextElement* b)
        : cur(a->Value().toUpper()), curNS(NoSpaces(cur)), nxt(b->Value().toUpper()),
          nxtNS(NoSpaces(nxt))
    {
    }
    // The order of these members matters: curNS and nxtNS are built from cur and nxt, which must
    // be initialised before them. All four are copies, so a pair goes stale once a title is
    // renamed.
    QString cur, curNS, nxt, nxtNS;

    bool Is(const char* a, std::initializer_list<const char*> b) const
    {
        return cur == QLatin1String(a) && OneOf(nxt, b);
    }
};

// "FROM YOUR ACCOUNT", "CHECK #" and other titles that both title rows print in pieces.
bool CommonJoin(const TPair& p, const TTextElement* a, const TTextElement* b)
{
    // Longer titles come together in rounds: "FROM" "YOUR" gives "FROM YOUR", whose spaceless form
    // then takes "ACCOUNT". For "CHECK" with a number word both must start at the same top, so
    // that a "NO" or "#" from another row is not pulled in.
    return ((p.cur == u"FROM" || p.cur == u"TO") && p.nxt == u"YOUR") ||
           ((p.curNS == u"FROMYOUR" || p.curNS == u"TOYOUR") && p.nxt.startsWith(u"ACCOUNT")) ||
           (p.cur == u"CHECK" &&
            (p.nxt.contains(u"#") || p.nxt.contains(u"NUM") || p.nxt.contains(u"NO")) &&
            b->Top == a->Top) ||
           p.Is("CHECK", {"TRANSACTIONS"}) || p.Is("CHECKING", {"ACCOUNT"}) ||
           (p.curNS == u"CHECKINGACCOUNT" && p.nxt == u"TRANSACTIONS") ||
           p.Is("TRANSACTION", {"DESCRIPTION"}) ||
           (p.curNS == u"MERCHANTNAMEOR" && p.nxtNS == u"TRANSACTIONDESCRIPTION") ||
           p.Is("BALANCE", {"BROUGHT", "FORWARD"}) || p.Is("MONEY", {"OUT", "IN"}) ||
           p.Is("DEBIT", {"AMOUNT"}) || p.Is("CREDIT", {"AMOUNT"}) || p.Is("SERIAL", {"#"}) ||
           p.Is("ESKRIV", {"NING"}) || p.Is("AMOUNT", {"IN"}) || p.Is("TRANSACTIONTYPE", {"ITEM"});
}

// Joins of neighbouring elements on the page, before they become titles.
bool PageJoin(const TPair& p, const TTextElement* e, const TTextElement* n)
{
    // Joined and without spaces, so "DATE OF" "TRANSACTION" and "DATE" "OF TRANSACTION" count
    // alike. Any text before a lone "AND" is joined to it, and the result is tried again with the
    // text that follows.
    const QString both = p.curNS + p.nxtNS;
    return CommonJoin(p, e, n) || (p.cur == u"PAYMENT" && p.nxtNS == u"TYPEANDDETAILS") ||
           p.Is("DATE", {"PROCESSED"}) || p.Is("TRAN", {"DATE"}) ||
           (both.endsWith(u"OFTRANSACTION") && !IsWord(p.curNS, V::OtherHeaderWords())) ||
           OneOf(both, {"DATEOFTRANSACTION", "REFNUMBER", "REFERENCENUMBER"}) ||
           p.Is("TRANSACTION", {"DETAIL"}) || p.Is("AMOUNTIN", {"GBP"}) ||
           p.Is("BOOKED", {"BALANCE"}) || p.Is("FOREIGN", {"SPEND"}) || p.nxt == u"AND" ||
           (p.curNS == u"BOOKEDBALANCE" && p.nxt == u"IN") ||
           OneOf(p.cur + p.nxt, {"PAYMENTTYPEANDDETAILS", "PAYMENTSANDCREDITS"});
}

// Joins of neighbouring titles once the row is sorted into columns.
bool TitleJoin(const TPair& p, const TTextElement* q, const TTextElement* r)
{
    // Here the neighbours come from the sorted header, so pieces that stood apart in the page's
    // order can meet for the first time.
    return CommonJoin(p, q, r) || (p.curNS == u"PAYMENT" && p.nxtNS.startsWith(u"TYPE")) ||
           (p.curNS.startsWith(u"PAYMENTTYPE") &&
            (p.nxtNS.startsWith(u"AND") || p.nxt.startsWith(u"DETAILS"))) ||
           (p.curNS == u"DATEOF" && p.nxt == u"TRANSACTION") ||
           (p.cur == u"DATE" && p.nxt.startsWith(u"POST")) ||
           (p.curNS == u"AMOUNTIN" && p.nxt == u"GBP") || p.Is("BOOKED", {"BALANCE", "AND"}) ||
           (p.curNS == u"DETAILSANDREFERENCE" && p.nxt == u"NUMBER") ||
           p.Is("BOOKEDBALANCE", {"IN"});
}

// "Amount" in any spelling, but not a tax, a number or a debit or credit amount.
bool PlainAmountTitle(const QString& v)
{
    const QString cur = v.toUpper();
    return cur.contains(u"AMOUNT") && !cur.contains(u"TAX") && !cur.contains(u'#') &&
           !HasWord(v, V::DebitCreditWords());
}

bool Below(const TTextElement* e, const TTextElement* above)
{
    return e->Top > above->Bottom();
}

void DotsToSpaces(TTextElement* e)
{
    e->SetValue(QString(e->Value()).replace(u'.', u' '));
}

// Titles stacked over two rows ("Date of" over "transaction"), or centred over each other.
bool Stacked(const TTextElement* q, const TTextElement* r)
{
    // Only the horizontal position is compared; MergeStacked checks the rows. A title at 10 with
    // width 40 has its centre at 30, which lies inside one reaching from 20 to 49. Equal left or
    // right edges count too.
    const int qc = q->Left + q->Width / 2;
    const int rc = r->Left + r->Width / 2;
    return (qc > r->Left && qc < r->Right()) || (rc > q->Left && rc < q->Right()) ||
           q->Left == r->Left || q->Right() == r->Right();
}

// One title row being collected; each step below is one stage of reading it.
class THeaderFinder {
public:
    // Serves one title row: the limit, the last join and the next index start fresh with each
    // finder. The header is the table's own, so each step changes the table at once.
    THeaderFinder(TPage& page, TCompleteTable& table, TBank bank)
        : FPage(page), FTable(table), FHeader(table.Header), FBank(bank),
          FProfile(BankProfile(bank))
    {
    }

    bool Find(int& ifirst, TTextElement* first)
    {
        // Whatever header the table had is gone from here on, even if this row turns out not to be
        // one.
        FHeader.Clear();
        if (HasWord(first->Value(), V::HeaderStartWords()))
            DotsToSpaces(first);
        PageWords::BreakHeader(first, ifirst, FPage);
        FFirst = first;
        FNext = ifirst;
        WalkRow(ifirst);
        // Nothing was collected, so the debit and credit columns kept from an earlier row stay as
        // they are.
        if (FHeader.Texts.empty())
            return false;
        const TTextElement* lastAbove = TitlePartsAbove(ifirst);
        bool result = FTable.HeaderComplete();
        // 14 is 8 | 6, a description and money without a date or balance. A "DETAILS" title that
        // reads as 24 lifts it to 30, past the 25 that HeaderComplete asks for; the map is
        // measured again to find out.
        if (!result && FTable.HeaderMap() == 14 && lastAbove && lastAbove->isDate()) {
            // Dates printed above a row of amounts: the text between them is the description.
            FHeader.AddText(FTable.CreateElement(QStringLiteral("DETAILS"),
                                                 FHeader.Texts.back()->Top, lastAbove->Left,
                                                 lastAbove->Height, lastAbove->Width));
            result = FTable.HeaderComplete();
        }
        if (!result && FTable.skip)
            result = true;
        if (!result) {
            Reject();
            return false;
        }
        // The later steps look at left and right neighbours, so the titles must be in column order
        // first. Numbering comes last because the renaming before it can give two columns the same
        // name.
        TextElementSort::Sort(FHeader.Texts, TextElementColumnComparer);
        JoinAndRenameTitles();
        AddMissingDescription();
        NameMoneyColumns();
        NumberRepeatedTitles();
        // The caller goes on after the last title taken; a rejected row does not get this far.
        ifirst = FNext;
        if (FHeader.HasText(QStringLiteral("DUE DATE"), -1))
            FTable.skip = true;
        return result;
    }

private:
    TTextElement* At(int i) const
    {
        // Gives nullptr beyond either end of the page, so callers can ask for neighbours such as i
        // - 1 or i + 2 without a range check of their own.
        return i >= 0 && i < int(FPage.Texts.size()) ? FPage.Texts[i].get() : nullptr;
    }

    // ---- The title row on the page ----

    void WalkRow(int ifirst)
    {
        // The size is read anew each round because joins shrink the list. After a join i stays, so
        // the longer text meets its new neighbour. The last text on the page is seen only as a
        // neighbour.
        for (int i = ifirst; i < int(FPage.Texts.size()) - 1;) {
            TTextElement* e = At(i);
            if (RowEndsAtSection(i))
                return;
            // A text joined from split words is not split again.
            if (e->Value() != FJoined) {
                if (e->isText() && e->Value().contains(u'.') && !HasDigit(e->Value()))
                    DotsToSpaces(e);
                PageWords::BreakHeader(e, i, FPage);
            }
            WidenOverAccents(i);
            if (At(i + 1) && JoinOnPage(i))
                continue;
            const TStep step = TakeTitle(i);
            if (step == TStep::End)
                return;
            if (step == TStep::Again)
                continue;
            ++i;
        }
    }

    // Next moves to the following text, Again reads the same index once more because a join
    // changed it, End closes the row.
    enum class TStep { Next, Again, End };

    // A section title below the row, or alone on its row, ends it.
    bool RowEndsAtSection(int i) const
    {
        const TTextElement* e = At(i);
        const QString& v = e->Value();
        if (!StartsWithWord(v, V::SectionWords()))
            return false;
        const TTextElement* prev = At(i - 1);
        // A section word that also starts a debit or credit title may be a column here, so it can
        // end the row only if it stands below the text before it.
        const bool ends = (prev && Below(e, prev)) || (IsWord(v, V::SectionWords()) &&
                                                       !StartsWithWord(v, V::DebitHeaderWords()) &&
                                                       !StartsWithWord(v, V::CreditHeaderWords()));
        if (!ends)
            return false;
        // With another text beside it the word may still be a title, so the row goes on.
        const TTextElement* n = At(i + 1);
        if (!n || !n->SharesRowWith(*e))
            return true;
        // "TRANSACTIONS CONTINUED" with the table below it.
        const TTextElement* after = At(i + 2);
        return n->Value().toUpper().contains(u"CONTINUED") && after && Below(after, e);
    }

    // A piece starting with an accented capital the PDF put in a box of its own.
    void WidenOverAccents(int i)
    {
        TTextElement* e = At(i);
        const TTextElement* n = At(i + 1);
        // Codes above 200 begin at É (201). The box counts only if it reaches further right than
        // the piece before it, which then takes over its right edge but not its text.
        if (!n || n->Value().isEmpty() || n->Value()[0].unicode() <= 200 ||
            n->Right() <= e->Right())
            return;
        e->Width = n->Right() - e->Left + 1;
        FPage.Texts.erase(FPage.Texts.begin() + i + 1);
    }

    void Join(int i, bool growHeight)
    {
        TTextElement* e = At(i);
        const TTextElement* n = At(i + 1);
        // What is needed from n is read before the erase, which takes it off the page. With a left
        // edge of 40 and n ending at 119 the width becomes 80.
        e->SetValue(e->Value() + u' ' + n->Value());
        e->Width = n->Right() - e->Left + 1;
        if (growHeight)
            e->Height = std::max(e->Bottom(), n->Bottom()) - e->Top + 1;
        FPage.Texts.erase(FPage.Texts.begin() + i + 1);
        FJoined = e->Value();
    }

    bool JoinOnPage(int i)
    {
        const TTextElement* e = At(i);
        const TTextElement* n = At(i + 1);
        const TPair p(e, n);
        // Known pairs may stand on two rows, so the height grows to cover both. Words put together
        // only by the vocabulary must start within one unit of the same top.
        if (PageJoin(p, e, n)) {
            Join(i, true);
        } else if (IsWord(p.cur + p.nxt, V::HeaderStartWords()) && std::abs(e->Top - n->Top) < 2) {
            // "TRANS" "DATE": one title split into words.
            Join(i, false);
        } else {
            return false;
        }
        return true;
    }

    // Bank-specific and spelling variants of titles.
    TStep RenameOnPage(int i)
    {
        TTextElement* e = At(i);
        const TTextElement* n = At(i + 1);
        const QString cur = e->Value().toUpper();
        const QString nxt = n ? n->Value().toUpper() : QString();
        if (FProfile.ActivityDescriptionTitle && cur == u"ACTIVITY") {
            if (nxt == u"DESCRIPTION") {
                Join(i, true);
                return TStep::Again;
            }
            if (nxt.contains(u"AMOUNT"))
                e->SetValue(QStringLiteral("DESCRIPTION"));
        }
        const QString curNS = NoSpaces(e->Value().toUpper());
        if (curNS == u"TRANSACTIONDETAIL" || curNS == u"TRANSACTIONTYPEITEM")
            e->SetValue(QStringLiteral("DESCRIPTION"));
        else if (curNS == u"DEBITCREDIT")
            e->SetValue(QStringLiteral("Amount"));
        return TStep::Next;
    }

    bool IsCandidate(const TTextElement* e, const TTextElement* n) const
    {
        if (!e->isText())
            return false;
        // The first text starts the row and needs no proof. Later ones qualify by standing on the
        // header's row, by a sure match, or as a known money word. AddTitle still decides whether
        // a candidate becomes a title.
        if (e == FFirst || (!FHeader.Texts.empty() && FHeader.FitsHorizontally(*e)))
            return true;
        if (n && THeaderRecognition::HeaderMatchSure(e, n, FBank, FTable.HeaderText))
            return true;
        const QString& v = e->Value();
        return OneOf(v.toUpper(), {"INTEREST", "GBP", "USD", "CAD", "EUR"}) ||
               StartsWithWord(v, V::DebitHeaderWords()) ||
               StartsWithWord(v, V::CreditHeaderWords());
    }

    TStep TakeTitle(int i)
    {
        TTextElement* e = At(i);
        if (FProfile.RewardPointsBesideTitles && e->Value().contains(QStringLiteral("point")))
            return TStep::Next;
        if (RenameOnPage(i) == TStep::Again)
            return TStep::Again;
        const TTextElement* n = At(i + 1);
        if (!IsCandidate(e, n))
            return EndsAtNonTitle(e, n) ? TStep::End : TStep::Next;
        NamePlainTitle(e);
        AddTitle(e, i);
        const QString cur = e->Value().toUpper();
        const bool lastColumn =
            FProfile.TitleRowEndsWhenComplete || IsWord(cur, V::BalanceHeaderWords());
        if (FTable.HeaderMap() == 31 && lastColumn &&
            !(n && StartsWithWord(n->Value(), V::DateStartWords())))
            return TStep::End;
        return TStep::Next;
    }

    // A title in another language takes the English title of its role; a value date beside a
    // date is the posting date, and alone the date.
    void NamePlainTitle(TTextElement* e) const
    {
        QString plain = TColumnTitle::PlainTitle(e->Value());
        const bool dated = std::any_of(FHeader.Texts.begin(), FHeader.Texts.end(), [](auto* t) {
            return TColumnTitle::Of(t->Value()).dateColumn;
        });
        if (plain == u"VALUE DATE")
            plain = dated ? QStringLiteral("EFF DATE") : QStringLiteral("DATE POSTED");
        if (!plain.isEmpty())
            e->SetValue(plain);
    }

    void AddTitle(TTextElement* e, int i)
    {
        const QString& v = e->Value();
        // An amount title sets the limit to its right edge and passes the test itself, since it
        // starts left of it. Before that, a text that is no title sets the limit at its own left
        // edge, until an amount title moves it.
        if (FProfile.NotesRightOfAmountTitle) {
            if (StartsWithWord(v, V::AmountHeaderWords()))
                FLimit = e->Right();
            if (FLimit == 0 && !THeaderRecognition::HeaderMatch(v))
                FLimit = e->Left;
        }
        if (!THeaderRecognition::HeaderMatch(v) || (FLimit != 0 && e->Left >= FLimit))
            return;
        if (PlainAmountTitle(v))
            e->SetValue(QStringLiteral("AMOUNT"));
        // A title that starts within this text's width holds the column already, unless it reads
        // the same or this is its second row. For a text from 100 to 180, a different title at 120
        // keeps it out.
        const bool taken = std::any_of(FHeader.Texts.begin(), FHeader.Texts.end(), [e](auto* t) {
            return t->Left >= e->Left && t->Left <= e->Right() && t->Value() != e->Value() &&
                   !SecondRowOf(e, t);
        });
        if (!taken)
            FHeader.AddText(e);
        // Moves on even when the column was taken, so the rows of the table do not start with this
        // title.
        FNext = i + 1;
    }

    // "Transaction" over "date", "Posting" over "date": a date word on the row right under a
    // title is that title's second row, which the merge of stacked titles joins to it.
    static bool SecondRowOf(const TTextElement* e, const TTextElement* title)
    {
        // For a title at top 100 with height 10, a date word of the same height counts from top
        // 106 to 118: more than half a title lower, and less than its own height below the bottom
        // at 109.
        return IsWord(e->Value(), V::DatePartWords()) && e->Top - title->Top > title->Height / 2 &&
               e->Top - title->Bottom() < e->Height;
    }

    bool EndsAtNonTitle(const TTextElement* e, const TTextElement* n) const
    {
        const bool lower = !FHeader.Texts.empty() && e->Top > FHeader.Bottom;
        const bool titleAhead = StartsWithWord(e->Value(), V::HeaderStartWords()) ||
                                (n && StartsWithWord(n->Value(), V::HeaderStartWords()));
        // No title row holds a date: beside one, the titles are a label and its value
        // ("Payment due date  Feb 26, 2020" in a summary box), and a title row further down
        // is another row.
        return ((lower || !e->isText()) && !titleAhead) || (!FHeader.Texts.empty() && e->isDate());
    }

    // ---- Around the row ----

    // "POSTING" printed above "DATE": the word above goes in front of the title under it.
    const TTextElement* TitlePartsAbove(int ifirst)
    {
        // The walk runs backwards through the page, so words put in front of one title one by one
        // keep their reading order.
        const TTextElement* last = nullptr;
        for (int j = ifirst - 1; j >= 0; --j) {
            TTextElement* a = At(j);
            // Set before the stop tests, so the result can be the text that ended the walk; Find
            // looks at it for a date. It stays nullptr when the row is first on the page.
            last = a;
            // The gap must be smaller than the word is high: with the header's top at 100 and a
            // word 10 high, a bottom at 95 is close enough and one at 88 is not.
            if (a->Bottom() >= FHeader.Top || FHeader.Top - a->Bottom() >= a->Height ||
                StartsWithWord(a->Value(), V::SectionWords()))
                break;
            if (!IsWord(a->Value(), V::DatePartWords()))
                continue;
            auto under =
                std::find_if(FHeader.Texts.begin(), FHeader.Texts.end(),
                             [a](const TTextElement* t) { return a->FitsElementVertically(*t); });
            if (under != FHeader.Texts.end())
                (*under)->SetValue(a->Value() + u' ' + (*under)->Value());
            else
                FHeader.AddText(a);
        }
        return last;
    }

    // Keeps copies of the debit and credit titles, so a made-up header can use their columns.
    void Reject()
    {
        // Real copies, because the header only points to its titles and is cleared right after. A
        // title not found stores nullptr over an older copy, and ArtificialHeader uses the columns
        // only when both exist.
        auto firstExactly = [this](const TKeywordList& words) -> std::unique_ptr<TTextElement> {
            for (size_t k = 0; k + 1 < FHeader.Texts.size(); ++k) {
                const TTextElement* t = FHeader.Texts[k];
                if (IsWord(t->Value(), words))
                    return std::make_unique<TTextElement>(t->Dates(), t->Value(), t->Top, t->Left,
                                                          t->Height, t->Width);
            }
            return nullptr;
        };
        FTable.CreditColumn = firstExactly(V::CreditHeaderWords());
        FTable.DebitColumn = firstExactly(V::DebitHeaderWords());
        FHeader.Clear();
    }

    // ---- The sorted titles ----

    void JoinAndRenameTitles()
    {
        std::vector<TTextElement*>& titles = FHeader.Texts;
        // After a merge k stays, so the grown title is tried with its next neighbour. Renaming
        // comes before stacking, because the test for two descriptions side by side reads the new
        // names.
        for (size_t k = 0; k + 1 < titles.size();) {
            TTextElement* p = k > 0 ? titles[k - 1] : nullptr;
            TTextElement* q = titles[k];
            TTextElement* r = titles[k + 1];
            if (TitleJoin(TPair(q, r), q, r)) {
                MergeTitles(k, false);
                const QString joinedNS = NoSpaces(q->Value().toUpper());
                if (joinedNS == u"TRANSACTIONDETAIL" || joinedNS == u"TRANSACTIONTYPEITEM")
                    q->SetValue(QStringLiteral("DESCRIPTION"));
                continue;
            }
            RenameTitles(p, q, r);
            if (MergeStacked(k))
                continue;
            ++k;
        }
    }

    // q takes r's text and reaches r's right edge (side by side) or bottom; r leaves the header.
    void MergeTitles(size_t k, bool emptyRight)
    {
        // Pieces of one title widen q and leave r's text alone. With emptyRight, for stacked
        // titles and double descriptions, q keeps its own width and r's text is emptied.
        TTextElement* q = FHeader.Texts[k];
        TTextElement* r = FHeader.Texts[k + 1];
        q->SetValue(q->Value() + u' ' + r->Value());
        if (!emptyRight)
            q->Width = std::max(q->Right(), r->Right()) - q->Left + 1;
        q->Height = std::max(q->Bottom(), r->Bottom()) - q->Top + 1;
        if (emptyRight)
            r->SetValue(QString());
        FHeader.Texts.erase(FHeader.Texts.begin() + k + 1);
    }

    static void RenameTitles(const TTextElement* p, TTextElement* q, TTextElement* r)
    {
        const auto set = [](TTextElement* t, const char* text) {
            t->SetValue(QString::fromLatin1(text));
        };
        // The pair holds copies of the texts, so it is rebuilt after renames; the later tests
        // build on the new names.
        TPair s(q, r);
        // "Date" "Transaction" "Amount": the transaction column holds the description.
        if (p && StartsWithWord(p->Value(), V::DateStartWords()) &&
            (OneOf(s.cur, {"TRANSACTION", "TRANSACTION DETAILS"}) ||
             s.curNS.startsWith(u"PAYMENTTYPE")) &&
            StartsWithWord(r->Value(), V::ColumnWords()))
            set(q, "DESCRIPTION");
        if (OneOf(s.cur, {"PAYMENTS", "DEBITS"}) && OneOf(s.nxt, {"RECEIPTS", "CREDITS"})) {
            set(q, "MONEY OUT");
            set(r, "MONEY IN");
        }
        s = TPair(q, r);
        if (s.cur.contains(u"DESCRIPTION") && !s.cur.contains(u'#'))
            set(q, "DESCRIPTION");
        if (PlainAmountTitle(q->Value()))
            set(q, "AMOUNT");
        s = TPair(q, r);
        const auto outThenIn = [](const TPair& x) {
            return (OneOf(x.curNS,
                          {"CHEQUESDEBITS", "CHECKSDEBITS", "FROMYOURACCOUNT", "DEBITS"}) &&
                    OneOf(x.nxtNS, {"DEPOSITSCREDITS", "TOYOURACCOUNT", "CREDITS"})) ||
                   (x.cur.contains(u"DEBIT") && x.nxt.contains(u"CREDIT"));
        };
        // Both orders are tried, so "CREDITS" "DEBITS" ends as "MONEY IN" "MONEY OUT".
        if (outThenIn(s)) {
            set(q, "MONEY OUT");
            set(r, "MONEY IN");
        } else if (outThenIn(TPair(r, q))) {
            set(r, "MONEY OUT");
            set(q, "MONEY IN");
        }
        s = TPair(q, r);
        if (s.cur.contains(u"CHARGE") && s.nxt.contains(u"DEBIT"))
            set(q, "FEE");
    }

    bool MergeStacked(size_t k)
    {
        const TTextElement* q = FHeader.Texts[k];
        const TTextElement* r = FHeader.Texts[k + 1];
        if (Stacked(q, r)) {
            // Titles that overlap on one row are separate columns. With top 100 and height 10, a
            // title at 105 is on the same row and one at 106 is stacked.
            if (std::abs(q->Top - r->Top) <= q->Height / 2)
                return false;
            MergeTitles(k, true);
            return true;
        }
        // "Transaction" "Description" side by side: one description column.
        const auto descriptionOnly = [](const TTextElement* t) {
            return StartsWithWord(t->Value(), V::DescriptionHeaderWords()) &&
                   !HasWord(t->Value(), V::DateAmountWords());
        };
        if (descriptionOnly(q) && descriptionOnly(r) && q->Right() < r->Left) {
            MergeTitles(k, true);
            return true;
        }
        return false;
    }

    void AddMissingDescription()
    {
        // Bit 8 is the description. A row accepted only because the table is skipped may lack it,
        // and a single title is left as it is.
        if ((FTable.HeaderMap() & 8) || FHeader.Texts.size() < 2)
            return;
        const TTextElement* first = FHeader.Texts.front();
        TTextElement* description =
            FTable.CreateElement(QStringLiteral("Description"), first->Top, first->Right() + 1,
                                 first->Height, first->Width);
        FHeader.Texts.insert(FHeader.Texts.begin() + 1, description);
        TextElementSort::Sort(FHeader.Texts, TextElementColumnComparer);
    }

    void NameMoneyColumns()
    {
        std::vector<TTextElement*>& titles = FHeader.Texts;
        TTextElement* credit = nullptr;
        TTextElement* debit = nullptr;
        TTextElement* amount = nullptr;
        for (size_t k = 0; k < titles.size(); ++k) {
            TTextElement* s = titles[k];
            const TTextElement* n = k + 1 < titles.size() ? titles[k + 1] : nullptr;
            const QString sNS = NoSpaces(s->Value().toUpper());
            if (sNS == u"MONEYINMONEYOUT" || sNS == u"MONEYOUTMONEYIN")
                s->SetValue(QStringLiteral("AMOUNT"));
            // The title to the right is renamed here too, so the next round already reads it as
            // "MONEY IN".
            if ((sNS == u"CHEQUESDEBITS" || sNS == u"CHECKSDEBITS") && n &&
                NoSpaces(n->Value().toUpper()) == u"DEPOSITSCREDITS") {
                s->SetValue(QStringLiteral("MONEY OUT"));
                titles[k + 1]->SetValue(QStringLiteral("MONEY IN"));
            }
            if (!credit && IsWord(s->Value(), V::CreditHeaderWords()))
                credit = s;
            else if (!debit && IsWord(s->Value(), V::DebitHeaderWords()))
                debit = s;
            else if (!amount && IsWord(s->Value(), V::AmountHeaderWords()))
                amount = s;
            // "Date Description" over one column: a date column, named apart from others.
            if (StartsWithWord(s->Value(), V::DateColumnWords()) &&
                HasWord(s->Value(), V::DescriptionHeaderWords()))
                s->SetValue(QStringLiteral("DATE #") + QString::number(s->Left));
        }
        // "Payments" beside a plain "Amount" column is a note, not a money column.
        if (credit && amount && !debit)
            credit->SetValue(QStringLiteral("NOISE"));
    }

    // "AMOUNT" ... "AMOUNT" becomes "AMOUNT" ... "AMOUNT #4", so each column has its own name.
    void NumberRepeatedTitles()
    {
        // The index goes into the name: three "AMOUNT" titles at 2, 3 and 4 become "AMOUNT",
        // "AMOUNT #3" and "AMOUNT #4", and the leftmost keeps the plain name.
        for (int k = int(FHeader.Texts.size()) - 1; k >= 1; --k) {
            TTextElement* t = FHeader.Texts[k];
            if (FHeader.HasText(t->Value(), k - 1))
                t->SetValue(t->Value() + QStringLiteral(" #") + QString::number(k));
        }
    }

    TPage& FPage;
    TCompleteTable& FTable;
    TLine& FHeader;
    const TBank FBank;
    const TBankProfile& FProfile;
    const TTextElement* FFirst = nullptr;
    int FNext = 0;   // the index after the last title taken
    int FLimit = 0;  // titles must start left of it (NotesRightOfAmountTitle)
    QString FJoined; // the text of the last join
};

} // namespace

// Needs ifirst to be the index of first on the page. On success it is moved past the titles. On
// failure the header is left empty, while the splits, joins and renames already done on the page
// remain.
bool THeaderRecognition::FindHeader(TPage& page, TCompleteTable& table, int& ifirst,
                                    TTextElement* first, TBank bank)
{
    return THeaderFinder(page, table, bank).Find(ifirst, first);
}
