// The place names the save and load list shows for a saved game: by
// world-map location (a game saved on the world map) and by field map (one
// saved in the field). UTF-8 source texts; the list draws them through Big5().
#pragma once

constexpr int kWorldPlaceNameCount = 32;   // world-map locations 0-31
constexpr int kFieldPlaceNameCount = 140;  // field maps 0-139

extern const char* const WorldPlaceNames[kWorldPlaceNameCount];
extern const char* const FieldPlaceNames[kFieldPlaceNameCount];
