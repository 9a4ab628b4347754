/*
 * Runs the camp's item and map lists and the shops' lists through one shared frame,
 * MenuListInputFrame. Each list is a MenuListInput table that supplies help text, a decide and a
 * finish. Each frame clamps the count, handles the member-jump keys and clicks, and moves the row
 * cursor. A newly selected row gets its help text and the move sound. An allowed decide returns
 * the member's result, and cancel returns 1. Any nonzero result goes to the member's finish, which
 * closes windows and sets DrawMode. PrevListRow remembers the row that was last described, so help
 * text is redrawn only when the selection changes.
 */
#include "menu/list_input.h"

#include <string>

#include "battle/battle.h"
#include "data/item_table.h"
#include "engine/big5.h"
#include "engine/input.h"
#include "engine/text.h"
#include "field/automap.h"
#include "game/magic.h"
#include "game/party.h"
#include "game/scroll_panel.h"
#include "game/wave_overlay.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/item_lists.h"
#include "menu/list_input_frame.h"
#include "menu/menu_images.h"
#include "menu/menu_input.h"
#include "menu/menu_numbers.h"
#include "menu/shop_deals.h"
#include "menu/shop_lists.h"
#include "menu/skill_rows.h"
#include "menu/target_choice.h"

namespace {

constexpr int kHelpFont = 2;
constexpr int32_t kLine1Y = 1, kLine2Y = 21;
// kElementNone is the element value that gets no icon.
constexpr int32_t kIconSize = 16, kElementNone = 7;
constexpr const char* kEmptyBall = "什麼都沒有。";
constexpr const char* kBallLearned = "已經學會。";
// The target kind of an item that acts at once (the party leaves the map).
constexpr int32_t kAtOnceKind = 49;
// The camp's and the shops' lists: twelve rows, hot spots 1-12.
constexpr MenuListRows kListRows = {12, 1, true};

CampMenuBlock& B() { return *CampMenuMutable(); }
MenuImages& Images() { return *MenuImagesMutable(); }

// Returns null outside the table, so callers never index past kItemCount.
const ItemRow* Item(int32_t i) { return i >= 0 && i < kItemCount ? &ItemTable[i] : nullptr; }
bool IsBall(int32_t item) { return item >= kFirstMagicBall && item <= kLastMagicBall; }

// "<spell>已經學會。" after the spell's element icon, or the empty ball's
// line (also for a stored value that is no spell).
void DrawBallLine(int32_t item, MenuImage& help) {
    // A ball's stored count is a spell index plus one. For example, a value of 5 means spell 4,
    // while 0 or anything from kEmptyBallValue up counts as empty.
    const int32_t v = GetItemCount(item);
    if (v < 1 || v >= kEmptyBallValue) {
        FontDrawString(help.pixels, 0, kLine2Y, help.width, help.height, kHelpFont, Big5(kEmptyBall));
        return;
    }
    const int32_t spell = v - 1;
    const int32_t e = BtlElementOfSpell(spell);
    int32_t x = 0;
    // The icon is taken from column e of the parts picture. For example, e 2 starts at x 32, and
    // the text then begins 16 pixels to the right.
    if (e != kElementNone) {
        MenuDrawCell(ItemPartsPicture(), kIconSize * e, 0, kIconSize, kIconSize, help.pixels, 0, kLine2Y, help.width,
                     help.height, kMenuNeutralLevel);
        x = kIconSize;
    }
    const std::string text = std::string(GetSpellName(spell)) + kBallLearned;
    FontDrawString(help.pixels, x, kLine2Y, help.width, help.height, kHelpFont, Big5(text.c_str()));
}

// ---- The members --------------------------------------------------------------------------

void CampItemHelp(int32_t id) { DrawItemHelp(id, true); }
void ShopItemHelp(int32_t id) { DrawItemHelp(id, false); }

int32_t CampItemDecide(int32_t id) {
    CampMenuBlock& b = B();
    // The white map returns before ChosenId or the target kind is set.
    if (id == kItemWhiteMap) return 4;
    b.ChosenId = id;
    b.MenuTargetKind = CanUseItemOn(id, b.TargetFlags);
    // Only the at-once kind computes its effect here and returns 3; any other kind goes on to a
    // target choice with 2.
    if (b.MenuTargetKind != kAtOnceKind) return 2;
    ComputeItemEffect();
    return 3;
}

int32_t CampItemFinish(int32_t result) {
    // Finish runs for every nonzero result, including back (1); only result 3 also closes the main
    // menu parts.
    if (result == 3) CloseMainMenuParts();
    CloseCampItemList();
    FreeItemPartsImage();
    B().DrawMode = 4;
    ClearHelpText();
    return result;
}

int32_t Chosen(int32_t) { return 2; }

int32_t CampMapFinish(int32_t result) {
    ClearHelpText();
    CloseCampMapList();
    B().DrawMode = 4;
    return result;
}

// A shop list's decide opens its deal window on one unit.
template <int32_t (*Open)()>
int32_t OpenDeal(int32_t) {
    // The quantity is reset so each deal window starts at one unit; Open's return value is not
    // used.
    B().Quantity = 1;
    Open();
    return 2;
}

template <void (*Close)()>
int32_t ShopFinish(int32_t result) {
    // Only back (1) closes the list and sets DrawMode 13. A choice (2) leaves the list open under
    // the deal window.
    if (result == 1) {
        B().DrawMode = 13;
        ClearHelpText();
        Close();
    }
    return result;
}

// The fields are, in order: rows, skills, jumpKeys, decideDisabled, describe, decide, finish. The
// map list lets every row be decided and shows no help text.
constexpr MenuListInput kCampItems = {kListRows, false, false, false, CampItemHelp, CampItemDecide, CampItemFinish};
constexpr MenuListInput kCampMaps = {kListRows, false, false, true, nullptr, Chosen, CampMapFinish};
constexpr MenuListInput kShopBuy = {kListRows,    false,
                                    false,        false,
                                    ShopItemHelp, OpenDeal<OpenBuyQuantityWindow>,
                                    ShopFinish<CloseShopListWindows>};
constexpr MenuListInput kShopSell = {kListRows,    false,
                                     false,        false,
                                     ShopItemHelp, OpenDeal<OpenSellQuantityWindow>,
                                     ShopFinish<CloseShopListWindows>};
constexpr MenuListInput kMapSell = {kListRows, false, false, false, nullptr, OpenDeal<OpenMapSaleWindow>,
                                    ShopFinish<CloseMapListWindows>};

}  // namespace

