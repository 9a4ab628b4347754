#include "engine/input.h"

#include <cstring>

#include "engine/hitregion.h"

int32_t InputMode = 0;

const uint8_t KeyTable[KEY_COUNT] = {
    13,  32,  27,  17,                                 // 0-3: Enter, Space, Escape, Ctrl
    33,  34,                                           // 4-5: Page Up, Page Down
    90,  88,  67,                                      // 6-8: Z, X, C (folded into 0-2)
    65,  83,  68,                                      // 9-11: A, S, D
    112, 113, 114, 115, 116,                           // 12-16: F1-F5
    49,  50,  51,                                      // 17-19: 1, 2, 3
    81,  87,  69,                                      // 20-22: Q, W, E
    97,  98,  99,  100, 101, 102, 103, 104, 105,       // 23-31: keypad 1-9
    9,   36,                                           // 32-33: Tab, Home
    38,  40,  37,  39,                                 // 34-37: Up, Down, Left, Right
    107, 109,                                          // 38-39: keypad +, keypad -
};

const ScanCodeRow ScanCodeMap[SCAN_CODE_MAP_ROWS] = {
    {0x50, 0xD0, 0x0800},  // keypad 2, Down: down
    {0x4F, -1, 0x1800},    // keypad 1: down and left
    {0x4B, 0xCB, 0x1000},  // keypad 4, Left: left
    {0x47, -1, 0x1400},    // keypad 7: left and up
    {0x48, 0xC8, 0x0400},  // keypad 8, Up: up
    {0x49, -1, 0x2400},    // keypad 9: up and right
    {0x4D, 0xCD, 0x2000},  // keypad 6, Right: right
    {0x51, -1, 0x2800},    // keypad 3: right and down
    {0x2C, -1, 0x0001},    // Z: button 1
    {0x2D, 0x01, 0x0002},  // X, Escape: button 2
    {0x2E, -1, 0x0004},    // C: button 3
    {0x1D, -1, 0x0008},    // left Ctrl: button 4
    {0x3B, -1, 0x0010},    // F1: button 5
    {0x39, -1, 0x0020},    // Space: button 6
    {0x1E, -1, 0x0040},    // A: button 7
    {0x1F, -1, 0x0080},    // S: button 8
    {0x3B, -1, 0x0100},    // F1 again: button 9 (F1 sets 5 and 9 together)
    {0x3C, -1, 0x0200},    // F2: button 10
};

