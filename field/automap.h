// The automap: the explored map pictures and the "automap shown" switch.
//
// For now only the switch exists: the settings hand it over at start.
#pragma once

#include <cstdint>

// Stores the automap switch and writes it to the settings (MapSw, then
// OptSaveMapSw).
void AutoMapSetSw(int32_t sw);
// The stored switch.
int32_t AutoMapGetSw();
// The automap's record back to the start.
void AutoMapReset();
