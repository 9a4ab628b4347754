// The walking step: random encounters and the battle intro, exits against
// battles, the ring menu and the requests of a walking frame, and the
// hand-overs to the camp menu, inn, save prompt, shops and treasure with the
// load resume positions.
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/rules/rules_formation.h"
#include "engine/anime.h"
#include "engine/hitregion.h"
#include "engine/pixel_format.h"
#include "engine/random.h"
#include "field/field_mode.h"
#include "field/talk.h"
#include "field/worldmap.h"
#include "field_fixture.h"
#include "game/scenario.h"
#include "game/ui.h"
#include "menu/menu.h"
#include "menu/popups.h"
#include "support/save_files.h"
#include "game/window.h"
#include "game/party.h"

namespace {

using fieldfix::FieldTest;
using fieldfix::kMarkVar;
using A = ScriptAsm;

class FieldWalkTest : public FieldTest {
protected:
    // Map 0 (a dungeon when asked) with "SCR\m0.scr": block 0 ends at once;
    // the inn blocks 64-66 and the shop blocks 153-155 mark their slots.
    void SetUpWalk(int dungeon, bool exitAround = false) {
        fieldfix::WriteScript("SCR/m0.scr", [](A& a) {
            a.Block(0);
            a.End();
            fieldfix::WaitBlock(a, 64, 2, 0, 64);
            // The stay's question, answered in the yes/no pop-up.
            a.Block(65);
            a.Cmd(177, {});
            a.Cmd(178, {});
            a.Cmd(64, {A::Lit(kMarkVar), A::Lit(65)});
            a.End();
            fieldfix::MarkBlock(a, 66, 1, 66);
            fieldfix::MarkBlock(a, 153, 2, 153);
            fieldfix::MarkBlock(a, 154, 2, 154);
            fieldfix::MarkBlock(a, 155, 2, 155);
            fieldfix::WaitBlock(a, 20, 5, 3, 20);
            // A question left on screen when its block ends, and its close.
            a.Block(30);
            a.Cmd(110, {A::Lit(128), A::Lit(255), A::Lit(0)});
            a.Cmd(113, {A::Text("?")});
            a.Cmd(176, {});
            a.End();
            a.Block(31);
            a.Cmd(116, {});
            a.End();
        });
        MapRecord start = fieldfix::FixtureRecord("SCR\\m0.scr", dungeon);
        if (exitAround) {
            start.exitCount = 1;
            start.exits[0] = MapExitRect{300, 300, 500, 500,
                                         MapExit{MAP_EXIT_MAP, 0, fieldfix::kTargetMap, 500, 520, 0, 2, 0}};
        }
        WriteTable(start, fieldfix::FixtureRecord(nullptr, 0));
        EnterAndWalk();
    }
    // A seed whose first draw gives r % 25 == 0 (or != 0).
    static uint32_t SeedFor(bool fires) {
        for (uint32_t s = 1;; ++s) {
            GameSrand(s);
            if ((GameRand() % 25 == 0) == fires) return s;
        }
    }
    // One frame with the logical key pressed, then released for the next.
    void Tap(int key) {
        Hold({key});
        Frame();
        Hold({});
    }
    // Frames until the running flow is at `step` (at most `limit`).
    int RunUntilFlowStep(int32_t step, int limit = 20) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (CampMenuGet()->FlowStep == step) return i;
        }
        return -1;
    }
    // The pop-up of a field flow (its input is the flow's step 2) answered
    // with the keys: Down `row` times from the first row, then Enter (or Esc).
    void PickRow(int row, int key = KEY_DECIDE) {
        ASSERT_GT(RunUntilFlowStep(2), 0);
        Frame();  // the pointer on the first row
        for (int i = 0; i < row; ++i) {
            Tap(KEY_DOWN_ARROW);
            Frame();
        }
        Tap(key);
    }
    static void SetMoney(int32_t money) { AddMoney(money - GetMoney()); }
    // A walking frame with the generator seeded just before it.
    void RollFrame(std::initializer_list<int> keys, bool fires) {
        Hold(keys);
        GameSrand(SeedFor(fires));
        Frame();
    }
};

// ---- Encounters ---------------------------------------------------------------------

