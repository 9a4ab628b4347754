// The round-end condition ticks. When every actor of a round has acted, the
// turn executor's round-end marker calls BtlTickAllConditions (battle/rules/
// battle_rules.h), which ticks every party member and every enemy in turn:
// each tick takes a one-shot effect object and writes its list from row 0, so
// the ticks of all battlers play side by side.
//
// A tick's list shows the damage of the battler's conditions, in this order:
// poison (3-5, digit set 13, "WAV\507.wav"), severe poison (20-30, 13,
// "WAV\507.wav"), burn (15-20, 14, "WAV\108.wav"), frozen (5-10, 15,
// "WAV\110.wav"): each a number row (op 144 amount, set, 0, party slot; op
// 141 ..., enemy slot for an enemy) and its sound (op 171), with a short hurt
// (op 104 / op 100 slot, 6) and a wait of 8 frames between two of them; after
// the last, op 102 / op 99 with the slot (the hurt, or the knock-out or
// defeat when the HP is gone). Between severe poison and burn come the
// recovery rolls, one draw each for a condition the battler has: paralysis
// 1 in 10, sleep 1 in 20, confusion 1 in 20, the two seals 1 in 10; a member
// recovers through ClearCharStatus, an enemy's flag is cleared and its mark
// hidden. The amounts are drawn when the list is written and applied when
// its rows play.
//
// The final forms regenerate after that: monster 120 heals 190-210, monsters
// 121-125 about 500 / n (n the occupied enemy slots, itself included) with
// the light-ray bursts of the parts defeated this round first, and their
// defence becomes their monster's base defence + 100 x (5 - n). A heal is at
// most what the enemy lacks of its full HP (never below 0): number set 8
// (op 148) and "WAV\123.wav".
//
// Without a free effect object a tick writes nothing (diagnostic); its
// recovery rolls and the final forms' defence still happen.
#pragma once

#include <cstdint>

// The tick of party slot k (0-3, holding a member) / enemy slot e (0-5,
// holding a monster); a slot out of range does nothing (diagnostic).
void BtlTickPartyConditions(int32_t k);
void BtlTickEnemyConditions(int32_t e);
