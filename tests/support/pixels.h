// Shared helpers of the pixel tests: a 16-bit destination buffer and a fixture
// run once per screen layout (RGB565 and RGB555).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/pixel_format.h"
#include "support/reset.h"

// A 16-bit destination of w x h pixels (pitch w).
struct Canvas16 {
    int w, h;
    std::vector<uint16_t> px;
    Canvas16(int width, int height, uint16_t fill = 0)
        : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
    uint16_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// The parameter is the layout (565 or 555), set before the test; RGB565 is
// put back afterwards.
class PixelLayoutTest : public GameTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetPixelFormatLayout(GetParam());
    }
    void TearDown() override {
        SetPixelFormatLayout(565);
        GameTest::TearDown();
    }
    bool Is565() const { return GetParam() == 565; }
};

// Names the instances "Rgb565" and "Rgb555".
inline std::string PixelLayoutName(const testing::TestParamInfo<int>& i) { return "Rgb" + std::to_string(i.param); }
