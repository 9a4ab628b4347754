// The check mode of the frame records: a frame copied with a record of what
// it wrote compares only those parts, so a drawer that wrote without
// recording leaves its pixels unseen or stale. With the check on
// (SQ2_FRAME_CHECK=1), every copy that trusted a record also compares the
// whole frame afterwards, and a row that differs ends the run.
#pragma once

#include <cstdint>

// The program's exit code when a check fails and no handler was given.
constexpr int kFrameCheckExitCode = 4;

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
