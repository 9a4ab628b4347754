// The window table: the opening and closing state machine, the drawers'
// ranges, frame composition with its border pieces, and the selection
// highlights' outline and colour cycle. Pixel tests run in RGB565 and RGB555.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anime.h"
#include "engine/buffer16.h"
#include "engine/frame_record.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/pixel_format.h"
#include "game/ui.h"
#include "game/window.h"
#include "support/reset.h"
#include "support/row_spans_check.h"
#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"

namespace {

// The frame sheet: piece k (of the 3x3 grid, centre empty) filled with index
// 1 + k; the palette gives each index its own colour.
enum Piece { TL = 1, TOP, TR, LEFT, CENTRE, RIGHT, BL, BOTTOM, BR };

std::vector<BmpRgb> PiecePalette() {
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    for (int i = 1; i < 10; ++i) pal[i] = BmpRgb{static_cast<uint8_t>(8 * i), 0, static_cast<uint8_t>(8 * i)};
    return pal;
}

BmpPicture FrameSheet() {
    BmpPicture p = BmpMakePicture(24, 24, PiecePalette());
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const int piece = (y / 8) * 3 + (x / 8) + 1;
            p.pixels[y * 24 + x] = piece == CENTRE ? 0 : static_cast<uint8_t>(piece);
        }
    return p;
}

uint16_t PieceColour(int piece) { return MakeColor16(8 * piece, 0, 8 * piece); }

uint16_t White() {
    const PixelFormat16& f = GetPixelFormat();
    return static_cast<uint16_t>(f.redMask | f.greenMask | f.blueMask);
}

class WindowTest : public GameTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetPixelFormatLayout(GetParam());
    }
    // Writes grpdata.pac with the given UI pictures and loads the UI.
    void LoadUi(std::vector<PacWriterEntry> entries) {
        ASSERT_TRUE(PacWriteFile("grpdata.pac", entries));
        UiLoad();
    }
    // A window picture of w x h filled with one colour.
    ColorBuffer Picture(int w, int h, uint16_t colour) {
        ColorBuffer b = nullptr;
        AllocColorBuffer(&b, w, h, colour);
        owned_.push_back(b);
        return b;
    }
    void TearDown() override {
        for (ColorBuffer& b : owned_) FreeColorBuffer(&b);
        GameTest::TearDown();
    }
    std::vector<ColorBuffer> owned_;
};

// A 64x32 screen.
struct Screen {
    static constexpr int W = 64, H = 32;
    std::vector<uint16_t> px = std::vector<uint16_t>(W * H, 0);
    uint16_t at(int x, int y) const { return px[y * W + x]; }
    void clear(uint16_t c = 0) { std::fill(px.begin(), px.end(), c); }
    int count(uint16_t c) const { return static_cast<int>(std::count(px.begin(), px.end(), c)); }
};

TEST_P(WindowTest, OpensInFourOutlineFramesThenShowsThePicture) {
    constexpr int x = 8, y = 4, w = 16, h = 8;
    const uint16_t fill = MakeColor16(0, 128, 0);
    WinOpen(3, Picture(w, h, fill), x, y, w, h);
    Screen s;
    const uint16_t white = White();

    // 1: the left half of the top edge and the right half of the bottom edge.
    // Each line starts at its second point and leaves its first point out.
    EXPECT_EQ(WinDraw(s.px.data(), Screen::W, Screen::H), 1);
    EXPECT_EQ(s.at(x + w / 2, y), white);
    EXPECT_EQ(s.at(x + 1, y), white);
    EXPECT_EQ(s.at(x + w / 2 + 1, y), 0);
    EXPECT_EQ(s.at(x + w, y + h), white);
    EXPECT_EQ(s.at(x + w / 2 - 1, y + h), 0);
    EXPECT_EQ(s.count(white), w);
    EXPECT_EQ(WinIsOpen(3), 0);

    // 2: top and bottom edges whole, no sides.
    s.clear();
    WinDraw(s.px.data(), Screen::W, Screen::H);
    EXPECT_EQ(s.at(x + w, y), white);
    EXPECT_EQ(s.at(x + 1, y + h), white);
    EXPECT_EQ(s.count(white), 2 * w);

    // 3: plus the upper half of the right edge and the lower half of the left.
    s.clear();
    WinDraw(s.px.data(), Screen::W, Screen::H);
    EXPECT_EQ(s.at(x + w, y + 1), white);
    EXPECT_EQ(s.at(x + w, y + h - 1), 0);
    EXPECT_EQ(s.at(x, y + h - 1), white);
    EXPECT_EQ(s.at(x, y + 1), 0);
    EXPECT_EQ(WinIsOpen(3), 0);

    // 4: the whole outline; open from the end of this call.
    s.clear();
    WinDraw(s.px.data(), Screen::W, Screen::H);
    EXPECT_EQ(s.at(x + w, y + h - 1), white);
    EXPECT_EQ(s.at(x, y + 1), white);
    EXPECT_EQ(s.count(fill), 0);
    EXPECT_EQ(WinIsOpen(3), 1);
    EXPECT_EQ(WinAllOpen(), 1);

    // 5: the picture, opaque, exactly w x h at (x, y).
    s.clear();
    EXPECT_EQ(WinDraw(s.px.data(), Screen::W, Screen::H), 1);
    EXPECT_EQ(s.count(fill), w * h);
    EXPECT_EQ(s.at(x, y), fill);
    EXPECT_EQ(s.at(x + w - 1, y + h - 1), fill);
    EXPECT_EQ(s.at(x + w, y + h), 0);
    EXPECT_EQ(WinIsOpen(3), 1);
}

