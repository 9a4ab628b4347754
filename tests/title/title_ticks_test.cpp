// The hidden TITLE window and the scene ticks: the window's lifecycle, the
// catch-up loop, the bob curve and the ticks' observable results.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/anime.h"
#include "engine/random.h"
#include "title_fixture.h"

namespace {

using titlefix::TitleTest;

class TitleTicksTest : public TitleTest {
protected:
    // One message to the window, as a frame of mode 1 sends it, for `work`.
    static void Send(TitleWork& work) {
        PlatSendMessage(TitleWindowHandle(), WM_USER, PlatGetTicks(), reinterpret_cast<intptr_t>(&work));
    }
    // n ticks of the record's state, one message each, 33 ms apart.
    static void Ticks(TitleWork& work, int n) {
        for (int i = 0; i < n; ++i) {
            work.LastTickTime = static_cast<int32_t>(PlatGetTicks());
            Send(work);
        }
    }
    void SetUp() override {
        TitleTest::SetUp();
        ASSERT_EQ(CreateTitleWindow(MainWindow), 1);
    }
};

TEST_F(TitleTicksTest, WindowIsReplacedByANewOneAndForgottenWhenDestroyed) {
    const PlatWindow first = TitleWindowHandle();
    EXPECT_EQ(PlatFindWindow(kTitleWindowClass, kTitleWindowTitle), first);
    ASSERT_EQ(CreateTitleWindow(MainWindow), 1);
    const PlatWindow second = TitleWindowHandle();
    EXPECT_NE(second, first);
    EXPECT_EQ(PlatIsWindow(first), 0);
    EXPECT_EQ(PlatIsWindow(second), 1);
    DestroyTitleWindow();
    EXPECT_EQ(TitleWindowHandle(), 0u);
    EXPECT_EQ(PlatIsWindow(second), 0);
    DestroyTitleWindow();  // nothing left to destroy
    EXPECT_EQ(TitleWindowHandle(), 0u);
}

TEST_F(TitleTicksTest, FailedCreationReturnsZeroAndTheStepsGoOnWithoutTicks) {
    DestroyTitleWindow();
    while (PlatCreateHiddenWindow("FILL", "FILL", PlatDefWindowProc) != 0) {
    }
    titlefix::WriteArchives();
    Work().State = VISUAL_ATTRACT_LOAD;
    EXPECT_EQ(TitleModeFrame(), -1);
    EXPECT_EQ(TitleWindowHandle(), 0u);
    EXPECT_EQ(CreateTitleWindow(MainWindow), 0);
    Work().State = 84;  // a state whose tick raises the brightness
    Work().Brightness = 0;
    Work().LastTickTime = static_cast<int32_t>(PlatGetTicks());
    TitleModeFrame();
    EXPECT_EQ(TitleWorkGet().Brightness, 0);
}

// Lags of LastTickTime behind the message: ticks run, LastTickTime = now.
TEST_F(TitleTicksTest, CatchUpRunsOneTickPer33MsOfLagAndDropsTheRemainder) {
    const struct {
        uint32_t lag;
        int ticks;
    } cases[] = {{0, 1}, {33, 1}, {34, 2}, {66, 2}, {67, 3}, {100, 4}};
    for (const auto& c : cases) {
        TitleWork w{};
        w.State = 103;  // Mix + 1 per tick
        PlatHeadless::SetTime(90000);
        w.LastTickTime = static_cast<int32_t>(90000 - c.lag);
        Send(w);
        EXPECT_EQ(w.Mix, c.ticks) << c.lag;
        EXPECT_EQ(w.LastTickTime, 90000) << c.lag;
    }
}

TEST_F(TitleTicksTest, TheFrameSendsItsMessageBeforeTheStep) {
    titlefix::WriteArchives();
    Work().State = 84;  // its tick raises the brightness by 2; its step tests it for 128
    Work().LastTickTime = static_cast<int32_t>(PlatGetTicks());
    TitleModeFrame();
    EXPECT_EQ(TitleWorkGet().Brightness, 2);
    EXPECT_EQ(TitleState(), 84);
    // A state without a tick (nor a step) only brings LastTickTime up to date.
    Work().State = 66;
    const TitleWork before = TitleWorkGet();
    const uint32_t now = PlatGetTicks();
    PlatHeadless::AdvanceTime(70);
    TitleModeFrame();
    TitleWork after = TitleWorkGet();
    EXPECT_EQ(after.LastTickTime, static_cast<int32_t>(now + 70));
    after.LastTickTime = before.LastTickTime;
    EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
    // Other messages go to the default procedure.
    EXPECT_EQ(TitleWndProc(TitleWindowHandle(), WM_PAINT, 0, 0), 0);
}

TEST_F(TitleTicksTest, BobCurveRisesToEightAndFallsBack) {
    const int runs[][2] = {{0, 8}, {1, 8}, {2, 6}, {3, 4}, {4, 4}, {5, 3}, {6, 3}, {7, 2}, {8, 2},
                           {7, 2}, {6, 3}, {5, 3}, {4, 4}, {3, 4}, {2, 6}, {1, 8}, {0, 6}};
    int i = 0;
    for (const auto& r : runs)
        for (int k = 0; k < r[1]; ++k, ++i) EXPECT_EQ(BobTable[i], r[0]) << i;
    EXPECT_EQ(i, kBobTableSize);
}

TEST_F(TitleTicksTest, FadesStopAtTheirEnds) {
    const struct {
        int32_t state;
        uint8_t from, to;
        int ticks;
    } cases[] = {{129, 0, 128, 16}, {131, 128, 0, 32}, {101, 0, 128, 32}, {114, 128, 0, 8}, {84, 0, 128, 64}};
    for (const auto& c : cases) {
        TitleWork w{};
        w.State = c.state;
        w.Brightness = c.from;
        Ticks(w, c.ticks - 1);
        EXPECT_NE(w.Brightness, c.to) << c.state;
        Ticks(w, 1);
        EXPECT_EQ(w.Brightness, c.to) << c.state;
        Ticks(w, 5);
        EXPECT_EQ(w.Brightness, c.to) << c.state;
    }
}

TEST_F(TitleTicksTest, SwapBlendsUpToThirtyTwoAndBackToZero) {
    TitleWork w{};
    w.State = 93;
    w.Phase = 1;
    std::vector<int32_t> mix;
    for (int i = 0; i < 100 && w.Phase != 3; ++i) {
        Ticks(w, 1);
        mix.push_back(w.Mix);
    }
    std::vector<int32_t> expected;
    for (int m = 1; m <= 30; ++m) expected.push_back(m);
    expected.push_back(32);
    for (int m = 31; m >= 0; --m) expected.push_back(m);
    EXPECT_EQ(mix, expected);
    EXPECT_EQ(w.Phase, 3);
    EXPECT_EQ(w.SceneVar[0], -0x4000 * static_cast<int32_t>(expected.size()));  // motion B ran as well
    Ticks(w, 3);
    EXPECT_EQ(w.Mix, 0);
}

TEST_F(TitleTicksTest, FlightStartsPastMinus64AndStandsStillAfter32Ticks) {
    TitleWork w{};
    w.State = 183;  // the in-game twin of 130
    w.Phase = 1;
    w.SceneVar[1] = -80;
    Ticks(w, 4);  // -76, -72, -68, -64: not yet
    EXPECT_EQ(w.Phase, 1);
    Ticks(w, 1);
    EXPECT_EQ(w.SceneVar[1], -60);
    EXPECT_EQ(w.Phase, 2);
    EXPECT_EQ(w.SceneVar[2], 26214000);
    const int32_t decrements[6] = {-37236, 37236, -24824, 24824, -12412, 12412};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w.SceneVar[16 + i], decrements[i]) << i;
        EXPECT_EQ(w.SceneVar[10 + i], 32 * decrements[i]) << i;
    }
    Ticks(w, 32);
    EXPECT_EQ(w.Phase, 34);
    EXPECT_EQ(w.SceneVar[1], 0);
    int32_t points[6];
    std::memcpy(points, &w.SceneVar[2], sizeof points);
    // 26214000 + (31 x 32 / 2) x -37236: about 0.94 of the 300 pixels.
    EXPECT_EQ(points[0], 26214000 - 496 * 37236);
    Ticks(w, 10);
    EXPECT_EQ(std::memcmp(points, &w.SceneVar[2], sizeof points), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.SceneVar[10 + i], 0) << i;
}

