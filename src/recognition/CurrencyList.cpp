// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/CurrencyList.h"

#include <iterator>
#include <memory>

namespace {

// Keeps one shared list of currency codes with their descriptions, filled from a built-in table
// the first time it is needed, and answers how many decimals a currency is written with. GetList,
// GetDescription and AddCurrency reach the list through List(), which creates and fills it when
// Storage() holds none; filling goes through AddCurrency too, so a code is entered once however
// often it comes. Reset drops the list, and the next access builds it anew from the table.
// OfferedCodes and WrittenDecimals work from constant data and neither build nor read the shared
// list.
struct TCurrencyRow {
    // Capitals, as RowDescription compares codes byte by byte; plain ASCII, so reading it as
    // Latin-1 gives the same text.
    const char* code;
    // None for a code the currency box offers without describing it; such a code is left out of
    // the list of described currencies.
    const char* description;
};

// Listed first so that the currencies most statements use head the currency box.
const char* const kCommonCodes[] = {"USD", "GBP", "EUR", "AUD", "CAD", "NZD", "BRL"};

// In the order the currency box offers them after the common ones.
const TCurrencyRow kCurrencyRows[] = {
    {"AED", "United Arab Emirates Dirham"},
    {"AFN", "Afghanistan Afghani"},
    {"ALL", "Albania Lek"},
    {"AMD", "Armenia Dram"},
    {"ANG", "Netherlands Antilles Guilder"},
    {"AOA", "Angola Kwanza"},
    {"ARS", "Argentina Peso"},
    {"AUD", "Australia Dollar"},
    {"AWG", "Aruba Guilder"},
    {"AZN", "Azerbaijan New Manat"},
    {"BAM", "Bosnia and Herzegovina Convertible Marka"},
    {"BBD", "Barbados Dollar"},
    {"BDT", "Bangladesh Taka"},
    {"BGN", "Bulgaria Lev"},
    {"BHD", "Bahrain Dinar"},
    {"BIF", "Burundi Franc"},
    {"BMD", "Bermuda Dollar"},
    {"BND", "Brunei Darussalam Dollar"},
    {"BOB", "Bolivia Boliviano"},
    {"BRL", "Brazil Real"},
    {"BSD", "Bahamas Dollar"},
    {"BTN", "Bhutan Ngultrum"},
    {"BWP", "Botswana Pula"},
    {"BYR", "Belarus Ruble"},
    {"BZD", "Belize Dollar"},
    {"CAD", "Canada Dollar"},
    {"CDF", "Congo/Kinshasa Franc"},
    {"CHF", "Switzerland Franc"},
    {"CLP", "Chile Peso"},
    {"CNY", "China Yuan Renminbi"},
    {"COP", "Colombia Peso"},
    {"CRC", "Costa Rica Colon"},
    {"CUC", "Cuba Convertible Peso"},
    {"CUP", "Cuba Peso"},
    {"CVE", "Cape Verde Escudo"},
    {"CZK", "Czech Republic Koruna"},
    {"DJF", "Djibouti Franc"},
    {"DKK", "Denmark Krone"},
    {"DOP", "Dominican Republic Peso"},
    {"DZD", "Algeria Dinar"},
    {"EGP", "Egypt Pound"},
    {"ERN", "Eritrea Nakfa"},
    {"ETB", "Ethiopia Birr"},
    {"EUR", "Euro Member Countries"},
    {"FJD", "Fiji Dollar"},
    {"FKP", "Falkland Islands (Malvinas) Pound"},
    {"GBP", "United Kingdom Pound"},
    {"GEL", "Georgia Lari"},
    {"GGP", "Guernsey Pound"},
    {"GHS", "Ghana Cedi"},
    {"GIP", "Gibraltar Pound"},
    {"GMD", "Gambia Dalasi"},
    {"GNF", "Guinea Franc"},
    {"GTQ", "Guatemala Quetzal"},
    {"GYD", "Guyana Dollar"},
    {"HKD", "Hong Kong Dollar"},
    {"HNL", "Honduras Lempira"},
    {"HRK", "Croatia Kuna"},
    {"HTG", "Haiti Gourde"},
    {"HUF", "Hungary Forint"},
    {"IDR", "Indonesia Rupiah"},
    {"ILS", "Israel Shekel"},
    {"IMP", "Isle of Man Pound"},
    {"INR", "India Rupee"},
    {"IQD", "Iraq Dinar"},
    {"IRR", "Iran Rial"},
    {"ISK", "Iceland Krona"},
    {"JAD", nullptr},
    {"JEP", "Jersey Pound"},
    {"JMD", "Jamaica Dollar"},
    {"JOD", "Jordan Dinar"},
    {"JPY", "Japan Yen"},
    {"KES", "Kenya Shilling"},
    {"KGS", "Kyrgyzstan Som"},
    {"KHR", "Cambodia Riel"},
    {"KMF", "Comoros Franc"},
    {"KPW", "Korea (North) Won"},
    {"KRW", "Korea (South) Won"},
    {"KWD", "Kuwait Dinar"},
    {"KYD", "Cayman Islands Dollar"},
    {"KZT", "Kazakhstan Tenge"},
    {"LAK", "Laos Kip"},
    {"LBP", "Lebanon Pound"},
    {"LKR", "Sri Lanka Rupee"},
    {"LRD", "Liberia Dollar"},
    {"LSL", "Lesotho Loti"},
    {"LTL", "Lithuania Litas"},
    {"LVL", "Latvia Lat"},
    {"LYD", "Libya Dinar"},
    {"MAD", "Morocco Dirham"},
    {"MDL", "Moldova Leu"},
    {"MGA", "Madagascar Ariary"},
    {"MKD", "Macedonia Denar"},
    {"MMK", "Myanmar (Burma) Kyat"},
    {"MNT", "Mongolia Tughrik"},
    {"MOP", "Macau Pataca"},
    {"MRO", "Mauritania Ouguiya"},
    {"MUR", "Mauritius Rupee"},
    {"MVR", "Maldives (Maldive Islands) Rufiyaa"},
    {"MWK", "Malawi Kwacha"},
    {"MXN", "Mexico Peso"},
    {"MXP", "Mexico Peso (old)"},
    {"MYR", "Malaysia Ringgit"},
    {"MZN", "Mozambique Metical"},
    {"NAD", "Namibia Dollar"},
    {"NGN", "Nigeria Naira"},
    {"NIO", "Nicaragua Cordoba"},
    {"NOK", "Norway Krone"},
    {"NPR", "Nepal Rupee"},
    {"NZD", "New Zealand Dollar"},
    {"OMR", "Oman Rial"},
    {"PAB", "Panama Balboa"},
    {"PEN", "Peru Nuevo Sol"},
    {"PGK", "Papua New Guinea Kina"},
    {"PHP", "Philippines Peso"},
    {"PKR", "Pakistan Rupee"},
    {"PLN", "Poland Zloty"},
    {"PLZ", "Poland Zloty (old)"},
    {"PYG", "Paraguay Guarani"},
    {"QAR", "Qatar Riyal"},
    {"RON", "Romania New Leu"},
    {"RSD", "Serbia Dinar"},
    {"RUB", "Russia Ruble"},
    {"RWF", "Rwanda Franc"},
    {"SAR", "Saudi Arabia Riyal"},
    {"SBD", "Solomon Islands Dollar"},
    {"SCR", "Seychelles Rupee"},
    {"SDG", "Sudan Pound"},
    {"SEK", "Sweden Krona"},
    {"SGD", "Singapore Dollar"},
    {"SHP", "Saint Helena Pound"},
    {"SLL", "Sierra Leone Leone"},
    {"SOS", "Somalia Shilling"},
    {"SPL", "Seborga Luigino"},
    {"SRD", "Suriname Dollar"},
    {"STD", "São Principe and Tome Dobra"},
    {"SVC", "El Salvador Colon"},
    {"SYP", "Syria Pound"},
    {"SZL", "Swaziland Lilangeni"},
    {"THB", "Thailand Baht"},
    {"TJS", "Tajikistan Somoni"},
    {"TMT", "Turkmenistan Manat"},
    {"TND", "Tunisia Dinar"},
    {"TOP", "Tonga Pa'anga"},
    {"TRY", "Turkey Lira"},
    {"TTD", "Trinidad and Tobago Dollar"},
    {"TVD", "Tuvalu Dollar"},
    {"TWD", "Taiwan New Dollar"},
    {"TZS", "Tanzania Shilling"},
    {"UAH", "Ukraine Hryvnia"},
    {"UGX", "Uganda Shilling"},
    {"USD", "United States Dollar"},
    {"UYU", "Uruguay Peso"},
    {"UZS", "Uzbekistan Som"},
    {"VEF", "Venezuela Bolivar"},
    {"VND", "Viet Nam Dong"},
    {"VUV", "Vanuatu Vatu"},
    {"WST", "Samoa Tala"},
    {"XAF", "Communauté Financière Africaine (BEAC) CFA Franc\u00A0BEAC"},
    {"XCD", "East Caribbean Dollar"},
    {"XDR", "International Monetary Fund (IMF) Special Drawing Rights"},
    {"XOF", "Communauté Financière Africaine (BCEAO) Franc"},
    {"XPF", "Comptoirs Français du Pacifique (CFP) Franc"},
    {"YER", "Yemen Rial"},
    {"ZAR", "South Africa Rand"},
    {"ZMK", "Zambia Kwacha"},
    {"ZWD", "Zimbabwe Dollar"},
    // No country issues these; they follow the currencies.
    {"BTC", nullptr},
    {"ETH", nullptr},
};

// A null pointer means the list is not built yet. The pointer is handed out by reference so that
// List() can fill and Reset() can clear the same one.
std::unique_ptr<QList<TCurrency>>& Storage()
{
    static std::unique_ptr<QList<TCurrency>> list;
    return list;
}

// Hands out the shared list, building it on the first call and on the first call after a Reset.
// The reference holds only until the next Reset, which destroys the list.
QList<TCurrency>& List()
{
    if (!Storage()) {
        // The empty list must be in place before the filling starts: InitCurrencyList calls
        // AddCurrency, which calls List() again. With the pointer still null, that inner call
        // would start another filling, and so on without end.
        Storage() = std::make_unique<QList<TCurrency>>();
        TCurrencyList::InitCurrencyList();
    }
    return *Storage();
}

// Position of the code whatever its case, so "usd" finds "USD", or -1. Blanks around the code are
// not trimmed and make it a different one.
qsizetype IndexOf(const QList<TCurrency>& list, const QString& code)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].Code.compare(code, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The table's description for a code, matched in exact case. A row without a description gives a
// null string, as does a code with no row.
QString RowDescription(const char* code)
{
    for (const TCurrencyRow& row : kCurrencyRows) {
        if (qstrcmp(row.code, code) == 0)
            return QString::fromUtf8(row.description);
    }
    return QString();
}

} // namespace

