// The menu backdrop: the darkening in both pixel layouts (the two-pixel word
// form against the per-pixel form), saving with a pitch, copying, showing on
// the display surface, and the safe forms when a picture is missing or the
// surface cannot be locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/winmain.h"
#include "engine/display.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"
#include "menu/backdrop.h"
#include "support/pixels.h"

namespace {

class BackdropTest : public PixelLayoutTest {
protected:
    // A pixel from its field values (6-bit green on RGB565).
    uint16_t Pixel(int r, int g, int b) const {
        const PixelFormat16& f = GetPixelFormat();
        return static_cast<uint16_t>((r << f.redShift) | (g << f.greenShift) | (b << f.blueShift));
    }
    static std::vector<uint16_t> Frame(uint16_t colour) { return std::vector<uint16_t>(640 * 480, colour); }
};

TEST_P(BackdropTest, EachFieldIsLoweredByTheLevelAndClampedAtZero) {
    struct Case {
        int n;
        int r, g, b;           // the saved pixel's fields (green in 6 bits on RGB565)
        int er, eg, eb;        // after darkening
    };
    // On RGB565 green falls by 2n and its lowest bit is left out.
    const Case cases565[] = {
        {4, 31, 63, 31, 27, 54, 27},
        {12, 8, 2, 31, 0, 0, 19},
        {0, 5, 33, 7, 5, 32, 7},
        {9, 10, 19, 9, 1, 0, 0},
        {31, 31, 63, 31, 0, 0, 0},
        {32, 31, 63, 31, 0, 0, 0},
    };
    const Case cases555[] = {
        {4, 31, 31, 31, 27, 27, 27},
        {12, 8, 2, 31, 0, 0, 19},
        {0, 5, 17, 7, 5, 17, 7},
        {9, 10, 19, 9, 1, 10, 0},
        {31, 31, 31, 31, 0, 0, 0},
    };
    const Case* cases = Is565() ? cases565 : cases555;
    const size_t count = Is565() ? std::size(cases565) : std::size(cases555);
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.n);
        std::vector<uint16_t> frame = Frame(Pixel(c.r, c.g, c.b));
        SaveBackdrop(frame.data(), 640, 480);
        AllocBackdrop();
        DarkenBackdrop(c.n);
        ASSERT_NE(MenuDarkBackdrop(), nullptr);
        EXPECT_EQ(MenuDarkBackdrop()[0], Pixel(c.er, c.eg, c.eb));
        EXPECT_EQ(MenuDarkBackdrop()[640 * 480 - 1], Pixel(c.er, c.eg, c.eb));
        EXPECT_EQ(DarkenPixel16(Pixel(c.r, c.g, c.b), c.n), Pixel(c.er, c.eg, c.eb));
    }
}

TEST_P(BackdropTest, TheTwoPixelsPerWordFormEqualsThePerPixelForm) {
    // Every 16-bit value, paired with its neighbours both ways round.
    std::vector<uint16_t> src(65536 + 1);
    for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint16_t>(i * 40503u);
    std::vector<uint16_t> dst(src.size());
    for (int n : {0, 1, 3, 4, 8, 12, 16, 31, 32, 50, -2}) {
        DarkenPixels16(dst.data(), src.data(), static_cast<int32_t>(src.size()), n);  // odd count: last alone
        for (size_t i = 0; i < src.size(); ++i) ASSERT_EQ(dst[i], DarkenPixel16(src[i], n)) << n << " " << src[i];
        DarkenPixels16(dst.data(), src.data() + 1, static_cast<int32_t>(src.size() - 1), n);
        for (size_t i = 0; i + 1 < src.size(); ++i) ASSERT_EQ(dst[i], DarkenPixel16(src[i + 1], n)) << n;
    }
    // A negative level lowers nothing beyond the green bit.
    EXPECT_EQ(DarkenPixel16(Pixel(3, 4, 5), -7), Pixel(3, 4, 5));
}

TEST_P(BackdropTest, NothingIsDrawnUnlessBothPicturesExist) {
    std::vector<uint16_t> frame = Frame(Pixel(20, 20, 20));
    DarkenBackdrop(4);  // neither
    EXPECT_EQ(MenuDarkBackdrop(), nullptr);
    AllocBackdrop();    // no saved screen
    DarkenBackdrop(4);
    EXPECT_EQ(MenuDarkBackdrop()[100], 0);
    FreeBackdrop();
    SaveBackdrop(frame.data(), 640, 480);  // no backdrop
    DarkenBackdrop(4);
    EXPECT_EQ(MenuDarkBackdrop(), nullptr);
    FreeBackdrop();
    EXPECT_EQ(MenuSavedScreen(), nullptr);
    FreeBackdrop();  // harmless twice
}

