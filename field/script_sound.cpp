// Script commands for voices, music and sound channels (opcodes 128-141 and
// 185): thin wrappers over the sound channels and the music shortcuts.
// Channels and volumes are checked by the sound module itself.
#include "engine/debug.h"
#include "engine/sound.h"
#include "engine/syssound.h"
#include "field/script_commands.h"

int ScriptCmdLoadVoice(const ScriptArgs& a) {
    SndLoadVoice(a.v[0]);
    return 0;
}

int ScriptCmdPlayVoice(const ScriptArgs&) {
    SndPlayVoice();
    return 0;
}

int ScriptCmdFreeVoice(const ScriptArgs&) {
    SndFreeVoice();
    return 0;
}

int ScriptCmdWaitVoice(const ScriptArgs&) { return SndIsVoicePlaying() ? 1 : 0; }

int ScriptCmdBgmPlay(const ScriptArgs& a) {
    BgmPlay(a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdBgmStop(const ScriptArgs&) {
    BgmStop();
    return 0;
}

// The name comes from the script: SndWavePath accepts only a short name of
// letters, digits and '_', so "WAV\%s.wav" always stays inside WAV.
int ScriptCmdLoadWave(const ScriptArgs& a) {
    char path[kSndMaxPath];
    if (!SndWavePath(a.text, path, sizeof path)) {
        DebugMessage(0, "Script LoadWave : name refused [%s]", a.text);
        return 0;
    }
    SndLoadWave(a.v[0], path);
    return 0;
}

int ScriptCmdPlayWave(const ScriptArgs& a) {
    SndPlayWave(a.v[0], a.v[1] != 0);
    return 0;
}

int ScriptCmdPlayWaveVol(const ScriptArgs& a) {
    SndPlayWaveVol(a.v[0], a.v[1] != 0, a.v[2]);
    return 0;
}

int ScriptCmdSetVolume(const ScriptArgs& a) {
    SndSetVolume(a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdAddVolume(const ScriptArgs& a) {
    SndAddVolume(a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdStopWave(const ScriptArgs& a) {
    SndStopWave(a.v[0]);
    return 0;
}

int ScriptCmdFreeWave(const ScriptArgs& a) {
    SndFreeWave(a.v[0]);
    return 0;
}

int ScriptCmdWaitWave(const ScriptArgs& a) { return SndIsPlaying(a.v[0]) ? 1 : 0; }

int ScriptCmdStopVoice(const ScriptArgs&) {
    SndStopVoice();
    return 0;
}
