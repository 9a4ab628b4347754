// The title screen and its menu (states 62-74): the load and the fade-in,
// the press and the idle time that starts the attract run, the menu's input,
// its choices and their fades (new game, quit, a resumed save by its
// location kind), the load list and the settings screen over the last menu
// frame, the pictures in both screen layouts and a back surface that cannot
// be locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/anime.h"
#include "engine/hitregion.h"
#include "engine/msa.h"
#include "engine/music.h"
#include "engine/pixel_format.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "engine/syssound.h"
#include "field/field_mode.h"
#include "field/field_record.h"
#include "field/map.h"
#include "field/worldmap.h"
#include "game/scenario.h"
#include "game/window.h"
#include "menu/menu.h"
#include "menu/menu_fixture.h"
#include "menu/save_file.h"
#include "support/fnv_hash.h"
#include "support/keys.h"
#include "support/save_files.h"
#include "title_fixture.h"

namespace {

// The fixture's pictures, each told apart by its size and colour.
constexpr int kBackW = 640, kBackH = 480;
constexpr int kTitleW = 32, kTitleH = 16;    // index 1 in its left half, 0 (a hole) in its right half
constexpr int kCornerW = 40, kCornerH = 10;  // all index 1
constexpr int kPressW = 64, kPressH = 8;     // left half index 1
constexpr int kRowW = 32, kRowH = 8;         // left half index 1
const BmpRgb kBackColour{64, 64, 64}, kTitleColour{255, 0, 0}, kCornerColour{0, 0, 64}, kPressColour{128, 128, 128},
    kPointerColour{0, 255, 0};
const BmpRgb kRowColours[4] = {{0, 128, 0}, {0, 0, 128}, {128, 0, 128}, {128, 128, 0}};

BmpPicture Picture(int w, int h, int lit, BmpRgb colour) {
    BmpPicture p = BmpMakePicture(w, h, {{0, 0, 0}, colour});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < lit; ++x) p.pixels[static_cast<size_t>(y) * w + x] = 1;
    return p;
}

PacWriterEntry Entry(const char* name, const BmpPicture& p) { return {name, BmpBuild(p), false}; }

void WriteScreenArchives() {
    std::vector<PacWriterEntry> grp = {
        Entry("back_00.bmp", Picture(kBackW, kBackH, kBackW, kBackColour)),
        Entry("press.bmp", Picture(kPressW, kPressH, kPressW / 2, kPressColour)),
        Entry("curnrm.bmp", Picture(120, 24, 120, kPointerColour)),
    };
    for (PacWriterEntry& e : menufix::RingEntries()) grp.push_back(std::move(e));  // the menus' set 81
    for (int r = 0; r < 4; ++r) {
        const std::string name = "bigmenu" + std::to_string(r) + ".bmp";
        grp.push_back(Entry(name.c_str(), Picture(kRowW, kRowH, kRowW / 2, kRowColours[r])));
    }
    titlefix::WriteArchives(titlefix::kSuimen2Cells,
                            {Entry("title_a.bmp", Picture(kTitleW, kTitleH, kTitleW / 2, kTitleColour)),
                             Entry("copyrigh.bmp", Picture(kCornerW, kCornerH, kCornerW, kCornerColour))},
                            grp);
}

using titlefix::Added;
using titlefix::Colour;
using titlefix::Halved;
using titlefix::Scaled;

constexpr int kVkEnter = 13, kVkSpace = 32, kVkEscape = 27;
// Where the pointer rests when a test does not move it: over no row.
constexpr int kRestX = 600, kRestY = 4;

