/*
 * Builds and runs the menu's small pop-up windows from one table of PopupSpec rows, and also the
 * treasure window and the inn's money window. A pop-up goes through its steps in order. The opener
 * draws the window picture and a brighter picture of each row, then opens the window. The ready
 * step waits until the window is open and defines the row hot spots. The input step follows the
 * pointer, calls the spec's decide or cancel function and starts the close. The close step waits
 * until the window is inactive and frees the pictures. Input results are 0 while nothing is
 * chosen, 1 for leaving or cancelling, and 2 or more for choices.
 */
#include "menu/popups.h"

#include <cstring>
#include <string>

#include "battle/battle.h"
#include "data/item_table.h"
#include "engine/anime.h"
#include "engine/big5.h"
#include "engine/debug.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "engine/syssound.h"
#include "engine/text.h"
#include "field/automap.h"
#include "field/field.h"
#include "field/map.h"
#include "field/talk.h"
#include "game/party.h"
#include "game/ui.h"
#include "game/wave_overlay.h"
#include "game/window.h"
#include "menu/item_lists.h"
#include "menu/menu.h"
#include "menu/menu_input.h"
#include "menu/menu_numbers.h"
#include "menu/window_pictures.h"

namespace {

// Used to centre the treasure window; the centre point is both where the pointer is warped to and
// the anchor used when a pop-up opens on the decide key.
constexpr int kScreenW = 640, kScreenH = 480;
constexpr int32_t kScreenCentreX = 320, kScreenCentreY = 240;
constexpr int kPopupFont = 0, kTreasureFont = 2;
constexpr int32_t kPopupTextSize = 20, kTreasureTextSize = 16;
constexpr int32_t kRowTextY = 2;
// An item already at 999 is not raised by a chest, but the chest still reports it as found.
constexpr int32_t kItemCap = 999;
constexpr int32_t kWhiteMapItem = 59;
// The size of a spec's rows and regions arrays; rowCount stays within it.
constexpr int kMaxRows = 4;
// The treasure window: 32 high at y 224, the found text at x 56.
constexpr int32_t kTreasureY = 224, kTreasureHeight = 32, kTreasureTextX = 56, kTreasureTextY = 8;
// A full-width character is 16 pixels wide; the frame widths add room around the found text for
// the item case and the money case.
constexpr int32_t kTreasureItemFrame = 112, kTreasureMoneyFrame = 96, kFullWidth = 16;
// TreasureCloseStep waits for both sound channels to finish and then frees both.
constexpr int kTreasureChannel = 8, kChestChannel = 7;
constexpr const char* kTreasureSound = "WAV\\091.wav";
// The inn's money window and its mark.
constexpr MenuBox kInnMoneyBox = {408, 16, 216, 40};
constexpr int32_t kInnMoneyRight = 204, kInnMoneyTop = 14;
constexpr MenuPoint kMoneyMarkAt = {576, 20};
constexpr int32_t kMoneyMarkSeq = 4;
// Window id of the money window, passed to WinOpen and WinClose.
constexpr int kInnMoneyWindow = 4;
// The inn's price per member: on map 75 and elsewhere.
constexpr int32_t kInnMap = 75, kInnPriceThere = 10, kInnPrice = 20;
// What CloseSubWindows closes and stops.
constexpr int kSubWindowFirst = 8, kSubWindowLast = 13, kFormationWindow = 3;

// Text colours (red 0-31, green 0-255, blue 0-31).
enum class Style : uint8_t { Row, Bright, Yes, No, YesBright, NoBright, Found };
// Indexed by the value of Style, so these entries must follow the enum's order; StyleAt then
// replaces each entry's size.
constexpr MenuTextStyle kStyles[] = {
    {kPopupTextSize, {21, 192, 21}, {0, 192, 0}, {0, 8, 0}},     // row
    {kPopupTextSize, {28, 255, 28}, {0, 255, 0}, {0, 8, 0}},     // row highlighted; question
    {kPopupTextSize, {24, 192, 24}, {0, 192, 24}, {0, 8, 1}},    // yes
    {kPopupTextSize, {24, 192, 24}, {24, 0, 0}, {1, 0, 0}},      // no
    {kPopupTextSize, {31, 255, 31}, {0, 255, 31}, {0, 8, 1}},    // yes highlighted
    {kPopupTextSize, {31, 255, 31}, {31, 0, 0}, {1, 0, 0}},      // no highlighted
    {kPopupTextSize, {31, 255, 31}, {24, 192, 24}, {2, 16, 2}},  // found item
};
// A row's text is drawn again, brighter, into its row picture.
Style Highlighted(Style s) {
    // Only the three row styles have brighter versions; Bright and Found are kept as they are.
    switch (s) {
        case Style::Row: return Style::Bright;
        case Style::Yes: return Style::YesBright;
        case Style::No: return Style::NoBright;
        default: return s;
    }
}

// Copies the table entry and replaces only its size, so the 16-pixel treasure text keeps the
// colours of the 20-pixel pop-ups.
MenuTextStyle StyleAt(Style s, int32_t size) {
    MenuTextStyle t = kStyles[static_cast<int>(s)];
    t.size = size;
    return t;
}

// What the input does when the pointer is over no row.
enum class NoRow : uint8_t {
    Forget,    // choice -1, highlight off
    HideOnly,  // highlight off, choice kept
    Keep,      // nothing changes
};

// Text drawn inside the window picture: x and y are pixels from the picture's top-left corner.
struct PopupText {
    const char* text;  // UTF-8; null for none
    int16_t x, y;
    Style style;
};

// Indexes kPopups, whose entries must follow this order.
enum PopupKind : int {
    POPUP_QUIT,
    POPUP_SAVE_LOAD,
    POPUP_YES_NO,
    POPUP_INN,
    POPUP_SHOP,
    POPUP_SPECIAL_SHOP,
    POPUP_SAVE_PROMPT,
    POPUP_CONFIRM,
    POPUP_WHITE_MAP,
    POPUP_KIND_COUNT,
};

using DecideFn = int32_t (*)(int row, const MenuKeys& keys);
using CancelFn = int32_t (*)(const MenuKeys& keys);

// Everything the shared open, ready, input and close code needs for one pop-up.
struct PopupSpec {
    // Window id; window 0 is closed through StartPopupClose, any other with WinClose.
    int32_t window;
    MenuBox box;            // at the anchor: x, y are subtracted from it
    // Placed relative to the pointer, or to the screen centre when decide was just pressed, and
    // kept inside ClampRect; otherwise opened at box.x, box.y.
    bool atAnchor;
    bool atPopupPos;        // hot spots and highlight relative to PopupPos
    PopupText question;
    PopupText rows[kMaxRows];
    int32_t rowCount;
    // MenuChoice and DrawMode set when the window starts to open.
    int32_t openChoice, openDrawMode;
    int32_t pageOffset;     // from HitPage
    MenuBox regions[kMaxRows];
    // MenuChoice once the window is open; warpRegion > 0 also moves the pointer onto that row's
    // hot spot.
    int32_t readyChoice;
    int32_t warpRegion;     // 0: the pointer stays
    NoRow noRow;
    MenuBox highlight;      // at (x, y + 24 rc) for row count rc from 1
    DecideFn decide;
    CancelFn cancel;
    // Set after a non-zero input result; a negative value leaves DrawMode unchanged.
    int32_t closedDrawMode;  // after a result; -1 unchanged
};

CampMenuBlock& B() { return *CampMenuMutable(); }

// The picture of the open pop-up or treasure window, and the inn's money picture; both persist
// until a close step or PopupsReset frees them.
PopupImages g_images{};

// ---- Choices ------------------------------------------------------------------------------

void Centre() { WarpCursor(kScreenCentreX, kScreenCentreY); }

// 1 is the result every pop-up uses for going back.
int32_t CancelBack(const MenuKeys&) {
    MenuSoundCancel();
    return 1;
}

// Only a cancel made with the cancel key puts the pointer back at the screen centre.
int32_t CancelCentred(const MenuKeys& k) {
    MenuSoundCancel();
    if (k.cancelKey) Centre();
    return 1;
}

// Row 0 accepts, row 1 declines: the pattern of the question pop-ups.
int32_t DecideYesOrNo(int row, const MenuKeys& k) {
    if (row == 0) {
        MenuSoundDecide();
        return 2;
    }
    return CancelBack(k);
}

// 結束遊戲 stops the music and returns 2; 繼續遊戲 returns 1 and recentres the pointer only when it was
// chosen with the decide key.
int32_t DecideQuit(int row, const MenuKeys& k) {
    if (row == 0) {
        MenuSoundDecide();
        BgmStop();
        return 2;
    }
    MenuSoundCancel();
    if (k.decideKey) Centre();
    return 1;
}

// Row 0 means save (LoadMode 0) and any other row means load; both return 2 so the flow opens the
// slot list.
int32_t DecideSaveOrLoad(int row, const MenuKeys&) {
    MenuSoundDecide();
    B().LoadMode = row == 0 ? 0 : 1;
    return 2;
}

// YesNoAnswer 0 means yes and 1 means no; a cancel also counts as no.
int32_t DecideYesNo(int row, const MenuKeys& k) {
    B().YesNoAnswer = row == 0 ? 0 : 1;
    return DecideYesOrNo(row, k);
}

int32_t CancelYesNo(const MenuKeys& k) {
    B().YesNoAnswer = 1;
    return CancelBack(k);
}

// The price is the number of occupied party slots times the price per member. For example, three
// members pay 3 × 20 = 60, or 3 × 10 = 30 on map 75.
int32_t InnPriceNow() {
    int32_t members = 0;
    for (int s = 0; s < kPartySlots; ++s) members += GetPartyMember(s) != kEmptyPartySlot;
    return members * (GetCurrentMapId() == kInnMap ? kInnPriceThere : kInnPrice);
}

// Row 0 returns 3 when the money covers the price and 4 when it does not; rows 1 and 2 pass the
// save-or-load choice on as 2; row 3 returns 1, leaving.
int32_t DecideInn(int row, const MenuKeys& k) {
    switch (row) {
        case 0:
            MenuSoundDecide();
            B().InnPrice = InnPriceNow();
            // The inn takes no money itself: the field pays after the night.
            return GetMoney() >= B().InnPrice ? 3 : 4;
        case 1:
        case 2: return DecideSaveOrLoad(row - 1, k);
        default: return CancelBack(k);
    }
}

// Row 0 returns 2 (buy); row 1 returns 4 when nothing can be sold, else 3; row 2 returns 1.
int32_t DecideShop(int row, const MenuKeys& k) {
    if (row >= 2) return CancelBack(k);
    MenuSoundDecide();
    if (row == 0) return 2;
    return NoItemToSell() ? 4 : 3;
}

// For example, 賣地圖 with no complete map returns 7, which the item-shop table turns into -4.
int32_t DecideSpecialShop(int row, const MenuKeys& k) {
    if (row >= 3) return CancelBack(k);
    MenuSoundDecide();
    if (row == 0) return SpecialStockEmpty() ? 5 : 2;
    if (row == 1) return NoItemToSellSpecial() ? 4 : 3;
    return NoCompleteMap() ? 7 : 6;
}

// Only 是 sets LoadMode 0, the same value OpenFieldSaveFlow uses for saving only.
int32_t DecideSavePrompt(int row, const MenuKeys& k) {
    if (row == 0) B().LoadMode = 0;
    return DecideYesOrNo(row, k);
}

// The formation screen shows the arrangement being tried; the battle keeps
// its own until the request is taken, so the shown one always goes back.
void RestoreFormation() {
    // Writes FormationBackup back into every order slot.
    for (int p = 0; p < kFormationCells; ++p) SetOrderSlot(p, B().FormationBackup[p]);
}

// 是 first copies the order being tried into ConfirmedFormation and hands it to the battle; only
// then is the backup restored, so the request keeps the new order.
int32_t DecideConfirm(int row, const MenuKeys& k) {
    if (row == 0) {
        CampMenuBlock& b = B();
        for (int p = 0; p < kFormationCells; ++p) b.ConfirmedFormation[p] = GetOrderSlot(p);
        BtlSetFormationChange(b.ConfirmedFormation);
    }
    RestoreFormation();
    return DecideYesOrNo(row, k);
}

// A cancel restores the backup too, so no path out of the confirmation leaves the tried order in
// place.
int32_t CancelConfirm(const MenuKeys& k) {
    RestoreFormation();
    return CancelBack(k);
}

// ---- The pop-ups --------------------------------------------------------------------------

constexpr PopupText kNone = {nullptr, 0, 0, Style::Row};

// Only QUIT and SAVE_LOAD open at the anchor and place their hot spots relative to PopupPos; the
// others use absolute screen regions, such as the inn's 267, 189, which is its box at 260, 180
// plus 7, 9. The highlight y is one row above the first row.
const PopupSpec kPopups[POPUP_KIND_COUNT] = {
    // POPUP_QUIT
    {0, {88, 46, 176, 72}, true, true, kNone,
     {{"結束遊戲", 48, 14, Style::Row}, {"繼續遊戲", 48, 38, Style::Row}}, 2, -1, 1,
     0, {{7, 9, 162, 28}, {7, 37, 162, 28}}, -1, 0,
     NoRow::Forget, {7, -12, 162, 24}, DecideQuit, CancelCentred, -1},
    // POPUP_SAVE_LOAD
    {0, {48, 22, 96, 72}, true, true, kNone,
     {{"存檔", 18, 14, Style::Row}, {"讀取", 18, 38, Style::Row}}, 2, -1, 16,
     0, {{7, 9, 82, 28}, {7, 37, 82, 28}}, -1, 0,
     NoRow::Forget, {7, -12, 82, 24}, DecideSaveOrLoad, CancelCentred, 13},
    // POPUP_YES_NO
    {5, {280, 208, 80, 64}, false, true, kNone,
     {{"是", 10, 10, Style::Yes}, {"否", 10, 34, Style::No}}, 2, -1, 18,
     0, {{7, 9, 66, 28}, {7, 33, 66, 28}}, 0, 1,
     NoRow::Forget, {7, -16, 66, 24}, DecideYesNo, CancelYesNo, -1},
    // POPUP_INN
    {0, {260, 180, 120, 120}, false, false, kNone,
     {{"過夜", 18, 14, Style::Row}, {"ＳＡＶＥ", 18, 38, Style::Row}, {"ＬＯＡＤ", 18, 62, Style::Row},
      {"離開本店", 18, 86, Style::Row}}, 4, -1, 14,
     0, {{267, 189, 106, 28}, {267, 217, 106, 24}, {267, 241, 106, 24}, {267, 265, 106, 28}}, 0, 1,
     NoRow::Keep, {267, 168, 106, 24}, DecideInn, CancelBack, 13},
    // POPUP_SHOP
    {0, {260, 192, 120, 96}, false, false, kNone,
     {{"買", 18, 14, Style::Row}, {"賣", 18, 38, Style::Row}, {"離開本店", 18, 62, Style::Row}}, 3, -1, 20,
     0, {{267, 201, 106, 28}, {267, 229, 106, 24}, {267, 253, 106, 28}}, 0, 1,
     NoRow::Keep, {267, 180, 106, 24}, DecideShop, CancelBack, 13},
    // POPUP_SPECIAL_SHOP
    {0, {232, 180, 176, 120}, false, false, kNone,
     {{"購買道具", 18, 14, Style::Row}, {"銷售道具", 18, 38, Style::Row}, {"賣地圖", 18, 62, Style::Row},
      {"離開本店", 18, 86, Style::Row}}, 4, -1, 26,
     0, {{239, 189, 162, 28}, {239, 217, 162, 24}, {239, 241, 162, 24}, {239, 265, 162, 28}}, 0, 1,
     NoRow::Keep, {239, 168, 162, 24}, DecideSpecialShop, CancelBack, 13},
    // POPUP_SAVE_PROMPT: opens on 否.
    {0, {232, 192, 176, 96}, false, false, {"要存檔嗎？", 8, 10, Style::Bright},
     {{"是", 58, 38, Style::Yes}, {"否", 58, 62, Style::No}}, 2, -1, 15,
     0, {{239, 229, 162, 28}, {239, 257, 162, 28}}, 1, 2,
     NoRow::Forget, {239, 204, 162, 24}, DecideSavePrompt, CancelBack, 13},
    // POPUP_CONFIRM
    {4, {64, 160, 200, 96}, false, false, {"這樣可以嗎？", 8, 10, Style::Bright},
     {{"是", 68, 38, Style::Yes}, {"否", 68, 62, Style::No}}, 2, -1, 3,
     2, {{71, 197, 186, 28}, {71, 225, 186, 28}}, 0, 1,
     NoRow::Keep, {71, 172, 186, 24}, DecideConfirm, CancelConfirm, -1},
    // POPUP_WHITE_MAP
    {8, {212, 192, 216, 96}, false, false, {"要使用白地圖嗎？", 8, 10, Style::Bright},
     {{"是", 78, 38, Style::Yes}, {"否", 78, 62, Style::No}}, 2, 0, 25,
     1, {{219, 225, 202, 28}, {219, 253, 202, 28}}, 0, 1,
     NoRow::HideOnly, {219, 204, 202, 24}, DecideYesOrNo, CancelBack, 4},
};

// Indexes kPopups by kind; kind must be below POPUP_KIND_COUNT.
const PopupSpec& Spec(PopupKind k) { return kPopups[k]; }

// Where a pop-up opened at the anchor lands: raised to the left (top) edge
// of ClampRect, then lowered so that it does not pass the right (bottom) one.
int32_t Clamp(int32_t v, int32_t size, int32_t low, int32_t high) {
    if (v < low) v = low;
    if (v + size > high) v = high - size;
    return v;
}

// The quit box's x, y (88, 46) are offsets back from the anchor, so with the pointer at 300, 200
// the pop-up is placed at 212, 154 before clamping.
MenuPoint PopupOrigin(const PopupSpec& s) {
    if (!s.atAnchor) return {s.box.x, s.box.y};
    int32_t ax = kScreenCentreX, ay = kScreenCentreY;
    // When decide was just pressed the anchor stays at the screen centre, not at the pointer.
    if (KeyTrigger(KEY_DECIDE) == 0) {
        int16_t px = 0, py = 0;
        GetCursorPosition(&px, &py);
        ax = px;
        ay = py;
    }
    const MenuRect& r = B().ClampRect;
    return {Clamp(ax - s.box.x, s.box.width, r.left, r.right), Clamp(ay - s.box.y, s.box.height, r.top, r.bottom)};
}

// The style is set on the font slot just before drawing, since the slot is shared by all the
// texts.
void DrawText(const MenuImage& image, const PopupText& t, int32_t y, Style style, int slot, int32_t size) {
    MenuApplyTextStyle(slot, StyleAt(style, size));
    FontDrawString(image.pixels, t.x, y, image.width, image.height, slot, Big5(t.text));
}

// Frees every row picture, including those a pop-up with fewer rows left unused.
void FreeRows() {
    for (MenuImage& row : MenuImagesMutable()->PopupRows) MenuImageFree(&row);
}

// The window picture: the tiled background and frame over what lies behind
// the window (the darkened backdrop; the battle background for the
// confirmation, which stands over the battle screen).
bool FramePicture(MenuImage* image, const MenuBox& at, bool overBattle) {
    return MenuFrameImage(image, at, overBattle ? MenuBackground::Battle : MenuBackground::Backdrop);
}

// The window picture shows all rows in their plain style; each row also gets its own picture the
// width of the box, drawn in the brighter style.
void OpenPopup(PopupKind kind) {
    const PopupSpec& s = Spec(kind);
    CampMenuBlock& b = B();
    // Frees the previous pop-up's row pictures before new ones are made.
    FreeRows();
    const MenuPoint at = PopupOrigin(s);
    // Only anchored pop-ups record PopupPos, which their hot spots and highlight are then measured
    // from.
    if (s.atPopupPos) b.PopupPos = at;
    const MenuBox box = {at.x, at.y, s.box.width, s.box.height};
    MenuImage& pic = g_images.window;
    // Text is drawn only when the frame picture was made.
    if (FramePicture(&pic, box, kind == POPUP_CONFIRM)) {
        if (s.question.text) DrawText(pic, s.question, s.question.y, s.question.style, kPopupFont, kPopupTextSize);
        for (int i = 0; i < s.rowCount; ++i) DrawText(pic, s.rows[i], s.rows[i].y, s.rows[i].style, kPopupFont, kPopupTextSize);
    }
    for (int i = 0; i < s.rowCount; ++i) {
        MenuImage& row = MenuImagesMutable()->PopupRows[i];
        if (MenuImageAlloc(&row, s.box.width, kMenuRowHeight))
            DrawText(row, s.rows[i], kRowTextY, Highlighted(s.rows[i].style), kPopupFont, kPopupTextSize);
    }
    // The window opens with the picture's pixels at the placed box.
    WinOpen(s.window, pic.pixels, box.x, box.y, box.width, box.height);
    b.MenuChoice = s.openChoice;
    b.DrawMode = s.openDrawMode;
}

MenuBox Placed(const PopupSpec& s, MenuBox r) {
    if (s.atPopupPos) {
        r.x += B().PopupPos.x;
        r.y += B().PopupPos.y;
    }
    return r;
}

// Returns 0 until the window is open. Then it defines hot spots 1 to rowCount on page HitPage +
// pageOffset and returns 1. For example, the save prompt sets MenuChoice 1 and puts the pointer on
// hot spot 2, 否.
int32_t PopupReady(PopupKind kind) {
    const PopupSpec& s = Spec(kind);
    if (!WinIsOpen(s.window)) return 0;
    CampMenuBlock& b = B();
    const int32_t page = b.HitPage + s.pageOffset;
    MenuHotSpotsClear(page);
    for (int i = 0; i < s.rowCount; ++i) {
        const MenuBox r = Placed(s, s.regions[i]);
        MenuHotSpotDefine(page, i + 1, r.x, r.y, r.width, r.height);
    }
    MenuHotSpotsSelect(page);
    b.MenuChoice = s.readyChoice;
    // warpRegion 0 means the pointer stays where it is.
    if (s.warpRegion > 0) MenuWarpTo(s.warpRegion, MenuWarp::Right);
    return 1;
}

// Window 0 closes through StartPopupClose, which also stops the main list mark.
void CloseWindowOf(const PopupSpec& s) {
    if (s.window == 0) {
        StartPopupClose();
    } else {
        WinClose(s.window);
    }
}

// Returns 0 while nothing is chosen; on a non-zero result it starts the close, and the close step
// then waits for the window.
int32_t PopupInput(PopupKind kind) {
    const PopupSpec& s = Spec(kind);
    CampMenuBlock& b = B();
    const MenuKeys keys = MenuReadKeys();
    // A key move puts the pointer on the next (previous) row; the pointer
    // picks the row in the next frame.
    if (keys.down) {
        // Hot spot ids are row + 1, so the next row is MenuChoice + 2. For example, with row 1 of
        // the inn chosen the pointer moves to hot spot 3, row 2.
        if (b.MenuChoice != s.rowCount - 1) MenuWarpTo(b.MenuChoice + 2, MenuWarp::Right);
    } else if (keys.up) {
        if (b.MenuChoice != 0) MenuWarpTo(b.MenuChoice, MenuWarp::Right);
    }
    const int32_t h = keys.hotSpot;
    // Hot spot h means row h − 1; any other value means the pointer is over no row.
    const bool over = h >= 1 && h <= s.rowCount;
    if (over) {
        if (h - 1 != b.MenuChoice) MenuSoundMove();
        b.MenuChoice = h - 1;
        const MenuBox r = Placed(s, s.highlight);
        // The highlight y is one row above the first row, so for the inn the highlight of hot spot
        // h is drawn at 168 + kMenuRowHeight × h.
        WaveSet(r.x, r.y + kMenuRowHeight * h, r.width, r.height);
    } else if (s.noRow == NoRow::Forget) {
        b.MenuChoice = -1;
        ClearMenuHighlightFlag();
    } else if (s.noRow == NoRow::HideOnly) {
        ClearMenuHighlightFlag();
    }
    int32_t result = 0;
    // Decide counts only over a row, so pressing decide off the rows does nothing.
    if (keys.decide && over) result = s.decide(b.MenuChoice, keys);
    // The cancel function's result replaces any decide result.
    if (MenuCancelCounts(keys, result != 0)) result = s.cancel(keys);
    if (result != 0) {
        CloseWindowOf(s);
        ClearMenuHighlightFlag();
        if (s.closedDrawMode >= 0) b.DrawMode = s.closedDrawMode;
    }
    return result;
}

// The close steps: 0 while the window is active; then it is cleared, the
// pictures of its opener are freed and DrawMode is set (-1 unchanged).
int32_t CloseWhenGone(int window, int32_t drawMode) {
    if (WinIsActive(window)) return 0;
    // The window is cleared only once it is inactive, and only then are the pictures freed.
    WinClear(window);
    MenuImageFree(&g_images.window);
    FreeRows();
    if (drawMode >= 0) B().DrawMode = drawMode;
    return 1;
}

// ---- Treasure -----------------------------------------------------------------------------

// The amount in full-width digits without leading zeros, then "Ｇ"; the
// number of full-width characters in *cells.
std::string MoneyText(int32_t amount, int32_t* cells) {
    static const char* const kDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    const std::string digits = std::to_string(amount);
    std::string text;
    // Each decimal digit selects its full-width character from the table; amount is never negative
    // here.
    for (char d : digits) text += Big5(kDigits[d - '0']);
    text += Big5("Ｇ");
    *cells = static_cast<int32_t>(digits.size()) + 1;
    return text;
}

}  // namespace

