// Statuses and conditions: reading a status entry and running value chains,
// the enemies' conditions and their marks, dodging, the protector wait, the
// monsters' ailments, the ailment and element guards, and the conditions a
// battle's end clears.
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_status.h"
#include "battle/battle_fixture.h"
#include "data/monster_sprite_offsets.h"
#include "game/party_sprites.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;

// Mark(e, n) is base + stride × e + n. For example, enemy 2's mark 3 is kBtlEnemyMarkInstanceBase
// + 2 × stride + 3.
const AnimeInstance& Inst(int i) { return *AnimeGetInstance(i); }
int Mark(int e, int n) { return kBtlEnemyMarkInstanceBase + kBtlEnemyMarkStride * e + n; }

class StatusTest : public BattleTest {};

TEST_F(StatusTest, AStatusCountsWhileItsRoundsRunAndItsLevelPicksTheColumn) {
    SetStatus(1, BtlStatus::AttackUp, 3, 0);  // a stale level
    // With its last argument 0, the status reads off even though its level is 3.
    EXPECT_FALSE(BtlPartyStatusRead(1, BtlStatus::AttackUp).On);
    EXPECT_EQ(BtlScaleByStatus(100, BtlPartyStatusRead(1, BtlStatus::AttackUp), BtlPct::Raise), 100);
    struct Case {
        int32_t level, expected;
    };
    // Levels 0-3 raise by 25 % each, from 125 up to 200. Levels 4 and -1 fall outside that column
    // and leave 100 unchanged.
    for (const Case& c : {Case{0, 125}, Case{1, 150}, Case{2, 175}, Case{3, 200}, Case{4, 100}, Case{-1, 100}}) {
        SetEnemyStatus(5, BtlStatus::AttackUp, c.level, 999);
        EXPECT_EQ(BtlScaleByStatus(100, BtlEnemyStatusRead(5, BtlStatus::AttackUp), BtlPct::Raise), c.expected);
    }
    // Out of range reads as off.
    EXPECT_FALSE(BtlPartyStatusRead(4, 0).On);
    // 29 is outside the status range, and -1 is outside the enemy slots. Both read as off.
    EXPECT_FALSE(BtlEnemyStatusRead(0, 29).On);
    EXPECT_FALSE(BtlEnemyStatusRead(-1, 0).On);
    // The sets are by party slot: character 2 stands in slot 2.
    SetStatus(2, BtlStatus::Transcend, 0);
    // BtlCharacterSubject maps character 2 to the party slot it stands in, so the status set on
    // slot 2 is found.
    EXPECT_TRUE(BtlSubjectStatus(BtlCharacterSubject(2), BtlStatus::Transcend).On);
    EXPECT_FALSE(BtlSubjectStatus(BtlCharacterSubject(0), BtlStatus::Transcend).On);
    EXPECT_EQ(BtlCharacterSubject(5).Slot, -1) << "not in the party: no statuses";
    // A chain: each step in order, truncating; 101 x 50 % = 50, not 50.5.
    const BtlChainStep steps[] = {
        {BtlStepKind::Condition, COND_CURSE, {50}},
        {BtlStepKind::StatusAny, BtlStatus::Fury, {150}},
        {BtlStepKind::StatusSet, BtlStatus::Transcend, {20}},
    };
    SetCharStatus(0, COND_CURSE);
    SetStatus(0, BtlStatus::Fury, 6);
    // Trace: curse gives 101 × 50 % = 50, then Fury at any level (here 6) gives 50 × 150 % = 75.
    // Transcend is not yet set, so the result stays 75.
    EXPECT_EQ(BtlRunChain(101, BtlMemberSubject(0), steps), 75);
    SetStatus(0, BtlStatus::Transcend, 0);
    // Once Transcend is set, the StatusSet step replaces the running 75 with 20.
    EXPECT_EQ(BtlRunChain(101, BtlMemberSubject(0), steps), 20);
    // Slot 1 holds no member, so every step is skipped.
    EXPECT_EQ(BtlRunChain(-101, BtlMemberSubject(1), steps), -101) << "an empty slot has nothing";
    EXPECT_EQ(BtlPercent(-7, 50), -3) << "toward zero";
}

