// The window composition by draw mode, read from the composed pixels: which
// of the backdrop, the windows, the wave, the pop-up row, the main-menu row
// and the help line each mode draws; the slot list's strips; the scroll wave
// within its rows; the shop windows' numbers rebuilt every frame; the battle
// formation marks in their order; cursors outside the images; the element
// colour cycling; and the overlay.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "data/item_table.h"
#include "engine/anime.h"
#include "engine/buffer16.h"
#include "engine/msa.h"
#include "engine/pixel_format.h"
#include "engine/settings.h"
#include "engine/sprite_render.h"
#include "game/party.h"
#include "game/scroll_panel.h"
#include "game/ui.h"
#include "game/ui_parts.h"
#include "game/wave_overlay.h"
#include "game/window.h"
#include "menu/menu.h"
#include "menu/menu_images.h"
#include "menu/menu_numbers.h"
#include "menu_fixture.h"
#include "support/reset.h"

namespace {

// The frame every composition here draws into; a test that passes a wider pitch still compares
// only the first kW columns of each row.
constexpr int kW = 640, kH = 480;

// Gives each test a backdrop saved from a one-colour scene and darkened, a buffer prefilled with
// kUntouched, and a list of allocated pictures freed at teardown.
class MenuComposeTest : public GameTest {
protected:
    // The base fixture's SetUp runs first so the game state is reset before the backdrop is saved
    // over it.
    void SetUp() override {
        GameTest::SetUp();
        scene_ = MakeColor16(200, 40, 40);
        std::vector<uint16_t> frame(kW * kH, scene_);
        // The backdrop is saved from a frame of scene_ alone, allocated, and darkened by 4; only
        // then is backdrop_ read, so it holds the colour the compositions are expected to copy
        // wherever no window or image covers a pixel.
        SaveBackdrop(frame.data(), kW, kH);
        AllocBackdrop();
        DarkenBackdrop(4);
        backdrop_ = MenuDarkBackdrop()[0];
        // Any pixel still equal to kUntouched after a call was never written by the composition
        // under test.
        buffer_.assign(kW * kH, kUntouched);
    }
    void TearDown() override {
        // FreeColorBuffer takes each pointer by reference; the pictures are released before the
        // base fixture tears down.
        for (uint16_t*& p : pictures_) FreeColorBuffer(&p);
        GameTest::TearDown();
    }

    // A window in slot n, fully open, its picture one colour.
    void OpenWindow(int n, int x, int y, int w, int h, uint16_t colour) {
        // Each picture is recorded in pictures_ so TearDown frees it, whether or not the window
        // still shows it.
        uint16_t* pic = nullptr;
        AllocColorBuffer(&pic, w, h, colour);
        pictures_.push_back(pic);
        WinOpen(n, pic, x, y, w, h);
        std::vector<uint16_t> scratch(kW * kH);
        // Four WinDraw calls into a scratch buffer play the opening animation; the assert stops
        // the test if the window is not open by then.
        for (int i = 0; i < 4; ++i) WinDraw(scratch.data(), kW, kH);
        ASSERT_EQ(WinIsOpen(n), 1);
    }
    // An image of one colour in its top `rows` rows (the rest transparent).
    static void Image(MenuImage& im, int w, int h, uint16_t colour, int rows = -1) {
        ASSERT_EQ(MenuImageAlloc(&im, w, h), 1);
        // With rows < 0 the whole image is coloured; with rows = 4 and w = 608, only the first
        // 2432 pixels are.
        const int n = (rows < 0 ? h : rows) * w;
        for (int i = 0; i < n; ++i) im.pixels[i] = colour;
    }
    // Row-major with pitch kW, so it reads only buffer_ and only for 0 <= x < kW.
    uint16_t At(int x, int y) const { return buffer_[y * kW + x]; }
    static CampMenuBlock& B() { return *CampMenuMutable(); }
    static MenuImages& Images() { return *MenuImagesMutable(); }

