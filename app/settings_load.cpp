// OptLoad lives with the start-up: its last step hands the automap switch to
// the field's automap, which this library may call and the engine may not.
#include "engine/settings.h"
#include "field/automap.h"

void OptLoad() {
    OptReadAll();
    // The automap keeps its own copy and writes it back unchanged.
    AutoMapSetSw(MapSw);
}