// ---- Openers --------------------------------------------------------------------------------

void OpenQuitPopup() { OpenPopup(POPUP_QUIT); }
void OpenSaveLoadPopup() { OpenPopup(POPUP_SAVE_LOAD); }
void OpenYesNoPopup() { OpenPopup(POPUP_YES_NO); }
void OpenInnPopup() { OpenPopup(POPUP_INN); }
void OpenShopPopup() { OpenPopup(POPUP_SHOP); }
void OpenSpecialShopPopup() { OpenPopup(POPUP_SPECIAL_SHOP); }
void OpenSavePromptPopup() { OpenPopup(POPUP_SAVE_PROMPT); }
void OpenConfirmPopup() { OpenPopup(POPUP_CONFIRM); }
void OpenWhiteMapPopup() { OpenPopup(POPUP_WHITE_MAP); }

// Returns 0 without opening anything when no chest is placed or its item is no item, and 1 after
// adding the find and opening window 0. Item -1 means money.
int32_t OpenTreasurePopup() {
    const int32_t chest = FieldTreasureIndex();
    const TreasureChestRecord* rec = TreasureChestGet(chest);
    // Returns 0, which OpenTreasureOrNothing turns into 2 and so ends the treasure flow.
    if (!rec || !rec->active) {
        DebugDiagnose("OpenTreasurePopup: no chest %d is placed; nothing is found\n", static_cast<int>(chest));
        return 0;
    }
    const int32_t item = rec->item;
    std::string text;
    int32_t textWidth = 0, width = 0;
    if (item == -1) {
        // A negative amount from the map data finds nothing rather than take money.
        const int32_t amount = rec->money > 0 ? rec->money : 0;
        AddMoney(amount);
        int32_t cells = 0;
        text = MoneyText(amount, &cells);
        textWidth = kFullWidth * cells;
        width = textWidth + kTreasureMoneyFrame;
    } else if (item >= 0 && item < kItemCount) {
        // At 999 the count stays at 999.
        if (GetItemCount(item) < kItemCap) AddItemCount(item, 1);
        text = Big5(ItemTable[item].name);
        // Two bytes a character, 16 pixels each.
        textWidth = kFullWidth * static_cast<int32_t>(text.size() / 2);
        width = textWidth + kTreasureItemFrame;
    } else {
        DebugDiagnose("OpenTreasurePopup: chest %d holds item %d, which is no item; nothing is found\n",
                   static_cast<int>(chest), static_cast<int>(item));
        return 0;
    }
    FreeRows();
    // The window is centred across the screen. For example, 120 gold gives a width of 64 + 96 =
    // 160 and x = (640 − 160) / 2 = 240.
    const MenuBox box = {(kScreenW - width) / 2, kTreasureY, width, kTreasureHeight};
    MenuImage& pic = g_images.window;
    if (FramePicture(&pic, box, false)) {
        const MenuTextStyle bright = StyleAt(Style::Bright, kTreasureTextSize);
        MenuApplyTextStyle(kTreasureFont, bright);
        FontDrawString(pic.pixels, 8, kTreasureTextY, pic.width, pic.height, kTreasureFont, Big5("發現了"));
        // The exclamation mark goes right after the found text, which begins at x 56.
        FontDrawString(pic.pixels, kTreasureTextX + textWidth, kTreasureTextY, pic.width, pic.height, kTreasureFont,
                       Big5("！"));
        MenuApplyTextStyle(kTreasureFont, StyleAt(Style::Found, kTreasureTextSize));
        FontDrawString(pic.pixels, kTreasureTextX, kTreasureTextY, pic.width, pic.height, kTreasureFont, text.c_str());
    }
    WinOpen(0, pic.pixels, box.x, box.y, box.width, box.height);
    B().DrawMode = 13;
    return 1;
}

