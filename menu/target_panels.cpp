/*
 * Builds the camp target panels and the element screen into the shared window pictures.
 * OpenTargetPanels loads the status digits and menu marks, takes PanelIds from the party, opens
 * the four member panels through OpenTargetPanel, then allocates, draws and opens window 8 with
 * the chosen row before freeing both pictures again. The element screen keeps g_parts loaded while
 * it shows. DrawElementWindow reads each level from BtlResistOf and draws window 8's picture and
 * the bar layer. DrawElementScreen then restarts the gauge state with SetElementGaugeTargets,
 * while DrawElementGauges only stores the levels.
 */
#include "menu/target_panels.h"

#include <cstring>

#include "battle/battle.h"
#include "game/party.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/menu_graphics.h"
#include "menu/menu_images.h"
#include "menu/menu_mark.h"
#include "menu/menu_numbers.h"
#include "menu/skill_rows.h"
#include "menu/status_screen.h"
#include "menu/window_pictures.h"

namespace {

// Loaded by LoadElementParts and freed by FreeElementParts or TargetPanelsReset; DrawPartsCell,
// CopyElementPalette and DrawElementGaugeBars all read it, so the element screen must not be drawn
// before it is loaded.
MenuLoadedPicture g_parts{"element2.bmp", {}};

constexpr int kElementCount = kElementStripCount;

// The chosen entry's line: three 48x16 column captions of menumark.bmp row
// 32 (source x of each) and the row at (16, 44).
struct Captions {
    // Entry i is the source x in menumark.bmp that DrawChosenLine draws at kCaptionAt[i].
    int32_t sx[3];
};
constexpr Captions kSpellCaptions = {{0, 192, 144}};
constexpr Captions kTechniqueCaptions = {{48, 192, 96}};
constexpr MenuPoint kCaptionAt[3] = {{32, 18}, {128, 18}, {368, 18}};
constexpr int32_t kCaptionRowY = 32, kCaptionW = 48, kCaptionH = 16;
constexpr MenuPoint kChosenRowAt = {16, 44};

// The element window.
struct Cell {
    // sx, sy, w and h give the source rectangle in element2.bmp, and dx, dy the place in window
    // 8's picture. DrawElementWindow adds kElementRowPitch times i to dy, and for the icon and
    // picture it passes step times i as sx. For example, small icon 2 comes from (32, 0) and goes
    // to (16, 38 + 92 = 130).
    int32_t sx, sy, w, h, dx, dy;  // dy of the first row; each next row 46 lower
};
constexpr Cell kSmallIcon = {0, 0, 16, 16, 16, 38};       // sx + 16i
constexpr Cell kLargePicture = {0, 16, 24, 24, 36, 32};   // sx + 24i
constexpr Cell kBarTrack = {0, 40, 336, 48, 60, 12};
constexpr int32_t kSmallIconStep = 16, kLargePictureStep = 24;
constexpr MenuPoint kFirstBar = {8, 88};
constexpr int32_t kLevelX = 398, kLevelY = 32;
// The points line: label, free points, separator, total.
constexpr int32_t kPointsLabelX = 104, kPointsLabelY = 32, kPointsLabelW = 96, kPointsLabelH = 16;
constexpr MenuPoint kPointsLabelAt = {229, 312};
constexpr MenuPoint kFreeAt = {333, 304}, kSeparatorAt = {372, 304}, kTotalAt = {385, 304};
constexpr int32_t kSeparatorX = 112, kSeparatorY = 0, kSeparatorW = 12, kSeparatorH = 24;

const CampMenuBlock& B() { return *CampMenuGet(); }

// A slot outside 0 to kPartySlots - 1 gives kEmptyPartySlot instead of reading past PanelIds.
int32_t CharacterOf(int32_t slot) { return slot >= 0 && slot < kPartySlots ? B().PanelIds[slot] : kEmptyPartySlot; }

enum class Chosen : uint8_t { Spell, Technique };

// Redraws window 8's existing picture in place and does nothing when none is allocated, so a
// caller must allocate it first. The captions need the menu marks loaded.
void DrawChosenLine(int32_t slot, Chosen kind) {
    MenuImage* pic = MenuWindowImage(CAMP_WIN_SUB_A);
    if (!pic || !pic->pixels) return;
    MenuReframeImage(pic, kChosenLineWindow, MenuBackground::Backdrop);
    const Captions& captions = kind == Chosen::Spell ? kSpellCaptions : kTechniqueCaptions;
    for (int i = 0; i < 3; ++i)
        DrawMenuMark(captions.sx[i], kCaptionRowY, kCaptionW, kCaptionH, pic->pixels, pic->width, pic->height,
                     kCaptionAt[i].x, kCaptionAt[i].y);
    // Both rows draw with the spell rows' parts; a technique's name keeps the
    // font slot 1 settings the technique list left.
    LoadMagicParts();
    (kind == Chosen::Spell ? DrawSpellRow : DrawTechniqueRow)(CharacterOf(slot), B().ChosenId, pic->pixels,
                                                              kChosenRowAt.x, kChosenRowAt.y, pic->width, pic->height);
    FreeMagicParts();
}

// The digits and marks are loaded before any panel or caption is drawn, and PanelIds are taken
// before the panels, because OpenTargetPanel skips a slot whose entry is empty. Both pictures are
// freed at the end, so a later DrawChosenSpellLine needs the marks loaded again.
void OpenTargetPanels(int32_t slot, Chosen kind) {
    LoadStatusDigits();
    LoadMenuMark();
    TakePartyPanelIds();
    OpenTargetPanel1();
    OpenTargetPanel2();
    OpenTargetPanel3();
    OpenTargetPanel4();
    // DrawChosenLine only reframes an existing picture, so the picture is sized to
    // kChosenLineWindow before it is drawn.
    MenuImageAlloc(MenuWindowImage(CAMP_WIN_SUB_A), kChosenLineWindow.width, kChosenLineWindow.height);
    DrawChosenLine(slot, kind);
    MenuWindowOpen(CAMP_WIN_SUB_A, kChosenLineWindow);
    FreeStatusDigits();
    FreeMenuMark();
}

void DrawPartsCell(const Cell& c, int32_t sx, int32_t dy, MenuImage& pic) {
    MenuPictureCell(g_parts, sx, c.sy, c.w, c.h, pic.pixels, pic.width, pic.height, c.dx, dy);
}

enum class Layer : uint8_t { Fresh, Reused };

// Window 8's picture and the bars of the character of the slot; returns
// nothing, the levels go to `levels`.
void DrawElementWindow(int32_t slot, Layer layer, int32_t levels[kElementCount]) {
    MenuImages& m = *MenuImagesMutable();
    MenuLayer8& bars = m.ElementGaugeLayer;
    if (layer == Layer::Fresh || bars.width != kElementLayerWidth || bars.height != kElementLayerHeight) {
        MenuLayerAlloc(&bars, kElementLayerWidth, kElementLayerHeight);
    } else if (bars.pixels) {
        std::memset(bars.pixels, 0, static_cast<size_t>(bars.width) * bars.height);
    }
    const int32_t c = CharacterOf(slot);
    int32_t spent = 0;
    for (int i = 0; i < kElementCount; ++i) {
        levels[i] = BtlResistOf(c, i);
        spent += levels[i];
    }
    const int32_t total = GetElementPoints(c);
    // Copying only on a fresh layer leaves the palette that is being cycled alone on a reused one.
    if (layer == Layer::Fresh) CopyElementPalette(&g_parts.image);
    MenuImage* pic = MenuWindowImage(CAMP_WIN_SUB_A);
    // Without a window picture only the text and cells are skipped; the levels are still read and
    // the bars below are still drawn.
    if (pic && pic->pixels) {
        MenuReframeImage(pic, kElementWindow, MenuBackground::Backdrop);
        uint16_t* px = pic->pixels;
        const int32_t w = pic->width, h = pic->height;
        // The points line reads free points, separator, total.
        DrawStatusLabel(kPointsLabelX, kPointsLabelY, kPointsLabelW, kPointsLabelH, px, w, h, kPointsLabelAt.x,
                        kPointsLabelAt.y);
        DrawBigNum3(total, px, kTotalAt.x, kTotalAt.y, w, h, 1);
        MenuDrawCell(MenuSystemPicture(), kSeparatorX, kSeparatorY, kSeparatorW, kSeparatorH, px, kSeparatorAt.x,
                     kSeparatorAt.y, w, h, kMenuNeutralLevel);
        DrawBigNum3(total - spent, px, kFreeAt.x, kFreeAt.y, w, h, 1);
        for (int i = 0; i < kElementCount; ++i)
            DrawBigNum2(levels[i], px, kLevelX, kLevelY + kElementRowPitch * i, w, h, 0);
        for (int i = 0; i < kElementCount; ++i) {
            const int32_t row = kElementRowPitch * i;
            DrawPartsCell(kSmallIcon, kSmallIconStep * i, kSmallIcon.dy + row, *pic);
            DrawPartsCell(kLargePicture, kLargePictureStep * i, kLargePicture.dy + row, *pic);
            DrawPartsCell(kBarTrack, kBarTrack.sx, kBarTrack.dy + row, *pic);
        }
    }
    // The bars go into ElementGaugeLayer, not the window picture: each level is
    // kElementPixelsPerLevel wide, and rows are kElementRowPitch apart.
    DrawElementGaugeBars(&g_parts.image, kFirstBar, kElementPixelsPerLevel, kElementRowPitch, levels);
}

}  // namespace

