// The names of the incantation voices, loose sound files "WAV\jNN_SS.wav":
// NN the speaker (a party caster's character id; 12, 15 or 16 for the
// human-like enemy casters) and SS the spell id + 1, two digits each.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes the voice name of `speaker` casting `spell` into `out` (`size`
// bytes, cut and terminated when too small; nothing when `out` is null or
// `size` is 0). Character 3 casting spell 0 says "WAV\j03_01.wav".
void IncantationVoiceName(char* out, size_t size, int32_t speaker, int32_t spell);
