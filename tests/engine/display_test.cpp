#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/blit.h"
#include "engine/display.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/row_spans.h"
#include "app/winmain.h"
#include "engine/pixel_format.h"
#include "support/frame_check.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/pac_writer.h"

namespace {

class DisplayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
        ASSERT_NE(MainWindow, 0u);
    }
    // A white 4x4 pointer, its hot spot at its top-left corner, shown over
    // the frames.
    void ShowPointer() {
        BmpPicture pic = BmpMakePicture(4, 4, {{0, 0, 0}, {255, 255, 255}});
        for (uint8_t& p : pic.pixels) p = 1;
        ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"point.bmp", BmpBuild(pic)}}));
        ASSERT_EQ(LoadCursorImage("grpdata.pac", "point.bmp"), 1);
        const CursorFrame shape{0, 0, 4, 4};
        DefineCursorShape(0, 0, 0, 1, &shape, 1);
        ASSERT_EQ(SelectCursorShape(0), 1);
        ShowCursorImage(1);
        SetCursorClip(0, 0, 640, 480);
        InputMode = INPUT_MODE_POINTER;
    }
    uint16_t Pixel(PlatSurface surface, int x, int y) {
        PlatSurfaceDesc desc;
        EXPECT_EQ(LockSurface(surface, &desc), PLAT_OK);
        uint16_t v = static_cast<uint16_t*>(desc.pixels)[y * (desc.pitchBytes / 2) + x];
        UnlockSurface(surface);
        return v;
    }
};

TEST_F(DisplayTest, DetectsTheChannelLayoutOfTheBackSurface) {
    struct {
        int layout;
        PixelFormat16 expected;
    } cases[] = {
        {565, {31, 63, 31, 3, 2, 3, 0, 5, 11, 0xF800, 0x07E0, 0x001F}},
        {555, {31, 31, 31, 3, 3, 3, 0, 5, 10, 0x7C00, 0x03E0, 0x001F}},
    };
    for (const auto& c : cases) {
        SetPixelFormatLayout(c.layout == 565 ? 555 : 565);  // start from the other one
        PlatHeadless::SetPixelLayout(c.layout);
        ASSERT_EQ(InitDisplay(MainWindow), 1);
        const PixelFormat16& f = GetPixelFormat();
        const PixelFormat16& e = c.expected;
        const int got[12] = {f.blueMax,   f.greenMax,   f.redMax,   f.blueReduce, f.greenReduce, f.redReduce,
                             f.blueShift, f.greenShift, f.redShift, f.redMask,    f.greenMask,   f.blueMask};
        const int want[12] = {e.blueMax,   e.greenMax,   e.redMax,   e.blueReduce, e.greenReduce, e.redReduce,
                              e.blueShift, e.greenShift, e.redShift, e.redMask,    e.greenMask,   e.blueMask};
        for (int i = 0; i < 12; ++i) EXPECT_EQ(got[i], want[i]) << c.layout << " field " << i;
        EXPECT_EQ(MakeColor16(255, 255, 255), e.redMask | e.greenMask | e.blueMask) << c.layout;
        ReleaseDisplay();
    }
}

TEST_F(DisplayTest, ZeroMaskIsRefusedAndKeepsTheLayout) {
    SetPixelFormatLayout(555);
    EXPECT_EQ(SetPixelFormatFromMasks(0, 0x03E0, 0x001F), 0);
    EXPECT_EQ(GetPixelFormat().redMask, 0x7C00);
    // With another screen depth nothing is detected.
    ScreenDepth = 8;
    EXPECT_EQ(DetectPixelFormat(0), 1);
    ScreenDepth = 16;
    EXPECT_EQ(DetectPixelFormat(0), 0);
}

TEST_F(DisplayTest, FullScreenStartsWithBothBuffersBlack) {
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    EXPECT_NE(PrimarySurface, 0u);
    EXPECT_NE(BackSurface, 0u);
    EXPECT_NE(ScratchSurface, 0u);
    EXPECT_EQ(PlatHeadless::DisplayFullScreen(), 1);
    EXPECT_EQ(PlatHeadless::PresentCount(), 1);
    EXPECT_EQ(PlatHeadless::MessageBoxCount(), 0);
    ReleaseDisplay();
    EXPECT_EQ(PrimarySurface | BackSurface | ScratchSurface, 0u);
    EXPECT_EQ(PlatHeadless::DisplayFullScreen(), -1);
    ReleaseDisplay();  // nothing left: a no-op
}

