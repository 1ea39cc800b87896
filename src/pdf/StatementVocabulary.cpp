// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/StatementVocabulary.h"

#include <array>
#include <initializer_list>

namespace {

// A composite list: the comma texts of its parts one after the other.
TKeywordList Join(std::initializer_list<QString> parts)
{
    // Each part must itself be comma text with quoted entries, as the parts are only strung
    // together. Nothing is deduplicated, so a word found in two parts stands twice in the result,
    // and an empty part would leave two commas side by side.
    QStringList texts;
    for (const QString& part : parts)
        texts << part;
    return TKeywordList(texts.join(u','));
}

} // namespace

// "Wert" is a date title here, while AmountHeaderWords holds "wert" as an amount title. In a list
// that joins both, such as ColumnWords, that word does not tell which kind of column it heads.
const TKeywordList& TStatementVocabulary::DateHeaderWords()
{
    // The compiler glues the raw strings into one text, so each piece but the last has to end with
    // a comma; without it two entries would run together. The list is built on the first call and
    // lives until the program ends, so callers may keep the reference. fromUtf8 is needed for the
    // accented and non-Latin entries.
    static const TKeywordList list(QString::fromUtf8(
        R"("DATE", "DATUM", "POST", "TRANS", "TRAN", "DIA", "Data Mov", "Data do", )"
        R"("DATE OF TRANSACTION", "POST DATE", "EFF DATE", "DATE OF", )"
        R"("DATE OF TRANSACTION", "OKFDATUM", "COMPLETION TIME", "TRANSACTION DATE", )"
        R"("POSTING DATE", "DATE OF TRANSACTION", "TRANSACTION DATE", "ENTRY DATE", )"
        R"("VALUEDATE", "OKFDATUM", "Dt balancete", "Dt. movimento", "DATA", )"
        R"("DATE DE L'OPÉRATION", "DATE D'INSCRIPTION", "POSTED", "DATEDE", "EFFECTIVE", )"
        R"("TRANS DATE", "OKFDATUM", "Дата", "日付", "TXN DATE", "BOKFDATUM", "FECHA", )"
        R"("OKFDATUM", "EFF DATE", "DATE PAID", "TRANSMMDD", "RECEIVED BY US", )"
        R"("DUE DATE", "Dt. Contábil", "DATE POSTED", "Buchungsdatum", "Valutadatum", )"
        R"("VALUATIONDATE", "FECHAPROC", "FECHAVALOR", "FECHATRANS", "FECHAENTRADA", )"
        R"("Buchung", "Wert")"));
    return list;
}

// Holds fragments such as "OF TRANSACTION" or "BOOKED AND", which are no full title by themselves.
// They are joined into HeaderStartWords but not into AllHeaderWords.
const TKeywordList& TStatementVocabulary::DatePartWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("DATE", "EFF", "POST", "TRANS", "TRAN", "OF TRANSACTION", "POSTING", "POSTED", )"
        R"("Datum", "transactie", "boeking", "DATE DE", "EFFECTIVE", "TXN", "OPER", )"
        R"("LIQ", "BOOKED AND", "OPERAZIONE", "COMPLETION")"));
    return list;
}

// Has short beginnings such as "EFF", "TRANS" and "Txn" that DateColumnWords leaves out. It is
// joined with the check titles in DateOrCheckStartWords.
const TKeywordList& TStatementVocabulary::DateStartWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("DATE", "DATUM", "DIA", "Data Mov", "Data do", "data", "DATE DE", "BOKFDATUM", )"
        R"("OKFDATUM", "EFF", "TRANS", "FECHA", "MMDD", "EFFECT", "Txn", "DtContábil", )"
        R"("COMPLETION TIME")"));
    return list;
}

// The stricter date list, without bare "TRANS", "EFF" or "POST". DateAmountWords builds on this
// one and not on DateHeaderWords, so a date title added only there does not reach it.
const TKeywordList& TStatementVocabulary::DateColumnWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("DATE", "DATUM", "DIA", "Data Mov", "Data do", "DATE DE", "BOKFDATUM", )"
        R"("OKFDATUM", "TRANSACTION DATE", "Data Valuta", "FECHA", "MMDD", "TANGGAL", )"
        R"("Buchungsdatum", "Valutadatum", "COMPLETION TIME")"));
    return list;
}

// Both entries also stand in DateHeaderWords, so a title found here counts as a date title there
// too.
const TKeywordList& TStatementVocabulary::PostDateWords()
{
    static const TKeywordList list(QString::fromUtf8(R"("POST", "EFF DATE")"));
    return list;
}

// "PAYMENT" stands here and "PAYMENTS" among the credit titles, so a single letter separates the
// two sides; check both lists before changing either. "DŽBITO", "D_BITO" and "DBITO" are "DÉBITO"
// with its accented letter garbled, replaced or lost.
const TKeywordList& TStatementVocabulary::DebitHeaderWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("CHARGES", "DEBIT", "WITHDRAWAL", "WTHDRAWAL", "WITHDRAWN", "MONEY OUT", )"
        R"("SUBTRACT", "FROM YOUR", "PAYMENT", "Retrait", "PAID OUT", "Subtractions", )"
        R"("DÉBIT", "ChequesDebits", "CHEQUE DEBIT", "saídas", "débitos", "Débit", )"
        R"("CARGOS", "DEBIT AMOUNT", "USCITE", "DEBITS", "MONTO DEL RETIRO", "RETIRO", )"
        R"("CHEQUE/DEBIT", "DŽBITO", "D_BITO", "DBITO", "AMOUNT DEBIT", "Zahlung", )"
        R"("zurücktreten", "Расход", "soll", "Ausgabe", "subtract", "支払総額", "DÉBITO", )"
        R"("EXPENSE", "saídas")"));
    return list;
}

