/*
 * Holds the device state and sixteen channel slots in one file-wide record. Loading first empties
 * the slot, then reads and checks a wave file or a voice-archive entry and makes a platform buffer
 * of its samples. Play, volume and pan calls reach the buffer through ChannelBuffer, which gives 0
 * while the device is closed or the channel is out of range; the SndBuf operations turn a 0 buffer
 * into a 0 result. Every volume this file sets passes SndBufSetVolume, which caps it by the SEVol
 * level. SndInit must run before any load, and SndShutdown releases every slot before it closes
 * the device.
 */
#include "engine/sound.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/archive.h"
#include "engine/bytes.h"
#include "engine/debug.h"
#include "engine/settings.h"

namespace {

// Wave files larger than this are refused before anything is allocated: the
// longest sound of the game is a few seconds, and a corrupt size must not turn
// into a huge allocation.
constexpr long kSndMaxWaveFile = 32L * 1024 * 1024;

constexpr size_t kVoiceHeaderBytes = 44;
constexpr size_t kVoiceLengthOffset = 40;

// Status bits of SndBufStatus.
constexpr uint32_t kStatusPlaying = 0x1;
constexpr uint32_t kStatusLooping = 0x4;

// One static record holds the module's whole state, so SndReset can return it to its start values
// with a single assignment.
struct SoundRecord {
    int deviceOpen;
    PlatSound SoundChannelTable[kSndChannelCount];
    // Set to 255 by the first SndInit only; later shutdowns and inits keep it.
    uint8_t streamLevel;
    int streamLevelSet;
};

SoundRecord gSound;

bool ChannelUsable(int channel) { return gSound.deviceOpen && channel >= 0 && channel < kSndChannelCount; }

// 0 doubles as the empty-slot marker, so callers test the result for absence instead of checking
// the channel again.
PlatSound ChannelBuffer(int channel) { return ChannelUsable(channel) ? gSound.SoundChannelTable[channel] : 0; }

bool WaveNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A wave path names a file under the data folder: relative, components of
// name characters plus '-' and '.', never "." or "..".
bool WavePathAcceptable(const char* path) {
    if (!path || !path[0]) return false;
    // Reading at most kSndMaxPath + 1 bytes is enough to tell that a path is overlong without
    // scanning it to its end.
    size_t len = strnlen(path, kSndMaxPath + 1);
    if (len > kSndMaxPath) return false;
    size_t start = 0;
    // i runs up to len so that the terminating 0 closes the last component. WAV\090.wav gives the
    // components WAV and 090.wav, both accepted. WAV\..\x stops at "..", and a trailing separator
    // leaves an empty last component.
    for (size_t i = 0; i <= len; ++i) {
        char c = path[i];
        if (c == '\\' || c == '/' || c == '\0') {
            size_t n = i - start;
            if (n == 0) return false;  // leading separator (absolute) or an empty component
            if (path[start] == '.' && (n == 1 || (n == 2 && path[start + 1] == '.'))) return false;
            start = i + 1;
            continue;
        }
        // Any other character, such as the ':' of a drive letter or a space, refuses the path.
        if (!WaveNameChar(c) && c != '-' && c != '.') return false;
    }
    return true;
}

// Reads the whole file at a game path. Null when it was read, else why not:
// kNoFile when the path cannot be resolved or the file opened, or a reason
// for a file that cannot be read or is larger than kSndMaxWaveFile.
constexpr const char* kNoFile = "no such file";
const char* ReadGameFile(const char* path, std::vector<uint8_t>* out) {
    char real[512];
    if (!PlatResolvePath(path, real, sizeof real)) return kNoFile;
    FILE* f = std::fopen(real, "rb");
    if (!f) return kNoFile;
    const char* why = "cannot be read";
    // The size comes from seeking to the end. A failed seek, or an ftell of -1, leaves why at
    // "cannot be read".
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long size = std::ftell(f);
        if (size > kSndMaxWaveFile) {
            why = "larger than a sound file may be";
        } else if (size >= 0 && std::fseek(f, 0, SEEK_SET) == 0) {
            out->assign(size_t(size), 0);
            // An empty file counts as read. SndParseWave then refuses it as NotRiff, since it is
            // under 12 bytes.
            if (size == 0 || std::fread(out->data(), 1, out->size(), f) == out->size()) why = nullptr;
        }
    }
    // Once the file is open it is closed on every path, whether the read succeeded or not.
    std::fclose(f);
    return why;
}