    // The sentinel fill that tells written pixels from untouched ones.
    static constexpr uint16_t kUntouched = 0x0821;
    uint16_t scene_ = 0, backdrop_ = 0;
    std::vector<uint16_t> buffer_;
    std::vector<uint16_t*> pictures_;
};

// ---- What each mode draws ---------------------------------------------------------------

TEST_F(MenuComposeTest, EachModeDrawsItsWindowsWaveRowsAndHelpLine) {
    // A separate colour per layer lets one pixel's value show which layer drew it.
    const uint16_t window = MakeColor16(0, 0, 248), popup = MakeColor16(0, 248, 0), row = MakeColor16(248, 248, 0),
                   help = MakeColor16(0, 248, 248);
    OpenWindow(3, 100, 150, 64, 32, window);
    Image(Images().PopupRows[1], 176, 24, popup);
    Image(Images().MainMenuRows[2], 160, 24, row);
    Image(Images().HelpText, 592, 40, help);
    struct Case {
        const char* name;
        int32_t mode, choice;
        bool windows, wave;
        // pw 0 means the mode is expected to draw no pop-up row anywhere in the frame.
        int px, py, pw;  // where the pop-up row stands (pw 0: none)
        bool mainRow, helpLine;
    } cases[] = {
        {"0 no window", 0, 1, false, false, 0, 0, 0, false, false},
        {"1 quit pop-up", 1, 1, true, true, 300, 200 + 12 + 24, 176, false, false},
        {"1 without a row", 1, -1, true, true, 0, 0, 0, false, false},
        {"4 camp main menu", 4, 1, true, false, 0, 0, 0, true, true},
        {"13 windows only", 13, 1, true, false, 0, 0, 0, false, false},
        {"14 inn pop-up", 14, 1, true, true, 260, 192 + 24, 120, false, false},
        {"15 save prompt", 15, 1, true, true, 232, 228 + 24, 176, false, false},
        {"16 save/load pop-up", 16, 1, true, true, 300, 200 + 12 + 24, 96, false, false},
        {"18 yes/no over the message window", 18, 1, true, true, 300, 200 + 8 + 24, 80, false, false},
        {"20 shop pop-up", 20, 1, true, true, 260, 204 + 24, 120, false, false},
        {"24 item target choice", 24, 1, true, false, 0, 0, 0, true, true},
        {"25 white-map question", 25, 1, true, true, 212, 228 + 24, 176, true, true},
        {"26 special-shop pop-up", 26, 1, true, true, 232, 192 + 24, 176, false, false},
        {"31 unknown", 31, 1, false, false, 0, 0, 0, false, false},
        {"-1 unknown", -1, 1, false, false, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buffer_.assign(kW * kH, kUntouched);
        // Each case sets the mode and choice, keeps PopupPos at (300, 200) and SlotCursor at 2, so
        // MainMenuRows[2] is the row that a mode drawing the main-menu row must show.
        B().DrawMode = c.mode;
        B().MenuChoice = c.choice;
        B().PopupPos = MenuPoint{300, 200};
        B().SlotCursor = 2;
        // The wave is armed and its green phase recorded; a changed phase after the draw is how
        // the test tells that the mode drew the wave.
        WaveSet(0, 0, 8, 8);
        const int32_t phase = WaveGetState()->greenPhase;
        DrawMenuWindows(buffer_.data(), kW, kH);
        // (630, 2) lies outside every window and image set up here, so it shows the backdrop in
        // every mode, including 0 and the unknown modes.
        EXPECT_EQ(At(630, 2), backdrop_);  // the backdrop under everything
        // (110, 160) lies inside window 3, which covers x 100..163 and y 150..181.
        EXPECT_EQ(At(110, 160), c.windows ? window : backdrop_);
        EXPECT_EQ(WaveGetState()->greenPhase != phase, c.wave);
        if (c.pw) {
            // The two inner corners of the expected 24-pixel-high row, then the first column past
            // its width, which must be backdrop.
            EXPECT_EQ(At(c.px + 1, c.py + 1), popup);
            EXPECT_EQ(At(c.px + c.pw - 1, c.py + 23), popup);
            EXPECT_EQ(At(c.px + c.pw, c.py + 1), backdrop_);
        }
        int popups = 0;
        // Counting every pop-up pixel in the frame catches a row drawn in the wrong place: mode 14
        // must show exactly 120 * 24 = 2880 of them, mode 0 none.
        for (uint16_t p : buffer_) popups += p == popup;
        EXPECT_EQ(popups, c.pw * 24);
        // y = 76 + 24 * 2 + 5 lies inside the third 24-pixel main-menu row, the one SlotCursor 2
        // selects.
        EXPECT_EQ(At(20, 76 + 48 + 5), c.mainRow ? row : backdrop_);
        // The last pixel of the 592x40 help image placed at (24, 422).
        EXPECT_EQ(At(24 + 591, 422 + 39), c.helpLine ? help : backdrop_);
    }
}

// The backdrop is left out under the windows the mode draws first, so the
// frame must not depend on what the buffer held: the same windows (open,
// opening, closing, odd, clipped, without a picture, past the backdrop's
// columns) composed over two different fills give the same 640 columns.
TEST_F(MenuComposeTest, TheFrameIsTheSameWhateverTheBufferHeld) {
    const uint16_t window = MakeColor16(0, 0, 248), other = MakeColor16(248, 0, 248);
    Image(Images().MainMenuRows[2], 160, 24, MakeColor16(248, 248, 0));
    Image(Images().HelpText, 592, 40, MakeColor16(0, 248, 248));
    // Pictures made here are recorded in pictures_ like OpenWindow's.
    auto pic = [&](int w, int h, uint16_t colour) {
        uint16_t* p = nullptr;
        AllocColorBuffer(&p, w, h, colour);
        pictures_.push_back(p);
        return p;
    };
    // Rebuilds the same windows from scratch, so the two fills compared below see identical window
    // states.
    auto scene = [&] {
        WinResetAll();
        WinOpen(0, pic(64, 32, other), 0, 440, 64, 32);     // the message window's slot: WinDraw's only
        WinOpen(2, pic(64, 32, window), 100, 150, 64, 32);
        WinOpen(3, pic(70, 40, other), -6, 300, 70, 40);    // clipped to an even 64
        WinOpen(4, pic(70, 40, other), -5, 360, 70, 40);    // clipped to an odd 65: not drawn
        WinOpen(5, pic(34, 40, window), 300, 20, 33, 40);   // odd: not drawn
        WinOpen(6, pic(80, 40, window), 600, 400, 80, 40);  // past column 640 of a wider buffer
        WinOpen(7, pic(64, 32, other), 120, 160, 64, 32);   // closing over slot 2
        WinOpen(8, nullptr, 400, 200, 64, 32);              // no picture
        std::vector<uint16_t> scratch(kW * kH);
        // Four frames open slots 0 to 8; slot 9, opened after them, gets only two frames and is
        // still opening; slot 7 is closed last so it is mid-close over slot 2.
        for (int i = 0; i < 4; ++i) WinDraw(scratch.data(), kW, kH);
        WinOpen(9, pic(64, 32, window), 200, 250, 64, 32);  // still opening
        for (int i = 0; i < 2; ++i) WinDraw(scratch.data(), kW, kH);
        WinClose(7);
    };
    struct Case {
        int32_t mode, pitch;
    } cases[] = {{13, kW}, {4, kW}, {13, kW + 64}, {17, kW}, {0, kW}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " pitch " << c.pitch);
        B().DrawMode = c.mode;
        B().SlotCursor = 2;
        // The two buffers start from different fills; a composition that skipped any pixel inside
        // the first 640 columns would make them differ.
        std::vector<uint16_t> a(c.pitch * kH, kUntouched), b(c.pitch * kH, 0xF7DE);
        scene();
        DrawMenuWindows(a.data(), c.pitch, kH);
        scene();
        DrawMenuWindows(b.data(), c.pitch, kH);
        // Columns from kW up to the pitch are not compared, since the pitch kW + 64 case leaves
        // them outside the frame.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) ASSERT_EQ(a[y * c.pitch + x], b[y * c.pitch + x]) << x << "," << y;
        // (110, 155) lies inside slot 2's window, which mode 0 leaves under the backdrop and every
        // other listed mode draws.
        EXPECT_EQ(a[155 * c.pitch + 110], c.mode == 0 ? backdrop_ : window);
    }
}

// (630, 2) keeping kUntouched shows that these compositions draw no backdrop; the window appears
// only in a mode each of them handles.
TEST_F(MenuComposeTest, TheTitleAndBattleCompositionsDrawNoBackdrop) {
    const uint16_t window = MakeColor16(0, 0, 248);
    OpenWindow(2, 100, 150, 64, 32, window);
    struct Case {
        const char* name;
        void (*compose)(uint16_t*, int32_t, int32_t);
        int32_t mode;
        bool windows;
    } cases[] = {
        {"title 13", DrawTitleMenuWindows, 13, true},
        {"title 23", DrawTitleMenuWindows, 23, true},
        {"title 4 (not a title mode)", DrawTitleMenuWindows, 4, false},
        {"battle 1", DrawBattleMenuWindows, 1, true},
        {"battle 4", DrawBattleMenuWindows, 4, true},
        {"battle 13 (not a battle mode)", DrawBattleMenuWindows, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buffer_.assign(kW * kH, kUntouched);
        B().DrawMode = c.mode;
        c.compose(buffer_.data(), kW, kH);
        EXPECT_EQ(At(630, 2), kUntouched);
        EXPECT_EQ(At(110, 160), c.windows ? window : kUntouched);
    }
}

TEST_F(MenuComposeTest, TheSlotListDrawsEveryStripFromTheOtherRowsUnlessItIsTheCursorRow) {
    // The strip picture holds palette index 5 in the band the cursor row uses and index 6 in the
    // band the other rows use.
    BmpPicture strip = BmpMakePicture(608, 56, menufix::IndexPalette());
    menufix::FillCell(strip, -1, 24, 609, 16, 5);   // the cursor row's strip
    menufix::FillCell(strip, -1, 40, 609, 16, 6);   // the other rows'
    // Written into grpdata.pac under the name LoadTitleMenuGraphics(0) loads as the row strip.
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"a_part3a.bmp", BmpBuild(strip), false}}));
    LoadTitleMenuGraphics(0);
    // The expected colours come from the loaded picture's palette, so the test does not depend on
    // how indices were converted.
    const uint16_t cursorStrip = MenuRowStripPicture()->colours[5], otherStrip = MenuRowStripPicture()->colours[6];
    const uint16_t rowInk = MakeColor16(248, 248, 248);
    // Each slot row is inked only in its top 4 rows so the strip beneath shows in the rows below.
    for (int i = 0; i < 10; ++i) Image(Images().SlotRows[i], 608, 24, rowInk, 4);
    for (auto compose : {DrawMenuWindows, DrawTitleMenuWindows}) {
        for (int32_t cursor : {-1, 3}) {
            SCOPED_TRACE(cursor);
            buffer_.assign(kW * kH, kUntouched);
            B().DrawMode = 12;
            B().SlotCursor = cursor;
            compose(buffer_.data(), kW, kH);
            for (int i = 0; i < 10; ++i) {
                // Rows are 42 pixels apart; the strip is sampled near its left and right ends, the
                // ink just below each row's top at y = 64 + 42 * i + 1.
                EXPECT_EQ(At(20, 72 + 42 * i + 8), i == cursor ? cursorStrip : otherStrip) << i;
                EXPECT_EQ(At(623, 72 + 42 * i + 15), i == cursor ? cursorStrip : otherStrip) << i;
                EXPECT_EQ(At(20, 64 + 42 * i + 1), rowInk) << i;
            }
            // Only DrawMenuWindows lays down the backdrop; the title composition leaves that pixel
            // untouched.
            EXPECT_EQ(At(630, 2), compose == DrawMenuWindows ? backdrop_ : kUntouched);
        }
    }
}

