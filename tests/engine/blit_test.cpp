// Indexed blitters, pixel-exact in RGB565 and RGB555.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/blit.h"
#include "engine/display.h"
#include "engine/pixel_format.h"
#include "engine/random.h"
#include "support/pixels.h"
#include "support/trace.h"

namespace {

// A picture: 8-bit indices and a colour table.
struct Pic {
    int w, h;
    std::vector<uint8_t> px;
    std::vector<uint16_t> colours = std::vector<uint16_t>(256);
    uint8_t& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
};


int Rand(int n) { return GameRand() % n; }

// A picture whose every pixel has its own index (never 0) and colour.
Pic UniquePic(int w, int h) {
    Pic p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.At(x, y) = static_cast<uint8_t>((x + y * w) % 255 + 1);
    for (int i = 0; i < 256; ++i) p.colours[i] = static_cast<uint16_t>(i * 257 + 1);
    return p;
}

Pic RandomPic(int w, int h) {
    Pic p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h)};
    for (auto& v : p.px) v = Rand(3) == 0 ? 0 : static_cast<uint8_t>(Rand(256));
    for (auto& c : p.colours) c = static_cast<uint16_t>(GameRand() * 2 + Rand(2));
    return p;
}

BlitArgs Args(Canvas16& c, Pic& p, int x, int y, int32_t mode, const ClipRect* clip = nullptr) {
    return BlitArgs{c.px.data(), x, y, c.w, c.h, p.w, p.h, p.px.data(), 0, 0, p.w, p.colours.data(), mode, clip};
}

// Reference operations on whole pixels, written per channel from the layout.
struct Layout {
    uint32_t r, g, b, half;
};

Layout CurrentLayout() {
    return GetPixelFormat().greenMax == 63 ? Layout{0xF800, 0x07E0, 0x001F, 0xF7DE} : Layout{0x7C00, 0x03E0, 0x001F, 0x7BDE};
}

uint16_t RefHalf(uint16_t d, uint16_t c) {
    const uint32_t hm = CurrentLayout().half;
    return static_cast<uint16_t>(((c & hm) + (d & hm)) >> 1);
}

uint16_t RefAddExact(uint16_t d, uint16_t c) {
    const Layout l = CurrentLayout();
    uint32_t out = 0;
    for (uint32_t m : {l.r, l.g, l.b}) out |= std::min<uint32_t>((d & m) + (c & m), m);
    return static_cast<uint16_t>(out);
}

uint16_t RefAddCarry(uint16_t d, uint16_t c) {
    const Layout l = CurrentLayout();
    const uint32_t carry = l.half == 0xF7DE ? 0x10820 : 0x8420;
    const uint32_t sum = (d & l.half) + (c & l.half);
    const uint32_t k = sum & carry;
    return static_cast<uint16_t>(sum | (k - (k >> 5)));
}

uint16_t RefSubtract(uint16_t d, uint16_t c) {
    const Layout l = CurrentLayout();
    uint32_t out = 0;
    for (uint32_t m : {l.r, l.g, l.b}) out |= (d & m) > (c & m) ? (d & m) - (c & m) : 0;
    return static_cast<uint16_t>(out);
}

uint16_t RefCopy(uint16_t, uint16_t c) { return c; }

using Op = uint16_t (*)(uint16_t, uint16_t);

// The unclipped mapping restricted to the clip rectangle: what every member
// must draw (the flip-aware clip shows the same pixels as an unclipped draw).
int Reference(Canvas16& c, const BlitArgs& a, bool flipH, bool flipV, bool transparent, Op op) {
    const ClipRect k = a.clip ? *a.clip : ClipRect{0, 0, a.destPitch, a.destHeight};
    int drawn = 0;
    for (int j = 0; j < a.height; ++j)
        for (int i = 0; i < a.width; ++i) {
            const int dx = a.x + i, dy = a.y + j;
            if (dx < k.left || dx >= k.right || dy < k.top || dy >= k.bottom) continue;
            drawn = 1;
            const int si = flipH ? a.width - 1 - i : i, sj = flipV ? a.height - 1 - j : j;
            const uint8_t idx = a.src[(a.srcY + sj) * a.srcPitch + a.srcX + si];
            if (transparent && idx == 0) continue;
            uint16_t& p = c.px[static_cast<size_t>(dy) * c.w + dx];
            p = op(p, a.colours[idx]);
        }
    return drawn;
}

struct Member {
    const char* name;
    int (*fn)(BlitArgs);
    bool flipH, flipV;
    bool alwaysTransparent;
    bool opaqueDrawsNothing;  // carry-add members
    Op op;
};

