// The battle record: the battle-start resets, the enemy slots filled from
// the monster table, the random-encounter reset, the queries of the menus,
// the round resets and the effect-object finders.
#include "battle/rules/battle_rules.h"
#include "battle/rules/monster_table.h"
#include "battle/battle_fixture.h"
#include "engine/hitregion.h"
#include "game/scenario.h"

namespace {

using battlefix::BattleTest;

class RecordTest : public BattleTest {
protected:
    // A fixture monster row: column c holds 100 + c.
    static void SetFixtureRow(int32_t monster) {
        // The row spans every monster column so that column c reads back as 100 + c. A slot's
        // expected value then names the column the reset read: MaxHp 105 comes from column 5.
        int32_t row[kBtlMonsterColumns];
        for (int c = 0; c < kBtlMonsterColumns; ++c) row[c] = 100 + c;
        BtlMonsterStandInSetRow(monster, row);
    }
    // Writes ids to slots 0 upward. Slots past the list keep their earlier MonsterId, so tests
    // pass all six ids when every slot matters.
    static void SetEnemies(std::initializer_list<int32_t> ids) {
        int e = 0;
        for (int32_t id : ids) BtlRecord().EnemySlots[e++].MonsterId = id;
    }
    // Fills every field the resets should write or leave with a marker value.
    static void Scribble() {
        // Each marker differs from what a reset writes (camera 7 against -320, tint 3 against 128,
        // rounds 5 against 0). A field the reset skips therefore keeps its marker and the check
        // can tell it apart.
        BtlBattleRecord& r = BtlRecord();
        BtlBattleGlobals& g = r.Globals;
        r.BattleStep = 31;
        g.EscapeKind = 2;
        g.UiShown = 0;
        g.CameraX = g.CameraY = 7;
        g.Tint[0] = g.Tint[1] = g.Tint[2] = 3;
        for (int32_t& t : g.TintRequests) t = 5;
        g.EventRequest = g.EventState = g.EventFocusCount = 4;
        for (int32_t& f : g.EventFocus) f = 9;
        g.TintPulse = g.ForcedEnd = g.EventEffectFrame = 6;
        for (int32_t& a : g.AfterImageOn) a = 1;
        g.AutoOn = g.AutoAvailable = g.DefeatedThisRound = g.FormationIndex = g.AiBattle = 1;
        // Each command field gets a distinct value from 3 to 10. The checks can then see that only
        // Kind goes from 3 to 0, while AttackTarget stays 4.
        for (auto& c : r.CommittedCommands.Slots) c = BtlCommittedCommand{3, 4, 5, 6, 7, 8, 9, 10};
        // Both status tables are walked as flat arrays from their first entry. n picks the party
        // or enemy slot count, so each table is filled to its own size.
        for (auto* set : {&g.PartyStatus[0][0], &g.EnemyStatus[0][0]}) {
            const int n = set == &g.PartyStatus[0][0] ? kBtlPartySlots : kBtlEnemySlots;
            // Each entry starts as level 2, 5 rounds, aura objects 11 and 12. The post-reset
            // checks show which of the four the party and enemy tables lose.
            for (int i = 0; i < n * kBtlStatusCount; ++i) set[i] = BtlStatusEntry{2, 5, 11, 12};
        }
        g.NoPreShout = 1;
        g.ScriptedBattle = 14;
        g.Result.Money = 77;
        // Positions are p + 1, not p, so a reset to identity or to zero would show.
        for (int p = 0; p < kBtlPartySlots; ++p) r.MemberPosition[p] = p + 1;
        for (BtlEnemySlot& s : r.EnemySlots) {
            s.Hp = s.ShownHp = s.MaxHp = s.Attack = 55;
            for (int32_t& c : s.Conditions) c = 1;
        }
    }
};

TEST_F(RecordTest, TheStateResetLeavesTheListedValuesAndTouchesNothingElse) {
    SetFixtureRow(0);
    Scribble();
    // Monster 0 in slots 0 and 4 makes the reset fill those two slots from row 0. The other four
    // stay empty.
    SetEnemies({0, -1, -1, -1, 0, -1});
    BtlResetState();
    const BtlBattleRecord& r = BtlRecord();
    const BtlBattleGlobals& g = r.Globals;
    // This reset leaves BattleStep at 31. BtlReset, by contrast, sets it to 0, as the encounter
    // test checks.
    EXPECT_EQ(r.BattleStep, 31);
    EXPECT_EQ(g.EscapeKind, 0);
    EXPECT_EQ(g.UiShown, 1);
    EXPECT_EQ(g.CameraX, -320);
    EXPECT_EQ(g.CameraY, -240);
    for (uint8_t t : g.Tint) EXPECT_EQ(t, 128);
    for (int32_t t : g.TintRequests) EXPECT_EQ(t, 0);
    EXPECT_EQ(g.EventRequest, 0);
    EXPECT_EQ(g.EventState, 0);
    EXPECT_EQ(g.EventFocusCount, 0);
    for (int32_t f : g.EventFocus) EXPECT_EQ(f, -1);
    EXPECT_EQ(g.TintPulse, 0);
    EXPECT_EQ(g.ForcedEnd, 0);
    EXPECT_EQ(g.EventEffectFrame, 0);
    for (int32_t a : g.AfterImageOn) EXPECT_EQ(a, 0);
    EXPECT_EQ(g.AutoOn, 0);
    EXPECT_EQ(g.AutoAvailable, 0);
    EXPECT_EQ(g.DefeatedThisRound, 0);
    EXPECT_EQ(g.FormationIndex, 0);
    EXPECT_EQ(g.AiBattle, 0);
    // The command kind is zeroed but the target keeps its marker 4.
    for (const auto& c : r.CommittedCommands.Slots) {
        EXPECT_EQ(c.Kind, 0);
        EXPECT_EQ(c.AttackTarget, 4);  // only the kind
    }
    // In party entries RoundsLeft becomes 0 and both aura objects become -1, while the level 2
    // survives.
    for (const auto& set : g.PartyStatus)
        for (const BtlStatusEntry& s : set) EXPECT_EQ((std::vector<int32_t>{s.StatusLevel, s.RoundsLeft, s.AuraObject1, s.AuraObject2}), (std::vector<int32_t>{2, 0, -1, -1}));
    // In enemy entries only RoundsLeft is cleared. Level 2 and aura objects 11 and 12 survive.
    for (const auto& set : g.EnemyStatus)
        for (const BtlStatusEntry& s : set) EXPECT_EQ((std::vector<int32_t>{s.StatusLevel, s.RoundsLeft, s.AuraObject1, s.AuraObject2}), (std::vector<int32_t>{2, 0, 11, 12}));
    // Kept: NoPreShout, ScriptedBattle, Result, MemberPosition.
    EXPECT_EQ(g.NoPreShout, 1);
    EXPECT_EQ(g.ScriptedBattle, 14);
    EXPECT_EQ(g.Result.Money, 77);
    for (int p = 0; p < kBtlPartySlots; ++p) EXPECT_EQ(r.MemberPosition[p], p + 1);
}

TEST_F(RecordTest, OccupiedEnemySlotsAreFilledFromTheirMonsterRow) {
    // Monster 7 is seeded and placed only in slot 1, so slot 0 shows how an empty slot is treated.
    SetFixtureRow(7);
    Scribble();
    SetEnemies({-1, 7, -1, -1, -1, -1});
    BtlResetState();
    const BtlEnemySlot& s = BtlRecord().EnemySlots[1];
    EXPECT_EQ(s.MonsterId, 7);
    // Traced from the 100 + c row: HP from column 5, MP from 6, skills from 7, the four stats from
    // 8 to 11, Exp 12, Money 13 and AiPattern 21.
    EXPECT_EQ(s.MaxHp, 105);
    EXPECT_EQ(s.Hp, 105);
    // ShownHp starts at 1 instead of copying Hp.
    EXPECT_EQ(s.ShownHp, 1);
    EXPECT_EQ(s.Mp, 106);
    EXPECT_EQ(s.MaxMp, 106);
    EXPECT_EQ(s.SkillsLeft, 107);
    EXPECT_EQ(s.SkillsMax, 107);
    EXPECT_EQ((std::vector<int32_t>{s.Attack, s.Defence, s.Agility, s.Hit}), (std::vector<int32_t>{108, 109, 110, 111}));
    EXPECT_EQ((std::vector<int32_t>{s.AttackNow, s.DefenceNow, s.AgilityNow, s.HitNow}),
              (std::vector<int32_t>{108, 109, 110, 111}));
    EXPECT_EQ(s.Exp, 112);
    EXPECT_EQ(s.Money, 113);
    EXPECT_EQ(s.AiPattern, 121);
    // Elements are read one per column from column 36, and the four drops from column 42.
    for (int k = 0; k < kBtlElementCount; ++k) EXPECT_EQ(s.Elements[k], 136 + k);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s.Drops[k], 142 + k);
    for (int32_t c : s.Conditions) EXPECT_EQ(c, 0);
    // An empty slot: HP and conditions cleared, its other values stale.
    const BtlEnemySlot& empty = BtlRecord().EnemySlots[0];
    EXPECT_EQ(empty.Hp, 0);
    EXPECT_EQ(empty.ShownHp, 0);
    EXPECT_EQ(empty.MaxHp, 0);
    EXPECT_EQ(empty.Attack, 55);
    for (int32_t c : empty.Conditions) EXPECT_EQ(c, 0);
}

