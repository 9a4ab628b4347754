/*
 * Runs the camp ring menu and the ring machinery shared with other rings, keeping all state in the
 * CampMenuBlock reached through B(). OpenRingMenu or ReopenRingMenu lays the ring out with
 * RingLayOut, which clamps the centre, defines the hot spots and fills IconIds and IconPos. The
 * open, close and fade steps each last three frames, counted in SubStep by NextFrame, while the
 * backdrop level changes and RingIconsOpenStep or RingIconsCloseStep moves the icons between
 * offset rows. RingMenuInput tracks the hovered icon, swaps its sequences, places the caption and
 * passes a decide to Decide, which opens the chosen screen and sets FlowStep.
 */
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

// Indexed by icon id; for example the camp icon (id 2) uses sequence 0 normally, 5 while pointed
// at and 10 as its caption.
const RingIconRow RingIconTable[kRingIconCount] = {
    {2, 7, 12},  // settings
    {1, 6, 11},  // save and load
    {0, 5, 10},  // camp
    {3, 8, 13},  // quit
    {4, 9, 14},  // close
};

namespace {

// The camp ring keeps its centre this far across inside the clamp rectangle.
constexpr int32_t kRingMarginX = 80;
constexpr int kLoopFlags = 3;

// Row f is used in frame f of a slide. Row 0 stacks every icon at centre - 16. Row 2 spaces them
// 32 apart: with the centre at x 300 the left edges are 220, 252, 284, 316 and 348, the same as
// the hot spots RingLayOut defines from 300 - 16 * 5.
constexpr RingOffsetRows kIconOffsets = {
    {-16, -16, -16, -16, -16},
    {-64, -40, -16, 8, 32},
    {-80, -48, -16, 16, 48},
};
// The camp ring puts icon id i at position i, so IconIds equals the position.
constexpr int32_t kCampIds[kRingIconCount] = {0, 1, 2, 3, 4};

// The backdrop levels of the opening and closing frames.
constexpr int32_t kOpenLevels[kRingFrames] = {4, 8, 12};
constexpr int32_t kCloseLevels[kRingFrames] = {9, 6, 3};

CampMenuBlock& B() { return *CampMenuMutable(); }

int IconInstance(int i) { return MENU_INST_RING_ICON + i; }

bool ValidIcon(int32_t id) { return id >= 0 && id < kRingIconCount; }

int32_t CampPlainSequence(int32_t id) { return RingIconTable[id].normalSeq; }

// The margin 80 equals 5 icons times 16, so the fully open row (centre - 80 to centre + 80) stays
// inside ClampRect.
void LayOut(int32_t x, int32_t y) { RingLayOut(x, y, kRingMarginX, kCampIds, kRingIconCount); }

// The frame counter of the three-frame steps: 1 (and SubStep 0) after the third.
int32_t NextFrame() {
    CampMenuBlock& b = B();
    // Starting from SubStep 0, the calls return 0 (SubStep becomes 1), then 0 (SubStep 2), then 1
    // (SubStep 0 again).
    if (b.SubStep >= kRingFrames - 1) {
        b.SubStep = 0;
        return 1;
    }
    ++b.SubStep;
    return 0;
}

int32_t Frame() {
    const int32_t f = B().SubStep;
    // An out-of-range SubStep counts as frame 0, so indexing the level and offset tables stays
    // inside their three rows.
    return f < 0 || f >= kRingFrames ? 0 : f;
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
                // On the world map the save record's place is the world-map location (SaveKind 0).
                // Elsewhere it is the current map id with SaveKind 2, and LoadMode 1 selects
                // loading.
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
    // Clamps to the whole 640x480 screen, with priority 128 and hot-spot page 1.
    b.ClampRect = MenuRect{0, 0, 640, 480};
}

}  // namespace

void OpenRingMenu(int32_t x, int32_t y, int32_t priority, int32_t page, int32_t context, int32_t left, int32_t top,
                  int32_t right, int32_t bottom) {
    CampMenuBlock& b = B();
    CampMenuOpenFrame(priority, page, left, top, right, bottom);
    b.MenuContext = context;
    // Both hovers are set to -1, so the first icon pointed at counts as a change and gets its
    // pointed sequence and the move sound.
    b.HoverIcon = -1;
    b.PrevHoverIcon = -1;
    LayOut(x, y);
}