const Member kMembers[] = {
    {"BltIndexed", BltIndexed, false, false, false, false, RefCopy},
    {"BltIndexedFast", BltIndexedFast, false, false, false, false, RefCopy},
    {"BltIndexedFlipV", BltIndexedFlipV, false, true, true, false, RefCopy},
    {"BltIndexedFlipH", BltIndexedFlipH, true, false, true, false, RefCopy},
    {"BltIndexedFlipHV", BltIndexedFlipHV, true, true, false, false, RefCopy},
    {"BltIndexedHalf", BltIndexedHalf, false, false, false, false, RefHalf},
    {"BltIndexedHalfFlipH", BltIndexedHalfFlipH, true, false, false, false, RefHalf},
    {"BltIndexedHalfFlipV", BltIndexedHalfFlipV, false, true, false, false, RefHalf},
    {"BltIndexedHalfFlipHV", BltIndexedHalfFlipHV, true, true, false, false, RefHalf},
    {"BltIndexedAdd", BltIndexedAdd, false, false, false, false, RefAddExact},
    {"BltIndexedAddB", BltIndexedAddB, false, false, false, false, RefAddExact},
    {"BltIndexedAddFlipH", BltIndexedAddFlipH, true, false, true, true, RefAddCarry},
    {"BltIndexedAddFlipV", BltIndexedAddFlipV, false, true, true, true, RefAddCarry},
    {"BltIndexedAddFlipHV", BltIndexedAddFlipHV, true, true, true, true, RefAddCarry},
    {"BltIndexedSubtract", BltIndexedSubtract, false, false, true, false, RefSubtract},
    {"BltIndexedSubtractFlipH", BltIndexedSubtractFlipH, true, false, true, false, RefSubtract},
    {"BltIndexedSubtractFlipV", BltIndexedSubtractFlipV, false, true, true, false, RefSubtract},
    {"BltIndexedSubtractFlipHV", BltIndexedSubtractFlipHV, true, true, true, false, RefSubtract},
};

// Runs a member and its reference on copies of the canvas and compares.
void ExpectMatchesReference(const Member& m, const Canvas16& start, const BlitArgs& args, const std::string& what) {
    Canvas16 got = start, want = start;
    BlitArgs ga = args, wa = args;
    ga.dest = got.px.data();
    wa.dest = want.px.data();
    const bool opaque = args.mode == kBlitOpaque;
    int wantResult = 0;
    if (opaque && m.opaqueDrawsNothing) {
        wantResult = Reference(want, wa, m.flipH, m.flipV, true, [](uint16_t d, uint16_t) -> uint16_t { return d; });
    } else {
        wantResult = Reference(want, wa, m.flipH, m.flipV, m.alwaysTransparent || !opaque, m.op);
    }
    const int gotResult = m.fn(ga);
    EXPECT_EQ(gotResult, wantResult) << m.name << " " << what;
    for (size_t i = 0; i < got.px.size(); ++i) {
        if (got.px[i] != want.px[i]) {
            ADD_FAILURE() << m.name << " " << what << ": pixel (" << i % got.w << ", " << i / got.w << ") got 0x"
                          << std::hex << got.px[i] << " want 0x" << want.px[i];
            return;
        }
    }
}

class BlitTest : public PixelLayoutTest {};

INSTANTIATE_TEST_SUITE_P(Layouts, BlitTest, testing::Values(565, 555), PixelLayoutName);

// Every member against the one-pixel reference on random pictures, positions,
// sizes, clip rectangles and modes: covers clipping on all edges, mirroring,
// the several-pixels-per-step paths and the blend arithmetic.
TEST_P(BlitTest, EveryMemberMatchesItsOnePixelReferenceOnRandomData) {
    GameSrand(GetParam());
    for (const Member& m : kMembers) {
        for (int iter = 0; iter < 150; ++iter) {
            Canvas16 start(48, 40);
            for (auto& p : start.px) p = static_cast<uint16_t>(GameRand() * 2 + Rand(2));
            Pic pic = RandomPic(1 + Rand(40), 1 + Rand(30));
            BlitArgs a = Args(start, pic, Rand(80) - 24, Rand(70) - 20, Rand(2) ? kBlitOpaque : 0);
            // A sub-rectangle of the picture.
            a.srcX = Rand(pic.w);
            a.srcY = Rand(pic.h);
            a.width = 1 + Rand(pic.w - a.srcX);
            a.height = 1 + Rand(pic.h - a.srcY);
            ClipRect clip{Rand(20), Rand(20), 20 + Rand(29), 20 + Rand(21)};
            if (Rand(2)) a.clip = &clip;
            ExpectMatchesReference(m, start, a, "iteration " + std::to_string(iter));
            if (HasFailure()) return;
        }
    }
}

