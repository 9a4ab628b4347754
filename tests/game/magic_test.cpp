// The use rules of spells, techniques and items, the target flags, the
// technique use condition and the power estimate.
#include <gtest/gtest.h>

#include <vector>

#include "engine/random.h"
#include "game/magic.h"
#include "game/party.h"
#include "game/scenario.h"
#include "support/reset.h"

namespace {

// Record value numbers the tests set directly.
constexpr int kHp = 1, kMaxHp = 3, kMp = 4, kMaxMp = 6, kSp = 7, kMaxSp = 9, kCond = 10;

// Fixture for the magic tests. Every test starts from the same party and gauges, so each case only
// sets the values it checks against.
class MagicTest : public GameTest {
protected:
    // The base setup runs before anything is written here, so the roster and gauges below are what
    // each test starts from.
    void SetUp() override {
        GameTest::SetUp();
        // Party: characters 0, 1, 2 in slots 0-2, slot 3 empty.
        SetPartyRoster(0, 1, 2, kEmptyPartySlot);
        // Each character, not only the three party members, gets HP 100/200, MP 50/100 and SP
        // 40/80. Checks such as GetCharHp(0) == 100 later rely on these numbers.
        for (int c = 0; c < kCharacterCount; ++c) Gauges(c, 100, 200, 50, 100, 40, 80);
    }
    // Writes the three current/max pairs straight into the record through SetCharRecordValue, in
    // the order HP, max HP, MP, max MP, SP, max SP.
    static void Gauges(int c, int hp, int maxHp, int mp, int maxMp, int sp, int maxSp) {
        SetCharRecordValue(c, kHp, hp);
        SetCharRecordValue(c, kMaxHp, maxHp);
        SetCharRecordValue(c, kMp, mp);
        SetCharRecordValue(c, kMaxMp, maxMp);
        SetCharRecordValue(c, kSp, sp);
        SetCharRecordValue(c, kMaxSp, maxSp);
    }
    // Condition k lives at record value kCond + k, so Flag(c, 2) writes value 12. v defaults to 1;
    // passing 0 clears the flag.
    static void Flag(int c, int k, int v = 1) { SetCharRecordValue(c, kCond + k, v); }
};

// p*(rand % a)/100 + rand % b + k, drawn in that order after GameSrand(seed),
// the way the rules must draw it.
int32_t ExpectedRoll(uint32_t seed, int32_t p, int32_t a, int32_t b, int32_t k) {
    // Reseeds and takes two draws: the first feeds the proficiency part, the second the spread.
    // With p 0, as in ExpectedRoll(seed, 0, 16, 9, 26), only second % 9 + 26 is left, giving
    // 26..34. Because it consumes the generator, callers reseed with the same seed before the real
    // use.
    GameSrand(seed);
    const int32_t first = GameRand();
    const int32_t second = GameRand();
    return p * (first % a) / 100 + second % b + k;
}

// Spell 18 at SpellValue 0 has p 0, so its amount is only the spread plus K. Forty seeds are tried
// to check the amount stays in range and really varies.
TEST_F(MagicTest, HealSpellAmountAtLevelOneProficiencyZeroIs26To34) {
    // A max HP of 999 keeps the heal from being clipped, so the amount stored equals the roll.
    Gauges(0, 1, 999, 50, 100, 0, 0);
    int32_t lowest = 1000, highest = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // HP, MP and proficiency are reset on each pass because every cast spends MP and raises
        // the SpellValue. Without the reset, later seeds would see a different p.
        SetCharRecordValue(0, kHp, 1);
        SetCharRecordValue(0, kMp, 50);
        SetCharSpellLevel(0, 18, 0);
        TargetList targets = {0, kUseListEnd};
        UseResultList amounts;
        // Computing the expected value moves the generator, so the seed is set again before
        // UseSpell draws.
        const int32_t expected = ExpectedRoll(seed, 0, 16, 9, 26);
        GameSrand(seed);
        UseSpell(0, 18, targets, amounts, 0);
        EXPECT_EQ(amounts[0], expected) << seed;
        EXPECT_EQ(GetCharHp(0), 1 + expected) << seed;
        lowest = std::min(lowest, amounts[0]);
        highest = std::max(highest, amounts[0]);
    }
    EXPECT_GE(lowest, 26);
    EXPECT_LE(highest, 34);
    EXPECT_LT(lowest, highest);  // the spread part really varies

