#include "menu/settings_screen.h"

#include "engine/big5.h"
#include "engine/hitregion.h"
#include "engine/settings.h"
#include "engine/syssound.h"
#include "engine/text.h"
#include "field/map.h"
#include "game/wave_overlay.h"
#include "game/window.h"
#include "menu/backdrop.h"
#include "menu/menu.h"
#include "menu/menu_images.h"
#include "menu/menu_input.h"
#include "menu/popups.h"
#include "title/title.h"

namespace {

constexpr int kScreenW = 640;
constexpr int32_t kScreenCentreX = 320, kScreenCentreY = 240;
constexpr MenuBox kWindowBox = {116, 148, 408, 184};
constexpr int kFont = 2;
constexpr int32_t kTextSize = 16;
constexpr MenuTextStyle kLabelStyle = {kTextSize, {31, 255, 31}, {24, 192, 24}, {2, 16, 2}};
constexpr MenuTextStyle kCellStyle = {kTextSize, {16, 128, 16}, {12, 96, 12}, {2, 16, 2}};
constexpr MenuTextStyle kHoverStyle = {kTextSize, {31, 255, 31}, {24, 192, 24}, {2, 16, 2}};
constexpr MenuTextStyle kValueStyle = {kTextSize, {31, 255, 0}, {31, 128, 0}, {1, 8, 0}};
// Row labels at x 8 of the window, row r at y 12 + 24 r (row 6 has none); a
// cell's text stands 108 left of its screen x, on its row's line.
constexpr int32_t kLabelX = 8, kFirstLineY = 12, kLineStep = 24, kCellTextShift = 108;
constexpr int32_t kImageTextX = 8, kImageTextY = 4;
// Hot spots and the highlight lie 4 pixels inside a cell on either side.
constexpr int32_t kCellInset = 4;
constexpr int kRowCount = 7, kLastRow = kRowCount - 1, kLabelledRows = 6;
constexpr int kVolumeCells = 8;  // cells 0-7: SEVol 0-7
// The title's music and the world map's.
constexpr int kTitleMusic = 3, kWorldMapMusic = 5;

enum : int32_t { CELL_MUSIC_OFF = 8, CELL_MUSIC_ON = 9, CELL_STORE = 14, CELL_CANCEL = 15 };

struct CellRow {
    const char* text;
    int8_t row;
};
constexpr CellRow kCells[kSettingsCellCount] = {
    {"ＯＦＦ", 0}, {"１", 0},   {"２", 0},   {"３", 0},   {"４", 0},   {"５", 0},   {"６", 0},
    {"ＭＡＸ", 0}, {"ＯＦＦ", 1}, {"ＯＮ", 1},  {"ＯＦＦ", 2}, {"ＯＮ", 2},  {"慢", 3},   {"快", 3},
    {"決定", 6},  {"取消", 6},  {"固定", 4}, {"可變", 4}, {"ＯＦＦ", 5}, {"ＯＮ", 5},
};
constexpr const char* kLabels[kLabelledRows] = {"音效╱語音音量", "背景音樂", "自動對話",
                                                "文字訊息速度",   "地圖顯示位置", "戰鬥動畫"};
// The first cell of each row (rows 1-6 are pairs).
constexpr int32_t kRowFirstCell[kRowCount] = {0, 8, 10, 12, 16, 18, 14};

struct SettingsScreenRecord {
    MenuImage window;
};

SettingsScreenRecord g_screen{};

CampMenuBlock& B() { return *CampMenuMutable(); }

// The six options in SettingsBackup's order.
int32_t* const kOptions[kSettingsOptionCount] = {&SEVol, &MusicSw, &TalkSw, &MesWait, &MapMove, &AnmSkip};

int32_t LineY(int row) { return kFirstLineY + kLineStep * row; }

void Text(const MenuImage& image, int32_t x, int32_t y, const char* utf8) {
    FontDrawString(image.pixels, x, y, image.width, image.height, kFont, Big5(utf8));
}

// A cell's text alone in a picture of the cell's width.
void CellImage(MenuImage* image, int cell, const MenuTextStyle& style) {
    if (!MenuImageAlloc(image, SettingsCellRects[cell].width, kMenuRowHeight)) return;
    MenuApplyTextStyle(kFont, style);
    Text(*image, kImageTextX, kImageTextY, kCells[cell].text);
}

void RestartMusic() {
    switch (B().MenuContext) {
        case RING_MENU_WORLD_MAP: BgmPlay(kWorldMapMusic, 1); break;
        case RING_MENU_FIELD: MapBgmUpdate(); break;
        default: BgmPlay(kTitleMusic, 1); break;
    }
}

void MusicOff() {
    ForgetFieldMusic();
    BgmStop();
}

// The options as they were when the screen opened, and the music with them.
void Restore() {
    for (int i = 0; i < kSettingsOptionCount; ++i) *kOptions[i] = B().SettingsBackup[i];
    if (MusicSw == 0) {
        MusicOff();
    } else {
        RestartMusic();
    }
}

// A decided cell's effect; true when it closes the screen.
bool Apply(int32_t cell) {
    if (cell == CELL_CANCEL) {
        Restore();
        MenuSoundCancel();
        return true;
    }
    if (cell < kVolumeCells) {
        SEVol = cell;
    } else if (cell == CELL_MUSIC_OFF) {
        MusicSw = 0;
        MusicOff();
    } else if (cell == CELL_MUSIC_ON) {
        MusicSw = 1;
        RestartMusic();
    } else if (cell == CELL_STORE) {
        OptSave();
    } else {
        // The pairs: the first cell 0, the second 1.
        const int row = kCells[cell].row;
        static int32_t* const kPairOption[kRowCount] = {nullptr, nullptr, &TalkSw, &MesWait, &MapMove, &AnmSkip,
                                                        nullptr};
        if (int32_t* option = kPairOption[row]) *option = cell - kRowFirstCell[row];
    }
    MenuSoundDecide();
    return cell == CELL_STORE;
}

// The cell Right / Left leads to from a cell: along the volume cells, or to
// the second / first cell of a pair.
int32_t Beside(int32_t cell, bool right) {
    if (cell < 0 || cell >= kSettingsCellCount) return cell;
    if (cell < kVolumeCells) return right ? (cell < kVolumeCells - 1 ? cell + 1 : cell) : (cell > 0 ? cell - 1 : cell);
    const int32_t first = kRowFirstCell[kCells[cell].row];
    return right ? first + 1 : first;
}

}  // namespace