// The list stays the shared one: later AddCurrency calls show through the reference, and Reset
// leaves it dangling. Copy the list to keep it longer.
const QList<TCurrency>& TCurrencyList::GetList()
{
    return List();
}

// Run on a list already filled, this adds no second entries but puts the built-in descriptions
// back over changed ones.
void TCurrencyList::InitCurrencyList()
{
    for (const char* code : kCommonCodes)
        AddCurrency(QString::fromLatin1(code), RowDescription(code));
    // The common codes come by again here. AddCurrency finds them and only rewrites the same
    // description, so "USD" stays at index 0 and "AED", the first new code, lands at index 7.
    for (const TCurrencyRow& row : kCurrencyRows) {
        if (row.description)
            AddCurrency(QString::fromLatin1(row.code), QString::fromUtf8(row.description));
    }
}

// Codes without a description, such as "BTC", are included, while currencies added through
// AddCurrency are not. Nothing is filtered for duplicates: "USD" stands first and again at its
// place among the rows.
QStringList TCurrencyList::OfferedCodes()
{
    QStringList codes;
    codes.reserve(std::size(kCommonCodes) + std::size(kCurrencyRows));
    for (const char* code : kCommonCodes)
        codes.append(QString::fromLatin1(code));
    for (const TCurrencyRow& row : kCurrencyRows)
        codes.append(QString::fromLatin1(row.code));
    return codes;
}

