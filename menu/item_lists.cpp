/*
 * Builds the item lists of the camp menu and the battle command menu. DrawItemList and
 * DrawBattleItemList first fill the shared MenuItemList with item ids and enabled flags. DrawRows
 * then draws each row into ListBuffer and hands it to scroll panel 0. Camp rows show stock counts,
 * plain when enabled and dimmed when not. Battle rows show what is left after the items already
 * taken by battle commands, and magic balls show their contents instead of a count.
 */
#include "menu/item_lists.h"

#include <string>

#include "battle/battle.h"
#include "battle/rules/battle_rules.h"
#include "data/item_table.h"
#include "engine/big5.h"
#include "engine/text.h"
#include "field/automap.h"
#include "field/field.h"
#include "game/party.h"
#include "game/scroll_panel.h"
#include "menu/menu_images.h"
#include "menu/menu_mark.h"
#include "menu/menu_numbers.h"
#include "menu/skill_lists.h"
#include "menu/skill_rows.h"
#include "menu/status_screen.h"
#include "menu/window_pictures.h"

namespace {

// money.bmp supplies the counts and is loaded only while DrawRows draws; magparts.bmp supplies the
// balls' element icons.
MenuLoadedPicture g_digits{"money.bmp", {}};
MenuLoadedPicture g_parts{"magparts.bmp", {}};

constexpr int kFont = 2;
constexpr int32_t kElementNone = 7;
constexpr int32_t kIconSize = 16;
constexpr const char* kNothingOwned = "未持有任何道具";
constexpr const char* kEmptyBall = "無任何物品）";
constexpr const char* kBallClose = "）";
// The rows' pieces from the row origin; the count's right edge is a place
// of the picture.
constexpr int32_t kNameX = 16, kTextY = 4, kBallX = 96, kCountRight = 240;
// Count tops: plain camp rows use 2, dimmed and battle rows 3.
constexpr int32_t kCountTop = 2, kDimCountTop = 3;
constexpr MenuPoint kMessageAt = {16, 4};
constexpr MenuTextStyle kDimStyle = {16, {16, 128, 16}, {12, 96, 12}, {2, 16, 2}};
// The scroll views and the panel's remaining settings (eased, 6 pixels a
// step, fading sixteenths, the bar shown).
constexpr MenuBox kCampView = {192, 88, kCampItemListWidth, 288};
constexpr MenuBox kBattleView = {312, 128, kBattleItemListWidth, 240};
constexpr int kPanelEased = 1, kPanelStep = 6, kPanelFade = 2;

// Null for ids outside the table, which the usability tests turn into 0.
const ItemRow* Item(int32_t i) { return i >= 0 && i < kItemCount ? &ItemTable[i] : nullptr; }

bool IsBall(int32_t item) { return item >= kFirstMagicBall && item <= kLastMagicBall; }

enum class Shade : uint8_t { Plain, Dim };
// AboveOne hides any count of 1 or less; NotOne hides exactly 1 only, so a count of 0 is shown.
enum class Count : uint8_t { AboveOne, NotOne };

// A ball's contents after its name: the icon of the spell's element and the
// spell's name, or the empty ball's text for 45 or a value that is not a
// spell (damaged stock).
void DrawBallContents(int32_t item, Shade shade, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    // A ball's stock value holds its contents. Values from 1 to kEmptyBallValue - 1 name spell v -
    // 1, e.g. 5 is spell 4; 0 or anything from kEmptyBallValue up shows the empty text.
    const int32_t v = GetItemCount(item);
    if (v < 1 || v >= kEmptyBallValue) {
        FontDrawString(pic, x + kBallX, y + kTextY, bw, bh, kFont, Big5(kEmptyBall));
        return;
    }
    const int32_t spell = v - 1;
    const int32_t e = BtlElementOfSpell(spell);
    int32_t textX = x + kBallX;
    // Element 7 has no icon. Any other element takes the 16x16 icon at x = 16e of magparts.bmp's
    // top row and moves the name 16 pixels right, e.g. element 2 from (32, 0).
    if (e != kElementNone) {
        MenuPictureCell(g_parts, kIconSize * e, 0, kIconSize, kIconSize, pic, bw, bh, x + kBallX, y + kTextY,
                        shade == Shade::Dim ? kDimLevel : kMenuNeutralLevel);
        textX += kIconSize;
    }
    const std::string text = std::string(GetSpellName(spell)) + kBallClose;
    FontDrawString(pic, textX, y + kTextY, bw, bh, kFont, Big5(text.c_str()));
}

void DrawRow(int32_t item, int32_t shown, Shade shade, Count when, uint16_t* pic, int32_t x, int32_t y, int32_t bw,
             int32_t bh) {
    const ItemRow* row = Item(item);
    if (!pic || !row) return;
    // The dim style is set before the name and ListTextStyle restored at the end, so later rows
    // draw plain unless they are dimmed again.
    if (shade == Shade::Dim) MenuApplyTextStyle(kFont, kDimStyle);
    FontDrawString(pic, x + kNameX, y + kTextY, bw, bh, kFont, Big5(row->name));
    if (IsBall(item)) {
        DrawBallContents(item, shade, pic, x, y, bw, bh);
    } else if (when == Count::AboveOne ? shown > 1 : shown != 1) {
        if (shade == Shade::Dim)
            DrawCountNumDim(shown, pic, kCountRight, y + kDimCountTop, bw, bh);
        else
            DrawCountNum(shown, pic, kCountRight, y + (when == Count::AboveOne ? kCountTop : kDimCountTop), bw, bh);
    }
    if (shade == Shade::Dim) MenuApplyTextStyle(kFont, ListTextStyle);
}

// ListBuffer for `count` rows of the list (at least one row for the empty
// list's message), each drawn by `draw`; then the panel over it.
template <typename Draw>
void DrawRows(int32_t width, const MenuBox& view, Draw draw) {
    // MenuItemList must already be filled; each row is drawn from it by index at y =
    // kMenuRowHeight * r.
    const MenuList& list = MenuImagesGet()->MenuItemList;
    MenuImage& buffer = MenuImagesMutable()->ListBuffer;
    MenuImageAlloc(&buffer, width, kItemListBufferHeight);
    // LoadShopDigits also sets ListTextStyle on the list font before any row draws.
    LoadShopDigits();
    // Content height: one row per entry, or one row for the message. Example: 5 items give 5 *
    // kMenuRowHeight.
    int32_t content = kMenuRowHeight;
    if (list.count > 0) {
        content = kMenuRowHeight * list.count;
        for (int r = 0; r < list.count; ++r) draw(r, buffer);
    } else {
        FontDrawString(buffer.pixels, kMessageAt.x, kMessageAt.y, buffer.width, buffer.height, kFont,
                       Big5(kNothingOwned));
    }
    FreeShopDigits();
    ScrollPanelSetup(0, buffer.pixels, view.x, view.y, view.width, view.height, buffer.width, content, kMenuRowHeight,
                     kPanelEased, kPanelStep, kPanelFade, buffer.pixels, 1);
}

// Entries beyond kMenuListCapacity are dropped without any report.
void Append(MenuList& list, int32_t item, bool enabled) {
    if (list.count >= kMenuListCapacity) return;
    list.ids[list.count] = item;
    list.enabled[list.count] = enabled ? 1 : 0;
    ++list.count;
}

}  // namespace