TEST_F(FieldWalkTest, EncounterRollByCounterAndDraw) {
    struct Case {
        const char* name;
        int dungeon;
        std::initializer_list<int> keys;
        int32_t counter;
        bool fires;
        int32_t repel;
        int32_t step, counterAfter, repelAfter;
    } cases[] = {
        {"fires at 50", 1, {Pad(2)}, 50, true, 0, FIELD_ENCOUNTER_PAUSE, 1, 0},
        {"draw not a multiple", 1, {Pad(2)}, 50, false, 0, FIELD_WALK, 50, 0},
        {"counter below 50", 1, {Pad(2)}, 49, true, 0, FIELD_WALK, 50, 0},
        {"arrow key alone", 1, {KEY_UP}, 50, true, 0, FIELD_ENCOUNTER_PAUSE, 1, 0},
        {"keypad 5 is not moving", 1, {Pad(5)}, 50, true, 3, FIELD_WALK, 50, 3},
        {"cancelled by the repel", 1, {Pad(8)}, 50, true, 5, FIELD_WALK, 1, 4},
        {"not a dungeon", 0, {Pad(2)}, 50, true, 0, FIELD_WALK, 50, 0},
        {"a script's repel at the lowest value wraps", 1, {Pad(8)}, 50, false, INT32_MIN, FIELD_WALK, 50, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAllModules();
        Prepare();
        SetUpWalk(c.dungeon);
        FieldSetEncounterCounter(c.counter);
        SetScenarioVar(kRepelVar, c.repel);
        RollFrame(c.keys, c.fires);
        EXPECT_EQ(FieldRecordGet()->step, c.step);
        EXPECT_EQ(FieldEncounterCounter(), c.counterAfter);
        if (c.dungeon) {
            EXPECT_EQ(GetScenarioVar(kRepelVar), c.repelAfter);
        }
        Hold({});
    }
}

TEST_F(FieldWalkTest, GeneratorIsDrawnOnEveryMovingDungeonFrame) {
    SetUpWalk(1);
    FieldSetEncounterCounter(10);
    GameSrand(77);
    Hold({KEY_LEFT});
    Frame();
    const uint32_t moving = GameRandState();
    GameSrand(77);
    GameRand();
    EXPECT_EQ(moving, GameRandState());  // exactly one draw
    EXPECT_EQ(FieldEncounterCounter(), 11);
    Hold({});
    GameSrand(77);
    Frame();
    EXPECT_EQ(GameRandState(), 77u);  // standing: no draw
}

TEST_F(FieldWalkTest, BattleWinsOverAnExitAndTheIntroReachesModeFourOnTheEighthFrame) {
    // Every encounter: one monster 0 in enemy slot 1 (the story stands at
    // chapter 3, whose table the stand-in fills).
    static BtlEncounterTables single{};
    for (auto& table : single.Id)
        for (auto& formation : table)
            for (int e = 0; e < kEncounterSlots; ++e) formation[e] = e == 1 ? 0 : -1;
    BtlEncounterStandIn(&single);
    SetScenarioVar(kScenarioChapter, 3);
    SetScenarioVar(kScenarioChapterStep, 1);
    SetUpWalk(1, true);
    FieldSetEncounterCounter(50);
    const int32_t x0 = GetPartyMemberX(0), y0 = GetPartyMemberY(0);
    RollFrame({Pad(2)}, true);
    Hold({});
    const FieldRecord* r = FieldRecordGet();
    ASSERT_EQ(r->step, FIELD_ENCOUNTER_PAUSE);  // the exit crossed in the same frame is ignored
    EXPECT_EQ(r->walkResult.kind, MAP_EXIT_MAP);
    EXPECT_EQ(r->red, 127);
    EXPECT_EQ(BtlGetScriptedBattle(), 0);
    int32_t sx, sy, sz, sdir;
    GetMapStartPos(&sx, &sy, &sz, &sdir);
    // Where the leader stood when the roll fired, before this frame's step.
    EXPECT_EQ(sx, x0);
    EXPECT_EQ(sy, y0);
    EXPECT_EQ(GetPartyMemberY(0), y0 + 8);
    const int32_t introY0 = r->intro[0].y, introY1 = r->intro[1].y;
    const int presented = PlatHeadless::PresentCount();
    Frame();  // the pause draws nothing
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);
    EXPECT_EQ(r->step, FIELD_BATTLE_INTRO);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(Frame(), -1) << i;
    EXPECT_EQ(r->intro[0].y, introY0 - 7 * 64);
    EXPECT_EQ(r->intro[1].y, introY1 - 6 * 64);  // one frame behind
    EXPECT_EQ(Frame(), 4);
    EXPECT_EQ(r->red, 255);
    EXPECT_EQ(FieldModeStateGet()->frame, nullptr);
    // The battle with the least actions: the intro (set-up, 10 slide-in, 8
    // fade-in, 8 flash and 20 banner frames), the command menu left with
    // 自動 (F5), one round in which the party defeats the monster, the
    // result window closed with Enter, the fade-out, the exit.
    constexpr int kF5 = 16;
    int battleFrames = 0, resultFrames = 0, menuFrames = 0;
    int32_t mode = -1;
    for (; mode == -1 && battleFrames < 400; ++battleFrames) {
        const bool results = BtlGetBattleStep() == 33, menu = BtlGetBattleStep() == 14;
        resultFrames += results;
        menuFrames += menu;
        if (results && resultFrames % 8 == 0) Hold({KEY_DECIDE});
        else if (menu && menuFrames % 2 == 1) Hold({kF5});
        else Hold({});
        mode = BtlMain();
    }
    Hold({});
    EXPECT_EQ(mode, 3);
    EXPECT_GT(resultFrames, 0);
    EXPECT_LT(battleFrames, 200);
    EXPECT_EQ(BtlGetEnemyId(1), -1);  // defeated
    EXPECT_EQ(r->step, FIELD_REENTER);
    Frame();
    EXPECT_EQ(r->step, FIELD_FADE_IN);
    EXPECT_EQ(GetPartyMemberX(0), x0);
    EXPECT_EQ(GetPartyMemberY(0), y0);
    EXPECT_EQ(FieldEncounterCounter(), 1);  // outlives the battle
    EXPECT_EQ(RunUntilStep(FIELD_WALK, 10), 8);
}

