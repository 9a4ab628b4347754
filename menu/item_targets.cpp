/*
 * Builds and repaints the target panels shown while a camp item is used: one 216x112 panel per
 * party slot, plus the chosen item's row in window CAMP_WIN_SUB_A. The Open functions load the
 * status digits and menu mark, take the party's panel ids, open a panel for every slot with one
 * drawer, open the item row, then free the pictures. The Redraw functions repaint windows that are
 * already open, for occupied slots only, around the same load and free pair. Each drawer reads the
 * member's values through CharacterOf at draw time, so a repaint after a use shows the new
 * numbers.
 */
#include "menu/item_targets.h"

#include "game/party.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/item_lists.h"
#include "menu/menu_images.h"
#include "menu/menu_mark.h"
#include "menu/menu_numbers.h"
#include "menu/status_screen.h"
#include "menu/target_panels.h"
#include "menu/window_pictures.h"

namespace {

// The bounds that every drawer passes with the picture, matching the panel picture the drawers
// write into.
constexpr int32_t kPanelW = 216, kPanelH = 112;
constexpr MenuPoint kItemRowAt = {16, 44};

// The grade panel: the weapon block from y 8, the armour block from y 56;
// the name 6 below the block's top, the grade and power line 26 below.
constexpr int32_t kWeaponTop = 8, kArmourTop = 56, kNameDown = 6, kLineDown = 26;

// A status.bmp label and where it goes, and the number drawn with it.
struct Labelled {
    // The label's source rectangle in the status picture.
    int32_t sx, sy, w, h;
    MenuPoint label, number;
    // Called with the character id at draw time, so the value is always current.
    int32_t (*value)(int c);
};
constexpr Labelled kElementPoints = {104, 32, 96, 16, {77, 42}, {172, 66}, GetElementPoints};
// Two columns of stats: labels at x 66 and 137 with numbers at x 102 and 173, on rows y 42 and 62.
constexpr Labelled kStats[] = {
    {32, 80, 32, 16, {137, 42}, {173, 42}, GetCharAgility},
    {32, 32, 32, 16, {66, 42}, {102, 42}, GetCharStrength},
    {0, 80, 32, 16, {137, 62}, {173, 62}, GetCharSkill},
    {32, 56, 32, 16, {66, 62}, {102, 62}, GetCharToughness},
};
constexpr int32_t kStatDigitRow = 1;

using PanelDrawer = TargetPanelDrawer;

// A slot outside 0 to kPartySlots-1, such as -1, gives kEmptyPartySlot instead of reading the
// party.
int32_t CharacterOf(int32_t slot) { return slot >= 0 && slot < kPartySlots ? GetPartyMember(slot) : kEmptyPartySlot; }

void DrawLabelled(const Labelled& l, int32_t c, uint16_t* px) {
    DrawStatusLabel(l.sx, l.sy, l.w, l.h, px, kPanelW, kPanelH, l.label.x, l.label.y);
    DrawStatNum3(l.value(c), px, l.number.x, l.number.y, kPanelW, kPanelH, kStatDigitRow);
}

void LoadPictures() {
    LoadStatusDigits();
    LoadMenuMark();
}
void FreePictures() {
    FreeStatusDigits();
    FreeMenuMark();
}

// Reads PanelIds, so it is only valid after TakePartyPanelIds has filled them.
bool Occupied(int32_t slot) { return CampMenuGet()->PanelIds[slot] != kEmptyPartySlot; }

void OpenItemRow() {
    // The picture is allocated first because DrawItemNameRow draws nothing when the window has no
    // pixels.
    MenuImageAlloc(MenuWindowImage(CAMP_WIN_SUB_A), kChosenLineWindow.width, kChosenLineWindow.height);
    DrawItemNameRow();
    MenuWindowOpen(CAMP_WIN_SUB_A, kChosenLineWindow);
}

// The panels of one kind and the item's row.
void OpenPanels(PanelDrawer draw) {
    // The digits and mark must be loaded before any drawer runs, and they are freed only after
    // every panel and the row are drawn.
    LoadPictures();
    TakePartyPanelIds();
    for (int s = 0; s < kPartySlots; ++s) OpenTargetPanel(s, draw);
    OpenItemRow();
    FreePictures();
}

// The occupied slots' panels and the item's row drawn again in their open
// windows.
void RedrawPanels(PanelDrawer draw) {
    LoadPictures();
    TakePartyPanelIds();
    for (int s = 0; s < kPartySlots; ++s) {
        // Empty slots have no open window to repaint.
        if (!Occupied(s)) continue;
        const int window = CAMP_WIN_MEMBER_FIRST + s;
        // The window is cleared and reframed before drawing, so the previous numbers do not show
        // through.
        WinFill(window, 0);
        MenuImage* pic = MenuWindowImage(window);
        MenuReframeImage(pic, kCampTargetWindows[s], MenuBackground::Backdrop);
        if (pic && pic->pixels) draw(pic->pixels, s);
    }
    // The item row sits in a window that stays open, so it is repainted along with the panels.
    WinFill(CAMP_WIN_SUB_A, 0);
    DrawItemNameRow();
    FreePictures();
}

// The name plate with the name and level of the slot's member.
void NamePlate(uint16_t* picture, int32_t slot) {
    DrawMemberNamePlate(picture, kPanelW, kPanelH, CharacterOf(slot));
}

}  // namespace