TEST_F(MenuComposeTest, TheUseListsWaveFollowsTheRowOnlyWithinTheFirstSixVisibleRows) {
    const uint16_t list = MakeColor16(40, 40, 40), lit = MakeColor16(248, 200, 0);
    constexpr int kRows = 20, kX = 192, kY = 226;
    // The second picture is the lit copy the wave draws from, so a lit pixel shows where the wave
    // fell.
    std::vector<uint16_t> picture(400 * 24 * kRows, list), second(400 * 24 * kRows, lit);
    ScrollPanelSetup(0, picture.data(), kX, kY, 400, 144, 400, 24 * kRows, 24, SCROLL_MODE_EASED, 6,
                     SCROLL_DRAW_PLAIN, second.data(), 0);
    ScrollPanelStepDown(0);
    ScrollPanelStepDown(0);
    // The loop is bounded so a panel that never settles fails the assert instead of hanging.
    for (int i = 0; i < 200 && ScrollPanelPending(0) != 0; ++i) ScrollPanelUpdate();
    ASSERT_EQ(ScrollPanelTopRow(0), 2);
    // Nine entries, rows 0..8; with the top row at 2 the six visible rows show entries 2..7.
    Images().SkillMenuList.count = 9;
    struct Case {
        int32_t row;
        bool wave;
    } cases[] = {{-1, false}, {1, false}, {2, true}, {7, true}, {8, false}, {9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        buffer_.assign(kW * kH, kUntouched);
        B().DrawMode = 8;
        B().ListRow = c.row;
        DrawMenuWindows(buffer_.data(), kW, kH);
        int lit_rows = 0;
        for (int r = 0; r < 6; ++r) lit_rows += At(kX + 10, kY + 24 * r + 10) == lit;
        EXPECT_EQ(lit_rows, c.wave ? 1 : 0);
        if (c.wave) {
            // The lit row is the list row minus the top row; row 7 lights visible row 5, at y =
            // 226 + 120 + 10.
            EXPECT_EQ(At(kX + 10, kY + 24 * (c.row - 2) + 10), lit);
        }
    }
    // A row past the list's entries (the skill list has 9) gets no wave either.
    Images().SkillMenuList.count = 5;
    B().ListRow = 6;
    buffer_.assign(kW * kH, kUntouched);
    DrawMenuWindows(buffer_.data(), kW, kH);
    EXPECT_NE(At(kX + 10, kY + 24 * 4 + 10), lit);
}

TEST_F(MenuComposeTest, TheShopWindowsNumbersAreRebuiltEveryFrame) {
    ASSERT_TRUE(PacWriteFile("grpdata.pac", menufix::DigitEntries()));
    LoadTitleMenuGraphics(0);
    // The first item with an odd price, so that the sale's halving shows.
    int item = 0;
    while (item < kItemCount && (ItemTable[item].price <= 0 || ItemTable[item].price % 2 == 0)) ++item;
    ASSERT_LT(item, kItemCount);
    const int32_t price = ItemTable[item].price;
    SetItemCount(item, 17);
    // Adding the difference sets the party's money to exactly 4321.
    AddMoney(4321 - GetMoney());
    MenuList& l = Images().MenuItemList;
    l.count = 1;
    l.ids[0] = item;
    // The number images start empty, so any digits they show were drawn by DrawMenuWindows in that
    // frame.
    MenuImageAlloc(&Images().MoneyImage, kMoneyImageWidth, kMoneyImageHeight);
    MenuImageAlloc(&Images().OwnedCountImage, kOwnedCountImageWidth, kOwnedCountImageHeight);
    MenuImageAlloc(&Images().QuantityImage, kQuantityImageWidth, kQuantityImageHeight);
    // What an image shows when drawn by the routines directly.
    auto reference = [](int w, int h, auto draw) {
        // A zeroed buffer of the region's size, drawn by the same routines the shop windows use.
        std::vector<uint16_t> im(w * h, 0);
        draw(im.data(), w, h);
        return im;
    };
    auto region = [&](int x, int y, int w, int h) {
        std::vector<uint16_t> out(w * h);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const uint16_t p = At(x + i, y + j);
                // The backdrop is mapped to 0 so the region matches the reference's zeroed
                // background.
                out[j * w + i] = p == backdrop_ ? 0 : p;
            }
        return out;
    };
    struct Case {
        const char* name;
        int32_t mode, quantity;
        int64_t total;  // the quantity window's amount, -1 none
    } cases[] = {
        {"buy 3", 21, 3, int64_t{price} * 3},
        {"buy 5", 21, 5, int64_t{price} * 5},
        {"sell 3 at half the price", 22, 3, int64_t{price / 2} * 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buffer_.assign(kW * kH, kUntouched);
        B().DrawMode = c.mode;
        B().ListRow = 0;
        B().Quantity = c.quantity;
        DrawMenuWindows(buffer_.data(), kW, kH);
        // The money window's region must equal DrawPartyMoney drawn alone, rebuilt from the
        // current money.
        EXPECT_EQ(region(408, 16, 216, 40), reference(216, 40, [](uint16_t* p, int w, int h) {
                      DrawPartyMoney(p, 204, 14, w, h);
                  }));
        EXPECT_EQ(region(408, 352, 216, 48), reference(216, 48, [](uint16_t* p, int w, int h) {
                      DrawCountNum(17, p, 192, 15, w, h);
                  }));
        // The quantity window's count and total, e.g. 3 and price * 3 when buying.
        const int32_t q = c.quantity, total = static_cast<int32_t>(c.total);
        EXPECT_EQ(region(408, 110, 216, 64), reference(216, 64, [q, total](uint16_t* p, int w, int h) {
                      DrawCountNum(q, p, 192, 1, w, h);
                      DrawMoneyNum(total, p, 192, 33, w, h);
                  }));
    }
    // The list row outside the list: no owned count, and no price in the quantity.
    B().ListRow = 4;
    B().Quantity = 2;
    buffer_.assign(kW * kH, kUntouched);
    DrawMenuWindows(buffer_.data(), kW, kH);
    // No owned count is drawn: the whole region shows only backdrop.
    EXPECT_EQ(region(408, 352, 216, 48), std::vector<uint16_t>(216 * 48, 0));
    EXPECT_EQ(region(408, 110, 216, 64), reference(216, 64, [](uint16_t* p, int w, int h) {
                  DrawCountNum(2, p, 192, 1, w, h);
              }));
}

TEST_F(MenuComposeTest, CursorsOutsideTheImagesDrawNothingMore) {
    Image(Images().PopupRows[0], 176, 24, MakeColor16(0, 248, 0));
    Image(Images().MainMenuRows[0], 160, 24, MakeColor16(248, 248, 0));
    for (int i = 0; i < kSettingsCellCount; ++i) {
        Image(Images().SettingsHover[i], SettingsCellRects[i].width, 24, MakeColor16(248, 0, 248));
        Image(Images().SettingsValue[i], SettingsCellRects[i].width, 24, MakeColor16(0, 248, 248));
    }
    struct Case {
        const char* name;
        int32_t mode;
        void (*set)(CampMenuBlock&);
    } cases[] = {
        {"pop-up row past the rows", 1, [](CampMenuBlock& b) { b.MenuChoice = kPopupRowCapacity; }},
        {"pop-up row far off", 14, [](CampMenuBlock& b) { b.MenuChoice = 1 << 20; }},
        {"main-menu row past the rows", 4, [](CampMenuBlock& b) { b.SlotCursor = kMainMenuRowCount; }},
        {"acting member past the party", 7, [](CampMenuBlock& b) { b.ActingMember = 9; }},
        {"status of a member past the party", 5, [](CampMenuBlock& b) { b.ActingMember = -3; }},
        {"settings cell past the cells", 23, [](CampMenuBlock& b) { b.MenuChoice = 20; }},
        {"list row past the list", 30, [](CampMenuBlock& b) { b.ListRow = 70; }},
        {"map view of no list row", 29, [](CampMenuBlock& b) { b.ListRow = 61; }},
        {"map sale of no list row", 28, [](CampMenuBlock& b) { b.ListRow = -7; }},
    };
    // Each case first composes a plain frame with every cursor at -1, then sets one cursor out of
    // range; the second frame must equal the first pixel for pixel.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The block is cleared so one case's cursor does not carry into the next.
        CampMenuClear();
        B().DrawMode = c.mode;
        B().MenuChoice = -1;
        B().SlotCursor = -1;
        B().ListRow = -1;
        std::vector<uint16_t> plain(kW * kH, kUntouched);
        DrawMenuWindows(plain.data(), kW, kH);
        c.set(B());
        buffer_.assign(kW * kH, kUntouched);
        DrawMenuWindows(buffer_.data(), kW, kH);
        EXPECT_EQ(buffer_, plain);
    }
    // Options outside their ranges show no current-value cell.
    SEVol = 9;
    MusicSw = -1;
    B().DrawMode = 23;
    B().MenuChoice = -1;
    buffer_.assign(kW * kH, kUntouched);
    DrawMenuWindows(buffer_.data(), kW, kH);
    EXPECT_EQ(At(260 + 10, 156 + 10), backdrop_);
    EXPECT_EQ(At(260 + 10, 180 + 10), backdrop_);
    EXPECT_EQ(At(260 + 10, 204 + 10), MakeColor16(0, 248, 248));  // TalkSw 0's cell
}