TEST_F(TitleTicksTest, SparklesStartFromTheGeneratorAndWaitItsCountdown) {
    TitleWork w{};
    w.State = 96;
    w.Images[10].height = 100;
    GameSrand(777);
    std::vector<int> r;
    for (int i = 0; i < 6; ++i) r.push_back(GameRand());
    GameSrand(777);
    Ticks(w, 1);
    const AnimeInstance* a = AnimeGetInstance(0);
    ASSERT_EQ(a->used, 1);
    EXPECT_EQ(a->x, (r[1] % 18) * 32 + 32);
    EXPECT_EQ(a->y, (r[0] % 10) * 32 + 32);
    EXPECT_EQ(a->msa, 291);
    EXPECT_EQ(a->seq, 2);
    EXPECT_EQ(a->flags & ANIME_END_MASK, ANIME_END_FREE);
    EXPECT_EQ(w.SceneVar[22], 1);
    EXPECT_EQ(w.SceneVar[23], r[2] % 16);
    EXPECT_EQ(w.SceneVar[3], 0 + 480 - 100);  // the figure bobs from the curve's start
    EXPECT_EQ(w.SceneVar[11], 1);
    // The next sparkle comes r[2] % 16 ticks later.
    Ticks(w, r[2] % 16);
    EXPECT_EQ(AnimeGetInstance(1)->used, 0);
    Ticks(w, 1);
    ASSERT_EQ(AnimeGetInstance(1)->used, 1);
    EXPECT_EQ(AnimeGetInstance(1)->x, (r[4] % 18) * 32 + 32);
    EXPECT_EQ(AnimeGetInstance(1)->y, (r[3] % 10) * 32 + 32);
    // Instance numbers wrap at 256.
    w.SceneVar[22] = 255;
    w.SceneVar[23] = 0;
    Ticks(w, 1);
    EXPECT_EQ(AnimeGetInstance(255)->used, 1);
    EXPECT_EQ(w.SceneVar[22], 0);
    // A stray bob index starts the curve again.
    w.SceneVar[11] = 900;
    Ticks(w, 1);
    EXPECT_EQ(w.SceneVar[11], 1);
}

