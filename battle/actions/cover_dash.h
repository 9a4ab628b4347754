// Cover and rescue dashes: a member left lying beside another battler (its
// CoverTarget names an enemy slot 0-5, or 256 + a party slot) is fetched
// home by another member, who dashes to it and runs beside it all the way.
// BtlCoverMotion (the round's end) and BtlCoverDashInterp (op 248) are
// declared in battle/actions/battle_actions.h; the two dashes that spell and item
// lists append are here. None has a short form.
//
// The fetched member gets a whole new list from row 0 (placed with the
// checked writer's placement), or its rows behind the action it plays
// (BtlOutsideRow); the rescuer's rows go where its caller says.
#pragma once

#include <cstdint>

// The rescuer's dash appended at *cursor of its list (the caller's list goes
// on after it); the fetched member's list lets CoverTarget go first.
void BtlCoverDash(int32_t rescuer, int32_t* cursor, int32_t member);
// The same for the n-th (0, 1, 2 ...) fallen member of one list: the fetched
// member sets out 19n frames later, when the rescuer arrives for it.
void BtlReviveDash(int32_t rescuer, int32_t* cursor, int32_t member, int32_t n);
// The same dashes with the rescuer's rows appended to a sink (a list
// collected whole before it is placed, battle/effects/effect_rows.h); the
// fetched member's list is written at once.
class BtlRowSink;
void BtlCoverDash(const BtlRowSink& sink, int32_t rescuer, int32_t member);
void BtlReviveDash(const BtlRowSink& sink, int32_t rescuer, int32_t member, int32_t n);
