// The phoenix summon's impact (spell 2, every enemy; a party caster only).
// The bird rises out of the bottom of the screen while the battle shows its
// wide-view event with the bird as its subject, re-enters far to the upper
// right of the enemies, crosses the field toward the lower left with a
// trail of flames, drops its explosions (by level) on the way, and only when
// the event is over strikes every target of the caster's list. Its own
// looping sound fades out during the rise, comes back at the loudest volume
// the setting allows, and pans from right to left across the flight.
#pragma once

#include <cstdint>

#include "battle/actions/action_rows.h"
#include "battle/effects/spells/spell_dispatch.h"

// Where a party caster's summon starts, from its sprite, by character id
// 0-11 (x, y, height in pixels).
extern const BtlOrigin BtlSummonOriginOffsets[12];
// The character's row (row 0 for a character outside 0-11).
const BtlOrigin& BtlSummonOrigin(int32_t character);

// (caster party slot, spell, target code (not read)).
void BtlSpellImpactFull2(int32_t row, int32_t spell, int32_t code);
// The fire pillar's short list (BtlSpellImpactShort1).
void BtlSpellImpactShort2(int32_t row, int32_t spell, int32_t code);

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector2{BtlSpellImpactFull2, BtlSpellImpactShort2};
