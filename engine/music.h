// The music window and its back ends.
//
// Background music is owned by a hidden window titled "MUSIC". The rest of
// the game calls MusicPlay, MusicStop and MusicFade; play and stop are sent
// to the window (they run inside the caller), while fade timer ticks and the
// device's end-of-track notifications arrive later through the message loop.
//
// Back ends, chosen once at MusicInit:
//   0  CD audio: the platform's "CD" player over the track files
//      CD/track%02d.(ogg|flac|wav) of the data folder. The game uses this one.
//   1  MIDI sequencer: there is no sequencer device on this system, so this
//      back end's device is never ready and every request is ignored.
//   2  MIDI stream: MIDI files converted by engine/midi into stream buffers
//      for a null output device.
#pragma once

#include <cstdint>

#include "engine/platform/platform.h"

// Messages of the music window.
enum : uint32_t {
    MUSIC_MSG_PLAY = WM_USER,                 // wParam loop flag; lParam track (back end 0) or file name
    MUSIC_MSG_STOP = WM_USER + 1,             // no parameters
    MUSIC_MSG_PAUSE = WM_USER + 2,            // back end 2: wParam 1 pause, 0 resume
    MUSIC_MSG_CHANNEL_VOLUME = WM_USER + 101, // back end 2: wParam MIDI channel whose volume is sent again
};

constexpr int kMusicBackendCd = 0;
constexpr int kMusicBackendSequencer = 1;
constexpr int kMusicBackendStream = 2;

constexpr int kCdMaxTracks = 50;          // a disc with more tracks counts as 50
constexpr int kCdReadAttempts = 10;       // track table reads tried in a row at creation
constexpr int kMusicFileCount = 100;      // MusicFileTable entries (music numbers 0-99)
constexpr int kMusicFileNameSize = 128;
constexpr int kMusicLevelFull = 1000;
constexpr uint32_t kMusicFadeTimer = 0;   // timer id of the fade
constexpr uint32_t kMusicFadeTickDivisor = 50;  // a timed fade ticks every time / 50 ms

// Length of one CD track as minutes, seconds and frames (75 frames a second).
struct CdTrackLength {
    uint8_t minutes;
    uint8_t seconds;
    uint8_t frames;
};

// The disc's track table: count 0-50, lengths of tracks 1..count (index 0 unused).
struct CdTrackTable {
    int count;
    CdTrackLength tracks[kCdMaxTracks + 1];
};

// The one music window record.
struct MusicWindowState {
    PlatWindow window;  // 0 when there is no window
    int backend;        // 0, 1 or 2
    int ready;          // the device was found when the window was created
    int playing;
    int loop;           // from the last play message
    CdTrackTable cdTracks;
    uint32_t deviceId;  // nominal identifier of the open CD device, 0 when closed
    int track;          // current track
    int32_t fullVolume;     // auxiliary volume read at the first successful play, -1 until then
    uint32_t currentVolume; // auxiliary volume last set
    int32_t MusicLevel;     // fade level 0-1000
    int32_t fadeStep;       // signed; 0 when no fade runs
    int paused;             // back end 2
};

// Creates the hidden "MUSIC" window with the procedure of the back end
// (0, 1 or 2), destroying a previous music window first. Returns 1 when the
// window exists, 0 for an unknown back end or when it cannot be created.
int MusicInit(PlatWindow parent, int backend);
// Stops the music, restores the full volume and destroys the window.
void MusicShutdown();

// Plays music number n: back end 0 plays track n; back ends 1 and 2 play
// MusicFileTable[n] if it is set. Returns the play message's result (1 when
// playing started), 0 without a window.
int MusicPlay(int n, int loop);
// Stops the current music if any, then asks the window to play the track
// (1..track count). An out-of-range track leaves the music stopped.
int MusicPlayTrack(int track, int loop);
// The same for the file-based back ends 1 and 2.
int MusicPlayFile(const char* fileName, int loop);
// Sends the stop message if the window exists.
void MusicStop();
// Starts or applies a volume change over ms milliseconds, up (1) to full or
// down (0) to silence. ms 0 applies the end level at the next timer tick.
// Nothing without a window or when the device is not ready.
void MusicFade(uint32_t ms, int up);
// The loop flag of the last play message.
int MusicIsLooping();
// The music window (0 when there is none).
PlatWindow MusicWindow();

// Window procedures of the three back ends.
intptr_t MusicCdWndProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t MusicSeqWndProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t MusicStreamWndProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Reads the track table of the disc; 1 on success. Used at window creation.
int ReadCdTrackTable();
// Stops the CD track, restores the full volume and closes the device.
// 1 on success (also when nothing plays).
int CdStop();

// MusicFileTable: the file name of each music number for back ends 1 and 2.
// Nothing in the game fills it. Out-of-range numbers: getter "" / setter no-op.
void MusicSetFileName(int n, const char* fileName);
const char* MusicGetFileName(int n);

// Read-only view of the music window record (tests, diagnostics).
const MusicWindowState& MusicGetState();
const CdTrackTable& MusicGetCdTrackTable();
int MusicLevel();

// Returns the module to its start state (no window, level 1000, nothing
// playing, MusicFileTable empty). Does not touch the platform.
void MusicReset();
