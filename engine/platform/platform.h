// The platform layer: everything the engine needs from the operating system,
// behind one header. Two back ends implement it: an SDL2 one (a real window,
// keyboard, mouse, joystick, sound) and a headless one (virtual clock, recorded
// frames, scripted input, recorded message boxes) used by tests and replays.
//
// The game code never asks which back end runs. The back end is chosen once,
// before anything else is called, with PlatSelectBackend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// ---------------------------------------------------------------------------
// Back end selection
// ---------------------------------------------------------------------------

enum class PlatBackend { Sdl, Headless };

// Chooses the back end. Must be called before any other Plat function.
// The game binary calls it from main (the environment variable SQ2_HEADLESS=1
// selects the headless one); unit tests select Headless in their main.
void PlatSelectBackend(PlatBackend backend);
PlatBackend PlatGetBackend();

// Installs the SDL back end. It lives in the library platform_sdl, which only
// the game binary and the SDL tests link, so they call this before selecting
// Sdl. Selecting Sdl without it prints a diagnostic, and then no main window,
// display or sound can open (each returns 0): the start-up ends cleanly.
void PlatRegisterSdlBackend();

// Returns every piece of layer state (windows, queue, timers, surfaces, sound
// channels, music, input, settings store, headless recorders) to the start.
// Tests call it in SetUp.
void PlatReset();

// ---------------------------------------------------------------------------
// Windows and messages
// ---------------------------------------------------------------------------

using PlatWindow = uint32_t;  // 0 = no window

// Message numbers. The values are the layer's own; the names keep the
// meaning the game's window procedures expect.
enum : uint32_t {
    WM_NULL = 0x0000,
    WM_DESTROY = 0x0002,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_TIMER = 0x0113,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    MM_MCINOTIFY = 0x03B9,  // music device notification: wParam = PLAT_MCI_NOTIFY_*
    WM_USER = 0x0400,
};

// wParam values of MM_MCINOTIFY.
enum : uint32_t {
    PLAT_MCI_NOTIFY_SUCCESSFUL = 1,
    PLAT_MCI_NOTIFY_SUPERSEDED = 2,
    PLAT_MCI_NOTIFY_ABORTED = 4,
    PLAT_MCI_NOTIFY_FAILURE = 8,
};

