// The scroll panel: easing, steps and pages, the row requests, the thumb
// drag with its snap, the bar's parts and pieces, the visible slice with its
// fading rows (RGB565 and RGB555), and set-ups that leave the panel off.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/buffer16.h"
#include "engine/input.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"
#include "game/scroll_panel.h"
#include "game/ui.h"
#include "game/wave_overlay.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/pac_writer.h"

namespace {

// The screens' panel: 10 rows of 24 pixels in a 32-wide picture, shown
// through a 32x96 window at (100, 100); the bar sits at (132, 84) with its
// track from y 100 to 196.
constexpr int kX = 100, kY = 100, kW = 32, kH = 96, kRow = 24, kRows = 10;
constexpr int kBarX = kX + kW, kTrackTop = kY;

class ScrollTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InputMode = INPUT_MODE_POINTER;
        content_.assign(static_cast<size_t>(kW) * kRow * kRows, 1);
    }
    void Setup(int rows = kRows, int mode = SCROLL_MODE_EASED, int speed = 6, int withBar = 1) {
        content_.assign(static_cast<size_t>(kW) * kRow * rows, 1);
        ScrollPanelSetup(0, content_.data(), kX, kY, kW, kH, kW, kRow * rows, kRow, mode, speed, SCROLL_DRAW_FADE16,
                         content_.data(), withBar);
    }
    // One frame: the pointer and buttons, the key poll, the panel update.
    void Frame(int x = 0, int y = 0, int left = 0) {
        PlatHeadless::SetMouse(x, y, left, 0);
        KeyPoll();
        ScrollPanelUpdate();
    }
    // Frames until the panel stands still (at most 100).
    void Settle(int x = 0, int y = 0, int left = 0) {
        for (int i = 0; i < 100 && ScrollPanelPending(0) != 0; ++i) Frame(x, y, left);
    }
    const ScrollPanel& P() { return *ScrollPanelGet(0); }
    std::vector<uint16_t> content_;
};

TEST_F(ScrollTest, EasedAndConstantMovesOneRow) {
    struct Case {
        int mode, speed;
        std::vector<int> offsets;
    };
    const Case cases[] = {
        {SCROLL_MODE_EASED, 6, {8, 16, 20, 22, 23, 24, 24}},
        {SCROLL_MODE_CONSTANT, 6, {6, 12, 18, 24, 24}},
        {SCROLL_MODE_CONSTANT, 10, {10, 20, 24, 24}},
    };
    for (const Case& c : cases) {
        ScrollPanelReset();
        Setup(kRows, c.mode, c.speed, 0);
        ASSERT_EQ(ScrollPanelStepDown(0), 1);
        EXPECT_EQ(ScrollPanelPending(0), 24);
        std::vector<int> seen;
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            Frame();
            seen.push_back(P().offset);
        }
        EXPECT_EQ(seen, c.offsets) << c.mode << "/" << c.speed;
        EXPECT_EQ(ScrollPanelTopRow(0), 1);
        EXPECT_EQ(P().cursorRow, 1);
    }
    // A long way moves a row height at a time while more than 24 remain.
    ScrollPanelReset();
    Setup(kRows, SCROLL_MODE_EASED, 6, 0);
    for (int i = 0; i < 3; ++i) ScrollPanelStepDown(0);
    Frame();
    EXPECT_EQ(P().offset, 24);
    Frame();
    EXPECT_EQ(P().offset, 48);
    Frame();
    EXPECT_EQ(P().offset, 56);
}

TEST_F(ScrollTest, StepsStopAtBothEnds) {
    Setup();
    EXPECT_EQ(ScrollPanelAtTop(0), 1);
    EXPECT_EQ(ScrollPanelStepUp(0), 0);
    int steps = 0;
    while (ScrollPanelStepDown(0)) ++steps;
    EXPECT_EQ(steps, (kRows * kRow - kH) / kRow);  // 6 rows to the bottom
    Settle();
    EXPECT_EQ(ScrollPanelAtBottom(0), 1);
    EXPECT_EQ(P().offset, kRows * kRow - kH);
    EXPECT_EQ(ScrollPanelStepUp(0), 1);
    ScrollPanelOff(0);
    EXPECT_EQ(ScrollPanelStepUp(0), 0);
    EXPECT_EQ(ScrollPanelScrollable(0), 0);
}

