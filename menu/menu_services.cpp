#include "menu/menu.h"

#include <cstdlib>
#include <cstring>

#include "engine/display.h"
#include "engine/pixel_format.h"
#include "field/automap.h"
#include "field/field.h"
#include "field/talk.h"
#include "game/party.h"
#include "game/scenario.h"

namespace {

constexpr int kBackW = 640, kBackH = 480;
constexpr int kFlowCount = static_cast<int>(MenuStandInFlow::YesNo) + 1;
constexpr int32_t kRingMargin = 80;
constexpr int kDarkenFrames = 3;
constexpr int32_t kDarkenLevels[kDarkenFrames] = {4, 8, 12};
constexpr int32_t kLightenLevels[kDarkenFrames] = {9, 6, 3};
constexpr int32_t kTreasureItemCap = 999;

// The result each driver ends with when nobody chose another.
constexpr int32_t kDefaultResult[kFlowCount] = {
    1,                 // RingOpen: open at once
    1,                 // RingClose
    1,                 // RingFade
    CAMP_MENU_CLOSED,  // CampMenu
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

struct MenuServices {
    CampMenuBlock block;
    uint16_t* saved;  // the saved screen
    uint16_t* dark;   // the darkened backdrop
    StandInResult standIn[kFlowCount];
};

MenuServices g_menu{};

void ClearBlock() {
    g_menu.block = CampMenuBlock{};
    g_menu.block.yesNoAnswer = 1;
}

const bool g_started = (ClearBlock(), true);

// A driver's result: a chosen one after its running frames, else the default.
int32_t Drive(MenuStandInFlow flow) {
    StandInResult& s = g_menu.standIn[static_cast<int>(flow)];
    if (!s.pending) return kDefaultResult[static_cast<int>(flow)];
    if (s.frames > 0) {
        --s.frames;
        return 0;
    }
    s.pending = 0;
    return s.result;
}

// A running-result for the backdrop steps is 0, done is 1.
int32_t DarkenFrame(const int32_t* levels) {
    DarkenBackdrop(levels[g_menu.block.darkenFrame]);
    if (++g_menu.block.darkenFrame < kDarkenFrames) return 0;
    g_menu.block.darkenFrame = 0;
    return 1;
}

void OpenFlow(int32_t priority, int32_t page, int32_t step) {
    g_menu.block.flowStep = step;
    g_menu.block.priority = priority;
    g_menu.block.page = page;
}

}  // namespace

// ---- Backdrop and ring menu ---------------------------------------------------

void SaveBackdrop(const uint16_t* frame, int32_t pitch, int32_t) {
    std::free(g_menu.saved);
    g_menu.saved = static_cast<uint16_t*>(std::calloc(static_cast<size_t>(kBackW) * kBackH, sizeof(uint16_t)));
    if (!g_menu.saved || !frame || pitch < kBackW) return;
    for (int y = 0; y < kBackH; ++y)
        std::memcpy(g_menu.saved + y * kBackW, frame + static_cast<size_t>(y) * pitch, kBackW * sizeof(uint16_t));
}

void DarkenBackdrop(int32_t n) {
    if (!g_menu.saved) return;
    if (!g_menu.dark) g_menu.dark = static_cast<uint16_t*>(std::malloc(static_cast<size_t>(kBackW) * kBackH * 2));
    if (!g_menu.dark) return;
    const PixelFormat16& f = GetPixelFormat();
    // n is in five-bit units: a six-bit channel (max 63) takes twice as much.
    auto sub = [n](int v, int max) {
        const int d = max > 31 ? 2 * n : n;
        return v > d ? v - d : 0;
    };
    for (int i = 0; i < kBackW * kBackH; ++i) {
        const uint16_t p = g_menu.saved[i];
        const int r = sub((p >> f.redShift) & f.redMax, f.redMax);
        const int g = sub((p >> f.greenShift) & f.greenMax, f.greenMax);
        const int b = sub((p >> f.blueShift) & f.blueMax, f.blueMax);
        g_menu.dark[i] = static_cast<uint16_t>((r << f.redShift) | (g << f.greenShift) | (b << f.blueShift));
    }
}

void ShowBackdrop(PlatSurface surface) {
    PlatSurfaceDesc desc{};
    if (LockSurface(surface, &desc) != PLAT_OK) return;
    const uint16_t* src = g_menu.dark ? g_menu.dark : g_menu.saved;
    if (src && desc.pixels) {
        auto* dst = static_cast<uint8_t*>(desc.pixels);
        const int rows = desc.height < kBackH ? desc.height : kBackH;
        const int cols = desc.pitchBytes / 2 < kBackW ? desc.pitchBytes / 2 : kBackW;
        for (int y = 0; y < rows; ++y)
            std::memcpy(dst + static_cast<size_t>(y) * desc.pitchBytes, src + y * kBackW, cols * sizeof(uint16_t));
    }
    UnlockSurface(surface);
}

void FreeBackdrop() {
    std::free(g_menu.saved);
    std::free(g_menu.dark);
    g_menu.saved = g_menu.dark = nullptr;
    g_menu.block.darkenFrame = 0;
}

int32_t BackdropDarkenStep() { return DarkenFrame(kDarkenLevels); }
int32_t SavePromptDarkenStep() { return DarkenFrame(kDarkenLevels); }
int32_t ShopDarkenStep() { return DarkenFrame(kDarkenLevels); }
int32_t ItemShopDarkenStep() { return DarkenFrame(kDarkenLevels); }
int32_t BackdropLightenStep() { return DarkenFrame(kLightenLevels); }

void OpenRingMenu(int32_t x, int32_t y, int32_t priority, int32_t page, int32_t context, int32_t left, int32_t top,
                  int32_t right, int32_t bottom) {
    auto keepInside = [](int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; };
    g_menu.block.ringX = keepInside(x, left + kRingMargin, right - kRingMargin);
    g_menu.block.ringY = keepInside(y, top + kRingMargin, bottom - kRingMargin);
    g_menu.block.priority = priority;
    g_menu.block.page = page;
    g_menu.block.context = context;
    g_menu.block.flowStep = 0;
    g_menu.block.choice = 0;
}

int32_t RingMenuOpenStep() { return Drive(MenuStandInFlow::RingOpen); }
int32_t RingMenuCloseStep() { return Drive(MenuStandInFlow::RingClose); }
int32_t RingMenuFadeStep() { return Drive(MenuStandInFlow::RingFade); }
int32_t CampMenuStep() { return Drive(MenuStandInFlow::CampMenu); }

void DrawMenuWindows(uint16_t* frame, int32_t pitch, int32_t height) {
    const uint16_t* src = g_menu.dark ? g_menu.dark : g_menu.saved;
    if (!src || !frame || pitch < kBackW) return;
    const int rows = height < kBackH ? height : kBackH;
    for (int y = 0; y < rows; ++y)
        std::memcpy(frame + static_cast<size_t>(y) * pitch, src + y * kBackW, kBackW * sizeof(uint16_t));
}

void DrawMenuOverlay(uint16_t*, int32_t, int32_t) {}

// ---- Graphics --------------------------------------------------------------------

int32_t LoadCampMenuGraphics(int32_t) {
    // The menu's own state starts afresh; what the stand-in was told to
    // answer, the price and the last loaded save's header stay.
    CampMenuBlock kept = g_menu.block;
    ClearBlock();
    g_menu.block.locationKind = kept.locationKind;
    g_menu.block.savedKind = kept.savedKind;
    g_menu.block.savedMapNo = kept.savedMapNo;
    g_menu.block.innPrice = kept.innPrice;
    g_menu.block.yesNoAnswer = kept.yesNoAnswer;
    g_menu.block.graphicsLoaded = 1;
    return 0;  // no menu graphics yet
}

void FreeCampMenuGraphics() { g_menu.block.graphicsLoaded = 0; }

// ---- Flows -------------------------------------------------------------------------

void OpenFieldMenuFlow(int32_t priority, int32_t page, int32_t, int32_t, int32_t, int32_t) {
    OpenFlow(priority, page, 0);
    g_menu.block.locationKind = SAVED_AT_INN;
}

void OpenFieldMenuFlowAt12(int32_t priority, int32_t page, int32_t, int32_t, int32_t, int32_t) {
    OpenFlow(priority, page, 12);
    g_menu.block.locationKind = SAVED_AT_INN;
}

void OpenFieldMenuFlowAt15(int32_t priority, int32_t page, int32_t, int32_t, int32_t, int32_t) {
    OpenFlow(priority, page, 15);
    g_menu.block.locationKind = SAVED_AT_INN;
}

void OpenFieldSaveFlow(int32_t priority, int32_t page, int32_t, int32_t, int32_t, int32_t) {
    OpenFlow(priority, page, 0);
    g_menu.block.locationKind = SAVED_AT_PROMPT;
}

void OpenMenuFlow(int32_t priority, int32_t page, int32_t, int32_t, int32_t, int32_t) { OpenFlow(priority, page, 0); }
void ResetMenuFlowStep() { g_menu.block.flowStep = 0; }

int32_t InnFlowStep() { return Drive(MenuStandInFlow::Inn); }
int32_t GetInnPrice() { return g_menu.block.innPrice; }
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
    // The answer stays what was chosen (default "no"), so GetYesNoAnswer agrees.
    return r;
}

