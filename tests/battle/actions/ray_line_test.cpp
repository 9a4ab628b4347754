// The rays' gradient lines: the walk along the longer axis with its 16.16
// minor coordinate and colour stepping, the frame clip of each member, the
// saturating add, and the gradients (the emitters' and the beams' presets).
#include <map>
#include <utility>
#include <vector>

#include "battle/actions/ray_fixture.h"

namespace {

using rayfix::RayTest;

class RayLineTest : public RayTest {
protected:
    void SetUp() override {
        RayTest::SetUp();
        // Gradient 0 runs from blue to red and green: red i and blue 31 - i
        // at step i, so every step is a colour of its own and none is black.
        const PixelFormat16& f = GetPixelFormat();
        RayBurstBuildGradient(0, Pack(0, 0, f.blueMax), Pack(f.redMax, f.greenMax, 0));
        const uint16_t* g = RayGradientGet(0, false);
        for (int i = 0; i < kRayGradientSteps; ++i) step_[g[i]] = i;
    }
    // Every lit pixel of a black canvas and the gradient step it shows (-1
    // when it shows none).
    std::map<std::pair<int, int>, int> Lit(const Canvas16& c) const {
        std::map<std::pair<int, int>, int> out;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (!c.At(x, y)) continue;
                const auto it = step_.find(c.At(x, y));
                out[{x, y}] = it == step_.end() ? -1 : it->second;
            }
        return out;
    }
    std::map<uint16_t, int> step_;
};

