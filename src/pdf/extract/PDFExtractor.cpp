#include "pdf/extract/PDFExtractor.h"

#include "recognition/MatchHelper.h"

#include <cmath>

int RoundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

int Trunc(double value)
{
    return int(std::trunc(value));
}

namespace PDFExtractorMessages {

QString PasswordPrompt()
{
    return QStringLiteral("PDF Password:");
}

QString PasswordNeeded()
{
    return QStringLiteral("The PDF file is protected by a password.");
}

QString PasswordWrong()
{
    return QStringLiteral("The PDF password is not correct.");
}

QString NotReadable()
{
    return QStringLiteral("The file is not a readable PDF document.");
}

} // namespace PDFExtractorMessages

void TPDFExtractor::Process(const QString& fileName, TPageList& pages, TDateContext& dates,
                            const TPDFVisualParseCallback& visualparsecallback)
{
    m_lastError.clear();
    Parse(fileName, pages, dates, visualparsecallback);
    PostParse(pages, visualparsecallback);
}

void TPDFExtractor::Parse(const QString&, TPageList&, TDateContext&, const TPDFVisualParseCallback&)
{
}

void TPDFExtractor::PostParse(TPageList& pages, const TPDFVisualParseCallback&)
{
    for (const auto& page : pages) {
        GroupLines(*page);
        for (const auto& line : page->Lines)
            MergeWords(*page, *line);
    }
}

bool TPDFExtractor::Unlock(const std::function<bool(const QString& password)>& tryPassword)
{
    QString prompt = PDFExtractorMessages::PasswordPrompt();
    for (int attempt = 0; attempt < kPasswordTries; ++attempt) {
        QString password;
        if (!m_passwordCallback || !m_passwordCallback(prompt, password)) {
            SetLastError(PDFExtractorMessages::PasswordNeeded());
            return false;
        }
        if (tryPassword(password))
            return true;
        prompt =
            PDFExtractorMessages::PasswordWrong() + u'\n' + PDFExtractorMessages::PasswordPrompt();
    }
    SetLastError(PDFExtractorMessages::PasswordWrong());
    return false;
}

namespace {

// One height more than 1.5 times the other: a tall piece beside small print is another line.
bool HeightsDiffer(int lineHeight, int pieceHeight)
{
    return (pieceHeight > 0 && double(lineHeight) / pieceHeight > 1.5) ||
           double(pieceHeight) / lineHeight > 1.5;
}

bool JoinsLine(const TLine* line, const TTextElement& piece)
{
    if (!line || piece.Top > line->Middle)
        return false;
    return !(HeightsDiffer(line->Height(), piece.Height) && piece.Top > line->Top);
}

QString PlainDashesAndSpaces(QString value)
{
    return value.replace(QChar(0x00A0), u' ')
        .replace(QChar(0x2013), u'-')
        .replace(QChar(0x2014), u'-');
}

int Tolerance(double height)
{
    return std::max(RoundHalfEven(height * 20 / 100), 3);
}

// The same text drawn twice at one place (a bold effect) is kept once.
bool IsDuplicateOfPrevious(const TTextElementList& texts)
{
    if (texts.size() <= 2)
        return false;
    const TTextElement& last = *texts[texts.size() - 1];
    const TTextElement& before = *texts[texts.size() - 2];
    if (last.Top != before.Top || last.Left != before.Left)
        return false;
    QString quoted = before.Value();
    quoted.replace(u'"', QStringLiteral("\"\""));
    return TMatchHelper::Match(last.Value(), u'"' + quoted + u'"', true, false);
}

} // namespace

void TPDFExtractor::GroupLines(TPage& page)
{
    TextElementSort::Sort(page.Chars, TextElementCharComparer);
    TLine* line = nullptr;
    int counter = 0;
    for (const auto& piece : page.Chars) {
        if (!JoinsLine(line, *piece)) {
            page.Lines.push_back(std::make_unique<TLine>());
            line = page.Lines.back().get();
            line->LineNumber = ++counter;
        }
        line->AddText(piece.get());
        piece->LineNumber = line->LineNumber;
    }
}

void TPDFExtractor::MergeWords(TPage& page, const TLine& line)
{
    std::vector<TTextElement*> pieces = line.Texts;
    TextElementSort::Sort(pieces, TextElementStrictLeftComparer);
    int t = Tolerance(line.Height());
    TTextElement* word = nullptr;
    double heightSum = 0;
    int heightCount = 0;
    for (TTextElement* piece : pieces) {
        const QString plain = PlainDashesAndSpaces(piece->Value());
        if (plain != piece->Value())
            piece->SetValue(plain);
        const int gap = word ? piece->Left - word->Right() : -1;
        const bool bothText = word && piece->isText() && word->isText();
        if (bothText && gap >= 0 && gap < 2 * t) {
            word->SetValue(word->Value() + piece->Value());
            word->Width = piece->Right() - word->Left + 1;
        } else if (bothText && gap >= 0 && gap < 4 * t) {
            word->SetValue(word->Value().trimmed() + u' ' + piece->Value());
            word->Width = piece->Right() - word->Left + 1;
        } else {
            page.Texts.push_back(std::make_unique<TTextElement>(piece->Dates(), piece->Value(),
                                                                piece->Top, piece->Left,
                                                                piece->Height, piece->Width));
            word = page.Texts.back().get();
            heightSum = 0;
            heightCount = 0;
        }
        if (IsDuplicateOfPrevious(page.Texts)) {
            page.Texts.pop_back();
            word = page.Texts.back().get();
        }
        heightSum += piece->Height;
        ++heightCount;
        t = Tolerance(heightSum / heightCount);
    }
}
