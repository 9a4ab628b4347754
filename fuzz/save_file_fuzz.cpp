// A save file: the input is slot 0's file ("sq2sv_00.sqs"). The title's load
// list opens over it (the slot headers read, each row's date, play time,
// place and faces built) and is drawn; then the load checks the file. When
// it is accepted the game loads it, saves it into slot 1, loads that and
// saves it into slot 2: the game must take back every file it wrote from a
// game it loaded, and the two files must be the same bytes. The modules the
// input reached are reset afterwards; the menu's pictures stay loaded.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/anime.h"
#include "engine/fileutil.h"
#include "field/automap.h"
#include "field/talk.h"
#include "field/worldmap.h"
#include "fuzz/support/fuzz_game.h"
#include "fuzz/support/fuzz_support.h"
#include "game/party.h"
#include "game/scenario.h"
#include "game/window.h"
#include "menu/menu.h"
#include "menu/save_file.h"
#include "menu/slot_list.h"

namespace {

constexpr int kReadyFrames = 8;
constexpr uint32_t kSaveBytes = 704396;

std::vector<uint8_t> Slot(int slot) {
    std::vector<uint8_t> bytes(kSaveBytes);
    if (ReadWholeFile(SaveFileName(slot), bytes.data(), 0, kSaveBytes) != kSaveBytes) bytes.clear();
    return bytes;
}

// Once: the sample data set, the display and the title's menu pictures.
bool SetUp() {
    if (!FuzzSampleData()) return false;
    FuzzOpenDisplay();
    LoadTitleMenuGraphics(9471);
    return true;
}

void ShowTheList() {
    uint16_t* frame = FuzzFrame();
    ResetMenuForTitleLoad();
    OpenSaveSlotList(1);
    for (int f = 0; f < kReadyFrames && !SaveSlotListReadyStep(); ++f)
        WinDraw(frame, kFuzzFrameWidth, kFuzzFrameHeight);
    DrawTitleMenuWindows(frame, kFuzzFrameWidth, kFuzzFrameHeight);
    AnimeStopAll();
    WinClear(0);
    FreeSaveSlotList();
}

}  // namespace

// The sample data set is written before the first input: it takes seconds,
// which libFuzzer would count against that input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return FuzzSampleData() ? 0 : 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    if (!ready || !FuzzWriteFile(SaveFileName(0), data, size)) return 0;
    ShowTheList();
    if (CheckSaveSlot(0) && LoadChosenSlot()) {
        // A loaded game saves into a file it loads again, and saves the same.
        if (!SaveGame(1) || !LoadGame(1) || !SaveGame(2)) std::abort();
        if (Slot(1).empty() || Slot(1) != Slot(2)) std::abort();
        FuzzRemoveFile(SaveFileName(1));
        FuzzRemoveFile(SaveFileName(2));
    }
    SaveFilesReset();
    PartyReset();
    ScenarioReset();
    WorldMapReset();
    TreasureFlagsClear();
    AutoMapClearAll();
    return 0;
}
