// The frame record: what a frame drew is put back by the next one while
// nothing else wrote the buffer, and what it wrote since the frame shown
// before is handed on only while it can be trusted.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/frame_record.h"

namespace {

constexpr int32_t kW = 64, kH = 48;

RowSpans Rect(int32_t x, int32_t y, int32_t w, int32_t h) {
    RowSpans r;
    r.Reset(kW, kH);
    r.Add(x, y, w, h);
    return r;
}

bool Same(const RowSpans* got, const RowSpans& want) {
    if (!got || got->Width() != want.Width() || got->Height() != want.Height()) return false;
    for (int32_t y = 0; y < kH; ++y) {
        std::vector<int32_t> a, b;
        got->ForEachRun(y, [&](int32_t from, int32_t to) { a.insert(a.end(), {from, to}); });
        want.ForEachRun(y, [&](int32_t from, int32_t to) { b.insert(b.end(), {from, to}); });
        if (a != b) return false;
    }
    return true;
}

// One frame: Begin, a drawer's rectangle through FrameRecording, End and the
// present's outcome; what Begin gave to put back (none: null).
std::optional<RowSpans> Frame(FrameRecord& f, const uint16_t* buffer, const RowSpans& drawn, bool kept = true,
                              bool shown = true) {
    std::optional<RowSpans> putBack;
    if (const RowSpans* spans = f.Begin(buffer, kW, kH)) putBack = *spans;
    if (RowSpans* r = FrameRecording(buffer)) r->Add(drawn);
    f.End(kept);
    f.Shown(shown);
    return putBack;
}

bool Same(const std::optional<RowSpans>& got, const RowSpans& want) { return got && Same(&*got, want); }

TEST(FrameRecordTest, PutsBackWhatTheFrameBeforeDrewWhileNothingElseWroteTheBuffer) {
    std::vector<uint16_t> buffer(kW * kH), other(kW * kH);
    const RowSpans a = Rect(0, 0, 16, 2), b = Rect(32, 10, 8, 8), c = Rect(16, 40, 16, 1);
    RowSpans ab = a;
    ab.Add(b);
    FrameRecord f;

    EXPECT_FALSE(Frame(f, buffer.data(), a));  // the first: the whole background
    EXPECT_EQ(f.WrittenSinceShown(), nullptr);
    EXPECT_TRUE(Same(Frame(f, buffer.data(), b), a));
    EXPECT_TRUE(Same(f.WrittenSinceShown(), ab));  // put back and drawn
    EXPECT_TRUE(Same(Frame(f, buffer.data(), c), b));

    // The background drawn whole after all: nothing to hand on, but kept.
    f.Begin(buffer.data(), kW, kH);
    f.BackgroundWhole();
    f.End(true);
    EXPECT_EQ(f.WrittenSinceShown(), nullptr);
    f.Shown(true);

    // Each way the record is lost: the next frame draws the whole background.
    using Buffer = const uint16_t*;
    struct Case {
        const char* name;
        void (*lose)(FrameRecord& f, Buffer buffer, Buffer other);
    } cases[] = {
        {"forgotten", [](FrameRecord& f, Buffer, Buffer) { f.Forget(); }},
        {"not kept", [](FrameRecord& f, Buffer buffer, Buffer) { Frame(f, buffer, Rect(0, 0, 1, 1), false); }},
        {"another buffer", [](FrameRecord& f, Buffer, Buffer other) { Frame(f, other, Rect(0, 0, 1, 1)); }},
        {"forgotten during the frame",
         [](FrameRecord& f, Buffer buffer, Buffer) {
             f.Begin(buffer, kW, kH);
             f.Forget();
             EXPECT_EQ(FrameRecording(buffer), nullptr);
             f.End(true);
         }},
        {"copy whole", [](FrameRecord& f, Buffer, Buffer) { f.CopyWhole(true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Frame(f, buffer.data(), a);
        k.lose(f, buffer.data(), other.data());
        EXPECT_EQ(f.WrittenSinceShown(), nullptr);
        EXPECT_FALSE(Frame(f, buffer.data(), b));
        f.CopyWhole(false);
    }

    // A frame whose present failed: the next one puts back, but what it wrote
    // since the frame shown is not known; the one after it is.
    Frame(f, buffer.data(), a, true, false);
    EXPECT_TRUE(Same(Frame(f, buffer.data(), b), a));
    EXPECT_EQ(f.WrittenSinceShown(), nullptr);
    Frame(f, buffer.data(), c);
    EXPECT_NE(f.WrittenSinceShown(), nullptr);

    // A writer over the finished frame records into it (the pointer over a copy).
    Frame(f, buffer.data(), a);
    f.Record(0, 20, kW, 4);
    RowSpans drawnOver = a;
    drawnOver.Add(0, 20, kW, 4);
    EXPECT_TRUE(Same(f.Begin(buffer.data(), kW, kH), drawnOver));
    f.End(true);
}

TEST(FrameRecordTest, OnlyTheBufferOfTheOpenFrameIsRecorded) {
    std::vector<uint16_t> buffer(kW * kH), other(kW * kH);
    FrameRecord f;
    EXPECT_EQ(FrameRecording(buffer.data()), nullptr);
    f.Begin(buffer.data(), kW, kH);
    EXPECT_NE(FrameRecording(buffer.data()), nullptr);
    EXPECT_EQ(FrameRecording(other.data()), nullptr);
    EXPECT_EQ(FrameRecording(nullptr), nullptr);
    f.End(true);
    EXPECT_EQ(FrameRecording(buffer.data()), nullptr);
    {
        FrameRecord gone;
        gone.Begin(other.data(), kW, kH);
    }
    EXPECT_EQ(FrameRecording(other.data()), nullptr);
}

}  // namespace
