// The wave overlay: phase steps and wraps, which layer pixel lands where, the
// combined colour and its lossy saturating add, clipping and short layers.
// Pixel tests run in RGB565 and RGB555.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/bitmap.h"
#include "engine/pixel_format.h"
#include "game/ui.h"
#include "game/wave_overlay.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/pac_writer.h"

namespace {

constexpr int kW = 16;  // layer width

// Palette index 1 of each layer: red (16, 0, 16), green (0, 16, 48),
// blue (0, 0, 16); index 2: (24, 24, 24).
struct Layers {
    BmpPicture red = BmpMakePicture(kW, 64, {{0, 0, 0}, {16, 0, 16}, {24, 24, 24}});
    BmpPicture green = BmpMakePicture(kW, 64, {{0, 0, 0}, {0, 16, 48}, {24, 24, 24}});
    BmpPicture blue = BmpMakePicture(kW, 160, {{0, 0, 0}, {0, 0, 16}, {24, 24, 24}});
};

class WaveTest : public GameTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetPixelFormatLayout(GetParam());
    }
    void Load(const Layers& l) {
        ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"gra_r2.bmp", BmpBuild(l.red)},
                                                 {"gra_g2.bmp", BmpBuild(l.green)},
                                                 {"gra_b2.bmp", BmpBuild(l.blue)}}));
        UiLoad();
    }
    // The add's mask: every channel without its lowest bit.
    static uint16_t K() { return HalfMask16(); }
};

TEST_P(WaveTest, PhasesStepAndWrap) {
    const WaveOverlayState* s = WaveGetState();
    EXPECT_EQ(s->greenPhase, 59);
    std::vector<uint16_t> buf(4, 0);
    WaveDraw2(buf.data(), 2, 2);
    EXPECT_EQ(s->redPhase, 1);
    EXPECT_EQ(s->greenPhase, 57);
    EXPECT_EQ(s->bluePhase, 127);
    for (int i = 1; i < 512; ++i) WaveDraw2(buf.data(), 2, 2);
    EXPECT_EQ(s->redPhase, 512);  // red runs up to 512 itself
    EXPECT_EQ(s->greenPhase, 59);
    EXPECT_EQ(s->bluePhase, 0);
    WaveDraw2(buf.data(), 2, 2);
    EXPECT_EQ(s->redPhase, 1);
    EXPECT_EQ(s->greenPhase, 57);
    EXPECT_EQ(s->bluePhase, 127);
    // Green wraps from 1 to 511.
    for (int i = 0; i < 28; ++i) WaveDraw2(buf.data(), 2, 2);
    EXPECT_EQ(s->greenPhase, 1);
    WaveDraw2(buf.data(), 2, 2);
    EXPECT_EQ(s->greenPhase, 511);
}

TEST_P(WaveTest, DisabledOverlayNeitherDrawsNorMoves) {
    Load(Layers{});
    std::vector<uint16_t> buf(16, 0xFFFF);
    WaveDraw(buf.data(), 4, 4);
    EXPECT_EQ(WaveGetState()->redPhase, 0);
    EXPECT_EQ(std::count(buf.begin(), buf.end(), 0xFFFF), 16);

    WaveSet(1, 1, 2, 2);
    WaveDraw(buf.data(), 4, 4);
    EXPECT_EQ(WaveGetState()->redPhase, 1);
    EXPECT_EQ(buf[0], 0xFFFF);
    EXPECT_EQ(buf[5], 0xFFFF & K());  // index 0 everywhere: only the low bits go
    ClearMenuHighlightFlag();
    EXPECT_EQ(WaveGetState()->enabled, 0);
    EXPECT_EQ(WaveGetState()->width, 2);  // the rectangle stays
    WaveDraw(buf.data(), 4, 4);
    EXPECT_EQ(WaveGetState()->redPhase, 1);
}

