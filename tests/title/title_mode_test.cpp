// Game mode 1: the start-up state, the frame and its state table, the pacing
// gate, the skip input and its effect, the attract run's start with the logo
// fade-in, the preload and free of the opening's pictures, the ends of the
// runs, the title animations' cell block, and a data folder without any of
// the title's files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/anime.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/pixel_format.h"
#include "engine/settings.h"
#include "engine/syssound.h"
#include "field/field_record.h"
#include "game/party.h"
#include "game/scenario.h"
#include "support/keys.h"
#include "title_fixture.h"

namespace {

using titlefix::TitleTest;

bool AllZero(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

TEST_F(TitleTest, StartUpLoadsTheTitleScreenWithoutWindowOrTicks) {
    ResetTitleToMenu();
    EXPECT_EQ(TitleState(), kTitleStateMenu);
    Work().LastTickTime = 1234;
    const int presented = PlatHeadless::PresentCount();
    const uint32_t t0 = PlatGetTicks();
    EXPECT_EQ(TitleModeFrame(), -1);
    EXPECT_EQ(PlatGetTicks() - t0, 33u);
    // The load step draws nothing; the fade-in follows.
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);
    EXPECT_EQ(TitleState(), TITLE_FADE_IN);
    EXPECT_EQ(TitleWindowHandle(), 0u);
    EXPECT_EQ(PlatFindWindow(kTitleWindowClass, kTitleWindowTitle), 0u);
    EXPECT_EQ(Work().LastTickTime, 1234);
    EXPECT_EQ(TitleWorkBuffer(), nullptr);
}

TEST_F(TitleTest, EveryFrameWaitsAndOnlyEndingStepsLeaveTheMode) {
    titlefix::WriteArchives();
    struct Case {
        int32_t state, result, next, event;  // event: the field's event number afterwards (-1: unchanged)
    } cases[] = {
        {66, -1, 66, -1},    // no step
        {83, -1, 83, -1},    // never entered, no step
        {200, -1, 200, -1},  // outside the table
        {79, -1, 80, -1},    {80, -1, 81, -1},  {81, -1, 81, -1},
        {82, -1, 84, -1},    // the logo hold leaves at HoldMs (0) by 2
        {100, -1, 101, -1},  // a fade-out at Brightness 0
        {131, -1, 62, -1},   // the attract run's end, back to the title
        {135, -1, 137, -1},  {150, -1, 151, -1},
        {184, 3, 184, 101},  // the in-game run's end, into the field
        {185, 3, 185, 201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ResetAllModules();
        Prepare();
        titlefix::WriteArchives();
        Work().State = c.state;
        const uint32_t t0 = PlatGetTicks();
        EXPECT_EQ(TitleModeFrame(), c.result);
        EXPECT_EQ(PlatGetTicks() - t0, 33u);
        EXPECT_EQ(TitleState(), c.next);
        if (c.event >= 0) {
            EXPECT_EQ(FieldRecordGet()->eventNumber, c.event);
        }
    }
}

// The attract run's start: pictures, files, buffer, music, fields and window.
TEST_F(TitleTest, AttractStartLoadsTheSetAndFadesTheLogoIn) {
    titlefix::WriteArchives();
    SPR_SetSpriteAnime(7, 0, 0, 0, 0);  // a leftover animation
    Work().State = VISUAL_ATTRACT_LOAD;
    Work().Brightness = 77;
    Work().SkipRequest = 2;
    PlatHeadless::SetTime(10000);
    EXPECT_EQ(TitleModeFrame(), -1);
    const TitleWork& w = TitleWorkGet();
    EXPECT_EQ(w.State, VISUAL_NEXT);
    for (int s = 0; s < kTitleImageSlots; ++s) {
        SCOPED_TRACE(s);
        const bool inSet = titlefix::kSetFiles[s][0] != 0;
        EXPECT_EQ(w.ImageLoaded[s], inSet ? 1 : 0);
        EXPECT_EQ(w.Images[s].pixels != nullptr, inSet || s == kLogoSlot);
        if (inSet && s != kBlankedTitleSlot) {
            EXPECT_EQ(w.Images[s].width, 8 + s);
            EXPECT_EQ(w.Images[s].height, 4 + s % 5);
            EXPECT_EQ(w.Images[s].pixels[0], 1);
        }
    }
    // "title_bb.bmp": its size and colours, every pixel index 0.
    const ImageRecord& bb = w.Images[kBlankedTitleSlot];
    EXPECT_EQ(bb.width, 8 + 27);
    EXPECT_EQ(bb.height, 4 + 27 % 5);
    EXPECT_EQ(bb.colours[1], MakeColor16(27 * 4, 255 - 27 * 4, 100));
    EXPECT_TRUE(AllZero(bb.pixels, static_cast<size_t>(bb.width) * bb.height));
    EXPECT_EQ(w.Images[kLogoSlot].width, titlefix::kLogoW);
    // The three animation files, their cells one after another from 10871;
    // the first picture of "tit_s00.msa" blank.
    const int bases[3] = {10871, 10871 + titlefix::kTitCells, 10871 + titlefix::kTitCells + titlefix::kSuimenCells};
    const int cells[3] = {titlefix::kTitCells, titlefix::kSuimenCells, titlefix::kSuimen2Cells};
    for (int i = 0; i < 3; ++i) {
        const MsaSlot* m = MsaGetSlot(290 + i);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->baseIndex, bases[i]) << i;
        EXPECT_EQ(m->totalCells, cells[i]) << i;
    }
    const ImageRecord& spare = MsaGetSlot(290)->images[0];
    ASSERT_NE(spare.pixels, nullptr);
    EXPECT_TRUE(AllZero(spare.pixels, 64));
    EXPECT_EQ(MsaGetSlot(291)->images[0].pixels[0], 2);
    // The buffer is black; the leftover animation is gone.
    ASSERT_NE(TitleWorkBuffer(), nullptr);
    for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(TitleWorkBuffer()[i], 0) << i;
    EXPECT_EQ(AnimeGetInstance(7)->used, 0);
    // Music 1 (track 2) once; the fields; the window.
    EXPECT_EQ(PlatHeadless::CdTrack(), 2);
    EXPECT_EQ(MusicIsLooping(), 0);
    EXPECT_EQ(w.StartTime, 10000);
    EXPECT_EQ(w.Brightness, 0);
    EXPECT_EQ(w.SkipRequest, 0);
    EXPECT_EQ(w.SkipMode, 1);
    EXPECT_NE(TitleWindowHandle(), 0u);
    EXPECT_EQ(w.LastTickTime, 10000);
    EXPECT_EQ(w.LastDrawTime, 10000);

    // 80 draws nothing; 81 fades the logo in by 4 a frame, drawing it on the
    // frames the gate lets through.
    const int presented = PlatHeadless::PresentCount();
    EXPECT_EQ(TitleModeFrame(), -1);
    EXPECT_EQ(w.State, VISUAL_LOGO_FADE_IN);
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);
    EXPECT_EQ(w.LastTickTime, 10033);  // the window's message runs in every frame
    std::vector<uint16_t> white, grey;
    int frames = 0;
    while (w.State == VISUAL_LOGO_FADE_IN && frames < 40) {
        const int before = PlatHeadless::PresentCount();
        TitleModeFrame();
        ++frames;
        if (PlatHeadless::PresentCount() > before) {
            white.push_back(PlatHeadless::LastFrame()[5 * 640 + 5]);
            grey.push_back(PlatHeadless::LastFrame()[5 * 640 + 60]);
        }
    }
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(w.Brightness, 128);
    EXPECT_EQ(w.HoldMs, 2500);
    EXPECT_EQ(w.State, VISUAL_LOGO_HOLD);
    // The first frame of 81 comes 66 ms after the clocks were reset: not drawn.
    ASSERT_EQ(white.size(), 31u);
    for (size_t i = 1; i < white.size(); ++i) {
        EXPECT_GE(white[i], white[i - 1]) << i;
        EXPECT_GE(grey[i] & 0x1F, grey[i - 1] & 0x1F) << i;
    }
    EXPECT_LT(white.front(), white.back());
    EXPECT_EQ(white.back(), 0xFFFF);
    EXPECT_EQ(grey.back(), MakeColor16(64, 64, 64));
}

