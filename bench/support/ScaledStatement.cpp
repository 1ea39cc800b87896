// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ScaledStatement.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>

namespace {

using PdfGenerator::TPage;
using PdfGenerator::TText;
using StatementCorpus::TExpectedTransaction;

constexpr double kSameLine = 1.0;  // texts this close in height share a line
constexpr double kTopBand = 64;    // the letterhead above it is printed on every page
constexpr double kFooterZone = 62; // page footers lie this close to the bottom edge
constexpr double kFooterGap = 6;   // kept free above the page footers

// How rows print dates; longer forms first, so that "MM/dd" is not found inside "MM/dd/yyyy".
const QString kDateFormats[] = {
    QStringLiteral("MM/dd/yyyy"),  QStringLiteral("dd.MM.yyyy"),   QStringLiteral("yyyy-MM-dd"),
    QStringLiteral("dd MMM yyyy"), QStringLiteral("MMM dd, yyyy"), QStringLiteral("MM/dd/yy"),
    QStringLiteral("dd MMM yy"),   QStringLiteral("MMM dd"),       QStringLiteral("dd MMM"),
    QStringLiteral("MM/dd"),       QStringLiteral("dd/MM"),        QStringLiteral("MM-dd"),
    QStringLiteral("dd.MM."),      QStringLiteral("M/d/yyyy"),     QStringLiteral("M/d")};
// A posting or value date printed beside the transaction date lies a few days from it.
constexpr int kDateOffsets[] = {0, 1, -1, 2, -2, 3, -3};

double Height(const TText& text)
{
    return text.size * 1.2;
}

// The texts of a page by line, top to bottom.
struct TTextLine {
    double y = 0;
    std::vector<size_t> texts; // indexes into the page's texts
};

std::vector<TTextLine> LinesOf(const TPage& page)
{
    std::vector<size_t> order(page.texts.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return page.texts[a].y < page.texts[b].y; });
    std::vector<TTextLine> lines;
    for (const size_t i : order) {
        if (lines.empty() || page.texts[i].y - lines.back().y > kSameLine)
            lines.push_back({page.texts[i].y, {}});
        lines.back().texts.push_back(i);
    }
    return lines;
}

bool IsCheckOnly(const TExpectedTransaction& t)
{
    return !t.checkNum.isEmpty() && t.memo == QStringLiteral("Check #") + t.checkNum;
}

// A text that starts with the check number: "1044", "1044 *".
bool StartsWithCheck(const QString& text, const QString& check)
{
    return text.startsWith(check) && (text.size() == check.size() || !text[check.size()].isDigit());
}

// Whether the transaction's row starts at this text: its description's first printed line, or
// the number of a check listed without one.
bool StartsRow(const QString& text, const TExpectedTransaction& t)
{
    if (text.isEmpty())
        return false;
    if (IsCheckOnly(t))
        return StartsWithCheck(text, t.checkNum);
    return t.memo == text || t.memo.startsWith(text + u' ');
}

// A printed amount: "1,234.56", "-$525.00", "600.00 CR", "1.234,56 EUR", "1 234,56", "60.00-".
struct TFigure {
    QString prefix; // signs and currency
    QChar thousands;
    QChar decimal;
    qint64 cents = 0; // as printed, without sign
    QString suffix;
};

std::optional<TFigure> ParseFigure(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral(
        "^([-+$£€ ]*)(\\d{1,3}(?:[., \\x{00A0}]\\d{3})*[.,]\\d{2})(\\s*[A-Za-z]*[-+]?)$"));
    const QRegularExpressionMatch match = figure.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString number = match.captured(2);
    TFigure f;
    f.prefix = match.captured(1);
    f.decimal = number[number.size() - 3];
    // The separator printed before the last three digits, else the one that goes with the
    // decimal mark.
    f.thousands = number.size() > 6 ? number[number.size() - 7] : f.decimal == u',' ? u'.' : u',';
    for (const QChar c : number) {
        if (c.isDigit())
            f.cents = f.cents * 10 + c.digitValue();
    }
    f.suffix = match.captured(3);
    return f;
}

