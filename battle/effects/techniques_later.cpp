// The technique effects in their least form, until they come: the shout, the
// cover dashes and the end of the auras do nothing. (The dispatchers are in
// battle/effects/techniques/technique_dispatch.cpp.)
#include "battle/effects/technique_effects.h"

void BtlPreAttackShout(int32_t, int32_t*) {}
void BtlCoverRushToAlly(int32_t, int32_t) {}
void BtlCoverRushToEnemy(int32_t) {}
void BtlCoveredStepAside(int32_t) {}
void BtlCoveredStepAsideFor(int32_t, int32_t) {}
void BtlStopAura(int32_t) {}
void BtlStopGatherAura(int32_t) {}
void BtlStopDivineEyeAura(int32_t) {}
void BtlStopEnemyAuraA(int32_t) {}
void BtlStopEnemyAuraB(int32_t) {}
void BtlStartEnemyAuraA(int32_t, int32_t, int32_t) {}
void BtlStartEnemyAuraB(int32_t, int32_t, int32_t) {}
