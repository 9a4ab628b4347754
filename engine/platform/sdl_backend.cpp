// The SDL2 back end: the main window, the display (a 640x480 RGB565 frame
// scaled to fit with its aspect kept, shown by sdl_present), events into
// messages and key state, the clock, joysticks, message boxes.
#include <SDL.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/sdl_audio.h"
#include "engine/platform/sdl_present.h"

namespace {

struct PlatSdlRecord {
    SDL_Window* window;
    int shiftAtStart = -1;  // -1 until read
    SDL_Joystick* joysticks[4];
    int joystickCount;
    uint64_t lastPumpMs;  // when the window system was last asked for events
};
PlatSdlRecord sdl;

// --- Key tables --------------------------------------------------------------
//
// One table turns an SDL scancode into the virtual-key code and the PC set-1
// scan code (0x80 bit for the extended keys). Scancodes are positions, so
// the keypad gives its digit codes whatever the NumLock state.

struct PlatKeyRow {
    SDL_Scancode scancode;
    uint8_t vk;
    uint8_t scan;
};

const PlatKeyRow kKeyRows[] = {
    {SDL_SCANCODE_RETURN, 13, 0x1C},       {SDL_SCANCODE_ESCAPE, 27, 0x01},     {SDL_SCANCODE_BACKSPACE, 8, 0x0E},
    {SDL_SCANCODE_TAB, 9, 0x0F},           {SDL_SCANCODE_SPACE, 32, 0x39},      {SDL_SCANCODE_MINUS, 189, 0x0C},
    {SDL_SCANCODE_EQUALS, 187, 0x0D},      {SDL_SCANCODE_LEFTBRACKET, 219, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 221, 0x1B},
    {SDL_SCANCODE_BACKSLASH, 220, 0x2B},   {SDL_SCANCODE_SEMICOLON, 186, 0x27}, {SDL_SCANCODE_APOSTROPHE, 222, 0x28},
    {SDL_SCANCODE_GRAVE, 192, 0x29},       {SDL_SCANCODE_COMMA, 188, 0x33},     {SDL_SCANCODE_PERIOD, 190, 0x34},
    {SDL_SCANCODE_SLASH, 191, 0x35},       {SDL_SCANCODE_CAPSLOCK, 20, 0x3A},   {SDL_SCANCODE_PRINTSCREEN, 44, 0xB7},
    {SDL_SCANCODE_SCROLLLOCK, 145, 0x46},  {SDL_SCANCODE_PAUSE, 19, 0xC5},      {SDL_SCANCODE_INSERT, 45, 0xD2},
    {SDL_SCANCODE_HOME, 36, 0xC7},         {SDL_SCANCODE_PAGEUP, 33, 0xC9},     {SDL_SCANCODE_DELETE, 46, 0xD3},
    {SDL_SCANCODE_END, 35, 0xCF},          {SDL_SCANCODE_PAGEDOWN, 34, 0xD1},   {SDL_SCANCODE_RIGHT, 39, 0xCD},
    {SDL_SCANCODE_LEFT, 37, 0xCB},         {SDL_SCANCODE_DOWN, 40, 0xD0},       {SDL_SCANCODE_UP, 38, 0xC8},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144, 0x45}, {SDL_SCANCODE_KP_DIVIDE, 111, 0xB5}, {SDL_SCANCODE_KP_MULTIPLY, 106, 0x37},
    {SDL_SCANCODE_KP_MINUS, 109, 0x4A},    {SDL_SCANCODE_KP_PLUS, 107, 0x4E},   {SDL_SCANCODE_KP_ENTER, 13, 0x9C},
    {SDL_SCANCODE_KP_1, 97, 0x4F},         {SDL_SCANCODE_KP_2, 98, 0x50},       {SDL_SCANCODE_KP_3, 99, 0x51},
    {SDL_SCANCODE_KP_4, 100, 0x4B},        {SDL_SCANCODE_KP_5, 101, 0x4C},      {SDL_SCANCODE_KP_6, 102, 0x4D},
    {SDL_SCANCODE_KP_7, 103, 0x47},        {SDL_SCANCODE_KP_8, 104, 0x48},      {SDL_SCANCODE_KP_9, 105, 0x49},
    {SDL_SCANCODE_KP_0, 96, 0x52},         {SDL_SCANCODE_KP_PERIOD, 110, 0x53}, {SDL_SCANCODE_LCTRL, 162, 0x1D},
    {SDL_SCANCODE_LSHIFT, 160, 0x2A},      {SDL_SCANCODE_LALT, 164, 0x38},      {SDL_SCANCODE_LGUI, 91, 0xDB},
    {SDL_SCANCODE_RCTRL, 163, 0x9D},       {SDL_SCANCODE_RSHIFT, 161, 0x36},    {SDL_SCANCODE_RALT, 165, 0xB8},
    {SDL_SCANCODE_RGUI, 92, 0xDC},         {SDL_SCANCODE_APPLICATION, 93, 0xDD},
};

