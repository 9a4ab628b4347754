// The camp item list.
#pragma once

// Loads the item parts picture ("magparts.bmp") the item lists draw with.
void LoadItemParts();
// Opens the camp item list window (window 8).
void OpenItemList();
