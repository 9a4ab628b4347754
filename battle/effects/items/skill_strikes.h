// The enemies' physical skills: the dash strike (type 22), the column
// strikes (24, 25) and the repeated strikes (26, 27). Like the enemy's
// normal attack (battle/actions/enemy_attack.h), whose pieces they share,
// they decide every hit roll, damage and reaction while the list is built
// and write them as constants; no impact list follows.
//
// Types 22, 26 and 27 dash to one member (a party slot as the target code;
// the flag 1 when it shields the member the enemy chose, list entry 1),
// strike, wait beside it in the 11-row reaction hole and walk home; their
// lists end with op 11 and op 0, the cursor on the op 0. Types 24 and 25 leap
// before a column (codes 10-12), charge through it striking the front member
// and, unless it stops the charge, the back one, and walk home; their lists
// end with op 12 and op 15, the cursor on the op 15.
//
// A code that names no member (22, 26, 27: outside 0-3) or no column (24,
// 25: outside 10-12) writes the enemy's pass rows (no use of its specials is
// taken), with a diagnostic.
#pragma once

#include <cstdint>
#include <span>

#include "battle/effects/effect_rows.h"
#include "battle/effects/items/skill_dispatch.h"

// ---- Strike sequences in the enemy's third file --------------------------------------------------

extern const BtlMonsterSeqTable BtlDashStrikeSeqs;      // type 22
extern const BtlMonsterSeqTable BtlRepeatedStrikeSeqs;  // type 26
// The monster whose repeated strikes are fire (element 0); every other
// monster's have no element (7).
constexpr int32_t kBtlFireStrikerMonster = 62;

// ---- Column strikes (24, 25) -----------------------------------------------------------------------

struct BtlColumnStrikeType {
    int32_t Type;
    int32_t Element;      // hit roll, damage rate, nullification, gauge reaction
    int32_t Strength;     // damage, per cent
    int32_t UseElement;   // op 208 argument 2
    int32_t OpeningPose;  // op 31 in the third file
    const char* LeapSound;  // at the top of the leap; null none
    int32_t DashSeq;      // op 26 in the third file
    bool Trail;           // the fading image on every dash step
    int32_t Digits;       // op 144 argument 2
    int32_t Spark, CritSpark;
    int32_t HomePose;     // op 31 in the third file for the walk home
};
constexpr int kBtlColumnStrikeTypes = 2;
extern const BtlColumnStrikeType BtlColumnStrikeTypes[kBtlColumnStrikeTypes];

void BtlEnemySkillAct24Full(int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillAct24Short(int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillAct25Full(int32_t e, int32_t type, int32_t code, int32_t* cursor);
void BtlEnemySkillAct25Short(int32_t e, int32_t type, int32_t code, int32_t* cursor);

// ---- Dash strike (22) ------------------------------------------------------------------------------

void BtlEnemySkillAct22Full(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag);
void BtlEnemySkillAct22Short(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag);

// ---- Repeated strikes (26, 27) ---------------------------------------------------------------------

struct BtlRepeatedStrikeType {
    int32_t Type;
    bool OneRoll;           // one hit roll and damage for all blows (26), else one per blow (27)
    int32_t Strength;       // damage, per cent
    int32_t AsideFrames;    // op 76 argument 2: the whole wait (26) ...
    int32_t AsidePerBlow;   // ... or this many frames per blow (27)
    int32_t Digits, FireDigits;          // op 140 argument 2 of the last blow; Fire*: element 0
    int32_t Spark, CritSpark, FireSpark, FireCritSpark;
};
constexpr int kBtlRepeatedStrikeTypes = 2;
extern const BtlRepeatedStrikeType BtlRepeatedStrikeTypes[kBtlRepeatedStrikeTypes];

// How a blow of the repeated strikes is taken.
enum class BtlStrikeOutcome : uint8_t { Miss, Stopped, StoppedGuarding, Nullified, Warded, Landed, Critical };
constexpr int kBtlStrikeOutcomes = 7;
// The rows of a blow by outcome: type 26's shown blows and its last, type
// 27's shown blows and its last. Two marker rows stand for rows decided by
// the build: kBtlThawRowsMark the thaw rows (when the blows are fire and the
// member was frozen), kBtlCriticalMark the critical number or, on a frozen
// member, its shatter.
enum BtlStrikeCell : int { kBtlShown26, kBtlLast26, kBtlShown27, kBtlLast27, kBtlStrikeCells };
constexpr int32_t kBtlThawRowsMark = -1, kBtlCriticalMark = -2;
struct BtlStrikeOutcomeRows {
    BtlStrikeOutcome Outcome;
    std::span<const BtlRowTemplate> Cells[kBtlStrikeCells];
};
// The parameters the rows name.
enum BtlStrikeParam : int32_t { kBtlStrikeSlot, kBtlStrikeDamage, kBtlStrikeDigits, kBtlStrikeElement,
                                kBtlStrikeSpark, kBtlStrikeCritSpark };
extern const BtlStrikeOutcomeRows BtlStrikeOutcomeTable[kBtlStrikeOutcomes];

void BtlEnemySkillAct26Full(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag);
void BtlEnemySkillAct26Short(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag);
void BtlEnemySkillAct27Full(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag);
void BtlEnemySkillAct27Short(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag);