// Draws the party's money into the picture, opens window 4 and starts the money mark at the menu's
// priority; DrawMode becomes 17.
void OpenInnMoneyWindow() {
    CampMenuBlock& b = B();
    MenuImage& pic = g_images.innMoney;
    if (FramePicture(&pic, kInnMoneyBox, false))
        DrawPartyMoney(pic.pixels, kInnMoneyRight, kInnMoneyTop, pic.width, pic.height);
    WinOpen(kInnMoneyWindow, pic.pixels, kInnMoneyBox.x, kInnMoneyBox.y, kInnMoneyBox.width, kInnMoneyBox.height);
    SPR_SetSpriteAnime(MENU_INST_MONEY_MARK, kMoneyMarkAt.x, kMoneyMarkAt.y, MENU_SET_CAMP, kMoneyMarkSeq);
    AnimeSetPriority(MENU_INST_MONEY_MARK, b.MenuPriority);
    b.DrawMode = 17;
}

// ---- Ready steps ----------------------------------------------------------------------------

int32_t QuitPopupReadyStep() { return PopupReady(POPUP_QUIT); }
int32_t SaveLoadPopupReadyStep() { return PopupReady(POPUP_SAVE_LOAD); }
int32_t YesNoReadyStep() { return PopupReady(POPUP_YES_NO); }
int32_t InnPopupReadyStep() { return PopupReady(POPUP_INN); }
int32_t ShopPopupReadyStep() { return PopupReady(POPUP_SHOP); }
int32_t SpecialShopPopupReadyStep() { return PopupReady(POPUP_SPECIAL_SHOP); }
int32_t SavePromptReadyStep() { return PopupReady(POPUP_SAVE_PROMPT); }
int32_t ConfirmReadyStep() { return PopupReady(POPUP_CONFIRM); }
int32_t WhiteMapPopupReadyStep() { return PopupReady(POPUP_WHITE_MAP); }

