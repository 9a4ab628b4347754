/*
 * Loads the menus' sprite-animation sets and pictures in a camp or a title form, frees them again,
 * and renders centred captions into an 8-bit picture. Load clears the menu block and places the
 * menu sets one after another from the caller's base cell, recording the cell after them as
 * PatternBase. It places the face sets from their own fixed base, then loads the three pictures
 * and the money digits. Only the camp form loads the system sounds and draws the ring captions
 * into the ring set. The pictures live in one file-local record that the accessors expose and
 * MenuGraphicsReset empties.
 */
#include "menu/menu_graphics.h"

#include <cstring>

#include "engine/big5.h"
#include "engine/msa.h"
#include "engine/number.h"
#include "engine/syssound.h"
#include "engine/text.h"
#include "menu/backdrop.h"
#include "menu/menu_block.h"
#include "menu/menu_numbers.h"

// Row 1 traced: 攻擊 is two Big5 characters, four bytes, counted as 2 x 14 = 28 pixels, so it is
// drawn from x = 80 + (36 - 28) / 2 = 84 inside its 36-wide rectangle.
const MenuCaptionRow MenuCaptionTable[kMenuCaptionCount] = {
    // x, y, width, caption
    {0, 128, 78, "個別戰鬥"},     // 0
    {80, 128, 36, "攻擊"},        // 1
    {120, 128, 36, "防禦"},       // 2
    {0, 144, 118, "團隊攻擊"},    // 3
    {0, 160, 46, "逃跑"},         // 4
    {55, 160, 50, "陣形"},        // 5
    {112, 160, 44, "自動"},       // 6
    {0, 176, 34, "咒術"},         // 7
    {48, 176, 34, "特技"},        // 8
    {96, 176, 60, "道具"},        // 9
    {0, 64, 64, "紮營"},          // 10
    {0, 80, 64, "旅途紀錄"},      // 11
    {0, 96, 34, "設定"},          // 12
    {0, 112, 72, "結束遊戲"},     // 13
    {0, 128, 72, "取消"},         // 14
    {0, 64, 66, "純粹攻擊"},      // 15
    {0, 80, 66, "使用咒術"},      // 16
    {0, 96, 66, "使用特技"},      // 17
    {0, 112, 82, "咒術＆特技"},   // 18
    {0, 128, 104, "悄悄溜走"},    // 19
    {0, 144, 94, "死命逃跑"},     // 20
};

