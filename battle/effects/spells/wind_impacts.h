// The wind impacts of party and enemy casters, and the family's dispatch
// rows (which also carry the wind-spirit summon, spell 8,
// battle/effects/spells/wind_spirit_impact.h).
//
// The wind blade flies from the caster's effect origin to its target (the
// projectile of impact_pieces.h), plays its last sequence there and the hit
// comes at once with the wind spark (whose sound plays at once). The wind
// cuts: at levels 0 and 1 three cuts appear in one frame on the row's three
// slots; at levels 2 and 3 a blade glides along the whole row and cuts at
// each slot 20 frames apart, and at level 3 a second blade comes back the
// other way and crosses it at the middle slot. Every listed target then
// takes its amount (var 7 + t). No wind spell rolls a condition. An enemy
// caster's wind asks the wind guard of every member it strikes, once, while
// the script is built: a guarded member loses no HP, shows marker 5 and only
// its gauge check runs. A party caster's wind asks no enemy anything.
#pragma once

#include <cstdint>

#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/spell_dispatch.h"
#include "battle/effects/spells/spell_scripts.h"

// The forms, each for both sides (caster, spell, target or row code, the
// enemy's level argument), and the level script of the wind cuts.
void BtlWindBladeFull(BtlSpellCaster caster, int32_t spell, int32_t target, int32_t level);
void BtlWindBladeShort(BtlSpellCaster caster, int32_t spell, int32_t target, int32_t level);
void BtlWindCutsFull(BtlSpellCaster caster, int32_t spell, int32_t code, int32_t level);
void BtlWindCutsShort(BtlSpellCaster caster, int32_t spell, int32_t code, int32_t level);
void BtlWindCutsLevel(BtlSpellCaster caster, int32_t code, int32_t level, int32_t s, int32_t* cursor);

// The wind blade: (caster party slot, spell, target enemy slot); (caster
// enemy slot, spell, target party slot, level).
inline constexpr auto BtlSpellImpactFull6 = &BtlPartyImpact<BtlWindBladeFull>;
inline constexpr auto BtlSpellImpactShort6 = &BtlPartyImpact<BtlWindBladeShort>;
inline constexpr auto BtlEnemySpellImpactFull6 = &BtlEnemyImpact<BtlWindBladeFull>;
inline constexpr auto BtlEnemySpellImpactShort6 = &BtlEnemyImpact<BtlWindBladeShort>;

// The wind cuts: target code 7 the front row, any other the back row. The
// full forms take the effect object and call the level script of the
// caster's level, which links the object with the caster, places it (and at
// levels 2 and 3 starts its blade sprite) and writes the cuts at the
// cursor; the full form then appends the targets' rows. The short forms
// write only the targets' rows (BtlSpellImpactShort7 is also the wind
// spirit's short form). Level scripts: (row, spell, code, effect slot,
// cursor); the enemy's (enemy, spell, code, level, effect slot, cursor).
inline constexpr auto BtlSpellImpactFull7 = &BtlPartyImpact<BtlWindCutsFull>;
inline constexpr auto BtlSpellImpactLevel7_0 = &BtlPartyRowLevel<BtlWindCutsLevel, 0>;
inline constexpr auto BtlSpellImpactLevel7_1 = &BtlPartyRowLevel<BtlWindCutsLevel, 1>;
inline constexpr auto BtlSpellImpactLevel7_2 = &BtlPartyRowLevel<BtlWindCutsLevel, 2>;
inline constexpr auto BtlSpellImpactLevel7_3 = &BtlPartyRowLevel<BtlWindCutsLevel, 3>;
inline constexpr auto BtlSpellImpactShort7 = &BtlPartyImpact<BtlWindCutsShort>;
inline constexpr auto BtlEnemySpellImpactFull7 = &BtlEnemyImpact<BtlWindCutsFull>;
inline constexpr auto BtlEnemySpellImpactLevel7_0 = &BtlEnemyRowLevel<BtlWindCutsLevel, 0>;
inline constexpr auto BtlEnemySpellImpactLevel7_1 = &BtlEnemyRowLevel<BtlWindCutsLevel, 1>;
inline constexpr auto BtlEnemySpellImpactLevel7_2 = &BtlEnemyRowLevel<BtlWindCutsLevel, 2>;
inline constexpr auto BtlEnemySpellImpactLevel7_3 = &BtlEnemyRowLevel<BtlWindCutsLevel, 3>;
inline constexpr auto BtlEnemySpellImpactShort7 = &BtlEnemyImpact<BtlWindCutsShort>;

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector6{BtlSpellImpactFull6, BtlSpellImpactShort6};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector7{BtlSpellImpactFull7, BtlSpellImpactShort7};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector6{BtlEnemySpellImpactFull6,
                                                                        BtlEnemySpellImpactShort6};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector7{BtlEnemySpellImpactFull7,
                                                                        BtlEnemySpellImpactShort7};

// Every listed target's wind hit (var 7 + t), in list order, with its spark.
void BtlWindListHits(const BtlRowSink& sink, BtlSpellCaster caster);

// The family's dispatch rows: party impacts 6-8, enemy impacts 6 and 7.
BtlSpellFamily BtlWindImpactFamily();
