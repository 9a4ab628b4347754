#include "engine/platform/platform.h"
#include "field/field.h"
#include "field/worldmap.h"

int32_t FieldMain() {
    const uint32_t t0 = PlatGetTicks();
    // No field steps yet.
    const int32_t next = -1;
    PlatWaitSince(t0, kFieldFrameMs);
    return next;
}

int32_t WorldMapFrame() {
    const uint32_t t0 = PlatGetTicks();
    // No world-map steps yet.
    const int32_t next = -1;
    PlatWaitSince(t0, kFieldFrameMs);
    return next;
}