// Finds a chunk by id among the chunks in [pos, end) (chunks are word aligned).
// Returns the offset of its header, or 0 when absent; sets *pastEnd when a
// chunk header is found whose body runs past end.
size_t FindChunk(const uint8_t* bytes, size_t pos, size_t end, const char id[4], bool* pastEnd) {
    // A whole 8-byte header must fit before its size field is read.
    while (pos + 8 <= end) {
        uint32_t size = ReadLe32(bytes + pos + 4);
        bool match = std::memcmp(bytes + pos, id, 4) == 0;
        // The comparison is written as end - pos - 8 so it cannot overflow, because end - pos is
        // at least 8 here. A chunk with a bad size ends the search even when the sought id follows
        // it, since nothing past it can be located.
        if (size > end - pos - 8) {
            if (match) *pastEnd = true;
            return 0;
        }
        if (match) return pos;
        // An odd-sized body is followed by a pad byte, so a chunk of size 5 moves pos on by 8 + 5
        // + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    return 0;
}

// Makes a buffer of the samples at volume 0 (capped), pan 0, position 0.
PlatSound MakeBuffer(const PlatWaveFormat& format, const uint8_t* data, uint32_t bytes) {
    PlatSound buffer = PlatSoundCreate(&format, data, bytes);
    if (!buffer) return 0;
    SndBufSetPosition(buffer, 0);
    SndBufSetPan(buffer, 0);
    // Volume 0 still passes the SEVol cap, so at level 0 the buffer is created at -10000.
    SndBufSetVolume(buffer, 0);
    return buffer;
}

// The caller must have checked the channel range, because the table is indexed directly here. Each
// caller in this file does: through ChannelUsable, by looping 0..15, or by passing the voice
// channel.
void ReleaseChannel(int channel) {
    PlatSound& slot = gSound.SoundChannelTable[channel];
    if (slot) SndBufRelease(slot);
    // Zeroing the slot marks the channel empty for SndFindFreeChannel and ChannelBuffer.
    slot = 0;
}

// Rewinds a playing buffer, sets the volume (capped) and pan 0, plays.
int PlayChannel(int channel, int loop, int32_t volume) {
    PlatSound buffer = ChannelBuffer(channel);
    if (!buffer) return 0;
    if (SndBufIsPlaying(buffer)) SndBufSetPosition(buffer, 0);
    SndBufSetVolume(buffer, volume);
    SndBufSetPan(buffer, 0);
    return SndBufPlay(buffer, loop);
}

}  // namespace

int32_t SndVolumeCap() {
    int level = int(SEVol);
    // A corrupt SEVol such as 200 falls back to level 7 (cap 0) instead of reading past the
    // eight-entry table.
    if (level < 0 || level > 7) level = 7;
    return SeVolumeCap[level];
}

int SndWavePath(const char* name, char* out, size_t outSize) {
    if (!out || outSize == 0) return 0;
    out[0] = '\0';
    if (!name) return 0;
    size_t len = strnlen(name, kSndMaxWaveName + 1);
    // The bounded scan also gives the length check. A 33-character name gives len 33 and is
    // refused.
    if (len == 0 || len > kSndMaxWaveName) return 0;
    for (size_t i = 0; i < len; ++i)
        if (!WaveNameChar(name[i])) return 0;
    int n = std::snprintf(out, outSize, "WAV\\%s.wav", name);
    // The name 090 gives WAV\090.wav, which is 11 characters, so n is 11 and outSize must be at
    // least 12 to hold the terminator as well.
    if (n < 0 || size_t(n) >= outSize) {
        out[0] = '\0';
        return 0;
    }
    return 1;
}

// --- device -----------------------------------------------------------------

int SndInit(PlatWindow) {
    // The flag, not the level itself, records the first call. A level stored between calls is
    // therefore not reset to 255 by a later SndInit.
    if (!gSound.streamLevelSet) {
        gSound.streamLevel = 255;
        gSound.streamLevelSet = 1;
    }
    // Reopening releases the old buffers first, so none outlives the device it was made on.
    if (gSound.deviceOpen) SndShutdown();
    if (!PlatSoundOpen()) {
        // After a failed open, deviceOpen is 0 and every slot is empty, so later channel calls
        // return 0.
        SndShutdown();
        return 0;
    }
    gSound.deviceOpen = 1;
    for (PlatSound& slot : gSound.SoundChannelTable) slot = 0;
    return 1;
}

