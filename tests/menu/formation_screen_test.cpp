// The formation screen in the camp menu and in battle: the new game's
// formation as a scripted table of picks and placements (cursor, highlight,
// sequences, sounds, ghost, preview cards), the pointer on the cursor keys
// that cannot move, the battle's two ways out, the closing back to the main
// menu, the card digits and one card's layout.
#include <gtest/gtest.h>

#include <map>

#include "camp_fixture.h"
#include "menu/formation_screen.h"
#include "menu/menu_mark.h"

namespace {

using campfix::CampTest;
using flowfix::kVkEnter;
using flowfix::kVkEscape;

constexpr int kPage = 1;
// Virtual keys: the arrows, the keypad, the main keyboard's 1-3 and Q, W, E.
constexpr int kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
constexpr int kVk2 = 50, kVkW = 87, kVkPad4 = 100, kVkPad8 = 104;
constexpr int kGhost = 1437;
// Where each cell's member stands.
constexpr MenuPoint kCellAt[6] = {{336, 240}, {384, 216}, {432, 192}, {384, 264}, {432, 240}, {480, 216}};
// The plates of "menumark.bmp" (fixture indexes): a normal and a previewed card.
constexpr int kPlateIndex = 64 + 16, kPreviewPlateIndex = 64 + 48;

class FormationTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        CampMenuBlock& b = *CampMenuMutable();
        b.HitPage = kPage;
        b.MenuPriority = 128;
        for (int s = 0; s < kPartySlots; ++s) b.PanelIds[s] = GetPartyMember(s);
    }
    void Open(bool battle) {
        LoadFormationParts();
        LoadMenuMark();
        if (battle) {
            for (int p = 0; p < 6; ++p) CampMenuMutable()->FormationBackup[p] = GetOrderSlot(p);
            OpenBattleFormationScreen();
            Until(BattleFormationReadyStep);
        } else {
            OpenFormationScreen();
            Until(FormationReadyStep);
        }
        Pointer(10, 10);
    }
    // How many pixels of a card show the palette index.
    static int CardPixels(int cell, int index) {
        const MenuImage& card = *MenuWindowImage(8 + cell);
        const uint16_t colour = MenuMarkPicture()->colours[index];
        int n = 0;
        for (int i = 0; i < card.width * card.height; ++i) n += card.pixels[i] == colour;
        return n;
    }
    static int Seq(int slot) { return Inst(MenuMemberInstance(slot)).seq; }
};

