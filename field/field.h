// The field as its neighbours see it: game mode 3's frame function.
//
// The field itself comes later; until then a field frame only keeps time.
#pragma once

#include <cstdint>

// Frame time of the field and world-map modes in milliseconds.
constexpr uint32_t kFieldFrameMs = 34;

// One frame of game mode 3: reads the clock, runs one step, waits until
// kFieldFrameMs have passed since the frame began (unsigned difference, no
// catch-up) and returns the next game mode (0-5) or -1 to stay.
int32_t FieldMain();
