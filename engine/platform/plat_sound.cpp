// Sound buffers: the state of each buffer (format, length, volume, pan,
// position, playing, looping) is kept here for both back ends; the SDL back
// end makes it audible through its hooks.
//
// A buffer played once ends when its length has passed: the SDL back end
// asks the mixer, the headless one the virtual clock (so a replay waiting
// for a voice clip to end does not wait forever). A replay in a window goes
// by the virtual clock too, and there the output's failures (no audio
// device) change nothing the game sees: it plays as headless, silent.
#include "engine/platform/plat_internal.h"

namespace {

// The game's 16 channels hold one buffer each; the spare slots cover a
// channel that is reloaded before its old buffer is released.
constexpr int kMaxSounds = kPlatMaxSounds;

struct PlatSoundSlot {
    int used;
    PlatWaveFormat format;
    uint32_t bytes;
    int32_t volume, pan;
    uint32_t position;
    int playing, looping;
    uint32_t startTicks;  // when play began (headless end of a sound played once)
};

struct PlatSoundRecord {
    int open;
    PlatSoundSlot slots[kMaxSounds];
};
PlatSoundRecord snd;

PlatSoundSlot* Slot(PlatSound s) {
    if (!snd.open || s == 0 || s > kMaxSounds || !snd.slots[s - 1].used) return nullptr;
    return &snd.slots[s - 1];
}

// What an output hook reported, as the game sees it.
bool OutputOk(int done) { return done || PlatVirtualClock(); }

bool ValidFormat(const PlatWaveFormat& f) {
    if (f.formatTag != 1 || (f.channels != 1 && f.channels != 2)) return false;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
    if (f.samplesPerSec < 1000 || f.samplesPerSec > 192000) return false;
    return f.blockAlign == f.channels * f.bitsPerSample / 8;
}

// Refreshes the playing flag of a buffer that plays once.
void Update(int slot) {
    PlatSoundSlot& s = snd.slots[slot];
    if (!s.playing || s.looping) return;
    bool still;
    if (PlatOps().soundIsPlaying && !PlatVirtualClock()) {
        still = PlatOps().soundIsPlaying(slot);
    } else {
        uint64_t rate = static_cast<uint64_t>(s.format.samplesPerSec) * s.format.blockAlign;
        uint64_t lengthMs = (static_cast<uint64_t>(s.bytes - s.position) * 1000 + rate - 1) / rate;
        still = PlatGetTicks() - s.startTicks < lengthMs;
    }
    if (!still) {
        s.playing = 0;
        s.position = 0;  // a buffer that played to its end wraps to the start
    }
}

}  // namespace

void PlatSoundReset() {
    PlatSoundClose();
    snd = PlatSoundRecord{};
}

int PlatSoundOpen() {
    if (snd.open) return 1;
    if (PlatOps().soundOpen && !OutputOk(PlatOps().soundOpen())) return 0;
    snd.open = 1;
    return 1;
}

void PlatSoundClose() {
    if (!snd.open) return;
    for (int i = 0; i < kMaxSounds; ++i) PlatSoundRelease(static_cast<PlatSound>(i + 1));
    if (PlatOps().soundClose) PlatOps().soundClose();
    snd.open = 0;
}

PlatSound PlatSoundCreate(const PlatWaveFormat* format, const void* data, uint32_t bytes) {
    if (!snd.open || !format || !data || bytes == 0 || !ValidFormat(*format)) return 0;
    if (bytes % format->blockAlign != 0) bytes -= bytes % format->blockAlign;
    if (bytes == 0) return 0;
    for (int i = 0; i < kMaxSounds; ++i) {
        PlatSoundSlot& s = snd.slots[i];
        if (s.used) continue;
        if (PlatOps().soundCreate && !OutputOk(PlatOps().soundCreate(i, format, data, bytes))) return 0;
        s = PlatSoundSlot{};
        s.used = 1;
        s.format = *format;
        s.bytes = bytes;
        return static_cast<PlatSound>(i + 1);
    }
    return 0;
}

void PlatSoundRelease(PlatSound sound) {
    if (!Slot(sound)) return;
    if (PlatOps().soundRelease) PlatOps().soundRelease(static_cast<int>(sound - 1));
    snd.slots[sound - 1] = PlatSoundSlot{};
}

int PlatSoundPlay(PlatSound sound, int loop) {
    PlatSoundSlot* s = Slot(sound);
    if (!s) return 0;
    int slot = static_cast<int>(sound - 1);
    if (PlatOps().soundPlay && !OutputOk(PlatOps().soundPlay(slot, s->position, loop ? 1 : 0))) return 0;
    s->playing = 1;
    s->looping = loop ? 1 : 0;
    s->startTicks = PlatGetTicks();
    return 1;
}

int PlatSoundStop(PlatSound sound) {
    PlatSoundSlot* s = Slot(sound);
    if (!s) return 0;
    if (PlatOps().soundStop) PlatOps().soundStop(static_cast<int>(sound - 1));
    s->playing = 0;
    s->looping = 0;
    return 1;
}

int PlatSoundSetPosition(PlatSound sound, uint32_t bytePosition) {
    PlatSoundSlot* s = Slot(sound);
    if (!s || bytePosition >= s->bytes) return 0;
    s->position = bytePosition - bytePosition % s->format.blockAlign;
    // A playing buffer jumps to the new position.
    if (s->playing) PlatSoundPlay(sound, s->looping);
    return 1;
}

int PlatSoundSetVolume(PlatSound sound, int32_t hundredthsDb) {
    PlatSoundSlot* s = Slot(sound);
    if (!s || hundredthsDb < -10000 || hundredthsDb > 0) return 0;
    s->volume = hundredthsDb;
    if (PlatOps().soundSetVolume) PlatOps().soundSetVolume(static_cast<int>(sound - 1), hundredthsDb);
    return 1;
}

int32_t PlatSoundGetVolume(PlatSound sound) {
    PlatSoundSlot* s = Slot(sound);
    return s ? s->volume : 0;
}

int PlatSoundSetPan(PlatSound sound, int32_t pan) {
    PlatSoundSlot* s = Slot(sound);
    if (!s || pan < -10000 || pan > 10000) return 0;
    s->pan = pan;
    if (PlatOps().soundSetPan) PlatOps().soundSetPan(static_cast<int>(sound - 1), pan);
    return 1;
}

int32_t PlatSoundGetPan(PlatSound sound) {
    PlatSoundSlot* s = Slot(sound);
    return s ? s->pan : 0;
}

int PlatSoundIsPlaying(PlatSound sound) {
    PlatSoundSlot* s = Slot(sound);
    if (!s) return 0;
    Update(static_cast<int>(sound - 1));
    return s->playing;
}

int PlatSoundIsLooping(PlatSound sound) {
    PlatSoundSlot* s = Slot(sound);
    if (!s) return 0;
    Update(static_cast<int>(sound - 1));
    return s->playing && s->looping;
}

uint32_t PlatSoundGetPosition(PlatSound sound) {
    PlatSoundSlot* s = Slot(sound);
    if (!s) return 0;
    Update(static_cast<int>(sound - 1));
    return s->position;
}

int PlatHeadless::SoundCount() {
    int n = 0;
    for (const PlatSoundSlot& s : snd.slots) n += s.used;
    return n;
}