// Plays the find sound only once window 0 is open; the wave is loaded again each time.
int32_t TreasurePopupReadyStep() {
    if (!WinIsOpen(0)) return 0;
    SndLoadWave(kTreasureChannel, kTreasureSound);
    SndPlayWave(kTreasureChannel, 0);
    return 1;
}

// ---- Input steps ----------------------------------------------------------------------------

int32_t QuitPopupInput() { return PopupInput(POPUP_QUIT); }
int32_t SaveLoadPopupInput() { return PopupInput(POPUP_SAVE_LOAD); }
int32_t YesNoInput() { return PopupInput(POPUP_YES_NO); }
int32_t InnInput() { return PopupInput(POPUP_INN); }
int32_t ShopPopupInput() { return PopupInput(POPUP_SHOP); }
int32_t SpecialShopPopupInput() { return PopupInput(POPUP_SPECIAL_SHOP); }
int32_t SavePromptInput() { return PopupInput(POPUP_SAVE_PROMPT); }
int32_t ConfirmInput() { return PopupInput(POPUP_CONFIRM); }
int32_t WhiteMapPopupInput() { return PopupInput(POPUP_WHITE_MAP); }

// Decide or cancel both dismiss the treasure window, and both play the decide sound.
int32_t TreasureInput() {
    const MenuKeys keys = MenuReadKeys();
    if (!keys.decide && !keys.cancel) return 0;
    MenuSoundDecide();
    return 1;
}

