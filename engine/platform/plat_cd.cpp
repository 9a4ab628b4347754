// The "CD" player: track n is the file CD/trackNN.ogg, .flac or .wav in the
// data folder. Track lengths come from the files' headers, so both back ends
// agree on them. The player walks a range of tracks; when the last one ends
// it posts MM_MCINOTIFY to the window that asked. The SDL back end reports
// the end of an audible track; a track it cannot decode although its header
// gives a length, and every track on the headless back end or of a replay
// in a window, ends by the clock. A file without a length (empty, cut short, not of its format) is
// no track at all.
#include <dirent.h>
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "engine/platform/plat_internal.h"

namespace {

constexpr int kMaxTrack = 99;  // two digits in the file name
const char* const kExtensions[] = {"ogg", "flac", "wav"};

struct PlatCdRecord {
    int playing;
    int fromTrack, toTrack, current;
    PlatWindow notifyWindow;
    uint32_t startTicks, lengthMs;
    int audible;  // the back end plays the current track's file
    uint32_t volume;
};
PlatCdRecord cd;

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

uint32_t WavLengthMs(FILE* f) {
    uint8_t head[12];
    if (std::fread(head, 1, 12, f) != 12 || std::memcmp(head, "RIFF", 4) || std::memcmp(head + 8, "WAVE", 4)) return 0;
    uint32_t avgBytes = 0;
    // Walk the chunks; a bounded number keeps a corrupt file from looping long.
    for (int i = 0; i < 64; ++i) {
        uint8_t chunk[8];
        if (std::fread(chunk, 1, 8, f) != 8) return 0;
        uint32_t size = Le32(chunk + 4);
        if (!std::memcmp(chunk, "fmt ", 4)) {
            uint8_t fmt[16];
            if (size < 16 || std::fread(fmt, 1, 16, f) != 16) return 0;
            avgBytes = Le32(fmt + 8);
            size -= 16;
        } else if (!std::memcmp(chunk, "data", 4)) {
            return avgBytes ? static_cast<uint32_t>(static_cast<uint64_t>(size) * 1000 / avgBytes) : 0;
        }
        if (std::fseek(f, static_cast<long>(size) + (size & 1), SEEK_CUR) != 0) return 0;
    }
    return 0;
}

uint32_t FlacLengthMs(FILE* f) {
    // "fLaC", then the STREAMINFO block: sample rate (20 bits) and total
    // samples (36 bits) packed in its bytes 10-17.
    uint8_t head[4 + 4 + 18];
    if (std::fread(head, 1, sizeof head, f) != sizeof head || std::memcmp(head, "fLaC", 4) || (head[4] & 0x7F) != 0) return 0;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | head[8 + 10 + i];
    uint32_t rate = static_cast<uint32_t>(v >> 44);
    uint64_t samples = v & ((1ULL << 36) - 1);
    return rate ? static_cast<uint32_t>(samples * 1000 / rate) : 0;
}

uint32_t OggLengthMs(FILE* f) {
    // The sample rate from the first packet (Vorbis or Opus), the length from
    // the granule position of the last page.
    uint8_t head[27 + 255 + 19];
    size_t got = std::fread(head, 1, sizeof head, f);
    if (got < 28 || std::memcmp(head, "OggS", 4)) return 0;
    size_t packet = 27 + head[26];
    uint32_t rate = 0;
    if (packet + 16 <= got && !std::memcmp(head + packet, "\x01vorbis", 7)) rate = Le32(head + packet + 12);
    if (packet + 8 <= got && !std::memcmp(head + packet, "OpusHead", 8)) rate = 48000;
    if (rate == 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
    long size = std::ftell(f);
    long tail = size < 65536 ? size : 65536;
    static uint8_t buf[65536];
    if (std::fseek(f, size - tail, SEEK_SET) != 0 || std::fread(buf, 1, tail, f) != static_cast<size_t>(tail)) return 0;
    for (long i = tail - 14; i >= 0; --i) {
        if (std::memcmp(buf + i, "OggS", 4) != 0) continue;
        uint64_t granule = 0;
        for (int b = 7; b >= 0; --b) granule = granule << 8 | buf[i + 6 + b];
        if (granule == ~0ULL) continue;  // a page where no packet ends
        return static_cast<uint32_t>(granule * 1000 / rate);
    }
    return 0;
}

// Finds the file of track n; returns 1 and its path, and the index of its extension.
int TrackFile(int track, char* path, size_t size, int* ext) {
    if (track < 1 || track > kMaxTrack) return 0;
    for (int e = 0; e < 3; ++e) {
        char game[32];
        std::snprintf(game, sizeof game, "CD\\track%02d.%s", track, kExtensions[e]);
        if (!PlatResolvePath(game, path, size)) continue;
        if (FILE* f = std::fopen(path, "rb")) {
            std::fclose(f);
            *ext = e;
            return 1;
        }
    }
    return 0;
}

// The back end reports the end of an audible track, unless the game reads
// the virtual clock (a replay in a window), which ends every track.
bool EndsByClock() { return !cd.audible || !PlatOps().cdTrackEnded || PlatVirtualClock(); }

void StartTrack(int track, uint32_t startTicks) {
    cd.current = track;
    cd.startTicks = startTicks;
    cd.lengthMs = PlatCdTrackLengthMs(track);
    char path[4096];
    int ext;
    cd.audible = 0;
    if (TrackFile(track, path, sizeof path, &ext) && PlatOps().cdStart) cd.audible = PlatOps().cdStart(path);
}

}  // namespace

void PlatCdReset() {
    PlatCdStop();
    cd = PlatCdRecord{};
    cd.volume = 0xFFFF;
}

int PlatCdTrackCount() {
    char dir[4096];
    if (!PlatResolvePath("CD", dir, sizeof dir)) return 0;
    DIR* d = opendir(dir);
    if (!d) return 0;
    int highest = 0;
    while (dirent* e = readdir(d)) {
        const char* n = e->d_name;
        if (strncasecmp(n, "track", 5) != 0 || n[5] < '0' || n[5] > '9' || n[6] < '0' || n[6] > '9' || n[7] != '.') continue;
        for (const char* ext : kExtensions)
            if (strcasecmp(n + 8, ext) == 0) {
                int track = (n[5] - '0') * 10 + (n[6] - '0');
                if (track > highest) highest = track;
            }
    }
    closedir(d);
    return highest;
}

uint32_t PlatCdTrackLengthMs(int track) {
    char path[4096];
    int ext;
    if (!TrackFile(track, path, sizeof path, &ext)) return 0;
    FILE* f = std::fopen(path, "rb");
    uint32_t ms = 0;
    if (f) {
        ms = ext == 0 ? OggLengthMs(f) : ext == 1 ? FlacLengthMs(f) : WavLengthMs(f);
        std::fclose(f);
    }
    if (ms == 0) {
        // The file is there but says nothing playable: it counts as absent.
        char line[4200];
        std::snprintf(line, sizeof line, "refused file %s: empty, cut short or not a %s file", path, kExtensions[ext]);
        PlatDiagnoseOnce(line);
    }
    return ms;
}

int PlatCdPlay(int fromTrack, int toTrack, PlatWindow notifyWindow) {
    PlatCdStop();
    // A range without files is not an error: it is silence that ends at once.
    if (fromTrack < 1 || toTrack < fromTrack || toTrack > kMaxTrack) return 0;
    cd.playing = 1;
    cd.fromTrack = fromTrack;
    cd.toTrack = toTrack;
    cd.notifyWindow = notifyWindow;
    StartTrack(fromTrack, PlatGetTicks());
    return 1;
}

void PlatCdStop() {
    if (!cd.playing) return;
    if (cd.audible && PlatOps().cdStop) PlatOps().cdStop();
    cd.playing = 0;
    cd.audible = 0;
    cd.current = 0;
}

void PlatCdPump() {
    while (cd.playing) {
        uint32_t now = PlatGetTicks();
        const bool byClock = EndsByClock();
        const bool ended = byClock ? now - cd.startTicks >= cd.lengthMs : PlatOps().cdTrackEnded() != 0;
        if (!ended) return;
        if (cd.current < cd.toTrack) {
            // An end by the clock is exact; an audible one ends now.
            StartTrack(cd.current + 1, byClock ? cd.startTicks + cd.lengthMs : now);
            continue;
        }
        cd.playing = 0;
        cd.audible = 0;
        cd.current = 0;
        if (cd.notifyWindow) PlatPostMessage(cd.notifyWindow, MM_MCINOTIFY, PLAT_MCI_NOTIFY_SUCCESSFUL, 0);
    }
}

uint32_t PlatCdClockDelay() {
    if (!cd.playing || !EndsByClock()) return UINT32_MAX;
    uint32_t elapsed = PlatGetTicks() - cd.startTicks;
    return elapsed >= cd.lengthMs ? 0 : cd.lengthMs - elapsed;
}

int PlatCdIsPlaying() {
    PlatCdPump();
    return cd.playing;
}

void PlatCdSetVolume(uint32_t volume) {
    cd.volume = volume > 0xFFFF ? 0xFFFF : volume;
    if (PlatOps().cdSetVolume) PlatOps().cdSetVolume(cd.volume);
}

uint32_t PlatCdGetVolume() { return cd.volume; }

int PlatHeadless::CdTrack() { return cd.playing ? cd.current : 0; }
