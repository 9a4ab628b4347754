// The spawners of generic effect kinds 0-34 and 50 (kinds 35-49 and 51-65
// come later). Each takes the running object's index o within its kind, then
// arguments a1-a8 of the op 124 / 127 row; kind is argument 7.
//
// Kinds 0-16 and 50 are spawned by effect objects (o is an effect object)
// and have one builder for both settings of AnmSkip. Of kinds 17-34, the
// op-124 kinds 17, 18, 19, 20, 25 and 34 are spawned by a party member's list
// (o is its party slot: its sprite is instance o, its technique animation
// sprite-animation slot 6o + 3), the others by effect objects. Kinds 17, 18,
// 22, 23, 25, 29, 30, 32 and 34 have a full and a short builder and a
// selector (BtlScriptTriple) that picks by AnmSkip when the op runs; both
// forms decide and apply the same outcome, the short one starts no sprite
// and has no motion.
//
// The random draws of a kind come in its own order (GameRand() % n, 0-32767):
// 4: angle; 5: x, size; 6: angle, distance, then the sequence at levels 1 and 2;
// 10, 11, 12, 16: angle (16 then the radius); 14: size, angle; 17, 18: the hit
// roll, then the damage; 23: enemy, amount; 24: enemy, angle; 25: enemy, then
// (full form) the rise's drift and for enemies 6 and 7 the height, then the
// amount for an occupied enemy 0-5; 29, 32: the chance.
#pragma once

#include <cstdint>

#include "battle/actions/generic_effect.h"

// ---- Kinds 0-16 and 50 -------------------------------------------------------------------------

// A falling piece over the running object: drops 160 px and bursts.
void BtlGenericKind00(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A blade that glides off and leaves three cuts.
void BtlGenericKind01(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A copy at the running object that fades out in three frames.
void BtlGenericKind02(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// The caster's stored amount on a party member: HP up.
void BtlGenericKind03(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A swirling piece circling the screen's lower middle.
void BtlGenericKind04(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A piece falling across the screen, slow or fast.
void BtlGenericKind05(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A piece falling near the enemy entry the loop count names.
void BtlGenericKind06(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A piece circling the screen's lower middle from one of two sides.
void BtlGenericKind07(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A ring piece that widens, then strikes an enemy place.
void BtlGenericKind08(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A ring piece that widens and rises.
void BtlGenericKind09(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A flash near a point.
void BtlGenericKind10(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A mote spiralling into the middle of the field.
void BtlGenericKind11(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A soul drawn out of an enemy, spiralling into the middle with a trail.
void BtlGenericKind12(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// The trail copy of the running object's sprite.
void BtlGenericKind13(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A particle of the shower.
void BtlGenericKind14(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// The shower's invisible emitter.
void BtlGenericKind15(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A spark on a small circle.
void BtlGenericKind16(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// The caster's stored amount on an enemy: HP up.
void BtlGenericKind50(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);

// ---- Kinds 17-34 -------------------------------------------------------------------------------

// One chained strike on an enemy: hit roll and damage.
void BtlGenericKind17Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind17Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind17{BtlGenericKind17Full, BtlGenericKind17Short};
// The chain's closing strike: written twice, deciding (a4 != 0) and showing again (a4 = 0).
void BtlGenericKind18Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind18Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind18{BtlGenericKind18Full, BtlGenericKind18Short};
// A hit spark at the slid point.
void BtlGenericKind19(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// The emitter of sixty circling pieces.
void BtlGenericKind20(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A piece circling a point, rising and fading.
void BtlGenericKind21(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// The emitter of a technique's strikes on random enemies, by level.
void BtlGenericKind22Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind22Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind22{BtlGenericKind22Full, BtlGenericKind22Short};
// One strike on a random enemy slot.
void BtlGenericKind23Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind23Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind23{BtlGenericKind23Full, BtlGenericKind23Short};
// A piece of debris landing near an enemy.
void BtlGenericKind24(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A piece rising and falling on a random enemy slot, or flying off.
void BtlGenericKind25Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind25Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind25{BtlGenericKind25Full, BtlGenericKind25Short};
// The caster's stored amount on a party member: MP up.
void BtlGenericKind26(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// The same: SP up.
void BtlGenericKind27(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A party member's conditions 0-9 cured.
void BtlGenericKind28(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A paralysing arc onto an enemy, by chance.
void BtlGenericKind29Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind29Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind29{BtlGenericKind29Full, BtlGenericKind29Short};
// A weight falling on an enemy: defeats the monsters the table marks.
void BtlGenericKind30Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind30Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind30{BtlGenericKind30Full, BtlGenericKind30Short};
// A fragment bouncing off.
void BtlGenericKind31(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A projectile sealing an enemy's spells, by chance.
void BtlGenericKind32Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind32Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind32{BtlGenericKind32Full, BtlGenericKind32Short};
// A second projectile flying at an enemy.
void BtlGenericKind33(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A given condition on an enemy.
void BtlGenericKind34Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind34Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind34{BtlGenericKind34Full, BtlGenericKind34Short};

// ---- The chained strikes -----------------------------------------------------------------------

// Two values of the whole program, 0 at start: the critical flag, which kind
// 17 sets on a critical roll and kind 18 reads, and the roll kind 18 decided
// last with a4 != 0 (0 miss, 1 hit, 2 critical), which kind 18 with a4 = 0
// shows again. Only the chained technique's actor lists clear the flag
// (BtlChainClearCritFlag); nothing resets either between actions or battles.
int32_t BtlChainCritFlag();
int32_t BtlChainLastRoll();
void BtlChainClearCritFlag();

// The slide of kinds 17, 18 and 19: from (u, w) = (a1, a2 + a3), steps of
// (2, 1) along the projectile's line until 2w - 2 <= -u <= 2w + 2. The spark
// point is then (Ex + u, Ey + w - a3 + 16).
BtlPoint BtlGenericSlide(int32_t a1, int32_t a2, int32_t a3);

// Both chain values back to 0 (module reset).
void BtlGenericEffectsReset();