TEST_F(DisplayTest, WindowedStartAndItsFallBack) {
    FullScreenMode = 0;
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    EXPECT_EQ(PlatHeadless::DisplayFullScreen(), 0);
    EXPECT_EQ(PlatHeadless::WindowedStyle(), 1);
    EXPECT_EQ(PlatHeadless::PresentCount(), 0);

    // A desktop of another depth: the information box, then full screen.
    PlatHeadless::SetDesktopDepth(32);
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    EXPECT_EQ(FullScreenMode, 1);
    EXPECT_EQ(DesktopDepth, 32);
    EXPECT_EQ(PlatHeadless::DisplayFullScreen(), 1);
    ASSERT_EQ(PlatHeadless::MessageBoxCount(), 1);
    EXPECT_STREQ(PlatHeadless::MessageBoxText(0), "無法執行重疊視窗模式\n改採用全螢幕模式執行");
    EXPECT_STREQ(PlatHeadless::MessageBoxCaption(0), "情報");
}

TEST_F(DisplayTest, FailedSetUpLeavesNothing) {
    PlatHeadless::FailNext(PlatHeadless::Op::DisplayOpen, 1, PLAT_ERR_GENERIC);
    EXPECT_EQ(InitDisplay(MainWindow), 0);
    EXPECT_EQ(PrimarySurface | BackSurface | ScratchSurface, 0u);
    EXPECT_EQ(InitDisplay(0), 0);
}

TEST_F(DisplayTest, LockRetryRule) {
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    PlatSurfaceDesc desc;
    // A lost surface is restored and the next attempt succeeds.
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 1, PLAT_ERR_SURFACELOST);
    EXPECT_EQ(LockSurface(BackSurface, &desc), PLAT_OK);
    EXPECT_NE(desc.pixels, nullptr);
    EXPECT_EQ(desc.height, 480);
    EXPECT_EQ(UnlockSurface(BackSurface), PLAT_OK);
    // A restore that fails ends the lock with its result.
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 1, PLAT_ERR_SURFACELOST);
    PlatHeadless::FailNext(PlatHeadless::Op::Restore, 1, PLAT_ERR_GENERIC);
    EXPECT_EQ(LockSurface(BackSurface, &desc), PLAT_ERR_GENERIC);
    // Other errors are retried, but only up to the bound.
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, kSurfaceRetryLimit - 1, PLAT_ERR_BUSY);
    EXPECT_EQ(LockSurface(BackSurface, &desc), PLAT_OK);
    UnlockSurface(BackSurface);
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, kSurfaceRetryLimit, PLAT_ERR_BUSY);
    EXPECT_EQ(LockSurface(BackSurface, &desc), PLAT_ERR_BUSY);
    EXPECT_EQ(desc.pixels, nullptr);
}

TEST_F(DisplayTest, PresentInFullScreenAndWindowed) {
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    const int before = PlatHeadless::PresentCount();
    PlatHeadless::FailNext(PlatHeadless::Op::Present, 1, PLAT_ERR_WASSTILLDRAWING);
    EXPECT_EQ(PresentFrame(MainWindow, BackSurface), PLAT_ERR_WASSTILLDRAWING);
    EXPECT_EQ(PlatHeadless::PresentCount(), before);
    PlatHeadless::FailNext(PlatHeadless::Op::Present, 1, PLAT_ERR_SURFACELOST);
    EXPECT_EQ(PresentFrame(MainWindow, BackSurface), PLAT_OK);
    EXPECT_EQ(PlatHeadless::PresentCount(), before + 1);

    FullScreenMode = 0;
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    const int windowed = PlatHeadless::PresentCount();
    // The windowed copy retries a busy device.
    PlatHeadless::FailNext(PlatHeadless::Op::Present, 2, PLAT_ERR_WASSTILLDRAWING);
    EXPECT_EQ(PresentFrame(MainWindow, BackSurface), PLAT_OK);
    EXPECT_EQ(PlatHeadless::PresentCount(), windowed + 1);
}