void OpenGaugeTargetPanels() { OpenPanels(DrawMemberPanel); }
void OpenGradeTargetPanels() { OpenPanels(DrawGradePanel); }
void OpenElementTargetPanels() { OpenPanels(DrawElementPointsPanel); }
void OpenStatTargetPanels() { OpenPanels(DrawStatPanel); }

void DrawItemNameRow() {
    MenuImage* pic = MenuWindowImage(CAMP_WIN_SUB_A);
    // The call does nothing when the window has not been allocated.
    if (!pic || !pic->pixels) return;
    MenuReframeImage(pic, kChosenLineWindow, MenuBackground::Backdrop);
    // The shop digits are loaded only for the item row and freed right after it.
    LoadShopDigits();
    DrawItemRow(CampMenuGet()->ChosenId, pic->pixels, kItemRowAt.x, kItemRowAt.y, pic->width, pic->height);
    FreeShopDigits();
}

void RedrawItemNameRow() {
    // Repaints only the item row, for kinds whose panels need no repaint.
    LoadPictures();
    WinFill(CAMP_WIN_SUB_A, 0);
    DrawItemNameRow();
    FreePictures();
}

void RedrawSpellNameRow(int32_t slot) {
    LoadPictures();
    WinFill(CAMP_WIN_SUB_A, 0);
    DrawChosenSpellLine(slot);
    FreePictures();
}

void RedrawGradePanels() { RedrawPanels(DrawGradePanel); }
void RedrawElementPanels() { RedrawPanels(DrawElementPointsPanel); }
void RedrawStatPanels() { RedrawPanels(DrawStatPanel); }

void DrawGradePanel(uint16_t* picture, int32_t slot) {
    const int32_t c = CharacterOf(slot);
    // The true flag selects the weapon block. Its name is drawn at y 14 and its line at y 34; the
    // armour block's name is at y 62 and its line at y 82.
    DrawEquipLines(c, true, picture, kPanelW, kPanelH, kWeaponTop + kNameDown, kWeaponTop + kLineDown);
    DrawEquipLines(c, false, picture, kPanelW, kPanelH, kArmourTop + kNameDown, kArmourTop + kLineDown);
}

void DrawElementPointsPanel(uint16_t* picture, int32_t slot) {
    // A missing picture is skipped before any drawing.
    if (!picture) return;
    NamePlate(picture, slot);
    DrawLabelled(kElementPoints, CharacterOf(slot), picture);
}

void DrawStatPanel(uint16_t* picture, int32_t slot) {
    if (!picture) return;
    NamePlate(picture, slot);
    for (const Labelled& l : kStats) DrawLabelled(l, CharacterOf(slot), picture);
}

void OpenGradePanel(int32_t slot) { OpenTargetPanel(slot, DrawGradePanel); }
void OpenElementPanel(int32_t slot) { OpenTargetPanel(slot, DrawElementPointsPanel); }
void OpenStatPanel(int32_t slot) { OpenTargetPanel(slot, DrawStatPanel); }
