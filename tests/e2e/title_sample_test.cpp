// The title's part of the sample data set: the maker logo and the three
// title animation files load where the opening expects them, inside the
// title's block of cells, with the sequences the scenes play; the attract
// run's start on the sample set fades the logo in. A shot of the logo and of
// the three animations is written when SQ2_TITLE_SHOTS names a folder.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/winmain.h"
#include "engine/anime.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/sprite_render.h"
#include "support/reset.h"
#include "title/title.h"
#include "title/title_internal.h"
#include "tools/mksample/sample.h"

namespace {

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

}  // namespace