TEST_P(WaveTest, LayersSlideLeftRightAndDown) {
    Layers l;
    // After one call: red phase 1, green 57, blue 127 (rows of kW pixels).
    l.red.pixels[1 + 0 * kW + 2] = 1;     // row 0, column 2
    l.green.pixels[57 + 1 * kW + 1] = 1;  // row 1, column 1
    l.blue.pixels[127 * kW + 1 * kW + 3] = 1;  // row 1, column 3
    Load(l);
    std::vector<uint16_t> buf(4 * 2, 0);
    WaveDraw2(buf.data(), 4, 2);
    const uint16_t red = MakeColor16(16, 0, 16) & K(), green = MakeColor16(0, 16, 48) & K(),
                   blue = MakeColor16(0, 0, 16) & K();
    const std::vector<uint16_t> want = {0, 0, red, 0, 0, green, 0, blue};
    EXPECT_EQ(buf, want);

    // One call later the red pixel is one column further left, the green
    // one two columns further right, the blue one a row further down.
    std::fill(buf.begin(), buf.end(), 0);
    WaveDraw2(buf.data(), 4, 2);
    EXPECT_EQ(buf[1], red);
    EXPECT_EQ(buf[1 * 4 + 3], green);
    EXPECT_EQ(std::count(buf.begin(), buf.end(), blue), 0);  // moved to row 2, outside the 2-row buffer
}

TEST_P(WaveTest, LayersAreCombinedBeforeTheLossyAdd) {
    Layers l;
    l.red.pixels[1] = 1;    // (16, 0, 16): blue 2
    l.green.pixels[57] = 1; // (0, 16, 48): blue 6
    Load(l);
    std::vector<uint16_t> buf(1, 0);
    WaveDraw2(buf.data(), 1, 1);
    // OR-ed: blue 2 | 6 = 6 (added one after the other it would be 8).
    EXPECT_EQ(buf[0], MakeColor16(16, 16, 48) & K());

    // A channel of 3 (8-bit 24) keeps only 2: the lowest bit is lost.
    Layers odd;
    odd.red.pixels[1] = 2;  // UiLoad restarts the phases: red 1 again
    Load(odd);
    buf[0] = 0;
    WaveDraw2(buf.data(), 1, 1);
    EXPECT_EQ(buf[0], MakeColor16(24, 24, 24) & K());
    EXPECT_EQ(buf[0] & GetPixelFormat().redMask, MakeColor16(16, 0, 0));
}

TEST_P(WaveTest, SaturationFillsAChannelAndWhiteStaysWhite) {
    Layers l;
    std::fill(l.red.pixels.begin(), l.red.pixels.end(), 1);
    std::fill(l.green.pixels.begin(), l.green.pixels.end(), 1);
    Load(l);
    const uint16_t white = static_cast<uint16_t>(GetPixelFormat().redMask | GetPixelFormat().greenMask |
                                                 GetPixelFormat().blueMask);
    std::vector<uint16_t> buf(8, white);
    WaveDraw2(buf.data(), 4, 2);
    EXPECT_EQ(std::count(buf.begin(), buf.end(), white), 8);

    // Near-full channels carry into the bit above them and become full, and
    // the carry does not leak into the next channel.
    const uint16_t nearFull = MakeColor16(240, 0, 240);
    std::fill(buf.begin(), buf.end(), nearFull);
    WaveDraw2(buf.data(), 4, 2);
    EXPECT_EQ(buf[0], static_cast<uint16_t>(GetPixelFormat().redMask | GetPixelFormat().blueMask |
                                            (MakeColor16(0, 16, 0) & K())));
}

