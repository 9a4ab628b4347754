// The opening's two runs on the virtual clock: the states in order on the
// music's time line, their ends, the skips by run and story position, slow
// frames, and the steps of their own (the black gap, the loading hold, the
// title picture, the fly-ins); the sparkles' places in two runs.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/anime.h"
#include "engine/msa.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/syssound.h"
#include "field/field_mode.h"
#include "field/field_record.h"
#include "game/scenario.h"
#include "title/opening.h"
#include "title_fixture.h"

namespace {

class OpeningRunTest : public titlefix::TitleTest {
protected:
    // The time the current frame's step saw (the clock moves 33 ms a frame).
    static int32_t StepTime() { return static_cast<int32_t>(PlatGetTicks() - kTitleFrameMs); }
    static int32_t SceneTime() { return StepTime() - Work().StartTime; }
    // The in-game run's start as the field makes it: the preload, the music,
    // then the run.
    static void StartInGameRun() {
        LoadVisualImageSet();
        StartVisualMusic();
        StartOpeningScene();
    }
    // A run's state entered directly: the pictures and the window there, the
    // clocks now, the music started `sceneMs` ago.
    static void EnterState(int32_t state, int32_t sceneMs, uint8_t brightness) {
        LoadVisualImageSet();
        CreateTitleWindow(MainWindow);
        ResetVisualClocks();
        TitleWork& w = Work();
        w.State = state;
        w.StartTime = static_cast<int32_t>(PlatGetTicks()) - sceneMs;
        w.Brightness = brightness;
    }
    // Runs frames until the step result is not -1 (at most `limit`); the
    // states entered on the way, in order.
    static std::vector<int32_t> RunToEnd(int32_t* result, int limit = 6000) {
        std::vector<int32_t> states{TitleState()};
        *result = -1;
        for (int i = 0; i < limit && *result == -1; ++i) {
            *result = TitleModeFrame();
            if (TitleState() != states.back()) states.push_back(TitleState());
        }
        return states;
    }
};

std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> v;
    for (int32_t s = first; s <= last; ++s) v.push_back(s);
    return v;
}

TEST_F(OpeningRunTest, AttractRunKeepsItsCutsOnTheMusicsTimeLine) {
    titlefix::WriteArchives();
    PlatHeadless::SetTime(100000);
    Work().State = VISUAL_ATTRACT_LOAD;
    std::vector<int32_t> states{VISUAL_ATTRACT_LOAD};
    std::vector<std::pair<int32_t, int32_t>> changes;  // (new state, scene time of the step that left)
    for (int i = 0; i < 5000 && TitleState() != kTitleStateMenu; ++i) {
        ASSERT_EQ(TitleModeFrame(), -1);
        if (TitleState() == states.back()) continue;
        states.push_back(TitleState());
        changes.emplace_back(TitleState(), SceneTime());
    }
    std::vector<int32_t> expected = {79, 80, 81, 82};
    for (int32_t s : Range(84, 131)) expected.push_back(s);
    expected.push_back(kTitleStateMenu);
    EXPECT_EQ(states, expected);
    auto leftAt = [&](int32_t next) {
        for (const auto& [state, ms] : changes)
            if (state == next) return ms;
        return -1;
    };
    // The logo holds until 2500 ms of scene time, the title's hold until
    // 13500 ms; the last fade-out, by 4 a tick, reaches 0 about a second
    // after the last hold's 125000 ms.
    EXPECT_GE(leftAt(84), 2500);
    EXPECT_LT(leftAt(84), 2500 + 33);
    EXPECT_GE(leftAt(88), 13500);
    EXPECT_LT(leftAt(88), 13500 + 33);
    EXPECT_GE(leftAt(131), 125000);
    EXPECT_LT(leftAt(131), 125000 + 33);
    EXPECT_GE(leftAt(kTitleStateMenu), 125000 + 32 * 33);
    EXPECT_LT(leftAt(kTitleStateMenu), 125000 + 34 * 33);
    // What the end leaves: no picture of the run, no buffer, no flag; the
    // window stays for the title.
    const TitleWork& w = TitleWorkGet();
    for (int s = 0; s < kTitleImageSlots; ++s) {
        EXPECT_EQ(w.ImageLoaded[s], 0) << s;
        if (s != kLogoSlot) {
            EXPECT_EQ(w.Images[s].pixels, nullptr) << s;
        }
    }
    EXPECT_EQ(TitleWorkBuffer(), nullptr);
    EXPECT_NE(TitleWindowHandle(), 0u);
    // The title's next frame loads its screen again.
    TitleModeFrame();
    EXPECT_EQ(TitleState(), TITLE_FADE_IN);
}

