// The impacts of the seven cures, spells 24-30, which a party member casts on
// one party member: each clears one condition of the target (op 159), the
// poison cure at levels 1-3 severe poison first and then poison. A cure never
// fails and tests nothing about its target; a member lacking the condition
// sees it played in full with nothing changed. The full forms bring the
// caster's effect animation to the target's standing spot as it is when the
// script is built; the short forms are the shared cure shorts of
// battle/effects/shared_shorts.h (spell 24 has its own, for its level).
#pragma once

#include <cstdint>

#include "battle/effects/shared_shorts.h"
#include "battle/effects/spells/spell_dispatch.h"

// (caster party slot, spell, target party slot).
void BtlSpellImpactFull24(int32_t row, int32_t spell, int32_t target);
void BtlSpellImpactFull25(int32_t row, int32_t spell, int32_t target);
void BtlSpellImpactFull26(int32_t row, int32_t spell, int32_t target);
void BtlSpellImpactFull27(int32_t row, int32_t spell, int32_t target);
void BtlSpellImpactFull28(int32_t row, int32_t spell, int32_t target);
void BtlSpellImpactFull29(int32_t row, int32_t spell, int32_t target);
void BtlSpellImpactFull30(int32_t row, int32_t spell, int32_t target);
void BtlSpellImpactShort24(int32_t row, int32_t spell, int32_t target);

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector24{BtlSpellImpactFull24, BtlSpellImpactShort24};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector25{BtlSpellImpactFull25, BtlCureParalysisImpactShort};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector26{BtlSpellImpactFull26, BtlWakeImpactShort};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector27{BtlSpellImpactFull27, BtlCureConfusionImpactShort};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector28{BtlSpellImpactFull28, BtlCureBurnImpactShort};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector29{BtlSpellImpactFull29, BtlThawImpactShort};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector30{BtlSpellImpactFull30, BtlCureCurseImpactShort};

// The family's dispatch rows: party impacts 24-30.
BtlSpellFamily BtlCureImpactFamily();