TEST_P(WindowTest, CloseWaitsForTheOpeningButCloseNowDoesNot) {
    const uint16_t fill = MakeColor16(0, 0, 248);
    WinOpen(2, Picture(16, 8, fill), 0, 0, 16, 8);
    Screen s;
    WinDraw(s.px.data(), Screen::W, Screen::H);
    WinClose(2);
    EXPECT_EQ(WinGetSlot(2)->state, WIN_STATE_OUTLINE_TOP_BOTTOM);
    WinCloseNow(2);
    EXPECT_EQ(WinGetSlot(2)->state, WIN_STATE_CLOSING);
    EXPECT_EQ(WinAllOpen(), 0);
    EXPECT_EQ(WinDraw(s.px.data(), Screen::W, Screen::H), 0);
    EXPECT_EQ(WinIsActive(2), 0);
    EXPECT_EQ(WinGetSlot(2)->state, WIN_STATE_OUTLINE_HALF);
    // Inactive slots are neither drawn nor advanced.
    s.clear();
    WinDraw(s.px.data(), Screen::W, Screen::H);
    EXPECT_EQ(s.count(0), Screen::W * Screen::H);
}

TEST_P(WindowTest, ClosingFrameBlendsHalfAndSkipsColourZero) {
    const uint16_t fill = MakeColor16(248, 0, 0);
    ColorBuffer pic = Picture(4, 2, fill);
    pic[0] = 0;  // a key pixel: the screen shows through
    WinOpen(4, pic, 2, 2, 4, 2);
    Screen s;
    for (int i = 0; i < 4; ++i) WinDraw(s.px.data(), Screen::W, Screen::H);
    WinClose(4);
    const uint16_t back = MakeColor16(0, 0, 248);
    s.clear(back);
    EXPECT_EQ(WinDraw(s.px.data(), Screen::W, Screen::H), 0);
    const uint16_t half = HalfMask16();
    EXPECT_EQ(s.at(2, 2), back);
    EXPECT_EQ(s.at(3, 2), static_cast<uint16_t>(((fill & half) + (back & half)) >> 1));
    EXPECT_EQ(s.at(6, 2), back);
    EXPECT_EQ(WinIsActive(4), 0);
}

TEST_P(WindowTest, OpenStateCopiesEvenWidthsOnlyAndClipsToTheScreen) {
    const uint16_t fill = MakeColor16(248, 248, 248);
    WinOpen(5, Picture(15, 4, fill), 0, 0, 15, 4);  // odd: the two-pixel copy refuses it
    WinOpen(6, Picture(16, 4, fill), 56, 30, 16, 4);  // hangs over the right and bottom edges
    Screen s;
    for (int i = 0; i < 4; ++i) WinDraw(s.px.data(), Screen::W, Screen::H);
    s.clear();
    WinDraw(s.px.data(), Screen::W, Screen::H);
    EXPECT_EQ(s.at(0, 0), 0);
    EXPECT_EQ(s.at(56, 30), fill);
    EXPECT_EQ(s.count(fill), 8 * 2);
}

