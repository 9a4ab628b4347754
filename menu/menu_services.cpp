// The reset of the whole menu.
#include "menu/menu.h"

#include "menu/battle_result.h"
#include "menu/menu_images.h"
#include "menu/menu_numbers.h"
#include "menu/popups.h"
#include "menu/save_file.h"
#include "menu/status_screen.h"
#include "menu/settings_screen.h"
#include "menu/skill_rows.h"
#include "menu/slot_list.h"

// Frees the shared backdrop, then calls each menu part's reset in turn and clears the camp-menu
// block last. A menu part whose reset is not called here keeps its state across the whole reset.
void MenuServicesReset() {
    FreeBackdrop();
    MenuMarkReset();
    FormationScreenReset();
    MenuGraphicsReset();
    MenuNumbersReset();
    PopupsReset();
    BattleResultReset();
    FreeSaveSlotList();
    SettingsScreenReset();
    StatusScreenReset();
    SkillRowsReset();
    MenuImagesReset();
    SaveFilesReset();
    CampMenuClear();
}
