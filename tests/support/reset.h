// The test fixture base: every module back to its start state before and
// after each test (ResetAllModules), so that tests are independent of each
// other and of their order, and a fresh temporary data folder as the working
// directory, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/reset_all.h"

class GameTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The temporary data folder (also the working directory during the test).
    const std::string& DataDir() const { return dataDir_; }

private:
    std::string dataDir_;
    std::string oldDir_;
};
