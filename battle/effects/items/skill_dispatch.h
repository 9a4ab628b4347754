// The enemy skills' two dispatchers as data: the actor cases that write an
// enemy's own list for its skill type (BtlEnemySkillAction, battle/effects/
// item_effects.h) and the impact cases that op 131 reaches
// (BtlEnemySkillImpact). A case covers a range of types (the four strengths
// of a skill share one) and pairs them with their builders, a selector
// after BtlScriptTriple: the full builder while AnmSkip is nonzero, else
// the short one.
//
// The actor lists of types 22 and 24-27 (the dash, column and repeated
// strikes) have selectors of their own, which take the flag of the enemy's
// front-row redirect (22, 26, 27) or not (24, 25).
//
// A type outside 0-34 (a negative one too) writes the enemy's pass rows:
// the marks naming the enemy released, its action ended, no result row,
// so no use of its specials is taken; with a diagnostic.
#pragma once

#include <cstdint>
#include <span>

#include "battle/actions/action_rows.h"
#include "battle/effects/spells/spell_scripts.h"
#include "battle/rules/rules_status.h"

constexpr int32_t kBtlEnemySkillTypes = 35;  // 0-34
constexpr int kBtlEnemySkillActionCases = 16;
constexpr int kBtlEnemySkillImpactCases = 10;

// Builders of an actor case: (enemy slot, type, target code, cursor).
using BtlEnemySkillActionPair = BtlScriptTriple<int32_t, int32_t, int32_t, int32_t*>;
// A selector of its own, with the flag (22, 26, 27) or without (24, 25).
using BtlEnemySkillFlagged = void (*)(int32_t, int32_t, int32_t, int32_t*, int32_t);
using BtlEnemySkillSelector = void (*)(int32_t, int32_t, int32_t, int32_t*);
// Builders of an impact case: (enemy slot, type, target code).
using BtlEnemySkillImpactPair = BtlScriptTriple<int32_t, int32_t, int32_t>;
// The aura start of types 28 and 29: (enemy slot, type, target code).
using BtlEnemySkillAuraStart = void (*)(int32_t, int32_t, int32_t);

struct BtlEnemySkillActionCase {
    int32_t First, Last;  // the types
    BtlEnemySkillActionPair Builders;
    BtlEnemySkillSelector Own = nullptr;      // instead of the builders
    BtlEnemySkillFlagged Flagged = nullptr;   // instead of the builders, with the flag
};
struct BtlEnemySkillImpactCase {
    int32_t First, Last;
    BtlEnemySkillImpactPair Builders;
    BtlEnemySkillAuraStart Aura = nullptr;  // 28, 29: starts the enemy's lasting aura, links nothing
};

extern const BtlEnemySkillActionCase BtlEnemySkillActionCases[kBtlEnemySkillActionCases];
extern const BtlEnemySkillImpactCase BtlEnemySkillImpactCases[kBtlEnemySkillImpactCases];
// The case of a type; null for a type without one.
const BtlEnemySkillActionCase* BtlFindEnemySkillActionCase(int32_t type);
const BtlEnemySkillImpactCase* BtlFindEnemySkillImpactCase(int32_t type);

// ---- The casting groups -----------------------------------------------------------------------

// One effect-animation load of a casting list: op 194 (spell, digit, n).
struct BtlSkillLoad {
    int32_t Spell, Digit, Slot;
};
// A colour of a ray burst: r and b 5-bit values, g an 8-bit value.
struct BtlSkillColour {
    int32_t R, G, B;
};
// A casting group (types First to First + 3): its loads (Loads of them, the
// digits of types 17-20's second and third loads by strength), the casting
// pose P1 and the pose after it P0, the tint request, the bursts' colour and
// the element of its result row.
struct BtlSkillCastingGroup {
    int32_t First;
    BtlSkillLoad Loads[3];
    int32_t LoadCount;
    int32_t CastPose, AfterPose;
    int32_t Tint;
    BtlSkillColour Colour;
    int32_t Element;
};
constexpr int kBtlSkillCastingGroups = 5;
extern const BtlSkillCastingGroup BtlSkillCastingGroups[kBtlSkillCastingGroups];
// Types 17-20: the digits (a, b) of loads 2 and 3 by strength 0-3.
extern const int32_t BtlSkillConfusionDigits[4][2];

// ---- Actor builders (enemy, type, target code, cursor) -------------------------------------------
// Each collects its list whole and places it at *cursor of the enemy's buffer
// (from row 0 when it would pass row 255 there); the cursor ends on its op 15.

