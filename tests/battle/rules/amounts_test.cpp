// The spark, amount, condition, status, marker and reward commands 117-170
// and the action amount, jump and cover-dash commands 200-221, 244-248: what
// they change, what they pop up and where, and the numbers they refuse.
#include <vector>

#include "battle/battle_builders.h"
#include "battle/battle_interp.h"
#include "battle/battle_opcodes.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/monster_table.h"
#include "battle/round_kit.h"
#include "game/magic.h"

namespace {

using battlefix::RoundTest;

// A pop-up as the fakes saw it: what (a marker kind as negative), where, value, colours.
struct Pop {
    int32_t what, x, y, value, colours;
    bool operator==(const Pop&) const = default;
};
constexpr int32_t kNumber4 = 4, kNumber5 = 5, kMarkerNumber = 9, kSpark = 10;
std::vector<Pop> g_pops;

class AmountsTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        g_pops.clear();
        BtlBuilders& b = BtlBuilderTable();
        b.DamageNumber4 = [](int32_t x, int32_t y, int32_t v, int32_t c) { g_pops.push_back({kNumber4, x, y, v, c}); };
        b.DamageNumber5 = [](int32_t x, int32_t y, int32_t v, int32_t c) { g_pops.push_back({kNumber5, x, y, v, c}); };
        b.MarkerNumber = [](int32_t x, int32_t y, int32_t v, int32_t c) {
            g_pops.push_back({kMarkerNumber, x, y, v, c});
        };
        b.Marker = [](int32_t x, int32_t y, int32_t k) { g_pops.push_back({-k, x, y, 0, 0}); };
        b.HitSpark = [](int32_t x, int32_t y, int32_t k) { g_pops.push_back({kSpark, x, y, k, 0}); };
        BtlResetRound();
        LoadAnim();
        // The battlers' sprites: party slot p at (100 + p, 200), enemy e at (10 + e, 20).
        for (int p = 0; p < kBtlPartySlots; ++p) SPR_SetSpriteAnime(p, 100 + p, 200, battlefix::kAnimSlot, 0);
        for (int e = 0; e < kBtlEnemySlots; ++e) {
            SPR_SetSpriteAnime(kBtlEnemyInstanceBase + e, 10 + e, 20, battlefix::kAnimSlot, 0);
            Enemy(e).MonsterId = 0;
            Enemy(e).Hp = Enemy(e).MaxHp = 100;
            Enemy(e).Mp = 20;
            Enemy(e).SkillsLeft = 3;
        }
        Hp(0, 100);
        Hp(2, 100);
    }
    // Runs one command as `by`'s list with target-list entry 0 = t0; the
    // command stays at row 0 so that it can run again.
    static void Run(BtlObjectRef by, int32_t op, std::vector<int32_t> args, int32_t t0 = -1) {
        BtlClearBuffer(by);
        Rec(by).ScriptPc = 0;
        for (int i = 0; i < 7; ++i) Rec(by).ScriptVars[i] = -1;
        Rec(by).ScriptVars[0] = t0;
        args.resize(8);
        int32_t cursor = 0;
        BtlAppendRow(by, &cursor, op, {args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7]});
        BtlAppendRow(by, &cursor, 2);
        Again(by);
    }
    static void Again(BtlObjectRef by) {
        Rec(by).ScriptPc = 0;
        BtlRunScript(by.Object);
    }
    static int32_t Amount(BtlObjectRef by, int n) { return Rec(by).ScriptVars[BtlVar::Amounts + n]; }
    static constexpr BtlObjectRef kEffect = BtlEffectObject(5);
};

