// The enemy AI with its draws forced by seed or by the clock: the round
// driver and its snapshot, the weighted pick and the random member, the
// choosers' target codes, guards and declines, pattern 0's action slots and
// fallbacks, and the bosses' patterns.
#include <string>
#include <vector>

#include "battle/rules/rules_ai.h"
#include "battle/round_kit.h"

namespace {

using battlefix::MonsterRow;
using battlefix::RoundTest;

constexpr int32_t kFoe = 90;    // a fixture monster of pattern 0
constexpr int32_t kFoe2 = 91;
constexpr int32_t kNoTarget = -99;

// An enemy's action fields; kNoTarget where a field is not looked at.
struct Action {
    int32_t kind, target = kNoTarget, spell = kNoTarget, spellTarget = kNoTarget, level = kNoTarget,
                  tech = kNoTarget, techTarget = kNoTarget;
};
std::string Text(const Action& a) {
    std::string s = "kind " + std::to_string(a.kind);
    auto add = [&s](const char* name, int32_t v) {
        if (v != kNoTarget) s += std::string(", ") + name + " " + std::to_string(v);
    };
    add("target", a.target);
    add("spell", a.spell);
    add("spell target", a.spellTarget);
    add("level", a.level);
    add("skill", a.tech);
    add("skill target", a.techTarget);
    return s;
}
Action AttackOn(int32_t slot) { return {BtlAct::Attack, slot}; }
Action SpellOn(int32_t s, int32_t code, int32_t l) { return {BtlAct::Spell, kNoTarget, s, code, l}; }
Action SkillOn(int32_t t, int32_t code) { return {BtlAct::Technique, kNoTarget, kNoTarget, kNoTarget, kNoTarget, t, code}; }
const Action kNoAction = {BtlAct::Finished};

class EnemyAiTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        Prepare2();
    }
    void Fresh() {
        Restart();
        Prepare2();
    }
    // Four members: slots 0-3 at formation positions 0, 1, 3, 4 (characters
    // 0, 1, 2, 3); two fixture monsters that always attack.
    static void Prepare2() {
        SetParty(0, 1, 2, 3);
        Formation(0, 1, -1, 2, 3, -1);
        for (int32_t c = 0; c < 4; ++c) Hp(c, 100);
        Monster(kFoe, {0, 0, 0, 0, 0});
        Monster(kFoe2, {0, 0, 0, 0, 0});
        SetEnemies({kFoe, kFoe2});
    }
    // A fixture monster with its action numbers (columns 51-55).
    static void Monster(int32_t id, std::vector<int32_t> actions, int32_t pattern = 0) {
        MonsterRow row;
        row.Col(BtlMon::MaxHp, 1000).Col(BtlMon::MaxMp, 500).Col(BtlMon::SkillUses, 9).Col(BtlMon::AiPattern, pattern);
        for (size_t i = 0; i < actions.size(); ++i) row.Col(51 + static_cast<int32_t>(i), actions[i]);
        SetMonster(id, row);
    }
    static BtlBattlerRecord& A(int32_t e) { return Rec(BtlEnemyObject(e)); }
    // Clears the action fields to see what a chooser writes.
    static void Blank(int32_t e) {
        BtlBattlerRecord& a = A(e);
        a.ActKind = a.ActTarget = a.SpellId = a.SpellTarget = a.SpellLevel = a.TechId = a.TechTarget = kNoTarget;
    }
    static testing::AssertionResult Did(int32_t e, const Action& want) {
        const BtlBattlerRecord& a = A(e);
        const Action got = {a.ActKind, a.ActTarget, a.SpellId, a.SpellTarget, a.SpellLevel, a.TechId, a.TechTarget};
        auto same = [](int32_t w, int32_t g) { return w == kNoTarget || w == g; };
        if (got.kind == want.kind && same(want.target, got.target) && same(want.spell, got.spell) &&
            same(want.spellTarget, got.spellTarget) && same(want.level, got.level) && same(want.tech, got.tech) &&
            same(want.techTarget, got.techTarget))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "enemy " << e << " wanted " << Text(want) << ", got " << Text(got);
    }
    static const BtlAiSnapshot& Snap() { return BtlAiSnapshotView(); }
    static void KnockOut(int32_t c) { SetCharStatus(c, COND_KNOCKED_OUT); }
};