TEST_F(TitleTest, HoldingAKeyDuringTheLogoEndsTheAttractRunAtTheEndOfThatFrame) {
    titlefix::WriteArchives();
    Work().State = VISUAL_ATTRACT_LOAD;
    Frames(3);
    ASSERT_EQ(TitleState(), VISUAL_LOGO_FADE_IN);
    PlatHeadless::SetKey(32, 1);  // Space
    TitleModeFrame();
    EXPECT_EQ(TitleState(), kTitleStateMenu);
    EXPECT_EQ(TitleWorkGet().SkipRequest, 1);
    EXPECT_EQ(BgmCurrent(), -1);
    EXPECT_EQ(PlatHeadless::CdTrack(), 0);
    EXPECT_EQ(TitleWorkBuffer(), nullptr);
    for (int s = 0; s < kTitleImageSlots; ++s) {
        EXPECT_EQ(TitleWorkGet().ImageLoaded[s], 0) << s;
        EXPECT_EQ(TitleWorkGet().Images[s].pixels != nullptr, s == kLogoSlot) << s;
    }
    // The attract run's window stays; the title's frames keep it up to date.
    EXPECT_NE(TitleWindowHandle(), 0u);
    PlatHeadless::SetKey(32, 0);
    TitleModeFrame();
    EXPECT_EQ(TitleWorkGet().LastTickTime, static_cast<int32_t>(PlatGetTicks() - 33));
}

