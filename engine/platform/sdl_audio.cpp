// Sound buffers and CD tracks over SDL2_mixer. Each buffer slot owns the
// mixer channel of the same number; its samples are converted once to the
// device format. CD tracks play as Mix_Music, one file at a time; the common
// code walks the track range.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "engine/platform/sdl_audio.h"

namespace {

struct PlatSdlSound {
    Uint8* samples;     // converted to the device format
    Uint32 length;      // bytes of samples
    uint32_t srcBytes;  // bytes in the buffer's own format
    Mix_Chunk chunk;    // the whole sound
    Mix_Chunk tail;     // from a play position inside it
};

struct PlatSdlAudioRecord {
    int mixerOpen;
    int mixerFailed;  // no device: not probed again (each probe takes long)
    int subsystemUp;  // SDL's audio subsystem, kept until the reset
    int frequency;
    Uint16 format;
    int channels;
    PlatSdlSound sounds[kPlatMaxSounds];
    Mix_Music* music;
    uint32_t musicVolume = 0xFFFF;
};
PlatSdlAudioRecord audio;

// Set by the mixer's thread when a track ends; read and cleared by the main
// thread's event pump (the mixer's thread never touches the queue).
std::atomic<int> musicEnded{0};

void MusicFinished() { musicEnded.store(1); }

int FrameBytes() { return SDL_AUDIO_BITSIZE(audio.format) / 8 * audio.channels; }

// The sound library's own complaints (libasound writes several lines on
// standard error when the machine has no sound card, before the mixer can
// fail) go to the trace: the player is told once, below. SDL loads the same
// library, so the handler set here is the one it uses. The trace is the
// main thread's: what the drivers' threads say is dropped.
std::thread::id alsaThread;

void AlsaError(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    if (std::this_thread::get_id() != alsaThread || !PlatTraceEnabled()) return;
    char text[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt ? fmt : "", ap);
    va_end(ap);
    char out[768];
    std::snprintf(out, sizeof out, "ALSA: %s:%d (%s): %s%s%s\n", file ? file : "?", line, function ? function : "?", text,
                  err ? ": " : "", err ? std::strerror(err < 0 ? -err : err) : "");
    PlatTraceWrite(out);
}

void QuietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    alsaThread = std::this_thread::get_id();
    // Kept loaded for the rest of the run: the handler is set inside it.
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;  // no ALSA: nothing to quieten
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(AlsaError);
}

// No device: one line for the player, the reason in the trace.
void NoDevice(const char* what, const char* why) {
    std::string line = std::string("platform: ") + what + ": " + why + "\n";
    PlatTraceWrite(line.c_str());
    PlatDiagnoseOnce("no audio device: playing without sound");
}

// Opens the mixer once. Without a device the game runs silent; the failure
// is kept, since probing the drivers again would stall every track start,
// and the subsystem stays up until the reset (closing it waits for the
// drivers' device-watch threads).
bool EnsureMixer() {
    if (audio.mixerOpen) return true;
    if (audio.mixerFailed) return false;
    audio.mixerFailed = 1;
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        NoDevice("SDL audio", SDL_GetError());
        return false;
    }
    audio.subsystemUp = 1;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);  // formats that fail to load just stay silent
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        NoDevice("mixer", Mix_GetError());
        Mix_Quit();
        return false;
    }
    audio.mixerFailed = 0;
    Mix_QuerySpec(&audio.frequency, &audio.format, &audio.channels);
    Mix_AllocateChannels(kPlatMaxSounds);
    Mix_HookMusicFinished(MusicFinished);
    Mix_VolumeMusic(static_cast<int>(audio.musicVolume * MIX_MAX_VOLUME / 0xFFFF));
    audio.mixerOpen = 1;
    return true;
}

int SoundOpen() { return EnsureMixer() ? 1 : 0; }

void SoundRelease(int slot) {
    PlatSdlSound& s = audio.sounds[slot];
    if (audio.mixerOpen) Mix_HaltChannel(slot);  // before the samples go
    SDL_free(s.samples);
    s = PlatSdlSound{};
}

int SoundCreate(int slot, const PlatWaveFormat* f, const void* data, uint32_t bytes) {
    if (!audio.mixerOpen) return 0;
    SDL_AudioCVT cvt;
    SDL_AudioFormat src = f->bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    if (SDL_BuildAudioCVT(&cvt, src, static_cast<Uint8>(f->channels), static_cast<int>(f->samplesPerSec), audio.format,
                          static_cast<Uint8>(audio.channels), audio.frequency) < 0)
        return 0;
    cvt.len = static_cast<int>(bytes);
    cvt.buf = static_cast<Uint8*>(SDL_calloc(static_cast<size_t>(bytes) * cvt.len_mult, 1));
    if (!cvt.buf) return 0;
    SDL_memcpy(cvt.buf, data, bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return 0;
    }
    SoundRelease(slot);
    PlatSdlSound& s = audio.sounds[slot];
    s.samples = cvt.buf;
    s.length = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : bytes;
    s.srcBytes = bytes;
    s.chunk = Mix_Chunk{0, s.samples, s.length, MIX_MAX_VOLUME};
    // A new buffer starts at full volume, centred.
    Mix_Volume(slot, MIX_MAX_VOLUME);
    Mix_SetPanning(slot, 255, 255);
    return 1;
}