// The new game: party slot 0 in cell 1, slot 1 in cell 2.
TEST_F(FormationTest, TheNewGameFormationPlayedAsAScript) {
    Open(false);
    EXPECT_EQ(B().DrawMode, 11);
    EXPECT_EQ(B().FormPlaceCursor, -1);
    // The sprites: field sets, idle sequence 3, ordered by their cells.
    EXPECT_EQ(Inst(MenuMemberInstance(0)).x, kCellAt[1].x);
    EXPECT_EQ(Inst(MenuMemberInstance(0)).priority, 128 + 2 + 1);
    EXPECT_EQ(Inst(MenuMemberInstance(1)).msa, 6);
    EXPECT_EQ(Seq(0), 3);
    // Pick regions: rectangle k + 1 over cell 5 - k, only where a member stands.
    EXPECT_TRUE(Spot(kPage + 1, 5)->inUse);  // cell 1
    EXPECT_EQ(Spot(kPage + 1, 5)->x, kCellAt[1].x - 24);
    EXPECT_EQ(Spot(kPage + 1, 5)->y, kCellAt[1].y - 56);
    EXPECT_TRUE(Spot(kPage + 1, 4)->inUse);  // cell 2
    EXPECT_FALSE(Spot(kPage + 1, 6)->inUse);  // cell 0 is empty

    struct Row {
        const char* what;
        int32_t (*step)();
        int vk;
        int32_t result;
        int32_t cursor;      // FormPickCursor while picking, FormPlaceCursor while placing
        int highlight;       // instance under highlight 0, -1 none
        int sound;           // -1 none
        int seq0, seq1;      // sequences of party slots 0 and 1
    };
    const Row rows[] = {
        {"start on the empty cell 0", CampFormationPickStep, 0, 0, 0, -1, -1, 3, 3},
        {"right: the member in cell 1", CampFormationPickStep, kVkRight, 0, 1, 1436, 0, 11, 3},
        {"right: the member in cell 2", CampFormationPickStep, kVkRight, 0, 2, 1452, 0, 3, 11},
        {"right at the row's end", CampFormationPickStep, kVkRight, 0, 2, 1452, -1, 3, 11},
        {"keypad 4 back", CampFormationPickStep, kVkPad4, 0, 1, 1436, 0, 11, 3},
        {"W: cell 4 is empty, only a move", CampFormationPickStep, kVkW, 0, 4, -1, -1, 3, 3},
        {"Enter on an empty cell", CampFormationPickStep, kVkEnter, 0, 4, -1, -1, 3, 3},
        {"2 picks the member in cell 1", CampFormationPickStep, kVk2, 2, 0, 1436, 1, 11, 3},  // sound 0 too
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Hush();
        EXPECT_EQ(Step(r.step, r.vk ? std::vector<int>{r.vk} : std::vector<int>{}), r.result);
        EXPECT_EQ(B().FormPickCursor, r.cursor);
        EXPECT_EQ(Highlighted(0), r.highlight >= 0);
        if (r.highlight >= 0) {
            EXPECT_EQ(HighlightInstance(0), r.highlight);
        }
        if (r.sound < 0) {
            EXPECT_EQ(Sound(), -1);
        } else {
            EXPECT_TRUE(SndIsPlaying(r.sound));
        }
        EXPECT_EQ(Seq(0), r.seq0);
        EXPECT_EQ(Seq(1), r.seq1);
        Step([] { return 0; });  // the key released
    }
    EXPECT_EQ(B().HighlightOnTop, 0);
    // Picked: the others dimmed, the place regions over the empty cells, the
    // place cursor on the picked member's own cell.
    EXPECT_EQ(B().FormPlaceCursor, 1);
    EXPECT_EQ(Inst(MenuMemberInstance(1)).r, 64);
    EXPECT_EQ(Inst(MenuMemberInstance(0)).r, 128);
    EXPECT_TRUE(Spot(kPage + 1, 6)->inUse);  // cell 0
    EXPECT_EQ(Spot(kPage + 1, 6)->x, kCellAt[0].x - 32);
    EXPECT_EQ(Spot(kPage + 1, 6)->width, 64);
    EXPECT_FALSE(Spot(kPage + 1, 5)->inUse);  // cell 1 is occupied

    Hush();
    EXPECT_EQ(Step(CampFormationPlaceStep, {kVkLeft}), 0);
    EXPECT_EQ(B().FormPlaceCursor, 0);
    EXPECT_EQ(Sound(), 0);
    ASSERT_TRUE(Inst(kGhost).used);  // the ghost of the picked member on the empty cell
    EXPECT_EQ(Inst(kGhost).x, kCellAt[0].x);
    EXPECT_EQ(Inst(kGhost).y, kCellAt[0].y);
    EXPECT_EQ(Inst(kGhost).drawMode, 256);
    EXPECT_EQ(Inst(kGhost).msa, 0);
    EXPECT_EQ(Inst(kGhost).priority, 128 + 4 + 1);
    EXPECT_GT(CardPixels(0, kPreviewPlateIndex), 0);  // the previewed card
    Step(CampFormationPlaceStep);
    Step(CampFormationPlaceStep, {kVkRight});  // onto its own, occupied cell
    EXPECT_EQ(B().FormPlaceCursor, 1);
    EXPECT_FALSE(Inst(kGhost).used);
    EXPECT_EQ(CardPixels(0, kPreviewPlateIndex), 0);  // the preview cleared ...
    EXPECT_GT(CardPixels(1, kPlateIndex), 0);         // ... the occupied card stays
    Step(CampFormationPlaceStep);
    EXPECT_EQ(Step(CampFormationPlaceStep, {kVkEnter}), 0);  // an occupied cell refuses
    EXPECT_EQ(GetOrderSlot(1), 0);
    Step(CampFormationPlaceStep);
    Step(CampFormationPlaceStep, {kVkDown});
    EXPECT_EQ(B().FormPlaceCursor, 4);
    EXPECT_TRUE(Inst(kGhost).used);
    Step(CampFormationPlaceStep);
    Hush();
    EXPECT_EQ(Step(CampFormationPlaceStep, {kVkEscape}), 1);
    EXPECT_EQ(Sound(), 2);
    EXPECT_FALSE(Inst(kGhost).used);
    for (int s = 0; s < 2; ++s) EXPECT_EQ(Inst(MenuMemberInstance(s)).r, 128) << s;
    EXPECT_EQ(CardPixels(4, kPreviewPlateIndex), 0);
    EXPECT_EQ(B().FormPickCursor, 4);
    EXPECT_TRUE(Spot(kPage + 1, 5)->inUse);  // the pick regions again
    EXPECT_FALSE(Spot(kPage + 1, 6)->inUse);

    // Picked again and placed on cell 3 with its key: the formation and the
    // main menu's preview marks follow.
    Step(CampFormationPickStep, {kVk2});
    Step(CampFormationPlaceStep);
    EXPECT_EQ(Step(CampFormationPlaceStep, {81}), 1);  // Q: cell 3, empty, placed at once
    EXPECT_EQ(GetOrderSlot(3), 0);
    EXPECT_EQ(GetOrderSlot(1), -1);
    EXPECT_EQ(Inst(MenuMemberInstance(0)).x, kCellAt[3].x);
    EXPECT_EQ(Inst(MenuMemberInstance(0)).priority, 128 + 5 + 1);
    EXPECT_EQ(Inst(MENU_INST_PREVIEW_MARK).x, 80);
    EXPECT_EQ(Inst(MENU_INST_PREVIEW_MARK).y, 372);
    EXPECT_EQ(B().FormPickCursor, 3);
    EXPECT_GT(CardPixels(3, kPlateIndex), 0);
    EXPECT_EQ(CardPixels(1, kPlateIndex), 0);
    // On the back row the pick cursor's outline goes over the windows.
    Step(CampFormationPickStep);
    EXPECT_EQ(B().HighlightOnTop, 1);
}

