// The exit steps: the forced end that plays on (28), the fades to black
// (11 without the scripts, 29 with them) and the hand-overs to the field (4)
// and to a scripted battle's exit scene (5).
#include "battle/battle_draw.h"
#include "battle/battle_mode.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/battle_setup.h"
#include "engine/syssound.h"
#include "field/field.h"
#include "field/map.h"
#include "game/ui.h"
#include "game/ui_parts.h"
#include "game/window.h"

namespace {

constexpr int32_t kModeField = 3;
constexpr int32_t kStepToField = 4;
constexpr int32_t kStepScriptedExit = 5;
constexpr int32_t kStepLeaveFade = 29;
constexpr int kBattleWindow = 0;

// Steps 11 and 29: once black, the battle's conditions end, the music stops
// and the field's music will start again; then the exit.
void FadeToExit(int32_t step) {
    BtlBattleRecord& r = BtlRecord();
    BtlFrameWork(step);
    if (r.FadeLevel != 0) return;
    BtlClearBattleConditions();
    BgmStop();
    ForgetFieldMusic();
    r.BattleStep = r.Globals.ScriptedBattle ? kStepScriptedExit : kStepToField;
}

}  // namespace

void BtlStepToField(int32_t* result) {
    UpdateStatusPanels();
    BtlFreeForField();
    FieldReturnStep();
    *result = kModeField;
}

void BtlStepScriptedExit(int32_t* result) {
    const int32_t scene = BtlScriptedExitScene(BtlGlobals().ScriptedBattle);
    // A scripted battle without an exit scene ends as a random one does.
    if (scene < 0) {
        BtlStepToField(result);
        return;
    }
    BtlFreeAll();
    FieldStartEvent(scene);
    *result = kModeField;
}

void BtlStepFadeOut(int32_t*) { FadeToExit(11); }

void BtlStepLeaveFade(int32_t*) { FadeToExit(kStepLeaveFade); }

void BtlStepForcedEnd(int32_t*) {
    BtlBattleRecord& r = BtlRecord();
    BtlFrameWork(28);
    if (r.Countdown != 0) --r.Countdown;
    if (r.Countdown != 0) return;
    BtlReleaseAuras();
    WinClose(kBattleWindow);
    if (r.Globals.ScriptedBattle) PartyPanelHide();
    r.FadeLevel = kBtlNeutral;
    r.BattleStep = kStepLeaveFade;
}