int32_t GetYesNoAnswer() { return g_menu.block.yesNoAnswer; }

// ---- Save files and the new game ----------------------------------------------------

void LoadGame(int32_t) {}
void LoadChosenSlot() { LoadGame(0); }
int32_t GetSavedLocationKind() { return g_menu.block.savedKind; }
int32_t GetSavedMapNo() { return g_menu.block.savedMapNo; }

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
    StandInResult& s = g_menu.standIn[static_cast<int>(flow)];
    s.pending = 1;
    s.frames = frames > 0 ? frames : 0;
    s.result = result;
}

void MenuStandInSetYesNoAnswer(int32_t answer) { g_menu.block.yesNoAnswer = answer ? 1 : 0; }
void MenuStandInSetInnPrice(int32_t price) { g_menu.block.innPrice = price; }

void MenuStandInSetSavedLocation(int32_t kind, int32_t mapNo) {
    g_menu.block.savedKind = kind;
    g_menu.block.savedMapNo = mapNo;
}

const CampMenuBlock* CampMenuGet() { return &g_menu.block; }
const uint16_t* MenuSavedScreen() { return g_menu.saved; }
const uint16_t* MenuDarkBackdrop() { return g_menu.dark; }

void MenuServicesReset() {
    (void)g_started;
    FreeBackdrop();
    for (StandInResult& s : g_menu.standIn) s = StandInResult{};
    ClearBlock();
}
