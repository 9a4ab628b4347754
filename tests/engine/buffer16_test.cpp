// 16-bit buffers and the 16-bit copies, in RGB565 and RGB555.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/buffer16.h"
#include "engine/pixel_format.h"
#include "engine/random.h"
#include "support/pixels.h"

namespace {

Blit16Args Args(Canvas16& d, const Canvas16& s, int x, int y, uint32_t key, const ClipRect* clip = nullptr) {
    return Blit16Args{d.px.data(), x, y, d.w, d.h, s.w, s.h, s.px.data(), 0, 0, s.w, key, clip};
}

class Buffer16Test : public PixelLayoutTest {};

INSTANTIATE_TEST_SUITE_P(Layouts, Buffer16Test, testing::Values(565, 555), PixelLayoutName);

TEST_P(Buffer16Test, AllocFillsAndReplacesFreeClears) {
    ColorBuffer b = nullptr;
    EXPECT_EQ(AllocColorBuffer(&b, 4, 2, 0x1234), 2);
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b[i], 0x1234);
    // Allocating again frees the old buffer first (the sanitizer checks the leak).
    EXPECT_EQ(AllocColorBuffer(&b, 3, 3, 7), 3);
    EXPECT_EQ(b[8], 7);
    EXPECT_EQ(AllocColorBuffer(&b, 0, 3, 7), 0);
    EXPECT_EQ(b, nullptr);
    FreeColorBuffer(&b);
    EXPECT_EQ(b, nullptr);
    AllocColorBuffer(&b, 2, 2, 1);
    FreeColorBuffer(&b);
    EXPECT_EQ(b, nullptr);
}

// The frame copy: an odd clipped width is refused in the opaque mode.
TEST_P(Buffer16Test, OpaqueCopyOfWidth640CopiesAnd639DrawsNothing) {
    Canvas16 src(640, 480);
    for (size_t i = 0; i < src.px.size(); ++i) src.px[i] = static_cast<uint16_t>(i * 7 + 1);
    Canvas16 dst(640, 480, 0xAAAA);
    EXPECT_EQ(Blt16(Args(dst, src, 0, 0, kOpaque16)), 1);
    EXPECT_EQ(dst.px, src.px);
    Canvas16 dst2(640, 480, 0xAAAA);
    Blit16Args a = Args(dst2, src, 0, 0, kOpaque16);
    a.width = 639;
    EXPECT_EQ(Blt16(a), 0);
    for (uint16_t p : dst2.px) ASSERT_EQ(p, 0xAAAA);
    // Clipped to 639 by the destination edge: also nothing.
    EXPECT_EQ(Blt16(Args(dst2, src, 1, 0, kOpaque16)), 0);
    EXPECT_EQ(Blt16ClipFast(Args(dst2, src, -1, 0, kOpaque16)), 0);
    EXPECT_EQ(Blt16Clip(Args(dst2, src, 0, 0, kOpaque16)), 1);
}

// Every key and opaque copy against a one-pixel reference on random data and
// clip rectangles (the pair-at-a-time key test must equal the simple form).
TEST_P(Buffer16Test, CopiesMatchTheOnePixelReference) {
    GameSrand(11);
    struct Member {
        const char* name;
        int (*fn)(Blit16Args);
        bool usesClip;
        bool oneAtATimeKey;
    } members[] = {{"Blt16", Blt16, false, false}, {"Blt16ClipFast", Blt16ClipFast, true, false},
                   {"Blt16Clip", Blt16Clip, true, true}, {"Blt16Refresh", Blt16Refresh, false, false}};
    for (const Member& m : members) {
        for (int iter = 0; iter < 400; ++iter) {
            Canvas16 src(1 + GameRand() % 30, 1 + GameRand() % 20);
            for (auto& p : src.px) p = GameRand() % 3 == 0 ? 0x0421 : static_cast<uint16_t>(GameRand());
            Canvas16 got(32, 24), want(32, 24);
            for (size_t i = 0; i < got.px.size(); ++i) got.px[i] = want.px[i] = static_cast<uint16_t>(GameRand());
            const ClipRect clip{GameRand() % 10, GameRand() % 10, 12 + GameRand() % 20, 12 + GameRand() % 12};
            const uint32_t key = GameRand() % 2 ? kOpaque16 : 0x0421;
            Blit16Args a = Args(got, src, GameRand() % 50 - 15, GameRand() % 40 - 12, key, GameRand() % 2 ? &clip : nullptr);
            const ClipRect k = (m.usesClip && a.clip) ? clip : ClipRect{0, 0, 32, 24};
            int x0 = std::max(a.x, k.left), x1 = std::min(a.x + a.width, k.right);
            int y0 = std::max(a.y, k.top), y1 = std::min(a.y + a.height, k.bottom);
            int wantResult = x1 > x0 && y1 > y0;
            if (wantResult && key == kOpaque16 && (x1 - x0) % 2) wantResult = 0;
            if (wantResult)
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        const uint16_t s = src.At(x - a.x, y - a.y);
                        if (key == kOpaque16 || s != key) want.px[y * 32 + x] = s;
                    }
            ASSERT_EQ(m.fn(a), wantResult) << m.name << " iteration " << iter;
            ASSERT_EQ(got.px, want.px) << m.name << " iteration " << iter;
        }
    }
}