int32_t SettingsValueCell(int32_t row) {
    if (row < 0 || row > kLastRow) return -1;
    if (row == kLastRow) return CELL_STORE;
    if (row == 0) return SEVol < 0 ? 0 : SEVol >= kVolumeCells ? kVolumeCells - 1 : SEVol;
    // Any value but 0 counts as on, as the modules that read the option take it.
    return kRowFirstCell[row] + (*kOptions[row] != 0 ? 1 : 0);
}

void TakeSettingsBackup() {
    for (int i = 0; i < kSettingsOptionCount; ++i) B().SettingsBackup[i] = *kOptions[i];
}

void OpenSettingsScreen(int32_t titleBackground) {
    const uint16_t* background = titleBackground ? TitleWorkBuffer() : MenuDarkBackdrop();
    const MenuBox& w = kWindowBox;
    MenuImage& pic = g_screen.window;
    if (MenuImageAlloc(&pic, w.width, w.height)) {
        WinFrameDraw2(pic.pixels, w.x, w.y, w.width, w.height, background, w.x, w.y, kScreenW);
        MenuApplyTextStyle(kFont, kLabelStyle);
        for (int r = 0; r < kLabelledRows; ++r) Text(pic, kLabelX, LineY(r), kLabels[r]);
        MenuApplyTextStyle(kFont, kCellStyle);
        for (int n = 0; n < kSettingsCellCount; ++n)
            Text(pic, SettingsCellRects[n].x - kCellTextShift, LineY(kCells[n].row), kCells[n].text);
    }
    B().DrawMode = 13;
    WinOpen(0, pic.pixels, w.x, w.y, w.width, w.height);
    MenuImages& images = *MenuImagesMutable();
    for (int n = 0; n < kSettingsCellCount; ++n) {
        CellImage(&images.SettingsHover[n], n, kHoverStyle);
        if (n != CELL_STORE && n != CELL_CANCEL) CellImage(&images.SettingsValue[n], n, kValueStyle);
    }
}