// ---- Ring menu and requests ---------------------------------------------------------------

TEST_F(FieldWalkTest, RightClickWithAMenuRequestOpensTheRequestsFlow) {
    SetUpWalk(0);
    PlatHeadless::SetMouse(200, 150, 0, 0);
    Frame();
    fieldfix::g_plan.step = FIELD_WALK;
    fieldfix::g_plan.action = [] { FieldSetMenuRequest(FIELD_MENU_SHOP); };
    PlatHeadless::SetMouse(200, 150, 0, 1);  // right button goes down
    Frame();
    PlatHeadless::SetMouse(200, 150, 0, 0);
    EXPECT_EQ(FieldRecordGet()->step, FIELD_SHOP_FREEZE);
    PickRow(0, KEY_ESCAPE);  // the shop left
    EXPECT_EQ(RunUntilStep(FIELD_WALK, 12), 4);
    // Without a request the click opens the ring menu at the pointer.
    PlatHeadless::SetMouse(200, 150, 0, 1);
    Frame();
    PlatHeadless::SetMouse(200, 150, 0, 0);
    EXPECT_EQ(FieldRecordGet()->step, FIELD_RING_FREEZE);
    EXPECT_EQ(CampMenuGet()->MenuContext, RING_MENU_FIELD);
    EXPECT_EQ(CampMenuGet()->MenuPriority, 128);
    EXPECT_EQ(CampMenuGet()->BarCentre.x, 200);
    EXPECT_EQ(CampMenuGet()->BarCentre.y, 150);
    EXPECT_EQ(CampMenuGet()->ClampRect.left, 4);
    EXPECT_EQ(CampMenuGet()->ClampRect.right, 636);
}