// Settings stored outside their ranges come in as their defaults, so the
// settings screen shows a current value on each of its six rows.
TEST_F(MenuComposeTest, SettingsStoredOutsideTheirRangesShowTheirDefaultsCells) {
    const struct {
        const char* name;
        uint32_t stored;
        int32_t defaultCell;
    } options[] = {{"SEVol", 999, 7},  {"MusicSw", 2, 9},   {"TalkSw", 7, 10},
                   {"MesWait", 3, 12}, {"MapMove", 200, 17}, {"AnmSkip", 9, 19}};
    // Out-of-range values are written into the settings store before OptLoad reads them.
    for (const auto& o : options) ASSERT_EQ(PlatSettingsWrite(kOptionKeyName, o.name, o.stored), 1);
    OptLoad();
    const uint16_t shown = MakeColor16(0, 248, 248);
    for (int i = 0; i < kSettingsCellCount; ++i)
        Image(Images().SettingsValue[i], SettingsCellRects[i].width, 24, shown);
    B().DrawMode = 23;
    B().MenuChoice = -1;
    DrawMenuWindows(buffer_.data(), kW, kH);
    for (const auto& o : options) {
        // The centre of each option's default cell must show the value image.
        const MenuBox& r = SettingsCellRects[o.defaultCell];
        EXPECT_EQ(At(r.x + r.width / 2, r.y + r.height / 2), shown) << o.name;
    }
}

