// The technique effects in their least form, until they come: a technique's
// list is the pass rows; the shout, the impact, the cover dashes and the end
// of the auras do nothing.
#include "battle/actions/battle_actions.h"
#include "battle/effects/technique_effects.h"

void BtlTechniqueAction(int32_t slot, int32_t, int32_t, int32_t* cursor, int32_t) {
    BtlWritePassRows(BtlPartyObject(slot), cursor);
}
void BtlPreAttackShout(int32_t, int32_t*) {}
void BtlTecImpact(int32_t, int32_t, int32_t) {}
void BtlCoverRushToAlly(int32_t, int32_t) {}
void BtlCoverRushToEnemy(int32_t) {}
void BtlCoveredStepAside(int32_t) {}
void BtlCoveredStepAsideFor(int32_t, int32_t) {}
void BtlStopAura(int32_t) {}
void BtlStopGatherAura(int32_t) {}
void BtlStopDivineEyeAura(int32_t) {}
void BtlStopEnemyAuraA(int32_t) {}
void BtlStopEnemyAuraB(int32_t) {}
