#include "menu/ring_menu.h"

#include "engine/anime.h"
#include "engine/graphic.h"
#include "engine/hitregion.h"
#include "engine/msa.h"
#include "field/map.h"
#include "field/worldmap.h"
#include "menu/backdrop.h"
#include "menu/camp_main.h"
#include "menu/menu_block.h"
#include "menu/menu_input.h"
#include "menu/popups.h"
#include "menu/settings_screen.h"

const RingIconRow RingIconTable[kRingIconCount] = {
    {2, 7, 12},  // settings
    {1, 6, 11},  // save and load
    {0, 5, 10},  // camp
    {3, 8, 13},  // quit
    {4, 9, 14},  // close
};

namespace {

// The ring keeps its centre this far inside the clamp rectangle.
constexpr int32_t kRingMarginX = 80, kRingMarginY = 16;
constexpr int32_t kIconSize = 32, kIconHalf = 16;
// Hot spots 1-4 are 32x31 side by side from x - 80, hot spot 5 31x31 at x + 48.
constexpr int32_t kHotSpotHeight = 31, kLastHotSpotWidth = 31;
// The caption stands 2 pixels above the icon, or below it near the top.
constexpr int32_t kCaptionAbove = 2, kCaptionBelow = 50, kCaptionTopMargin = 16;
constexpr int32_t kInitialCaptionSeq = 10;
constexpr int kLoopFlags = 3;
constexpr int32_t kFrames = 3;

// Icon left edge = centre x + offset, per animation frame and ring position.
enum RingFrame { RING_GATHERED = 0, RING_HALF_OPEN = 1, RING_OPEN = 2 };
constexpr int32_t kIconOffsets[3][kRingIconCount] = {
    {-16, -16, -16, -16, -16},
    {-64, -40, -16, 8, 32},
    {-80, -48, -16, 16, 48},
};

// The backdrop levels of the closing and fading frames.
constexpr int32_t kOpenLevels[kFrames] = {4, 8, 12};
constexpr int32_t kCloseLevels[kFrames] = {9, 6, 3};

CampMenuBlock& B() { return *CampMenuMutable(); }

int IconInstance(int i) { return MENU_INST_RING_ICON + i; }

bool ValidIcon(int32_t id) { return id >= 0 && id < kRingIconCount; }

// Steps 2-5 of the placing: clamp the centre, hot spots, icon ids and
// places, the hidden caption cursor.
void LayOut(int32_t x, int32_t y) {
    CampMenuBlock& b = B();
    const MenuRect& r = b.ClampRect;
    if (x < r.left + kRingMarginX) x = r.left + kRingMarginX;
    if (x > r.right - kRingMarginX) x = r.right - kRingMarginX;
    if (y < r.top + kRingMarginY) y = r.top + kRingMarginY;
    if (y > r.bottom - kRingMarginY) y = r.bottom - kRingMarginY;
    b.BarCentre = MenuPoint{x, y};
    MenuHotSpotsClear(b.HitPage);
    for (int k = 0; k < kRingIconCount - 1; ++k)
        MenuHotSpotDefine(b.HitPage, k + 1, x + kIconOffsets[RING_OPEN][0] + kIconSize * k, y - kIconHalf, kIconSize,
                          kHotSpotHeight);
    MenuHotSpotDefine(b.HitPage, kRingIconCount, x + kIconOffsets[RING_OPEN][kRingIconCount - 1], y - kIconHalf,
                      kLastHotSpotWidth, kHotSpotHeight);
    MenuHotSpotsSelect(b.HitPage);
    for (int i = 0; i < kRingIconCount; ++i) {
        b.IconIds[i] = i;
        b.IconPos[i] = MenuPoint{x - kIconHalf, y - kIconHalf};
    }
    SPR_SetSpriteAnime(MENU_INST_RING_CAPTION, 0, 0, MENU_SET_RING, kInitialCaptionSeq);
    AnimeSetPriority(MENU_INST_RING_CAPTION, b.MenuPriority);
    AnimeShow(MENU_INST_RING_CAPTION, 0);
}

void StartIcons() {
    CampMenuBlock& b = B();
    for (int i = 0; i < kRingIconCount; ++i) {
        const int32_t id = ValidIcon(b.IconIds[i]) ? b.IconIds[i] : i;
        SPR_SetSpriteAnime(IconInstance(i), b.IconPos[i].x, b.IconPos[i].y, MENU_SET_RING, RingIconTable[id].normalSeq);
        // Position 0 is drawn last, over its neighbours.
        AnimeSetPriority(IconInstance(i), b.MenuPriority + kRingIconCount - 1 - i);
    }
}

void MoveIcons(RingFrame frame) {
    CampMenuBlock& b = B();
    for (int i = 0; i < kRingIconCount; ++i) {
        b.IconPos[i].x = b.BarCentre.x + kIconOffsets[frame][i];
        AnimeSetPos(IconInstance(i), b.IconPos[i].x, b.IconPos[i].y);
    }
}

void StopIcons() {
    for (int i = 0; i < kRingIconCount; ++i) AnimeStop(IconInstance(i));
}

// The frame counter of the three-frame steps: 1 (and SubStep 0) after the third.
int32_t NextFrame() {
    CampMenuBlock& b = B();
    if (b.SubStep >= kFrames - 1) {
        b.SubStep = 0;
        return 1;
    }
    ++b.SubStep;
    return 0;
}

int32_t Frame() {
    const int32_t f = B().SubStep;
    return f < 0 || f >= kFrames ? 0 : f;
}

// The caption of the pointed icon over (or, near the top, under) it, kept
// inside the clamp rectangle.
void PlaceCaption(int position, int32_t icon) {
    const CampMenuBlock& b = B();
    const int32_t seq = RingIconTable[icon].captionSeq;
    GraphicEntry cell{};
    MsaGetCmdGraphic(&cell, MENU_SET_RING, seq, 0);
    const MenuPoint& at = b.IconPos[position];
    int32_t cx = at.x + kIconHalf;
    if (cx - cell.hotX < b.ClampRect.left) cx = b.ClampRect.left + cell.hotX;
    if (cx - cell.hotX + cell.width > b.ClampRect.right) cx = b.ClampRect.right - cell.width + cell.hotX;
    int32_t cy = at.y - kCaptionAbove;
    if (cy < b.ClampRect.top + kCaptionTopMargin) cy = at.y + kCaptionBelow;
    AnimeSetPosSeq(MENU_INST_RING_CAPTION, cx, cy, seq);
    AnimeShow(MENU_INST_RING_CAPTION, 1);
}

// A decide over an icon; returns the input's result.
int32_t Decide(int32_t icon) {
    CampMenuBlock& b = B();
    switch (icon) {
        case RING_ICON_SETTINGS: {
            OpenSettingsScreen(0);
            MenuSoundDecide();
            TakeSettingsBackup();
            b.FlowStep = RING_FLOW_SETTINGS;
            return 0;
        }
        case RING_ICON_SAVE_LOAD:
            MenuSoundDecide();
            if (b.MenuContext == RING_MENU_WORLD_MAP) {
                OpenSaveLoadPopup();
                b.SaveKind = 0;
                b.SaveId = GetWorldMapLocation();
                b.FlowStep = RING_FLOW_SAVE_LOAD;
            } else {
                // Elsewhere the ring offers loading only: straight to the list.
                b.LoadMode = 1;
                b.SaveKind = 2;
                b.SaveId = GetCurrentMapId();
                b.FlowStep = RING_FLOW_LOAD_LIST;
            }
            return 0;
        case RING_ICON_CAMP:
            MenuSoundDecide();
            OpenCampMenu();
            b.FlowStep = RING_FLOW_CAMP;
            return 0;
        case RING_ICON_QUIT:
            MenuSoundDecide();
            OpenQuitPopup();
            b.FlowStep = RING_FLOW_QUIT;
            return 0;
        default:
            MenuSoundCancel();
            return -1;
    }
}

void ResetForTitle() {
    CampMenuBlock& b = B();
    b.FlowStep = 0;
    b.DrawMode = 0;
    b.MenuPriority = 128;
    b.HitPage = 1;
    b.ClampRect = MenuRect{0, 0, 640, 480};
}

}  // namespace

