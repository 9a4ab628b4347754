// The stand-ins of the flows that are not built yet, the save-file services
// and the reset of the whole menu.
#include "menu/menu.h"

#include "field/automap.h"
#include "field/field.h"
#include "field/map.h"
#include "field/talk.h"
#include "game/party.h"
#include "game/scenario.h"
#include "menu/menu_images.h"
#include "menu/menu_numbers.h"

namespace {

constexpr int kFlowCount = static_cast<int>(MenuStandInFlow::YesNo) + 1;
constexpr int kDarkenFrames = 3;
constexpr int32_t kDarkenLevels[kDarkenFrames] = {4, 8, 12};
constexpr int32_t kLightenLevels[kDarkenFrames] = {9, 6, 3};
constexpr int32_t kTreasureItemCap = 999;
constexpr int32_t kInnFirstChoices = 12, kInnPaidStay = 15;

// The result each driver ends with when nobody chose another (the camp menu
// runs the ring's input instead).
constexpr int32_t kDefaultResult[kFlowCount] = {
    CAMP_MENU_CLOSED,  // CampMenu (not used: the ring's input)
    INN_FLOW_LEFT,     // Inn
    -1,                // SavePrompt
    -1,                // Shop
    -1,                // ItemShop
    -1,                // Treasure
    -1,                // YesNo: "no"
};

struct StandInResult {
    int32_t pending;  // 1 while a chosen result waits
    int32_t frames;   // running frames before it
    int32_t result;
};

// What the stand-in answers; kept apart from CampMenuBlock, which the graphics
// loaders clear.
struct MenuStandIn {
    StandInResult results[kFlowCount];
    int32_t yesNoAnswer;  // written to YesNoAnswer when the pop-up ends
    int32_t innPrice;     // written to InnPrice when the inn flow ends
    int32_t savedKind, savedMapNo;  // the header of the "loaded" save
};

MenuStandIn g_standIn{};

void ClearStandIn() {
    g_standIn = MenuStandIn{};
    g_standIn.yesNoAnswer = 1;
}

const bool g_started = (ClearStandIn(), true);

bool Pending(MenuStandInFlow flow) { return g_standIn.results[static_cast<int>(flow)].pending != 0; }

// A driver's result: a chosen one after its running frames, else the default.
int32_t Drive(MenuStandInFlow flow) {
    StandInResult& s = g_standIn.results[static_cast<int>(flow)];
    if (!s.pending) return kDefaultResult[static_cast<int>(flow)];
    if (s.frames > 0) {
        --s.frames;
        return 0;
    }
    s.pending = 0;
    return s.result;
}

// A three-frame darkening or lightening of the backdrop in SubStep; the
// darkening takes a fresh backdrop first.
int32_t BackdropFrame(const int32_t* levels, bool fresh) {
    CampMenuBlock& b = *CampMenuMutable();
    if (b.SubStep < 0 || b.SubStep >= kDarkenFrames) b.SubStep = 0;
    if (fresh && b.SubStep == 0) AllocBackdrop();
    DarkenBackdrop(levels[b.SubStep]);
    if (++b.SubStep < kDarkenFrames) return 0;
    b.SubStep = 0;
    return 1;
}

// The field's openers record where a later save puts the party back.
void OpenFieldFlow(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   int32_t step, int32_t kind) {
    CampMenuOpenFrame(priority, page, left, top, right, bottom);
    CampMenuBlock& b = *CampMenuMutable();
    b.FlowStep = step;
    b.SaveKind = kind;
    b.SaveId = GetCurrentMapId();
}

}  // namespace

// ---- Backdrop steps and the camp menu ----------------------------------------------

int32_t BackdropDarkenStep() { return BackdropFrame(kDarkenLevels, true); }
int32_t SavePromptDarkenStep() { return BackdropFrame(kDarkenLevels, true); }
int32_t ShopDarkenStep() { return BackdropFrame(kDarkenLevels, true); }
int32_t ItemShopDarkenStep() { return BackdropFrame(kDarkenLevels, true); }
int32_t BackdropLightenStep() { return BackdropFrame(kLightenLevels, false); }

int32_t CampMenuStep() {
    // No other step of the camp menu exists yet: every flow step runs the
    // ring's input.
    if (Pending(MenuStandInFlow::CampMenu)) return Drive(MenuStandInFlow::CampMenu);
    return RingMenuInput();
}

