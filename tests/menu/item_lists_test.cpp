// The item lists and the item target panels on synthetic pictures: which
// items the camp lists and which it greys (place, map, the white map's
// area), the empty list's message, the magic balls' contents, the counts of
// camp, dim and battle rows, the battle's free counts; the grade, element and
// stat panels and the item's row after uses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_command.h"
#include "battle/battle_record.h"
#include "data/item_table.h"
#include "engine/big5.h"
#include "field/automap.h"
#include "field/field.h"
#include "field/map.h"
#include "game/magic.h"
#include "menu/item_lists.h"
#include "menu/item_targets.h"
#include "menu/menu_mark.h"
#include "menu/status_screen.h"
#include "menu/window_pictures.h"
#include "skill_fixture.h"

namespace {

using namespace menufix;

// Item ids the tests stock and draw; each test sets its own counts, since SetUp zeroes them all.
constexpr int kPotion = 0, kBattleOnly = 9, kFirstBall = 21, kStrengthFruit = 32, kElementGem = 36,
              kFairyGem = 37;

// Each test starts with no items, outside a dungeon, on map 1 with no area map, and with a
// colour-to-glyph map taken from money.bmp so that drawn count digits can be read back as cells.
class ItemListsTest : public skillfix::SkillTest {
protected:
    void SetUp() override {
        skillfix::SkillTest::SetUp();
        // Zero every count so a list holds only the items a test stocks itself.
        for (int i = 0; i < kItemCount; ++i) SetItemCount(i, 0);
        FieldSetDungeon(0);
        SetCurrentMapId(1);
        AreaSetMapHere(0);
        // Only the colour table is kept: MapColours records 16 colours starting at GLYPH_MONEY in
        // money_, and then the image is freed.
        PacLoadBmp("grpdata.pac", "money.bmp", &money);
        ASSERT_NE(money.colours, nullptr);
        MapColours(money_, money.colours, GLYPH_MONEY, 16);
        FreeImage(&money);
    }
    // Copies the ids of whichever list was drawn last, so it must be called after DrawItemList or
    // DrawBattleItemList.
    static std::vector<int> Ids() {
        const MenuList& l = MenuImagesGet()->MenuItemList;
        return std::vector<int>(l.ids, l.ids + l.count);
    }
    static std::vector<int> Enabled() {
        const MenuList& l = MenuImagesGet()->MenuItemList;
        return std::vector<int>(l.enabled, l.enabled + l.count);
    }
    // The first and last row (from the row's top) holding a pixel right of x
    // 160, where only a count is drawn; -1 when none.
    static std::pair<int, int> CountRows(const uint16_t* pic, int width, int top) {
        // Scans the 24 rows of one list row; for example, a count drawn from y + 2 gives a first
        // value of 2.
        int first = -1, last = -1;
        for (int y = 0; y < 24; ++y)
            for (int x = 160; x < width; ++x)
                if (pic[static_cast<size_t>(top + y) * width + x]) {
                    if (first < 0) first = y;
                    last = y;
                }
        return {first, last};
    }
    // The money.bmp cells along row y right of x 160 (where only a count is
    // drawn) of a picture.
    std::vector<DrawnCell> CountCells(const uint16_t* pic, int width, int y) const {
        // The copy ends after row y, so CellsAlong gets exactly the rows up to and including the
        // one being read.
        const std::vector<uint16_t> buf(pic, pic + static_cast<ptrdiff_t>(width) * (y + 1));
        std::vector<DrawnCell> out;
        for (const DrawnCell& c : CellsAlong(buf, width, y, money_))
            if (c.x >= 160) out.push_back(c);
        return out;
    }
    ImageRecord money{};
    std::map<uint16_t, int> money_;
};

// The four stocked items are listed in every case; only their enabled flags change with the place,
// the map and the area map.
TEST_F(ItemListsTest, TheCampListGreysByPlaceMapAndArea) {
    struct Case {
        const char* name;
        bool dungeon;
        int map;
        int areaMap;  // 0 none, 1 owned, 2 sold
        std::vector<int> enabled;  // of items 0, 9, 18, 59
    };
    const Case cases[] = {
        {"outside", false, 1, 0, {1, 0, 0, 0}},
        {"in a dungeon", true, 1, 0, {1, 0, 1, 1}},
        {"map 73", true, 73, 0, {1, 0, 0, 1}},
        {"map 85", true, 85, 0, {1, 0, 0, 1}},
        {"map 130", true, 130, 0, {1, 0, 0, 1}},
        {"map 137", true, 137, 0, {1, 0, 0, 1}},
        {"map 138", true, 138, 0, {1, 0, 1, 1}},
        {"area map owned", true, 1, 1, {1, 0, 1, 0}},
        {"area map sold", true, 1, 2, {1, 0, 1, 0}},
    };
    // Each item gets a count of 2, so every row's state depends only on the place and map, not on
    // a count of 1.
    for (int i : {kPotion, kBattleOnly, 18, 59}) SetItemCount(i, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldSetDungeon(c.dungeon ? 1 : 0);
        SetCurrentMapId(c.map);
        AreaSetMapHere(c.areaMap);
        DrawItemList();
        // Greyed items stay in the list in id order; only Enabled() tells them apart.
        EXPECT_EQ(Ids(), (std::vector<int>{kPotion, kBattleOnly, 18, 59}));
        EXPECT_EQ(Enabled(), c.enabled);
        // Sets the area map back to none after each case, so nothing after the loop starts with
        // one set.
        AreaSetMapHere(0);
    }
    // The buffer still holds the camp list drawn in the last case, so its size is the camp width.
    const MenuImage& buffer = MenuImagesGet()->ListBuffer;
    EXPECT_EQ(buffer.width, kCampItemListWidth);
    EXPECT_EQ(buffer.height, kItemListBufferHeight);
}

// With nothing stocked, the list is empty and the buffer holds only the message, drawn in style 2
// at (16, 4) on a zeroed picture; the whole buffer is compared pixel by pixel.
TEST_F(ItemListsTest, NoItemGivesTheMessageRowAndACountOfZero) {
    DrawItemList();
    EXPECT_TRUE(Ids().empty());
    const MenuImage& buffer = MenuImagesGet()->ListBuffer;
    std::vector<uint16_t> expected(static_cast<size_t>(buffer.width) * buffer.height, 0);
    MenuApplyTextStyle(2, ListTextStyle);
    FontDrawString(expected.data(), 16, 4, buffer.width, buffer.height, 2, Big5("未持有任何道具"));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.pixels));
    // The battle list says the same in its wider buffer.
    DrawBattleItemList();
    EXPECT_TRUE(Ids().empty());
    EXPECT_EQ(MenuImagesGet()->ListBuffer.width, kBattleItemListWidth);
}