// The clip at each edge, for the plain and the three mirrored forms.
TEST_P(BlitTest, ClipsAtEachEdgeInNormalAndFlippedForms) {
    struct Case {
        const char* edge;
        int x, y;
    } cases[] = {{"left", -5, 4}, {"right", 30, 4}, {"top", 4, -6}, {"bottom", 4, 28}, {"corner", -3, -7}};
    Pic pic = UniquePic(12, 9);
    const ClipRect clip{2, 1, 36, 33};
    for (const Case& c : cases) {
        for (const Member& m : kMembers) {
            if (m.op != RefCopy) continue;
            Canvas16 start(40, 34, 0x1111);
            for (const ClipRect* k : {static_cast<const ClipRect*>(nullptr), &clip})
                ExpectMatchesReference(m, start, Args(start, pic, c.x, c.y, kBlitOpaque, k),
                                       std::string(c.edge) + (k ? " clip" : " bounds"));
        }
    }
}

// The example of the engine: a 32 x 32 picture at x = -8 without a clip.
TEST_P(BlitTest, LeftCutShowsRightColumnsPlainAndLeftColumnsMirrored) {
    Pic pic = UniquePic(32, 32);
    Canvas16 plain(40, 32), mirrored(40, 32);
    EXPECT_EQ(BltIndexed(Args(plain, pic, -8, 0, kBlitOpaque)), 1);
    EXPECT_EQ(BltIndexedFlipH(Args(mirrored, pic, -8, 0, kBlitOpaque)), 1);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) {
            ASSERT_EQ(plain.At(x, y), pic.colours[pic.At(x + 8, y)]) << x << "," << y;
            ASSERT_EQ(mirrored.At(x, y), pic.colours[pic.At(23 - x, y)]) << x << "," << y;
        }
    EXPECT_EQ(plain.At(24, 0), 0);
}

// A whole-screen clip on a buffer smaller than the screen: every member keeps
// to the buffer (the rows below it are a guard band that must stay as it was).
TEST_P(BlitTest, ClipLargerThanTheDestinationStaysInsideIt) {
    Pic pic = UniquePic(24, 24);
    const ClipRect screen{-100, -100, 640, 480};
    for (const Member& m : kMembers) {
        for (const auto& at : {std::pair{-6, -6}, std::pair{10, 10}, std::pair{14, -3}}) {
            Canvas16 c(20, 36, 0x1234);  // 20 x 16 destination, 20 guard rows
            BlitArgs a = Args(c, pic, at.first, at.second, 0, &screen);
            a.destHeight = 16;
            m.fn(a);
            for (int y = 16; y < 36; ++y)
                for (int x = 0; x < 20; ++x) ASSERT_EQ(c.At(x, y), 0x1234) << m.name << " " << x << "," << y;
        }
    }
}

TEST_P(BlitTest, EmptyClipReturnsZeroAndDrawsNothing) {
    Pic pic = UniquePic(8, 8);
    Canvas16 c(16, 16);
    const ClipRect clip{4, 4, 8, 8};
    for (const Member& m : kMembers) {
        EXPECT_EQ(m.fn(Args(c, pic, 16, 0, 0)), 0) << m.name;
        EXPECT_EQ(m.fn(Args(c, pic, -8, 0, 0)), 0) << m.name;
        EXPECT_EQ(m.fn(Args(c, pic, 0, 0, 0, &clip)), 1) << m.name;
        EXPECT_EQ(m.fn(Args(c, pic, 8, 0, 0, &clip)), 0) << m.name;
    }
}

TEST_P(BlitTest, TransparentSkipsIndexZeroOpaqueWritesColourZero) {
    Pic pic{2, 1, {0, 5}};
    pic.colours[0] = 0x1234;
    pic.colours[5] = 0x0F0F;
    Canvas16 t(2, 1, 0xAAAA), o(2, 1, 0xAAAA);
    BltIndexed(Args(t, pic, 0, 0, 0));
    BltIndexed(Args(o, pic, 0, 0, kBlitOpaque));
    EXPECT_EQ(t.At(0, 0), 0xAAAA);
    EXPECT_EQ(t.At(1, 0), 0x0F0F);
    EXPECT_EQ(o.At(0, 0), 0x1234);
    // The mirrored copies FlipH and FlipV are transparent whatever the mode.
    Canvas16 f(2, 1, 0xAAAA);
    BltIndexedFlipV(Args(f, pic, 0, 0, kBlitOpaque));
    EXPECT_EQ(f.At(0, 0), 0xAAAA);
}