int32_t MenuListInputFrame(const MenuListInput& in) {
    CampMenuBlock& b = B();
    const MenuList& list = in.skills ? Images().SkillMenuList : Images().MenuItemList;
    // The count is clamped into 0 to kMenuListCapacity, so ids and enabled are never indexed past
    // their storage. For example, -3 becomes 0.
    const int32_t count = list.count < 0 ? 0 : list.count > kMenuListCapacity ? kMenuListCapacity : list.count;
    // With no rows, ListRow -1 makes the cursor skip its key moves.
    if (count == 0) b.ListRow = -1;
    ClearMenuHighlightFlag();
    const MenuKeys keys = MenuReadKeys();

    int32_t h = keys.hotSpot;
    bool handled = false, jumped = false;
    if (MenuListStill()) {
        // The jump keys are read only while the panel is at rest; they are not used in the lists
        // defined here.
        if (in.jumpKeys && (keys.prevMember || keys.nextMember)) {
            // Hot spots 1 and 2 are no rows: the frame decides nothing.
            h = keys.nextMember ? 2 : 1;
            handled = jumped = true;
            // The selection goes back to the top only if it was below the first row.
            if (b.ListRow > 0) {
                b.ListRow = 0;
                MenuWarpTo(in.rows.firstSpot, MenuWarp::Right);
            }
        } else if (keys.clicked) {
            // A click counts as handled, so the cursor keys are not read in the same frame and the
            // pointer's hot spot is used as it is.
            handled = true;
        }
    }
    const MenuListFrame f = MenuListCursor(keys, h, jumped, !handled, count, in.rows);
    // For kListRows, hot spots 1 to 12 are rows.
    const bool rowSpot = f.hotSpot >= in.rows.firstSpot && f.hotSpot < in.rows.firstSpot + in.rows.visible;

    int32_t result = 0;
    // No hot spot means the bar is being dragged or the pointer is on none.
    if (f.hotSpot == -1) {
        // The battle's lists describe a row again when the pointer comes
        // back to it; the others keep theirs.
        if (!in.rows.holdRow) {
            // Forgetting the described row makes the help text redraw when the pointer returns.
            b.PrevListRow = -1;
        } else if (b.ListRow == -1) {
            ClearHelpText();
            b.PrevListRow = -1;
        }
    } else if (rowSpot && f.still) {
        if (f.onRow) {
            // onRow guarantees that ListRow is below count.
            const int32_t id = list.ids[b.ListRow];
            if (b.PrevListRow != b.ListRow) {
                if (in.describe) {
                    ClearHelpText();
                    in.describe(id);
                }
                MenuSoundMove();
            }
            // A refused decide is silent.
            if (keys.decide && (in.decideDisabled || list.enabled[b.ListRow] != 0)) {
                MenuSoundDecide();
                result = in.decide(id);
            }
        }
        // A row below the end of a short list is selected without help text.
        b.PrevListRow = b.ListRow;
    }
    // Cancel is ignored in a frame where something was decided.
    if (result == 0 && keys.cancel) {
        MenuSoundCancel();
        result = 1;
    }
    return result != 0 ? in.finish(result) : 0;
}

