// The rules the battle flow calls that have no home of their own yet: the
// result clearing and, until the encounter tables come, the formation of a
// random battle.
#include "battle/battle_rules.h"

#include "battle/battle_record.h"

void BtlClearResult() {
    BtlResultRecord& r = BtlGlobals().Result;
    r.Money = 0;
    r.Experience = 0;
    for (int32_t& i : r.Items) i = -1;
}

void BtlChooseFormation() {
    BtlBattleRecord& r = BtlRecord();
    for (BtlEnemySlot& s : r.EnemySlots) s.MonsterId = -1;
    r.EnemySlots[1].MonsterId = 0;
}
