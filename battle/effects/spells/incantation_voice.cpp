#include "battle/effects/spells/incantation_voice.h"

#include <cstdio>

void IncantationVoiceName(char* out, size_t size, int32_t speaker, int32_t spell) {
    if (!out || size == 0) return;
    // Widened, so that no spell id overflows when 1 is added.
    std::snprintf(out, size, "WAV\\j%02d_%02lld.wav", speaker, static_cast<long long>(spell) + 1);
}