TEST_F(RecordTest, TheFinalBossPartsSwitchTheEnemyLayout) {
    // Only monster 5's slot is tried. Ids 121, 123 and 125 there give layout 1, while 120, 126 and
    // 0 give layout 0.
    struct Case {
        int32_t monster;
        int32_t layout;
    } cases[] = {{120, 0}, {121, 1}, {123, 1}, {125, 1}, {126, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monster);
        SetEnemies({-1, -1, -1, -1, -1, c.monster});
        BtlResetState();
        EXPECT_EQ(BtlGlobals().FormationIndex, c.layout);
    }
    // A number outside the table leaves its slot empty.
    SetEnemies({300, -2, 0, -1, -1, -1});
    BtlResetState();
    // Id 300 lies past the table and -2 is negative, so both slots read back -1. Id 0 in slot 2 is
    // kept, and the reset records BadMonster as its last fault.
    EXPECT_EQ(BtlGetEnemyId(0), -1);
    EXPECT_EQ(BtlGetEnemyId(1), -1);
    EXPECT_EQ(BtlGetEnemyId(2), 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadMonster);
}

TEST_F(RecordTest, TheEncounterResetAvoidsOnlyWeakFormationsWhileTheRepelRuns) {
    struct Case {
        const char* name;
        int32_t repel;
        int32_t monsterLevel;
        bool emptyParty;
        int32_t avoided;
    } cases[] = {
        {"no repel", 0, 1, false, 0},
        {"repel, monster at the lowest level", 5, 10, false, 1},
        {"repel, monster one level higher", 5, 11, false, 0},
        {"repel, empty party (lowest 100)", 5, 100, true, 1},
        {"repel, empty party, level 101", 5, 101, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Members in slots 0 and 2 are at levels 10 and 12, so the lowest level is 10. A level-10
        // monster is avoided and a level-11 one is not.
        SetCharLevel(GetPartyMember(0), 10);
        SetCharLevel(GetPartyMember(2), 12);
        if (c.emptyParty) SetPartyRoster(kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
        // The row is zeroed and then only Level and MaxHp are set. MaxHp 30 shows up as each
        // enemy's Hp after the fill.
        int32_t row[kBtlMonsterColumns] = {};
        row[BtlMon::Level] = c.monsterLevel;
        row[BtlMon::MaxHp] = 30;
        BtlMonsterStandInSetRow(0, row);
        // Scenario variable 253 carries the case's repel value. At 0 nothing is avoided, whatever
        // the level.
        SetScenarioVar(253, c.repel);
        // BattleStep is set to 9 so that its reset to 0 is visible.
        BtlRecord().BattleStep = 9;
        // BtlReset returns 1 when the encounter is avoided and 0 otherwise.
        EXPECT_EQ(BtlReset(), c.avoided);
        // Reset and filled either way: where no encounter rule covers the
        // story (chapter 0), six monsters 0.
        EXPECT_EQ(BtlRecord().BattleStep, 0);
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            EXPECT_EQ(BtlGetEnemyId(e), 0);
            EXPECT_EQ(BtlRecord().EnemySlots[e].Hp, 30);
        }
        // The roster is restored after each case, because the empty-party cases overwrite it and
        // the next case needs members 0 and 2.
        SetPartyRoster(0, kEmptyPartySlot, 2, kEmptyPartySlot);
    }
}

TEST_F(RecordTest, EnemyAreaQueries) {
    struct Case {
        std::initializer_list<int32_t> ids;
        int32_t column, emptyRow, single;
    } cases[] = {
        {{-1, -1, -1, -1, -1, -1}, -1, 8, -1},
        {{0, -1, -1, -1, -1, -1}, 10, 7, 0},
        {{-1, -1, -1, 0, -1, -1}, 10, 8, 3},
        {{-1, 0, -1, -1, 0, -1}, 11, -1, -1},
        {{-1, -1, 0, -1, -1, 0}, 12, -1, -1},
        {{0, 0, -1, -1, -1, -1}, -1, 7, -1},
        {{0, -1, 0, 0, -1, 0}, -1, -1, -1},
        {{-1, -1, -1, -1, 0, -1}, 11, 8, 4},
    };
    for (const auto& c : cases) {
        SetEnemies(c.ids);
        SCOPED_TRACE(testing::Message() << BtlGetEnemyId(0) << BtlGetEnemyId(1) << BtlGetEnemyId(2) << BtlGetEnemyId(3)
                                        << BtlGetEnemyId(4) << BtlGetEnemyId(5));
        // The column area is 10 for slots 0/3, 11 for 1/4 and 12 for 2/5 when only that column
        // holds enemies. It is -1 when no column or several columns do: slots 0 and 1 give -1.
        EXPECT_EQ(BtlColumnArea(), c.column);
        // The empty-row area is 8 when slots 0 to 2 are all empty, including an empty field. It is
        // 7 when only slots 3 to 5 are empty, and -1 when both rows hold an enemy.
        EXPECT_EQ(BtlEmptyRowArea(), c.emptyRow);
        // The single-enemy query gives the slot index when exactly one enemy is present, otherwise
        // -1.
        EXPECT_EQ(BtlSingleEnemy(), c.single);
    }
}

TEST_F(RecordTest, PartyQueries) {
    struct Case {
        int32_t a, b, c, d;
        int32_t single;
    } cases[] = {
        {0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, 0},
        {kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, 3, 3},
        {0, 1, kEmptyPartySlot, kEmptyPartySlot, -1},
        {kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, -1},
    };
    for (const Case& c : cases) {
        SetPartyRoster(c.a, c.b, c.c, c.d);
        // A lone member in slot 0 or slot 3 gives 0 or 3. Two members or none give -1.
        EXPECT_EQ(BtlSinglePartyMember(), c.single);
    }
    // Every member who can act needs an action; the others do not.
    SetPartyRoster(0, kEmptyPartySlot, 2, 3);
    // After the round reset no action is set, so the members in slots 0, 2 and 3 all still count
    // as needing one.
    BtlResetRound();
    EXPECT_EQ(BtlAllCommandsGiven(), 0);
    // Battle objects 0 and 2 get actions. Slot 3 still lacks one, so the answer stays 0 until
    // character 3 can no longer act.
    BtlRecord().BattleObjects[0].ActKind = BtlAct::Attack;
    BtlRecord().BattleObjects[2].ActKind = BtlAct::Guard;
    EXPECT_EQ(BtlAllCommandsGiven(), 0);
    SetCharStatus(3, 2);  // paralysed: cannot act
    EXPECT_EQ(BtlAllCommandsGiven(), 1);
    ClearCharStatus(3, 2);
    BtlPartyStatus(3, BtlStatus::CommandLock)->RoundsLeft = 2;  // locked: cannot act either
    EXPECT_EQ(BtlAllCommandsGiven(), 1);
    // Both lock getters return the RoundsLeft of their status. Slot 4 and slot -1 give 0.
    EXPECT_EQ(BtlGetCommandLock(3), 2);
    BtlPartyStatus(3, BtlStatus::CommandLock2)->RoundsLeft = 4;
    EXPECT_EQ(BtlGetCommandLock2(3), 4);
    EXPECT_EQ(BtlGetCommandLock(4), 0);
    EXPECT_EQ(BtlGetCommandLock2(-1), 0);
}

TEST_F(RecordTest, TechniquesBarredNow) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers. Each case's
        // setup runs after the fresh reset below.
        void (*set)();
        int slot, character, technique;
        int32_t barred;
    } cases[] = {
        {"1:7 with a full charge", [] { *BtlPartyStatus(0, BtlStatus::Charge) = {3, 999, -1, -1}; }, 0, 1, 7, 1},
        {"1:7 with a charge at level 2", [] { *BtlPartyStatus(0, BtlStatus::Charge) = {2, 999, -1, -1}; }, 0, 1, 7, 0},
        {"1:7 with a level-3 charge that is off", [] { *BtlPartyStatus(0, BtlStatus::Charge) = {3, 0, -1, -1}; }, 0, 1, 7, 0},
        {"1:6 with a full charge", [] { *BtlPartyStatus(0, BtlStatus::Charge) = {3, 999, -1, -1}; }, 0, 1, 6, 0},
        {"2:7 alone", [] { SetPartyRoster(kEmptyPartySlot, 2, kEmptyPartySlot, kEmptyPartySlot); }, 1, 2, 7, 1},
        {"2:8 alone", [] { SetPartyRoster(kEmptyPartySlot, 2, kEmptyPartySlot, kEmptyPartySlot); }, 1, 2, 8, 1},
        {"2:7 with a companion", [] {}, 2, 2, 7, 0},
        {"2:6 alone", [] { SetPartyRoster(kEmptyPartySlot, 2, kEmptyPartySlot, kEmptyPartySlot); }, 1, 2, 6, 0},
        {"6:0 while 7 cannot act", [] { SetCharStatus(7, 12); }, 0, 6, 0, 1},
        {"6:1 while 7 cannot act", [] { SetCharStatus(7, 3); }, 0, 6, 1, 1},
        {"6:2 while 7 cannot act", [] { SetCharStatus(7, 12); }, 0, 6, 2, 0},
        {"6:0 while 7 can act", [] {}, 0, 6, 0, 0},
        {"7:0 while 6 cannot act", [] { SetCharStatus(6, 4); }, 0, 7, 0, 1},
        {"7:1 while 6 cannot act", [] { SetCharStatus(6, 4); }, 0, 7, 1, 0},
        {"8:5 in a scripted battle", [] { BtlSetScriptedBattle(3); }, 0, 8, 5, 1},
        {"8:5 in a random battle", [] { BtlSetScriptedBattle(0); }, 0, 8, 5, 0},
        {"8:4 in a scripted battle", [] { BtlSetScriptedBattle(3); }, 0, 8, 4, 0},
        {"0:7", [] {}, 0, 0, 7, 0},
        {"a slot out of range", [] {}, 9, 1, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every module is reset and prepared again, so one case's statuses, roster or scripted
        // flag cannot reach the next.
        ResetAllModules();
        Prepare();
        c.set();
        EXPECT_EQ(BtlTechniqueBarred(c.slot, c.character, c.technique), c.barred);
    }
}

