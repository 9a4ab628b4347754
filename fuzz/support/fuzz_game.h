// The game around the targets that need it: the sample data set written
// once into the data folder, the field entered on one of its maps, and field
// frames run with keys held or pressed. Targets that use these reset every
// module after each input (ResetAllModules); these helpers open the display
// again when that has closed it.
#pragma once

#include <cstdint>

// Writes the sample data set (tools/mksample) into the data folder once per
// process (the targets that use it call it from LLVMFuzzerInitialize too), with a map table of its own: map 0 runs the village's script and
// map 1 is a dungeon, both without a map file. A field without layers draws
// no map, which is most of a frame's cost; the map target draws maps. False
// when the data could not be written.
bool FuzzSampleData();
// The start of a new game on map 0 or 1 of that table: display, input mode,
// the test party, the map position and the field's first step.
void FuzzFieldStart(int32_t map);
// Runs field frames: heldVk (0 none) held throughout, the decide key pressed
// every `pressEvery` frames (0 never). Stops early when the field leaves for
// another mode. Keys are released afterwards.
void FuzzFieldFrames(int frames, int heldVk, int pressEvery);