TEST_F(ScrollTest, HeldPageDownPagesAtEachRestAndStopsAtTheLastPage) {
    // (96 / 2) / 24 = 2 rows a page; the last page starts at
    // (rows x 24 - 96) / 24. With 9 and 11 rows the last page is short.
    struct Case {
        int rows;
        std::vector<int> firstRows;
    };
    const Case cases[] = {{10, {2, 4, 6}}, {9, {2, 4, 5}}, {11, {2, 4, 6, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows");
        ScrollPanelReset();
        Setup(c.rows);
        PlatHeadless::SetKey(KeyTable[KEY_PAGE_DOWN], 1);
        std::vector<int> firstRows;
        for (int i = 0; i < 60; ++i) {
            const int before = P().firstRow;
            Frame();
            if (P().firstRow != before) firstRows.push_back(P().firstRow);
        }
        const int last = c.firstRows.back();
        EXPECT_EQ(firstRows, c.firstRows);
        EXPECT_EQ(P().offset, last * kRow);
        EXPECT_EQ(P().target, last * kRow);
        EXPECT_EQ(P().cursorRow, last);
        EXPECT_EQ(ScrollPanelAtBottom(0), 1);
        PlatHeadless::SetKey(KeyTable[KEY_PAGE_DOWN], 0);

        PlatHeadless::SetKey(KeyTable[KEY_PAGE_UP], 1);
        for (int i = 0; i < 60; ++i) Frame();
        EXPECT_EQ(P().firstRow, 0);
        EXPECT_EQ(P().offset, 0);
        PlatHeadless::SetKey(KeyTable[KEY_PAGE_UP], 0);
    }
}

TEST_F(ScrollTest, RowRequestsWaitForRestAndAreDroppedAtTheEnds) {
    Setup();
    ScrollPanelRowUp(0);
    Frame();
    EXPECT_EQ(P().rowUpRequest, 0);  // dropped at the top
    EXPECT_EQ(P().target, 0);

    ScrollPanelRowDown(0);
    Frame();
    EXPECT_EQ(P().target, 24);
    EXPECT_EQ(P().part, SCROLL_PART_DOWN);
    ScrollPanelRowDown(0);
    Frame();  // moving: nothing selected, the request waits
    EXPECT_EQ(P().part, SCROLL_PART_NONE);
    EXPECT_EQ(P().rowDownRequest, 1);
    EXPECT_EQ(P().target, 24);
    Settle();
    Frame();
    EXPECT_EQ(P().target, 48);
}

TEST_F(ScrollTest, DragFollowsThePointerAndSnapsInItsDirection) {
    Setup();
    // Thumb: top 0, length 96 * 96 / 240 = 38, at y 100-138.
    EXPECT_EQ(P().thumbLength, 38);
    Frame(kBarX + 4, 110, 1);
    ASSERT_EQ(ScrollPanelDragging(0), 1);
    EXPECT_EQ(P().grabOffset, 10);
    Frame(kBarX + 4, 130, 1);
    EXPECT_EQ(P().offset, 240 * 20 / 96);  // 50, at once
    EXPECT_EQ(P().target, 50);
    Frame(kBarX + 4, 130, 0);  // released below the grab: the next row boundary down
    EXPECT_EQ(ScrollPanelDragging(0), 0);
    EXPECT_EQ(P().target, 72);
    EXPECT_EQ(ScrollPanelTopRow(0), 3);
    Settle();

    // Thumb now at 100 + 72 * 96 / 240 = 128; grab it at 130, let go at 120.
    Frame(kBarX + 4, 130, 1);
    ASSERT_EQ(ScrollPanelDragging(0), 1);
    Frame(kBarX + 4, 120, 0);
    EXPECT_EQ(P().offset, 240 * 18 / 96);  // 45
    EXPECT_EQ(P().target, 24);             // the boundary at or above
    EXPECT_EQ(ScrollPanelTopRow(0), 1);
    Settle();

    // Far down: the thumb stops at the track's end and the snap at 240 - 96.
    Frame(kBarX + 4, 115, 1);
    Frame(kBarX + 4, 400, 1);
    EXPECT_EQ(P().offset, 240 * (196 - 38 - 100) / 96);
    Frame(kBarX + 4, 400, 0);
    EXPECT_EQ(P().target, 144);
    EXPECT_EQ(ScrollPanelTopRow(0), 6);
}

TEST_F(ScrollTest, PointerPicksPartsAndButtonsAct) {
    Setup();
    struct Case {
        int x, y, part;
    };
    // At the top: the up arrow and an empty track above are not parts.
    const Case atTop[] = {
        {kBarX + 4, 84, SCROLL_PART_NONE},              // up arrow
        {kBarX + 4, 100, SCROLL_PART_THUMB},            // thumb's top edge
        {kBarX + 24, 138, SCROLL_PART_THUMB},           // the rectangle's far corner (ends included)
        {kBarX + 4, 150, SCROLL_PART_TRACK_BELOW},
        {kBarX - 2, 196, SCROLL_PART_DOWN},             // down arrow, 2 pixels wider
        {kBarX + 26, 213, SCROLL_PART_DOWN},
        {kBarX + 27, 213, SCROLL_PART_NONE},
        {kX + 4, 150, SCROLL_PART_NONE},                // the list itself
    };
    for (const Case& c : atTop) {
        Frame(c.x, c.y, 0);
        EXPECT_EQ(P().part, c.part) << c.x << "," << c.y;
    }
    // A press on the track below pages once; holding it does not page again.
    Frame(kBarX + 4, 180, 1);
    EXPECT_EQ(P().target, 48);
    Settle(kBarX + 4, 180, 1);
    EXPECT_EQ(P().target, 48);
    // Holding the down arrow repeats a row each time the panel comes to rest
    // (a one-row move takes six frames).
    Frame(kBarX + 4, 200, 1);
    EXPECT_EQ(P().target, 72);
    for (int i = 0; i < 5; ++i) Frame(kBarX + 4, 200, 1);
    EXPECT_EQ(P().target, 72);
    Frame(kBarX + 4, 200, 1);
    EXPECT_EQ(P().offset, 72);
    EXPECT_EQ(P().target, 96);
}

TEST_F(ScrollTest, ContentNoTallerThanTheWindowTakesNoInput) {
    content_.assign(kW * 96, 1);
    ScrollPanelSetup(0, content_.data(), kX, kY, kW, kH, kW, 96, kRow, 1, 6, 2, content_.data(), 1);
    Frame(kBarX + 4, 110, 1);
    EXPECT_EQ(P().part, SCROLL_PART_NONE);
    EXPECT_EQ(ScrollPanelDragging(0), 0);
    ScrollPanelRowDown(0);
    Frame();
    EXPECT_EQ(P().target, 0);
}

TEST_F(ScrollTest, DegenerateSetupsStayOff) {
    struct Case {
        const char* what;
        int contentHeight, rowHeight, h;
    };
    const Case cases[] = {{"row height 0", 240, 0, 96}, {"content height 0", 0, 24, 96},
                          {"negative row height", 240, -24, 96}, {"window height 0", 240, 24, 0}};
    std::vector<uint16_t> dst(640 * 480, 0);
    for (const Case& c : cases) {
        ScrollPanelSetup(0, content_.data(), kX, kY, kW, kH, kW, 240, kRow, 1, 6, 2, content_.data(), 1);
        ScrollPanelSetup(0, content_.data(), kX, kY, kW, c.h, kW, c.contentHeight, c.rowHeight, 1, 6, 2,
                         content_.data(), 1);
        EXPECT_EQ(P().active, 0) << c.what;
        EXPECT_EQ(P().barShown, 0) << c.what;
        Frame(kBarX + 4, 110, 1);
        EXPECT_EQ(ScrollPanelStepDown(0), 0) << c.what;
        ScrollPanelDraw(dst.data(), 640, 480);
        ScrollPanelWaveDraw(dst.data(), 640, 480, 0, 0);
        EXPECT_EQ(std::count(dst.begin(), dst.end(), 0), 640 * 480) << c.what;
    }
    // A list shorter than one row: no thumb to divide by.
    ScrollPanelSetup(0, content_.data(), kX, kY, kW, 8, kW, 16, kRow, 1, 6, 2, content_.data(), 1);
    EXPECT_EQ(P().rows, 0);
    Frame(kBarX + 4, 100, 1);
    ScrollPanelDraw(dst.data(), 640, 480);
    EXPECT_EQ(P().thumbLength, 0);
}

// ---- Pixels -------------------------------------------------------------------

class ScrollPixelTest : public ScrollTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        SetPixelFormatLayout(GetParam());
    }
    uint16_t White() const {
        const PixelFormat16& f = GetPixelFormat();
        return static_cast<uint16_t>(f.redMask | f.greenMask | f.blueMask);
    }
    // The bar picture: 48x64, pixel (column c, row r) of index 1 + r + 64 * c
    // (c 0 highlighted, 1 normal), each index its own colour.
    void LoadBar() {
        std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
        for (int i = 1; i < 129; ++i)
            pal[i] = BmpRgb{static_cast<uint8_t>((i & 31) * 8), static_cast<uint8_t>((i >> 5) * 32), 8};
        BmpPicture bar = BmpMakePicture(48, 64, pal);
        for (int r = 0; r < 64; ++r)
            for (int x = 0; x < 48; ++x) bar.pixels[r * 48 + x] = static_cast<uint8_t>(1 + r + 64 * (x / 24));
        ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"scrbar.bmp", BmpBuild(bar)}}));
        UiLoad();
        const uint16_t* colours = UiScrollBarImage()->colours;
        ASSERT_NE(colours, nullptr);
        for (int i = 1; i < 129; ++i) pieces_[colours[i]] = {(i - 1) / 64, (i - 1) % 64};
    }
    // (column, row) of the bar picture shown at screen (x, y); (-1, -1) for none.
    std::pair<int, int> PieceAt(const std::vector<uint16_t>& dst, int x, int y) {
        auto it = pieces_.find(dst[y * 640 + x]);
        return it == pieces_.end() ? std::make_pair(-1, -1) : it->second;
    }
    std::map<uint16_t, std::pair<int, int>> pieces_;
};

