// The battle intro frame by frame: the party's slide-in, the enemies' fade
// and flash, the name window, the banner with its fade colours, and the
// scripted battle's fade-in.
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_flow.h"
#include "battle/battle_intro.h"
#include "battle/battle_setup.h"
#include "battle/battle_fixture.h"
#include "engine/graphic.h"
#include "engine/pixel_format.h"
#include "game/party_sprites.h"
#include "game/ui.h"
#include "game/window.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;

class IntroTest : public BattleTest {
protected:
    // Party members 0 and 2 stand in the formation, and their sprites start at (10, 10) on
    // sequence 0. Each test then sets its own enemies and battle step.
    void SetUp() override {
        BattleTest::SetUp();
        LoadAnim();
        SetFormation(0, -1, 2, -1, -1, -1);
        for (int p : {0, 2}) SPR_SetSpriteAnime(p, 10, 10, battlefix::kAnimSlot, 0);
        BtlResetState();
    }
    static BtlBattleRecord& R() { return BtlRecord(); }
};

TEST_F(IntroTest, ThePartyDropsInThenTheEnemiesFadeInAndFlash) {
    SetEnemies({120, 0, -1, 0});
    R().BattleStep = 0;
    // A single BtlMain call takes step 0 to step 7. The FadeLevel it leaves is 255, the first
    // value in levels.
    BtlMain();
    ASSERT_EQ(R().BattleStep, 7);
    std::vector<int> levels = {R().FadeLevel}, ys;
    for (int f = 1; f <= 10; ++f) {
        BtlMain();
        levels.push_back(R().FadeLevel);
        // y is recorded only for frames 1 to 9. The party falls 48 pixels a frame from 432 above
        // its place (9 × 48) and lands on it in frame 10.
        if (f < 10) ys.push_back(AnimeGetInstance(0)->y);
    }
    // The fade drops 16 a frame from 255 and stops at 128: 255 − 16 × 8 = 127, held at 128. It
    // then reads 0 on the frame the step turns to 8.
    EXPECT_EQ(levels, (std::vector<int>{255, 239, 223, 207, 191, 175, 159, 143, 128, 128, 0}));
    const int32_t placeY = BtlPositionTable.Party[0].Y;
    EXPECT_EQ(ys, (std::vector<int>{placeY - 432, placeY - 384, placeY - 336, placeY - 288, placeY - 240,
                                    placeY - 192, placeY - 144, placeY - 96, placeY - 48}));
    // Arrived: in their battle animations' stances; the enemies black; the
    // name window opening; the gauges ready.
    EXPECT_EQ(R().BattleStep, 8);
    EXPECT_EQ((std::vector<int>{AnimeGetInstance(0)->y, AnimeGetInstance(0)->msa, AnimeGetInstance(2)->msa}),
              (std::vector<int>{placeY, BtlPartyBattleMsa(0), BtlPartyBattleMsa(2)}));
    // At step 8 the enemy in slot 1 is drawn with mode 2048 and red 0. Slot 2 has no enemy, so its
    // instance is unused.
    EXPECT_EQ(AnimeGetInstance(kBtlEnemyInstanceBase + 1)->drawMode, 2048);
    EXPECT_EQ(AnimeGetInstance(kBtlEnemyInstanceBase + 1)->r, 0);
    EXPECT_EQ(AnimeGetInstance(kBtlEnemyInstanceBase + 2)->used, 0);
    ASSERT_NE(BtlNameFrame(), nullptr);
    EXPECT_EQ(WinGetSlot(0)->active, 1);
    EXPECT_NE(BtlGaugePicture(3), nullptr);
    // The fade-in from black to white, then the flash back to normal.
    levels.clear();
    // The 20-frame bound keeps the loop finite if the step never advances. Each enemy's red
    // channel follows FadeLevel, which climbs 32 a frame to 255.
    while (R().BattleStep == 8 && levels.size() < 20) {
        BtlMain();
        levels.push_back(R().FadeLevel);
        EXPECT_EQ(AnimeGetInstance(kBtlEnemyInstanceBase + 3)->r, R().FadeLevel);
    }
    EXPECT_EQ(levels, (std::vector<int>{32, 64, 96, 128, 160, 192, 224, 255}));
    EXPECT_EQ(AnimeGetInstance(kBtlEnemyInstanceBase + 1)->drawMode, 0);
    // Silhouette copies, but none for the final bosses.
    EXPECT_EQ(GetExtraSilhouetteShown(1), 1);
    EXPECT_EQ(GetExtraSilhouetteShown(0), 0);
    levels.clear();
    while (R().BattleStep == 9 && levels.size() < 20) {
        BtlMain();
        levels.push_back(R().FadeLevel);
    }
    // Step 9 brings the fade back down by 16 a frame, from 255 to 128.
    EXPECT_EQ(levels, (std::vector<int>{239, 223, 207, 191, 175, 159, 143, 128}));
    EXPECT_EQ(R().BattleStep, 10);
    EXPECT_EQ(R().BannerFrame, 0);
    // The banner's 20 frames, then the first command input.
    BtlGlobals().Result.Money = 9;
    int frames = 0;
    while (R().BattleStep == 10 && frames < 40) {
        BtlMain();
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(R().BattleStep, 12);
    EXPECT_EQ(R().FadeLevel, 128);
    EXPECT_EQ(BtlGlobals().Result.Money, 0);
}

TEST_F(IntroTest, TheBannerSlidesStandsAndFadesOut) {
    // With w = 64 and h = 16, the banner's centred column is c = 288 and its row is y = 232.
    const int w = 64, h = 16, c = (640 - w) / 2, y = (480 - h) / 2;
    battlefix::LoadPicture(battlefix::Solid(w, h, 200), &R().BannerImage);
    const uint16_t colour = R().BannerImage.colours[200];
    BtlResetBanner();
    EXPECT_EQ((std::vector<int32_t>{R().BannerX1, R().BannerX2, R().BannerY1, R().BannerY2, R().FadeLevel}),
              (std::vector<int32_t>{-w, w + 640, y, y, 128}));
    std::vector<uint16_t> frame(640 * 480);
    std::vector<int32_t> x1, x2;
    // In frames 0 to 3 the halves slide in. X1 goes from -64 by 88 a frame to 24, 112, 200 and
    // then c. X2 goes from 704 by 104 to 600, 496, 392 and then c. In frame 3 the halves meet and
    // the middle pixel is a blend. Frames 4 to 11 show the plain colour. Frames 12 to 19 use the
    // fade colours.
    for (int f = 0; f < kBtlBannerFrames; ++f) {
        SCOPED_TRACE(f);
        std::fill(frame.begin(), frame.end(), 0);
        EXPECT_EQ(BtlBannerDone(), 0);
        BtlDrawBanner(frame.data(), 640, 480);
        EXPECT_EQ(R().BannerFrame, f + 1);
        const uint16_t mid = frame[(y + 4) * 640 + c + 10];
        if (f < 4) {
            x1.push_back(R().BannerX1);
            x2.push_back(R().BannerX2);
            if (f == 3) {
                EXPECT_NE(mid, 0);
                EXPECT_NE(mid, colour) << "blended half with the screen";
            }
        } else if (f < 12) {
            EXPECT_EQ(mid, colour);
            EXPECT_EQ(frame[(y + 4) * 640 + c - 1], 0);
        } else {
            EXPECT_EQ(mid, R().BannerFadeColors[200]);
        }
    }
    EXPECT_EQ(x1, (std::vector<int32_t>{c - 3 * 88, c - 2 * 88, c - 88, c}));
    EXPECT_EQ(x2, (std::vector<int32_t>{w + 640 - 104, w + 640 - 208, w + 640 - 312, c}));
    EXPECT_EQ(BtlBannerDone(), 1);
}

TEST_F(IntroTest, TheBannersFadeColoursLoseDInEveryChannel) {
    for (int layout : {565, 555}) {
        SCOPED_TRACE(layout);
        SetPixelFormatLayout(layout);
        battlefix::LoadPicture(battlefix::Solid(8, 8, 1), &R().BannerImage);
        const PixelFormat16& pf = GetPixelFormat();
        R().BannerImage.colours[1] = MakeColor16(200, 200, 200);
        R().BannerImage.colours[2] = MakeColor16(255, 255, 255);
        struct Case {
            int frame, d;
        } cases[] = {{12, 0}, {14, 8}, {19, 28}};
        // The loss d is 4 × (frame − 12) in each field, so it is 0, 8 and 28 for these frames. A
        // 6-bit green field loses twice that. Each field stops at 0.
        for (const Case& k : cases) {
            R().BannerFrame = k.frame;
            BtlMakeBannerFadeColors();
            for (int i : {1, 2}) {
                const uint16_t in = R().BannerImage.colours[i], out = R().BannerFadeColors[i];
                const int greenLoss = pf.greenMax > 31 ? 2 * k.d : k.d;
                auto field = [](uint16_t v, int shift, int max) { return (v >> shift) & max; };
                EXPECT_EQ(field(out, pf.redShift, pf.redMax), std::max(0, field(in, pf.redShift, pf.redMax) - k.d));
                EXPECT_EQ(field(out, pf.greenShift, pf.greenMax),
                          std::max(0, field(in, pf.greenShift, pf.greenMax) - greenLoss));
                EXPECT_EQ(field(out, pf.blueShift, pf.blueMax), std::max(0, field(in, pf.blueShift, pf.blueMax) - k.d));
            }
        }
        // Colour 1 is 200 in every channel, which is 25 in a 5-bit field, or 50 in the 6-bit green
        // field. By the last frame it loses at least 28 (56 for 6-bit green), so every field
        // reaches 0.
        EXPECT_EQ(R().BannerFadeColors[1], 0) << "every field at 0 by the last frame";
    }
    // The loop ends on layout 555, so 565 is set again afterwards.
    SetPixelFormatLayout(565);
}

TEST_F(IntroTest, AScriptedBattleFadesInWithThePartyAlreadyInPlace) {
    SetEnemies({-1, 0});
    R().BattleStep = 23;
    BtlMain();
    EXPECT_EQ(R().BattleStep, 24);
    // Step 23 takes one frame and leaves the fade at 255. The party is already in place, so no
    // slide-in frames follow.
    EXPECT_EQ(R().FadeLevel, 255);
    std::vector<int> levels, layer;
    while (R().BattleStep == 24 && levels.size() < 20) {
        BtlMain();
        levels.push_back(R().FadeLevel);
        layer.push_back(GrpLayerBright(0));
    }
    // FadeLevel drops 16 a frame to 143 and then reads 0 on the last frame. Layer 0's brightness,
    // by contrast, stops at 128.
    EXPECT_EQ(levels, (std::vector<int>{239, 223, 207, 191, 175, 159, 143, 0}));
    EXPECT_EQ(layer, (std::vector<int>{239, 223, 207, 191, 175, 159, 143, 128}));
    EXPECT_EQ(R().BattleStep, 25);
    EXPECT_EQ(AnimeGetInstance(kBtlEnemyInstanceBase + 1)->r, 0);
    EXPECT_EQ(WinGetSlot(0)->active, 1);
    EXPECT_EQ(PartyPanelGetStep() != 0, true);
    // Then as the random battle's: to 26, 27 and the command input.
    int frames = 0;
    while (R().BattleStep != 12 && frames < 60) {
        BtlMain();
        ++frames;
    }
    // Steps 26 and 27 take 8 frames each, like the random battle's steps 8 and 9. The banner then
    // takes 20 frames before the command input at step 12.
    EXPECT_EQ(frames, 8 + 8 + 20);
}

}  // namespace