// The refresh copy over what an earlier copy left: rows still holding it,
// rows changed in one pixel (first, middle, last) and rows changed whole all
// come out as a plain copy leaves them, and nothing outside is written.
TEST_P(Buffer16Test, RefreshCopyRestoresEveryChangedRow) {
    Canvas16 src(40, 12);
    for (size_t i = 0; i < src.px.size(); ++i) src.px[i] = static_cast<uint16_t>(i * 13 + 5);
    Canvas16 want(64, 20, 0x1111);
    ASSERT_EQ(Blt16(Args(want, src, 10, 4, kOpaque16)), 1);
    Canvas16 got = want;
    got.px[4 * 64 + 10] ^= 1;             // first pixel of the first row
    got.px[9 * 64 + 30] ^= 0x8000;        // a middle pixel
    got.px[15 * 64 + 49] = 0;             // last pixel of the last row
    std::fill_n(got.px.begin() + 11 * 64 + 10, 40, 0x2222);  // a whole row
    EXPECT_EQ(Blt16Refresh(Args(got, src, 10, 4, kOpaque16)), 1);
    EXPECT_EQ(got.px, want.px);
    // An odd clipped width is refused as by Blt16.
    EXPECT_EQ(Blt16Refresh(Args(got, src, 25, 0, kOpaque16)), 0);
    EXPECT_EQ(got.px, want.px);
}

TEST_P(Buffer16Test, KeyColourIsNotCopied) {
    Canvas16 src(3, 1);
    src.px = {0, 0x1111, 0};
    Canvas16 dst(3, 1, 0x7777);
    EXPECT_EQ(Blt16(Args(dst, src, 0, 0, 0)), 1);
    EXPECT_EQ(dst.px, (std::vector<uint16_t>{0x7777, 0x1111, 0x7777}));
    // Width 1 with a key: only the column where the source is not the key.
    Canvas16 col(1, 3);
    col.px = {0, 0x2222, 0};
    Canvas16 d2(2, 3, 0x7777);
    EXPECT_EQ(Blt16Clip(Args(d2, col, 1, 0, 0)), 1);
    EXPECT_EQ(d2.px, (std::vector<uint16_t>{0x7777, 0x7777, 0x7777, 0x2222, 0x7777, 0x7777}));
}

TEST_P(Buffer16Test, HalfBlendsAndSkipsTheKey) {
    const uint16_t white = Is565() ? 0xFFFF : 0x7FFF;
    Canvas16 src(2, 1);
    src.px = {white, 0x0001};
    Canvas16 dst(2, 1, 0);
    EXPECT_EQ(Blt16Half(Args(dst, src, 0, 0, 0x0001)), 1);
    EXPECT_EQ(dst.At(0, 0), Is565() ? 0x7BEF : 0x3DEF);
    EXPECT_EQ(dst.At(1, 0), 0);  // key pixel skipped
    // Opaque: the source 0x0001 loses its lowest bit to the half mask, the
    // white destination gives its half as above.
    Canvas16 d2(2, 1, white);
    Blt16Half(Args(d2, src, 0, 0, kOpaque16));
    EXPECT_EQ(d2.At(1, 0), Is565() ? 0x7BEF : 0x3DEF);
}