TEST_P(BackdropTest, SavingAndCopyingFollowThePitchInPixels) {
    constexpr int kPitch = 700;
    std::vector<uint16_t> frame(kPitch * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < kPitch; ++x) frame[y * kPitch + x] = static_cast<uint16_t>(x < 640 ? y * 640 + x : 0xFFFF);
    SaveBackdrop(frame.data(), kPitch, 12345);  // the height is not used
    ASSERT_NE(MenuSavedScreen(), nullptr);
    for (int y : {0, 1, 479})
        for (int x : {0, 639}) EXPECT_EQ(MenuSavedScreen()[y * 640 + x], static_cast<uint16_t>(y * 640 + x));
    AllocBackdrop();
    DarkenBackdrop(0);
    std::vector<uint16_t> out(kPitch * 480, 0x1111);
    CopyBackdrop(out.data(), kPitch);
    EXPECT_EQ(out[5 * kPitch + 7], DarkenPixel16(static_cast<uint16_t>(5 * 640 + 7), 0));
    EXPECT_EQ(out[479 * kPitch + 639], DarkenPixel16(static_cast<uint16_t>(479 * 640 + 639), 0));
    EXPECT_EQ(out[5 * kPitch + 640], 0x1111);  // beyond the 640 columns: untouched
    // A source or destination narrower than the picture is refused.
    std::vector<uint16_t> narrow(320 * 480, 0x2222);
    CopyBackdrop(narrow.data(), 320);
    EXPECT_EQ(narrow[0], 0x2222);
    SaveBackdrop(narrow.data(), 320, 480);
    EXPECT_EQ(MenuSavedScreen()[0], 0);
}

// The copy around covered rectangles against a pixel-by-pixel reference:
// pixels inside one of the first 32 rectangles keep what the destination
// held, all others get the backdrop, whatever the destination held there
// (the backdrop itself in some rows, another colour in others).
TEST_P(BackdropTest, CopyAroundRectanglesLeavesExactlyTheCoveredPixels) {
    std::vector<uint16_t> saved(640 * 480);
    for (size_t i = 0; i < saved.size(); ++i) saved[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    SaveBackdrop(saved.data(), 640, 480);
    AllocBackdrop();
    DarkenBackdrop(0);
    const uint16_t* backdrop = MenuDarkBackdrop();
    std::vector<ClipRect> many;
    for (int i = 0; i < 40; ++i) many.push_back({16 * i, 10 * i, 16 * i + 10, 10 * i + 30});
    const std::vector<std::vector<ClipRect>> cases = {
        {},
        {{16, 64, 176, 256}, {184, 64, 400, 176}, {408, 64, 624, 176}, {16, 408, 624, 472}},  // side by side
        {{100, 100, 300, 300}, {200, 150, 400, 200}, {250, 120, 260, 400}},                  // overlapping
        {{-20, -10, 30, 40}, {600, 450, 700, 520}, {0, 0, 640, 1}},                          // past the edges
        {{50, 50, 50, 90}, {70, 90, 120, 60}, {0, 500, 640, 600}},                           // empty or off
        {{0, 0, 640, 480}},                                                                  // everything
        many,                                                                                // past 32
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        const std::vector<ClipRect>& rects = cases[c];
        std::vector<uint16_t> out(640 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) out[y * 640 + x] = y % 3 == 0 ? backdrop[y * 640 + x] : 0x5A5A;
        const std::vector<uint16_t> before = out;
        CopyBackdropAround(out.data(), 640, rects.data(), static_cast<int>(rects.size()));
        const size_t used = std::min<size_t>(rects.size(), 32);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                bool inside = false;
                for (size_t i = 0; i < used; ++i)
                    inside = inside || (x >= rects[i].left && x < rects[i].right && y >= rects[i].top && y < rects[i].bottom);
                const size_t at = static_cast<size_t>(y) * 640 + x;
                ASSERT_EQ(out[at], inside ? before[at] : backdrop[at]) << x << "," << y;
            }
    }
}

TEST_P(BackdropTest, ShowingCopiesIntoTheSurfaceAndDoesNothingWhenTheLockFails) {
    MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    std::vector<uint16_t> frame = Frame(Pixel(10, 10, 10));
    SaveBackdrop(frame.data(), 640, 480);
    AllocBackdrop();
    DarkenBackdrop(2);
    auto surfacePixel = [](int x, int y) {
        PlatSurfaceDesc d{};
        EXPECT_EQ(LockSurface(BackSurface, &d), PLAT_OK);
        const uint16_t p = static_cast<const uint16_t*>(d.pixels)[y * (d.pitchBytes / 2) + x];
        UnlockSurface(BackSurface);
        return p;
    };
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, kSurfaceRetryLimit, PLAT_ERR_BUSY);
    ShowBackdrop(BackSurface);
    EXPECT_NE(surfacePixel(3, 4), DarkenPixel16(Pixel(10, 10, 10), 2));
    ShowBackdrop(BackSurface);
    EXPECT_EQ(surfacePixel(3, 4), DarkenPixel16(Pixel(10, 10, 10), 2));
    EXPECT_EQ(surfacePixel(639, 479), DarkenPixel16(Pixel(10, 10, 10), 2));
}

INSTANTIATE_TEST_SUITE_P(Layouts, BackdropTest, testing::Values(565, 555), PixelLayoutName);

}  // namespace
