/*
 * Draws the camp menu's status screen for one party slot into six window pictures, each reframed
 * over the backdrop before its contents go on. DrawWindows walks the kWindows table in order. It
 * loads the label picture, menu marks and weapon icons first, calls each window's drawer, frees
 * the icons after the second entry and frees the rest at the end. In Open mode each window is
 * built before and opened after its drawing; in Redraw mode the pictures of already open windows
 * are zero-filled and drawn in place. The element panel also fills the shared gauge layer, element
 * palette and gauge targets in the menu images.
 */
#include "menu/status_screen.h"

#include <algorithm>
#include <cstring>

#include "battle/battle.h"
#include "engine/anime.h"
#include "engine/big5.h"
#include "engine/blit.h"
#include "engine/number.h"
#include "engine/text.h"
#include "game/party.h"
#include "game/ui_parts.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/menu_graphics.h"
#include "menu/menu_images.h"
#include "menu/menu_mark.h"
#include "menu/menu_numbers.h"
#include "menu/window_pictures.h"

namespace {

constexpr char kArchive[] = "grpdata.pac";
// Held between LoadStatusDigits and FreeStatusDigits; every label and DrawStatusLabel call cuts
// its cells from this picture, so they need it loaded.
MenuLoadedPicture g_labels{"status.bmp", {}};

// Sizes the levels array of DrawElementPanel and bounds every loop over elements in this file.
constexpr int kElementCount = kElementStripCount;

// Name texts: the weapon and armour names, the experience line.
constexpr MenuRgb kEquipColour = {31, 255, 31}, kEquipGradient = {0, 255, 31}, kEquipShadow = {0, 8, 1};
constexpr int kEquipFont = 2;
constexpr MenuTextStyle kExpTextStyle = {12, {31, 255, 0}, {31, 128, 0}, {1, 8, 0}};
constexpr int kExpTextFont = 1;
constexpr const char* kToNextLevel = "到下一等級尚需";

// A label of status.bmp (source rectangle) and where it goes.
struct Label {
    // sx, sy, w, h cut the cell out of status.bmp; dx, dy place it in the window picture.
    // DrawEquipLines keeps dx but replaces dy with its lineY.
    int32_t sx, sy, w, h, dx, dy;
};

// The main window.
constexpr MenuPoint kFaceAt = {8, 187};  // left edge, bottom edge
constexpr MenuPoint kGaugeLineAt = {216, 168};
constexpr Label kNextLabel = {104, 0, 64, 16, 284, 12};
constexpr Label kExpLabel = {104, 16, 32, 16, 316, 30};
// All three experience numbers share the right-hand x; the rows are the next-level total, the
// current experience and the amount still needed.
constexpr int32_t kExpNumberX = 352, kNextY = 12, kExpY = 30, kToGoY = 48;
constexpr MenuPoint kToNextLevelAt = {244, 52};
// get is called with the character id, not the party slot; label and number positions are in the
// main window's picture.
struct Stat {
    int32_t (*get)(int c);
    Label label;
    MenuPoint number;
};
constexpr Stat kStats[] = {
    {GetCharStrength, {32, 32, 32, 16, 290, 72}, {326, 72}},
    {GetCharAgility, {32, 80, 32, 16, 361, 72}, {397, 72}},
    {GetCharToughness, {32, 56, 32, 16, 290, 92}, {326, 92}},
    {GetCharSkill, {0, 80, 32, 16, 361, 92}, {397, 92}},
};
// Attack and defence use taller labels (h 24) and the 4-digit drawer, where the four stats above
// use 3 digits.
constexpr Stat kAttack = {GetCharAttack, {0, 24, 32, 24, 320, 114}, {356, 118}};
constexpr Stat kDefence = {GetCharDefence, {0, 48, 32, 24, 320, 138}, {356, 142}};

// The weapon and armour windows.
constexpr MenuPoint kIconAt = {12, 14}, kEquipNameAt = {60, 14};
// The grade and power line sits 24 pixels below the name line at y 14.
constexpr int32_t kEquipLineY = 38;
// The grade and power line: labels and numbers at these x.
constexpr Label kGradeLabel = {104, 48, 24, 16, 68, 0};
constexpr Label kPowerLabel = {104, 80, 32, 16, 131, 0};
// Each number starts just right of its label: the grade label ends at 68 + 24 = 92 and its number
// is at 96; the power label ends at 131 + 32 = 163 and its number is at 167.
constexpr int32_t kGradeX = 96, kPowerX = 167;

// The element window.
constexpr Label kPointsLabel = {104, 32, 96, 16, 49, 112};
// The points line reads free, separator, total: free at x 153, the separator cell at 180, the
// total at 189.
constexpr MenuPoint kTotalAt = {189, 112}, kFreeAt = {153, 112}, kSeparatorAt = {180, 112};
// Source cell of the separator in the menu system picture: (112, 72), 8x16.
constexpr int32_t kSeparatorX = 112, kSeparatorY = 72, kSeparatorW = 8, kSeparatorH = 16;
// Row i is at y = 16 + 16i; e.g. i = 2 gives y 48. Its level number goes at x 198.
constexpr int32_t kElementRowY = 16, kElementRowStep = 16, kElementLevelX = 198;
constexpr int32_t kElementIconX = 8, kElementIconSize = 16;
// Every row gets the same 176-pixel track strip, taken from y 40 of element.bmp, drawn after the
// row's number and icon.
constexpr int32_t kTrackSourceY = 40, kTrackWidth = 176, kTrackX = 23;
// Bar i is read from element.bmp at (8, 56 + 16i).
constexpr int32_t kBarSourceX = 8, kBarSourceY = 56;

// The caption marks over the lower windows (set 82).
struct Caption {
    // StartCaption plays sequence of MENU_SET_CAMP on this instance at `at`, with the menu's
    // priority.
    int32_t instance;
    MenuPoint at;
    int32_t sequence;
};
// The three captions use consecutive instances from MENU_INST_STATUS_CAPTION, which the status
// steps stop as a range of three.
constexpr Caption kWeaponCaption = {MENU_INST_STATUS_CAPTION, {256, 268}, 5};
constexpr Caption kArmourCaption = {MENU_INST_STATUS_CAPTION + 1, {256, 340}, 6};
constexpr Caption kElementCaption = {MENU_INST_STATUS_CAPTION + 2, {480, 268}, 7};

const CampMenuBlock& B() { return *CampMenuGet(); }

// A slot outside 0 to kPartySlots - 1 yields kEmptyPartySlot instead of indexing past PanelIds, so
// a drawer still runs with a bad slot.
int32_t CharacterOf(int32_t slot) { return slot >= 0 && slot < kPartySlots ? B().PanelIds[slot] : kEmptyPartySlot; }

// The window's picture reframed over the backdrop; null when it has none.
MenuImage* Reframe(int window, const MenuBox& box) {
    MenuImage* image = MenuWindowImage(window);
    // A missing or unallocated picture returns null, and the caller skips that window's contents.
    if (!image || !image->pixels) return nullptr;
    MenuReframeImage(image, box, MenuBackground::Backdrop);
    return image;
}

void DrawLabel(const Label& l, MenuImage& pic) {
    DrawStatusLabel(l.sx, l.sy, l.w, l.h, pic.pixels, pic.width, pic.height, l.dx, l.dy);
}

// The caption takes the menu's priority, so it sits with the windows; the status steps put their
// own sprites one level above.
void StartCaption(const Caption& c) {
    SPR_SetSpriteAnime(c.instance, c.at.x, c.at.y, MENU_SET_CAMP, c.sequence);
    AnimeSetPriority(c.instance, B().MenuPriority);
}

enum class Equip : uint8_t { Weapon, Armour };

// Shared by the weapon and armour windows. The caption starts even when Reframe returns null.
void DrawEquipPanel(int32_t slot, Equip which) {
    const bool weapon = which == Equip::Weapon;
    MenuImage* pic = Reframe(weapon ? STATUS_WIN_WEAPON : STATUS_WIN_ARMOUR,
                             weapon ? kStatusWeaponWindow : kStatusArmourWindow);
    if (pic) {
        const int32_t c = CharacterOf(slot);
        (weapon ? DrawWeaponIcon : DrawArmourIcon)(c, pic->pixels, kIconAt.x, kIconAt.y, pic->width, pic->height);
        DrawEquipLines(c, weapon, pic->pixels, pic->width, pic->height, kEquipNameAt.y, kEquipLineY);
    }
    StartCaption(weapon ? kWeaponCaption : kArmourCaption);
}

// big picks the 4-digit drawer with final argument 0, otherwise the 3-digit drawer with 1.
void DrawStat(const Stat& s, int32_t c, MenuImage& pic, bool big) {
    DrawLabel(s.label, pic);
    (big ? DrawStatNum4 : DrawStatNum3)(s.get(c), pic.pixels, s.number.x, s.number.y, pic.width, pic.height,
                                        big ? 0 : 1);
}

// One window of the screen: its slot, place and drawer.
struct StatusWindow {
    int slot;
    const MenuBox* box;
    // Called with the party slot; each drawer resolves the character itself through CharacterOf.
    void (*draw)(int32_t slot);
};
// Adapts DrawStatusEmptyWindow to the table's drawer signature.
void DrawEmpty(int32_t) { DrawStatusEmptyWindow(); }
// Opening order; the weapon icons are needed by the first two only.
constexpr StatusWindow kWindows[] = {
    {STATUS_WIN_WEAPON, &kStatusWeaponWindow, DrawWeaponPanel},
    {STATUS_WIN_ARMOUR, &kStatusArmourWindow, DrawArmorPanel},
    {STATUS_WIN_ELEMENTS, &kStatusElementWindow, DrawElementPanel},
    {STATUS_WIN_MAIN, &kStatusMainWindow, DrawStatusMain},
    {STATUS_WIN_NAME_BAR, &kStatusNameBarWindow, DrawNameLevelBar},
    {STATUS_WIN_BUTTONS, &kStatusButtonWindow, DrawEmpty},
};
constexpr int kWindowCount = static_cast<int>(sizeof kWindows / sizeof kWindows[0]);
constexpr int kViewWindowCount = 4;  // 3-6: what a learned-skill view replaces
// The loop frees the weapon icons right after entry index 1 (armour), before the element window is
// drawn.
constexpr int kWindowsWithIcons = 2;

enum class Build : uint8_t { Open, Redraw };

// Windows [0, count) of the table for the slot: built afresh and opened, or
// filled with 0 and drawn in place.
void DrawWindows(int32_t slot, int count, Build how) {
    // Redraw clears each picture with 0 before its drawer reframes it; the windows are neither
    // rebuilt nor reopened.
    if (how == Build::Redraw)
        for (int i = 0; i < count; ++i) WinFill(kWindows[i].slot, 0);
    // Loaded before any drawer runs, since labels, digits, marks and icons are all cut from these
    // pictures.
    LoadStatusDigits();
    LoadMenuMark();
    LoadWeaponIcons();
    for (int i = 0; i < count; ++i) {
        const StatusWindow& w = kWindows[i];
        // The window must exist before its picture can be drawn, and it is opened only once its
        // contents are complete.
        if (how == Build::Open) MenuWindowBuild(w.slot, *w.box);
        w.draw(slot);
        if (how == Build::Open) MenuWindowOpen(w.slot, *w.box);
        if (i == kWindowsWithIcons - 1) FreeWeaponIcons();
    }
    // Freed only after the last drawer, since every window may draw labels or digits.
    FreeStatusDigits();
    FreeMenuMark();
}

}  // namespace

