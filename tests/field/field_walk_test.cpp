// The walking step: random encounters and the battle intro, exits against
// battles, the ring menu and the requests of a walking frame, and the
// hand-overs to the camp menu, inn, save prompt, shops and treasure with the
// load resume positions.
#include <gtest/gtest.h>

#include "battle/battle.h"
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
            fieldfix::WaitBlock(a, 65, 2, 0, 65);
            fieldfix::MarkBlock(a, 66, 1, 66);
            fieldfix::MarkBlock(a, 153, 2, 153);
            fieldfix::MarkBlock(a, 154, 2, 154);
            fieldfix::MarkBlock(a, 155, 2, 155);
            fieldfix::WaitBlock(a, 20, 5, 3, 20);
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
    // Until the battle's rounds exist it fades out (a set-up frame, 16 fade
    // frames, the exit) and the field re-enters the map where the party stood.
    int battleFrames = 1;
    int32_t mode = BtlMain();
    for (; mode == -1 && battleFrames < 40; ++battleFrames) mode = BtlMain();
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(battleFrames, 18);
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
    // Without a request the click opens the ring menu at the pointer.
    EXPECT_EQ(RunUntilStep(FIELD_WALK, 12), 8);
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
        {FIELD_MENU_TREASURE, FIELD_TREASURE_WAIT, 1, 20},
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
        EXPECT_GT(RunUntilStep(FIELD_WALK, c.framesBack), 0);
        EXPECT_EQ(leader->flags & ANIME_PAUSED, 0);
        EXPECT_NE(leader->visible, 0);
        EXPECT_EQ(MenuSavedScreen(), nullptr);
    }
}

TEST_F(FieldWalkTest, AnOpenedChestBecomesTheTreasureRequest) {
    SetUpWalk(0);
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
}

TEST_F(FieldWalkTest, ShopResultsStartTheMapBlocks) {
    struct Case {
        int32_t request;
        int32_t result;
        int32_t mark;
    } cases[] = {
        {FIELD_MENU_SHOP, -1, 0},       {FIELD_MENU_SHOP, -2, 153},     {FIELD_MENU_ITEM_SHOP, -2, 153},
        {FIELD_MENU_ITEM_SHOP, -3, 154}, {FIELD_MENU_ITEM_SHOP, -4, 155}, {FIELD_MENU_ITEM_SHOP, -1, 0},
    };
    SetUpWalk(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        SetScenarioVar(kMarkVar + 2, 0);
        MenuStandInSetResult(c.request == FIELD_MENU_SHOP ? MenuStandInFlow::Shop : MenuStandInFlow::ItemShop,
                             c.result, 2);
        fieldfix::g_plan.step = FIELD_WALK;
        const int32_t req = c.request;
        fieldfix::g_plan.action = [req] { FieldSetMenuRequest(req); };
        Frame();
        EXPECT_GT(RunUntilStep(FIELD_WALK, 15), 0);
        Frame();  // the block runs in the walking step
        EXPECT_EQ(GetScenarioVar(kMarkVar + 2), c.mark);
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
    // The camp menu ends with `result` (which only the later screens give).
    void OpenCamp(int32_t result) {
        MenuStandInSetResult(MenuStandInFlow::CampMenu, result, 1);
        OpenRing();
        Frame();  // running
        Frame();  // the result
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
    OpenCamp(CAMP_MENU_QUIT);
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
    OpenCamp(CAMP_MENU_ESCAPE);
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
        MenuStandInSetSavedLocation(c.kind, c.savedMap);
        OpenCamp(CAMP_MENU_LOADED);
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
    Frame();
    EXPECT_EQ(FieldRecordGet()->step, FIELD_INN_LIGHTEN);
    EXPECT_EQ(RunUntilStep(FIELD_WALK, 5), 3);

    // Not enough money: block 64, then the inn's choices again.
    MenuStandInSetResult(MenuStandInFlow::Inn, INN_FLOW_NO_MONEY);
    openInn();
    EXPECT_EQ(RunUntilStep(FIELD_INN_NO_MONEY, 8), 6);
    EXPECT_EQ(GetCurrentScriptBlock(), 64);
    EXPECT_GT(RunUntilStep(FIELD_INN, 6), 1);  // when the block has ended
    EXPECT_EQ(GetScenarioVar(kMarkVar), 64);
    EXPECT_EQ(CampMenuGet()->FlowStep, 12);
    EXPECT_EQ(CampMenuGet()->SaveKind, SAVED_AT_INN);

    // Stay, answered yes: block 65, the paid flow, then the night (66) runs
    // in the walking step and the price is paid.
    MenuStandInSetResult(MenuStandInFlow::Inn, INN_FLOW_STAY);
    MenuStandInSetYesNoAnswer(0);
    MenuStandInSetInnPrice(30);
    const int32_t money = GetMoney();
    Frame();
    ASSERT_EQ(FieldRecordGet()->step, FIELD_INN_STAY);
    EXPECT_GT(RunUntilStep(FIELD_INN_PAY_FLOW, 6), 1);
    EXPECT_EQ(GetScenarioVar(kMarkVar), 65);
    EXPECT_EQ(CampMenuGet()->FlowStep, 15);
    EXPECT_EQ(RunUntilStep(FIELD_INN_PAY, 3), 1);
    EXPECT_EQ(RunUntilStep(FIELD_WALK, 5), 3);
    EXPECT_EQ(GetMoney(), money - 30);
    EXPECT_EQ(GetCurrentScriptBlock(), 66);
    Frame();
    EXPECT_EQ(GetScenarioVar(kMarkVar + 1), 66);

    // A save loaded from the inn: the darkening before loading.
    MenuStandInSetResult(MenuStandInFlow::Inn, INN_FLOW_LOADED);
    openInn();
    EXPECT_EQ(RunUntilStep(FIELD_LOAD_DARKEN, 8), 6);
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