struct PlatKeyMap {
    uint8_t vk[SDL_NUM_SCANCODES];
    uint8_t scan[SDL_NUM_SCANCODES];
};

const PlatKeyMap& KeyMap() {
    static const PlatKeyMap map = [] {
        PlatKeyMap m{};
        // Letters by their place on the keyboard rows, digits, function keys.
        const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
        const uint8_t rowStart[] = {0x10, 0x1E, 0x2C};
        for (int r = 0; r < 3; ++r)
            for (int i = 0; rows[r][i]; ++i) {
                int sc = SDL_SCANCODE_A + (rows[r][i] - 'A');
                m.vk[sc] = static_cast<uint8_t>(rows[r][i]);
                m.scan[sc] = static_cast<uint8_t>(rowStart[r] + i);
            }
        for (int i = 0; i < 10; ++i) {  // SDL orders 1..9 then 0, as the keyboard does
            m.vk[SDL_SCANCODE_1 + i] = static_cast<uint8_t>(i == 9 ? '0' : '1' + i);
            m.scan[SDL_SCANCODE_1 + i] = static_cast<uint8_t>(0x02 + i);
        }
        for (int i = 0; i < 12; ++i) {
            m.vk[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(112 + i);
            m.scan[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(i < 10 ? 0x3B + i : 0x57 + (i - 10));
        }
        for (const PlatKeyRow& row : kKeyRows) {
            m.vk[row.scancode] = row.vk;
            m.scan[row.scancode] = row.scan;
        }
        return m;
    }();
    return map;
}

bool Held(int vk) { return PlatGetKeyState(vk) != 0; }

void OnKey(const SDL_KeyboardEvent& e, bool down) {
    int sc = e.keysym.scancode;
    if (sc < 0 || sc >= SDL_NUM_SCANCODES) return;
    int vk = KeyMap().vk[sc], scan = KeyMap().scan[sc];
    if (scan) PlatInputSetScanCode(scan, down);
    if (!vk) return;
    PlatInputSetKey(vk, down);
    // The side-neutral codes follow either side.
    PlatInputSetKey(16, Held(160) || Held(161));
    PlatInputSetKey(17, Held(162) || Held(163));
    PlatInputSetKey(18, Held(164) || Held(165));
    // lParam as the window system packs it: repeat count, scan code,
    // extended flag, previous state, transition.
    intptr_t lParam = 1 | (scan & 0x7F) << 16 | (scan & 0x80 ? 1 << 24 : 0);
    if (e.repeat) lParam |= 1 << 30;
    if (!down) lParam |= static_cast<intptr_t>(3) << 30;
    // Messages name Shift, Ctrl and Alt without their side, as the window system does.
    int messageVk = vk >= 160 && vk <= 165 ? 16 + (vk - 160) / 2 : vk;
    PlatWindow main = PlatMainWindow();
    if (main) PlatPostMessage(main, down ? WM_KEYDOWN : WM_KEYUP, static_cast<uintptr_t>(messageVk), lParam);
}

// --- Display geometry --------------------------------------------------------

int FloorDiv(int64_t a, int64_t b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// Window coordinates to frame coordinates (undoing the scaling). Points
// outside the frame keep their out-of-range values.
void WindowToFrame(int wx, int wy, int* fx, int* fy) {
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(sdl.window, &winW, &winH);
    SdlPresentOutputSize(&outW, &outH);
    const SDL_Rect dest = SdlPresentDest();
    int64_t px = static_cast<int64_t>(wx) * outW / (winW > 0 ? winW : 1);
    int64_t py = static_cast<int64_t>(wy) * outH / (winH > 0 ? winH : 1);
    *fx = FloorDiv((px - dest.x) * kPlatFrameWidth, dest.w);
    *fy = FloorDiv((py - dest.y) * kPlatFrameHeight, dest.h);
}

void OnMouse(int wx, int wy, int button, bool down, bool moved) {
    PlatMouse m;
    PlatGetMouse(&m);
    if (moved) WindowToFrame(wx, wy, &m.x, &m.y);
    if (button == SDL_BUTTON_LEFT) m.left = down;
    if (button == SDL_BUTTON_RIGHT) m.right = down;
    PlatInputSetMouse(m.x, m.y, m.left, m.right);
    PlatWindow main = PlatMainWindow();
    if (!main) return;
    intptr_t lParam = (m.x & 0xFFFF) | static_cast<intptr_t>(m.y & 0xFFFF) << 16;
    uintptr_t wParam = (m.left ? 1 : 0) | (m.right ? 2 : 0);
    uint32_t msg = WM_MOUSEMOVE;
    if (button == SDL_BUTTON_LEFT) msg = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    if (button == SDL_BUTTON_RIGHT) msg = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    if (moved || msg != WM_MOUSEMOVE) PlatPostMessage(main, msg, wParam, lParam);
}

// --- Hooks -------------------------------------------------------------------

uint64_t MonotonicMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

uint32_t Ticks() { return static_cast<uint32_t>(MonotonicMs()); }

// One sleep to the absolute moment the tick counter reaches t0 + ms: the
// frame starts on time without waking up on the way to poll the clock.
void WaitSince(uint32_t t0, uint32_t ms) {
    const uint64_t now = MonotonicMs();
    const uint32_t elapsed = static_cast<uint32_t>(now) - t0;
    if (elapsed >= ms) return;
    const uint64_t deadline = now + (ms - elapsed);
    const timespec at{static_cast<time_t>(deadline / 1000), static_cast<long>(deadline % 1000 * 1000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

void Sleep(uint32_t ms) { SDL_Delay(ms); }

void Pump() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    // A replayed timeline is the only keyboard and mouse: the real ones, and
    // a focus change (which lets go of every key), would play another game.
    const bool ownInput = !PlatReplayTimelineArmed();
    // One pump, then the queue drained: SDL_PollEvent would ask the window
    // system again for each event taken. The window system is asked at most
    // once a millisecond (a message handled between two frames pumps again
    // at once, and what arrives in between waits for the next frame anyway);
    // what is already in SDL's queue is taken every time.
    const uint64_t now = MonotonicMs();
    if (now != sdl.lastPumpMs) {
        sdl.lastPumpMs = now;
        SDL_PumpEvents();
    }
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (e.type) {
        case SDL_QUIT:  // also the window's close button (it is the last window)
            if (PlatMainWindow()) PlatPostMessage(PlatMainWindow(), WM_CLOSE, 0, 0);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (ownInput) OnKey(e.key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (ownInput) OnMouse(e.motion.x, e.motion.y, 0, false, true);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ownInput) OnMouse(e.button.x, e.button.y, e.button.button, e.type == SDL_MOUSEBUTTONDOWN, true);
            break;
        case SDL_WINDOWEVENT:
            // Keys released while another window had the focus never report.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && ownInput) PlatInputClearKeys();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
                SdlPresentInvalidate();
            break;
        default:
            break;
        }
    }
}

void IdleWait(uint32_t maxMs) {
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(maxMs ? maxMs : 1));
    } else {
        SDL_Delay(maxMs ? maxMs : 1);
    }
}

void ReadShiftAtStart() {
    // The modifier state is known once the new window has the keyboard
    // focus; give the window system a moment (at most 100 ms) to hand it over.
    for (int i = 0; i < 10 && SDL_GetKeyboardFocus() != sdl.window; ++i) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    sdl.shiftAtStart = (SDL_GetModState() & KMOD_SHIFT) ? 1 : 0;
}

int MainWindowOpen(const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK) != 0) {
        std::fprintf(stderr, "platform: SDL video: %s\n", SDL_GetError());
        return 0;
    }
    // A borderless pop-up until the display chooses its style.
    sdl.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kPlatFrameWidth, kPlatFrameHeight,
                                  SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!sdl.window) {
        std::fprintf(stderr, "platform: SDL window: %s\n", SDL_GetError());
        return 0;
    }
    sdl.joystickCount = 0;
    for (int i = 0; i < SDL_NumJoysticks() && sdl.joystickCount < 4; ++i)
        if (SDL_Joystick* j = SDL_JoystickOpen(i)) sdl.joysticks[sdl.joystickCount++] = j;
    // The game reads its joysticks when it wants them (JoystickRead updates
    // them then) and takes no joystick events: without this each event pump
    // would update every joystick and poll for new devices.
    SDL_JoystickEventState(SDL_IGNORE);
    if (sdl.shiftAtStart < 0) ReadShiftAtStart();
    return 1;
}