// ---- Driver and snapshot -------------------------------------------------------------------------------

// The snapshot copies the statuses, conditions and HP lost; an empty slot
// gets nothing and keeps zero rows.
TEST_F(EnemyAiTest, TheDriverSnapsTheBattleAndLeavesEmptySlotsAlone) {
    SetEnemies({kFoe, -1, kFoe2});
    Enemy(0).Hp = 990;
    SetEnemyStatus(0, 1, 0, 3);
    SetEnemyStatus(1, 1, 0, 3);  // stale, in the empty slot
    Enemy(1).MaxHp = 50;
    SetStatus(2, 4, 1, 2);
    SetCharStatus(1, COND_POISON);
    Blank(1);
    BtlEnemyAi();
    EXPECT_EQ(Snap().HpLost[0], 10);
    EXPECT_EQ(Snap().EnemyStatus[0][1], 3);
    EXPECT_EQ(Snap().PartyStatus[2][4], 2);
    EXPECT_EQ(Snap().PartyCondition[1][COND_POISON], 1);
    EXPECT_EQ(Snap().HpLost[1], 0);
    for (int32_t v : Snap().EnemyStatus[1]) EXPECT_EQ(v, 0);
    EXPECT_EQ(A(1).ActKind, kNoTarget);
    EXPECT_TRUE(Did(0, {BtlAct::Attack}));
    EXPECT_TRUE(Did(2, {BtlAct::Attack}));
}

// Two enemies raising their allies' defence: the first marks every living
// ally, the second declines and falls back to its attack.
TEST_F(EnemyAiTest, TheSecondDefenceRaiserDeclinesAndFallsBack) {
    Monster(kFoe, {82, 82, 82, 82, 0});
    SetEnemies({kFoe, kFoe});
    PlatHeadless::SetTime(5000);
    BtlEnemyAi();
    EXPECT_TRUE(Did(0, SpellOn(36, 9, 0)));
    EXPECT_TRUE(Did(1, {BtlAct::Attack}));
    EXPECT_EQ(Snap().EnemyStatus[0][1], 1);
    EXPECT_EQ(Snap().EnemyStatus[1][1], 1);
}

// A confused enemy of pattern 0 acts as pattern 1: half the time nothing,
// else an attack on a random member not knocked out.
TEST_F(EnemyAiTest, AConfusedEnemyActsAsPatternOne) {
    Monster(kFoe, {82, 82, 82, 82, 0});
    SetEnemies({kFoe});
    Enemy(0).Conditions[COND_CONFUSION] = 1;
    ClockForRolls({{100, 50}});
    BtlEnemyAi();
    EXPECT_TRUE(Did(0, kNoAction));
    KnockOut(2);
    ClockForRolls({{100, 49}, {4, 2}});
    BtlEnemyAi();
    EXPECT_TRUE(Did(0, AttackOn(3)));
}

// ---- Picks ---------------------------------------------------------------------------------------------

