// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/BackgroundLoad.h"

#include "PdfGenerator.h"
#include "app/workflow/ConversionWorkflow.h"
#include "pdf/extract/AbandonableCall.h"
#include "pdf/extract/PDFLibraries.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Poppler cannot be stopped inside its parser: a Cancel meeting it there ends the load all the
// same, and the file is reported as cancelled, not read.
TEST(BackgroundLoadTest, CancelEndsALoadThatPopplerKeepsBusy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString slow = dir.filePath(QStringLiteral("slow.pdf"));
    TestEnvironment::WriteFileBytes(slow, PdfGenerator::NestedForms(5, 9));
    auto loader = std::make_unique<TConversionWorkflow>();
    loader->PDFLibrary = TPDFLibraries::kPoppler;
    TBackgroundLoad load(std::move(loader), {slow});
    QSignalSpy finished(&load, &TBackgroundLoad::Finished);
    load.Start();
    for (int i = 0; i < 1000 && AbandonableCall::Running() == 0; ++i)
        QTest::qWait(1);
    ASSERT_GT(AbandonableCall::Running(), 0);
    load.Cancel();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    ASSERT_EQ(load.Loader().LoadReports().size(), 1);
    EXPECT_EQ(load.Loader().LoadReports().at(0).Problem.toStdString(),
              PDFExtractorMessages::Stopped().toStdString());
    EXPECT_TRUE(load.Loader().Transactions().empty());
}

} // namespace
