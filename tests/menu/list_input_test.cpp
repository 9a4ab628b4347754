// The one scrolling-list input as the shops' and the camp's lists run it
// (twelve rows on hot spots 1-12 of page 2), over a list of items whose
// panel is at rest on a top row, moving or dragged: the pointer past the end
// of a short list, the edges of the view and of the list, the row kept with
// the pointer off the list, the help text drawn once per change, the magic
// ball's line, and the camp item list's white map and item acting at once.
#include <gtest/gtest.h>

#include <vector>

#include "menu/item_lists.h"
#include "menu/list_input.h"
#include "menu/modal_flows.h"
#include "shop_fixture.h"

namespace {

using namespace shopfix;

class ListInputTest : public ShopTest {
protected:
    // A list of items 0 .. count-1 (all enabled) with its panel resting on
    // `top`, the ready step's hot spots, ListRow `row` described already.
    void List(int count, int top, int row) {
        MenuList& l = MenuImagesMutable()->MenuItemList;
        l.count = count;
        for (int i = 0; i < count; ++i) {
            l.ids[i] = i;
            l.enabled[i] = 1;
        }
        MenuImage& buffer = MenuImagesMutable()->ListBuffer;
        MenuImageAlloc(&buffer, 224, 24 * 61);
        ScrollPanelSetup(0, buffer.pixels, 24, 88, 224, 288, 224, 24 * count, 24, 1, 6, 2, buffer.pixels, 1);
        ASSERT_EQ(ShopListReadyStep(), 1);
        for (int i = 0; i < top; ++i) ScrollPanelStepDown(0);
        SettlePanel();
        CampMenuMutable()->ListRow = row;
        CampMenuMutable()->PrevListRow = row;
        MenuImageClear(&MenuImagesMutable()->HelpText);
        Hush();
        KeyPoll();  // the keys of the last frame seen released
    }
    int32_t Frame(const std::function<int32_t()>& input, std::vector<int> vks = {}, int left = 0) {
        return PlayMenuFrame(input, vks, left, 0, [] {});
    }
};

TEST_F(ListInputTest, ThePointerAndTheKeysChooseTheRowAndTheEdgesAskThePanel) {
    enum Pointer { OFF = 0 };
    struct Case {
        const char* name;
        int count, top, row;
        int pointerRow;  // 1-12: the rectangle under the pointer; OFF
        int vk;          // 0 none
        bool pending, dragged;
        int listRow;
        int request;  // 1 row up asked, 2 row down asked
        int warpedTo;  // the rectangle the pointer was put on, 0 none
        bool help;     // a help text drawn
        int result;
    };
    const Case cases[] = {
        {"rectangle 8 of a 5-row list", 5, 0, 0, 8, 0, false, false, 7, 0, 0, false, 0},
        {"Enter on rectangle 8 of a 5-row list", 5, 0, 0, 8, kVkEnter, false, false, 7, 0, 0, false, 0},
        {"Down from the last row of a 5-row list", 5, 0, 4, OFF, kVkDown, false, false, 4, 0, 0, false, 0},
        {"a row past the end pulled back", 5, 0, 7, OFF, 0, false, false, 4, 0, 0, true, 0},
        {"Down on the 12th visible row", 20, 0, 11, OFF, kVkDown, false, false, 11, 2, 12, false, 0},
        {"Up on the first row at the top", 20, 0, 0, OFF, kVkUp, false, false, 0, 1, 1, false, 0},
        {"Down in the middle", 20, 3, 5, OFF, kVkDown, false, false, 6, 0, 4, true, 0},
        {"Down on a 1-row list", 1, 0, 0, OFF, kVkDown, false, false, 0, 0, 1, false, 0},
        {"the pointer off keeps the row", 20, 0, 6, OFF, 0, false, false, 6, 0, 0, false, 0},
        {"Enter with the pointer off decides the row", 20, 0, 6, OFF, kVkEnter, false, false, 6, 0, 0, false, 2},
        {"the pointer selects", 20, 2, 6, 3, 0, false, false, 4, 0, 0, true, 0},
        {"a moving panel decides nothing", 20, 0, 6, 3, kVkEnter, true, false, 6, 0, 0, false, 0},
        {"a dragged bar decides nothing", 20, 0, 6, 3, kVkEnter, false, true, 6, 0, 0, false, 0},
        {"a moving panel still takes a cancel", 20, 0, 6, 3, kVkEscape, true, false, 6, 0, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List(c.count, c.top, c.row);
        if (c.pending) ScrollPanelStepDown(0);
        if (c.dragged) {
            const ScrollPanel& p = *ScrollPanelGet(0);
            PlatHeadless::SetMouse(p.thumbRect.x + 2, p.thumbRect.y + 2, 1, 0);
            KeyPoll();
            ScrollPanelUpdate();
            ASSERT_EQ(ScrollPanelDragging(0), 1);
        } else if (c.pointerRow == OFF) {
            PointOff();
        } else {
            PointAtRow(c.pointerRow - 1);
        }
        const int32_t r = Frame(ShopBuyListInput, c.vk ? std::vector<int>{c.vk} : std::vector<int>{}, c.dragged);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(B().ListRow, c.listRow);
        EXPECT_EQ(ScrollPanelGet(0)->rowUpRequest, c.request == 1 ? 1 : 0);
        EXPECT_EQ(ScrollPanelGet(0)->rowDownRequest, c.request == 2 ? 1 : 0);
        if (c.warpedTo) {
            const HitRegion* spot = Spot(kRowsPage, c.warpedTo);
            EXPECT_EQ(SystemPointer().x, spot->x + spot->width - 1);
            EXPECT_EQ(SystemPointer().y, spot->y + spot->height / 2);
        }
        EXPECT_EQ(HelpDots(1) > 0, c.help);
        EXPECT_EQ(WinGetSlot(9)->active != 0, c.result == 2);
        if (c.result == 2) {
            EXPECT_EQ(B().Quantity, 1);
        }
        for (int w = 0; w < kWinSlotCount; ++w) WinClear(w);
        ScrollPanelReset();
    }
}

TEST_F(ListInputTest, AScrollAskedAtTheLastRowSelectsTheNextItemOnceItHasEnded) {
    List(20, 0, 11);
    PointOff();
    Frame(ShopBuyListInput, {kVkDown});
    EXPECT_EQ(B().ListRow, 11);  // the same item for this frame
    // The panel scrolls at its next update; the pointer, still on rectangle
    // 12, then selects the 13th item.
    ScrollPanelUpdate();
    EXPECT_NE(ScrollPanelPending(0), 0);
    Frame(ShopBuyListInput);
    EXPECT_EQ(B().ListRow, 11);
    SettlePanel();
    EXPECT_EQ(ScrollPanelTopRow(0), 1);
    Frame(ShopBuyListInput);
    EXPECT_EQ(B().ListRow, 12);
    // Up on the first row at the top: asked, never done, the first item kept.
    List(20, 0, 0);
    PointOff();
    Frame(ShopBuyListInput, {kVkUp});
    ScrollPanelUpdate();
    SettlePanel();
    Frame(ShopBuyListInput);
    EXPECT_EQ(ScrollPanelTopRow(0), 0);
    EXPECT_EQ(B().ListRow, 0);
}

TEST_F(ListInputTest, TheHelpTextIsDrawnOncePerChangeOfTheSelectionWithTheMoveSound) {
    List(20, 0, 0);
    CampMenuMutable()->PrevListRow = -1;
    PointAtRow(2);
    Frame(ShopBuyListInput);
    EXPECT_GT(HelpDots(1), 0);
    EXPECT_GT(HelpDots(21), 0);
    EXPECT_EQ(Sound(), 0);
    EXPECT_EQ(B().PrevListRow, 2);
    // The same row: nothing drawn (the picture cleared here stays blank) and
    // no sound.
    MenuImageClear(&MenuImagesMutable()->HelpText);
    Hush();
    Frame(ShopBuyListInput);
    EXPECT_EQ(HelpDots(1), 0);
    EXPECT_EQ(Sound(), -1);
    // Off the list the selection stays; another row draws again.
    PointOff();
    Frame(ShopBuyListInput);
    EXPECT_EQ(HelpDots(1), 0);
    PointAtRow(3);
    Frame(ShopBuyListInput);
    EXPECT_GT(HelpDots(1), 0);
    EXPECT_EQ(Sound(), 0);
    // An empty list: no row, the help text cleared, only a cancel.
    List(0, 0, 3);
    DrawHelpLine("x");
    CampMenuMutable()->PrevListRow = 3;
    PointAtRow(0);
    EXPECT_EQ(Frame(ShopBuyListInput, {kVkEnter}), 0);
    EXPECT_EQ(B().ListRow, -1);
    EXPECT_EQ(B().PrevListRow, -1);
    EXPECT_EQ(HelpDots(1), 0);
    EXPECT_EQ(Frame(ShopBuyListInput, {kVkEscape}), 1);
    EXPECT_EQ(B().DrawMode, 13);
}

TEST_F(ListInputTest, TheCampItemListDescribesTheBallsAndDecidesTheWhiteMapAndAnItemActingAtOnce) {
    // Only the magic balls' second line tells what they hold: the empty
    // ball (45, or a value that is no spell) and a spell after its icon.
    struct Ball {
        int32_t value;
        int dots;  // characters of the second line
        bool icon;
    } balls[] = {{45, 6, false}, {0, 6, false}, {60, 6, false}, {1, 0, true}};
    LoadItemParts();
    for (const Ball& ball : balls) {
        SCOPED_TRACE(ball.value);
        SetItemCount(21, ball.value);
        List(1, 0, 0);
        MenuImagesMutable()->MenuItemList.ids[0] = 21;
        CampMenuMutable()->PrevListRow = -1;
        PointAtRow(0);
        Frame(CampItemListInput);
        const MenuImage& help = MenuImagesGet()->HelpText;
        const bool icon = help.pixels[static_cast<size_t>(21) * help.width + 8] != 0;
        EXPECT_EQ(icon, ball.icon);
        if (ball.dots) {
            EXPECT_EQ(HelpDots(21), ball.dots);
        }
        // The shops leave the balls' second line out.
        CampMenuMutable()->PrevListRow = -1;
        Frame(ShopBuyListInput);
        EXPECT_EQ(HelpDots(21), 0);
    }

    // The white map: 4, no usability test.
    SetItemCount(59, 1);
    List(1, 0, 0);
    MenuImagesMutable()->MenuItemList.ids[0] = 59;
    CampMenuMutable()->MenuTargetKind = -7;
    PointAtRow(0);
    EXPECT_EQ(Frame(CampItemListInput, {kVkEnter}), 4);
    EXPECT_EQ(B().MenuTargetKind, -7);
    EXPECT_EQ(B().DrawMode, 4);
    EXPECT_EQ(MenuImagesGet()->ListBuffer.pixels, nullptr);

    // The angel's wing (target kind 49) is used at once: 3.
    SetItemCount(18, 2);
    List(1, 0, 0);
    MenuImagesMutable()->MenuItemList.ids[0] = 18;
    EXPECT_EQ(Frame(CampItemListInput, {kVkEnter}), 3);
    EXPECT_EQ(B().MenuTargetKind, 49);
    EXPECT_EQ(GetItemCount(18), 1);

    // A disabled row is described but not decided, silently.
    List(1, 0, 0);
    MenuImagesMutable()->MenuItemList.enabled[0] = 0;
    Frame(CampItemListInput);
    Hush();
    EXPECT_EQ(Frame(CampItemListInput, {kVkEnter}), 0);
    EXPECT_EQ(Sound(), -1);
}

}  // namespace
