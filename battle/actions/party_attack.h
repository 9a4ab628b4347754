// A party member's normal attack on one enemy: one command list in the
// member's own buffer, built when the turn executor starts the attack. The
// hit roll and the damage are decided while the list is built; the list plays
// them out through the amount, spark and reaction commands.
//
// Two cases, each with a full and a short form (battle/actions/
// action_rows.h): with approach (run to the enemy, strike, wait beside it in
// a reaction hole, run back) and in place (strike an enemy the member already
// stands beside). The selectors BtlAttackScript and BtlStandAttackScript are
// declared with the other action builders in battle/actions/battle_actions.h.
//
// A list is collected whole and placed with BtlPlaceScript: one that would
// pass row 255 from the cursor is written from row 0 with the member's
// ScriptPc 0 (its reaction hole moves with it).
#pragma once

#include <cstdint>

#include "battle/actions/action_rows.h"

// Per-character tables by character id 0-12 (an id outside reads 12's).
constexpr int kBtlAttackCharacters = 13;
// Spark kinds (battle/actions/hit_sparks.h) of a hit and of a critical hit.
inline constexpr int32_t BtlHitSparkKindTable[kBtlAttackCharacters] = {2, 0, 2, 0, 2, 2, 0, 0, 2, 2, 2, 11, 3};
inline constexpr int32_t BtlCritSparkKindTable[kBtlAttackCharacters] = {3, 1, 3, 1, 3, 3, 1, 1, 3, 3, 3, 11, 3};
// Frames of the strike; a nonzero first wait marks a strike that lands twice
// (a first blow with a short flinch and a spark, then the real hit).
inline constexpr int32_t BtlStrikeWaitTable[kBtlAttackCharacters] = {3, 3, 3, 3, 3, 5, 3, 3, 5, 3, 3, 3, 3};
inline constexpr int32_t BtlFirstStrikeWaitTable[kBtlAttackCharacters] = {0, 0, 0, 0, 0, 3, 0, 0, 3, 0, 0, 0, 0};

// The hop before striking a shielded back-row enemy: eight one-frame steps
// (x, y) in pixels that sum to zero, so the member lands where it took off.
constexpr int kBtlJumpArcSteps = 8;
inline constexpr BtlStep BtlJumpArcTable[kBtlJumpArcSteps] = {{16, 8},   {8, 4},   {4, 2},   {2, 1},
                                                               {-2, -1}, {-4, -2}, {-8, -4}, {-16, -8}};

// The four builders: party slot 0-3, enemy slot 0-5, the cursor in the
// member's list; fromBack 1 for a shielded back-row target (the blow falls on
// `enemy`, the front-row enemy, halved). A slot or enemy out of range writes
// nothing (diagnostic).
void BtlAttackScriptFull(int32_t slot, int32_t enemy, int32_t* cursor, int32_t fromBack);
void BtlAttackScriptShort(int32_t slot, int32_t enemy, int32_t* cursor, int32_t fromBack);
void BtlStandAttackScriptFull(int32_t slot, int32_t enemy, int32_t* cursor);
void BtlStandAttackScriptShort(int32_t slot, int32_t enemy, int32_t* cursor);
