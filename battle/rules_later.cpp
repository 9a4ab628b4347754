// The amounts, enemy AI, round-end ticks, rewards and drops of the battle
// rules in their least form, until the rules come: the enemy AI enters
// nothing; the amount rules leave the amounts as they are; the ticks, the
// rewards and the drop roll do nothing.
#include "battle/battle_record.h"
#include "battle/battle_rules.h"

void BtlEnemyAi() {}

void BtlGiveRewards() {}
void BtlTickAllConditions() {}
void BtlRollDrop(int32_t) {}
void BtlEnemySpellAmounts(int32_t, int32_t, const int32_t*, int32_t*) {}
void BtlEnemyActionAmounts(int32_t, int32_t, const int32_t*, int32_t*) {}
