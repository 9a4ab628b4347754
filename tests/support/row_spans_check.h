// Checks of a record of what drawers wrote (engine/row_spans.h) against the
// pixels they changed.
#pragma once

#include <cstdint>

#include "engine/row_spans.h"

// How many pixels of `after` differ from `before` outside the recorded
// spans; both buffers are the record's size, rows packed.
inline int64_t ChangedOutside(const uint16_t* before, const uint16_t* after, const RowSpans& spans) {
    int64_t changed = 0;
    for (int32_t y = 0; y < spans.Height(); ++y) {
        const int64_t row = static_cast<int64_t>(y) * spans.Width();
        int32_t x = 0;
        auto gap = [&](int32_t to) {
            for (; x < to; ++x) changed += before[row + x] != after[row + x];
        };
        spans.ForEachRun(y, [&](int32_t from, int32_t to) {
            gap(from);
            x = to;
        });
        gap(spans.Width());
    }
    return changed;
}
