/*
 * Turns the engine's key, mouse, hit-region, cursor and system-sound calls into the menus' shared
 * conventions. MenuReadKeys folds one frame's key triggers, auto-repeats, clicks and the hit
 * region under the pointer into a MenuKeys record. The other functions pass hot-spot pages,
 * pointer warps, sounds and highlights straight to the engine. MenuReadKeys only reads trigger and
 * repeat state, so the keys must already be polled for the frame. It does not apply the rule that
 * a decide wins over a cancel; callers get that from MenuCancelCounts.
 */
#include "menu/menu_input.h"

#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/syssound.h"
#include "game/window.h"

namespace {

constexpr int kSoundMove = 0, kSoundDecide = 1, kSoundCancel = 2;
// Logical keys: keypad 2, 4, 6, 8 beside the arrows.
constexpr int kKeyPad2 = 24, kKeyPad4 = 26, kKeyPad6 = 28, kKeyPad8 = 30;
// Logical keys A and D: previous and next member in the screens that show one.
constexpr int kKeyA = 9, kKeyD = 11;

// True while either key auto-repeats, so an arrow and its keypad twin move the cursor alike.
bool Repeat(int a, int b) { return KeyRepeat(a) != 0 || KeyRepeat(b) != 0; }
// Edge only: true just in the frame either key went down, with no repeat.
bool Pressed(int a, int b) { return KeyTrigger(a) != 0 || KeyTrigger(b) != 0; }

}  // namespace

MenuKeys MenuReadKeys() {
    MenuKeys k{};
    k.decideKey = KeyTrigger(KEY_DECIDE) != 0;
    k.cancelKey = KeyTrigger(KEY_CANCEL) != 0 || KeyTrigger(KEY_ESCAPE) != 0;
    k.clicked = GetMouseButton(MOUSE_LEFT_CLICKED) != 0;
    k.decide = k.clicked || k.decideKey;
    // Set even when decide is also set in this frame; MenuCancelCounts drops it then.
    k.cancel = GetMouseButton(MOUSE_RIGHT_CLICKED) != 0 || k.cancelKey;
    k.up = Repeat(kKeyPad8, KEY_UP);
    k.down = Repeat(kKeyPad2, KEY_DOWN_ARROW);
    k.left = Repeat(kKeyPad4, KEY_LEFT);
    k.right = Repeat(kKeyPad6, KEY_RIGHT);
    k.leftPressed = Pressed(kKeyPad4, KEY_LEFT);
    k.rightPressed = Pressed(kKeyPad6, KEY_RIGHT);
    k.prevMember = KeyTrigger(kKeyA) != 0;
    k.nextMember = KeyTrigger(kKeyD) != 0;
    k.hotSpot = GetClickedRegion(-1);
    return k;
}

void MenuHotSpotsClear(int32_t page) { ClearHitPage(page); }

void MenuHotSpotDefine(int32_t page, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
    // SetHitRegion refuses rectangles that leave the screen.
    SetHitRegion(page, id, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                 static_cast<int16_t>(h), id);
}

void MenuHotSpotsSelect(int32_t page) { SetHitPage(page); }

void MenuWarpTo(int32_t id, MenuWarp where) {
    switch (where) {
        // Any other enum value leaves the pointer where it is.
        case MenuWarp::Centre: WarpCursorToRegion(id); break;
        case MenuWarp::Left: WarpCursorToRegionLeft(id); break;
        case MenuWarp::Right: WarpCursorToRegionRight(id); break;
        case MenuWarp::Bottom: WarpCursorToRegionBottom(id); break;
    }
}

void MenuSoundMove() { SysSePlay(kSoundMove); }
void MenuSoundDecide() { SysSePlay(kSoundDecide); }
void MenuSoundCancel() { SysSePlay(kSoundCancel); }

void MenuHighlight(int32_t n, int32_t instance, int32_t set) { CursorSet(n, instance, set); }
void MenuHighlightsOff() { CursorHideAll(); }
