// The 60 items: price, shop flags, the special-shop stock added at the four
// story stages with the gates of items 41-59, where they may be used, their
// target kind, and the name and two description lines. Read-only.
#pragma once

#include <cstdint>

constexpr int kItemCount = 60;
constexpr int kSpecialStockStages = 4;
constexpr int kItemGateCount = 3;
// Items from this id on get their stage additions only through the gates.
constexpr int kFirstGatedItem = 41;

// Gate values (ItemRow::gate): 1 = one addition when that login flag is set;
// in gate[0], 2 = one addition when all three are set, 3 = when any is set.
enum ItemGate : int32_t {
    kItemGateNone = 0,
    kItemGateOwnFlag = 1,
    kItemGateAllFlags = 2,
    kItemGateAnyFlag = 3,
};

struct ItemRow {
    int32_t price;
    int32_t soldInShops;                    // sold in the ordinary shops (0/1)
    int32_t shopBuys;                       // the ordinary shops buy it (0/1)
    int32_t stageAdd[kSpecialStockStages];  // special stock added at stages 1-4
    int32_t specialBuys;                    // the special shop buys it (0/1)
    int32_t gate[kItemGateCount];           // ItemGate against Login1-3
    int32_t usableField;                    // on the field outside dungeons (0/1)
    int32_t usableDungeon;                  // in dungeons (0/1)
    int32_t usableBattle;                   // in battle (0/1)
    int32_t targetKind;                     // see data/target_kind_table.h
    const char* name;                       // UTF-8; drawn through Big5()
    const char* desc1;
    const char* desc2;
};

extern const ItemRow ItemTable[kItemCount];
