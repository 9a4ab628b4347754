// The camp menu's map collection: the list of owned maps (windows 8 and 9)
// and the view of one area's automap.
#pragma once

void OpenMapScreen();
void OpenMapView();
