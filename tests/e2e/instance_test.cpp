// One copy of the game at a time: the game binary takes an exclusive
// advisory lock at start (headless: in the data folder), and a second start
// while the first runs ends at once with exit code 0 and one line on
// standard error that says so, before it sets anything up or shows a frame.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/winmain.h"
#include "e2e/game_binary.h"
#include "engine/platform/platform.h"
#include "support/text_files.h"
#include "tools/pac_writer.h"

namespace {

namespace fs = std::filesystem;

// Whether process pid holds an flock on the file (from /proc/locks, which
// lists each lock with its holder and the file's inode), without touching
// the lock.
bool HoldsFlock(pid_t pid, const fs::path& file) {
    struct stat st {};
    if (stat(file.c_str(), &st) != 0) return false;
    std::ifstream locks("/proc/locks");
    std::string line;
    const std::string holder = " " + std::to_string(pid) + " ";
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    while (std::getline(locks, line))
        if (line.find("FLOCK") != std::string::npos && line.find(holder) != std::string::npos &&
            line.find(inode) != std::string::npos)
            return true;
    return false;
}

class SingleInstance : public GameBinaryTest {
protected:
    void SetUp() override {
        GameBinaryTest::SetUp();
        if (!Ready()) return;
        for (const char* name : kRequiredDataFiles)
            ASSERT_TRUE(PacWriteFile((root_ / "data" / name).string(), {{"readme.txt", {'o', 'k'}}}));
    }
    void TearDown() override {
        if (first_ > 0) {
            kill(first_, SIGKILL);  // the copy this test started
            waitpid(first_, nullptr, 0);
        }
        GameBinaryTest::TearDown();
    }
    // Starts the game headless in the data folder without a frame limit; it
    // runs until killed.
    pid_t StartFirst() {
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir((root_ / "data").c_str()) != 0) _exit(127);
            const int log = open((root_ / "first.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (log >= 0) {
                dup2(log, 1);
                dup2(log, 2);
            }
            unsetenv("SQ2_TIMELINE");
            unsetenv("SQ2_FRAME_LIMIT");
            unsetenv("SQ2_FRAMES");
            setenv("SQ2_HEADLESS", "1", 1);
            execl(GameBinary(), GameBinary(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }
    // Runs the game once more, headless, with a shot of its first frame and
    // a frame limit in case it does start; returns its exit status. Its
    // standard output goes to "second.log", its standard error to
    // "second.err".
    int RunSecond() {
        std::ofstream(root_ / "second.txt") << "sq2-timeline 1\nframe 1 shot\n";
        const std::string command = "cd '" + (root_ / "data").string() +
                                    "' && env -u SQ2_SEED SQ2_HEADLESS=1 SQ2_FRAME_LIMIT=30 SQ2_TIMELINE='" +
                                    (root_ / "second.txt").string() + "' SQ2_FRAMES='" + (root_ / "frames").string() +
                                    "' '" + GameBinary() + "' > '" + (root_ / "second.log").string() + "' 2> '" +
                                    (root_ / "second.err").string() + "'";
        const int status = std::system(command.c_str());
        return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t first_ = -1;
};

TEST_F(SingleInstance, ASecondStartEndsAtOnceWhileTheFirstRuns) {
    first_ = StartFirst();
    ASSERT_GT(first_, 0);
    char lockName[4096];
    ASSERT_EQ(PlatInstanceLockPath(kMainWindowClass, lockName, sizeof lockName), 1);
    const fs::path lock = root_ / "data" / fs::path(lockName).filename();
    bool held = false;
    for (int i = 0; i < 500 && !held; ++i) {
        held = HoldsFlock(first_, lock);
        if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(held) << "the first copy never took the lock " << lock << "\n" << ReadText(root_ / "first.log");
    ASSERT_EQ(waitpid(first_, nullptr, WNOHANG), 0) << "the first copy ended";

    EXPECT_EQ(RunSecond(), 0);
    EXPECT_FALSE(fs::exists(root_ / "frames" / "frame_000001.png")) << "the second copy showed a frame";
    const std::string said = ReadText(root_ / "second.log") + ReadText(root_ / "second.err");
    EXPECT_EQ(said.find("CPU Type"), std::string::npos) << "the second copy started up:\n" << said;
    // One line on standard error tells the player why nothing opened.
    const std::string error = ReadText(root_ / "second.err");
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_TRUE(!error.empty() && error.back() == '\n') << error;

    // Once the first copy is gone, a new start runs.
    kill(first_, SIGKILL);
    waitpid(first_, nullptr, 0);
    first_ = -1;
    EXPECT_EQ(RunSecond(), 0);
    EXPECT_TRUE(fs::exists(root_ / "frames" / "frame_000001.png"))
        << ReadText(root_ / "second.log") << ReadText(root_ / "second.err");
    EXPECT_EQ(ReadText(root_ / "second.err").find("already running"), std::string::npos);
}

}  // namespace