TEST_P(ScrollPixelTest, BarPiecesAtTheTop) {
    LoadBar();
    Setup();
    std::vector<uint16_t> dst(640 * 480, 0);
    ScrollBarDraw(dst.data(), 640, 480, 0);
    // Thumb 100-137 (38 rows), the track below 138-195, no up arrow.
    const std::vector<std::pair<int, int>> want = {
        {84, -1},  {99, -1},  {100, 48}, {101, 49}, {102, 50}, {135, 50}, {136, 62},
        {137, 63}, {138, 45}, {193, 45}, {194, 46}, {195, 47}, {196, 16}, {211, 31},
    };
    for (const auto& [y, row] : want) {
        const auto got = PieceAt(dst, kBarX, y);
        EXPECT_EQ(got.second, row) << "y " << y;
        if (row >= 0) {
            EXPECT_EQ(got.first, 1) << "y " << y;  // the normal column
        }
    }
    EXPECT_EQ(dst[84 * 640 + kBarX + 24], 0);  // 24 wide

    // The pointer on the down arrow highlights it.
    Frame(kBarX + 4, 200, 0);
    std::fill(dst.begin(), dst.end(), 0);
    ScrollBarDraw(dst.data(), 640, 480, 0);
    EXPECT_EQ(PieceAt(dst, kBarX, 196), std::make_pair(0, 16));
    EXPECT_EQ(PieceAt(dst, kBarX, 100), std::make_pair(1, 48));
}