// A talk window that a script leaves on screen while the party walks keeps
// the ring shut (its screens would take the window's slots); once the
// window has closed, the ring opens again.
TEST_F(FieldWalkTest, ATalkWindowLeftOnScreenKeepsTheRingShut) {
    SetUpWalk(0);
    ScriptContext* ctx = &FieldRecordMutable()->context;
    auto runBlock = [&](int block) {
        ASSERT_EQ(ScriptStartBlock(ctx, block), 1);
        for (int i = 0; i < 60 && GetCurrentScriptBlock() != -1; ++i) Frame();
        Frame();
    };
    runBlock(30);
    ASSERT_TRUE(TalkWinShown());
    const struct {
        const char* name;
        int key;  // -1: the right button
    } ways[] = {{"the right button", -1}, {"Space", KEY_CANCEL}, {"Escape", KEY_ESCAPE}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        if (way.key < 0) {
            PlatHeadless::SetMouse(200, 150, 0, 1);
        } else {
            Hold({way.key});
        }
        Frame();
        PlatHeadless::SetMouse(200, 150, 0, 0);
        Hold({});
        Frame();
        EXPECT_EQ(FieldRecordGet()->step, FIELD_WALK);
        EXPECT_TRUE(TalkWinShown());
    }
    runBlock(31);
    ASSERT_FALSE(TalkWinShown());
    Hold({KEY_CANCEL});
    Frame();
    Hold({});
    EXPECT_EQ(FieldRecordGet()->step, FIELD_RING_FREEZE);
}

TEST_F(FieldWalkTest, MenuRequestsReachTheirStepsAndReturnToWalking) {
    struct Case {
        int32_t request;
        int32_t step;
        int slices;  // field slices in that frame
        int framesBack;
    } cases[] = {
        {FIELD_MENU_INN, FIELD_INN_FREEZE, 2, 8},
        {FIELD_MENU_SAVE, FIELD_SAVE_FREEZE, 1, 8},
        {FIELD_MENU_SHOP, FIELD_SHOP_FREEZE, 2, 8},
        {FIELD_MENU_ITEM_SHOP, FIELD_ITEM_SHOP_FREEZE, 2, 8},
        {FIELD_MENU_TREASURE, FIELD_TREASURE_WAIT, 1, 20},  // chest 6 holds nothing: no window
    };
    SetUpWalk(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        fieldfix::g_plan.step = FIELD_WALK;
        fieldfix::g_plan.callsInStep = 0;
        const int32_t req = c.request;
        fieldfix::g_plan.action = [req] {
            if (req == FIELD_MENU_TREASURE) {
                FieldRequestTreasure(6);
            } else {
                FieldSetMenuRequest(req);
            }
        };
        Frame();
        EXPECT_EQ(FieldRecordGet()->step, c.step);
        EXPECT_EQ(fieldfix::g_plan.callsInStep, c.slices);
        if (c.request == FIELD_MENU_TREASURE) {
            EXPECT_EQ(FieldTreasureIndex(), 6);
            // The window opens on the twelfth frame.
            for (int i = 1; i < 12; ++i) Frame();
            EXPECT_EQ(FieldRecordGet()->step, FIELD_TREASURE_WAIT);
            Frame();
            EXPECT_EQ(FieldRecordGet()->step, FIELD_TREASURE_FREEZE);
        }
        // Freeze: the animations pause and hide until the way back.
        Frame();
        const AnimeInstance* leader = AnimeGetInstance(0);
        ASSERT_NE(leader, nullptr);
        EXPECT_NE(leader->flags & ANIME_PAUSED, 0);
        EXPECT_EQ(leader->visible, 0);
        EXPECT_NE(MenuSavedScreen(), nullptr);
        // The pop-ups are left with Esc.
        if (c.request != FIELD_MENU_TREASURE) PickRow(0, KEY_ESCAPE);
        EXPECT_GT(RunUntilStep(FIELD_WALK, c.framesBack), 0);
        EXPECT_EQ(leader->flags & ANIME_PAUSED, 0);
        EXPECT_NE(leader->visible, 0);
        EXPECT_EQ(MenuSavedScreen(), nullptr);
    }
}

