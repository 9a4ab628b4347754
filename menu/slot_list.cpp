/*
 * Runs the save and load slot list in window 0, with shared state kept in the CampMenuBlock
 * (LoadMode, SlotCursor, SlotFaces, DrawMode, HitPage) and the images in g_list and the menu's
 * SlotRows. OpenSaveSlotList draws the title picture, opens window 0, reads the slot headers,
 * places the cursor and builds every row's picture and face ids. SaveSlotListReadyStep is polled
 * until the window is open; it then defines the row hot spots and places the face sprites.
 * SaveSlotInput runs once a frame, and any nonzero result stops the animations and closes the
 * window. CloseSaveSlotList then waits for the window to finish and frees the images.
 */
#include "menu/slot_list.h"

#include "engine/anime.h"
#include "engine/big5.h"
#include "engine/hitregion.h"
#include "engine/text.h"
#include "game/party.h"
#include "game/window.h"
#include "menu/backdrop.h"
#include "menu/menu.h"
#include "menu/menu_images.h"
#include "menu/menu_input.h"
#include "menu/menu_numbers.h"
#include "menu/popups.h"
#include "menu/save_file.h"
#include "title/title.h"

namespace {

constexpr int kScreenW = 640;
constexpr int32_t kScreenCentreX = 320, kScreenCentreY = 240;
// The title window (window 0) and its caption.
constexpr MenuBox kTitleBox = {260, 4, 376, 40};
// The title caption uses font slot 0 and the rows use slot 2; each is restyled right before it
// draws.
constexpr int kTitleFont = 0, kRowFont = 2;
constexpr int32_t kTitleTextX = 18, kTitleTextY = 10;
constexpr MenuTextStyle kTitleStyle = {20, {31, 255, 0}, {31, 128, 0}, {1, 8, 0}};
constexpr MenuTextStyle kRowStyle = {16, {31, 255, 31}, {0, 192, 31}, {0, 8, 1}};
constexpr MenuPoint kTitleMarkAt = {16, 8};
constexpr int32_t kTitleMarkSeq = 10;
// Cells of "hdigit.bmp", 20 high at y 0: digit d at 12 d, the date separator,
// the time colon, the mark after the slot number.
constexpr int32_t kDigitW = 12, kDigitH = 20, kSeparatorX = 120, kSeparatorW = 12, kColonX = 132, kColonW = 8;
// The mark drawn after the slot number, 8 wide, at x 288 of the digit picture.
constexpr int32_t kMarkX = 288, kMarkW = 8;
// Offsets inside the 24-high row: 2 for digit glyphs and 4 for text.
constexpr int32_t kGlyphY = 2, kTextY = 4;
// Where a row's parts stand in its 608 x 24 picture.
constexpr int32_t kNumberTensX = 8, kNumberUnitsX = 20, kNumberMarkX = 32, kEmptyTextX = 48, kPlaceX = 328;
constexpr int32_t kYearX = 46, kDateSep1X = 94, kMonthX = 106, kDateSep2X = 130, kDayX = 142;
constexpr int32_t kHourX = 172, kClockColonX = 196, kMinuteX = 204;
constexpr int32_t kPlayHourX = 234, kPlayColon1X = 258, kPlayMinuteX = 266, kPlayColon2X = 290, kPlaySecondX = 298;
// The play time shown stops at 99:59:59.
constexpr int32_t kPlayTimeShownMax = 359999000;
// Face animation sequences: 0 still, 2 for the cursor's row.
constexpr int32_t kFaceStill = 0, kFaceCursor = 2;
constexpr int kLastRow = kSaveSlotCount - 1;

// Every function reaches the camp menu block through this accessor.
CampMenuBlock& B() { return *CampMenuMutable(); }

struct SlotListRecord {
    MenuImage title;  // the title window's picture
};

// Holds the title picture from OpenSaveSlotList until FreeSaveSlotList.
SlotListRecord g_list{};

// ---- Rows --------------------------------------------------------------------------

void Glyph(MenuImage& row, int32_t sx, int32_t w, int32_t x) {
    // Copies a 20-high cell of the digit picture into the row at (x, 2), at level 128.
    MenuDrawCell(MenuSlotDigitPicture(), sx, 0, w, kDigitH, row.pixels, x, kGlyphY, row.width, row.height, 128);
}

void Digit(MenuImage& row, int32_t d, int32_t x) { Glyph(row, kDigitW * d, kDigitW, x); }

// Two places at x and x + 12; with blankTens a tens digit of 0 is left out.
void TwoDigits(MenuImage& row, int32_t v, int32_t x, bool blankTens) {
    // Only v's last two places are drawn. Hour 7 with blankTens shows just "7" in the units place;
    // minute 7 shows "07".
    if (!blankTens || v / 10 % 10 != 0) Digit(row, v / 10 % 10, x);
    Digit(row, v % 10, x + kDigitW);
}

void RowText(MenuImage& row, int32_t x, const char* big5) {
    MenuApplyTextStyle(kRowFont, kRowStyle);
    FontDrawString(row.pixels, x, kTextY, row.width, row.height, kRowFont, big5);
}

// The date and time the file was written (zeros when its time cannot be read).
void DrawWritten(MenuImage& row, int32_t slot) {
    // Starts zeroed, so fields that GetSaveFileTime leaves unset show as zeros.
    FileDateTime t{};
    GetSaveFileTime(slot, &t);
    // The year is drawn as two two-digit groups, 24 pixels apart.
    TwoDigits(row, t.year / 100, kYearX, false);
    TwoDigits(row, t.year % 100, kYearX + 2 * kDigitW, false);
    Glyph(row, kSeparatorX, kSeparatorW, kDateSep1X);
    TwoDigits(row, t.month, kMonthX, false);
    Glyph(row, kSeparatorX, kSeparatorW, kDateSep2X);
    TwoDigits(row, t.day, kDayX, false);
    // The hour has no leading zero, unlike the other fields.
    TwoDigits(row, t.hour, kHourX, true);
    Glyph(row, kColonX, kColonW, kClockColonX);
    TwoDigits(row, t.minute, kMinuteX, false);
}

void DrawPlayTime(MenuImage& row, int32_t ms) {
    // Clamped to 0 .. 99:59:59. For example, 3723000 ms is 3723 s, shown as 1:02:03.
    if (ms < 0) ms = 0;
    if (ms > kPlayTimeShownMax) ms = kPlayTimeShownMax;
    const int32_t seconds = ms / 1000;
    TwoDigits(row, seconds / 3600, kPlayHourX, true);
    Glyph(row, kColonX, kColonW, kPlayColon1X);
    TwoDigits(row, seconds / 60 % 60, kPlayMinuteX, false);
    Glyph(row, kColonX, kColonW, kPlayColon2X);
    TwoDigits(row, seconds % 60, kPlaySecondX, false);
}

// Row i's picture and its faces (28 for none: an empty party slot, an empty
// save slot, or a character without a face set).
void BuildRow(int i) {
    CampMenuBlock& b = B();
    MenuImage& row = MenuImagesMutable()->SlotRows[i];
    // The faces are stored before the picture is allocated, so they are kept even when allocation
    // fails.
    const bool used = IsSaveSlotUsed(i) != 0;
    int32_t ids[kPartySlots];
    GetSaveSlotParty(i, ids);
    for (int j = 0; j < kPartySlots; ++j)
        b.SlotFaces[i][j] = used && ids[j] >= 0 && ids[j] < kMenuFaceSetCount ? ids[j] : kEmptyPartySlot;
    if (!MenuImageAlloc(&row, kSlotRowWidth, kMenuRowHeight)) return;
    // Slot numbers are 1-based. The tens place is only ever a 1, written for 10 and up.
    if (i + 1 >= 10) Digit(row, 1, kNumberTensX);
    Digit(row, (i + 1) % 10, kNumberUnitsX);
    Glyph(row, kMarkX, kMarkW, kNumberMarkX);
    if (!used) {
        // An unused slot shows a different text when loading than when saving.
        RowText(row, kEmptyTextX, Big5(b.LoadMode ? "沒有資料" : "未使用"));
        return;
    }
    DrawWritten(row, i);
    DrawPlayTime(row, GetSaveSlotPlayTime(i));
    // The place name is drawn as returned, without the Big5 conversion used for the fixed texts.
    RowText(row, kPlaceX, GetSaveSlotPlaceName(i));
}

// ---- Cursor -------------------------------------------------------------------------

// The faces of row i play the sequence (the cursor's row smiles in turn).
void RowFaces(int32_t i, int32_t seq) {
    // Out-of-range rows, such as the -1 cursor of a load list with no saves, are ignored.
    if (i < 0 || i > kLastRow) return;
    for (int j = 0; j < kPartySlots; ++j) AnimeSetSeqFlags(SlotFaceInstance(i, j), seq, ANIME_END_LOOP);
}

// Returns -1 when no slot is used.
int32_t FirstUsed() {
    for (int i = 0; i <= kLastRow; ++i)
        if (IsSaveSlotUsed(i)) return i;
    return -1;
}

// The next used row from `from` in the direction, or `from` when there is none.
int32_t NextUsed(int32_t from, int32_t dir) {
    // Unused rows are skipped; with none in that direction, the cursor stays where it is.
    for (int32_t r = from + dir; r >= 0 && r <= kLastRow; r += dir)
        if (IsSaveSlotUsed(r)) return r;
    return from;
}

// The decide on the cursor's row: the file checked (load) or written (save).
int32_t Decide(int32_t row) {
    // Loading only checks the file; saving writes it at once. A failure returns 0, so the list
    // stays open.
    const bool ok = B().LoadMode ? CheckSaveSlot(row) != 0 : SaveGame(row) != 0;
    if (!ok) {
        MenuSoundCancel();
        return 0;
    }
    MenuSoundDecide();
    return B().LoadMode ? 2 : 4;
}

}  // namespace

