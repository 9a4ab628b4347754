// Hit rolls: whether a physical blow misses, hits or lands a critical hit.
//
// The four basic rolls compare an accuracy with an evasion (plain integers:
// a member's skill, an enemy's hit value; each serves both ways) and draw
// exactly one number r = GameRand() % 100. With d = acc - eva: the hit
// chance is d + 99 within 25-99 and the critical chance the variant's base,
// rising with d once d >= 1 up to the variant's ceiling; r below the
// critical chance is a critical, else r below the hit chance a hit.
//
// The battle rolls gather the two values through the statuses and
// conditions and apply their overrides. Every roll answers 0 (miss), 1 (hit)
// or 2 (critical, also a hit); a slot out of range answers 0 without a draw.
#pragma once

#include <cstdint>

constexpr int32_t kBtlMiss = 0;
constexpr int32_t kBtlHit = 1;
constexpr int32_t kBtlCritical = 2;

// Critical 1 %, + 1 % per 10 points of advantage, at most 50 %.
int32_t BtlHitRoll(int32_t acc, int32_t eva);
// The high-critical roll (a sleeping target): 10 %, + 1 % per 5 points, at most 75 %.
int32_t BtlHitRollB(int32_t acc, int32_t eva);
// The hit chance at most `cap`; the critical chance is not capped, so a draw
// above the capped hit chance can still be a critical.
int32_t BtlHitRollCapped(int32_t acc, int32_t eva, int32_t cap);
// The hit chance at most `cap`, and the critical chance at most the hit chance.
int32_t BtlHitRollBCapped(int32_t acc, int32_t eva, int32_t cap);

// Party slot k strikes enemy slot e: the member's skill (x200 % under
// status 8, halved under curse) against the enemy's hit value (halved under
// curse); the high-critical roll on a sleeping enemy. A miss becomes a hit
// when the enemy cannot dodge, under status 15 of k, or against monsters
// 120-125.
int32_t BtlPhysHit(int32_t k, int32_t e);
int32_t BtlPhysHitCapped(int32_t k, int32_t e, int32_t cap);

// Enemy slot e strikes party slot k with an attack of `element` (0-5, 7
// none), in this order: evasion from the member's skill (statuses 8, 10, 24,
// then curse) against the enemy's hit value (halved under curse); the
// high-critical roll on a sleeping member; a miss on a member that cannot
// move becomes a hit; status 7 at level 3 turns a critical into a hit; the
// enemy's status 27 ends (whatever the roll answers) and turns a hit into a
// critical; status 23 against fire and status 9 against wind turn a
// critical into a hit.
int32_t BtlEnemyHitRoll(int32_t e, int32_t k, int32_t element);