TEST_F(FieldWalkTest, AnOpenedChestBecomesTheTreasureRequest) {
    SetUpWalk(0);
    SetItemCount(5, 3);
    fieldfix::g_plan.step = FIELD_WALK;
    fieldfix::g_plan.action = [] {
        TreasureSet(2, 10, 10, 0, 5, 0, 40);
        TreasureOpen(2);  // what the touch check does when the leader finds it
    };
    Frame();
    EXPECT_EQ(FieldRecordGet()->step, FIELD_TREASURE_WAIT);
    EXPECT_EQ(FieldTreasureIndex(), 2);
    EXPECT_EQ(TreasureRequestGet(), -1);  // taken
    EXPECT_EQ(FieldRecordGet()->treasureCountdown, 12);
    // The window opens over the darkened map with the item already taken,
    // and closes on a decide.
    EXPECT_GT(RunUntilStep(FIELD_TREASURE, 20), 0);
    EXPECT_EQ(GetItemCount(5), 3);
    Frame();
    EXPECT_EQ(GetItemCount(5), 4);
    EXPECT_EQ(WinGetSlot(0)->active, 1);
    EXPECT_GT(RunUntilFlowStep(2), 0);
    Tap(KEY_DECIDE);
    EXPECT_GT(RunUntilStep(FIELD_WALK, 10), 0);
    EXPECT_EQ(WinGetSlot(0)->active, 0);
    EXPECT_EQ(PopupImagesGet()->window.pixels, nullptr);
}

TEST_F(FieldWalkTest, ShopResultsStartTheMapBlocks) {
    // Nothing either shop buys is held, the special stock is empty and no
    // area map is complete: every choice of the shops that needs them ends
    // the flow with its result.
    struct Case {
        int32_t request;
        int row;
        int32_t mark;
    } cases[] = {
        {FIELD_MENU_SHOP, 2, 0},       {FIELD_MENU_SHOP, 1, 153},      {FIELD_MENU_ITEM_SHOP, 1, 153},
        {FIELD_MENU_ITEM_SHOP, 0, 154}, {FIELD_MENU_ITEM_SHOP, 2, 155}, {FIELD_MENU_ITEM_SHOP, 3, 0},
    };
    SetUpWalk(0);
    for (int i = 0; i < kStockItemCount; ++i) SetItemCount(i, 0);
    ClearSpecialStock();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.request << " row " << c.row);
        SetScenarioVar(kMarkVar + 2, 0);
        fieldfix::g_plan.step = FIELD_WALK;
        const int32_t req = c.request;
        fieldfix::g_plan.action = [req] { FieldSetMenuRequest(req); };
        Frame();
        PickRow(c.row);
        EXPECT_GT(RunUntilStep(FIELD_WALK, 15), 0);
        Frame();  // the block runs in the walking step
        EXPECT_EQ(GetScenarioVar(kMarkVar + 2), c.mark);
        EXPECT_EQ(WinGetSlot(0)->active, 0);
        EXPECT_EQ(PopupImagesGet()->window.pixels, nullptr);
    }
}

TEST_F(FieldWalkTest, BackdropDarkensEveryChannelToZero) {
    struct Case {
        int layout, n;
        uint8_t r, g, b;          // the saved colour
        uint16_t expected;        // after DarkenBackdrop(n)
    } cases[] = {
        {565, 4, 255, 255, 255, static_cast<uint16_t>((27 << 11) | (54 << 5) | 27)},  // green's lowest bit 0
        {565, 12, 64, 8, 255, static_cast<uint16_t>((0 << 11) | (0 << 5) | 19)},
        {555, 4, 255, 255, 255, static_cast<uint16_t>((27 << 10) | (27 << 5) | 27)},
        {555, 31, 255, 255, 255, 0},
    };
    for (const Case& c : cases) {
        SetPixelFormatLayout(c.layout);
        std::vector<uint16_t> frame(640 * 480, MakeColor16(c.r, c.g, c.b));
        SaveBackdrop(frame.data(), 640, 480);
        AllocBackdrop();
        DarkenBackdrop(c.n);
        ASSERT_NE(MenuDarkBackdrop(), nullptr);
        EXPECT_EQ(MenuDarkBackdrop()[640 * 479 + 639], c.expected) << c.layout << " " << c.n;
        FreeBackdrop();
    }
    EXPECT_EQ(MenuSavedScreen(), nullptr);
}

// ---- Camp menu --------------------------------------------------------------------------------

