// The spell effects as the battle flow sees them: the casters' own lists,
// which the turn executor has written, and the impact lists, which op 128
// (a member's spell) and op 129 (a monster's spell) have written into a new
// effect object linked with the caster.
//
// The dispatchers (battle/effects/spells/spell_dispatch.h) find each spell's
// builders in the dispatch tables of its family in battle/effects/spells/;
// a casting without a case is the pass rows (battle/actions/battle_actions.h),
// an impact without one writes nothing and lets the caster go on.
#pragma once

#include <cstdint>

// A member's casting list in party slot `slot` at *cursor; `code` is the
// entered target code.
void BtlSpellAction(int32_t slot, int32_t spell, int32_t code, int32_t* cursor);
// A monster's casting list in enemy slot `e` at *cursor.
void BtlEnemySpellAction(int32_t e, int32_t spell, int32_t level, int32_t code, int32_t* cursor);
// The impact of a member's / monster's spell cast by the running object
// `index`, reading the amounts the caster's amount command left.
void BtlSpellImpact(int32_t index, int32_t spell, int32_t code);
void BtlEnemySpellImpact(int32_t index, int32_t spell, int32_t code, int32_t a3);