// Mirrors the debit list, with the same damaged spellings: "CRŽDITO", "CR_DITO" and "CRDITO"
// beside "CRÉDITO". A new damaged form of one side probably needs its twin on the other.
const TKeywordList& TStatementVocabulary::CreditHeaderWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("PAYMENTS", "CREDIT", "DEPOSIT", "MONEY IN", "ADDED", "ADDITION", "TO YOUR", )"
        R"("RECEIPT", "Dépôt", "PAID IN", "CRÉDITO", "DepositsCredits", "DEPOSIT CREDIT", )"
        R"("entrada", "créditos", "Crédit", "CRÉDIT", "ABONOS", "CREDIT AMOUNT", )"
        R"("ENTRATE", "CREDITS", "MONTO DEL DEPOSITO", "DEPOSIT/CREDIT", "Dépôt", )"
        R"("entradas", "Kredit", "CRŽDITO", "CR_DITO", "CRDITO", "Credit Amount", )"
        R"("Amount credit", "paid in", "money in", "Deposit", "Приход", "amount added", )"
        R"("CRÉDITO", "Haben")"));
    return list;
}

// Titles of a column that does not say by itself whether it debits or credits. A currency code,
// "USD", counts as such a title as well.
const TKeywordList& TStatementVocabulary::AmountHeaderWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("AMOUNT", "transaksiebedrag", "Valor", "Bedrag", "MONTANT", )"
        R"("TRANSACTION AMOUNT", "BELOPP", "Připsáno", "Cantidad", "TRANS AMOUNT", )"
        R"("MONTANT", "menge", "wert", "net", "MUTASI", "量", "Betrag", "USD", )"
        R"("Movimento")"));
    return list;
}

// Kept apart from the amount titles so that a running balance can be told from a transaction
// amount. HeaderStartWords leaves this list out, while AllHeaderWords, ColumnWords,
// MoneyHeaderWords and AmountBalanceWords take it in.
const TKeywordList& TStatementVocabulary::BalanceHeaderWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("BALANCE", "SOLDE", "saldo", "RESULTING BALANCE", "STATEMENT BALANCE", )"
        R"("ANCIEN SOLDE", "BOOKED BALANCE", "NEWBALANCE", "ACCOUNTBALANCE")"));
    return list;
}

// Overlaps with DescriptionWordsB but is not its superset. Words found only here, such as
// "Omschrijving" or "KETERANGAN", reach AllHeaderWords through DescriptionHeaderWords, yet not
// HeaderStartWords.
const TKeywordList& TStatementVocabulary::DescriptionWordsA()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("DETAILS", "DESCRIPTION", "MEMO", "NARRATIVE", "Merchant Name", "SOURCE", )"
        R"("LOCATION", "TRANSACTION", "beskrywing", "HISTÓRICO", "Histórico", )"
        R"("PARTICULARS", "Descrição", "ACTIVITY DESCRIPTION", )"
        R"("Payment type and details", "Payments Credits", "Purchases Cash Advances", )"
        R"("Favorecido", "DESCRIPTION DE L'OPÉRATION", "Omschrijving", "Libell", )"
        R"("Destination", "MERCHANT NAME OR TRANSACTION DESCRIPTION", "eskrivning", )"
        R"("TEXT", "DESCRIZIONE", "Popis transakce", "Descripción", "PAYMENT PURPOSE", )"
        R"("ACTIVITY", "Transaktion", "TRANSACTION DESCRIPTION", "DETAIL", "ADDITIONAL", )"
        R"("Lançamento", "KETERANGAN", "NOM", "DESC", "Buchungstext", "Opération", )"
        R"("Vorgang")"));
    return list;
}

// The description titles that HeaderStartWords takes in, so an entry added here widens what can
// begin a header row. "Nome do" and "DESCRIPCION" are missing from DescriptionWordsA.
const TKeywordList& TStatementVocabulary::DescriptionWordsB()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("DETAILS", "DESCRIPTION", "MEMO", "NARRATIVE", "Merchant Name", "SOURCE", )"
        R"("LOCATION", "TRANSACTION", "beskrywing", "eskrivning", "HISTÓRICO", )"
        R"("PARTICULARS", "ACTIVITY DESCRIPTION", "Payment type and details", "Nome do", )"
        R"("Favorecido", "Libell", "Merchant Name or Transaction Description", "TEXT", )"
        R"("DESCRIZIONE", "Descripción", "DESCRIPCION", "ACTIVITY", "DESCRIÇÃO", )"
        R"("Transaktion", "Lançamento", "descrição")"));
    return list;
}

// No joined list below draws on this one, so a word added here reaches only the callers of this
// method. "eskrivning" beside "Beskrivning" matches a title that arrived without its first letter.
const TKeywordList& TStatementVocabulary::ShortDescriptionWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("DETAILS", "DESCRIPTION", "TRANSACTION", "ACTIVITY DESCRIPTION", "eskrivning", )"
        R"("Beskrivning", "beskrywing")"));
    return list;
}

// HeaderStartWords leaves these out; a row opening with a check column needs HeaderOrCheckWords or
// DateOrCheckStartWords instead. "Nœmero", "Nmero" and "N_mero" are damaged forms of "Número".
const TKeywordList& TStatementVocabulary::CheckHeaderWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("CHECK", "CHEQUE", "SERIAL NO", "SERIAL", "SERIAL NO", "Nr. Doc.", "NUMBER", )"
        R"("CHECK NO.", "CHECK NUMBER", "chkref", "docnum", "Schecknummer", )"
        R"("Numéro de mouvement", "Nœmero de Referencia", "Nmero de Referencia", )"
        R"("N_mero de Referencia", "Dcto", "Instrument No", "DRAFTNUMBER", "CK NUM", )"
        R"("CHECKNBR")"));
    return list;
}

