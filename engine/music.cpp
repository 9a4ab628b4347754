#include "engine/music.h"

#include <cstring>

#include "engine/debug.h"
#include "engine/midi.h"

namespace {

constexpr char kMusicClassName[] = "MUSIC";
constexpr char kMusicWindowTitle[] = "MUSIC";
constexpr uint32_t kCdFramesPerSecond = 75;
constexpr uint32_t kStreamFadeStep = 50;   // level units a tick of the stream back end

struct MusicModule {
    MusicWindowState state;
    char MusicFileTable[kMusicFileCount][kMusicFileNameSize];
};

MusicModule g_music;

void MusicResetWindowState() {
    MusicWindowState& s = g_music.state;
    s = MusicWindowState{};
    s.fullVolume = -1;
    s.MusicLevel = kMusicLevelFull;
}

int ClampLevel(int32_t level) {
    if (level < 0) return 0;
    if (level > kMusicLevelFull) return kMusicLevelFull;
    return level;
}

// --- Back end 0: CD audio ------------------------------------------------------

// One attempt at reading the disc's track table. The track files stand for
// the disc: without any there is no disc in the drive.
int CdReadTrackTableOnce() {
    CdTrackTable& table = g_music.state.cdTracks;
    int count = PlatCdTrackCount();
    if (count <= 0) return 0;
    if (count > kCdMaxTracks) count = kCdMaxTracks;
    table = CdTrackTable{};
    for (int t = 1; t <= count; ++t) {
        // A missing track in the middle has length 0 and plays as silence.
        uint32_t ms = PlatCdTrackLengthMs(t);
        uint32_t minutes = ms / 60000;
        CdTrackLength& len = table.tracks[t];
        len.minutes = uint8_t(minutes > 255 ? 255 : minutes);
        len.seconds = uint8_t(ms / 1000 % 60);
        len.frames = uint8_t(ms % 1000 * kCdFramesPerSecond / 1000);
    }
    table.count = count;
    return 1;
}

void CdApplyVolume(uint32_t volume) {
    g_music.state.currentVolume = volume & 0xFFFF;
    PlatCdSetVolume(g_music.state.currentVolume);
}

intptr_t CdPlayMessage(PlatWindow window, int loop, int track) {
    MusicWindowState& s = g_music.state;
    if (!s.ready || track < 1 || track > s.cdTracks.count) return 0;
    // An absent track (no file, or one empty, cut short or undecodable)
    // would end at once, and a looping one be asked for again at once, for
    // ever: it is ignored like a track past the disc's last.
    if (PlatCdTrackLengthMs(track) == 0) return 0;
    s.loop = loop ? 1 : 0;
    if (s.playing) CdStop();
    if (s.playing) return 0;
    // Every play opens the device anew; CdStop closes it.
    s.deviceId = 1;
    s.track = track;
    // A notification is asked for only when the track must loop.
    if (!PlatCdPlay(track, track, s.loop ? window : 0)) {
        DebugMessage(window, "MUSIC: cannot play track %d", track);
        s.deviceId = 0;
        return 0;
    }
    if (s.fullVolume < 0) {
        s.fullVolume = int32_t(PlatCdGetVolume() & 0xFFFF);
        s.currentVolume = uint32_t(s.fullVolume);
    }
    s.playing = 1;
    return 1;
}

void CdFadeTick(PlatWindow window) {
    MusicWindowState& s = g_music.state;
    s.MusicLevel = ClampLevel(s.MusicLevel + s.fadeStep);
    // Before the first play the full volume is unknown: nothing to scale.
    if (s.fullVolume >= 0) CdApplyVolume(uint32_t(s.fullVolume) * uint32_t(s.MusicLevel) / kMusicLevelFull);
    if (s.MusicLevel == 0 || s.MusicLevel == kMusicLevelFull) {
        s.fadeStep = 0;
        PlatKillTimer(window, kMusicFadeTimer);
    }
}

void CdFade(uint32_t ms, int up) {
    MusicWindowState& s = g_music.state;
    if (s.fadeStep != 0) PlatKillTimer(s.window, kMusicFadeTimer);
    uint32_t ticks = ms / kMusicFadeTickDivisor;
    if (ticks == 0) {
        // The first tick applies the end level at once and ends.
        s.fadeStep = 0;
        s.MusicLevel = up ? kMusicLevelFull : 0;
        PlatSetTimer(s.window, kMusicFadeTimer, 0);
        return;
    }
    int32_t step = int32_t(kMusicLevelFull / ticks);
    if (step < 1) step = 1;
    // A timed fade goes on from the level it finds.
    s.fadeStep = up ? step : -step;
    PlatSetTimer(s.window, kMusicFadeTimer, ticks);
}

// --- Back end 1: MIDI sequencer (no device on this system) -------------------------

int SeqStop() {
    MusicWindowState& s = g_music.state;
    if (!s.playing) return 1;
    s.playing = 0;
    s.deviceId = 0;
    return 1;
}

// --- Back end 2: MIDI stream -------------------------------------------------------

void StreamSendAllVolumes() {
    for (int ch = 0; ch < kMidiChannelCount; ++ch) MidiStreamSendChannelVolume(ch, g_music.state.MusicLevel);
}

void StreamFadeTick(PlatWindow window) {
    MusicWindowState& s = g_music.state;
    s.MusicLevel = ClampLevel(s.MusicLevel + s.fadeStep);
    StreamSendAllVolumes();
    if (s.MusicLevel == 0 || s.MusicLevel == kMusicLevelFull) {
        s.fadeStep = 0;
        PlatKillTimer(window, kMusicFadeTimer);
    }
}

void StreamFade(uint32_t ms, int up) {
    MusicWindowState& s = g_music.state;
    if (s.fadeStep != 0) PlatKillTimer(s.window, kMusicFadeTimer);
    if (ms == 0) {
        s.fadeStep = 0;
        s.MusicLevel = up ? kMusicLevelFull : 0;
        StreamSendAllVolumes();
        return;
    }
    s.fadeStep = up ? int32_t(kStreamFadeStep) : -int32_t(kStreamFadeStep);
    PlatSetTimer(s.window, kMusicFadeTimer, ms / kMusicFadeTickDivisor);
}

intptr_t StreamPlayMessage(int loop, const char* fileName) {
    MusicWindowState& s = g_music.state;
    if (!s.ready || !fileName) return 0;
    // The converter asks MusicIsLooping while priming, so the flag goes first.
    s.loop = loop ? 1 : 0;
    MidiStreamHalt();
    s.playing = 0;
    s.paused = 0;
    if (MidiStreamPrime(fileName) != 0) {
        DebugMessage(s.window, "MUSIC: cannot play %s", fileName);
        return 0;
    }
    MidiStreamRestart();
    s.playing = 1;
    return 1;
}

}  // namespace