TEST_F(AmountsTest, AmountsChangeTheGaugesAndPopUpAtTheTarget) {
    Enemy(1).Hp = 30;
    Run(kEffect, 133, {50, 2, 0}, 1);
    EXPECT_EQ(Enemy(1).Hp, 0);
    Run(kEffect, 141, {-20, 1, 1, 3});  // a negative loss raises
    EXPECT_EQ(Enemy(3).Hp, 120);
    Run(kEffect, 142, {50, 1, 0, 3});
    EXPECT_EQ(Enemy(3).Mp, 0);
    Run(kEffect, 143, {1, 1, 0, 3});
    EXPECT_EQ(Enemy(3).SkillsLeft, 2);
    EXPECT_EQ(g_pops, (std::vector<Pop>{{kNumber4, 11, 20, 50, 2},
                                        {kMarkerNumber, 13, 20, -20, 1},
                                        {kNumber4, 13, 20, 50, 1},
                                        {kNumber4, 13, 20, 1, 1}}));
    g_pops.clear();
    Run(kEffect, 140, {30, 0, 0}, 2);
    EXPECT_EQ(GetCharHp(2), 70);
    Run(kEffect, 144, {500, 0, 0, 2});
    EXPECT_EQ(GetCharHp(2), 0);
    SetCharRecordValue(0, 6, 99);  // max MP
    SetCharRecordValue(0, 4, 10);  // MP
    Run(kEffect, 146, {4, 0, 0, 0});
    EXPECT_EQ(GetCharMp(0), 6);
    EXPECT_EQ(g_pops[0], (Pop{kNumber4, 102, 200, 30, 0}));

    // Markers that end an enemy or a member.
    g_pops.clear();
    Run(kEffect, 134, {}, 4);
    Run(kEffect, 138, {5});
    Run(kEffect, 137, {}, 0);
    EXPECT_EQ(Enemy(4).Hp, 0);
    EXPECT_EQ(Enemy(5).Hp, 0);
    EXPECT_EQ(GetCharHp(0), 0);
    EXPECT_EQ(g_pops, (std::vector<Pop>{{-4, 14, 20, 0, 0}, {-7, 15, 20, 0, 0}, {-7, 100, 200, 0, 0}}));
}

TEST_F(AmountsTest, GainsOnTheFallenShowZeroAndStoreItBack) {
    // 147 on a knocked-out member: shows 0, stores 0 in a1, HP stays 0.
    Hp(2, 0);
    SetCharStatus(2, COND_KNOCKED_OUT);
    Run(kEffect, 147, {40, 3, 0, 2});
    EXPECT_EQ(Buffer(kEffect).Row(0).Args[0], 0);
    Again(kEffect);
    EXPECT_EQ(g_pops, (std::vector<Pop>{{kNumber4, 102, 200, 0, 3}, {kNumber4, 102, 200, 0, 3}}));
    EXPECT_EQ(GetCharHp(2), 0);
    // 152 revives the knocked-out member with a1 HP.
    g_pops.clear();
    Run(kEffect, 152, {40, 3, 0, 2});
    EXPECT_FALSE(GetCharStatus(2, COND_KNOCKED_OUT));
    EXPECT_EQ(GetCharHp(2), 40);
    // On a standing member 152 shows 0 and changes nothing.
    Run(kEffect, 152, {40, 3, 0, 2});
    EXPECT_EQ(GetCharHp(2), 40);
    EXPECT_EQ(g_pops.back().value, 0);
    // 147, 149, 151 heal HP, MP, SP within the maxima.
    Run(kEffect, 147, {5000, 0, 0, 2});
    EXPECT_EQ(GetCharHp(2), GetCharMaxHp(2));
    Run(kEffect, 149, {3, 0, 0, 2});
    Run(kEffect, 151, {3, 0, 0, 2});
    EXPECT_EQ(g_pops.back().value, 3);
    // 148 on a defeated enemy stores 0; on a living one it may pass MaxHp.
    Enemy(1).Hp = 0;
    Run(kEffect, 148, {60, 0, 0, 1});
    EXPECT_EQ(Buffer(kEffect).Row(0).Args[0], 0);
    EXPECT_EQ(Enemy(1).Hp, 0);
    Run(kEffect, 148, {60, 0, 0, 2});
    EXPECT_EQ(Enemy(2).Hp, 160);
    Run(kEffect, 150, {5, 0, 0, 2});
    EXPECT_EQ(Enemy(2).Mp, 25);
}