QString FormatFigure(const TFigure& style, qint64 cents)
{
    QString whole = QString::number(std::llabs(cents) / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, style.thousands);
    return whole + style.decimal +
           QStringLiteral("%1").arg(int(std::llabs(cents) % 100), 2, 10, QChar(u'0'));
}

// What a text of a row line shows of its transaction, and how to print a new value there.
struct TField {
    enum TKind { Amount, Balance, Date, Check };
    TKind kind = Amount;
    size_t text = 0;
    size_t slot = 0; // which of the line's transactions
    TFigure figure;
    QString format; // of a date
    int offset = 0; // days from the transaction date
    qsizetype at = 0;
    qsizetype length = 0;
};

std::optional<TField> DateField(const QString& text, const QDate& date)
{
    for (const int offset : kDateOffsets) {
        for (const QString& format : kDateFormats) {
            const QString printed = date.addDays(offset).toString(format);
            const qsizetype at = text.indexOf(printed, 0, Qt::CaseInsensitive);
            if (at >= 0) {
                TField field;
                field.kind = TField::Date;
                field.format = format;
                field.offset = offset;
                field.at = at;
                field.length = printed.size();
                return field;
            }
        }
    }
    return std::nullopt;
}

// One printed transaction row with the lines its description wraps onto. Checks listed side by
// side put several transactions on one line.
struct TBlock {
    size_t firstLine = 0;
    size_t lastLine = 0;
    std::vector<size_t> transactions; // indexes into the expected transactions, left to right
    std::vector<TField> fields;       // on its first line; every other text prints as it is
    double height = 0;                // from its first line to the next row's
    double depth = 0;                 // from its first line to the foot of its last
};

// Rows printed one under the other, nothing between them.
struct TRun {
    std::vector<TBlock> blocks;
    double pitch = 0; // the smallest row height
    double Top(const std::vector<TTextLine>& lines) const { return lines[blocks[0].firstLine].y; }
    double End(const std::vector<TTextLine>& lines) const
    {
        return lines[blocks.back().firstLine].y + blocks.back().height;
    }
    size_t Slots() const
    {
        size_t slotCount = 0;
        for (const TBlock& b : blocks)
            slotCount += b.transactions.size();
        return slotCount;
    }
};

struct TPageRows {
    std::vector<TTextLine> lines;
    std::vector<char> rowLine; // per line: whether it belongs to a row
    std::vector<TRun> runs;
};

// A row repeated at a new height with new values.
struct TPlacement {
    size_t page = 0; // of the template
    size_t run = 0;
    size_t block = 0;
    double y = 0;
    struct TValues {
        QDate date;
        qint64 cents = 0;
        qint64 balance = 0;
        QString check;
    };
    std::vector<TValues> values; // per transaction of the row
};

// Texts of a template page copied at a shift, or one placed row.
struct TPiece {
    std::vector<size_t> texts;
    double dy = 0;
    int placement = -1;
};

struct TPagePlan {
    size_t source = 0; // the template page
    std::vector<TPiece> pieces;
};

class TScaler {
public:
    explicit TScaler(const StatementCorpus::TStatement& statement) : m_statement(statement) {}

    TScaledStatement Scale(int pageCount);

private:
    bool FindRows();
    void BuildRuns(size_t page, const std::vector<std::pair<size_t, size_t>>& anchors);
    void Classify(size_t page, TBlock& block, const std::vector<size_t>& anchors);

    // Rows of the run, cycling through its template rows from `cycle` on, from `y` down while
    // they fit above `limit` with `after` more below them; the y under the last.
    double Fill(size_t page, size_t run, size_t& cycle, double y, double limit, double after,
                TPagePlan& plan);
    double FooterTop(size_t page) const { return Page(page).height - kFooterZone; }
    const TPage& Page(size_t page) const { return m_statement.pages[page]; }
    // The texts of lines [from, to) of a page, the rows among them included or not.
    std::vector<size_t> Texts(size_t page, size_t from, size_t to) const;
    // The foot of the lowest of the lines [from, to) above the footer zone; `floor` when none.
    double Foot(size_t page, size_t from, size_t to, double floor) const;
    size_t FooterLine(size_t page) const;

    void PlanPage(size_t page);
    void PlanLongRun(size_t page, size_t run, int continuationPages);
    void AssignValues();
    void Render(const TPagePlan& plan, TPage& out) const;
    void NumberPages(std::vector<TPage>& pages) const;

