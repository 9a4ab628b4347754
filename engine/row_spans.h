// What a run of drawers wrote into a buffer: per row, which columns, in
// columns of 16 pixels (32, 64, ... for a buffer over 1024 pixels wide, so
// that a row has 64 of them at most). A caller that keeps what lies under its drawers can
// then put back only these parts instead of the whole buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class RowSpans {
public:
    // A width x height buffer with nothing recorded (for the same size, only
    // the rows recorded in are cleared).
    void Reset(int32_t width, int32_t height);
    // The rectangle, cut to the buffer; an empty one records nothing. The
    // columns it touches are recorded whole.
    void Add(int64_t x, int64_t y, int64_t w, int64_t h);
    // Every row whole.
    void AddAll() { Add(0, 0, width_, height_); }
    // What other recorded too; every row whole when other was kept for
    // another size.
    void Add(const RowSpans& other);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Calls f(from, to) for each run [from, to) of recorded pixels of row y,
    // left to right, cut to the width.
    template <class F>
    void ForEachRun(int32_t y, F f) const {
        uint64_t m = rows_[static_cast<size_t>(y)];
        while (m != 0) {
            const int first = __builtin_ctzll(m);
            const uint64_t fromFirst = m >> first;
            const int n = ~fromFirst == 0 ? 64 - first : __builtin_ctzll(~fromFirst);
            const int32_t from = first << shift_;
            const int64_t to = static_cast<int64_t>(first + n) << shift_;
            f(from, static_cast<int32_t>(to < width_ ? to : width_));
            m = first + n >= 64 ? 0 : m & ~((uint64_t{1} << (first + n)) - 1);
        }
    }
    // Whether anything of row y is recorded.
    bool RowRecorded(int32_t y) const { return rows_[static_cast<size_t>(y)] != 0; }
    // The first and last rows with anything recorded (first > last when none).
    void RowRange(int32_t* first, int32_t* last) const;
    // The pixels recorded in all (for figures and tests).
    int64_t Pixels() const;

private:
    void Touch(int32_t first, int32_t end);

    int32_t width_ = 0, height_ = 0;
    int shift_ = 4;               // a column is 1 << shift_ pixels
    std::vector<uint64_t> rows_;  // bit c: column c of the row
    int32_t touchedFirst_ = 0, touchedEnd_ = 0;  // rows [first, end) may hold bits
};
