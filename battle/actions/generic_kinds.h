// The spawners of generic effect kinds 0-65. Each takes the running object's
// index o within its kind, then arguments a1-a8 of the op 124 / 127 row; kind
// is argument 7.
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
// Kinds 35-53 and 65 put conditions and battle statuses on one battler (the
// per-target halves of spells, techniques and items), show lasting statuses
// (the aura kinds 42, 43, 46 and the fading copies 38, 65 their auras spawn
// each frame), and carry the joint techniques' pieces (44, 45), the revival
// (47) and the scatter shot (49). Kinds 54-64 only move and show the enemy
// skills' pictures. Kinds 44 and 45 are spawned by a party member's list
// (op 124), kind 64 by an enemy's, the others by effect objects.
//
// The random draws of a kind come in its own order (GameRand() % n, 0-32767):
// 4: angle; 5: x, size; 6: angle, distance, then the sequence at levels 1 and 2;
// 10, 11, 12, 16: angle (16 then the radius); 14: size, angle; 17, 18: the hit
// roll, then the damage; 23: enemy, amount; 24: enemy, angle; 25: enemy, then
// (full form) the rise's drift and for enemies 6 and 7 the height, then the
// amount for an occupied enemy 0-5; 29, 32, 35, 51: the chance; 49: for a
// decoy the point, then the height; 62: angle, distance; 63: sequence, x.
#pragma once

#include <array>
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

// ---- Kinds 35-53 and 65 -------------------------------------------------------------------------

// A party caster's condition spell on an enemy: rolled, immune or failed.
void BtlGenericKind35Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind35Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind35{BtlGenericKind35Full, BtlGenericKind35Short};
// A party caster's status spell on a member: one status set, its opposite ended.
void BtlGenericKind36Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind36Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind36{BtlGenericKind36Full, BtlGenericKind36Short};
// A party caster's status spell on an enemy, flying there first.
void BtlGenericKind37Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind37Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind37{BtlGenericKind37Full, BtlGenericKind37Short};
// A fading copy of a member's sprite, spawned each frame by a status aura.
void BtlGenericKind38(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A technique's weakening of an enemy's elements (enemy status 6).
void BtlGenericKind39Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind39Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind39{BtlGenericKind39Full, BtlGenericKind39Short};
// A technique's cure of a member's conditions 0-9.
void BtlGenericKind40Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind40Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind40{BtlGenericKind40Full, BtlGenericKind40Short};
// A technique's ray burst over a member that ends its statuses 3, 4 and 5.
void BtlGenericKind41Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind41Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind41{BtlGenericKind41Full, BtlGenericKind41Short};
// A barrier on a member (status 11): a flash, then two halves that follow it.
void BtlGenericKind42Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind42Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind42{BtlGenericKind42Full, BtlGenericKind42Short};
// A barrier on a member (status 16): two halves that follow it at once.
void BtlGenericKind43(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A piece thrown in, carried by the member and flown off.
void BtlGenericKind44(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A piece flung up and to the left from the running member.
void BtlGenericKind45(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A barrier on a member (status 24): one aura that follows it.
void BtlGenericKind46(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A revival: HP to a knocked-out member, MP and SP to any.
void BtlGenericKind47Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind47Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind47{BtlGenericKind47Full, BtlGenericKind47Short};
// Paralysis on an enemy, unless its monster is marked unaffected.
void BtlGenericKind48Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind48Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind48{BtlGenericKind48Full, BtlGenericKind48Short};
// One piece of the scatter shot: strikes its enemy, passes it, or flies on past a decoy point.
void BtlGenericKind49(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// An enemy caster's condition spell on a member: rolled, taken or failed.
void BtlGenericKind51Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind51Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind51{BtlGenericKind51Full, BtlGenericKind51Short};
// An enemy caster's status spell on a member, flying there first.
void BtlGenericKind52Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind52Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind52{BtlGenericKind52Full, BtlGenericKind52Short};
// An enemy caster's status spell on an enemy.
void BtlGenericKind53Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                          int32_t kind, int32_t a8);
void BtlGenericKind53Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t kind, int32_t a8);
inline constexpr BtlGenericTriple BtlGenericKind53{BtlGenericKind53Full, BtlGenericKind53Short};
// A fading copy of an enemy's sprite, spawned each frame by a monster's buff aura.
void BtlGenericKind65(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);

// ---- Tables of kinds 35-53 and 65 -------------------------------------------------------------

// What spells 31-40 put on their target: a condition (kinds 35, 51), or a
// status entry set and its opposite entry ended (kinds 36, 37, 52, 53); -1
// none.
struct BtlSpellMark {
    int32_t Condition;
    int32_t Set;
    int32_t Cleared;
};
constexpr int32_t kBtlFirstMarkSpell = 31;
constexpr int kBtlMarkSpells = 10;
extern const BtlSpellMark BtlSpellMarkTable[kBtlMarkSpells];
// The row of spell 31-40, null for any other.
const BtlSpellMark* BtlSpellMarks(int32_t spell);
// The chance in per cent that a condition spell takes hold, by the caster's
// level 0-3: a member's (kind 35), an enemy's (kind 51). The status spells
// always take effect.
extern const int32_t BtlPartyConditionChance[4];
extern const int32_t BtlEnemyConditionChance[4];
// The rounds a status set by these kinds lasts, by level 0-3: 4, 6, 8, 10
// (a level outside 0-3 counts as 0).
int32_t BtlStatusRounds(int32_t level);

// The fading copies' brightness triples (128 unchanged) by colour type: step
// k of a type is its base colour times (8 - k) / 8. Kind 38 (a member's
// statuses) has 17 types, kind 65 (a monster's buffs) 3.
struct BtlRgb {
    uint8_t R, G, B;
};
constexpr int kBtlPulseSteps = 8;
constexpr int kBtlPulseTypes = 17;
constexpr int kBtlEnemyPulseTypes = 3;
extern const std::array<std::array<BtlRgb, kBtlPulseSteps>, kBtlPulseTypes> BtlPulseColourTable;
extern const std::array<std::array<BtlRgb, kBtlPulseSteps>, kBtlEnemyPulseTypes> BtlEnemyPulseColourTable;

// The scatter targets all -1 and the carry frames 0 (module reset).
void BtlGenericProgramValuesReset();

// ---- Kinds 54-64: the enemy skills' pictures ------------------------------------------------

// An object circling in toward a centre, leaving a trail.
void BtlGenericKind54(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A stream gliding from the enemies to the party's middle, dropping sprites.
void BtlGenericKind55(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// An invisible point moving out from the party's middle, dropping sprites.
void BtlGenericKind56(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// An object circling in, then landing on a party position with a final animation.
void BtlGenericKind57(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// As kind 54, its sequence by strength.
void BtlGenericKind58(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// As kind 55, its drops by strength.
void BtlGenericKind59(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// As kind 56, its drops by strength.
void BtlGenericKind60(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A ring that opens, tilts flat while rising, and drops falling pieces (kind 62).
void BtlGenericKind61(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A piece falling from high above near a party position.
void BtlGenericKind62(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A piece of the rain across the screen.
void BtlGenericKind63(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);
// A fading copy of the acting enemy.
void BtlGenericKind64(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t kind,
                      int32_t a8);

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
