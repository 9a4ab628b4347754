// The impacts of the void attack spells, which only party members cast:
// spell 16 (one enemy) and spell 17 (one enemy column, target codes 10-12),
// with the family's dispatch rows.
//
// Spell 16 hums at the caster while its first sequence plays, then moves
// onto the target and bursts there (sequence L + 1, 3 at levels 2 and 3);
// the damage (var 7) follows the burst's waits, and the object unlinks only
// after the burst has ended. Spell 17 takes over the casting script's tint
// (it ends request 6 at its first row and starts request 8, which the
// casting script ends), fires a ray burst from the lane point the caster
// stands on, runs five waves of sparks over the column's targets and then
// strikes each target in list order (var 7 + t) with spark 11.
//
// The void spells test nothing: no nullification, no condition roll, no
// thaw; their damage numbers use digit set 6. The short forms start no
// sprite and move no tint.
#pragma once

#include <cstdint>

#include "battle/effects/spells/spell_dispatch.h"

// (caster party slot, spell, target code): spell 16's target is an enemy
// slot, spell 17's a column code 10-12 (any other code counts as column 0;
// the short form does not read it).
void BtlSpellImpactFull16(int32_t row, int32_t spell, int32_t target);
void BtlSpellImpactShort16(int32_t row, int32_t spell, int32_t target);
void BtlSpellImpactFull17(int32_t row, int32_t spell, int32_t target);
void BtlSpellImpactShort17(int32_t row, int32_t spell, int32_t target);

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector16{BtlSpellImpactFull16, BtlSpellImpactShort16};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector17{BtlSpellImpactFull17, BtlSpellImpactShort17};

// The family's dispatch rows: party impacts 16 and 17.
BtlSpellFamily BtlVoidImpactFamily();
