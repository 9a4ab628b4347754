// The record of what drawers wrote: rectangles widened to whole columns, cut
// to the buffer, read back as runs per row.
#include "engine/row_spans.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Runs = std::vector<std::pair<int32_t, int32_t>>;

Runs RunsOf(const RowSpans& s, int32_t y) {
    Runs runs;
    s.ForEachRun(y, [&](int32_t from, int32_t to) { runs.emplace_back(from, to); });
    return runs;
}

TEST(RowSpansTest, RectanglesAreKeptInWholeColumnsCutToTheBuffer) {
    RowSpans s;
    s.Reset(640, 480);
    EXPECT_TRUE(RunsOf(s, 0).empty());
    s.Add(20, 10, 5, 2);       // inside column 1
    s.Add(30, 11, 40, 1);      // columns 1-4, joined with the first in row 11
    s.Add(600, 11, 500, 1);    // past the right edge: columns 37-39
    s.Add(-100, 479, 101, 9);  // past the left and the bottom: column 0 of the last row
    s.Add(10, 20, 0, 5);       // empty
    s.Add(10, -5, 5, 5);       // above the buffer
    s.Add(640, 30, 5, 5);      // right of it
    EXPECT_EQ(RunsOf(s, 9), Runs{});
    EXPECT_EQ(RunsOf(s, 10), (Runs{{16, 32}}));
    EXPECT_EQ(RunsOf(s, 11), (Runs{{16, 80}, {592, 640}}));
    EXPECT_EQ(RunsOf(s, 12), Runs{});
    EXPECT_EQ(RunsOf(s, 479), (Runs{{0, 16}}));
    EXPECT_EQ(s.Pixels(), 16 + 64 + 48 + 16);
    s.AddAll();
    EXPECT_EQ(RunsOf(s, 0), (Runs{{0, 640}}));
    EXPECT_EQ(s.Pixels(), 640 * 480);
    s.Reset(640, 480);
    EXPECT_EQ(s.Pixels(), 0);
}

TEST(RowSpansTest, BuffersOver1024PixelsUseWiderColumnsAndRunsEndAtTheWidth) {
    RowSpans wide;
    wide.Reset(1280, 2);  // 40 columns of 32 pixels
    wide.Add(1275, 0, 5, 1);
    wide.Add(0, 1, 1, 1);
    EXPECT_EQ(RunsOf(wide, 0), (Runs{{1248, 1280}}));
    EXPECT_EQ(RunsOf(wide, 1), (Runs{{0, 32}}));
    wide.AddAll();
    EXPECT_EQ(RunsOf(wide, 1), (Runs{{0, 1280}}));

    RowSpans odd;
    odd.Reset(1025, 1);  // 33 columns of 32, the last one cut
    odd.Add(1024, 0, 1, 1);
    EXPECT_EQ(RunsOf(odd, 0), (Runs{{1024, 1025}}));
}

TEST(RowSpansTest, AnotherRecordIsJoinedRowByRowOrWholeWhenKeptForAnotherSize) {
    RowSpans a, b;
    a.Reset(640, 480);
    b.Reset(640, 480);
    a.Add(0, 5, 16, 2);
    b.Add(32, 6, 16, 2);
    a.Add(b);
    EXPECT_EQ(RunsOf(a, 5), (Runs{{0, 16}}));
    EXPECT_EQ(RunsOf(a, 6), (Runs{{0, 16}, {32, 48}}));
    EXPECT_EQ(RunsOf(a, 7), (Runs{{32, 48}}));
    EXPECT_EQ(RunsOf(b, 5), Runs{});  // the other left as it was

    RowSpans other;
    other.Reset(320, 240);
    a.Add(other);
    EXPECT_EQ(a.Pixels(), 640 * 480);

    // Reset for the same size clears only the rows recorded in: every one of
    // them, whichever way it was recorded.
    b.Reset(640, 480);
    b.Add(0, 470, 16, 10);
    a.Reset(640, 480);
    a.Add(0, 2, 16, 1);
    a.Add(b);
    int32_t first = 0, last = 0;
    a.RowRange(&first, &last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 479);
    a.Reset(640, 480);
    EXPECT_EQ(a.Pixels(), 0);
    a.RowRange(&first, &last);
    EXPECT_GT(first, last);
}

}  // namespace