TEST_F(DisplayTest, FillIsClippedToTheSurface) {
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    const uint16_t white = MakeColor16(255, 255, 255);
    EXPECT_EQ(FillSurfaceRect(ScratchSurface, -10, -10, 20, 20, 255, 255, 255), PLAT_OK);
    EXPECT_EQ(Pixel(ScratchSurface, 0, 0), white);
    EXPECT_EQ(Pixel(ScratchSurface, 9, 9), white);
    EXPECT_EQ(Pixel(ScratchSurface, 10, 0), 0);
    EXPECT_EQ(Pixel(ScratchSurface, 0, 10), 0);
    EXPECT_EQ(FillSurfaceRect(ScratchSurface, 635, 475, 100, 100, 255, 0, 0), PLAT_OK);
    EXPECT_EQ(Pixel(ScratchSurface, 639, 479), MakeColor16(255, 0, 0));
    EXPECT_EQ(Pixel(ScratchSurface, 634, 479), 0);
    // Entirely outside: nothing happens.
    EXPECT_EQ(FillSurfaceRect(ScratchSurface, 640, 0, 10, 10, 255, 0, 0), PLAT_OK);
    EXPECT_EQ(FillSurfaceRect(ScratchSurface, 0, 0, -5, 10, 255, 0, 0), PLAT_OK);
    EXPECT_EQ(Pixel(ScratchSurface, 0, 0), white);
}

TEST_F(DisplayTest, OffscreenSurfacesAreTrackedUpToTheTable) {
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    int made = 1;  // ScratchSurface
    while (CreateOffscreenSurface(8, 8, SURFACE_CAPS_SYSTEM_MEMORY) != 0) ++made;
    EXPECT_EQ(made, kMaxOffscreenSurfaces);
    ReleaseDisplay();
    // Everything was released: the table has room again.
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    EXPECT_NE(CreateOffscreenSurface(8, 8, 0), 0u);
    EXPECT_EQ(CreateOffscreenSurface(0, 8, 0), 0u);
}

TEST_F(DisplayTest, ModeFrameIsCopiedAndShown) {
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    InputMode = 0;  // no pointer over the frame
    std::vector<uint16_t> frame(640 * 480);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint16_t>(i * 7);
    const int before = PlatHeadless::PresentCount();
    EXPECT_EQ(PresentModeFrame(frame.data()), PLAT_OK);
    EXPECT_EQ(PlatHeadless::PresentCount(), before + 1);
    EXPECT_EQ(std::memcmp(PlatHeadless::LastFrame(), frame.data(), frame.size() * 2), 0);

    // A lock that keeps failing skips the frame: nothing unlocked or shown.
    std::vector<uint16_t> other(640 * 480, 0x1234);
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, kSurfaceRetryLimit, PLAT_ERR_GENERIC);
    EXPECT_NE(PresentModeFrame(other.data()), PLAT_OK);
    EXPECT_EQ(PlatHeadless::PresentCount(), before + 1);
    EXPECT_EQ(PlatHeadless::LastFrame()[0], frame[0]);
}

// The present copies only the rows written since the last one: every way of
// writing the back surface must count its rows, and a frame that was not
// shown must not lose them.
TEST_F(DisplayTest, EachPresentShowsEveryRowWrittenSinceTheLast) {
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    InputMode = 0;
    const auto back = [] {
        PlatSurfaceDesc desc;
        EXPECT_EQ(LockSurfaceRows(BackSurface, &desc, 0, -1), PLAT_OK);  // read only
        const auto* p = static_cast<const uint16_t*>(desc.pixels);
        std::vector<uint16_t> v(p, p + 640 * 480);
        UnlockSurface(BackSurface);
        return v;
    };
    const auto shownIsBack = [&](const char* step) {
        EXPECT_EQ(std::memcmp(PlatHeadless::LastFrame(), back().data(), 640 * 480 * 2), 0) << step;
    };
    std::vector<uint16_t> frame(640 * 480);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint16_t>(i * 7);
    ASSERT_EQ(PresentModeFrame(frame.data()), PLAT_OK);
    shownIsBack("first frame");

    // A frame that differs in two rows far apart.
    frame[100 * 640 + 3] = 0xFFFF;
    frame[300 * 640 + 639] = 0x0001;
    ASSERT_EQ(PresentModeFrame(frame.data()), PLAT_OK);
    shownIsBack("two rows");

    // A whole lock that writes the first and last rows.
    PlatSurfaceDesc desc;
    ASSERT_EQ(LockSurface(BackSurface, &desc), PLAT_OK);
    static_cast<uint16_t*>(desc.pixels)[0] = 0x5555;
    static_cast<uint16_t*>(desc.pixels)[479 * 640 + 639] = 0x6666;
    UnlockSurface(BackSurface);
    ASSERT_EQ(PresentFrame(MainWindow, BackSurface), PLAT_OK);
    shownIsBack("whole lock");

    // A fill, and an indexed picture drawn on the surface (the pointer's way).
    ASSERT_EQ(FillSurfaceRect(BackSurface, 10, 200, 30, 11, 255, 0, 0), PLAT_OK);
    std::vector<uint8_t> picture(8 * 8, 1);
    uint16_t colours[256] = {};
    colours[1] = 0xABCD;
    ASSERT_EQ(BltSurfaceImage(BackSurface, 600, 470, 8, 8, picture.data(), 0, 0, 8, colours, kBlitOpaque, nullptr), 1);
    ASSERT_EQ(PresentFrame(MainWindow, BackSurface), PLAT_OK);
    shownIsBack("fill and picture");

    // A frame whose present fails: its rows are shown by the next present.
    frame[50 * 640] = 0x7777;
    ASSERT_EQ(CopyFrameToBackSurface(frame.data(), 640, 480), PLAT_OK);
    PlatHeadless::FailNext(PlatHeadless::Op::Present, kSurfaceRetryLimit, PLAT_ERR_GENERIC);
    EXPECT_NE(PresentFrame(MainWindow, BackSurface), PLAT_OK);
    EXPECT_NE(PlatHeadless::LastFrame()[50 * 640], 0x7777);
    ASSERT_EQ(PresentFrame(MainWindow, BackSurface), PLAT_OK);
    shownIsBack("after a failed present");

    // The display made again: its new surfaces are shown whole.
    ReleaseDisplay();
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    ASSERT_EQ(PresentFrame(MainWindow, BackSurface), PLAT_OK);
    shownIsBack("new display");
}

