// The battle actions in their least form, until they come: a generic effect
// does nothing.
#include "battle/battle_actions.h"

void BtlGenericEffect(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

