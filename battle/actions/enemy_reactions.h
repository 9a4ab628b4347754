// An enemy's reactions to a blow: the pieces the reaction commands write into
// the struck enemy's own list when the striking list reaches them (so they
// are decided when that command plays, not when the striking list was
// built). The selectors BtlEnemyHurtReaction, BtlEnemyHurtReactionWait,
// BtlEnemyEvadeReaction and BtlEnemyDefeated, and BtlEnemyScriptEnd, are
// declared with the other reaction pieces in battle/actions/battle_actions.h; their
// full and short forms are here. Each takes the enemy slot and the cursor in
// its list; a slot out of range writes nothing (diagnostic).
//
// What they do at once, in both forms: a hurt piece wakes the enemy and
// brings it to its senses (conditions 3 and 4 cleared with their marks),
// also when it is frozen; a defeat piece ends the enemy's timed statuses and,
// for the final form's parts (monsters 121-125), counts the defeat in
// DefeatedThisRound.
#pragma once

#include <cstdint>

// Hurt: the hurt pose and the monster's shout, back to standing (nothing for
// a frozen enemy). Short: one yield.
void BtlEnemyHurtReactionFull(int32_t e, int32_t* cursor);
void BtlEnemyHurtReactionShort(int32_t e, int32_t* cursor);
// Hurt, the pose held `frames` frames, no shout (the short form is
// BtlEnemyHurtReactionShort).
void BtlEnemyHurtReactionWaitFull(int32_t e, int32_t* cursor, int32_t frames);
// Evade: a four-frame hop 24 pixels back-left and back (the short form, one
// yield, is written by its selector).
void BtlEnemyEvadeReactionFull(int32_t e, int32_t* cursor);
// Defeated: the monster's shout, the defeat sequence, the experience pop-up,
// a fade, the money pop-up with the drop roll, the removal. Short: the same
// without the defeat sequence, except for monster 120.
void BtlEnemyDefeatedFull(int32_t e, int32_t* cursor);
void BtlEnemyDefeatedShort(int32_t e, int32_t* cursor);