// A frame copied with a record of what it wrote since its last copy: only
// those parts are compared, and the record is trusted only while nothing but
// the pointer has written the back surface since that copy.
TEST_F(DisplayTest, ACopyWithARecordComparesOnlyItUnlessTheBackSurfaceWasWritten) {
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    InputMode = 0;
    const auto backPixel = [](int x, int y) {
        PlatSurfaceDesc desc;
        EXPECT_EQ(LockSurfaceRows(BackSurface, &desc, 0, -1), PLAT_OK);
        const uint16_t v = static_cast<const uint16_t*>(desc.pixels)[y * (desc.pitchBytes / 2) + x];
        UnlockSurface(BackSurface);
        return v;
    };
    std::vector<uint16_t> frame(640 * 480, 0x0101);
    RowSpans written;
    written.Reset(640, 480);
    ASSERT_EQ(PresentModeFrame(frame.data(), &written), PLAT_OK);  // no copy before: whole
    EXPECT_EQ(PlatHeadless::LastFrame()[5 * 640 + 5], 0x0101);

    // Written inside the record: copied and shown. Outside it (a caller that
    // broke its word): left alone, which is what the record saves, and what
    // the check mode reports, naming the row.
    FrameCheckCaught caught;
    frame[200 * 640 + 40] = 0x2222;
    frame[10 * 640 + 600] = 0x3333;
    written.Add(32, 200, 16, 1);
    ASSERT_EQ(PresentModeFrame(frame.data(), &written), PLAT_OK);
    EXPECT_EQ(PlatHeadless::LastFrame()[200 * 640 + 40], 0x2222);
    EXPECT_EQ(PlatHeadless::LastFrame()[10 * 640 + 600], 0x0101);
    ASSERT_EQ(caught.Messages().size(), 1u);
    EXPECT_NE(caught.Messages()[0].find("the copy to the back surface"), std::string::npos) << caught.Messages()[0];
    EXPECT_NE(caught.Messages()[0].find("row 10 "), std::string::npos) << caught.Messages()[0];
    frame[10 * 640 + 600] = 0x0101;

    // Each way the back surface can be written since (a lock only to read it
    // too) drops the record for one copy.
    struct Case {
        const char* name;
        void (*write)();
    } cases[] = {
        {"a lock", [] {
             PlatSurfaceDesc desc;
             ASSERT_EQ(LockSurface(BackSurface, &desc), PLAT_OK);
             static_cast<uint16_t*>(desc.pixels)[300 * 640 + 300] = 0x4444;
             UnlockSurface(BackSurface);
         }},
        {"a fill", [] { ASSERT_EQ(FillSurfaceRect(BackSurface, 300, 300, 1, 1, 255, 0, 0), PLAT_OK); }},
        {"a restore", [] { ASSERT_EQ(RestoreSurfaces(), PLAT_OK); }},
    };
    written.Reset(640, 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame[300 * 640 + 300] = 0x5555;  // not in the record
        c.write();
        ASSERT_EQ(PresentModeFrame(frame.data(), &written), PLAT_OK);
        EXPECT_EQ(backPixel(300, 300), 0x5555);
        EXPECT_EQ(PlatHeadless::LastFrame()[300 * 640 + 300], 0x5555);
        frame[300 * 640 + 300] = 0x0101;
        ASSERT_EQ(PresentModeFrame(frame.data(), nullptr), PLAT_OK);
    }

    // Another buffer, or a copy whose lock failed, is copied whole next time.
    std::vector<uint16_t> other(frame);
    other[400 * 640] = 0x6666;
    ASSERT_EQ(PresentModeFrame(other.data(), &written), PLAT_OK);
    EXPECT_EQ(backPixel(0, 400), 0x6666);
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, kSurfaceRetryLimit, PLAT_ERR_GENERIC);
    EXPECT_NE(PresentModeFrame(frame.data(), &written), PLAT_OK);
    ASSERT_EQ(PresentModeFrame(frame.data(), &written), PLAT_OK);
    EXPECT_EQ(backPixel(0, 400), 0x0101);

    // The pointer drawn over the frame keeps the record; its rows are put
    // back by the next copy wherever it has moved.
    ShowPointer();
    PlatHeadless::SetMouse(100, 100, 0, 0);
    ASSERT_EQ(PresentModeFrame(frame.data(), &written), PLAT_OK);
    const uint16_t pointer = PlatHeadless::LastFrame()[101 * 640 + 101];
    ASSERT_NE(pointer, 0x0101);
    frame[450 * 640 + 8] = 0x7777;  // not in the record, so not compared
    PlatHeadless::SetMouse(500, 50, 0, 0);
    ASSERT_EQ(PresentModeFrame(frame.data(), &written), PLAT_OK);
    EXPECT_EQ(PlatHeadless::LastFrame()[101 * 640 + 101], 0x0101);
    EXPECT_EQ(PlatHeadless::LastFrame()[51 * 640 + 501], pointer);
    EXPECT_EQ(PlatHeadless::LastFrame()[450 * 640 + 8], 0x0101);
    // The pointer drawn by other means is a write like any other.
    InputMode = 0;
    DrawCursorImage(BackSurface);
    ASSERT_EQ(PresentModeFrame(frame.data(), &written), PLAT_OK);
    EXPECT_EQ(PlatHeadless::LastFrame()[51 * 640 + 501], 0x0101);
    EXPECT_EQ(PlatHeadless::LastFrame()[450 * 640 + 8], 0x7777);
    // Only the two parts written outside the record were reported.
    ASSERT_EQ(caught.Messages().size(), 2u);
    EXPECT_NE(caught.Messages()[1].find("row 450 "), std::string::npos) << caught.Messages()[1];
}