TEST_F(TitleTest, LogoFadeGoesOnWhenTheBackSurfaceCannotBeLocked) {
    titlefix::WriteArchives();
    Work().State = VISUAL_ATTRACT_LOAD;
    Frames(3);
    ASSERT_EQ(TitleState(), VISUAL_LOGO_FADE_IN);
    const int presented = PlatHeadless::PresentCount();
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 100, PLAT_ERR_GENERIC);
    Frames(3);
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);
    EXPECT_EQ(TitleWorkGet().Brightness, 16);
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 0, PLAT_OK);
    TitleModeFrame();
    EXPECT_EQ(PlatHeadless::PresentCount(), presented + 1);
}

TEST_F(TitleTest, FrameGateDrawsOnlyFramesAtMost33MsAfterItsLastCall) {
    struct Case {
        uint32_t gap;
        int due;
    } cases[] = {{0, 1}, {33, 1}, {34, 0}, {100, 0}, {0xFFFFFFFFu, 0}};
    for (const Case& c : cases) {
        PlatHeadless::SetTime(50000);
        ResetVisualClocks();
        PlatHeadless::AdvanceTime(c.gap);
        EXPECT_EQ(VisualFrameDue(), c.due) << c.gap;
        EXPECT_EQ(TitleWorkGet().LastDrawTime, static_cast<int32_t>(50000 + c.gap)) << c.gap;
    }
}

TEST_F(TitleTest, SkipGesturesRequestBySkipModeAndStoryPosition) {
    enum Gesture { Enter, Space, Escape, LeftButton, RightButton, None };
    struct Position {
        int32_t chapter, step;
        bool before;
    } positions[] = {{2, 9, true}, {3, 4, true}, {3, 5, false}, {3, 6, false}, {4, 0, false}};
    Skip0 = 3;
    Skip1 = 5;
    std::vector<int> held;
    for (int mode : {0, 1, 2})
        for (const Position& p : positions)
            for (int g = Enter; g <= None; ++g) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << " at " << p.chapter << "," << p.step
                                                << " gesture " << g);
                SetScenarioVar(kScenarioChapter, p.chapter);
                SetScenarioVar(kScenarioChapterStep, p.step);
                Work().SkipMode = mode;
                Work().SkipRequest = 0;
                HoldOnlyKeys(held, g == Enter ? std::vector<int>{KEY_DECIDE}
                                   : g == Space ? std::vector<int>{KEY_CANCEL}
                                   : g == Escape ? std::vector<int>{KEY_ESCAPE}
                                                 : std::vector<int>{});
                PlatHeadless::SetMouse(100, 100, g == LeftButton, g == RightButton);
                VisualSkipPoll();
                const int expected = g == None || mode == 0 || (mode == 2 && !p.before) ? 0 : mode;
                EXPECT_EQ(TitleWorkGet().SkipRequest, expected);
                HoldOnlyKeys(held, {});
                PlatHeadless::SetMouse(100, 100, 0, 0);
                VisualSkipPoll();  // everything released before the next case
            }
}

