// The world map's state shared by its source files (field/worldmap*.cpp only).
#pragma once

#include "engine/buffer16.h"
#include "field/worldmap.h"

// What the set-up builds beside WorldMapWork; never saved.
struct WorldMapScene {
    ColorBuffer frame;       // 640x480, the frame every step draws into
    ColorBuffer background;  // 640x480, composed once by WorldMapBuildBackground
    ColorBuffer panel;       // 216x56, the prompt panel
    int32_t warped;          // the keyboard cursor moved the pointer this frame
};

WorldMapWork& WorldMapMutable();
WorldMapScene& WorldMapSceneMutable();

// Drawing (field/worldmap_draw.cpp).
void WorldMapBuildBackground();
void DrawWorldMapPlaceList();
// Background, animations advanced, sprites; then presented with the pointer.
void WorldMapDraw();
// The background lowered by the fade level, sprites over it, no pointer.
void WorldMapDrawFaded();
// The menu frame of states 6-8.
void WorldMapDrawMenuFrame();
// The frame composed without presenting it (state 5 keeps it as the backdrop).
void WorldMapComposeFrame();
// Presents the frame without the pointer image.
void WorldMapPresentNoPointer();
// The Big5 form of name i of WorldMapPlaceNames ("" out of range).
const char* WorldMapPlaceName(int i);
