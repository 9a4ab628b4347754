// What the opcode families share: the range checks of the numbers they take
// from their arguments and target lists, gauge arithmetic that cannot
// overflow, and the battlers' positions.
//
// A number out of its range makes the opcode do nothing: it goes on with its
// next command and the refusal goes to the battle's diagnostics.
#pragma once

#include <cstdint>

#include "battle/battle_command.h"
#include "battle/battle_opcodes.h"

constexpr int32_t kBtlAnimeInstances = 2560;

// True when first <= value <= last; else a diagnostic naming the opcode,
// `what` and the value.
bool BtlOpInRange(const BtlRunContext& c, int32_t value, int32_t first, int32_t last, const char* what);
inline bool BtlOpPartySlot(const BtlRunContext& c, int32_t v) { return BtlOpInRange(c, v, 0, 3, "party slot"); }
inline bool BtlOpEnemySlot(const BtlRunContext& c, int32_t v) { return BtlOpInRange(c, v, 0, 5, "enemy slot"); }
inline bool BtlOpStatus(const BtlRunContext& c, int32_t v) { return BtlOpInRange(c, v, 0, 28, "status"); }
inline bool BtlOpCondition(const BtlRunContext& c, int32_t v) { return BtlOpInRange(c, v, 0, 12, "condition"); }
inline bool BtlOpEffect(const BtlRunContext& c, int32_t v) { return BtlOpInRange(c, v, 0, 1023, "effect object"); }

// a + b kept within the signed 32-bit range (gauges, rewards, counters).
int32_t BtlSatAdd(int32_t a, int32_t b);
// -v, with the most negative value taken as the most positive.
int32_t BtlSatNeg(int32_t v);
// a + b wrapping at 32 bits, as positions and jumps do.
int32_t BtlWrapAdd(int32_t a, int32_t b);

// Whole-pixel position of party slot p's / enemy slot e's animation instance.
void BtlPartyInstancePos(int32_t p, int32_t* x, int32_t* y);
void BtlEnemyInstancePos(int32_t e, int32_t* x, int32_t* y);

// The party / enemy battler record of a slot; null out of range.
BtlBattlerRecord* BtlPartyBattler(int32_t slot);
BtlBattlerRecord* BtlEnemyBattler(int32_t slot);