    const StatementCorpus::TStatement& m_statement;
    std::vector<TPageRows> m_rows; // per template page
    std::vector<TPlacement> m_placements;
    std::vector<TPagePlan> m_plans;
};

std::vector<size_t> TScaler::Texts(size_t page, size_t from, size_t to) const
{
    std::vector<size_t> texts;
    for (size_t l = from; l < to; ++l)
        texts.insert(texts.end(), m_rows[page].lines[l].texts.begin(),
                     m_rows[page].lines[l].texts.end());
    return texts;
}

size_t TScaler::FooterLine(size_t page) const
{
    const std::vector<TTextLine>& lines = m_rows[page].lines;
    size_t l = lines.size();
    while (l > 0 && lines[l - 1].y >= FooterTop(page))
        --l;
    return l;
}

double TScaler::Foot(size_t page, size_t from, size_t to, double floor) const
{
    for (const size_t i : Texts(page, from, std::min(to, FooterLine(page))))
        floor = std::max(floor, Page(page).texts[i].y + Height(Page(page).texts[i]));
    return floor;
}

bool TScaler::FindRows()
{
    std::vector<std::vector<char>> used;
    for (const TPage& page : m_statement.pages)
        used.emplace_back(page.texts.size(), 0);
    // Per page: (text, transaction) of each row found.
    std::vector<std::vector<std::pair<size_t, size_t>>> anchors(m_statement.pages.size());
    bool any = false;
    for (size_t t = 0; t < m_statement.expected.size(); ++t) {
        bool found = false;
        for (size_t p = 0; p < m_statement.pages.size() && !found; ++p) {
            const TPage& page = Page(p);
            for (size_t i = 0; i < page.texts.size() && !found; ++i) {
                if (!used[p][i] && StartsRow(page.texts[i].text, m_statement.expected[t])) {
                    used[p][i] = 1;
                    anchors[p].push_back({i, t});
                    found = any = true;
                }
            }
        }
    }
    for (size_t p = 0; p < m_statement.pages.size(); ++p)
        BuildRuns(p, anchors[p]);
    return any;
}

void TScaler::BuildRuns(size_t page, const std::vector<std::pair<size_t, size_t>>& anchors)
{
    TPageRows& rows = m_rows.emplace_back();
    rows.lines = LinesOf(Page(page));
    rows.rowLine.assign(rows.lines.size(), 0);
    std::vector<size_t> lineOf(Page(page).texts.size());
    for (size_t l = 0; l < rows.lines.size(); ++l)
        for (const size_t i : rows.lines[l].texts)
            lineOf[i] = l;

    // Rows by line, each line's transactions left to right.
    std::vector<std::vector<size_t>> anchorsOnLine(rows.lines.size());
    for (const auto& [text, transaction] : anchors)
        anchorsOnLine[lineOf[text]].push_back(text);
    std::vector<TBlock> blocks;
    for (size_t l = 0; l < rows.lines.size(); ++l) {
        std::vector<size_t>& onLine = anchorsOnLine[l];
        if (onLine.empty())
            continue;
        std::sort(onLine.begin(), onLine.end(), [&](size_t a, size_t b) {
            return Page(page).texts[a].x < Page(page).texts[b].x;
        });
        TBlock block;
        block.firstLine = block.lastLine = l;
        for (const size_t text : onLine) {
            for (const auto& [a, transaction] : anchors) {
                if (a == text)
                    block.transactions.push_back(transaction);
            }
        }
        rows.rowLine[l] = 1;
        blocks.push_back(block);
    }
    // A description wraps onto the lines below its first, at the same left edge.
    for (size_t b = 0; b < blocks.size(); ++b) {
        TBlock& block = blocks[b];
        const std::vector<size_t>& onLine = anchorsOnLine[block.firstLine];
        const auto continues = [&](size_t i) {
            const TText& text = Page(page).texts[i];
            for (size_t s = 0; s < onLine.size(); ++s) {
                const TExpectedTransaction& t = m_statement.expected[block.transactions[s]];
                if (std::abs(Page(page).texts[onLine[s]].x - text.x) <= kSameLine &&
                    !text.text.isEmpty() && t.memo.contains(u' ' + text.text))
                    return true;
            }
            return false;
        };
        while (block.lastLine + 1 < rows.lines.size() && !rows.rowLine[block.lastLine + 1] &&
               std::all_of(rows.lines[block.lastLine + 1].texts.begin(),
                           rows.lines[block.lastLine + 1].texts.end(), continues)) {
            ++block.lastLine;
            rows.rowLine[block.lastLine] = 1;
        }
        Classify(page, block, onLine);
    }
    // Runs of adjacent rows; a row is as high as the distance to the next, the last of a run as
    // deep as its text and the run's smallest gap below a row.
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (rows.runs.empty() || rows.runs.back().blocks.back().lastLine + 1 != blocks[b].firstLine)
            rows.runs.emplace_back();
        rows.runs.back().blocks.push_back(blocks[b]);
    }
    for (TRun& run : rows.runs) {
        double gap = 0;
        for (size_t b = 0; b < run.blocks.size(); ++b) {
            TBlock& block = run.blocks[b];
            const TTextLine& last = rows.lines[block.lastLine];
            double textHeight = 0;
            for (const size_t i : last.texts)
                textHeight = std::max(textHeight, Height(Page(page).texts[i]));
            block.depth = last.y - rows.lines[block.firstLine].y + textHeight;
            if (b + 1 < run.blocks.size()) {
                const double next = rows.lines[run.blocks[b + 1].firstLine].y;
                block.height = next - rows.lines[block.firstLine].y;
                gap = gap == 0 ? next - last.y : std::min(gap, next - last.y);
            }
        }
        TBlock& last = run.blocks.back();
        const double lastLine = rows.lines[last.lastLine].y - rows.lines[last.firstLine].y;
        last.height = lastLine + (gap > 0 ? gap : 1.25 * (last.depth - lastLine));
        run.pitch = run.blocks[0].height;
        for (const TBlock& block : run.blocks)
            run.pitch = std::min(run.pitch, block.height);
    }
}

