// The round-end condition ticks row by row, with their amounts forced by
// seed: the damage rows of each condition with their sounds and separators,
// the recovery rolls and their draws, the knock-out reaction row, the enemy
// rows, and the final forms' regeneration, bursts and defence.
#include <string>
#include <vector>

#include "battle/actions/action_rows.h"
#include "battle/rules/rules_ticks.h"
#include "battle/battle_fixture.h"
#include "data/monster_sprite_offsets.h"
#include "engine/pixel_format.h"
#include "game/party_sprites.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;
using battlefix::Row;
using battlefix::Rows;
using battlefix::RowsAre;

constexpr int32_t kMember = 0;  // character 0 in party slot 0
constexpr int32_t kBaseDefence = 300;

class TickTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Monsters();
    }
    void Fresh() {
        Restart();
        Monsters();
    }
    static void Monsters() {
        for (int32_t m : {0, 120, 121, 122})
            SetMonster(m, MonsterRow().Col(BtlMon::MaxHp, 5000).Col(BtlMon::Defence, kBaseDefence));
    }
    // The one-shot effect object the next tick takes, and its rows after the tick.
    static BtlObjectRef Next() { return BtlEffectObject(BtlEffectSlotFree()); }
    static bool MemberMark(int32_t slot, int32_t c) {
        return AnimeGetInstance(kConditionMarkInstance + kMarkInstanceStride * slot + c)->used;
    }
    static bool EnemyMark(int32_t e, int32_t c) {
        return AnimeGetInstance(kEnemyConditionMarkInstance + kMarkInstanceStride * e + c)->used;
    }
};

