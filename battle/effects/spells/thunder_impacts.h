// The impacts of the thunder attack spells: the thunder ball (spell 9, one
// target, with its paralysis roll) and the row strike (spell 10), for party
// and enemy casters, and the thunder dragon (spell 11, a party caster's
// summon over all enemies), with the family's dispatch rows.
//
// The thunder ball flies from the caster's effect origin to its target (the
// projectile of impact_pieces.h), sinks and bursts there (sequence 4) and
// deals its amount (var 7 whatever the target); the paralysis roll is drawn
// after the hit rows. The row strike's object shows no sprite of its own: it
// spawns one-shot lightning strikes of the caster's first effect animation
// along the row (levels 0-2: nine strikes walking the row; level 3: two lines
// of strikes meeting in the middle), then each target of the caster's list
// takes its amount (var 7 + t). The dragon rises over the field with two ray
// bursts and sweeps both enemy rows with two lines of strikes of the caster's
// second effect animation; the lines depend only on the enemy layout.
//
// Every thunder hit carries digit set 3, op 89 flag 3 and spark 9; thunder is
// never nullified.
#pragma once

#include <cstdint>

#include "battle/effects/spells/spell_dispatch.h"

// The thunder ball: (caster party slot, spell, target enemy slot); (caster
// enemy slot, spell, target party slot, level).
void BtlSpellImpactFull9(int32_t row, int32_t spell, int32_t target);
void BtlSpellImpactShort9(int32_t row, int32_t spell, int32_t target);
void BtlEnemySpellImpactFull9(int32_t enemy, int32_t spell, int32_t target, int32_t level);
void BtlEnemySpellImpactShort9(int32_t enemy, int32_t spell, int32_t target, int32_t level);

// The row strike: target code 7 the front row, any other the back row. The
// full forms take the effect object and call the level script of the level
// (levels 0-2 share one), which links the object with the caster and writes
// the strikes at the cursor (leaving it on the next free row); the full form
// then appends the targets' rows. The short forms write only the targets'
// rows; BtlSpellImpactShort10 is also the dragon's short form.
void BtlSpellImpactFull10(int32_t row, int32_t spell, int32_t code);
void BtlSpellImpactLevel10_0(int32_t row, int32_t spell, int32_t code, int32_t effect, int32_t* cursor);
void BtlSpellImpactLevel10_3(int32_t row, int32_t spell, int32_t code, int32_t effect, int32_t* cursor);
void BtlSpellImpactShort10(int32_t row, int32_t spell, int32_t code);
void BtlEnemySpellImpactFull10(int32_t enemy, int32_t spell, int32_t code, int32_t level);
void BtlEnemySpellImpactLevel10_0(int32_t enemy, int32_t spell, int32_t code, int32_t level, int32_t effect,
                                  int32_t* cursor);
void BtlEnemySpellImpactLevel10_3(int32_t enemy, int32_t spell, int32_t code, int32_t level, int32_t effect,
                                  int32_t* cursor);
void BtlEnemySpellImpactShort10(int32_t enemy, int32_t spell, int32_t code, int32_t level);

// The thunder dragon (the target code is not read).
void BtlSpellImpactFull11(int32_t row, int32_t spell, int32_t code);
void BtlSpellImpactShort11(int32_t row, int32_t spell, int32_t code);

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector9{BtlSpellImpactFull9, BtlSpellImpactShort9};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector10{BtlSpellImpactFull10, BtlSpellImpactShort10};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector11{BtlSpellImpactFull11, BtlSpellImpactShort11};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector9{BtlEnemySpellImpactFull9,
                                                                        BtlEnemySpellImpactShort9};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector10{BtlEnemySpellImpactFull10,
                                                                         BtlEnemySpellImpactShort10};

// The family's dispatch rows: party impacts 9-11, enemy impacts 9 and 10.
BtlSpellFamily BtlThunderImpactFamily();