TEST_P(ScrollPixelTest, TrackAboveAndTheThumbWhenItIsTiny) {
    LoadBar();
    // 96 rows: thumb length 96 * 96 / 2304 = 4, the smallest drawn.
    Setup(96);
    for (int i = 0; i < 10; ++i) ScrollPanelStepDown(0);
    Settle();
    ScrollBarLayout(0);
    EXPECT_EQ(P().thumbTop, 240 * 96 / 2304);  // 10
    std::vector<uint16_t> dst(640 * 480, 0);
    ScrollBarDraw(dst.data(), 640, 480, 0);
    const std::vector<std::pair<int, int>> want = {
        {84, 0}, {100, 32}, {101, 33}, {102, 34}, {109, 34}, {110, 48}, {111, 49}, {112, 62}, {113, 63}, {114, 45},
    };
    for (const auto& [y, row] : want) EXPECT_EQ(PieceAt(dst, kBarX, y).second, row) << "y " << y;

    // 97 rows: length 3, not drawn, yet the rectangle still takes the pointer.
    ScrollPanelReset();
    Setup(97);
    EXPECT_EQ(P().thumbLength, 3);
    std::fill(dst.begin(), dst.end(), 0);
    ScrollBarDraw(dst.data(), 640, 480, 0);
    for (int y = 100; y < 103; ++y) EXPECT_EQ(PieceAt(dst, kBarX, y).second, -1) << y;
    Frame(kBarX + 4, 101, 1);
    EXPECT_EQ(ScrollPanelDragging(0), 1);
}

