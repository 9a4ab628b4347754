// MIDI files: the input is a Standard MIDI File ("music.mid"). Converts it
// into stream buffers until it ends or fails (rewinding once on the way),
// then primes the stream output, lets the null device hand buffers back so
// the callback converts more, and halts it.
#include <cstdint>
#include <vector>

#include "engine/midi.h"
#include "engine/platform/platform.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr const char* kFile = "music.mid";
constexpr int kBufferLimit = 64;
constexpr int kReturnedLimit = 16;

void ConvertAll() {
    std::vector<uint8_t> memory(kMidiStreamBufferSize);
    MidiStreamBufferState b{};
    b.header.data = memory.data();
    b.header.bufferLength = kMidiStreamBufferSize;
    bool rewound = false;
    for (int i = 0; i < kBufferLimit; ++i) {
        MidiStreamResetBuffer(&b);
        const int r = SmfConvertEvents(i == 0, &b);
        if (r == SMF_ERR_END && !rewound) {
            rewound = true;
            if (SmfRewind() != 0) break;
            continue;
        }
        if (r != SMF_OK) break;
    }
    SmfCloseFile();
}

void Stream() {
    if (MidiStreamPrime(kFile) != 0) return;
    MidiStreamRestart();
    for (int i = 0; i < kReturnedLimit && MidiNullDeviceReturnBuffer(); ++i) {
    }
    MidiStreamHalt();
    // The stream posts its end and volume messages; nothing reads them here.
    PlatMsg m;
    while (PlatPeekMessage(&m)) PlatGetMessage(&m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    if (!FuzzWriteFile(kFile, data, size)) return 0;
    if (SmfOpen(kFile) == 0) ConvertAll();
    Stream();
    MidiReset();
    return 0;
}
