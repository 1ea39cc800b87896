// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/review/ContextHelp.h"

#include <gtest/gtest.h>

namespace {

// Looks up the hint for a list of control names and compares only how each text begins, so the
// rest of a hint can be reworded freely. The default text is checked the same way at the end.
TEST(ContextHelpTest, TheFirstRowWhoseKeywordIsInTheControlNameGivesTheHint)
{
    const struct {
        const char* control;
        const char* hintStart; // empty: no hint
    } cases[] = {
        {"edOFXCurrency", "Currency should USD"},
        {"ForceCurrency", "Currency should USD"},
        {"cbAccountType0", "Account Type is important"}, // before the account number row
        {"cbAccountNumber1", "Account ID(#,number)"},
        {"btAmountSign", "Use Change +/-"},
        {"edOFXBalance", "Balance is not important"},
        {"AllowEmptyName", "QBO/QFX/OFX files require name"},
        {"PDFLibrary", "Try a different library"},
        {"ckOpenAfterSave", "Set \"Open After Save\""},
        {"cbTarget", "Accounting software has different"},
        {"DuplicateMemoPayee", "When payee or memo is missing"},
        {"lvImport", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString hint = TContextHelp::HintFor(QString::fromLatin1(c.control));
        // An empty expected text needs its own check: startsWith with an empty text is also true
        // for a hint that is not empty, so a wrong hint for "lvImport" would pass unnoticed.
        if (*c.hintStart == 0)
            EXPECT_TRUE(hint.isEmpty()) << c.control;
        else
            EXPECT_TRUE(hint.startsWith(QString::fromUtf8(c.hintStart))) << c.control;
    }
    EXPECT_TRUE(TContextHelp::DefaultText().startsWith(u"Hover your mouse"));
}

} // namespace