void OpenSaveSlotList(int32_t titleBackground) {
    CampMenuBlock& b = B();
    // The frame is cut from this background at the window's own screen position, with a 640-pixel
    // stride.
    const uint16_t* background = titleBackground ? TitleWorkBuffer() : MenuDarkBackdrop();
    MenuImage& title = g_list.title;
    if (MenuImageAlloc(&title, kTitleBox.width, kTitleBox.height)) {
        WinFrameDraw2(title.pixels, kTitleBox.x, kTitleBox.y, kTitleBox.width, kTitleBox.height, background,
                      kTitleBox.x, kTitleBox.y, kScreenW);
        MenuApplyTextStyle(kTitleFont, kTitleStyle);
        FontDrawString(title.pixels, kTitleTextX, kTitleTextY, title.width, title.height, kTitleFont,
                       Big5(b.LoadMode ? "請選擇欲讀取檔案" : "請選擇欲存檔檔案"));
    }
    WinOpen(0, title.pixels, kTitleBox.x, kTitleBox.y, kTitleBox.width, kTitleBox.height);
    ReadSaveSlotHeaders();
    // Loading starts on the first used slot (or -1 when none is used); saving starts on slot 0.
    b.SlotCursor = b.LoadMode ? FirstUsed() : 0;
    b.PrevMenuRow = -1;
    // DrawMode is 13 while opening and after closing, and 12 once the list is ready.
    b.DrawMode = 13;
    for (int i = 0; i <= kLastRow; ++i) BuildRow(i);
    SPR_SetSpriteAnime(MENU_INST_CAMP_TITLE, kTitleMarkAt.x, kTitleMarkAt.y, MENU_SET_CAMP, kTitleMarkSeq);
    AnimeSetPriority(MENU_INST_CAMP_TITLE, b.MenuPriority);
}

