/*
 * Keeps one 64-bit mask per row, where bit c stands for a block of 1 << shift_ pixels. Add sets
 * the bits of a clipped rectangle or merges another recorder. Touch widens the row interval
 * [touchedFirst_, touchedEnd_), and Reset, the merge and RowRange scan only that interval instead
 * of every row.
 */
#include "engine/row_spans.h"

#include <algorithm>

void RowSpans::Reset(int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_ && rows_.size() == static_cast<size_t>(height)) {
        // At the same size only touched rows can hold bits, so clearing just them empties the
        // whole record.
        std::fill(rows_.begin() + touchedFirst_, rows_.begin() + touchedEnd_, 0);
    } else {
        width_ = width;
        height_ = height;
        shift_ = 4;
        while ((int64_t{64} << shift_) < width_) ++shift_;
        rows_.assign(static_cast<size_t>(height_), 0);
    }
    touchedFirst_ = touchedEnd_ = 0;
}

void RowSpans::Touch(int32_t first, int32_t end) {
    if (first >= end) return;
    if (touchedFirst_ >= touchedEnd_) {
        touchedFirst_ = first;
        touchedEnd_ = end;
        return;
    }
    touchedFirst_ = std::min(touchedFirst_, first);
    touchedEnd_ = std::max(touchedEnd_, end);
}

void RowSpans::Add(int64_t x, int64_t y, int64_t w, int64_t h) {
    if (w <= 0 || h <= 0) return;
    const int64_t x0 = std::max<int64_t>(x, 0), x1 = std::min<int64_t>(x + w, width_);
    const int64_t y0 = std::max<int64_t>(y, 0), y1 = std::min<int64_t>(y + h, height_);
    if (x0 >= x1 || y0 >= y1) return;
    const int64_t c0 = x0 >> shift_, c1 = (x1 - 1) >> shift_;  // first and last column, both below 64
    // With c1 = 63 the shift would be 64, which is undefined, so the all-ones mask is used
    // instead. With c0 = 2 and c1 = 4 the bits are 0b11100.
    const uint64_t upTo = c1 >= 63 ? ~uint64_t{0} : (uint64_t{1} << (c1 + 1)) - 1;
    const uint64_t bits = upTo & ~((uint64_t{1} << c0) - 1);
    for (int64_t row = y0; row < y1; ++row) rows_[static_cast<size_t>(row)] |= bits;
    Touch(static_cast<int32_t>(y0), static_cast<int32_t>(y1));
}

void RowSpans::Add(const RowSpans& other) {
    if (other.width_ != width_ || other.height_ != height_) {
        AddAll();
        return;
    }
    for (int32_t y = other.touchedFirst_; y < other.touchedEnd_; ++y)
        rows_[static_cast<size_t>(y)] |= other.rows_[static_cast<size_t>(y)];
    Touch(other.touchedFirst_, other.touchedEnd_);
}

void RowSpans::RowRange(int32_t* first, int32_t* last) const {
    *first = height_;
    *last = -1;
    // Rows outside the touched interval are zero, so scanning the interval finds the same rows as
    // a full scan.
    for (int32_t y = touchedFirst_; y < touchedEnd_; ++y) {
        if (rows_[static_cast<size_t>(y)] == 0) continue;
        if (*first > y) *first = y;
        *last = y;
    }
}

int64_t RowSpans::Pixels() const {
    int64_t n = 0;
    for (int32_t y = 0; y < height_; ++y) ForEachRun(y, [&n](int32_t from, int32_t to) { n += to - from; });
    return n;
}