void OpenSpellTargetPanels(int32_t slot) { OpenTargetPanels(slot, Chosen::Spell); }
void OpenTechniqueTargetPanels(int32_t slot) { OpenTargetPanels(slot, Chosen::Technique); }

// An empty slot opens nothing. When the picture cannot be built, the drawer is skipped but the
// window still opens with the empty picture. A null drawer leaves just the frame.
void OpenTargetPanel(int32_t slot, TargetPanelDrawer draw) {
    if (slot < 0 || slot >= kPartySlots || B().PanelIds[slot] == kEmptyPartySlot) return;
    const int window = CAMP_WIN_MEMBER_FIRST + slot;
    if (uint16_t* pic = MenuWindowBuild(window, kCampTargetWindows[slot])) {
        if (draw) draw(pic, slot);
    }
    MenuWindowOpen(window, kCampTargetWindows[slot]);
}

void OpenTargetPanel1() { OpenTargetPanel(0, DrawMemberPanel); }
void OpenTargetPanel2() { OpenTargetPanel(1, DrawMemberPanel); }
void OpenTargetPanel3() { OpenTargetPanel(2, DrawMemberPanel); }
void OpenTargetPanel4() { OpenTargetPanel(3, DrawMemberPanel); }

void DrawChosenSpellLine(int32_t slot) { DrawChosenLine(slot, Chosen::Spell); }
void DrawChosenTechniqueLine(int32_t slot) { DrawChosenLine(slot, Chosen::Technique); }