// Adds a currency at the end, or replaces the description of one already listed; that entry keeps
// its place and the spelling of its code.
void TCurrencyList::AddCurrency(const QString& Currency, const QString& Description)
{
    // Called from outside before anything else, this first builds the built-in list, so the
    // caller's description comes after the table's and wins.
    QList<TCurrency>& list = List();
    const qsizetype at = IndexOf(list, Currency);
    if (at >= 0)
        list[at].Description = Description;
    else
        list.append(TCurrency{Currency, Description});
}

// An empty string stands both for an unknown code and for one listed with an empty description.
// The result is a copy and outlives a Reset.
QString TCurrencyList::GetDescription(const QString& Currency)
{
    const QList<TCurrency>& list = List();
    const qsizetype at = IndexOf(list, Currency);
    return at >= 0 ? list[at].Description : QString();
}

// Currencies and descriptions set through AddCurrency are lost. Nothing is rebuilt here; that
// waits for the next List() call.
void TCurrencyList::Reset()
{
    Storage().reset();
}

// Case and surrounding blanks do not matter: " kwd " gives 3. Everything outside the list, an
// empty or unknown code included, gives 2.
int TCurrencyList::WrittenDecimals(const QString& Currency)
{
    static const QStringList threeDecimals = {
        QStringLiteral("BHD"), QStringLiteral("IQD"), QStringLiteral("JOD"), QStringLiteral("KWD"),
        QStringLiteral("LYD"), QStringLiteral("OMR"), QStringLiteral("TND")};
    return threeDecimals.contains(Currency.trimmed(), Qt::CaseInsensitive) ? 3 : 2;
}