void DisplayClose() { SdlPresentClose(); }

void MainWindowClose() {
    DisplayClose();
    for (int i = 0; i < sdl.joystickCount; ++i) SDL_JoystickClose(sdl.joysticks[i]);
    sdl.joystickCount = 0;
    if (sdl.window) SDL_DestroyWindow(sdl.window);
    sdl.window = nullptr;
}

void SetWindowedStyle(int windowed) {
    if (!sdl.window) return;
    if (windowed) {
        SDL_SetWindowFullscreen(sdl.window, 0);
        SDL_SetWindowBordered(sdl.window, SDL_TRUE);
        SDL_SetWindowSize(sdl.window, kPlatFrameWidth, kPlatFrameHeight);
        // The frame's top-left corner at the desktop's.
        int top = 0, left = 0;
        SDL_GetWindowBordersSize(sdl.window, &top, &left, nullptr, nullptr);
        SDL_SetWindowPosition(sdl.window, left, top);
    } else if (!(SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
        // Without a window manager nobody acts on the full-screen request:
        // the window itself covers the display at its desktop mode first.
        const int display = SDL_GetWindowDisplayIndex(sdl.window);
        SDL_Rect bounds{};
        SDL_DisplayMode mode{};
        SDL_SetWindowBordered(sdl.window, SDL_FALSE);
        if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0 &&
            SDL_GetDesktopDisplayMode(display, &mode) == 0) {
            SDL_SetWindowPosition(sdl.window, bounds.x, bounds.y);
            SDL_SetWindowSize(sdl.window, mode.w, mode.h);
        }
        SDL_SetWindowFullscreen(sdl.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SdlPresentInvalidate();
}

int DisplayOpen(int fullScreen) {
    if (!sdl.window) return 0;
    SetWindowedStyle(!fullScreen);
    return SdlPresentOpen(sdl.window);
}

int32_t Present(const uint16_t* pixels, int pitchPixels, int, int firstRow, int lastRow) {
    return SdlPresentFrame(pixels, pitchPixels, firstRow, lastRow) ? PLAT_OK : PLAT_ERR_GENERIC;
}

// Frames are converted for any desktop, so the game always sees 16 bits.
int DesktopDepth() { return 16; }

int ShiftHeldAtStart() {
    // Before the window exists the keyboard state is not known: not held.
    return sdl.shiftAtStart > 0 ? 1 : 0;
}

void WarpMouse(int x, int y) {
    if (!sdl.window) return;
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(sdl.window, &winW, &winH);
    SdlPresentOutputSize(&outW, &outH);
    const SDL_Rect dest = SdlPresentDest();
    int px = dest.x + x * dest.w / kPlatFrameWidth;
    int py = dest.y + y * dest.h / kPlatFrameHeight;
    SDL_WarpMouseInWindow(sdl.window, px * winW / (outW > 0 ? outW : 1), py * winH / (outH > 0 ? outH : 1));
}

int JoystickCount() { return sdl.joystickCount; }

int JoystickRead(int n, PlatJoyInfo* info) {
    if (n < 0 || n >= sdl.joystickCount) return 0;
    SDL_Joystick* j = sdl.joysticks[n];
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(j)) return 0;
    // SDL axes run -32768..32767; the game's run 0..65535 with the centre at 32767.
    auto axis = [&](int a) {
        int v = SDL_JoystickNumAxes(j) > a ? SDL_JoystickGetAxis(j, a) + 32767 : 32767;
        return v < 0 ? 0 : v;
    };
    *info = PlatJoyInfo{};
    info->x = axis(0);
    info->y = axis(1);
    info->xMax = info->yMax = 65535;
    int buttons = SDL_JoystickNumButtons(j);
    info->buttonCount = buttons;
    for (int b = 0; b < buttons && b < 32; ++b)
        if (SDL_JoystickGetButton(j, b)) info->buttons |= 1u << b;
    return 1;
}

void ShowCursor(int show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void MessageBox(const char* text, const char* caption, uint32_t flags) {
    Uint32 kind = SDL_MESSAGEBOX_INFORMATION;
    if ((flags & 0xF0) == PLAT_MB_ICONERROR) kind = SDL_MESSAGEBOX_ERROR;
    if ((flags & 0xF0) == PLAT_MB_ICONWARNING) kind = SDL_MESSAGEBOX_WARNING;
    if (SDL_ShowSimpleMessageBox(kind, caption, text, sdl.window) != 0)
        std::fprintf(stderr, "%s: %s\n", caption, text);  // no window system to show it
}

void Reset() {
    PlatSdlAudioReset();
    MainWindowClose();
    sdl = PlatSdlRecord{};
    // SDL itself stays initialised: quitting it unloads the X11 libraries,
    // whose caches would then show up as leaks of unknown origin; the next
    // window simply reuses it.
}

const PlatBackendOps& SdlOps() {
    static const PlatBackendOps ops = [] {
        PlatBackendOps o{};
        o.getTicks = Ticks;
        o.waitSince = WaitSince;
        o.sleep = Sleep;
        o.pumpEvents = Pump;
        o.idleWait = IdleWait;
        o.mainWindowOpen = MainWindowOpen;
        o.mainWindowClose = MainWindowClose;
        o.setWindowedStyle = SetWindowedStyle;
        o.displayOpen = DisplayOpen;
        o.displayClose = DisplayClose;
        o.present = Present;
        o.desktopDepth = DesktopDepth;
        o.shiftHeldAtStart = ShiftHeldAtStart;
        o.warpMouse = WarpMouse;
        o.joystickCount = JoystickCount;
        o.joystickRead = JoystickRead;
        o.showCursor = ShowCursor;
        o.messageBox = MessageBox;
        PlatSdlAudioHooks(&o);
        o.reset = Reset;
        return o;
    }();
    return ops;
}

}  // namespace

void PlatRegisterSdlBackend() { PlatSetSdlOps(&SdlOps()); }

int PlatSdl::ReadBack(uint32_t* out, int maxPixels, int* width, int* height) {
    return SdlPresentReadBack(out, maxPixels, width, height);
}
