/*
 * Runs the field's and the battle's modal flows as step tables. Each public driver looks up its
 * table by ModalFlow and passes it to FlowTableStep together with the FlowStep of the shared
 * camp-menu block, so only one flow can be in progress at a time, and an opener must set FlowStep
 * before the first driver call. A step returns 0 to stay where it is, or a result that the row
 * maps to a next step; next values that name no row (-1 to -4, the INN_FLOW_ values) end the flow.
 * The backdrop steps fade over three frames counted in SubStep, and the ready steps add hot spots
 * and button sprites once the windows are open.
 */
#include "menu/modal_flows.h"

#include "engine/anime.h"
#include "field/map.h"
#include "game/window.h"
#include "menu/battle_result.h"
#include "menu/list_input.h"
#include "menu/menu.h"
#include "menu/menu_images.h"
#include "menu/menu_input.h"
#include "menu/popups.h"
#include "menu/shop_deals.h"
#include "menu/shop_lists.h"
#include "menu/slot_list.h"

namespace {

// A fade takes exactly three frames, and each table below holds one backdrop level per frame.
constexpr int kDarkenFrames = 3;
constexpr int32_t kDarkenLevels[kDarkenFrames] = {4, 8, 12};
// Lightening steps back down through 9, 6 and 3, which mirror the darkening levels 4, 8 and 12.
constexpr int32_t kLightenLevels[kDarkenFrames] = {9, 6, 3};
// Inn steps at which the flow can be resumed after it has ended with a money window still open.
// Step 12 closes the no-money window and goes back to the inn choices at step 0; step 15 closes
// the window shown for a paid stay and ends with INN_FLOW_LEFT.
constexpr int32_t kInnFirstChoices = 12, kInnPaidStay = 15;

// Every step here reads and writes the one camp-menu block, so flows and pop-ups share FlowStep,
// SubStep, DrawMode and the rest.
CampMenuBlock& B() { return *CampMenuMutable(); }

// ---- Steps that only open -----------------------------------------------------------------

template <void (*Open)()>
int32_t Opened() {
    // Adapts a void opener into a step that always reports result 1, which in FlowAlways rows
    // moves straight on to the next step.
    Open();
    return 1;
}

// Used by both the inn table and the save-prompt table; result 1 leads to the slot list's ready
// step.
int32_t OpenSlotListOverBackdrop() {
    OpenSaveSlotList(0);
    return 1;
}

// The treasure window opens only for a chest that holds something: 1, else 2.
int32_t OpenTreasureOrNothing() { return OpenTreasurePopup() ? 1 : 2; }

// Builds the result window in one call, so the battle-result flow waits for it only in its ready
// step.
int32_t BuildResult() {
    BuildBattleResultWindow();
    return 1;
}

// ---- Step tables ------------------------------------------------------------------------

constexpr FlowRow kInnRows[] = {
    FlowAlways(0, Opened<OpenInnPopup>, 1),
    FlowDone(1, InnPopupReadyStep, 2),
    FlowPick(2, InnInput, 3, 4, 13, 10),  // 1 leave, 2 ＳＡＶＥ / ＬＯＡＤ, 3 stay, 4 stay without the money
    FlowDone(3, CloseInnPopup, INN_FLOW_LEFT),
    FlowDone(4, CloseInnPopup, 5),
    FlowAlways(5, OpenSlotListOverBackdrop, 6),
    FlowDone(6, SaveSlotListReadyStep, 7),
    FlowPick(7, SaveSlotInput, 8, 9, 8, 8),  // 2 a slot to load
    FlowDone(8, CloseSaveSlotList, 0),
    FlowDone(9, CloseSaveSlotList, INN_FLOW_LOADED),
    FlowDone(10, CloseInnPopup, 11),
    FlowAlways(11, Opened<OpenInnMoneyWindow>, INN_FLOW_NO_MONEY),
    FlowDone(12, CloseInnMoneyWindow, 0),
    FlowDone(13, CloseInnPopup, 14),
    FlowAlways(14, Opened<OpenInnMoneyWindow>, INN_FLOW_STAY),
    FlowDone(15, CloseInnMoneyWindow, INN_FLOW_LEFT),
};

// PopupInput returns 1 for 否 or cancel and 2 for 是. The flow therefore ends with -1 for no and -2
// for yes, and GetYesNoAnswer holds 1 or 0 to match.
constexpr FlowRow kYesNoRows[] = {
    FlowAlways(0, Opened<OpenYesNoPopup>, 1),
    FlowDone(1, YesNoReadyStep, 2),
    FlowPick(2, YesNoInput, 3, 4),
    FlowDone(3, CloseYesNoPopup, -1),
    FlowDone(4, CloseYesNoPopup, -2),
};

// Slot-list results 1 and 3 reopen the prompt from step 0; results 2 and 4 close the list and end
// with -1, which is also how a declined prompt ends, so the end value alone does not tell whether
// a save happened.
constexpr FlowRow kSavePromptRows[] = {
    FlowAlways(0, Opened<OpenSavePromptPopup>, 1),
    FlowDone(1, SavePromptReadyStep, 2),
    FlowPick(2, SavePromptInput, 3, 4),  // 1 否 or cancel, 2 是
    FlowDone(3, CloseSavePrompt, -1),
    FlowDone(4, CloseSavePrompt, 5),
    FlowAlways(5, OpenSlotListOverBackdrop, 6),
    FlowDone(6, SaveSlotListReadyStep, 7),
    FlowPick(7, SaveSlotInput, 8, 9, 8, 9),  // 1 back, 3 leave: the prompt again; 2, 4 saved
    FlowDone(8, CloseSaveSlotList, 0),
    FlowDone(9, CloseSaveSlotList, -1),
};

// DecideShop maps row 0 to 2 (buy), row 1 to 3 or 4, and any other row or a cancel to 1 (leave).
// After each purchase step 10 returns to the buy list; after a sale step 20 goes back to the list
// on result 1, or closes it on result 2. Both list closes return to the shop pop-up at step 0.
constexpr FlowRow kShopRows[] = {
    FlowAlways(0, Opened<OpenShopPopup>, 1),
    FlowDone(1, ShopPopupReadyStep, 2),
    FlowPick(2, ShopPopupInput, 3, 4, 14, 30),  // 1 leave, 2 buy, 3 sell, 4 nothing to sell
    FlowDone(3, CloseShopPopup, -1),
    FlowAlways(4, Opened<OpenShopBuyList>, 5),
    FlowDone(5, ShopListReadyStep, 6),
    FlowPick(6, ShopBuyListInput, 7, 8),
    FlowDone(7, ShopListCloseStep, 0),
    FlowDone(8, BuyQuantityReadyStep, 9),
    FlowPick(9, BuyQuantityInput, 10, 10),
    FlowDone(10, ShopBuyAfterDealStep, 6),
    FlowAlways(14, Opened<OpenShopSellList>, 15),
    FlowDone(15, ShopListReadyStep, 16),
    FlowPick(16, ShopSellListInput, 17, 18),
    FlowDone(17, ShopListCloseStep, 0),
    FlowDone(18, SellQuantityReadyStep, 19),
    FlowPick(19, SellQuantityInput, 20, 20),
    FlowPick(20, ShopSellAfterDealStep, 16, 17),
    FlowDone(30, CloseShopPopup, -2),
};

// Leaving ends with -1 and the three empty cases with -2, -3 and -4. Each buy, sell or map sale
// picks whether the list stays open (result 1) or closes back to the pop-up (result 2).
constexpr FlowRow kItemShopRows[] = {
    FlowAlways(0, Opened<OpenSpecialShopPopup>, 1),
    FlowDone(1, SpecialShopPopupReadyStep, 2),
    // 1 leave, 2 buy, 3 sell, 4 nothing to sell, 5 nothing to buy, 6 sell maps, 7 no complete map
    FlowPick(2, SpecialShopPopupInput, 3, 4, 14, 30, 31, 44, 32),
    FlowDone(3, CloseShopPopup, -1),
    FlowAlways(4, Opened<OpenStockBuyList>, 5),
    FlowDone(5, StockListReadyStep, 6),
    FlowPick(6, ShopBuyListInput, 7, 8),
    FlowDone(7, ShopListCloseStep, 0),
    FlowDone(8, BuyQuantityReadyStep, 9),
    FlowPick(9, StockBuyQuantityInput, 10, 10),
    FlowPick(10, StockBuyAfterDealStep, 6, 7),
    FlowAlways(14, Opened<OpenSpecialShopSellList>, 15),
    FlowDone(15, ShopListReadyStep, 16),
    FlowPick(16, ShopSellListInput, 17, 18),
    FlowDone(17, ShopListCloseStep, 0),
    FlowDone(18, SellQuantityReadyStep, 19),
    FlowPick(19, SpecialSellQuantityInput, 20, 20),
    FlowPick(20, SpecialSellAfterDealStep, 16, 17),
    FlowDone(30, CloseShopPopup, -2),
    FlowDone(31, CloseShopPopup, -3),
    FlowDone(32, CloseShopPopup, -4),
    FlowAlways(44, Opened<OpenMapSellList>, 45),
    FlowDone(45, MapSellListReadyStep, 46),
    FlowPick(46, MapSellListInput, 47, 48),
    FlowDone(47, MapListCloseStep, 0),
    FlowDone(48, MapSellConfirmReadyStep, 49),
    FlowPick(49, MapSaleInput, 50, 50),
    FlowPick(50, MapSellAfterDealStep, 46, 47),
};

// OpenTreasureOrNothing returns 2 when no chest is placed or its item is invalid; that skips every
// window and ends the flow with -1 at once.
constexpr FlowRow kTreasureRows[] = {
    FlowPick(0, OpenTreasureOrNothing, 1, -1),  // 2: nothing to show
    FlowDone(1, TreasurePopupReadyStep, 2),
    FlowDone(2, TreasureInput, 3),
    FlowDone(3, TreasureCloseStep, 4),
    FlowDone(4, CloseTreasurePopup, -1),
};

// Each step finishes with result 1, so the steps always run in order: build, wait for the window,
// wait for a key, close.
constexpr FlowRow kBattleResultRows[] = {
    FlowAlways(0, BuildResult, 1),
    FlowDone(1, BattleResultReadyStep, 2),
    FlowDone(2, BattleResultInput, 3),
    FlowDone(3, CloseBattleResult, -1),
};

// Pairs a step table with its row count so that all seven tables can sit in one array.
struct TableRef {
    const FlowRow* rows;
    int count;
};
// Takes the row count from the array's length, so adding a row to a table cannot leave its count
// out of date.
template <size_t N>
constexpr TableRef Ref(const FlowRow (&rows)[N]) {
    return {rows, static_cast<int>(N)};
}
// Indexed by the value of ModalFlow, so the order of these entries must follow the order of the
// enum's members.
constexpr TableRef kTables[] = {Ref(kInnRows),      Ref(kYesNoRows),    Ref(kSavePromptRows),   Ref(kShopRows),
                                Ref(kItemShopRows), Ref(kTreasureRows), Ref(kBattleResultRows)};

// The row index lives in B().FlowStep, and FlowTableStep advances it there from one call to the
// next.
int32_t Drive(ModalFlow flow) {
    const TableRef& t = kTables[static_cast<int>(flow)];
    return FlowTableStep(t.rows, t.count, &B().FlowStep, nullptr);
}

// ---- Backdrop ---------------------------------------------------------------------------

// One frame of a three-frame darkening or lightening in SubStep; the
// darkening takes a fresh backdrop first.
int32_t BackdropFrame(const int32_t* levels, bool fresh) {
    // Each call performs one frame of the fade. For example, with SubStep 0 the level is 4 and
    // SubStep becomes 1 and the call returns 0; the third call uses level 12, sets SubStep back to
    // 0 and returns 1.
    CampMenuBlock& b = B();
    // A SubStep outside 0-2 is treated as the start of a new fade.
    if (b.SubStep < 0 || b.SubStep >= kDarkenFrames) b.SubStep = 0;
    // Only the first frame of a darkening takes a new backdrop; the later frames darken that same
    // picture further.
    if (fresh && b.SubStep == 0) AllocBackdrop();
    DarkenBackdrop(levels[b.SubStep]);
    if (++b.SubStep < kDarkenFrames) return 0;
    b.SubStep = 0;
    return 1;
}

// The field's openers record where a later save puts the party back.
void OpenFieldFlow(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   int32_t step, int32_t kind) {
    // All field openers share this: the frame, the flow's starting step, and the place the save
    // records.
    CampMenuOpenFrame(priority, page, left, top, right, bottom);
    CampMenuBlock& b = B();
    b.FlowStep = step;
    b.SaveKind = kind;
    // The current map id is taken at opening time, so a save made later in the flow records the
    // map where the menu was opened.
    b.SaveId = GetCurrentMapId();
}

// ---- Shop windows -----------------------------------------------------------------------

constexpr int kListRows = 12;
// Row n of a list has its top at kListY + kMenuRowHeight × (n − 1), starting at x 24.
constexpr int32_t kListX = 24, kListY = 88;


// Waits for every window to be open, then defines twelve row hot spots on page HitPage + 1; an
// empty item list gets no hot spots, so no row can be pointed at. The list starts at row 0 with
// PrevListRow set to -1, which matches no row.
int32_t ListReady(int32_t width, int32_t drawMode) {
    if (!WinAllOpen()) return 0;
    CampMenuBlock& b = B();
    const int32_t page = b.HitPage + 1;
    MenuHotSpotsClear(page);
    if (MenuImagesGet()->MenuItemList.count > 0)
        for (int n = 1; n <= kListRows; ++n)
            MenuHotSpotDefine(page, n, kListX, kListY + kMenuRowHeight * (n - 1), width, kMenuRowHeight);
    MenuHotSpotsSelect(page);
    b.ListRow = 0;
    b.PrevListRow = -1;
    b.DrawMode = drawMode;
    return 1;
}

// A button's hot spot and sprite position, in screen pixels.
struct ButtonPlace {
    int32_t x, y, w, h;
};
// The index of each entry is the button number n: hot spot n + 1, sprite instance 1484 + n,
// sequence n. The confirm button at 568, 184 is 69 high, so it spans the first two rows of
// buttons.
constexpr ButtonPlace kButtons[kQuantityButtonCount] = {
    {500, 184, 40, 34}, {452, 184, 40, 34}, {500, 232, 40, 34}, {452, 232, 40, 34},
    {500, 272, 40, 34}, {452, 272, 40, 34}, {568, 184, 40, 69},
};
// The last entry, button 6, is the confirm button.
constexpr int kConfirmButton = kQuantityButtonCount - 1;

// Starts the button's animation and draws it at the menu's priority, so it appears at the same
// level as the rest of the menu.
void StartButton(int instance, int32_t x, int32_t y, int32_t seq) {
    SPR_SetSpriteAnime(instance, x, y, kQuantityButtonSet, seq);
    AnimeSetPriority(instance, B().MenuPriority);
}

// On page HitPage + 2, the page after the lists. Example for the confirm button: it is hot spot 7,
// the pointer is warped there, and instance 1490 loops sequence 6 + 9 = 15, its focused look.
int32_t QuantityReady(int32_t drawMode) {
    if (!WinAllOpen()) return 0;
    CampMenuBlock& b = B();
    const int32_t page = b.HitPage + 2;
    MenuHotSpotsClear(page);
    for (int n = 0; n < kQuantityButtonCount; ++n) {
        const ButtonPlace& p = kButtons[n];
        MenuHotSpotDefine(page, n + 1, p.x, p.y, p.w, p.h);
        StartButton(kQuantityButtonInstance + n, p.x, p.y, n);
    }
    MenuHotSpotsSelect(page);
    b.QuantityButton = kConfirmButton;
    MenuWarpTo(kConfirmButton + 1);
    AnimeSetSeqFlags(kQuantityButtonInstance + kConfirmButton, kConfirmButton + kQuantityButtonFocused, ANIME_END_LOOP);
    b.DrawMode = drawMode;
    return 1;
}

}  // namespace