// The areas a caller may leave unprepared before a drawer: exactly the open
// copies' rectangles, clipped as they are, and their pixels come out of the
// drawer the same whatever the screen held.
TEST_P(WindowTest, OpaqueAreasAreWhatTheOpenCopiesWriteWhateverLayBeneath) {
    const uint16_t fill = MakeColor16(0, 248, 0);
    auto scene = [&] {
        WinResetAll();
        WinOpen(1, Picture(8, 4, fill), 40, 0, 8, 4);
        WinOpen(2, Picture(16, 8, fill), 4, 4, 16, 8);
        WinOpen(3, Picture(15, 4, fill), 0, 20, 15, 4);    // odd width: not drawn
        WinOpen(4, Picture(20, 6, fill), -4, 0, 20, 6);    // clipped to an even 16
        WinOpen(5, Picture(21, 6, fill), -4, 24, 21, 6);   // clipped to an odd 17: not drawn
        WinOpen(6, nullptr, 30, 10, 16, 8);                 // no picture
        WinOpen(8, Picture(16, 8, fill), 4, 4, 16, 8);     // closing over slot 2
        WinOpen(9, Picture(16, 4, fill), 56, 30, 16, 4);   // hangs over the right and bottom edges
        Screen scratch;
        for (int i = 0; i < 4; ++i) WinDraw(scratch.px.data(), Screen::W, Screen::H);
        WinOpen(7, Picture(16, 8, fill), 20, 12, 16, 8);   // still opening
        for (int i = 0; i < 2; ++i) WinDraw(scratch.px.data(), Screen::W, Screen::H);
        WinClose(8);
    };
    struct Case {
        int first;
        int (*draw)(uint16_t*, int, int);
        std::vector<std::array<int, 4>> areas;
    } cases[] = {
        {0, WinDraw, {{40, 0, 48, 4}, {4, 4, 20, 12}, {0, 0, 16, 6}, {56, 30, 64, 32}}},
        {kWinFirstScreenSlot, WinDraw2, {{4, 4, 20, 12}, {0, 0, 16, 6}, {56, 30, 64, 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Screen a, b;
        scene();
        ClipRect got[kWinSlotCount];
        const int n = WinOpaqueAreas(c.first, a.px.data(), Screen::W, Screen::H, got);
        ASSERT_EQ(n, static_cast<int>(c.areas.size()));
        for (int i = 0; i < n; ++i)
            EXPECT_EQ((std::array<int, 4>{got[i].left, got[i].top, got[i].right, got[i].bottom}), c.areas[i]) << i;
        a.clear(0x1111);
        c.draw(a.px.data(), Screen::W, Screen::H);
        scene();
        b.clear(0x2222);
        c.draw(b.px.data(), Screen::W, Screen::H);
        for (int i = 0; i < n; ++i)
            for (int y = got[i].top; y < got[i].bottom; ++y)
                for (int x = got[i].left; x < got[i].right; ++x) ASSERT_EQ(a.at(x, y), b.at(x, y)) << x << "," << y;
    }
    // Nothing for a missing or empty destination, or a first slot out of range.
    scene();
    ClipRect got[kWinSlotCount];
    Screen s;
    EXPECT_EQ(WinOpaqueAreas(0, nullptr, Screen::W, Screen::H, got), 0);
    EXPECT_EQ(WinOpaqueAreas(0, s.px.data(), 0, Screen::H, got), 0);
    EXPECT_EQ(WinOpaqueAreas(kWinSlotCount, s.px.data(), Screen::W, Screen::H, got), 0);
}

TEST_P(WindowTest, RestartKeepsTheActiveFlagAndSetImageOnlyMoves) {
    uint16_t* pic = Picture(16, 16, 1);
    WinRestart(1, pic, 8, 8, 16, 16);
    EXPECT_EQ(WinIsActive(1), 0);
    EXPECT_EQ(WinGetSlot(1)->picture, pic);

    WinOpen(2, pic, 0, 0, 16, 16);
    Screen s;
    for (int i = 0; i < 4; ++i) WinDraw(s.px.data(), Screen::W, Screen::H);
    ASSERT_EQ(WinIsOpen(2), 1);
    WinSetImage(2, pic, 24, 8, 16, 16);
    EXPECT_EQ(WinIsOpen(2), 1);
    EXPECT_EQ(WinGetSlot(2)->x, 24);
    WinRestart(2, pic, 0, 0, 16, 16);
    EXPECT_EQ(WinIsActive(2), 1);
    EXPECT_EQ(WinGetSlot(2)->state, WIN_STATE_OUTLINE_HALF);

    WinClear(2);
    EXPECT_EQ(WinIsActive(2), 0);
    EXPECT_EQ(WinGetSlot(2)->state, WIN_STATE_OUTLINE_HALF);
    WinReset(2);
    EXPECT_EQ(WinGetSlot(2)->picture, nullptr);
    // Out of range: ignored.
    WinOpen(16, pic, 0, 0, 16, 16);
    EXPECT_EQ(WinIsActive(16), 0);
    EXPECT_EQ(WinGetSlot(16), nullptr);
}

TEST_P(WindowTest, DrawersKeepToTheirSlots) {
    uint16_t* pic = Picture(16, 16, 1);
    WinOpen(0, pic, 0, 0, 16, 16);
    WinOpen(1, pic, 0, 0, 16, 16);
    WinOpen(7, pic, 0, 0, 16, 16);
    EXPECT_EQ(WinAllOpen(), 0);
    EXPECT_EQ(WinAllOpenFrom2(), 0);
    Screen s;
    EXPECT_EQ(WinDraw2(s.px.data(), Screen::W, Screen::H), 1);
    EXPECT_EQ(WinGetSlot(0)->state, 0);
    EXPECT_EQ(WinGetSlot(7)->state, 1);
    EXPECT_EQ(WinDrawBattle(s.px.data(), Screen::W, Screen::H), 2);
    EXPECT_EQ(WinGetSlot(0)->state, 1);
    EXPECT_EQ(WinGetSlot(7)->state, 1);
    for (int i = 0; i < 3; ++i) WinDraw2(s.px.data(), Screen::W, Screen::H);
    EXPECT_EQ(WinAllOpenFrom2(), 1);
    EXPECT_EQ(WinAllOpen(), 0);
    WinResetAll();
    EXPECT_EQ(WinAllOpen(), 1);  // no active slot
}

TEST_P(WindowTest, FillWritesPairsOfPixels) {
    ColorBuffer pic = Picture(3, 3, 7);
    WinFill(2, 9);  // inactive: nothing
    EXPECT_EQ(pic[0], 7);
    WinOpen(2, pic, 0, 0, 3, 3);
    WinFill(2, 9);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pic[i], 9) << i;
    EXPECT_EQ(pic[8], 7);  // 9 pixels are 4 pairs
}

struct BorderCase {
    int w, h;
    // Expected piece at a few points (x, y).
    std::vector<std::array<int, 3>> points;
    int topPieces;   // pieces of the top edge drawn
    int sidePieces;  // pieces of the left edge drawn
};

TEST_P(WindowTest, BorderPiecesByWindowSize) {
    LoadUi({{"win.bmp", BmpBuild(FrameSheet())}});
    const BorderCase cases[] = {
        {16, 16, {{0, 0, TL}, {15, 0, TR}, {0, 15, BL}, {15, 15, BR}, {8, 0, TR}, {7, 8, BL}}, 0, 0},
        {24, 16, {{8, 0, TOP}, {15, 0, TOP}, {16, 0, TR}, {8, 15, BOTTOM}, {23, 15, BR}}, 1, 0},
        {16, 32, {{0, 8, LEFT}, {15, 23, RIGHT}, {0, 24, BL}}, 0, 2},
    };
    for (const BorderCase& c : cases) {
        std::vector<uint16_t> buf(c.w * c.h, 0);
        WinBorderDraw(buf.data(), 99, 99, c.w, c.h);
        for (const auto& p : c.points)
            EXPECT_EQ(buf[p[1] * c.w + p[0]], PieceColour(p[2])) << c.w << "x" << c.h << " at " << p[0] << "," << p[1];
        EXPECT_EQ(std::count(buf.begin(), buf.end(), PieceColour(TOP)), 64 * c.topPieces) << c.w;
        EXPECT_EQ(std::count(buf.begin(), buf.end(), PieceColour(LEFT)), 64 * c.sidePieces) << c.w;
        if (c.w == 16 && c.h == 16) {
            EXPECT_EQ(std::count(buf.begin(), buf.end(), 0), 0);
        }
    }
}

TEST_P(WindowTest, FrameComposesHalfPictureTextureAndBorder) {
    // Texture: index 0 (its colour added too) left of x 20, index 1 from x 20.
    BmpPicture tex = BmpMakePicture(40, 40, {{64, 0, 0}, {0, 0, 64}});
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x) tex.pixels[y * 40 + x] = 1;
    BmpPicture sheet = FrameSheet();
    std::fill(sheet.pixels.begin(), sheet.pixels.end(), 0);  // no border pieces
    LoadUi({{"win.bmp", BmpBuild(sheet)}, {"back_00b.bmp", BmpBuild(tex)}});

    // The picture behind: index 1 grey, index 0 transparent.
    ImageRecord pic{};
    BmpPicture bp = BmpMakePicture(8, 8, {{0, 0, 0}, {128, 128, 128}});
    std::fill(bp.pixels.begin(), bp.pixels.end(), 1);
    bp.pixels[0] = 0;
    const std::vector<uint8_t> bytes = BmpBuild(bp);
    ASSERT_EQ(LoadBmpFromMemory(bytes.data(), bytes.size(), &pic), 1);

    std::vector<uint16_t> buf(16 * 16, 0);
    WinFrameDraw(buf.data(), 16, 0, 16, 16, &pic, 0, 0);
    EXPECT_EQ(buf[0], MakeColor16(64, 0, 0));          // transparent picture pixel: texture only
    EXPECT_EQ(buf[1], MakeColor16(128, 64, 64));       // half grey + texture index 0
    EXPECT_EQ(buf[5], MakeColor16(64, 64, 128));       // half grey + texture index 1 (x 21)
    EXPECT_EQ(buf[15 * 16 + 15], MakeColor16(0, 0, 64));  // outside the picture: texture
    FreeImage(&pic);

    // WinFrameDraw2: a 50 % blend with the fresh black buffer, then the texture.
    std::vector<uint16_t> back(40 * 40, MakeColor16(248, 248, 248));
    std::fill(buf.begin(), buf.end(), 0);
    WinFrameDraw2(buf.data(), 0, 0, 16, 16, back.data(), 8, 8, 40);
    const uint16_t half = static_cast<uint16_t>((MakeColor16(248, 248, 248) & HalfMask16()) >> 1);
    EXPECT_EQ(buf[0], static_cast<uint16_t>(half + MakeColor16(64, 0, 0)));

    // WinBackDraw: opaque, index 0 drawn too.
    std::fill(buf.begin(), buf.end(), 1);
    WinBackDraw(buf.data(), 12, 0, 16, 16);
    EXPECT_EQ(buf[0], MakeColor16(64, 0, 0));
    EXPECT_EQ(buf[8], MakeColor16(0, 0, 64));
}

TEST_P(WindowTest, MissingOrSmallUiPicturesDrawOnlyWhatExists) {
    LoadUi({{"back_00b.bmp", BmpBuild(BmpMakePicture(8, 8, {{64, 0, 0}}))}});
    std::vector<uint16_t> buf(16 * 16, 1);
    WinBorderDraw(buf.data(), 0, 0, 16, 16);  // no frame sheet
    EXPECT_EQ(std::count(buf.begin(), buf.end(), 1), 256);
    WinBackDraw(buf.data(), 4, 4, 16, 16);  // only a 4x4 corner of the texture exists there
    EXPECT_EQ(std::count(buf.begin(), buf.end(), MakeColor16(64, 0, 0)), 16);
    EXPECT_EQ(buf[4], 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowTest, testing::Values(565, 555),
                         [](const testing::TestParamInfo<int>& i) { return "RGB" + std::to_string(i.param); });

// ---- Highlights -------------------------------------------------------------

constexpr int kMsaBase = 100;

class HighlightTest : public WindowTest {
protected:
    // One cell of w x h from the given rows of a picture ('#' opaque),
    // played by instance 0 at (20, 10) with hot spot (0, 0).
    void PlayCell(const std::vector<std::string>& rows, uint16_t flags = 0) {
        const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
        BmpPicture pic = BmpMakePicture(w, h, {{0, 0, 0}, {255, 255, 255}});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pic.pixels[y * w + x] = rows[y][x] == '#' ? 1 : 0;
        MsaWriterFile f;
        f.images = {"cell.bmp"};
        MsaWriterCell c;
        c.width = static_cast<int16_t>(w);
        c.height = static_cast<int16_t>(h);
        c.flags = flags;
        f.groups = {{c}};
        f.sequences = {{MsaShow(0, 9)}};
        ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"cell.bmp", BmpBuild(pic)}, {"a.msa", MsaBuild(f)}}));
        ASSERT_GT(MsaLoad("grpdata.pac", "a.msa", 0, kMsaBase), 0);
        SPR_SetSpriteAnime(0, 20, 10, 0, 0);
    }
    // The screen as text: '*' where the colour was drawn, '.' elsewhere,
    // rows y0..y1 and columns x0..x1.
    std::vector<std::string> Ascii(const std::vector<uint16_t>& scr, int x0, int y0, int x1, int y1, uint16_t c) {
        std::vector<std::string> out;
        for (int y = y0; y <= y1; ++y) {
            std::string row;
            for (int x = x0; x <= x1; ++x) row += scr[y * 640 + x] == c ? '*' : '.';
            out.push_back(row);
        }
        return out;
    }
};

