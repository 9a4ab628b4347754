// The technique effects in their least form, until they come: the shout and
// the cover dashes do nothing. (The dispatchers are in
// battle/effects/techniques/technique_dispatch.cpp.)
#include "battle/effects/technique_effects.h"

void BtlPreAttackShout(int32_t, int32_t*) {}
void BtlCoverRushToAlly(int32_t, int32_t) {}
void BtlCoverRushToEnemy(int32_t) {}
void BtlCoveredStepAside(int32_t) {}
void BtlCoveredStepAsideFor(int32_t, int32_t) {}