// Gives the same tables the drivers use; count may be null when only the rows are wanted.
const FlowRow* ModalFlowTable(ModalFlow flow, int* count) {
    const TableRef& t = kTables[static_cast<int>(flow)];
    if (count) *count = t.count;
    return t.rows;
}

// ---- Backdrop steps ---------------------------------------------------------------------

int32_t BackdropDarkenStep() { return BackdropFrame(kDarkenLevels, true); }
// The save prompt, the shop and the item shop each darken exactly as the plain backdrop step does,
// with a new backdrop and levels 4, 8, 12.
int32_t SavePromptDarkenStep() { return BackdropFrame(kDarkenLevels, true); }
int32_t ShopDarkenStep() { return BackdropFrame(kDarkenLevels, true); }
int32_t ItemShopDarkenStep() { return BackdropFrame(kDarkenLevels, true); }
// Lightening reuses the backdrop already there and goes through levels 9, 6, 3.
int32_t BackdropLightenStep() { return BackdropFrame(kLightenLevels, false); }

// ---- Openers ----------------------------------------------------------------------------

void OpenFieldMenuFlow(int32_t priority, int32_t page, int32_t l, int32_t t, int32_t r, int32_t b) {
    // Starts the inn flow at its first step, with a save recorded as made at the inn.
    OpenFieldFlow(priority, page, l, t, r, b, 0, SAVED_AT_INN);
}