TEST_P(BlitTest, BlendValues) {
    const uint16_t white = Is565() ? 0xFFFF : 0x7FFF;
    const uint16_t redMax = Is565() ? 0xF800 : 0x7C00;
    Pic pic{1, 1, {1}};
    auto run = [&](int (*fn)(BlitArgs), uint16_t dest, uint16_t colour) {
        pic.colours[1] = colour;
        Canvas16 c(1, 1, dest);
        fn(Args(c, pic, 0, 0, 0));
        return c.At(0, 0);
    };
    EXPECT_EQ(run(BltIndexedHalf, 0, white), Is565() ? 0x7BEF : 0x3DEF);
    // Exact add keeps a channel at its maximum without wrapping into the next.
    EXPECT_EQ(run(BltIndexedAdd, redMax, redMax), redMax);
    EXPECT_EQ(run(BltIndexedAddB, redMax, redMax), redMax);
    // Carry add drops each channel's lowest bit; the exact add keeps it.
    const uint16_t low = Is565() ? 0x0821 : 0x0421;  // 1 in each channel
    EXPECT_EQ(run(BltIndexedAdd, 0, low), low);
    EXPECT_EQ(run(BltIndexedAddFlipH, 0, low), 0);
    EXPECT_EQ(run(BltIndexedAddFlipH, redMax, redMax), Is565() ? 0xF800 : 0xFC00);
    if (Is565()) {
        // A green overflow leaves its carry in red's lowest bit (kept quirk).
        EXPECT_EQ(run(BltIndexedAddFlipV, 0x07E0, 0x07E0), 0x0FC0);
        EXPECT_EQ(run(BltIndexedAdd, 0x07E0, 0x07E0), 0x07E0);
    }
    // Subtract: per channel, never below 0, no borrow between channels.
    EXPECT_EQ(run(BltIndexedSubtract, white, low), Is565() ? 0xF7DE : 0x7BDE);
    EXPECT_EQ(run(BltIndexedSubtract, 0x001F, redMax), 0x001F);
    EXPECT_EQ(run(BltIndexedSubtractFlipHV, 0, white), 0);
}

TEST_P(BlitTest, CarryAddInOpaqueModeDrawsNothingAndReturnsOne) {
    Pic pic = UniquePic(4, 4);
    for (auto fn : {BltIndexedAddFlipH, BltIndexedAddFlipV, BltIndexedAddFlipHV}) {
        Canvas16 c(8, 8, 0x1234);
        EXPECT_EQ(fn(Args(c, pic, 1, 1, kBlitOpaque)), 1);
        for (uint16_t p : c.px) ASSERT_EQ(p, 0x1234);
    }
}

TEST_P(BlitTest, Indexed8CopiesIndicesOpaqueAndTransparent) {
    GameSrand(5);
    for (int iter = 0; iter < 200; ++iter) {
        Pic pic = RandomPic(1 + Rand(30), 1 + Rand(10));
        std::vector<uint8_t> got(32 * 16), want;
        for (auto& v : got) v = static_cast<uint8_t>(Rand(256));
        want = got;
        const ClipRect clip{Rand(8), Rand(4), 16 + Rand(16), 8 + Rand(8)};
        BlitArgs8 a{got.data(), Rand(40) - 8, Rand(20) - 4, 32, 16, pic.w, pic.h, pic.px.data(), 0, 0, pic.w,
                    Rand(2) ? kBlitOpaque : 0, Rand(2) ? &clip : nullptr};
        const ClipRect k = a.clip ? clip : ClipRect{0, 0, 32, 16};
        int drawn = 0;
        for (int j = 0; j < a.height; ++j)
            for (int i = 0; i < a.width; ++i) {
                const int dx = a.x + i, dy = a.y + j;
                if (dx < k.left || dx >= k.right || dy < k.top || dy >= k.bottom) continue;
                drawn = 1;
                const uint8_t idx = pic.At(i, j);
                if (a.mode == kBlitOpaque || idx) want[dy * 32 + dx] = idx;
            }
        ASSERT_EQ(BltIndexed8(a), drawn) << iter;
        ASSERT_EQ(got, want) << iter;
    }
}

