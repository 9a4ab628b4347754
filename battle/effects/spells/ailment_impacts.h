// The impacts of the ailment spells (31-34: seal spells, seal techniques,
// sleep, confusion on each opponent listed), the raises (35-37: attack,
// defence, agility of each ally listed), the lowers (38-40: the same of each
// opponent listed) and the MP drain (41, one opponent), for party and enemy
// casters; and the family's dispatch rows.
//
// Spells 31-40 roll and change nothing themselves: per listed target they
// spawn one generic effect (op 127) of their group's kind, which reads the
// spell id, rolls and changes the target, and the object waits (full forms)
// and unlinks. Kinds: ailments 35 (party caster) / 51 (enemy caster), raises
// 36 / 53, lowers 37 / 52. The enemy raise's full form leaves out allies at
// HP 0; its short form spawns for every listed ally.
//
// The drain flies its orb to the opponent and makes one draw while it is
// built: rand() % 100 below 45, 60, 75, 90 by level. On success the opponent
// loses d = min(amount, its MP) and the caster gains q = min(d, its missing
// MP), both never below 0 (an enemy's MP may lie below 0 after a cast); d and
// then q are stored into the caster's var 7, which so ends holding q. On a
// miss the orb stops and the opponent shows marker 3.
#pragma once

#include <cstdint>

#include "battle/effects/spells/spell_dispatch.h"

// (caster party slot, spell, target code); (caster enemy slot, spell,
// target, level). The spawners read the caster's target list, the drain its
// target argument.
void BtlSpellImpactFull31(int32_t row, int32_t spell, int32_t code);
void BtlSpellImpactShort31(int32_t row, int32_t spell, int32_t code);
void BtlSpellImpactFull35(int32_t row, int32_t spell, int32_t code);
void BtlSpellImpactShort35(int32_t row, int32_t spell, int32_t code);
void BtlSpellImpactFull38(int32_t row, int32_t spell, int32_t code);
void BtlSpellImpactShort38(int32_t row, int32_t spell, int32_t code);
void BtlSpellImpactFull41(int32_t row, int32_t spell, int32_t target);
void BtlSpellImpactShort41(int32_t row, int32_t spell, int32_t target);
void BtlEnemySpellImpactFull31(int32_t enemy, int32_t spell, int32_t code, int32_t level);
void BtlEnemySpellImpactShort31(int32_t enemy, int32_t spell, int32_t code, int32_t level);
void BtlEnemySpellImpactFull35(int32_t enemy, int32_t spell, int32_t code, int32_t level);
void BtlEnemySpellImpactShort35(int32_t enemy, int32_t spell, int32_t code, int32_t level);
void BtlEnemySpellImpactFull38(int32_t enemy, int32_t spell, int32_t code, int32_t level);
void BtlEnemySpellImpactShort38(int32_t enemy, int32_t spell, int32_t code, int32_t level);
void BtlEnemySpellImpactFull41(int32_t enemy, int32_t spell, int32_t target, int32_t level);
void BtlEnemySpellImpactShort41(int32_t enemy, int32_t spell, int32_t target, int32_t level);

inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector31{BtlSpellImpactFull31, BtlSpellImpactShort31};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector35{BtlSpellImpactFull35, BtlSpellImpactShort35};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector38{BtlSpellImpactFull38, BtlSpellImpactShort38};
inline constexpr BtlSpellImpactTriple BtlSpellImpactSelector41{BtlSpellImpactFull41, BtlSpellImpactShort41};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector31{BtlEnemySpellImpactFull31,
                                                                         BtlEnemySpellImpactShort31};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector35{BtlEnemySpellImpactFull35,
                                                                         BtlEnemySpellImpactShort35};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector38{BtlEnemySpellImpactFull38,
                                                                         BtlEnemySpellImpactShort38};
inline constexpr BtlEnemySpellImpactTriple BtlEnemySpellImpactSelector41{BtlEnemySpellImpactFull41,
                                                                         BtlEnemySpellImpactShort41};

// The drain's chance of success by level 0-3 (rand() % 100 below it).
inline constexpr int32_t kBtlDrainChance[4] = {45, 60, 75, 90};

// The family's dispatch rows: party impacts 31-41, enemy impacts 31-41.
BtlSpellFamily BtlAilmentImpactFamily();
