// The ice impacts of party and enemy casters, and the family's dispatch rows
// (which also carry the snow-wolf summon, spell 5,
// battle/effects/spells/snow_wolf_impact.h).
//
// The ice shard flies from the caster's effect origin to its target (the
// projectile of impact_pieces.h), plays its last sequence there and shows
// the ice spark at once; the spark's own sound comes 27 frames later, and the
// damage (var 7) waits for it. The freeze roll is drawn after the damage
// rows are written. The ice pillars' object never shows a sprite: it walks
// the row (the row emitter) and drops falling pillars (generic kind 0) along
// the whole line, whoever stands there; then every listed target shows the
// spark, and after the same 27 frames they all take their amounts (var 7 +
// t). Ice asks no element guard and no ice impact thaws anyone.
#pragma once

#include <cstdint>

#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/spell_dispatch.h"
#include "battle/effects/spells/spell_scripts.h"

// The forms, each for both sides (caster, spell, target or row code, the
// enemy's level argument), and the level script of the ice pillars.
void BtlIceShardFull(BtlSpellCaster caster, int32_t spell, int32_t target, int32_t level);
void BtlIceShardShort(BtlSpellCaster caster, int32_t spell, int32_t target, int32_t level);
void BtlIcePillarsFull(BtlSpellCaster caster, int32_t spell, int32_t code, int32_t level);
void BtlIcePillarsShort(BtlSpellCaster caster, int32_t spell, int32_t code, int32_t level);
void BtlIcePillarsLevel(BtlSpellCaster caster, int32_t code, int32_t level, int32_t s, int32_t* cursor);

// The ice shard: (caster party slot, spell, target enemy slot); (caster
// enemy slot, spell, target party slot, level).
inline constexpr auto BtlSpellImpactFull3 = &BtlPartyImpact<BtlIceShardFull>;
inline constexpr auto BtlSpellImpactShort3 = &BtlPartyImpact<BtlIceShardShort>;
inline constexpr auto BtlEnemySpellImpactFull3 = &BtlEnemyImpact<BtlIceShardFull>;
inline constexpr auto BtlEnemySpellImpactShort3 = &BtlEnemyImpact<BtlIceShardShort>;

// The ice pillars: target code 7 the front row, any other the back row. The
// full forms take the effect object and call the level script of the
// caster's level, which links the object with the caster and writes the
// pillars at the cursor (levels 0-2 also place the object at the row's
// start); the full form then appends the targets' rows. The short forms
// write only the targets' rows (BtlSpellImpactShort4 is also the snow
// wolf's short form). Level scripts: (row, spell, code, effect slot,
// cursor); the enemy's (enemy, spell, code, level, effect slot, cursor).
inline constexpr auto BtlSpellImpactFull4 = &BtlPartyImpact<BtlIcePillarsFull>;
inline constexpr auto BtlSpellImpactLevel4_0 = &BtlPartyRowLevel<BtlIcePillarsLevel, 0>;
inline constexpr auto BtlSpellImpactLevel4_1 = &BtlPartyRowLevel<BtlIcePillarsLevel, 1>;
inline constexpr auto BtlSpellImpactLevel4_2 = &BtlPartyRowLevel<BtlIcePillarsLevel, 2>;
inline constexpr auto BtlSpellImpactLevel4_3 = &BtlPartyRowLevel<BtlIcePillarsLevel, 3>;
inline constexpr auto BtlSpellImpactShort4 = &BtlPartyImpact<BtlIcePillarsShort>;
inline constexpr auto BtlEnemySpellImpactFull4 = &BtlEnemyImpact<BtlIcePillarsFull>;
inline constexpr auto BtlEnemySpellImpactLevel4_0 = &BtlEnemyRowLevel<BtlIcePillarsLevel, 0>;
inline constexpr auto BtlEnemySpellImpactLevel4_1 = &BtlEnemyRowLevel<BtlIcePillarsLevel, 1>;
inline constexpr auto BtlEnemySpellImpactLevel4_2 = &BtlEnemyRowLevel<BtlIcePillarsLevel, 2>;
inline constexpr auto BtlEnemySpellImpactLevel4_3 = &BtlEnemyRowLevel<BtlIcePillarsLevel, 3>;
inline constexpr auto BtlEnemySpellImpactShort4 = &BtlEnemyImpact<BtlIcePillarsShort>;

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector3{BtlSpellImpactFull3, BtlSpellImpactShort3};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector4{BtlSpellImpactFull4, BtlSpellImpactShort4};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector3{BtlEnemySpellImpactFull3,
                                                                        BtlEnemySpellImpactShort3};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector4{BtlEnemySpellImpactFull4,
                                                                        BtlEnemySpellImpactShort4};

// The ice sparks over every listed target (op 119 t, 6 / op 120 m, 6), and
// every listed target's hit (var 7 + t), in list order: the pillars and the
// snow wolf write the one, wait for the sparks' sound and write the other.
void BtlIceListSparks(const BtlRowSink& sink, BtlSpellCaster caster);
void BtlIceListHits(const BtlRowSink& sink, BtlSpellCaster caster);

// The family's dispatch rows: party impacts 3-5, enemy impacts 3 and 4.
BtlSpellFamily BtlIceImpactFamily();
