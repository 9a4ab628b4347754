// The spell effects in their least form, until they come: a caster's list is
// the pass rows; an impact writes nothing.
#include "battle/actions/battle_actions.h"
#include "battle/effects/spell_effects.h"

void BtlSpellAction(int32_t slot, int32_t, int32_t, int32_t* cursor) { BtlWritePassRows(BtlPartyObject(slot), cursor); }
void BtlEnemySpellAction(int32_t e, int32_t, int32_t, int32_t, int32_t* cursor) {
    BtlWritePassRows(BtlEnemyObject(e), cursor);
}
void BtlSpellImpact(int32_t, int32_t, int32_t) {}
void BtlEnemySpellImpact(int32_t, int32_t, int32_t, int32_t) {}
