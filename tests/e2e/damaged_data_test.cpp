// The game binary on a sample data set with damaged files: an empty music
// track (the village's) and a font file cut short. The game starts a new
// game, reaches the village with its music track absent, walks and talks,
// and ends normally; each damaged file is said once on standard error. The
// refused font file is made again, so a second play says nothing of it.
#include <cstdio>
#include <filesystem>
#include <fstream>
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
// title's menu, the narration and the opening come first (SampleRoadNewGame).
constexpr int kInVillage = SampleRoad::kTitleFrames + 40, kTalking = SampleRoad::kTitleFrames + 80,
              kEnd = SampleRoad::kTitleFrames + 120;

class DamagedData : public GameBinaryTest {
protected:
    void SetUp() override {
        GameBinaryTest::SetUp();
        if (!Ready()) return;
        ASSERT_NO_FATAL_FAILURE(WriteSample());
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
    int Play(const std::string& name) { return PlayTimeline(root_ / "road.txt", name); }
};

TEST_F(DamagedData, TheRoadEndsNormallyAndEachDamagedFileIsSaidOnce) {
    ASSERT_EQ(Play("first"), 0) << ReadText(root_ / "first.log");
    const std::string said = ReadText(root_ / "first.log");
    EXPECT_EQ(CountOf(said, "refused file CD/track07.wav"), 1) << said;
    EXPECT_EQ(CountOf(said, "refused file dat/font12.dat"), 1) << said;
    EXPECT_EQ(CountOf(said, "refused file"), 2) << said;

    const std::string village = Dump("first", kInVillage);
    EXPECT_EQ(DumpValue(village, "mode"), "3");
    EXPECT_EQ(DumpValue(village, "map"), "0");
    EXPECT_EQ(DumpValue(Dump("first", kTalking), "talk_window"), "1") << "the chief talks";

    // The font was written again: a second play loads it and says nothing of it.
    ASSERT_EQ(Play("second"), 0);
    const std::string again = ReadText(root_ / "second.log");
    EXPECT_EQ(CountOf(again, "font12.dat"), 0) << again;
    EXPECT_EQ(CountOf(again, "refused file CD/track07.wav"), 1) << again;
    EXPECT_EQ(Dump("first", kTalking), Dump("second", kTalking));
}

}  // namespace
