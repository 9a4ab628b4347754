/*
 * Keeps the per-buffer frame records and the frame check. The static recording_ names the one
 * record whose frame is open: Begin claims it and forgets any other open record, while End, Forget
 * and the destructor release it through Close. Begin hands back the last frame's drawn spans by
 * swapping them into since_, and End adds the new spans to since_ only when the frame was kept,
 * put back rather than drawn whole, and the frame before was shown.
 */
#include "engine/frame_record.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/platform/platform.h"

namespace {

struct FrameCheckRecord {
    bool on = false;
    FrameCheckFailure failure = nullptr;
    FrameCheckLabel label = nullptr;
};
FrameCheckRecord g_check;

// With a handler set it returns, so FrameCheckRows can report false; otherwise every stream is
// flushed first because _Exit ends the program without flushing them.
void Fail(const char* what, int32_t row) {
    int mode = -1, step = -1;
    if (g_check.label) g_check.label(&mode, &step);
    char frame[32] = "";
    // The frame being drawn is the one after the last presented.
    if (PlatReplayActive()) std::snprintf(frame, sizeof frame, "frame %d, ", PlatReplayFrame() + 1);
    char message[256];
    std::snprintf(message, sizeof message,
                  "frame check: %s (%smode %d, step %d): row %d differs from the frame outside the record", what,
                  frame, mode, step, static_cast<int>(row));
    if (g_check.failure) {
        g_check.failure(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message);
    std::fflush(nullptr);
    std::_Exit(kFrameCheckExitCode);
}

}  // namespace

FrameRecord* FrameRecord::recording_ = nullptr;

FrameRecord::~FrameRecord() { Close(); }

void FrameRecord::Close() {
    open_ = false;
    if (recording_ == this) recording_ = nullptr;
}

const RowSpans* FrameRecord::Begin(const uint16_t* buffer, int32_t width, int32_t height) {
    const bool putBack =
        kept_ && !copyWhole_ && buffer == buffer_ && width == width_ && height == height_ && buffer;
    // The frame before's record becomes the spans to put back.
    if (putBack) std::swap(since_, over_);
    buffer_ = buffer;
    width_ = width;
    height_ = height;
    over_.Reset(width, height);
    kept_ = sinceValid_ = false;
    // Only a put-back frame starts with this false, so a frame without spans can never make since_
    // valid at End.
    backgroundWhole_ = !putBack;
    if (recording_ && recording_ != this) recording_->Forget();
    open_ = true;
    recording_ = this;
    return putBack ? &since_ : nullptr;
}

void FrameRecord::BackgroundWhole() { backgroundWhole_ = true; }

void FrameRecord::End(bool kept) {
    if (!open_) return;  // forgotten during the frame
    Close();
    kept_ = kept;
    sinceValid_ = kept && !backgroundWhole_ && shown_;
    if (sinceValid_) since_.Add(over_);
}

void FrameRecord::Forget() {
    Close();
    kept_ = sinceValid_ = false;
}

void FrameRecord::CopyWhole(bool on) {
    copyWhole_ = on;
    Forget();
}

void FrameRecord::Reset() {
    Forget();
    buffer_ = nullptr;
    width_ = height_ = 0;
    backgroundWhole_ = true;
    shown_ = copyWhole_ = false;
}

void SetFrameCheck(int on, FrameCheckFailure failure, FrameCheckLabel label) {
    g_check = FrameCheckRecord{on != 0, failure, label};
}

bool FrameCheckOn() { return g_check.on; }

bool FrameCheckRows(const uint16_t* got, int32_t gotPitch, const uint16_t* wanted, int32_t wantedPitch,
                    int32_t width, int32_t height, const char* what) {
    if (!g_check.on || !got || !wanted || width <= 0) return true;
    const size_t bytes = static_cast<size_t>(width) * sizeof *got;
    for (int32_t y = 0; y < height; ++y) {
        if (std::memcmp(got + static_cast<ptrdiff_t>(y) * gotPitch, wanted + static_cast<ptrdiff_t>(y) * wantedPitch,
                        bytes) != 0) {
            Fail(what, y);
            return false;
        }
    }
    return true;
}
