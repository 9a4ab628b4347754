// The battle actions and effect objects as the battle flow sees them: the
// action builders the turn executor calls, the reaction pieces the reaction
// commands write into a struck battler's list, the sparks, spawns, pop-ups
// and effect loads of the interpreter's commands, the escape and cover lists,
// and the ray bursts of the battle frame (battle/actions/ray_burst.h).
//
// Builders that append take a pointer to the write cursor, write from there
// through the checked writer (battle/command_writer.h) and leave the cursor
// behind what they wrote. Actors and targets are indices within their kind
// (party slot 0-3, enemy slot 0-5).
//
// The party's normal attack (battle/actions/party_attack.h), the enemies'
// attacks (battle/actions/enemy_attack.h), the reactions of both sides
// (battle/actions/enemy_reactions.h, party_reactions.h), the escape lists
// (battle/actions/escape.h), the cover and rescue dashes (battle/actions/
// cover_dash.h), the formation change (battle/actions/formation_change.h),
// the effect-animation loads (battle/actions/effect_loads.h), the hit sparks
// and sprite spawners (battle/actions/hit_sparks.h), the pop-ups
// (battle/actions/popups.h) and the generic effects (battle/actions/
// generic_effect.h) are built on the shared conventions of
// battle/actions/action_rows.h.
#pragma once

#include <cstdint>

#include "battle/battle_command.h"
#include "battle/actions/ray_burst.h"

// ---- Pass rows -------------------------------------------------------------------------------

// The rows that end an action its builder has no case for, appended at
// *cursor of the actor's list (a party or an enemy battler): a release of every
// mark that names the actor, its side's end without a yield and the end of
// the list; no result row, so nothing is paid.
// - member: op 68 for every target-list entry that is not -1, op 67 for each
//   party slot 0-3, op 9, op 15;
// - enemy: op 78 for every target-list entry that is not -1, op 71, then op 74
//   p and op 72 for each party slot p 0-3 (a member holding the enemy's mark
//   without being in its list, as character 2 escorting a target does, is
//   released too), op 12, op 15.
// An effect object or a refused reference writes nothing (diagnostic).
void BtlWritePassRows(BtlObjectRef actor, int32_t* cursor);

// ---- Action builders (the turn executor) -------------------------------------------------

// A member's normal attack on enemy slot `enemy`, approaching it; fromBack 1
// when `enemy` shields the enemy behind it.
void BtlAttackScript(int32_t slot, int32_t enemy, int32_t* cursor, int32_t fromBack);
// A member's normal attack played in place, beside the enemy it stands by.
void BtlStandAttackScript(int32_t slot, int32_t enemy, int32_t* cursor);
// An enemy's normal attack on party slot `slot`; inFront 1 when `slot` stands
// in front of the member the enemy aimed at.
void BtlEnemyAttack(int32_t enemy, int32_t slot, int32_t* cursor, int32_t inFront);
// An enemy's normal attack played in place.
void BtlEnemyAttack2(int32_t enemy, int32_t slot, int32_t* cursor);

// ---- Reaction pieces (ops 84-115) --------------------------------------------------------

void BtlEnemyHurtReaction(int32_t e, int32_t* cursor);
void BtlEnemyHurtReactionWait(int32_t e, int32_t* cursor, int32_t frames);
void BtlEnemyDefeated(int32_t e, int32_t* cursor);
// The enemy's hop back and return after a miss.
void BtlEnemyEvadeReaction(int32_t e, int32_t* cursor);
void BtlEnemyScriptEnd(int32_t e, int32_t* cursor);
void BtlPartyHurtReaction(int32_t k, int32_t* cursor);
void BtlPartyHeavyHurtReaction(int32_t k, int32_t* cursor);
void BtlPartyHurtReactionWait(int32_t k, int32_t* cursor, int32_t frames);
void BtlPartyHurtReactionWait2(int32_t k, int32_t* cursor, int32_t frames, int32_t after, int32_t shout);
void BtlPartyKnockOut(int32_t k, int32_t* cursor);
void BtlPartyHeavyKnockOut(int32_t k, int32_t* cursor);
void BtlPartyKnockedOutEnd(int32_t k, int32_t* cursor);
// The damage a member takes turned into MP or SP under its statuses.
void BtlDamageToGauge(int32_t k, int32_t* cursor, int32_t amount, int32_t element);
void BtlPartyGuardReaction(int32_t k, int32_t* cursor);
void BtlPartyGuardReactionWait(int32_t k, int32_t* cursor, int32_t frames, int32_t shout);
void BtlPartyResistReaction(int32_t k, int32_t* cursor);
void BtlPartyResistReactionWait(int32_t k, int32_t* cursor, int32_t frames, int32_t shout);
void BtlPartyNoReaction(int32_t k, int32_t* cursor);
void BtlPartyEvadeReaction(int32_t k, int32_t* cursor);
void BtlPartyEvadeReactionWait(int32_t k, int32_t* cursor, int32_t frames, int32_t shout);

