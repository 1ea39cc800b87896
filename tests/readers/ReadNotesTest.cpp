// SPDX-License-Identifier: AGPL-3.0-or-later
#include "readers/ReadNotes.h"

#include <gtest/gtest.h>

namespace {

// A damaged file can give a note for each of 50,000 records: the first ones are kept, the rest
// counted, and a list says how many it leaves out.
TEST(ReadNotesTest, ManyNotesKeepTheFirstAndCountTheRest)
{
    TReadNotes notes;
    for (int line = 1; line <= 50000; ++line)
        notes.Add(line, QStringLiteral("<STMTTRN> is empty"));
    EXPECT_EQ(notes.Count(), 50000);
    EXPECT_LE(notes.Kept().size(), 1000);
    EXPECT_EQ(notes.Listed(2), QStringList({QStringLiteral("line 1: <STMTTRN> is empty"),
                                            QStringLiteral("line 2: <STMTTRN> is empty"),
                                            QStringLiteral("and 49998 more")}));
    EXPECT_EQ(TReadNotes().Listed(3), QStringList());
}

TEST(ReadNotesTest, QuotedValuesStayOnOneShortLine)
{
    EXPECT_EQ(TReadNotes::Quoted(QStringLiteral("1e3")), QStringLiteral("\"1e3\""));
    EXPECT_EQ(TReadNotes::Quoted(QStringLiteral("12\n 34")), QStringLiteral("\"12 34\""));
    const QString quoted = TReadNotes::Quoted(QString(100000, u'9'));
    EXPECT_LT(quoted.size(), 60);
    EXPECT_TRUE(quoted.startsWith(QStringLiteral("\"9999")));
}

} // namespace
