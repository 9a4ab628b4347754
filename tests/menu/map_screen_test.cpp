// The camp menu's maps screen: the explored shares and the completion (an
// owned area's share, a sold one's 10000, an area without cells), the list
// of owned and sold maps with "已變賣", the completion window, the view's
// title, and the list's input closing both windows.
#include <gtest/gtest.h>

#include <vector>

#include "field/automap.h"
#include "menu/list_input.h"
#include "menu/list_ready.h"
#include "menu/map_screen.h"
#include "menu/window_pictures.h"
#include "shop_fixture.h"

namespace {

using namespace shopfix;

class MapScreenTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        AutoMapClearAll();
    }
    static void Explore(int a, int32_t cells) {
        uint8_t* p = AutoMapExploredMutable(a);
        for (int32_t i = 0; i < cells; ++i) p[i] = 128;
    }
    // The money glyphs along the text row of a window picture (digits 0-9,
    // MONEY_GLYPH_POINT, MONEY_GLYPH_PERCENT).
    static std::vector<int> WindowGlyphs(int slot, int y, int fromX = 0) {
        const MenuImage& p = *MenuWindowImage(slot);
        return MoneyGlyphs(p.pixels, p.width, y, fromX);
    }
    static constexpr int P = MONEY_GLYPH_POINT, PC = MONEY_GLYPH_PERCENT;
};

TEST_F(MapScreenTest, SharesAndTheCompletionDivideOnlyByCellsThatExist) {
    struct Case {
        int32_t state, explored, total;
        int32_t permille, term;
    } cases[] = {
        {1, 150, 600, 250, 2500}, {2, 150, 600, 250, 10000}, {0, 150, 600, 250, 0},
        {1, 600, 600, 1000, 10000}, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.explored << "/" << c.total);
        EXPECT_EQ(MapExploredPermille(c.explored, c.total), c.permille);
        EXPECT_EQ(MapCompletionTerm(c.state, c.explored, c.total), c.term);
    }
    EXPECT_EQ(MapCompletion(), 0);
    AreaSetMap(5, 1);
    Explore(5, AreaCellTotal(5));
    EXPECT_EQ(MapCompletion(), 243);  // 10000 / 41
    for (int a = 0; a < kAutoMapAreaCount; ++a) AreaSetMap(a, 2);
    EXPECT_EQ(MapCompletion(), 10000);
}

TEST_F(MapScreenTest, NothingOwnedShowsNoMapAndZeroPercent) {
    OpenMapScreen();
    EXPECT_EQ(Rows().count, 0);
    EXPECT_TRUE(Active(8));
    EXPECT_TRUE(Active(9));
    EXPECT_EQ(WinGetSlot(8)->width, 392);
    EXPECT_EQ(ScrollPanelGet(0)->contentHeight, 24);
    // "沒有地圖": four characters of the dot font at (16, 4).
    const MenuImage& b = MenuImagesGet()->ListBuffer;
    int dots = 0;
    for (int x = 0; x < b.width; ++x) dots += b.pixels[4 * b.width + x] != 0;
    EXPECT_EQ(dots, 4);
    EXPECT_EQ(WindowGlyphs(9, 12 + 9, 100), (std::vector<int>{0, P, 0, 0, PC}));
}

TEST_F(MapScreenTest, TheListShowsOwnedAndSoldAreasWithTheirSharesAndTheSoldMark) {
    // Area 11: 802 of its 3208 cells explored (25.0 %); area 13 sold with
    // nothing explored; area 20 without a map.
    AreaSetMap(11, 1);
    Explore(11, 802);
    AreaSetMap(13, 2);
    Explore(20, 5);
    OpenMapScreen();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{11, 13}));
    const MenuImage& b = MenuImagesGet()->ListBuffer;
    EXPECT_EQ(b.width, 352);
    EXPECT_EQ(MoneyGlyphs(b.pixels, b.width, 4 + 9, 200, 290), (std::vector<int>{2, 5, P, 0, PC}));
    EXPECT_EQ(MoneyGlyphs(b.pixels, b.width, 24 + 4 + 9, 200, 290), (std::vector<int>{0, P, 0, PC}));
    auto soldDots = [&b](int row) {
        int n = 0;
        for (int x = 296; x < b.width; ++x) n += b.pixels[static_cast<size_t>(24 * row + 4) * b.width + x] != 0;
        return n;
    };
    EXPECT_EQ(soldDots(0), 0);
    EXPECT_EQ(soldDots(1), 3);
    // (2500 + 10000) / 41 = 304: 3.04 %.
    EXPECT_EQ(WindowGlyphs(9, 12 + 9, 100), (std::vector<int>{3, P, 0, 4, PC}));

    // The list's input: the map chosen with Enter, both windows closing.
    while (!WinAllOpen()) WinDraw(frame_.data(), 640, 480);
    ASSERT_EQ(MapListReadyStep(), 1);
    EXPECT_EQ(B().DrawMode, 30);
    PlatHeadless::SetMouse(300, 88 + 24 + 12, 0, 0);  // the second row
    KeyPoll();
    EXPECT_EQ(PlayMenuFrame(CampMapListInput, {kVkEnter}, 0, 0, [] {}), 2);
    EXPECT_EQ(B().ListRow, 1);
    EXPECT_EQ(B().DrawMode, 4);
    EXPECT_TRUE(Closing(8));
    EXPECT_TRUE(Closing(9));
    EXPECT_EQ(MenuImagesGet()->ListBuffer.pixels, nullptr);

    // The view of the chosen area: its title with its share.
    for (int w = 0; w < kWinSlotCount; ++w) WinClear(w);
    CampMenuMutable()->ListRow = 0;
    OpenMapView();
    EXPECT_EQ(WinGetSlot(8)->width, 336);
    EXPECT_EQ(WinGetSlot(9)->x, 232);
    EXPECT_EQ(WindowGlyphs(9, 12 + 9, 150), (std::vector<int>{2, 5, P, 0, PC}));
    while (!WinAllOpen()) WinDraw(frame_.data(), 640, 480);
    KeyPoll();
    EXPECT_EQ(PlayMenuFrame(CampMapViewInput, {}, 0, 0, [] {}), 0);
    EXPECT_EQ(PlayMenuFrame(CampMapViewInput, {kVkEscape}, 0, 0, [] {}), 1);
    EXPECT_EQ(Sound(), 2);
    EXPECT_TRUE(Closing(8));
    EXPECT_TRUE(Closing(9));
}

}  // namespace
