// The map table: the input is "maptable.dat". Reads it as the field does
// at its first frame and asks every map of the resulting table for its entry
// point and script, as a new game and the map changes do.
#include <cstdint>

#include "data/map_table.h"
#include "field/map.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    if (!FuzzWriteFile(kMapTableFile, data, size)) return 0;
    if (MapTableLoadFromData() > 0) {
        for (int map = 0; map < kMapCount; ++map) {
            FuzzUse(GetMapEntryX(map));
            FuzzUse(GetMapEntryY(map));
            FuzzUse(GetMapEntryZ(map));
            FuzzUse(GetMapEntryDir(map));
            SetCurrentMapId(map);
            if (const char* script = MapGetScriptName()) FuzzUse(script[0]);
        }
        SetCurrentMapId(0);
    }
    MapTableReset();
    return 0;
}