void SndShutdown() {
    if (gSound.deviceOpen) {
        for (int channel = 0; channel < kSndChannelCount; ++channel) ReleaseChannel(channel);
        PlatSoundClose();
    }
    // These steps sit outside the if, so a shutdown without an open device still zeroes every
    // slot.
    gSound.deviceOpen = 0;
    for (PlatSound& slot : gSound.SoundChannelTable) slot = 0;
}

// Only the record is zeroed and no platform call is made. Clearing streamLevelSet lets the next
// SndInit set the level to 255 again.
void SndReset() { gSound = SoundRecord{}; }

// --- wave parsing -------------------------------------------------------------

SndWaveError SndParseWave(const uint8_t* bytes, size_t size, SndWaveView* out) {
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return SndWaveError::NotRiff;
    uint32_t riffSize = ReadLe32(bytes + 4);
    // riffSize counts the 4-byte form type, so a value under 4 cannot even hold "WAVE".
    if (riffSize < 4) return SndWaveError::NotRiff;
    // size is at least 12 here, so size - 8 cannot wrap, and end stays within the file.
    if (riffSize > size - 8) return SndWaveError::RiffPastEnd;
    size_t end = 8 + size_t(riffSize);

    bool pastEnd = false;
    // Chunks are searched only up to end, so bytes past the RIFF chunk's declared size are
    // ignored.
    size_t fmt = FindChunk(bytes, 12, end, "fmt ", &pastEnd);
    if (pastEnd) return SndWaveError::DataPastEnd;
    if (!fmt) return SndWaveError::NoFormat;
    // Only the 16 bytes of the basic record are read. FindChunk has already checked that the body
    // lies inside the RIFF chunk.
    if (ReadLe32(bytes + fmt + 4) < 16) return SndWaveError::FormatTooShort;
    const uint8_t* f = bytes + fmt + 8;
    PlatWaveFormat format{};
    format.formatTag = ReadLe16(f);
    format.channels = ReadLe16(f + 2);
    format.samplesPerSec = ReadLe32(f + 4);
    format.avgBytesPerSec = ReadLe32(f + 8);
    format.blockAlign = ReadLe16(f + 12);
    format.bitsPerSample = ReadLe16(f + 14);
    if (format.formatTag != 1) return SndWaveError::NotPcm;

    // The data chunk is searched again from just behind the form type.
    size_t data = FindChunk(bytes, 12, end, "data", &pastEnd);
    if (pastEnd) return SndWaveError::DataPastEnd;
    if (!data) return SndWaveError::NoData;
    uint32_t dataBytes = ReadLe32(bytes + data + 4);
    if (dataBytes == 0) return SndWaveError::EmptyData;
    if (out) {
        out->format = format;
        // The view points into the caller's bytes and is valid only as long as that block is.
        out->data = bytes + data + 8;
        out->bytes = dataBytes;
    }
    return SndWaveError::None;
}

const char* SndWaveErrorText(SndWaveError error) {
    switch (error) {
        case SndWaveError::None: return "none";
        case SndWaveError::NotRiff: return "not a RIFF WAVE file";
        case SndWaveError::RiffPastEnd: return "RIFF chunk past the end of the file";
        case SndWaveError::NoFormat: return "no format chunk";
        case SndWaveError::FormatTooShort: return "format chunk under 16 bytes";
        case SndWaveError::NotPcm: return "not PCM";
        case SndWaveError::NoData: return "no data chunk";
        case SndWaveError::DataPastEnd: return "a chunk runs past the end of the RIFF chunk";
        case SndWaveError::EmptyData: return "empty data chunk";
    }
    return "unknown";
}

// --- channels -----------------------------------------------------------------

int SndLoadWave(int channel, const char* path) {
    if (!ChannelUsable(channel)) return 0;
    // The old buffer is released before the path is checked, so a failed load leaves the channel
    // empty.
    ReleaseChannel(channel);
    if (!WavePathAcceptable(path)) {
        DebugMessage(0, "%s 無法讀取。", path ? path : "(null)");
        return 0;
    }
    std::vector<uint8_t> file;
    SndWaveView wave{};
    // kNoFile is compared by address. Only that pointer reports a missing file; any other text
    // reports a refused one.
    if (const char* why = ReadGameFile(path, &file)) {
        DebugMessage(0, "%s 無法讀取。", path);
        if (why == kNoFile) {
            DebugMissing(path, nullptr);
        } else {
            DebugRefused(path, nullptr, why);
        }
        return 0;
    }
    if (SndWaveError error = SndParseWave(file.data(), file.size(), &wave); error != SndWaveError::None) {
        DebugMessage(0, "%s 無法讀取。", path);
        DebugRefused(path, nullptr, SndWaveErrorText(error));
        return 0;
    }
    // The buffer is made while file still holds the samples; file is freed when the function
    // returns.
    gSound.SoundChannelTable[channel] = MakeBuffer(wave.format, wave.data, wave.bytes);
    return gSound.SoundChannelTable[channel] ? 1 : 0;
}