int32_t SettingsReadyStep() {
    if (!WinIsOpen(0)) return 0;
    CampMenuBlock& b = B();
    MenuHotSpotsClear(b.HitPage);
    for (int n = 0; n < kSettingsCellCount; ++n) {
        const MenuBox& r = SettingsCellRects[n];
        MenuHotSpotDefine(b.HitPage, n + 1, r.x + kCellInset, r.y, r.width - 2 * kCellInset, kMenuRowHeight);
    }
    MenuHotSpotsSelect(b.HitPage);
    b.MenuChoice = 0;
    b.SettingsRow = 0;
    b.DrawMode = 23;
    return 1;
}

int32_t SettingsInput() {
    CampMenuBlock& b = B();
    const MenuKeys keys = MenuReadKeys();
    const int32_t before = b.MenuChoice;
    const int32_t h = keys.hotSpot;
    bool warp = true;
    if (keys.down && b.SettingsRow < kLastRow) {
        // A row move lands on the cell that shows the row's value.
        b.MenuChoice = SettingsValueCell(++b.SettingsRow);
    } else if (keys.up && b.SettingsRow > 0) {
        b.MenuChoice = SettingsValueCell(--b.SettingsRow);
    } else {
        if (h >= 1 && h <= kSettingsCellCount) {
            b.MenuChoice = h - 1;
            b.SettingsRow = kCells[b.MenuChoice].row;
        }
        const int32_t moved = keys.right ? Beside(b.MenuChoice, true) : keys.left ? Beside(b.MenuChoice, false)
                                                                                 : b.MenuChoice;
        warp = moved != b.MenuChoice;
        b.MenuChoice = moved;
    }
    if (warp) MenuWarpTo(b.MenuChoice + 1, MenuWarp::Right);
    if (b.MenuChoice != before) MenuSoundMove();
    bool closing = false, decided = false;
    if (b.MenuChoice >= 0 && b.MenuChoice < kSettingsCellCount) {
        const MenuBox& r = SettingsCellRects[b.MenuChoice];
        WaveSet(r.x + kCellInset, r.y, r.width - 2 * kCellInset, kMenuRowHeight);
        // A click decides the cell it lands on, never another one.
        if (keys.decideKey || (keys.decide && h == b.MenuChoice + 1)) {
            decided = true;
            closing = Apply(b.MenuChoice);
        }
    }
    if (!closing && MenuCancelCounts(keys, decided)) {
        Restore();
        MenuSoundCancel();
        if (keys.cancelKey) WarpCursor(kScreenCentreX, kScreenCentreY);
        closing = true;
    }
    if (!closing) return 0;
    StartPopupClose();
    ClearMenuHighlightFlag();
    return 1;
}

int32_t CloseSettingsScreen() {
    if (WinIsActive(0)) return 0;
    FreeSettingsScreen();
    B().DrawMode = 0;
    return 1;
}

void FreeSettingsScreen() {
    WinClear(0);
    SettingsScreenReset();
}

void SettingsScreenReset() {
    MenuImageFree(&g_screen.window);
    MenuImages& images = *MenuImagesMutable();
    for (MenuImage& image : images.SettingsHover) MenuImageFree(&image);
    for (MenuImage& image : images.SettingsValue) MenuImageFree(&image);
}