TEST_P(BlitTest, LevelBlitsAt128DrawTheTableAndAt0Black) {
    GameSrand(9);
    Pic pic = RandomPic(20, 12);
    Canvas16 start(24, 16, 0x5555);
    const ClipRect someClip{3, 2, 15, 10};
    for (const ClipRect* clip : {static_cast<const ClipRect*>(nullptr), &someClip}) {
        // Level 128 (and 128 + 256: only the low byte counts) draws as BltIndexed.
        for (int level : {128, 384}) {
            Canvas16 want = start, got = start, gotOpaque = start, wantOpaque = start;
            BltIndexed(Args(want, pic, 2, 3, 0, clip));
            BltIndexed(Args(wantOpaque, pic, 2, 3, kBlitOpaque, clip));
            BltIndexedLevelOpaque(BlitLevelOpaqueArgs{gotOpaque.px.data(), 2, 3, 24, 16, pic.w, pic.h, pic.px.data(), 0,
                                                      0, pic.w, level, pic.colours.data(), clip});
            EXPECT_EQ(gotOpaque.px, wantOpaque.px);
            if (!clip) {
                BltIndexedLevel(BlitLevelArgs{got.px.data(), 2, 3, 24, 16, pic.w, pic.h, pic.px.data(), 0, 0, pic.w,
                                              level, pic.colours.data(), kBlitOpaque});
                EXPECT_EQ(got.px, want.px) << "level blit is transparent even when asked opaque";
            }
        }
    }
    // Level 0: every drawn pixel black, index 0 still transparent.
    Canvas16 c = start;
    EXPECT_EQ(BltIndexedLevel(BlitLevelArgs{c.px.data(), -4, -2, 24, 16, pic.w, pic.h, pic.px.data(), 0, 0, pic.w, 0,
                                            pic.colours.data(), 0}),
              1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool inside = x < 16 && y < 10;
            const uint16_t expect = inside && pic.At(x + 4, y + 2) != 0 ? 0 : 0x5555;
            ASSERT_EQ(c.At(x, y), expect) << x << "," << y;
        }
}

TEST_P(BlitTest, TintTableLevels) {
    const uint16_t white = Is565() ? 0xFFFF : 0x7FFF;
    std::vector<uint16_t> src(256, white), dst(256);
    struct Case {
        int level;
        uint16_t want565, want555;
    } cases[] = {
        {0, 0x0000, 0x0000},
        {127, 0xF7BE, 0x7BDE},  // 248 * 127 >> 7 = 246 per channel
        {128, 0xFFDF, 0x7FFF},  // unchanged, but RGB565 green loses its lowest bit
        {255, 0xFFFF, 0x7FFF},
    };
    for (const Case& c : cases) {
        MakeTintedColorTable(dst.data(), src.data(), c.level, c.level, c.level);
        EXPECT_EQ(dst[0], Is565() ? c.want565 : c.want555) << "level " << c.level;
    }
    // Black at 255 becomes nearly white: 255 * 127 >> 7 = 253 per channel.
    src.assign(256, 0);
    MakeTintedColorTable(dst.data(), src.data(), 255, 255, 255);
    EXPECT_EQ(dst[7], Is565() ? 0xFFFF : 0x7FFF);
    // Channels have their own levels: mid grey (16 of 31) red up, green kept, blue off.
    src[3] = MakeColor16(128, 128, 128);
    MakeTintedColorTable(dst.data(), src.data(), 200, 128, 0);
    const uint16_t green = Is565() ? (32 << 5) : (16 << 5);
    EXPECT_EQ(dst[3], (24 << GetPixelFormat().redShift) | green);  // 128 + (127 * 72 >> 7) = 199 -> 24
    // In place.
    MakeTintedColorTable(src.data(), src.data(), 0, 0, 0);
    EXPECT_EQ(src[3], 0);
}

TEST_P(BlitTest, TintColorWorksOnFiveBitValues) {
    const PixelFormat16& f = GetPixelFormat();
    // Red 16, green 20 (RGB565: 41, whose lowest bit is dropped), blue 31.
    const uint16_t g = Is565() ? 41 : 20;
    const uint16_t colour = static_cast<uint16_t>(16 << f.redShift | g << 5 | 31);
    uint16_t out = 0;
    // Above 128: c + ((31 - c) * (level - 127) >> 7); else c * level >> 7.
    const uint16_t r = TintColor(&out, colour, 255, 128, 64);
    const uint16_t greenBack = Is565() ? 40 : 20;
    EXPECT_EQ(r, (31 << f.redShift) | greenBack << 5 | 15);
    EXPECT_EQ(out, r);
    EXPECT_EQ(TintColor(nullptr, colour, 200, 0, 127), (24 << f.redShift) | 30);  // 16 + (15 * 73 >> 7) = 24
}

