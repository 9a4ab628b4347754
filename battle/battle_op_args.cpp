/*
 * Implements the shared opcode helpers: a range test that reports refusals to the battle
 * diagnostics with opcode, object and script position; saturating and wrapping 32-bit adds; and
 * lookups from a party or enemy slot to its animation position or battler record.
 */
#include "battle/battle_op_args.h"

#include <cstdint>
#include <limits>

#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "engine/anime.h"

bool BtlOpInRange(const BtlRunContext& c, int32_t value, int32_t first, int32_t last, const char* what) {
    if (value >= first && value <= last) return true;
    BtlReportFault(BtlFault::BadArgument, "op %d (battle object %d, row %d): %s %d", c.cmd->Opcode, c.object,
                   c.rec->ScriptPc, what, value);
    return false;
}

int32_t BtlSatAdd(int32_t a, int32_t b) {
    // Summed in 64 bits so the add cannot overflow before clamping, e.g. INT32_MAX + 1 gives
    // INT32_MAX.
    const int64_t s = static_cast<int64_t>(a) + b;
    if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(s);
}

// Negating INT32_MIN would overflow, so it maps to INT32_MAX.
int32_t BtlSatNeg(int32_t v) { return v == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -v; }

int32_t BtlWrapAdd(int32_t a, int32_t b) {
    // Unsigned addition wraps modulo 2^32 without undefined behaviour, e.g. INT32_MAX + 1 gives
    // INT32_MIN.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void BtlPartyInstancePos(int32_t p, int32_t* x, int32_t* y) { AnimeGetPos(kBtlPartyInstanceBase + p, x, y); }
void BtlEnemyInstancePos(int32_t e, int32_t* x, int32_t* y) { AnimeGetPos(kBtlEnemyInstanceBase + e, x, y); }

BtlBattlerRecord* BtlPartyBattler(int32_t slot) {
    // An out-of-range slot yields null with no diagnostic, unlike BtlOpInRange.
    return slot >= 0 && slot < kBtlPartySlots ? BtlObjectRecord(kBtlPartyObjectBase + slot) : nullptr;
}
BtlBattlerRecord* BtlEnemyBattler(int32_t slot) {
    return slot >= 0 && slot < kBtlEnemySlots ? BtlObjectRecord(kBtlEnemyObjectBase + slot) : nullptr;
}
