#include "pdf/PDFStatementParser.h"

#include "pdf/HeaderRecognition.h"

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