// The damage rows of party slot 0 by condition, each amount forced by seed.
TEST_F(TickTest, MemberDamageRowsInTheirOrder) {
    const Rows poison5 = {{144, {5, 13, 0, 0}}, {171, {0}, "WAV\\507.wav"}};
    const Rows between = {{104, {0, 6}}, {3, {8}}};
    const Rows burn15 = {{144, {15, 14, 0, 0}}, {171, {0}, "WAV\\108.wav"}};
    const Rows severe30 = {{144, {30, 13, 0, 0}}, {171, {0}, "WAV\\507.wav"}};
    const Rows frozen7 = {{144, {7, 15, 0, 0}}, {171, {0}, "WAV\\110.wav"}};
    const Rows ending = {{102, {0}}, {15}};
    struct Case {
        const char* what;
        std::vector<int32_t> conditions;
        std::vector<DrawRoll> rolls;
        Rows rows;
    } cases[] = {
        {"nothing that hurts: the object ends at once", {}, {}, {{15}}},
        {"poison", {COND_POISON}, {{3, 2}}, poison5 + ending},
        {"poison and burn", {COND_POISON, COND_BURN}, {{3, 2}, {6, 0}}, poison5 + between + burn15 + ending},
        {"severe poison and frozen", {COND_SEVERE_POISON, COND_FROZEN}, {{11, 10}, {6, 2}},
         severe30 + between + frozen7 + ending},
        // The recovery rolls come between severe poison and burn: sleep's
        // roll (1 in 20) fails here, so the member stays asleep.
        {"poison, sleep and burn", {COND_POISON, COND_SLEEP, COND_BURN}, {{3, 2}, {20, 1}, {6, 0}},
         poison5 + between + burn15 + ending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        for (int32_t n : c.conditions) SetCharStatus(kMember, n);
        const BtlObjectRef obj = Next();
        SeedForRolls(c.rolls);
        EXPECT_EQ(CountDraws([] { BtlTickPartyConditions(0); }), static_cast<int>(c.rolls.size()));
        EXPECT_TRUE(RowsAre(obj, 0, c.rows));
        EXPECT_EQ(Rec(obj).ScriptPc, 0);
    }
}

// One draw per condition held, in the order poison, severe poison, the five
// recoveries, burn, frozen; a recovery clears the condition with its mark.
TEST_F(TickTest, RecoveryRollsDrawOncePerConditionAndClearWithTheMark) {
    const int32_t all[] = {COND_POISON,        COND_SEVERE_POISON, COND_PARALYSIS, COND_SLEEP, COND_CONFUSION,
                           COND_SPELLS_SEALED, COND_TECHS_SEALED,  COND_BURN,      COND_FROZEN};
    for (int32_t n : all) SetCharStatus(kMember, n);
    EXPECT_EQ(CountDraws([] { BtlTickPartyConditions(0); }), 9);

    // Paralysis recovers (draw % 10 == 0), sleep does not, confusion does,
    // both seals do not: a list of one op 15 all the same.
    Restart();
    for (int32_t n : {COND_PARALYSIS, COND_SLEEP, COND_CONFUSION, COND_SPELLS_SEALED, COND_TECHS_SEALED}) {
        SetCharStatus(kMember, n);
        ShowConditionMark(0, n);
    }
    const BtlObjectRef obj = Next();
    SeedForRolls({{10, 0}, {20, 3}, {20, 0}, {10, 4}, {10, 9}});
    EXPECT_EQ(CountDraws([] { BtlTickPartyConditions(0); }), 5);
    EXPECT_TRUE(RowsAre(obj, 0, {{15}}));
    for (int32_t n : {COND_PARALYSIS, COND_CONFUSION}) {
        EXPECT_EQ(GetCharStatus(kMember, n), 0) << n;
        EXPECT_FALSE(MemberMark(0, n)) << n;
    }
    for (int32_t n : {COND_SLEEP, COND_SPELLS_SEALED, COND_TECHS_SEALED}) {
        EXPECT_NE(GetCharStatus(kMember, n), 0) << n;
        EXPECT_TRUE(MemberMark(0, n)) << n;
    }
}

// An enemy's tick: ops 141, 100 and 99; a recovery clears the flag and hides
// its mark.
TEST_F(TickTest, EnemyRowsAndRecovery) {
    Enemy(1).Conditions[COND_POISON] = 1;
    Enemy(1).Conditions[COND_SLEEP] = 1;
    Enemy(1).Conditions[COND_BURN] = 1;
    ShowEnemyConditionMark(1, COND_SLEEP);
    const BtlObjectRef obj = Next();
    SeedForRolls({{3, 0}, {20, 0}, {6, 5}});
    EXPECT_EQ(CountDraws([] { BtlTickEnemyConditions(1); }), 3);
    EXPECT_TRUE(RowsAre(obj, 0,
                        {{141, {3, 13, 0, 1}},
                         {171, {0}, "WAV\\507.wav"},
                         {100, {1, 6}},
                         {3, {8}},
                         {141, {20, 14, 0, 1}},
                         {171, {0}, "WAV\\108.wav"},
                         {99, {1}},
                         {15}}));
    EXPECT_EQ(Enemy(1).Conditions[COND_SLEEP], 0);
    EXPECT_FALSE(EnemyMark(1, COND_SLEEP));
    EXPECT_EQ(Enemy(1).Conditions[COND_POISON], 1);
}

// Monster 120 heals 190-210, at most what it lacks: at full HP a heal of 0.
TEST_F(TickTest, MonsterOneTwentyRegenerates) {
    SetEnemies({-1, 120});
    const BtlObjectRef full = Next();
    EXPECT_EQ(CountDraws([] { BtlTickEnemyConditions(1); }), 1);
    EXPECT_TRUE(RowsAre(full, 0, {{148, {0, 8, 0, 1}}, {171, {0}, "WAV\\123.wav"}, {15}}));

    // Hurt and poisoned: the damage, its reaction, a wait, then the heal.
    Enemy(1).Hp = 1000;
    Enemy(1).Conditions[COND_POISON] = 1;
    const BtlObjectRef hurt = Next();
    SeedForRolls({{3, 1}, {21, 20}});
    BtlTickEnemyConditions(1);
    EXPECT_TRUE(RowsAre(hurt, 0,
                        {{141, {4, 13, 0, 1}},
                         {171, {0}, "WAV\\507.wav"},
                         {99, {1}},
                         {3, {8}},
                         {148, {210, 8, 0, 1}},
                         {171, {0}, "WAV\\123.wav"},
                         {15}}));
}

// The parts 121-125 heal about 500 / n and set their defence to the base
// + 100 x (5 - n), n the occupied enemy slots.
TEST_F(TickTest, BossPartsHealByTheSlotsOccupied) {
    struct Case {
        std::vector<int32_t> slots;  // enemy slot 0 holds the part
        int32_t low, high, defence;
    } cases[] = {
        {{121}, 450, 550, kBaseDefence + 400},
        {{121, 0}, 225, 275, kBaseDefence + 300},
        {{121, 0, 0}, 150, 182, kBaseDefence + 200},
        {{121, 0, 0, 0}, 113, 137, kBaseDefence + 100},
        {{121, 0, 0, 0, 0}, 90, 110, kBaseDefence},
        {{121, 0, 0, 0, 0, 0}, 90, 110, kBaseDefence - 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots.size());
        for (uint32_t seed : {1u, 77u, 4040u}) {
            Fresh();
            std::vector<int32_t> slots = c.slots;
            slots.resize(kBtlEnemySlots, -1);
            SetEnemies({slots[0], slots[1], slots[2], slots[3], slots[4], slots[5]});
            Enemy(0).Hp = 1;
            GameSrand(seed);
            const std::vector<int> draws = PeekDraws(5);
            const BtlObjectRef obj = Next();
            const int terms = c.slots.size() < 5 ? 6 - static_cast<int>(c.slots.size()) : 1;
            EXPECT_EQ(CountDraws([] { BtlTickEnemyConditions(0); }), terms);
            const int32_t heal = Buffer(obj).Row(0).Args[0];
            EXPECT_GE(heal, c.low);
            EXPECT_LE(heal, c.high);
            EXPECT_EQ(Enemy(0).Defence, c.defence);
            // n = 2: 240 + r1 + three (r - 10) / 2 terms, the draws in order.
            if (c.slots.size() == 2) {
                EXPECT_EQ(heal, 240 + draws[0] % 21 + (draws[1] % 21 - 10) / 2 + (draws[2] % 21 - 10) / 2 +
                                    (draws[3] % 21 - 10) / 2);
            }
        }
    }
}

// Two parts defeated in the round: two sound-and-burst pairs at the part's
// casting point, then 40 frames, then the heal; the count is 0 afterwards.
TEST_F(TickTest, DefeatedPartsBurstBeforeTheHeal) {
    SetEnemies({-1, 122});
    Enemy(1).Hp = 1;
    Enemy(1).Conditions[COND_POISON] = 1;
    BtlGlobals().DefeatedThisRound = 2;
    // The two members' ticks take the first two objects.
    const BtlObjectRef obj = BtlEffectObject(BtlNextEffectSlotFree(BtlNextEffectSlotFree(BtlEffectSlotFree())));
    SeedForRolls({{3, 0}, {21, 0}, {21, 0}, {21, 0}, {21, 0}, {21, 0}});
    BtlTickAllConditions();
    const BtlPoint at = BtlEnemyStand(1);
    const BtlMonsterSpriteRow& o = BtlMonsterSprite(122);
    const int32_t grey = MakeColor16(192, 192, 192);
    const Row sound = {171, {0}, "WAV\\105.wav"};
    const Row burst = {222, {5, at.X + o.CastX, at.Y + o.CastY, 600, 0, grey, 0}};
    EXPECT_TRUE(RowsAre(obj, 0,
                        {{141, {3, 13, 0, 1}},
                         {171, {0}, "WAV\\507.wav"},
                         {99, {1}},
                         {3, {8}},
                         sound,
                         burst,
                         sound,
                         burst,
                         {3, {40}},
                         {148, {450, 8, 0, 1}},
                         {171, {0}, "WAV\\123.wav"},
                         {15}}));
    EXPECT_EQ(BtlGlobals().DefeatedThisRound, 0);
}

// BtlTickAllConditions ticks the occupied party slots, then the occupied
// enemy slots, each in its own effect object.
TEST_F(TickTest, EveryBattlerPresentGetsItsOwnTick) {
    SetParty(0, kEmptyPartySlot, 2, kEmptyPartySlot);
    SetEnemies({0, -1, -1, 0});
    BtlTickAllConditions();
    int ticks = 0;
    for (int32_t k = 0; k < kBtlOneShotEffects; ++k) ticks += !Free(BtlEffectObject(k));
    EXPECT_EQ(ticks, 4);
    // A slot out of range is refused.
    const int32_t faults = BtlFaultCount();
    BtlTickPartyConditions(4);
    BtlTickEnemyConditions(-1);
    EXPECT_EQ(BtlFaultCount(), faults + 2);
}

}  // namespace