namespace {

constexpr char kArchive[] = "grpdata.pac";
constexpr int kRingCaptionFirst = 10, kRingCaptionLast = 14;

// Sets 81-86 in load order; the title form stops before the last.
constexpr const char* kMenuSetFiles[] = {"mainmenu.msa", "camp.msa", "ist.msa", "button0.msa", "element2.msa",
                                         "buki00.msa"};
// The camp form loads all six set files; the title form stops at five and never loads buki00.msa.
constexpr int kCampSetCount = 6, kTitleSetCount = 5;
// Set 293 + c for character c; character 10 shares character 9's file.
constexpr const char* kFaceSetFiles[kMenuFaceSetCount] = {
    "c_m001.msa", "c_m011.msa", "c_m021.msa", "c_m031.msa", "c_m041.msa", "c_m051.msa",
    "c_m061.msa", "c_m071.msa", "c_m081.msa", "c_m091.msa", "c_m091.msa", "c_m111.msa"};

struct MenuGraphics {
    ImageRecord system;    // "system.bmp"
    ImageRecord rowStrip;  // "a_part3a.bmp"
    ImageRecord slotDigits;  // "hdigit.bmp"
};

MenuGraphics g_graphics{};

enum class Form { Camp, Title };

// n sums the cells each MsaLoad reports, so each set starts where the previous one ended: with
// base 1000 and sets of 300 and 40 cells, the second starts at 1300 and the third at 1340.
int32_t Load(int32_t base, Form form) {
    CampMenuClear();
    if (form == Form::Camp) SysSeLoad();
    const int sets = form == Form::Camp ? kCampSetCount : kTitleSetCount;
    int32_t n = 0;
    for (int i = 0; i < sets; ++i) n += MsaLoad(kArchive, kMenuSetFiles[i], MENU_SET_RING + i, base + n);
    // Written after the CampMenuClear at the top, which would otherwise wipe it; it is the first
    // cell after the menu sets.
    CampMenuMutable()->PatternBase = base + n;
    int32_t m = 0;
    // The face sets ignore base and count from kMenuFaceCellBase; slot 10 loads the same file as
    // slot 9 into its own set.
    for (int c = 0; c < kMenuFaceSetCount; ++c)
        m += MsaLoad(kArchive, kFaceSetFiles[c], MENU_SET_FACES + c, kMenuFaceCellBase + m);
    PacLoadBmp(kArchive, "system.bmp", &g_graphics.system);
    PacLoadBmp(kArchive, "a_part3a.bmp", &g_graphics.rowStrip);
    PacLoadBmp(kArchive, "hdigit.bmp", &g_graphics.slotDigits);
    // The pointer given here is kept, so FreePictures clears it before freeing the picture.
    SetSystemPicture(&g_graphics.system);
    LoadMoneyDigits();
    if (form == Form::Camp) {
        // The slot owns the picture; the captions are drawn into its pixels.
        if (const MsaSlot* ring = MsaGetSlot(MENU_SET_RING)) {
            ImageRecord picture = ring->images[0];
            RenderMenuCaptions(&picture, kRingCaptionFirst, kRingCaptionLast);
        }
    }
    // Only the face cells are returned; the menu sets' total shows only in PatternBase.
    return m;
}

void FreePictures() {
    FreeMoneyDigits();
    SetSystemPicture(nullptr);
    FreeImage(&g_graphics.system);
    FreeImage(&g_graphics.rowStrip);
    FreeImage(&g_graphics.slotDigits);
}

void FreeSets(int sets) {
    for (int i = 0; i < sets; ++i) MsaFree(MENU_SET_RING + i, 0);
    for (int c = 0; c < kMenuFaceSetCount; ++c) MsaFree(MENU_SET_FACES + c, 0);
}

}  // namespace

int32_t LoadCampMenuGraphics(int32_t base) { return Load(base, Form::Camp); }
int32_t LoadTitleMenuGraphics(int32_t base) { return Load(base, Form::Title); }

void FreeCampMenuGraphics() {
    SysSeFree();
    FreeBackdrop();
    FreePictures();
    FreeSets(kCampSetCount);
}

void FreeTitleMenuGraphics() {
    FreePictures();
    FreeSets(kTitleSetCount);
}

// Clamps the row range to the table, then for each row clears its rectangle one byte per pixel,
// with rows width bytes apart, and draws the Big5 caption centred over it.
void RenderMenuCaptions(ImageRecord* picture, int first, int last) {
    if (!picture || !picture->pixels || picture->width <= 0 || picture->height <= 0) return;
    if (first < 0) first = 0;
    if (last >= kMenuCaptionCount) last = kMenuCaptionCount - 1;
    for (int r = first; r <= last; ++r) {
        const MenuCaptionRow& row = MenuCaptionTable[r];
        for (int y = row.y; y < row.y + kMenuCaptionHeight && y < picture->height; ++y) {
            if (y < 0) continue;
            const int x0 = row.x < 0 ? 0 : row.x;
            const int x1 = row.x + row.width < picture->width ? row.x + row.width : picture->width;
            if (x1 > x0) std::memset(picture->pixels + static_cast<size_t>(y) * picture->width + x0, 0, x1 - x0);
        }
        const char* text = Big5(row.caption);
        const int bytes = static_cast<int>(std::strlen(text));
        // bytes / 2 counts each character as two bytes; a caption wider than its row gives an x
        // left of row.x.
        const int x = row.x + (row.width - (bytes / 2) * kMenuCaptionCharWidth) / 2;
        FontDrawOutlined8(picture->pixels, x, row.y, picture->width, picture->height, text);
    }
}

const ImageRecord* MenuSystemPicture() { return &g_graphics.system; }
const ImageRecord* MenuRowStripPicture() { return &g_graphics.rowStrip; }
const ImageRecord* MenuSlotDigitPicture() { return &g_graphics.slotDigits; }

void MenuGraphicsReset() {
    FreePictures();
    g_graphics = MenuGraphics{};
}
