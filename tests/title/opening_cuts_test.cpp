// What the opening's cuts draw, probed pixel by pixel on the fixture's small
// pictures (slot s: (8 + s) x (4 + s % 5), index 1 of its own colour) in both
// screen layouts: levels, additions, halves and blends, the order of the
// layers with the sprites between them, the pictures chosen by Phase, cut
// 4's glow stepped by drawing and ticks, and a frame that cannot be locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anime.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/sprite_render.h"
#include "title/opening.h"
#include "title_fixture.h"

namespace {

using titlefix::Added;
using titlefix::Blended;
using titlefix::Halved;
using titlefix::Scaled;

class OpeningCutsTest : public titlefix::TitleTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        PlatHeadless::SetPixelLayout(GetParam());
        ASSERT_EQ(InitDisplay(MainWindow), 1);
        titlefix::WriteArchives();
        LoadVisualImageSet();
        ASSERT_NE(TitleWorkBuffer(), nullptr);
    }
    void TearDown() override {
        PlatHeadless::SetPixelLayout(565);
        TitleTest::TearDown();
    }
    // The colour of slot s's index 1.
    static uint16_t C(int s) { return titlefix::Colour({uint8_t(s * 4), uint8_t(255 - s * 4), 100}); }
    static uint16_t White() { return MakeColor16(255, 255, 255); }
    // The work buffer, cleared before a buffered cut draws into it.
    static void ClearBuffer() { std::fill_n(TitleWorkBufferMutable(), 640 * 480, 0); }
    static uint16_t Buffered(int x, int y) { return TitleWorkBuffer()[y * 640 + x]; }
    static uint16_t Shown(int x, int y) { return PlatHeadless::LastFrame()[y * 640 + x]; }
    static std::vector<uint16_t> BufferCopy() { return {TitleWorkBuffer(), TitleWorkBuffer() + 640 * 480}; }
};

// Cut 1: the background rises while the logo sinks, the logo at level 32
// minus the fade level; at 128 only the background is left, and the logo's
// index 0 (dark grey, added like any colour) adds nothing more.
TEST_P(OpeningCutsTest, Cut1LogoSinksAsTheBackgroundRises) {
    for (int b : {0, 64, 128}) {
        SCOPED_TRACE(b);
        Work().Brightness = static_cast<uint8_t>(b);
        ClearBuffer();
        DrawCut1Rising(Work());
        EXPECT_EQ(Buffered(5, 5), Added(Scaled(C(kC1Bg0), b / 4), Scaled(White(), 32 - b / 4)));
        EXPECT_EQ(Buffered(40, 5), Scaled(MakeColor16(64, 64, 64), 32 - b / 4));
        EXPECT_EQ(Shown(5, 5), Buffered(5, 5));
    }
}

// "title_bb.bmp" is blank once loaded: its blended and keyed layers change nothing.
TEST_P(OpeningCutsTest, BlankTitleLayerChangesNothing) {
    Work().Brightness = 128;
    Work().Phase = 128;  // the layer's weight at its highest, 32
    std::vector<uint16_t> with[2], without[2];
    ClearBuffer();
    DrawCut1Hold(Work());
    with[0] = BufferCopy();
    DrawCut1Closing(Work());
    with[1] = BufferCopy();
    FreeImage(&Work().Images[kTitleBlank]);
    DrawCut1Hold(Work());
    without[0] = BufferCopy();
    DrawCut1Closing(Work());
    without[1] = BufferCopy();
    EXPECT_EQ(with[0], without[0]);
    EXPECT_EQ(with[1], without[1]);
    EXPECT_EQ(Buffered(74 + 2, 106 + 2), C(kTitlePicture));
}

// Cut 2 is drawn straight on the back surface: the far layer, the middle
// one, the sprites, the near one.
TEST_P(OpeningCutsTest, Cut2LaysTheSpritesBetweenItsLayers) {
    Work().Brightness = 128;
    SetSpriteTarget(BackSurface);
    SetSpriteClipRect(0, 0, 640, 480);
    SPR_SetSpriteAnime(0, 4, 4, kWaterMsaSlot, kWaterSeq);  // an 8x8 cell of index 2 round (4, 4)
    AnimeUpdate();
    for (int32_t& v : Work().SceneVar) v = 0;
    DrawCut2(Work());
    EXPECT_EQ(Shown(2, 2), C(kC2Bg0));              // the near layer (8x4) over the sprite
    EXPECT_EQ(Shown(6, 5), MakeColor16(0, 255, 0));  // the sprite over the middle layer (10x6)
    EXPECT_EQ(Shown(9, 5), C(kC2Bg1));
    EXPECT_EQ(Shown(10, 6), C(kC2Bg2));              // the far layer (11x7)
}

