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

#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/spell_dispatch.h"
#include "battle/effects/spells/spell_scripts.h"

// The forms, each for both sides (caster, spell, target or row code, the
// enemy's level argument), and the level script of the row strike.
void BtlThunderBallFull(BtlSpellCaster caster, int32_t spell, int32_t target, int32_t level);
void BtlThunderBallShort(BtlSpellCaster caster, int32_t spell, int32_t target, int32_t level);
void BtlThunderStrikeFull(BtlSpellCaster caster, int32_t spell, int32_t code, int32_t level);
void BtlThunderStrikeShort(BtlSpellCaster caster, int32_t spell, int32_t code, int32_t level);
void BtlThunderStrikeLevel(BtlSpellCaster caster, int32_t code, int32_t level, int32_t s, int32_t* cursor);

// The thunder ball: (caster party slot, spell, target enemy slot); (caster
// enemy slot, spell, target party slot, level).
inline constexpr auto BtlSpellImpactFull9 = &BtlPartyImpact<BtlThunderBallFull>;
inline constexpr auto BtlSpellImpactShort9 = &BtlPartyImpact<BtlThunderBallShort>;
inline constexpr auto BtlEnemySpellImpactFull9 = &BtlEnemyImpact<BtlThunderBallFull>;
inline constexpr auto BtlEnemySpellImpactShort9 = &BtlEnemyImpact<BtlThunderBallShort>;

// The row strike: target code 7 the front row, any other the back row. The
// full forms take the effect object and call the level script of the level
// (levels 0-2 share one), which links the object with the caster and writes
// the strikes at the cursor (leaving it on the next free row); the full form
// then appends the targets' rows. The short forms write only the targets'
// rows; BtlSpellImpactShort10 is also the dragon's short form. Level
// scripts: (row, spell, code, effect slot, cursor); the enemy's (enemy,
// spell, code, level, effect slot, cursor).
inline constexpr auto BtlSpellImpactFull10 = &BtlPartyImpact<BtlThunderStrikeFull>;
inline constexpr auto BtlSpellImpactLevel10_0 = &BtlPartyRowLevel<BtlThunderStrikeLevel, 0>;
inline constexpr auto BtlSpellImpactLevel10_3 = &BtlPartyRowLevel<BtlThunderStrikeLevel, 3>;
inline constexpr auto BtlSpellImpactShort10 = &BtlPartyImpact<BtlThunderStrikeShort>;
inline constexpr auto BtlEnemySpellImpactFull10 = &BtlEnemyImpact<BtlThunderStrikeFull>;
inline constexpr auto BtlEnemySpellImpactLevel10_0 = &BtlEnemyRowLevel<BtlThunderStrikeLevel, 0>;
inline constexpr auto BtlEnemySpellImpactLevel10_3 = &BtlEnemyRowLevel<BtlThunderStrikeLevel, 3>;
inline constexpr auto BtlEnemySpellImpactShort10 = &BtlEnemyImpact<BtlThunderStrikeShort>;

// The thunder dragon (the target code is not read).
void BtlSpellImpactFull11(int32_t row, int32_t spell, int32_t code);
inline constexpr auto BtlSpellImpactShort11 = BtlSpellImpactShort10;

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector9{BtlSpellImpactFull9, BtlSpellImpactShort9};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector10{BtlSpellImpactFull10, BtlSpellImpactShort10};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector11{BtlSpellImpactFull11, BtlSpellImpactShort11};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector9{BtlEnemySpellImpactFull9,
                                                                        BtlEnemySpellImpactShort9};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector10{BtlEnemySpellImpactFull10,
                                                                         BtlEnemySpellImpactShort10};

// The family's dispatch rows: party impacts 9-11, enemy impacts 9 and 10.
BtlSpellFamily BtlThunderImpactFamily();
