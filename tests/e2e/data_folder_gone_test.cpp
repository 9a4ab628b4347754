// The data folder removed while the game plays (as a removable disk or a
// network share can vanish): the game says once that its folder is gone,
// naming it, and nothing besides, and ends with its own exit code; it never
// runs on spinning.
// The folder goes while the village shows, whose music loops (its next round
// looks for the track's file); later the ring menu's camp icon opens the
// camp menu, which reads its pictures and sounds.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/winmain.h"
#include "e2e/game_binary.h"
#include "support/text_files.h"
#include "tools/mksample/sample_road.h"
#include "tools/timeline_writer.h"

namespace {

namespace fs = std::filesystem;

// A frame of the village after a new game (SampleRoadNewGame), when the
// folder goes; the camp menu opened a little later, and the play's end.
constexpr int kInVillage = SampleRoad::kTitleFrames + 40;
constexpr int kOpenCamp = kInVillage + 600;
constexpr int kEnd = kOpenCamp + 600;
// Seconds any play may last: one that spins is stopped then.
constexpr int kLimit = 120;

class DataFolderGone : public GameBinaryTest {
protected:
    void SetUp() override {
        GameBinaryTest::SetUp();
        if (!Ready()) return;
        ASSERT_NO_FATAL_FAILURE(WriteSample());
        TimelineWriter t;
        t.Seed(7);
        SampleRoadNewGame(t);
        t.Shot(kInVillage);
        t.Click(kOpenCamp, SampleRoad::kRingX, SampleRoad::kRingY, TimelineButton::Right);  // the ring
        t.Click(kOpenCamp + 12, SampleRoad::kRingX, SampleRoad::kRingY);                   // its camp icon
        t.End(kEnd);
        ASSERT_TRUE(t.WriteFile((root_ / "village.txt").string()));
    }
};

TEST_F(DataFolderGone, TheGameSaysSoOnceAndEndsWithItsCode) {
    const fs::path data = root_ / "data", frames = root_ / "frames", log = root_ / "play.log";
    fs::create_directories(frames);
    // The village's shot is a pipe that holds less than the picture: the
    // game, writing it, waits at that frame until the folder has gone and
    // the test reads the picture.
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", kInVillage);
    const fs::path picture = frames / name;
    ASSERT_EQ(mkfifo(picture.c_str(), 0600), 0);
    const int shot = open(picture.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(shot, 0);
    ASSERT_GT(fcntl(shot, F_SETPIPE_SZ, 4096), 0);
    const pid_t play = StartGameTimeline(data, root_ / "village.txt", frames, log, kLimit);
    ASSERT_GT(play, 0);
    pollfd wait{shot, POLLIN, 0};
    const bool shown = poll(&wait, 1, kLimit * 1000) == 1 && (wait.revents & POLLIN);
    fs::remove_all(data);
    // Read the picture to its end (the game closes it), so the game goes on.
    fcntl(shot, F_SETFL, 0);
    char bytes[4096];
    while (shown && read(shot, bytes, sizeof bytes) > 0) {
    }
    close(shot);
    const int status = GameTimelineExit(play);
    ASSERT_TRUE(shown) << ReadText(log);

    const std::string said = ReadText(log);
    EXPECT_EQ(status, EXIT_DATA_FOLDER_GONE) << said;
    EXPECT_EQ(CountOf(said, "the data folder " + data.string() + " is gone"), 1) << said;
    EXPECT_EQ(CountOf(said, "\n"), 1) << "that line alone: " << said;
}

}  // namespace