// Keeps the context, rectangle, page and priority stored by the last OpenRingMenu.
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
    // Frame is read before RingMenuShowStep advances SubStep, so the darkening and the icon slide
    // use the same frame. The backdrop is allocated only in the first frame.
    const int32_t f = Frame();
    if (f == 0) AllocBackdrop();
    DarkenBackdrop(kOpenLevels[f]);
    return RingMenuShowStep();
}

int32_t RingMenuShowStep() { return RingIconsOpenStep(kRingIconCount, kIconOffsets, CampPlainSequence); }
int32_t RingMenuHideStep() { return RingIconsCloseStep(kRingIconCount, kIconOffsets); }

int32_t RingMenuCloseStep() {
    DarkenBackdrop(kCloseLevels[Frame()]);
    return RingMenuHideStep();
}

int32_t RingMenuFadeStep() {
    const int32_t f = Frame();
    if (f == 0) AnimeStop(MENU_INST_RING_CAPTION);
    DarkenBackdrop(kCloseLevels[f]);
    // The fade leaves the icons where they are and advances SubStep itself.
    return NextFrame();
}

int32_t RingMenuInput() {
    CampMenuBlock& b = B();
    int32_t result = 0;
    b.PrevHoverIcon = b.HoverIcon;
    int k = -1;
    // k is the ring position of the hovered icon, or -1 when none is hovered.
    for (int i = 0; i < kRingIconCount; ++i) {
        if (b.IconIds[i] == b.HoverIcon) k = i;
    }
    const MenuKeys keys = MenuReadKeys();
    // A key move warps the pointer; the pointer selects in the next frame.
    if (keys.right) {
        // Hot-spot ids are position + 1. From position 2 (hot spot 3), right warps to hot spot 4
        // and left to hot spot 2. At either end the pointer does not move.
        if (k != -1 && k != kRingIconCount - 1) MenuWarpTo(k + 2);
    } else if (keys.left) {
        if (k != -1 && k != 0) MenuWarpTo(k);
    }
    bool decided = false;
    const int32_t h = keys.hotSpot;
    // Hot spot h is ring position h - 1. A position with no valid id is ignored.
    if (h >= 1 && h <= kRingIconCount && ValidIcon(b.IconIds[h - 1])) {
        b.HoverIcon = b.IconIds[h - 1];
        if (b.HoverIcon != b.PrevHoverIcon) {
            AnimeSetSeqFlags(IconInstance(b.HoverIcon), RingIconTable[b.HoverIcon].pointedSeq, kLoopFlags);
            MenuSoundMove();
            if (ValidIcon(b.PrevHoverIcon))
                AnimeSetSeqFlags(IconInstance(b.PrevHoverIcon), RingIconTable[b.PrevHoverIcon].normalSeq, kLoopFlags);
        }
        // The caption is placed again every frame while an icon is pointed at.
        RingShowCaption(h - 1, RingIconTable[b.HoverIcon].captionSeq);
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

// ---- What every ring shares ------------------------------------------------------------------

namespace {

constexpr int32_t kRingMarginY = 16;
constexpr int32_t kIconSize = 32, kIconHalf = 16;
// Hot spots are 32x31 side by side; the last is 31x31.
constexpr int32_t kHotSpotHeight = 31, kLastHotSpotWidth = 31;
// The caption stands 2 pixels above the icon, or below it near the top.
constexpr int32_t kCaptionAbove = 2, kCaptionBelow = 50, kCaptionTopMargin = 16;
constexpr int32_t kInitialCaptionSeq = 10;

// Clamps the count to the range 0 to 5.
int RingCount(int count) { return count < 0 ? 0 : count > kRingIconCount ? kRingIconCount : count; }

// Only x changes here; y stays at the centre's y - 16 set by RingLayOut.
void MoveIcons(int count, const int32_t (&row)[kRingIconCount]) {
    CampMenuBlock& b = B();
    for (int i = 0; i < count; ++i) {
        b.IconPos[i].x = b.BarCentre.x + row[i];
        AnimeSetPos(IconInstance(i), b.IconPos[i].x, b.IconPos[i].y);
    }
}

}  // namespace

void RingLayOut(int32_t x, int32_t y, int32_t halfWidth, const int32_t* ids, int count) {
    CampMenuBlock& b = B();
    count = RingCount(count);
    const MenuRect& r = b.ClampRect;
    // For example, x 10 with a left edge of 0 and halfWidth 80 becomes 80. A y of 0 with a top of
    // 0 becomes 16.
    if (x < r.left + halfWidth) x = r.left + halfWidth;
    if (x > r.right - halfWidth) x = r.right - halfWidth;
    if (y < r.top + kRingMarginY) y = r.top + kRingMarginY;
    if (y > r.bottom - kRingMarginY) y = r.bottom - kRingMarginY;
    b.BarCentre = MenuPoint{x, y};
    b.SubStep = 0;
    MenuHotSpotsClear(b.HitPage);
    const int32_t left = x - kIconHalf * count;
    for (int k = 0; k < count; ++k)
        MenuHotSpotDefine(b.HitPage, k + 1, left + kIconSize * k, y - kIconHalf,
                          k == count - 1 ? kLastHotSpotWidth : kIconSize, kHotSpotHeight);
    MenuHotSpotsSelect(b.HitPage);
    for (int i = 0; i < kRingIconCount; ++i) {
        // With no ids, every position holds -1, so input ignores all of its hot spots.
        b.IconIds[i] = i < count && ids ? ids[i] : -1;
        b.IconPos[i] = MenuPoint{x - kIconHalf, y - kIconHalf};
    }
    SPR_SetSpriteAnime(MENU_INST_RING_CAPTION, 0, 0, MENU_SET_RING, kInitialCaptionSeq);
    AnimeSetPriority(MENU_INST_RING_CAPTION, b.MenuPriority);
    AnimeShow(MENU_INST_RING_CAPTION, 0);
}

int32_t RingIconsOpenStep(int count, const RingOffsetRows& offsets, RingSequenceOf plain) {
    CampMenuBlock& b = B();
    count = RingCount(count);
    const int32_t f = Frame();
    if (f == 0) {
        for (int i = 0; i < count; ++i) {
            // An invalid id falls back to the position when choosing the plain sequence.
            const int32_t id = ValidIcon(b.IconIds[i]) ? b.IconIds[i] : i;
            SPR_SetSpriteAnime(IconInstance(i), b.IconPos[i].x, b.IconPos[i].y, MENU_SET_RING, plain(id));
            // Position 0 is drawn last, over its neighbours.
            AnimeSetPriority(IconInstance(i), b.MenuPriority + count - 1 - i);
        }
    } else {
        MoveIcons(count, offsets[f]);
    }
    return NextFrame();
}

int32_t RingIconsCloseStep(int count, const RingOffsetRows& offsets) {
    count = RingCount(count);
    const int32_t f = Frame();
    // Closing runs the opening rows backward: row 1, then row 0, then the icons stop.
    if (f == 0) {
        AnimeStop(MENU_INST_RING_CAPTION);
        MoveIcons(count, offsets[1]);
    } else if (f == 1) {
        MoveIcons(count, offsets[0]);
    } else {
        for (int i = 0; i < count; ++i) AnimeStop(IconInstance(i));
    }
    return NextFrame();
}

void RingShowCaption(int position, int32_t sequence) {
    if (position < 0 || position >= kRingIconCount) return;
    const CampMenuBlock& b = B();
    GraphicEntry cell{};
    MsaGetCmdGraphic(&cell, MENU_SET_RING, sequence, 0);
    const MenuPoint& at = b.IconPos[position];
    int32_t cx = at.x + kIconHalf;
    // The cell's hot point sits hotX pixels from its left edge. For example, with a left edge of
    // 0, an icon at x 0 gives cx 16. With hotX 40, cx - hotX is -24, so cx becomes 40 and the cell
    // starts exactly at 0.
    if (cx - cell.hotX < b.ClampRect.left) cx = b.ClampRect.left + cell.hotX;
    if (cx - cell.hotX + cell.width > b.ClampRect.right) cx = b.ClampRect.right - cell.width + cell.hotX;
    int32_t cy = at.y - kCaptionAbove;
    // When 2 pixels above the icon is within 16 pixels of the top, the caption moves to 50 below
    // the icon's top edge.
    if (cy < b.ClampRect.top + kCaptionTopMargin) cy = at.y + kCaptionBelow;
    AnimeSetPosSeq(MENU_INST_RING_CAPTION, cx, cy, sequence);
    AnimeShow(MENU_INST_RING_CAPTION, 1);
}
