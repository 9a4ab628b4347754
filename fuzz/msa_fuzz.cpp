// Sprite-animation files: the input is an MSA file, entry "fuzz.msa" of
// "grpdata.pac" beside three pictures ("p0.bmp" 640x480, "p1.bmp" 64x64,
// "p2.bmp" 16x16). Loads it into a slot, plays its first sequences on
// instances with every end mode, fast and paused flags and the shadow and
// scaled draw modes for a few frames, and renders the sprites each frame.
// Then each of the first two sequences is played once more as a one-shot (end
// mode 1, what a battle waits on) and a wait on its end must end within twice
// its frames as its commands count them: one that holds no endless loop ends,
// one that does reports finished once it has gone round the loop twice (its
// frames counted with three passes of each endless loop, the first pass can
// come back to the start before the loop opens); and whatever its commands
// count, within kAnimeLongestWait frames. Long inputs are welcome:
// sequence lengths near the 16-bit index are where the interpreter's bounds
// matter.
#include <cstdint>
#include <vector>

#include "engine/anime.h"
#include "engine/msa.h"
#include "engine/sprite_render.h"
#include "fuzz/support/fuzz_support.h"
#include "tools/bmp_writer.h"

namespace {

constexpr int kSlot = 500;
constexpr int kBase = 0;
constexpr int kInstances = 8;
constexpr int kFrames = 6;
constexpr int32_t kFlags[kInstances] = {ANIME_END_FREE, ANIME_END_HOLD, ANIME_END_LOOP, ANIME_END_LOOP | ANIME_FAST,
                                        ANIME_END_HOLD | ANIME_FAST, ANIME_END_FREE | ANIME_FAST, 0,
                                        ANIME_END_LOOP | ANIME_PAUSED};
constexpr int32_t kModes[kInstances] = {0, 0x2000, 2, 0x0100, 0x0008, 0x0800, 0x1000, 0x4000 | 0x0010};

// Passes of an endless loop counted for a wait on its end.
constexpr int64_t kEndlessPasses = 3;

// Frames one pass of the sequence lasts as its commands count them (a show
// or stop its count, at least 1; a loop its passes times its body, an endless
// loop kEndlessPasses; a loop left open at the end once), or -1 when it lasts
// longer than `most`. *endless tells whether it holds an endless loop.
int64_t PassFrames(int slot, int seq, int64_t most, bool* endless) {
    *endless = false;
    struct Open {
        int64_t passes, frames;
    };
    std::vector<Open> open = {{1, 0}};
    for (int k = 0, n = MsaGetSeqLength(slot, seq); k < n; ++k) {
        const MsaCommand& c = *MsaGetCommand(slot, seq, k);
        if (c.opcode == ANIME_OP_LOOP_START) {
            if (c.count == 0) *endless = true;
            open.push_back({c.count > 0 ? c.count : kEndlessPasses, 0});
        } else if (c.opcode == ANIME_OP_LOOP_END && open.size() > 1) {
            const Open done = open.back();
            open.pop_back();
            open.back().frames += done.passes * done.frames;
        } else if (c.opcode != ANIME_OP_LOOP_END) {
            open.back().frames += c.count > 0 ? c.count : 1;
        }
        if (open.back().frames > most) return -1;
    }
    int64_t frames = 0;
    for (const Open& o : open) frames += o.frames;
    return frames <= most ? frames : -1;
}

// The one-shot plays of the first two sequences. The frames allowed reach
// past the 16-bit frame counter, whose wrap would hold an instance for good
// on a count it cannot reach.
void EveryWaitEnds(int seqs) {
    constexpr int kInst = 100, kMostFrames = 40000;
    for (int q = 0; q < seqs && q < 2; ++q) {
        bool endless = false;
        int64_t frames = PassFrames(kSlot, q, kMostFrames, &endless);
        // Longer than the longest wait: cut there.
        if (frames < 0 || frames > kAnimeLongestWait) frames = kAnimeLongestWait;
        SPR_SetSpriteAnime(kInst, 320, 240, kSlot, q);
        AnimeSetFlags(kInst, ANIME_END_FREE);
        const auto ended = [&] { return !AnimeGetInstance(kInst)->used || (endless && AnimeIsFinished(kInst)); };
        // The frame in which a wait on it (AnimeIsFinished) ends.
        int64_t waited = -1;
        for (int64_t f = 1; f <= 2 * frames + 8 && !ended(); ++f) {
            AnimeUpdateOne(kInst);
            if (waited < 0 && AnimeIsFinished(kInst)) waited = f;
        }
        if (!ended() || waited < 0 || waited > kAnimeLongestWait) __builtin_trap();
        AnimeStop(kInst);
    }
}

BmpPicture Pattern(int w, int h) {
    std::vector<BmpRgb> palette(256);
    for (int i = 0; i < 256; ++i) palette[i] = BmpRgb{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
    BmpPicture pic = BmpMakePicture(w, h, palette);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pic.pixels[size_t(y) * w + x] = uint8_t((x ^ y) & 0xFF);
    return pic;
}

FuzzArchive& Archive() {
    static FuzzArchive archive = [] {
        FuzzArchive a;
        a.Prepare("grpdata.pac",
                  {{"p0.bmp", BmpBuild(Pattern(640, 480)), false},
                   {"p1.bmp", BmpBuild(Pattern(64, 64)), false},
                   {"p2.bmp", BmpBuild(Pattern(16, 16)), false}},
                  "fuzz.msa");
        return a;
    }();
    return archive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    if (!Archive().Put(data, size)) return 0;
    // The cell count read ahead of a load agrees with the load.
    const int64_t declared = MsaDeclaredCells("grpdata.pac", "fuzz.msa");
    const int loaded = MsaLoad("grpdata.pac", "fuzz.msa", kSlot, kBase);
    if (loaded > 0 && declared != loaded) __builtin_trap();
    if (const int seqs = MsaGetSeqCount(kSlot); seqs > 0) {
        const int used = seqs < kInstances ? seqs : kInstances;
        for (int i = 0; i < used; ++i) {
            SPR_SetSpriteAnime2(i, 320, 240, 8 * i, kSlot, i);
            AnimeSetFlags(i, kFlags[i]);
            AnimeSetDrawMode(i, kModes[i]);
            AnimeSetScale(i, 384, 128);
        }
        uint16_t* frame = FuzzFrame();
        for (int f = 0; f < kFrames; ++f) {
            // Both updates: the battle's single-instance one picks a shadow
            // cell differently.
            if (f % 2) {
                for (int i = 0; i < used; ++i) AnimeUpdateOne(i);
            } else {
                AnimeUpdate();
            }
            SpriteRenderAll(frame, kFuzzFrameWidth, kFuzzFrameHeight, 0, 0);
        }
        for (int i = 0; i < used; ++i) AnimeStop(i);
        EveryWaitEnds(seqs);
    }
    MsaFree(kSlot, 1);
    return 0;
}
