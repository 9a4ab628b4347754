/*
 * Checks the hit regions that map the pointer to numbered screen rectangles, the pointer's
 * direction and distance from a fixed point, cursor warping, the cursor shape table and the
 * drawing of the animated pointer image. Regions sit on pages. In pointer mode KeyPoll copies the
 * cursor into a pointer state that GetClickedRegion and GetClickedDirection answer from, so each
 * test sets the mouse and polls before it asks. Each shape holds frame rectangles, a hot spot and
 * a delay. DrawCursorImage draws the selected shape's current frame from the loaded sheet at the
 * live cursor and advances its animation. PointerImageTest builds a small sheet in a pack file so
 * that each drawn frame can be told by its colour.
 */
#include "engine/hitregion.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/bitmap.h"
#include "engine/input.h"
#include "engine/platform/platform.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/pac_writer.h"

namespace {

class HitRegionTest : public GameTest {
protected:
    // Pointer mode lets KeyPoll update the pointer state; clearing keys and regions leaves nothing
    // from earlier tests.
    void SetUp() override {
        GameTest::SetUp();
        InputMode = INPUT_MODE_POINTER;
        KeyClear();
        ClearHitRegions();
    }
    // Puts the pointer at (x, y) with the buttons and runs the frame's poll.
    static void PointerAt(int x, int y, int left = 0, int right = 0) {
        // SetMouse moves only the headless system mouse; the pointer state takes it at the KeyPoll
        // that follows.
        PlatHeadless::SetMouse(x, y, left, right);
        KeyPoll();
    }
    // Reads the system cursor, not the pointer state, so a warp shows before the next poll.
    static PlatMouse SystemCursor() {
        PlatMouse m{};
        PlatGetMouse(&m);
        return m;
    }
};

// The fixed point is (320, 272) and y grows downward; 0 is south, and the sectors run clockwise
// through west (2), north (4) and east (6).
TEST_F(HitRegionTest, DirectionSectorsAndDistanceFromTheFixedPoint) {
    struct Case {
        int x, y, direction;
    };
    const Case cases[] = {
        {320, 272, 6},  // the fixed point itself
        {319, 272, 6},  // dx = -1: -1 / 2 truncates to 0, so east still holds
        {318, 272, 2},  // dx = -2: west
        {330, 282, 7},  // dx = dy = 10
        {330, 292, 0},  // dy = 2 dx: on the slope-2 boundary, south
        {330, 291, 7},
        {320, 300, 0}, {300, 292, 1}, {300, 272, 2}, {300, 252, 3},
        {320, 250, 4}, {340, 252, 5}, {340, 272, 6}, {340, 292, 7},
    };
    for (const Case& c : cases) {
        PointerAt(c.x, c.y);
        const int dx = c.x - 320, dy = c.y - 272;
        EXPECT_EQ(GetClickedDirection(-1), c.direction) << c.x << "," << c.y;
        // The squared distance from the fixed point, e.g. (330, 282) gives 10 * 10 + 10 * 10 =
        // 200.
        EXPECT_EQ(GetCursorDistSq(), dx * dx + dy * dy) << c.x << "," << c.y;
        int16_t x = 0, y = 0;
        GetCursorPosition(&x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// A rectangle is stored only when x and y are not negative and x + w is at most 639 and y + h at
// most 479.
TEST_F(HitRegionTest, RectanglesMustEndBeforeTheLastColumnAndRow) {
    struct Case {
        int16_t x, y, w, h;
        bool stored;
    };
    const Case cases[] = {
        {600, 10, 40, 10, false},  // x + w = 640
        {600, 10, 39, 10, true},   // x + w = 639
        {10, 470, 10, 10, false},  // y + h = 480
        {10, 469, 10, 10, true},
        {-1, 10, 10, 10, false},
        {10, -1, 10, 10, false},
    };
    // Each case gets its own region number so results cannot mix.
    int region = 0;
    for (const Case& c : cases) {
        // Known contents first, so a refused rectangle shows as these values kept.
        SetHitRegion(0, region, 1, 2, 3, 4, 1);  // previous contents
        SetHitRegion(0, region, c.x, c.y, c.w, c.h, 1);
        const HitRegion* r = GetHitRegion(0, region);
        ASSERT_NE(r, nullptr);
        if (c.stored) {
            EXPECT_EQ(r->x, c.x) << region;
            EXPECT_EQ(r->width, c.w) << region;
        } else {
            // A refused rectangle keeps what the region held.
            EXPECT_EQ(r->x, 1) << region;
            EXPECT_EQ(r->height, 4) << region;
        }
        ++region;
    }
}

// Among overlapping in-use regions the lowest number wins; right and bottom edges are exclusive,
// so region 5 covers x 100 to 149.
TEST_F(HitRegionTest, HoverUsesTheCurrentPageTheLowestRegionAndHalfOpenEdges) {
    SetHitRegion(0, 5, 100, 100, 50, 20, 1);
    SetHitRegion(0, 9, 100, 100, 80, 20, 1);  // overlaps region 5
    SetHitRegion(0, 2, 100, 100, 80, 20, 0);  // not in use
    SetHitRegion(1, 0, 0, 0, 600, 400, 1);    // another page

    PointerAt(120, 110);
    EXPECT_EQ(GetClickedRegion(-1), 5);
    PointerAt(149, 119);  // last column and row of region 5
    EXPECT_EQ(GetClickedRegion(-1), 5);
    PointerAt(150, 110);  // x + width: only region 9 holds it
    EXPECT_EQ(GetClickedRegion(-1), 9);
    PointerAt(120, 120);  // y + height: outside both
    EXPECT_EQ(GetClickedRegion(-1), -1);

    // Page 1's region 0 covers (120, 120) only while page 1 is current; after ClearHitPage(1) it
    // no longer hits.
    SetHitPage(1);
    PointerAt(120, 120);
    EXPECT_EQ(GetClickedRegion(-1), 0);
    ClearHitPage(1);
    PointerAt(120, 120);
    EXPECT_EQ(GetClickedRegion(-1), -1);
}

TEST_F(HitRegionTest, ClicksCountOnlyOnTheScreen) {
    // Region 3 covers x 600 to 637 and y 400 to 469, so (620, 450) lies inside.
    SetHitRegion(0, 3, 600, 400, 38, 70, 1);
    PointerAt(620, 450, 1);
    // A left press on the poll gives the click state, and the pointer lies within 640 by 480.
    EXPECT_EQ(IsMouseEventOnScreen(MOUSE_LEFT_CLICKED), 1);
    EXPECT_EQ(GetClickedRegion(MOUSE_LEFT_CLICKED), 3);
    EXPECT_EQ(GetClickedRegion(MOUSE_RIGHT_CLICKED), -1);
    // From (320, 272) the offset is (300, 178); dy is below 2 * dx, so the sector is south-east,
    // 7.
    EXPECT_EQ(GetClickedDirection(MOUSE_LEFT_HELD), 7);

    struct Case {
        int x, y, onScreen;
    };
    // On screen means x from 0 to 639 and y from 0 to 479.
    const Case cases[] = {{639, 479, 1}, {640, 100, 0}, {100, 480, 0}, {-1, 100, 0}, {100, -1, 0}};
    for (const Case& c : cases) {
        PointerAt(c.x, c.y, 1);
        EXPECT_EQ(IsMouseEventOnScreen(MOUSE_LEFT_HELD), c.onScreen) << c.x << "," << c.y;
        if (!c.onScreen) {
            // Off the screen, region and direction both answer -1 even with the button held.
            EXPECT_EQ(GetClickedRegion(MOUSE_LEFT_HELD), -1);
            EXPECT_EQ(GetClickedDirection(MOUSE_LEFT_HELD), -1);
        }
    }
}

TEST_F(HitRegionTest, WarpsMoveTheCursorAndThePointerStateFollowsAtTheNextPoll) {
    // Region 4 at (101, 51), 7 by 5: its centre by integer halves is (101 + 3, 51 + 2) = (104,
    // 53).
    SetHitRegion(0, 4, 101, 51, 7, 5, 1);
    PointerAt(10, 10);
    EXPECT_EQ(GetClickedRegion(-1), -1);

    WarpCursorToRegion(4);
    EXPECT_EQ(SystemCursor().x, 104);  // 101 + 7 / 2
    EXPECT_EQ(SystemCursor().y, 53);   // 51 + 5 / 2
    EXPECT_EQ(GetClickedRegion(-1), -1) << "the pointer state changes only at the poll";
    // The poll copies the warped cursor into the pointer state, so region 4 now hits.
    KeyPoll();
    EXPECT_EQ(GetClickedRegion(-1), 4);

    struct Case {
        void (*warp)(int);
        int x, y;
    };
    // Left gives x 101, right x + w - 1 = 107 and bottom y + h - 1 = 55, each keeping the centre
    // on the other axis.
    const Case cases[] = {
        {WarpCursorToRegionLeft, 101, 53},
        {WarpCursorToRegionRight, 107, 53},
        {WarpCursorToRegionBottom, 101, 55},
    };
    for (const Case& c : cases) {
        c.warp(4);
        EXPECT_EQ(SystemCursor().x, c.x);
        EXPECT_EQ(SystemCursor().y, c.y);
    }
    // The offset counts from the region's top-left corner: (101 - 3, 51 + 20) = (98, 71).
    WarpCursorToRegionOffset(4, -3, 20);
    EXPECT_EQ(SystemCursor().x, 98);
    EXPECT_EQ(SystemCursor().y, 71);

    // Regions that are negative, out of range, unused or on another page: no move.
    WarpCursor(5, 6);
    SetHitRegion(1, 7, 200, 200, 10, 10, 1);
    // -1 is negative, 64 past the last region, 5 unused and 7 on page 1 while page 0 is current.
    for (int region : {-1, 64, 5, 7}) {
        WarpCursorToRegion(region);
        EXPECT_EQ(SystemCursor().x, 5) << region;
        EXPECT_EQ(SystemCursor().y, 6) << region;
    }
}

TEST_F(HitRegionTest, OutOfRangePagesAndRegionsAreIgnored) {
    // Pages run 0 to 47 and regions 0 to 63; 48, 64 and -1 are refused.
    SetHitRegion(48, 0, 10, 10, 10, 10, 1);
    SetHitRegion(0, 64, 10, 10, 10, 10, 1);
    SetHitRegion(-1, 0, 10, 10, 10, 10, 1);
    EXPECT_EQ(GetHitRegion(48, 0), nullptr);
    EXPECT_EQ(GetHitRegion(0, 64), nullptr);
    // Page 3 is taken; 48 and -1 leave it at 3.
    SetHitPage(3);
    SetHitPage(48);
    SetHitPage(-1);
    EXPECT_EQ(GetPointerState().page, 3);
    ClearHitPage(48);  // must not touch anything
    PointerAt(15, 15);
    EXPECT_EQ(GetClickedRegion(-1), -1);
}

TEST_F(HitRegionTest, ClearHitRegionsZeroesThePointerStateAndEveryPage) {
    // The highest page and region, made current and hovered so the clear has something to zero in
    // each part.
    SetHitRegion(47, 63, 10, 10, 10, 10, 1);
    SetHitPage(47);
    PointerAt(15, 15);
    EXPECT_EQ(GetClickedRegion(-1), 63);
    ClearHitRegions();
    const PointerState& p = GetPointerState();
    EXPECT_EQ(p.page, 0);
    EXPECT_EQ(p.hovered, 0);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.distSq, 0);
    EXPECT_EQ(GetHitRegion(47, 63)->inUse, 0);
}

TEST_F(HitRegionTest, RegionsFollowThePointerOnlyInPointerMode) {
    SetHitRegion(0, 1, 0, 0, 100, 100, 1);
    // With InputMode 0 the poll leaves the pointer state alone; back in pointer mode one poll
    // picks up the cursor.
    InputMode = 0;
    PointerAt(50, 50);
    EXPECT_EQ(GetPointerState().x, 0);
    InputMode = INPUT_MODE_POINTER;
    KeyPoll();
    EXPECT_EQ(GetClickedRegion(-1), 1);
}

// --- cursor shapes ------------------------------------------------------------

CursorFrame Frame(int k) { return CursorFrame{24 * k, 0, 24, 24}; }

TEST_F(HitRegionTest, DefineCursorShapeRefusesBadCountsAndShapesInUse) {
    // The arguments are shape, hot spot x and y, frame count, rectangles and delay; count 0 and 9
    // are refused, as are shapes 32 and -1.
    const CursorFrame frames[8] = {Frame(0), Frame(1), Frame(2), Frame(3), Frame(4), Frame(5), Frame(6), Frame(7)};
    DefineCursorShape(0, 1, 2, 0, frames, 2);
    DefineCursorShape(1, 1, 2, 9, frames, 2);
    DefineCursorShape(32, 1, 2, 4, frames, 2);
    DefineCursorShape(-1, 1, 2, 4, frames, 2);
    EXPECT_EQ(GetCursorShape(0)->inUse, 0);
    EXPECT_EQ(GetCursorShape(1)->inUse, 0);
    EXPECT_EQ(GetCursorShape(32), nullptr);

    DefineCursorShape(3, 12, 23, 6, frames, 4);
    const CursorShape* s = GetCursorShape(3);
    EXPECT_EQ(s->inUse, 1);
    EXPECT_EQ(s->hotX, 12);
    EXPECT_EQ(s->hotY, 23);
    EXPECT_EQ(s->frameCount, 6);
    EXPECT_EQ(s->frames[5].x, 120);
    // Only the counted rectangles are copied; the rest stay zero.
    EXPECT_EQ(s->frames[6].x, 0) << "only the count rectangles are stored";
    EXPECT_EQ(s->delay, 4);

    // A shape in use is left as it is, frame count included.
    DefineCursorShape(3, 0, 0, 2, frames + 1, 9);
    EXPECT_EQ(s->frameCount, 6);
    EXPECT_EQ(s->hotX, 12);
    EXPECT_EQ(s->frames[0].x, 0);
    EXPECT_EQ(s->delay, 4);
}

TEST_F(HitRegionTest, ClearAndSelectCursorShapes) {
    const CursorFrame frames[2] = {Frame(0), Frame(1)};
    DefineCursorShape(2, 4, 4, 2, frames, 3);
    DefineCursorShape(5, 4, 4, 2, frames, 3);
    // Selection returns 1 only for an in-use shape in range and keeps the last good choice.
    EXPECT_EQ(SelectCursorShape(5), 1);
    EXPECT_EQ(SelectCursorShape(6), 0);
    EXPECT_EQ(SelectCursorShape(32), 0);
    EXPECT_EQ(SelectCursorShape(-1), 0);
    EXPECT_EQ(GetSelectedCursorShape(), 5);

    // Clearing one shape zeroes its flag, hot spot and count, but keeps rectangles and delay; -1
    // drops only the in-use flag of every shape.
    ClearCursorShape(2);
    const CursorShape* s = GetCursorShape(2);
    EXPECT_EQ(s->inUse, 0);
    EXPECT_EQ(s->hotX, 0);
    EXPECT_EQ(s->frameCount, 0);
    EXPECT_EQ(s->frames[1].x, 24) << "rectangles stay";
    EXPECT_EQ(s->delay, 3) << "delay stays";
    EXPECT_EQ(SelectCursorShape(2), 0);

    ClearCursorShape(32);  // out of range: nothing
    EXPECT_EQ(GetCursorShape(5)->inUse, 1);
    ClearCursorShape(-1);  // all
    EXPECT_EQ(GetCursorShape(5)->inUse, 0);
    EXPECT_EQ(GetCursorShape(5)->frameCount, 2) << "clearing all only drops the in-use flags";
}

}  // namespace

// --- the pointer image --------------------------------------------------------

namespace {

// A 24x4 sheet of six 4x4 frames; frame k is filled with index k + 1, except
// its top-left pixel, which is index 0 (transparent).
class PointerImageTest : public HitRegionTest {
protected:
    void SetUp() override {
        HitRegionTest::SetUp();
        // Seven palette colours: index 0 for transparency and indices 1 to 6 for the six frames.
        BmpPicture pic = BmpMakePicture(24, 4, {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                                {255, 255, 0}, {0, 255, 255}, {255, 0, 255}});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 24; ++x) pic.pixels[y * 24 + x] = (x % 4 == 0 && y == 0) ? 0 : x / 4 + 1;
        ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"point.bmp", BmpBuild(pic)}}));
        // Loads the same picture into colours_ so drawn pixels can be compared with its palette.
        ASSERT_EQ(LoadBmpFromPac("grpdata.pac", "point.bmp", &colours_), 1);
        surface_ = PlatCreateSurface(640, 480);
        ASSERT_NE(surface_, 0u);
        for (int k = 0; k < 6; ++k) frames_[k] = CursorFrame{4 * k, 0, 4, 4};
    }
    void TearDown() override {
        FreeImage(&colours_);
        PlatReleaseSurface(surface_);
        HitRegionTest::TearDown();
    }
    uint16_t Pixel(int x, int y) {
        PlatSurfaceDesc d{};
        if (PlatSurfaceLock(surface_, &d) != PLAT_OK) return 0xFFFF;
        // pitchBytes / 2 turns the row pitch into 16-bit pixels; 0xFFFF stands for a failed lock.
        uint16_t v = static_cast<const uint16_t*>(d.pixels)[y * (d.pitchBytes / 2) + x];
        PlatSurfaceUnlock(surface_);
        return v;
    }
    // Fills with 0, so undrawn and transparent pixels both read 0.
    void Clear() { PlatSurfaceFill(surface_, 0, 0, 640, 480, 0); }
    // The frame drawn last, told by the colour at (x, y); -1 when none.
    int FrameAt(int x, int y) {
        const uint16_t v = Pixel(x, y);
        for (int k = 0; k < 6; ++k)
            if (v == colours_.colours[k + 1]) return k;
        return -1;
    }
    // Shape 0 with hot spot (1, 1) and all six frames.
    void DefineAndSelect(int delay) {
        DefineCursorShape(0, 1, 1, 6, frames_, delay);
        ASSERT_EQ(SelectCursorShape(0), 1);
    }

    ImageRecord colours_{};
    PlatSurface surface_ = 0;
    CursorFrame frames_[6];
};

