// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/cli/BatchConversion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

TEST(BatchConversionTest, OutputNamesAreTheInputNamesUnlessTaken)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir out(dir.path());
    // An input already in the folder as "own.ofx" must not be replaced by its own conversion,
    // nor by that of another input of the same name.
    QFile own(out.filePath(QStringLiteral("own.ofx")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();

    const QStringList names = TBatchConversion::OutputNames(
        {QStringLiteral("a/jan.pdf"), QStringLiteral("b/jan.qif"), QStringLiteral("jan-2.qfx"),
         QStringLiteral("statement.2024.pdf"), QStringLiteral("noextension"),
         out.filePath(QStringLiteral("own.ofx")), QStringLiteral("other/own.ofx")},
        dir.path());
    const QStringList expected = {
        QStringLiteral("jan.ofx"),         QStringLiteral("jan-2.ofx"),
        QStringLiteral("jan-2-2.ofx"),     QStringLiteral("statement.2024.ofx"),
        QStringLiteral("noextension.ofx"), QStringLiteral("own-2.ofx"),
        QStringLiteral("own-3.ofx")};
    ASSERT_EQ(names.size(), expected.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i].toStdString(), out.filePath(expected[i]).toStdString());
}

// Every job runs once, several at once, and each is reported in order as soon as it and those
// before it are done.
TEST(BatchConversionTest, RunsEveryJobOnceAndReportsInOrder)
{
    constexpr int kCount = 24;
    std::vector<std::atomic<int>> runs(kCount);
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::vector<int> reported;
    std::vector<int> startOrder(kCount);
    for (int i = 0; i < kCount; ++i)
        startOrder[size_t(i)] = (i * 7) % kCount;
    TBatchConversion::Run(
        TBatchSchedule(startOrder, 3),
        [&](int i) {
            const int now = ++running;
            for (int seen = mostAtOnce; now > seen && !mostAtOnce.compare_exchange_weak(seen, now);)
                ;
            // Later jobs finish first now and then.
            std::this_thread::sleep_for(std::chrono::milliseconds((kCount - i) % 4));
            ++runs[size_t(i)];
            --running;
        },
        [&](int i) {
            EXPECT_EQ(runs[size_t(i)], 1);
            reported.push_back(i);
        });
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(runs[size_t(i)], 1) << i;
    std::vector<int> inOrder(kCount);
    for (int i = 0; i < kCount; ++i)
        inOrder[size_t(i)] = i;
    EXPECT_EQ(reported, inOrder);
    EXPECT_LE(mostAtOnce, 3);
    // One thread starts them exactly in the order asked for.
    std::vector<int> alone;
    TBatchConversion::Run(
        TBatchSchedule(startOrder, 1), [&](int i) { alone.push_back(i); }, [](int) {});
    EXPECT_EQ(alone, startOrder);
}

// Which inputs run together: after each input named ends (none at first), the inputs that start
// at once.
struct TScheduleCase {
    const char* name;
    std::vector<int> startOrder;
    int threads;
    std::vector<qint64> costs; // by input
    qint64 budget;
    std::vector<std::pair<int, std::vector<int>>> steps; // input ended, inputs started
};

void PrintTo(const TScheduleCase& c, std::ostream* os)
{
    *os << c.name;
}

class BatchScheduleTest : public testing::TestWithParam<TScheduleCase> {};

TEST_P(BatchScheduleTest, StartsInOrderWhatFitsTheBudget)
{
    const TScheduleCase& c = GetParam();
    TBatchSchedule schedule(c.startOrder, c.threads, c.costs, c.budget);
    for (const auto& [ended, expected] : c.steps) {
        if (ended >= 0)
            schedule.Done(ended);
        std::vector<int> started;
        for (int i = schedule.Next(); i >= 0; i = schedule.Next())
            started.push_back(i);
        EXPECT_EQ(started, expected) << "after " << ended << " ended";
    }
    EXPECT_TRUE(schedule.AllStarted());
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, BatchScheduleTest,
    testing::Values(
        // 600 + 500 do not fit in 1000: the second waits; 500 + 300 + 200 fill it exactly.
        TScheduleCase{"WhatFitsRunsTogether",
                      {0, 1, 2, 3, 4},
                      4,
                      {600, 500, 300, 200, 100},
                      1000,
                      {{-1, {0}}, {0, {1, 2, 3}}, {1, {4}}}},
        // A file beyond the budget runs, alone.
        TScheduleCase{"LargerThanTheBudgetRunsAlone",
                      {1, 0, 2},
                      4,
                      {10, 5000, 10},
                      1000,
                      {{-1, {1}}, {1, {0, 2}}}},
        // The small third input would fit, but it does not overtake the second.
        TScheduleCase{
            "NoneOvertakes", {0, 1, 2}, 4, {100, 950, 10}, 1000, {{-1, {0}}, {0, {1, 2}}}},
        TScheduleCase{"ThreadsBoundWithoutBudget", {2, 0, 1}, 2, {}, 0, {{-1, {2, 0}}, {0, {1}}}}),
    [](const testing::TestParamInfo<TScheduleCase>& c) { return std::string(c.param.name); });

// A statement is expected to take more than its size, a PDF more per byte than a QIF file, and a
// file of no known kind only what a workflow takes.
TEST(BatchConversionTest, MemoryIsEstimatedFromSizeAndKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes(qsizetype(1) << 20, 'x');
    const auto estimate = [&](const char* name) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        return TBatchConversion::EstimatedMemory(file.fileName());
    };
    const qint64 qif = estimate("a.qif");
    const qint64 ofx = estimate("a.QFX");
    const qint64 pdf = estimate("a.pdf");
    EXPECT_GT(ofx, bytes.size());
    EXPECT_GT(qif, ofx);
    EXPECT_GT(pdf, qif);
    EXPECT_LT(estimate("a.txt"), ofx);
}

TEST(BatchConversionTest, LargestFilesStartFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList inputs;
    for (const auto& [name, size] : {std::pair{"small", 10}, std::pair{"large", 300},
                                     std::pair{"medium", 100}, std::pair{"also-medium", 100}}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        inputs.append(file.fileName());
    }
    inputs.append(dir.filePath(QStringLiteral("missing")));
    EXPECT_EQ(TBatchConversion::LargestFirst(inputs), (std::vector<int>{1, 2, 3, 0, 4}));
}

} // namespace
