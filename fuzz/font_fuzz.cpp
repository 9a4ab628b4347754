// Font files: the input is a font file "dat\fontNN.dat", NN being its own
// size byte so the loader reads it instead of generating a new one. Loads it
// into one slot and draws Big5 text in every style at places that clip on
// each side, in 16 bits and through the two 8-bit forms. A file the reader
// refuses would be made again with FreeType, which takes seconds: only the
// one input kFuzzFontRegenerateInput does that; for every other input the
// generator is given a face file that does not exist, so it gives up at once.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/font.h"
#include "engine/font_generator.h"
#include "engine/text.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Characters at both ends of both lead ranges and of both trail ranges, a
// full-width space, codes outside the ranges and a lone lead byte at the end.
const char kText[] =
    "\xA4\xA4\xA4\xE5 A\xA1\x40\xC6\xFE\xC9\x40\xF9\xFE\xA1\x7F\xA1\xA0\x80\x80\xFF\xFF\xC7\x41\xA4";
constexpr int kStyles[] = {0, kFontFlagShadow, kFontFlagGradient | kFontFlagOutline, kFontFlagDouble | kFontFlagShadow,
                           kFontFlagDouble | kFontFlagOutline | kFontFlagGradient};

// Points the generator at the real face only for the regeneration input.
// Changing the face closes FreeType, so it is changed only when it must.
void ChooseFace(bool regenerate) {
    static int current = -1;
    if (current == static_cast<int>(regenerate)) return;
    current = regenerate;
    FontGeneratorSetFacePath(regenerate ? nullptr : "/nonexistent/sq2-fuzz-no-face.ttc");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    // A missing file or a size byte that differs would start the generator;
    // an empty or short file is read and refused.
    const int fontSize = size >= 3 ? data[2] : 16;
    const int slot = size >= 4 ? data[3] % kFontSlotCount : 0;
    char path[32];
    std::snprintf(path, sizeof path, "dat/font%02d.dat", fontSize);
    if (!FuzzWriteFile(path, data, size)) return 0;
    ChooseFace(size == sizeof kFuzzFontRegenerateInput &&
               std::memcmp(data, kFuzzFontRegenerateInput, size) == 0);

    if (FontLoad(slot, fontSize)) {
        uint16_t* frame = FuzzFrame();
        const int s = FontGetSlot(slot)->size;
        for (int flags : kStyles) {
            FontSlot style{};
            FontGetStyle(slot, &style);
            style.flags = flags;
            style.color = 0xFFFF;
            style.color2 = 0x001F;
            style.shadowColor = 0x0000;
            FontSetStyle(slot, &style);
            FontDrawString(frame, 8, 8, kFuzzFrameWidth, kFuzzFrameHeight, slot, kText);
            FontDrawString(frame, -s, -s / 2, kFuzzFrameWidth, kFuzzFrameHeight, slot, kText);
            FontDrawString(frame, kFuzzFrameWidth - 3 * s, kFuzzFrameHeight - s / 2, kFuzzFrameWidth,
                           kFuzzFrameHeight, slot, kText);
        }
        static std::vector<uint8_t> eight(size_t(kFuzzFrameWidth) * kFuzzFrameHeight);
        FontDrawCentered8(eight.data(), -4, 470, 200, kFuzzFrameWidth, kFuzzFrameHeight, kText);
        FontDrawOutlined8(eight.data(), 600, -2, kFuzzFrameWidth, kFuzzFrameHeight, kText);
    }
    FuzzRemoveFile(path);
    FontReset();
    return 0;
}