// Enabled rows draw a count above 1 from y + 2; dim and battle rows a count
// other than 1 from y + 3; a count of 1 shows no number.
TEST_F(ItemListsTest, CountsFollowTheirRowsRules) {
    // The count digits need the shop digit pictures loaded; they are freed at the end of the test.
    LoadShopDigits();
    struct Case {
        const char* name;
        void (*draw)(int32_t, uint16_t*, int32_t, int32_t, int32_t, int32_t);
        int count;
        int top;  // first row of the count, -1 none
    };
    const Case cases[] = {
        {"enabled 3", DrawItemRow, 3, 2},      {"enabled 1", DrawItemRow, 1, -1},
        {"dim 3", DrawItemRowDim, 3, 3},       {"dim 1", DrawItemRowDim, 1, -1},
        {"battle 3", DrawBattleItemRow, 3, 3}, {"battle 1", DrawBattleItemRow, 1, -1},
    };
    // Each case draws one row at y 24 of a 256 by 48 picture, so CountRows reads from row 24 and
    // its first value is the offset within the row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetItemCount(kBattleOnly, c.count);
        std::vector<uint16_t> pic(256 * 48, 0);
        // Drawing at y 24 rather than 0 checks that the row's own top is honoured.
        c.draw(kBattleOnly, pic.data(), 0, 24, 256, 48);
        EXPECT_EQ(CountRows(pic.data(), 256, 24).first, c.top);
        if (c.top >= 0) {
            // Right-aligned at x 240: the units digit ends there.
            int right = 0;
            // Finds the rightmost lit pixel of the count: for a count of 3 the single digit must
            // end between x 232 and x 239.
            for (int y = 24; y < 48; ++y)
                for (int x = 160; x < 256; ++x)
                    if (pic[static_cast<size_t>(y) * 256 + x]) right = std::max(right, x);
            EXPECT_LT(right, 240);
            EXPECT_GE(right, 232);
        }
    }
    // The dim row's count is drawn darker than the enabled row's.
    SetItemCount(kBattleOnly, 3);
    // Two separate 24-row pictures, so the lit and dim counts can be compared row for row.
    std::vector<uint16_t> lit(256 * 24, 0), dim(256 * 24, 0);
    DrawItemRow(kBattleOnly, lit.data(), 0, 0, 256, 24);
    DrawItemRowDim(kBattleOnly, dim.data(), 0, 0, 256, 24);
    // The lit count uses money.bmp's colours; the dim count, one row lower, matches none of them,
    // so it is drawn in other colours.
    const std::vector<DrawnCell> litCells = CellsAlong(lit, 256, 10, money_);
    EXPECT_FALSE(litCells.empty());
    EXPECT_TRUE(CellsAlong(dim, 256, 11, money_).empty());
    FreeShopDigits();
}

