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

// Enemy slot 0-5 strikes party slot 0-3; inFront 1 when `slot` shields the
// member the enemy chose (in its target-list entry 1): the blow is halved.
// A slot out of range writes nothing (diagnostic).
void BtlEnemyAttackFull(int32_t enemy, int32_t slot, int32_t* cursor, int32_t inFront);
void BtlEnemyAttackShort(int32_t enemy, int32_t slot, int32_t* cursor, int32_t inFront);
void BtlEnemyAttack2Full(int32_t enemy, int32_t slot, int32_t* cursor);
void BtlEnemyAttack2Short(int32_t enemy, int32_t slot, int32_t* cursor);
