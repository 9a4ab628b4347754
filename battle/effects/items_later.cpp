// The item and enemy-skill effects in their least form, until they come: a
// user's list is the pass rows; an impact writes nothing.
#include "battle/actions/battle_actions.h"
#include "battle/effects/item_effects.h"

void BtlItemAction(int32_t slot, int32_t, int32_t, int32_t* cursor) { BtlWritePassRows(BtlPartyObject(slot), cursor); }
void BtlEnemySkillAction(int32_t e, int32_t, int32_t, int32_t* cursor, int32_t) {
    BtlWritePassRows(BtlEnemyObject(e), cursor);
}
void BtlEnemySkillImpact(int32_t, int32_t, int32_t) {}
void BtlItemImpact(int32_t, int32_t, int32_t) {}