// "TRANSACTION TYPE" is also a type title, and "ACCOUNT" is added once more by AllHeaderWords.
// Membership here therefore does not rule out another kind of column.
const TKeywordList& TStatementVocabulary::ReferenceHeaderWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("REF NUMBER", "REFERENCE", "ACCOUNT", "DOCUMENTO", "CPF CNPJ", "Agência", )"
        R"("Banco do", "CPF dos", "TRANSACTION ID", "TRANSACTION TYPE", "TicketNo", )"
        R"("REF", "FOREIGN SPEND", "RECEIPT NO", "Referencia", "TRACEID")"));
    return list;
}

// Joined into HeaderStartWords as well, so a row may begin with a type column.
const TKeywordList& TStatementVocabulary::TypeHeaderWords()
{
    static const TKeywordList list(QString::fromUtf8(R"("TRANSACTION TYPE", "TYPE", "GST TYPE")"));
    return list;
}

// Among the joined lists just AllHeaderWords takes these in: a currency title can support a header
// row but does not count as the start of one.
const TKeywordList& TStatementVocabulary::CurrencyHeaderWords()
{
    static const TKeywordList list(
        QString::fromUtf8(R"("CCY", "Currency", "MONEDA", "DEVISE", "Валюта")"));
    return list;
}

// Generic words such as "VALUE", "CARD" and "FEE" that also occur in ordinary text. They are
// joined into AllHeaderWords alone and stay out of the narrower lists.
const TKeywordList& TStatementVocabulary::OtherHeaderWords()
{
    static const TKeywordList list(
        QString::fromUtf8(R"("INSTRUMENT", "VALUE", "ADDITIONAL", "CCY", "ITEM", "FEE", "CARD")"));
    return list;
}

// Phrases that resemble a header word without being one: "AMOUNTS" extends "AMOUNT", "MINIMUM
// PAYMENT" holds "PAYMENT", and "TRANSFER" and "TRANSIT" begin like "TRANS". A new short entry in
// the header lists may need its lookalikes added here.
const TKeywordList& TStatementVocabulary::FalseHeaderStarts()
{
    static const TKeywordList list(
        QString::fromUtf8(R"("AMOUNTS", "MINIMUM PAYMENT", "TRANSFER", "TRANSIT")"));
    return list;
}

// Labels that contain a header word but head no column: "Debit Card No." holds "DEBIT", and
// "PAYMENT DUE DATE" holds both "PAYMENT" and "DATE". NonHeaderLabels includes them.
const TKeywordList& TStatementVocabulary::NoiseHeaderWords()
{
    static const TKeywordList list(
        QString::fromUtf8(R"("Debit Card No.", "vreemde valuta", "in euro's", "PAYMENT METHOD", )"
                          R"("PAYMENT DUE DATE")"));
    return list;
}

