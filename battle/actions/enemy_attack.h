// An enemy's normal attack on a party member: one command list in the
// enemy's own buffer, built when the turn executor starts the attack. The hit
// roll, the damage, the member's reaction, the spark and the ailment are
// decided while the list is built; the list plays them out.
//
// Two cases, each with a full and a short form (battle/actions/
// action_rows.h): with approach (walk up to the member, strike, wait beside
// it in an 11-row reaction hole, walk back) and in place (strike a member
// that stands beside the enemy). The selectors BtlEnemyAttack and
// BtlEnemyAttack2 are declared with the other action builders in
// battle/actions/battle_actions.h.
//
// Every list ends with op 11 (action done) and op 0, and leaves the cursor on
// the op 0 row. A list is collected whole and placed with BtlPlaceScript.
#pragma once

#include <cstdint>

#include "battle/actions/action_rows.h"

// The hop before striking a member that shields the one behind it: eight
// one-frame steps in 16.16 that sum to zero.
constexpr int kBtlEnemyHopSteps = 8;
inline constexpr BtlStep BtlEnemyHopTable[kBtlEnemyHopSteps] = {
    {BtlFixed(-16), BtlFixed(-8)}, {BtlFixed(-8), BtlFixed(-4)}, {BtlFixed(-4), BtlFixed(-2)},
    {BtlFixed(-2), BtlFixed(-1)},  {BtlFixed(2), BtlFixed(1)},   {BtlFixed(4), BtlFixed(2)},
    {BtlFixed(8), BtlFixed(4)},    {BtlFixed(16), BtlFixed(8)},
};

// The digit set of the damage number by attack element: 0-5 their own sets,
// 6 (none) and 7 the plain set 7.
constexpr int kBtlDigitSetElements = 8;
inline constexpr int32_t BtlElementDigitSetTable[kBtlDigitSetElements] = {0, 1, 2, 3, 4, 5, 7, 7};
// The table's entry; an element outside 0-7 reads 7.
constexpr int32_t BtlElementDigitSet(int32_t element) {
    return element >= 0 && element < kBtlDigitSetElements ? BtlElementDigitSetTable[element] : 7;
}

// ---- Pieces of every enemy strike that walks up to a member -------------------------------------
// The normal attack and the enemy skills that strike (battle/effects/items/
// skill_strikes.h) write them alike.

// Character 2 takes the blows meant for party slot `slot`: the member's
// status 18 runs and character 2 is in the party and can act (an absent
// character 2 has no slot to hand the blows to).
bool BtlEnemyBlowCovered(int32_t slot);
// The cover rows: the step-in row (`opcode` with `args`: 75 (slot), 76
// (slot, frames aside) or 77 (enemy)); 72; 74 (s2); with `settle` 3 (4).
// Returns s2, character 2's party slot, which every later row concerns.
int32_t BtlEnemyCoverRows(const BtlRowSink& sink, int32_t opcode, BtlArgs args, bool settle);
// The rows of a member that shields the one the enemy chose (list entry 1):
// with `full` the hop (171 "WAV\028.wav", then each step of BtlEnemyHopTable
// and a yield); then 78 (1), unless `slot` is under status 18 and the member
// behind it is character 2, which keeps its mark for its own step in.
void BtlEnemyShieldRows(const BtlRowSink& sink, int32_t enemy, int32_t slot, bool full);

// How party slot `slot` takes a blow of d that hits (a critical is never
// classed), by the first that applies: stopped (status 7 at level 3 and d
// below a tenth of the maximum HP), nullified (its element guard), warded
// (guarding and d below 2), landed.
enum class BtlBlowClass { Stopped, Nullified, Warded, Landed };
BtlBlowClass BtlClassifyEnemyBlow(int32_t slot, int32_t d, int32_t element);
// The member's guard flag (set by the guard command).
bool BtlMemberGuarding(int32_t slot);

// The way up (full forms): 19 (F15); 83 (slot); the standard move from the
// enemy's home to its strike point at `slot` in 12 frames.
void BtlEnemyApproachRows(const BtlRowSink& sink, int32_t enemy, int32_t slot);
// The stay beside the member and the way home: 72; 82 (struck); with `stand`
// 26 (24 + 7e, F14); the 11-row reaction hole; 82 (-1); in full form 19
// (F16), 83 (-1) and the standard move from the strike point at `slot` home;
// 19 (F14); 11; op 0 parked under the cursor.
void BtlEnemyStayAndReturnRows(const BtlRowSink& sink, int32_t enemy, int32_t slot, int32_t struck, bool full,
                               bool stand);

// Enemy slot 0-5 strikes party slot 0-3; inFront 1 when `slot` shields the
// member the enemy chose (in its target-list entry 1): the blow is halved.
// A slot out of range writes nothing (diagnostic).
void BtlEnemyAttackFull(int32_t enemy, int32_t slot, int32_t* cursor, int32_t inFront);
void BtlEnemyAttackShort(int32_t enemy, int32_t slot, int32_t* cursor, int32_t inFront);
void BtlEnemyAttack2Full(int32_t enemy, int32_t slot, int32_t* cursor);
void BtlEnemyAttack2Short(int32_t enemy, int32_t slot, int32_t* cursor);