TEST_P(BlitTest, ScaledDoublesAndHalves) {
    Pic small = UniquePic(16, 16), big = UniquePic(32, 32);
    Canvas16 up(40, 40), down(20, 20);
    EXPECT_EQ(BltIndexedScaled(BlitScaledArgs{up.px.data(), 1, 2, 40, 40, 32, 32, small.px.data(), 0, 0, 16, 16, 16,
                                              small.colours.data(), 0}),
              1);
    EXPECT_EQ(BltIndexedScaled(BlitScaledArgs{down.px.data(), 0, 0, 20, 20, 16, 16, big.px.data(), 0, 0, 32, 32, 32,
                                              big.colours.data(), kBlitOpaque}),
              1);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(up.At(x + 1, y + 2), small.colours[small.At(x / 2, y / 2)]);
    EXPECT_EQ(up.At(0, 2), 0);
    EXPECT_EQ(up.At(33, 2), 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(down.At(x, y), big.colours[big.At(2 * x, 2 * y)]);
    EXPECT_EQ(down.At(16, 0), 0);
}

TEST_P(BlitTest, ScaledClipsAgainstTheScreenNotTheDestination) {
    Pic pic = UniquePic(16, 16);
    // An 800 x 600 destination: the picture at x = 630 doubled is cut at 640.
    Canvas16 c(800, 600);
    EXPECT_EQ(BltIndexedScaled(BlitScaledArgs{c.px.data(), 630, 470, 800, 600, 32, 32, pic.px.data(), 0, 0, 16, 16, 16,
                                              pic.colours.data(), kBlitOpaque}),
              1);
    for (int x = 630; x < 640; ++x) EXPECT_EQ(c.At(x, 470), pic.colours[pic.At((x - 630) / 2, 0)]);
    EXPECT_EQ(c.At(640, 470), 0);
    EXPECT_EQ(c.At(630, 480), 0);
    // Left and top cuts remove source pixels in proportion: 6 columns cut = 3 source columns.
    Canvas16 d(64, 64);
    EXPECT_EQ(BltIndexedScaled(BlitScaledArgs{d.px.data(), -6, -4, 64, 64, 32, 32, pic.px.data(), 0, 0, 16, 16, 16,
                                              pic.colours.data(), kBlitOpaque}),
              1);
    EXPECT_EQ(d.At(0, 0), pic.colours[pic.At(3, 2)]);
    EXPECT_EQ(d.At(1, 0), pic.colours[pic.At(3, 2)]);
    EXPECT_EQ(d.At(2, 0), pic.colours[pic.At(4, 2)]);
    EXPECT_EQ(d.At(26, 28), 0);
    // A destination smaller than the screen is never written past.
    Canvas16 s(10, 10);
    EXPECT_EQ(BltIndexedScaled(BlitScaledArgs{s.px.data(), 4, 4, 10, 10, 32, 32, pic.px.data(), 0, 0, 16, 16, 16,
                                              pic.colours.data(), kBlitOpaque}),
              1);
    EXPECT_EQ(s.At(9, 9), pic.colours[pic.At(2, 2)]);
    // Off the screen.
    EXPECT_EQ(BltIndexedScaled(BlitScaledArgs{c.px.data(), 641, 0, 800, 600, 8, 8, pic.px.data(), 0, 0, 16, 16, 16,
                                              pic.colours.data(), 0}),
              0);
    EXPECT_EQ(BltIndexedScaled(BlitScaledArgs{c.px.data(), 0, -9, 800, 600, 8, 8, pic.px.data(), 0, 0, 16, 16, 16,
                                              pic.colours.data(), 0}),
              0);
}

TEST_P(BlitTest, ScaledTransparentSkipsIndexZero) {
    Pic pic{2, 1, {0, 1}};
    pic.colours[1] = 0x0101;
    Canvas16 c(4, 2, 0x7777);
    BltIndexedScaled(BlitScaledArgs{c.px.data(), 0, 0, 4, 2, 4, 2, pic.px.data(), 0, 0, 2, 1, 2, pic.colours.data(), 0});
    EXPECT_EQ(c.px, (std::vector<uint16_t>{0x7777, 0x7777, 0x0101, 0x0101, 0x7777, 0x7777, 0x0101, 0x0101}));
}

TEST_P(BlitTest, SilhouetteWritesTheOneColour) {
    Pic pic{3, 2, {0, 1, 2, 3, 0, 4}};
    Canvas16 c(4, 3, 0x1111);
    EXPECT_EQ(BltSilhouette(BlitColorArgs{c.px.data(), 1, 1, 4, 3, 3, 2, pic.px.data(), 0, 0, 3, 0x00F0, nullptr}), 1);
    EXPECT_EQ(c.px, (std::vector<uint16_t>{0x1111, 0x1111, 0x1111, 0x1111,  //
                                           0x1111, 0x1111, 0x00F0, 0x00F0,  //
                                           0x1111, 0x00F0, 0x1111, 0x00F0}));
}

// Shadow of a picture whose rows are told apart: row r of width 4 holds
// index r + 1 in columns r % 4 only.
Pic ShadowPic(int w, int h) {
    Pic p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, 0)};
    for (int y = 0; y < h; ++y) p.At(y % w, y) = static_cast<uint8_t>(y + 1);
    return p;
}

