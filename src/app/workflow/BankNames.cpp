// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/workflow/BankNames.h"

#include "pdf/BankDetection.h"

namespace BankNames {

// Turns the codes the PDF recognition returns into English text, with two plain switches that keep
// no state. They differ in their fallback: a bank without a case here still gives text that holds
// its number, while an unknown kind of statement gives an empty string. A caller that builds a
// sentence from both has to expect either one to be empty.
QString Name(TBank bank)
{
    switch (bank) {
    // Only this case gives an empty string, so an empty result means that no bank was recognised,
    // not that its name is lacking here.
    case TBank::None:
        return QString();
    case TBank::RBC:
        return QStringLiteral("RBC Royal Bank");
    case TBank::TDBank:
        return QStringLiteral("TD Bank");
    case TBank::TDCard:
        return QStringLiteral("TD Canada Trust card");
    case TBank::HSBC:
        return QStringLiteral("HSBC");
    case TBank::CapitalOne:
        return QStringLiteral("Capital One");
    case TBank::Chase:
        return QStringLiteral("Chase");
    case TBank::NAB:
        return QStringLiteral("NAB");
    case TBank::Phone18662223456:
        return QStringLiteral("the bank of the service number 1-866-222-3456");
    case TBank::USBank:
        return QStringLiteral("U.S. Bank");
    case TBank::AmericanExpress:
        return QStringLiteral("American Express");
    case TBank::NCB:
        return QStringLiteral("NCB");
    case TBank::WellsFargo:
        return QStringLiteral("Wells Fargo");
    case TBank::BBT:
        return QStringLiteral("BB&T");
    case TBank::Commerzbank:
        return QStringLiteral("Commerzbank");
    case TBank::RBCCard:
        return QStringLiteral("RBC card");
    case TBank::KeyBank:
        return QStringLiteral("KeyBank");
    case TBank::BankOfAmerica:
        return QStringLiteral("Bank of America");
    case TBank::SunTrust:
        return QStringLiteral("SunTrust");
    case TBank::Citizens:
        return QStringLiteral("Citizens");
    case TBank::FNB:
        return QStringLiteral("FNB");
    case TBank::PNC:
        return QStringLiteral("PNC");
    case TBank::Smile:
        return QStringLiteral("Smile");
    case TBank::Santander:
        return QStringLiteral("Santander");
    case TBank::AAdvantage:
        return QStringLiteral("AAdvantage");
    case TBank::AchievaCU:
        return QStringLiteral("Achieva Credit Union");
    case TBank::BMO:
        return QStringLiteral("BMO");
    case TBank::ABSA:
        return QStringLiteral("ABSA");
    case TBank::Discover:
        return QStringLiteral("Discover");
    case TBank::BMOHarris:
        return QStringLiteral("BMO Harris");
    case TBank::Barclays:
        return QStringLiteral("Barclays");
    case TBank::TrueEarnings:
        return QStringLiteral("TrueEarnings");
    case TBank::USAA:
        return QStringLiteral("USAA");
    case TBank::Guilford:
        return QStringLiteral("Guilford");
    default:
        // A bank the recognition learnt after this list was written.
        break;
    }
    // Reached through the default case alone. Because of that default, a compiler need not warn
    // about an enumerator without a case: a new bank with the value 90 would read "bank code 90"
    // until it is named above.
    return QStringLiteral("bank code %1").arg(int(bank));
}

// Takes a plain int, so a value outside the enumeration can arrive here; it ends in the default
// case like an unrecognised kind.
QString StatementKind(int statementType)
{
    switch (statementType) {
    case TBankDetection::AccountStatement:
        return QStringLiteral("account statement");
    case TBankDetection::CardStatement:
        return QStringLiteral("card statement");
    default:
        return QString();
    }
}

} // namespace BankNames