TEST_P(HighlightTest, OutlineHugsTheShapeTwoPixelsWide) {
    PlayCell({"#"});
    CursorSet(0, 0, 77);
    std::vector<uint16_t> scr(640 * 480, 0);
    const uint16_t c = MakeColor16(248, 0, 248);
    CursorDraw(0, c, scr.data(), 640, 480);
    const std::vector<std::string> want = {
        "..*..",
        "..*..",
        "**.**",
        "..*..",
        "..*..",
    };
    EXPECT_EQ(Ascii(scr, 18, 8, 22, 12, c), want);
    EXPECT_EQ(std::count(scr.begin(), scr.end(), c), 8);
}

TEST_P(HighlightTest, MirroredCellIsReadFromTheRight) {
    for (uint16_t flags : {uint16_t{0}, kHighlightCellMirror}) {
        ResetAllModules();
        SetPixelFormatLayout(GetParam());
        PlayCell({"#.."}, flags);
        CursorSet(1, 0, 0);
        std::vector<uint16_t> scr(640 * 480, 0);
        CursorDraw(1, 5, scr.data(), 640, 480);
        const std::vector<std::string> plain = {"..*....", "..*....", "**.**..", "..*....", "..*...."};
        const std::vector<std::string> mirrored = {"....*..", "....*..", "..**.**", "....*..", "....*.."};
        EXPECT_EQ(Ascii(scr, 18, 8, 24, 12, 5), flags ? mirrored : plain) << flags;
    }
}

