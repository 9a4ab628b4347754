// The frame records: a buffer that keeps a background between its frames
// (the field's map view, the battle's background, the title, the frame
// copied to the back surface) puts it back each frame only where the frame
// before drew over it, and hands on what it wrote since the frame shown
// before, so that the copy to the screen compares only that.
//
// A frame runs Begin, the background (put back in Begin's spans, or whole),
// the drawers, End. Between Begin and End the drawers record what they write
// themselves: each asks FrameRecording for the record of the buffer it draws
// into and adds its rectangles, before it draws. Whatever else writes the
// buffer calls Forget. A drawer that writes without recording leaves its
// pixels unseen or stale: the check mode below finds it.
//
// With the check on (SQ2_FRAME_CHECK=1), every copy that trusted a record
// also compares the whole frame afterwards, and a row that differs ends the
// run.
#pragma once

#include <cstdint>

#include "engine/row_spans.h"

class FrameRecord {
public:
    FrameRecord() = default;
    FrameRecord(const FrameRecord&) = delete;
    FrameRecord& operator=(const FrameRecord&) = delete;
    ~FrameRecord();

    // Begins a frame of the buffer (width x height pixels, rows packed).
    // Returns what the frame before drew over the background, to be put back
    // (the buffer holds the background everywhere else), or null when the
    // whole background is to be drawn: the first frame, another buffer or
    // size, Forget since, a frame not kept, or CopyWhole. Until End, the
    // buffer's drawers record into this frame; another record's frame still
    // open is forgotten.
    const RowSpans* Begin(const uint16_t* buffer, int32_t width, int32_t height);
    // The background was drawn whole after all (its colours or the part
    // shown changed).
    void BackgroundWhole();
    // What a drawer writes: the rectangle, cut to the buffer.
    void Record(int64_t x, int64_t y, int64_t w, int64_t h) { over_.Add(x, y, w, h); }
    // Ends the frame: kept when the buffer now holds the background
    // everywhere but the record (not when the background left part of it
    // uncovered). After End the frame's record still takes a writer that
    // draws over the finished buffer, as the pointer does over the copy.
    void End(bool kept);
    // Something else wrote the buffer: the next frame draws the whole
    // background. During a frame it keeps that frame too from being kept.
    void Forget();
    // Whether the frame reached the screen (its present succeeded).
    void Shown(bool shown) { shown_ = shown; }
    // What the last frame wrote since the frame shown before it: the spans it
    // put back and its record. Null whenever the whole may have changed: the
    // background drawn whole, the frame before not shown, the frame not kept
    // or forgotten since.
    const RowSpans* WrittenSinceShown() const { return kept_ && sinceValid_ ? &since_ : nullptr; }
    // Tests: every frame draws the whole background (on) or only the spans.
    void CopyWhole(bool on);
    // Back to a new record (the test switch off).
    void Reset();

private:
    friend RowSpans* FrameRecording(const uint16_t* buffer);
    void Close();

    static FrameRecord* recording_;  // the frame between its Begin and End

    const uint16_t* buffer_ = nullptr;
    int32_t width_ = 0, height_ = 0;
    RowSpans over_;   // the frame's drawers
    RowSpans since_;  // the spans put back, then with over_
    bool open_ = false;
    bool kept_ = false;
    bool backgroundWhole_ = true;
    bool sinceValid_ = false;
    bool shown_ = false;
    bool copyWhole_ = false;
};

// The record of the frame being drawn into buffer, for its drawers to add
// what they write; null while no frame of that buffer is open.
inline RowSpans* FrameRecording(const uint16_t* buffer) {
    FrameRecord* f = FrameRecord::recording_;
    return f && buffer && f->buffer_ == buffer ? &f->over_ : nullptr;
}

// The program's exit code when a check fails and no handler was given.
constexpr int kFrameCheckExitCode = 5;

// Gets each failure's line.
using FrameCheckFailure = void (*)(const char* message);
// Names the frame being drawn: the game mode and its step (-1 when unknown).
using FrameCheckLabel = void (*)(int* mode, int* step);

// Switches the check on (1) or off (0). A failure's line names the copy, the
// row, the frame (its number in a replay) and the mode and step the label
// gives; it goes to failure, or, without one, to standard error, and the
// program then ends at once with kFrameCheckExitCode. The setting is the
// run's: resetting the modules leaves it.
void SetFrameCheck(int on, FrameCheckFailure failure = nullptr, FrameCheckLabel label = nullptr);
bool FrameCheckOn();
// With the check on: compares width x height pixels of got (what the copy
// left) with wanted (the whole frame), pitches in pixels; the first row that
// differs is a failure of `what`. False when one did.
bool FrameCheckRows(const uint16_t* got, int32_t gotPitch, const uint16_t* wanted, int32_t wantedPitch,
                    int32_t width, int32_t height, const char* what);
