/*
 * Gives each test a fresh mkdtemp working folder between full module resets. If returning to the
 * old directory fails, the folder is not removed.
 */
#include "support/reset.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

void GameTest::SetUp() {
    char buf[4096];
    oldDir_ = getcwd(buf, sizeof buf) ? buf : ".";
    char tmpl[] = "/tmp/sq2test.XXXXXX";
    const char* dir = mkdtemp(tmpl);
    ASSERT_NE(dir, nullptr);
    dataDir_ = dir;
    ASSERT_EQ(chdir(dir), 0);
    ResetAllModules();
}

void GameTest::TearDown() {
    ResetAllModules();
    if (chdir(oldDir_.c_str()) != 0) return;
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}
