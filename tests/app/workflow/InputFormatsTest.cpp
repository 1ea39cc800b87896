// SPDX-License-Identifier: AGPL-3.0-or-later
// The one list of input extensions: which reader a file name goes to, and the open dialog's
// filter made from it.
#include "app/workflow/InputFormats.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// Checks the lookup of a reader by file name, and the texts built from the same list of formats. A
// table pairs file names with the expected reader, or with none, and feeds the parameterized test.
// The plain tests below compare the dialog filter and the list of names with fixed strings, then
// walk the list to see that each entry can be found again.
struct TDispatchCase {
    const char* fileName;
    std::optional<TInputReader> reader; // none: no reader
};

void PrintTo(const TDispatchCase& c, std::ostream* os)
{
    *os << c.fileName;
}

class InputFormatDispatchTest : public testing::TestWithParam<TDispatchCase> {};

TEST_P(InputFormatDispatchTest, AWholeExtensionInAnyLetterCaseNamesTheReader)
{
    const TDispatchCase& c = GetParam();
    const TInputFormat* format = TInputFormats::ForFile(QString::fromUtf8(c.fileName));
    // Stops the test on a mismatch, so a format that was found guarantees that c.reader holds a
    // value when it is dereferenced below.
    ASSERT_EQ(format != nullptr, c.reader.has_value());
    if (format) {
        EXPECT_EQ(format->Reader, *c.reader);
    }
}

// Only the text after the last dot decides: "old.qif.ofx" goes to the OFX reader, while
// "a.ofx.txt" has none.
INSTANTIATE_TEST_SUITE_P(
    FileNames, InputFormatDispatchTest,
    testing::Values(
        TDispatchCase{"/tmp/June.pdf", TInputReader::PDF},
        TDispatchCase{"JUNE.PDF", TInputReader::PDF}, TDispatchCase{"a.ofx", TInputReader::OFX},
        TDispatchCase{"a.Qfx", TInputReader::OFX}, TDispatchCase{"a.QBO", TInputReader::OFX},
        TDispatchCase{"a.ofc", TInputReader::OFX}, TDispatchCase{"a.ASO", TInputReader::OFX},
        TDispatchCase{"a.qif", TInputReader::QIF}, TDispatchCase{"a.QMTF", TInputReader::QIF},
        TDispatchCase{"old.qif.ofx", TInputReader::OFX},
        // Parts and neighbours of a listed extension name nothing.
        TDispatchCase{"a.fx", std::nullopt}, TDispatchCase{"a.x", std::nullopt},
        TDispatchCase{"a.of", std::nullopt}, TDispatchCase{"a.qm", std::nullopt},
        TDispatchCase{"a.ofxx", std::nullopt}, TDispatchCase{"a.ofx,qfx", std::nullopt},
        TDispatchCase{"statement", std::nullopt}, TDispatchCase{"a.", std::nullopt},
        TDispatchCase{"a.ofx.txt", std::nullopt}, TDispatchCase{"a.qbx", std::nullopt}));

TEST(InputFormatsTest, TheDialogFilterOffersEveryStatementThenEachKindThenAllFiles)
{
    // The whole string is compared, so order matters too. A new extension has to appear both in
    // the first group and in the group of its kind.
    EXPECT_EQ(TInputFormats::DialogFilter(),
              QStringLiteral("Statements (*.pdf *.ofx *.qfx *.qbo *.ofc *.aso *.qif *.qmtf);;"
                             "PDF statements (*.pdf);;"
                             "OFX statements (*.ofx *.qfx *.qbo *.ofc *.aso);;"
                             "QIF files (*.qif *.qmtf);;"
                             "All files (*)"));
}

TEST(InputFormatsTest, EveryExtensionIsListedOnceAndFoundByItsName)
{
    EXPECT_EQ(TInputFormats::Names(QStringLiteral("or")),
              QStringLiteral("PDF, OFX, QFX, QBO, OFC, ASO, QIF or QMTF"));
    for (const TInputFormat& format : TInputFormats::All()) {
        SCOPED_TRACE(format.Extension.toStdString());
        // Compares addresses, so the lookup must return this very entry. If two entries shared an
        // extension, one of them would fail here. The loop has to bind by reference, because a
        // copy would have another address.
        EXPECT_EQ(TInputFormats::ForFile(QStringLiteral("x.") + format.Extension), &format);
        // The stored form is lower case, though Names shows it in capitals and file names may use
        // either.
        EXPECT_EQ(format.Extension, format.Extension.toLower());
        EXPECT_FALSE(format.Description.isEmpty());
    }
}

} // namespace
