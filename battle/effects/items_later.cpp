// The enemy-skill effects in their least form, until they come: an enemy's
// list is the pass rows; an impact writes nothing.
#include "battle/actions/battle_actions.h"
#include "battle/effects/item_effects.h"

void BtlEnemySkillAction(int32_t e, int32_t, int32_t, int32_t* cursor, int32_t) {
    BtlWritePassRows(BtlEnemyObject(e), cursor);
}
void BtlEnemySkillImpact(int32_t, int32_t, int32_t) {}
