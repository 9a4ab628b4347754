// Writers of the sound formats: RIFF WAVE files (PCM, the "fmt " and "data"
// chunks) and voice-clip entries (a 44-byte wave header whose bytes 40-43 give
// the data length, then the samples). Used by tests to build fixtures and by
// the sample data set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

// A PCM format record for the given layout (block align and bytes per second derived).
PlatWaveFormat WavePcmFormat(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample);

// A whole RIFF WAVE file: "RIFF" <size> "WAVE", "fmt " (16 bytes), "data".
// extraChunk, when not empty, is an id of 4 characters for a chunk of
// extraBytes zero bytes placed between "fmt " and "data" (readers must skip it).
std::vector<uint8_t> WaveBuild(const PlatWaveFormat& format, const std::vector<uint8_t>& samples,
                               const char* extraChunk = nullptr, uint32_t extraBytes = 0);

// A voice-clip entry: 44-byte header (a plain wave header for 22050 Hz 8-bit
// mono) with declaredLength at bytes 40-43, then the samples.
std::vector<uint8_t> VoiceClipBuild(const std::vector<uint8_t>& samples, uint32_t declaredLength);
inline std::vector<uint8_t> VoiceClipBuild(const std::vector<uint8_t>& samples) {
    return VoiceClipBuild(samples, uint32_t(samples.size()));
}

// A short tone for sample data: a sine of the given frequency, 8-bit unsigned
// (centre 128) or 16-bit signed little-endian, the same in every channel.
std::vector<uint8_t> WaveTone(const PlatWaveFormat& format, uint32_t frequencyHz, uint32_t milliseconds);

// Writes bytes to a file path of the host (creating missing parent folders).
// Returns true on success.
bool WaveWriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