TEST_F(OpeningRunTest, InGameRunGoesFromTheLogoIntoTheFieldsEvent101) {
    titlefix::WriteArchives();
    StartInGameRun();
    // HoldMs is 0 after start-up: the logo hold ends in the first frame.
    EXPECT_EQ(TitleModeFrame(), -1);
    EXPECT_EQ(TitleState(), 137);
    int32_t result;
    const std::vector<int32_t> states = RunToEnd(&result);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(states, Range(137, 184));
    EXPECT_EQ(FieldRecordGet()->eventNumber, 101);
    EXPECT_EQ(FieldRecordGet()->step, FIELD_EVENT_LOAD);
    EXPECT_EQ(TitleWindowHandle(), 0u);
    EXPECT_EQ(TitleWorkBuffer(), nullptr);
    for (int m = 290; m <= 292; ++m) EXPECT_EQ(MsaGetSlot(m)->seqCommands, nullptr) << m;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(AnimeGetInstance(i)->used, 0) << i;
    for (int s = 0; s < kTitleImageSlots; ++s) EXPECT_EQ(TitleWorkGet().ImageLoaded[s], 0) << s;
}

// The in-game logo hold keeps whatever HoldMs holds (a former attract run's).
TEST_F(OpeningRunTest, InGameLogoHoldsForTheHoldMsTheRecordCarries) {
    titlefix::WriteArchives();
    Work().HoldMs = 2500;
    StartInGameRun();
    while (SceneTime() < 2500 - 33) {
        TitleModeFrame();
        ASSERT_EQ(TitleState(), VISUAL_INGAME_LOGO_HOLD) << SceneTime();
    }
    TitleModeFrame();
    TitleModeFrame();
    EXPECT_EQ(TitleState(), VISUAL_INGAME_LOGO_HOLD + 2);
}

// A held Escape skips the in-game run only while the story position lies
// before the progress point (Skip0, Skip1): through 185 to event 201, the
// title animations freed.
TEST_F(OpeningRunTest, InGameSkipGoesThroughItsOwnStateBeforeTheProgressPoint) {
    const struct {
        int32_t skip0, skip1, chapter, step;
        bool skipped;
    } cases[] = {{3, 5, 3, 4, true}, {3, 5, 2, 9, true}, {3, 5, 3, 5, false}, {3, 5, 4, 0, false}, {0, 0, 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skip0 << "," << c.skip1 << " at " << c.chapter << "," << c.step);
        ResetAllModules();
        Prepare();
        titlefix::WriteArchives();
        Skip0 = c.skip0;
        Skip1 = c.skip1;
        SetScenarioVar(kScenarioChapter, c.chapter);
        SetScenarioVar(kScenarioChapterStep, c.step);
        StartInGameRun();
        for (int i = 0; i < 100; ++i) TitleModeFrame();
        const int32_t before = TitleState();
        PlatHeadless::SetKey(27, 1);
        EXPECT_EQ(TitleModeFrame(), -1);
        if (!c.skipped) {
            EXPECT_NE(TitleState(), VISUAL_INGAME_SKIP);
            EXPECT_GE(TitleState(), before);
            EXPECT_EQ(TitleWorkGet().SkipRequest, 0);
            continue;
        }
        EXPECT_EQ(TitleState(), VISUAL_INGAME_SKIP);
        EXPECT_EQ(BgmCurrent(), -1);
        EXPECT_EQ(TitleWorkBuffer(), nullptr);
        EXPECT_EQ(TitleModeFrame(), 3);
        EXPECT_EQ(FieldRecordGet()->eventNumber, 201);
        EXPECT_EQ(TitleWindowHandle(), 0u);
        for (int m = 290; m <= 292; ++m) EXPECT_EQ(MsaGetSlot(m)->seqCommands, nullptr) << m;
        for (int s = 0; s < kTitleImageSlots; ++s) EXPECT_EQ(TitleWorkGet().ImageLoaded[s], 0) << s;
    }
}

