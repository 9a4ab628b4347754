// The item commands the party entered this round, counted for the battle's
// item list until the party commands of the battle rules take this over.
#include "battle/battle_record.h"
#include "battle/battle_rules.h"

int32_t BtlCountItemCommands(int32_t i) {
    const BtlBattleRecord& r = BtlRecord();
    int32_t n = 0;
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        const BtlBattlerRecord& b = r.BattleObjects[kBtlPartyObjectBase + p];
        if (b.ActKind == BtlAct::Item && b.ItemId == i) ++n;
    }
    return n;
}
