// The enemy AI's behaviour patterns: the action numbers of pattern 0 and the
// bosses' patterns 2-13 (battle/rules/rules_ai.h).
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_ai.h"
#include "battle/rules/rules_status.h"
#include "engine/random.h"

namespace {

// ---- Pattern 0: the action numbers ------------------------------------------------------------------

enum class How : uint8_t {
    SpellOne, SpellRow, HealOne, HealAll, Ailment, Weaken, Boost, SkillSelf, SkillOne, SkillAll, SkillColumn,
};
// Numbers First-Last: each run of Per numbers stands for the next id of Ids
// (a spell or a skill type), the level being the number's place in its run.
struct ActionNumbers {
    int32_t First, Last;
    How how;
    int32_t Per;
    int32_t Ids[6];
};
constexpr ActionNumbers kActionNumbers[] = {
    {1, 24, How::SpellOne, 4, {0, 3, 6, 9, 12, 14}},  // fire, ice, wind, thunder, light, dark on one member
    {25, 40, How::SpellRow, 4, {1, 4, 7, 10}},        // fire, ice, wind, thunder on a row
    {41, 44, How::HealOne, 4, {18}},
    {45, 45, How::HealOne, 1, {20}},
    {46, 49, How::HealAll, 4, {19}},
    {50, 65, How::Ailment, 4, {31, 32, 33, 34}},  // levels 0, 1 on a row; 2, 3 on the whole party
    {66, 77, How::Weaken, 4, {38, 39, 40}},       // likewise
    {78, 89, How::Boost, 4, {35, 36, 37}},
    {90, 93, How::SpellOne, 4, {41}},
    {94, 94, How::SkillSelf, 1, {21}},
    {95, 95, How::SkillOne, 1, {22}},
    {96, 96, How::SkillAll, 1, {23}},
    {97, 98, How::SkillColumn, 1, {24, 25}},
    {99, 100, How::SkillOne, 1, {26, 27}},
    {101, 102, How::SkillSelf, 1, {28, 29}},
};
constexpr int32_t kRowLevels = 2;  // ailment and weakening levels below this aim at a row
constexpr int32_t kFirstActionColumn = 51, kFallbackColumn = 55;
// The chances of the four action columns, cumulative of 100.
constexpr int32_t kActionChances[4] = {40, 70, 90, 100};

// Carries out action number n; 1 when its chooser declined.
int32_t RunNumber(int32_t e, int32_t n) {
    for (const ActionNumbers& a : kActionNumbers) {
        if (n < a.First || n > a.Last) continue;
        const int32_t id = a.Ids[(n - a.First) / a.Per];
        const int32_t level = (n - a.First) % a.Per;
        switch (a.how) {
            case How::SpellOne: BtlEnemyAiSpellOne(e, id, level); return 0;
            case How::SpellRow: BtlEnemyAiSpellRow(e, id, level); return 0;
            case How::HealOne: return BtlEnemyAiHealOne(e, id, level);
            case How::HealAll: return BtlEnemyAiHealAll(e, id, level);
            case How::Ailment:
                return level < kRowLevels ? BtlEnemyAiAilmentRow(e, id, level) : BtlEnemyAiAilmentAll(e, id, level);
            case How::Weaken:
                return level < kRowLevels ? BtlEnemyAiWeakenRow(e, id, level) : BtlEnemyAiWeakenAll(e, id, level);
            case How::Boost: return BtlEnemyAiBoostAll(e, id, level);
            case How::SkillSelf: BtlEnemyAiSkillSelf(e, id); return 0;
            case How::SkillOne: BtlEnemyAiSkillOne(e, id); return 0;
            case How::SkillAll: BtlEnemyAiSkillAll(e, id); return 0;
            case How::SkillColumn: BtlEnemyAiSkillColumn(e, id); return 0;
        }
    }
    // 0 and every number outside 1-102.
    BtlEnemyAiAttack(e);
    return 0;
}

// ---- Patterns 2-13: moves, choices and cases ---------------------------------------------------------

enum class Move : uint8_t {
    None,
    Attack,
    One,         // spell on a random member
    Pick,        // spell on a member by the spell order
    Row,         // spell on the row of a random member
    All,         // skill on the whole party
    Col,         // skill on the column of a random member
    Boost,       // may decline
    AilmentAll,  // may decline
    WeakenRow,   // may decline
    HealOne,     // may decline
    CharRow,     // spell on the row of character 1
    CharCol,     // skill on the column of character 1
};
struct Do {
    Move move = Move::None;
    int32_t id = 0, level = 0;
};
constexpr Do Attack{Move::Attack};
constexpr Do One(int32_t s, int32_t l) { return {Move::One, s, l}; }
constexpr Do Pick(int32_t s, int32_t l) { return {Move::Pick, s, l}; }
constexpr Do Row(int32_t s, int32_t l) { return {Move::Row, s, l}; }
constexpr Do All(int32_t t) { return {Move::All, t, 0}; }
constexpr Do Col(int32_t t) { return {Move::Col, t, 0}; }
constexpr Do Boost(int32_t s, int32_t l) { return {Move::Boost, s, l}; }
constexpr Do AilmentAll(int32_t s, int32_t l) { return {Move::AilmentAll, s, l}; }
constexpr Do WeakenRow(int32_t s, int32_t l) { return {Move::WeakenRow, s, l}; }
constexpr Do HealOne(int32_t s, int32_t l) { return {Move::HealOne, s, l}; }
constexpr Do CharRow(int32_t s, int32_t l) { return {Move::CharRow, s, l}; }
constexpr Do CharCol(int32_t t) { return {Move::CharCol, t, 0}; }

// The character monsters 105 and 107 aim at.
constexpr int32_t kAimedCharacter = 1;

// 1 when the move declined.
int32_t Run(int32_t e, const Do& d) {
    switch (d.move) {
        case Move::None: return 1;
        case Move::Attack: BtlEnemyAiAttack(e); return 0;
        case Move::One: BtlEnemyAiSpellRandom(e, d.id, d.level); return 0;
        case Move::Pick: BtlEnemyAiSpellOne(e, d.id, d.level); return 0;
        case Move::Row: BtlEnemyAiSpellRandomRow(e, d.id, d.level); return 0;
        case Move::All: BtlEnemyAiSkillAll(e, d.id); return 0;
        case Move::Col: BtlEnemyAiSkillRandomColumn(e, d.id); return 0;
        case Move::Boost: return BtlEnemyAiBoostAll(e, d.id, d.level);
        case Move::AilmentAll: return BtlEnemyAiAilmentAll(e, d.id, d.level);
        case Move::WeakenRow: return BtlEnemyAiWeakenRow(e, d.id, d.level);
        case Move::HealOne: return BtlEnemyAiHealOne(e, d.id, d.level);
        case Move::CharRow: BtlEnemyAiSpellCharRow(e, d.id, d.level, kAimedCharacter); return 0;
        case Move::CharCol: BtlEnemyAiSkillCharColumn(e, d.id, kAimedCharacter); return 0;
    }
    return 1;
}

// A move, and what follows when it declines (an attack when nothing is named).
struct Choice {
    Do first;
    Do orElse;
};
constexpr Choice Just(Do d) { return {d, {}}; }
constexpr Choice Else(Do d, Do orElse) { return {d, orElse}; }

void RunChoice(int32_t e, const Choice& c) {
    if (Run(e, c.first) == 0) return;
    if (Run(e, c.orElse) != 0) BtlEnemyAiAttack(e);
}

// One case of a pattern: the move tried first (when one is named; the rest
// only when it declines), then choice (draw % Draws), or the first choice
// without a draw when Draws is 1.
constexpr int kMaxChoices = 5;
struct Case {
    Do before;
    int32_t draws;
    Choice choices[kMaxChoices];
};

void RunCase(int32_t e, const Case& c) {
    if (c.before.move != Move::None && Run(e, c.before) == 0) return;
    RunChoice(e, c.choices[c.draws > 1 ? GameRand() % c.draws : 0]);
}

// ---- The boss parts 121-125: by N, the parts standing (N = 1, 2, 3, 4, other) ----------------------

constexpr int kPartCases = 5;
constexpr int32_t kFirstPartPattern = 3;
constexpr Case kParts[5][kPartCases] = {
    {   // pattern 3, monster 121
        {{}, 1, {Just(All(4))}},
        {{}, 1, {Just(All(3))}},
        {{}, 3, {Just(One(0, 3)), Just(Row(1, 2)), Just(All(2))}},
        {{}, 4, {Just(One(0, 3)), Just(One(0, 3)), Just(Row(1, 2)), Just(All(1))}},
        {{}, 4, {Just(One(0, 3)), Just(One(0, 3)), Just(Row(1, 2)), Else(WeakenRow(38, 0), Pick(0, 3))}},
    },
    {   // pattern 4, monster 122
        {{}, 1, {Just(All(8))}},
        {{}, 1, {Just(All(7))}},
        {{}, 3, {Else(AilmentAll(31, 2), All(6)), Else(AilmentAll(32, 2), All(6)), Just(All(6))}},
        {{}, 4, {Just(One(14, 3)), Else(AilmentAll(31, 2), Pick(14, 3)), Else(AilmentAll(32, 2), Pick(14, 3)),
                 Just(All(5))}},
        {{}, 4, {Just(One(14, 3)), Just(One(14, 3)), Else(AilmentAll(31, 2), Pick(14, 3)),
                 Else(AilmentAll(32, 2), Pick(14, 3))}},
    },
    {   // pattern 5, monster 123
        {{}, 1, {Just(All(12))}},
        {{}, 1, {Just(All(11))}},
        {{}, 3, {Just(Row(4, 2)), Just(One(41, 3)), Just(All(10))}},
        {{}, 4, {Just(One(3, 3)), Just(Row(4, 2)), Just(One(41, 3)), Just(All(9))}},
        {{}, 4, {Just(One(3, 3)), Just(One(3, 3)), Just(Row(4, 2)), Just(One(41, 3))}},
    },
    {   // pattern 6, monster 124: every case but N = 1 raises the allies' defence first
        {{}, 1, {Just(All(16))}},
        {Boost(36, 3), 1, {Just(All(15))}},
        {Boost(36, 3), 3, {Just(Row(7, 2)), Just(Row(7, 2)), Just(All(14))}},
        {Boost(36, 3), 4, {Just(One(6, 3)), Just(One(6, 3)), Just(Row(7, 2)), Just(All(13))}},
        {Boost(36, 3), 4, {Just(One(6, 3)), Just(One(6, 3)), Just(Row(7, 2)), Just(Row(7, 2))}},
    },
    {   // pattern 7, monster 125
        {{}, 1, {Just(All(20))}},
        {{}, 1, {Just(All(19))}},
        {{}, 3, {Just(One(9, 3)), Just(Row(10, 2)), Just(All(18))}},
        {{}, 4, {Just(One(9, 3)), Just(One(9, 3)), Just(Row(10, 2)), Just(All(17))}},
        {{}, 4, {Just(One(9, 3)), Just(One(9, 3)), Just(Row(10, 2)), Else(AilmentAll(34, 3), Pick(9, 3))}},
    },
};

// The parts standing: slots whose monster is one of 121-125.
int32_t PartsStanding() {
    int32_t n = 0;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        const int32_t m = BtlEnemy(e)->MonsterId;
        n += m >= kBtlFinalFormFirst && m <= kBtlFinalFormLast;
    }
    return n;
}

