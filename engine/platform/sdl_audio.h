// Inside the SDL back end: the sound and music hooks of sdl_audio.cpp.
#pragma once

#include "engine/platform/plat_internal.h"

// Fills the sound and CD hooks of the SDL back end's table.
void PlatSdlAudioHooks(PlatBackendOps* ops);
// Closes the mixer and frees every chunk and the music.
void PlatSdlAudioReset();
