// The save-file services (a stand-in until the save files exist) and the
// reset of the whole menu.
#include "menu/menu.h"

#include "field/automap.h"
#include "field/field.h"
#include "field/map.h"
#include "field/talk.h"
#include "game/party.h"
#include "game/scenario.h"
#include "menu/battle_result.h"
#include "menu/menu_images.h"
#include "menu/menu_numbers.h"
#include "menu/popups.h"

namespace {

// The header of the "loaded" save.
struct SavedLocation {
    int32_t kind, mapNo;
};

SavedLocation g_saved{};

}  // namespace

// ---- Save files and the new game ----------------------------------------------------

void LoadGame(int32_t) {}
void LoadChosenSlot() { LoadGame(0); }
int32_t GetSavedLocationKind() { return g_saved.kind; }
int32_t GetSavedMapNo() { return g_saved.mapNo; }

void ResetNewGame() {
    // No play clock exists yet; it starts at 0 with the save files.
    ClearScenarioVars();
    ClearSpecialStock();
    NewGameParty();
    TreasureFlagsClear();
    AutoMapClearAll();
}

void MenuStandInSetSavedLocation(int32_t kind, int32_t mapNo) { g_saved = SavedLocation{kind, mapNo}; }

void MenuServicesReset() {
    FreeBackdrop();
    MenuMarkReset();
    FormationScreenReset();
    MenuGraphicsReset();
    MenuNumbersReset();
    PopupsReset();
    BattleResultReset();
    MenuImagesReset();
    g_saved = SavedLocation{};
    CampMenuClear();
}
