// The camp menu's map collection: the list of the areas whose map the party
// owns or has sold (window 8 at (184, 64), 392x336, its rows through the
// panel at (192, 88), 352x288) with each area's explored share, the overall
// completion of the 41 areas (window 9 at (368, 16), 208x40), and the view
// of one area's automap (window 8 at (184, 64), 336x336, framed; its title
// window 9 at (232, 16), 288x40). Nothing is kept: every opening recomputes
// the list and the shares from the automap.
#pragma once

#include <cstdint>

// Window 8 (the list) and window 9 (the completion) drawn and opened.
void OpenMapScreen();
// The two windows' contents (window 8: its frame, MenuItemList, ListBuffer
// and the panel); one row at (x, y): the name, the explored share right-
// aligned at x + 282 and "已變賣" at x + 296 for a sold map.
void DrawMapList();
void DrawMapCompletion();
void DrawMapRow(int32_t area, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh);
// The view of the area of the selected row (ListRow): window 8 framed and
// its title window 9 with the name and the explored share.
void OpenMapView();
void DrawMapViewFrame();
void DrawMapViewTitle();

// Tenths of a per cent of the cells explored (explored x 1000 / total); 0
// for an area without cells to explore.
int32_t MapExploredPermille(int32_t explored, int32_t total);
// An area's share of the completion in hundredths of a per cent: explored x
// 10000 / total with the map owned (0 without cells), 10000 sold, 0
// without a map.
int32_t MapCompletionTerm(int32_t state, int32_t explored, int32_t total);
// The 41 areas' terms added and divided by 41.
int32_t MapCompletion();