TEST_F(PointerImageTest, EachFrameShowsForDelayDrawsAndTheAnimationWraps) {
    ASSERT_EQ(LoadCursorImage("grpdata.pac", "point.bmp"), 1);
    DefineAndSelect(4);
    PlatHeadless::SetMouse(100, 100, 0, 0);
    // With delay 4 each frame lasts four draws, so 24 draws show frames 0 to 5 once and leave
    // index and counter back at 0.
    for (int draw = 0; draw < 24; ++draw) {
        Clear();
        DrawCursorImage(surface_);
        // The hot spot (1, 1) lies on the cursor: the frame starts at (99, 99).
        EXPECT_EQ(FrameAt(100, 100), draw / 4) << "draw " << draw;
        EXPECT_EQ(Pixel(99, 99), 0) << "index 0 is transparent";
        EXPECT_EQ(FrameAt(102, 102), draw / 4);
        // The frame spans 99 to 102, so (103, 103) lies just past it.
        EXPECT_EQ(Pixel(103, 103), 0);
    }
    EXPECT_EQ(GetCursorShape(0)->frameIndex, 0);
    EXPECT_EQ(GetCursorShape(0)->delayCounter, 0);
}

TEST_F(PointerImageTest, TheCursorIsReadAfreshAndTheClipHolds) {
    ASSERT_EQ(LoadCursorImage("grpdata.pac", "point.bmp"), 1);
    DefineAndSelect(1);
    InputMode = 0;  // no poll: the stored position is stale, the drawing must not care
    // The clip's right and bottom are exclusive: the frame at 99 to 102 loses columns and rows 101
    // and 102.
    SetCursorClip(0, 0, 101, 101);
    PlatHeadless::SetMouse(100, 100, 0, 0);
    DrawCursorImage(surface_);
    EXPECT_EQ(FrameAt(100, 100), 0);
    EXPECT_EQ(Pixel(101, 100), 0) << "right of the clip";
    EXPECT_EQ(Pixel(100, 101), 0) << "below the clip";

    // A clip larger than the surface and a cursor at its corner stay inside it.
    SetCursorClip(-50, -50, 5000, 5000);
    // Delay 1 advances one frame per draw; the first of these draws, frame 1 at (639, 479), puts
    // its top-left at (638, 478), and the later draws land elsewhere, so that pixel still shows
    // frame 1.
    for (auto [x, y] : {std::pair{639, 479}, std::pair{0, 0}, std::pair{-2, -2}, std::pair{700, 10}}) {
        PlatHeadless::SetMouse(x, y, 0, 0);
        DrawCursorImage(surface_);
    }
    EXPECT_EQ(FrameAt(639, 479), 1);
}