void TScaler::Classify(size_t page, TBlock& block, const std::vector<size_t>& anchors)
{
    const TPage& p = Page(page);
    for (const size_t i : m_rows[page].lines[block.firstLine].texts) {
        const TText& text = p.texts[i];
        // The transaction of the nearest row start on the left, else of the first.
        size_t slot = 0;
        for (size_t s = 0; s < anchors.size(); ++s) {
            if (p.texts[anchors[s]].x <= text.x + 0.5)
                slot = s;
        }
        const TExpectedTransaction& t = m_statement.expected[block.transactions[slot]];
        std::optional<TField> field;
        if (const std::optional<TFigure> figure = ParseFigure(text.text)) {
            field = TField{};
            field->kind = figure->cents == std::llabs(t.cents) ? TField::Amount : TField::Balance;
            field->figure = *figure;
        } else if (!t.checkNum.isEmpty() && StartsWithCheck(text.text, t.checkNum) &&
                   (IsCheckOnly(t) ||
                    std::find(anchors.begin(), anchors.end(), i) == anchors.end())) {
            field = TField{};
            field->kind = TField::Check;
            field->length = t.checkNum.size();
        } else if (std::find(anchors.begin(), anchors.end(), i) == anchors.end()) {
            field = DateField(text.text, t.date);
        }
        if (field) {
            field->text = i;
            field->slot = slot;
            block.fields.push_back(*field);
        }
    }
}

double TScaler::Fill(size_t page, size_t run, size_t& cycle, double y, double limit, double after,
                     TPagePlan& plan)
{
    const TRun& r = m_rows[page].runs[run];
    for (;;) {
        const TBlock& block = r.blocks[cycle % r.blocks.size()];
        if (y + block.depth > limit || y + block.height + after > limit)
            return y;
        plan.pieces.push_back({{}, 0, int(m_placements.size())});
        m_placements.push_back({page, run, cycle % r.blocks.size(), y, {}});
        y += block.height;
        ++cycle;
    }
}