TEST_F(FormationTest, CursorKeysThatCannotMoveStillPutThePointerOnTheCell) {
    Open(false);
    struct Case {
        int32_t from;
        int vk;
        int32_t to;
    };
    const Case cases[] = {{1, kVkUp, 1}, {1, kVkPad8, 1}, {4, kVkDown, 4}, {3, kVkLeft, 3}, {5, kVkRight, 5},
                          {1, kVkDown, 4}, {4, kVkUp, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.vk);
        CampMenuMutable()->FormPickCursor = c.from;
        Pointer(10, 10);
        EXPECT_EQ(Step(CampFormationPickStep, {c.vk}), 0);  // never a pick
        EXPECT_EQ(B().FormPickCursor, c.to);
        EXPECT_EQ(SystemPointer().x, kCellAt[c.to].x);
        EXPECT_EQ(SystemPointer().y, kCellAt[c.to].y - 32);
        Step(CampFormationPickStep);
    }
}

TEST_F(FormationTest, LeavingTheCampScreenReopensTheMainMenuPanels) {
    Open(false);
    EXPECT_EQ(Step(CampFormationPickStep, {kVkEscape}), 1);
    EXPECT_EQ(B().DrawMode, 4);
    EXPECT_FALSE(Inst(MenuMemberInstance(0)).used);
    EXPECT_TRUE(Closing(3));
    WinOpen(3, MenuWindowImage(3)->pixels, 184, 120, 440, 176);  // still closing
    EXPECT_EQ(CloseFormationStep(), 0);
    WinClear(3);
    EXPECT_EQ(CloseFormationStep(), 1);
    for (int w = 8; w < 14; ++w) {
        EXPECT_EQ(MenuWindowImage(w)->pixels, nullptr) << w;
        EXPECT_FALSE(Active(w)) << w;
    }
    for (int w : {1, 3, 4}) EXPECT_TRUE(Active(w)) << w;  // money window and member panels
    EXPECT_EQ(MenuMarkPicture()->pixels, nullptr);
    EXPECT_EQ(B().DrawMode, 4);
}

TEST_F(FormationTest, InBattleAChangedFormationLeavesWithThreeAndEveryWindowOpen) {
    Open(true);
    EXPECT_EQ(Inst(MenuMemberInstance(0)).msa, 1);  // the battle sprites, idle sequence 0
    EXPECT_EQ(Seq(0), 0);
    Step(FormationPickStep, {kVk2});
    EXPECT_EQ(Seq(0), 1);
    EXPECT_EQ(HighlightInstance(0), MenuMemberInstance(0));
    Step(FormationPlaceStep);
    Step(FormationPlaceStep, {kVkLeft});
    EXPECT_EQ(Inst(kGhost).msa, 1);
    Step(FormationPlaceStep);
    EXPECT_EQ(Step(FormationPlaceStep, {kVkEnter}), 1);
    ASSERT_EQ(GetOrderSlot(0), 0);
    PartyPanelHide();
    EXPECT_EQ(Step(FormationPickStep, {kVkEscape}), 3);
    for (int w : {3, 8, 13}) EXPECT_TRUE(WinIsOpen(w)) << w;
    EXPECT_TRUE(Inst(MenuMemberInstance(0)).used);
    EXPECT_EQ(PartyPanelGetStep(), 9);
}

