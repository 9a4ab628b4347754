// The camp menu's state machine: everything that opens from the ring menu
// in the field and on the world map (the quit pop-up, the save/load pop-up
// and slot list, the settings screen, the camp main menu and its screens),
// one step per call of CampMenuStep (menu/menu.h) by FlowStep. A FlowStep the
// table does not list (0 included) runs the ring's input, whose result is
// returned unchanged and which sets FlowStep itself on a decide.
#pragma once

#include "menu/flow_table.h"

// The step table (its row count in *count), for whoever checks it.
const FlowRow* CampMenuTable(int* count);
