/*
 * Keeps the battle's result record in one static; each reader returns 0 for an index outside its
 * array, and BtlResultMutable hands out the record for filling.
 */
#include "battle/result_record.h"

namespace {

BtlResultRecord g_result{};

bool InRange(int n, int count) { return n >= 0 && n < count; }

}  // namespace

int32_t BtlResultExp() { return g_result.Experience; }
int32_t BtlResultMoney() { return g_result.Money; }
int32_t BtlResultItem(int n) { return InRange(n, kBtlResultItems) ? g_result.Items[n] : 0; }
int32_t BtlResultItemCount(int n) { return InRange(n, kBtlResultItems) ? g_result.Counts[n] : 0; }
int32_t BtlResultMemberA(int slot) { return InRange(slot, kBtlResultMembers) ? g_result.MemberA[slot] : 0; }
int32_t BtlResultMemberB(int slot) { return InRange(slot, kBtlResultMembers) ? g_result.MemberB[slot] : 0; }

void BtlClearResult() {
    g_result = BtlResultRecord{};
    // Zeroing leaves item ids at 0, so each becomes -1, meaning no item.
    for (int32_t& item : g_result.Items) item = -1;
}

BtlResultRecord* BtlResultMutable() { return &g_result; }