void BossPart(int32_t e, int32_t pattern) {
    const int32_t n = PartsStanding();
    RunCase(e, kParts[pattern - kFirstPartPattern][n >= 1 && n <= 4 ? n - 1 : kPartCases - 1]);
}

// ---- The other bosses ----------------------------------------------------------------------------------

constexpr Case kPattern8High = {{}, 3, {Just(Attack), Just(One(12, 1)), Just(Row(10, 1))}};
constexpr Case kPattern8Low = {{}, 4, {Just(Attack), Just(Col(30)), Just(Col(30)), Just(Col(30))}};
constexpr Case kPattern9 = {{}, 3, {Just(Attack), Just(Attack), Just(Col(31))}};
constexpr Case kPattern10 = {{}, 4, {Just(One(0, 2)), Just(Row(1, 1)), Just(Col(32)), Just(Col(32))}};
constexpr Case kPattern11 = {{}, 3, {Just(CharRow(1, 2)), Just(CharCol(33)), Just(CharCol(33))}};
constexpr Case kPattern12 = {{}, 3, {Just(CharRow(1, 3)), Just(CharCol(34)), Just(CharCol(34))}};
constexpr Case kPattern13 = {{}, 5, {Just(Row(1, 3)), Just(Row(4, 3)), Just(Row(7, 3)), Just(Row(10, 3)), Just(Attack)}};
// Pattern 2's row spells by d4, and the HP parts (of 16) it decides by.
constexpr int32_t kPattern2Rows[4] = {1, 4, 7, 10};
constexpr int32_t kPattern2Low = 8, kPattern2Middle = 12;
constexpr int32_t kPattern8Half = 50;