// Resumes the inn flow at step 12, closing the no-money window and going back to the inn choices.
void OpenFieldMenuFlowAt12(int32_t priority, int32_t page, int32_t l, int32_t t, int32_t r, int32_t b) {
    OpenFieldFlow(priority, page, l, t, r, b, kInnFirstChoices, SAVED_AT_INN);
}

// Resumes the inn flow at step 15, closing the money window and ending with INN_FLOW_LEFT.
void OpenFieldMenuFlowAt15(int32_t priority, int32_t page, int32_t l, int32_t t, int32_t r, int32_t b) {
    OpenFieldFlow(priority, page, l, t, r, b, kInnPaidStay, SAVED_AT_INN);
}

void OpenFieldSaveFlow(int32_t priority, int32_t page, int32_t l, int32_t t, int32_t r, int32_t b) {
    OpenFieldFlow(priority, page, l, t, r, b, 0, SAVED_AT_PROMPT);
    // Saving only; a cancelled slot list goes back to the prompt, as from the
    // world map.
    B().LoadMode = 0;
    // This context also decides where a cancelled slot list goes back to.
    B().MenuContext = RING_MENU_WORLD_MAP;
}

// Sets only the frame; FlowStep, SaveKind and MenuContext keep their values, and ResetMenuFlowStep
// is the way to put FlowStep back to 0.
void OpenMenuFlow(int32_t priority, int32_t page, int32_t l, int32_t t, int32_t r, int32_t b) {
    CampMenuOpenFrame(priority, page, l, t, r, b);
}

