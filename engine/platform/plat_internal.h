// Inside the platform layer: the back-end hook table and the shared state
// that both back ends reach (key table, mouse, the queue's post function).
// Nothing outside engine/platform/ includes this file.
#pragma once

#include <cstdint>

#include "engine/platform/platform.h"

// What differs between the back ends. The common code keeps every piece of
// state that both need (windows, queue, timers, surfaces, sound buffer state,
// CD player state, key table) and calls these hooks for the rest. A hook
// left null means "nothing to do" (or, for queries, the common answer).
struct PlatBackendOps {
    // Clock.
    uint32_t (*getTicks)();
    void (*waitSince)(uint32_t t0, uint32_t ms);
    void (*sleep)(uint32_t ms);
    // Turns pending system events into posted messages and key state.
    void (*pumpEvents)();
    // Blocks briefly when GetMessage finds nothing to do (SDL: waits for an
    // event; headless: null, GetMessage then moves the virtual clock).
    void (*idleWait)(uint32_t maxMs);

    // The main window and its display.
    int (*mainWindowOpen)(const char* title);
    void (*mainWindowClose)();
    void (*setWindowedStyle)(int windowed);
    int (*displayOpen)(int fullScreen);
    void (*displayClose)();
    // Shows a 640x480 frame of 16-bit pixels (pitch in pixels). Only rows
    // firstRow..lastRow (none when lastRow < firstRow) were written since the
    // last frame that was shown without an error; the others are that frame's.
    int32_t (*present)(const uint16_t* pixels, int pitchPixels, int fullScreen, int firstRow, int lastRow);
    int (*desktopDepth)();

    // Input that only the system knows.
    int (*shiftHeldAtStart)();
    void (*warpMouse)(int x, int y);
    int (*joystickCount)();
    int (*joystickRead)(int n, PlatJoyInfo* info);
    void (*showCursor)(int show);
    void (*messageBox)(const char* text, const char* caption, uint32_t flags);

    // Sound output. The common code validates handles and keeps the state;
    // these only make it audible. Slot = handle - 1.
    int (*soundOpen)();
    void (*soundClose)();
    int (*soundCreate)(int slot, const PlatWaveFormat* format, const void* data, uint32_t bytes);
    void (*soundRelease)(int slot);
    int (*soundPlay)(int slot, uint32_t bytePosition, int loop);
    void (*soundStop)(int slot);
    void (*soundSetVolume)(int slot, int32_t hundredthsDb);
    void (*soundSetPan)(int slot, int32_t pan);
    // 1 while the output still plays the slot (null: decided by the clock).
    int (*soundIsPlaying)(int slot);

    // CD music: plays one track file once. cdTrackEnded reports (once) that
    // the track started last has finished.
    int (*cdStart)(const char* path);
    void (*cdStop)();
    int (*cdTrackEnded)();
    void (*cdSetVolume)(uint32_t volume);

    // Returns the back end to its start state.
    void (*reset)();
};

// The clock the game reads. On the headless back end it is the virtual
// clock; a timeline replayed on the SDL back end reads the same virtual
// clock, so that it plays the game the headless play plays, and every wait
// that moves it also waits in real time (the frames keep their pace). What
// ends by the clock on the headless back end (a sound played once, a CD
// track) then ends by it in the window too, and an output that fails (no
// audio device) changes nothing the game sees.
bool PlatVirtualClock();
// Sets the virtual clock forward to ms (a timeline's clock line); in a
// window the jump is not waited for.
void PlatVirtualClockSet(uint32_t ms);
// Starts pacing the virtual clock to real time from now: called when a
// timeline is armed and after PlatReset.
void PlatVirtualClockMark();
// 1 while a timeline is armed (plat_replay.cpp): its lines are the input,
// and its settings stay in memory, on either back end.
bool PlatReplayTimelineArmed();
// Whether a replay in a window waits out each frame on the real clock
// (PlatReplaySetPacing).
bool PlatReplayPacing();
// The environment's window option (SQ2_WINDOWED=1) as it is set: the back
// end then shows a window, whatever display the game asked for.
bool PlatWindowOption();

// Registered by the SDL back end (PlatRegisterSdlBackend).
void PlatSetSdlOps(const PlatBackendOps* ops);
extern const PlatBackendOps kPlatHeadlessOps;
// The hooks of the selected back end.
const PlatBackendOps& PlatOps();
bool PlatIsHeadless();

// Sound buffers that can exist at once (the SDL back end gives each its own
// mixer channel).
constexpr int kPlatMaxSounds = 32;

// Frame size of the main window's surfaces.
constexpr int kPlatFrameWidth = 640;
constexpr int kPlatFrameHeight = 480;

// Shared input state, written by the back end that owns the input.
void PlatInputSetKey(int vk, int down);
void PlatInputSetScanCode(int code, int down);
void PlatInputSetMouse(int x, int y, int left, int right);
void PlatInputClearKeys();
PlatWindow PlatMainWindow();

// Module resets, called in order by PlatReset.
void PlatWindowReset();
void PlatDisplayReset();
void PlatSoundReset();
void PlatCdReset();
void PlatInputReset();
void PlatSettingsReset();
void PlatPathsReset();
void PlatHeadlessReset();
void PlatInstanceLockReset();
// Writes what the trace holds back and reads SQ2_TRACE again at the next trace.
void PlatTraceReset();

// Periodic work of the common code, run by every peek and get: the CD
// player's end of track.
void PlatCdPump();
// Milliseconds until a track that ends by the clock ends (UINT32_MAX: none).
uint32_t PlatCdClockDelay();
// Headless: the recorded message box and failure injection.
void PlatHeadlessRecordMessageBox(const char* text, const char* caption);
// Returns the code to fail with (non-zero) when a failure is injected for op.
int32_t PlatHeadlessTakeFailure(PlatHeadless::Op op);
int PlatHeadlessPixelLayout();
int PlatHeadlessTakeCloseRequest();
// The replay (plat_replay.cpp): called by PlatPresent after each frame shown
// (pitch in pixels, layout 565 or 555).
void PlatReplayAfterPresent(const uint16_t* pixels, int pitchPixels, int layout);
