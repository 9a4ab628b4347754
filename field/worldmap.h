// The world map as its neighbours see it: game mode 2's frame function.
#pragma once

#include <cstdint>

// One frame of game mode 2, paced like the field (34 ms); returns the next
// game mode (0-5) or -1 to stay.
int32_t WorldMapFrame();