TEST_F(AmountsTest, ConditionsAndStatuses) {
    const BtlObjectRef member = BtlPartyObject(2);
    SetCharStatus(2, COND_POISON);
    SetCharStatus(2, COND_BURN);
    Run(kEffect, 153, {2});
    EXPECT_FALSE(HasAnyCondition(2));
    Run(member, 154, {COND_SLEEP});
    EXPECT_TRUE(GetCharStatus(2, COND_SLEEP));
    Run(member, 155, {COND_SLEEP});
    EXPECT_FALSE(GetCharStatus(2, COND_SLEEP));
    Run(kEffect, 157, {2, COND_CURSE});
    EXPECT_TRUE(GetCharStatus(2, COND_CURSE));
    Run(kEffect, 159, {2, COND_CURSE});
    EXPECT_FALSE(GetCharStatus(2, COND_CURSE));
    // An immune monster keeps its condition off.
    int32_t row[kBtlMonsterColumns] = {};
    constexpr int kImmunityColumn = 26;  // 26 + n: immune to condition n
    row[kImmunityColumn + COND_SLEEP] = 1;
    BtlMonsterStandInSetRow(0, row);
    Run(kEffect, 156, {1, COND_SLEEP});
    EXPECT_EQ(Enemy(1).Conditions[COND_SLEEP], 0);
    Run(kEffect, 156, {1, COND_CONFUSION});
    EXPECT_EQ(Enemy(1).Conditions[COND_CONFUSION], 1);
    Run(kEffect, 158, {1, COND_CONFUSION});
    EXPECT_EQ(Enemy(1).Conditions[COND_CONFUSION], 0);

    // 161 sets status 18 on a knocked-out member, but not status 3.
    SetCharStatus(2, COND_KNOCKED_OUT);
    Run(kEffect, 161, {2, 18, 1, 3});
    Run(kEffect, 161, {2, 3, 2, 4});
    EXPECT_EQ(BtlPartyStatus(2, 18)->RoundsLeft, 3);
    EXPECT_EQ(BtlPartyStatus(2, 3)->RoundsLeft, 0);
    Run(kEffect, 162, {2, 18});
    EXPECT_EQ(BtlPartyStatus(2, 18)->RoundsLeft, 0);
    Run(kEffect, 163, {4, 7, 2, 5});
    EXPECT_EQ(BtlEnemyStatus(4, 7)->StatusLevel, 2);
    EXPECT_EQ(BtlEnemyStatus(4, 7)->RoundsLeft, 5);
    Run(kEffect, 164, {4, 7});
    EXPECT_EQ(BtlEnemyStatus(4, 7)->RoundsLeft, 0);

    // Statuses and conditions out of range do nothing and are reported.
    BtlFaultsReset();
    Run(kEffect, 161, {2, 29, 1, 3});
    Run(kEffect, 156, {1, 13});
    Run(kEffect, 163, {6, 0, 1, 1});
    EXPECT_EQ(BtlFaultCount(), 3);
    EXPECT_EQ(Rec(kEffect).ScriptPc, 2);
}

TEST_F(AmountsTest, SparksMarkersAndRewards) {
    Run(kEffect, 117, {3}, 2);
    Run(kEffect, 118, {4}, 0);
    Run(kEffect, 119, {5, 6});
    Run(kEffect, 120, {2, 7});
    Run(kEffect, 121, {300, 301, 8});
    Run(kEffect, 165, {1}, 0);
    Run(kEffect, 168, {2, 9});
    EXPECT_EQ(g_pops, (std::vector<Pop>{{kSpark, 12, 20, 3, 0},
                                        {kSpark, 100, 200, 4, 0},
                                        {kSpark, 15, 20, 6, 0},
                                        {kSpark, 102, 200, 7, 0},
                                        {kSpark, 300, 301, 8, 0},
                                        {-1, 10, 20, 0, 0},
                                        {-9, 102, 200, 0, 0}}));
    // 169 and 170 pay on every run.
    g_pops.clear();
    Enemy(3).Exp = 12;
    Enemy(3).Money = 7;
    const BtlObjectRef e = BtlEnemyObject(3);
    Run(e, 169, {});
    Again(e);
    Run(e, 170, {});
    Again(e);
    EXPECT_EQ(BtlGlobals().Result.Experience, 24);
    EXPECT_EQ(BtlGlobals().Result.Money, 14);
    EXPECT_EQ(g_pops[0], (Pop{kNumber5, 13, 20, 12, 1}));
    EXPECT_EQ(g_pops[2], (Pop{kNumber5, 13, 20, 7, 0}));
}

