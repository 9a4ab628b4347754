/*
 * Plays the three system sounds, moves the music and per-channel volume fades one step per call of
 * VolumeFade, and remembers the background piece so that a repeated request does not restart it.
 * All of this state lives in one record: the current piece (-1 for none) and 17 fade levels. Each
 * level moves toward its target over a step count set by the fade starters.
 */
#include "engine/syssound.h"

#include "engine/music.h"
#include "engine/settings.h"
#include "engine/sound.h"

namespace {

struct FadeLevel {
    int16_t level;
    int16_t target;
    int16_t steps;
};

struct SysSoundRecord {
    int32_t currentBgm;
    FadeLevel fade[kSysFadeLevels];  // [0] music, [1 + ch] channel ch
};

// Starts with no piece, and with every level, target and count at 0, so VolumeFade applies nothing
// until a fade starts.
SysSoundRecord gSys = {-1, {}};

constexpr const char* kSysSePaths[kSysSeCount] = {"WAV\\147.wav", "WAV\\148.wav", "WAV\\149.wav"};

void StartFade(int slot, int16_t target, int16_t steps) {
    gSys.fade[slot].target = target;
    gSys.fade[slot].steps = steps < 0 ? 0 : steps;
}

}  // namespace

int SysSeLoad() {
    int result = 0;
    for (int ch = 0; ch < kSysSeCount; ++ch) result = SndLoadWave(ch, kSysSePaths[ch]);
    return result;
}

void SysSeFree() {
    // All three stop before any is freed.
    for (int ch = 0; ch < kSysSeCount; ++ch) SndStopWave(ch);
    for (int ch = 0; ch < kSysSeCount; ++ch) SndFreeWave(ch);
}

void SysSePlay(int n) { SndPlayWave(n, 0); }

void VolumeFade() {
    for (int slot = 0; slot < kSysFadeLevels; ++slot) {
        FadeLevel& f = gSys.fade[slot];
        // A finished fade clears its count and is not applied again.
        if (f.level == f.target) {
            f.steps = 0;
            continue;
        }
        // Level 0 toward 100 in 3 steps: 0+100/3=33, then 33+67/2=66, then 66+34/1=100.
        if (f.steps != 0) {
            // Truncates toward zero, so the last step lands exactly on the target.
            f.level = int16_t(f.level + (f.target - f.level) / f.steps);
            --f.steps;
        } else {
            f.level = f.target;
        }
        if (slot == 0)
            SndSetStreamLevel(f.level);
        else
            SndSetVolumeChecked(slot - 1, f.level);
    }
}

void VolumeFadeMusic(int16_t target, int16_t steps) { StartFade(0, target, steps); }

void VolumeFadeChannel(int ch, int16_t target, int16_t steps) {
    if (ch >= 0 && ch < kSysFadeLevels - 1) StartFade(1 + ch, target, steps);
}

int16_t VolumeFadeLevel(int slot) { return slot >= 0 && slot < kSysFadeLevels ? gSys.fade[slot].level : 0; }

void BgmPlay(int n, int loop, int, int) {
    // With music off the function returns before n is stored.
    if (MusicSw == 0 || n == gSys.currentBgm) return;
    gSys.currentBgm = n;
    MusicPlay(n + 1, loop);
}

void BgmStop() {
    gSys.currentBgm = -1;
    MusicStop();
}

int32_t BgmCurrent() { return gSys.currentBgm; }

void SysSoundReset() { gSys = SysSoundRecord{-1, {}}; }