TEST_F(MenuComposeTest, TheActingPanelIsTheActingMembersOwnRebuiltPanel) {
    InitTestParty();
    SetPartyRoster(0, 1, 2, 3);
    AllocStatusPanels();
    for (int c = 0; c < 4; ++c) {
        ASSERT_GT(GetCharHp(c), 0);
        // Every shown HP starts at 0, so one that moves after the draw marks the member whose
        // panel was rebuilt.
        SetCharHpShown(c, 0);
    }
    B().DrawMode = 7;
    B().ActingMember = 2;
    DrawMenuWindows(buffer_.data(), kW, kH);
    // Only the acting member's gauge moves; member 0's stays at 0.
    EXPECT_GT(GetCharHpShown(2), 0);  // the acting character's gauges move
    EXPECT_EQ(GetCharHpShown(0), 0);
    bool rebuilt = false, other = false;
    // Only the acting member's gauge panel gains any nonzero byte.
    for (int i = 0; i < kGaugePanelBytes; ++i) {
        rebuilt |= GaugePanelPixels(2)[i] != 0;
        other |= GaugePanelPixels(0)[i] != 0;
    }
    EXPECT_TRUE(rebuilt);
    EXPECT_FALSE(other);
}

// ---- Battle formation marks -------------------------------------------------------------

