/*
 * Thin readers over the battle globals' result record and result words; every indexed read is
 * bounds-checked by InRange before it touches an array.
 */
#include "battle/rules/result_record.h"

#include "battle/battle_record.h"

namespace {

// True only for 0 to count - 1. With kBtlResultItems at 6, n = 6 or n = -1 fails, and the caller
// returns its default.
bool InRange(int n, int count) { return n >= 0 && n < count; }

const BtlResultRecord& Result() { return BtlGlobals().Result; }
const BtlResultWords& Words() { return BtlGlobals().ResultWords; }

}  // namespace

int32_t BtlResultExp() { return Result().Experience; }
int32_t BtlResultMoney() { return Result().Money; }
int32_t BtlResultItem(int n) { return InRange(n, kBtlResultItems) ? Result().Items[n] : -1; }
int32_t BtlResultItemCount(int n) { return InRange(n, kBtlResultItems) ? Result().Counts[n] : 0; }
int32_t BtlResultMemberA(int slot) { return InRange(slot, kBtlPartySlots) ? Words().MemberResult[slot] : 0; }
int32_t BtlResultMemberB(int slot) { return InRange(slot, kBtlPartySlots) ? Words().MemberLearned[slot] : 0; }