void OpenStatusScreen(int32_t slot) { DrawWindows(slot, kWindowCount, Build::Open); }
void OpenStatusView(int32_t slot) { DrawWindows(slot, kViewWindowCount, Build::Open); }
void RedrawStatusScreen(int32_t slot) { DrawWindows(slot, kWindowCount, Build::Redraw); }

void DrawNameLevelBar(int32_t slot) {
    if (MenuImage* pic = Reframe(STATUS_WIN_NAME_BAR, kStatusNameBarWindow))
        DrawMemberNamePlate(pic->pixels, pic->width, pic->height, CharacterOf(slot));
}

void DrawStatusMain(int32_t slot) {
    MenuImage* pic = Reframe(STATUS_WIN_MAIN, kStatusMainWindow);
    if (!pic) return;
    const int32_t c = CharacterOf(slot);
    uint16_t* px = pic->pixels;
    const int32_t w = pic->width, h = pic->height;
    // The face is placed by its left and bottom edges, at the bottom of the 192-high window.
    DrawFace(c, px, kFaceAt.x, kFaceAt.y, w, h, 0);
    DrawMemberGaugeLine(px, w, h, kGaugeLineAt.x, kGaugeLineAt.y);
    // The 8-digit fields show the last eight digits (the next level's total
    // at level 99 is 999999999).
    const int32_t next = GetNextLevelExp(c), exp = GetCharExp(c);
    DrawLabel(kNextLabel, *pic);
    DrawStatNum8(next, px, kExpNumberX, kNextY, w, h, 1);
    DrawLabel(kExpLabel, *pic);
    DrawStatNum8(exp, px, kExpNumberX, kExpY, w, h, 1);
    // The amount still needed is next - exp; e.g. next 1200 and exp 950 draw 250.
    DrawStatNum8(next - exp, px, kExpNumberX, kToGoY, w, h, 0);
    // The style is applied to font slot 1 just before the string is drawn in that slot; the text
    // is converted with Big5 first.
    MenuApplyTextStyle(kExpTextFont, kExpTextStyle);
    FontDrawString(px, kToNextLevelAt.x, kToNextLevelAt.y, w, h, kExpTextFont, Big5(kToNextLevel));
    for (const Stat& s : kStats) DrawStat(s, c, *pic, false);
    DrawStat(kAttack, c, *pic, true);
    DrawStat(kDefence, c, *pic, true);
}