TEST_F(MenuComposeTest, BattleFormationMarksAreDrawnFrontRowFirstRightToLeft) {
    // Set 90: sequence s shows a 16x16 cell of palette index 10 + s.
    constexpr int kSet = 90;
    // Six 16x16 cells side by side; group s holds cell s and sequence s shows group s.
    BmpPicture pic = BmpMakePicture(16 * 6, 16, menufix::IndexPalette());
    MsaWriterFile file;
    file.images = {"marks.bmp"};
    for (int s = 0; s < 6; ++s) {
        menufix::FillCell(pic, 16 * s - 1, 0, 17, 16, 10 + s);
        file.groups.push_back({MsaCell(16 * s, 0, 16, 16, 0, 0)});
        file.sequences.push_back({MsaShow(static_cast<uint16_t>(s), 8)});
    }
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"marks.bmp", BmpBuild(pic), false}, {"marks.msa", MsaBuild(file), false}}));
    // The set must load before its palette is read.
    ASSERT_GT(MsaLoad("grpdata.pac", "marks.msa", kSet, 0), 0);
    // The expected colours come from the loaded image's palette.
    const uint16_t* colours = MsaGetSlot(kSet)->images[0].colours;
    SetPartyRoster(0, 1, 2, 3);
    // Every member's sprite at the same place; the empty-cell mark elsewhere.
    for (int m = 0; m < 4; ++m) SPR_SetSpriteAnime(MenuMemberInstance(m), 100, 100, kSet, m);
    SPR_SetSpriteAnime(1437, 200, 100, kSet, 5);
    // One update gives every sprite a frame to draw.
    AnimeUpdate();
    B().DrawMode = 11;
    auto topMember = [&]() {
        buffer_.assign(kW * kH, kUntouched);
        DrawBattleMenuWindows(buffer_.data(), kW, kH);
        // The member whose colour sits at (108, 108), or -1 when none shows.
        for (int m = 0; m < 4; ++m)
            if (At(108, 108) == colours[10 + m]) return m;
        return -1;
    };
    struct Step {
        int cell;    // emptied before the look
        int member;  // on top afterwards
    };
    // Cells 2, 1, 0, 5 hold members 0-3: drawn in that order, the last on top.
    for (int c = 0; c < 6; ++c) SetOrderSlot(c, -1);
    SetOrderSlot(2, 0);
    SetOrderSlot(1, 1);
    SetOrderSlot(0, 2);
    SetOrderSlot(5, 3);
    // Member 3 in cell 5 is drawn last; emptying cells 5, 0 and 1 in turn reveals members 2, 1 and
    // 0, so the cells are drawn in the order 2, 1, 0, 5.
    EXPECT_EQ(topMember(), 3);
    for (const Step s : {Step{5, 2}, Step{0, 1}, Step{1, 0}}) {
        SetOrderSlot(s.cell, -1);
        EXPECT_EQ(topMember(), s.member) << s.cell;
    }
    // Cells 5, 4, 3 hold members 0-2.
    for (int c = 0; c < 6; ++c) SetOrderSlot(c, -1);
    SetOrderSlot(5, 0);
    SetOrderSlot(4, 1);
    SetOrderSlot(3, 2);
    // With cells 5, 4, 3 the one in cell 3 is on top; emptying 3 then 4 shows the draw order 5, 4,
    // 3.
    EXPECT_EQ(topMember(), 2);
    for (const Step s : {Step{3, 1}, Step{4, 0}}) {
        SetOrderSlot(s.cell, -1);
        EXPECT_EQ(topMember(), s.member) << s.cell;
    }
    // The empty-cell mark: only under the place cursor, and only on an empty cell.
    const struct {
        int32_t cursor;
        bool mark;
    } looks[] = {{0, true}, {5, false}, {-1, false}};
    for (const auto& l : looks) {
        B().FormPlaceCursor = l.cursor;
        topMember();
        // (208, 108) lies inside the mark placed at (200, 100).
        EXPECT_EQ(At(208, 108) == colours[15], l.mark) << l.cursor;
    }
}