// ---- Flows -------------------------------------------------------------------------

void OpenFieldMenuFlow(int32_t priority, int32_t page, int32_t l, int32_t t, int32_t r, int32_t b) {
    OpenFieldFlow(priority, page, l, t, r, b, 0, SAVED_AT_INN);
}

void OpenFieldMenuFlowAt12(int32_t priority, int32_t page, int32_t l, int32_t t, int32_t r, int32_t b) {
    OpenFieldFlow(priority, page, l, t, r, b, kInnFirstChoices, SAVED_AT_INN);
}

void OpenFieldMenuFlowAt15(int32_t priority, int32_t page, int32_t l, int32_t t, int32_t r, int32_t b) {
    OpenFieldFlow(priority, page, l, t, r, b, kInnPaidStay, SAVED_AT_INN);
}

void OpenFieldSaveFlow(int32_t priority, int32_t page, int32_t l, int32_t t, int32_t r, int32_t b) {
    OpenFieldFlow(priority, page, l, t, r, b, 0, SAVED_AT_PROMPT);
}

void OpenMenuFlow(int32_t priority, int32_t page, int32_t l, int32_t t, int32_t r, int32_t b) {
    CampMenuOpenFrame(priority, page, l, t, r, b);
}

void ResetMenuFlowStep() { CampMenuMutable()->FlowStep = 0; }

int32_t InnFlowStep() {
    const int32_t r = Drive(MenuStandInFlow::Inn);
    if (r != 0) CampMenuMutable()->InnPrice = g_standIn.innPrice;
    return r;
}

int32_t GetInnPrice() { return CampMenuGet()->InnPrice; }
int32_t SavePromptFlowStep() { return Drive(MenuStandInFlow::SavePrompt); }
int32_t ShopFlowStep() { return Drive(MenuStandInFlow::Shop); }
int32_t ItemShopFlowStep() { return Drive(MenuStandInFlow::ItemShop); }

int32_t TreasureFlowStep() {
    const int32_t r = Drive(MenuStandInFlow::Treasure);
    if (r != -1) return r;
    // The window closes with the treasure taken: the opened chest's item, its
    // count capped at 999, or its money.
    const TreasureChestRecord* chest = TreasureChestGet(FieldTreasureIndex());
    if (!chest || !chest->active) return r;
    if (chest->item < 0) {
        AddMoney(chest->money);
    } else if (GetItemCount(chest->item) < kTreasureItemCap) {
        AddItemCount(chest->item, 1);
    }
    return r;
}

int32_t YesNoFlowStep() {
    const int32_t r = Drive(MenuStandInFlow::YesNo);
    // The pop-up has ended: its answer (default "no") stays for GetYesNoAnswer.
    if (r != 0) CampMenuMutable()->YesNoAnswer = g_standIn.yesNoAnswer;
    return r;
}

int32_t GetYesNoAnswer() { return CampMenuGet()->YesNoAnswer; }

// ---- Save files and the new game ----------------------------------------------------

void LoadGame(int32_t) {}
void LoadChosenSlot() { LoadGame(0); }
int32_t GetSavedLocationKind() { return g_standIn.savedKind; }
int32_t GetSavedMapNo() { return g_standIn.savedMapNo; }

void ResetNewGame() {
    // No play clock exists yet; it starts at 0 with the save files.
    ClearScenarioVars();
    ClearSpecialStock();
    NewGameParty();
    TreasureFlagsClear();
    AutoMapClearAll();
}

// ---- Stand-in controls ---------------------------------------------------------------

void MenuStandInSetResult(MenuStandInFlow flow, int32_t result, int32_t frames) {
    StandInResult& s = g_standIn.results[static_cast<int>(flow)];
    s.pending = 1;
    s.frames = frames > 0 ? frames : 0;
    s.result = result;
}

void MenuStandInSetYesNoAnswer(int32_t answer) { g_standIn.yesNoAnswer = answer ? 1 : 0; }
void MenuStandInSetInnPrice(int32_t price) { g_standIn.innPrice = price; }

void MenuStandInSetSavedLocation(int32_t kind, int32_t mapNo) {
    g_standIn.savedKind = kind;
    g_standIn.savedMapNo = mapNo;
}

void MenuServicesReset() {
    (void)g_started;
    FreeBackdrop();
    MenuGraphicsReset();
    MenuNumbersReset();
    MenuImagesReset();
    ClearStandIn();
    CampMenuClear();
}