namespace {

constexpr int32_t kFirstReload = 10;  // polls between the press pulse and the second one, minus one
constexpr int32_t kNextReload = 4;    // then every 5 polls

constexpr uint16_t kMaskUp = 0x0400;
constexpr uint16_t kMaskDown = 0x0800;
constexpr uint16_t kMaskLeft = 0x1000;
constexpr uint16_t kMaskRight = 0x2000;

struct InputDevices {
    int created;        // InitInput ran (the device layer exists)
    int keyboardReady;
    int mouseReady;
    int joystickPresent;
    int32_t joyCentreX, joyCentreY;
    PlatJoyInfo joyCaps;  // as read at start-up
    uint8_t keyboard[256];
    int32_t latch[BUTTON_FIELD_COUNT];  // shared by the keyboard and joystick edge fills
    // What KeyPoll fills each frame; nothing in the game reads these.
    ButtonRecord keyLevel, keyEdge, joyLevel, joyEdge;
};

struct InputRecord {
    KeyState keys;
    MouseState mouse;
    InputDevices dev;
};

InputRecord g;

int32_t* Field(ButtonRecord* r, int i) {
    switch (i) {
        case 0: return &r->up;
        case 1: return &r->down;
        case 2: return &r->left;
        case 3: return &r->right;
        default: return &r->button[i - 4];
    }
}

// Field i of the record as a bit of a 14-bit set: up, down, left, right, buttons.
uint32_t MaskToBits(uint32_t mask) {
    uint32_t bits = 0;
    if (mask & kMaskUp) bits |= 1u << 0;
    if (mask & kMaskDown) bits |= 1u << 1;
    if (mask & kMaskLeft) bits |= 1u << 2;
    if (mask & kMaskRight) bits |= 1u << 3;
    for (int k = 0; k < 10; ++k)
        if (mask & (1u << k)) bits |= 1u << (4 + k);
    return bits;
}

void FillLevels(ButtonRecord* r, uint32_t bits) {
    for (int i = 0; i < BUTTON_FIELD_COUNT; ++i) *Field(r, i) = (bits >> i) & 1;
}

// The latch rule: a field reads 1 only on the fill at which its control went
// down. While both latch and bit are clear the field keeps whatever it holds
// (0 after the press fill, since that fill's successor cleared it).
void FillEdges(ButtonRecord* r, uint32_t bits) {
    for (int i = 0; i < BUTTON_FIELD_COUNT; ++i) {
        int bit = (bits >> i) & 1;
        int32_t* f = Field(r, i);
        if (g.dev.latch[i]) {
            *f = 0;
            if (!bit) g.dev.latch[i] = 0;
        } else if (bit) {
            g.dev.latch[i] = 1;
            *f = 1;
        }
    }
}

// Re-reads the scan codes and ORs in the masks of the rows whose keys are down.
uint32_t KeyboardBits() {
    PlatGetScanCodeState(g.dev.keyboard);
    uint32_t mask = 0;
    for (const ScanCodeRow& row : ScanCodeMap) {
        bool down = (row.code1 >= 0 && (g.dev.keyboard[row.code1] & 0x80)) ||
                    (row.code2 >= 0 && (g.dev.keyboard[row.code2] & 0x80));
        if (down) mask |= row.mask;
    }
    return MaskToBits(mask);
}

// Reads the joystick as a 14-bit set; false when absent or unreadable.
bool JoystickBits(uint32_t* bits) {
    if (!g.dev.joystickPresent) return false;
    PlatJoyInfo info{};
    if (!PlatJoystickRead(0, &info)) return false;
    uint32_t b = 0;
    // Exactly the centre sets neither direction of an axis.
    if (info.y < g.dev.joyCentreY) b |= 1u << 0;
    if (info.y > g.dev.joyCentreY) b |= 1u << 1;
    if (info.x < g.dev.joyCentreX) b |= 1u << 2;
    if (info.x > g.dev.joyCentreX) b |= 1u << 3;
    for (int k = 0; k < 10; ++k)
        if (info.buttons & (1u << k)) b |= 1u << (4 + k);
    *bits = b;
    return true;
}

void ResetKeys() {
    std::memset(&g.keys, 0, sizeof g.keys);
    for (int32_t& r : g.keys.reload) r = kFirstReload;
}

}  // namespace

int InitInput(PlatWindow, int flags) {
    g.dev.created = 1;
    g.dev.keyboardReady = (flags & 1) != 0;
    g.dev.mouseReady = (flags & 2) != 0;
    g.dev.joystickPresent = 0;
    if (flags & 4) {
        PlatJoyInfo first{};
        if (PlatJoystickCount() >= 1 && PlatJoystickRead(0, &first)) {
            // The first position read is taken as the centre.
            g.dev.joystickPresent = 1;
            g.dev.joyCentreX = first.x;
            g.dev.joyCentreY = first.y;
            g.dev.joyCaps = first;
        }
    }
    return 1;
}

int ReleaseInput() {
    if (!g.dev.created) return 1;
    g.dev.keyboardReady = 0;
    g.dev.mouseReady = 0;
    g.dev.created = 0;
    return 1;
}

void KeyClear() {
    for (int n = 0; n < KEY_COUNT; ++n) {
        g.keys.trigger[n] = 0;
        g.keys.held[n] = 0;
        g.keys.repeat[n] = 0;
        g.keys.countdown[n] = 0;
        g.keys.reload[n] = kFirstReload;
    }
}

