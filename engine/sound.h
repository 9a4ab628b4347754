// Sound channels, wave files and voice clips.
//
// Every sound effect and voice plays through one of 16 numbered channels, each
// holding at most one platform sound buffer with a whole sound. Conventions of
// the callers: 0-2 the system sounds, 7-10 fixed channels of field and menu
// code, 7-15 searched for a free slot by SndFindFreeChannel, 15 the voice.
//
// Volumes are in hundredths of a decibel (-10000 silent .. 0 full); every
// volume that reaches a buffer is capped by the user's SEVol setting through
// SeVolumeCap. Pan is -10000 (left) .. 10000 (right).
//
// Every operation does nothing and returns 0 (-1 where a channel number is
// returned) while the device is not open or when the channel is outside 0-15.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/platform/platform.h"

constexpr int kSndChannelCount = 16;
constexpr int kSndVoiceChannel = 15;
constexpr int kSndFirstFreeSearch = 7;  // SndFindFreeChannel searches 7..15

constexpr int32_t kSndVolumeSilent = -10000;
constexpr int32_t kSndVolumeFull = 0;
constexpr int32_t kSndPanLeft = -10000;
constexpr int32_t kSndPanRight = 10000;

// The highest volume allowed for each SEVol value 0-7.
constexpr int32_t SeVolumeCap[8] = {-10000, -1500, -1250, -1000, -750, -500, -250, 0};

// The cap in force: SeVolumeCap[SEVol], with an SEVol outside 0-7 taken as 7
// (a corrupt settings store must not index past the table).
int32_t SndVolumeCap();

// Longest game path SndLoadWave accepts, and longest effect name SndWavePath accepts.
constexpr size_t kSndMaxPath = 128;
constexpr size_t kSndMaxWaveName = 32;

// Builds "WAV\<name>.wav" into out. Names may come from scripts, so only
// 1..kSndMaxWaveName letters, digits and '_' are accepted. Returns 1, or 0
// (out then holds an empty string when it has room).
int SndWavePath(const char* name, char* out, size_t outSize);

// ---------------------------------------------------------------------------
// Device
// ---------------------------------------------------------------------------

// Opens the sound device and empties all channels. 1, or 0 when there is none
// (SndShutdown has then run and the game runs silent). The first call sets the
// streamed-sound level to 255.
int SndInit(PlatWindow window);
// Frees all 16 channels (stop and release) and closes the device.
void SndShutdown();
// Returns the module to its program-start state without touching the platform
// (tests reset the platform first, which drops every buffer).
void SndReset();

// ---------------------------------------------------------------------------
// Channels
// ---------------------------------------------------------------------------

// Replaces the channel's buffer with the PCM wave file at the game path
// ("WAV\090.wav"), at volume 0 (capped) and pan 0. The path must be relative
// and made of letters, digits, '_', '-' and '.', with '\' or '/' between
// components; ".." is refused. 1, or 0 when the path is refused, the file
// cannot be read or is not a well-formed PCM wave (the channel is then empty).
int SndLoadWave(int channel, const char* path);
// Frees channel 15, then loads voice clip n (entry "%04d.wav" of "voice0.pac")
// into it as 22050 Hz 8-bit mono, whatever its header says. 1 or 0.
int SndLoadVoice(int n);
// Stops and releases the channel's buffer; the channel is then empty.
void SndFreeWave(int channel);
void SndFreeVoice();

// Plays the channel from its current position, once or looping. A playing
// buffer is rewound first; volume becomes 0 (capped) and pan 0. Returns whether
// playing started (0 for an empty channel).
int SndPlayWave(int channel, int loop);
// As SndPlayWave with the given volume (capped).
int SndPlayWaveVol(int channel, int loop, int32_t volume);
// Channel 15: rewind if playing, volume 0 (capped), pan 0, play once.
int SndPlayVoice();
// Stops the buffer and rewinds it. 1 if it stopped a playing buffer; 0 for a
// buffer that was not playing (its position is left where it was).
int SndStopWave(int channel);
int SndStopVoice();