TEST_F(RecordTest, ScreenPositionsInBothLayouts) {
    // In group 5, regions 1 to 6 are the party and regions 7 to 12 are the enemies. Every region
    // is 64 by 72.
    constexpr int kGroup = 5;
    struct Expect {
        int region;
        int x, y;
    };
    const Expect party[] = {{1, 344, 300}, {2, 424, 260}, {3, 504, 220}, {4, 408, 332}, {5, 488, 292}, {6, 568, 252}};
    const Expect layout0[] = {{7, 176, 216}, {8, 256, 176}, {9, 336, 136}, {10, 112, 184}, {11, 192, 144}, {12, 272, 104}};
    // Layout 1 moves only regions 10 and 12, each by -64 in x and -32 in y: region 10 goes from
    // 112,184 to 48,152, and region 12 from 272,104 to 208,72.
    const Expect layout1[] = {{7, 176, 216}, {8, 256, 176}, {9, 336, 136}, {10, 48, 152}, {11, 192, 144}, {12, 208, 72}};
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        // The regions are cleared for each layout, so every checked region must have been written
        // by this layout's call.
        ClearHitRegions();
        BtlGlobals().FormationIndex = layout;
        BtlScreenPositions(kGroup);
        auto check = [](const Expect& e) {
            const HitRegion* r = GetHitRegion(kGroup, e.region);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->inUse, 1) << e.region;
            EXPECT_EQ(r->x, e.x) << e.region;
            EXPECT_EQ(r->y, e.y) << e.region;
            EXPECT_EQ(r->width, 64);
            EXPECT_EQ(r->height, 72);
        };
        for (const Expect& e : party) check(e);
        for (const Expect& e : layout ? layout1 : layout0) check(e);
        int32_t x = 0, y = 0;
        BtlGetEnemySlotPos(3, &x, &y);
        // Enemy slot 3 lies 32 right of region 10's x in both layouts: 144 against 112, and 80
        // against 48.
        EXPECT_EQ(x, layout ? 80 : 144);
    }
    int32_t x = -7, y = -7;
    BtlGetFormationPos(4, &x, &y);
    EXPECT_EQ(x, 520);
    EXPECT_EQ(y, 356);
    // Slot 6 and slot -1 leave x at the earlier 520, so out-of-range indexes do not write the
    // outputs.
    BtlGetFormationPos(6, &x, &y);
    BtlGetEnemySlotPos(-1, &x, &y);
    EXPECT_EQ(x, 520);
    // MemberPosition maps a member to its slot. Member 4 gives -1.
    BtlRecord().MemberPosition[2] = 4;
    EXPECT_EQ(BtlGetSlotOfMember(2), 4);
    EXPECT_EQ(BtlGetSlotOfMember(4), -1);
    // A NoPreShout set through its setter survives BtlResetState.
    BtlSetNoPreShout(1);
    BtlResetState();
    EXPECT_EQ(BtlGlobals().NoPreShout, 1);
}