int32_t ItemUsableOutside(int32_t item) { return Item(item) ? Item(item)->usableField : 0; }
int32_t ItemUsableInDungeon(int32_t item) { return Item(item) ? Item(item)->usableDungeon : 0; }
int32_t ItemUsableInBattle(int32_t item) { return Item(item) ? Item(item)->usableBattle : 0; }

void LoadShopDigits() {
    MenuPictureLoad(&g_digits);
    // DrawRow's dim path restores this same style after each dimmed row.
    MenuApplyTextStyle(kFont, ListTextStyle);
}
void FreeShopDigits() { MenuPictureFree(&g_digits); }
void LoadItemParts() { MenuPictureLoad(&g_parts); }
void FreeItemPartsImage() { MenuPictureFree(&g_parts); }
const ImageRecord* ShopDigitsPicture() { return &g_digits.image; }
const ImageRecord* ItemPartsPicture() { return &g_parts.image; }

// The status digits and the menu mark are held only while the window is built and drawn.
void OpenItemList() {
    LoadStatusDigits();
    LoadMenuMark();
    MenuWindowBuild(CAMP_WIN_SUB_A, kItemListWindow);
    DrawItemList();
    MenuWindowOpen(CAMP_WIN_SUB_A, kItemListWindow);
    FreeStatusDigits();
    FreeMenuMark();
}