namespace {

using TTitleRole = TStatementVocabulary::TTitleRole;
// Ties the array size in TitleWords to the enum, and holds only while Balance is the last role.
// Insert a new role before Balance: the build then fails until kTitleRoles is raised to match.
static_assert(TStatementVocabulary::kTitleRoles == static_cast<int>(TTitleRole::Balance) + 1);

struct TTitleWords {
    TTitleRole role;
    // For the reader of the table; TitleWordsOf does not look at it. One row may cover several
    // languages, as "sv da no" does.
    const char* language;
    const char* words; // comma text
};

// One row per role and language: adding a language is adding its rows. Common short words ("Af",
// "Bij", "Data") are safe here, as a title must equal one of them.
constexpr TTitleWords kTitleWords[] = {
    {TTitleRole::Date, "fr", R"("Date", "Date opération", "Date comptable")"},
    {TTitleRole::Date, "de", R"("Bu.Tag", "Bu-Tag", "Buchungstag", "Datum")"},
    {TTitleRole::Date, "nl", R"("Datum", "Boekdatum", "Transactiedatum")"},
    {TTitleRole::Date, "es", R"("Fecha", "Fecha operación", "F. Operación")"},
    {TTitleRole::Date, "it", R"("Data", "Data operazione", "Data contabile")"},
    {TTitleRole::Date, "pt", R"("Data", "Data Mov.", "Data lançamento")"},
    {TTitleRole::Date, "pl", R"("Data", "Data operacji", "Data księgowania")"},
    {TTitleRole::Date, "sv da no", R"("Datum", "Dato", "Bokföringsdatum", "Bogføringsdato")"},
    {TTitleRole::ValueDate, "fr", R"("Valeur", "Date de valeur", "Date valeur")"},
    {TTitleRole::ValueDate, "de", R"("Valuta", "Wertstellung")"},
    {TTitleRole::ValueDate, "es", R"("Fecha valor", "F. Valor")"},
    {TTitleRole::ValueDate, "it", R"("Data valuta", "Valuta")"},
    {TTitleRole::ValueDate, "pl", R"("Data waluty")"},
    {TTitleRole::ValueDate, "da no", R"("Rentedato")"},
    {TTitleRole::Description, "fr", R"("Libellé", "Libellés", "Opération", "Opérations")"},
    {TTitleRole::Description, "de", R"("Vorgang", "Buchungstext", "Verwendungszweck")"},
    {TTitleRole::Description, "nl", R"("Omschrijving", "Mededelingen")"},
    {TTitleRole::Description, "es", R"("Concepto", "Descripción")"},
    {TTitleRole::Description, "it", R"("Descrizione", "Causale")"},
    {TTitleRole::Description, "pt", R"("Descrição", "Histórico")"},
    {TTitleRole::Description, "pl", R"("Opis", "Opis operacji", "Tytuł")"},
    {TTitleRole::Description, "sv da no", R"("Text", "Tekst", "Beskrivning", "Beskrivelse")"},
    {TTitleRole::Debit, "fr", R"("Débit", "Débits", "Retrait", "Retraits")"},
    {TTitleRole::Debit, "de", R"("Belastung", "Belastungen")"},
    {TTitleRole::Debit, "nl", R"("Af", "Debet")"},
    {TTitleRole::Debit, "es", R"("Cargo", "Cargos", "Débito", "Débitos", "Debe")"},
    {TTitleRole::Debit, "it", R"("Dare", "Addebiti", "Addebito", "Uscite")"},
    {TTitleRole::Debit, "pt", R"("Débito", "Débitos", "Saídas")"},
    {TTitleRole::Debit, "pl", R"("Obciążenia", "Obciążenie", "Wypłaty")"},
    {TTitleRole::Debit, "sv da no", R"("Uttag", "Hævet", "Udbetaling", "Utbetaling")"},
    {TTitleRole::Credit, "fr", R"("Crédit", "Crédits", "Dépôt", "Dépôts")"},
    {TTitleRole::Credit, "de", R"("Gutschrift", "Gutschriften")"},
    {TTitleRole::Credit, "nl", R"("Bij", "Credit")"},
    {TTitleRole::Credit, "es", R"("Abono", "Abonos", "Crédito", "Créditos", "Haber")"},
    {TTitleRole::Credit, "it", R"("Avere", "Accrediti", "Accredito", "Entrate")"},
    {TTitleRole::Credit, "pt", R"("Crédito", "Créditos", "Entradas")"},
    {TTitleRole::Credit, "pl", R"("Uznania", "Uznanie", "Wpłaty")"},
    {TTitleRole::Credit, "sv da no", R"("Insättning", "Indsat", "Indbetaling", "Innskudd")"},
    {TTitleRole::Amount, "fr", R"("Montant")"},
    {TTitleRole::Amount, "de", R"("Betrag", "Umsatz")"},
    {TTitleRole::Amount, "nl", R"("Bedrag")"},
    {TTitleRole::Amount, "es", R"("Importe")"},
    {TTitleRole::Amount, "it", R"("Importo")"},
    {TTitleRole::Amount, "pt", R"("Valor")"},
    {TTitleRole::Amount, "pl", R"("Kwota")"},
    {TTitleRole::Amount, "sv da no", R"("Belopp", "Beløb", "Beløp")"},
    {TTitleRole::Balance, "fr", R"("Solde")"},
    {TTitleRole::Balance, "de", R"("Saldo", "Kontostand")"},
    {TTitleRole::Balance, "nl es it pt pl sv da no", R"("Saldo")"},
};

// The titles of one role in every language, in table order.
TKeywordList TitleWordsOf(TTitleRole role)
{
    // Every matching row adds one piece of comma text, so languages sharing a title repeat it:
    // "Valuta" comes from both the German and the Italian ValueDate rows. A role without rows
    // would get an empty text.
    QStringList texts;
    for (const TTitleWords& row : kTitleWords) {
        if (row.role == role)
            texts << QString::fromUtf8(row.words);
    }
    return TKeywordList(texts.join(u','));
}

} // namespace

const TKeywordList& TStatementVocabulary::TitleWords(TTitleRole role)
{
    // The first call builds the lists of every role at once; later calls just index. The loop
    // counts from 0 and casts to the enum, so the roles must be numbered from 0 without gaps.
    static const std::array<TKeywordList, kTitleRoles> lists = [] {
        std::array<TKeywordList, kTitleRoles> roles;
        for (int r = 0; r < kTitleRoles; ++r)
            roles[r] = TitleWordsOf(static_cast<TTitleRole>(r));
        return roles;
    }();
    // The index is not checked: the role has to be one of the enum's own values.
    return lists[static_cast<int>(role)];
}

// TotalsRule closes the table on these when no amount stands beside the text. Some entries stop
// inside a word to cover several endings: "TOTAL CHE" begins both "TOTAL CHECKS" and "TOTAL
// CHEQUES". BalanceLineWords repeats every entry, so a change here usually belongs there too.
const TKeywordList& TStatementVocabulary::TotalLineStarts()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("TOTAL DEBITS", "TOTAL CREDITS", "TOTAL INTEREST", "TOTAL DEPOSIT", )"
        R"("TOTAL WITH", "TOTAL CHAR", "TOTAL PAY", "TOTAL EL", "TOTAL ADD", "TOTAL SUB", )"
        R"("TOTAL NEW", "TOTAL CHE", "TOTAL ATM", "TOTAL FEE", "TOTAL DES")"));
    return list;
}

// SummaryRule opens a skipped table under these titles, so that their rows are not read as
// transactions. It runs before the check rule, which is why "CHECKS PAID SUMMARY" is a summary
// here although it begins with the check title "CHECKS".
const TKeywordList& TStatementVocabulary::SummaryTitles()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("RETURNED CHECKS", "Summary of checks written", "Items returned unpaid", )"
        R"("CHECKS LISTED ARE ALSO", "Summary of Automatic Deductions", "DAILY LEDGER", )"
        R"("DAILY BALANCES", "DAILY BALANCE SUMMARY", "DAILY ENDING", "DAILY BALANCE", )"
        R"("SERVICE CHARGE SUMMARY", "CHECKS PAID SUMMARY", "Daily Ledger Balances", )"
        R"("INTEREST CHARGE CALCULATION", "SUMMARY OF YOUR", "DAILY BALANCE INFORMATION", )"
        R"("SUMMARY OF ACCOUNTS", "Summary of Checks", "Interessi Creditori", )"
        R"("Riassunto scalare", "Saldo complessivo", )"
        R"(" Movimentazione depositi vincolati", "Zůstatek podle data", )"
        R"("Business Value Checking Summary", "Premier Rewards", "Activity summary", )"
        R"("DAILY BALANCE SUMMARY", "ACCOUNT BALANCE SUMMARY", "BALANCE BY DATE", )"
        R"("IMPORTANT INFORMATION", "ACCOUNT SUMMARY", )"
        R"("Your Credit Interest Rate Summary")"));
    return list;
}

