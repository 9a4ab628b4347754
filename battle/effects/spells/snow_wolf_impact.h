// The snow-wolf summon's impact (spell 5, every enemy; a party caster only).
// The wolf stands at a fixed point of the field, holding its first
// sequence, while the blizzard blows on the object's own channel: for 120
// frames ice chunks fall near the enemy positions, snow swirls rise around
// the field's middle and snowflakes cross the screen. Then the wolf strikes
// (its sequence 2), every listed target shows the ice spark, and 27 frames
// later, as the sparks' sound plays and the blizzard fades, every target
// takes its amount.
#pragma once

#include <cstdint>

#include "battle/effects/spells/spell_dispatch.h"

// (caster party slot, spell, target code (not read)).
void BtlSpellImpactFull5(int32_t row, int32_t spell, int32_t code);
// The ice pillars' short list (BtlSpellImpactShort4).
void BtlSpellImpactShort5(int32_t row, int32_t spell, int32_t code);

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector5{BtlSpellImpactFull5, BtlSpellImpactShort5};