class TitleScreenTest : public titlefix::TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        Devices();
    }
    void Devices() {
        ASSERT_EQ(SndInit(MainWindow), 1);
        SEVol = 7;
        menufix::WriteSystemSounds();
        WriteScreenArchives();
        PlatHeadless::SetMouse(kRestX, kRestY, 0, 0);
    }
    // A table case starts afresh.
    void Fresh() {
        ResetAllModules();
        Prepare();
        Devices();
    }
    // One frame with these logical keys held and these buttons down (all
    // released afterwards); its result.
    int32_t Frame(std::vector<int> keys = {}, int left = 0, int right = 0) {
        PlatMouse m{};
        PlatGetMouse(&m);
        PlatHeadless::SetMouse(m.x, m.y, left, right);
        HoldOnlyKeys(held_, std::move(keys));
        const int32_t r = TitleModeFrame();
        HoldOnlyKeys(held_, {});
        PlatGetMouse(&m);
        PlatHeadless::SetMouse(m.x, m.y, 0, 0);
        return r;
    }
    // From the load to the press screen (1 + 16 frames).
    void ToPress() {
        Work().State = TITLE_LOAD;
        Frames(17);
        ASSERT_EQ(TitleState(), TITLE_PRESS);
    }
    // On to the menu: Enter, then the 24 frames of dimming.
    void ToMenu() {
        ASSERT_NO_FATAL_FAILURE(ToPress());
        Frame({KEY_DECIDE});
        ASSERT_EQ(TitleState(), TITLE_MENU_OPEN);
        Frames(24);
        ASSERT_EQ(TitleState(), TITLE_MENU);
    }
    static void StopSounds() {
        for (int ch = 0; ch < 3; ++ch) SndStopWave(ch);
    }
    static int Playing() {
        int mask = 0;
        for (int ch = 0; ch < 3; ++ch) mask |= SndIsPlaying(ch) ? 1 << ch : 0;
        return mask;
    }
    static PlatMouse Pointer() {
        PlatMouse m{};
        PlatGetMouse(&m);
        return m;
    }
    static uint16_t Pixel(int x, int y) { return PlatHeadless::LastFrame()[y * 640 + x]; }

    std::vector<int> held_;
};

TEST_F(TitleScreenTest, LoadStepLoadsThePicturesAndTheTitleFadesInOver16Frames) {
    LoadVisualPictures();  // the opening left its logo in slot 4
    ASSERT_EQ(Work().Images[kLogoSlot].width, titlefix::kLogoW);
    FreeVisualImages();
    PlatHeadless::SetTime(5000);
    Work().State = TITLE_LOAD;
    const int presented = PlatHeadless::PresentCount();
    EXPECT_EQ(TitleModeFrame(), -1);
    const TitleWork& w = TitleWorkGet();
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);  // loads only
    EXPECT_EQ(w.State, TITLE_FADE_IN);
    EXPECT_EQ(w.Brightness, 0);
    EXPECT_EQ(w.StartTime, 5000);
    EXPECT_EQ(w.LastDrawTime, 5000);
    const struct {
        int slot, width;
    } slots[] = {{0, kBackW}, {2, kPressW}, {3, kTitleW}, {4, kCornerW}, {5, kRowW}, {6, kRowW}, {7, kRowW}, {8, kRowW}};
    for (const auto& s : slots) {
        EXPECT_EQ(w.Images[s.slot].width, s.width) << s.slot;
        EXPECT_EQ(w.ImageLoaded[s.slot], 0) << s.slot;  // the title's own exits free them
    }
    EXPECT_EQ(w.Images[1].pixels, nullptr);
    // The title sprite, the title music once, the three system sounds.
    const AnimeInstance& sprite = *AnimeGetInstance(0);
    EXPECT_NE(sprite.used, 0);
    EXPECT_EQ(sprite.x, 274);
    EXPECT_EQ(sprite.y, 317);
    EXPECT_EQ(sprite.msa, 290);
    EXPECT_EQ(sprite.seq, 1);
    EXPECT_EQ(PlatHeadless::CdTrack(), 3);
    EXPECT_EQ(MusicIsLooping(), 0);
    EXPECT_EQ(PlatHeadless::SoundCount(), 3);
    // The fade: 8 a frame, the sprite with it, a frame drawn each time.
    for (int i = 1; i <= 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TitleModeFrame(), -1);
        EXPECT_EQ(w.Brightness, 8 * i);
        EXPECT_EQ(sprite.r, 8 * i);
        EXPECT_EQ(PlatHeadless::PresentCount(), presented + i);
        EXPECT_EQ(w.State, i < 16 ? TITLE_FADE_IN : TITLE_PRESS);
    }
}

