// The demon summon's impact (spell 15, every enemy; a party caster only).
// The demon appears between the two sides, draws a soul out of every enemy
// slot that holds a monster and dark motes into itself, in passes (one more
// pass, and shorter ones, by level) with its drain sound looping, then the
// targets of the caster's list are struck, the demon leaves and its sound
// fades; only when its leaving has ended does the caster go on.
#pragma once

#include <cstdint>

#include "battle/actions/action_rows.h"
#include "battle/effects/spells/spell_dispatch.h"

// Where the demon appears: halfway between enemy slot 1's spot and party
// position 1 (integer halves), at height 0.
BtlPoint BtlDemonPlace();

// (caster party slot, spell, target code (not read)).
void BtlSpellImpactFull15(int32_t row, int32_t spell, int32_t code);
// The hits alone, then op 17, op 15.
void BtlSpellImpactShort15(int32_t row, int32_t spell, int32_t code);

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector15{BtlSpellImpactFull15, BtlSpellImpactShort15};