void DrawItemHelp(int32_t item, bool ballLine) {
    MenuImage& help = Images().HelpText;
    // Nothing is drawn without a help picture or for an out-of-range item.
    if (!help.pixels || !Item(item)) return;
    MenuApplyTextStyle(kHelpFont, ListTextStyle);
    FontDrawString(help.pixels, 0, kLine1Y, help.width, help.height, kHelpFont, Big5(GetItemDescLine1(item)));
    // For balls, the shops (ballLine false) leave the second line blank.
    if (!IsBall(item))
        FontDrawString(help.pixels, 0, kLine2Y, help.width, help.height, kHelpFont, Big5(GetItemDescLine2(item)));
    else if (ballLine)
        DrawBallLine(item, help);
}

const char* GetItemDescLine1(int32_t item) { return Item(item) ? Item(item)->desc1 : ""; }
const char* GetItemDescLine2(int32_t item) { return Item(item) ? Item(item)->desc2 : ""; }

int32_t CampItemListInput() { return MenuListInputFrame(kCampItems); }
int32_t CampMapListInput() { return MenuListInputFrame(kCampMaps); }
int32_t ShopBuyListInput() { return MenuListInputFrame(kShopBuy); }
int32_t ShopSellListInput() { return MenuListInputFrame(kShopSell); }
int32_t MapSellListInput() { return MenuListInputFrame(kMapSell); }

int32_t CampMapViewInput() {
    // The map is panned every frame, before the keys are checked.
    AutoMapPan();
    // Either button, Enter, Space or Esc.
    const MenuKeys keys = MenuReadKeys();
    if (!keys.decide && !keys.cancel) return 0;
    MenuSoundCancel();
    CloseCampMapView();
    B().DrawMode = 4;
    return 1;
}

void CloseCampItemList() {
    WinClose(CAMP_WIN_SUB_A);
    ScrollPanelOff(0);
    MenuImageFree(&Images().ListBuffer);
}

void CloseCampMapList() {
    WinClose(CAMP_WIN_SUB_A);
    WinClose(CAMP_WIN_SUB_B);
    ScrollPanelOff(0);
    MenuImageFree(&Images().ListBuffer);
}

// The view only closes its two windows; the panel and ListBuffer belong to the map list.
void CloseCampMapView() {
    WinClose(CAMP_WIN_SUB_A);
    WinClose(CAMP_WIN_SUB_B);
}