struct FadeCase {
    int drawMode;
    int distance;  // 1 = adjacent to the slice
    bool below;
    uint16_t src565, bg565, want565;
    uint16_t src555, bg555, want555;
};

TEST_P(ScrollPixelTest, FadingRowsSubtractWithMasksAndClampAtZero) {
    const FadeCase cases[] = {
        // Sixteenths: d sixteenths off the source, the rest off the background.
        {2, 1, false, 0xFFFF, 0x0000, 0xF79E, 0x7FFF, 0x0000, 0x7BDE},
        {2, 8, true, 0xFFFF, 0x0000, 0x840F, 0x7FFF, 0x0000, 0x420F},
        {2, 15, false, 0xFFFF, 0x0000, 0x1081, 0x7FFF, 0x0000, 0x0841},
        {2, 15, true, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF, 0x7FFF, 0x7FFF},
        // A dim source: every channel below what comes off it ends at 0, not wrapped.
        {2, 2, true, 0x0841, 0xFFFF, 0x18E3, 0x0421, 0x7FFF, 0x0C63},
        // Eighths.
        {1, 4, false, 0xFFFF, 0x0000, 0x840F, 0x7FFF, 0x0000, 0x420F},
        // Their amounts leave a little of both full channels: kept at full.
        {1, 1, true, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF, 0x7FFF, 0x7FFF},
    };
    for (const FadeCase& c : cases) {
        const bool is565 = GetParam() == 565;
        const uint16_t src = is565 ? c.src565 : c.src555, bg = is565 ? c.bg565 : c.bg555,
                       want = is565 ? c.want565 : c.want555;
        ScrollPanelReset();
        content_.assign(static_cast<size_t>(kW) * 240, src);
        content_[0] = 0;  // colour 0 is never drawn
        for (int r = 0; r < 240; ++r) content_[r * kW] = 0;
        ScrollPanelSetup(0, content_.data(), kX, kY, kW, kH, kW, 240, kRow, 1, 6, c.drawMode, nullptr, 0);
        ScrollPanelStepDown(0);
        Settle();  // offset 24: rows exist on both sides
        std::vector<uint16_t> dst(640 * 480, bg);
        ScrollPanelDraw(dst.data(), 640, 480);
        const int y = c.below ? kY + kH + c.distance - 1 : kY - c.distance;
        EXPECT_EQ(dst[y * 640 + kX + 1], want) << "mode " << c.drawMode << " d " << c.distance << " below " << c.below;
        EXPECT_EQ(dst[y * 640 + kX], bg);
        // The slice itself is copied as it is.
        EXPECT_EQ(dst[kY * 640 + kX + 1], src);
        EXPECT_EQ(dst[(kY + kH - 1) * 640 + kX + 1], src);
        // Nothing beyond the fading rows.
        const int rowsEachSide = c.drawMode == 2 ? 15 : 7;
        EXPECT_EQ(dst[(kY - rowsEachSide - 1) * 640 + kX + 1], bg);
        EXPECT_EQ(dst[(kY + kH + rowsEachSide) * 640 + kX + 1], bg);
    }
}