// The shadow geometry, unclipped: which destination pixels are set.
std::vector<std::pair<int, int>> ShadowPixels(Pic& p, int x, int y, bool mirrored) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < p.h / 2; ++i) {
        const int row = p.h - 1 - 2 * i, lean = (i + 1) / 2;
        for (int k = 0; k < p.w; ++k)
            if (p.At(k, row)) out.push_back({mirrored ? x + p.w - 1 + lean - k : x + lean + k, y + p.h - 1 - i});
    }
    return out;
}

TEST_P(BlitTest, ShadowsLeanAndHalveTheHeight) {
    Pic pic = ShadowPic(4, 8);
    for (bool mirrored : {false, true}) {
        Canvas16 c(16, 16);
        auto fn = mirrored ? BltShadowFlipH : BltShadow;
        EXPECT_EQ(fn(BlitColorArgs{c.px.data(), 2, 3, 16, 16, 4, 8, pic.px.data(), 0, 0, 4, 0x0033, nullptr}), 1);
        Canvas16 want(16, 16);
        for (auto [x, y] : ShadowPixels(pic, 2, 3, mirrored)) want.px[y * 16 + x] = 0x0033;
        EXPECT_EQ(c.px, want.px) << (mirrored ? "FlipH" : "plain");
    }
    // Explicitly: the bottom row (index 8 at column 3) at y 10, from x 2;
    // source row 5 (column 1) one row up with a lean of 1.
    Canvas16 c(16, 16);
    BltShadow(BlitColorArgs{c.px.data(), 2, 3, 16, 16, 4, 8, pic.px.data(), 0, 0, 4, 0x0033, nullptr});
    EXPECT_EQ(c.At(5, 10), 0x0033);
    EXPECT_EQ(c.At(4, 9), 0x0033);
    EXPECT_EQ(c.At(4, 6), 0);
}

TEST_P(BlitTest, ShadowsStayInsideTheClipWithRowsWhereUnclippedDrawPutsThem) {
    GameSrand(17);
    for (int iter = 0; iter < 300; ++iter) {
        Pic pic = RandomPic(1 + Rand(24), 2 + Rand(24));
        const bool mirrored = Rand(2);
        const ClipRect clip{Rand(10), Rand(10), 14 + Rand(18), 14 + Rand(18)};
        const bool useClip = Rand(2);
        const int x = Rand(44) - 14, y = Rand(44) - 14;
        Canvas16 c(32, 32, 0x0101);
        auto fn = mirrored ? BltShadowFlipH : BltShadow;
        fn(BlitColorArgs{c.px.data(), x, y, 32, 32, pic.w, pic.h, pic.px.data(), 0, 0, pic.w, 0x0200,
                         useClip ? &clip : nullptr});
        const ClipRect k = useClip ? clip : ClipRect{0, 0, 32, 32};
        // The left limit is clip left - width / 4 (0 without a clip): columns of
        // the picture left of it are not drawn even where they lean into view.
        const int leftLimit = useClip ? clip.left - pic.w / 4 : 0;
        Canvas16 want(32, 32, 0x0101);
        for (int i = 0; i < pic.h / 2; ++i) {
            const int row = pic.h - 1 - 2 * i, lean = (i + 1) / 2, dy = y + pic.h - 1 - i;
            for (int kx = 0; kx < pic.w; ++kx) {
                if (!pic.At(kx, row)) continue;
                const int unleaned = mirrored ? x + pic.w - 1 - kx : x + kx;  // column before the lean
                const int dx = unleaned + lean;
                if (unleaned < leftLimit || dx < k.left || dx >= k.right || dy < k.top || dy >= k.bottom) continue;
                want.px[dy * 32 + dx] = 0x0200;
            }
        }
        ASSERT_EQ(c.px, want.px) << "iteration " << iter << (mirrored ? " FlipH" : " plain");
    }
}

TEST_P(BlitTest, DrawLinePlotsFromTheSecondEndAndExcludesTheFirst) {
    const uint16_t c1 = MakeColor16(8, 8, 8);  // 1 in each channel (green 2 on RGB565)
    Canvas16 c(8, 4);
    EXPECT_EQ(DrawLine(c.px.data(), 0, 0, 3, 0, 8, 4, c1), 1);
    EXPECT_EQ(c.At(0, 0), 0);
    EXPECT_EQ(c.At(1, 0), c1);
    EXPECT_EQ(c.At(2, 0), c1);
    EXPECT_EQ(c.At(3, 0), c1);
    EXPECT_EQ(c.At(4, 0), 0);
    // A point: nothing.
    Canvas16 p(20, 20);
    DrawLine(p.px.data(), 10, 10, 10, 10, 20, 20, c1);
    for (uint16_t v : p.px) ASSERT_EQ(v, 0);
    // A diagonal from (5, 3) down to (1, 0) along x, one step of y each 4/3 x.
    Canvas16 d(8, 4);
    DrawLine(d.px.data(), 1, 0, 5, 3, 8, 4, c1);
    int count = 0;
    for (uint16_t v : d.px) count += v != 0;
    EXPECT_EQ(count, 4);
    EXPECT_EQ(d.At(5, 3), c1);
    EXPECT_EQ(d.At(1, 0), 0);
}

