// The impacts of the HP-restoring spells: the heal and the full heal (spells
// 18 and 20, one target), the heal of all (19), grace (21) and the revives
// (22 and 23), for party casters and, for 18-20, enemy casters; and the
// family's dispatch rows.
//
// The impacts show and apply the amounts the casting script's result op left
// in the caster's var 7 (one target) or var 7 + t (each listed target t): the
// heal numbers rise in digit set 8 and the interpreter's gain ops leave a
// knocked-out member (op 147), an enemy at HP 0 (op 148) or a member who is
// not knocked out (op 152, the revive) unchanged. The heal of all and grace
// spawn one generic effect of kind 3 (kind 50 for an enemy's ally) per
// target, which lands its heal when its own animation ends; the main object
// unlinks 48 frames after spawning them. Grace also clears conditions 0-9 of
// each living target (op 153) and pans the view, which it leaves at its
// battle-start offset.
//
// The short forms of the party's heal, heal of all and revive are the shared
// shorts of battle/effects/shared_shorts.h.
#pragma once

#include <cstdint>

#include "battle/effects/shared_shorts.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/spell_dispatch.h"

// Spells 18 and 20: (caster party slot, spell, target party slot); (caster
// enemy slot, spell, target enemy slot, level).
void BtlSpellImpactFull18(int32_t row, int32_t spell, int32_t target);
void BtlEnemySpellImpactFull18(int32_t enemy, int32_t spell, int32_t target, int32_t level);
void BtlEnemySpellImpactShort18(int32_t enemy, int32_t spell, int32_t target, int32_t level);
// Spell 19: the caster's target list (party slots, or enemy slots for an
// enemy caster, whose forms leave out allies at HP 0).
void BtlSpellImpactFull19(int32_t row, int32_t spell, int32_t code);
void BtlEnemySpellImpactFull19(int32_t enemy, int32_t spell, int32_t code, int32_t level);
void BtlEnemySpellImpactShort19(int32_t enemy, int32_t spell, int32_t code, int32_t level);
// Grace, spell 21 (party casters only).
void BtlSpellImpactFull21(int32_t row, int32_t spell, int32_t code);
void BtlSpellImpactShort21(int32_t row, int32_t spell, int32_t code);
// Spells 22 and 23, on a knocked-out member.
void BtlSpellImpactFull22(int32_t row, int32_t spell, int32_t target);

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector18{BtlSpellImpactFull18, BtlHealImpactShort};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector19{BtlSpellImpactFull19, BtlHealAllImpactShort};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector21{BtlSpellImpactFull21, BtlSpellImpactShort21};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector22{BtlSpellImpactFull22, BtlReviveImpact};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector18{BtlEnemySpellImpactFull18,
                                                                         BtlEnemySpellImpactShort18};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector19{BtlEnemySpellImpactFull19,
                                                                         BtlEnemySpellImpactShort19};

// The caster's allies in its target list (vars 0-5 up to the first -1):
// party slots for a party caster, enemy slots for an enemy caster; with
// `living`, an enemy ally at HP 0 now is left out.
BtlImpactTargets BtlImpactAllyList(BtlSpellCaster caster, bool living = false);
// True, or false with a diagnostic after which the caster goes on unlinked
// (its op 36 waits for nothing): the target is a slot of the kind `allies`
// names (the caster's own side) or else of its opponents' side.
bool BtlImpactCheckOneTarget(BtlSpellCaster caster, int32_t spell, int32_t t, bool allies);

// The family's dispatch rows: party impacts 18-23, enemy impacts 18-20.
BtlSpellFamily BtlHealImpactFamily();