TEST_P(HighlightTest, NothingForAFreeInstanceACellOutOfRangeOrAnEmptyCell) {
    PlayCell({"##", "##"});
    std::vector<uint16_t> scr(640 * 480, 0);
    CursorSet(0, 0, 0);
    CursorHide(0);
    CursorDraw(0, 5, scr.data(), 640, 480);  // inactive
    CursorSetEx(0, 0, 0, kGraphicTableSize);
    CursorDraw(0, 5, scr.data(), 640, 480);  // cell past the table
    CursorSetEx(0, 0, 0, -kMsaBase - 1);
    CursorDraw(0, 5, scr.data(), 640, 480);  // cell below 0
    CursorSetEx(0, 0, 0, 1);
    CursorDraw(0, 5, scr.data(), 640, 480);  // an unused entry: no picture
    CursorSet(0, 7, 0);
    CursorDraw(0, 5, scr.data(), 640, 480);  // instance 7 is free
    CursorSet(0, kAnimeInstanceCount, 0);
    CursorDraw(0, 5, scr.data(), 640, 480);
    EXPECT_EQ(std::count(scr.begin(), scr.end(), 5), 0);

    PlayCell({"..", ".."});
    CursorSet(0, 0, 0);
    CursorDraw(0, 5, scr.data(), 640, 480);
    EXPECT_EQ(std::count(scr.begin(), scr.end(), 5), 0);
}