TEST_F(ItemListsTest, ABallShowsItsSpellsIconAndNameOrThatItIsEmpty) {
    // Looks among spells 0 to 43 for the first whose element is 7, then asserts that one exists
    // and that spell 0's element is 0.
    int noElement = -1;
    for (int s = 0; s < 44 && noElement < 0; ++s)
        if (BtlElementOfSpell(s) == 7) noElement = s;
    ASSERT_GE(noElement, 0);
    ASSERT_EQ(BtlElementOfSpell(0), 0);
    LoadItemParts();
    LoadShopDigits();
    // The colour expected inside the icon of spell 0, which has element 0.
    const uint16_t fire = PartsColour(skillfix::kIconIndex + 0, false);
    struct Case {
        const char* name;
        int32_t stock;
        std::string text;  // after the name
        int textX;
        bool icon;
    };
    // The stock holds the spell plus one: stock 1 is spell 0 and noElement + 1 is noElement. With
    // an icon, the text starts at x 112, after the 16-wide icon at 96; without one, it starts at
    // 96. The empty value and a stock of 60 both give the empty message.
    const Case cases[] = {
        {"spell 0", 1, std::string(GetSpellName(0)) + "）", 112, true},
        {"no element", noElement + 1, std::string(GetSpellName(noElement)) + "）", 96, false},
        {"empty", kEmptyBallValue, "無任何物品）", 96, false},
        {"damaged stock", 60, "無任何物品）", 96, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetItemCount(kFirstBall, c.stock);
        std::vector<uint16_t> pic(256 * 24, 0), expected(256 * 24, 0);
        DrawItemRow(kFirstBall, pic.data(), 0, 0, 256, 24);
        MenuApplyTextStyle(2, ListTextStyle);
        FontDrawString(expected.data(), 16, 4, 256, 24, 2, Big5(ItemTable[kFirstBall].name));
        FontDrawString(expected.data(), c.textX, 4, 256, 24, 2, Big5(c.text.c_str()));
        // After checking one icon pixel, the icon area (x 96 to 111, y 4 to 19) is zeroed, so the
        // rest of the row can be compared with text alone.
        if (c.icon) {
            EXPECT_EQ(pic[8 * 256 + 100], fire);
            for (int y = 4; y < 20; ++y)
                for (int x = 96; x < 112; ++x) pic[static_cast<size_t>(y) * 256 + x] = 0;
        }
        EXPECT_EQ(pic, expected);
    }
    FreeShopDigits();
    FreeItemPartsImage();
}

// Free count = owned minus the party's item commands: 3 − 1 = 2 is listed with its number, 1 − 1 =
// 0 is not listed, and 2 − 1 = 1 is listed with no number.
TEST_F(ItemListsTest, TheBattleListCountsOutTheItemsOfEnteredCommands) {
    struct Case {
        const char* name;
        int owned, reserved;
        bool listed;
        int shown;  // count drawn, 0 none
    };
    const Case cases[] = {
        {"three, one reserved", 3, 1, true, 2},
        {"one, one reserved", 1, 1, false, 0},
        {"two, one reserved", 2, 1, true, 0},  // one free: no number
    };
    SetItemCount(18, 4);  // not usable in battle
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetItemCount(kPotion, c.owned);
        BtlBattleRecord& r = BtlRecord();
        // All four party slots are cleared first, so a reservation from the previous case doesn't
        // carry over.
        for (int p = 0; p < 4; ++p) r.BattleObjects[kBtlPartyObjectBase + p].ActKind = BtlAct::None;
        for (int p = 0; p < c.reserved; ++p) {
            r.BattleObjects[kBtlPartyObjectBase + p].ActKind = BtlAct::Item;
            r.BattleObjects[kBtlPartyObjectBase + p].ItemId = kPotion;
        }
        DrawBattleItemList();
        EXPECT_EQ(Ids(), c.listed ? std::vector<int>{kPotion} : std::vector<int>{});
        EXPECT_EQ(BattleItemFreeCount(kPotion), c.owned - c.reserved);
        const MenuImage& b = MenuImagesGet()->ListBuffer;
        if (c.listed) {
            // A shown count starts at row 3 of the first list row, as battle rows do.
            EXPECT_EQ(CountRows(b.pixels, b.width, 0).first, c.shown ? 3 : -1);
        }
    }
    // A ball counts as one, whatever spell it holds.
    SetItemCount(kPotion, 0);
    SetItemCount(kFirstBall, 12);
    BtlRecord().BattleObjects[kBtlPartyObjectBase].ItemId = kFirstBall;
    EXPECT_EQ(BattleItemFreeCount(kFirstBall), 0);
    DrawBattleItemList();
    EXPECT_TRUE(Ids().empty());
}