// ActivityRule clears the section flags under these titles, so the section gives its amounts no
// sign. SummaryRule is asked earlier, but "ACCOUNT ACTIVITY SUMMARY" does not begin with its
// "Activity summary" and so remains an activity title. Entries without spaces match titles whose
// words arrived run together.
const TKeywordList& TStatementVocabulary::ActivityTitles()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("ACCOUNT ACTIVITY", "ACCOUNT ACTIVITY SUMMARY", "Transactions by Date", )"
        R"("Transaksiegeskiedenis", "TRANSACTIONS", "TRANSACTION HISTORY", )"
        R"("ACCOUNT DETAIL", "Details of your account activity", "TRANSACTIONDETAIL", )"
        R"("TRANSACTION DETAILS CONTINUED", "Account Activity Details", )"
        R"("ATM Transaction Summary", "Your Premier Bank Account details", )"
        R"("ACTIVITY IN DATE ORDER", "YOUR DETAILED STATEMENT", )"
        R"("Account transaction details", "Card transaction details", )"
        R"("DAILY ACCOUNT ACTIVITY", "Extrato", "ACCOUNT DETAIL", "DETAILEDSTATEMENT", )"
        R"("HERESWHATHAPPENED", "NEW ACTIVITY", "TRANSACCIONES")"));
    return list;
}

// ChecksRule marks the table as both debits and checks. It runs after WithdrawalsRule, so "CHECK
// CARD PURCHASES", a withdrawal title, is claimed before the check titles are tried.
const TKeywordList& TStatementVocabulary::CheckTitles()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("CHECKS", "CHEQUES", "PAPER CHECKS", "designates gap in check sequence", )"
        R"("SUMMARY BY CHECK NUMBER", "CHECKS CLEARED", "Checks and Substitute Checks", )"
        R"("CHECK TRANSACTIONS", "CHECKS IN NUMBER ORDER")"));
    return list;
}

// DepositsRule gives the section credits. On a card statement "PAYMENTS AND OTHER CREDITS" can
// reach it, while on other statements WithdrawalsRule, asked earlier, claims titles that begin
// with PAYMENTS.
const TKeywordList& TStatementVocabulary::DepositTitles()
{
    static const TKeywordList list(
        QString::fromUtf8(R"("DEPOSITS", "ADDITIONS", "PAYMENTS AND OTHER CREDITS", "CREDITS", )"
                          R"("CUSTOMERDEPOSITS", "Electronic Deposits", "ALL CREDIT ACTIVITY", )"
                          R"("OTHERDEPOSITS", "ATM DEPOSITS", "OTHER ADDITIONS", "ACH ADDITIONS", )"
                          R"("ATM Deposits and Additions", "CRÉDITOS", "RÉDITOS", )"
                          R"("Transfer In and Credits", "Money Added", "OTHERDEPOSITS")"));
    return list;
}

// Works in two rules: WithdrawalsRule opens a debit section on a title that starts with one of
// these, and DepositsRule refuses a title that has one of them. A broad word added here can
// therefore also stop deposit sections from opening. "ÉBITOS" and "ARGOS" are "DÉBITOS" and
// "CARGOS" without their first letter.
const TKeywordList& TStatementVocabulary::WithdrawalTitles()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("PURCHASES", "WITHDRAWALS", "ELECTRONIC PAYMENTS", "SUBTRACTIONS", "CHARGES", )"
        R"("OTHER WITHDRAWALS AND CHARGES", "FEES", "DEBITS", "SERVICE FEES", )"
        R"("NEW CHARGES", "SERVICE CHARGES", "CARDWITHDRAWALS", )"
        R"("BANKING CHECK CARD WITHDRAWALS", "ONLINE AND ELECTRONIC BANKING DEDUCTIONS", )"
        R"("OTHER DEDUCTIONS", "OTHER DEBITS", "ATM DEBIT CARD WITHDRAWALS", )"
        R"("OTHER WITHDRAWALS", "ELECTRONIC DEBITS", "OTHER DEBITS", )"
        R"("CHECK CARD PURCHASES", "ATM/Misc. Check Card Transactions", "ACH DEDUCTIONS", )"
        R"("OTHER DEDUCTIONS", "POS Purchases", "ELECTRONIC WITHDRAWALS", "plateb", )"
        R"("OTROS DÉBITOS", "DÉBITOS", "CARGOS", "ÉBITOS", "ARGOS", )"
        R"("Transfer Out and Debits", "STANDARD PURCHASES", "Purchases and Adjustments", )"
        R"("PURCHASE", "Online and Electronic Banking Deductions", )"
        R"("ATMMisc Check Card Transactions", "NEWCHARGES")"));
    return list;
}