TEST_P(RayLineTest, WalksTheLongerAxisWithTheGradientSteps) {
    struct Pixel {
        int x, y, step;
    };
    struct Case {
        const char* what;
        int x0, y0, x1, y1;
        std::vector<Pixel> pixels;
    };
    std::vector<Pixel> level, backwards, steep;
    for (int i = 0; i < 32; ++i) {
        level.push_back({i, 3, i});
        backwards.push_back({i, 3, 31 - i});
        steep.push_back({2 + i / 16, i, i});  // 16.16 x steps by 2/32: one short of the end
    }
    const Case cases[] = {
        {"equal ends: one pixel, step 0", 5, 5, 5, 5, {{5, 5, 0}}},
        {"two pixels: steps 0 and 16", 5, 5, 6, 5, {{5, 5, 0}, {6, 5, 16}}},
        {"32 pixels: each step once", 0, 3, 31, 3, level},
        {"swapped ends: the reversed copy, step 0 at (x0, y0)", 31, 3, 0, 3, backwards},
        {"a square diagonal walks x and ends one row short",
         0, 0, 10, 10,
         {{0, 0, 0}, {1, 0, 2}, {2, 1, 5}, {3, 2, 8}, {4, 3, 11}, {5, 4, 14}, {6, 5, 17}, {7, 6, 20}, {8, 7, 23},
          {9, 8, 26}, {10, 9, 29}}},
        {"steep: walks y", 2, 0, 4, 31, steep},
        {"negative columns are skipped", -5, 2, 5, 2,
         {{0, 2, 14}, {1, 2, 17}, {2, 2, 20}, {3, 2, 23}, {4, 2, 26}, {5, 2, 29}}},
        // Rows 1 -> -2 over 21 columns: the 16.16 row turns negative at the
        // ninth pixel, which lies outside although it truncates to row 0.
        {"a negative 16.16 row is outside", 0, 1, 20, -2,
         {{0, 1, 0}, {1, 0, 1}, {2, 0, 3}, {3, 0, 4}, {4, 0, 6}, {5, 0, 7}, {6, 0, 9}, {7, 0, 10}}},
        {"wholly above and left: nothing", -10, -10, -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas16 canvas(40, 40);
        RayLineAdd(canvas.px.data(), canvas.w, canvas.h, c.x0, c.y0, c.x1, c.y1, 0);
        std::map<std::pair<int, int>, int> expected;
        for (const Pixel& p : c.pixels) expected[{p.x, p.y}] = p.step;
        EXPECT_EQ(Lit(canvas), expected);
    }
}

// The frame is 640 x 480 whatever buffer is passed: the width is only the
// pitch, a larger buffer keeps its extra columns and rows, a smaller one is
// never overrun; the field's lines keep to columns 4-635.
TEST_P(RayLineTest, LinesKeepToTheFrameAndTheBuffer) {
    Canvas16 strip(640, 8);
    RayLineAddField(strip.px.data(), strip.w, strip.h, 0, 2, 639, 2, 0);
    for (int x = 0; x < 640; ++x) EXPECT_EQ(strip.At(x, 2) != 0, x >= 4 && x <= 635) << x;
    Canvas16 strip2(640, 8);
    RayBurstBuildPresetGradients();
    RayLineAdd(strip2.px.data(), strip2.w, strip2.h, 0, 2, 639, 2, 0);
    RayLineAddPreset(strip2.px.data(), strip2.w, strip2.h, 0, 4, 639, 4, 32);  // hue 0, flat
    for (int x = 0; x < 640; ++x) {
        EXPECT_NE(strip2.At(x, 2), 0) << x;
        EXPECT_EQ(strip2.At(x, 4), RayPresetColorGet(0)) << x;
    }
    EXPECT_EQ(LitCount(strip2), 2 * 640);

    Canvas16 wide(700, 500);
    RayLineAdd(wide.px.data(), wide.w, wide.h, 620, 3, 680, 3, 0);
    RayLineAdd(wide.px.data(), wide.w, wide.h, 3, 470, 3, 499, 0);
    EXPECT_EQ(LitCount(wide), 20 + 10);
    EXPECT_NE(wide.At(639, 3), 0);
    EXPECT_EQ(wide.At(640, 3), 0);
    EXPECT_NE(wide.At(3, 479), 0);
    EXPECT_EQ(wide.At(3, 480), 0);

    // A 100 x 100 buffer: lines across and far past it are cut at its edges.
    Canvas16 small(100, 100);
    RayLineAdd(small.px.data(), small.w, small.h, -50, 50, 700, 50, 0);
    RayLineAdd(small.px.data(), small.w, small.h, 0, 0, 639, 479, 0);
    RayLineAdd(small.px.data(), small.w, small.h, 99, -20, 99, 500, 0);
    RayLineAddField(small.px.data(), small.w, small.h, -100, -100, 800, 600, 0);
    for (int x = 0; x < 100; ++x) EXPECT_NE(small.At(x, 50), 0) << x;
    for (int y = 0; y < 100; ++y) EXPECT_NE(small.At(99, y), 0) << y;
    // Nothing without a buffer or with an empty one, or with a gradient out of range.
    RayLineAdd(nullptr, 640, 480, 0, 0, 10, 10, 0);
    RayLineAdd(small.px.data(), 0, 100, 0, 0, 10, 10, 0);
    Canvas16 none(40, 40);
    for (int g : {-1, kRayGradientCount}) RayLineAdd(none.px.data(), 40, 40, 0, 0, 10, 10, g);
    for (int g : {-1, kRayPresetGradientCount}) RayLineAddPreset(none.px.data(), 40, 40, 0, 0, 10, 10, g);
    EXPECT_EQ(LitCount(none), 0);
}

// Each channel adds on its own and saturates at its largest value.
TEST_P(RayLineTest, ColoursAddWithSaturation) {
    const PixelFormat16& f = GetPixelFormat();
    const uint32_t r = f.redMax, g = f.greenMax, b = f.blueMax;
    struct Case {
        const char* what;
        uint16_t pixel, colour, result;
    };
    const Case cases[] = {
        {"white plus anything is white", Pack(3, 7, 9), Pack(r, g, b), Pack(r, g, b)},
        {"anything plus white is white", Pack(r, g, b), Pack(1, 1, 1), Pack(r, g, b)},
        {"black adds nothing", Pack(10, 20, 5), 0, Pack(10, 20, 5)},
        {"red 16 plus red 16", Pack(16, 5, 7), Pack(16, 0, 0), Pack(31, 5, 7)},
        {"a full sum is not saturated", Pack(20, 0, 0), Pack(11, 0, 0), Pack(31, 0, 0)},
        {"green saturates without reaching red", Pack(0, g - 1, 0), Pack(0, 2, 0), Pack(0, g, 0)},
        {"blue saturates without reaching green", Pack(0, 0, 30), Pack(0, 0, 5), Pack(0, 0, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RayBurstBuildGradient(4, c.colour, c.colour);  // flat: every step is the colour
        Canvas16 canvas(4, 4, c.pixel);
        RayLineAdd(canvas.px.data(), canvas.w, canvas.h, 1, 1, 1, 1, 4);
        EXPECT_EQ(canvas.At(1, 1), c.result);
        EXPECT_EQ(canvas.At(2, 1), c.pixel);
    }
}

// Gradient g runs from colour 1 at step 0 to colour 2 at step 31, per channel
// (A (31 - i) + B i) / 31 in channel units; g + 11 the same divided by 124;
// the reversed copies run backwards.
TEST_P(RayLineTest, EmitterGradientsAndTheirCopies) {
    const uint16_t c1 = MakeColor16(255, 128, 8), c2 = MakeColor16(16, 72, 255);
    RayBurstBuildGradient(3, c1, c2);
    const uint16_t* full = RayGradientGet(3, false);
    const uint16_t* quarter = RayGradientGet(14, false);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(quarter, nullptr);
    EXPECT_EQ(full[0], c1);
    EXPECT_EQ(full[31], c2);
    auto channels = [](uint16_t p) { return std::vector<uint32_t>{Red(p), Green(p), Blue(p)}; };
    const std::vector<uint32_t> a = channels(c1), b = channels(c2);
    for (int i = 0; i < 32; ++i) {
        std::vector<uint32_t> f(3), q(3);
        for (int k = 0; k < 3; ++k) {
            f[k] = (a[k] * (31 - i) + b[k] * i) / 31;
            q[k] = (a[k] * (31 - i) + b[k] * i) / 124;
        }
        EXPECT_EQ(channels(full[i]), f) << i;
        EXPECT_EQ(channels(quarter[i]), q) << i;
        EXPECT_EQ(RayGradientGet(3, true)[i], full[31 - i]) << i;
        EXPECT_EQ(RayGradientGet(14, true)[i], quarter[31 - i]) << i;
    }
    // Gradients 0-10 only: 11 would overwrite gradient 0's quarter and reach
    // past the table.
    const std::vector<uint16_t> before(RayGradientGet(11, false), RayGradientGet(11, false) + 32);
    RayBurstBuildGradient(11, c1, c2);
    RayBurstBuildGradient(-1, c1, c2);
    EXPECT_EQ(std::vector<uint16_t>(RayGradientGet(11, false), RayGradientGet(11, false) + 32), before);
    EXPECT_EQ(RayGradientGet(22, false), nullptr);
    EXPECT_EQ(RayGradientGet(-1, true), nullptr);
}

// The beams' 16 hues (red and blue in channel units, green an 8-bit level)
// and their four gradients: black to the hue, black to half of it, the hue
// flat, half of it flat.
TEST_P(RayLineTest, PresetHuesAndTheirFourGradients) {
    RayBurstBuildPresetGradients();
    EXPECT_EQ(RayPresetColorGet(0), Pack(16, 0, 0));
    EXPECT_EQ(RayPresetColorGet(1), Is565() ? 0x8200 : 0x4100);  // green 64 is 16 of 63, or 8 of 31
    EXPECT_EQ(RayPresetColorGet(8), Is565() ? 0x0410 : 0x0210);
    EXPECT_EQ(RayPresetColorGet(15), Pack(16, 0, 8));
    EXPECT_EQ(RayPresetColorGet(16), 0);
    for (int k = 0; k < 16; ++k) {
        const uint16_t c = RayPresetColorGet(k);
        const uint32_t v[3] = {Red(c), Green(c), Blue(c)};
        for (int i = 0; i < 32; ++i) {
            auto pack = [&](uint32_t num, uint32_t den) {
                return Pack(v[0] * num / den, v[1] * num / den, v[2] * num / den);
            };
            EXPECT_EQ(RayPresetGradientGet(k, false)[i], pack(i, 31)) << k << " " << i;
            EXPECT_EQ(RayPresetGradientGet(k + 16, false)[i], pack(i, 62)) << k << " " << i;
            EXPECT_EQ(RayPresetGradientGet(k + 32, false)[i], c) << k << " " << i;
            EXPECT_EQ(RayPresetGradientGet(k + 48, false)[i], pack(1, 2)) << k << " " << i;
            for (int g = k; g < 64; g += 16)
                EXPECT_EQ(RayPresetGradientGet(g, true)[i], RayPresetGradientGet(g, false)[31 - i]) << g << " " << i;
        }
    }
    EXPECT_EQ(RayPresetGradientGet(64, false), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RayLineTest, testing::Values(565, 555), PixelLayoutName);

}  // namespace
