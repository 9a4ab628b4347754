// The item lists of the camp menu and of the battle: which items are listed
// and which of them can be chosen here and now (MenuItemList, rebuilt from
// the stock every time a list is drawn), and their 24-pixel rows drawn into
// ListBuffer, which scroll panel 0 shows.
//
// A row shows the item's name at (x + 16, y + 4) in font slot 2 and its
// count right-aligned at x 240 of the picture; a magic ball (items 21-28,
// whose stock value is its spell + 1, or 45 when empty) shows its contents
// after the name instead: the spell's element icon at (x + 96, y + 4) (none
// for element 7) and the spell's name and "）" after it, or "無任何物品）".
// A stock value outside 1-45 shows as an empty ball.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"
#include "menu/menu_block.h"

constexpr MenuBox kItemListWindow = {184, 64, 296, 336};
constexpr MenuBox kBattleItemListWindow = {304, 104, 320, 296};
constexpr int32_t kCampItemListWidth = 256, kBattleItemListWidth = 276;
constexpr int32_t kItemListBufferHeight = 1464;  // 61 rows of 24
// Items with their own rules in the lists.
constexpr int32_t kItemAngelsWing = 18, kItemWhiteMap = 59;

// Where an item may be used: ItemTable ints 11 (from the menu outside
// dungeons), 12 (inside dungeons) and 13 (in battle); 0 out of range.
int32_t ItemUsableOutside(int32_t item);
int32_t ItemUsableInDungeon(int32_t item);
int32_t ItemUsableInBattle(int32_t item);

// Load / free the lists' own copy of "money.bmp"; the load also puts
// ListTextStyle on font slot 2. Every list builder calls the pair around
// the drawing of its rows.
void LoadShopDigits();
void FreeShopDigits();
// Load / free "magparts.bmp" for the item lists (the element icons of the
// magic balls); kept while an item list is shown.
void LoadItemParts();
void FreeItemPartsImage();
// The two pictures (never null; empty when not loaded).
const ImageRecord* ShopDigitsPicture();
const ImageRecord* ItemPartsPicture();

// The camp item list: window 8 built over the backdrop, the list drawn,
// window 8 opened (the status digits and menu marks loaded for the time).
void OpenItemList();
// MenuItemList for the camp (in item order: usable outside and inside
// enabled; outside only enabled unless in a dungeon; inside only enabled
// only in one; battle only listed disabled; the white map disabled when the
// area's map is owned or sold; the angel's wing disabled on the maps where
// the escape fails), ListBuffer (256x1464) and the panel (view (192, 88)
// 256x288).
void DrawItemList();
// One camp row with its top-left at (x, y) of a bw x bh picture: enabled
// (count drawn above 1, top y + 2) and dimmed (font slot 2 in the dim colours
// meanwhile, icon at brightness 64, count drawn when not 1, top y + 3).
void DrawItemRow(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawItemRowDim(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh);

// The battle item list (the argument is not read): window 2 (the help
// line) and window 8 framed over the battle background, the list drawn, both
// opened; "magparts.bmp" stays loaded.
void OpenBattleItemList(int32_t unused);
// MenuItemList for battle: every item usable in battle with a free count
// (stock less the members' entered item commands; a magic ball counts as
// one) above 0, all enabled; ListBuffer (276x1464) and the panel (view
// (312, 128) 276x240).
void DrawBattleItemList();
// One battle row: as DrawItemRow, the free count drawn when not 1, top y + 3.
void DrawBattleItemRow(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh);
// The free count of an item in battle.
int32_t BattleItemFreeCount(int32_t item);

// Frees the two pictures (module reset).
void ItemListsReset();