// ---- The item target panels -----------------------------------------------------------

class ItemPanelsTest : public ItemListsTest {
protected:
    // Digits are read through the system picture's first 20 colours, mapped from glyph 0.
    // status.bmp is kept until TearDown because Label compares against its colours.
    void SetUp() override {
        ItemListsTest::SetUp();
        MapColours(digits_, MenuSystemPicture()->colours, 0, 20);
        PacLoadBmp("grpdata.pac", "status.bmp", &labels_);
        ASSERT_NE(labels_.colours, nullptr);
    }
    void TearDown() override {
        FreeImage(&labels_);
        ItemListsTest::TearDown();
    }
    static const MenuImage& Window(int w) { return *MenuWindowImage(w); }
    // Like CountCells, but keeps only the cells with x0 <= x < x1.
    std::vector<DrawnCell> Digits(const uint16_t* pic, int width, int y, int x0, int x1) const {
        const std::vector<uint16_t> buf(pic, pic + width * (y + 1));
        std::vector<DrawnCell> out;
        for (const DrawnCell& c : CellsAlong(buf, width, y, digits_))
            if (c.x >= x0 && c.x < x1) out.push_back(c);
        return out;
    }
    // A label is taken as drawn when the pixel at (x + 1, y + 1) of a 216-wide picture has label
    // n's colour.
    bool Label(const uint16_t* pic, int n, int x, int y) const {
        return pic[static_cast<size_t>(y + 1) * 216 + x + 1] == labels_.colours[skillfix::kLabelIndex + n];
    }
    std::map<uint16_t, int> digits_;
    ImageRecord labels_{};
};