// Wordings of rows that state a balance or a total and book nothing. Besides the entries of
// TotalLineStarts it has opening and closing balances in several languages, and "ALANCE" for a
// "BALANCE" that lost its first letter.
const TKeywordList& TStatementVocabulary::BalanceLineWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("START BALANCE", "CLOSING TOTAL", "TOTAL OF", "SUBTOTAL", "SALDO AWAL", )"
        R"("SALDO AKHIR", "CLOSING BALANCE", "NEW BALANCE", "OPENING BALANCE", )"
        R"("TOTALS YEAR", "BALANCE BROUGHT FORWARD", "Saldo oorgebring", )"
        R"("Average credit balance", "SALDO ANTERIOR", "SALDO INICIAL", "Openingsaldo", )"
        R"("Afsluitingsaldo", "BALANCE FORWARD", "TOTALS", "TOTAL WITHDRAWALS", )"
        R"("TOTAL DEPOSITS", "NET AMOUNT ACTIVITY", "CLOSING TOTALS", "TOTAL CHECKS", )"
        R"("TOTAL CHECKS PAID", "Votre ancien solde", "Votre nouveau solde", )"
        R"("TOTAL PAYMENT ACTIVITY", "TOTAL PURCHASE ACTIVITY", "TOTAL CHECKS PAID", )"
        R"("Total des opérations", "Solde précédent", "Nouveau solde", )"
        R"("TOTAL TRANSACTIONS THIS", )"
        R"("TOTAL OTHER", "SALDO INIZIALE", "SALDO FINALE", "TOTAL ATM", "Zůstatek", )"
        R"("ALANCE", "MINIMUM DUE", "PLEASE PAY AT LEAST", "OPEN BALANCE", )"
        R"("CLOSE BALANCE", "RESULTS TOTAL", "TOTAL TRANSACTIONS FOR", "TOTAL PURCHASES", )"
        R"("NET AMOUNT OF MONTHLY", "CLOSING BALANCE", "LESSTHAN", "TOTAL DEBITS", )"
        R"("TOTAL CREDITS", "TOTAL INTEREST", "TOTAL DEPOSIT", "TOTAL WITH", )"
        R"("TOTAL CHAR", "TOTAL PAY", "TOTAL EL", "TOTAL ADD", "TOTAL SUB", "TOTAL NEW", )"
        R"("TOTAL CHE", "TOTAL ATM", "TOTAL FEE", "TOTAL DES", "TOTAL FOR", "TOTAL ACCOUNT", )"
        R"("DAILY ENDING BALANCE", "AVERAGE BALANCE", "Übertrag auf Blatt", )"
        R"("Übertrag von Blatt", "Alter Kontostand", "Neuer Kontostand", "Alter Saldo", )"
        R"("Neuer Saldo")"));
    return list;
}

// A veto: many section rules refuse a title that has one of these. "SUMMARY OF YOUR RATES" begins
// like a summary title, yet SummaryRule does not fire on it. The totals, card summary and check
// rules do not ask this list.
const TKeywordList& TStatementVocabulary::RatesWords()
{
    static const TKeywordList list(QString::fromUtf8(R"("RATES", "TRANSIT")"));
    return list;
}

// StatementInfoRule starts a new table under the old title and clears the debit, credit and check
// flags. "STATEMENT OF ACCOUNT" is a card summary title as well; this rule is asked first, so the
// other one sees it only when this rule is off for the bank or refuses the text.
const TKeywordList& TStatementVocabulary::StatementInfoWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("STATEMENT DATE", "AVERAGE COLLECTED", "AVERAGE LENDER", "ACCOUNT NUMBER", )"
        R"("CHEQUE ACCOUNT NUMBER", "CLASSIC BUSINESS ACC", "STATEMENT OF ACCOUNT", )"
        R"("DETAILED STATEMENT")"));
    return list;
}

// CardSummaryRule tests nothing beyond the start of the text, neither an amount beside it nor the
// rates words, so an entry here has to be specific enough by itself.
const TKeywordList& TStatementVocabulary::CardSummaryTitles()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("CARDHOLDER SUMMARY", "SUMMARY THIS PERIOD", "STATEMENT OF ACCOUNT")"));
    return list;
}

// No entry is a bare "Abschluss", as that also begins other words such as "Abschlussposten".
// ClosingBlockRule stops reading rows from such a title to the next dated row, so too broad an
// entry would lose transactions.
const TKeywordList& TStatementVocabulary::ClosingTitles()
{
    static const TKeywordList list(
        QString::fromUtf8(R"("Rechnungsabschluss", "Kontoabschluss", "Abschluss vom", )"
                          R"("Abschluss per", "Abschluss zum")"));
    return list;
}

// Entries as short as "D" or "0" make sense for a cell that holds nothing else; looked for inside
// a description they would hit ordinary text. "AF" pairs with "BIJ" in the credit list.
const TKeywordList& TStatementVocabulary::DebitMarkers()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("DIRECT DEBIT", "DEBIT", "DR", "DB", "D", "0", "AF", "DŽBITO", "D_BITO", )"
        R"("DBITO", "DÉBITO")"));
    return list;
}

// Shares no entry with DebitMarkers, and has to stay that way: a marker in both lists would no
// longer settle the sign.
const TKeywordList& TStatementVocabulary::CreditMarkers()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("CREDIT", "CR", "KREDIT", "C", "1", "BIJ", "CRŽDITO", "CR_DITO", "CRDITO", )"
        R"("CRÉDITO")"));
    return list;
}

// "CREDIT BALANCE" and "DEBIT BALANCE" contain the words of the sign markers but describe a
// balance, so they have a list of their own.
const TKeywordList& TStatementVocabulary::BalanceTypeWords()
{
    static const TKeywordList list(
        QString::fromUtf8(R"("CREDIT BALANCE", "DEBIT BALANCE", "SERVICE")"));
    return list;
}

// Broader than TotalLineStarts: its plain "TOTAL" is the beginning of each entry there.
const TKeywordList& TStatementVocabulary::NonTransactionStarts()
{
    static const TKeywordList list(QString::fromUtf8(R"("NIL", "TOTAL", "LESSTHAN")"));
    return list;
}

// In calendar order, which MonthWords carries on with the full names.
const TKeywordList& TStatementVocabulary::MonthAbbreviations()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", )"
        R"("DEC")"));
    return list;
}

// "CR" and "DR" are sign markers too, so finding a cell here does not settle whether it is a code
// or a sign.
const TKeywordList& TStatementVocabulary::PaymentCodeWords()
{
    static const TKeywordList list(
        QString::fromUtf8(R"("VIS", "DD", "BP", "CR", "ATM", "TFR", "SO", "DR")"));
    return list;
}