// With no press the press screen starts the attract run in the first frame
// at or after 49000 ms from the load (the fade-in counts), also across a
// wrap of the clock; a press in that very frame opens the menu instead.
TEST_F(TitleScreenTest, IdleTimeStartsTheAttractRunUnlessAPressComesInThatFrame) {
    for (uint32_t start : {1000u, 0xFFFFF000u})
        for (bool press : {false, true}) {
            SCOPED_TRACE(testing::Message() << "start " << start << (press ? " with a press" : ""));
            Fresh();
            PlatHeadless::SetTime(start);
            ASSERT_NO_FATAL_FAILURE(ToPress());
            const uint32_t loaded = static_cast<uint32_t>(TitleWorkGet().StartTime);
            EXPECT_EQ(loaded, start);
            // Frames until the one that starts 49000 ms or more after the load.
            while (PlatGetTicks() - loaded < 49000u) {
                ASSERT_EQ(Frame(), -1);
                ASSERT_EQ(TitleState(), TITLE_PRESS);
            }
            Frame(press ? std::vector<int>{KEY_DECIDE} : std::vector<int>{});
            if (press) {
                EXPECT_EQ(TitleState(), TITLE_MENU_OPEN);
                continue;
            }
            ASSERT_EQ(TitleState(), TITLE_TO_ATTRACT);
            // 16 frames darkening by 8, then the attract run's loader.
            const int sounds = PlatHeadless::SoundCount();
            Frames(15);
            EXPECT_EQ(TitleState(), TITLE_TO_ATTRACT);
            EXPECT_EQ(TitleWorkGet().Brightness, 8);
            Frames(1);
            EXPECT_EQ(TitleState(), VISUAL_ATTRACT_LOAD);
            EXPECT_EQ(PlatHeadless::SoundCount(), sounds - 3);
            for (int s : {0, 2, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(TitleWorkGet().Images[s].pixels, nullptr) << s;
            EXPECT_NE(MsaGetSlot(290)->seqCommands, nullptr);  // the run's loader replaces it
        }
}

// The idle time counts whole: a frame starting 48999 ms after the load keeps
// the press screen, one starting exactly 49000 ms after it starts the run.
TEST_F(TitleScreenTest, TheAttractRunStartsAtExactlyFortyNineSecondsIdle) {
    for (uint32_t idle : {48999u, 49000u}) {
        SCOPED_TRACE(idle);
        Fresh();
        PlatHeadless::SetTime(1000);
        ASSERT_NO_FATAL_FAILURE(ToPress());
        const uint32_t loaded = static_cast<uint32_t>(TitleWorkGet().StartTime);
        PlatHeadless::SetTime(loaded + idle);
        ASSERT_EQ(Frame(), -1);
        EXPECT_EQ(TitleState(), idle < 49000u ? TITLE_PRESS : TITLE_TO_ATTRACT);
    }
}

TEST_F(TitleScreenTest, APressIsAClickOrANewEnterSpaceOrEscape) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        int left, right;
        bool opens;
    } cases[] = {
        {"Enter", {KEY_DECIDE}, 0, 0, true},   {"Space", {KEY_CANCEL}, 0, 0, true},
        {"Escape", {KEY_ESCAPE}, 0, 0, true},  {"Z", {KEY_Z}, 0, 0, true},
        {"left click", {}, 1, 0, true},        {"right click", {}, 0, 1, true},
        {"keypad 2", {KEY_PAD1 + 1}, 0, 0, false}, {"nothing", {}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        ASSERT_NO_FATAL_FAILURE(ToPress());
        const int presented = PlatHeadless::PresentCount();
        Frame(c.keys, c.left, c.right);
        EXPECT_EQ(PlatHeadless::PresentCount(), presented + 1);  // the press screen is drawn either way
        EXPECT_EQ(TitleState(), c.opens ? TITLE_MENU_OPEN : TITLE_PRESS);
        if (!c.opens) continue;
        // The menu's set-up: the pointer loaded but hidden, the four rows on
        // hit page 0, a black buffer, full brightness, row 0, the menu music.
        const TitleWork& w = TitleWorkGet();
        EXPECT_EQ(w.Brightness, 128);
        EXPECT_EQ(w.MenuCursor, 0);
        EXPECT_EQ(PlatHeadless::CdTrack(), 4);
        EXPECT_EQ(MusicIsLooping(), 1);
        ASSERT_NE(TitleWorkBuffer(), nullptr);
        EXPECT_EQ(GetSelectedCursorShape(), 0);
        EXPECT_EQ(GetCursorShape(0)->frameCount, 5);
        EXPECT_EQ(GetCursorShape(0)->delay, 2);
        EXPECT_EQ(GetPointerState().page, 0);
        for (int r = 1; r <= 4; ++r) {
            const HitRegion& h = *GetHitRegion(0, r);
            EXPECT_EQ(h.inUse, r);
            EXPECT_EQ(h.x, 0);
            EXPECT_EQ(h.y, 16 + 112 * (r - 1));
            EXPECT_EQ(h.width, 639);
            EXPECT_EQ(h.height, 111);
        }
    }
}

TEST_F(TitleScreenTest, MenuDimsTheTitleIn24FramesThenShowsThePointer) {
    ASSERT_NO_FATAL_FAILURE(ToPress());
    Frame({KEY_DECIDE});
    const TitleWork& w = TitleWorkGet();
    for (int i = 1; i <= 24; ++i) {
        Frames(1);
        EXPECT_EQ(w.Brightness, 128 - 4 * i) << i;
        EXPECT_EQ(AnimeGetInstance(0)->r, 128 - 4 * i) << i;
    }
    EXPECT_EQ(w.State, TITLE_MENU);
    // Shown from the menu's first frame on: drawn over the frame at the pointer.
    Frames(1);
    EXPECT_EQ(Pixel(kRestX + 2, kRestY + 2), Colour(kPointerColour));
}

// The menu's input, row by row: keys move the cursor (not past the ends)
// and the pointer follows; a pointer resting on a row takes the cursor
// there in every frame; a change of the row sounds.
TEST_F(TitleScreenTest, KeysAndThePointerMoveTheMenuCursor) {
    struct Case {
        const char* what;
        int from;
        std::vector<int> keys;
        int pointerRow;  // -1: the pointer rests over no row
        int to;
        bool sound;
    } cases[] = {
        {"Down on the last row", 3, {KEY_DOWN_ARROW}, -1, 3, false},
        {"Up on the first row", 0, {KEY_UP}, -1, 0, false},
        {"Down", 1, {KEY_DOWN_ARROW}, -1, 2, true},
        {"keypad 2", 0, {KEY_PAD1 + 1}, -1, 1, true},
        {"Up", 2, {KEY_UP}, -1, 1, true},
        {"keypad 8", 3, {KEY_PAD1 + 7}, -1, 2, true},
        {"the pointer on another row", 0, {}, 2, 2, true},
        {"the pointer on the cursor's row", 3, {}, 3, 3, false},
        {"a key wins over the pointer", 1, {KEY_DOWN_ARROW}, 0, 2, true},
    };
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Work().MenuCursor = c.from;
        if (c.pointerRow >= 0) {
            PlatHeadless::SetMouse(300, 16 + 112 * c.pointerRow + 20, 0, 0);
        } else {
            PlatHeadless::SetMouse(kRestX, kRestY, 0, 0);
        }
        StopSounds();
        const PlatMouse before = Pointer();
        Frame(c.keys);
        EXPECT_EQ(TitleState(), TITLE_MENU);
        EXPECT_EQ(TitleMenuCursor(), c.to);
        EXPECT_EQ(Playing(), c.sound ? 1 : 0);
        const bool keyMove = !c.keys.empty() && c.to != c.from;
        const PlatMouse after = Pointer();
        if (keyMove) {
            // The middle of the left edge of the new row's rectangle.
            EXPECT_EQ(after.x, 0);
            EXPECT_EQ(after.y, 16 + 112 * c.to + 55);
            // The next frame sees the pointer there: the cursor stays, silently.
            StopSounds();
            Frame();
            EXPECT_EQ(TitleMenuCursor(), c.to);
            EXPECT_EQ(Playing(), 0);
        } else {
            EXPECT_EQ(after.x, before.x);
            EXPECT_EQ(after.y, before.y);
        }
    }
}

