// The title's part of the sample data set: the maker logo and the three
// title animation files load where the opening expects them, inside the
// title's block of cells, with the sequences the scenes play; the attract
// run's start on the sample set fades the logo in. A shot of the logo and of
// the three animations is written when SQ2_TITLE_SHOTS names a folder. The
// opening's pictures: every backdrop fills the screen, the pictures drawn
// keyed let what lies under them show, and the scrolling layers cover the
// screen in every frame of a whole attract run; no backdrop shows black
// between its sky and its hills.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/winmain.h"
#include "engine/anime.h"
#include "engine/bitmap.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/sprite_render.h"
#include "support/reset.h"
#include "title/opening.h"
#include "title/title.h"
#include "title/title_internal.h"
#include "tools/mksample/sample.h"

namespace {

// The opening's full-screen pictures.
constexpr int kBackdrops[] = {kC1Bg0, kC2Bg2, kC3Bg1, kC4Bg0,  kC5Bg0,  kC6Bg0,  kC7Bg0,  kC7Bg1,
                              kC8Bg0, kC13Bg0, kC14Bg0, kC14Bg1, kC12Bg0, kC10Bg0, kC15Bg0};

class TitleSampleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string log;
        ASSERT_EQ(WriteSampleData(".", &log), 0) << log;
        MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
        ASSERT_NE(MainWindow, 0u);
        ASSERT_EQ(InitDisplay(MainWindow), 1);
    }
};

TEST_F(TitleSampleTest, LogoAndTitleAnimationsLoadInsideTheirBlock) {
    TitleWorkMutable().State = VISUAL_ATTRACT_LOAD;
    TitleModeFrame();
    const ImageRecord& logo = TitleWorkGet().Images[kLogoSlot];
    EXPECT_EQ(logo.width, 640);
    EXPECT_EQ(logo.height, 480);
    int next = kTitleMsaFirstCell;
    for (int slot = 290; slot <= 292; ++slot) {
        const MsaSlot* m = MsaGetSlot(slot);
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->seqCommands, nullptr) << slot;
        EXPECT_EQ(m->baseIndex, next) << slot;
        next += m->totalCells;
    }
    EXPECT_LE(next, kTitleMsaLastCell + 1);
    EXPECT_GE(MsaGetSeqCount(290), 2);  // sequence 1: the title's sprite
    EXPECT_GE(MsaGetSeqCount(291), 3);  // sequence 2: the sparkle
    EXPECT_GE(MsaGetSeqCount(292), 1);  // sequence 0: the water
    // A sparkle ends by itself.
    SPR_SetSpriteAnime(0, 100, 100, kSparkleMsaSlot, kSparkleSeq);
    AnimeSetFlags(0, ANIME_END_FREE);
    for (int i = 0; i < 100 && AnimeGetInstance(0)->used; ++i) AnimeUpdate();
    EXPECT_EQ(AnimeGetInstance(0)->used, 0);

    // The logo fades in over the frames of state 81.
    while (TitleState() != VISUAL_LOGO_HOLD) ASSERT_EQ(TitleModeFrame(), -1);
    int lit = 0;
    for (int i = 0; i < 640 * 480; ++i) lit += PlatHeadless::LastFrame()[i] != 0;
    EXPECT_GT(lit, 1000);

    if (const char* folder = std::getenv("SQ2_TITLE_SHOTS")) {
        std::vector<uint16_t> frame(640 * 480, 0);
        std::copy(PlatHeadless::LastFrame(), PlatHeadless::LastFrame() + frame.size(), frame.begin());
        PlatPngWrite16((std::string(folder) + "/logo.png").c_str(), frame.data(), 640, 480, 640, 565);
        std::fill(frame.begin(), frame.end(), 0x0841);
        SPR_SetSpriteAnime(0, 120, 120, 290, 1);
        SPR_SetSpriteAnime(1, 320, 120, 292, 0);
        SPR_SetSpriteAnime(2, 520, 120, 291, 0);
        SPR_SetSpriteAnime(3, 320, 300, 291, 2);
        for (int i = 0; i < 7; ++i) AnimeUpdate();
        SpriteRenderAll(frame.data(), 640, 480, 0, 0);
        PlatPngWrite16((std::string(folder) + "/sprites.png").c_str(), frame.data(), 640, 480, 640, 565);
    }
}