TEST_F(StatusTest, ConditionsOnEnemiesAndTheirMarks) {
    struct Case {
        const char* what;
        int32_t immune;  // -1 none
        int32_t condition;
        bool poisonAfter, conditionAfter;
    };
    const Case cases[] = {
        {"severe poison replaces poison and its mark", -1, COND_SEVERE_POISON, false, true},
        {"immune: nothing changes", COND_SEVERE_POISON, COND_SEVERE_POISON, true, false},
        {"immune to poison does not keep severe poison out", COND_POISON, COND_SEVERE_POISON, false, true},
        {"another condition keeps the poison", -1, COND_SLEEP, true, true},
        {"curse", -1, COND_CURSE, true, true},
    };
    for (const Case& c : cases) {
        Restart();
        MonsterRow row;
        if (c.immune >= 0) row.Immune(c.immune);
        SetMonster(7, row);
        // Monster 7 stands in enemy slot 2, and slots 0 and 1 stay empty.
        SetEnemies({-1, -1, 7});
        BtlSetEnemyCondition(2, COND_POISON);
        Enemy(2).Conditions[COND_POISON] = 1;  // also where the monster is immune to it
        // The poison mark is shown directly, so the checks can see whether a later condition hides
        // it.
        ShowEnemyConditionMark(2, COND_POISON);
        BtlSetEnemyCondition(2, c.condition);
        // Severe poison clears poison and hides its mark, unless the monster is immune to severe
        // poison. Other conditions leave poison as it was.
        EXPECT_EQ(Enemy(2).Conditions[COND_POISON] != 0, c.poisonAfter) << c.what;
        EXPECT_EQ(Inst(Mark(2, COND_POISON)).used != 0, c.poisonAfter) << c.what;
        EXPECT_EQ(Enemy(2).Conditions[c.condition] != 0, c.conditionAfter) << c.what;
        EXPECT_EQ(Inst(Mark(2, c.condition)).used != 0, c.conditionAfter) << c.what;
    }
    // Numbers out of range change nothing.
    for (auto [e, n] : {std::pair{6, 1}, std::pair{-1, 1}, std::pair{0, 10}, std::pair{0, 12}, std::pair{0, -1}}) {
        BtlFaultsReset();
        // Each pair is rejected: an enemy slot of 6 or -1, and condition numbers 10, 12 and -1.
        BtlSetEnemyCondition(e, n);
        EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    }
    // None of the rejected calls reached enemy 0's conditions.
    EXPECT_EQ(Enemy(0).Conditions[COND_KNOCKED_OUT], 0);
    EXPECT_EQ(Inst(Mark(1, 0)).used, 0) << "(0, 12) would start enemy 1's first mark";
}

TEST_F(StatusTest, MarksFollowTheSpriteLiftedAboveConfusionAndCurse) {
    SetMonster(3, MonsterRow());
    SetEnemies({3, 3, 3, -1});
    for (int e = 0; e < 4; ++e) {
        // Each enemy's sprite stands at 100 + e, 200 + e with z 7, so every mark can be matched to
        // its own enemy.
        SPR_SetSpriteAnime2(kBtlEnemyInstanceBase + e, 100 + e, 200 + e, 7, 999, 0);
        for (int n = 0; n < 10; ++n) ShowEnemyConditionMark(e, n);
    }
    Enemy(1).Conditions[COND_CONFUSION] = 1;
    Enemy(2).Conditions[COND_CONFUSION] = 1;
    Enemy(2).Conditions[COND_CURSE] = 1;
    BtlPlaceEnemyMarks();
    const int32_t height = BtlMonsterSprite(3).MarkHeight;
    // The rows are for enemies 0, 1 and 2. Confusion lifts marks 0, 1 and 9 by 16. Adding curse
    // raises marks 0 and 1 to 32, while mark 9 stays at 16.
    const int32_t lift[3][10] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {16, 16, 0, 0, 0, 0, 0, 0, 0, 16},
        {32, 32, 0, 0, 0, 0, 0, 0, 0, 16},
    };
    for (int e = 0; e < 3; ++e) {
        for (int n = 0; n < 10; ++n) {
            const AnimeInstance& m = Inst(Mark(e, n));
            EXPECT_EQ(m.x, 100 + e);
            EXPECT_EQ(m.y, 200 + e);
            // For example, enemy 2's mark 0 sits at z = 7 + 32 + height - 16.
            EXPECT_EQ(m.z, 7 + lift[e][n] + height - 16) << "enemy " << e << " mark " << n;
        }
    }
    for (int n = 0; n < 10; ++n) EXPECT_EQ(Inst(Mark(3, n)).used, 0) << "an empty slot's marks are hidden";
}