TEST_F(TitleScreenTest, EnterOrALeftClickChoosesSpaceEscapeOrARightClickCancel) {
    struct Case {
        const char* what;
        int row;
        std::vector<int> keys;
        int left, right;
        int32_t state;
        int sound;  // the system sound of the choice
    } cases[] = {
        {"Enter on new game", 0, {KEY_DECIDE}, 0, 0, TITLE_NEW_GAME, 1},
        {"Enter on load", 1, {KEY_DECIDE}, 0, 0, TITLE_LOAD_GAME, 1},
        {"a left click on settings", 2, {}, 1, 0, TITLE_SETTINGS, 1},
        {"Enter on quit", 3, {KEY_DECIDE}, 0, 0, TITLE_QUIT, 1},
        {"Space", 1, {KEY_CANCEL}, 0, 0, TITLE_MENU_CLOSE, 2},
        {"Escape", 2, {KEY_ESCAPE}, 0, 0, TITLE_MENU_CLOSE, 2},
        {"a right click", 0, {}, 0, 1, TITLE_MENU_CLOSE, 2},
        {"Enter with Escape", 3, {KEY_DECIDE, KEY_ESCAPE}, 0, 0, TITLE_QUIT, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        ASSERT_NO_FATAL_FAILURE(ToMenu());
        Work().MenuCursor = c.row;
        StopSounds();
        EXPECT_EQ(Frame(c.keys, c.left, c.right), -1);
        EXPECT_EQ(TitleState(), c.state);
        EXPECT_EQ(TitleMenuCursor(), c.row);
        EXPECT_EQ(Playing(), 1 << c.sound);
        const bool flow = c.state == TITLE_LOAD_GAME || c.state == TITLE_SETTINGS;
        // The load and settings screens draw over the last menu frame with
        // the pointer; the other ways out drop both.
        EXPECT_EQ(TitleWorkBuffer() != nullptr, flow);
        EXPECT_EQ(AnimeGetInstance(0)->visible != 0, !flow);
        EXPECT_EQ(MsaGetSlot(81)->seqCommands != nullptr, flow);  // the menus' sets for the screen
        if (flow) {
            EXPECT_EQ(CampMenuGet()->HitPage, 1);
            EXPECT_EQ(CampMenuGet()->LoadMode, c.state == TITLE_LOAD_GAME ? 1 : 0);
            EXPECT_EQ(CampMenuGet()->MenuContext, c.state == TITLE_SETTINGS ? RING_MENU_TITLE : 0);
        }
    }
}

// A cancel brightens the title back (24 frames), the title music starts
// again and so does the idle time; the rows' rectangles stay.
TEST_F(TitleScreenTest, CancelBrightensTheTitleAndRestartsTheIdleTimeAndMusic) {
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    Frame({KEY_ESCAPE});
    ASSERT_EQ(TitleState(), TITLE_MENU_CLOSE);
    for (int i = 1; i <= 24; ++i) {
        Frames(1);
        EXPECT_EQ(TitleWorkGet().Brightness, 32 + 4 * i) << i;
    }
    EXPECT_EQ(TitleState(), TITLE_PRESS);
    EXPECT_EQ(PlatHeadless::CdTrack(), 3);
    EXPECT_EQ(MusicIsLooping(), 0);
    const uint32_t back = PlatGetTicks() - 33;  // the last frame's start
    EXPECT_EQ(static_cast<uint32_t>(TitleWorkGet().StartTime), back);
    EXPECT_EQ(GetHitRegion(0, 2)->inUse, 2);
    EXPECT_EQ(TitleWorkBuffer(), nullptr);
    while (PlatGetTicks() - back < 49000u) ASSERT_EQ(Frame(), -1);
    EXPECT_EQ(TitleState(), TITLE_PRESS);
    Frame();
    EXPECT_EQ(TitleState(), TITLE_TO_ATTRACT);
}

// New game: the game state is new in the frame of the choice; 8 frames
// later the title has released everything, field event 0 is started, the
// music is stopped and mode 3 returned. Quit returns 5 the same way.
TEST_F(TitleScreenTest, NewGameAndQuitFadeOutReleaseEverythingAndLeaveTheMode) {
    for (int row : {0, 3}) {
        SCOPED_TRACE(row);
        Fresh();
        ASSERT_NO_FATAL_FAILURE(ToMenu());
        SetScenarioVar(40, 77);
        Work().MenuCursor = row;
        Frame({KEY_DECIDE});
        EXPECT_EQ(GetScenarioVar(40), row == 0 ? 0 : 77);
        const int sounds = PlatHeadless::SoundCount();
        for (int i = 1; i < 8; ++i) {
            EXPECT_EQ(Frames(1), -1) << i;
            EXPECT_EQ(TitleWorkGet().Brightness, 32 - 4 * i) << i;
        }
        EXPECT_EQ(PlatHeadless::CdTrack(), 4);
        EXPECT_EQ(Frames(1), row == 0 ? 3 : 5);
        EXPECT_EQ(PlatHeadless::CdTrack(), 0);
        EXPECT_EQ(BgmCurrent(), -1);
        EXPECT_EQ(PlatHeadless::SoundCount(), sounds - 3);
        for (int s : {0, 2, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(TitleWorkGet().Images[s].pixels, nullptr) << s;
        EXPECT_EQ(MsaGetSlot(290)->seqCommands, nullptr);
        EXPECT_EQ(AnimeGetInstance(0)->used, 0);
        if (row == 0) {
            EXPECT_EQ(FieldRecordGet()->eventNumber, 0);
            EXPECT_EQ(FieldRecordGet()->step, FIELD_EVENT_LOAD);
        }
    }
}

// The load list and the settings screen over the last menu frame: a
// cancel brings the menu back on the same row without a sound of the
// title's; a chosen slot resumes the save.
TEST_F(TitleScreenTest, LoadListAndSettingsScreenReturnToTheMenuOrResumeTheSave) {
    WriteSaveSlot(0, SaveFixture(SAVED_AT_PROMPT, 1));
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    for (int row : {2, 1}) {
        SCOPED_TRACE(row);
        Work().MenuCursor = row;
        PlatHeadless::SetMouse(kRestX, kRestY, 0, 0);
        Frame({KEY_DECIDE});
        ASSERT_EQ(TitleState(), row == 1 ? TITLE_LOAD_GAME : TITLE_SETTINGS);
        // Open and ready: the window over the menu frame, which stays beneath.
        for (int i = 0; i < 30 && CampMenuGet()->FlowStep != 2; ++i) Frame();
        ASSERT_EQ(CampMenuGet()->FlowStep, 2);
        EXPECT_NE(WinGetSlot(0)->active, 0);
        EXPECT_EQ(Pixel(200, 5), Scaled(Colour(kBackColour), 8));
        Frame({KEY_ESCAPE});
        int frames = 0;
        while (TitleState() != TITLE_MENU && frames < 40) {
            StopSounds();
            Frame();
            ++frames;
        }
        ASSERT_EQ(TitleState(), TITLE_MENU);
        EXPECT_EQ(Playing(), 0);  // the title's return is silent
        EXPECT_EQ(TitleMenuCursor(), row);
        EXPECT_NE(AnimeGetInstance(0)->visible, 0);
        EXPECT_EQ(GetPointerState().page, 0);
        EXPECT_EQ(MsaGetSlot(81)->seqCommands, nullptr);
        EXPECT_NE(TitleWorkBuffer(), nullptr);
    }
    // The list again, and slot 0 chosen: the pointer goes, the title fades
    // out and the save resumes at its map's entry.
    PlatHeadless::SetMouse(kRestX, kRestY, 0, 0);
    Frame({KEY_DECIDE});
    ASSERT_EQ(TitleState(), TITLE_LOAD_GAME);
    for (int i = 0; i < 30 && CampMenuGet()->FlowStep != 2; ++i) Frame();
    Frame({KEY_DECIDE});
    for (int i = 0; i < 30 && TitleState() == TITLE_LOAD_GAME; ++i) Frame();
    ASSERT_EQ(TitleState(), TITLE_RESUME);
    EXPECT_NE(MsaGetSlot(81)->seqCommands, nullptr);
    int32_t result = -1;
    for (int i = 0; i < 8; ++i) result = Frame();
    EXPECT_EQ(result, 3);
    EXPECT_EQ(GetCurrentMapId(), 1);
    EXPECT_EQ(FieldRecordGet()->step, FIELD_ENTER_MAP);
    // The title's menu sets went with every other animation file.
    EXPECT_EQ(MsaGetSlot(81)->seqCommands, nullptr);
}

// Where a save resumes, by its location kind (the save read in state 73).
TEST_F(TitleScreenTest, ASaveResumesByItsLocationKind) {
    struct Case {
        const char* what;
        int32_t kind, number;
        int32_t mode;
        int32_t map, x, y, dir;  // kinds 1 and 2
    } cases[] = {
        {"world map", SAVED_ON_WORLD_MAP, 20, 2, 0, 0, 0, 0},
        {"inn on map 75", SAVED_AT_INN, 75, 3, 75, 1424, 1104, 1},
        {"inn on another map", SAVED_AT_INN, 12, 3, 8, 752, 624, 1},
        {"save prompt", SAVED_AT_PROMPT, 5, 3, 5, GetMapEntryX(5), GetMapEntryY(5), GetMapEntryDir(5)},
        // The save files hold no other kind: the kind a save was written
        // with stays when the file is refused; the world map takes it.
        {"an unknown kind", 7, 5, 2, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        if (c.kind <= SAVED_AT_PROMPT) {
            WriteSaveSlot(0, SaveFixture(c.kind, c.number));
        } else {
            CampMenuMutable()->SaveKind = c.kind;
            CampMenuMutable()->SaveId = c.number;
            BuildSaveHeader();
            ASSERT_EQ(SaveGame(0), 1);
        }
        ASSERT_NO_FATAL_FAILURE(ToPress());
        // The world map's state away from its entry, the field's music playing.
        WorldMapFrame();
        ASSERT_NE(WorldMapStep(), 0);
        CampMenuMutable()->SlotCursor = 0;
        Work().State = TITLE_RESUME;
        Work().Brightness = 32;
        EXPECT_EQ(Frames(7), -1);
        EXPECT_EQ(Frames(1), c.mode);
        EXPECT_EQ(GetSavedLocationKind(), c.kind);
        if (c.mode == 2) {
            EXPECT_EQ(WorldMapStep(), 0);
            continue;
        }
        int32_t x = -1, y = -1, z = -1, dir = -1;
        GetMapStartPos(&x, &y, &z, &dir);
        EXPECT_EQ(GetCurrentMapId(), c.map);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(z, c.kind == SAVED_AT_INN ? 0 : GetMapEntryZ(c.number));
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(MapGetState()->music, -1);
        EXPECT_EQ(FieldRecordGet()->step, FIELD_ENTER_MAP);
    }
}

// A back surface that cannot be locked: no frame is shown, the steps go on
// (the press still opens the menu, the choice still acts) and nothing leaks.
TEST_F(TitleScreenTest, AFailedLockDrawsNothingAndTheStepsGoOn) {
    ASSERT_NO_FATAL_FAILURE(ToPress());
    const int presented = PlatHeadless::PresentCount();
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 1000, PLAT_ERR_GENERIC);
    Frames(3);
    Frame({KEY_DECIDE});
    Frames(24);
    EXPECT_EQ(TitleState(), TITLE_MENU);
    Frame({KEY_DOWN_ARROW});
    Frame({KEY_DECIDE});
    EXPECT_EQ(TitleState(), TITLE_LOAD_GAME);
    Frames(5);
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 0, PLAT_OK);
    Frames(1);
    EXPECT_EQ(PlatHeadless::PresentCount(), presented + 1);
}

// The press screen puts back only what it drew over the title the frame
// before (the prompt's light is added, so a part not put back would show):
// every frame must be the one the whole title gives, through another writer
// of the back surface, a failed lock, the menu's fades and back.
TEST_F(TitleScreenTest, ThePressScreenPutsBackOnlyWhatItDrewAndShowsTheSameFrames) {
    const auto play = [&](int whole) {
        Fresh();
        TitlePressDrawWhole(whole);
        std::vector<uint64_t> hashes;
        const auto frame = [&](std::vector<int> keys = {}) {
            Frame(std::move(keys));
            Fnv h;
            h.Add16(PlatHeadless::LastFrame(), 640 * 480);
            hashes.push_back(h.h);
        };
        EXPECT_NO_FATAL_FAILURE(ToPress());
        for (int f = 0; f < 60; ++f) {
            if (f == 20) {
                EXPECT_EQ(FillSurfaceRect(BackSurface, 100, 100, 50, 50, 255, 255, 255), PLAT_OK);
            }
            if (f == 30) PlatHeadless::FailNext(PlatHeadless::Op::Lock, kSurfaceRetryLimit, PLAT_ERR_GENERIC);
            frame();
            if (f == 40) {
                frame({KEY_DECIDE});
                for (int i = 0; i < 24; ++i) frame();
                frame({KEY_ESCAPE});
                for (int i = 0; i < 24; ++i) frame();
                EXPECT_EQ(TitleState(), TITLE_PRESS);
            }
        }
        // The back surface at the end (a read counts as a write, so only
        // now): what was shown, and the same in both plays.
        PlatSurfaceDesc d{};
        EXPECT_EQ(LockSurfaceRows(BackSurface, &d, 0, -1), PLAT_OK);
        const auto* back = static_cast<const uint16_t*>(d.pixels);
        EXPECT_EQ(std::memcmp(back, PlatHeadless::LastFrame(), 640 * 480 * 2), 0);
        Fnv h;
        h.Add16(back, 640 * 480);
        hashes.push_back(h.h);
        UnlockSurface(BackSurface);
        TitlePressDrawWhole(0);
        return hashes;
    };
    const std::vector<uint64_t> whole = play(1), kept = play(0);
    ASSERT_EQ(kept.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(kept[i], whole[i]) << "frame " << i;
}

// ---- The pictures, in both layouts ---------------------------------------------------------------

class TitlePixelsTest : public TitleScreenTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        TitleScreenTest::SetUp();
        PlatHeadless::SetPixelLayout(GetParam());
        ASSERT_EQ(InitDisplay(MainWindow), 1);
        ASSERT_EQ(GetPixelFormat().greenMask, GetParam() == 565 ? 0x07E0 : 0x03E0);
    }
    void TearDown() override {
        PlatHeadless::SetPixelLayout(565);
        TitleScreenTest::TearDown();
    }
};

TEST_P(TitlePixelsTest, TitlePressScreenAndMenu) {
    ASSERT_NO_FATAL_FAILURE(ToPress());
    // The fade-in's last frame: everything at its full level.
    const uint16_t back = Colour(kBackColour);
    EXPECT_EQ(Pixel(5, 5), back);
    EXPECT_EQ(Pixel(74 + 2, 106 + 2), Colour(kTitleColour));
    EXPECT_EQ(Pixel(74 + kTitleW - 2, 106 + 2), back);  // a hole of the title picture
    const int cx = 640 - kCornerW, cy = 480 - kCornerH;
    EXPECT_EQ(Pixel(cx, cy), Added(back, Colour(kCornerColour)));
    EXPECT_EQ(Pixel(639, 479), Added(back, Colour(kCornerColour)));
    EXPECT_EQ(Pixel(cx - 1, cy), back);
    EXPECT_EQ(Pixel(cx, cy - 1), back);

    // The press screen: the prompt's light only where its picture has a
    // nonzero index, at (0, 384).
    Frame();
    EXPECT_EQ(Pixel(5, 5), back);
    EXPECT_NE(Pixel(2, 386), back);
    EXPECT_EQ(Pixel(kPressW / 2 + 2, 386), back);
    EXPECT_EQ(Pixel(2, 383), back);
    EXPECT_EQ(Pixel(2, 384 + kPressH), back);

    // The menu: the title dimmed to level 8; the cursor's row (0) lit by the
    // wave, the others half blends of their own colours over the dimmed title.
    Frame({KEY_DECIDE});
    Frames(24);
    Frames(1);
    const uint16_t dim = Scaled(back, 8);
    EXPECT_EQ(Pixel(200, 5), dim);
    EXPECT_EQ(Pixel(74 + 2, 106 + 2), Scaled(Colour(kTitleColour), 8));
    EXPECT_EQ(Pixel(cx + 1, cy + 1), Added(dim, Scaled(Colour(kCornerColour), 8)));
    EXPECT_NE(Pixel(2, 18), dim);
    EXPECT_EQ(Pixel(kRowW / 2 + 2, 18), dim);  // the row's index 0
    for (int r = 1; r < 4; ++r) {
        const int y = 16 + 112 * r + 2;
        EXPECT_EQ(Pixel(2, y), Halved(Colour(kRowColours[r]), dim)) << r;
        EXPECT_EQ(Pixel(kRowW / 2 + 2, y), dim) << r;
    }
    // The pointer picture only with the mouse's input mode.
    EXPECT_EQ(Pixel(kRestX + 2, kRestY + 2), Colour(kPointerColour));
    InputMode = 0;
    DrawTitleMenu();
    EXPECT_EQ(Pixel(kRestX + 2, kRestY + 2), dim);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TitlePixelsTest, testing::Values(565, 555),
                         [](const testing::TestParamInfo<int>& i) { return "Rgb" + std::to_string(i.param); });

}  // namespace
