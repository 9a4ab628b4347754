// The formation change: after the command menu's request (NewPositions, the
// new formation position of each party slot) every present member gets a
// whole new list. Members able to move walk to their new places; each member
// unable to move is carried there by an able one, who makes the trip first
// and then walks to its own new place. No short form. BtlStartFormationChange
// is declared in battle/actions/battle_actions.h.
//
// A present member whose NewPositions entry is outside 0-5 keeps its place:
// the request is mended to its old position (diagnostic).
#pragma once

#include <cstdint>

// Appends slot k's 32-frame walk from its old place to its new one.
void BtlFormationMoveScript(int32_t k, int32_t* cursor);
// Appends one 24-frame carrying trip to the carrier's list, ending on a
// parking op 0 under the cursor (the next piece overwrites it).
void BtlFormationPairScriptB(int32_t carrier, int32_t member, int32_t* cursor);
// Appends the carried member's move: it waits 24n + 8 frames (n the
// carrier's trips before this one) and moves in the trip's second leg.
void BtlFormationPairScriptA(int32_t member, int32_t n, int32_t* cursor);
