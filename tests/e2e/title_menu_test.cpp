// The title menu with the game binary on the sample data set: a run that
// opens and cancels the settings screen and the load list, then loads a
// saved game from slot 0 (written by the game's own save code) and resumes
// it at the saved map's entry; and a short run that quits from the menu.
// The state dumps' title line shows the title's state and menu row.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/reset_all.h"
#include "data/worldmap_tables.h"
#include "e2e/game_binary.h"
#include "game/party.h"
#include "menu/menu.h"
#include "menu/save_file.h"
#include "support/text_files.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_road.h"
#include "tools/timeline_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEnter = SampleRoad::kEnter, kPad2 = SampleRoad::kPad2, kPad8 = SampleRoad::kPad8;

class TitleMenu : public GameBinaryTest {
protected:
    void SetUp() override {
        GameBinaryTest::SetUp();
        if (!Ready()) return;
        ASSERT_NO_FATAL_FAILURE(WriteSample());
    }
    // Writes the timeline beside the data folder and plays it; the exit status.
    int Play(const TimelineWriter& t, const std::string& name) {
        EXPECT_TRUE(t.WriteFile((root_ / (name + ".txt")).string()));
        return PlayTimeline(root_ / (name + ".txt"), name);
    }
};

// Settings opened and cancelled (back on row 2), the load list opened and
// cancelled (back on row 1), the list again and slot 0 chosen: the save made
// at the place's save prompt resumes at its map's entry point.
TEST_F(TitleMenu, SettingsAndLoadListCancelledThenASaveResumes) {
    const WorldMapLocationRow& place = WorldMapLocationTable[SampleRoad::kRoadPlace];
    {
        // The game's own save code writes slot 0 into the data folder: a new
        // game saved at the place's save prompt.
        const fs::path old = fs::current_path();
        fs::current_path(root_ / "data");
        ResetAllModules();
        ResetNewGame();
        CampMenuMutable()->SaveKind = SAVED_AT_PROMPT;
        CampMenuMutable()->SaveId = place.map;
        BuildSaveHeader();
        const int32_t saved = SaveGame(0);
        ResetAllModules();
        fs::current_path(old);
        ASSERT_EQ(saved, 1);
    }
    constexpr int kOnSettings = 63, kInSettings = 85, kBackFromSettings = 110, kInList = 140, kBackFromList = 165,
                  kResuming = 200, kResumed = 240;
    TimelineWriter t;
    t.Seed(5);
    t.Press(SampleRoad::kTitlePress, kEnter);  // the press screen: the menu
    t.Press(55, kPad2);
    t.Press(60, kPad2);  // row 2: settings
    t.Press(65, kEnter);
    t.Click(95, 0, 16 + 112 * 2 + 55, TimelineButton::Right);  // cancelled, the pointer where the keys left it
    t.Press(120, kPad8);  // row 1: load
    t.Press(125, kEnter);
    t.Click(150, 0, 16 + 112 + 55, TimelineButton::Right);  // cancelled
    t.Press(175, kEnter);  // the list again
    t.Press(195, kEnter);  // slot 0, the list's first used row
    for (int f : {kOnSettings, kInSettings, kBackFromSettings, kInList, kBackFromList, kResuming, kResumed}) t.Shot(f);
    t.End(kResumed + 5);
    ASSERT_EQ(Play(t, "resume"), 0) << ReadText(root_ / "resume.log");

    const struct {
        int frame;
        const char* mode;
        const char* title;
    } steps[] = {
        {kOnSettings, "1", "68 2"},   {kInSettings, "1", "74 2"}, {kBackFromSettings, "1", "68 2"},
        {kInList, "1", "72 1"},       {kBackFromList, "1", "68 1"}, {kResuming, "1", "73 1"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.frame);
        const std::string dump = Dump("resume", s.frame);
        EXPECT_EQ(DumpValue(dump, "mode"), s.mode);
        EXPECT_EQ(DumpValue(dump, "title"), s.title);
    }
    const std::string resumed = Dump("resume", kResumed);
    EXPECT_EQ(DumpValue(resumed, "mode"), "3");
    EXPECT_EQ(DumpValue(resumed, "map"), std::to_string(place.map));
    // The place's map has its entrance as its entry point, facing south.
    EXPECT_EQ(DumpValue(resumed, "leader"), std::to_string(place.x) + " " + std::to_string(place.y) + " 0 0");
    EXPECT_EQ(DumpValue(resumed, "saved"), "2 " + std::to_string(place.map));
    EXPECT_EQ(DumpValue(resumed, "roster"), "0 2 28 28");
}

// Down three times and Enter on quit: the title fades out and the program
// ends by itself with exit code 0, long before the timeline's end.
TEST_F(TitleMenu, QuitEndsTheProgram) {
    constexpr int kOnQuit = 68, kQuitting = 75, kLate = 150;
    TimelineWriter t;
    t.Press(SampleRoad::kTitlePress, kEnter);
    for (int f : {55, 60, 65}) t.Press(f, kPad2);
    t.Press(70, kEnter);
    t.Shot(kOnQuit).Shot(kQuitting).Shot(kLate).End(kLate + 50);
    ASSERT_EQ(Play(t, "quit"), 0) << ReadText(root_ / "quit.log");
    EXPECT_EQ(DumpValue(Dump("quit", kOnQuit), "title"), "68 3");
    EXPECT_EQ(DumpValue(Dump("quit", kQuitting), "title"), "71 3");
    EXPECT_FALSE(fs::exists(root_ / "quit" / "frame_000150.png")) << "the game did not quit";
}

}  // namespace
