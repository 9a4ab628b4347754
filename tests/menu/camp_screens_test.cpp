// The camp menu's sub-screen transitions, row by row: each waits on its own
// window, then frees the pictures of its row, opens what follows and sets
// its draw mode (or leaves it) in the same call; and the lists' ready steps
// with their hot spots, sprites and draw modes.
#include <gtest/gtest.h>

#include <set>

#include "camp_fixture.h"
#include "menu/camp_screens.h"
#include "menu/list_ready.h"

namespace {

using campfix::CampTest;

constexpr int kPage = 1;
// Written into DrawMode before each step, so a case expecting it after the step shows that its row
// left the mode alone.
constexpr int32_t kUnchanged = 77;  // the draw mode a row leaves alone

// OpenAll builds the state every transition case starts from, and Restart runs before it in each
// case.
class CampScreensTest : public CampTest {
protected:
    // Windows 0-9 with pictures of their own, open; the status screen's
    // element gauges.
    void OpenAll() {
        CampMenuMutable()->HitPage = kPage;
        for (int w = 0; w < 10; ++w) {
            // Each window is offset by 8 pixels per slot with a picture of its own; window 3, for
            // example, sits at (24, 24), 64 by 48.
            const MenuBox box = {8 * w, 8 * w, 64, 48};
            MenuWindowBuild(w, box);
            MenuWindowOpen(w, box);
        }
        // The gauge layer and the help text are allocated so the test can tell whether a row frees
        // them, as the checks after the second step do.
        MenuLayerAlloc(&MenuImagesMutable()->ElementGaugeLayer, 160, 96);
        MenuImageAlloc(&MenuImagesMutable()->HelpText, 592, 40);
        while (!WinAllOpen()) WinDraw(frame_.data(), 640, 480);
    }
};

TEST_F(CampScreensTest, EachTransitionWaitsOnItsWindowThenFreesOpensAndSetsItsDrawMode) {
    // With a party of two, a return to the main menu reopens only panels 3 and 4 beside the money
    // window.
    const std::set<int> kMain = {1, 3, 4};  // the money window and the panels of a party of two
    struct Case {
        const char* name;
        int32_t (*step)();
        int wait;
        std::set<int> freed;
        std::set<int> opened;
        int32_t drawMode;
        // Defaults to false, so only the case that sets it, back from status, expects the gauge
        // layer freed.
        bool gauges = false;  // the element gauges freed
    };
    const Case cases[] = {
        {"open status", CampOpenStatusStep, 3, {1, 3, 4, 5, 6}, {3, 4, 5, 6, 8, 9}, 4},
        {"open items", CampOpenItemsStep, 3, {1, 3, 4, 5, 6}, {8}, 4},
        {"open maps", CampOpenMapsStep, 3, {1, 3, 4, 5, 6}, {8, 9}, 4},
        {"open spells", CampOpenSpellsStep, 1, {1, 4, 5, 6}, {8, 9}, kUnchanged},
        {"open techniques", CampOpenTechniquesStep, 1, {1, 4, 5, 6}, {8, 9}, kUnchanged},
        {"open elements", CampOpenElementStep, 3, {1, 3, 4, 5, 6}, {8, 9}, kUnchanged},
        {"open formation", CampOpenFormationStep, 3, {1, 3, 4, 5, 6}, {3, 8, 9, 10, 11, 12, 13}, 4},
        {"back from status", CampBackFromStatusStep, 3, {3, 4, 5, 6, 8, 9}, kMain, kUnchanged, true},
        {"back from skill list", CampBackFromSkillListStep, 3, {3, 8, 9}, kMain, kUnchanged},
        {"back from elements", CampBackFromElementStep, 8, {8, 9}, kMain, kUnchanged},
        {"back from items", CampBackFromItemsStep, 8, {8}, kMain, 4},
        {"back from maps", CampBackFromMapsStep, 8, {8, 9}, kMain, 4},
        {"open map view", CampOpenMapViewStep, 8, {8, 9}, {8, 9}, 4},
        {"back from map view", CampBackFromMapViewStep, 8, {8, 9}, {8, 9}, 4},
        {"open spell targets", CampOpenSpellTargetStep, 3, {3, 8, 9}, {3, 4, 8}, kUnchanged},
        {"open technique targets", CampOpenTechniqueTargetStep, 3, {3, 8, 9}, {3, 4, 8}, kUnchanged},
        {"open item targets", CampOpenItemTargetStep, 8, {8}, {3, 4, 8}, kUnchanged},
        {"open white map", CampOpenWhiteMapStep, 8, {8}, {8}, 25},  // the pop-up's own mode
        {"back to spell list", CampBackToSpellListStep, 3, {3, 4, 5, 6, 8}, {3, 8, 9}, kUnchanged},
        {"back to technique list", CampBackToTechniqueListStep, 3, {3, 4, 5, 6, 8}, {3, 8, 9}, kUnchanged},
        {"escape spell", CampCloseForEscapeSpell, 3, {0, 2, 3, 7, 8, 9}, {}, 0},
        {"escape item", CampCloseForEscapeItem, 8, {0, 2, 7, 8}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        OpenAll();
        // The picture pointers are saved, so a window a row neither frees nor opens can be checked
        // to keep the very same buffer.
        uint16_t* before[10];
        for (int w = 0; w < 10; ++w) before[w] = MenuWindowImage(w)->pixels;
        CampMenuMutable()->DrawMode = kUnchanged;
        // While window c.wait is still open the step returns 0 and frees nothing.
        EXPECT_EQ(c.step(), 0);
        for (int w = 0; w < 10; ++w) EXPECT_EQ(MenuWindowImage(w)->pixels, before[w]) << w;
        WinClear(c.wait);  // its closing animation has ended
        EXPECT_EQ(c.step(), 1);
        // Slots up to 13 are checked because the formation row opens 10 to 13; pictures are
        // compared only for 0 to 9, which OpenAll built.
        for (int w = 0; w < 14; ++w) {
            // Opened is tested first: a window in both sets, such as panels 3 to 6 for the status
            // screen, only has to be active afterwards.
            if (c.opened.count(w)) {
                EXPECT_TRUE(Active(w)) << w;
            } else if (c.freed.count(w)) {
                EXPECT_EQ(MenuWindowImage(w)->pixels, nullptr) << w;
                EXPECT_FALSE(Active(w)) << w;
            } else if (w < 10) {
                EXPECT_EQ(MenuWindowImage(w)->pixels, before[w]) << w;
            }
        }
        EXPECT_EQ(B().DrawMode, c.drawMode);
        EXPECT_EQ(MenuImagesGet()->ElementGaugeLayer.pixels == nullptr, c.gauges);
        // Only the two escape closes free window 0, and only they must free the help text with it.
        const bool mainFreed = c.freed.count(0) != 0;
        EXPECT_EQ(MenuImagesGet()->HelpText.pixels == nullptr, mainFreed);
        if (c.opened == kMain) {
            EXPECT_TRUE(Inst(MENU_INST_MONEY_MARK).used);
        }
    }
}

// Each ready step runs with zero and three rows; row hot spots appear only when there are rows,
// and the page arrows only for the camp skill list.
TEST_F(CampScreensTest, TheListsReadyStepsSetTheirHotSpotsOnlyForRows) {
    struct Case {
        const char* name;
        int32_t (*step)();
        bool skills;       // counts SkillMenuList (else MenuItemList)
        bool battle;       // waits only for windows 2-15
        int firstId, rows;
        MenuBox first;
        int32_t drawMode;
        bool arrows;
    };
    const Case cases[] = {
        {"camp skills", SkillListReadyStep, true, false, 6, 6, {192, 226, 400, 24}, 8, true},
        {"camp items", ItemListReadyStep, false, false, 1, 12, {192, 88, 256, 24}, 30, false},
        {"camp maps", MapListReadyStep, false, false, 1, 12, {192, 88, 352, 24}, 30, false},
        {"battle skills", BattleSkillListReadyStep, true, true, 6, 10, {312, 138, 276, 24}, 2, false},
        {"battle items", BattleItemListReadyStep, false, true, 6, 10, {312, 128, 276, 24}, 12, false},
    };
    for (const Case& c : cases) {
        for (int count : {0, 3}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << count << " rows");
            Restart();
            // Nonzero rows let the test see them reset to 0 and -1; priority 131 gives the next
            // arrow the 132 checked below.
            CampMenuMutable()->HitPage = kPage;
            CampMenuMutable()->MenuPriority = 131;
            CampMenuMutable()->ListRow = 5;
            CampMenuMutable()->PrevListRow = 2;
            // The count the step should not read is 9, so reading the wrong list would define row
            // hot spots even when the right one is empty.
            MenuImagesMutable()->SkillMenuList.count = c.skills ? count : 9;
            MenuImagesMutable()->MenuItemList.count = c.skills ? 9 : count;
            // A hot spot left on the list's page must be cleared by the step, as the check on id
            // 30 shows.
            SetHitRegion(kPage + 1, 30, 0, 0, 8, 8, 30);  // left from before
            // The camp steps return 0 until window 1 finishes; the battle steps do not wait on it
            // and are ready at once.
            WinOpen(1, nullptr, 0, 0, 64, 48);  // a window of slots 0-1 still opening
            if (!c.battle) {
                EXPECT_EQ(c.step(), 0);
                WinClear(1);
            }
            EXPECT_EQ(c.step(), 1);
            for (int id = 1; id <= 16; ++id) {
                const HitRegion* r = Spot(kPage + 1, id);
                const int i = id - c.firstId;
                // Any nonzero count defines every visible row slot, c.rows of them from firstId;
                // camp items id 3, for instance, is row 2 at y 88 + 48 = 136.
                const bool row = count > 0 && i >= 0 && i < c.rows;
                const bool arrow = c.arrows && (id == 1 || id == 2);
                EXPECT_EQ(r->inUse != 0, row || arrow) << id;
                if (row) {
                    EXPECT_EQ(r->x, c.first.x);
                    EXPECT_EQ(r->y, c.first.y + 24 * i);
                    EXPECT_EQ(r->width, c.first.width);
                }
            }
            EXPECT_FALSE(Spot(kPage + 1, 30)->inUse);
            EXPECT_EQ(GetPointerState().page, kPage + 1);
            EXPECT_EQ(B().ListRow, 0);
            EXPECT_EQ(B().PrevListRow, -1);
            EXPECT_EQ(B().DrawMode, c.drawMode);
            EXPECT_EQ(Inst(MENU_INST_NEXT_ARROW).used != 0, c.arrows);
            if (c.arrows) {
                EXPECT_EQ(Inst(MENU_INST_PREV_ARROW).x, 336);
                EXPECT_EQ(Inst(MENU_INST_NEXT_ARROW).seq, 1);
                EXPECT_EQ(Inst(MENU_INST_NEXT_ARROW).priority, 132);
                EXPECT_EQ(Spot(kPage + 1, 2)->x, 362);
            }
            // Stopping the arrows makes the next iteration's check of their use start from none.
            AnimeStop(MENU_INST_PREV_ARROW);
            AnimeStop(MENU_INST_NEXT_ARROW);
        }
    }
}

TEST_F(CampScreensTest, TheListComesBackWithTheCastersSpriteAndMarks) {
    // The acting member 2 shows character 3, set paralysed here, so the reshow has a condition
    // mark to place.
    SetPartyRoster(0, 2, 3, kEmptyPartySlot);
    SetCharStatus(3, COND_PARALYSIS);
    CampMenuMutable()->HitPage = kPage;
    CampMenuMutable()->ActingMember = 2;
    CampMenuMutable()->PanelIds[2] = 3;
    // A nonzero help pixel lets the test see the step clear the description, together with
    // HelpChars returning 0.
    MenuImageAlloc(&MenuImagesMutable()->HelpText, 592, 40);
    MenuImagesMutable()->HelpText.pixels[700] = 1;
    MenuImagesMutable()->SkillMenuList.count = 1;
    EXPECT_EQ(SkillListReshowStep(), 1);
    EXPECT_EQ(Inst(MenuMemberInstance(0)).msa, 12);
    EXPECT_EQ(Inst(MenuMemberInstance(0)).x, 220);
    EXPECT_EQ(Inst(MenuMemberInstance(0)).y, 160);
    // The condition mark lands 32 pixels right of x 256, at (288, 152), while the caster sprite
    // sits at (220, 160).
    EXPECT_EQ(Inst(MenuConditionInstance(0, 2)).x, 256 + 32);
    EXPECT_EQ(Inst(MenuConditionInstance(0, 2)).y, 152);
    EXPECT_EQ(HelpChars(), 0);
    EXPECT_EQ(MenuImagesGet()->HelpText.pixels[700], 0);
    EXPECT_TRUE(Spot(kPage + 1, 6)->inUse);
    EXPECT_EQ(B().DrawMode, 8);
    // The map view only sets its colours and mode.
    CampMenuMutable()->ListRow = 4;
    EXPECT_EQ(MapViewReadyStep(), 1);
    EXPECT_EQ(B().DrawMode, 29);
    EXPECT_EQ(B().ListRow, 4);
    // Row hot spot 6 from the reshow is still in use, so the map view step neither clears nor
    // redefines the page.
    EXPECT_TRUE(Spot(kPage + 1, 6)->inUse);
}

}  // namespace
