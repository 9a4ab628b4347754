// The camp menu, the modal flows (inn, shops, treasure, yes/no, save prompt),
// the menu backdrop and the save files as their neighbours see them: the
// operations the field, the world map, the script commands and the title
// call.
//
// The menu itself comes later. Until then each flow driver ends at once with
// its "closed" result (the ring menu opens and closes at once, the camp menu
// closes, the inn is left, the yes/no pop-up answers "no"), the backdrop
// operations work on the saved screen, and nothing is loaded or saved. The
// stand-in's results can be chosen (MenuStandInSet...) so that every path of
// the callers can be walked.
#pragma once

#include <cstdint>

#include "engine/platform/platform.h"

// The ring menu's contexts.
enum : int32_t {
    RING_MENU_WORLD_MAP = 0,
    RING_MENU_FIELD = 1,
    RING_MENU_TITLE = 2,
};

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

// ---- Menu backdrop and ring menu ------------------------------------------

// Frees the previous saved screen and copies the 640x480 frame (rows of
// `pitch` pixels) into a new one; the height is not used.
void SaveBackdrop(const uint16_t* frame, int32_t pitch, int32_t height);
// The darkened backdrop = the saved screen darkened by n in every channel
// (five-bit units; twice that in a six-bit green), each clamped at 0.
void DarkenBackdrop(int32_t n);
// Locks the surface, copies the darkened backdrop into it, unlocks; nothing
// when the lock fails. The caller presents.
void ShowBackdrop(PlatSurface surface);
void FreeBackdrop();
// One frame of the three-frame darkening (levels 4, 8, 12) / lightening (9,
// 6, 3) of the backdrop; 1 on the frame that completes it, else 0.
int32_t BackdropDarkenStep();
int32_t SavePromptDarkenStep();
int32_t ShopDarkenStep();
int32_t ItemShopDarkenStep();
int32_t BackdropLightenStep();
// Opens the ring menu around (x, y) kept 80 pixels inside the clamp rectangle;
// stores priority, hot-spot page and context, resets the flow step and choice.
void OpenRingMenu(int32_t x, int32_t y, int32_t priority, int32_t page, int32_t context, int32_t left, int32_t top,
                  int32_t right, int32_t bottom);
// 1 on the frame the opening / closing / cursor fade is complete, else 0.
int32_t RingMenuOpenStep();
int32_t RingMenuCloseStep();
int32_t RingMenuFadeStep();
// One frame of the camp menu: CAMP_MENU_*.
int32_t CampMenuStep();
// Composes the backdrop and the open menu windows into the frame.
void DrawMenuWindows(uint16_t* frame, int32_t pitch, int32_t height);
// The menu's overlay layer over the frame, when it has one.
void DrawMenuOverlay(uint16_t* frame, int32_t pitch, int32_t height);

// ---- Menu graphics ---------------------------------------------------------

// Clears CampMenuBlock and loads the menu graphics with their cells from
// `firstCell`; returns the number of cells used.
int32_t LoadCampMenuGraphics(int32_t firstCell);
// Harmless when nothing is loaded.
void FreeCampMenuGraphics();

// ---- Modal flows -------------------------------------------------------------

// The openers reset the flow step; the field's openers also record the
// location kind for a later save (1 inn, 2 save prompt). The At12 / At15
// forms start the inn flow at its choice list again / at the paid stay.
void OpenFieldMenuFlow(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom);
void OpenFieldMenuFlowAt12(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom);
void OpenFieldMenuFlowAt15(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom);
void OpenFieldSaveFlow(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom);
void OpenMenuFlow(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom);
void ResetMenuFlowStep();
// The flow drivers: 0 while the flow runs, a negative result when it ends.
int32_t InnFlowStep();        // INN_FLOW_*
int32_t GetInnPrice();
int32_t SavePromptFlowStep(); // -1 finished
int32_t ShopFlowStep();       // -1 left, -2 left with block 153 to run
int32_t ItemShopFlowStep();   // -1 left, -2/-3/-4 left with block 153/154/155 to run
int32_t TreasureFlowStep();   // -1 closed
int32_t YesNoFlowStep();      // -2 after one answer, -1 after the other or a cancel
int32_t GetYesNoAnswer();     // 0 yes, 1 no or cancelled

// ---- Save files and the new game ------------------------------------------

// Reads a save slot into the game state. No save files exist yet: nothing
// is read.
void LoadGame(int32_t slot);
// Loads the slot chosen in the load list (LoadGame, header included).
void LoadChosenSlot();
// The location kind (SAVED_*) and number of the save just loaded.
int32_t GetSavedLocationKind();
int32_t GetSavedMapNo();
// The new-game reset: ScenarioVars, special stock, the new-game party, the
// treasure flags and the automap cleared or set up.
void ResetNewGame();

// ---- The stand-in's controls (tests, and the demo paths until the menu exists)

// Which driver a chosen result applies to.
enum class MenuStandInFlow {
    RingOpen,
    RingClose,
    RingFade,
    CampMenu,
    Inn,
    SavePrompt,
    Shop,
    ItemShop,
    Treasure,
    YesNo,
};
// The next `frames` calls of the driver return 0 (running), then the result
// (once; afterwards the driver ends at once with its default again).
void MenuStandInSetResult(MenuStandInFlow flow, int32_t result, int32_t frames = 0);
void MenuStandInSetYesNoAnswer(int32_t answer);
void MenuStandInSetInnPrice(int32_t price);
// What LoadChosenSlot "loads": the header's location kind and number.
void MenuStandInSetSavedLocation(int32_t kind, int32_t mapNo);

// Read-only view of CampMenuBlock for tests.
struct CampMenuBlock {
    int32_t flowStep;
    int32_t choice;
    int32_t priority, page, context;
    int32_t ringX, ringY;
    int32_t locationKind;     // recorded by the field's openers for a later save
    int32_t graphicsLoaded;
    int32_t darkenFrame;      // 0-2 within the three-frame darkening or lightening
    int32_t savedKind, savedMapNo;
    int32_t innPrice;
    int32_t yesNoAnswer;
};
const CampMenuBlock* CampMenuGet();
// The saved screen and the darkened backdrop (null when absent), 640x480.
const uint16_t* MenuSavedScreen();
const uint16_t* MenuDarkBackdrop();
// Everything back to the start: backdrops freed, block cleared, stand-in
// results back to their defaults.
void MenuServicesReset();