// Playing from a position inside the buffer plays its tail; a looping
// buffer started inside loops that tail.
int SoundPlay(int slot, uint32_t bytePosition, int loop) {
    PlatSdlSound& s = audio.sounds[slot];
    if (!audio.mixerOpen || !s.samples) return 0;
    Mix_Chunk* chunk = &s.chunk;
    int frame = FrameBytes();
    Uint32 offset = static_cast<Uint32>(static_cast<uint64_t>(bytePosition) * s.length / s.srcBytes);
    offset -= offset % static_cast<Uint32>(frame);
    if (offset > 0 && offset < s.length) {
        s.tail = Mix_Chunk{0, s.samples + offset, s.length - offset, MIX_MAX_VOLUME};
        chunk = &s.tail;
    }
    return Mix_PlayChannel(slot, chunk, loop ? -1 : 0) >= 0 ? 1 : 0;
}

void SoundStop(int slot) {
    if (audio.mixerOpen) Mix_HaltChannel(slot);
}

// Hundredths of a decibel of attenuation to a linear gain.
double Gain(int32_t hundredthsDb) { return std::pow(10.0, hundredthsDb / 2000.0); }

void SoundSetVolume(int slot, int32_t volume) {
    if (audio.mixerOpen) Mix_Volume(slot, static_cast<int>(std::lround(Gain(volume) * MIX_MAX_VOLUME)));
}

// A positive pan attenuates the left side, a negative one the right side.
void SoundSetPan(int slot, int32_t pan) {
    if (!audio.mixerOpen) return;
    double left = pan > 0 ? Gain(-pan) : 1.0;
    double right = pan < 0 ? Gain(pan) : 1.0;
    Mix_SetPanning(slot, static_cast<Uint8>(std::lround(left * 255)), static_cast<Uint8>(std::lround(right * 255)));
}

int SoundIsPlaying(int slot) { return audio.mixerOpen && Mix_Playing(slot) ? 1 : 0; }

void FreeMusic() {
    if (!audio.music) return;
    Mix_HaltMusic();  // runs the finished hook
    Mix_FreeMusic(audio.music);
    audio.music = nullptr;
}

int CdStart(const char* path) {
    if (!EnsureMixer()) return 0;
    FreeMusic();
    musicEnded.store(0);
    audio.music = Mix_LoadMUS(path);
    if (!audio.music) {
        // A looping track is asked for again at each of its ends: said once.
        char line[4200];
        std::snprintf(line, sizeof line, "refused file %s: cannot be decoded (%s)", path, Mix_GetError());
        PlatDiagnoseOnce(line);
        return 0;
    }
    if (Mix_PlayMusic(audio.music, 0) != 0) {
        Mix_FreeMusic(audio.music);
        audio.music = nullptr;
        return 0;
    }
    return 1;
}

void CdStop() {
    FreeMusic();
    musicEnded.store(0);
}

int CdTrackEnded() { return musicEnded.exchange(0); }

void CdSetVolume(uint32_t volume) {
    audio.musicVolume = volume;
    if (audio.mixerOpen) Mix_VolumeMusic(static_cast<int>(volume * MIX_MAX_VOLUME / 0xFFFF));
}

}  // namespace

void PlatSdlAudioHooks(PlatBackendOps* ops) {
    ops->soundOpen = SoundOpen;
    ops->soundCreate = SoundCreate;
    ops->soundRelease = SoundRelease;
    ops->soundPlay = SoundPlay;
    ops->soundStop = SoundStop;
    ops->soundSetVolume = SoundSetVolume;
    ops->soundSetPan = SoundSetPan;
    ops->soundIsPlaying = SoundIsPlaying;
    ops->cdStart = CdStart;
    ops->cdStop = CdStop;
    ops->cdTrackEnded = CdTrackEnded;
    ops->cdSetVolume = CdSetVolume;
}

void PlatSdlAudioReset() {
    if (audio.mixerOpen) {
        Mix_HaltChannel(-1);
        FreeMusic();
        Mix_HookMusicFinished(nullptr);
    }
    for (PlatSdlSound& s : audio.sounds) {
        SDL_free(s.samples);
        s = PlatSdlSound{};
    }
    if (audio.mixerOpen) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (audio.subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio = PlatSdlAudioRecord{};
    musicEnded.store(0);
}
