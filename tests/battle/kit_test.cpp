// The battle test kit itself: peeking, seeding and counting draws, the clock
// for rules that reseed from it, the fixture's setters, and the row
// comparator with its disassembly.
#include "battle/battle_strings.h"
#include "battle/battle_fixture.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;
using battlefix::RowsAre;

class KitTest : public BattleTest {};

// Peeking draws leaves the generator state unchanged, and the peeked values are exactly what the
// next real draws return.
TEST_F(KitTest, DrawsArePeekedSeededAndCounted) {
    GameSrand(1234);
    const std::vector<int> peeked = PeekDraws(3);
    EXPECT_EQ(GameRandState(), 1234u);
    for (int v : peeked) EXPECT_EQ(GameRand(), v);

    // SeedForRolls takes pairs of (modulus, wanted remainder), finds a seed whose next draws give
    // those remainders in order, and sets the state to it.
    const uint32_t seed = SeedForRolls({{100, 35}, {2, 0}, {7, 6}});
    EXPECT_EQ(GameRandState(), seed);
    EXPECT_EQ(GameRand() % 100, 35);
    EXPECT_EQ(GameRand() % 2, 0);
    EXPECT_EQ(GameRand() % 7, 6);
    // The second argument is where the seed search starts, so the result is never below it.
    EXPECT_GE(SeedForRolls({{100, 35}}, seed + 1), seed + 1);

    EXPECT_EQ(CountDraws([] {}), 0);
    EXPECT_EQ(CountDraws([] {
                  for (int i = 0; i < 5; ++i) GameRand();
              }),
              5);
    // Counting draws from the newer state back to the older one finds no path, so DrawsBetween
    // answers -1.
    const uint32_t before = GameRandState();
    GameRand();
    EXPECT_EQ(DrawsBetween(GameRandState(), before), -1) << "the generator does not run backwards";

    // A rule that reseeds from the millisecond clock finds its rolls there.
    const uint32_t ms = ClockForRolls({{100, 99}, {10, 3}});
    // ClockForRolls sets the fake millisecond clock to a value that yields the wanted rolls when
    // it is used as a seed.
    EXPECT_EQ(PlatGetTicks(), ms);
    GameSrand(PlatGetTicks());
    EXPECT_EQ(GameRand() % 100, 99);
    EXPECT_EQ(GameRand() % 10, 3);
}

TEST_F(KitTest, TheFixtureSetsThePartyAndFillsEnemiesFromRows) {
    // Passing kEmptyPartySlot leaves that party slot with no member, as the check on slot 1 shows.
    SetParty(3, kEmptyPartySlot, 0, 7);
    EXPECT_EQ(GetPartyMember(0), 3);
    EXPECT_FALSE(BtlMemberPresent(1));
    // SetPosition fills both lookups: member 2 maps to slot 4, and slot 4 maps back to member 2.
    SetPosition(2, 4);
    EXPECT_EQ(BtlGetSlotOfMember(2), 4);
    EXPECT_EQ(GetOrderSlot(4), 2);
    SetAttack(3, 77);
    SetDefence(3, 55);
    SetSkill(3, 500);
    SetElement(3, 5, 17);
    EXPECT_EQ(GetCharAttack(3), 77);
    EXPECT_EQ(GetCharDefence(3), 55);
    EXPECT_EQ(GetCharSkill(3), 500);
    EXPECT_EQ(GetElementLevel(3, 5), 17);
    // The arguments are character 3, status 18, level 2 and 4 rounds; the aura object stays at -1.
    SetStatus(3, 18, 2, 4);
    const BtlStatusEntry& s = *BtlPartyStatus(3, 18);
    EXPECT_EQ(s.StatusLevel, 2);
    EXPECT_EQ(s.RoundsLeft, 4);
    EXPECT_EQ(s.AuraObject1, -1);

    SetMonster(9, MonsterRow().Stats(30, 40, 50).Element(1, 3).Immune(4).Ailment(20, 7).AttackElement(2));
    // An id of -1 leaves enemy slot 0 empty, and slots past the list, such as slot 2, are empty
    // too.
    SetEnemies({-1, 9});
    EXPECT_FALSE(BtlEnemyPresent(0));
    EXPECT_EQ(Enemy(1).Attack, 30);
    EXPECT_EQ(Enemy(1).Defence, 40);
    EXPECT_EQ(Enemy(1).Hit, 50);
    // Only element 1 was set, so element 0 keeps the neutral default of 10.
    EXPECT_EQ(Enemy(1).Elements[0], 10) << "neutral by default";
    EXPECT_EQ(Enemy(1).Elements[1], 3);
    EXPECT_FALSE(BtlEnemyPresent(2));
    // Immune(4) stores a 1 at ConditionImmunity + 4 in the monster's row.
    EXPECT_EQ(BtlMonsterValue(9, BtlMon::ConditionImmunity + 4), 1);
    EXPECT_EQ(BtlMonsterValue(9, BtlMon::AilmentChance), 20);
    EXPECT_EQ(BtlMonsterValue(9, BtlMon::AilmentKind), 7);
    EXPECT_EQ(BtlMonsterValue(9, BtlMon::AttackElement), 2);
    EXPECT_EQ(BtlMonsterValue(8, BtlMon::AilmentKind), BtlMonsterTable[8][BtlMon::AilmentKind])
        << "a row not set reads the table";
}

TEST_F(KitTest, RowsAreComparedWithArgumentEightAsText) {
    const BtlObjectRef fx = BtlEffectObject(3);
    // The text goes into argument 8 (index 7) as a string-table index.
    Write(fx, {{171, {1}, "WAV\\028.wav"}, {3, {4}}, {15}}, 2);
    // Short argument lists are padded with zeros, and a bare opcode such as {15} matches a row of
    // zeros.
    EXPECT_TRUE(RowsAre(fx, 2, {{171, {1, 0, 0, 0, 0, 0, 0}, "WAV\\028.wav"}, {3, {4}}, {15}}));
    // The row after the last written one compares as op 0.
    EXPECT_TRUE(RowsAre(fx, 3, {{3, {4, 0}}, {15, {}}, {0}}));
    EXPECT_EQ(Buffer(fx).Row(2).Args[7], BtlStringIndex("WAV\\028.wav"));

    const testing::AssertionResult text = RowsAre(fx, 2, {{171, {1}, "WAV\\029.wav"}});
    EXPECT_FALSE(text);
    const std::string m = text.message();
    // Expected rows are indented by two spaces; a mismatched actual row is marked with '*' and
    // shows argument 8 as '#index "text"'.
    EXPECT_NE(m.find("expected:\n  row 2: op 171 (1, 0, 0, 0, 0, 0, 0, \"WAV\\029.wav\")"), std::string::npos) << m;
    EXPECT_NE(m.find("actual:\n* row 2: op 171 (1, 0, 0, 0, 0, 0, 0, #1 \"WAV\\028.wav\")"), std::string::npos) << m;

    const testing::AssertionResult arg = RowsAre(fx, 2, {{171, {1}, "WAV\\028.wav"}, {3, {5}}});
    EXPECT_FALSE(arg);
    const std::string a = arg.message();
    EXPECT_NE(a.find("  row 2: op 171"), std::string::npos) << "a matching row is not marked";
    EXPECT_NE(a.find("* row 3: op 3 (4, 0"), std::string::npos) << a;
    // Object -1 fails even when no rows are expected.
    EXPECT_FALSE(RowsAre(BtlBattleObject(-1), 0, {}));
}

}  // namespace
