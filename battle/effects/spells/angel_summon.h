// The angel summon's impact (spell 13, every enemy; a party caster only).
// The angel starts high over the middle of the field and descends through a
// bright tint while the whole scene is drawn lower and lower and then comes
// back; it hovers with its own looping sound, slows, rises, spreads rising
// light spirals (more by level) and leaves upward while the view pans down
// and back. The object then stands at (0, 0, 0) and raises a column of light
// (and, from level 1, light bursts) on each of the six enemy spots, whether
// or not an enemy stands there; only then is every target of the caster's
// list struck. The tint requests it moves and the view come back to where
// they were.
#pragma once

#include <cstdint>

#include "battle/effects/spells/spell_dispatch.h"

// Where the angel starts: over the field's middle, high up.
inline constexpr int32_t kBtlAngelX = 320, kBtlAngelY = 480, kBtlAngelZ = 624;

// (caster party slot, spell, target code (not read)).
void BtlSpellImpactFull13(int32_t row, int32_t spell, int32_t code);
// The hits alone, then op 17, op 15.
void BtlSpellImpactShort13(int32_t row, int32_t spell, int32_t code);

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector13{BtlSpellImpactFull13, BtlSpellImpactShort13};