// The enemy's HP in parts of `whole` of its full HP; 0 (with a diagnostic)
// for a full HP of 0 or less.
int32_t HpParts(int32_t e, int32_t whole) {
    const BtlEnemySlot& s = *BtlEnemy(e);
    if (s.MaxHp <= 0) {
        BtlReportFault(BtlFault::BadArgument, "enemy AI: enemy slot %d has a full HP of %d", e, s.MaxHp);
        return 0;
    }
    return static_cast<int32_t>(static_cast<int64_t>(s.Hp) * whole / s.MaxHp);
}

bool Valid(int32_t e) { return BtlCheckEnemySlot(e, "enemy AI"); }

}  // namespace

void BtlEnemyAiPattern0(int32_t e) {
    if (!Valid(e)) return;
    const int32_t monster = BtlEnemy(e)->MonsterId;
    const int32_t r = GameRand() % 100;
    int32_t column = kFirstActionColumn;
    while (r >= kActionChances[column - kFirstActionColumn]) ++column;
    if (RunNumber(e, BtlMonsterValue(monster, column)) == 0) return;
    // The fallback; one that declines as well (no monster's does) attacks.
    if (RunNumber(e, BtlMonsterValue(monster, kFallbackColumn)) != 0) BtlEnemyAiAttack(e);
}