TEST_F(OpeningRunTest, ASkipDuringTheInGameRunsLastFadeOutIsIgnored) {
    titlefix::WriteArchives();
    Skip0 = 9;
    EnterState(VISUAL_INGAME_END, 125500, 64);
    Work().SkipMode = 2;
    PlatHeadless::SetKey(27, 1);
    int32_t result;
    const std::vector<int32_t> states = RunToEnd(&result, 100);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(states, std::vector<int32_t>{VISUAL_INGAME_END});
    EXPECT_EQ(TitleWorkGet().SkipRequest, 2);  // asked for, never carried out
    EXPECT_EQ(FieldRecordGet()->eventNumber, 101);
}

// Any scene of the attract run: a held key returns to the title screen at
// the end of that frame.
TEST_F(OpeningRunTest, ASkipInAnyAttractStateReturnsToTheTitle) {
    std::vector<int32_t> states = {82};
    for (int32_t s : Range(84, 131)) states.push_back(s);
    for (int32_t s : states) {
        SCOPED_TRACE(s);
        ResetAllModules();
        Prepare();
        titlefix::WriteArchives();
        EnterState(s, 0, 64);
        Work().SkipMode = 1;
        PlatHeadless::SetKey(13, 1);
        EXPECT_EQ(TitleModeFrame(), -1);
        EXPECT_EQ(TitleState(), kTitleStateMenu);
        EXPECT_EQ(TitleWorkBuffer(), nullptr);
    }
}

// A fade whose end comes after its hold's mark: the hold ends in its first
// frame. A late frame (40 ms) draws nothing, while the ticks bring
// Brightness and Mix on and the state moves.
TEST_F(OpeningRunTest, SlowFramesEndALateHoldAtOnceAndDrawNothing) {
    titlefix::WriteArchives();
    EnterState(89, 26000 - 20, 120);  // cut 2 fading in, its hold's mark 20 ms away
    int presented = PlatHeadless::PresentCount();
    PlatHeadless::AdvanceTime(40);
    TitleModeFrame();
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);
    EXPECT_EQ(TitleWorkGet().Brightness, 128);
    EXPECT_EQ(TitleState(), 90);
    TitleModeFrame();
    EXPECT_EQ(TitleState(), 91);
    EXPECT_EQ(PlatHeadless::PresentCount(), presented + 1);

    EnterState(103, 60000, 128);  // cut 7's cross-fade
    presented = PlatHeadless::PresentCount();
    PlatHeadless::AdvanceTime(40);
    TitleModeFrame();
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);
    EXPECT_EQ(TitleWorkGet().Mix, 2);
    TitleModeFrame();
    EXPECT_EQ(PlatHeadless::PresentCount(), presented + 1);
    EXPECT_EQ(TitleWorkGet().Mix, 3);
}

TEST_F(OpeningRunTest, BlackGapClearsAndPresentsEveryFrameWithoutTheGate) {
    titlefix::WriteArchives();
    EnterState(115, 85500 - 100, 0);
    int frames = 0;
    while (TitleState() == 115 && frames < 10) {
        const int presented = PlatHeadless::PresentCount();
        PlatHeadless::AdvanceTime(40);  // every frame late
        TitleModeFrame();
        ++frames;
        EXPECT_EQ(PlatHeadless::PresentCount(), presented + 1) << frames;
        for (int p = 0; p < 640 * 480; p += 997) ASSERT_EQ(PlatHeadless::LastFrame()[p], 0) << p;
    }
    EXPECT_EQ(frames, 2);  // 85440 ms, then 85513 ms
    EXPECT_EQ(TitleState(), 116);
}