// r = draw % 10000 against 5000, 7000, 9000, 9500, 9750; a place nobody (or a
// knocked-out member) stands on gives the first standing place of the row
// from its start. Slots 0-3 stand at positions 0, 1, 3, 4.
TEST_F(EnemyAiTest, TheWeightedPick) {
    struct Case {
        int32_t e, roll;
        bool spellOrder;
        int32_t knockedOut;  // character, -1 none
        int32_t slot;
    } cases[] = {
        {0, 4999, false, -1, 0},  // place 0: position 0
        {0, 5000, false, -1, 1},  // place 1: position 1
        {0, 8999, false, -1, 2},  // place 2: position 3
        {0, 9600, false, -1, 3},  // place 4: position 4
        {0, 9200, false, -1, 0},  // place 3: position 2, empty: the row's first
        {0, 9200, false, 0, 1},   // and with position 0 knocked out, the next
        {0, 9800, false, -1, 0},  // place 5: position 5, empty
        {1, 9499, false, -1, 3},  // enemy 1's place 3: position 4
        {3, 0, true, -1, 2},      // enemy 3's spell row starts at position 3
        {3, 0, false, -1, 0},     // its attack row repeats enemy 0's
        {4, 9800, true, -1, 3},   // enemy 4's spell place 5: position 2, empty: position 4 first in its row
        {5, 0, true, -1, 3},      // enemy 5's spell row: 5 and 2 empty, then position 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enemy " << c.e << " roll " << c.roll);
        Fresh();
        if (c.knockedOut >= 0) KnockOut(c.knockedOut);
        const auto& order = c.spellOrder ? BtlEnemyTargetOrder.Spell : BtlEnemyTargetOrder.Attack;
        SeedForRolls({{10000, c.roll}});
        EXPECT_EQ(CountDraws([&] { EXPECT_EQ(BtlAiWeightedPick(c.e, order), c.slot); }), 1);
    }
    // Weight on an empty position 4: the row's first standing position.
    Fresh();
    Formation(0, 1, -1, 2, -1, 3);
    SeedForRolls({{10000, 9600}});
    EXPECT_EQ(BtlAiWeightedPick(0, BtlEnemyTargetOrder.Attack), 0);
    // Nobody standing: -1, and an attack chooser writes no action.
    for (int32_t c = 0; c < 4; ++c) KnockOut(c);
    EXPECT_EQ(BtlAiWeightedPick(0, BtlEnemyTargetOrder.Attack), -1);
    BtlEnemyAiAttack(0);
    EXPECT_TRUE(Did(0, kNoAction));
}

// The random member: from draw % 4 on, at most four slots looked at.
TEST_F(EnemyAiTest, TheRandomMember) {
    SetParty(0, kEmptyPartySlot, 2, 3);
    KnockOut(2);
    for (auto [roll, want] : {std::pair{0, 0}, std::pair{1, 3}, std::pair{2, 3}, std::pair{3, 3}}) {
        SeedForRolls({{4, roll}});
        EXPECT_EQ(CountDraws([&] { EXPECT_EQ(BtlAiRandomMember(), want) << roll; }), 1);
    }
    KnockOut(0);
    KnockOut(3);
    EXPECT_EQ(BtlAiRandomMember(), -1);
}

// ---- Choosers --------------------------------------------------------------------------------------------

