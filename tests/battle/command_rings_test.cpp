// The command menu's graphics and rings: the loader and its captions, the
// main ring's layout and its pushed centres, the member ring over a member,
// the four-icon ring of a scripted battle, the offsets every ring passes
// through while it opens and closes (the team ring's own closing from battle
// step 15), the caption's place, the ready button and the battle-position
// hot spots.
#include <gtest/gtest.h>

#include <array>

#include "battle/command_menu_kit.h"

namespace {

using menukit::CommandMenuTest;
using namespace menukit;

// The x offsets from the centre of the first `n` icons.
std::vector<int32_t> Offsets(int n) {
    std::vector<int32_t> x;
    for (int i = 0; i < n; ++i) x.push_back(AnimeGetInstance(MENU_INST_RING_ICON + i)->x - CampMenuGet()->BarCentre.x);
    return x;
}

using RingTest = CommandMenuTest;

TEST_F(RingTest, TheLoaderZeroesTheRecordRendersBothCaptionSetsAndTheFreeStopsTheInstances) {
    W().FlowStep = 77;
    W().BattleRingKind = 3;
    FreeBattleMenuGraphics();
    const int32_t cells = LoadBattleMenuGraphics(kBtlMenuPatternBase);
    EXPECT_EQ(cells, 50);
    EXPECT_EQ(B().FlowStep, 0);
    EXPECT_EQ(B().BattleRingKind, 0);
    EXPECT_EQ(B().PatternBase, kBtlMenuPatternBase + cells);
    // Each caption's rectangle is cleared before its text is drawn: caption
    // row r of MenuCaptionTable at its place, rows 0-9 in the first picture
    // and 15-20 in the second; the rest of the pictures keeps the fill.
    const MsaSlot* slot = MsaGetSlot(kBtlCommandMenuMsa);
    ASSERT_NE(slot, nullptr);
    auto at = [&](int picture, int x, int y) { return slot->images[picture].pixels[y * slot->images[picture].width + x]; };
    for (int r : {0, 3, 9}) EXPECT_EQ(at(0, MenuCaptionTable[r].x, MenuCaptionTable[r].y), 0) << r;
    for (int r : {15, 20}) EXPECT_EQ(at(1, MenuCaptionTable[r].x, MenuCaptionTable[r].y), 0) << r;
    EXPECT_EQ(at(0, 159, 0), kPictureFill);
    EXPECT_EQ(at(1, 0, 10), kPictureFill);
    EXPECT_EQ(at(0, 0, 64), kPictureFill) << "the camp ring's rows 10-14 are not rendered";
    // Freeing stops what plays the file.
    OpenMenu();
    ShowBattleReadyButton();
    EXPECT_TRUE(Running(kReady));
    FreeBattleMenuGraphics();
    EXPECT_FALSE(Running(kReady));
    EXPECT_FALSE(Running(MENU_INST_RING_ICON));
    EXPECT_EQ(MsaGetSlot(kBtlCommandMenuMsa)->seqCount, 0);
    FreeBattleMenuGraphics();  // harmless twice
}

TEST_F(RingTest, TheMainRingKeepsItsCentreHotSpotsIdsAndThePointerOnItsFirstIcon) {
    OpenBattleCommandRing(544, 192, 131, kPage, 0, 0, 640, 480, 0);
    EXPECT_EQ(B().BarCentre.x, 544);
    EXPECT_EQ(B().BarCentre.y, 192);
    EXPECT_EQ(B().MenuPriority, 131);
    EXPECT_EQ(B().MenuContext, 0);
    EXPECT_EQ(B().HoverIcon, 0);
    for (int k = 1; k <= 5; ++k) {
        const HitRegion* r = GetHitRegion(kPage, k);
        ASSERT_TRUE(r->inUse) << k;
        EXPECT_EQ(r->x, 544 - 80 + 32 * (k - 1)) << k;
        EXPECT_EQ(r->y, 192 - 16);
        EXPECT_EQ(r->width, k == 5 ? 31 : 32);
        EXPECT_EQ(r->height, 31);
        EXPECT_EQ(B().IconIds[k - 1], k - 1);
        EXPECT_EQ(B().IconPos[k - 1].x, 544 - 16);
    }
    EXPECT_EQ(GetPointerState().page, kPage);
    EXPECT_EQ(Pointer().x, 544 - 80 + 16);
    EXPECT_EQ(Pointer().y, 192 - 16 + 15);
    EXPECT_TRUE(Running(kCaption));
    EXPECT_EQ(Inst(kCaption).visible, 0);
    // Centres past the rectangle are pushed 80 across and 16 down inside it.
    struct Case {
        int32_t x, y, cx, cy;
    } cases[] = {{600, 470, 560, 464}, {10, 5, 80, 16}, {300, 240, 300, 240}};
    for (const Case& c : cases) {
        ResetBattleCommandRing(c.x, c.y, 131, kPage, 0, 0, 640, 480);
        EXPECT_EQ(B().BarCentre.x, c.cx);
        EXPECT_EQ(B().BarCentre.y, c.cy);
    }
}

TEST_F(RingTest, RingsOpenAndCloseThroughTheirOffsetRows) {
    using Row = std::vector<int32_t>;
    // Five icons: half open, open; closing: half open, gathered, stopped.
    OpenBattleCommandRing(544, 192, 131, kPage, 0, 0, 640, 480, 0);
    EXPECT_EQ(BattleRingOpenStep(), 0);
    EXPECT_EQ(Offsets(5), (Row{-16, -16, -16, -16, -16}));
    EXPECT_EQ(Inst(MENU_INST_RING_ICON).seq, 0);
    EXPECT_EQ(Inst(MENU_INST_RING_ICON + 4).seq, 4);
    EXPECT_EQ(Inst(MENU_INST_RING_ICON).priority, 131 + 4);
    EXPECT_EQ(Inst(MENU_INST_RING_ICON + 4).priority, 131);
    EXPECT_EQ(BattleRingOpenStep(), 0);
    EXPECT_EQ(Offsets(5), (Row{-64, -40, -16, 8, 32}));
    EXPECT_EQ(BattleRingOpenStep(), 1);
    EXPECT_EQ(Offsets(5), (Row{-80, -48, -16, 16, 48}));
    EXPECT_EQ(B().SubStep, 0);
    AnimeShow(kCaption, 1);
    EXPECT_EQ(BattleRingCloseStep(), 0);
    EXPECT_FALSE(Running(kCaption));
    EXPECT_EQ(Offsets(5), (Row{-64, -40, -16, 8, 32}));
    EXPECT_EQ(BattleRingCloseStep(), 0);
    EXPECT_EQ(Offsets(5), (Row{-16, -16, -16, -16, -16}));
    EXPECT_EQ(BattleRingCloseStep(), 1);
    EXPECT_FALSE(Running(MENU_INST_RING_ICON));

    // A scripted battle: four icons (no 逃跑) 32 apart, the member ring five.
    OpenBattleCommandRing(544, 192, 131, kPage, 0, 0, 640, 480, 1);
    EXPECT_EQ(B().MenuContext, 1);
    EXPECT_EQ((std::array<int32_t, 4>{B().IconIds[0], B().IconIds[1], B().IconIds[2], B().IconIds[3]}),
              (std::array<int32_t, 4>{0, 1, 3, 4}));
    EXPECT_FALSE(GetHitRegion(kPage, 5)->inUse);
    EXPECT_EQ(GetHitRegion(kPage, 4)->x, 544 + 32);
    for (int i = 0; i < 3; ++i) BattleRingOpenStep();
    EXPECT_EQ(Offsets(4), (Row{-64, -32, 0, 32}));
    EXPECT_FALSE(Running(MENU_INST_RING_ICON + 4));
    EXPECT_EQ(Inst(MENU_INST_RING_ICON + 2).seq, 3);  // 陣形's plain sequence
    LayoutBattleMemberRing(0);
    for (int i = 0; i < 3; ++i) BattleMemberRingOpenStep();
    EXPECT_EQ(Offsets(5), (Row{-80, -48, -16, 16, 48}));
    EXPECT_EQ(Inst(MENU_INST_RING_ICON + 1).seq, 11);
    // From battle step 15 the member ring closes with the four-icon rows,
    // its fifth icon on the centre.
    W().BattleRingKind = 1;
    BattleRingCloseStep();
    EXPECT_EQ(Offsets(5), (Row{-48, -28, -4, 16, 0}));

    // The team ring: closing inside the menu and from battle step 15.
    struct Case {
        int32_t ringKind;
        int32_t (*close)();
        Row halfOpen;
    } cases[] = {{0, BattleTeamRingCloseStep, {-48, -28, -4, 16}}, {2, BattleRingCloseStep, {-40, -16, 8, 32}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ringKind);
        OpenBattleCommandRing(300, 240, 131, kPage, 0, 0, 640, 480, 0);
        LayoutBattleTeamRing();
        for (int i = 0; i < 3; ++i) BattleTeamRingOpenStep();
        EXPECT_EQ(Offsets(4), (Row{-64, -32, 0, 32}));
        EXPECT_EQ(Inst(MENU_INST_RING_ICON + 3).seq, 35);
        W().BattleRingKind = c.ringKind;
        c.close();
        EXPECT_EQ(Offsets(4), c.halfOpen);
        c.close();
        EXPECT_EQ(c.close(), 1);
        EXPECT_FALSE(Running(MENU_INST_RING_ICON));
    }
    // The escape ring: two icons.
    OpenBattleCommandRing(300, 240, 131, kPage, 0, 0, 640, 480, 0);
    LayoutBattleEscapeRing();
    EXPECT_EQ(GetHitRegion(kPage, 1)->x, 300 - 32);
    EXPECT_EQ(GetHitRegion(kPage, 2)->x, 300);
    EXPECT_EQ(GetHitRegion(kPage, 2)->width, 31);
    EXPECT_FALSE(GetHitRegion(kPage, 3)->inUse);
    for (int i = 0; i < 3; ++i) BattleEscapeRingOpenStep();
    EXPECT_EQ(Offsets(2), (Row{-32, 0}));
    EXPECT_EQ(Inst(MENU_INST_RING_ICON + 1).seq, 45);
    W().BattleRingKind = 3;
    BattleRingCloseStep();
    EXPECT_EQ(Offsets(2), (Row{-28, -4}));
}

TEST_F(RingTest, TheMemberRingStandsEightyAboveItsMemberInsideTheScreenWithTheReadySpot) {
    OpenBattleCommandRing(544, 192, 131, kPage, 0, 0, 640, 480, 0);
    const PlatMouse before = Pointer();
    struct Case {
        int32_t position, cx, cy;
    } cases[] = {{5, 560, 236}, {0, 376, 284}, {2, 536, 204}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        LayoutBattleMemberRing(c.position);
        EXPECT_EQ(B().BarCentre.x, c.cx);
        EXPECT_EQ(B().BarCentre.y, c.cy);
        EXPECT_EQ(GetHitRegion(kPage, 1)->x, c.cx - 80);
        const HitRegion* ready = GetHitRegion(kPage, 31);
        EXPECT_TRUE(ready->inUse);
        EXPECT_EQ(ready->x, 512);
        EXPECT_EQ(ready->y, 128);
        EXPECT_EQ(ready->width, 48);
        EXPECT_EQ(ready->height, 32);
    }
    EXPECT_EQ(Pointer().x, before.x);  // not moved
    EXPECT_EQ(Pointer().y, before.y);
}

TEST_F(RingTest, TheCaptionStandsOverItsIconOrFiftyBelowItsTopNearTheTopPushedInside) {
    struct Case {
        const char* name;
        int32_t x, y;
        int position;
        int32_t cx, cy;
    } cases[] = {
        // Icon 1 of a ring around (300, 240): its top-left (300 - 48, 224).
        {"over the icon", 300, 240, 1, 300 - 48 + 16, 224 - 2},
        // Near the top the centre stays at y 16: the icon's top is 0.
        {"below near the top", 300, 10, 1, 300 - 48 + 16, 0 + 50},
        // At the left edge the caption's left edge stays on the rectangle.
        {"pushed inside at the left", 80, 240, 0, 32, 224 - 2},
        {"pushed inside at the right", 560, 240, 4, 640 - 32, 224 - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBattleCommandRing(c.x, c.y, 131, kPage, 0, 0, 640, 480, 0);
        for (int i = 0; i < 3; ++i) BattleRingOpenStep();
        PointAt(RingSpot(c.position + 1).X, RingSpot(c.position + 1).Y);
        EXPECT_EQ(B().HoverIcon, c.position);
        EXPECT_EQ(Inst(kCaption).visible, 1);
        EXPECT_EQ(Inst(kCaption).seq, 20 + c.position);
        EXPECT_EQ(Inst(kCaption).x, c.cx);
        EXPECT_EQ(Inst(kCaption).y, c.cy);
        EXPECT_EQ(Inst(MENU_INST_RING_ICON + c.position).seq, 5 + c.position);
    }
}

TEST_F(RingTest, TheReadyButtonAndTheBattlePositionHotSpots) {
    OpenMenu();
    ShowBattleReadyButton();
    EXPECT_EQ(Inst(kReady).x, 512);
    EXPECT_EQ(Inst(kReady).y, 128);
    EXPECT_EQ(Inst(kReady).msa, kBtlCommandMenuMsa);
    EXPECT_EQ(Inst(kReady).seq, 30);
    EXPECT_EQ(Inst(kReady).priority, 131);
    HideBattleReadyButton();
    EXPECT_FALSE(Running(kReady));
    SetBattlePositionHitPage();
    EXPECT_EQ(GetPointerState().page, kPage + 1);
    for (int p = 0; p < 6; ++p) {
        const HitRegion* r = GetHitRegion(kPage + 1, 1 + p);
        EXPECT_EQ(r->x, BtlPositionTable.Party[p].X - 32) << p;
        EXPECT_EQ(r->y, BtlPositionTable.Party[p].Y - 64) << p;
        EXPECT_EQ(r->width, 64);
        EXPECT_EQ(r->height, 72);
    }
    for (int e = 0; e < 6; ++e) EXPECT_EQ(GetHitRegion(kPage + 1, 7 + e)->x, AboveEnemy(e).X - 32) << e;
    EXPECT_EQ(GetHitRegion(kPage + 1, 31)->x, 512);
    EXPECT_FALSE(GetHitRegion(kPage + 1, 13)->inUse);
}

}  // namespace