int32_t SaveSlotListReadyStep() {
    // Polled until window 0 has opened; nothing below runs before then.
    if (!WinIsOpen(0)) return 0;
    CampMenuBlock& b = B();
    b.DrawMode = 12;
    MenuHotSpotsClear(b.HitPage);
    // Hot spot ids are row + 1, so 0 means no spot. Each region starts 17 above its baseline and
    // is 42 high, matching the row pitch, so row 0 covers y 55-97 and row 1 covers 97-139.
    for (int i = 0; i <= kLastRow; ++i)
        MenuHotSpotDefine(b.HitPage, i + 1, kSlotRowX, SlotRowBaseline(i) - kSlotRegionAbove, kSlotRowWidth,
                          kSlotRegionHeight);
    MenuHotSpotsSelect(b.HitPage);
    for (int i = 0; i <= kLastRow; ++i)
        for (int j = 0; j < kPartySlots; ++j) {
            const int32_t c = b.SlotFaces[i][j];
            // Empty party slots get no sprite.
            if (c == kEmptyPartySlot) continue;
            SPR_SetSpriteAnime(SlotFaceInstance(i, j), kSlotFaceX + kSlotFaceStep * j,
                               SlotRowBaseline(i) + kSlotFaceBelow, MENU_SET_FACES + c, kFaceStill);
        }
    RowFaces(b.SlotCursor, kFaceCursor);
    return 1;
}

