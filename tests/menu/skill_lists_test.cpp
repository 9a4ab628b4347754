// The spell and technique lists: which entries the camp lists, the battle
// lists and the status screen's views offer and which they dim (the cost
// against MP or SP, where the party is, the escape spell's maps, a
// technique's use condition and the battle's bar), the messages in place of
// the rows, the list picture and the scroll panel of each list, the windows
// the openers open, and the caster panel.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle.h"
#include "engine/anime.h"
#include "field/field.h"
#include "field/map.h"
#include "menu/camp_main.h"
#include "menu/skill_lists.h"
#include "menu/status_screen.h"
#include "menu/window_pictures.h"
#include "skill_fixture.h"

namespace {

// The tests rely on the cost and element noted here: the cost test sets MP to 4 and 3 around
// kHeal's cost, and RowDim(0, 4) looks for kHeal's icon as element 4.
constexpr int kHeal = 18;         // MP 4, outside and inside dungeons, element 4
constexpr int kWalk = 43;         // MP 2, inside dungeons only
constexpr int kFireball = 0;      // MP 3, battle only
constexpr int kWindBlade = 6;     // MP 3, battle only

class SkillListsTest : public skillfix::SkillTest {
protected:
    // Every test starts outside a dungeon on map 1, so dungeon-only entries start dimmed unless a
    // test sets the flag.
    void SetUp() override {
        skillfix::SkillTest::SetUp();
        FieldSetDungeon(0);
        SetCurrentMapId(1);
    }
    // The camp spell or technique list of party slot 0, built.
    void CampList(bool techniques = false) {
        // The mark picture is loaded only for this draw and freed right after it, and the sub
        // window is built with the use list's box first so the list has a window to draw into.
        LoadMenuMark();
        MenuWindowBuild(CAMP_WIN_SUB_A, kSkillUseListWindow);
        (techniques ? DrawTechniqueUseList : DrawSpellUseList)(0);
        FreeMenuMark();
    }
    // Both battle openers build the list of party slot 0, like the camp helper.
    void BattleList(bool techniques = false) { (techniques ? OpenBattleTechniqueList : OpenBattleSpellList)(0); }
    // Whether row i of the list picture was drawn dimmed (its icon's colour).
    static bool RowDim(int i, int element) {
        const MenuImage& b = MenuImagesGet()->ListBuffer;
        // Rows are 24 pixels high and the icon sits at the row's left, so (4, 24i + 8) lies inside
        // row i's icon; row 1, for example, is read at (4, 32).
        const uint16_t c = b.pixels[static_cast<size_t>(24 * i + 8) * b.width + 4];
        // A colour that is neither the tinted (dim) nor the plain palette colour of that icon
        // means the row was not drawn as expected, which fails the test here rather than being
        // read as bright.
        EXPECT_TRUE(c == PartsColour(skillfix::kIconIndex + element, true) ||
                    c == PartsColour(skillfix::kIconIndex + element, false));
        return c == PartsColour(skillfix::kIconIndex + element, true);
    }
};

TEST_F(SkillListsTest, TheCampRuleListsByWhereAnEntryIsUsableAndEnablesByCostAndPlace) {
    struct Case {
        bool outside, inside, dungeon, paid;
        bool listed, enabled;
    };
    // The table reads: listed when the entry is usable outside or inside; enabled only when
    // listed, paid, and either usable in both places or usable in the place the party is in. For
    // example, {outside only, in a dungeon, paid} is listed but dimmed, and {inside only, not in a
    // dungeon} is dimmed too.
    const Case cases[] = {
        {true, true, false, true, true, true},    {true, true, true, true, true, true},
        {true, true, false, false, true, false},  {true, false, false, true, true, true},
        {true, false, true, true, true, false},   {true, false, false, false, true, false},
        {false, true, true, true, true, true},    {false, true, false, true, true, false},
        {false, true, true, false, true, false},  {false, false, false, true, false, false},
        {false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        const SkillCampUse u = SkillCampUsable(c.outside, c.inside, c.dungeon, c.paid);
        // The failure message prints the four inputs as digits, such as 1011.
        EXPECT_EQ(u.listed, c.listed) << c.outside << c.inside << c.dungeon << c.paid;
        EXPECT_EQ(u.enabled, c.enabled) << c.outside << c.inside << c.dungeon << c.paid;
    }
}

TEST_F(SkillListsTest, AnMpEqualToTheCostEnablesTheRowAndOneLessDimsIt) {
    KnowsSpells(0, {kHeal});
    for (bool battle : {false, true}) {
        // MP 4 equals kHeal's cost and enables the row; MP 3 is one short and dims it, in the camp
        // and in battle alike.
        for (int mp : {4, 3}) {
            SCOPED_TRACE(testing::Message() << (battle ? "battle" : "camp") << ", MP " << mp);
            SetGauges(0, mp, 0);
            battle ? BattleList() : CampList();
            EXPECT_EQ(Ids(), std::vector<int>{kHeal});
            EXPECT_EQ(Enabled(), std::vector<int>{mp == 4});
            EXPECT_EQ(RowDim(0, 4), mp != 4);
        }
    }
}

TEST_F(SkillListsTest, OnlyBattleSpellsShowTheMessageInTheCampAndEverySpellInBattle) {
    KnowsSpells(0, {kFireball, kWindBlade});
    SetGauges(0, 50, 0);
    // Fireball and Wind Blade are battle only, so the camp list has no rows and draws the message
    // instead.
    CampList();
    EXPECT_EQ(Skills().count, 0);
    EXPECT_TRUE(ShowsMessage("沒有能使用的咒術"));
    // The message still takes one 24-pixel row of the scroll panel's content.
    EXPECT_EQ(ScrollPanelGet(0)->contentHeight, 24);
    BattleList();
    EXPECT_EQ(Ids(), (std::vector<int>{kFireball, kWindBlade}));
    EXPECT_EQ(Enabled(), (std::vector<int>{1, 1}));
    // With nothing known, the battle list shows the same message as the camp list.
    KnowsSpells(0, {});
    BattleList();
    EXPECT_EQ(Skills().count, 0);
    EXPECT_TRUE(ShowsMessage("沒有能使用的咒術"));
}

// Outside a dungeon (and on the world map, where the dungeon flag is clear)
// the dungeon-only entries are dimmed, the escape spell among them; inside
// one they are enabled, except the escape spell on its barred maps.
TEST_F(SkillListsTest, DungeonOnlySpellsAndTheEscapeSpellFollowThePlaceAndTheMap) {
    KnowsSpells(0, {kHeal, kEscapeSpell, kWalk});
    SetGauges(0, 50, 0);
    struct Case {
        int dungeon, map;
        std::vector<int> enabled;
    };
    // Outside a dungeon only kHeal is enabled. Inside, the escape spell (middle flag) is dimmed on
    // maps 73, 85, 130, 133 and 137 and enabled on their neighbours 72, 74, 86, 129 and 138. The
    // last case shows that map 73 bars nothing when the dungeon flag is clear.
    const Case cases[] = {
        {0, 1, {1, 0, 0}},   {1, 1, {1, 1, 1}},   {1, 72, {1, 1, 1}},  {1, 73, {1, 0, 1}},
        {1, 74, {1, 1, 1}},  {1, 85, {1, 0, 1}},  {1, 86, {1, 1, 1}},  {1, 129, {1, 1, 1}},
        {1, 130, {1, 0, 1}}, {1, 133, {1, 0, 1}}, {1, 137, {1, 0, 1}}, {1, 138, {1, 1, 1}},
        {0, 73, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dungeon " << c.dungeon << ", map " << c.map);
        FieldSetDungeon(c.dungeon);
        SetCurrentMapId(c.map);
        CampList();
        EXPECT_EQ(Ids(), (std::vector<int>{kHeal, kEscapeSpell, kWalk}));
        EXPECT_EQ(Enabled(), c.enabled);
        // Row 1 is the escape spell, whose icon is element 7.
        EXPECT_EQ(RowDim(1, 7), c.enabled[1] == 0);
    }
}

TEST_F(SkillListsTest, AParalysedOrKnockedOutMemberSeesItsConditionInsteadOfTheRows) {
    KnowsSpells(0, {kHeal});
    KnowsTechniques(0, {6});
    SetGauges(0, 50, 50);
    struct Case {
        const char* name;
        std::vector<int> conditions;
        const char* spells;
        const char* techniques;
    };
    const Case cases[] = {
        {"paralysed", {COND_PARALYSIS}, "現為麻痺狀態，無法使用咒術", "現為麻痺狀態，無法使用特技"},
        {"knocked out", {COND_KNOCKED_OUT}, "現為氣絕狀態，無法使用咒術", "現為氣絕狀態，無法使用特技"},
        // Knocking out clears the other conditions first: set it before.
        {"both", {COND_KNOCKED_OUT, COND_PARALYSIS}, "現為麻痺狀態，無法使用咒術", "現為麻痺狀態，無法使用特技"},
        {"poisoned", {COND_POISON}, nullptr, "沒有能使用的特技"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every condition value is cleared first so no case carries the previous case's
        // conditions.
        for (int k = 0; k < kConditionCount; ++k) SetCharRecordValue(0, 10 + k, 0);
        // Conditions are set in the listed order; in "both" the knock-out comes first so that the
        // paralysis set after it remains, and the paralysis message is the one shown.
        for (int k : c.conditions) SetCharStatus(0, k);
        CampList();
        if (c.spells) {
            EXPECT_EQ(Skills().count, 0);
            EXPECT_TRUE(ShowsMessage(c.spells));
            // The spell list's message must name spells, not techniques.
            EXPECT_FALSE(ShowsMessage(c.techniques));
        } else {
            // Poison leaves the spell list as usual. The technique list is still empty and shows
            // the general message, not a condition.
            EXPECT_EQ(Ids(), std::vector<int>{kHeal});
        }
        CampList(true);
        EXPECT_EQ(Skills().count, 0);
        EXPECT_TRUE(ShowsMessage(c.techniques));
    }
}

// In battle a technique needs its SP, a use condition that does not block it
// and no bar of the battle; the camp lists do not read the use condition.
TEST_F(SkillListsTest, BattleTechniquesAreDimmedByTheirUseConditionAndTheBattlesBar) {
    struct Case {
        const char* name;
        int character, technique, mp, sp, scripted;
        int enabled;
    };
    // Character 1's technique 1 is enabled at SP 16 and dimmed at 15, and also dimmed at MP 0.
    // Character 8's technique 5 at SP 2 is dimmed only when the battle is scripted.
    const Case cases[] = {
        {"SP enough, MP above 0", 1, 1, 1, 16, 0, 1},
        {"one SP short", 1, 1, 1, 15, 0, 0},
        {"MP 0 blocks it", 1, 1, 0, 16, 0, 0},
        {"not barred", 8, 5, 0, 2, 0, 1},
        {"barred in a scripted battle", 8, 5, 0, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tested character takes slot 0, which the battle list reads; the other slots hold
        // character 28, the empty one.
        Party(c.character, 28, 28, 28);
        KnowsTechniques(c.character, {c.technique});
        SetGauges(c.character, c.mp, c.sp);
        BtlSetScriptedBattle(c.scripted);
        BattleList(true);
        EXPECT_EQ(Ids(), std::vector<int>{c.technique});
        EXPECT_EQ(Enabled(), std::vector<int>{c.enabled});
    }
    // The camp list offers a technique by its place (technique 6 of
    // character 8 inside dungeons only).
    Party(8, 28, 28, 28);
    // Only technique 6 is listed in the camp. With MP 0 it is enabled exactly when the dungeon
    // flag is set, so MP does not dim it there.
    KnowsTechniques(8, {5, 6});
    SetGauges(8, 0, 50);
    for (int dungeon : {0, 1}) {
        FieldSetDungeon(dungeon);
        CampList(true);
        EXPECT_EQ(Ids(), std::vector<int>{6});
        EXPECT_EQ(Enabled(), std::vector<int>{dungeon});
    }
}

TEST_F(SkillListsTest, EachListHasItsPictureWindowsAndScrollView) {
    KnowsSpells(0, {kHeal, kWalk});
    KnowsTechniques(0, {0, 5, 9});
    SetGauges(0, 50, 50);
    struct Case {
        const char* name;
        void (*open)(int32_t);
        int count;
        int bufferW, bufferH;
        MenuBox view;
        std::vector<int> windows;
    };
    // The battle lists use a 276-wide buffer in a taller, narrower view. The technique view's
    // buffer is only 264 high, the height of its view. Each list's window set is checked for being
    // active.
    const Case cases[] = {
        {"camp spells", OpenSpellUseList, 2, 400, 1080, {192, 226, 400, 144}, {8, 9}},
        {"camp techniques", OpenTechniqueUseList, 0, 400, 1080, {192, 226, 400, 144}, {8, 9}},
        {"battle spells", OpenBattleSpellList, 1, 276, 1080, {312, 138, 276, 240}, {2, 8}},
        {"battle techniques", OpenBattleTechniqueList, 3, 276, 1080, {312, 138, 276, 240}, {2, 8}},
        {"spell view", OpenSpellView, 2, 400, 1080, {192, 114, 400, 264}, {6}},
        {"technique view", OpenTechniqueView, 3, 400, 264, {192, 114, 400, 264}, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each opener is checked from a fresh state, so the code fonts are installed again
        // afterwards.
        Restart();
        skillfix::InstallCodeFont(1, 12);
        skillfix::InstallCodeFont(2, 16);
        c.open(0);
        EXPECT_EQ(Skills().count, c.count);
        const MenuImage& b = MenuImagesGet()->ListBuffer;
        EXPECT_EQ(b.width, c.bufferW);
        EXPECT_EQ(b.height, c.bufferH);
        const ScrollPanel& p = *ScrollPanelGet(0);
        EXPECT_TRUE(p.active);
        EXPECT_EQ(p.picture, b.pixels);
        EXPECT_EQ(p.secondPicture, b.pixels);
        EXPECT_EQ(p.x, c.view.x);
        EXPECT_EQ(p.y, c.view.y);
        EXPECT_EQ(p.width, c.view.width);
        EXPECT_EQ(p.height, c.view.height);
        EXPECT_EQ(p.pitch, c.bufferW);
        // The content is 24 pixels per row, with one row kept for the message when the list is
        // empty (camp techniques: 0 rows, 24 high).
        EXPECT_EQ(p.contentHeight, 24 * (c.count > 0 ? c.count : 1));
        EXPECT_EQ(p.rowHeight, 24);
        EXPECT_EQ(p.scrollMode, SCROLL_MODE_EASED);
        EXPECT_EQ(p.speed, 6);
        EXPECT_EQ(p.drawMode, SCROLL_DRAW_FADE16);
        EXPECT_TRUE(p.barShown);
        for (int w : c.windows) EXPECT_TRUE(Active(w)) << w;
        // The pictures were loaded for the opening only.
        EXPECT_EQ(StatusDigitsPicture()->pixels, nullptr);
        EXPECT_EQ(MenuMarkPicture()->pixels, nullptr);
        EXPECT_EQ(MagicPartsPicture()->pixels, nullptr);
    }
}

// The views list everything learned and leave the enabled flags alone.
TEST_F(SkillListsTest, TheViewsListEveryLearnedEntryAtFullBrightness) {
    KnowsSpells(0, {kFireball, kHeal, kEscapeSpell});
    SetGauges(0, 0, 0);
    // A flag preset to 7 must survive the view untouched, which shows the view does not write the
    // enabled flags.
    MenuImagesMutable()->SkillMenuList.enabled[0] = 7;
    OpenSpellView(0);
    EXPECT_EQ(Ids(), (std::vector<int>{kFireball, kHeal, kEscapeSpell}));
    EXPECT_EQ(Skills().enabled[0], 7);
    // Even at MP 0, Fireball (element 0) and the escape spell (row 2, element 7) are drawn at full
    // brightness.
    EXPECT_FALSE(RowDim(0, 0));
    EXPECT_FALSE(RowDim(2, 7));
    KnowsTechniques(0, {});
    OpenTechniqueView(0);
    EXPECT_EQ(Skills().count, 0);
    // An empty view shows the "none learned" message, not the use lists' "none usable" one.
    EXPECT_TRUE(ShowsMessage("沒有習得的特技"));
    KnowsSpells(0, {});
    OpenSpellView(0);
    EXPECT_TRUE(ShowsMessage("沒有習得的咒術"));
}

TEST_F(SkillListsTest, ARedrawBuildsTheOtherMembersListInTheOpenWindow) {
    Party(0, 1, 28, 28);
    KnowsSpells(0, {kHeal});
    KnowsSpells(1, {kHeal, kWalk});
    SetGauges(0, 50, 0);
    // Member 1 has MP 1, below both costs, and the party is outside a dungeon, so both of its rows
    // come out dimmed.
    SetGauges(1, 1, 0);
    OpenSpellUseList(0);
    uint16_t* picture = MenuWindowImage(CAMP_WIN_SUB_A)->pixels;
    EXPECT_EQ(Enabled(), std::vector<int>{1});
    RedrawSpellUseList(1);
    // The redraw reuses the open window's picture instead of building a new one, and the window
    // stays active.
    EXPECT_EQ(MenuWindowImage(CAMP_WIN_SUB_A)->pixels, picture);
    EXPECT_TRUE(Active(CAMP_WIN_SUB_A));
    EXPECT_EQ(Ids(), (std::vector<int>{kHeal, kWalk}));
    EXPECT_EQ(Enabled(), (std::vector<int>{0, 0}));
}

TEST_F(SkillListsTest, AReopenedListShowsTheCasterPanelAndThePaidCost) {
    KnowsSpells(0, {kHeal});
    // MP 3 is one short of kHeal's cost, so the reopened list dims its only row.
    SetGauges(0, 3, 0);
    SetCharStatus(0, COND_BURN);
    CampMenuMutable()->ActingMember = 0;
    ReopenSpellUseList(0);
    for (int w : {3, 8, 9}) EXPECT_TRUE(Active(w)) << w;
    EXPECT_EQ(Enabled(), std::vector<int>{0});
    const AnimeInstance& burn = Inst(MenuConditionInstance(0, 3));
    ASSERT_TRUE(burn.used);
    // The burn mark takes the caster panel's condition instance 3, at x 304 and y 152, playing the
    // sequence numbered like the condition.
    EXPECT_EQ(burn.x, 256 + 48);
    EXPECT_EQ(burn.y, 152);
    EXPECT_EQ(burn.seq, COND_BURN);
}

TEST_F(SkillListsTest, TheCasterPanelOfAnEmptySlotStaysBlankAndAMemberWithoutConditionsHasNoMarks) {
    Party(0, 28, 28, 28);
    const MenuBox& box = kCampMemberWindows[0];
    MenuWindowBuild(CAMP_WIN_MEMBER_FIRST, box);
    MenuWindowOpen(CAMP_WIN_MEMBER_FIRST, box);
    // The five condition instances are started beforehand, so the final check shows that the draw
    // released them rather than never using them.
    for (int j = 0; j < 5; ++j) SPR_SetSpriteAnime(MenuConditionInstance(0, j), 0, 0, MENU_SET_CONDITIONS, 0);
    // Slot 1 holds the empty character, so drawing its panel leaves every pixel at 0.
    DrawMemberConditions(1);
    const MenuImage& panel = *MenuWindowImage(CAMP_WIN_MEMBER_FIRST);
    for (int i = 0; i < panel.width * panel.height; ++i) ASSERT_EQ(panel.pixels[i], 0) << i;
    DrawMemberConditions(0);
    // Member 0's panel does draw something, here checked at (100, 50).
    EXPECT_NE(panel.pixels[panel.width * 50 + 100], 0);
    for (int j = 0; j < 5; ++j) EXPECT_FALSE(Inst(MenuConditionInstance(0, j)).used) << j;
}

}  // namespace