TEST_F(TitleTest, ApplyingASkipStopsTheMusicFreesTheFlaggedPicturesAndTheBuffer) {
    struct Case {
        int32_t request, state;
    } cases[] = {{0, 90}, {1, 62}, {2, 185}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        ResetAllModules();
        Prepare();
        titlefix::WriteArchives();
        PreloadVisualImages();
        StartVisualMusic();
        ASSERT_EQ(PlatHeadless::CdTrack(), 2);
        Work().State = 90;
        Work().SkipRequest = c.request;
        VisualApplySkip();
        const TitleWork& w = TitleWorkGet();
        EXPECT_EQ(w.State, c.state);
        EXPECT_EQ(w.SkipRequest, c.request);
        EXPECT_EQ(PlatHeadless::CdTrack(), c.request ? 0 : 2);
        EXPECT_EQ(TitleWorkBuffer() != nullptr, c.request == 0);
        EXPECT_EQ(w.Images[0].pixels != nullptr, c.request == 0);
        EXPECT_EQ(w.ImageLoaded[0], c.request == 0 ? 1 : 0);
        EXPECT_NE(w.Images[kLogoSlot].pixels, nullptr);
        // The title animation files are the run's ends' to free.
        EXPECT_NE(MsaGetSlot(291), nullptr);
    }
}

TEST_F(TitleTest, PreloadFreesThePartysAnimationsAndPreparesTheInGameRun) {
    titlefix::WriteArchives();
    InitTestParty();
    ASSERT_GT(MsaLoad("visual0.pac", "suimen.msa", 0, 100), 0);  // party member 0's field figure slot
    SPR_SetSpriteAnime(0, 10, 10, 0, 0);
    Work().State = 64;
    PreloadVisualImages();
    const TitleWork& w = TitleWorkGet();
    EXPECT_EQ(MsaGetSlot(0)->seqCommands, nullptr);
    EXPECT_EQ(w.Brightness, 128);
    EXPECT_EQ(w.SkipMode, 2);
    EXPECT_EQ(w.SkipRequest, 0);
    EXPECT_EQ(w.State, 64);
    EXPECT_EQ(w.ImageLoaded[kLogoSlot], 0);
    EXPECT_EQ(w.ImageLoaded[58], 1);
    EXPECT_NE(TitleWorkBuffer(), nullptr);
    EXPECT_EQ(TitleWindowHandle(), 0u);
    EXPECT_EQ(PlatHeadless::CdTrack(), 0);

    // The in-game run starts from the field: window, clocks, state 135;
    // brightness and skip mode stay as the preload left them.
    PlatHeadless::SetTime(70000);
    StartVisualMusic();
    EXPECT_EQ(w.StartTime, 70000);
    PlatHeadless::AdvanceTime(500);
    StartOpeningScene();
    EXPECT_EQ(w.State, VISUAL_INGAME_LOGO_HOLD);
    EXPECT_NE(TitleWindowHandle(), 0u);
    EXPECT_EQ(w.LastTickTime, 70500);
    EXPECT_EQ(w.LastDrawTime, 70500);
    EXPECT_EQ(w.Brightness, 128);
    EXPECT_EQ(w.SkipMode, 2);

    // HoldMs is 0 after start-up: the logo hold ends in the run's first
    // frame, which goes on to cut 1.
    EXPECT_EQ(TitleModeFrame(), -1);
    EXPECT_EQ(w.State, VISUAL_INGAME_LOGO_HOLD + 2);
}