TEST_P(ScrollPixelTest, FadingRowsOnlyWhereContentRowsExist) {
    content_.assign(static_cast<size_t>(kW) * 240, White());
    ScrollPanelSetup(0, content_.data(), kX, kY, kW, kH, kW, 240, kRow, 1, 6, 2, nullptr, 0);
    std::vector<uint16_t> dst(640 * 480, 0);
    ScrollPanelDraw(dst.data(), 640, 480);  // offset 0: nothing above
    EXPECT_EQ(dst[(kY - 1) * 640 + kX], 0);
    EXPECT_NE(dst[(kY + kH) * 640 + kX], 0);

    // At the bottom nothing below; a 4-pixel-tall window over 10 content rows
    // fades only the 6 rows that exist below it.
    for (int i = 0; i < 6; ++i) ScrollPanelStepDown(0);
    Settle();
    std::fill(dst.begin(), dst.end(), 0);
    ScrollPanelDraw(dst.data(), 640, 480);
    EXPECT_EQ(dst[(kY + kH) * 640 + kX], 0);
    EXPECT_NE(dst[(kY - 1) * 640 + kX], 0);

    ScrollPanelReset();
    content_.assign(static_cast<size_t>(kW) * 10, White());
    ScrollPanelSetup(0, content_.data(), kX, kY, kW, 4, kW, 10, 2, 1, 6, 2, nullptr, 0);
    std::fill(dst.begin(), dst.end(), 0);
    ScrollPanelDraw(dst.data(), 640, 480);
    for (int d = 1; d <= 6; ++d) EXPECT_NE(dst[(kY + 4 + d - 1) * 640 + kX], 0) << d;
    EXPECT_EQ(dst[(kY + 4 + 6) * 640 + kX], 0);

    // Panels near the screen's edges are cut to it.
    ScrollPanelReset();
    content_.assign(static_cast<size_t>(kW) * 240, White());
    ScrollPanelSetup(0, content_.data(), 620, 2, kW, kH, kW, 240, kRow, 1, 6, 2, content_.data(), 1);
    ScrollPanelStepDown(0);
    Settle();
    std::vector<uint16_t> small(640 * 120, 0);
    ScrollPanelDraw(small.data(), 640, 120);
    ScrollPanelWaveDraw(small.data(), 640, 120, 0, 4);
    EXPECT_EQ(small[2 * 640 + 639], White());

    // Past the left edge the fading rows start at column 0.
    ScrollPanelReset();
    ScrollPanelSetup(0, content_.data(), -10, 40, kW, kH, kW, 240, kRow, 1, 6, 2, nullptr, 0);
    ScrollPanelStepDown(0);
    Settle();
    std::fill(small.begin(), small.end(), 0);
    ScrollPanelDraw(small.data(), 640, 120);
    EXPECT_NE(small[39 * 640], 0);
    EXPECT_EQ(small[39 * 640 + kW - 10], 0);
}

TEST_P(ScrollPixelTest, WaveDrawMarksTheRowThenDrawsItAgain) {
    content_.assign(static_cast<size_t>(kW) * 240, 0);
    for (int x = 0; x < kW; ++x) content_[(2 * kRow + 5) * kW + x] = White();  // one line in row 2
    ScrollPanelSetup(0, content_.data(), kX, kY, kW, kH, kW, 240, kRow, 1, 6, 2, content_.data(), 1);
    ScrollPanelStepDown(0);
    Settle();  // first row 1: row 2 shows at y 124
    std::vector<uint16_t> dst(640 * 480, static_cast<uint16_t>(0x0001 | (White() & ~HalfMask16())));
    ScrollPanelWaveDraw(dst.data(), 640, 480, 0, 2);
    const WaveOverlayState* w = WaveGetState();
    EXPECT_EQ(w->enabled, 1);
    EXPECT_EQ(w->y, kY + kRow);
    EXPECT_EQ(w->height, kRow);
    EXPECT_EQ(w->width, kW);
    EXPECT_EQ(dst[(kY + kRow + 5) * 640 + kX], White());  // the row's own pixels over the wave
    EXPECT_EQ(dst[(kY + kRow) * 640 + kX], 0);            // the wave's add dropped the low bits
    EXPECT_NE(dst[(kY + kRow - 1) * 640 + kX], 0);        // outside the row: untouched
    // Rows outside the content draw nothing.
    ScrollPanelWaveDraw(dst.data(), 640, 480, 0, 10);
    ScrollPanelWaveDraw(dst.data(), 640, 480, 0, -1);
    EXPECT_EQ(WaveGetState()->y, kY + kRow);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScrollPixelTest, testing::Values(565, 555),
                         [](const testing::TestParamInfo<int>& i) { return "RGB" + std::to_string(i.param); });

}  // namespace