// The kind of statement changes signs: in the section rules a title beginning with PAYMENTS opens
// credits on a card statement and debits on others. Entries should thus be wordings that an
// account statement is unlikely to print.
const TKeywordList& TStatementVocabulary::CardStatementWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("Platinum Card", "Total Credit Limit", "Credit Card", "MINIMUM PAYMENT", )"
        R"("PAYMENT INFORMATION", "PAYMENT DUE DATE", "CARD SERVICES", "CREDIT LIMIT", )"
        R"("VISA", "SPARKBUSINESS", "SPARK REWARDS", "MASTERCARD", "AMERICAN EXPRESS", )"
        R"("SKYMILES", "EMERALD", "CARDHOLDER", "PLATEBNÍCH KARET", "Límite de crédito", )"
        R"("Estado de Cuenta Platinum", "VISA Business Platinum Avion", )"
        R"("ESSO VISA CLASSIC", "RBC REWARDS VISA", "RBC BUISNESS CASH BACK MASTERCARD", )"
        R"("RBC Rewards", "VISA PLATINUM", )"
        R"("your statements for interest charge information")"));
    return list;
}

// These can occur close to card wording without making the document a card statement: a debit card
// is named on account statements, and a credit card payment is booked there.
const TKeywordList& TStatementVocabulary::CardStatementExclusions()
{
    static const TKeywordList list(
        QString::fromUtf8(R"("TERMINAL", "NEW", "CREDITCARDPAYMENT", "DEBIT")"));
    return list;
}

// The counterpart of CardStatementWords. Some entries have a second job elsewhere: "ELECTRONIC
// DEPOSITS" is a deposit title and "DOCUMENTO" a reference column.
const TKeywordList& TStatementVocabulary::AccountStatementWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("CHECKING", "CHEQUING", "Convenience Plus", "CCD DEPOSIT", )"
        R"("ELECTRONIC DEPOSITS", "Cheque Acc", "Gold Business Account", "Bank Charges", )"
        R"("SAVINGSACCOUNT", "DOCUMENTO", "PLATIMUN BUSINESS CHECKING")"));
    return list;
}

// The union of the two description lists, with their common words standing twice. The joined lists
// from here on call their parts while they are being built, so a part must never refer back to a
// list that contains it.
const TKeywordList& TStatementVocabulary::DescriptionHeaderWords()
{
    static const TKeywordList list = Join({DescriptionWordsA().Text(), DescriptionWordsB().Text()});
    return list;
}

// Says that a title is one of the two, not which one; the separate lists are needed to tell the
// side.
const TKeywordList& TStatementVocabulary::DebitCreditWords()
{
    static const TKeywordList list = Join({DebitHeaderWords().Text(), CreditHeaderWords().Text()});
    return list;
}

// Titles that may open a header row. Balance, check, reference and currency lists are left out,
// and of the description titles just DescriptionWordsB is taken.
const TKeywordList& TStatementVocabulary::HeaderStartWords()
{
    static const TKeywordList list =
        Join({DateHeaderWords().Text(), DatePartWords().Text(), AmountHeaderWords().Text(),
              DebitHeaderWords().Text(), CreditHeaderWords().Text(), DescriptionWordsB().Text(),
              TypeHeaderWords().Text()});
    return list;
}

// The widest of the header lists. A literal part has to be quoted comma text like the others.
// DatePartWords and ShortDescriptionWords are not joined in, so a fragment such as "BOOKED AND" is
// no header word here.
const TKeywordList& TStatementVocabulary::AllHeaderWords()
{
    static const TKeywordList list = Join(
        {DateHeaderWords().Text(), DebitHeaderWords().Text(), CreditHeaderWords().Text(),
         AmountHeaderWords().Text(), CheckHeaderWords().Text(), DescriptionHeaderWords().Text(),
         TypeHeaderWords().Text(), BalanceHeaderWords().Text(), ReferenceHeaderWords().Text(),
         QStringLiteral(R"("APACCOUNT", "ACCOUNT")"), CurrencyHeaderWords().Text(),
         OtherHeaderWords().Text()});
    return list;
}

// "PAYMENT DUE DATE" comes in both from the literal and from NoiseHeaderWords; removing it from
// one place does not remove it from the list.
const TKeywordList& TStatementVocabulary::NonHeaderLabels()
{
    static const TKeywordList list =
        Join({QStringLiteral(R"("PAYMENT DUE DATE", "STATEMENT CLOSING DATE", "ACCOUNT NUMBER")"),
              NoiseHeaderWords().Text()});
    return list;
}

// Dates, money and references, without the description, check and type lists.
const TKeywordList& TStatementVocabulary::ColumnWords()
{
    static const TKeywordList list = Join(
        {DateHeaderWords().Text(), DebitHeaderWords().Text(), CreditHeaderWords().Text(),
         AmountHeaderWords().Text(), ReferenceHeaderWords().Text(), BalanceHeaderWords().Text()});
    return list;
}

// Takes the stricter DateColumnWords and leaves the balance titles out, so neither "POST" nor
// "BALANCE" is an entry.
const TKeywordList& TStatementVocabulary::DateAmountWords()
{
    static const TKeywordList list =
        Join({DateColumnWords().Text(), AmountHeaderWords().Text(), TypeHeaderWords().Text(),
              DebitHeaderWords().Text(), CreditHeaderWords().Text()});
    return list;
}

// Unlike DebitCreditWords it also covers unsigned amounts and balances, so a match does not mean
// the column holds transaction amounts.
const TKeywordList& TStatementVocabulary::MoneyHeaderWords()
{
    static const TKeywordList list =
        Join({QStringLiteral(R"("")"), DebitHeaderWords().Text(), CreditHeaderWords().Text(),
              AmountHeaderWords().Text(), BalanceHeaderWords().Text()});
    return list;
}

