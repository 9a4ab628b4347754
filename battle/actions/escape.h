// The escape lists: the members walking (escape kind 1) or running (kind 2)
// off the field to the lower right, the failed forms that turn back halfway,
// and the enemies' chase after a failure. They have no short forms. The
// starters (BtlStartEscapeWalk ... BtlEnemyEscapeFailed2) and the op-249
// walk-off (BtlEscapeWalkScriptAt) are declared in battle/actions/battle_actions.h.
//
// Every move here is a whole-pixel step, so a member comes back exactly to
// its place without a placing row. A member takes part when its slot holds a
// character that is not knocked out; an enemy when its slot holds a monster.
#pragma once

#include <cstdint>

#include "battle/battle_record.h"

// Party slot k's whole list from row 0 (nothing for a slot out of range).
void BtlEscapeWalkScript(int32_t k);
void BtlEscapeRunScript(int32_t k);
void BtlEscapeFailScript(int32_t k);
void BtlEscapeFailRunScript(int32_t k);
// Enemy slot e's chase from row 0: it waits 32 (kind 1) or 16 (kind 2)
// frames, runs to its fixed point of the party's formation and back.
void BtlEnemyChaseScript(int32_t e);
void BtlEnemyChaseScript2(int32_t e);
// Where enemy slot e runs: the party position 3, 4, 5, 0, 1, 2 (for e = 0-5)
// minus (40, 20).
BtlPoint BtlEnemyChasePoint(int32_t e);
