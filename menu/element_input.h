// The element screen's steps (camp menu steps 66 and 67): the member arrows
// and the twelve minus and plus buttons with which the player moves a
// member's element points one at a time, straight into the character record
// (no confirm, no undo).
//
// The cursor (ListRow): 0 and 1 the previous and next member arrows, 2-13
// the buttons: element (cursor - 2) / 2, its plus button when cursor - 2 is
// odd. Hot spots on page HitPage + 1 are cursor + 1: 1 (390, 42) and 2
// (418, 42), 28x24; 2e + 3 the minus button (380, 84 + 46e) and 2e + 4 the
// plus button (412, 84 + 46e), 31x15. Sprites at MenuPriority + 1: arrows
// 1414 at (392, 44) and 1415 at (420, 44) (set 84, sequences 0 and 1, 2 and
// 3 while pointed at); buttons 1424 + 2e (minus) and 1425 + 2e (plus) at the
// hot spots' corners (set 85, sequences 2 and 3 at rest, 0 and 1 in the frame
// they are pressed), hidden while their step is impossible.
#pragma once

#include <cstdint>

// 0 until every window is open; then the arrows and the buttons (hidden),
// the hot spots, DrawMode 10, PrevListRow -1, ListRow 0; 1.
int32_t ElementScreenReadyStep();
// One frame: 0 while running, 1 when the screen closes (its pictures freed,
// its windows closing, DrawMode 4).
int32_t ElementAssignInput();
// Adds n to element e (0-5) of character c (nothing out of range).
void AddElementValue(int32_t c, int32_t e, int32_t n);
// Starts closing windows 8 and 9 and stops the arrows and the buttons.
void CloseElementScreen();