// A page other than the long run's: its largest run grows until the page is full.
void TScaler::PlanPage(size_t page)
{
    const TPageRows& rows = m_rows[page];
    TPagePlan plan{page, {}};
    size_t largest = rows.runs.size();
    for (size_t r = 0; r < rows.runs.size(); ++r) {
        if (largest == rows.runs.size() ||
            rows.runs[r].blocks.size() >= rows.runs[largest].blocks.size())
            largest = r;
    }
    if (largest == rows.runs.size()) {
        plan.pieces.push_back({Texts(page, 0, rows.lines.size()), 0, -1});
        m_plans.push_back(plan);
        return;
    }
    const TRun& run = rows.runs[largest];
    const size_t firstLine = run.blocks.front().firstLine;
    const size_t afterLine = run.blocks.back().lastLine + 1;
    const double end = run.End(rows.lines);
    const double after = Foot(page, afterLine, rows.lines.size(), end) - end;
    const size_t placed = m_placements.size();
    plan.pieces.push_back({Texts(page, 0, firstLine), 0, -1});
    size_t cycle = 0;
    const double y =
        Fill(page, largest, cycle, run.Top(rows.lines), FooterTop(page) - kFooterGap, after, plan);
    if (cycle <= run.blocks.size()) {
        // No room for more rows than the page prints.
        m_placements.resize(placed);
        plan.pieces = {{Texts(page, 0, rows.lines.size()), 0, -1}};
    } else {
        const size_t footer = FooterLine(page);
        plan.pieces.push_back({Texts(page, afterLine, footer), y - end, -1});
        plan.pieces.push_back({Texts(page, footer, rows.lines.size()), 0, -1});
    }
    m_plans.push_back(plan);
}

// The long run's page: the page down to the run and rows to its foot, then pages headed by the
// letterhead and the titles above the run, the last closed by what follows the run.
void TScaler::PlanLongRun(size_t page, size_t run, int continuationPages)
{
    const TPageRows& rows = m_rows[page];
    const TRun& r = rows.runs[run];
    const size_t firstLine = r.blocks.front().firstLine;
    const size_t afterLine = r.blocks.back().lastLine + 1;
    const size_t footer = FooterLine(page);
    const double limit = FooterTop(page) - kFooterGap;
    size_t cycle = 0;

    TPagePlan head{page, {{Texts(page, 0, firstLine), 0, -1}}};
    Fill(page, run, cycle, r.Top(rows.lines), limit, 0, head);
    head.pieces.push_back({Texts(page, footer, rows.lines.size()), 0, -1});
    m_plans.push_back(head);

    // The head of the further pages: the letterhead, and the lines close above the run (two
    // rows apart at most), passing over rows of other runs.
    std::vector<TPiece> header;
    size_t topBand = 0;
    while (topBand < firstLine && rows.lines[topBand].y < kTopBand)
        ++topBand;
    header.push_back({Texts(page, 0, topBand), 0, -1});
    std::vector<size_t> titles;
    for (size_t l = firstLine; l > topBand; --l) {
        if (rows.lines[l].y - rows.lines[l - 1].y > 2 * r.pitch)
            break;
        if (!rows.rowLine[l - 1])
            titles.insert(titles.begin(), l - 1);
    }
    const double letterheadFoot = topBand > 0 ? rows.lines[topBand - 1].y + 24 : 0;
    double rowsTop = topBand > 0 ? std::min(r.Top(rows.lines), letterheadFoot) : r.Top(rows.lines);
    if (!titles.empty()) {
        double y = std::min(rows.lines[titles.front()].y,
                            topBand > 0 ? letterheadFoot : rows.lines[titles.front()].y);
        for (size_t k = 0; k < titles.size(); ++k) {
            const size_t l = titles[k];
            if (k > 0)
                y += rows.lines[l].y - rows.lines[l - 1].y;
            header.push_back({Texts(page, l, l + 1), y - rows.lines[l].y, -1});
        }
        rowsTop = y + r.Top(rows.lines) - rows.lines[titles.back()].y;
    }
    const double end = r.End(rows.lines);
    const double after = Foot(page, afterLine, rows.lines.size(), end) - end;
    for (int c = 0; c < continuationPages; ++c) {
        const bool last = c + 1 == continuationPages;
        TPagePlan plan{page, header};
        const double y = Fill(page, run, cycle, rowsTop, limit, last ? after : 0, plan);
        if (last)
            plan.pieces.push_back({Texts(page, afterLine, footer), y - end, -1});
        plan.pieces.push_back({Texts(page, footer, rows.lines.size()), 0, -1});
        m_plans.push_back(plan);
    }
}