void OpenRingMenu(int32_t x, int32_t y, int32_t priority, int32_t page, int32_t context, int32_t left, int32_t top,
                  int32_t right, int32_t bottom) {
    CampMenuBlock& b = B();
    CampMenuOpenFrame(priority, page, left, top, right, bottom);
    b.MenuContext = context;
    b.HoverIcon = -1;
    b.PrevHoverIcon = -1;
    LayOut(x, y);
}

void ReopenRingMenu() {
    int16_t x = 0, y = 0;
    GetCursorPosition(&x, &y);
    CampMenuBlock& b = B();
    b.SubStep = 0;
    b.HoverIcon = -1;
    b.PrevHoverIcon = -1;
    LayOut(x, y);
}

int32_t RingMenuOpenStep() {
    const int32_t f = Frame();
    if (f == 0) AllocBackdrop();
    DarkenBackdrop(kOpenLevels[f]);
    if (f == 0) StartIcons();
    else MoveIcons(f == 1 ? RING_HALF_OPEN : RING_OPEN);
    return NextFrame();
}

int32_t RingMenuShowStep() {
    const int32_t f = Frame();
    if (f == 0) StartIcons();
    else MoveIcons(f == 1 ? RING_HALF_OPEN : RING_OPEN);
    return NextFrame();
}