// The target codes: slots, rows 7 and 8, columns 10-12, the party, all
// enemies, itself.
TEST_F(EnemyAiTest, ChoosersWriteTheirTargetCodes) {
    // Slot 0 at position 0 (row 7, column 10), slot 3 at position 4 (row 8, column 11).
    struct Case {
        const char* what;
        std::vector<DrawRoll> rolls;
        void (*choose)();
        Action want;
    } cases[] = {
        {"attack", {{10000, 0}}, [] { BtlEnemyAiAttack(0); }, AttackOn(0)},
        {"spell on one", {{10000, 9600}}, [] { BtlEnemyAiSpellOne(0, 3, 1); }, SpellOn(3, 3, 1)},
        {"spell on a random member", {{4, 2}}, [] { BtlEnemyAiSpellRandom(0, 0, 2); }, SpellOn(0, 2, 2)},
        {"spell on a row", {{10000, 9600}}, [] { BtlEnemyAiSpellRow(0, 1, 0); }, SpellOn(1, 8, 0)},
        {"spell on a random row", {{4, 0}}, [] { BtlEnemyAiSpellRandomRow(0, 4, 3); }, SpellOn(4, 7, 3)},
        {"spell on character 3's row", {}, [] { BtlEnemyAiSpellCharRow(0, 1, 2, 3); }, SpellOn(1, 8, 2)},
        {"skill on the party", {}, [] { BtlEnemyAiSkillAll(0, 23); }, SkillOn(23, 6)},
        {"skill on itself", {}, [] { BtlEnemyAiSkillSelf(0, 21); }, SkillOn(21, 15)},
        {"skill on one", {{10000, 5000}}, [] { BtlEnemyAiSkillOne(0, 22); }, SkillOn(22, 1)},
        {"skill on a column", {{10000, 9600}}, [] { BtlEnemyAiSkillColumn(0, 24); }, SkillOn(24, 11)},
        {"skill on a random column", {{4, 1}}, [] { BtlEnemyAiSkillRandomColumn(0, 25); }, SkillOn(25, 11)},
        {"skill on character 0's column", {}, [] { BtlEnemyAiSkillCharColumn(0, 33, 0); }, SkillOn(33, 10)},
        {"boost on all enemies", {}, [] { EXPECT_EQ(BtlEnemyAiBoostAll(0, 35, 1), 0); }, SpellOn(35, 9, 1)},
        {"weakening on the party", {}, [] { EXPECT_EQ(BtlEnemyAiWeakenAll(0, 40, 2), 0); }, SpellOn(40, 6, 2)},
        {"ailment on a row", {{10000, 5000}}, [] { EXPECT_EQ(BtlEnemyAiAilmentRow(0, 33, 0), 0); },
         SpellOn(33, 7, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        BtlAiTakeSnapshot();
        Blank(0);
        GameSrand(3);
        SeedForRolls(c.rolls);
        EXPECT_EQ(CountDraws(c.choose), static_cast<int>(c.rolls.size()));
        EXPECT_TRUE(Did(0, c.want));
    }
}

// Impossible spells and skills attack; the support choosers decline, leaving
// no trace; the given character falls back as its chooser says.
TEST_F(EnemyAiTest, GuardsDeclinesAndFallbacks) {
    BtlAiTakeSnapshot();
    // Spells sealed: the spell choosers attack (one draw, the attack's pick).
    Enemy(0).Conditions[COND_SPELLS_SEALED] = 1;
    SeedForRolls({{10000, 0}});
    EXPECT_EQ(CountDraws([] { BtlEnemyAiSpellRow(0, 1, 0); }), 1);
    EXPECT_TRUE(Did(0, AttackOn(0)));
    // ... and the support choosers decline without a draw or a trace.
    Blank(0);
    EXPECT_EQ(CountDraws([] {
                  EXPECT_EQ(BtlEnemyAiBoostAll(0, 36, 0), 1);
                  EXPECT_EQ(BtlEnemyAiWeakenRow(0, 38, 0), 1);
                  EXPECT_EQ(BtlEnemyAiAilmentAll(0, 31, 2), 1);
              }),
              0);
    EXPECT_EQ(A(0).ActKind, kNoTarget);
    for (int32_t k = 0; k < kBtlEnemySlots; ++k) EXPECT_EQ(Snap().EnemyStatus[k][1], 0);
    // A sealed healer attacks and counts as having acted, before looking at
    // who needs a heal.
    EXPECT_EQ(BtlEnemyAiHealOne(0, 18, 0), 0);
    EXPECT_TRUE(Did(0, {BtlAct::Attack}));
    Blank(0);
    EXPECT_EQ(BtlEnemyAiHealAll(0, 19, 0), 0);
    EXPECT_TRUE(Did(0, {BtlAct::Attack}));
    // MP below the cost: the same.
    Enemy(0).Conditions[COND_SPELLS_SEALED] = 0;
    Enemy(0).Mp = 2;
    Blank(0);
    BtlEnemyAiSpellOne(0, 0, 0);
    EXPECT_TRUE(Did(0, {BtlAct::Attack}));
    // Character 3's row with the spell impossible: an attack on character 3.
    BtlEnemyAiSpellCharRow(0, 1, 0, 3);
    EXPECT_TRUE(Did(0, AttackOn(3)));
    // Skills sealed, or no uses left: an attack.
    Enemy(1).Conditions[COND_TECHS_SEALED] = 1;
    BtlEnemyAiSkillAll(1, 23);
    EXPECT_TRUE(Did(1, {BtlAct::Attack}));
    Enemy(1).Conditions[COND_TECHS_SEALED] = 0;
    Enemy(1).SkillsLeft = 0;
    BtlEnemyAiSkillOne(1, 22);
    EXPECT_TRUE(Did(1, {BtlAct::Attack}));
}

// Skill 29 under status 28, 28 under 14, 21 under 27: an attack.
TEST_F(EnemyAiTest, SelfSkillsAreNotTakenTwice) {
    struct Case {
        int32_t skill, status;
        bool taken;
    } cases[] = {
        {29, 28, true}, {29, 14, false}, {28, 14, true}, {28, 28, true}, {28, 27, false},
        {21, 27, true}, {21, 14, true},  {21, 28, true}, {21, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << " under status " << c.status);
        Fresh();
        SetEnemyStatus(0, c.status, 0, 2);
        BtlAiTakeSnapshot();
        BtlEnemyAiSkillSelf(0, c.skill);
        EXPECT_TRUE(Did(0, c.taken ? Action{BtlAct::Attack} : SkillOn(c.skill, 15)));
    }
}

// A weakening spell on a row whose members all carry the status declines,
// though the other row would not; the whole-party form marks everyone.
TEST_F(EnemyAiTest, WeakeningLooksAtThePickedRowOnly) {
    SetStatus(0, 3, 0, 2);
    SetStatus(1, 3, 0, 2);  // the front row (slots 0 and 1) already weakened
    BtlAiTakeSnapshot();
    Blank(0);
    SeedForRolls({{10000, 0}});  // enemy 0 picks position 0: the front row
    EXPECT_EQ(BtlEnemyAiWeakenRow(0, 38, 1), 1);
    EXPECT_EQ(A(0).ActKind, kNoTarget);
    EXPECT_EQ(Snap().PartyStatus[2][3], 0);
    SeedForRolls({{10000, 8000}});  // position 3: the back row
    EXPECT_EQ(BtlEnemyAiWeakenRow(0, 38, 1), 0);
    EXPECT_TRUE(Did(0, SpellOn(38, 8, 1)));
    EXPECT_EQ(Snap().PartyStatus[2][3], 1);
    EXPECT_EQ(Snap().PartyStatus[3][3], 1);
    // Now everyone carries it: the whole party declines too; a knocked-out
    // member without it would still count.
    EXPECT_EQ(BtlEnemyAiWeakenAll(0, 38, 2), 1);
    KnockOut(0);
    BtlAiTakeSnapshot();
    EXPECT_EQ(BtlEnemyAiAilmentAll(0, 34, 2), 0);
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(Snap().PartyCondition[k][COND_CONFUSION], 1) << k;
}

// Heals: the ally that lost the most (the lowest slot on a tie), its entry
// lowered by the estimate; all allies full: a decline.
TEST_F(EnemyAiTest, HealersPlanWithTheEstimate) {
    SetEnemies({kFoe, kFoe, kFoe, kFoe});
    BtlAiTakeSnapshot();
    Blank(0);
    EXPECT_EQ(BtlEnemyAiHealOne(0, 18, 0), 1);
    EXPECT_EQ(BtlEnemyAiHealAll(0, 19, 0), 1);
    EXPECT_EQ(A(0).ActKind, kNoTarget);

    Enemy(1).Hp = 960;
    Enemy(2).Hp = 900;
    Enemy(3).Hp = 900;
    BtlAiTakeSnapshot();
    EXPECT_EQ(BtlEnemyAiHealOne(0, 18, 1), 0);  // 60 planned for slot 2
    EXPECT_TRUE(Did(0, SpellOn(18, 2, 1)));
    EXPECT_EQ(Snap().HpLost[2], 40);
    EXPECT_EQ(BtlEnemyAiHealOne(1, 20, 0), 0);  // slot 3 now lost the most: all of it planned
    EXPECT_TRUE(Did(1, SpellOn(20, 3, 0)));
    EXPECT_EQ(Snap().HpLost[3], 0);
    EXPECT_EQ(BtlEnemyAiHealAll(2, 19, 0), 0);  // 30 for everyone with HP
    EXPECT_TRUE(Did(2, SpellOn(19, 9, 0)));
    EXPECT_EQ(Snap().HpLost[1], 10);
    EXPECT_EQ(Snap().HpLost[2], 10);
}

// ---- Pattern 0 --------------------------------------------------------------------------------------------

// The action slots by r, and a declined action's fallback in the same call:
// the rows of monsters 9 and 75.
TEST_F(EnemyAiTest, PatternZeroSlotsAndFallbacks) {
    struct Case {
        int32_t monster, r;
        std::vector<DrawRoll> more;
        Action want;
    } cases[] = {
        {9, 0, {{10000, 0}}, SpellOn(3, 0, 0)},     // 5: ice on one member
        {9, 39, {{10000, 0}}, SpellOn(3, 0, 0)},
        {9, 40, {{10000, 5000}}, SpellOn(9, 1, 0)},  // 13: thunder
        {9, 69, {{10000, 5000}}, SpellOn(9, 1, 0)},
        {9, 70, {{10000, 0}}, SpellOn(6, 0, 0)},     // 41: nobody hurt, the fallback 9: wind
        {9, 89, {{10000, 0}}, SpellOn(6, 0, 0)},
        {9, 90, {{10000, 0}}, AttackOn(0)},          // 0: attack
        {9, 99, {{10000, 0}}, AttackOn(0)},
        {75, 10, {{10000, 0}}, AttackOn(0)},
        {75, 89, {{10000, 0}}, AttackOn(0)},         // 41 declines, the fallback 0 attacks
        {75, 95, {}, SpellOn(36, 9, 2)},             // 84: defence raised at level 2 on all allies
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "monster " << c.monster << " r " << c.r);
        Fresh();
        SetEnemies({c.monster});
        BtlAiTakeSnapshot();
        std::vector<DrawRoll> rolls = {{100, c.r}};
        rolls.insert(rolls.end(), c.more.begin(), c.more.end());
        SeedForRolls(rolls);
        EXPECT_EQ(CountDraws([] { BtlEnemyAiPattern0(0); }), static_cast<int>(rolls.size()));
        EXPECT_TRUE(Did(0, c.want));
    }
}

// Every action number, by kind: numbers outside 1-102 attack.
TEST_F(EnemyAiTest, PatternZeroActionNumbers) {
    struct Case {
        int32_t n;
        Action want;
    } cases[] = {
        {1, SpellOn(0, kNoTarget, 0)},   {24, SpellOn(14, kNoTarget, 3)}, {25, SpellOn(1, kNoTarget, 0)},
        {40, SpellOn(10, kNoTarget, 3)}, {50, SpellOn(31, kNoTarget, 0)}, {53, SpellOn(31, 6, 3)},
        {62, SpellOn(34, kNoTarget, 0)}, {69, SpellOn(38, 6, 3)},         {77, SpellOn(40, 6, 3)},
        {81, SpellOn(35, 9, 3)},         {89, SpellOn(37, 9, 3)},         {93, SpellOn(41, kNoTarget, 3)},
        {94, SkillOn(21, 15)},           {95, SkillOn(22, kNoTarget)},    {96, SkillOn(23, 6)},
        {97, SkillOn(24, kNoTarget)},    {98, SkillOn(25, kNoTarget)},    {99, SkillOn(26, kNoTarget)},
        {100, SkillOn(27, kNoTarget)},   {101, SkillOn(28, 15)},          {102, SkillOn(29, 15)},
        {0, {BtlAct::Attack}},           {103, {BtlAct::Attack}},         {-5, {BtlAct::Attack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Fresh();
        Monster(kFoe, {c.n, c.n, c.n, c.n, 0});
        SetEnemies({kFoe});
        BtlAiTakeSnapshot();
        GameSrand(11);
        BtlEnemyAiPattern0(0);
        EXPECT_TRUE(Did(0, c.want));
    }
}

// ---- Bosses ------------------------------------------------------------------------------------------------

// Monster 120: skill 0 at q <= 8; at q 12 the raise, d4 only after it
// declined; at q 13 d4 before the raise, drawn even when it succeeds.
TEST_F(EnemyAiTest, PatternTwoByTheHpParts) {
    struct Case {
        int32_t hp;  // of 16000
        bool raised;
        int draws;
        Action want;
    } cases[] = {
        {8000, false, 0, SkillOn(0, 6)},
        {12999, false, 0, SpellOn(36, 9, 3)},
        {13000, false, 1, SpellOn(36, 9, 3)},
        {12000, true, 2, SpellOn(7, 7, 3)},   // d4 2: wind row of a random member (slot 0)
        {16000, true, 2, SpellOn(10, 8, 3)},  // d4 3, drawn before: thunder row (slot 2)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        Fresh();
        SetEnemies({-1, 120});
        Enemy(1).MaxHp = 16000;
        Enemy(1).Hp = c.hp;
        if (c.raised) SetEnemyStatus(1, 1, 0, 2);
        BtlAiTakeSnapshot();
        if (c.draws == 2) SeedForRolls({{4, c.hp == 12000 ? 2 : 3}, {4, c.hp == 12000 ? 0 : 2}});
        EXPECT_EQ(CountDraws([] { BtlEnemyAiPattern2(1); }), c.draws);
        EXPECT_TRUE(Did(1, c.want));
    }
}

// The boss parts by N, the parts standing.
TEST_F(EnemyAiTest, BossPartsByThePartsStanding) {
    struct Case {
        int32_t monster;
        std::vector<int32_t> enemies;
        std::vector<DrawRoll> rolls;
        Action want;
    } cases[] = {
        {121, {121}, {}, SkillOn(4, 6)},
        {121, {121, 122}, {}, SkillOn(3, 6)},
        {121, {121, 122, 123}, {{3, 2}}, SkillOn(2, 6)},
        {121, {121, 122, 123, 124}, {{4, 3}}, SkillOn(1, 6)},
        {121, {121, 122, 123, 124, 125}, {{4, 3}, {10000, 0}}, SpellOn(38, 7, 0)},
        {122, {122, 121, 123}, {{3, 0}}, SpellOn(31, 6, 2)},
        {123, {123, 121, 122, 124}, {{4, 2}, {4, 0}}, SpellOn(41, 0, 3)},
        {125, {125, 121, 122, 123, 124}, {{4, 2}, {4, 1}}, SpellOn(10, 7, 2)},
        {125, {125, 0, 0, 0, 0, 0}, {}, SkillOn(20, 6)},  // the only part among other monsters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "monster " << c.monster << " among " << c.enemies.size());
        Fresh();
        std::vector<int32_t> e = c.enemies;
        e.resize(6, -1);
        SetEnemies({e[0], e[1], e[2], e[3], e[4], e[5]});
        BtlAiTakeSnapshot();
        SeedForRolls(c.rolls);
        const int32_t pattern = BtlMonsterValue(c.monster, BtlMon::AiPattern);
        using Fn = void (*)(int32_t);
        const Fn fns[] = {BtlEnemyAiPattern3, BtlEnemyAiPattern4, BtlEnemyAiPattern5, BtlEnemyAiPattern6,
                          BtlEnemyAiPattern7};
        EXPECT_EQ(CountDraws([&] { fns[pattern - 3](0); }), static_cast<int>(c.rolls.size()));
        EXPECT_TRUE(Did(0, c.want));
    }
}

// Part 124 at N = 3 once its allies' defence is raised: two thirds a wind
// row at level 2, one third skill 14.
TEST_F(EnemyAiTest, PartOneTwentyFourAfterTheRaise) {
    SetEnemies({124, 121, 122});
    BtlAiTakeSnapshot();
    BtlEnemyAiPattern6(0);
    EXPECT_TRUE(Did(0, SpellOn(36, 9, 3)));  // the raise first
    for (auto [d3, want] : {std::pair{0, SpellOn(7, kNoTarget, 2)}, std::pair{1, SpellOn(7, kNoTarget, 2)},
                            std::pair{2, SkillOn(14, 6)}}) {
        SCOPED_TRACE(d3);
        SeedForRolls({{3, d3}, {4, 0}});
        BtlEnemyAiPattern6(0);
        EXPECT_TRUE(Did(0, want));
    }
}

// Monster 100: above half its HP d3; at exactly half the low branch (a heal
// on itself when d4 is 0); monsters 105 and 107 aim at character 1, at random
// once it is knocked out; monster 108's d5.
TEST_F(EnemyAiTest, TheOtherBosses) {
    SetEnemies({100});
    Enemy(0).MaxHp = 1000;
    Enemy(0).Hp = 510;
    BtlAiTakeSnapshot();
    SeedForRolls({{3, 1}, {4, 2}});
    BtlEnemyAiPattern8(0);
    EXPECT_TRUE(Did(0, SpellOn(12, 2, 1)));
    Enemy(0).Hp = 500;
    BtlAiTakeSnapshot();
    SeedForRolls({{4, 0}});
    EXPECT_EQ(CountDraws([] { BtlEnemyAiPattern8(0); }), 1);
    EXPECT_TRUE(Did(0, SpellOn(18, 0, 3)));
    SeedForRolls({{4, 3}, {4, 1}, {4, 1}});  // no heal: a second d4, then the column's member
    EXPECT_EQ(CountDraws([] { BtlEnemyAiPattern8(0); }), 3);
    EXPECT_TRUE(Did(0, SkillOn(30, 11)));

    struct Aimer {
        int32_t monster;
        void (*pattern)(int32_t);
        int32_t level, skill;
    } aimers[] = {{105, BtlEnemyAiPattern11, 2, 33}, {107, BtlEnemyAiPattern12, 3, 34}};
    for (const Aimer& a : aimers) {
        SCOPED_TRACE(a.monster);
        Fresh();
        SetEnemies({a.monster});
        BtlAiTakeSnapshot();
        SeedForRolls({{3, 1}});
        a.pattern(0);
        EXPECT_TRUE(Did(0, SkillOn(a.skill, 11)));  // character 1 stands at position 1
        SeedForRolls({{3, 0}});
        a.pattern(0);
        EXPECT_TRUE(Did(0, SpellOn(1, 7, a.level)));
        KnockOut(1);
        SeedForRolls({{3, 2}, {4, 3}});
        a.pattern(0);
        EXPECT_TRUE(Did(0, SkillOn(a.skill, 11)));  // the random slot 3 at position 4
        SeedForRolls({{3, 2}, {4, 2}});
        a.pattern(0);
        EXPECT_TRUE(Did(0, SkillOn(a.skill, 10)));  // slot 2 at position 3
    }

    Fresh();
    SetEnemies({108});
    BtlAiTakeSnapshot();
    for (auto [d5, want] : {std::pair{4, Action{BtlAct::Attack}}, std::pair{2, SpellOn(7, kNoTarget, 3)},
                            std::pair{0, SpellOn(1, kNoTarget, 3)}}) {
        SCOPED_TRACE(d5);
        SeedForRolls({{5, d5}});
        // d5, then the attack's pick or the row's random member.
        EXPECT_EQ(CountDraws([] { BtlEnemyAiPattern13(0); }), 2);
        EXPECT_TRUE(Did(0, want));
    }
}

}  // namespace