TEST_P(WaveTest, WaveDrawClipsToTheDestination) {
    Layers l;
    // Red phase 1 after the call; the rectangle's row 1, column 2 is dst (0, 0).
    l.red.pixels[1 + 1 * kW + 2] = 1;
    l.red.pixels[1 + 0 * kW + 0] = 1;  // outside dst: never drawn
    Load(l);
    WaveSet(-2, -1, 8, 4);
    std::vector<uint16_t> buf(4 * 2 + 2, 0x1234);  // two guard pixels after the 4x2 buffer
    WaveDraw(buf.data(), 4, 2);
    EXPECT_EQ(buf[0], static_cast<uint16_t>((MakeColor16(16, 0, 16) & K()) + (0x1234 & K())));
    EXPECT_EQ(buf[1], 0x1234 & K());
    EXPECT_EQ(buf[8], 0x1234);
    EXPECT_EQ(buf[9], 0x1234);

    WaveSet(10, 10, 4, 4);  // wholly outside
    WaveDraw(buf.data(), 4, 2);
    EXPECT_EQ(buf[8], 0x1234);
}

TEST_P(WaveTest, PixelsBeyondAShortLayerCountAsIndexZero) {
    Layers l;
    l.red = BmpMakePicture(4, 1, {{0, 0, 0}, {248, 248, 248}});
    std::fill(l.red.pixels.begin(), l.red.pixels.end(), 1);
    l.green = BmpMakePicture(4, 1, {{0, 0, 0}});
    l.blue = BmpMakePicture(4, 1, {{0, 0, 0}});
    Load(l);
    std::vector<uint16_t> buf(64 * 8, 0);
    WaveDraw2(buf.data(), 64, 8);  // red phase 1: red pixels 1-3 exist
    const uint16_t lit = MakeColor16(248, 248, 248) & K();
    EXPECT_EQ(buf[0], lit);
    EXPECT_EQ(buf[2], lit);
    EXPECT_EQ(buf[3], 0);
    EXPECT_EQ(std::count(buf.begin(), buf.end(), lit), 3);

    // No layers at all.
    std::remove("grpdata.pac");
    ResetAllModules();
    SetPixelFormatLayout(GetParam());
    UiLoad();
    std::fill(buf.begin(), buf.end(), 0xFFFF);
    WaveDraw2(buf.data(), 64, 8);
    EXPECT_EQ(std::count(buf.begin(), buf.end(), static_cast<uint16_t>(0xFFFF & K())), 64 * 8);
}

TEST_P(WaveTest, AGlowingCaptionIsLitOnlyThroughItsOwnPixels) {
    Layers l;
    std::fill(l.red.pixels.begin(), l.red.pixels.end(), 1);
    Load(l);
    // A 4 x 2 caption: index 0 at its top-left, index 2 elsewhere.
    BmpPicture caption = BmpMakePicture(4, 2, {{0, 0, 0}, {0, 0, 0}, {40, 40, 40}});
    std::fill(caption.pixels.begin(), caption.pixels.end(), 2);
    caption.pixels[0] = 0;
    const std::vector<uint8_t> bytes = BmpBuild(caption);
    ImageRecord pic{};
    ASSERT_EQ(LoadBmpFromMemory(bytes.data(), bytes.size(), &pic), 1);
    const uint16_t d = 0x0842;
    std::vector<uint16_t> dst(8 * 4, d);
    WaveDrawLitPicture(dst.data(), 8, 4, 4, 2, pic);
    // Index 0: not blended and lit by nothing (the lossy add still drops the
    // lowest bit of each channel).
    EXPECT_EQ(dst[2 * 8 + 4], d & K());
    // Blended half and then lit: brighter than the half blend alone.
    const uint16_t half = static_cast<uint16_t>(((d & K()) >> 1) + ((pic.colours[2] & K()) >> 1));
    EXPECT_GT(dst[2 * 8 + 5], half);
    EXPECT_EQ(dst[1 * 8 + 5], d);  // outside the caption
    // A caption larger than the buffer is cut to it.
    std::vector<uint16_t> small(2 * 1, d);
    WaveDrawLitPicture(small.data(), 2, 1, 0, 0, pic);
    EXPECT_EQ(small[0], d & K());
    EXPECT_NE(small[1], d);
    FreeImage(&pic);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WaveTest, testing::Values(565, 555),
                         [](const testing::TestParamInfo<int>& i) { return "RGB" + std::to_string(i.param); });

}  // namespace
