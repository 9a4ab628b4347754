// The wind-spirit summon's impact (spell 8, every enemy; a party caster
// only). The spirit, drawn added to the picture, fades in at a fixed point
// of the field while it rises; two wind sprites circle the field from
// opposite sides, whirlwinds gather around it one after the other and fly
// off together into the enemy positions; the spirit fades out rising, and
// from level 1 on a cut strikes every enemy position of the layout (whether
// an enemy stands there or not) before every listed target takes its
// amount with the wind spark.
#pragma once

#include <cstdint>

#include "battle/effects/spells/spell_dispatch.h"

// (caster party slot, spell, target code (not read)).
void BtlSpellImpactFull8(int32_t row, int32_t spell, int32_t code);
// The wind cuts' short list (BtlSpellImpactShort7).
void BtlSpellImpactShort8(int32_t row, int32_t spell, int32_t code);

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector8{BtlSpellImpactFull8, BtlSpellImpactShort8};
