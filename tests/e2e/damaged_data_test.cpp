// The game binary on a sample data set with damaged files: an empty music
// track (the village's) and a font file cut short. The game starts a new
// game, reaches the village with its music track absent, walks and talks,
// and ends normally; each damaged file is said once on standard error. The
// refused font file is made again, so a second play says nothing of it.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/game_binary.h"
#include "support/text_files.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_road.h"
#include "tools/timeline_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEnter = 13, kPad8 = 104;
// Frames of the village as if a new game had started at frame 10; the
// title's menu comes first (SampleRoadNewGame).
constexpr int kInVillage = SampleRoad::kTitleFrames + 40, kTalking = SampleRoad::kTitleFrames + 80,
              kEnd = SampleRoad::kTitleFrames + 120;

// The value of a key line ("mode 3") of a state dump, "" when absent.
std::string Value(const std::string& dump, const std::string& key) {
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

class DamagedData : public GameBinaryTest {
protected:
    void SetUp() override {
        GameBinaryTest::SetUp();
        if (!Ready()) return;
        std::string log;
        ASSERT_EQ(WriteSampleData((root_ / "data").string(), &log), 0) << log;
        // The village's music (music number 6: track 7) emptied, and the
        // 12-dot font cut short.
        ASSERT_TRUE(fs::exists(root_ / "data" / "CD" / "track07.wav"));
        std::ofstream(root_ / "data" / "CD" / "track07.wav", std::ios::trunc).close();
        fs::create_directories(root_ / "data" / "dat");
        std::ofstream(root_ / "data" / "dat" / "font12.dat", std::ios::binary) << std::string("\x60\x36\x0C", 3);
        TimelineWriter t;
        t.Seed(7);
        SampleRoadNewGame(t);  // the title's menu: a new game
        t.Shot(kInVillage);
        t.Press(SampleRoad::kTitleFrames + 45, kPad8, 12);  // north to the chief
        t.Press(SampleRoad::kTitleFrames + 62, kEnter);     // talk
        t.Shot(kTalking);
        t.End(kEnd);
        ASSERT_TRUE(t.WriteFile((root_ / "road.txt").string()));
    }
    int Play(const std::string& name) {
        const std::string command = "cd '" + (root_ / "data").string() +
                                    "' && env -u SQ2_SEED -u SQ2_FRAME_LIMIT -u SQ2_WINDOWED SQ2_HEADLESS=1 "
                                    "SQ2_TIMELINE='" + (root_ / "road.txt").string() + "' SQ2_FRAMES='" +
                                    (root_ / name).string() + "' timeout 120 '" + GameBinary() + "' > '" +
                                    (root_ / (name + ".log")).string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Dump(const std::string& play, int frame) {
        char name[32];
        std::snprintf(name, sizeof name, "state_%06d.txt", frame);
        return ReadText(root_ / play / name);
    }
};

TEST_F(DamagedData, TheRoadEndsNormallyAndEachDamagedFileIsSaidOnce) {
    ASSERT_EQ(Play("first"), 0) << ReadText(root_ / "first.log");
    const std::string said = ReadText(root_ / "first.log");
    EXPECT_EQ(CountOf(said, "refused file CD/track07.wav"), 1) << said;
    EXPECT_EQ(CountOf(said, "refused file dat/font12.dat"), 1) << said;
    EXPECT_EQ(CountOf(said, "refused file"), 2) << said;

    const std::string village = Dump("first", kInVillage);
    EXPECT_EQ(Value(village, "mode"), "3");
    EXPECT_EQ(Value(village, "map"), "0");
    EXPECT_EQ(Value(Dump("first", kTalking), "talk_window"), "1") << "the chief talks";

    // The font was written again: a second play loads it and says nothing of it.
    ASSERT_EQ(Play("second"), 0);
    const std::string again = ReadText(root_ / "second.log");
    EXPECT_EQ(CountOf(again, "font12.dat"), 0) << again;
    EXPECT_EQ(CountOf(again, "refused file CD/track07.wav"), 1) << again;
    EXPECT_EQ(Dump("first", kTalking), Dump("second", kTalking));
}

}  // namespace