struct PlatMsg {
    PlatWindow window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

using PlatWndProc = intptr_t (*)(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Creates the main window (the one with a surface; at most one exists) or a
// hidden message-only window. Returns 0 on failure.
PlatWindow PlatCreateMainWindow(const char* className, const char* title, PlatWndProc proc);
PlatWindow PlatCreateHiddenWindow(const char* className, const char* title, PlatWndProc proc);
// Sends WM_DESTROY to the window's procedure, then forgets the window, its
// timers and its queued messages. Returns 1, or 0 when the window is unknown.
int PlatDestroyWindow(PlatWindow window);
int PlatIsWindow(PlatWindow window);
PlatWindow PlatFindWindow(const char* className, const char* title);
// Makes the main window a captioned 640x480 window (windowed display) or a
// borderless full-screen one.
void PlatSetWindowedStyle(PlatWindow window, int windowed);

// Queue operations. PlatPeekMessage does not remove; it first turns pending
// system events into messages and fires due timers. PlatGetMessage removes the
// first message and returns 0 when it is WM_QUIT (msg still filled). It waits
// when the queue is empty (headless: the virtual clock runs to the next timer
// or end of a CD track; with neither it returns -1 and WM_NULL, as nothing can
// arrive).
// PlatPostQuitMessage makes WM_QUIT (window 0, wParam = exit code) arrive
// once every message posted before it has been taken.
int PlatPeekMessage(PlatMsg* msg);
int PlatGetMessage(PlatMsg* msg);
intptr_t PlatDispatchMessage(const PlatMsg* msg);
int PlatPostMessage(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Calls the window procedure at once and returns its result (0 for an unknown window).
intptr_t PlatSendMessage(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void PlatPostQuitMessage(int exitCode);
// The default procedure: WM_CLOSE destroys the window; everything else gives 0.
intptr_t PlatDefWindowProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Window timers: WM_TIMER (wParam = id) is queued each time the period elapses
// (at most one waits in the queue per timer; periods below 10 ms count as
// 10 ms). Setting a timer again restarts it.
int PlatSetTimer(PlatWindow window, uint32_t id, uint32_t periodMs);
int PlatKillTimer(PlatWindow window, uint32_t id);

// Single instance: takes an advisory lock named after the window class in the
// user's runtime folder. Returns 1 when this process now holds it, 0 when
// another process does.
// Held until released or until the process ends. The headless back end keeps
// the lock file in the working directory (each test has its own data folder)
// unless PlatHeadless::SetInstanceLockFolder says otherwise.
int PlatAcquireInstanceLock(const char* className);
void PlatReleaseInstanceLock();
// The lock file's path for a class ("<folder>/<class>.lock", characters other
// than letters, digits, '-' and '.' as '_'). Returns 1, or 0 when out is too small.
int PlatInstanceLockPath(const char* className, char* out, size_t outSize);

// Message boxes. flags: PLAT_MB_* (icon kind). Returns when dismissed.
enum : uint32_t { PLAT_MB_OK = 0, PLAT_MB_ICONERROR = 0x10, PLAT_MB_ICONWARNING = 0x30, PLAT_MB_ICONINFORMATION = 0x40 };
void PlatMessageBox(const char* text, const char* caption, uint32_t flags);

// Cursor visibility, input method editor and process priority. The last two
// are kept as state only (nothing to do on this system).
void PlatShowCursor(int show);
void PlatEnableIme(int enable);
enum class PlatPriority { Normal, High };
void PlatSetProcessPriority(PlatPriority priority);
PlatPriority PlatGetProcessPriority();

// ---------------------------------------------------------------------------
// Clock
// ---------------------------------------------------------------------------

// Milliseconds from a monotonic clock; wraps at 2^32.
uint32_t PlatGetTicks();
// Waits until (PlatGetTicks() - t0) >= ms, unsigned. The SDL back end sleeps
// once, to the absolute moment the tick counter reaches the deadline; the
// headless back end moves its virtual clock forward to the deadline. Returns at once when the
// time has already passed.
void PlatWaitSince(uint32_t t0, uint32_t ms);
// Sleeps about ms milliseconds (headless: advances the virtual clock).
void PlatSleep(uint32_t ms);

// ---------------------------------------------------------------------------
// Display
// ---------------------------------------------------------------------------

// Result codes of surface operations (0 = success).
enum : int32_t {
    PLAT_OK = 0,
    PLAT_ERR_GENERIC = -1,
    PLAT_ERR_SURFACELOST = -2,
    PLAT_ERR_WASSTILLDRAWING = -3,
    PLAT_ERR_NOTFOUND = -4,
    PLAT_ERR_BUSY = -5,
};

using PlatSurface = uint32_t;  // 0 = none

struct PlatSurfaceDesc {
    void* pixels;        // valid between lock and unlock
    int32_t pitchBytes;  // bytes per row
    int32_t width;
    int32_t height;
    uint32_t redMask, greenMask, blueMask;  // channel masks of the 16-bit format
};

// Opens the display for the main window: full screen (a desktop-sized
// borderless window, the 640x480 frame scaled with its aspect kept) or a
// 640x480 window. Returns 1 or 0.
int PlatDisplayOpen(PlatWindow window, int fullScreen);
void PlatDisplayClose();
// The desktop's bits per pixel as the game should see it (16 on the SDL back
// end, which converts frames for any desktop; settable on the headless one).
int PlatGetDesktopDepth();

// The primary and back surfaces exist while the display is open; offscreen
// surfaces are plain 16-bit buffers in memory, cleared at creation.
PlatSurface PlatGetPrimarySurface();
PlatSurface PlatGetBackSurface();
PlatSurface PlatCreateSurface(int width, int height);
void PlatReleaseSurface(PlatSurface surface);
// A lock counts the whole surface as written; PlatSurfaceLockRows counts only
// rows first..last (none when last < first), and its holder marks any other
// row it writes with PlatSurfaceMarkRows before it unlocks. The present shows
// again only the rows written since the last one.
int32_t PlatSurfaceLock(PlatSurface surface, PlatSurfaceDesc* desc);
int32_t PlatSurfaceLockRows(PlatSurface surface, PlatSurfaceDesc* desc, int first, int last);
void PlatSurfaceMarkRows(PlatSurface surface, int first, int last);
int32_t PlatSurfaceUnlock(PlatSurface surface);
int32_t PlatSurfaceRestore(PlatSurface surface);
// Changes whenever the surface may have been written: at each lock (a lock
// for reading too), fill and restore, and for a new surface in a released
// one's place. 0 for no surface.
uint64_t PlatSurfaceWriteStamp(PlatSurface surface);
// Describes the surface (size, masks) without locking it.
int32_t PlatSurfaceGetDesc(PlatSurface surface, PlatSurfaceDesc* desc);
// Fills a rectangle (already clipped by the caller) with a 16-bit colour.
int32_t PlatSurfaceFill(PlatSurface surface, int x, int y, int width, int height, uint16_t color);
int32_t PlatSurfaceSetColorKey(PlatSurface surface, uint16_t color);
// Shows the back surface: the full-screen flip or the windowed copy.
int32_t PlatPresent(int fullScreen);

// ---------------------------------------------------------------------------
// Keyboard, mouse, joystick
// ---------------------------------------------------------------------------

// Asynchronous key state by the key codes the input module uses (the
// virtual-key numbering: 13 Enter, 16 Shift, 17 Ctrl, 27 Escape, 32 Space,
// 33-40 paging and arrows, 48-57 digits, 65-90 letters, 96-105 keypad digits,
// 107 keypad +, 109 keypad -, 112-123 F1-F12). Bit 15 set while held.
// Keypad keys report their digit code whatever the NumLock state.
int16_t PlatGetKeyState(int vk);
// Keyboard scan-code state (256 entries, PC set-1 codes, 0x80 bit for the
// extended keys: 0xC8 Up, 0xD0 Down, 0xCB Left, 0xCD Right). Bit 7 of each
// byte set while held.
void PlatGetScanCodeState(uint8_t state[256]);
// Whether SHIFT was held when the program started.
int PlatShiftHeldAtStart();
// Whether the environment asks for a window instead of full screen
// (SQ2_WINDOWED=1). Unlike SHIFT at start it asks for nothing else. While a
// timeline is armed it answers 0: the replay plays the display of the
// timeline's start (full screen unless its "windowed" line holds SHIFT),
// whose frames it counts, and the option only makes the back end show that
// display in a window.
int PlatWindowedRequested();

// Mouse in client coordinates of the main window (640x480 frame space).
struct PlatMouse {
    int32_t x, y;
    int32_t left, right;  // 1 while held
};
void PlatGetMouse(PlatMouse* mouse);
// Moves the pointer (frame coordinates).
void PlatWarpMouse(int x, int y);

struct PlatJoyInfo {
    int32_t x, y;          // axis positions 0-65535, centre 32767
    uint32_t buttons;      // bit n = button n+1 held
    int32_t xMin, xMax, yMin, yMax;
    int32_t buttonCount;
};
int PlatJoystickCount();
// Fills the state of joystick n; returns 1, or 0 when it is absent.
int PlatJoystickRead(int n, PlatJoyInfo* info);

// ---------------------------------------------------------------------------
// Sound channels
// ---------------------------------------------------------------------------

struct PlatWaveFormat {
    uint16_t formatTag;  // 1 = PCM
    uint16_t channels;
    uint32_t samplesPerSec;
    uint32_t avgBytesPerSec;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
};

using PlatSound = uint32_t;  // 0 = none

int PlatSoundOpen();  // 1 or 0
void PlatSoundClose();
// Makes a static sound buffer holding a copy of the samples. 0 on failure.
PlatSound PlatSoundCreate(const PlatWaveFormat* format, const void* data, uint32_t bytes);
void PlatSoundRelease(PlatSound sound);
int PlatSoundPlay(PlatSound sound, int loop);
int PlatSoundStop(PlatSound sound);
int PlatSoundSetPosition(PlatSound sound, uint32_t bytePosition);
// Volume in hundredths of a decibel, -10000 (silent) to 0 (full).
int PlatSoundSetVolume(PlatSound sound, int32_t hundredthsDb);
int32_t PlatSoundGetVolume(PlatSound sound);
// Pan in hundredths of a decibel, -10000 (left only) to 10000 (right only).
int PlatSoundSetPan(PlatSound sound, int32_t pan);
int32_t PlatSoundGetPan(PlatSound sound);
// 1 while playing (looping or not), else 0. A buffer played once stops at its
// end (headless: when the virtual clock has passed its length) and its
// position returns to 0.
int PlatSoundIsPlaying(PlatSound sound);
// The play position in bytes as last set (0 after a buffer played to its end).
uint32_t PlatSoundGetPosition(PlatSound sound);
int PlatSoundIsLooping(PlatSound sound);

// ---------------------------------------------------------------------------
// Music: the "CD" player over track files in the data folder
// ---------------------------------------------------------------------------

// Track n (1-based) is CD/track%02d with extension .ogg, .flac or .wav.
// Returns the number of the highest track present (0 when none).
int PlatCdTrackCount();
// Length of track n in milliseconds (0 when absent: no file, or a file whose
// header gives no length).
uint32_t PlatCdTrackLengthMs(int track);
// Plays tracks from..to (inclusive); when the last one ends, MM_MCINOTIFY
// with PLAT_MCI_NOTIFY_SUCCESSFUL is posted to notifyWindow (none when it is
// 0; the end is seen by the next peek or get, or PlatCdIsPlaying). A track
// whose file is missing, empty or cannot be decoded is absent: silence that
// ends at once (a damaged file is said once on standard error). Returns 1,
// or 0 for a range outside 1..99. Stopping, or playing again, posts nothing.
int PlatCdPlay(int fromTrack, int toTrack, PlatWindow notifyWindow);
void PlatCdStop();
int PlatCdIsPlaying();
// Music volume 0-0xFFFF (the auxiliary volume word).
void PlatCdSetVolume(uint32_t volume);
uint32_t PlatCdGetVolume();

// ---------------------------------------------------------------------------
// Diagnostics
// ---------------------------------------------------------------------------

// Writes the text and a line end on standard error the first time this exact
// text is given in the run, so that a damaged file asked for every frame is
// reported once. Returns 1 when written, 0 when it was said before (or when
// kPlatMaxDiagnostics different lines were already said; the first line over
// the capacity says so; or when the data folder is gone: its one line,
// PlatDataFolderGone, says what every read then fails for). PlatReset forgets
// what was said.
constexpr int kPlatMaxDiagnostics = 4096;
int PlatDiagnoseOnce(const char* line);
// Different lines written so far by PlatDiagnoseOnce.
int PlatDiagnosticCount();

// The debugger output, where the game's trace lines go (DebugPrint). They
// reach standard error only when the environment variable SQ2_TRACE is set
// to anything but "" or "0" (read at the first trace, and again after
// PlatReset); otherwise they are dropped. A run of lines that follow one
// another and are identical, or differ only in numbers that count up by one
// from line to line, is written as one line: every number that changed shown
// as first..last, and the count after it, " (x2560)". So a line is held back
// until a line that does not continue its run comes, PlatDiagnoseOnce
// writes, PlatTraceFlush or PlatReset is called, or the program exits. Text
// without a line end is held until the rest of its line comes.
void PlatTraceWrite(const char* text);
// Writes what is held back (the line and its count, then an unfinished line).
void PlatTraceFlush();
// Turns the trace on or off until the next PlatReset, whatever SQ2_TRACE says
// (tests). PlatTraceEnabled tells whether trace lines are written.
void PlatTraceEnable(bool on);
bool PlatTraceEnabled();

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

// Maps a game path ("WAV\090.wav", "dat\font00.dat") to a path under the
// data folder (the working directory): '\' becomes '/', and each component
// is matched case-insensitively against what exists. Refuses absolute paths
// and ".." components. Returns 1 and writes the path (even when the file
// does not exist yet: unmatched components keep their case), or 0.
// Folder listings are kept between calls: a name a listing lacks reads its
// folder again, so files made since are found. Once the data folder is gone
// (PlatDataFolderGone), every path is refused.
int PlatResolvePath(const char* gamePath, char* out, size_t outSize);
// 1 once PlatResolvePath found the data folder gone: removed while the game
// runs, or on a disk or share that is no longer there. The first lookup that
// finds it says so once on standard error, naming the folder; nothing can be
// read or written there any more, and the game ends. Another working
// directory (a test's) starts afresh.
int PlatDataFolderGone();
// Drops the kept folder listings. The game calls it after writing a file in
// the data folder.
void PlatDataFolderChanged();

// ---------------------------------------------------------------------------
// Settings store (the registry's DWORD values)
// ---------------------------------------------------------------------------

// The SDL back end keeps them in the user's settings file
// ($XDG_CONFIG_HOME, default ~/.config, then KDW/SQ2/settings.ini); the
// headless back end, and a timeline replayed in a window, in memory (empty
// at the start: every value at its default), unless
// PlatHeadless::UseSettingsFile names a file.

// Reads a DWORD value of a key. Returns 1 and fills value, or 0 when absent.
int PlatSettingsRead(const char* key, const char* name, uint32_t* value);
// Writes a value; the store is rewritten whole (temporary file, rename).
// Returns 1, or 0 when it cannot be written.
int PlatSettingsWrite(const char* key, const char* name, uint32_t value);

// ---------------------------------------------------------------------------
// Headless back end controls (no effect on the SDL back end)
// ---------------------------------------------------------------------------

namespace PlatHeadless {

// Virtual clock.
void SetTime(uint32_t ms);
void AdvanceTime(uint32_t ms);

// Pixel layout of the back buffer: 565 or 555. Takes effect at the next
// PlatDisplayOpen.
void SetPixelLayout(int layout);
void SetDesktopDepth(int bits);
// Makes the next n calls of the given surface operation fail with code.
enum class Op { Lock, Unlock, Present, Restore, DisplayOpen };
void FailNext(Op op, int n, int32_t code);

// Frames presented so far, and a copy of the last one (640x480 16-bit).
int PresentCount();
const uint16_t* LastFrame();

// Input.
void SetKey(int vk, int down);
void SetScanCode(int code, int down);
void SetMouse(int x, int y, int left, int right);
void SetShiftAtStart(int held);
// Queues a close request, as the window system would.
void RequestClose();

// Message boxes shown so far.
int MessageBoxCount();
const char* MessageBoxText(int i);
const char* MessageBoxCaption(int i);

// Sound channel inspection by buffer handle.
int SoundCount();  // live buffers

// The settings store lives in memory unless a file is named here: path =
// that file, "" = the file the SDL back end uses ($XDG_CONFIG_HOME, default
// ~/.config, then KDW/SQ2/settings.ini), nullptr = memory again (emptied).
void UseSettingsFile(const char* path);

// The folder of the single-instance lock file (nullptr: the runtime folder
// as on the SDL back end, $XDG_RUNTIME_DIR else /tmp).
void SetInstanceLockFolder(const char* folder);

// What the game asked of the window system.
int CursorVisible();      // after PlatShowCursor (1 at start)
int ImeEnabled();         // after PlatEnableIme (1 at start)
int WindowedStyle();      // last PlatSetWindowedStyle (0 at start)
int DisplayFullScreen();  // -1 while the display is closed, else the open's flag
// The CD track now playing (0 when none).
int CdTrack();

}  // namespace PlatHeadless

// ---------------------------------------------------------------------------
// SDL back end test hook (defined in platform_sdl only)
// ---------------------------------------------------------------------------

namespace PlatSdl {

// Draws the last presented frame again (without showing it) and reads the
// window's pixels back as 0xAARRGGBB. Fills width and height with the output
// size; returns 1, or 0 without a display or when out holds fewer than
// width x height pixels.
int ReadBack(uint32_t* out, int maxPixels, int* width, int* height);

}  // namespace PlatSdl

// ===========================================================================
// Replay: an input timeline played through the layer, and PNG frame shots
// (engine/platform/plat_replay.cpp, plat_png.cpp). The timeline format is
// described in the README ("Replaying an input timeline"); tools/
// timeline_writer writes it.
//
// The replay counts the frames the game presents (each successful
// PlatPresent is one frame, the start-up clear included). Everything a
// timeline line "frame N ..." asks for happens right after the Nth present,
// in the order of the file, so the next frame the game composes sees it:
// keys and mouse go through the normal input path (key state, scan codes and
// the messages a keyboard or mouse would post), a shot writes the frame just
// presented, "end" requests the close the window system would send. Lines of
// frame 0 take effect when the timeline is loaded. The game never learns that
// a replay runs; with the headless back end the virtual clock makes the run
// deterministic and faster than real time.
//
// On the SDL back end a timeline plays the same game in a window: from the
// moment it is armed the game reads the virtual clock as headless, each wait
// paced to real time (sounds played once and CD tracks end by that clock;
// no audio device is a silent one), the timeline is the only keyboard and
// mouse (and says whether SHIFT is held at start, so the display of the
// start is its own: the window option shows it in a window), and the
// settings stay in memory as headless: the player's settings file is
// neither read nor written. Its state dumps and shots are those of the
// headless play.
// ===========================================================================

// Capacities of a timeline.
constexpr size_t kPlatReplayMaxFileBytes = 16u << 20;
constexpr int kPlatReplayMaxEvents = 1 << 20;
constexpr int kPlatReplayMaxLine = 255;  // characters, without the line end

// Parses a timeline and arms the replay (frame counter back to 0, frame-0
// lines applied at once). Returns 1, or 0 with a diagnostic naming the line
// in error (when error is not null): the replay then stays off.
int PlatReplayLoadText(const char* text, size_t size, char* error, size_t errorSize);
int PlatReplayLoadFile(const char* path, char* error, size_t errorSize);
// The folder where shots are written as frame_NNNNNN.png (made when
// missing). nullptr or "" turns shots off; shot lines are then skipped.
void PlatReplaySetFrameFolder(const char* folder);
// Requests the close after n presented frames (0: no limit). Works with or
// without a timeline.
void PlatReplaySetFrameLimit(int frames);
// Reads SQ2_TIMELINE (timeline file), SQ2_FRAMES (shot folder),
// SQ2_FRAME_LIMIT (frames), SQ2_SEED (overrides the timeline's seed) and
// SQ2_FRAME_TIMES (frame-times file, below).
// Returns 1 when they are absent or valid, else 0 after one diagnostic line
// on standard error.
int PlatReplayStartFromEnvironment();
// The seed the run should give GameSrand: from SQ2_SEED, else the timeline's
// "seed" line. Returns 1 and fills seed, or 0 when none was given.
int PlatReplaySeed(uint32_t* seed);
// Frames presented since the replay was armed; shots written so far (a shot
// that cannot be written prints a diagnostic and does not count).
int PlatReplayFrame();
int PlatReplayShotCount();
// 1 while a timeline or a frame limit is armed.
int PlatReplayActive();
// Forgets the timeline, folder, limit, seed, shot and seed hooks and the
// pacing, and closes the frame-times file.
void PlatReplayReset();
// For tests: 0 lets a replay in a window play as fast as it can instead of
// waiting out each frame's time on the real clock (1, the default). The
// game reads the virtual clock either way, so it plays the same game.
void PlatReplaySetPacing(int paced);
// A function the program may install to be called at every shot line, right
// after the frame was written (or skipped, without a shot folder), with the
// frame number and the shot folder ("" when none). The game binary writes its
// state dump there (app/state_dump.h); a test may read the window
// back. nullptr removes it.
using PlatReplayShotHook = void (*)(int frame, const char* folder);
void PlatReplaySetShotHook(PlatReplayShotHook hook);
// The function that seeds the program's random generator; a line "frame N
// seed S" calls it with S right after frame N (a timeline's later part then
// draws the same numbers whatever its earlier part drew). Without one the
// line does nothing. nullptr removes it.
using PlatReplaySeedHook = void (*)(uint32_t seed);
void PlatReplaySetSeedHook(PlatReplaySeedHook hook);
// Frame times: with a file named here (or by SQ2_FRAME_TIMES), every
// presented frame adds the line "<frame> <cpu_us> <mode> <step>" after the
// header "sq2-frame-times 1" and a comment line. cpu_us is the CPU time of
// the main thread, in microseconds, from the end of the replay's work after
// the frame before (from the thread's start for frame 1) to this present:
// the game's own work for the frame with its present, and with the frame
// wait, which costs nothing headless. Shots, state dumps and the timeline's
// input are not counted. Mode and step come from the label hook as they
// stand when the frame is presented (-1 -1 without one). Frames are counted
// from the opening of the file, timeline or not. Returns 1, or 0 when the
// file cannot be created; nullptr or "" stops the recording.
int PlatReplaySetFrameTimesFile(const char* path);
using PlatReplayFrameLabelHook = void (*)(int* mode, int* step);
void PlatReplaySetFrameLabelHook(PlatReplayFrameLabelHook hook);
// A line "frame N clock T" sets the virtual clock to T milliseconds right
// after frame N, so that what seeds from the clock later on (random
// encounters, the battle's turns) does not depend on how long the
// timeline's earlier part ran. The clock only goes forward: the reader
// refuses a clock line whose time is not later than the one before it, and a
// time the run has already passed is left alone with a diagnostic. In a
// window the jump is not waited for.

// PNG files, written and read through libpng (plat_png.cpp). Pictures are at
// most kPlatPngMaxSide pixels each way.
constexpr int kPlatPngMaxSide = 4096;
// Encodes a 16-bit frame (pitch in pixels, layout 565 or 555) as an 8-bit
// RGB PNG, compressed with fixed settings so that the bytes depend only on
// the pixels. Empty when the size is not 1..kPlatPngMaxSide each way or the
// pitch is below the width.
std::vector<uint8_t> PlatPngEncode16(const uint16_t* pixels, int width, int height, int pitchPixels, int layout);
// Writes that PNG to a host path. Returns 1, or 0 on a bad size or a write failure.
int PlatPngWrite16(const char* path, const uint16_t* pixels, int width, int height, int pitchPixels, int layout);
// Reads a PNG of any kind as 8-bit RGB rows, top to bottom (an alpha channel
// is laid over black). Never reads outside the bytes; on failure the size is
// 0 and rgb is empty.
enum class PlatPngDecodeResult {
    Ok,
    Signature,  // shorter than the signature, or not a PNG
    Size,       // wider or higher than kPlatPngMaxSide
    Damaged,    // cut short, a chunk's CRC wrong, bad image data or header
};
PlatPngDecodeResult PlatPngDecodeRgb(const uint8_t* bytes, size_t size, int* width, int* height,
                                     std::vector<uint8_t>* rgb);
// ===========================================================================
// End of the replay block.
// ===========================================================================
