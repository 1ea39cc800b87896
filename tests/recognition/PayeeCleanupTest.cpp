// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/PayeeCleanup.h"
#include "recognition/DateContext.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>

namespace {

struct TTextCase {
    const char* input;
    const char* expected;
};

void PrintTo(const TTextCase& c, std::ostream* os)
{
    *os << '"' << c.input << '"';
}

template <std::size_t N, typename Routine>
void ExpectEach(const TTextCase (&cases)[N], Routine routine)
{
    for (const TTextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(routine(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
    }
}

class ExtractPayeeTest : public ::testing::TestWithParam<TTextCase> {
protected:
    TDateContext dates{2026};
};

TEST_P(ExtractPayeeTest, FindsTheNameInTheMemo)
{
    EXPECT_EQ(ExtractPayee(QString::fromUtf8(GetParam().input), dates),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractPayeeTest,
    ::testing::Values(
        // a payment-type phrase and the card and reference numbers after it
        TTextCase{"POS PURCHASE 1234 5678 STARBUCKS #1234 SEATTLE WA", "STARBUCKS SEATTLE WA"},
        TTextCase{"CHECKCARD 0105 AMAZON MKTPLACE", "AMAZON MKTPLACE"},
        TTextCase{"VISA DDA PUR AUT 010521 10:30A AT SHELL OIL", "SHELL OIL"},
        TTextCase{"DEBIT CARD PURCHASE, AUT 010521 VISA DDA PUR NETFLIX.COM", "NETFLIX.COM"},
        TTextCase{"ACH DEPOSIT X1234 ACME PAYROLL", "ACME PAYROLL"},
        // a phrase with no reference after it stays for the later removals
        TTextCase{"RECURRING WITHDRAWAL GYM", "GYM"},
        // middle dots and bullets are dashes, then trimmed away
        TTextCase{"Netflix \u00B7 4521", "Netflix"},
        // when a removal leaves nothing, the last non-empty stage wins
        TTextCase{"ACH DEBIT", "ACH DEBIT"}, TTextCase{"DEBIT CARD", "DEBIT CARD"},
        TTextCase{"", ""}, TTextCase{"#", "#"},
        // the first word keeps its digits; later references go
        TTextCase{"7-ELEVEN 12345", "7-ELEVEN"}, TTextCase{"ACME 12 STREET 4", "ACME 12 STREET"},
        TTextCase{"ACME, 98101-1234, SEATTLE", "ACME SEATTLE"},
        // dates around the memo
        TTextCase{"01/05/2021 BILL PAYMENT TO ACME", "ACME"},
        TTextCase{"AT ACME CORP", "ACME CORP"}, TTextCase{"--ACME, CORP -", "ACME CORP"},
        // case is ignored as Unicode folds it: the Kelvin sign and the long s match "K" and "S"
        TTextCase{"Pos Purchase 1234 5678 Starbucks #1234 Seattle", "Starbucks Seattle"},
        TTextCase{"ach debit ACME 12345", "ACME"},
        TTextCase{"Caf\u00e9 card purchase Lyon", "Caf\u00e9 Lyon"},
        TTextCase{"chec\u212Acard 0105 amazon mktplace", "0105 amazon mktplace"},
        TTextCase{"po\u017F purcha\u017Fe 1234 STARBUCKS", "STARBUCKS"},
        // letters whose capitals are longer keep their place: the cuts fall where the words stand
        TTextCase{"Gro\u00DFmarkt POS PURCHASE 1234 5678 \uFB01sh shop",
                  "Gro\u00DFmarkt \uFB01sh shop"},
        TTextCase{"\u0149 \u0130 ach debit STRA\u00DFE 12345", "\u0149 \u0130 STRA\u00DFE"},
        // a word that closes up behind a removed one stays
        TTextCase{"DDEBITEBIT ACME", "DEBIT ACME"},
        TTextCase{"DDEBITEBIT ACM\u00C9", "DEBIT ACM\u00C9"}));

TEST(RemovePaymentPhrasesTest, DropsPhrasesAndSurroundingDates)
{
    TDateContext dates(2026);
    const TTextCase cases[] = {
        {"01/05/2021 BILL PAYMENT TO ACME", "ACME"},
        {"ACME INC 01/05/2021", "ACME INC"},
        {"Direct Debit to Gas Co", "Gas Co"},
        {"online bill payment, #123 Phone", "123 Phone"},
        // the leading date needs more than eight characters, the trailing one exactly ten
        {"01/05/21 ACME", "ACME"},
        {"01/5/21 ACME", "01/5/21 ACME"},
        {"ACME 1/5/2021", "ACME 1/5/2021"},
        {"Jan 5 2021 ACME", "Jan 5 2021 ACME"},
        {"", ""},
        {"direct debit to gas co", "gas co"},
        {"TRAN\u017FFER REFERENCE ACME", "ACME"},
        {"BILL PAYMENT TBILL PAYMENT TOO X", "BILL PAYMENT TO X"},
    };
    ExpectEach(cases, [&dates](const QString& s) { return RemovePaymentPhrases(s, dates); });
}

TEST(ExtractCheckNumberTest, TakesTheNumberAfterACheckWord)
{
    const TTextCase cases[] = {
        {"CHECK # 1234", "1234"},
        {"CHK NO. 567 PAID", "567"},
        {"Cheque number: 8812", "8812"},
        {"chq #77", "77"},
        // zero and words are no check numbers; the search goes on in the rest
        {"CHECK 0 CHQ 88", "88"},
        {"CHECK DEPOSIT", ""},
        {"PAYMENT FOR CHECK 12", ""},
        {"CHEQUE", ""},
        {"DEPOSIT 1234", ""},
        {"Stra\u00DFe \uFB01 CHECK # 1234", "1234"},
        {"", ""},
    };
    ExpectEach(cases, ExtractCheckNumber);
}

TEST(CleanCheckNumberTest, RemovesMarksAroundTheNumber)
{
    const TTextCase cases[] = {
        {" *1234* ", "1234"}, {"1234 T", "1234"},   {"1234 t", "1234"},
        {"<1234>", "1234"},   {"|12^34|", "1234"},  {"\u20221234", "1234"},
        {"1234", "1234"},     {"1234 TX", "1234X"}, {"", ""},
    };
    ExpectEach(cases, CleanCheckNumber);
}

TEST(StripDigitsAndSeparatorsTest, KeepsOnlyOtherCharacters)
{
    EXPECT_EQ(StripDigitsAndSeparators(QStringLiteral("AB-12/3,4.5 C#")), QStringLiteral("ABC#"));
    EXPECT_EQ(StripDigitsAndSeparators(QStringLiteral("01/05/2021")), QString());
}

TEST(NoisePhrasesTest, ListHoldsEveryPhrase)
{
    EXPECT_EQ(PayeeNoisePhraseCount(), 84);
}

} // namespace