void LoadElementParts() { MenuPictureLoad(&g_parts); }
void FreeElementParts() { MenuPictureFree(&g_parts); }
const ImageRecord* ElementPartsPicture() { return &g_parts.image; }

// Each window's picture is allocated before it is drawn, because both drawers draw into an
// existing picture; each window opens only after its content is drawn.
void OpenElementScreen(int32_t slot) {
    MenuImageAlloc(MenuWindowImage(CAMP_WIN_SUB_A), kElementWindow.width, kElementWindow.height);
    DrawElementScreen(slot);
    MenuWindowOpen(CAMP_WIN_SUB_A, kElementWindow);
    MenuImageAlloc(MenuWindowImage(STATUS_WIN_NAME_BAR), kStatusNameBarWindow.width, kStatusNameBarWindow.height);
    DrawNameLevelBar(slot);
    MenuWindowOpen(STATUS_WIN_NAME_BAR, kStatusNameBarWindow);
}

// Uses a fresh layer and SetElementGaugeTargets, so the bar layer is reallocated and the gauge
// cycling restarts for this member.
void DrawElementScreen(int32_t slot) {
    int32_t levels[kElementCount];
    DrawElementWindow(slot, Layer::Fresh, levels);
    SetElementGaugeTargets(levels);
}

// Both windows are filled with 0 before the redraw, so nothing of the previous member shows
// through.
void RedrawElementScreen(int32_t slot) {
    WinFill(CAMP_WIN_SUB_A, 0);
    WinFill(STATUS_WIN_NAME_BAR, 0);
    DrawElementScreen(slot);
    DrawNameLevelBar(slot);
}

void RedrawElementGauges(int32_t slot) {
    WinFill(CAMP_WIN_SUB_A, 0);
    DrawElementGauges(slot);
}

void DrawElementGauges(int32_t slot) {
    int32_t levels[kElementCount];
    DrawElementWindow(slot, Layer::Reused, levels);
    StoreElementGaugeLevels(levels);
}

// Copies kElementCount levels into GaugeLevels and leaves the rest of the gauge state as it is.
void StoreElementGaugeLevels(const int32_t levels[6]) {
    MenuImages& m = *MenuImagesMutable();
    for (int i = 0; i < kElementCount; ++i) m.GaugeLevels[i] = levels[i];
}

// Frees only the element parts; window pictures are freed by their own module.
void TargetPanelsReset() { MenuPictureFree(&g_parts); }
