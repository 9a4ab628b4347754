// The treasure window's stand-in: it closes at once (or after the frames a
// test chose) and gives the party what the opened chest holds.
#include <gtest/gtest.h>

#include "field/field.h"
#include "field/talk.h"
#include "game/party.h"
#include "menu/menu.h"
#include "support/reset.h"

namespace {

// Checks the treasure flow end to end: TreasureSet places a chest, FieldRequestTreasure opens it
// by number, and TreasureFlowStep returns 0 while the window is open and -1 on the frame it
// closes. Only on that closing frame does the chest's item or money reach the party.
class TreasureFlowTest : public GameTest {};

struct ChestCase {
    const char* name;
    int32_t item;       // -1: money
    int32_t money;
    // The stock of item 7 before opening and the expected stock after; the 999 case shows the
    // stock does not rise past 999.
    int32_t countBefore;
    int32_t countAfter;
};

TEST_F(TreasureFlowTest, ClosingTakesTheOpenedChestsTreasure) {
    const ChestCase cases[] = {
        {"item", 7, 0, 0, 1},
        {"item already held", 7, 0, 41, 42},
        {"item at the cap", 7, 0, 999, 999},
        {"money", -1, 250, 0, 0},
    };
    for (const ChestCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAllModules();
        SetItemCount(7, c.countBefore);
        const int32_t moneyBefore = GetMoney();
        TreasureSet(3, 20, 20, 0, c.item, c.money, 12);
        FieldRequestTreasure(3);
        EXPECT_EQ(TreasureFlowStep(), -1);
        EXPECT_EQ(GetItemCount(7), c.countAfter);
        // Money rises only when item is -1, as in the 250 case.
        EXPECT_EQ(GetMoney(), moneyBefore + (c.item < 0 ? c.money : 0));
    }
}

TEST_F(TreasureFlowTest, TakesItOnlyOnTheClosingFrame) {
    TreasureSet(0, 20, 20, 0, 4, 0, 1);
    FieldRequestTreasure(0);
    // The window stays open for two steps that return 0 and give nothing; the third step closes it
    // and gives item 4.
    MenuStandInSetResult(MenuStandInFlow::Treasure, -1, 2);
    EXPECT_EQ(TreasureFlowStep(), 0);
    EXPECT_EQ(TreasureFlowStep(), 0);
    EXPECT_EQ(GetItemCount(4), 0);
    EXPECT_EQ(TreasureFlowStep(), -1);
    EXPECT_EQ(GetItemCount(4), 1);
}

TEST_F(TreasureFlowTest, NoPlacedChestGivesNothing) {
    // -1 and kTreasureChestCount lie outside the chest range; the step still closes at once and
    // changes nothing.
    for (int32_t chest : {-1, 5, kTreasureChestCount}) {  // 5: never placed
        FieldRequestTreasure(chest);
        const int32_t money = GetMoney();
        EXPECT_EQ(TreasureFlowStep(), -1);
        EXPECT_EQ(GetMoney(), money);
        for (int i = 0; i < kStockItemCount; ++i) EXPECT_EQ(GetItemCount(i), 0) << i;
    }
}

}  // namespace