// ---- Close steps ----------------------------------------------------------------------------

int32_t ClosePopup() { return CloseWhenGone(0, 0); }
// These close steps all wait on window 0 and set DrawMode 0.
int32_t CloseInnPopup() { return CloseWhenGone(0, 0); }
int32_t CloseShopPopup() { return CloseWhenGone(0, 0); }
int32_t CloseSavePrompt() { return CloseWhenGone(0, 0); }
int32_t CloseTreasurePopup() { return CloseWhenGone(0, 0); }
// The yes/no pop-up uses window 5 and leaves DrawMode 17.
int32_t CloseYesNoPopup() { return CloseWhenGone(5, 17); }

// Waits for window 4 to become inactive, then clears it, stops the money mark, frees the money
// picture and sets DrawMode 0.
int32_t CloseInnMoneyWindow() {
    if (WinIsActive(kInnMoneyWindow)) return 0;
    WinClear(kInnMoneyWindow);
    AnimeStop(MENU_INST_MONEY_MARK);
    MenuImageFree(&g_images.innMoney);
    B().DrawMode = 0;
    return 1;
}

// After the confirmation window is gone it shows the party panel again, closes the formation
// windows and hides the cursors.
int32_t CloseConfirmPopup() {
    if (!CloseWhenGone(Spec(POPUP_CONFIRM).window, 4)) return 0;
    PartyPanelShow();
    CloseSubWindows();
    CursorHideAll();
    B().HighlightOnTop = 0;
    return 1;
}