TEST_F(FormationTest, InBattleAPickPutBackLeavesWithOneAndSlidesThePanelsIn) {
    Open(true);
    PartyPanelHide();
    Step(FormationPickStep, {kVk2});
    Step(FormationPlaceStep);
    EXPECT_EQ(Step(FormationPlaceStep, {kVkEscape}), 1);
    Step(FormationPickStep);
    EXPECT_EQ(Step(FormationPickStep, {kVkEscape}), 1);
    EXPECT_EQ(PartyPanelGetStep(), 1);
    for (int w : {3, 8, 13}) EXPECT_TRUE(Closing(w)) << w;
    EXPECT_FALSE(Inst(MenuMemberInstance(0)).used);
    EXPECT_EQ(B().DrawMode, 4);
}

// ---- The cards ---------------------------------------------------------------------------

class CardTest : public FormationTest {
protected:
    void SetUp() override {
        FormationTest::SetUp();
        LoadFormationParts();
        PacLoadBmp("grpdata.pac", "formpara.bmp", &parts_);
        for (int row = 0; row < 4; ++row)
            for (int d = 0; d < 10; ++d) glyphs_[parts_.colours[campfix::DigitIndex(row, d)]] = 10 * row + d;
        for (int i = 0; i < 8; ++i) glyphs_[parts_.colours[campfix::kCardLabelIndex + i]] = 100 + i;
    }
    void TearDown() override {
        FreeImage(&parts_);
        FormationTest::TearDown();
    }
    std::vector<menufix::DrawnCell> Along(const uint16_t* buf, int width, int y) const {
        return menufix::CellsAlong(std::vector<uint16_t>(buf, buf + width * (y + 1)), width, y, glyphs_);
    }
    ImageRecord parts_{};
    std::map<uint16_t, int> glyphs_;
};

TEST_F(CardTest, CardNumbersLeaveLeadingBlanksAndShowTheirLastDigits) {
    using Cells = std::vector<menufix::DrawnCell>;
    struct Case {
        int32_t value;
        int places, row;
        Cells cells;  // digit 10 row + d at x
    };
    const Case cases[] = {
        {7, 3, 3, {{37, 16}}},
        {0, 3, 3, {{30, 16}}},
        {100, 3, 3, {{31, 0}, {30, 8}, {30, 16}}},
        {1234, 3, 3, {{32, 0}, {33, 8}, {34, 16}}},
        {1000, 3, 3, {{30, 16}}},
        {-5, 3, 3, {{30, 16}}},
        {50, 4, 0, {{5, 16}, {0, 24}}},
        {1234, 4, 0, {{1, 0}, {2, 8}, {3, 16}, {4, 24}}},
        {123456, 4, 0, {{3, 0}, {4, 8}, {5, 16}, {6, 24}}},
        {-1, 4, 0, {{0, 24}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<uint16_t> buf(64 * 8, 0);
        if (c.places == 3) {
            DrawCardNum3(c.value, buf.data(), 0, 0, 64, 8, c.row);
        } else {
            DrawCardNum4(c.value, buf.data(), 0, 0, 64, 8, c.row);
        }
        EXPECT_EQ(Along(buf.data(), 64, 4), c.cells);
    }
    // A buffer too small for the cells is only written where it has pixels.
    std::vector<uint16_t> small(10 * 4, 0);
    DrawCardNum4(8888, small.data(), 4, 2, 10, 4, 1);
    EXPECT_NE(small[2 * 10 + 9], 0);
}

TEST_F(CardTest, ACardShowsTheGaugesAndStatsInTheirPlaces) {
    SetCharRecordValue(0, 1, 5);     // HP
    SetCharRecordValue(0, 3, 1234);  // max HP: the last three digits
    SetCharRecordValue(0, 36, 77);   // skill
    LoadMenuMark();
    OpenFormationScreen();
    const MenuImage& card = *MenuWindowImage(8 + 1);  // party slot 0 stands in cell 1
    ASSERT_NE(card.pixels, nullptr);
    EXPECT_EQ(Along(card.pixels, 144, 36 + 4),
              (std::vector<menufix::DrawnCell>{{104, 8}, {35, 44}, {107, 52}, {32, 60}, {33, 68}, {34, 76}}));
    // DEF and the character's defence 46, SKL and the skill.
    EXPECT_EQ(Along(card.pixels, 144, 78 + 4),
              (std::vector<menufix::DrawnCell>{{101, 8}, {4, 44}, {6, 52}, {103, 76}, {7, 112}, {7, 120}}));
    EXPECT_GT(CardPixels(1, kPlateIndex), 0);
    EXPECT_EQ(CardPixels(0, kPlateIndex), 0);  // an empty cell's card has only its frame
    RedrawFormationCard(0, 2, 1);
    EXPECT_GT(CardPixels(0, kPreviewPlateIndex), 0);
    RedrawFormationScreen();
    EXPECT_EQ(CardPixels(0, kPreviewPlateIndex), 0);
}

}  // namespace