// ---- Element colours ---------------------------------------------------------------------

TEST_F(MenuComposeTest, ElementStripsCycleByTheirLevels) {
    MenuImages& m = Images();
    // Each entry holds its own index, so a value shows which entry a rotation moved it from.
    for (int i = 0; i < kElementPaletteSize; ++i) m.ElementPalette[i] = m.ElementPaletteUnchanged[i] = i;
    const int32_t levels[kElementStripCount] = {10, 0, 5, 13, 18, 21};
    for (int s = 0; s < kElementStripCount; ++s) m.GaugeLevels[s] = levels[s];
    // The disturbed entry is rebuilt from ElementPaletteUnchanged because its strip's level is 0.
    m.ElementPalette[144] = 999;  // strip 1 (level 0) disturbed: restored
    auto first = [&](int s) { return m.ElementPalette[kElementStripFirst + 16 * s]; };
    auto base = [](int s) { return kElementStripFirst + 16 * s; };
    std::vector<std::array<int, 6>> seen;
    // Four calls, recording each strip's entry 0 after every one.
    for (int call = 1; call <= 4; ++call) {
        CycleElementColours();
        seen.push_back({first(0), first(1), first(2), first(3), first(4), first(5)});
    }
    // Level 10 still; 0 restored; 5 down every second call (entry 0 takes
    // entry 1); 13 up every second call (entry 0 takes entry 15); 18 up every
    // call; 21 nothing.
    const std::array<int, 6> expected[4] = {
        {base(0), base(1), base(2), base(3), base(4) + 15, base(5)},
        {base(0), base(1), base(2) + 1, base(3) + 15, base(4) + 14, base(5)},
        {base(0), base(1), base(2) + 1, base(3) + 15, base(4) + 13, base(5)},
        {base(0), base(1), base(2) + 2, base(3) + 14, base(4) + 12, base(5)},
    };
    // Strip 2 stepped down twice: entry 0 holds base + 2 and entry 15 holds base + 1.
    for (int call = 0; call < 4; ++call) EXPECT_EQ(seen[call], expected[call]) << call + 1;
    EXPECT_EQ(m.ElementPalette[base(2) + 15], base(2) + 1);  // the rotation wraps
    // Entries 127 and 224 lie outside the strips and keep their indices.
    EXPECT_EQ(m.ElementPalette[127], 127);                    // outside the strips: untouched
    EXPECT_EQ(m.ElementPalette[224], 224);
}