// Cut 9's pictures come in one a frame (slots 18, 6, 19, flags set); the
// hold waits for both 57500 ms and the third picture. A picture missing from
// the archive still counts.
TEST_F(OpeningRunTest, LoadingHoldLoadsOnePictureAFrame) {
    const struct {
        const char* name;
        int slot, width;
    } pictures[] = {{"c9_bg0.bmp", 18, 40}, {"c9_chr0.bmp", 6, 41}, {"c9_chr1.bmp", 19, 42}};
    for (bool inArchive : {true, false}) {
        SCOPED_TRACE(inArchive);
        ResetAllModules();
        Prepare();
        std::vector<PacWriterEntry> extra;
        if (inArchive)
            for (const auto& p : pictures) extra.push_back({p.name, BmpBuild(BmpMakePicture(p.width, 3, {{0, 0, 0}})), false});
        titlefix::WriteArchives(titlefix::kSuimen2Cells, extra);
        EnterState(102, 57500 + 500, 128);
        for (int k = 0; k < 3; ++k) {
            TitleModeFrame();
            const TitleWork& w = TitleWorkGet();
            EXPECT_EQ(w.LoadStep, k + 1);
            EXPECT_EQ(w.ImageLoaded[pictures[k].slot], 1);
            EXPECT_EQ(w.Images[pictures[k].slot].pixels != nullptr, inArchive);
            if (inArchive) {
                EXPECT_EQ(w.Images[pictures[k].slot].width, pictures[k].width);
            }
            EXPECT_EQ(w.State, k < 2 ? 102 : 103) << k;
        }
    }
    // Loaded before the mark: the hold waits for it.
    ResetAllModules();
    Prepare();
    titlefix::WriteArchives();
    EnterState(102, 57500 - 200, 128);
    for (int k = 0; k < 3; ++k) TitleModeFrame();
    EXPECT_EQ(TitleWorkGet().LoadStep, 3);
    EXPECT_EQ(TitleState(), 102);
    for (int k = 0; k < 10 && TitleState() == 102; ++k) TitleModeFrame();
    EXPECT_EQ(TitleState(), 103);
    EXPECT_GE(SceneTime(), 57500);
    EXPECT_LT(SceneTime(), 57500 + 33);
}

// The title picture fades in over 96 ticks of Mix, then stays 32 ticks of
// Phase; its exit leaves Brightness 128 for the hold.
TEST_F(OpeningRunTest, TitlePictureLeavesAtPhase32AfterMixReached96) {
    titlefix::WriteArchives();
    EnterState(86, 8000, 0);
    int frames = 0;
    while (TitleState() == 86 && frames < 200) {
        TitleModeFrame();
        ++frames;
        if (TitleWorkGet().Phase > 0) {
            EXPECT_EQ(TitleWorkGet().Mix, 96) << frames;
        }
    }
    EXPECT_EQ(frames, 96 + 32);
    const TitleWork& w = TitleWorkGet();
    EXPECT_EQ(TitleState(), 87);
    EXPECT_EQ(w.Mix, 96);
    EXPECT_EQ(w.Phase, 0);
    EXPECT_EQ(w.Closing, 0);
    EXPECT_EQ(w.LoadStep, 0);
    EXPECT_EQ(w.Brightness, 128);
}

// The first two fly-ins leave at their marks with Brightness 0, so that the
// next character fades in; the second also sets the first two sinking.
TEST_F(OpeningRunTest, FlyInsLeaveWithBrightnessZero) {
    titlefix::WriteArchives();
    EnterState(116, 86200 - 300, 0);
    SetUpCut11(Work());
    while (TitleState() == 116) TitleModeFrame();
    EXPECT_GE(SceneTime(), 86200);
    EXPECT_EQ(TitleState(), 117);
    EXPECT_EQ(TitleWorkGet().Brightness, 0);
    EXPECT_EQ(TitleWorkGet().Mix, 0);
    Work().StartTime = StepTime() - (86900 - 300);
    while (TitleState() == 117) TitleModeFrame();
    EXPECT_EQ(TitleState(), 118);
    EXPECT_EQ(TitleWorkGet().Brightness, 0);
    EXPECT_EQ(TitleWorkGet().Mix, 0);
    EXPECT_EQ(TitleWorkGet().SceneVar[9], 2 << 16);
    EXPECT_EQ(TitleWorkGet().SceneVar[11], 2 << 16);
}

// Cut 4 seeds the shared generator with 777 when it is set up, so its
// sparkles stand at the same places in every run, whatever came before.
TEST_F(OpeningRunTest, TwoRunsShowTheSameSparkles) {
    std::vector<std::vector<std::pair<int32_t, int32_t>>> runs;
    for (uint32_t seed : {1u, 4242u}) {
        ResetAllModules();
        Prepare();
        titlefix::WriteArchives();
        GameSrand(seed);
        EnterState(94, 38000, 8);  // cut 3's last fade-out frame
        // Each sparkle's place as it starts.
        std::vector<std::pair<int32_t, int32_t>> places;
        for (int i = 0; i < 60; ++i) {
            const int32_t next = TitleWorkGet().SceneVar[22];
            TitleModeFrame();
            if (TitleState() >= 95 && TitleWorkGet().SceneVar[22] != next) {
                const AnimeInstance* a = AnimeGetInstance(next);
                places.emplace_back(a->x, a->y);
            }
        }
        ASSERT_EQ(TitleState(), 96);
        EXPECT_GE(places.size(), 3u);
        runs.push_back(places);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
