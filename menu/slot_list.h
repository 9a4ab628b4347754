// The save and load slot list: one window of ten slots in which the player
// saves (writing the slot at once) or picks a save to load.
#pragma once

#include <cstdint>

// Builds and opens the list: 1 over the title screen's background, 0 over
// the menu backdrop. LoadMode chooses saving (0) or loading (1).
void OpenSaveSlotList(int32_t titleBackground);
// 1 when the list is open and its hot spots are set.
int32_t SaveSlotListReadyStep();
// One frame of input: 0, or 1 back (to the pop-up or prompt that opened it),
// 2 a slot to load chosen, 3 leave, 4 saved.
int32_t SaveSlotInput();
// 1 when the list's window is gone and its images freed; the ToPopup form
// then opens the save/load pop-up again.
int32_t CloseSaveSlotList();
int32_t CloseSaveSlotListToPopup();