// Dates spread over each run's own dates, amounts varied around the printed ones, the balance
// carried on from the run's first printed balance, check numbers counting up.
void TScaler::AssignValues()
{
    for (size_t p = 0; p < m_rows.size(); ++p) {
        for (size_t run = 0; run < m_rows[p].runs.size(); ++run) {
            const TRun& r = m_rows[p].runs[run];
            std::vector<TPlacement*> placements;
            for (TPlacement& placement : m_placements) {
                if (placement.page == p && placement.run == run)
                    placements.push_back(&placement);
            }
            if (placements.empty())
                continue;
            QDate first;
            QDate lastDate;
            qint64 firstCheck = 0;
            qint64 sum = 0;
            std::optional<qint64> opening;
            for (const TBlock& block : r.blocks) {
                for (const size_t t : block.transactions) {
                    const TExpectedTransaction& e = m_statement.expected[t];
                    first = first.isValid() ? std::min(first, e.date) : e.date;
                    lastDate = lastDate.isValid() ? std::max(lastDate, e.date) : e.date;
                    if (firstCheck == 0 && !e.checkNum.isEmpty())
                        firstCheck = e.checkNum.toLongLong();
                    sum += e.cents;
                }
                for (const TField& field : block.fields) {
                    if (field.kind == TField::Balance && !opening) {
                        const qint64 printed = field.figure.prefix.contains(u'-')
                                                   ? -field.figure.cents
                                                   : field.figure.cents;
                        opening = printed - sum;
                    }
                }
            }
            size_t slotCount = 0;
            for (const TPlacement* placement : placements)
                slotCount += r.blocks[placement->block].transactions.size();
            const qint64 days = first.daysTo(lastDate);
            qint64 balance = opening.value_or(0);
            qint64 k = 0;
            for (TPlacement* placement : placements) {
                for (const size_t t : r.blocks[placement->block].transactions) {
                    const TExpectedTransaction& e = m_statement.expected[t];
                    const qint64 printed = std::llabs(e.cents);
                    // Within 10 % of the printed amount, the same for every hundredth row,
                    // which the cents tell apart from its neighbours and a step of the dollars
                    // from the rows a hundred apart: rows of one description and day differ, as
                    // some tables drop repeated rows.
                    const qint64 dollars =
                        (printed + printed * ((k % 100 * 7919) % 2001 - 1000) / 10000) / 100 +
                        std::max<qint64>(1, printed / 20000) * (k / 100 % 40);
                    const qint64 cents = std::max<qint64>(dollars * 100 + (k * 37 + 11) % 100, 1);
                    TPlacement::TValues values;
                    values.date = first.addDays(std::min(days, (days + 1) * k / qint64(slotCount)));
                    values.cents = e.cents < 0 ? -cents : cents;
                    balance += values.cents;
                    values.balance = balance;
                    if (!e.checkNum.isEmpty())
                        values.check =
                            QString::number(firstCheck + k).rightJustified(e.checkNum.size(), u'0');
                    placement->values.push_back(values);
                    ++k;
                }
            }
        }
    }
}