    // Never more than the member is missing: the stored amount is the HP gained.
    Gauges(0, 195, 200, 50, 100, 0, 0);
    // At 195 of 200 HP, any roll of at least 26 is clipped to the missing 5.
    TargetList targets = {0, kUseListEnd};
    UseResultList amounts;
    UseSpell(0, 18, targets, amounts, 0);
    EXPECT_EQ(amounts[0], 5);
    EXPECT_EQ(GetCharHp(0), 200);
}

// The amount per case comes from the SpellValue: p = value % 10000 / 100. For example, 17300 gives
// 7300 / 100 = 73, and 17300 / 10000 = 1 means level 2.
TEST_F(MagicTest, AmountsFollowTheFormulaTablesAndTheDrawOrder) {
    // Spell or technique, its SpellValue, (A, B, K), and whether every target rolls.
    struct Case {
        bool technique;
        int c, id;
        int32_t value;
        int32_t a, b, k;
        bool each;
    };
    const Case cases[] = {
        {false, 0, 0, 5000, 16, 9, 26, false},      // fire bolt, level 1, p 50
        {false, 0, 3, 39900, 51, 41, 155, false},   // level 4, p 99
        {false, 0, 4, 17300, 31, 25, 73, true},     // ice pillar, level 2, p 73
        {false, 0, 11, 20000, 26, 33, 114, true},   // summon, level 3, p 0
        {false, 0, 14, 29900, 61, 33, 104, false},  // dark mist, level 3
        {false, 0, 15, 0, 11, 9, 96, true},
        {false, 0, 16, 10100, 41, 17, 92, false},
        {false, 0, 17, 35000, 81, 41, 230, true},
        {false, 0, 41, 20000, 6, 9, 26, false},     // drain: K by level
        {true, 1, 0, 9900, 16, 9, 26, false},       // "移靈之術"
        {true, 2, 4, 12300, 31, 17, 72, true},      // "大地怒吼"
        {true, 8, 2, 30000, 61, 41, 180, true},     // "氣旋斬"
    };
    for (const Case& c : cases) {
        if (c.technique)
            SetCharTechLevel(c.c, c.id, c.value);
        else
            SetCharSpellLevel(c.c, c.id, c.value);
        // 39900 gives p 99, and 0 gives p 0, which leaves K plus the spread alone.
        const int32_t p = c.value % 10000 / 100;
        // Expected: three targets, each rolling two draws in turn.
        GameSrand(77);
        // Zero-filled. When a case rolls only once, entries 1 and 2 are expected to be 0, so only
        // the first target carries an amount.
        int32_t expected[3] = {};
        // Cases marked each roll per target in target order, two draws per target. The others roll
        // once.
        for (int k = 0; k < (c.each ? 3 : 1); ++k) {
            const int32_t first = GameRand();
            const int32_t second = GameRand();
            expected[k] = p * (first % c.a) / 100 + second % c.b + c.k;
        }
        // Three party slots and then the terminator. amounts[3] is checked to stay 0 past the last
        // target.
        TargetList targets = {0, 1, 2, kUseListEnd};
        UseResultList amounts;
        // Same seed as the expected rolls, so UseSpell and UseTechnique see the same draws.
        GameSrand(77);
        // The final 1 is the flag the deferred tests use; with it the party HP checked below stays
        // at 100.
        if (c.technique)
            UseTechnique(c.c, c.id, targets, amounts, 1);
        else
            UseSpell(c.c, c.id, targets, amounts, 1);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(amounts[k], expected[k]) << c.id << " target " << k;
        EXPECT_EQ(amounts[3], 0);
    }
    // Enemy-side amounts leave the party alone.
    EXPECT_EQ(GetCharHp(0), 100);
    EXPECT_EQ(GetCharHp(1), 100);
}