TEST_F(TitleTicksTest, SpawnStartsTwoSparklesAtItsPhases) {
    TitleWork w{};
    w.State = 102;
    Ticks(w, 31);
    EXPECT_EQ(AnimeGetInstance(0)->used, 0);
    Ticks(w, 1);
    EXPECT_EQ(w.Phase, 32);
    ASSERT_EQ(AnimeGetInstance(0)->used, 1);
    EXPECT_EQ(AnimeGetInstance(0)->x, 88);
    EXPECT_EQ(AnimeGetInstance(0)->y, 72);
    EXPECT_EQ(AnimeGetInstance(0)->r, 64);
    Ticks(w, 31);
    EXPECT_EQ(AnimeGetInstance(1)->used, 0);
    Ticks(w, 1);
    ASSERT_EQ(AnimeGetInstance(1)->used, 1);
    EXPECT_EQ(AnimeGetInstance(1)->x, 232);
    EXPECT_EQ(AnimeGetInstance(1)->y, 48);
    EXPECT_EQ(AnimeGetInstance(1)->flags & ANIME_END_MASK, ANIME_END_FREE);
}

TEST_F(TitleTicksTest, FlyInsRunOnlyWhileTheBrightnessRises) {
    TitleWork w{};
    w.State = 116;
    w.SceneVar[8] = -8 << 16;
    w.SceneVar[9] = 4 << 16;
    Ticks(w, 16);
    EXPECT_EQ(w.Brightness, 128);
    // Sixteen steps of K: V0 = sum of -8 + 0.5 k, V1 = sum of 4 - 0.25 k (k = 0..15).
    EXPECT_EQ(w.SceneVar[0], (-8 * 16 + 60) * 65536);
    EXPECT_EQ(w.SceneVar[1], (4 * 16 - 30) * 65536);
    const TitleWork rested = w;
    Ticks(w, 4);
    EXPECT_EQ(std::memcmp(&rested.SceneVar, &w.SceneVar, sizeof w.SceneVar), 0);
    // 117: the rise counts on after the fade has ended.
    w.State = 117;
    w.Brightness = 120;
    Ticks(w, 3);
    EXPECT_EQ(w.Brightness, 128);
    EXPECT_EQ(w.Mix, 6);
}

// Both runs share every tick: a state of the in-game run (53 higher) ticks
// as its attract twin does.
TEST_F(TitleTicksTest, InGameStatesTickAsTheirAttractTwins) {
    for (int32_t s = 82; s <= 131; ++s) {
        TitleWork a{};
        a.Brightness = 64;
        a.Phase = 1;
        a.Mix = 5;
        for (int i = 0; i < kTitleSceneVars; ++i) a.SceneVar[i] = i * 1000;
        a.SceneVar[1] = -70;
        TitleWork b = a;
        a.State = s;
        b.State = s + kInGameStateOffset;
        GameSrand(5);
        Ticks(a, 3);
        GameSrand(5);
        Ticks(b, 3);
        b.State = s;
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << s;
    }
}

}  // namespace