void BtlEnemyAiPattern2(int32_t e) {
    if (!Valid(e)) return;
    const int32_t q = HpParts(e, 16);
    if (q <= kPattern2Low) return BtlEnemyAiSkillAll(e, 0);
    // Above 12 parts d4 is drawn before the raise is tried, even when it
    // succeeds; between 9 and 12 only after it declined.
    int32_t d4 = q > kPattern2Middle ? GameRand() % 4 : -1;
    if (BtlEnemyAiBoostAll(e, 36, 3) == 0) return;
    if (d4 < 0) d4 = GameRand() % 4;
    BtlEnemyAiSpellRandomRow(e, kPattern2Rows[d4], 3);
}

void BtlEnemyAiPattern3(int32_t e) {
    if (Valid(e)) BossPart(e, 3);
}
void BtlEnemyAiPattern4(int32_t e) {
    if (Valid(e)) BossPart(e, 4);
}
void BtlEnemyAiPattern5(int32_t e) {
    if (Valid(e)) BossPart(e, 5);
}
void BtlEnemyAiPattern6(int32_t e) {
    if (Valid(e)) BossPart(e, 6);
}
void BtlEnemyAiPattern7(int32_t e) {
    if (Valid(e)) BossPart(e, 7);
}

void BtlEnemyAiPattern8(int32_t e) {
    if (!Valid(e)) return;
    if (HpParts(e, 100) > kPattern8Half) return RunCase(e, kPattern8High);
    // A heal on the ally that lost the most, when nobody is hurt, or on the
    // other three d4: a second d4 chooses.
    if (GameRand() % 4 == 0 && BtlEnemyAiHealOne(e, 18, 3) == 0) return;
    RunCase(e, kPattern8Low);
}

void BtlEnemyAiPattern9(int32_t e) {
    if (Valid(e)) RunCase(e, kPattern9);
}
void BtlEnemyAiPattern10(int32_t e) {
    if (Valid(e)) RunCase(e, kPattern10);
}
void BtlEnemyAiPattern11(int32_t e) {
    if (Valid(e)) RunCase(e, kPattern11);
}
void BtlEnemyAiPattern12(int32_t e) {
    if (Valid(e)) RunCase(e, kPattern12);
}
void BtlEnemyAiPattern13(int32_t e) {
    if (Valid(e)) RunCase(e, kPattern13);
}
