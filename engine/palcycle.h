// Palette colour cycling: 32 slots, each rewriting a run of consecutive
// entries of a picture's 16-bit colour table (ImageRecord::colours) from its
// own source colours with a rotating offset, every few frames.
#pragma once

#include <cstdint>

constexpr int kPalCycleSlots = 32;
constexpr int kPalCycleTableEntries = 256;  // a picture's colour table

// Slot modes.
enum : int32_t { kPalCycleOff = 0, kPalCycleForward = 1, kPalCycleBackward = 2 };

struct PalCycleSlot {
    int32_t mode;          // 0 off, 1 forward, 2 backward
    int32_t first;         // first colour-table entry of the run
    int32_t count;         // length of the run
    int32_t delay;         // frames per step (0 and 1 step every frame)
    uint8_t phase;         // rotation offset, 0 to count - 1
    uint8_t delayCounter;  // frames waited since the last step
    uint16_t* colorTable;  // entries rewritten (not owned)
    uint16_t* source;      // count colours owned by the slot (malloc), or null
};

// For every slot: mode 0, source colours freed.
void PalCycleClear();
// Sets mode, delay and colour table and restarts the phase and delay counter;
// first entry, count and source colours stay. Out-of-range slots are ignored.
void PalCycleSet(int slot, int delay, int mode, uint16_t* colorTable);
// Advances every slot by one frame. Slots that are off, have no run (count 0),
// no colour table or no source colours change nothing; a mode other than
// 0, 1, 2 is reported to the diagnostic sink.
void PalCycleStep();

// Fills a slot's run: entries first..first+count-1 cycle through the given
// screen colours (copied). Returns 1, or 0 when the slot is out of range, the
// run is empty or leaves the 256-entry table, or colors is null (slot unchanged).
int PalCycleSetRun(int slot, int first, int count, const uint16_t* colors);
// The same from 8-bit palette entries as a bitmap stores them (blue, green,
// red, reserved), converted to the current screen layout.
int PalCycleSetRunQuads(int slot, int first, int count, const uint8_t* quads);

// Read-only view of a slot (null when out of range), for tests.
const PalCycleSlot* PalCycleGetSlot(int slot);
// Start state: every slot zero, source colours freed.
void PalCycleReset();