void DrawWeaponPanel(int32_t slot) { DrawEquipPanel(slot, Equip::Weapon); }
void DrawArmorPanel(int32_t slot) { DrawEquipPanel(slot, Equip::Armour); }

void DrawElementPanel(int32_t slot) {
    MenuImages& m = *MenuImagesMutable();
    // The gauge layer is allocated before the picture check, so the bars below are blitted into it
    // even when the window has no picture.
    MenuLayerAlloc(&m.ElementGaugeLayer, kStatusGaugeWidth, kStatusGaugeHeight);
    MenuImage* pic = Reframe(STATUS_WIN_ELEMENTS, kStatusElementWindow);
    const int32_t c = CharacterOf(slot);
    int32_t levels[kElementCount];
    int32_t spent = 0;
    // spent sums the element levels; free points are total - spent, e.g. a total of 30 with levels
    // summing to 22 shows 8.
    for (int i = 0; i < kElementCount; ++i) {
        levels[i] = BtlResistOf(c, i);
        spent += levels[i];
    }
    const int32_t total = GetElementPoints(c);
    ImageRecord element{};
    // element.bmp supplies the palette, icons, tracks and bars; it stays loaded until the bars are
    // copied into the layer, then is freed below.
    PacLoadBmp(kArchive, "element.bmp", &element);
    CopyElementPalette(&element);
    // Without a picture the points line and rows are skipped, but the bars, gauge targets and
    // caption still follow.
    if (pic) {
        uint16_t* px = pic->pixels;
        const int32_t w = pic->width, h = pic->height;
        DrawLabel(kPointsLabel, *pic);
        DrawStatNum3(total, px, kTotalAt.x, kTotalAt.y, w, h, 1);
        MenuDrawCell(MenuSystemPicture(), kSeparatorX, kSeparatorY, kSeparatorW, kSeparatorH, px, kSeparatorAt.x,
                     kSeparatorAt.y, w, h, kMenuNeutralLevel);
        DrawStatNum3(total - spent, px, kFreeAt.x, kFreeAt.y, w, h, 1);
        for (int i = 0; i < kElementCount; ++i) {
            const int32_t y = kElementRowY + kElementRowStep * i;
            DrawNumber2(levels[i], px, kElementLevelX, y, w, h, 0);
            // Icon i is the 16x16 cell at x 16i of element.bmp's top row.
            MenuDrawCell(&element, kElementIconSize * i, 0, kElementIconSize, kElementIconSize, px, kElementIconX, y, w,
                         h, kMenuNeutralLevel);
            MenuDrawCell(&element, 0, kTrackSourceY, kTrackWidth, kElementRowStep, px, kTrackX, y, w, h,
                         kMenuNeutralLevel);
        }
    }
    // Bars go into the layer kElementRowStep apart at kStatusGaugeStep pixels a level; e.g. level
    // 5 gives a 40-pixel bar.
    DrawElementGaugeBars(&element, {kBarSourceX, kBarSourceY}, kStatusGaugeStep, kElementRowStep, levels);
    SetElementGaugeTargets(levels);
    FreeImage(&element);
    StartCaption(kElementCaption);
}