class FieldCampTest : public FieldWalkTest {
protected:
    // Space opens the ring menu at the centre; it slides open in three frames.
    void OpenRing() {
        Hold({KEY_CANCEL});
        Frame();
        Hold({});
        ASSERT_EQ(FieldRecordGet()->step, FIELD_RING_FREEZE);
        EXPECT_EQ(CampMenuGet()->BarCentre.x, 320);
        Frame();
        EXPECT_EQ(FieldRecordGet()->step, FIELD_RING_OPEN);
        EXPECT_EQ(RunUntilStep(FIELD_CAMP_MENU, 5), 3);
    }
    // The ring's quit icon with the keys (Right from the camp icon under the
    // pointer), then 結束遊戲 in the quit pop-up.
    void QuitByKeys() {
        OpenRing();
        PlatHeadless::SetMouse(320, 240, 0, 0);  // over the camp icon
        Frame();
        Tap(KEY_RIGHT);
        Frame();
        ASSERT_EQ(CampMenuGet()->HoverIcon, RING_ICON_QUIT);
        Tap(KEY_DECIDE);
        ASSERT_EQ(CampMenuGet()->FlowStep, 1);
        EXPECT_GT(RunUntilFlowStep(3), 0);
        Tap(KEY_DOWN_ARROW);  // from no row to the first
        Frame();
        EXPECT_EQ(CampMenuGet()->MenuChoice, 0);
        Tap(KEY_DECIDE);
        EXPECT_EQ(CampMenuGet()->FlowStep, 6);
        for (int i = 0; i < 10 && FieldRecordGet()->step == FIELD_CAMP_MENU; ++i) Frame();
    }
    // The camp menu at a step its later screens lead to (an escape spell
    // used: 150; a slot chosen in the load list: 210); its result follows.
    void EndCampAt(int32_t flowStep) {
        OpenRing();
        CampMenuMutable()->FlowStep = flowStep;
        Frame();
    }
};

TEST_F(FieldCampTest, EscapeClosesTheRingAndReturnsToWalking) {
    SetUpWalk(0);
    OpenRing();
    Frame();
    EXPECT_EQ(FieldRecordGet()->step, FIELD_CAMP_MENU);  // the ring waits
    EXPECT_NE(AnimeGetInstance(MENU_INST_RING_ICON)->used, 0);
    Hold({KEY_ESCAPE});
    Frame();
    Hold({});
    EXPECT_EQ(FieldRecordGet()->step, FIELD_RING_CLOSE);
    EXPECT_EQ(RunUntilStep(FIELD_WALK, 5), 3);
    EXPECT_EQ(AnimeGetInstance(0)->flags & ANIME_PAUSED, 0);
    EXPECT_EQ(AnimeGetInstance(MENU_INST_RING_ICON)->used, 0);
    EXPECT_EQ(MenuSavedScreen(), nullptr);
}

TEST_F(FieldCampTest, TheCloseIconClosesTheRing) {
    SetUpWalk(0);
    OpenRing();
    // The ring around (320, 240): the close icon's hot spot is (368, 224) 31x31.
    PlatHeadless::SetMouse(380, 236, 0, 0);
    Frame();
    EXPECT_EQ(CampMenuGet()->HoverIcon, RING_ICON_CLOSE);
    PlatHeadless::SetMouse(380, 236, 1, 0);
    Frame();
    PlatHeadless::SetMouse(380, 236, 0, 0);
    EXPECT_EQ(FieldRecordGet()->step, FIELD_RING_CLOSE);
}

TEST_F(FieldCampTest, QuittingDarkensNineteenFramesThenEndsTheGame) {
    SetUpWalk(0);
    QuitByKeys();
    ASSERT_EQ(FieldRecordGet()->step, FIELD_QUIT_DARKEN);
    EXPECT_EQ(FieldRecordGet()->menuCountdown, 12);
    const int presented = PlatHeadless::PresentCount();
    for (int i = 1; i <= 19; ++i) Frame();
    EXPECT_EQ(PlatHeadless::PresentCount(), presented + 19);
    EXPECT_EQ(FieldRecordGet()->step, FIELD_QUIT_DARKEN);
    Frame();
    EXPECT_EQ(FieldRecordGet()->step, FIELD_QUIT);
    EXPECT_EQ(Frame(), 5);
    EXPECT_EQ(MenuSavedScreen(), nullptr);
    EXPECT_EQ(FieldModeStateGet()->frame, nullptr);
}

