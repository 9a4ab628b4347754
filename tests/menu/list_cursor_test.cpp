// The row cursor shared by the scrolling lists, on a list of twelve visible
// rows with hot spots 1-12 (the form the item and shop lists use): the keys
// at the first, a middle and the last visible row, short lists, the cursor
// kept in view, a jump key, and the panel moving or dragged.
#include <gtest/gtest.h>

#include <vector>

#include "camp_fixture.h"
#include "game/scroll_panel.h"
#include "menu/list_cursor.h"

namespace {

constexpr int kPage = 5;
constexpr MenuListRows kRows = {12, 1};
constexpr MenuBox kFirst = {24, 88, 224, 24};

class ListCursorTest : public campfix::CampTest {
protected:
    void SetUp() override {
        campfix::CampTest::SetUp();
        MenuHotSpotsClear(kPage);
        for (int i = 0; i < 12; ++i) MenuHotSpotDefine(kPage, 1 + i, kFirst.x, kFirst.y + 24 * i, kFirst.width, 24);
        MenuHotSpotsSelect(kPage);
    }
    // A list of `count` rows scrolled to `top`, at rest.
    void List(int count, int top) {
        buffer_.assign(static_cast<size_t>(224) * 24 * count, 0);
        ScrollPanelSetup(0, buffer_.data(), kFirst.x, kFirst.y, 224, 288, 224, 24 * count, 24, 1, 6, 2,
                         buffer_.data(), 1);
        for (int i = 0; i < top; ++i) ScrollPanelStepDown(0);
        for (int i = 0; i < 40 && ScrollPanelPending(0) != 0; ++i) ScrollPanelUpdate();
        PlatHeadless::SetMouse(630, 470, 0, 0);
        KeyPoll();
    }
    std::vector<uint16_t> buffer_;
};

TEST_F(ListCursorTest, KeysChooseAVisibleRowWarpThePointerAndAskThePanelAtTheEdges) {
    struct Case {
        const char* name;
        int count, top, row;
        bool up, down;
        int hotSpot;     // -1: no key choice
        int listRow;     // after the read-back
        bool onRow;
        int request;     // 1 row up asked, 2 row down asked, 0 none
    };
    const Case cases[] = {
        {"down on the last visible row", 20, 0, 11, false, true, 12, 11, true, 2},
        {"up on the last visible row", 20, 0, 11, true, false, 11, 10, true, 0},
        {"up on the first visible row", 20, 3, 3, true, false, 1, 3, true, 1},
        {"up on the first row of the list", 20, 0, 0, true, false, 1, 0, true, 1},
        {"down on the first visible row", 20, 3, 3, false, true, 2, 4, true, 0},
        {"down on a list of one row", 1, 0, 0, false, true, 1, 0, true, 0},
        {"down in the middle", 20, 2, 7, false, true, 7, 8, true, 0},
        {"up in the middle", 20, 2, 7, true, false, 5, 6, true, 0},
        {"down on the last row of a short list", 5, 0, 4, false, true, -1, 4, false, 0},
        {"a cursor above the view", 20, 5, 2, false, false, 1, 5, true, 0},
        {"a cursor below the view", 20, 0, 15, false, false, 12, 11, true, 0},
        {"an empty list", 0, 0, -1, false, true, -1, -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List(c.count > 0 ? c.count : 1, c.top);
        CampMenuMutable()->ListRow = c.row;
        MenuKeys keys{};
        keys.up = c.up;
        keys.down = c.down;
        const MenuListFrame f = MenuListCursor(keys, -1, false, true, c.count, kRows);
        EXPECT_TRUE(f.still);
        EXPECT_EQ(f.hotSpot, c.hotSpot);
        EXPECT_EQ(B().ListRow, c.listRow);
        EXPECT_EQ(f.onRow, c.onRow);
        EXPECT_EQ(ScrollPanelGet(0)->rowUpRequest, c.request == 1 ? 1 : 0);
        EXPECT_EQ(ScrollPanelGet(0)->rowDownRequest, c.request == 2 ? 1 : 0);
        const bool keyed = (c.up || c.down) && c.hotSpot != -1;
        if (keyed) {
            const HitRegion* r = Spot(kPage, c.hotSpot);
            EXPECT_EQ(SystemPointer().x, r->x + r->width - 1);
            EXPECT_EQ(SystemPointer().y, r->y + r->height / 2);
        } else {
            EXPECT_EQ(SystemPointer().x, 630);
        }
        ScrollPanelReset();
    }
}

TEST_F(ListCursorTest, ThePointersRowIsTheSelectionAlsoPastTheEndOfAShortList) {
    List(5, 0);
    CampMenuMutable()->ListRow = 0;
    MenuListFrame f = MenuListCursor(MenuKeys{}, 3, false, true, 5, kRows);
    EXPECT_TRUE(f.onRow);
    EXPECT_EQ(B().ListRow, 2);
    f = MenuListCursor(MenuKeys{}, 8, false, true, 5, kRows);
    EXPECT_FALSE(f.onRow);
    EXPECT_EQ(B().ListRow, 7);
    // Hot spots that are no rows leave the selection.
    f = MenuListCursor(MenuKeys{}, 13, false, true, 5, kRows);
    EXPECT_EQ(f.hotSpot, 13);
    EXPECT_EQ(B().ListRow, 7);
    // Keys are not read when the caller says so.
    MenuKeys down{};
    down.down = true;
    CampMenuMutable()->ListRow = 1;
    f = MenuListCursor(down, -1, false, false, 5, kRows);
    EXPECT_EQ(f.hotSpot, -1);
    EXPECT_EQ(B().ListRow, 1);
}

TEST_F(ListCursorTest, AJumpKeysHotSpotIsKeptWithTheCursorAboveTheView) {
    List(20, 4);
    CampMenuMutable()->ListRow = 0;
    const MenuListFrame f = MenuListCursor(MenuKeys{}, 14, true, false, 20, kRows);
    EXPECT_EQ(f.hotSpot, 14);
    EXPECT_EQ(B().ListRow, 0);
}

TEST_F(ListCursorTest, WhileThePanelMovesOrItsBarIsDraggedNothingIsSelected) {
    List(20, 0);
    ScrollPanelStepDown(0);
    ASSERT_NE(ScrollPanelPending(0), 0);
    CampMenuMutable()->ListRow = 4;
    MenuKeys down{};
    down.down = true;
    MenuListFrame f = MenuListCursor(down, 3, false, true, 20, kRows);
    EXPECT_FALSE(f.still);
    EXPECT_FALSE(MenuListStill());
    EXPECT_EQ(f.hotSpot, 3);
    EXPECT_EQ(B().ListRow, 4);
    EXPECT_EQ(SystemPointer().x, 630);
    // The bar dragged: no hot spot at all.
    List(20, 0);
    const ScrollPanel& p = *ScrollPanelGet(0);
    PlatHeadless::SetMouse(p.thumbRect.x + 2, p.thumbRect.y + 2, 1, 0);
    KeyPoll();
    ScrollPanelUpdate();
    ASSERT_EQ(ScrollPanelDragging(0), 1);
    f = MenuListCursor(down, 3, false, true, 20, kRows);
    EXPECT_EQ(f.hotSpot, -1);
    EXPECT_FALSE(f.still);
    EXPECT_EQ(B().ListRow, 4);
    // A panel switched off in the middle of a move does not hold the next
    // screen's keys.
    ScrollPanelStepDown(0);
    ScrollPanelOff(0);
    EXPECT_TRUE(MenuListStill());
}

}  // namespace