// Spell 19 over three targets with the flag set records each gain, returns every HP to where it
// was, and still spends MP and raises proficiency.
TEST_F(MagicTest, DeferredHealStoresGainsTakesThemBackAndStillPays) {
    Gauges(0, 100, 200, 50, 100, 0, 0);
    Gauges(1, 190, 200, 0, 0, 0, 0);
    Gauges(2, 0, 300, 0, 0, 0, 0);
    SetCharSpellLevel(0, 19, 0);
    TargetList targets = {0, 1, 2, kUseListEnd};
    UseResultList amounts;
    GameSrand(5);
    // Character 0 has SpellValue 0, so its expected amount is second % 9 + 26.
    const int32_t first = ExpectedRoll(5, 0, 16, 9, 26);
    GameSrand(5);
    UseSpell(0, 19, targets, amounts, 1);
    EXPECT_EQ(GetCharHp(0), 100);
    EXPECT_EQ(GetCharHp(1), 190);
    EXPECT_EQ(GetCharHp(2), 0);
    EXPECT_EQ(amounts[0], first);
    // Character 1 misses only 10 HP, so its roll is clipped to 10.
    EXPECT_EQ(amounts[1], 10);  // only what was missing
    EXPECT_GE(amounts[2], 26);
    // The 12 MP is paid even though the heal is taken back.
    EXPECT_EQ(GetCharMp(0), 50 - 12);
    // 0 to 400: the level 1 gain, the same one the proficiency test expects.
    EXPECT_EQ(GetCharSpellLevel(0, 19), 400);

    // Not deferred, the same roll stays applied.
    GameSrand(5);
    // Flag 0 with the same seed repeats the same roll and keeps it. Character 1 is filled to its
    // 200.
    UseSpell(0, 19, targets, amounts, 0);
    EXPECT_EQ(GetCharHp(0), 100 + amounts[0]);
    EXPECT_EQ(GetCharHp(1), 200);
}

// Spell 23 on a knocked-out member stores 200, its max HP. Deferred, both HP and the flag stay;
// only the non-deferred call revives. Spell 25 on paralysis behaves the same way.
TEST_F(MagicTest, DeferredRevivalAndCuresChangeNoCondition) {
    Flag(1, COND_KNOCKED_OUT);
    SetCharRecordValue(1, kHp, 0);
    Flag(2, COND_PARALYSIS);
    TargetList one = {1, kUseListEnd};
    UseResultList amounts;
    UseSpell(0, 23, one, amounts, 1);
    EXPECT_EQ(amounts[0], 200);
    EXPECT_EQ(GetCharHp(1), 0);
    EXPECT_EQ(GetCharStatus(1, COND_KNOCKED_OUT), 1);
    UseSpell(0, 23, one, amounts, 0);
    EXPECT_EQ(GetCharHp(1), 200);
    EXPECT_EQ(GetCharStatus(1, COND_KNOCKED_OUT), 0);

    TargetList two = {2, kUseListEnd};
    UseSpell(0, 25, two, amounts, 1);
    EXPECT_EQ(GetCharStatus(2, COND_PARALYSIS), 1);
    UseSpell(0, 25, two, amounts, 0);
    EXPECT_EQ(GetCharStatus(2, COND_PARALYSIS), 0);
}

// Gains per use by level: 400 at level 1, 300 at 2, 200 at 3, and 0 at 4 (30000). Spell 24 stops
// at its highest level 2: 9600 + 400 reaches 10000 and then gains 0. Spell 20 and technique 0,9
// gain nothing. Spells here are cast deferred and still gain.
TEST_F(MagicTest, ProficiencyGainsByLevelAndHighestLevel) {
    struct Case {
        bool technique;
        int c, id;
        int32_t value, gain;
    };
    const Case cases[] = {
        {false, 0, 0, 0, 400},      {false, 0, 0, 10000, 300}, {false, 0, 0, 20000, 200},
        {false, 0, 0, 30000, 0},    {false, 0, 24, 9600, 400}, {false, 0, 24, 10000, 0},
        {false, 0, 20, 0, 0},       {true, 4, 6, 0, 400},      {true, 4, 6, 10000, 0},
        {true, 0, 0, 10000, 300},   {true, 0, 0, 20000, 200},  {true, 0, 9, 0, 0},
    };
    for (const Case& c : cases) {
        TargetList targets = {0, kUseListEnd};
        UseResultList amounts;
        if (c.technique) {
            SetCharTechLevel(c.c, c.id, c.value);
            UseTechnique(c.c, c.id, targets, amounts, 0);
            EXPECT_EQ(GetCharTechLevel(c.c, c.id), c.value + c.gain) << c.c << "," << c.id << " " << c.value;
        } else {
            SetCharSpellLevel(c.c, c.id, c.value);
            UseSpell(c.c, c.id, targets, amounts, 1);
            EXPECT_EQ(GetCharSpellLevel(c.c, c.id), c.value + c.gain) << c.id << " " << c.value;
        }
    }

    // 25 uses take a spell from level 1 to 2, 34 more to 3, 50 more to 4.
    SetCharSpellLevel(0, 3, 0);
    // MP 999, refilled before each cast below, so the cost never stops a use.
    Gauges(0, 100, 200, 999, 999, 0, 0);
    // The counts follow from the gains: 10000 / 400 = 25, 10000 / 300 rounds up to 34, 10000 / 200
    // = 50.
    const int uses[3] = {25, 34, 50};
    for (int level = 1; level <= 3; ++level) {
        // Each level starts from its exact lower bound, so the count does not depend on the
        // previous level's overshoot.
        SetCharSpellLevel(0, 3, (level - 1) * 10000);  // counting from proficiency 0
        for (int u = 0; u < uses[level - 1]; ++u) {
            // Before every use the spell is still on the level being counted.
            EXPECT_EQ(GetCharSpellLevel(0, 3) / 10000 + 1, level);
            TargetList targets = {0, kUseListEnd};
            UseResultList amounts;
            SetCharRecordValue(0, kMp, 999);
            UseSpell(0, 3, targets, amounts, 1);
        }
        EXPECT_EQ(GetCharSpellLevel(0, 3) / 10000 + 1, level + 1);
    }
}