// The pointer drawn over a frame copied with a record is put back whole,
// every row of it, wherever it moves: away, a row up or down, and off the
// frame's last rows, where it is clipped.
TEST_F(DisplayTest, ThePointerIsPutBackWholeWhereverItMoves) {
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    std::vector<uint16_t> frame(640 * 480);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint16_t>(0x0101 + i % 7);
    RowSpans written;
    written.Reset(640, 480);
    ASSERT_EQ(PresentModeFrame(frame.data(), &written), PLAT_OK);
    ShowPointer();
    constexpr int kSide = 4;  // the pointer's picture, its hot spot at its top-left corner
    const struct {
        int x, y;
    } moves[] = {{100, 100}, {500, 50}, {500, 51}, {500, 50}, {300, 478}, {300, 477}, {20, 20}, {20, 20}};
    for (const auto& m : moves) {
        SCOPED_TRACE(testing::Message() << "pointer at " << m.x << ", " << m.y);
        PlatHeadless::SetMouse(m.x, m.y, 0, 0);
        ASSERT_EQ(PresentModeFrame(frame.data(), &written), PLAT_OK);
        const uint16_t* shown = PlatHeadless::LastFrame();
        int differ = 0, pointer = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool under = x >= m.x && x < m.x + kSide && y >= m.y && y < m.y + kSide;
                const bool same = shown[y * 640 + x] == frame[static_cast<size_t>(y) * 640 + x];
                if (under) pointer += !same;
                else if (!same && ++differ == 1) ADD_FAILURE() << "the frame's pixel " << x << ", " << y << " not shown";
            }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(pointer, kSide * std::min(kSide, 480 - m.y));
    }
}

}  // namespace