// --- Window procedures -----------------------------------------------------------

intptr_t MusicCdWndProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    MusicWindowState& s = g_music.state;
    switch (message) {
    case MUSIC_MSG_PLAY:
        return CdPlayMessage(window, int(wParam != 0), int(lParam));
    case MUSIC_MSG_STOP:
        if (s.ready) CdStop();
        return 0;
    case WM_TIMER:
        if (wParam == kMusicFadeTimer) CdFadeTick(window);
        return 0;
    case MM_MCINOTIFY:
        if (wParam != PLAT_MCI_NOTIFY_SUCCESSFUL || !s.loop || !s.playing) return 0;
        // The track's file may have gone (or been damaged) while it played:
        // then it would end at once and be asked for again at once, for ever.
        // The music stops instead.
        if (PlatCdTrackLengthMs(s.track) == 0) {
            CdStop();
            return 0;
        }
        PlatCdPlay(s.track, s.track, window);
        return 0;
    case WM_DESTROY:
        if (s.ready) CdStop();
        return 0;
    default:
        return PlatDefWindowProc(window, message, wParam, lParam);
    }
}

intptr_t MusicSeqWndProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case MUSIC_MSG_PLAY:
        // There is no sequencer to open here, so the device is never ready
        // and every play request is refused.
        return 0;
    case MUSIC_MSG_STOP:
    case WM_DESTROY:
        SeqStop();
        return 0;
    case WM_TIMER:
    case MM_MCINOTIFY:
        return 0;
    default:
        return PlatDefWindowProc(window, message, wParam, lParam);
    }
}

intptr_t MusicStreamWndProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    MusicWindowState& s = g_music.state;
    switch (message) {
    case MUSIC_MSG_PLAY:
        return StreamPlayMessage(int(wParam != 0), reinterpret_cast<const char*>(lParam));
    case MUSIC_MSG_STOP:
        if (s.ready) MidiStreamHalt();
        s.playing = 0;
        s.paused = 0;
        return 0;
    case MUSIC_MSG_PAUSE:
        if (s.ready && s.playing) {
            MidiStreamPause(int(wParam != 0));
            s.paused = MidiStreamIsPaused();
        }
        return 0;
    case MUSIC_MSG_CHANNEL_VOLUME:
        MidiStreamSendChannelVolume(int(wParam), s.MusicLevel);
        return 0;
    case WM_TIMER:
        if (wParam == kMusicFadeTimer) StreamFadeTick(window);
        return 0;
    case WM_DESTROY:
        if (s.ready) MidiStreamCloseDevice();
        s.playing = 0;
        return 0;
    default:
        return PlatDefWindowProc(window, message, wParam, lParam);
    }
}

