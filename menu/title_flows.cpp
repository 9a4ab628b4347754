// The title's two flows: the load list and the settings screen over the
// title's frame, driven once per frame by the title mode.
#include "menu/flow_table.h"
#include "menu/menu.h"
#include "menu/settings_screen.h"
#include "menu/slot_list.h"

namespace {

int32_t OpenSettingsOverTitle() {
    OpenSettingsScreen(1);
    TakeSettingsBackup();
    return 1;
}

int32_t OpenSlotListOverTitle() {
    OpenSaveSlotList(1);
    return 1;
}

constexpr FlowRow kTitleSettingsRows[] = {
    FlowAlways(0, OpenSettingsOverTitle, 1),
    FlowDone(1, SettingsReadyStep, 2),
    FlowDone(2, SettingsInput, 3),
    FlowDone(3, CloseSettingsScreen, -1),
};

constexpr FlowRow kTitleLoadRows[] = {
    FlowAlways(0, OpenSlotListOverTitle, 1),
    FlowDone(1, SaveSlotListReadyStep, 2),
    FlowPick(2, SaveSlotInput, 3, 4, 3, 3),  // 2 a slot chosen; 1, 3, 4 leave
    FlowDone(3, CloseSaveSlotList, -1),
    FlowDone(4, CloseSaveSlotList, -2),
};

template <size_t N>
int32_t Drive(const FlowRow (&rows)[N]) {
    return FlowTableStep(rows, static_cast<int>(N), &CampMenuMutable()->FlowStep, nullptr);
}

}  // namespace

int32_t TitleLoadFlowStep() { return Drive(kTitleLoadRows); }
int32_t TitleSettingsFlowStep() { return Drive(kTitleSettingsRows); }
