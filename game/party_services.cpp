// The special-shop stock and the stock queries of the shops.
#include "game/party.h"
#include "game/scenario.h"

#include "data/item_table.h"
#include "engine/settings.h"

namespace {

const ItemRow* StockRow(int i) { return i >= 0 && i < kItemCount ? &ItemTable[i] : nullptr; }

// How many times an item from 41 on receives a stage addition.
int GateCount(const ItemRow& row) {
    const bool login[3] = {Login1 != 0, Login2 != 0, Login3 != 0};
    if (row.gate[0] == kItemGateAllFlags) return login[0] && login[1] && login[2] ? 1 : 0;
    if (row.gate[0] == kItemGateAnyFlag) return login[0] || login[1] || login[2] ? 1 : 0;
    int count = 0;
    for (int g = 0; g < 3; ++g)
        if (row.gate[g] == kItemGateOwnFlag && login[g]) ++count;
    return count;
}

} // namespace

int32_t ItemSellable(int i) {
    const ItemRow* row = StockRow(i);
    return row ? row->shopBuys : 0;
}

int32_t ItemSellableSpecial(int i) {
    const ItemRow* row = StockRow(i);
    return row ? row->specialBuys : 0;
}

int32_t NoItemToSell() {
    int64_t total = 0;
    for (int i = 0; i < kItemCount; ++i)
        if (ItemSellable(i)) total += GetItemCount(i);
    return total == 0 ? 1 : 0;
}

int32_t NoItemToSellSpecial() {
    int64_t total = 0;
    for (int i = 0; i < kItemCount; ++i)
        if (ItemSellableSpecial(i)) total += GetItemCount(i);
    return total == 0 ? 1 : 0;
}

int32_t SpecialStockEmpty() {
    int64_t total = 0;
    for (int i = 0; i < kItemCount; ++i) total += GetSpecialStock(i);
    return total == 0 ? 1 : 0;
}

void ClearSpecialStock() {
    for (int i = 0; i < kItemCount; ++i) SetSpecialStock(i, 0);
}

void RaiseSpecialStock(int n) {
    // Stages are added one at a time and never taken back: a call at or below
    // the counter does nothing, and 4 is the last stage with a column.
    if (n > kSpecialStockStages) n = kSpecialStockStages;
    // A counter a script left below zero climbs without additions up to 0
    // (or to n below it): in one step, however far below it lies.
    const int32_t start = n < 0 ? n : 0;
    if (GetScenarioVar(kScenarioSpecialStage) < start) SetScenarioVar(kScenarioSpecialStage, start);
    while (GetScenarioVar(kScenarioSpecialStage) < n) {
        int32_t s = GetScenarioVar(kScenarioSpecialStage) + 1;
        SetScenarioVar(kScenarioSpecialStage, s);
        for (int i = 0; i < kItemCount; ++i) {
            const ItemRow& row = ItemTable[i];
            const int32_t a = row.stageAdd[s - 1];
            const int times = i < kFirstGatedItem ? 1 : GateCount(row);
            SetSpecialStock(i, GetSpecialStock(i) + a * times);
        }
    }
}