// Sets the volume, capped. Returns 1 (even for an empty channel).
int SndSetVolume(int channel, int32_t volume);
// The same, returning whether the device accepted it.
int SndSetVolumeChecked(int channel, int32_t volume);
// Reads the volume, adds the step, keeps the result in -10000..0 and sets it
// (capped). Returns 1.
int SndAddVolume(int channel, int32_t step);
// Sets the pan as given. 1 or 0.
int SndSetPan(int channel, int32_t pan);
// Reads the pan, adds the step, keeps the result in -10000..10000, sets it. 1 or 0.
int SndAddPan(int channel, int32_t step);
// Current volume and pan of the channel's buffer (0 for an empty or invalid channel).
int32_t SndGetVolume(int channel);
int32_t SndGetPan(int channel);

int SndIsPlaying(int channel);
int SndIsVoicePlaying();
// The first empty channel from 7 to 15, or -1.
int SndFindFreeChannel();
// The channel's buffer handle (0 when empty, invalid or no device), for tests
// and for code that inspects a buffer through the Snd Buf operations.
PlatSound SndChannelBuffer(int channel);

// ---------------------------------------------------------------------------
// Streamed sound: the level is kept, but no streamed buffer is ever opened,
// so it reaches no output.
// ---------------------------------------------------------------------------

// Clamps the level to 0..255 and stores it. 1, or 0 without a device.
int SndSetStreamLevel(int32_t level);
uint8_t SndGetStreamLevel();
int SndStreamStop();  // always 0: there is no streamed buffer
void SndStreamFree();

// ---------------------------------------------------------------------------
// Buffer operations: each does nothing and gives 0 for an absent buffer (0)
// or when the device call fails.
// ---------------------------------------------------------------------------

// Status word: bit 0 playing, bit 2 looping.
uint32_t SndBufStatus(PlatSound buffer);
int SndBufIsPlaying(PlatSound buffer);
int SndBufSetPosition(PlatSound buffer, uint32_t bytePosition);
int32_t SndBufGetPan(PlatSound buffer);
int32_t SndBufGetVolume(PlatSound buffer);
int SndBufSetPan(PlatSound buffer, int32_t pan);
// Sets min(volume, SndVolumeCap()).
int SndBufSetVolume(PlatSound buffer, int32_t volume);
int SndBufPlay(PlatSound buffer, int loop);
// 0 when the buffer is not playing (nothing is touched); else stops, rewinds
// to 0 and gives 1.
int SndBufStop(PlatSound buffer);
// SndBufStop, then releases the buffer.
int SndBufRelease(PlatSound buffer);

// ---------------------------------------------------------------------------
// Wave data parsing (exposed for tests and tools)
// ---------------------------------------------------------------------------

enum class SndWaveError {
    None,
    NotRiff,         // no "RIFF" header, form type not "WAVE", or shorter than 12 bytes
    RiffPastEnd,     // the RIFF chunk claims more bytes than the file holds
    NoFormat,        // no "fmt " chunk inside the RIFF chunk
    FormatTooShort,  // "fmt " chunk under 16 bytes
    NotPcm,          // format tag other than 1
    NoData,          // no "data" chunk inside the RIFF chunk
    DataPastEnd,     // a chunk runs past the end of the RIFF chunk
    EmptyData,       // data chunk of length 0: no buffer can be made of it
};

// A parsed wave: the format record and a view of the sample bytes inside the
// parsed block.
struct SndWaveView {
    PlatWaveFormat format;
    const uint8_t* data;
    uint32_t bytes;
};

// Parses a whole RIFF WAVE file held in memory. Never reads outside bytes[0..size).
SndWaveError SndParseWave(const uint8_t* bytes, size_t size, SndWaveView* out);
// A short English name of the error ("none" for SndWaveError::None).
const char* SndWaveErrorText(SndWaveError error);