TEST_P(HighlightTest, OutlineIsClippedToASmallDestination) {
    PlayCell({"#"});
    AnimeSetPos(0, 1, 1);
    CursorSet(0, 0, 0);
    std::vector<uint16_t> scr(4 * 4, 0);
    CursorDraw(0, 5, scr.data(), 4, 4);
    // Arms left and above are cut; right (2, 3) and below (2, 3) remain.
    EXPECT_EQ(scr[1 * 4 + 3], 5);
    EXPECT_EQ(scr[3 * 4 + 1], 5);
    EXPECT_EQ(scr[1 * 4 + 0], 5);
    EXPECT_EQ(std::count(scr.begin(), scr.end(), 5), 6);
}

TEST_P(HighlightTest, ColourCycleTakesTwentyFourCalls) {
    LoadUi({});
    std::vector<uint16_t> scr(16, 0);
    struct Step {
        int calls;
        int phase, r, g, b;
    };
    const Step steps[] = {{1, 0, 31, 20, 16}, {3, 0, 31, 28, 16}, {4, 1, 31, 31, 16}, {8, 2, 16, 31, 16},
                          {12, 3, 16, 31, 31}, {16, 4, 16, 16, 31}, {20, 5, 31, 16, 31}, {24, 0, 31, 16, 16}};
    int done = 0;
    for (const Step& s : steps) {
        for (; done < s.calls; ++done) EXPECT_EQ(CursorDrawAll(scr.data(), 4, 4), 0);
        const HighlightCycle* c = UiHighlightCycle();
        EXPECT_EQ(c->phase, s.phase) << s.calls;
        EXPECT_EQ(c->red, s.r) << s.calls;
        EXPECT_EQ(c->green, s.g) << s.calls;
        EXPECT_EQ(c->blue, s.b) << s.calls;
    }
    // Yellow after four calls, with a 6-bit green doubled.
    ResetAllModules();
    SetPixelFormatLayout(GetParam());
    LoadUi({});
    for (int i = 0; i < 4; ++i) CursorDrawAll(scr.data(), 4, 4);
    EXPECT_EQ(CursorCycleColor(), GetParam() == 565 ? (31 << 11 | 62 << 5 | 16) : (31 << 10 | 31 << 5 | 16));
}