void TScaler::Render(const TPagePlan& plan, TPage& out) const
{
    const TPage& source = Page(plan.source);
    out.width = source.width;
    out.height = source.height;
    for (const TPiece& piece : plan.pieces) {
        if (piece.placement < 0) {
            for (const size_t i : piece.texts) {
                TText text = source.texts[i];
                text.y += piece.dy;
                out.texts.push_back(text);
            }
            continue;
        }
        const TPlacement& placement = m_placements[size_t(piece.placement)];
        const TPage& page = Page(placement.page);
        const TPageRows& rows = m_rows[placement.page];
        const TBlock& block = rows.runs[placement.run].blocks[placement.block];
        const double dy = placement.y - rows.lines[block.firstLine].y;
        for (const size_t i : Texts(placement.page, block.firstLine, block.lastLine + 1)) {
            TText text = page.texts[i];
            text.y += dy;
            const auto field = std::find_if(block.fields.begin(), block.fields.end(),
                                            [&](const TField& f) { return f.text == i; });
            if (field != block.fields.end()) {
                const TPlacement::TValues& values = placement.values[field->slot];
                const QString before = text.text;
                switch (field->kind) {
                case TField::Amount:
                    text.text = field->figure.prefix + FormatFigure(field->figure, values.cents) +
                                field->figure.suffix;
                    break;
                case TField::Balance: {
                    QString prefix = field->figure.prefix;
                    prefix.remove(u'-');
                    text.text = (values.balance < 0 ? QStringLiteral("-") : QString()) + prefix +
                                FormatFigure(field->figure, values.balance) + field->figure.suffix;
                    break;
                }
                case TField::Date: {
                    QString date = values.date.addDays(field->offset).toString(field->format);
                    if (text.text.mid(field->at, field->length) ==
                        text.text.mid(field->at, field->length).toUpper())
                        date = date.toUpper();
                    text.text.replace(field->at, field->length, date);
                    break;
                }
                case TField::Check:
                    text.text.replace(0, field->length, values.check);
                    break;
                }
                // Figures stay aligned on their right edge.
                if (field->kind == TField::Amount || field->kind == TField::Balance)
                    text.x += StatementCorpus::TextWidth(before, text.size) -
                              StatementCorpus::TextWidth(text.text, text.size);
            }
            out.texts.push_back(text);
        }
    }
}

// "Page 1 of 1" becomes "Page 37 of 100", aligned as it was.
void TScaler::NumberPages(std::vector<TPage>& pages) const
{
    static const QRegularExpression number(QStringLiteral("^(\\D*)(\\d+)( of | von )(\\d+)$"));
    for (size_t p = 0; p < pages.size(); ++p) {
        for (TText& text : pages[p].texts) {
            const QRegularExpressionMatch match = number.match(text.text);
            if (!match.hasMatch())
                continue;
            const QString renumbered = match.captured(1) + QString::number(p + 1) +
                                       match.captured(3) + QString::number(pages.size());
            if (text.x > pages[p].width / 2)
                text.x += StatementCorpus::TextWidth(text.text, text.size) -
                          StatementCorpus::TextWidth(renumbered, text.size);
            text.text = renumbered;
        }
    }
}

TScaledStatement TScaler::Scale(int pageCount)
{
    if (!FindRows())
        return {};
    // The long run: the one of most rows, the later of equal ones.
    size_t longPage = 0;
    size_t longRun = 0;
    size_t most = 0;
    for (size_t p = 0; p < m_rows.size(); ++p) {
        for (size_t r = 0; r < m_rows[p].runs.size(); ++r) {
            if (m_rows[p].runs[r].blocks.size() >= most) {
                most = m_rows[p].runs[r].blocks.size();
                longPage = p;
                longRun = r;
            }
        }
    }
    const int others = int(m_rows.size()) - 1;
    for (size_t p = 0; p < m_rows.size(); ++p) {
        if (p == longPage)
            PlanLongRun(p, longRun, std::max(1, pageCount - 1 - others));
        else
            PlanPage(p);
    }
    AssignValues();

    TScaledStatement scaled;
    scaled.pages.resize(m_plans.size());
    for (size_t p = 0; p < m_plans.size(); ++p)
        Render(m_plans[p], scaled.pages[p]);
    NumberPages(scaled.pages);

    // The printed transactions: those of the runs that grew are replaced by the placed rows.
    scaled.rows = int(m_statement.expected.size());
    std::vector<std::vector<char>> grown(m_rows.size());
    for (size_t p = 0; p < m_rows.size(); ++p)
        grown[p].assign(m_rows[p].runs.size(), 0);
    for (const TPlacement& placement : m_placements) {
        grown[placement.page][placement.run] = 1;
        scaled.rows += int(placement.values.size());
    }
    for (size_t p = 0; p < m_rows.size(); ++p)
        for (size_t r = 0; r < m_rows[p].runs.size(); ++r)
            if (grown[p][r])
                scaled.rows -= int(m_rows[p].runs[r].Slots());
    return scaled;
}

} // namespace

TScaledStatement ScaleStatement(const StatementCorpus::TStatement& statement, int pageCount)
{
    return TScaler(statement).Scale(pageCount);
}
