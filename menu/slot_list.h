// The save and load slot list: one window of ten slots in which the player
// saves (writing the slot at once) or picks a save to load. Each row shows
// the slot's number, the date and time its file was written, the play time,
// the place and the faces of the party.
#pragma once

#include <cstdint>

// Builds and opens the list: 1 over the title screen's frame, 0 over the
// menu backdrop. LoadMode chooses saving (0) or loading (1). Reads the slot
// headers and takes the header the next save writes.
void OpenSaveSlotList(int32_t titleBackground);
// 1 when the list is open and its hot spots and face sprites are set.
int32_t SaveSlotListReadyStep();
// One frame of input: 0, or 1 back (to the pop-up or prompt that opened it),
// 2 a slot to load chosen (its file checked), 3 leave, 4 saved. A save that
// cannot be written, or a chosen file that cannot be loaded, plays the
// cancel sound and keeps the list open.
int32_t SaveSlotInput();
// 1 when the list's window is gone and its images freed; the ToPopup form
// then opens the save/load pop-up again.
int32_t CloseSaveSlotList();
int32_t CloseSaveSlotListToPopup();
// Frees the title and row images.
void FreeSaveSlotList();

// The list's geometry: row i's baseline, its hot spot and the first face.
constexpr int32_t kSlotRowX = 16, kSlotRowWidth = 608;
constexpr int32_t SlotRowBaseline(int i) { return 72 + 42 * i; }
constexpr int32_t kSlotRegionAbove = 17, kSlotRegionHeight = 42;
constexpr int32_t kSlotFaceX = 508, kSlotFaceStep = 32, kSlotFaceBelow = 16;
// Animation instance of the face of party slot j on row i.
constexpr int32_t SlotFaceInstance(int i, int j) { return 236 + 4 * i + j; }