TEST_F(MenuComposeTest, TheElementLayerIsDrawnThroughTheWorkingPalette) {
    MenuImages& m = Images();
    // Entry i maps to red i, so a drawn index 200 appears as MakeColor16(200, 0, 0).
    for (int i = 0; i < kElementPaletteSize; ++i) m.ElementPalette[i] = m.ElementPaletteUnchanged[i] = MakeColor16(i, 0, 0);
    ASSERT_EQ(MenuLayerAlloc(&m.ElementGaugeLayer, 364, 292), 1);
    // Every layer pixel is index 200 except the transparent first one.
    std::memset(m.ElementGaugeLayer.pixels, 200, 364 * 292);
    m.ElementGaugeLayer.pixels[0] = 0;  // transparent
    B().DrawMode = 10;
    DrawMenuWindows(buffer_.data(), kW, kH);
    // Mode 10 places the layer at (252, 100); its first pixel is transparent, so the backdrop
    // shows there.
    EXPECT_EQ(At(252, 100), backdrop_);
    EXPECT_EQ(At(253, 100), MakeColor16(200, 0, 0));
    // The layer's last pixel, at offset (363, 291).
    EXPECT_EQ(At(252 + 363, 100 + 291), MakeColor16(200, 0, 0));
    // The status view shows only its 160x96 window of the layer.
    B().DrawMode = 5;
    buffer_.assign(kW * kH, kUntouched);
    DrawMenuWindows(buffer_.data(), kW, kH);
    // The last pixel of the 160x96 view placed at (431, 280); the column after it is backdrop.
    EXPECT_EQ(At(431 + 159, 280 + 95), MakeColor16(200, 0, 0));
    EXPECT_EQ(At(431 + 160, 280 + 50), backdrop_);
}

TEST_F(MenuComposeTest, TheOverlayDrawsTheHighlightsOnlyWhenTheyAreOnTop) {
    for (int32_t onTop : {0, 1}) {
        B().HighlightOnTop = onTop;
        // The highlight cycle is copied before the draw; any change in phase or colour means the
        // overlay stepped it.
        const HighlightCycle before = *UiHighlightCycle();
        DrawMenuOverlay(buffer_.data(), kW, kH);
        const HighlightCycle& after = *UiHighlightCycle();
        const bool stepped = after.phase != before.phase || after.red != before.red || after.green != before.green ||
                             after.blue != before.blue;
        EXPECT_EQ(stepped, onTop == 1);
    }
}

}  // namespace