TEST_F(RecordTest, RoundResetsAndEffectFinders) {
    // Slots 0-4 busy: the first free is 5, the next after 5 the next free one.
    for (int k = 0; k < 5; ++k) BtlWriteRow(BtlEffectObject(k), 0, 2);
    // Writing 2 to row 0 marks an effect object busy. With objects 0 to 4 and 6 busy, the first
    // free one is 5 and the next free after 5 is 7.
    BtlWriteRow(BtlEffectObject(6), 0, 2);
    EXPECT_EQ(BtlEffectSlotFree(), 5);
    EXPECT_EQ(BtlNextEffectSlotFree(5), 7);
    // Nothing is free after 511, yet the second finder returns 512. The two finders therefore
    // search separate ranges, and 512 opens the second.
    EXPECT_EQ(BtlNextEffectSlotFree(511), -1);
    EXPECT_EQ(BtlEffectSlotFree2(), 512);
    for (int k = 0; k < kBtlEffectObjects; ++k) BtlWriteRow(BtlEffectObject(k), 0, 2);
    EXPECT_EQ(BtlEffectSlotFree(), -1);
    EXPECT_EQ(BtlEffectSlotFree2(), -1);
    EXPECT_EQ(BtlNextEffectSlotFree(3), -1);
    // The round reset frees the one-shot objects and leaves the auras.
    SPR_SetSpriteAnime(2, 40, 50, 999, 0);
    BtlBattlerRecord& member = BtlRecord().BattleObjects[2];
    BtlBattlerRecord& enemy = BtlRecord().BattleObjects[5];
    member.ScriptVars[BtlVar::CoverTarget] = 1;
    enemy.ScriptVars[BtlVar::CoverTarget] = 3;
    member.ActKind = enemy.ActKind = BtlAct::Attack;
    BtlRecord().TurnQueue.QueuePos = 4;
    // The member in object 2 keeps cover target 1, while the enemy in object 5 is cleared to -1.
    // The queue is emptied and the first effect range is freed, but the second range stays busy.
    BtlResetRoundKeepCover();
    EXPECT_EQ(member.ScriptVars[BtlVar::CoverTarget], 1);
    EXPECT_EQ(enemy.ScriptVars[BtlVar::CoverTarget], -1);
    EXPECT_EQ(member.ActKind, 0);
    EXPECT_EQ(member.PosX, 40 * 65536);
    EXPECT_EQ(member.PosY, 50 * 65536);
    EXPECT_EQ(member.Brightness, 128);
    EXPECT_EQ(BtlRecord().TurnQueue.QueuePos, 0);
    EXPECT_EQ(BtlRecord().TurnQueue.Actors[15], -1);
    EXPECT_EQ(BtlEffectSlotFree(), 0);
    EXPECT_EQ(BtlEffectSlotFree2(), -1);
    // The plain round reset also clears the member's cover target.
    BtlResetRound();
    EXPECT_EQ(member.ScriptVars[BtlVar::CoverTarget], -1);
    // Only the aura reset frees the second range, so 512 is free again.
    BtlResetAuraObjects();
    EXPECT_EQ(BtlEffectSlotFree2(), 512);
    // The result and the battle's conditions.
    BtlClearResult();
    // Clearing the result zeroes Money and sets every item entry to -1.
    EXPECT_EQ(BtlGlobals().Result.Money, 0);
    for (int32_t i : BtlGlobals().Result.Items) EXPECT_EQ(i, -1);
    const int32_t c = GetPartyMember(0);
    for (int k : {12, 2, 3, 4, 5, 6, 8, 9}) SetCharStatus(c, k);  // 12 first: it clears the others
    // Statuses 3, 4, 5, 6, 8 and 9 are cleared, while 2 and 12 stay set.
    BtlClearBattleConditions();
    for (int k : {3, 4, 5, 6, 8, 9}) EXPECT_EQ(GetCharStatus(c, k), 0) << k;
    EXPECT_NE(GetCharStatus(c, 2), 0);
    EXPECT_NE(GetCharStatus(c, 12), 0);
}

}  // namespace
