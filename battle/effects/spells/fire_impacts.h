// The impacts of the fire attack spells: the fire ball (spell 0, one target,
// with its burn roll) and the fire pillar (spell 1, a row of targets), for
// party and enemy casters, and the family's dispatch rows (which also carry
// the phoenix summon, spell 2, battle/effects/spells/phoenix_impact.h).
//
// The fire ball flies from the caster's effect origin to its target (the
// projectile of impact_pieces.h) with its looping sound, explodes there and
// deals its amount (var 7); the burn roll follows the damage, then the thaw
// of a frozen target. The fire pillar's object never shows a sprite of its
// own: it walks the row (the row emitter) and spawns one-shot bursts of the
// caster's first effect animation; each target of the caster's list then
// takes its amount (var 7 + t) and is thawed when frozen. A member under the
// fire guard loses no HP and shows marker 5, but its gauge row keeps the
// full amount and its burn roll and thaw are written all the same.
#pragma once

#include <cstdint>

#include "battle/effects/spells/spell_dispatch.h"
#include "battle/effects/spells/spell_scripts.h"

// The fire ball: (caster party slot, spell, target enemy slot); (caster
// enemy slot, spell, target party slot, level).
void BtlSpellImpactFull0(int32_t row, int32_t spell, int32_t target);
void BtlSpellImpactShort0(int32_t row, int32_t spell, int32_t target);
void BtlEnemySpellImpactFull0(int32_t enemy, int32_t spell, int32_t target, int32_t level);
void BtlEnemySpellImpactShort0(int32_t enemy, int32_t spell, int32_t target, int32_t level);

// The fire pillar: target code 7 the front row, any other the back row. The
// full forms take the effect object and call the level script of the
// caster's level, which links the object with the caster and writes the
// row's animation at the cursor (levels 0-2 also place the object at the
// row's start); the full form then appends the targets' rows. The short
// forms write only the targets' rows (BtlSpellImpactShort1 is also the
// phoenix summon's short form).
void BtlSpellImpactFull1(int32_t row, int32_t spell, int32_t code);
void BtlSpellImpactLevel1_0(int32_t row, int32_t spell, int32_t code, int32_t effect, int32_t* cursor);
void BtlSpellImpactLevel1_1(int32_t row, int32_t spell, int32_t code, int32_t effect, int32_t* cursor);
void BtlSpellImpactLevel1_2(int32_t row, int32_t spell, int32_t code, int32_t effect, int32_t* cursor);
void BtlSpellImpactLevel1_3(int32_t row, int32_t spell, int32_t code, int32_t effect, int32_t* cursor);
void BtlSpellImpactShort1(int32_t row, int32_t spell, int32_t code);
void BtlEnemySpellImpactFull1(int32_t enemy, int32_t spell, int32_t code, int32_t level);
void BtlEnemySpellImpactLevel1_0(int32_t enemy, int32_t spell, int32_t code, int32_t level, int32_t effect,
                                 int32_t* cursor);
void BtlEnemySpellImpactLevel1_1(int32_t enemy, int32_t spell, int32_t code, int32_t level, int32_t effect,
                                 int32_t* cursor);
void BtlEnemySpellImpactLevel1_2(int32_t enemy, int32_t spell, int32_t code, int32_t level, int32_t effect,
                                 int32_t* cursor);
void BtlEnemySpellImpactLevel1_3(int32_t enemy, int32_t spell, int32_t code, int32_t level, int32_t effect,
                                 int32_t* cursor);
void BtlEnemySpellImpactShort1(int32_t enemy, int32_t spell, int32_t code, int32_t level);

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector0{BtlSpellImpactFull0, BtlSpellImpactShort0};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector1{BtlSpellImpactFull1, BtlSpellImpactShort1};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector0{BtlEnemySpellImpactFull0,
                                                                        BtlEnemySpellImpactShort0};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector1{BtlEnemySpellImpactFull1,
                                                                        BtlEnemySpellImpactShort1};

// One enemy target of a party caster's fire: op 141, op 98, op 119 (the
// fire spark), then the thaw when it is frozen now (op 171 "WAV\111.wav",
// op 158 t, 8). The phoenix summon writes the same rows.
void BtlFireEnemyTarget(const BtlRowSink& sink, int32_t t, int32_t amount);

// The family's dispatch rows: party impacts 0-2, enemy impacts 0 and 1.
BtlSpellFamily BtlFireImpactFamily();
