/*
 * Keeps 32 colour-cycling slots in one static record. PalCycleSetRun, or its byte-quad form,
 * copies a run's colours into a malloc'd buffer that the slot owns. PalCycleSet then gives the
 * mode, delay and target table. PalCycleStep, called once a frame, rewrites each active slot's run
 * and moves its phase. Clear and Reset free those buffers.
 */
#include "engine/palcycle.h"

#include <cstdlib>
#include <cstring>

#include "engine/debug.h"
#include "engine/pixel_format.h"

namespace {

struct PalCycleState {
    PalCycleSlot slots[kPalCycleSlots];
};

PalCycleState gPalCycle{};

bool SlotInRange(int slot) { return slot >= 0 && slot < kPalCycleSlots; }

bool RunFits(int first, int count) {
    // The subtraction keeps first + count at or below 256 without overflow, which every index
    // written in StepSlot relies on.
    return first >= 0 && count >= 1 && count <= kPalCycleTableEntries - first;
}

void StepSlot(int index, PalCycleSlot& s) {
    if (s.mode == kPalCycleOff) return;
    if (s.mode != kPalCycleForward && s.mode != kPalCycleBackward) {
        DebugMessage(0, "パレットアニメがへん(%d)\n", index);
        return;
    }
    // A slot without a run has nothing to rewrite (and count 0 would divide
    // by zero below).
    if (s.count <= 0 || !s.colorTable || !s.source) return;
    // With delay 3 the counter goes 0, 1, 2 and the third call steps and resets it, so one step
    // every three frames; delay 0 or 1 steps on every call.
    if (s.delayCounter + 1 < s.delay) {
        ++s.delayCounter;
        return;
    }
    // Both directions write the source reversed; only the phase moves the
    // other way.
    for (int j = 0; j < s.count; ++j) {
        // count 3, phase 1, source {A, B, C}: entry first+1 gets C, first+2 gets B, first+0 gets
        // A; forward then moves the phase to 2.
        s.colorTable[s.first + (s.phase + j) % s.count] = s.source[s.count - 1 - j];
    }
    if (s.mode == kPalCycleForward) {
        s.phase = uint8_t((s.phase + 1) % s.count);
    } else {
        // Backward wraps from phase 0 to count - 1.
        s.phase = uint8_t(s.phase == 0 ? s.count - 1 : s.phase - 1);
    }
    s.delayCounter = 0;
}

}  // namespace

void PalCycleClear() {
    for (PalCycleSlot& s : gPalCycle.slots) {
        s.mode = kPalCycleOff;
        // Only the source is freed; first and count stay, and StepSlot skips the slot while source
        // is null.
        std::free(s.source);
        s.source = nullptr;
    }
}

void PalCycleSet(int slot, int delay, int mode, uint16_t* colorTable) {
    if (!SlotInRange(slot)) return;
    PalCycleSlot& s = gPalCycle.slots[slot];
    s.mode = mode;
    s.delay = delay;
    s.colorTable = colorTable;
    s.phase = 0;
    s.delayCounter = 0;
}

void PalCycleStep() {
    for (int i = 0; i < kPalCycleSlots; ++i) StepSlot(i, gPalCycle.slots[i]);
}

int PalCycleSetRun(int slot, int first, int count, const uint16_t* colors) {
    if (!SlotInRange(slot) || !colors || !RunFits(first, count)) return 0;
    uint16_t* copy = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * size_t(count)));
    if (!copy) return 0;
    std::memcpy(copy, colors, sizeof(uint16_t) * size_t(count));
    PalCycleSlot& s = gPalCycle.slots[slot];
    std::free(s.source);
    s.source = copy;
    s.first = first;
    s.count = count;
    // A shorter run keeps the phase inside it.
    s.phase = uint8_t(s.phase % count);
    return 1;
}

int PalCycleSetRunQuads(int slot, int first, int count, const uint8_t* quads) {
    if (!quads || !RunFits(first, count)) return 0;
    uint16_t colors[kPalCycleTableEntries];
    for (int i = 0; i < count; ++i) {
        const uint8_t* q = quads + 4 * i;
        // Each quad is blue, green, red, reserved, so the bytes are passed in reverse to
        // MakeColor16; RunFits has already bounded count to the 256-entry buffer.
        colors[i] = MakeColor16(q[2], q[1], q[0]);
    }
    return PalCycleSetRun(slot, first, count, colors);
}

const PalCycleSlot* PalCycleGetSlot(int slot) { return SlotInRange(slot) ? &gPalCycle.slots[slot] : nullptr; }

void PalCycleReset() {
    PalCycleClear();
    gPalCycle = PalCycleState{};
}