// At SpellValue 0 (level 1) spell 24 clears plain poison only. At 10000 (level 2) it also clears
// severe poison.
TEST_F(MagicTest, AntidoteSpellClearsSeverePoisonOnlyAtLevelTwo) {
    Flag(1, COND_POISON);
    Flag(1, COND_SEVERE_POISON);
    TargetList targets = {1, kUseListEnd};
    UseResultList amounts;
    SetCharSpellLevel(0, 24, 0);
    UseSpell(0, 24, targets, amounts, 0);
    EXPECT_EQ(GetCharStatus(1, COND_POISON), 0);
    EXPECT_EQ(GetCharStatus(1, COND_SEVERE_POISON), 1);
    Flag(1, COND_POISON);
    SetCharSpellLevel(0, 24, 10000);
    UseSpell(0, 24, targets, amounts, 0);
    EXPECT_EQ(GetCharStatus(1, COND_POISON), 0);
    EXPECT_EQ(GetCharStatus(1, COND_SEVERE_POISON), 0);
}

// Deferred, item 7 is only consumed. Not deferred, each use lowers the poison by one step: severe
// to plain, then plain to none.
TEST_F(MagicTest, AntidoteItemEasesSeverePoisonToPoison) {
    SetItemCount(7, 3);
    Flag(1, COND_SEVERE_POISON);
    TargetList targets = {1, kUseListEnd};
    UseResultList amounts;
    UseItem(7, targets, amounts, 1);  // deferred: nothing but the consumption
    EXPECT_EQ(GetCharStatus(1, COND_SEVERE_POISON), 1);
    EXPECT_EQ(GetCharStatus(1, COND_POISON), 0);
    EXPECT_EQ(GetItemCount(7), 2);

    UseItem(7, targets, amounts, 0);
    EXPECT_EQ(GetCharStatus(1, COND_SEVERE_POISON), 0);
    EXPECT_EQ(GetCharStatus(1, COND_POISON), 1);
    EXPECT_EQ(GetItemCount(7), 1);

    UseItem(7, targets, amounts, 0);  // plain poison is cured
    EXPECT_EQ(GetCharStatus(1, COND_POISON), 0);
    EXPECT_EQ(GetItemCount(7), 0);
}

// Items 13 and 15 clear their flag even when deferred. Item 14 is consumed deferred but leaves
// frozen set.
TEST_F(MagicTest, BurnAndCurseItemsClearTheirFlagEvenDeferred) {
    SetItemCount(13, 1);
    SetItemCount(15, 1);
    SetItemCount(14, 1);
    Flag(0, COND_BURN);
    Flag(0, COND_CURSE);
    Flag(0, COND_FROZEN);
    TargetList targets = {0, kUseListEnd};
    UseResultList amounts;
    UseItem(13, targets, amounts, 1);
    EXPECT_EQ(GetCharStatus(0, COND_BURN), 0);
    EXPECT_EQ(GetItemCount(13), 0);
    UseItem(15, targets, amounts, 1);
    EXPECT_EQ(GetCharStatus(0, COND_CURSE), 0);
    UseItem(14, targets, amounts, 1);  // an ordinary cure is skipped when deferred
    EXPECT_EQ(GetCharStatus(0, COND_FROZEN), 1);
    EXPECT_EQ(GetItemCount(14), 0);
}

