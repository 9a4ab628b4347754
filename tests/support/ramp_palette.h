// The test pictures' palette: entry i is (i, 255 - i, 37i mod 256), so every
// index has its own colour.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/bmp_writer.h"

inline std::vector<BmpRgb> RampPalette() {
    std::vector<BmpRgb> p(256);
    for (int i = 0; i < 256; ++i) {
        p[i] = BmpRgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>((i * 37) & 255)};
    }
    return p;
}
