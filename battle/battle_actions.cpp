/*
 * Defines BtlFreeEffectAnimes, which the battle frame calls; its body does nothing.
 */
#include "battle/battle_actions.h"

void BtlFreeEffectAnimes() {}