TEST_P(Buffer16Test, SaturatingAddDropsTheLowestBitOfEachChannel) {
    const uint16_t redMax = Is565() ? 0xF800 : 0x7C00, greenMax = Is565() ? 0x07E0 : 0x03E0;
    const uint16_t lowBits = Is565() ? 0x0821 : 0x0421;
    struct Case {
        uint16_t dest, src, want;
    } cases[] = {
        {redMax, redMax, redMax},                // red saturated, no wrap into anything
        {0, lowBits, 0},                          // each channel's lowest bit dropped
        {greenMax, greenMax, greenMax},           // green saturated, red untouched
        {0x001F, 0x001F, 0x001F},                 // blue saturated, green untouched
        {0x0010, 0x0008, 0x0018},                 // a plain sum
        // Blue 30 + 2 saturates; red keeps its maximum less its lowest bit.
        {static_cast<uint16_t>(redMax | 0x001E), 0x0002, static_cast<uint16_t>(Is565() ? 0xF01F : 0x781F)},
    };
    for (const Case& c : cases) {
        Canvas16 src(1, 1, c.src), dst(1, 1, c.dest);
        EXPECT_EQ(Blt16Add(Args(dst, src, 0, 0, 0)), 1);
        EXPECT_EQ(dst.At(0, 0), c.want) << std::hex << c.dest << " + " << c.src;
    }
    // Onto a halved destination: blue 30 >> 1 = 15, masked to 14, + 16 = 30;
    // red 31 less its lowest bit is 30, halved 15, masked to 14.
    Canvas16 src(1, 1, 0x0010), dst(1, 1, static_cast<uint16_t>(redMax | 0x001E));
    EXPECT_EQ(Blt16AddHalfDest(Args(dst, src, 0, 0, 0)), 1);
    EXPECT_EQ(dst.At(0, 0), Is565() ? 0x701E : 0x381E);
    // The adds ignore the key field and clip to the destination.
    Canvas16 big(4, 4, 0x0002), small(2, 2, 0);
    EXPECT_EQ(Blt16Add(Args(small, big, -1, -1, 0x0002)), 1);
    EXPECT_EQ(small.px, (std::vector<uint16_t>(4, 0x0002)));
    EXPECT_EQ(Blt16Add(Args(small, big, 2, 0, 0)), 0);
}

// Each channel on its own: the source less its lowest bit plus the halved
// destination less its lowest bit, saturating at the channel's maximum. Every
// source colour over destinations from black through each channel's maximum
// to white, so that every channel overflows on its own and together.
TEST_P(Buffer16Test, AddOntoTheHalvedDestinationSaturatesEachChannelOnItsOwn) {
    const PixelFormat16& f = GetPixelFormat();
    const struct {
        uint32_t shift, max;
    } channels[] = {{f.redShift, f.redMax}, {f.greenShift, f.greenMax}, {f.blueShift, f.blueMax}};
    const auto want = [&](uint16_t d, uint16_t s) {
        uint32_t out = 0;
        for (const auto& c : channels) {
            const uint32_t dc = ((((d >> c.shift) & c.max) & ~1u) >> 1) & ~1u;
            const uint32_t sc = ((s >> c.shift) & c.max) & ~1u;
            out |= std::min(dc + sc, static_cast<uint32_t>(c.max)) << c.shift;
        }
        return static_cast<uint16_t>(out);
    };
    const uint16_t white = static_cast<uint16_t>(f.redMask | f.greenMask | f.blueMask);
    Canvas16 src(256, 256);
    for (size_t i = 0; i < src.px.size(); ++i) src.px[i] = static_cast<uint16_t>(i) & white;
    for (uint16_t dest : {uint16_t{0}, static_cast<uint16_t>(f.redMask), static_cast<uint16_t>(f.greenMask),
                          static_cast<uint16_t>(f.blueMask), static_cast<uint16_t>(0x4210 & white), white}) {
        Canvas16 dst(256, 256, dest);
        ASSERT_EQ(Blt16AddHalfDest(Args(dst, src, 0, 0, 0)), 1);
        int wrong = 0;
        for (size_t i = 0; i < src.px.size() && wrong < 5; ++i) {
            if (dst.px[i] == want(dest, src.px[i])) continue;
            ++wrong;
            ADD_FAILURE() << std::hex << dest << " + " << src.px[i] << " gave " << dst.px[i] << ", not "
                          << want(dest, src.px[i]);
        }
    }
}