TEST_F(PointerImageTest, FramesOutsideTheSheetAreCutToIt) {
    ASSERT_EQ(LoadCursorImage("grpdata.pac", "point.bmp"), 1);
    // (20, 0, 8, 8) overlaps the sheet only in its last 4 by 4 band, frame 5; (-2, -2, 4, 4) keeps
    // only the sheet's 2 by 2 corner, drawn offset by two.
    const CursorFrame frames[2] = {{20, 0, 8, 8}, {-2, -2, 4, 4}};
    DefineCursorShape(4, 0, 0, 2, frames, 1);
    ASSERT_EQ(SelectCursorShape(4), 1);
    PlatHeadless::SetMouse(200, 200, 0, 0);
    DrawCursorImage(surface_);  // 4x4 of the 8x8 lie on the sheet
    EXPECT_EQ(FrameAt(201, 201), 5);
    EXPECT_EQ(Pixel(204, 201), 0);
    EXPECT_EQ(Pixel(201, 204), 0);
    Clear();
    DrawCursorImage(surface_);  // starts left of and above the sheet: its 2x2 corner at (202, 202)
    EXPECT_EQ(Pixel(201, 201), 0);
    EXPECT_EQ(FrameAt(203, 203), 0);
}

TEST_F(PointerImageTest, NothingIsDrawnOrAdvancedWithoutShowShapeOrSheet) {
    DefineAndSelect(1);
    PlatHeadless::SetMouse(100, 100, 0, 0);
    // Without a sheet nothing is drawn; a failed load returns 0, leaves no sheet and does not
    // advance the frame index.
    DrawCursorImage(surface_);  // no sheet yet
    EXPECT_EQ(LoadCursorImage("grpdata.pac", "missing.bmp"), 0);
    DrawCursorImage(surface_);
    EXPECT_EQ(FrameAt(100, 100), -1);
    EXPECT_EQ(GetCursorShape(0)->frameIndex, 0);

    ASSERT_EQ(LoadCursorImage("grpdata.pac", "point.bmp"), 1);
    // Hidden, or with the selected shape cleared, nothing is drawn and the frame index stays.
    ShowCursorImage(0);
    DrawCursorImage(surface_);
    EXPECT_EQ(FrameAt(100, 100), -1);
    ShowCursorImage(1);
    ClearCursorShape(0);
    DrawCursorImage(surface_);
    EXPECT_EQ(FrameAt(100, 100), -1);
    EXPECT_EQ(GetCursorShape(0)->frameIndex, 0);

    // Freeing the sheet stops drawing even for a newly defined and selected shape.
    FreeCursorImage();
    DefineAndSelect(1);
    DrawCursorImage(surface_);
    EXPECT_EQ(FrameAt(100, 100), -1);
}

TEST_F(PointerImageTest, ARedefinedShapeWithFewerFramesStartsOver) {
    ASSERT_EQ(LoadCursorImage("grpdata.pac", "point.bmp"), 1);
    DefineAndSelect(1);
    PlatHeadless::SetMouse(100, 100, 0, 0);
    for (int i = 0; i < 5; ++i) DrawCursorImage(surface_);
    ASSERT_EQ(GetCursorShape(0)->frameIndex, 5);
    ClearCursorShape(0);
    DefineCursorShape(0, 1, 1, 2, frames_ + 2, 1);  // frames 2 and 3 only
    ASSERT_EQ(SelectCursorShape(0), 1);
    Clear();
    DrawCursorImage(surface_);
    // The first draw shows the new shape's first rectangle, frames_[2], though the old index was
    // 5.
    EXPECT_EQ(FrameAt(100, 100), 2);
    Clear();
    DrawCursorImage(surface_);
    EXPECT_EQ(FrameAt(100, 100), 3);
}

}  // namespace
