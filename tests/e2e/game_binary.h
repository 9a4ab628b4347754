// The base of tests that start the game binary: a scratch folder with an
// empty "data" folder in it for each test (kept when a check failed, for a
// look), and the binary's path, which tests/CMakeLists.txt gives such
// targets as SQ2_GAME_BINARY. Without the binary the tests are skipped.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

class GameBinaryTest : public testing::Test {
protected:
    void SetUp() override {
#ifndef SQ2_GAME_BINARY
        GTEST_SKIP() << "the game binary is not built (SQ2_SDL=OFF)";
#endif
        char pattern[] = "/tmp/sq2-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "data");
    }
    void TearDown() override {
        if (root_.empty()) return;
        if (HasFailure()) {
            std::printf("files kept in %s\n", root_.c_str());
            return;
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // False when SetUp skipped or failed: the derived SetUp stops then.
    bool Ready() const { return !root_.empty() && !IsSkipped() && !HasFatalFailure(); }
    static const char* GameBinary() {
#ifdef SQ2_GAME_BINARY
        return SQ2_GAME_BINARY;
#else
        return "";
#endif
    }
    std::filesystem::path root_;
};