const TKeywordList& TStatementVocabulary::AmountBalanceWords()
{
    static const TKeywordList list =
        Join({AmountHeaderWords().Text(), BalanceHeaderWords().Text()});
    return list;
}

// Titles of the columns that describe a transaction, as opposed to those for its date or money.
const TKeywordList& TStatementVocabulary::DescriptionCheckTypeWords()
{
    static const TKeywordList list = Join(
        {DescriptionHeaderWords().Text(), CheckHeaderWords().Text(), TypeHeaderWords().Text()});
    return list;
}

// Widens HeaderStartWords by the check titles, for rows in which a check number may come first.
const TKeywordList& TStatementVocabulary::HeaderOrCheckWords()
{
    static const TKeywordList list = Join({HeaderStartWords().Text(), CheckHeaderWords().Text()});
    return list;
}

// Builds on DateStartWords with its short beginnings, not on DateColumnWords.
const TKeywordList& TStatementVocabulary::DateOrCheckStartWords()
{
    static const TKeywordList list = Join({DateStartWords().Text(), CheckHeaderWords().Text()});
    return list;
}

// Feeds TableStopPhrases, SectionWords and BalanceOrEndWords, so a phrase added here takes effect
// in all three.
const TKeywordList& TStatementVocabulary::TableEndPhrases()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("Please detach here", "Gap in check sequence", "THERE WERE", "continued on")"));
    return list;
}

// TableStopRule acts on these only when the table already has lines and no rates word is present.
// The phrases in the literal stay out of SectionWords; "AMOUNT PAID", for one, ends a table but is
// no section word.
const TKeywordList& TStatementVocabulary::TableStopPhrases()
{
    static const TKeywordList list = Join(
        {TableEndPhrases().Text(),
         QStringLiteral(
             R"("NEW BALANCE", "MINIMUM PAYMENT", "PAYMENT DUE DATE", "AMOUNT PAID", "TOTAL DUES")")});
    return list;
}

// Covers the titles of most section rules. "TRANSFERS" is a literal because TransfersRule compares
// with that word directly and has no list. Statement information, card summary and closing titles
// are not included.
const TKeywordList& TStatementVocabulary::SectionWords()
{
    static const TKeywordList list =
        Join({TotalLineStarts().Text(), SummaryTitles().Text(), ActivityTitles().Text(),
              QStringLiteral(R"("TRANSFERS")"), CheckTitles().Text(), DepositTitles().Text(),
              WithdrawalTitles().Text(), TableEndPhrases().Text()});
    return list;
}

const TKeywordList& TStatementVocabulary::BalanceOrEndWords()
{
    static const TKeywordList list = Join({BalanceLineWords().Text(), TableEndPhrases().Text()});
    return list;
}

// The total lines come in through both parts and so stand twice.
const TKeywordList& TStatementVocabulary::SectionOrBalanceWords()
{
    static const TKeywordList list = Join({SectionWords().Text(), BalanceLineWords().Text()});
    return list;
}

// The same words as DepositOrCheckTitles, with the checks first; the order is the one difference.
const TKeywordList& TStatementVocabulary::CheckOrDepositTitles()
{
    static const TKeywordList list = Join({CheckTitles().Text(), DepositTitles().Text()});
    return list;
}

const TKeywordList& TStatementVocabulary::DepositOrCheckTitles()
{
    static const TKeywordList list = Join({DepositTitles().Text(), CheckTitles().Text()});
    return list;
}

// SectionRuleApplies uses it on neighbouring texts: a deposit title with "Withdrawals" next to it
// belongs to a summary line and opens no section.
const TKeywordList& TStatementVocabulary::WithdrawalOrCheckTitles()
{
    static const TKeywordList list = Join({WithdrawalTitles().Text(), CheckTitles().Text()});
    return list;
}

// Titles of sections that list transactions; checks, transfers, summaries and totals are left out.
const TKeywordList& TStatementVocabulary::SectionTitles()
{
    static const TKeywordList list =
        Join({WithdrawalTitles().Text(), DepositTitles().Text(), ActivityTitles().Text()});
    return list;
}

// Both halves run from January to December, so March stands at positions 2 and 14 counted from 0,
// and "MAY", its own abbreviation, at 4 and 16.
const TKeywordList& TStatementVocabulary::MonthWords()
{
    static const TKeywordList list = Join(
        {MonthAbbreviations().Text(),
         QStringLiteral(
             R"("JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER")")});
    return list;
}

// Accented and plain spellings stand side by side, as in "COMPTE CHÈQUES" and "COMPTE CHEQUES",
// because ignoring case alone does not make È equal to E. AccountTitleRule also wants a digit in
// the row, so an account name without a number changes nothing.
const TKeywordList& TStatementVocabulary::AccountTitleWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("COMPTE COURANT", "COMPTE CHÈQUES", "COMPTE CHEQUES", "COMPTE DE DÉPÔT", )"
        R"("COMPTE DE DEPOT", "COMPTE ÉPARGNE", "COMPTE EPARGNE", "COMPTE SUR LIVRET", )"
        R"("LIVRET", "PLAN D'ÉPARGNE", "PLAN D'EPARGNE", "CHECKING ACCOUNT", )"
        R"("CHEQUING ACCOUNT", "SAVINGS ACCOUNT", "CURRENT ACCOUNT", "MONEY MARKET ACCOUNT", )"
        R"("GIROKONTO", "SPARKONTO", "TAGESGELDKONTO", "CONTA CORRENTE", "CONTA POUPANÇA", )"
        R"("CUENTA CORRIENTE", "CUENTA DE AHORRO", "CONTO CORRENTE")"));
    return list;
}