// Rebuilt on every call. Items with a count of 0 are skipped. Items usable both outside and in
// dungeons are always enabled, those usable in only one place are enabled only there, battle-only
// items are listed disabled, and the rest are not listed.
void DrawItemList() {
    MenuList& list = MenuImagesMutable()->MenuItemList;
    list.count = 0;
    const bool dungeon = FieldIsDungeon() != 0;
    for (int32_t i = 0; i < kItemCount; ++i) {
        if (GetItemCount(i) == 0) continue;
        const bool outside = ItemUsableOutside(i) != 0, inside = ItemUsableInDungeon(i) != 0;
        if (outside && inside) {
            Append(list, i, true);
        } else if (outside) {
            Append(list, i, !dungeon);
        } else if (inside) {
            Append(list, i, dungeon);
        } else if (ItemUsableInBattle(i)) {
            Append(list, i, false);
        }
        // The white map is of no use where the area's map is already had.
        if (i == kItemWhiteMap && list.count > 0 && list.ids[list.count - 1] == kItemWhiteMap && AreaHasMapHere() != 0)
            list.enabled[list.count - 1] = 0;
    }
    // The angel's wing stays in the list but is disabled where CampEscapeBarredHere reports true.
    if (CampEscapeBarredHere())
        for (int r = 0; r < list.count; ++r)
            if (list.ids[r] == kItemAngelsWing) list.enabled[r] = 0;
    DrawRows(kCampItemListWidth, kCampView, [&list](int r, MenuImage& b) {
        (list.enabled[r] ? DrawItemRow : DrawItemRowDim)(list.ids[r], b.pixels, 0, kMenuRowHeight * r, b.width,
                                                         b.height);
    });
}

void DrawItemRow(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    DrawRow(item, GetItemCount(item), Shade::Plain, Count::AboveOne, pic, x, y, bw, bh);
}

void DrawItemRowDim(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    DrawRow(item, GetItemCount(item), Shade::Dim, Count::NotOne, pic, x, y, bw, bh);
}

// The argument is ignored. magparts.bmp stays loaded after opening, unlike the status digits and
// menu mark; FreeItemPartsImage or ItemListsReset releases it.
void OpenBattleItemList(int32_t) {
    LoadItemParts();
    LoadStatusDigits();
    LoadMenuMark();
    OpenBattleDescriptionWindow();
    MenuWindowBuild(CAMP_WIN_SUB_A, kBattleItemListWindow, MenuBackground::Battle);
    DrawBattleItemList();
    MenuWindowOpen(CAMP_WIN_SUB_A, kBattleItemListWindow);
    FreeStatusDigits();
    FreeMenuMark();
}

// Example: 3 in stock with 1 already in a battle command gives 2; a filled ball counts as 1, so
// one queued ball leaves 0.
int32_t BattleItemFreeCount(int32_t item) {
    // A ball's stock value is its contents, not a count: one ball.
    const int32_t stock = IsBall(item) ? (GetItemCount(item) != 0 ? 1 : 0) : GetItemCount(item);
    return stock - BtlCountItemCommands(item);
}

void DrawBattleItemList() {
    MenuList& list = MenuImagesMutable()->MenuItemList;
    list.count = 0;
    // Only items with some left over and usable in battle are listed, and every one is enabled.
    for (int32_t i = 0; i < kItemCount; ++i)
        if (BattleItemFreeCount(i) > 0 && ItemUsableInBattle(i)) Append(list, i, true);
    DrawRows(kBattleItemListWidth, kBattleView, [&list](int r, MenuImage& b) {
        DrawBattleItemRow(list.ids[r], b.pixels, 0, kMenuRowHeight * r, b.width, b.height);
    });
}

// With NotOne, a free count of exactly 1 shows no number.
void DrawBattleItemRow(int32_t item, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    DrawRow(item, BattleItemFreeCount(item), Shade::Plain, Count::NotOne, pic, x, y, bw, bh);
}

void ItemListsReset() {
    MenuPictureFree(&g_digits);
    MenuPictureFree(&g_parts);
}
