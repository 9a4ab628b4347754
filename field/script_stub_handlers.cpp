// Handlers of the script commands whose game operations are not written yet.
// The dispatcher has already decoded and consumed their operands, so each
// stub only has to do nothing; a wait command's stub reports "not waiting",
// so a script never hangs on it. When the operations exist, a group moves
// out of this file into the module that implements it.
#include "field/script_commands.h"

#define SCRIPT_STUB(name) \
    int ScriptCmd##name(const ScriptArgs&) { return 0; }

// The scene, map, battle and menu requests are in field/script_scene.cpp; the
// tint, camera, map sprites and visual effects in field/script_visual.cpp.

// The party, world-map and narration commands are in field/script_worldmap.cpp.
