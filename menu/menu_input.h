// The input conventions every menu screen shares, so that no input step has
// its own idea of them:
//  - decide: the left button pressed in this frame, or Enter;
//  - cancel: the right button pressed in this frame, Space or Esc, counted
//    only when nothing was decided in the same frame;
//  - cursor keys by auto-repeat: the arrows and keypad 2, 4, 6, 8 alike;
//  - the hot spot under the pointer is the cursor; a key move warps the
//    pointer onto the new hot spot so that pointer and keys agree;
//  - system sounds 0 cursor moved, 1 decide, 2 cancel (a refused decide is
//    silent);
//  - selection highlights switched on and off.
// The caller polls the keys (KeyPoll) once before its driver runs.
#pragma once

#include <cstdint>

// What the keys and the pointer say in this frame.
struct MenuKeys {
    bool decide;
    bool cancel;  // before the decide rule: use MenuCancelCounts
    bool decideKey;  // the decide came from Enter (not only the left button)
    bool cancelKey;  // the cancel came from Space or Esc (not only the right button)
    bool clicked;    // the left button went down in this frame
    bool up, down, left, right;
    bool leftPressed, rightPressed;  // Left or keypad 4 / Right or keypad 6 went down (no repeat)
    bool prevMember, nextMember;     // A / D went down: the previous / next party member
    int32_t hotSpot;  // id of the hot spot under the pointer on the current page, -1 none
};
MenuKeys MenuReadKeys();
// A cancel counts only when nothing was decided in the frame.
inline bool MenuCancelCounts(const MenuKeys& keys, bool decided) { return keys.cancel && !decided; }

// Hot spots: ids start at 1; each is stored under its own id.
void MenuHotSpotsClear(int32_t page);
// Silently not defined when it would not lie inside the 640x480 screen.
void MenuHotSpotDefine(int32_t page, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h);
void MenuHotSpotsSelect(int32_t page);

// Where a key move puts the pointer on the new hot spot.
enum class MenuWarp {
    Centre,  // the centre
    Left,    // the middle of the left edge
    Right,   // the middle of the right edge
    Bottom,  // the bottom-left corner
};
// Nothing for a negative or undefined id.
void MenuWarpTo(int32_t id, MenuWarp where = MenuWarp::Centre);

// System sounds.
void MenuSoundMove();
void MenuSoundDecide();
void MenuSoundCancel();

// Highlight n (0-7) outlines the current cell of the instance; off all.
void MenuHighlight(int32_t n, int32_t instance, int32_t set);
void MenuHighlightsOff();
