// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/StatementVocabulary.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

namespace {

using V = TStatementVocabulary;
using TItems = std::vector<const char*>;

template <typename... TItem> TItems Items(TItem... items)
{
    return {items...};
}

TItems Concat(std::initializer_list<TItems> parts)
{
    TItems items;
    for (const TItems& part : parts)
        items.insert(items.end(), part.begin(), part.end());
    return items;
}

// Every list item by item, as it is written; a composite is its parts one after the other.
const TItems kDateHeaderWords = Items(
    "DATE", "DATUM", "POST", "TRANS", "TRAN", "DIA", "Data Mov", "Data do", "DATE OF TRANSACTION",
    "POST DATE", "EFF DATE", "DATE OF", "DATE OF TRANSACTION", "OKFDATUM", "COMPLETION TIME",
    "TRANSACTION DATE", "POSTING DATE", "DATE OF TRANSACTION", "TRANSACTION DATE", "ENTRY DATE",
    "VALUEDATE", "OKFDATUM", "Dt balancete", "Dt. movimento", "DATA", "DATE DE L'OPÉRATION",
    "DATE D'INSCRIPTION", "POSTED", "DATEDE", "EFFECTIVE", "TRANS DATE", "OKFDATUM", "Дата", "日付",
    "TXN DATE", "BOKFDATUM", "FECHA", "OKFDATUM", "EFF DATE", "DATE PAID", "TRANSMMDD",
    "RECEIVED BY US", "DUE DATE", "Dt. Contábil", "DATE POSTED", "Buchungsdatum", "Valutadatum",
    "VALUATIONDATE", "FECHAPROC", "FECHAVALOR", "FECHATRANS", "FECHAENTRADA", "Buchung", "Wert");
const TItems kDatePartWords =
    Items("DATE", "EFF", "POST", "TRANS", "TRAN", "OF TRANSACTION", "POSTING", "POSTED", "Datum",
          "transactie", "boeking", "DATE DE", "EFFECTIVE", "TXN", "OPER", "LIQ", "BOOKED AND",
          "OPERAZIONE", "COMPLETION");
const TItems kDateStartWords =
    Items("DATE", "DATUM", "DIA", "Data Mov", "Data do", "data", "DATE DE", "BOKFDATUM", "OKFDATUM",
          "EFF", "TRANS", "FECHA", "MMDD", "EFFECT", "Txn", "DtContábil", "COMPLETION TIME");
const TItems kDateColumnWords =
    Items("DATE", "DATUM", "DIA", "Data Mov", "Data do", "DATE DE", "BOKFDATUM", "OKFDATUM",
          "TRANSACTION DATE", "Data Valuta", "FECHA", "MMDD", "TANGGAL", "Buchungsdatum",
          "Valutadatum", "COMPLETION TIME");
const TItems kPostDateWords = Items("POST", "EFF DATE");
const TItems kDebitHeaderWords =
    Items("CHARGES", "DEBIT", "WITHDRAWAL", "WTHDRAWAL", "WITHDRAWN", "MONEY OUT", "SUBTRACT",
          "FROM YOUR", "PAYMENT", "Retrait", "PAID OUT", "Subtractions", "DÉBIT", "ChequesDebits",
          "CHEQUE DEBIT", "saídas", "débitos", "Débit", "CARGOS", "DEBIT AMOUNT", "USCITE",
          "DEBITS", "MONTO DEL RETIRO", "RETIRO", "CHEQUE/DEBIT", "DŽBITO", "D_BITO", "DBITO",
          "AMOUNT DEBIT", "Zahlung", "zurücktreten", "Расход", "soll", "Ausgabe", "subtract",
          "支払総額", "DÉBITO", "EXPENSE", "saídas");
const TItems kCreditHeaderWords =
    Items("PAYMENTS", "CREDIT", "DEPOSIT", "MONEY IN", "ADDED", "ADDITION", "TO YOUR", "RECEIPT",
          "Dépôt", "PAID IN", "CRÉDITO", "DepositsCredits", "DEPOSIT CREDIT", "entrada", "créditos",
          "Crédit", "CRÉDIT", "ABONOS", "CREDIT AMOUNT", "ENTRATE", "CREDITS", "MONTO DEL DEPOSITO",
          "DEPOSIT/CREDIT", "Dépôt", "entradas", "Kredit", "CRŽDITO", "CR_DITO", "CRDITO",
          "Credit Amount", "Amount credit", "paid in", "money in", "Deposit", "Приход",
          "amount added", "CRÉDITO", "Haben");
const TItems kAmountHeaderWords =
    Items("AMOUNT", "transaksiebedrag", "Valor", "Bedrag", "MONTANT", "TRANSACTION AMOUNT",
          "BELOPP", "Připsáno", "Cantidad", "TRANS AMOUNT", "MONTANT", "menge", "wert", "net",
          "MUTASI", "量", "Betrag", "USD", "Movimento");
const TItems kBalanceHeaderWords =
    Items("BALANCE", "SOLDE", "saldo", "RESULTING BALANCE", "STATEMENT BALANCE", "ANCIEN SOLDE",
          "BOOKED BALANCE", "NEWBALANCE", "ACCOUNTBALANCE");
const TItems kDescriptionWordsA =
    Items("DETAILS", "DESCRIPTION", "MEMO", "NARRATIVE", "Merchant Name", "SOURCE", "LOCATION",
          "TRANSACTION", "beskrywing", "HISTÓRICO", "Histórico", "PARTICULARS", "Descrição",
          "ACTIVITY DESCRIPTION", "Payment type and details", "Payments Credits",
          "Purchases Cash Advances", "Favorecido", "DESCRIPTION DE L'OPÉRATION", "Omschrijving",
          "Libell", "Destination", "MERCHANT NAME OR TRANSACTION DESCRIPTION", "eskrivning", "TEXT",
          "DESCRIZIONE", "Popis transakce", "Descripción", "PAYMENT PURPOSE", "ACTIVITY",
          "Transaktion", "TRANSACTION DESCRIPTION", "DETAIL", "ADDITIONAL", "Lançamento",
          "KETERANGAN", "NOM", "DESC", "Buchungstext", "Opération", "Vorgang");
const TItems kDescriptionWordsB =
    Items("DETAILS", "DESCRIPTION", "MEMO", "NARRATIVE", "Merchant Name", "SOURCE", "LOCATION",
          "TRANSACTION", "beskrywing", "eskrivning", "HISTÓRICO", "PARTICULARS",
          "ACTIVITY DESCRIPTION", "Payment type and details", "Nome do", "Favorecido", "Libell",
          "Merchant Name or Transaction Description", "TEXT", "DESCRIZIONE", "Descripción",
          "DESCRIPCION", "ACTIVITY", "DESCRIÇÃO", "Transaktion", "Lançamento", "descrição");
const TItems kShortDescriptionWords =
    Items("DETAILS", "DESCRIPTION", "TRANSACTION", "ACTIVITY DESCRIPTION", "eskrivning",
          "Beskrivning", "beskrywing");
const TItems kCheckHeaderWords =
    Items("CHECK", "CHEQUE", "SERIAL NO", "SERIAL", "SERIAL NO", "Nr. Doc.", "NUMBER", "CHECK NO.",
          "CHECK NUMBER", "chkref", "docnum", "Schecknummer", "Numéro de mouvement",
          "Nœmero de Referencia", "Nmero de Referencia", "N_mero de Referencia", "Dcto",
          "Instrument No", "DRAFTNUMBER", "CK NUM", "CHECKNBR");
const TItems kReferenceHeaderWords =
    Items("REF NUMBER", "REFERENCE", "ACCOUNT", "DOCUMENTO", "CPF CNPJ", "Agência", "Banco do",
          "CPF dos", "TRANSACTION ID", "TRANSACTION TYPE", "TicketNo", "REF", "FOREIGN SPEND",
          "RECEIPT NO", "Referencia", "TRACEID");
const TItems kTypeHeaderWords = Items("TRANSACTION TYPE", "TYPE", "GST TYPE");
const TItems kCurrencyHeaderWords = Items("CCY", "Currency", "MONEDA", "DEVISE", "Валюта");
const TItems kOtherHeaderWords =
    Items("INSTRUMENT", "VALUE", "ADDITIONAL", "CCY", "ITEM", "FEE", "CARD");
const TItems kFalseHeaderStarts = Items("AMOUNTS", "MINIMUM PAYMENT", "TRANSFER", "TRANSIT");
const TItems kNoiseHeaderWords =
    Items("Debit Card No.", "vreemde valuta", "in euro's", "PAYMENT METHOD", "PAYMENT DUE DATE");
const TItems kDateTitleWords = Items(
    "Date", "Date opération", "Date comptable", "Bu.Tag", "Bu-Tag", "Buchungstag", "Datum", "Datum",
    "Boekdatum", "Transactiedatum", "Fecha", "Fecha operación", "F. Operación", "Data",
    "Data operazione", "Data contabile", "Data", "Data Mov.", "Data lançamento", "Data",
    "Data operacji", "Data księgowania", "Datum", "Dato", "Bokföringsdatum", "Bogføringsdato");
const TItems kValueDateTitleWords =
    Items("Valeur", "Date de valeur", "Date valeur", "Valuta", "Wertstellung", "Fecha valor",
          "F. Valor", "Data valuta", "Valuta", "Data waluty", "Rentedato");
const TItems kDescriptionTitleWords =
    Items("Libellé", "Libellés", "Opération", "Opérations", "Vorgang", "Buchungstext",
          "Verwendungszweck", "Omschrijving", "Mededelingen", "Concepto", "Descripción",
          "Descrizione", "Causale", "Descrição", "Histórico", "Opis", "Opis operacji", "Tytuł",
          "Text", "Tekst", "Beskrivning", "Beskrivelse");
const TItems kDebitTitleWords =
    Items("Débit", "Débits", "Retrait", "Retraits", "Belastung", "Belastungen", "Af", "Debet",
          "Cargo", "Cargos", "Débito", "Débitos", "Debe", "Dare", "Addebiti", "Addebito", "Uscite",
          "Débito", "Débitos", "Saídas", "Obciążenia", "Obciążenie", "Wypłaty", "Uttag", "Hævet",
          "Udbetaling", "Utbetaling");
const TItems kCreditTitleWords =
    Items("Crédit", "Crédits", "Dépôt", "Dépôts", "Gutschrift", "Gutschriften", "Bij", "Credit",
          "Abono", "Abonos", "Crédito", "Créditos", "Haber", "Avere", "Accrediti", "Accredito",
          "Entrate", "Crédito", "Créditos", "Entradas", "Uznania", "Uznanie", "Wpłaty",
          "Insättning", "Indsat", "Indbetaling", "Innskudd");
const TItems kAmountTitleWords = Items("Montant", "Betrag", "Umsatz", "Bedrag", "Importe",
                                       "Importo", "Valor", "Kwota", "Belopp", "Beløb", "Beløp");
const TItems kBalanceTitleWords = Items("Solde", "Saldo", "Kontostand", "Saldo");
const TItems kTotalLineStarts =
    Items("TOTAL DEBITS", "TOTAL CREDITS", "TOTAL INTEREST", "TOTAL DEPOSIT", "TOTAL WITH",
          "TOTAL CHAR", "TOTAL PAY", "TOTAL EL", "TOTAL ADD", "TOTAL SUB", "TOTAL NEW", "TOTAL CHE",
          "TOTAL ATM", "TOTAL FEE", "TOTAL DES");
const TItems kSummaryTitles =
    Items("RETURNED CHECKS", "Summary of checks written", "Items returned unpaid",
          "CHECKS LISTED ARE ALSO", "Summary of Automatic Deductions", "DAILY LEDGER",
          "DAILY BALANCES", "DAILY BALANCE SUMMARY", "DAILY ENDING", "DAILY BALANCE",
          "SERVICE CHARGE SUMMARY", "CHECKS PAID SUMMARY", "Daily Ledger Balances",
          "INTEREST CHARGE CALCULATION", "SUMMARY OF YOUR", "DAILY BALANCE INFORMATION",
          "SUMMARY OF ACCOUNTS", "Summary of Checks", "Interessi Creditori", "Riassunto scalare",
          "Saldo complessivo", " Movimentazione depositi vincolati", "Zůstatek podle data",
          "Business Value Checking Summary", "Premier Rewards", "Activity summary",
          "DAILY BALANCE SUMMARY", "ACCOUNT BALANCE SUMMARY", "BALANCE BY DATE",
          "IMPORTANT INFORMATION", "ACCOUNT SUMMARY", "Your Credit Interest Rate Summary");
const TItems kActivityTitles = Items(
    "ACCOUNT ACTIVITY", "ACCOUNT ACTIVITY SUMMARY", "Transactions by Date", "Transaksiegeskiedenis",
    "TRANSACTIONS", "TRANSACTION HISTORY", "ACCOUNT DETAIL", "Details of your account activity",
    "TRANSACTIONDETAIL", "TRANSACTION DETAILS CONTINUED", "Account Activity Details",
    "ATM Transaction Summary", "Your Premier Bank Account details", "ACTIVITY IN DATE ORDER",
    "YOUR DETAILED STATEMENT", "Account transaction details", "Card transaction details",
    "DAILY ACCOUNT ACTIVITY", "Extrato", "ACCOUNT DETAIL", "DETAILEDSTATEMENT", "HERESWHATHAPPENED",
    "NEW ACTIVITY", "TRANSACCIONES");
const TItems kCheckTitles =
    Items("CHECKS", "CHEQUES", "PAPER CHECKS", "designates gap in check sequence",
          "SUMMARY BY CHECK NUMBER", "CHECKS CLEARED", "Checks and Substitute Checks",
          "CHECK TRANSACTIONS", "CHECKS IN NUMBER ORDER");
const TItems kDepositTitles =
    Items("DEPOSITS", "ADDITIONS", "PAYMENTS AND OTHER CREDITS", "CREDITS", "CUSTOMERDEPOSITS",
          "Electronic Deposits", "ALL CREDIT ACTIVITY", "OTHERDEPOSITS", "ATM DEPOSITS",
          "OTHER ADDITIONS", "ACH ADDITIONS", "ATM Deposits and Additions", "CRÉDITOS", "RÉDITOS",
          "Transfer In and Credits", "Money Added", "OTHERDEPOSITS");
const TItems kWithdrawalTitles =
    Items("PURCHASES", "WITHDRAWALS", "ELECTRONIC PAYMENTS", "SUBTRACTIONS", "CHARGES",
          "OTHER WITHDRAWALS AND CHARGES", "FEES", "DEBITS", "SERVICE FEES", "NEW CHARGES",
          "SERVICE CHARGES", "CARDWITHDRAWALS", "BANKING CHECK CARD WITHDRAWALS",
          "ONLINE AND ELECTRONIC BANKING DEDUCTIONS", "OTHER DEDUCTIONS", "OTHER DEBITS",
          "ATM DEBIT CARD WITHDRAWALS", "OTHER WITHDRAWALS", "ELECTRONIC DEBITS", "OTHER DEBITS",
          "CHECK CARD PURCHASES", "ATM/Misc. Check Card Transactions", "ACH DEDUCTIONS",
          "OTHER DEDUCTIONS", "POS Purchases", "ELECTRONIC WITHDRAWALS", "plateb", "OTROS DÉBITOS",
          "DÉBITOS", "CARGOS", "ÉBITOS", "ARGOS", "Transfer Out and Debits", "STANDARD PURCHASES",
          "Purchases and Adjustments", "PURCHASE", "Online and Electronic Banking Deductions",
          "ATMMisc Check Card Transactions", "NEWCHARGES");
const TItems kBalanceLineWords = Items(
    "START BALANCE", "CLOSING TOTAL", "TOTAL OF", "SUBTOTAL", "SALDO AWAL", "SALDO AKHIR",
    "CLOSING BALANCE", "NEW BALANCE", "OPENING BALANCE", "TOTALS YEAR", "BALANCE BROUGHT FORWARD",
    "Saldo oorgebring", "Average credit balance", "SALDO ANTERIOR", "SALDO INICIAL", "Openingsaldo",
    "Afsluitingsaldo", "BALANCE FORWARD", "TOTALS", "TOTAL WITHDRAWALS", "TOTAL DEPOSITS",
    "NET AMOUNT ACTIVITY", "CLOSING TOTALS", "TOTAL CHECKS", "TOTAL CHECKS PAID",
    "Votre ancien solde", "Votre nouveau solde", "TOTAL PAYMENT ACTIVITY",
    "TOTAL PURCHASE ACTIVITY", "TOTAL CHECKS PAID", "Total des opérations", "Solde précédent",
    "Nouveau solde", "TOTAL TRANSACTIONS THIS", "TOTAL OTHER", "SALDO INIZIALE", "SALDO FINALE",
    "TOTAL ATM", "Zůstatek", "ALANCE", "MINIMUM DUE", "PLEASE PAY AT LEAST", "OPEN BALANCE",
    "CLOSE BALANCE", "RESULTS TOTAL", "TOTAL TRANSACTIONS FOR", "TOTAL PURCHASES",
    "NET AMOUNT OF MONTHLY", "CLOSING BALANCE", "LESSTHAN", "TOTAL DEBITS", "TOTAL CREDITS",
    "TOTAL INTEREST", "TOTAL DEPOSIT", "TOTAL WITH", "TOTAL CHAR", "TOTAL PAY", "TOTAL EL",
    "TOTAL ADD", "TOTAL SUB", "TOTAL NEW", "TOTAL CHE", "TOTAL ATM", "TOTAL FEE", "TOTAL DES",
    "TOTAL FOR", "TOTAL ACCOUNT", "DAILY ENDING BALANCE", "AVERAGE BALANCE", "Übertrag auf Blatt",
    "Übertrag von Blatt", "Alter Kontostand", "Neuer Kontostand", "Alter Saldo", "Neuer Saldo");
const TItems kRatesWords = Items("RATES", "TRANSIT");
const TItems kStatementInfoWords = Items(
    "STATEMENT DATE", "AVERAGE COLLECTED", "AVERAGE LENDER", "ACCOUNT NUMBER",
    "CHEQUE ACCOUNT NUMBER", "CLASSIC BUSINESS ACC", "STATEMENT OF ACCOUNT", "DETAILED STATEMENT");
const TItems kCardSummaryTitles =
    Items("CARDHOLDER SUMMARY", "SUMMARY THIS PERIOD", "STATEMENT OF ACCOUNT");
const TItems kClosingTitles = Items("Rechnungsabschluss", "Kontoabschluss", "Abschluss vom",
                                    "Abschluss per", "Abschluss zum");
const TItems kDebitMarkers = Items("DIRECT DEBIT", "DEBIT", "DR", "DB", "D", "0", "AF", "DŽBITO",
                                   "D_BITO", "DBITO", "DÉBITO");
const TItems kCreditMarkers =
    Items("CREDIT", "CR", "KREDIT", "C", "1", "BIJ", "CRŽDITO", "CR_DITO", "CRDITO", "CRÉDITO");
const TItems kBalanceTypeWords = Items("CREDIT BALANCE", "DEBIT BALANCE", "SERVICE");
const TItems kNonTransactionStarts = Items("NIL", "TOTAL", "LESSTHAN");
const TItems kMonthAbbreviations =
    Items("JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC");
const TItems kPaymentCodeWords = Items("VIS", "DD", "BP", "CR", "ATM", "TFR", "SO", "DR");
const TItems kCardStatementWords = Items(
    "Platinum Card", "Total Credit Limit", "Credit Card", "MINIMUM PAYMENT", "PAYMENT INFORMATION",
    "PAYMENT DUE DATE", "CARD SERVICES", "CREDIT LIMIT", "VISA", "SPARKBUSINESS", "SPARK REWARDS",
    "MASTERCARD", "AMERICAN EXPRESS", "SKYMILES", "EMERALD", "CARDHOLDER", "PLATEBNÍCH KARET",
    "Límite de crédito", "Estado de Cuenta Platinum", "VISA Business Platinum Avion",
    "ESSO VISA CLASSIC", "RBC REWARDS VISA", "RBC BUISNESS CASH BACK MASTERCARD", "RBC Rewards",
    "VISA PLATINUM", "your statements for interest charge information");
const TItems kCardStatementExclusions = Items("TERMINAL", "NEW", "CREDITCARDPAYMENT", "DEBIT");
const TItems kAccountStatementWords =
    Items("CHECKING", "CHEQUING", "Convenience Plus", "CCD DEPOSIT", "ELECTRONIC DEPOSITS",
          "Cheque Acc", "Gold Business Account", "Bank Charges", "SAVINGSACCOUNT", "DOCUMENTO",
          "PLATIMUN BUSINESS CHECKING");
const TItems kDescriptionHeaderWords = Concat({kDescriptionWordsA, kDescriptionWordsB});
const TItems kDebitCreditWords = Concat({kDebitHeaderWords, kCreditHeaderWords});
const TItems kHeaderStartWords =
    Concat({kDateHeaderWords, kDatePartWords, kAmountHeaderWords, kDebitHeaderWords,
            kCreditHeaderWords, kDescriptionWordsB, kTypeHeaderWords});
const TItems kAllHeaderWords = Concat({kDateHeaderWords,
                                       kDebitHeaderWords,
                                       kCreditHeaderWords,
                                       kAmountHeaderWords,
                                       kCheckHeaderWords,
                                       kDescriptionHeaderWords,
                                       kTypeHeaderWords,
                                       kBalanceHeaderWords,
                                       kReferenceHeaderWords,
                                       {"APACCOUNT", "ACCOUNT"},
                                       kCurrencyHeaderWords,
                                       kOtherHeaderWords});
const TItems kNonHeaderLabels =
    Concat({{"PAYMENT DUE DATE", "STATEMENT CLOSING DATE", "ACCOUNT NUMBER"}, kNoiseHeaderWords});
const TItems kColumnWords =
    Concat({kDateHeaderWords, kDebitHeaderWords, kCreditHeaderWords, kAmountHeaderWords,
            kReferenceHeaderWords, kBalanceHeaderWords});
const TItems kDateAmountWords = Concat({kDateColumnWords, kAmountHeaderWords, kTypeHeaderWords,
                                        kDebitHeaderWords, kCreditHeaderWords});
const TItems kMoneyHeaderWords =
    Concat({{""}, kDebitHeaderWords, kCreditHeaderWords, kAmountHeaderWords, kBalanceHeaderWords});
const TItems kAmountBalanceWords = Concat({kAmountHeaderWords, kBalanceHeaderWords});
const TItems kDescriptionCheckTypeWords =
    Concat({kDescriptionHeaderWords, kCheckHeaderWords, kTypeHeaderWords});
const TItems kHeaderOrCheckWords = Concat({kHeaderStartWords, kCheckHeaderWords});
const TItems kDateOrCheckStartWords = Concat({kDateStartWords, kCheckHeaderWords});
const TItems kTableEndPhrases =
    Items("Please detach here", "Gap in check sequence", "THERE WERE", "continued on");
const TItems kTableStopPhrases =
    Concat({kTableEndPhrases,
            {"NEW BALANCE", "MINIMUM PAYMENT", "PAYMENT DUE DATE", "AMOUNT PAID", "TOTAL DUES"}});
const TItems kSectionWords = Concat({kTotalLineStarts,
                                     kSummaryTitles,
                                     kActivityTitles,
                                     {"TRANSFERS"},
                                     kCheckTitles,
                                     kDepositTitles,
                                     kWithdrawalTitles,
                                     kTableEndPhrases});
const TItems kBalanceOrEndWords = Concat({kBalanceLineWords, kTableEndPhrases});
const TItems kSectionOrBalanceWords = Concat({kSectionWords, kBalanceLineWords});
const TItems kCheckOrDepositTitles = Concat({kCheckTitles, kDepositTitles});
const TItems kDepositOrCheckTitles = Concat({kDepositTitles, kCheckTitles});
const TItems kWithdrawalOrCheckTitles = Concat({kWithdrawalTitles, kCheckTitles});
const TItems kSectionTitles = Concat({kWithdrawalTitles, kDepositTitles, kActivityTitles});
const TItems kMonthWords = Concat({kMonthAbbreviations,
                                   {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
                                    "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"}});

template <V::TTitleRole role> const TKeywordList& TitleWords()
{
    return V::TitleWords(role);
}

struct TListCase {
    const char* name;
    const TKeywordList& (*list)();
    TItems items;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as TListCase. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const TListCase& c, std::ostream* os)
{
    *os << c.name;
}

class VocabularyListTest : public ::testing::TestWithParam<TListCase> {};

TEST_P(VocabularyListTest, HoldsItsItemsInOrder)
{
    const TListCase& c = GetParam();
    const QStringList items = SplitCommaText(c.list().Text());
    ASSERT_EQ(items.size(), qsizetype(c.items.size()));
    for (size_t i = 0; i < c.items.size(); ++i)
        EXPECT_EQ(items[qsizetype(i)].toStdString(), c.items[i]) << "item " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, VocabularyListTest,
    ::testing::Values(
        TListCase{"DateHeaderWords", &V::DateHeaderWords, kDateHeaderWords},
        TListCase{"DatePartWords", &V::DatePartWords, kDatePartWords},
        TListCase{"DateStartWords", &V::DateStartWords, kDateStartWords},
        TListCase{"DateColumnWords", &V::DateColumnWords, kDateColumnWords},
        TListCase{"PostDateWords", &V::PostDateWords, kPostDateWords},
        TListCase{"DebitHeaderWords", &V::DebitHeaderWords, kDebitHeaderWords},
        TListCase{"CreditHeaderWords", &V::CreditHeaderWords, kCreditHeaderWords},
        TListCase{"AmountHeaderWords", &V::AmountHeaderWords, kAmountHeaderWords},
        TListCase{"BalanceHeaderWords", &V::BalanceHeaderWords, kBalanceHeaderWords},
        TListCase{"DescriptionWordsA", &V::DescriptionWordsA, kDescriptionWordsA},
        TListCase{"DescriptionWordsB", &V::DescriptionWordsB, kDescriptionWordsB},
        TListCase{"ShortDescriptionWords", &V::ShortDescriptionWords, kShortDescriptionWords},
        TListCase{"CheckHeaderWords", &V::CheckHeaderWords, kCheckHeaderWords},
        TListCase{"ReferenceHeaderWords", &V::ReferenceHeaderWords, kReferenceHeaderWords},
        TListCase{"TypeHeaderWords", &V::TypeHeaderWords, kTypeHeaderWords},
        TListCase{"CurrencyHeaderWords", &V::CurrencyHeaderWords, kCurrencyHeaderWords},
        TListCase{"OtherHeaderWords", &V::OtherHeaderWords, kOtherHeaderWords},
        TListCase{"FalseHeaderStarts", &V::FalseHeaderStarts, kFalseHeaderStarts},
        TListCase{"NoiseHeaderWords", &V::NoiseHeaderWords, kNoiseHeaderWords},
        TListCase{"DateTitleWords", &TitleWords<V::TTitleRole::Date>, kDateTitleWords},
        TListCase{"ValueDateTitleWords", &TitleWords<V::TTitleRole::ValueDate>,
                  kValueDateTitleWords},
        TListCase{"DescriptionTitleWords", &TitleWords<V::TTitleRole::Description>,
                  kDescriptionTitleWords},
        TListCase{"DebitTitleWords", &TitleWords<V::TTitleRole::Debit>, kDebitTitleWords},
        TListCase{"CreditTitleWords", &TitleWords<V::TTitleRole::Credit>, kCreditTitleWords},
        TListCase{"AmountTitleWords", &TitleWords<V::TTitleRole::Amount>, kAmountTitleWords},
        TListCase{"BalanceTitleWords", &TitleWords<V::TTitleRole::Balance>, kBalanceTitleWords},
        TListCase{"TotalLineStarts", &V::TotalLineStarts, kTotalLineStarts},
        TListCase{"SummaryTitles", &V::SummaryTitles, kSummaryTitles},
        TListCase{"ActivityTitles", &V::ActivityTitles, kActivityTitles},
        TListCase{"CheckTitles", &V::CheckTitles, kCheckTitles},
        TListCase{"DepositTitles", &V::DepositTitles, kDepositTitles},
        TListCase{"WithdrawalTitles", &V::WithdrawalTitles, kWithdrawalTitles},
        TListCase{"BalanceLineWords", &V::BalanceLineWords, kBalanceLineWords},
        TListCase{"RatesWords", &V::RatesWords, kRatesWords},
        TListCase{"StatementInfoWords", &V::StatementInfoWords, kStatementInfoWords},
        TListCase{"CardSummaryTitles", &V::CardSummaryTitles, kCardSummaryTitles},
        TListCase{"ClosingTitles", &V::ClosingTitles, kClosingTitles},
        TListCase{"DebitMarkers", &V::DebitMarkers, kDebitMarkers},
        TListCase{"CreditMarkers", &V::CreditMarkers, kCreditMarkers},
        TListCase{"BalanceTypeWords", &V::BalanceTypeWords, kBalanceTypeWords},
        TListCase{"NonTransactionStarts", &V::NonTransactionStarts, kNonTransactionStarts},
        TListCase{"MonthAbbreviations", &V::MonthAbbreviations, kMonthAbbreviations},
        TListCase{"PaymentCodeWords", &V::PaymentCodeWords, kPaymentCodeWords},
        TListCase{"CardStatementWords", &V::CardStatementWords, kCardStatementWords},
        TListCase{"CardStatementExclusions", &V::CardStatementExclusions, kCardStatementExclusions},
        TListCase{"AccountStatementWords", &V::AccountStatementWords, kAccountStatementWords},
        TListCase{"DescriptionHeaderWords", &V::DescriptionHeaderWords, kDescriptionHeaderWords},
        TListCase{"DebitCreditWords", &V::DebitCreditWords, kDebitCreditWords},
        TListCase{"HeaderStartWords", &V::HeaderStartWords, kHeaderStartWords},
        TListCase{"AllHeaderWords", &V::AllHeaderWords, kAllHeaderWords},
        TListCase{"NonHeaderLabels", &V::NonHeaderLabels, kNonHeaderLabels},
        TListCase{"ColumnWords", &V::ColumnWords, kColumnWords},
        TListCase{"DateAmountWords", &V::DateAmountWords, kDateAmountWords},
        TListCase{"MoneyHeaderWords", &V::MoneyHeaderWords, kMoneyHeaderWords},
        TListCase{"AmountBalanceWords", &V::AmountBalanceWords, kAmountBalanceWords},
        TListCase{"DescriptionCheckTypeWords", &V::DescriptionCheckTypeWords,
                  kDescriptionCheckTypeWords},
        TListCase{"HeaderOrCheckWords", &V::HeaderOrCheckWords, kHeaderOrCheckWords},
        TListCase{"DateOrCheckStartWords", &V::DateOrCheckStartWords, kDateOrCheckStartWords},
        TListCase{"TableEndPhrases", &V::TableEndPhrases, kTableEndPhrases},
        TListCase{"TableStopPhrases", &V::TableStopPhrases, kTableStopPhrases},
        TListCase{"SectionWords", &V::SectionWords, kSectionWords},
        TListCase{"BalanceOrEndWords", &V::BalanceOrEndWords, kBalanceOrEndWords},
        TListCase{"SectionOrBalanceWords", &V::SectionOrBalanceWords, kSectionOrBalanceWords},
        TListCase{"CheckOrDepositTitles", &V::CheckOrDepositTitles, kCheckOrDepositTitles},
        TListCase{"DepositOrCheckTitles", &V::DepositOrCheckTitles, kDepositOrCheckTitles},
        TListCase{"WithdrawalOrCheckTitles", &V::WithdrawalOrCheckTitles, kWithdrawalOrCheckTitles},
        TListCase{"SectionTitles", &V::SectionTitles, kSectionTitles},
        TListCase{"MonthWords", &V::MonthWords, kMonthWords}));

// Each case gives the text as printed, with its spaces, capitals and punctuation. "Date of
// transaction:" must equal an item exactly, which works only if its spaces and colon are gone
// before the comparison.
TEST(VocabularyMatchTest, ListsMatchAsColumnTitlesArePrinted)
{
    const struct {
        const char* text;
        // A reference is enough here, because the accessors return a reference to one lasting list
        // and not a temporary.
        const TKeywordList& list;
        // When true, the prepared text has to equal an item. When false, a longer text can match
        // too: "continued on next page" becomes CONTINUEDONNEXTPAGE and is accepted for the item
        // CONTINUEDON.
        bool exact;
        bool expected;
    } cases[] = {
        {"Posting Date", V::DateHeaderWords(), true, true},
        {"Date of transaction:", V::DateHeaderWords(), true, true},
        {"DESCRIPTION", V::DescriptionHeaderWords(), true, true},
        {"Withdrawals ($)", V::DebitHeaderWords(), false, true},
        // an item keeping an apostrophe never equals a text, which loses it
        {"Date de l'op\u00E9ration", V::DateHeaderWords(), true, false},
        // the empty item heading the money titles matches nothing, not even an empty text
        {"", V::MoneyHeaderWords(), false, false},
        {"Balance", V::MoneyHeaderWords(), true, true},
        {"continued on next page", V::SectionOrBalanceWords(), false, true},
        {"Start balance", V::SectionOrBalanceWords(), true, true},
        {"September", V::MonthWords(), true, true},
    };
    // The trace adds the printed text to a failure message, since all cases share the same line.
    // EXPECT lets the remaining cases run after one fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The last argument is false for all cases, so only the text, the list and the exact flag
        // vary.
        EXPECT_EQ(TMatchHelper::Match(QString::fromUtf8(c.text), c.list, c.exact, false),
                  c.expected);
    }
}

TEST(VocabularyMatchTest, CompositesKeepTheItemsOfTheirParts)
{
    // Contains gets the word in its prepared form, without a space. This word is the last of
    // SectionWords and the next one is the first of BalanceLineWords, so the pair checks both
    // sides of the seam between the two parts.
    EXPECT_TRUE(V::SectionOrBalanceWords().Contains("CONTINUEDON"));
    EXPECT_TRUE(V::SectionOrBalanceWords().Contains("STARTBALANCE"));
    // Joining keeps repeats. Dropping them would lower this to 1 and also break the count of 67
    // expected above.
    EXPECT_EQ(V::DescriptionHeaderWords().Keywords().count("DESCRIPTION"), 2);
    // The empty item comes first and counts as an item: 1 + 76 debit and credit words + 28 amount
    // and balance words gives the 105 expected above. QString compares null and empty as equal, so
    // either form passes.
    EXPECT_EQ(V::MoneyHeaderWords().Keywords().first(), QString());
}

} // namespace
