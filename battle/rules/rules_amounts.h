// The amounts of the enemies' spells and skills, per target, before the
// element rules scale them; and the heal the enemy AI expects of a heal
// spell. Monsters have no spell proficiency: a spell's amount depends only on
// the spell and on the level the enemy AI chose (the caster's battler record,
// SpellLevel; a level outside 0-3 counts as 0), a skill's on its type.
//
// `targets` is a target list ended by -1 (party slots for spells and skills
// on the party, enemy slots for heals), read up to its -1 and at most
// kBtlAmountTargets entries; `amounts` receives one amount per entry in list
// order (single-target spells only the first). Each random term takes one
// draw (rand() % n + b) for each entry it writes, and an empty list draws
// nothing. The preview flag the amount commands pass is accepted and not read.
// An enemy slot outside 0-5 writes nothing and pays nothing (diagnostic).
#pragma once

#include <cstdint>

constexpr int kBtlAmountTargets = 8;

// Spells 0, 3, 6, 9 (one target), 1, 4, 7, 10 (each), 12 and 14 (one): the
// drawn amount / 2, at least 1. Heals 18 (one), 19 (each): as drawn. 20 (one
// enemy slot): that enemy's MaxHp - Hp (not below 0). 41 (one): as drawn. Any
// other spell: no amount. Then the caster's Mp -= GetSpellMpCost(spell), for
// every spell and without a lower bound.
void BtlEnemySpellAmounts(int32_t e, int32_t spell, const int32_t* targets, int32_t* amounts, int32_t preview);
// Skill types 0-20, 23 and 30 draw one amount per target; the others write
// none (their builders decide their outcome). Then SkillsLeft -= 1, for
// every type.
void BtlEnemyActionAmounts(int32_t e, int32_t skill, const int32_t* targets, int32_t* amounts, int32_t preview);
// The heal the enemy AI plans with, no draw: spells 18 (first target) and 19
// (each) 30 / 60 / 100 / 175 by level 0-3; 20 the target enemy's MaxHp - Hp
// (not below 0); other spells nothing. Changes nothing else.
void BtlEnemyHealEstimate(int32_t e, int32_t spell, const int32_t* targets, int32_t* amounts);