TEST_P(BlitTest, DrawLineAddsAndSaturatesPerChannel) {
    const uint16_t white = Is565() ? 0xFFFF : 0x7FFF;
    const uint16_t redMax = Is565() ? 0xF800 : 0x7C00;
    Canvas16 c(4, 1, redMax);
    DrawLine(c.px.data(), 0, 0, 3, 0, 4, 1, static_cast<uint16_t>(redMax | 0x0001));
    EXPECT_EQ(c.At(1, 0), redMax | 0x0001);
    DrawLine(c.px.data(), 0, 0, 3, 0, 4, 1, white);
    EXPECT_EQ(c.At(2, 0), white);
}

TEST_P(BlitTest, DrawLineRefusesOverSteepSegmentsAndClipsTheRest) {
    Canvas16 c(8, 400);
    const std::string trace = CaptureTrace([&] { EXPECT_EQ(DrawLine(c.px.data(), 2, 10, 3, 310, 8, 400, 0x0001), 0); });
    EXPECT_NE(trace.find("除到０"), std::string::npos);
    for (uint16_t v : c.px) ASSERT_EQ(v, 0);
    // Both ends left of the area: refused.
    EXPECT_EQ(DrawLine(c.px.data(), -5, 1, -1, 9, 8, 400, 1), 0);

    // Random segments drawn into the middle of a guarded buffer never touch the guard.
    GameSrand(3);
    const int W = 40, H = 30, G = 8;
    for (int iter = 0; iter < 2000; ++iter) {
        Canvas16 g(W + 2 * G, H + 2 * G, 0);
        uint16_t* origin = g.px.data() + G * g.w + G;
        // Drawn with pitch g.w and height H from the origin: nothing may be
        // written outside the H rows of g.w pixels that start there.
        DrawLine(origin, Rand(200) - 80, Rand(200) - 80, Rand(200) - 80, Rand(200) - 80, g.w, H, 1);
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                const int rel = (y - G) * g.w + (x - G);
                const bool inside = rel >= 0 && rel < H * g.w;
                if (!inside) {
                    ASSERT_EQ(g.At(x, y), 0) << "iteration " << iter;
                }
            }
    }
    // A clipped horizontal segment: its x values are clamped to 0 and 7, and
    // it is drawn from 7 down to 1.
    Canvas16 h(8, 8);
    EXPECT_EQ(DrawLine(h.px.data(), -10, 5, 10, 5, 8, 8, 1), 1);
    EXPECT_EQ(h.At(7, 5), 1);
    EXPECT_EQ(h.At(1, 5), 1);
    EXPECT_EQ(h.At(0, 5), 0);  // the clipped first end is still excluded
}

TEST_P(BlitTest, SurfaceImageDrawsIntoTheLockedSurface) {
    Pic pic = UniquePic(4, 4);
    const PlatSurface s = PlatCreateSurface(16, 8);
    ASSERT_NE(s, 0u);
    EXPECT_EQ(BltSurfaceImage(s, 2, 1, 4, 4, pic.px.data(), 0, 0, 4, pic.colours.data(), kBlitOpaque, nullptr), 1);
    PlatSurfaceDesc d{};
    ASSERT_EQ(PlatSurfaceLock(s, &d), PLAT_OK);
    const auto* px = static_cast<const uint16_t*>(d.pixels);
    EXPECT_EQ(px[1 * (d.pitchBytes / 2) + 2], pic.colours[pic.At(0, 0)]);
    EXPECT_EQ(px[4 * (d.pitchBytes / 2) + 5], pic.colours[pic.At(3, 3)]);
    PlatSurfaceUnlock(s);
    // A lock that keeps failing past the display's retries.
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, kSurfaceRetryLimit, PLAT_ERR_GENERIC);
    EXPECT_EQ(BltSurfaceImage(s, 2, 1, 4, 4, pic.px.data(), 0, 0, 4, pic.colours.data(), kBlitOpaque, nullptr), 0);
    PlatReleaseSurface(s);
}

}  // namespace