void BtlEnemySkillAct0Full(int32_t e, int32_t type, int32_t code, int32_t* cursor);
// The short group lists: 207 (type, E); 131 (type, code); 2; 2; 36; 78 per
// entry; 12; 15. E 5 (types 0, 5-8), 0 (1-4, 30-34), 1 (9-12, 23), 2 (13-16),
// 3 (17-20).
void BtlEnemySkillAct0Short(int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillActionShort(int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillAct9to12Short(int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillAct13to16Short(int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillAct17to20Short(int32_t e, int32_t type, int32_t code, int32_t* cursor);
// The casting lists of types 1-20 (one writer over BtlSkillCastingGroups).
void BtlEnemySkillActCasting(int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillAct21Full(int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillAct21Short(int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillAct23Full(int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillAct28Full(int32_t e, int32_t type, int32_t code, int32_t* cursor);  // 28 and 29
void BtlEnemySkillAct28Short(int32_t e, int32_t type, int32_t code, int32_t* cursor);
// Types 30-34: the step to the column and the strike (30) or the strike with
// the shout (31-34). A code that names no column or enemy slot writes the
// short list instead.
void BtlEnemySkillAct30Full(int32_t e, int32_t type, int32_t code, int32_t* cursor);

// The selectors of the strikes (types 22, 24-27); their builders are in
// battle/effects/items/skill_strikes.h.
void BtlEnemySkillActSel22(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag);
void BtlEnemySkillActSel24(int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillActSel25(int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillActSel26(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag);
void BtlEnemySkillActSel27(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag);

// ---- Pieces of every actor list -----------------------------------------------------------------

// Op 78 (i) per entry of the enemy's list up to its first -1.
void BtlEnemySkillReleases(const BtlRowSink& sink, int32_t e);
// Op 12; op 15 parked under the cursor.
void BtlEnemySkillEnd(const BtlRowSink& sink);
// A list collected whole and placed at *cursor of the enemy's buffer (from
// row 0 when it would pass row 255 there); a bad enemy slot: nothing
// (diagnostic).
template <class Write>
void BtlEnemySkillList(int32_t e, int32_t* cursor, Write&& write) {
    if (!BtlCheckEnemySlot(e, "enemy skill list")) return;
    BtlWriteCastingScript(BtlEnemyCaster(e), cursor, write);
}

// A sequence of the enemy's third file (MSA slot 26 + 7e) by monster id:
// the rows name the monsters with a sequence of their own, every other
// monster plays the default.
struct BtlMonsterSeqRow {
    int32_t Monster, Seq;
};
struct BtlMonsterSeqTable {
    std::span<const BtlMonsterSeqRow> Rows;
    int32_t Default;
};
int32_t BtlMonsterSeq(const BtlMonsterSeqTable& table, int32_t monster);

// Type 21's pose sequence by monster id.
extern const BtlMonsterSeqTable BtlEnemySkillReadySeqs;
int32_t BtlEnemySkillReadySeq(int32_t monster);

// ---- Impact builders (enemy, type, target code) --------------------------------------------------
// Each takes a one-shot effect object, links it both ways with the enemy
// (the enemy's LinkObj its number, its LinkObj the enemy's battle object 4 +
// e) and writes its list from row 0: a full head (sounds and visuals) or the
// short rows, then the damage tail over the enemy's target list (entries of
// -1 skipped), then 17 and 15. No free one-shot object: nothing is built,
// the enemy's LinkObj becomes -1 (its op 36 goes on), with a diagnostic.

void BtlEnemySkillImpactFull(int32_t e, int32_t type, int32_t code);
void BtlEnemySkillImpactShort(int32_t e, int32_t type, int32_t code);

// The heads of types 13-20 at *cursor of impact object s, leaving the
// cursor on the next free row (19 and 20 share one).
void BtlEnemySkillImpactHead13(int32_t s, int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillImpactHead14(int32_t s, int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillImpactHead15(int32_t s, int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillImpactHead16(int32_t s, int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillImpactHead17(int32_t s, int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillImpactHead18(int32_t s, int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillImpactHead19to20(int32_t s, int32_t e, int32_t type, int32_t code, int32_t* cursor);

// The per-type constants of the impact lists.
enum class BtlSkillHitForm : uint8_t {
    A,         // a nullified member: no number, marker 5; else number, reaction, gauge, spark
    B,         // a nullified member shows 0, the rest follows
    BUnasked,  // form B without asking
};
struct BtlSkillImpactConsts {
    int32_t First, Last;
    int32_t Element;
    BtlSkillHitForm Form;
    int32_t Spark;           // op 120 kind in the tail; -1: none there
    int32_t Condition;       // op 157; -1 none
    int32_t LastCondition;   // the condition of type Last (16: severe poison)
    int32_t ConditionRate;   // 0: whenever inflictable; else a roll below rate x (strength + 1)
    int32_t StatusSet;       // op 161 (t, entry, strength, 999); -1 none
    int32_t StatusEnd;       // op 162 (t, entry)
    bool Thaw;               // a frozen member thawed
    int32_t MemberSeq[4];    // full forms of 0, 5-8: a sprite at each member, by strength; -1 none
};
constexpr int kBtlSkillImpactConsts = 9;
extern const BtlSkillImpactConsts BtlSkillImpactConstTable[kBtlSkillImpactConsts];
const BtlSkillImpactConsts* BtlFindSkillImpactConsts(int32_t type);

// The damage of types 31-34 on party slot t: BtlEnemySpecialDamage (e, t, 0,
// 60) scaled by BtlEnemyElementRateEx (e, 0, t, &d, 1).
int32_t BtlEnemySkillStrikeDamage(int32_t e, int32_t t);