// ---- Sparks, spawns, pop-ups (ops 117-170) --------------------------------------------------

// Positions are whole pixels of animation-instance coordinates unless said.
void BtlHitSpark(int32_t x, int32_t y, int32_t kind);
// A new one-shot effect object showing sprite-animation slot `slot`, sequence
// `seq` at the 16.16 point (x, y, z); mode 1 once, 3 for `frames` frames;
// `sound` a string-table index (battle/battle_strings.h), 0 none.
void BtlSpawnSpriteAt(int32_t x, int32_t y, int32_t z, int32_t slot, int32_t seq, int32_t mode, int32_t frames,
                      int32_t sound);
// The same at the battler / effect object `index` + (dx, dy, dz) whole
// pixels; the after-effect form takes the first free object after `index`.
void BtlSpawnSpriteAtBattler(int32_t index, int32_t dx, int32_t dy, int32_t dz, int32_t slot, int32_t seq,
                             int32_t mode, int32_t frames, int32_t sound);
void BtlSpawnSpriteAtEffect(int32_t index, int32_t dx, int32_t dy, int32_t dz, int32_t slot, int32_t seq,
                            int32_t mode, int32_t frames, int32_t sound);
void BtlSpawnSpriteAfterEffect(int32_t index, int32_t dx, int32_t dy, int32_t dz, int32_t slot, int32_t seq,
                               int32_t mode, int32_t frames, int32_t sound);
// Generic effect kind a7 (0-65) spawned for the running object `index`; a
// kind outside 0-65 spawns nothing (diagnostic).
void BtlGenericEffect(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                      int32_t a7, int32_t a8);
// Two values of the whole program that action builders set for the generic
// effects their lists spawn later (battle/actions/generic_kinds.h); tests
// set them directly. Module reset: every scatter target -1, carry frames 0.
// - BtlScatterTargets: for each of the 64 frames of the scatter shot the
//   enemy slot 0-5 its piece strikes, or -1 for a piece that strikes none;
//   the scatter shot's impact builder fills it before its list runs.
// - BtlCarryFrames: the frames the pieces of the carrying technique ride with
//   their member, read when the piece is spawned.
constexpr int kBtlScatterFrames = 64;
extern int32_t BtlScatterTargets[kBtlScatterFrames];
extern int32_t BtlCarryFrames;
// Pop-up numbers: four digits of digit set `colours` (0-15); five digits of
// money (kind 0) or experience (kind 1) behind their label; a marker of
// `kind`, and a marker followed by a number (battle/actions/popups.h).
void BtlDamageNumber4(int32_t x, int32_t y, int32_t value, int32_t colours);
void BtlDamageNumber5(int32_t x, int32_t y, int32_t value, int32_t kind);
void BtlMarker(int32_t x, int32_t y, int32_t kind);
void BtlMarkerNumber(int32_t x, int32_t y, int32_t value, int32_t colours);

// ---- Effect loads, escape, cover, round end ----------------------------------

// A monster spell's / enemy technique's effect file into slot 28 + 7e + part.
void BtlLoadEnemyMagAnime(int32_t spell, int32_t variant, int32_t e, int32_t part);
void BtlLoadEnemyTecAnime(int32_t number, int32_t e, int32_t part);
// The walk-off of party slot `slot` appended at its ScriptPc (a yield first
// when yieldFirst is 1), ending its list; behind the action the member
// plays, which finishes first (BtlOutsideRow).
void BtlEscapeWalkScriptAt(int32_t slot, int32_t yieldFirst);
// Character 2's cover dash (op 248): the running member `index` fetches
// character 2 (party slot slot2). Its rows fill the rows its list reserved
// from row `cursor` on and end with a jump past its own way home; character
// 2's rows are written from row `cursor2` (the row before its current one;
// from row 0 when that is -1, its list having ended).
void BtlCoverDashInterp(int32_t index, int32_t cursor, int32_t slot2, int32_t cursor2);
// The round's end: party slot `covering` fetches party slot `covered` home
// from beside the battler its CoverTarget names (an enemy slot, or 256 + a
// party slot); both get whole new lists. Any other CoverTarget leaves the
// member where it lies and lets it go (CoverTarget -1, diagnostic).
void BtlCoverMotion(int32_t covering, int32_t covered);
// The escape lists: the walk-off (escape kind 1) and run-off (kind 2) of
// every present member that is not knocked out, and after a failed escape
// of either kind the party's lists and the enemies' chase.
void BtlStartEscapeWalk();
void BtlStartEscapeRun();
void BtlStartEscapeFail();
void BtlStartEscapeFailRun();
void BtlEnemyEscapeFailed1();
void BtlEnemyEscapeFailed2();
// The members' walks to the positions of NewPositions.
void BtlStartFormationChange();
// Frees the effect sprite-animation slots of all party members and enemies.
void BtlFreeEffectAnimes();