TEST_P(OpeningCutsTest, Cut3ShowsTheFirstTheBlendOrTheSecondByPhase) {
    SetUpCut3(Work());
    Work().Brightness = 128;
    Work().Mix = 16;
    const struct {
        int32_t phase;
        uint16_t both;   // where both pictures lie (56, 2)
        uint16_t right;  // where only the second does (68, 5)
    } cases[] = {
        {0, C(kC3Chr0), 0},
        {1, Blended(C(kC3Chr0), C(kC3Chr1), 16), Blended(0, C(kC3Chr1), 16)},
        {2, C(kC3Chr1), C(kC3Chr1)},
        {3, C(kC3Chr1), C(kC3Chr1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        Work().Phase = c.phase;
        ClearBuffer();
        DrawCut3(Work());
        EXPECT_EQ(Buffered(56, 2), c.both);
        EXPECT_EQ(Buffered(68, 5), c.right);
        EXPECT_EQ(Buffered(2, 2), C(kC3Bg1));
    }
}

// The glow's weight opens by 1 a drawn frame and its level stops at 24; once
// the cut closes it falls by 2 a tick and by 2 a drawn frame, to 0.
TEST_P(OpeningCutsTest, Cut4GlowStopsAtLevel24AndFallsByTicksAndDrawings) {
    TitleWork& w = Work();
    SetUpCut4(w);
    w.Brightness = 128;
    auto glowPixel = [&] { return Buffered(10, 3); };  // the background (16x7) under the glow (17x8)
    for (int k = 1; k <= 40; ++k) {
        DrawCut4(w);
        const int32_t level = std::min(k, 32) * 3 / 4;
        ASSERT_EQ(w.Mix, std::min(k, 32)) << k;
        ASSERT_EQ(glowPixel(), Added(C(kC4Bg0), Scaled(C(kC4Glow), level))) << k;
    }
    w.State = 97;
    w.Closing = 1;
    std::vector<int32_t> mix;
    for (int k = 0; k < 10; ++k) {
        RunSceneTick(w);
        DrawCut4(w);
        mix.push_back(w.Mix);
        ASSERT_EQ(glowPixel(), Added(Scaled(C(kC4Bg0), w.Brightness / 4), Scaled(C(kC4Glow), w.Mix * 3 / 4))) << k;
    }
    EXPECT_EQ(mix, (std::vector<int32_t>{28, 24, 20, 16, 12, 8, 4, 0, 0, 0}));
}

// Each figure frame of cut 5 keeps its own width, height and row stride.
TEST_P(OpeningCutsTest, Cut5DrawsTheFrameOfPhaseWithItsOwnSize) {
    Work().Brightness = 128;
    Work().SceneVar[0] = 0;
    Work().SceneVar[3] = 100;
    const struct {
        int32_t phase;
        int slot;
    } cases[] = {{0, 40}, {5, 40}, {13, 42}, {59, 49}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        Work().Phase = c.phase;
        ClearBuffer();
        DrawCut5(Work());
        const int w = 8 + c.slot, h = 4 + c.slot % 5;
        EXPECT_EQ(Buffered(w - 1, 100), C(c.slot));
        EXPECT_EQ(Buffered(w - 1, 100 + h - 1), C(c.slot));
        EXPECT_EQ(Buffered(w, 100), 0);
        EXPECT_EQ(Buffered(0, 100 + h), 0);
    }
}

// A cross-fade half-way: each picture at level 16, added.
TEST_P(OpeningCutsTest, Cut7CrossFadeAddsBothPicturesAtTheirShares) {
    Work().Mix = 32;
    ClearBuffer();
    DrawCut7First(Work());
    EXPECT_EQ(Buffered(5, 2), Added(Scaled(C(kC6Bg0), 16), Scaled(C(kC7Bg0), 16)));
    Work().Mix = 32 + 4 * 10;  // the second cross-fade at 10
    DrawCut7Second(Work());
    EXPECT_EQ(Buffered(5, 2), Added(Scaled(C(kC7Bg0), 22), Scaled(C(kC7Bg1), 10)));
}

// Cut 8 blends its drifting figure at five eighths of the fade level.
TEST_P(OpeningCutsTest, Cut8BlendsWithFiveEighthsOfTheFadeLevel) {
    for (int b : {128, 64, 8}) {
        SCOPED_TRACE(b);
        Work().Brightness = static_cast<uint8_t>(b);
        int32_t* v = Work().SceneVar;
        v[0] = v[1] = 0;
        v[2] = 300;
        v[3] = 0;
        ClearBuffer();
        DrawCut8(Work());
        EXPECT_EQ(Buffered(5, 3), Blended(Scaled(C(kC8Bg0), b / 4), C(kC8Chr0), (b / 4) * 5 / 8));
        EXPECT_EQ(Buffered(302, 3), Scaled(C(kC8Chr1), b / 4));
    }
}

// Cut 11: while the third character fades in, the first two keep their full
// colours (the second halved over itself); once Mix has opened, all three
// stand at full colour.
TEST_P(OpeningCutsTest, Cut11KeepsTheFirstTwoAtFullLevelWhileTheThirdFadesIn) {
    TitleWork& w = Work();
    int32_t* v = w.SceneVar;
    v[0] = 0, v[1] = 0, v[2] = OpeningFixed(100), v[3] = 0, v[4] = OpeningFixed(200), v[5] = 0;
    w.Brightness = 64;
    w.Mix = 16;
    DrawCut11Third(w);
    EXPECT_EQ(Buffered(2, 2), C(kC11Chr2));
    EXPECT_EQ(Buffered(102, 2), Halved(C(kC11Chr1), C(kC11Chr1)));
    EXPECT_EQ(Buffered(202, 2), Blended(Scaled(C(kC11Chr0), 16), C(kC11Chr0), 16));
    EXPECT_EQ(Buffered(400, 2), 0);  // cleared
    w.Mix = 32;
    DrawCut11Third(w);
    EXPECT_EQ(Buffered(102, 2), C(kC11Chr1));
    EXPECT_EQ(Buffered(202, 2), C(kC11Chr0));
    // The second fades in beside the first at full colour.
    DrawCut11Second(w);
    EXPECT_EQ(Buffered(2, 2), C(kC11Chr2));
    EXPECT_EQ(Buffered(102, 2), Halved(C(kC11Chr1), Scaled(C(kC11Chr1), 16)));
    EXPECT_EQ(Buffered(202, 2), 0);
}

// Cut 15 once the slide has stopped (V1 = 0): the hold and the fade-out put
// the sparkles at the same places; before, the hold moves them with the slide.
TEST_P(OpeningCutsTest, Cut15SparklesStandStillFromTheHoldToTheFadeOut) {
    TitleWork& w = Work();
    int32_t* v = w.SceneVar;
    const int32_t places[6] = {100, 50, 200, 60, 300, 70};
    for (int i = 0; i < 6; ++i) v[2 + i] = OpeningFixed(places[i]) + 0x8000;  // drawn at their whole pixels
    w.Phase = 34;
    w.Brightness = 128;
    v[1] = 0;
    ClearBuffer();
    DrawCut15Hold(w);
    const std::vector<uint16_t> hold = BufferCopy();
    EXPECT_EQ(Buffered(102, 52), Scaled(C(kC15FirstSparkle), 16));
    EXPECT_EQ(Buffered(2, 2), C(kC15Bg0));
    ClearBuffer();
    DrawCut15Closing(w);
    EXPECT_EQ(BufferCopy(), hold);
    v[1] = -10;
    ClearBuffer();
    DrawCut15Hold(w);
    EXPECT_EQ(Buffered(102, 42), Scaled(C(kC15FirstSparkle), 16));
    EXPECT_NE(BufferCopy(), hold);
}

// A back surface that cannot be locked: a direct cut draws and presents
// nothing, a buffered cut is composed but not shown; the step goes on.
TEST_P(OpeningCutsTest, AFailedLockShowsNothing) {
    Work().Brightness = 128;
    Work().SceneVar[1] = 100;  // cut 12's figures away from the corner
    Work().SceneVar[3] = 200;
    const int presented = PlatHeadless::PresentCount();
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 1000, PLAT_ERR_GENERIC);
    DrawCut12(Work());
    ClearBuffer();
    DrawCut14(Work());
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);
    EXPECT_EQ(Buffered(2, 2), C(kC14Bg0));
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 0, PLAT_OK);
    DrawCut12(Work());
    EXPECT_EQ(PlatHeadless::PresentCount(), presented + 1);
    EXPECT_EQ(Shown(2, 2), C(kC12Bg0));
}

INSTANTIATE_TEST_SUITE_P(Layouts, OpeningCutsTest, testing::Values(565, 555),
                         [](const testing::TestParamInfo<int>& i) { return "Rgb" + std::to_string(i.param); });

}  // namespace
