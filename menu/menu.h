// The camp menu, the modal flows (inn, shops, treasure, yes/no, save prompt),
// the menu backdrop and the save files as their neighbours see them: the
// operations the field, the world map, the script commands, the title and
// the battle call.
//
// Its parts: the menu record (menu/menu_block.h), the backdrop
// (menu/backdrop.h), the ring menu (menu/ring_menu.h), the menu graphics
// (menu/menu_graphics.h), the window composition (menu/menu_compose.h), the
// camp menu's state machine (menu/camp_menu.h) with its sub-screen
// transitions (menu/camp_screens.h), the pop-up windows (menu/popups.h), the
// modal flows (menu/modal_flows.h), the battle result window
// (menu/battle_result.h), the save files with the play clock
// (menu/save_file.h), the save and load slot list (menu/slot_list.h), the
// settings screen with the title's flows (menu/settings_screen.h), the camp
// main menu with its member choices (menu/camp_main.h), the status screen
// (menu/status_screen.h, menu/status_steps.h), the spell and technique lists
// (menu/skill_lists.h, menu/skill_rows.h, menu/camp_skills.h), the item lists
// (menu/item_lists.h), the target choice with its panels and the field
// effects (menu/target_choice.h, menu/target_panels.h, menu/item_targets.h,
// menu/field_effects.h), the element screen (menu/element_input.h), the
// formation screen (menu/formation_screen.h), the map collection
// (menu/map_screen.h) and the shops' lists and deals (menu/shop_lists.h,
// menu/shop_deals.h).
#pragma once

#include <cstdint>

#include "engine/platform/platform.h"
#include "menu/backdrop.h"
#include "menu/menu_block.h"
#include "menu/menu_compose.h"
#include "menu/menu_graphics.h"
#include "menu/ring_menu.h"
// What the battle command menu opens and reads: the formation screen's
// battle form with its confirmation, its menu marks, the battle's lists with
// their rows and texts, ready, input and close steps, the lists' records and
// row cursor, the money digits and the menus' input conventions.
#include "menu/formation_screen.h"
#include "menu/item_lists.h"
#include "menu/list_cursor.h"
#include "menu/list_input.h"
#include "menu/list_ready.h"
#include "menu/menu_images.h"
#include "menu/menu_input.h"
#include "menu/menu_mark.h"
#include "menu/popups.h"
#include "menu/skill_lists.h"
#include "menu/skill_rows.h"
// The money digits of the number drawing (menu/menu_numbers.h), loaded with
// the battle command menu's graphics.
void LoadMoneyDigits();
void FreeMoneyDigits();

// Results of CampMenuStep.
enum : int32_t {
    CAMP_MENU_RUNNING = 0,
    CAMP_MENU_CLOSED = -1,
    CAMP_MENU_QUIT = -2,
    CAMP_MENU_LOADED = -3,  // a save slot was chosen for LoadChosenSlot
    CAMP_MENU_ESCAPE = -4,  // an escape spell or item moved the party out of the map
};

// Results of InnFlowStep.
enum : int32_t {
    INN_FLOW_LEFT = -1,
    INN_FLOW_LOADED = -2,
    INN_FLOW_NO_MONEY = -3,
    INN_FLOW_STAY = -4,
};

// Saved location kinds (the save header).
enum : int32_t {
    SAVED_ON_WORLD_MAP = 0,
    SAVED_AT_INN = 1,
    SAVED_AT_PROMPT = 2,
};

// ---- Backdrop steps of the flows and the camp menu --------------------------

// One frame of the three-frame darkening (levels 4, 8, 12) / lightening (9,
// 6, 3) of the backdrop; 1 on the frame that completes it, else 0.
int32_t BackdropDarkenStep();
int32_t SavePromptDarkenStep();
int32_t ShopDarkenStep();
int32_t ItemShopDarkenStep();
int32_t BackdropLightenStep();
// One frame of the camp menu: CAMP_MENU_*.
int32_t CampMenuStep();

// ---- Modal flows -------------------------------------------------------------

// The openers reset the flow step; the field's openers also record the
// location kind for a later save (1 inn, 2 save prompt). The At12 / At15
// forms start the inn flow at its choice list again / at the paid stay.
void OpenFieldMenuFlow(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom);
void OpenFieldMenuFlowAt12(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom);
void OpenFieldMenuFlowAt15(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom);
void OpenFieldSaveFlow(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom);
void OpenMenuFlow(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom);
// The battle's, before the result window (MenuContext 0).
void OpenBattleMenuFlow(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom);
void ResetMenuFlowStep();
// The flow drivers: 0 while the flow runs, a negative result when it ends.
int32_t InnFlowStep();        // INN_FLOW_*
int32_t GetInnPrice();
int32_t SavePromptFlowStep(); // -1 finished
int32_t ShopFlowStep();       // -1 left, -2 left with block 153 to run
int32_t ItemShopFlowStep();   // -1 left, -2/-3/-4 left with block 153/154/155 to run
int32_t TreasureFlowStep();   // -1 closed
int32_t YesNoFlowStep();      // -2 yes, -1 no or cancelled
int32_t GetYesNoAnswer();     // 0 yes, 1 no or cancelled
int32_t BattleResultFlowStep();  // -1 when the result window has closed

// ---- Save files and the new game ------------------------------------------

// Reads save slot 0-9 into the game state: 1, or 0 when the file is missing,
// not exactly a save's size or holds a value outside the game's ranges; then
// nothing changes (game state, play clock and the loaded header stay as they
// were). With DevMode set the money, items and characters are then raised to
// their caps.
int32_t LoadGame(int32_t slot);
// Loads the slot chosen in the load list: the file the list checked when the
// slot was chosen, else LoadGame of the slot under SlotCursor. 1 or 0 as
// LoadGame.
int32_t LoadChosenSlot();
// The location kind (SAVED_*) and number of the save last loaded or written.
int32_t GetSavedLocationKind();
int32_t GetSavedMapNo();
// The new-game reset: the play clock at 0, ScenarioVars, special stock and
// treasure flags cleared, the new-game party, the automap cleared. Returns 1.
int32_t ResetNewGame();
// The play clock's counter in milliseconds (brought up to date only when a
// header is built or a game saved).
int32_t GetPlayTime();

// ---- The title's flows ---------------------------------------------------------

// After ResetMenuForTitleLoad: the slot list in load mode over the title's
// frame; 0 while it runs, -1 closed without a choice, -2 a slot was chosen
// (LoadChosenSlot loads it).
int32_t TitleLoadFlowStep();
// After ResetMenuForTitleSettings: the settings screen over the title's
// frame; 0 while it runs, -1 once it has closed.
int32_t TitleSettingsFlowStep();

// Everything back to the start: backdrop, pictures and images freed, the
// record cleared, the save images, slot headers and play clock zero.
void MenuServicesReset();