int32_t RingMenuHideStep() {
    const int32_t f = Frame();
    if (f == 0) {
        AnimeStop(MENU_INST_RING_CAPTION);
        MoveIcons(RING_HALF_OPEN);
    } else if (f == 1) {
        MoveIcons(RING_GATHERED);
    } else {
        StopIcons();
    }
    return NextFrame();
}

int32_t RingMenuCloseStep() {
    const int32_t f = Frame();
    if (f == 0) AnimeStop(MENU_INST_RING_CAPTION);
    DarkenBackdrop(kCloseLevels[f]);
    if (f == 0) MoveIcons(RING_HALF_OPEN);
    else if (f == 1) MoveIcons(RING_GATHERED);
    else StopIcons();
    return NextFrame();
}

int32_t RingMenuFadeStep() {
    const int32_t f = Frame();
    if (f == 0) AnimeStop(MENU_INST_RING_CAPTION);
    DarkenBackdrop(kCloseLevels[f]);
    return NextFrame();
}

int32_t RingMenuInput() {
    CampMenuBlock& b = B();
    int32_t result = 0;
    b.PrevHoverIcon = b.HoverIcon;
    int k = -1;
    for (int i = 0; i < kRingIconCount; ++i) {
        if (b.IconIds[i] == b.HoverIcon) k = i;
    }
    const MenuKeys keys = MenuReadKeys();
    // A key move warps the pointer; the pointer selects in the next frame.
    if (keys.right) {
        if (k != -1 && k != kRingIconCount - 1) MenuWarpTo(k + 2);
    } else if (keys.left) {
        if (k != -1 && k != 0) MenuWarpTo(k);
    }
    bool decided = false;
    const int32_t h = keys.hotSpot;
    if (h >= 1 && h <= kRingIconCount && ValidIcon(b.IconIds[h - 1])) {
        b.HoverIcon = b.IconIds[h - 1];
        if (b.HoverIcon != b.PrevHoverIcon) {
            AnimeSetSeqFlags(IconInstance(b.HoverIcon), RingIconTable[b.HoverIcon].pointedSeq, kLoopFlags);
            MenuSoundMove();
            if (ValidIcon(b.PrevHoverIcon))
                AnimeSetSeqFlags(IconInstance(b.PrevHoverIcon), RingIconTable[b.PrevHoverIcon].normalSeq, kLoopFlags);
        }
        PlaceCaption(h - 1, b.HoverIcon);
        if (keys.decide) {
            result = Decide(b.HoverIcon);
            decided = true;
        }
    }
    // Cancel works wherever the pointer is, but a decide of the same frame wins.
    if (MenuCancelCounts(keys, decided) && result != -1) {
        MenuSoundCancel();
        result = -1;
    }
    return result;
}

void ResetMenuForTitleLoad() {
    ResetForTitle();
    B().LoadMode = 1;
}

void ResetMenuForTitleSettings() {
    ResetForTitle();
    B().MenuContext = RING_MENU_TITLE;
}