TEST_F(FieldCampTest, EscapeFadesSixtyFourFramesToTheWorldMap) {
    SetUpWalk(0);
    FieldTintSet(128);
    EndCampAt(150);
    ASSERT_EQ(FieldRecordGet()->step, FIELD_ESCAPE_START);
    // The caption cursor goes while the backdrop lightens in three frames.
    EXPECT_EQ(RunUntilStep(FIELD_ESCAPE_FADE, 5), 3);
    EXPECT_EQ(MenuSavedScreen(), nullptr);
    EXPECT_EQ(RunUntilStep(FIELD_TO_WORLD_MAP, 100), 64);
    EXPECT_EQ(Frame(), 2);
}

TEST_F(FieldCampTest, LoadingResumesWhereTheSaveSays) {
    struct Case {
        int32_t kind, savedMap;
        int32_t result;  // 2 the world map, else -1 and the field entered at:
        int32_t map, x, y, z, dir;
    } cases[] = {
        {SAVED_AT_INN, 75, -1, 75, 1424, 1104, 0, 1},
        {SAVED_AT_INN, 12, -1, 8, 752, 624, 0, 1},
        {SAVED_AT_PROMPT, 12, -1, 12, 1600, 1392, 0, 2},
        {SAVED_ON_WORLD_MAP, 12, 2, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.savedMap);
        ResetAllModules();
        Prepare();
        SetUpWalk(0);
        WriteSaveSlot(0, SaveFixture(c.kind, c.savedMap));
        EndCampAt(210);
        ASSERT_EQ(FieldRecordGet()->step, FIELD_LOAD_DARKEN);
        EXPECT_EQ(RunUntilStep(FIELD_LOAD, 25), 20);
        EXPECT_EQ(Frame(), c.result);
        if (c.result == -1) {
            EXPECT_EQ(FieldRecordGet()->step, FIELD_ENTER_MAP);
            EXPECT_EQ(GetCurrentMapId(), c.map);
            int32_t x, y, z, dir;
            GetMapStartPos(&x, &y, &z, &dir);
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
            EXPECT_EQ(z, c.z);
            EXPECT_EQ(dir, c.dir);
        } else {
            EXPECT_EQ(WorldMapStep(), 0);
        }
    }
}

// A save whose story counters a script left outside their ranges loads,
// and the game goes on: the field resumes and a moving dungeon frame counts
// the repel counter on down.
TEST_F(FieldCampTest, AGameSavedWithCountersOutsideTheirRangesResumes) {
    const struct {
        int var;
        int32_t value, after;
    } cases[] = {{kRepelVar, -1, -2}, {kScenarioSpecialStage, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.var);
        ResetAllModules();
        Prepare();
        SetUpWalk(1);
        SaveWriterFile f = SaveFixture(SAVED_AT_PROMPT, 0);
        f.vars[c.var] = c.value;
        WriteSaveSlot(0, f);
        EndCampAt(210);
        ASSERT_EQ(FieldRecordGet()->step, FIELD_LOAD_DARKEN);
        EXPECT_EQ(RunUntilStep(FIELD_LOAD, 25), 20);
        EXPECT_EQ(Frame(), -1);
        ASSERT_EQ(FieldRecordGet()->step, FIELD_ENTER_MAP);
        EXPECT_EQ(GetScenarioVar(c.var), c.value);
        ASSERT_GT(RunUntilStep(FIELD_WALK, 20), 0);
        RollFrame({Pad(8)}, false);
        EXPECT_EQ(FieldRecordGet()->step, FIELD_WALK);
        EXPECT_EQ(GetScenarioVar(c.var), c.after);
        Hold({});
    }
}

// ---- Inn ------------------------------------------------------------------------------------