// What the windows and the outlines record writing into a frame being
// recorded holds every pixel they change, through the windows' whole opening
// and closing, at the screen's edge too; and only about that.
TEST_P(HighlightTest, RecordsHoldEveryPixelTheWindowsAndTheOutlinesChange) {
    LoadUi({});
    const uint16_t ground = MakeColor16(40, 40, 40);
    std::vector<uint16_t> scr(640 * 480, ground), before;
    FrameRecord frame;
    RowSpans written;
    // One drawer's call into a recorded frame: what it recorded, and the
    // pixels it changed.
    auto drawn = [&](const std::function<void()>& draw) {
        frame.Begin(scr.data(), 640, 480);
        before = scr;
        draw();
        written = *FrameRecording(scr.data());
        frame.End(false);
        return std::count_if(scr.begin(), scr.end(), [&, i = size_t{0}](uint16_t p) mutable { return p != before[i++]; });
    };
    WinOpen(3, Picture(64, 32, MakeColor16(0, 200, 0)), 600, 460, 64, 32);
    WinOpen(9, Picture(48, 24, MakeColor16(0, 0, 200)), 100, 100, 48, 24);
    for (int frame = 0; frame < 7; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        if (frame == 6) {
            WinClose(3);
            WinClose(9);
        }
        const auto changed = drawn([&] { WinDraw(scr.data(), 640, 480); });
        EXPECT_EQ(ChangedOutside(before.data(), scr.data(), written), 0);
        if (frame != 5) {
            EXPECT_GT(changed, 0);  // the open windows' second frame changes nothing
        }
        EXPECT_LT(written.Pixels(), 640 * 480 / 4);
    }
    EXPECT_EQ(WinIsActive(3) + WinIsActive(9), 0);
    WinOpen(4, nullptr, 10, 10, 0, 8);  // no size: whole
    drawn([&] { WinDraw(scr.data(), 640, 480); });
    EXPECT_EQ(written.Pixels(), 640 * 480);

    PlayCell({"##.", "#..", "###"});
    CursorSet(0, 0, 0);
    CursorSet(5, 0, 0);
    CursorSet(6, 7, 0);  // a free instance: nothing
    for (const auto& at : {std::array{20, 10}, std::array{635, 477}, std::array{-2, -1}}) {
        SCOPED_TRACE(testing::Message() << "cell at " << at[0] << ", " << at[1]);
        AnimeSetPos(0, at[0], at[1]);
        const auto changed = drawn([&] { CursorDrawAll(scr.data(), 640, 480); });
        EXPECT_GT(changed, 0);
        EXPECT_EQ(ChangedOutside(before.data(), scr.data(), written), 0);
        EXPECT_LE(written.Pixels(), 3 * 32 * 19);  // 3 + 16 rows, at most 3 columns each
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, HighlightTest, testing::Values(565, 555),
                         [](const testing::TestParamInfo<int>& i) { return "RGB" + std::to_string(i.param); });

}  // namespace