TEST_F(StatusTest, DodgingAndTheElementAndAilmentGuards) {
    SetEnemies({0, 0});
    EXPECT_EQ(BtlEnemyCanDodge(0), 1);
    // Any one of these four conditions stops the enemy from dodging. Each condition is cleared
    // again before the next one is tried.
    for (int32_t k : {COND_PARALYSIS, COND_SLEEP, COND_FROZEN, COND_KNOCKED_OUT}) {
        Enemy(1).Conditions[k] = 1;
        EXPECT_EQ(BtlEnemyCanDodge(1), 0) << k;
        Enemy(1).Conditions[k] = 0;
    }
    for (int32_t k : {0, 4, 9, 10, 11}) {  // poison, confusion, curse, 10, 11
        Enemy(1).Conditions[k] = 1;
        EXPECT_EQ(BtlEnemyCanDodge(1), 1) << k;
        Enemy(1).Conditions[k] = 0;
    }
    // An enemy slot out of range answers 0, the same as an enemy that cannot dodge.
    EXPECT_EQ(BtlEnemyCanDodge(6), 0);

    struct Case {
        const char* what;
        int32_t status, level;
        int32_t inflict2, inflict7, nullFire, nullWind, nullIce;
    };
    // Transcend blocks both ailments. IceGuard blocks only burn. WindWall nullifies element 2 and
    // FireWall nullifies element 0. None of these statuses nullifies element 1.
    const Case cases[] = {
        {"none", -1, 0, 1, 1, 0, 0, 0},
        {"status 8", BtlStatus::Transcend, 0, 0, 0, 0, 0, 0},
        {"status 11", BtlStatus::IceGuard, 3, 1, 0, 0, 0, 0},
        {"status 9", BtlStatus::WindWall, 0, 1, 1, 0, 1, 0},
        {"status 23", BtlStatus::FireWall, 2, 1, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Restart();
        if (c.status >= 0) SetStatus(3, c.status, c.level);
        EXPECT_EQ(BtlCanInflictCondition(3, COND_PARALYSIS), c.inflict2) << c.what;
        EXPECT_EQ(BtlCanInflictCondition(3, COND_BURN), c.inflict7) << c.what;
        EXPECT_EQ(BtlElementNullified(3, 0), c.nullFire) << c.what;
        EXPECT_EQ(BtlElementNullified(3, 2), c.nullWind) << c.what;
        EXPECT_EQ(BtlElementNullified(3, 1), c.nullIce) << c.what;
    }
    // Party slot 4 lies outside the slots, yet the call still answers that the condition can be
    // inflicted.
    EXPECT_EQ(BtlCanInflictCondition(4, COND_BURN), 1);
    // A slot of -1 nullifies nothing.
    EXPECT_EQ(BtlElementNullified(-1, 2), 0);
}

TEST_F(StatusTest, MonsterAilments) {
    struct Case {
        const char* what;
        int32_t chance, kind, status, r;
        int32_t draws, expected;
    };
    // A draw below the chance inflicts the ailment, and a draw equal to it does not. Whenever the
    // chance is above 0, the draw is made before any guard or kind check, so those cases still
    // count one draw.
    const Case cases[] = {
        {"chance 0: no draw", 0, COND_POISON, -1, 0, 0, 0},
        {"below the chance", 30, COND_POISON, -1, 29, 1, 1},
        {"at the chance", 30, COND_POISON, -1, 30, 1, 0},
        {"chance 100 against status 8", 100, COND_POISON, BtlStatus::Transcend, 0, 1, 0},
        {"burn against status 11", 100, COND_BURN, BtlStatus::IceGuard, 0, 1, 0},
        {"paralysis against status 11", 100, COND_PARALYSIS, BtlStatus::IceGuard, 0, 1, 1},
        {"kind 13 is none", 100, 13, -1, 0, 1, 0},
        {"a kind outside 0-12", 100, 40, -1, 0, 1, 0},
        {"a negative kind", 100, -2, -1, 0, 1, 0},
        {"knocked out is a kind", 100, COND_KNOCKED_OUT, -1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        Restart();
        SetMonster(4, MonsterRow().Ailment(c.chance, c.kind));
        // The monster stands in enemy slot 1. Its target is party slot 2, and the status is set on
        // that slot.
        SetEnemies({-1, 4});
        if (c.status >= 0) SetStatus(2, c.status, 1);
        SeedForRolls({{100, c.r}});
        int32_t got = -1;
        EXPECT_EQ(CountDraws([&] { got = BtlRollMonsterCondition(1, 2); }), c.draws) << c.what;
        EXPECT_EQ(got, c.expected) << c.what;
    }
    // Party slot 4 and enemy slot 6 are both out of range, so neither call makes a draw.
    EXPECT_EQ(CountDraws([] { EXPECT_EQ(BtlRollMonsterCondition(1, 4), 0); }), 0);
    EXPECT_EQ(CountDraws([] { EXPECT_EQ(BtlRollMonsterCondition(6, 0), 0); }), 0);
}

TEST_F(StatusTest, TheProtectorWait) {
    // Party slot 0 (character 0) under status 18; character 2 stands in slot 2.
    struct Case {
        const char* what;
        bool protectedStatus;
        int32_t engaged, busy;
        void (*party)();
        int32_t expected;
    };
    const Case cases[] = {
        {"character 2 engaged", true, 256, 0, [] {}, 1},
        {"character 2 busy", true, -1, 1, [] {}, 1},
        {"character 2 idle", true, -1, 0, [] {}, 0},
        {"no status 18", false, 256, 1, [] {}, 0},
        {"character 2 knocked out", true, 256, 1, [] { SetCharStatus(2, COND_KNOCKED_OUT); }, 0},
        {"character 2 confused", true, 256, 1, [] { SetCharStatus(2, COND_CONFUSION); }, 0},
        // Absent: GetPartySlot(2) would name slot 0, whose battler is engaged.
        {"character 2 not in the party", true, 256, 1, [] { SetPartyRoster(0, 3, kEmptyPartySlot, kEmptyPartySlot); }, 0},
    };
    for (const Case& c : cases) {
        Restart();
        // Only party slot 0 carries status 18.
        if (c.protectedStatus) SetStatus(0, BtlStatus::Protected, 0);
        for (int p : {0, 2}) {
            // A value of 256 in EngagedBy marks the battler as engaged, and -1 as not engaged.
            // Both slots get the same values, so a lookup of the wrong slot would show up.
            Rec(BtlPartyObject(p)).ScriptVars[BtlVar::EngagedBy] = c.engaged;
            Rec(BtlPartyObject(p)).ScriptVars[BtlVar::Busy] = c.busy;
        }
        c.party();
        // 1 means wait. That needs status 18 and character 2 engaged or busy, with character 2
        // neither knocked out nor confused.
        EXPECT_EQ(BtlWaitForProtector(0), c.expected) << c.what;
    }
    // Party slot 4 is out of range and answers 0.
    EXPECT_EQ(BtlWaitForProtector(4), 0);
}

TEST_F(StatusTest, TheBattlesEndClearsOnlyItsConditions) {
    for (int k : {COND_POISON, COND_SLEEP}) SetCharStatus(0, k);
    // Character 2 gets eight conditions, so the checks can show which of them survive the end of
    // the battle.
    for (int k : {COND_SEVERE_POISON, COND_PARALYSIS, COND_CONFUSION, COND_SPELLS_SEALED, COND_TECHS_SEALED,
                  COND_BURN, COND_FROZEN, COND_CURSE})
        SetCharStatus(2, k);
    SetCharStatus(5, COND_SLEEP);  // not in the party
    BtlClearBattleConditions();
    EXPECT_NE(GetCharStatus(0, COND_POISON), 0) << "a poisoned sleeper stays poisoned";
    EXPECT_EQ(GetCharStatus(0, COND_SLEEP), 0) << "but wakes";
    // Severe poison, paralysis and burn outlast the battle. The other five conditions are cleared.
    for (int k : {COND_SEVERE_POISON, COND_PARALYSIS, COND_BURN}) EXPECT_NE(GetCharStatus(2, k), 0) << k;
    for (int k : {COND_CONFUSION, COND_SPELLS_SEALED, COND_TECHS_SEALED, COND_FROZEN, COND_CURSE})
        EXPECT_EQ(GetCharStatus(2, k), 0) << k;
    // Character 5 is not in the party, and its sleep is left as it was.
    EXPECT_NE(GetCharStatus(5, COND_SLEEP), 0);
}

}  // namespace
