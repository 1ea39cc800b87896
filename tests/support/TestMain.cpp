#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Every test starts from the engine's start-up state, whatever the test before it changed.
class TResetEngineStateListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { TestEnvironment::ResetEngineState(); }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TestEnvironment::Pin();
    ::testing::UnitTest::GetInstance()->listeners().Append(new TResetEngineStateListener);
    return RUN_ALL_TESTS();
}