int SndLoadVoice(int n) {
    if (!gSound.deviceOpen) return 0;
    ReleaseChannel(kSndVoiceChannel);
    char name[24];
    // 7 gives 0007.wav and -5 gives -005.wav. The 24-byte buffer holds any int.
    std::snprintf(name, sizeof name, "%04d.wav", n);
    uint8_t* entry = nullptr;
    uint32_t entryBytes = 0;
    // A failed load and a null entry are both refused, and in neither case is PacFree called.
    if (!PacLoad("voice0.pac", name, &entry, &entryBytes) || !entry) return 0;

    // Only the length at bytes 40-43 is read from the header. It is bounded by
    // the entry: a clip never copies past what the archive delivered.
    int ok = 0;
    if (entryBytes > kVoiceHeaderBytes) {
        uint32_t declared = ReadLe32(entry + kVoiceLengthOffset);
        // An entry of 1000 bytes that declares 5000 gives 956 sample bytes; one that declares 300
        // gives 300.
        uint32_t bytes = declared < entryBytes - kVoiceHeaderBytes ? declared : entryBytes - kVoiceHeaderBytes;
        if (bytes > 0) {
            PlatWaveFormat format{};
            format.formatTag = 1;
            format.channels = 1;
            format.samplesPerSec = 22050;
            // For 8-bit mono a frame is one byte, so avgBytesPerSec equals the rate and blockAlign
            // is 1.
            format.avgBytesPerSec = 22050;
            format.blockAlign = 1;
            format.bitsPerSample = 8;
            gSound.SoundChannelTable[kSndVoiceChannel] = MakeBuffer(format, entry + kVoiceHeaderBytes, bytes);
            ok = gSound.SoundChannelTable[kSndVoiceChannel] ? 1 : 0;
        }
    }
    // Only a header-only entry is reported. A declared length of 0 fails without a message.
    if (entryBytes <= kVoiceHeaderBytes) DebugRefused("voice0.pac", name, "no samples behind the 44-byte header");
    // The entry is freed whether or not a buffer was made from it.
    PacFree(entry);
    return ok;
}

void SndFreeWave(int channel) {
    if (ChannelUsable(channel)) ReleaseChannel(channel);
}

void SndFreeVoice() { SndFreeWave(kSndVoiceChannel); }

int SndPlayWave(int channel, int loop) { return PlayChannel(channel, loop, 0); }

int SndPlayWaveVol(int channel, int loop, int32_t volume) { return PlayChannel(channel, loop, volume); }

int SndPlayVoice() { return PlayChannel(kSndVoiceChannel, 0, 0); }

// A closed device or an invalid channel gives a 0 buffer, which SndBufStop answers with 0, so no
// separate check is needed.
int SndStopWave(int channel) { return SndBufStop(ChannelBuffer(channel)); }

int SndStopVoice() { return SndStopWave(kSndVoiceChannel); }

int SndSetVolume(int channel, int32_t volume) {
    if (!ChannelUsable(channel)) return 0;
    SndBufSetVolume(ChannelBuffer(channel), volume);
    return 1;
}

// Without ChannelUsable, an invalid channel still returns 0, because its buffer is 0.
int SndSetVolumeChecked(int channel, int32_t volume) { return SndBufSetVolume(ChannelBuffer(channel), volume); }

int SndAddVolume(int channel, int32_t step) {
    if (!ChannelUsable(channel)) return 0;
    PlatSound buffer = ChannelBuffer(channel);
    // Widening to 64 bits keeps a large step from overflowing before the clamp. A volume of -9000
    // with step -5000 gives -14000, which is clamped to -10000.
    int64_t volume = int64_t(SndBufGetVolume(buffer)) + step;
    if (volume < kSndVolumeSilent) volume = kSndVolumeSilent;
    if (volume > kSndVolumeFull) volume = kSndVolumeFull;
    // The clamped value is still capped, so at SEVol 4 a volume of 0 is set as -750.
    SndBufSetVolume(buffer, int32_t(volume));
    return 1;
}

