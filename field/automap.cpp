#include "field/automap.h"

#include "engine/settings.h"

namespace {

struct AutoMapRecord {
    int32_t sw;  // automap shown
};

AutoMapRecord g_autoMap{};

}  // namespace

void AutoMapSetSw(int32_t sw) {
    g_autoMap.sw = sw;
    MapSw = sw;
    OptSaveMapSw();
}

int32_t AutoMapGetSw() { return g_autoMap.sw; }

void AutoMapReset() { g_autoMap = AutoMapRecord{}; }
