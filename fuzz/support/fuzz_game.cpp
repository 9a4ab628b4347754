/*
 * Builds the game the field targets run in: FuzzSampleData writes the sample set and a two-map
 * table once, FuzzFieldStart places the test party at a map's entry and enters the field, and
 * FuzzFieldFrames steps FieldMain with keys set through the headless back end.
 */
#include "fuzz/support/fuzz_game.h"

#include "data/map_table.h"
#include "engine/input.h"
#include "engine/platform/platform.h"
#include "field/field.h"
#include "field/map.h"
#include "fuzz/support/fuzz_support.h"
#include "game/party.h"
#include "tools/mksample/sample.h"

namespace {

constexpr int kEnterVk = 13;

}  // namespace

bool FuzzSampleData() {
    FuzzInit();
    // Runs on the first call only; a failed write is remembered as false too, so later calls do
    // not try again.
    static const bool written = [] {
        const char kTable[] =
            "map 0 fuzz.map - - 6 0 - SCR\\sample0.scr 0 44 52 0 4\n"
            "map 1 fuzz.map - - 8 1 - - 26 42 42 0 6\n";
        return WriteSampleData(FuzzDataDir(), nullptr) == 0 &&
               FuzzWriteFile(kMapTableFile, reinterpret_cast<const uint8_t*>(kTable), sizeof kTable - 1);
    }();
    return written;
}

void FuzzFieldStart(int32_t map) {
    FuzzOpenDisplay();
    InputMode = INPUT_MODE_POINTER;
    KeyClear();
    InitTestParty();
    // The table names the entry; the field applies it again at its first
    // frame.
    MapTableLoadFromData();
    SetCurrentMapPos(map, GetMapEntryX(map), GetMapEntryY(map), GetMapEntryZ(map), GetMapEntryDir(map));
    FieldEnter();
}

void FuzzFieldFrames(int frames, int heldVk, int pressEvery) {
    if (heldVk) PlatHeadless::SetKey(heldVk, 1);
    for (int f = 0; f < frames; ++f) {
        if (pressEvery) PlatHeadless::SetKey(kEnterVk, f % pressEvery == pressEvery - 1);
        const int32_t next = FieldMain();
        // A negative result or 3 continues; any other value ends the frames early.
        if (next >= 0 && next != 3) break;
    }
    if (heldVk) PlatHeadless::SetKey(heldVk, 0);
    PlatHeadless::SetKey(kEnterVk, 0);
}