TEST_F(ItemPanelsTest, GradePanelsShowTheGradeOneAboveAndNoWeaponValuesForCharacters6And7) {
    LoadStatusDigits();
    LoadMenuMark();
    struct Case {
        int character, weapon, armour;
        bool weaponValues;
    };
    // Character 0 shows weapon values; characters 6 and 7 show only the armour half, with no
    // weapon grade, power or digits.
    for (const Case& c : {Case{0, 0, 4, true}, Case{6, 2, 1, false}, Case{7, 0, 0, false}}) {
        SCOPED_TRACE(c.character);
        Party(c.character, 28, 28, 28);
        SetWeaponLevel(c.character, c.weapon);
        SetArmourLevel(c.character, c.armour);
        std::vector<uint16_t> pic(216 * 112, 0);
        DrawGradePanel(pic.data(), 0);
        EXPECT_EQ(Label(pic.data(), skillfix::LABEL_GRADE, 68, 34), c.weaponValues);
        EXPECT_EQ(Label(pic.data(), skillfix::LABEL_POWER, 131, 34), c.weaponValues);
        EXPECT_TRUE(Label(pic.data(), skillfix::LABEL_GRADE, 68, 82));
        EXPECT_TRUE(Label(pic.data(), skillfix::LABEL_POWER, 131, 82));
        const std::vector<DrawnCell> weapon = Digits(pic.data(), 216, 39, 90, 216);
        if (c.weaponValues) {
            ASSERT_FALSE(weapon.empty());
            // The grade shown is the level plus one: weapon level 0 gives the digit 1 at x 105.
            EXPECT_EQ(weapon.front(), (DrawnCell{c.weapon + 1, 105}));
        } else {
            EXPECT_TRUE(weapon.empty());
        }
        const std::vector<DrawnCell> armour = Digits(pic.data(), 216, 87, 90, 216);
        ASSERT_FALSE(armour.empty());
        EXPECT_EQ(armour.front(), (DrawnCell{c.armour + 1, 105}));
    }
    FreeStatusDigits();
    FreeMenuMark();
}

// The panels read the records when drawn: the fairy gem raises the weapon
// one grade and its power; the gem's row loses its number at one left and
// after the last.
TEST_F(ItemPanelsTest, RedrawsAfterAUseShowTheNewGradeAndCount) {
    Party(0, 1, 28, 28);
    SetWeaponLevel(0, 0);
    SetArmourLevel(0, 3);
    SetItemCount(kFairyGem, 2);
    // The chosen item must be set before the panels open, because they draw its row.
    CampMenuMutable()->ChosenId = kFairyGem;
    OpenGradeTargetPanels();
    // The grade target opens slots 3, 4 and 8 and leaves 5 and 6 closed.
    EXPECT_TRUE(WinGetSlot(3)->active);
    EXPECT_TRUE(WinGetSlot(4)->active);
    EXPECT_FALSE(WinGetSlot(5)->active);
    EXPECT_FALSE(WinGetSlot(6)->active);
    EXPECT_TRUE(WinGetSlot(8)->active);
    const int32_t powerBefore = GetWeaponPower(0);
    // Expected power digits at x 167, 176 and 185, with leading zeros dropped but the units digit
    // always kept: 45 gives {4,176} and {5,185}, and 0 gives {0,185}.
    auto power = [](int32_t v) {
        std::vector<DrawnCell> out;
        bool started = false;
        for (int k = 0; k < 3; ++k) {
            const int d = v / (k == 0 ? 100 : k == 1 ? 10 : 1) % 10;
            if (d != 0 || k == 2) started = true;
            if (started) out.push_back({d, 167 + 9 * k});
        }
        return out;
    };
    // The weapon line is row 39 of window 3; the item row's count is read on row 54 of the
    // 440-wide window 8, right of x 160.
    auto weaponLine = [this] { return Digits(Window(3).pixels, 216, 39, 90, 216); };
    auto rowCount = [this] { return CountCells(Window(8).pixels, 440, 54).size(); };
    std::vector<DrawnCell> line = weaponLine();
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.front(), (DrawnCell{1, 105}));
    EXPECT_EQ(std::vector<DrawnCell>(line.begin() + 1, line.end()), power(powerBefore));
    EXPECT_NE(rowCount(), 0u);

    TargetList targets = {0, -1};
    UseResultList amounts{};
    // After the use, the weapon level must be 1 and its power must have changed before the panels
    // are redrawn.
    UseItem(kFairyGem, targets, amounts, 0);
    ASSERT_EQ(GetWeaponLevel(0), 1);
    ASSERT_NE(GetWeaponPower(0), powerBefore);
    // The redraw reads the records again, so the grade becomes 2 and the power digits follow the
    // new power.
    RedrawGradePanels();
    line = weaponLine();
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.front(), (DrawnCell{2, 105}));
    EXPECT_EQ(std::vector<DrawnCell>(line.begin() + 1, line.end()), power(GetWeaponPower(0)));
    EXPECT_EQ(rowCount(), 0u) << "one left: no number";
    SetItemCount(kFairyGem, 0);
    RedrawGradePanels();
    EXPECT_EQ(rowCount(), 0u) << "none left";
    // RedrawItemNameRow alone brings the number back once the count is above one.
    SetItemCount(kFairyGem, 5);
    RedrawItemNameRow();
    EXPECT_NE(rowCount(), 0u);
}

