// The item and enemy-skill effects as the battle flow sees them: the users'
// own lists the turn executor has written and the impact lists of op 131
// (an enemy skill) and op 132 (an item).
//
// The items' dispatchers and builders are in battle/effects/items/
// (item_dispatch.h): an item without a case writes the pass rows
// (battle/actions/battle_actions.h) and an impact without one builds nothing
// and lets its user go on. The enemy skills' dispatchers and builders are
// there too (skill_dispatch.h), the strikes of types 22 and 24-27 in
// skill_strikes.h.
#pragma once

#include <cstdint>

// A member's list for an item in party slot `slot` at *cursor.
void BtlItemAction(int32_t slot, int32_t item, int32_t code, int32_t* cursor);
// An enemy's list for its skill `kind` in enemy slot `e` at *cursor; inFront
// 1 when `target` stands in front of the member the enemy aimed at.
void BtlEnemySkillAction(int32_t e, int32_t kind, int32_t target, int32_t* cursor, int32_t inFront);
// The impact of an enemy skill / an item used by the running object `index`.
void BtlEnemySkillImpact(int32_t index, int32_t kind, int32_t target);
void BtlItemImpact(int32_t index, int32_t item, int32_t code);