TEST_F(FieldWalkTest, InnResultsStartTheirBlocks) {
    SetUpWalk(0);
    auto openInn = [] {
        fieldfix::g_plan.step = FIELD_WALK;
        fieldfix::g_plan.action = [] { FieldSetMenuRequest(FIELD_MENU_INN); };
    };
    // Left: lighten and return.
    openInn();
    Frame();
    ASSERT_EQ(FieldRecordGet()->step, FIELD_INN_FREEZE);
    EXPECT_EQ(RunUntilStep(FIELD_INN, 6), 4);
    PickRow(3);  // 離開本店
    EXPECT_EQ(RunUntilStep(FIELD_INN_LIGHTEN, 5), 1);
    EXPECT_EQ(RunUntilStep(FIELD_WALK, 5), 3);

    // Not enough money for the two members (20 each): block 64, then the
    // inn's choices again once the money window has gone.
    SetMoney(39);
    openInn();
    Frame();
    PickRow(0);  // 過夜
    EXPECT_GT(RunUntilStep(FIELD_INN_NO_MONEY, 8), 0);
    EXPECT_EQ(GetCurrentScriptBlock(), 64);
    EXPECT_EQ(GetInnPrice(), 40);
    EXPECT_EQ(WinGetSlot(4)->active, 1);  // the money window
    EXPECT_GT(RunUntilStep(FIELD_INN, 6), 1);  // when the block has ended
    EXPECT_EQ(GetScenarioVar(kMarkVar), 64);
    EXPECT_EQ(CampMenuGet()->FlowStep, 12);
    EXPECT_EQ(CampMenuGet()->SaveKind, SAVED_AT_INN);

    // Stay, answered yes: block 65 asks, the paid flow, then the night (66)
    // runs in the walking step and the price is paid.
    SetMoney(100);
    PickRow(0);  // the inn pop-up again: 過夜
    EXPECT_GT(RunUntilStep(FIELD_INN_STAY, 8), 0);
    EXPECT_EQ(GetCurrentScriptBlock(), 65);
    PickRow(0);  // the yes/no pop-up of block 65: 是
    EXPECT_GT(RunUntilStep(FIELD_INN_PAY_FLOW, 10), 1);
    EXPECT_EQ(GetYesNoAnswer(), 0);
    EXPECT_EQ(GetScenarioVar(kMarkVar), 65);
    EXPECT_GT(RunUntilStep(FIELD_INN_PAY, 6), 0);
    EXPECT_EQ(RunUntilStep(FIELD_WALK, 5), 3);
    EXPECT_EQ(GetMoney(), 100 - 40);
    EXPECT_EQ(GetCurrentScriptBlock(), 66);
    Frame();
    EXPECT_EQ(GetScenarioVar(kMarkVar + 1), 66);
    for (int w = 0; w < kWinSlotCount; ++w) EXPECT_EQ(WinGetSlot(w)->active, 0) << w;

    // ＬＯＡＤ: a slot chosen in the list ends the flow, once the list is
    // gone, with the darkening before loading.
    WriteSaveSlot(0, SaveFixture(SAVED_AT_INN, 75));
    openInn();
    Frame();
    PickRow(2);
    EXPECT_GT(RunUntilFlowStep(7), 0);
    EXPECT_EQ(CampMenuGet()->LoadMode, 1);
    Tap(KEY_DECIDE);
    EXPECT_EQ(CampMenuGet()->FlowStep, 9);
    EXPECT_GT(RunUntilStep(FIELD_LOAD_DARKEN, 10), 0);
}

TEST_F(FieldWalkTest, BusyScriptHidesThePanelsExceptDuringInnBlocks) {
    SetUpWalk(0);
    for (int i = 0; i < 20 && !PartyPanelShown(); ++i) Frame();
    ASSERT_EQ(PartyPanelShown(), 1);
    ScriptContext* ctx = &FieldRecordMutable()->context;
    // Block 64 (the inn) runs with the panels shown.
    ASSERT_EQ(ScriptStartBlock(ctx, 64), 1);
    Frame();
    EXPECT_EQ(GetCurrentScriptBlock(), 64);
    EXPECT_EQ(PartyPanelShown(), 1);
    for (int i = 0; i < 10 && GetCurrentScriptBlock() != -1; ++i) Frame();
    // Any other block slides them out; they come back when it has ended.
    ASSERT_EQ(ScriptStartBlock(ctx, 20), 1);
    Frame();
    EXPECT_EQ(PartyPanelShown(), 0);
    for (int i = 0; i < 40 && !PartyPanelShown(); ++i) Frame();
    EXPECT_EQ(PartyPanelShown(), 1);
    EXPECT_EQ(GetScenarioVar(kMarkVar + 3), 20);
}

}  // namespace