// Entries 0, 1 and 2 hold the missing HP, MP and SP: 200 - 150 = 50, 100 - 10 = 90, 80 - 70 = 10.
// The deferred use changes none of them.
TEST_F(MagicTest, ElixirStoresThreeGainsAndCuresOnlyWhenNotDeferred) {
    Gauges(0, 150, 200, 10, 100, 70, 80);
    Flag(0, COND_SLEEP);
    SetItemCount(6, 2);
    TargetList targets = {0, kUseListEnd};
    UseResultList amounts;
    UseItem(6, targets, amounts, 1);
    EXPECT_EQ(amounts[0], 50);
    EXPECT_EQ(amounts[1], 90);
    EXPECT_EQ(amounts[2], 10);
    EXPECT_EQ(GetCharHp(0), 150);
    EXPECT_EQ(GetCharMp(0), 10);
    EXPECT_EQ(GetCharSp(0), 70);
    EXPECT_EQ(GetCharStatus(0, COND_SLEEP), 1);
    UseItem(6, targets, amounts, 0);
    EXPECT_EQ(GetCharHp(0), 200);
    EXPECT_EQ(GetCharMp(0), 100);
    EXPECT_EQ(GetCharSp(0), 80);
    EXPECT_EQ(GetCharStatus(0, COND_SLEEP), 0);
    EXPECT_EQ(GetItemCount(6), 0);
}

TEST_F(MagicTest, GrowthItemsChangeTheRecordInBothModes) {
    SetCharRecordValue(1, kMaxHp, 998);
    TargetList targets = {1, kUseListEnd};
    UseResultList amounts;
    GameSrand(9);
    UseItem(29, targets, amounts, 1);
    EXPECT_EQ(amounts[0], 1);  // capped at 999
    EXPECT_EQ(GetCharMaxHp(1), 999);

    GameSrand(9);
    const int32_t roll = GameRand() % 3 + 1;
    const int32_t before = GetCharStrength(1);
    GameSrand(9);
    UseItem(32, targets, amounts, 1);
    EXPECT_EQ(amounts[0], roll);
    EXPECT_EQ(GetCharStrength(1), before + roll);
}

// In these entries the slot is entry / 2 and an odd entry means armour: 5 is slot 2 armour, 4 slot
// 2 weapon, 6 slot 3.
TEST_F(MagicTest, OrbsRaiseWeaponOrArmourOfTheSlotInTheEntry) {
    SetArmourLevel(2, 3);
    SetWeaponLevel(2, 1);
    TargetList armour = {5, kUseListEnd};  // slot 2, armour
    UseResultList amounts;
    UseItem(38, armour, amounts, 0);
    EXPECT_EQ(GetArmourLevel(2), 4);
    EXPECT_EQ(GetWeaponLevel(2), 1);
    TargetList weapon = {4, kUseListEnd};
    UseItem(37, weapon, amounts, 1);
    EXPECT_EQ(GetWeaponLevel(2), 2);
    // A stray call never lifts a level past the power tables.
    SetWeaponLevel(2, 6);
    // Weapon level 6 stays 6 after item 39.
    UseItem(39, weapon, amounts, 0);
    EXPECT_EQ(GetWeaponLevel(2), 6);
    TargetList empty = {6, kUseListEnd};  // slot 3 is empty
    // Slot 3 is empty; the call is only expected to return without touching anything.
    UseItem(39, empty, amounts, 0);
}