TEST_F(ItemPanelsTest, ElementAndStatPanelsShowTheirValuesInFull) {
    Party(0, 28, 2, 28);
    // Adds the difference, so the points end at exactly 120 whatever they were before.
    AddElementPoints(0, 120 - GetElementPoints(0));
    SetItemCount(kElementGem, 1);
    CampMenuMutable()->ChosenId = kElementGem;
    OpenElementTargetPanels();
    EXPECT_TRUE(WinGetSlot(3)->active);
    EXPECT_FALSE(WinGetSlot(4)->active) << "an empty slot's panel stays closed";
    EXPECT_TRUE(WinGetSlot(5)->active);
    EXPECT_EQ(WinGetSlot(5)->x, 184);
    EXPECT_EQ(WinGetSlot(5)->y, 288);
    EXPECT_TRUE(Label(Window(3).pixels, skillfix::LABEL_POINTS, 77, 42));
    // 120 is read as the glyphs 1, 2 and 0 from GLYPH_SMALL1, at x 172, 181 and 190, 9 pixels
    // apart.
    EXPECT_EQ(Digits(Window(3).pixels, 216, 74, 160, 216),
              (std::vector<DrawnCell>{{GLYPH_SMALL1 + 1, 172}, {GLYPH_SMALL1 + 2, 181}, {GLYPH_SMALL1 + 0, 190}}));
    // Windows 3, 5 and 8 are cleared, so the stat panels open on fresh windows.
    for (int w : {3, 5, 8}) WinClear(w);

    CampMenuMutable()->ChosenId = kStrengthFruit;
    SetItemCount(kStrengthFruit, 1);
    OpenStatTargetPanels();
    struct Stat {
        int label, lx, ly, nx;
        int32_t value;
    };
    // Each stat has a label position and a digit field starting at nx; its digits are read on row
    // ly + 8 within 27 pixels, and the last must be the units digit of the value, at nx + 18.
    const Stat stats[] = {
        {skillfix::LABEL_AGI, 137, 42, 173, GetCharAgility(0)},
        {skillfix::LABEL_STR, 66, 42, 102, GetCharStrength(0)},
        {skillfix::LABEL_SKL, 137, 62, 173, GetCharSkill(0)},
        {skillfix::LABEL_VIT, 66, 62, 102, GetCharToughness(0)},
    };
    for (const Stat& s : stats) {
        SCOPED_TRACE(s.label);
        EXPECT_TRUE(Label(Window(3).pixels, s.label, s.lx, s.ly));
        const std::vector<DrawnCell> digits = Digits(Window(3).pixels, 216, s.ly + 8, s.nx, s.nx + 27);
        ASSERT_FALSE(digits.empty());
        EXPECT_EQ(digits.back(), (DrawnCell{GLYPH_SMALL1 + s.value % 10, s.nx + 18}));
    }
}

}  // namespace