void KeyPoll() {
    if (InputMode == INPUT_MODE_POINTER) {
        ReadKeyboardState();
        GetKeyButtons(&g.dev.keyLevel);
        GetKeyTrigger(&g.dev.keyEdge);
        PollMouse();
        UpdateMouseRegions();
    } else if (InputMode == INPUT_MODE_JOYSTICK) {
        ReadKeyboardState();
        GetJoyButtons(&g.dev.joyLevel);
        GetJoyTrigger(&g.dev.joyEdge);
        PollMouse();
        UpdateMouseRegions();
    }

    KeyState& k = g.keys;
    for (int n = 0; n < KEY_COUNT; ++n) {
        int32_t now = (PlatGetKeyState(KeyTable[n]) & 0x8000) ? KEY_DOWN : 0;
        k.now[n] = now;
        k.held[n] = now;
        k.trigger[n] = (now && !k.previous[n]) ? 1 : 0;
        k.previous[n] = now;
        k.repeat[n] = 0;
        if (now) {
            if (k.countdown[n] == 0) {
                // Pulse, then wait the reload: 10 after the first pulse, 4 after every
                // later one (10 - 6), giving pulses at polls 0, 11, 16, 21 ...
                k.repeat[n] = KEY_DOWN;
                k.countdown[n] = k.reload[n];
                if (k.reload[n] != kNextReload) k.reload[n] -= 6;
            } else {
                --k.countdown[n];
            }
        } else {
            k.countdown[n] = 0;
            k.reload[n] = kFirstReload;
        }
    }

    // Z, X and C act as Enter, Space and Escape; they keep their own states too.
    for (int n = 0; n < 3; ++n) {
        k.trigger[n] |= k.trigger[n + 6];
        k.held[n] |= k.held[n + 6];
        k.repeat[n] |= k.repeat[n + 6];
    }
}

int32_t KeyTrigger(int n) { return (n >= 0 && n < KEY_COUNT) ? g.keys.trigger[n] : 0; }
int32_t KeyHold(int n) { return (n >= 0 && n < KEY_COUNT) ? g.keys.held[n] : 0; }
int32_t KeyRepeat(int n) { return (n >= 0 && n < KEY_COUNT) ? g.keys.repeat[n] : 0; }

int PollMouse() {
    // With or without the mouse device the layer gives the same position and
    // buttons, so both paths read it the same way.
    PlatMouse m{};
    PlatGetMouse(&m);
    MouseState& s = g.mouse;
    s.x = m.x;
    s.y = m.y;
    const int left = m.left ? 1 : 0;
    const int right = m.right ? 1 : 0;

    s.leftClicked = (left && !s.leftHeld) ? 1 : 0;
    s.leftReleased = (!left && s.leftHeld) ? 1 : 0;
    s.leftHeld = left;
    s.rightClicked = (right && !s.rightHeld) ? 1 : 0;
    s.rightReleased = (!right && s.rightHeld) ? 1 : 0;
    s.rightHeld = right;
    return 1;
}

void GetMousePos(int16_t* x, int16_t* y) {
    if (x) *x = static_cast<int16_t>(g.mouse.x);
    if (y) *y = static_cast<int16_t>(g.mouse.y);
}

int GetMouseButton(int n) {
    switch (static_cast<int16_t>(n)) {
        case MOUSE_RIGHT_HELD: return g.mouse.rightHeld;
        case MOUSE_LEFT_HELD: return g.mouse.leftHeld;
        case MOUSE_RIGHT_CLICKED: return g.mouse.rightClicked;
        case MOUSE_LEFT_CLICKED: return g.mouse.leftClicked;
        case MOUSE_RIGHT_RELEASED: return g.mouse.rightReleased;
        case MOUSE_LEFT_RELEASED: return g.mouse.leftReleased;
        default: return 0;
    }
}

void ReadKeyboardState() {
    if (!g.dev.keyboardReady) return;
    PlatGetScanCodeState(g.dev.keyboard);
}

void GetKeyButtons(ButtonRecord* record) {
    if (!g.dev.keyboardReady || !record) return;
    FillLevels(record, KeyboardBits());
}

void GetKeyTrigger(ButtonRecord* record) {
    if (!g.dev.keyboardReady || !record) return;
    FillEdges(record, KeyboardBits());
}

int GetJoyButtons(ButtonRecord* record) {
    uint32_t bits = 0;
    if (!record || !JoystickBits(&bits)) return 0;
    FillLevels(record, bits);
    return 1;
}

int GetJoyTrigger(ButtonRecord* record) {
    uint32_t bits = 0;
    if (!record || !JoystickBits(&bits)) return 0;
    FillEdges(record, bits);
    return 1;
}

const KeyState& InputKeyState() { return g.keys; }
const MouseState& InputMouseState() { return g.mouse; }

void InputReset() {
    std::memset(&g, 0, sizeof g);
    ResetKeys();
    InputMode = 0;
}