// Like OpenMenuFlow, but also sets MenuContext to 0 for the battle.
void OpenBattleMenuFlow(int32_t priority, int32_t page, int32_t l, int32_t t, int32_t r, int32_t b) {
    CampMenuOpenFrame(priority, page, l, t, r, b);
    B().MenuContext = 0;
}

void ResetMenuFlowStep() { B().FlowStep = 0; }

// ---- Drivers ----------------------------------------------------------------------------

int32_t InnFlowStep() { return Drive(ModalFlow::Inn); }
// Each driver advances its own table by one step per call and returns what FlowTableStep returns.
int32_t YesNoFlowStep() { return Drive(ModalFlow::YesNo); }
int32_t SavePromptFlowStep() { return Drive(ModalFlow::SavePrompt); }
int32_t ShopFlowStep() { return Drive(ModalFlow::Shop); }
int32_t ItemShopFlowStep() { return Drive(ModalFlow::ItemShop); }
int32_t TreasureFlowStep() { return Drive(ModalFlow::Treasure); }
int32_t BattleResultFlowStep() { return Drive(ModalFlow::BattleResult); }

// ---- Shop window ready steps ------------------------------------------------------------

int32_t ShopListReadyStep() { return ListReady(kShopListWidth, 19); }
// The stock list is wider than the shop list but uses the same draw mode, 19.
int32_t StockListReadyStep() { return ListReady(kStockListWidth, 19); }
// Map sale uses the wide list with draw mode 27.
int32_t MapSellListReadyStep() { return ListReady(kStockListWidth, 27); }
// Buying and selling share the seven buttons and differ only in draw mode, 21 or 22.
int32_t BuyQuantityReadyStep() { return QuantityReady(21); }
int32_t SellQuantityReadyStep() { return QuantityReady(22); }

// Shows the confirm button alone. It uses the first sprite instance, 1484, with the confirm
// sequence 6 at the confirm button's place, and is the only hot spot, 1, so QuantityButton is 0.
// It loops sequence 15 to show it focused and sets draw mode 28.
int32_t MapSellConfirmReadyStep() {
    if (!WinAllOpen()) return 0;
    CampMenuBlock& b = B();
    const int32_t page = b.HitPage + 2;
    const ButtonPlace& p = kButtons[kConfirmButton];
    MenuHotSpotsClear(page);
    MenuHotSpotDefine(page, 1, p.x, p.y, p.w, p.h);
    MenuHotSpotsSelect(page);
    b.QuantityButton = 0;
    StartButton(kQuantityButtonInstance, p.x, p.y, kConfirmButton);
    MenuWarpTo(1);
    AnimeSetSeqFlags(kQuantityButtonInstance, kConfirmButton + kQuantityButtonFocused, ANIME_END_LOOP);
    b.DrawMode = 28;
    return 1;
}
