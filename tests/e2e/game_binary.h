// The base of tests that start the game binary: a scratch folder with an
// empty "data" folder in it for each test (kept when a check failed, for a
// look), the binary's path, which tests/CMakeLists.txt gives the e2e tests
// as SQ2_GAME_BINARY, and a headless play of a timeline with its state dumps.
// Without the binary the tests are skipped.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/text_files.h"
#include "tools/mksample/sample.h"

// The game binary's path ("" when it is not built).
inline const char* GameBinaryPath() {
#ifdef SQ2_GAME_BINARY
    return SQ2_GAME_BINARY;
#else
    return "";
#endif
}

// The shell command that plays a timeline with the headless back end in the
// data folder, its shots and state dumps into the frames folder, its frame
// times into the file frameTimes names (none when empty) and its output into
// the log, stopped when it lasts longer than the limit (seconds; 0 for none).
// Every play checks its frame records (SQ2_FRAME_CHECK=1): one that left out
// a write ends it with kFrameCheckExitCode.
inline std::string GameTimelineCommand(const std::filesystem::path& data, const std::filesystem::path& timeline,
                                       const std::filesystem::path& frames, const std::filesystem::path& log,
                                       int limit, const std::filesystem::path& frameTimes = {}) {
    const std::string times = frameTimes.empty() ? "" : "SQ2_FRAME_TIMES='" + frameTimes.string() + "' ";
    return "cd '" + data.string() +
           "' && env -u SQ2_SEED -u SQ2_FRAME_LIMIT -u SQ2_WINDOWED -u SQ2_FRAME_TIMES "
           "SQ2_HEADLESS=1 SQ2_FRAME_CHECK=1 " + times + "SQ2_TIMELINE='" + timeline.string() + "' SQ2_FRAMES='" +
           frames.string() + "' timeout " + std::to_string(limit) + " '" + GameBinaryPath() + "' > '" +
           log.string() + "' 2>&1";
}

// Plays a timeline as GameTimelineCommand says and returns the exit status
// (-1 when it could not run).
inline int PlayGameTimeline(const std::filesystem::path& data, const std::filesystem::path& timeline,
                            const std::filesystem::path& frames, const std::filesystem::path& log, int limit,
                            const std::filesystem::path& frameTimes = {}) {
    const int status = std::system(GameTimelineCommand(data, timeline, frames, log, limit, frameTimes).c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the same play in the background and returns its process (a shell
// that ends with the game, its exit status the game's; -1 when it could not
// start), for GameTimelineExit.
inline pid_t StartGameTimeline(const std::filesystem::path& data, const std::filesystem::path& timeline,
                               const std::filesystem::path& frames, const std::filesystem::path& log, int limit) {
    const std::string command = GameTimelineCommand(data, timeline, frames, log, limit);
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits for a play StartGameTimeline started and returns its exit status (-1
// when it did not exit).
inline int GameTimelineExit(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
    // Writes the sample data set into the data folder.
    void WriteSample() {
        std::string log;
        ASSERT_EQ(WriteSampleData((root_ / "data").string(), &log), 0) << log;
    }
    // Plays the timeline file in the data folder with the headless back end,
    // its shots and state dumps into "<name>" and its output into
    // "<name>.log" of the scratch folder; the exit status (-1 when it could
    // not run).
    int PlayTimeline(const std::filesystem::path& timeline, const std::string& name) {
        return PlayGameTimeline(root_ / "data", timeline, root_ / name, root_ / (name + ".log"), 120);
    }
    // The state dump of a play's frame ("" when there is none).
    std::string Dump(const std::string& play, int frame) const {
        char name[32];
        std::snprintf(name, sizeof name, "state_%06d.txt", frame);
        return ReadText(root_ / play / name);
    }
    // The value of a key line of a state dump: DumpValue (support/text_files.h).
    // False when SetUp skipped or failed: the derived SetUp stops then.
    bool Ready() const { return !root_.empty() && !IsSkipped() && !HasFatalFailure(); }
    static const char* GameBinary() { return GameBinaryPath(); }
    std::filesystem::path root_;
};
