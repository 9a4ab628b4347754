// The impacts of the light and dark spells: the cross of light (spell 12,
// one target) and the demon mist (spell 14, one target, may curse it), for
// party and enemy casters, and the family's dispatch rows, which also carry
// the two summons (the angel, spell 13, battle/effects/spells/angel_summon.h;
// the demon, spell 15, battle/effects/spells/demon_summon.h).
//
// Both single-target spells are one flight with two sets of parameters: the
// cross flies 16 frames leaving an afterimage each frame, the mist drifts 24
// frames without one; each lands one pixel below its target's spot (the
// enemy caster's mist sinks to height 17 - oz instead), plays its landing
// sound and its level's sequence once, and deals the amount of var 7. The
// mist's curse roll follows its damage; at level 3 a last sound follows it.
// The full forms of the mist show no hit spark, its short forms do.
#pragma once

#include <cstdint>

#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/spell_dispatch.h"
#include "battle/effects/spells/spell_scripts.h"

// The forms, each for both sides (caster, spell, target, the enemy's level
// argument).
void BtlLightCrossFull(BtlSpellCaster caster, int32_t spell, int32_t target, int32_t level);
void BtlLightCrossShort(BtlSpellCaster caster, int32_t spell, int32_t target, int32_t level);
void BtlDemonMistFull(BtlSpellCaster caster, int32_t spell, int32_t target, int32_t level);
void BtlDemonMistShort(BtlSpellCaster caster, int32_t spell, int32_t target, int32_t level);

// The cross of light: (caster party slot, spell, target enemy slot);
// (caster enemy slot, spell, target party slot, level).
inline constexpr auto BtlSpellImpactFull12 = &BtlPartyImpact<BtlLightCrossFull>;
inline constexpr auto BtlSpellImpactShort12 = &BtlPartyImpact<BtlLightCrossShort>;
inline constexpr auto BtlEnemySpellImpactFull12 = &BtlEnemyImpact<BtlLightCrossFull>;
inline constexpr auto BtlEnemySpellImpactShort12 = &BtlEnemyImpact<BtlLightCrossShort>;

// The demon mist, with the same arguments.
inline constexpr auto BtlSpellImpactFull14 = &BtlPartyImpact<BtlDemonMistFull>;
inline constexpr auto BtlSpellImpactShort14 = &BtlPartyImpact<BtlDemonMistShort>;
inline constexpr auto BtlEnemySpellImpactFull14 = &BtlEnemyImpact<BtlDemonMistFull>;
inline constexpr auto BtlEnemySpellImpactShort14 = &BtlEnemyImpact<BtlDemonMistShort>;

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector12{BtlSpellImpactFull12, BtlSpellImpactShort12};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector14{BtlSpellImpactFull14, BtlSpellImpactShort14};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector12{BtlEnemySpellImpactFull12,
                                                                         BtlEnemySpellImpactShort12};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector14{BtlEnemySpellImpactFull14,
                                                                         BtlEnemySpellImpactShort14};

// The hits of a summon on every target of the caster's list, in list order:
// element 4 (light) or 5 (dark), the amount of var 7 + t, the spark.
void BtlSummonHits(const BtlRowSink& sink, BtlSpellCaster caster, int32_t element);
// A summon's short form: the hits of BtlSummonHits, op 17, op 15.
void BtlSummonShort(BtlSpellCaster caster, int32_t spell, int32_t element);

// The family's dispatch rows: party impacts 12-15, enemy impacts 12 and 14.
BtlSpellFamily BtlLightDarkImpactFamily();