// Technique 0 of character 4 at 20000 (level 3) stores 4. Technique 6 of character 8 sets the
// repel counter to 1800 and costs 3 SP (50 to 47).
TEST_F(MagicTest, TechniquesWithRulesOfTheirOwn) {
    TargetList targets = {0, kUseListEnd};
    UseResultList amounts;
    SetCharTechLevel(4, 0, 20000);
    UseTechnique(4, 0, targets, amounts, 1);
    EXPECT_EQ(amounts[0], 4);  // blows at level 3

    Gauges(8, 100, 200, 0, 0, 50, 80);
    UseTechnique(8, 6, targets, amounts, 0);
    EXPECT_EQ(GetScenarioVar(kScenarioRepelCounter), 1800);
    EXPECT_EQ(GetCharSp(8), 47);

    // "精神統一" heals the first target; deferred it is taken back.
    Gauges(0, 10, 500, 0, 0, 40, 80);
    GameSrand(3);
    // p 0 again, so the heal is second % 9 + 36, between 36 and 44.
    const int32_t heal = ExpectedRoll(3, 0, 21, 9, 36);
    GameSrand(3);
    UseTechnique(0, 5, targets, amounts, 1);
    EXPECT_EQ(amounts[0], heal);
    EXPECT_EQ(GetCharHp(0), 10);
    // The technique still costs 4 SP (40 to 36) and gains 400 proficiency although the heal is
    // taken back.
    EXPECT_EQ(GetCharSp(0), 36);
    EXPECT_EQ(GetCharTechLevel(0, 5), 400);
}

// Technique 1 of character 5 is blocked while HP is at most max HP / 2 using integer division: 50
// of 101 is blocked because 101 / 2 = 50. Technique 4 of character 4 needs 2 HP; technique 1 of
// character 1 needs at least 1 MP.
TEST_F(MagicTest, TechBlockedByUseCondition) {
    struct Case {
        int c, t;
        int hp, maxHp, mp;
        int32_t blocked;
    };
    const Case cases[] = {
        {5, 1, 50, 100, 10, 1},  // exactly half HP
        {5, 1, 51, 100, 10, 0},
        {5, 1, 50, 101, 10, 1},  // 101 / 2 = 50
        {5, 1, 51, 101, 10, 0},
        {4, 4, 1, 100, 10, 1},   // needs HP of at least 2
        {4, 4, 2, 100, 10, 0},
        {1, 1, 100, 100, 0, 1},  // needs MP
        {1, 1, 100, 100, 1, 0},
        {0, 0, 0, 100, 0, 0},    // no use condition
        {13, 0, 0, 100, 0, 0},   // character out of range
    };
    for (const Case& c : cases) {
        // Max MP stays 100 and SP 0 in every case; only HP, max HP and MP vary.
        Gauges(c.c, c.hp, c.maxHp, c.mp, 100, 0, 0);
        EXPECT_EQ(TechBlocked(c.c, c.t), c.blocked) << c.c << "," << c.t << " hp " << c.hp << "/" << c.maxHp;
    }
}