// --- Back end 0 helpers named by the interface --------------------------------------

int ReadCdTrackTable() {
    MusicWindowState& s = g_music.state;
    for (int attempt = 0; attempt < kCdReadAttempts; ++attempt) {
        if (CdReadTrackTableOnce()) {
            s.ready = 1;
            s.playing = 0;
            return 1;
        }
    }
    // No disc: the window lives on and the game runs without music.
    s.cdTracks = CdTrackTable{};
    s.ready = 0;
    return 0;
}

int CdStop() {
    MusicWindowState& s = g_music.state;
    if (!s.playing) return 1;
    PlatCdStop();
    if (s.fullVolume >= 0) CdApplyVolume(uint32_t(s.fullVolume));
    s.deviceId = 0;
    s.playing = 0;
    return 1;
}

// --- Public operations --------------------------------------------------------------

int MusicInit(PlatWindow parent, int backend) {
    (void)parent;  // the music window only needs to exist beside the main window
    static const PlatWndProc procs[] = {MusicCdWndProc, MusicSeqWndProc, MusicStreamWndProc};
    if (backend < kMusicBackendCd || backend > kMusicBackendStream) return 0;
    if (g_music.state.window) PlatDestroyWindow(g_music.state.window);
    MusicResetWindowState();
    g_music.state.backend = backend;
    PlatWindow window = PlatCreateHiddenWindow(kMusicClassName, kMusicWindowTitle, procs[backend]);
    if (!window) return 0;
    g_music.state.window = window;
    // What the window does when it is created.
    switch (backend) {
    case kMusicBackendCd:
        ReadCdTrackTable();
        break;
    case kMusicBackendSequencer:
        g_music.state.ready = 0;
        break;
    case kMusicBackendStream:
        g_music.state.ready = MidiStreamOpenDevice(window);
        break;
    }
    return 1;
}

void MusicShutdown() {
    MusicStop();
    MusicFade(0, 1);
    if (g_music.state.window) PlatDestroyWindow(g_music.state.window);
    MusicResetWindowState();
}

int MusicPlay(int n, int loop) {
    if (g_music.state.backend == kMusicBackendCd) return MusicPlayTrack(n, loop);
    const char* name = MusicGetFileName(n);
    if (name[0] == '\0') return 0;
    return MusicPlayFile(name, loop);
}

int MusicPlayTrack(int track, int loop) {
    MusicWindowState& s = g_music.state;
    if (!s.window || s.backend != kMusicBackendCd) return 0;
    if (s.playing) MusicStop();
    return int(PlatSendMessage(s.window, MUSIC_MSG_PLAY, uintptr_t(loop), intptr_t(track)));
}

int MusicPlayFile(const char* fileName, int loop) {
    MusicWindowState& s = g_music.state;
    if (!s.window || s.backend == kMusicBackendCd || !fileName) return 0;
    if (s.playing) MusicStop();
    return int(PlatSendMessage(s.window, MUSIC_MSG_PLAY, uintptr_t(loop), reinterpret_cast<intptr_t>(fileName)));
}

void MusicStop() {
    if (g_music.state.window) PlatSendMessage(g_music.state.window, MUSIC_MSG_STOP, 0, 0);
}

void MusicFade(uint32_t ms, int up) {
    MusicWindowState& s = g_music.state;
    if (!s.window || !s.ready) return;
    if (s.backend == kMusicBackendCd) CdFade(ms, up);
    else if (s.backend == kMusicBackendStream) StreamFade(ms, up);
}

int MusicIsLooping() { return g_music.state.loop; }
PlatWindow MusicWindow() { return g_music.state.window; }

void MusicSetFileName(int n, const char* fileName) {
    if (n < 0 || n >= kMusicFileCount) return;
    char* entry = g_music.MusicFileTable[n];
    std::memset(entry, 0, kMusicFileNameSize);
    if (fileName) std::strncpy(entry, fileName, kMusicFileNameSize - 1);
}

const char* MusicGetFileName(int n) {
    if (n < 0 || n >= kMusicFileCount) return "";
    return g_music.MusicFileTable[n];
}

const MusicWindowState& MusicGetState() { return g_music.state; }
const CdTrackTable& MusicGetCdTrackTable() { return g_music.state.cdTracks; }
int MusicLevel() { return g_music.state.MusicLevel; }

void MusicReset() {
    MusicResetWindowState();
    std::memset(g_music.MusicFileTable, 0, sizeof g_music.MusicFileTable);
}
