// The turn order of a round and the requests that end the command input: the
// three queue builders, their pieces, the escape roll, the escape kinds and
// the formation change. The turn executor that takes the queue is
// BtlExecuteTurn (battle/battle_flow.h).
//
// Every roll reseeds the game's generator with the millisecond clock at the
// start of the call, so two calls within one millisecond draw the same
// numbers (tests set the virtual clock and see the same draws every time).
//
// Speeds: a member's agility (a monster's Agility; the escape roll reads its
// AgilityNow), each multiplier applied as x m / 100 truncating, in this order:
// status 8 on 200 % (party members only); status 2 on, level 0-3: 125, 150,
// 175, 200 %; status 5 on, level 0-3: 75, 60, 60, 50 % (other levels change
// nothing).
#pragma once

#include <cstdint>

// Fills the turn queue with every present battler one by one: guards first
// (the last guard in slot order, party before enemies, wins each selection),
// then character 2's techniques 7 and 8 (priority 9999), character 3 under
// status 13 (9998), then by falling speed with a spread of up to +-5 %; back
// rows lose 20 % behind a present front battler, 10 % behind an empty place;
// among equals the front row goes first and the choice is random. Ends with
// the round-end marker (512).
void BtlMakeTurnOrder();
// The speeds the turn order starts from, per battler (party slots 0-3, then
// enemy slots 0-5; -1 absent): statuses and back-row losses applied, before
// the spread and the priorities.
constexpr int kBtlTurnBattlers = 10;
void BtlTurnSpeeds(int32_t speeds[kBtlTurnBattlers]);
// Fills the queue side by side: the side with the greater average speed
// (the party on a tie) goes first, each after a random spread; the party in
// formation order (members who can stand), the enemies in slot order; party
// guards first; then 512.
void BtlMakeSideOrder();
// Every occupied enemy slot (256 + e) in slot order, then 512.
void BtlQueueEnemiesOnly();
// Appends at *count, for formation positions 0-5 in order, the party slot
// standing there when its member can stand (not frozen, not knocked out,
// status 19 off); the queue never passes its 16 entries.
void BtlQueuePartyInOrder(int32_t* count);
// Appends 256 + e for every occupied enemy slot in slot order.
void BtlQueueEnemies(int32_t* count);
// Reorders the first `count` queue entries: the party actors that guard
// first, in their order, then the rest in theirs; enemies never move forward.
void BtlGuardsFirst(int32_t count);
// The monster columns of the enemies' escape modifiers, by escape kind.
constexpr int32_t kBtlEscapeWalkColumn = 46;  // kind 1, walk off
constexpr int32_t kBtlEscapeRunColumn = 47;   // kind 2, run off
// EscapeKind = 1 (walk off) / 2 (run off): the escape ring's two entries.
void BtlSetEscapeKind1();
void BtlSetEscapeKind2();
// The escape roll of EscapeKind: 1 success, 0 failure. The chance is the
// party's average speed (members not knocked out) less the enemies' plus 50;
// the average of the enemies' escape modifiers for the kind (monster columns
// 46, 47) escapes at 100 or more and fails at -100 or less without a roll,
// else it is added; then a chance of 0 or less fails, 100 or more escapes,
// and a roll below it escapes.
int32_t BtlTryEscape();
// Requests a formation change at the end of the command input (the battle's
// formation screen, once confirmed): positions[p] is the party slot to stand
// at formation position p (0-5), -1 none. Sets FormationRequest and, for each
// placed slot, NewPositions[slot] = p (the rest -1); a slot outside 0-3 is
// left out with a diagnostic.
void BtlSetFormationChange(const int32_t positions[6]);
