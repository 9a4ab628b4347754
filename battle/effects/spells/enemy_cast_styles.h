// The enemy cast styles: how an enemy poses and waits while it casts a
// spell, one of fifteen ways (0-14) that belong to its monster (CastStyle of
// its row in BtlMonsterSpriteOffsets, data/monster_sprite_offsets.h). Every
// full enemy casting list calls the three writers, in this order:
//   - BtlEnemyCastPose after the effect animation loads, before the casting
//     flash: the pose the enemy holds while the flash runs;
//   - BtlEnemyCastVoice after the casting sound: the casting wait, the pose
//     played through and, for the human-like casters (styles 5, 6, 13, 14),
//     the incantation voice;
//   - BtlEnemyCastEnd after the impact command, before the wait for the
//     impact: the return to the standing loop (every style but 0 ends there).
//
// Each writes at *cursor into the buffer of enemy slot `enemy` (0-5, battle
// object 4 + enemy) through the checked writer, leaves the cursor on the row
// after its last and never writes the end of the list. They read the slot's
// monster id, its monster-table columns (standing sequence, attack pose and
// its length) and, for the voice, the spell id of the enemy's battler
// record; they write nothing else but the slot's voice-name buffer.
//
// The rows name only the monster's own sprite-animation slots 24+7e to 27+7e
// (the standing loop is its sequence in 24+7e, file k of the attack pose is
// 24+7e+k); 28+7e onward hold the effect loads and are never named here. An
// attack pose whose file index is not 0-3 is read as file 0, with a
// diagnostic. A style outside 0-14 acts as style 0, with a diagnostic.
//
// The voice, "WAV\j12_%02d.wav" (styles 5, 6), "WAV\j15_%02d.wav" (13) or
// "WAV\j16_%02d.wav" (14) with the spell id + 1, plays through op 171 on any
// free channel. The name goes into the enemy slot's own buffer (one entry of
// the battle's string table, read when the row plays), so a second caster's
// list built before the first one's voice has played leaves the first
// caster's name alone.
#pragma once

#include <cstdint>

void BtlEnemyCastPose(int32_t enemy, int32_t* cursor);
void BtlEnemyCastVoice(int32_t enemy, int32_t* cursor);
void BtlEnemyCastEnd(int32_t enemy, int32_t* cursor);

// How many rows the three writers write for the monster of enemy slot
// `enemy`, all three places together (0 for a slot outside 0-5).
int32_t BtlEnemyCastRowCount(int32_t enemy);

// The three places of a casting list.
enum class BtlCastPart { Pose, Voice, End };

// The rows of cast style `style` (not the monster's own) for enemy slot
// `enemy` at one place: what the three writers do once they have read the
// monster's style (tests give any style).
void BtlEnemyCastStyleRows(int32_t enemy, int32_t style, BtlCastPart part, int32_t* cursor);

// Empties the voice-name buffers.
void BtlEnemyCastReset();