int32_t SaveSlotInput() {
    CampMenuBlock& b = B();
    const MenuKeys keys = MenuReadKeys();
    const bool load = b.LoadMode != 0;
    const int32_t before = b.SlotCursor;
    // Saving moves over every row, loading only among the used ones.
    auto step = [&](int32_t dir) { b.SlotCursor = load ? NextUsed(b.SlotCursor, dir) : b.SlotCursor + dir; };
    bool keyMove = true;
    // Down and up stop at the ends. When loading, NextUsed may leave the cursor where it was.
    if (keys.down && b.SlotCursor != kLastRow) {
        step(1);
    } else if (keys.up && b.SlotCursor != 0) {
        step(-1);
    } else {
        keyMove = false;
        // With no key move, hovering a hot spot moves the cursor there, but only onto a used row
        // when loading.
        const int32_t r = keys.hotSpot - 1;
        if (r >= 0 && r <= kLastRow && (!load || IsSaveSlotUsed(r))) b.SlotCursor = r;
    }
    // Key moves warp the pointer onto the cursor's hot spot, even when the cursor did not change.
    if (keyMove) MenuWarpTo(b.SlotCursor + 1, MenuWarp::Left);
    if (b.SlotCursor != before) MenuSoundMove();
    int32_t result = 0;
    bool decided = false;
    // A load list with no used slot keeps the cursor at -1 and can only be cancelled.
    if (b.SlotCursor != -1) {
        if (b.SlotCursor != before) {
            RowFaces(b.SlotCursor, kFaceCursor);
            RowFaces(before, kFaceStill);
        }
        // A click decides the row it lands on, never another one.
        if (keys.decideKey || (keys.decide && keys.hotSpot == b.SlotCursor + 1)) {
            decided = true;
            result = Decide(b.SlotCursor);
        }
    }
    if (MenuCancelCounts(keys, decided)) {
        MenuSoundCancel();
        // Cancel returns 1 when the list was opened from the world map ring menu, otherwise 3.
        result = b.MenuContext == RING_MENU_WORLD_MAP ? 1 : 3;
        if (keys.cancelKey) WarpCursor(kScreenCentreX, kScreenCentreY);
    }
    // On any result, the title mark and every face animation stop and window 0 closes. The images
    // stay until CloseSaveSlotList.
    if (result != 0) {
        AnimeStop(MENU_INST_CAMP_TITLE);
        for (int i = 0; i <= kLastRow; ++i)
            for (int j = 0; j < kPartySlots; ++j) AnimeStop(SlotFaceInstance(i, j));
        WinClose(0);
        b.DrawMode = 13;
    }
    return result;
}

int32_t CloseSaveSlotList() {
    // Returns 0 while window 0 is still active, so the caller keeps polling.
    if (WinIsActive(0)) return 0;
    WinClear(0);
    FreeSaveSlotList();
    return 1;
}

int32_t CloseSaveSlotListToPopup() {
    // Reopens the save/load pop-up only after the list has fully closed.
    if (!CloseSaveSlotList()) return 0;
    OpenSaveLoadPopup();
    return 1;
}

void FreeSaveSlotList() {
    MenuImageFree(&g_list.title);
    // Frees every row image as well as the title; CloseSaveSlotList calls this too.
    for (MenuImage& row : MenuImagesMutable()->SlotRows) MenuImageFree(&row);
}