void DrawEquipLines(int32_t c, bool weapon, uint16_t* px, int32_t w, int32_t h, int32_t nameY, int32_t lineY) {
    // With no pixels nothing is drawn, not even the name.
    if (!px) return;
    (weapon ? DrawWeaponName : DrawArmourName)(c, px, kEquipNameAt.x, nameY, w, h, MenuColour(kEquipColour),
                                               MenuColour(kEquipGradient), MenuColour(kEquipShadow), kEquipFont);
    // For characters without a weapon, only the name is drawn.
    if (weapon && StatusHasNoWeapon(c)) return;
    // Grades show one above the stored level (level 0 is grade 1).
    DrawStatusLabel(kGradeLabel.sx, kGradeLabel.sy, kGradeLabel.w, kGradeLabel.h, px, w, h, kGradeLabel.dx, lineY);
    DrawNumber2((weapon ? GetWeaponLevel(c) : GetArmourLevel(c)) + 1, px, kGradeX, lineY, w, h, 0);
    DrawStatusLabel(kPowerLabel.sx, kPowerLabel.sy, kPowerLabel.w, kPowerLabel.h, px, w, h, kPowerLabel.dx, lineY);
    DrawStatNum3(weapon ? GetWeaponPower(c) : GetArmourPower(c), px, kPowerX, lineY, w, h, 0);
}

