// System sounds and music shortcuts: the three menu sounds on channels 0-2,
// the per-frame volume fade, and background music that remembers its piece so
// that asking again for the piece already playing does not restart it.
#pragma once

#include <cstdint>

constexpr int kSysSeCount = 3;         // channels 0, 1, 2
constexpr int kSysFadeLevels = 17;     // the music level, then channels 0-15

// Loads "WAV\147.wav", "WAV\148.wav" and "WAV\149.wav" into channels 0, 1, 2
// in that order; returns the result of the last load.
int SysSeLoad();
// Stops channels 0, 1 and 2, then frees them, in channel order.
void SysSeFree();
// Plays system sound channel n (0 selection moved, 1 decide, 2 cancel) once
// from the start.
void SysSePlay(int n);

// Moves each of the 17 fade levels a step toward its target and applies every
// level that moved: the music level as the streamed-sound level, channel i's
// through SndSetVolumeChecked. Called once per frame by the field, world map
// and battle steps. A fade of c steps reaches its target on the c-th call.
void VolumeFade();
// Starts a fade of the music level / of channel ch's level toward target over
// steps calls of VolumeFade (0 steps: the next call jumps to the target).
// Negative steps count as 0; an invalid channel does nothing. Nothing in the
// game starts a fade yet, so without these calls VolumeFade changes nothing.
void VolumeFadeMusic(int16_t target, int16_t steps);
void VolumeFadeChannel(int ch, int16_t target, int16_t steps);
// Current fade level of slot 0 (music) or 1 + ch (channel ch); 0 when out of range.
int16_t VolumeFadeLevel(int slot);

// When music is switched on (MusicSw) and n is not the current piece: n becomes
// the current piece and music number n + 1 plays (the CD track). Otherwise
// nothing, so with music off the piece is not remembered. The last two values
// are ignored (callers pass 240 and 1).
void BgmPlay(int n, int loop, int a = 240, int b = 1);
// Forgets the current piece and stops the music.
void BgmStop();
// The current piece, -1 when none.
int32_t BgmCurrent();

// Program-start state: no current piece, every fade level, target and count 0.
void SysSoundReset();
