// Returns the platform layer and every module to its start state, so that
// tests are independent of each other and of their order.
#pragma once

void ResetAllModules();

// A fixture base that resets everything before each test and runs it inside
// a fresh temporary data folder (the working directory), removed afterwards.
#include <gtest/gtest.h>

#include <string>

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
