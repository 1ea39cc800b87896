#include "pdf/PDFStatementParser.h"

#include "model/ParsedTransaction.h"
#include "pdf/HeaderRecognition.h"
#include "pdf/extract/PDFLibraries.h"

TPDFStatementParser::TPDFStatementParser(int pdfLibrary)
    : FPDFExtractor(TPDFLibraries::CreateExtractor(pdfLibrary))
{
}

TPDFStatementParser::~TPDFStatementParser() = default;

bool TPDFStatementParser::Parse(const QString& filename, QList<TParsedTransaction*>& transactions,
                                const TPDFParserCallback& callback,
                                const TPDFVisualParseCallback& visualCallback)
{
    TPageList pages;
    FPDFExtractor->Process(filename, pages, visualCallback);
    if (callback)
        callback(1, QStringLiteral("extract"));
    Run(pages, transactions);
    return true;
}

void TPDFStatementParser::Run(TPageList& pages, QList<TParsedTransaction*>& transactions)
{
    (void)pages;
    (void)transactions;
}

int TPDFStatementParser::DetermineBank(const QString& s, int currentOption)
{
    return TBankDetection::DetermineBank(s, currentOption);
}

int TPDFStatementParser::DetermineType(const QString& s, int currentType)
{
    return TBankDetection::DetermineType(s, currentType);
}

bool TPDFStatementParser::FindHeader(TPage& page, TCompleteTable& table, int& ifirst,
                                     TTextElement* first) const
{
    return THeaderRecognition::FindHeader(page, table, ifirst, first, Kind.BankCode);
}

void TPDFStatementParser::FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip)
{
    (void)keepheader;
    (void)NewHeaderText;
    (void)keepskip;
}

QString TPDFStatementParser::SectionCleanUp(const QString& s)
{
    return s;
}