// The full-screen pictures of the cuts, and those drawn keyed or blended
// (their top-left corner is a hole).
TEST_F(TitleSampleTest, OpeningPicturesFillTheScreenOrLetItShow) {
    LoadVisualImageSet();
    const TitleWork& w = TitleWorkGet();
    // Every picture of the set is there, and the three cut 6 loads for cut 9.
    for (int s = 0; s < kTitleImageSlots; ++s) {
        if (w.ImageLoaded[s]) {
            EXPECT_NE(w.Images[s].pixels, nullptr) << s;
        }
    }
    EXPECT_NE(w.Images[kLogoSlot].pixels, nullptr);
    for (const char* file : {"c9_bg0.bmp", "c9_chr0.bmp", "c9_chr1.bmp"}) {
        ImageRecord picture{};
        EXPECT_EQ(PacLoadBmp("visual0.pac", file, &picture), 1) << file;
        FreeImage(&picture);
    }
    for (int s : kBackdrops) {
        SCOPED_TRACE(s);
        ASSERT_NE(w.Images[s].pixels, nullptr);
        EXPECT_GE(w.Images[s].width, 640);
        EXPECT_GE(w.Images[s].height, 480);
    }
    std::vector<int> keyed = {kC2Bg0, kC2Bg1, kC3Chr0, kC3Chr1, kC4Glow, kC8Chr0, kC8Chr1, kC10Chr0, kC10Chr1,
                              kC11Chr0, kC11Chr1, kC11Chr2, kC12Chr0, kC12Chr1, kC13Chr0, kC13Chr1, kC13Chr2};
    for (int k = 0; k < kC4Figures; ++k) keyed.push_back(kC4FirstFigure + k);
    for (int k = 0; k < kC5Figures; ++k) keyed.push_back(kC5FirstFigure + k);
    for (int s : keyed) {
        SCOPED_TRACE(s);
        ASSERT_NE(w.Images[s].pixels, nullptr);
        EXPECT_EQ(w.Images[s].pixels[0], 0);
    }
    EXPECT_EQ(w.Images[kC15Bg0].height, 960);  // it slides down 480 pixels
}

// No backdrop shows black: above all, none between its sky and its hills,
// whose line dips below where the sky's colours end.
TEST_F(TitleSampleTest, OpeningBackdropsHaveNoBlackBetweenSkyAndHills) {
    LoadVisualImageSet();
    const TitleWork& w = TitleWorkGet();
    for (int s : kBackdrops) {
        SCOPED_TRACE(s);
        const ImageRecord& p = w.Images[s];
        ASSERT_NE(p.pixels, nullptr);
        int black = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.colours[p.pixels[y * p.width + x]] == 0 && black++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        EXPECT_EQ(black, 0) << "the first at (" << firstX << ", " << firstY << ")";
    }
}

// A whole attract run: in every frame, each layer that scrolls still covers
// the screen's width (cut 2's three, cut 3's and cut 5's backgrounds), and
// the closing picture slides down without opening a gap at its top.
TEST_F(TitleSampleTest, ScrollingLayersCoverTheScreenThroughTheirCuts) {
    TitleWorkMutable().State = VISUAL_ATTRACT_LOAD;
    const TitleWork& w = TitleWorkGet();
    auto right = [&](int slot, int32_t fixedX) { return OpeningPixels(fixedX) + w.Images[slot].width; };
    int frames = 0;
    std::vector<int32_t> seen;
    while (TitleState() != kTitleStateMenu && frames < 5000) {
        ASSERT_EQ(TitleModeFrame(), -1);
        ++frames;
        const int32_t s = TitleState();
        const int32_t* v = w.SceneVar;
        if (seen.empty() || seen.back() != s) seen.push_back(s);
        if (s >= 89 && s <= 91) {
            ASSERT_GE(right(kC2Bg2, v[0]), 640) << frames;
            ASSERT_GE(right(kC2Bg1, v[2]), 640) << frames;
            ASSERT_GE(right(kC2Bg0, v[4]), 640) << frames;
        } else if (s >= 92 && s <= 94) {
            ASSERT_GE(right(kC3Bg1, v[0]), 640) << frames;
        } else if (s >= 98 && s <= 100) {
            ASSERT_GE(right(kC5Bg0, v[0]), 640) << frames;
        } else if (s >= 129 && s <= 131) {
            ASSERT_LE(v[1], 0) << frames;
            ASSERT_GE(v[1] + w.Images[kC15Bg0].height, 480) << frames;
        }
    }
    EXPECT_EQ(TitleState(), kTitleStateMenu);
    EXPECT_EQ(seen.size(), 3u + 48u + 1u);  // 80-82, 84-131, then the title
}

}  // namespace