// Drawing through a converted picture gives what the plain blits give, at
// every clip, and follows what changes: the table's content (the same table
// refilled), the rectangle, and source pixels its owner says changed.
TEST_P(Buffer16Test, ConvertedPicturesDrawWhatThePlainBlitsDrawAndFollowTheirChanges) {
    constexpr int W = 48, H = 40, PW = 80, PH = 60;
    std::vector<uint8_t> pic(PW * PH);
    GameSrand(3);
    for (uint8_t& p : pic) p = static_cast<uint8_t>(GameRand());
    std::vector<uint16_t> table(256);
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint16_t>(i * 257 + 1);
    auto args = [&](uint16_t* dest, int x, int y) {
        return BlitArgs{dest, x, y, W, H, PW, PH, pic.data(), 0, 0, PW, table.data(), kBlitOpaque, nullptr};
    };
    ConvertedPicture c;
    auto same = [&](int x, int y) {
        std::vector<uint16_t> want(W * H, 0x5555), got(W * H, 0x5555);
        const int drew = BltIndexed(args(want.data(), x, y));
        EXPECT_EQ(BltIndexedConverted(args(got.data(), x, y), &c), drew) << x << "," << y;
        EXPECT_EQ(got, want) << x << "," << y;
        // Held now: drawn again from what it holds.
        std::fill(got.begin(), got.end(), 0x5555);
        EXPECT_EQ(BltIndexedConverted(args(got.data(), x, y), &c), drew);
        EXPECT_EQ(got, want) << x << "," << y << " again";
    };
    for (int x : {-40, -10, 0, 7, 47, 48}) same(x, -30);
    same(-20, -15);
    // The table refilled in place: converted again.
    for (uint16_t& v : table) v = static_cast<uint16_t>(v ^ 0x0F0F);
    same(-20, -15);
    // Pixels changed under it: shown after a refresh of their part, or a forget.
    pic[static_cast<size_t>(20) * PW + 30] ^= 0xFF;
    ConvertedPictureRefresh(&c, 10, 5, 1, 1);  // (30, 20) of the picture is (10, 5) of the rectangle
    same(-20, -15);
    pic[static_cast<size_t>(21) * PW + 31] ^= 0xFF;
    ConvertedPictureForget(&c);
    same(-20, -15);
    // The level blit: its table at the level (128: the table itself).
    for (int level : {128, 40, 200, 200}) {
        std::vector<uint16_t> want(W * H, 1), got(W * H, 1);
        BlitLevelOpaqueArgs a{want.data(), -5, -7, W, H, PW, PH, pic.data(), 0, 0, PW, level, table.data(), nullptr};
        BltIndexedLevelOpaque(a);
        a.dest = got.data();
        BltIndexedLevelConverted(a, &c);
        EXPECT_EQ(got, want) << "level " << level;
    }
    // Nothing to hold: refused, and the record holds nothing after.
    EXPECT_EQ(ConvertedPictureUpdate(&c, nullptr, PW, W, H, table.data()), -1);
    EXPECT_FALSE(c.valid);
    EXPECT_EQ(ConvertedPictureUpdate(&c, pic.data(), PW, 0, H, table.data()), -1);
}

// With a record of spans, a picture the record already holds is copied only
// there, in both the plain and the level form; one it must convert (new
// colours, another part) is written whole, and its count of conversions says so.
TEST_P(Buffer16Test, AHeldPictureIsCopiedOnlyInTheSpansAndAConversionWholeAndCounted) {
    constexpr int W = 64, H = 8, PW = 80, PH = 10;
    std::vector<uint8_t> pic(PW * PH);
    for (size_t i = 0; i < pic.size(); ++i) pic[i] = static_cast<uint8_t>(i * 7 + 1);
    std::vector<uint16_t> table(256);
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint16_t>(i * 131 + 3);
    RowSpans only;
    only.Reset(W, H);
    only.Add(16, 2, 1, 3);  // columns 16-31 of rows 2-4
    const auto inSpans = [](int x, int y) { return x >= 16 && x < 32 && y >= 2 && y <= 4; };
    struct Form {
        const char* name;
        int level;  // -1: BltIndexedConverted
    };
    for (const Form form : {Form{"plain", -1}, Form{"level", 100}}) {
        SCOPED_TRACE(form.name);
        ConvertedPicture c;
        std::vector<uint16_t> want(W * H, 0);
        auto draw = [&](uint16_t* dest, int sx, const RowSpans* spans) {
            if (form.level < 0)
                return BltIndexedConverted(BlitArgs{dest, 0, 0, W, H, W, H, pic.data(), sx, 0, PW, table.data(),
                                                    kBlitOpaque, nullptr},
                                           &c, spans);
            return BltIndexedLevelConverted(
                BlitLevelOpaqueArgs{dest, 0, 0, W, H, W, H, pic.data(), sx, 0, PW, form.level, table.data(), nullptr},
                &c, spans);
        };
        draw(want.data(), 0, nullptr);
        EXPECT_EQ(c.conversions, 1u);
        std::vector<uint16_t> got(W * H, 1);
        EXPECT_EQ(draw(got.data(), 0, &only), 1);
        EXPECT_EQ(c.conversions, 1u);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(got[y * W + x], inSpans(x, y) ? want[y * W + x] : 1) << x << ", " << y;
        // Another part of the picture: converted, and written whole.
        std::fill(got.begin(), got.end(), 1);
        draw(got.data(), 16, &only);
        EXPECT_EQ(c.conversions, 2u);
        EXPECT_EQ(std::count(got.begin(), got.end(), 1), 0);
    }
}

}  // namespace
