// The settings screen: its hot spots, each cell's effect at once, the row and
// cell moves of the keys with the pointer following them, the restore by
// 取消 and by a cancel (with the music of the menu's context), the store by
// 決定, and the title's settings flow.
#include <gtest/gtest.h>

#include <vector>

#include "data/map_table.h"
#include "engine/hitregion.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "engine/syssound.h"
#include "field/map.h"
#include "flow_fixture.h"
#include "game/wave_overlay.h"
#include "menu/menu_images.h"
#include "menu/settings_screen.h"

namespace {

using flowfix::kVkDown;
using flowfix::kVkEnter;
using flowfix::kVkEscape;
using flowfix::kVkUp;
constexpr int kVkLeft = 37, kVkRight = 39;

class SettingsScreenTest : public flowfix::FlowTest {
protected:
    // Opens the screen in a menu context, backs the options up and runs it
    // until it takes input.
    void Open(int32_t context = RING_MENU_FIELD) {
        CampMenuOpenFrame(128, 1, 4, 0, 636, 480);
        CampMenuMutable()->MenuContext = context;
        OpenSettingsScreen(0);
        TakeSettingsBackup();
        int frames = 0;
        while (Step(SettingsReadyStep) == 0 && frames < 10) ++frames;
        ASSERT_LT(frames, 10);
    }
    int32_t Input(std::vector<int> vks = {}, int left = 0, int right = 0) {
        return Step(SettingsInput, std::move(vks), left, right);
    }
    // The pointer over cell n, then a click there.
    int32_t Click(int n) {
        const MenuBox& r = SettingsCellRects[n];
        Pointer(r.x + r.width / 2, r.y + 12);
        Input();
        return Input({}, 1);
    }
    static uint32_t Stored(const char* name) {
        uint32_t v = 0xFFFF;
        PlatSettingsRead(kOptionKeyName, name, &v);
        return v;
    }
    // The pointer at the middle of the right edge of cell n's hot spot.
    static bool PointerOnCell(int n) {
        const MenuBox& r = SettingsCellRects[n];
        return SystemPointer().x == r.x + r.width - 4 - 1 && SystemPointer().y == r.y + 12;
    }
};

TEST_F(SettingsScreenTest, TheReadyStepSetsTheCellsHotSpotsAndChoosesTheFirstCell) {
    Open();
    EXPECT_EQ(B().MenuChoice, 0);
    EXPECT_EQ(B().SettingsRow, 0);
    EXPECT_EQ(B().DrawMode, 23);
    for (int n = 0; n < kSettingsCellCount; ++n) {
        const HitRegion* h = GetHitRegion(GetPointerState().page, n + 1);
        ASSERT_NE(h, nullptr);
        const MenuBox& r = SettingsCellRects[n];
        EXPECT_TRUE(h->inUse) << n;
        EXPECT_EQ(h->x, r.x + 4) << n;
        EXPECT_EQ(h->width, r.width - 8) << n;
        EXPECT_EQ(h->height, 24) << n;
        EXPECT_NE(MenuImagesGet()->SettingsHover[n].pixels, nullptr) << n;
        EXPECT_EQ(MenuImagesGet()->SettingsValue[n].pixels != nullptr, n != 14 && n != 15) << n;
    }
}

TEST_F(SettingsScreenTest, EveryCellTakesEffectAtOnce) {
    struct Case {
        int cell;
        int32_t* option;
        int32_t value;
    } cases[] = {
        {0, &SEVol, 0},     {5, &SEVol, 5},     {7, &SEVol, 7},    {10, &TalkSw, 0},  {11, &TalkSw, 1},
        {12, &MesWait, 0},  {13, &MesWait, 1},  {16, &MapMove, 0}, {17, &MapMove, 1}, {18, &AnmSkip, 0},
        {19, &AnmSkip, 1},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        *c.option = 3;
        PlatHeadless::AdvanceTime(200);
        EXPECT_EQ(Click(c.cell), 0);
        EXPECT_EQ(*c.option, c.value);
        EXPECT_EQ(B().MenuChoice, c.cell);
        EXPECT_TRUE(SndIsPlaying(1));
        EXPECT_EQ(WaveGetState()->x, SettingsCellRects[c.cell].x + 4);
    }
    // Nothing was stored.
    EXPECT_EQ(Stored("TalkSw"), 0xFFFFu);
}

TEST_F(SettingsScreenTest, TheMusicCellsAndTheRestoreFollowTheMenusContext) {
    SetCurrentMapPos(12, 100, 100, 0, 0);
    struct Case {
        int32_t context;
        int32_t music;  // what plays again after the restore
    } cases[] = {
        {RING_MENU_WORLD_MAP, 5},
        {RING_MENU_FIELD, GetMapRecord(12)->music},
        {RING_MENU_TITLE, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        MusicSw = 1;
        BgmStop();
        Open(c.context);
        Click(8);  // ＯＦＦ
        EXPECT_EQ(MusicSw, 0);
        EXPECT_EQ(BgmCurrent(), -1);
        PlatHeadless::AdvanceTime(200);
        EXPECT_EQ(Click(15), 1);  // 取消
        EXPECT_EQ(MusicSw, 1);
        EXPECT_EQ(BgmCurrent(), c.music);
        EXPECT_TRUE(SndIsPlaying(2));
        EXPECT_FALSE(SndIsPlaying(1));
        while (Step(CloseSettingsScreen) == 0) {
        }
        EXPECT_EQ(B().DrawMode, 0);
        EXPECT_EQ(WinGetSlot(0)->active, 0);
    }
    // With the music off when the screen opened, ＯＮ plays it and the
    // restore stops it again.
    MusicSw = 0;
    BgmStop();
    Open(RING_MENU_TITLE);
    Click(9);
    EXPECT_EQ(MusicSw, 1);
    EXPECT_EQ(BgmCurrent(), 3);
    EXPECT_EQ(Input({kVkEscape}), 1);
    EXPECT_EQ(MusicSw, 0);
    EXPECT_EQ(BgmCurrent(), -1);
}

TEST_F(SettingsScreenTest, OnlyTheStoreCellWritesTheOptions) {
    SEVol = 6;
    Open();
    Click(3);
    EXPECT_EQ(SEVol, 3);
    // Esc puts the volume back and centres the pointer; nothing is stored.
    EXPECT_EQ(Input({kVkEscape}), 1);
    EXPECT_EQ(SEVol, 6);
    EXPECT_EQ(SystemPointer().x, 320);
    EXPECT_EQ(SystemPointer().y, 240);
    EXPECT_EQ(Stored("SEVol"), 0xFFFFu);
    while (Step(CloseSettingsScreen) == 0) {
    }
    Open();
    Click(3);
    Click(17);
    EXPECT_EQ(Click(14), 1);  // 決定
    EXPECT_EQ(Stored("SEVol"), 3u);
    EXPECT_EQ(Stored("MapMove"), 1u);
    EXPECT_EQ(SEVol, 3);
    // A right click cancels as well, the pointer staying where it is.
    while (Step(CloseSettingsScreen) == 0) {
    }
    Open();
    Click(0);
    Pointer(200, 400);
    EXPECT_EQ(Input({}, 0, 1), 1);
    EXPECT_EQ(SEVol, 3);
    EXPECT_EQ(SystemPointer().x, 200);
}

TEST_F(SettingsScreenTest, TheKeysMoveByRowsAndCellsAndThePointerFollows) {
    MusicSw = 1;
    TalkSw = 0;
    Pointer(20, 20);  // over no cell
    Open();
    Input({kVkDown});
    // The music row's value cell: ＯＮ, not the first cell.
    EXPECT_EQ(B().SettingsRow, 1);
    EXPECT_EQ(B().MenuChoice, 9);
    EXPECT_TRUE(PointerOnCell(9));
    Input();
    EXPECT_EQ(B().MenuChoice, 9);  // the pointer there keeps it
    Input({kVkLeft});
    EXPECT_EQ(B().MenuChoice, 8);
    EXPECT_TRUE(PointerOnCell(8));
    Input({kVkUp});
    EXPECT_EQ(B().MenuChoice, SEVol);
    Input();
    for (int i = 0; i < 3; ++i) {
        Input({kVkLeft});
        Input();
    }
    const int32_t along = B().MenuChoice;
    Input({kVkRight});
    EXPECT_EQ(B().MenuChoice, along + 1);
    // Down through the rows to 決定, then Right to 取消.
    for (int r = 1; r <= 6; ++r) {
        Input();
        Input({kVkDown});
        EXPECT_EQ(B().SettingsRow, r);
    }
    EXPECT_EQ(B().MenuChoice, 14);
    Input();
    Input({kVkDown});
    EXPECT_EQ(B().SettingsRow, 6);
    Input({kVkRight});
    EXPECT_EQ(B().MenuChoice, 15);
    EXPECT_TRUE(PointerOnCell(15));
    Input();
    Input({kVkRight});
    EXPECT_EQ(B().MenuChoice, 15);
    // At the end of the volume row Right goes no further.
    SEVol = 7;
    for (int r = 0; r < 6; ++r) {
        Input();
        Input({kVkUp});
    }
    EXPECT_EQ(B().MenuChoice, 7);
    Input();
    Input({kVkRight});
    EXPECT_EQ(B().MenuChoice, 7);
    // The pointer over a cell chooses it and its row.
    Click(12);
    EXPECT_EQ(B().SettingsRow, 3);
}

TEST_F(SettingsScreenTest, AClickOutsideTheChosenCellDecidesNothing) {
    SEVol = 2;
    Open();
    Pointer(20, 20);
    EXPECT_EQ(Input({}, 1), 0);
    EXPECT_EQ(SEVol, 2);
    // Enter decides the chosen cell wherever the pointer is.
    EXPECT_EQ(Input({kVkEnter}), 0);
    EXPECT_EQ(SEVol, 0);
}

TEST_F(SettingsScreenTest, TheTitlesSettingsFlowEndsOnceTheScreenHasClosed) {
    SEVol = 4;
    ResetMenuForTitleSettings();
    RunTo(TitleSettingsFlowStep, 2);
    EXPECT_EQ(B().SettingsBackup[0], 4);
    Click(1);
    EXPECT_EQ(SEVol, 1);
    Step(TitleSettingsFlowStep, {kVkEscape});
    EXPECT_EQ(SEVol, 4);
    EXPECT_EQ(RunToEnd(TitleSettingsFlowStep), -1);
    EXPECT_EQ(WinGetSlot(0)->active, 0);
    for (const MenuImage& image : MenuImagesGet()->SettingsHover) EXPECT_EQ(image.pixels, nullptr);
}

}  // namespace