TEST_F(AmountsTest, ActionAmountsAskTheRulesAndLeaveThemByTargetSlot) {
    const BtlObjectRef caster = BtlPartyObject(0);
    // 200 pays the caster's MP.
    SetCharRecordValue(0, 6, 99);
    SetCharRecordValue(0, 4, 50);
    Run(caster, 200, {0, 1});
    EXPECT_EQ(GetCharMp(0), 50 - GetSpellMpCost(0));
    EXPECT_GT(Amount(caster, 0), 0);

    // 209 on a member missing 30 HP: the HP it would really gain, HP unchanged.
    Hp(2, GetCharMaxHp(2) - 30);
    Run(caster, 209, {20, 2});
    EXPECT_EQ(Amount(caster, 0), 30);
    EXPECT_EQ(GetCharHp(2), GetCharMaxHp(2) - 30);

    // 211 on the list (4): indices 7-12 set to 0 first, the amount at 11.
    for (int n = 0; n < 6; ++n) Rec(caster).ScriptVars[BtlVar::Amounts + n] = 99;
    BtlClearBuffer(caster);
    Rec(caster).ScriptPc = 0;
    for (int i = 0; i < 7; ++i) Rec(caster).ScriptVars[i] = -1;
    Rec(caster).ScriptVars[0] = 4;
    int32_t cursor = 0;
    BtlAppendRow(caster, &cursor, 211, {0});
    BtlRunScript(caster.Object);
    for (int n : {0, 1, 2, 3, 5}) EXPECT_EQ(Amount(caster, n), 0) << n;
    EXPECT_GT(Amount(caster, 4), 0);

    // 221: three amounts of one member.
    Hp(2, 10);
    SetCharRecordValue(2, 4, 0);
    Run(caster, 221, {6, 2});
    EXPECT_EQ(Amount(caster, 0), GetCharMaxHp(2) - 10);
    EXPECT_EQ(Amount(caster, 1), GetCharMaxMp(2));

    // 216 with a target code (9) leaves the amount unscaled, reads no enemy.
    BtlFaultsReset();
    Run(caster, 216, {0, 9});
    EXPECT_EQ(BtlFaultCount(), 0);

    // 203 on an enemy at full HP: raised to 1, then capped at 0; a heal
    // above what the enemy lacks is capped there; a spell with no amount
    // (33) is raised to 1.
    const BtlObjectRef enemy = BtlEnemyObject(1);
    Run(enemy, 203, {18, 2});
    EXPECT_EQ(Amount(enemy, 0), 0);
    Enemy(2).Hp = 95;
    Run(enemy, 203, {18, 2});
    EXPECT_EQ(Amount(enemy, 0), 5);
    Run(enemy, 203, {33, 2});
    EXPECT_EQ(Amount(enemy, 0), 1);
    // 201: an amount of 0 becomes 1.
    Run(enemy, 201, {33, 2});
    EXPECT_EQ(Amount(enemy, 0), 1);
    // 208 takes a2 as both the target and the element. The builders' 7
    // names neither: special 1's drawn amount (20-28) stays unscaled, and
    // that is no fault; another value that names no party slot still is.
    BtlFaultsReset();
    Run(enemy, 208, {1, 7});
    EXPECT_GE(Amount(enemy, 0), 20);
    EXPECT_LE(Amount(enemy, 0), 28);
    EXPECT_EQ(BtlFaultCount(), 0);
    Run(enemy, 208, {1, 9});
    EXPECT_EQ(BtlFaultCount(), 1);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    // A party amount command run by an enemy names no party slot.
    BtlFaultsReset();
    Run(BtlEnemyObject(5), 200, {0, 1});
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
}

TEST_F(AmountsTest, JumpsAndTheCoverDash) {
    const BtlObjectRef e = kEffect;
    struct Case {
        std::vector<int32_t> args;
        int32_t op;
        int32_t pc;  // after the command
    } cases[] = {
        {{3}, 244, 3},      {{-1}, 244, -1},     {{1, 5}, 245, 1},
        {{4, 5}, 245, 5},   {{2, 5}, 246, 1},    {{0, 7}, 246, 7},
        {{9, 5}, 245, 1},  // a slot out of range goes on
    };
    Enemy(4).Hp = 0;
    Hp(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        BtlClearBuffer(e);
        Rec(e).ScriptPc = 0;
        std::vector<int32_t> a = c.args;
        a.resize(2);
        int32_t cursor = 0;
        BtlAppendRow(e, &cursor, c.op, {a[0], a[1]});
        BtlAppendRow(e, &cursor, 2);
        // The command alone: the list runs on past it until a yield.
        BtlRunContext ctx{e.Object, 5, &Rec(e), &Buffer(e).Row(0), 5, 17, 209};
        BtlOpActionAmounts(ctx);
        EXPECT_EQ(Rec(e).ScriptPc, c.pc);
    }
    // 248 moves on whether or not the dash is handed on.
    Run(BtlPartyObject(0), 248, {});
    EXPECT_EQ(Rec(BtlPartyObject(0)).ScriptPc, 2);
}

}  // namespace