// Waits like the other close steps, leaves DrawMode as it is, then reopens the item list.
int32_t CloseWhiteMapPopup() {
    if (!CloseWhenGone(Spec(POPUP_WHITE_MAP).window, -1)) return 0;
    LoadItemParts();
    OpenItemList();
    return 1;
}

// Returns 0 while the pop-up window is active; it then uses up one white map and turns on the auto
// map for the current area.
int32_t UseWhiteMap() {
    if (WinIsActive(Spec(POPUP_WHITE_MAP).window)) return 0;
    // The map was chosen from the list, so one is held; a count already 0
    // does not go below it.
    if (GetItemCount(kWhiteMapItem) > 0) AddItemCount(kWhiteMapItem, -1);
    AreaSetMapHere(1);
    AutoMapOn();
    // The window is already inactive by this point, so this returns 1 in the same call.
    return CloseWhiteMapPopup();
}

// Waits until both the chest sound and the find sound have ended, frees both waves, then starts
// closing window 0; CloseTreasurePopup waits for that close.
int32_t TreasureCloseStep() {
    if (SndIsPlaying(kChestChannel) || SndIsPlaying(kTreasureChannel)) return 0;
    SndFreeWave(kChestChannel);
    SndFreeWave(kTreasureChannel);
    WinClose(0);
    return 1;
}

// Stops the main list mark along with closing window 0.
void StartPopupClose() {
    AnimeStop(MENU_INST_MAIN_LIST_MARK);
    WinClose(0);
}

// Closes window 3 and windows 8 to 13, and stops each party slot's member animation.
void CloseSubWindows() {
    WinClose(kFormationWindow);
    for (int w = kSubWindowFirst; w <= kSubWindowLast; ++w) WinClose(w);
    for (int s = 0; s < kPartySlots; ++s) AnimeStop(MenuMemberInstance(s));
}

// 0 for yes, 1 for no or cancel, as the last yes/no pop-up left it.
int32_t GetYesNoAnswer() { return CampMenuGet()->YesNoAnswer; }
// The price set by the last stay chosen at the inn.
int32_t GetInnPrice() { return CampMenuGet()->InnPrice; }

const PopupImages* PopupImagesGet() { return &g_images; }

// Frees both pictures before zeroing the struct, so no pixels stay allocated.
void PopupsReset() {
    MenuImageFree(&g_images.window);
    MenuImageFree(&g_images.innMoney);
    g_images = PopupImages{};
}