// Each row lists the expected flag for slots 0..3 given a target kind and flag. Kinds 0, 51 and -1
// fall outside the table and give all zeros, as do kinds 2 and 33.
TEST_F(MagicTest, CanUseOnByKind) {
    // Slot 0: char 0 hurt and poisoned. Slot 1: char 1 full, severely poisoned
    // and asleep. Slot 2: char 2 knocked out. Slot 3: empty.
    Gauges(0, 50, 200, 100, 100, 80, 80);
    Flag(0, COND_POISON);
    Gauges(1, 200, 200, 10, 100, 80, 80);
    Flag(1, COND_SEVERE_POISON);
    Flag(1, COND_SLEEP);
    Gauges(2, 0, 200, 100, 100, 80, 80);
    Flag(2, COND_KNOCKED_OUT);
    // The sleep flag left on a knocked-out member does not admit it: kind 15 still gives slot 2 a
    // 0.
    Flag(2, COND_SLEEP);  // a knocked-out member with an old flag
    SetCharRecordValue(1, 33, 999);  // char 1's strength is capped
    struct Case {
        int32_t kind, flag;
        int32_t expected[4];
    };
    const Case cases[] = {
        {1, 0, {1, 0, 0, 1}},    {3, 0, {1, 0, 0, 1}},   {4, 0, {1, 1, 0, 1}},
        {5, 0, {1, 0, 0, 0}},    {5, 1, {1, 1, 0, 0}},   {7, 0, {0, 1, 1, 1}},
        {14, 0, {0, 0, 1, 1}},   {15, 0, {0, 1, 0, 1}},  {17, 0, {0, 0, 0, 1}},
        {19, 0, {1, 1, 0, 1}},   {20, 0, {1, 1, 0, 1}},  {45, 0, {1, 1, 0, 1}},
        {24, 0, {1, 0, 0, 1}},   {29, 0, {1, 1, 0, 1}},  {50, 0, {1, 1, 1, 1}},
        {2, 0, {0, 0, 0, 0}},    {33, 0, {0, 0, 0, 0}},  {0, 0, {0, 0, 0, 0}},
        {51, 0, {0, 0, 0, 0}},   {-1, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Prefilled with 7, so every slot has to be written by CanUseOn for the row to pass.
        int32_t valid[4] = {7, 7, 7, 7};
        CanUseOn(0, valid, c.kind, c.flag);
        for (int n = 0; n < 4; ++n) EXPECT_EQ(valid[n], c.expected[n]) << "kind " << c.kind << " slot " << n;
    }
}

// Each wrapper returns its target kind and fills valid. Spell 24 at level 1 gives kind 5 and only
// slot 0. At level 2, like item 7, slot 1's severe poison is admitted too.
TEST_F(MagicTest, CastItemAndTechniqueWrappersPassTheirFlag) {
    Flag(0, COND_POISON);
    Flag(1, COND_SEVERE_POISON);
    Flag(2, COND_KNOCKED_OUT);
    int32_t valid[4];
    SetCharSpellLevel(0, 24, 0);
    EXPECT_EQ(CanCastOn(0, 24, valid), 5);
    // The four flags are packed as digits, slot 0 in the thousands, so 1000 means slot 0 alone.
    EXPECT_EQ(valid[0] * 1000 + valid[1] * 100 + valid[2] * 10 + valid[3], 1000);
    SetCharSpellLevel(0, 24, 10000);
    CanCastOn(0, 24, valid);
    EXPECT_EQ(valid[0] * 1000 + valid[1] * 100 + valid[2] * 10 + valid[3], 1100);
    EXPECT_EQ(CanUseItemOn(7, valid), 5);
    EXPECT_EQ(valid[0] * 1000 + valid[1] * 100 + valid[2] * 10 + valid[3], 1100);

    // Kind 14 admits the knocked-out slot 2 and the empty slot 3, which gives 0011.
    EXPECT_EQ(CanCastOn(0, 22, valid), 14);  // knocked-out members; empty slot stays 1
    EXPECT_EQ(valid[0] * 1000 + valid[1] * 100 + valid[2] * 10 + valid[3], 11);

    Flag(1, COND_SPELLS_SEALED);
    // With spells sealed on character 1, item 11 gives kind 9 and admits slots 1 and 3.
    EXPECT_EQ(CanUseItemOn(11, valid), 9);
    EXPECT_EQ(valid[0] * 1000 + valid[1] * 100 + valid[2] * 10 + valid[3], 101);

    // Kind 50 admits all four slots.
    EXPECT_EQ(CanUseTechOn(8, 6, valid), 50);
    EXPECT_EQ(valid[0] + valid[1] + valid[2] + valid[3], 4);
    EXPECT_EQ(CanCastOn(0, 44, valid), 0);  // no such spell: nobody
    EXPECT_EQ(valid[0] + valid[1] + valid[2] + valid[3], 0);
}

// Each spell's SpellValue is set to (level - 1) * 10000 + p * 100, and the estimate is compared
// with p * M / 100 + K for that group's row.
TEST_F(MagicTest, EstimateSpellPower) {
    // Every cell of the power table: (M, K) for levels 1-4 by spell group,
    // the amount p * M / 100 + K, at proficiency 0 (K alone) and 99.
    struct Group {
        std::vector<int> spells;
        int mk[4][2];
    };
    const Group groups[] = {
        {{0, 3, 6, 9}, {{8, 30}, {16, 60}, {25, 100}, {25, 175}}},
        {{1, 4, 7, 10}, {{10, 60}, {15, 85}, {20, 120}, {25, 175}}},
        {{2, 5, 8, 11}, {{8, 85}, {10, 105}, {13, 130}, {25, 175}}},
        {{12, 14}, {{10, 40}, {15, 80}, {30, 120}, {30, 200}}},
        {{13, 15}, {{5, 100}, {10, 120}, {15, 150}, {30, 200}}},
        {{16, 17}, {{20, 50}, {20, 100}, {40, 150}, {40, 250}}},
    };
    for (const Group& g : groups) {
        for (int s : g.spells) {
            for (int level = 1; level <= 4; ++level) {
                for (int p : {0, 99}) {
                    SCOPED_TRACE(testing::Message() << "spell " << s << " level " << level << " p " << p);
                    SetCharSpellLevel(3, s, (level - 1) * 10000 + p * 100);
                    const int m = g.mk[level - 1][0], k = g.mk[level - 1][1];
                    EXPECT_EQ(EstimateSpellPower(3, s), p * m / 100 + k);
                }
            }
        }
    }

    // Direct samples: 5000 gives 50 * 8 / 100 + 30 = 34, and 10000 gives level 2 at p 0, which is
    // K = 120.
    SetCharSpellLevel(0, 0, 5000);   // level 1, p 50
    SetCharSpellLevel(0, 16, 39900);  // level 4, p 99
    SetCharSpellLevel(0, 13, 10000);  // level 2, p 0
    SetCharSpellLevel(0, 18, 39900);
    EXPECT_EQ(EstimateSpellPower(0, 0), 50 * 8 / 100 + 30);
    EXPECT_EQ(EstimateSpellPower(0, 16), 99 * 40 / 100 + 250);
    EXPECT_EQ(EstimateSpellPower(0, 13), 120);
    // Spell 7 was never set in this test, so it is read as level 1, p 0, which gives K = 60 for
    // its group.
    EXPECT_EQ(EstimateSpellPower(0, 7), 60);  // never used: level 1, p 0
    // Spell 18 is in no power group, so its estimate is 0.
    EXPECT_EQ(EstimateSpellPower(0, 18), 0);
    // 990000 % 10000 = 0 gives p 0, and the level is held at 4, so the result is that row's K,
    // 175.
    SetCharSpellLevel(0, 1, 990000);  // a corrupt value stays on the table
    EXPECT_EQ(EstimateSpellPower(0, 1), 175);
}

// A target slot of 5 or an empty slot stores 0. The MP cost is still paid: 4 for spell 18 (50 to
// 46), then 16 for spell 20 (46 to 30).
TEST_F(MagicTest, BadIdsAndTargetsChangeNothing) {
    Gauges(0, 100, 200, 50, 100, 40, 80);
    UseResultList amounts;
    TargetList bad = {5, kUseListEnd};
    UseSpell(0, 18, bad, amounts, 0);  // slot out of range: only the cost is paid
    EXPECT_EQ(amounts[0], 0);
    EXPECT_EQ(GetCharMp(0), 46);
    TargetList emptySlot = {3, kUseListEnd};
    UseSpell(0, 20, emptySlot, amounts, 0);
    EXPECT_EQ(amounts[0], 0);
    EXPECT_EQ(GetCharHp(0), 100);
    EXPECT_EQ(GetCharMp(0), 30);

    TargetList targets = {0, kUseListEnd};
    // Spell 44, character -1, character 13, technique 10 and item 60 are all rejected: no gauge
    // moves, and item 0's count stays 1.
    UseSpell(0, 44, targets, amounts, 0);
    UseSpell(-1, 18, targets, amounts, 0);
    UseTechnique(13, 0, targets, amounts, 0);
    UseTechnique(0, 10, targets, amounts, 0);
    SetItemCount(0, 1);
    UseItem(60, targets, amounts, 0);
    EXPECT_EQ(GetCharHp(0), 100);
    EXPECT_EQ(GetCharMp(0), 30);
    EXPECT_EQ(GetCharSp(0), 40);
    EXPECT_EQ(GetItemCount(0), 1);
    EXPECT_EQ(GetSpellMpCost(44), 0);
    EXPECT_EQ(GetTechSpCost(0, 10), 0);
    EXPECT_EQ(GetItemTargetKind(-1), 0);

    // A list without its -1 is walked no further than its size.
    TargetList full = {0, 1, 2, 0, 1, 2, 0, 1};
    // Deferred, so no HP moves. amounts[7] > 0 shows the eighth entry was still rolled.
    UseSpell(0, 19, full, amounts, 1);
    EXPECT_GT(amounts[7], 0);
}

// Spot values read from the tables. The arguments are passed exactly as the getters take them.
TEST_F(MagicTest, TableGetters) {
    EXPECT_EQ(GetSpellMpCost(21), 48);
    EXPECT_EQ(GetSpellMaxLevel(24), 2);
    EXPECT_EQ(GetSpellTargetKind(99, 42), 49);
    EXPECT_EQ(GetTechSpCost(9, 1), 48);
    EXPECT_EQ(GetTechMaxLevel(4, 6), 2);
    EXPECT_EQ(GetTechTargetKind(2, 7), 46);
    EXPECT_EQ(GetItemTargetKind(44), 45);
}

}  // namespace