// Only reframes; the button frame has no contents of its own.
void DrawStatusEmptyWindow() { Reframe(STATUS_WIN_BUTTONS, kStatusButtonWindow); }

void CopyElementPalette(const ImageRecord* picture) {
    MenuImages& m = *MenuImagesMutable();
    // Zeroing first means a picture without a colour table leaves zeros rather than the previous
    // palette.
    std::memset(m.ElementPalette, 0, sizeof m.ElementPalette);
    if (picture && picture->colours) std::memcpy(m.ElementPalette, picture->colours, sizeof m.ElementPalette);
    // The unchanged table is copied from the working one, so both start equal.
    std::memcpy(m.ElementPaletteUnchanged, m.ElementPalette, sizeof m.ElementPalette);
}

void DrawElementGaugeBars(const ImageRecord* picture, MenuPoint firstBar, int32_t pixelsPerLevel, int32_t layerRowStep,
                          const int32_t levels[6]) {
    MenuLayer8& layer = MenuImagesMutable()->ElementGaugeLayer;
    // The loop draws nothing while the layer is unallocated or picture is null.
    for (int i = 0; layer.pixels && picture && i < kElementCount; ++i) {
        // A level outside 0-20 draws its bar at the nearest bound, so that a
        // bar never passes the layer.
        int32_t sx = firstBar.x, sy = firstBar.y + kElementRowStep * i;
        // e.g. level 5 at 8 pixels a level reads a 40x16 strip; level 0 gives width 0.
        int32_t bw = pixelsPerLevel * std::clamp(levels[i], 0, kElementLevelCap), bh = kElementRowStep;
        int32_t dx = 0, dy = layerRowStep * i;
        // A false result from ClipToPicture skips this bar only; the other bars are still drawn.
        if (!ClipToPicture(picture, sx, sy, bw, bh, dx, dy)) continue;
        BltIndexed8(BlitArgs8{layer.pixels, dx, dy, layer.width, layer.height, bw, bh, picture->pixels, sx, sy,
                              picture->width, 0, nullptr});
    }
}

void SetElementGaugeTargets(const int32_t levels[6]) {
    MenuImages& m = *MenuImagesMutable();
    for (int i = 0; i < kElementCount; ++i) {
        m.GaugeLevels[i] = levels[i];
        // Each counter restarts at 0 whenever new targets are set.
        m.GaugeCounters[i] = 0;
    }
}

// Despite the name, this loads the status.bmp label picture that all status labels and
// DrawStatusLabel cut from.
void LoadStatusDigits() { MenuPictureLoad(&g_labels); }
void FreeStatusDigits() { MenuPictureFree(&g_labels); }
void LoadStatusPictures() {
    LoadStatusDigits();
    LoadMenuMark();
}
void FreeStatusPictures() {
    FreeStatusDigits();
    FreeMenuMark();
}
// Returns the address of the held image whether or not it is loaded.
const ImageRecord* StatusDigitsPicture() { return &g_labels.image; }

void DrawStatusLabel(int32_t sx, int32_t sy, int32_t w, int32_t h, uint16_t* buf, int32_t bw, int32_t bh, int32_t dx,
                     int32_t dy) {
    MenuPictureCell(g_labels, sx, sy, w, h, buf, bw, bh, dx, dy);
}

void StatusScreenReset() { MenuPictureFree(&g_labels); }
