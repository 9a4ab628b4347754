// Input devices and the logical keys.
//
// Two layers. The device layer keeps the mouse state (position and the held,
// clicked and released flags of both buttons), reads the keyboard's scan-code
// state and the first joystick into button records. The logical-key layer
// reads 40 virtual keys once per frame (KeyPoll) and offers each as a
// pressed-this-poll, held and auto-repeat state. Every query answers for the
// last poll until the next one.
#pragma once

#include <cstdint>

#include "engine/platform/platform.h"

// Number of logical keys.
constexpr int KEY_COUNT = 40;
// Rows of the scan-code to button map.
constexpr int SCAN_CODE_MAP_ROWS = 18;
// Fields of a ButtonRecord: up, down, left, right, buttons 1-10.
constexpr int BUTTON_FIELD_COUNT = 14;

// The held / repeat value of a logical key.
constexpr int32_t KEY_DOWN = 0x8000;

// Logical keys several screens share.
enum : int {
    KEY_DECIDE = 0,       // Enter (Z folded in)
    KEY_CANCEL = 1,       // Space (X folded in)
    KEY_ESCAPE = 2,       // Escape (C folded in)
    KEY_CTRL = 3,
    KEY_PAGE_UP = 4,
    KEY_PAGE_DOWN = 5,
    KEY_Z = 6,
    KEY_X = 7,
    KEY_C = 8,
    KEY_PAD1 = 23,        // keypad 1-9 are keys 23-31
    KEY_TAB = 32,
    KEY_HOME = 33,
    KEY_UP = 34,
    KEY_DOWN_ARROW = 35,
    KEY_LEFT = 36,
    KEY_RIGHT = 37,
    KEY_PAD_PLUS = 38,
    KEY_PAD_MINUS = 39,
};

// Input modes. The game only ever sets INPUT_MODE_POINTER.
enum : int32_t {
    INPUT_MODE_JOYSTICK = 1,  // the joystick takes the keyboard device's place in the poll
    INPUT_MODE_POINTER = 3,   // keyboard with mouse pointer
};

// 3 = keyboard with mouse pointer (the only value the game sets). With any
// value other than 1 or 3 KeyPoll reads no device and no pointer.
extern int32_t InputMode;

// The virtual-key code behind each logical key (index = logical key number).
extern const uint8_t KeyTable[KEY_COUNT];

// Per logical key: what the last polls saw.
struct KeyState {
    int32_t now[KEY_COUNT];        // 0 or 0x8000, read at this poll
    int32_t previous[KEY_COUNT];   // now of the poll before
    int32_t held[KEY_COUNT];       // 0 or 0x8000 (KeyHold)
    int32_t trigger[KEY_COUNT];    // 0 or 1 (KeyTrigger)
    int32_t repeat[KEY_COUNT];     // 0 or 0x8000 (KeyRepeat)
    int32_t countdown[KEY_COUNT];  // polls left before the next repeat pulse
    int32_t reload[KEY_COUNT];     // countdown loaded at the next pulse: 10, then 4
};

// Cursor in client coordinates of the main window (not clamped) and the two
// buttons' flags (0 or 1).
struct MouseState {
    int32_t x, y;
    int32_t leftHeld, leftClicked, leftReleased;
    int32_t rightHeld, rightClicked, rightReleased;
};

// Flags (0 or 1) of one control set: levels (held now) or edges (went down).
struct ButtonRecord {
    int32_t up, down, left, right;
    int32_t button[10];  // buttons 1-10
};

// One row of the scan-code map: two scan codes (-1 for none) and the mask
// set while either is down. Mask bits: 0x0400 up, 0x0800 down, 0x1000 left,
// 0x2000 right, bit k (0x0001-0x0200) button k + 1.
struct ScanCodeRow {
    int16_t code1, code2;
    uint16_t mask;
};
extern const ScanCodeRow ScanCodeMap[SCAN_CODE_MAP_ROWS];

// Mouse state numbers of GetMouseButton.
enum : int {
    MOUSE_RIGHT_HELD = 0,
    MOUSE_LEFT_HELD = 1,
    MOUSE_RIGHT_CLICKED = 2,
    MOUSE_LEFT_CLICKED = 3,
    MOUSE_RIGHT_RELEASED = 4,
    MOUSE_LEFT_RELEASED = 5,
};

// Opens the devices named by the flags (1 keyboard, 2 mouse, 4 joystick;
// other bits mean nothing; start-up passes 23). Returns 1 (the device layer
// is always available on this system).
int InitInput(PlatWindow window, int flags);
// Closes the devices; does nothing when InitInput has not run. Returns 1.
int ReleaseInput();

// Sets trigger, held, repeat and countdown of all keys to 0 and every reload
// to 10. Now and previous stay, so a key held across it gives no new trigger
// but a repeat pulse at the next poll.
void KeyClear();
// Once per frame: the device poll chosen by InputMode (in pointer mode also
// the hot-spot update of the pointer), then the 40 logical keys.
void KeyPoll();
// Logical key n (0-39): 1 on the poll it went down, else 0 (0 out of range).
int32_t KeyTrigger(int n);
// 0x8000 while down at this poll, else 0 (0 out of range).
int32_t KeyHold(int n);
// 0x8000 on the auto-repeat pulse: on the press, 11 polls later, then every
// 5 (0 out of range).
int32_t KeyRepeat(int n);

// Refreshes the MouseState from the pointer. Returns 1.
int PollMouse();
// The cursor position of the last PollMouse (client pixels, may lie outside
// the frame).
void GetMousePos(int16_t* x, int16_t* y);
// Mouse state n (taken as signed 16-bit; MOUSE_* numbers): 0 or 1; any other
// n gives 0.
int GetMouseButton(int n);

// Reads the 256-byte scan-code state when the keyboard device is open.
void ReadKeyboardState();
// Keyboard levels / edges through ScanCodeMap; nothing without the keyboard
// device. The edge fills of the keyboard and the joystick share one set of
// latches.
void GetKeyButtons(ButtonRecord* record);
void GetKeyTrigger(ButtonRecord* record);
// Joystick levels / edges. Return 1, or 0 (record unchanged) without a
// joystick or when its position cannot be read.
int GetJoyButtons(ButtonRecord* record);
int GetJoyTrigger(ButtonRecord* record);

// Read-only views for tests and diagnostics.
const KeyState& InputKeyState();
const MouseState& InputMouseState();

// Returns the module to its start state (devices closed, keys cleared,
// InputMode 0).
void InputReset();
