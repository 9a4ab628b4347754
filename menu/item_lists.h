// The item lists of the camp menu and of the battle.
#pragma once

#include <cstdint>

// Loads the item parts picture ("magparts.bmp") the item lists draw with.
void LoadItemParts();
// Opens the camp item list window (window 8).
void OpenItemList();
// The battle's item list for the member in a party slot.
void OpenBattleItemList(int32_t slot);