TEST_F(TitleTest, FreeVisualImagesKeepsTheLogoForTheField) {
    titlefix::WriteArchives();
    PreloadVisualImages();
    FreeVisualImages();
    const TitleWork& w = TitleWorkGet();
    for (int s = 0; s < kTitleImageSlots; ++s) {
        EXPECT_EQ(w.ImageLoaded[s], 0) << s;
        EXPECT_EQ(w.Images[s].pixels != nullptr, s == kLogoSlot) << s;
    }
    for (int m = 290; m <= 292; ++m) EXPECT_EQ(MsaGetSlot(m)->seqCommands, nullptr) << m;
    EXPECT_EQ(TitleWorkBuffer(), nullptr);
    std::vector<uint16_t> field(640 * 480, 0);
    DrawLogoOverField(field.data(), 640, 480, 0);
    EXPECT_EQ(field[0], 0xFFFF);
}

TEST_F(TitleTest, SkippedInGameRunFreesTheTitleAnimationsAndStartsEvent201) {
    titlefix::WriteArchives();
    PreloadVisualImages();
    StartOpeningScene();
    SPR_SetSpriteAnime(5, 0, 0, 291, 2);
    Work().State = VISUAL_INGAME_SKIP;
    EXPECT_EQ(TitleModeFrame(), 3);
    EXPECT_EQ(FieldRecordGet()->eventNumber, 201);
    EXPECT_EQ(TitleWindowHandle(), 0u);
    for (int m = 290; m <= 292; ++m) EXPECT_EQ(MsaGetSlot(m)->seqCommands, nullptr) << m;
    EXPECT_EQ(AnimeGetInstance(5)->used, 0);
}

// The three files share 256 cells from 10871; one that would pass 11126 is
// not loaded, so the next block's cells stay.
TEST_F(TitleTest, TitleAnimationsStayInsideTheirCellBlock) {
    const int room = 256 - titlefix::kTitCells - titlefix::kSuimenCells;
    for (int cells : {room, room + 1}) {
        SCOPED_TRACE(cells);
        ResetAllModules();
        Prepare();
        titlefix::WriteArchives(cells);
        GraphicEntry next{};
        next.width = 99;
        GrpSetGraphic(11127, &next);
        LoadTitleAnimations();
        EXPECT_NE(MsaGetSlot(291)->seqCommands, nullptr);
        EXPECT_EQ(MsaGetSlot(292)->seqCommands != nullptr, cells == room);
        EXPECT_EQ(GrpGraphic(11127)->width, 99);
        EXPECT_EQ(GrpGraphic(11126)->width, cells == room ? 8 : 0);
    }
}

// A data folder without any of the title's archives: the attract run plays
// through to the title screen, skipping every picture it cannot draw (the
// loading hold counts the pictures it cannot load and moves on at 57500 ms);
// the preload, the logo over a field and the in-game run to the field's
// event 101 run clean.
TEST_F(TitleTest, MissingTitlePicturesLeaveEmptySlotsAndTheRunsGoOn) {
    Work().State = VISUAL_ATTRACT_LOAD;
    for (int i = 0; i < 5000 && TitleState() != kTitleStateMenu; ++i) EXPECT_EQ(TitleModeFrame(), -1);
    EXPECT_EQ(TitleState(), kTitleStateMenu);
    PreloadVisualImages();
    const TitleWork& w = TitleWorkGet();
    for (int s = 0; s < kTitleImageSlots; ++s) EXPECT_EQ(w.Images[s].pixels, nullptr) << s;
    EXPECT_EQ(w.ImageLoaded[0], 1);
    std::vector<uint16_t> field(640 * 480, 0x1234);
    DrawLogoOverField(field.data(), 640, 480, 0);
    EXPECT_EQ(field[0], 0x1234);
    StartVisualMusic();
    StartOpeningScene();
    int32_t result = -1;
    for (int i = 0; i < 5000 && result == -1; ++i) result = TitleModeFrame();
    EXPECT_EQ(result, 3);
    EXPECT_EQ(FieldRecordGet()->eventNumber, 101);
}

}  // namespace
