// The formation screen, in the camp menu and in battle: the grid of the six
// formation cells (window 3, 440x176 at (184, 120)) with the members'
// sprites standing on it, and one card per cell (windows 8-13, 144x96) with
// the member's name, HP, MP, SP and four stats. A pick cursor chooses a
// member, a place cursor the empty cell it moves to.
//
// Cells 0-2 are one row, 3-5 the other; cell c and c + 3 share a column.
// The member of party slot p is instance 1436 + 16p (camp: field sprite set
// 6p, sequences 3 idle and 11 highlighted; battle: battle sprite set 6p + 1,
// sequences 0 and 1); instance 1437 is the ghost of the picked member on an
// empty cell. The hot spots are on page HitPage + 1: rectangle k + 1 stands
// for cell 5 - k.
//
// Keys, one action a frame in this order: keypad 6, 9 or Right one cell
// right within the row; keypad 4, 1 or Left left; keypad 2, 3 or Down to
// the second row; keypad 8, 7 or Up to the first (each also puts the
// pointer 32 pixels above the cursor cell's sprite, and none confirms); 1,
// 2, 3, Q, W, E jump to cells 0-5 and confirm there when the cell is
// acceptable; otherwise the cell under the pointer is the cursor and a left
// click or Enter confirms. A right click, Space or Esc cancels when nothing
// was confirmed.
#pragma once

#include <cstdint>

// Loads "formpara.bmp" (the cards' 8x8 digits and small labels) / frees it.
void LoadFormationParts();
void FreeFormationImage();
// Deactivates windows 3 and 8-13 and frees their pictures.
void FreeFormationWindows();

// The card digits from "formpara.bmp": four (three) 8x8 cells at x, x + 8,
// ..., digit d from (8d, 8 row); leading zeros blank, the last digit always
// drawn; larger values show their last four (three) digits, negative ones 0.
void DrawCardNum4(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh, int32_t row);
void DrawCardNum3(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh, int32_t row);

// ---- The camp form (camp menu steps 105-109) -------------------------------------------

// Draws and opens the grid and the six cards over the menu backdrop.
void OpenFormationScreen();
// 0 until every window is open; then the sprites, the pick regions,
// DrawMode 11, FormPickCursor 0, FormPlaceCursor -1; 1.
int32_t FormationReadyStep();
// 0 while picking, 1 left (the windows closing, DrawMode 4), 2 a member
// picked (FormPickCursor holds its party slot).
int32_t CampFormationPickStep();
// 0 while placing, 1 placed or cancelled (back to picking).
int32_t CampFormationPlaceStep();
// 0 while window 3 is active; then the windows and pictures freed, the main
// menu's money window and member panels opened again, DrawMode 4; 1.
int32_t CloseFormationStep();
// The six cards drawn again from the formation (style 0) / one card for a
// character (28: an empty card) in a style (0 normal, 1 a member about to
// be placed there).
void RedrawFormationScreen();
void RedrawFormationCard(int32_t cell, int32_t character, int32_t style);
// The members' sprites on their cells from the formation.
void PlaceFormationSprites();

// ---- The battle form (the battle command menu) -------------------------------------------

// The same over the battle background, with the members' battle sprites.
void OpenBattleFormationScreen();
int32_t BattleFormationReadyStep();
// As the camp's, and 3 when the player leaves with the formation changed
// from FormationBackup (every window stays open); leaving unchanged slides
// the party panels back in.
int32_t FormationPickStep();
int32_t FormationPlaceStep();
void RedrawBattleFormationScreen();
void RedrawBattleFormationCard(int32_t cell, int32_t character, int32_t style);
void PlaceBattleFormationSprites();

// Frees "formpara.bmp" (module reset).
void FormationScreenReset();
