/*
 * Assembles RIFF WAVE bytes in memory using little-endian append helpers. PutFormat writes the PCM
 * "fmt " chunk from a PlatWaveFormat. WaveBuild wraps that chunk with an optional zero-filled
 * chunk and the data chunk, then fills in the RIFF size afterwards. VoiceClipBuild writes a fixed
 * 22050 Hz mono 8-bit header around a length the caller supplies. WaveTone produces sample bytes
 * that can be passed to either builder.
 */
#include "tools/wave_writer.h"

#include <cmath>
#include <cstring>

#include "engine/bytes.h"
#include "tools/file_out.h"

namespace {

// A chunk id: its four characters, one byte each.
void PutId(std::vector<uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

void PutFormat(std::vector<uint8_t>& out, const PlatWaveFormat& f) {
    PutId(out, "fmt ");
    // The chunk body is 16 bytes: 2+2+4+4+2+2 for the six fields below.
    AppendLe32(out, 16);
    AppendLe16(out, f.formatTag);
    AppendLe16(out, f.channels);
    AppendLe32(out, f.samplesPerSec);
    AppendLe32(out, f.avgBytesPerSec);
    AppendLe16(out, f.blockAlign);
    AppendLe16(out, f.bitsPerSample);
}

}  // namespace

PlatWaveFormat WavePcmFormat(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample) {
    PlatWaveFormat f{};
    f.formatTag = 1;
    f.channels = channels;
    f.samplesPerSec = samplesPerSec;
    f.bitsPerSample = bitsPerSample;
    // For example, 2 channels at 16 bits give a block align of 4, and at 22050 Hz that gives 88200
    // bytes per second.
    f.blockAlign = uint16_t(channels * bitsPerSample / 8);
    f.avgBytesPerSec = samplesPerSec * f.blockAlign;
    return f;
}

std::vector<uint8_t> WaveBuild(const PlatWaveFormat& format, const std::vector<uint8_t>& samples,
                               const char* extraChunk, uint32_t extraBytes) {
    std::vector<uint8_t> out;
    PutId(out, "RIFF");
    // This is a placeholder, overwritten once every chunk has been appended.
    AppendLe32(out, 0);  // filled below
    PutId(out, "WAVE");
    PutFormat(out, format);
    if (extraChunk && std::strlen(extraChunk) == 4) {
        PutId(out, extraChunk);
        AppendLe32(out, extraBytes);
        // An odd size gets one pad byte that is not counted in the size field: extraBytes 5 writes
        // 6 bytes but declares 5.
        out.insert(out.end(), extraBytes + (extraBytes & 1), 0);  // chunks are word aligned
    }
    PutId(out, "data");
    AppendLe32(out, uint32_t(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    if (samples.size() & 1) out.push_back(0);
    // The RIFF size counts everything after the first 8 bytes ("RIFF" and the size field itself),
    // and it is stored little-endian one byte at a time.
    uint32_t riff = uint32_t(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = uint8_t(riff >> (8 * i));
    return out;
}

std::vector<uint8_t> VoiceClipBuild(const std::vector<uint8_t>& samples, uint32_t declaredLength) {
    std::vector<uint8_t> out;
    PutId(out, "RIFF");
    // 36 is 4 for "WAVE", plus 24 for the fmt chunk, plus 8 for the data header. declaredLength
    // may differ from samples.size(), and no pad byte is added.
    AppendLe32(out, 36 + declaredLength);
    PutId(out, "WAVE");
    PutFormat(out, WavePcmFormat(1, 22050, 8));
    PutId(out, "data");
    AppendLe32(out, declaredLength);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

std::vector<uint8_t> WaveTone(const PlatWaveFormat& format, uint32_t frequencyHz, uint32_t milliseconds) {
    std::vector<uint8_t> out;
    // The 64-bit product avoids overflow; for example, 22050 Hz for 100 ms gives 2205 frames.
    uint64_t frames = uint64_t(format.samplesPerSec) * milliseconds / 1000;
    const double kTwoPi = 6.283185307179586;
    for (uint64_t i = 0; i < frames; ++i) {
        // The amplitude is halved, so 16-bit peaks reach about ±16384 and 8-bit values stay within
        // 64 to 192.
        double s = std::sin(kTwoPi * double(frequencyHz) * double(i) / double(format.samplesPerSec)) * 0.5;
        for (uint16_t c = 0; c < format.channels; ++c) {
            if (format.bitsPerSample == 16) {
                // Any sample width other than 16 falls through to unsigned 8-bit output.
                AppendLe16(out, uint16_t(int16_t(std::lround(s * 32767))));
            } else {
                out.push_back(uint8_t(128 + std::lround(s * 127)));
            }
        }
    }
    return out;
}

bool WaveWriteFile(const std::string& path, const std::vector<uint8_t>& bytes) { return WriteBytesFile(path, bytes); }