int SndSetPan(int channel, int32_t pan) { return SndBufSetPan(ChannelBuffer(channel), pan); }

int SndAddPan(int channel, int32_t step) {
    PlatSound buffer = ChannelBuffer(channel);
    if (!buffer) return 0;
    // Pan is handled the same way: 8000 plus a step of 4000 is clamped to 10000.
    int64_t pan = int64_t(SndBufGetPan(buffer)) + step;
    if (pan < kSndPanLeft) pan = kSndPanLeft;
    if (pan > kSndPanRight) pan = kSndPanRight;
    return SndBufSetPan(buffer, int32_t(pan));
}

int32_t SndGetVolume(int channel) { return SndBufGetVolume(ChannelBuffer(channel)); }

int32_t SndGetPan(int channel) { return SndBufGetPan(ChannelBuffer(channel)); }

int SndIsPlaying(int channel) { return SndBufIsPlaying(ChannelBuffer(channel)); }

int SndIsVoicePlaying() { return SndIsPlaying(kSndVoiceChannel); }

int SndFindFreeChannel() {
    if (!gSound.deviceOpen) return -1;
    // Channels 0 to 6 are never handed out here, even when they are empty.
    for (int channel = kSndFirstFreeSearch; channel < kSndChannelCount; ++channel)
        if (!gSound.SoundChannelTable[channel]) return channel;
    return -1;
}

PlatSound SndChannelBuffer(int channel) { return ChannelBuffer(channel); }

// --- streamed sound -------------------------------------------------------------

int SndSetStreamLevel(int32_t level) {
    if (!gSound.deviceOpen) return 0;
    // -3 is stored as 0 and 300 as 255.
    if (level < 0) level = 0;
    if (level > 255) level = 255;
    gSound.streamLevel = uint8_t(level);
    return 1;
}

uint8_t SndGetStreamLevel() { return gSound.streamLevel; }

int SndStreamStop() { return 0; }

void SndStreamFree() {}

// --- buffer operations ------------------------------------------------------------

uint32_t SndBufStatus(PlatSound buffer) {
    // A 0 buffer has status 0, which the SndBuf queries rely on to report "not playing".
    if (!buffer) return 0;
    uint32_t status = 0;
    if (PlatSoundIsPlaying(buffer)) status |= kStatusPlaying;
    if (PlatSoundIsLooping(buffer)) status |= kStatusLooping;
    return status;
}

int SndBufIsPlaying(PlatSound buffer) { return (SndBufStatus(buffer) & kStatusPlaying) ? 1 : 0; }

int SndBufSetPosition(PlatSound buffer, uint32_t bytePosition) {
    return buffer && PlatSoundSetPosition(buffer, bytePosition) ? 1 : 0;
}

int32_t SndBufGetPan(PlatSound buffer) { return buffer ? PlatSoundGetPan(buffer) : 0; }

int32_t SndBufGetVolume(PlatSound buffer) { return buffer ? PlatSoundGetVolume(buffer) : 0; }

int SndBufSetPan(PlatSound buffer, int32_t pan) { return buffer && PlatSoundSetPan(buffer, pan) ? 1 : 0; }

int SndBufSetVolume(PlatSound buffer, int32_t volume) {
    if (!buffer) return 0;
    int32_t cap = SndVolumeCap();
    // The volume is the smaller of the request and the cap. At SEVol 1 (cap -1500), -500 is set as
    // -1500 and -3000 stays -3000.
    return PlatSoundSetVolume(buffer, volume < cap ? volume : cap) ? 1 : 0;
}

int SndBufPlay(PlatSound buffer, int loop) { return buffer && PlatSoundPlay(buffer, loop ? 1 : 0) ? 1 : 0; }

int SndBufStop(PlatSound buffer) {
    if (!buffer) return 0;
    // For a buffer that is not playing, nothing is stopped and its position is left where it is.
    if (!SndBufIsPlaying(buffer)) return 0;
    PlatSoundStop(buffer);
    // Rewinding after the stop makes the next SndBufPlay start from the beginning.
    PlatSoundSetPosition(buffer, 0);
    return 1;
}

int SndBufRelease(PlatSound buffer) {
    if (!buffer) return 0;
    // The buffer is stopped before release; the 0 result for a buffer that was not playing is
    // ignored.
    SndBufStop(buffer);
    PlatSoundRelease(buffer);
    return 1;
}
