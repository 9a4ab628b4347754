// The battle command menu as the battle steps see it: its graphics, loaded
// with the battle and freed with it, the main command ring that battle step
// 12 lays out, the ring's open and close steps (steps 13 and 15) and the menu
// that step 14 runs until the round's commands are complete.
//
// The menu itself comes later. Until then (command_menu_later.cpp): the
// graphics load nothing (0 cells) and free nothing, the ring lays out nothing
// and opens and closes at once, and BattleMenuStep enters an attack on the
// first occupied enemy slot for every member who may be commanded, lets the
// enemies choose, builds the turn order and ends the input at once.
#pragma once

#include <cstdint>

// The pattern base the battle's set-up steps load the menu's graphics with.
constexpr int32_t kBtlMenuPatternBase = 9471;

// Loads the menu's graphics from graphic cell `base`; the cells used.
int32_t LoadBattleMenuGraphics(int32_t base);
void FreeBattleMenuGraphics();
// Lays out the main ring around (x, y) with drawing-order base `priority`,
// hot-spot page `page`, pushed inside (left, top)-(right, bottom); four icons
// (no escape) when `four` is 1 (a scripted battle). Resets the menu's flow.
void OpenBattleCommandRing(int32_t x, int32_t y, int32_t priority, int32_t page, int32_t left, int32_t top,
                           int32_t right, int32_t bottom, int32_t four);
// One frame of the ring's opening / closing; 1 when it is over.
int32_t BattleRingOpenStep();
int32_t BattleRingCloseStep();
// One frame of the command menu: 0 while the player chooses, -1 when the
// round's commands are complete (entered into the party battlers, the
// enemies' actions chosen and the turn queue built, or an escape or a
// formation change requested).
int32_t BattleMenuStep();
