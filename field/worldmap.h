// The world map: game mode 2. The party travels between the 22 places of the
// continent one hop at a time, each hop animated by a block of
// "SCR\worldmap.scr"; entering a place switches to the field (mode 3) at the
// place's entrance or plays a story event; the ring and camp menus open from
// here, and so do quitting and loading a save.
//
// WorldMapWork outlives the visits (place and route flags, current row) and is
// stored whole in the save file: WorldMapWorkSave / WorldMapWorkLoad write and
// read it field by field in its fixed little-endian layout of 3508 bytes.
// Everything else (frame and background buffers, loaded pictures, the state
// and the script's code) is set up again on every entry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/worldmap_tables.h"
#include "field/script.h"

// States of WorldMapFrame.
enum : int32_t {
    WORLD_MAP_INIT = 0,
    WORLD_MAP_SELECT = 1,
    WORLD_MAP_TRAVEL = 2,
    WORLD_MAP_ENTER_FIELD = 3,
    WORLD_MAP_ENTER_LOCATION = 4,
    WORLD_MAP_MENU_OPEN = 5,
    WORLD_MAP_RING_OPEN = 6,
    WORLD_MAP_MENU = 7,
    WORLD_MAP_RING_CLOSE = 8,
    WORLD_MAP_QUIT_FADE = 9,
    WORLD_MAP_QUIT = 10,
    WORLD_MAP_FADE_IN = 11,
    WORLD_MAP_FADE_OUT_FIELD = 12,
    WORLD_MAP_FADE_OUT_EVENT = 13,
    WORLD_MAP_LOAD_FADE = 14,
    WORLD_MAP_STATE_COUNT = 15,
};

// Place flags.
enum : int32_t {
    WORLD_MAP_PLACE_CLOSED = 0,
    WORLD_MAP_PLACE_OPEN = 1,
    WORLD_MAP_PLACE_EVENT = 2,  // open, and entering it may play a story event
};

constexpr int32_t kWorldMapFadeFull = 128;
constexpr int32_t kWorldMapFadeStep = 8;
constexpr int32_t kWorldMapDarkenStart = 12;  // quit and load darkening: 12 .. 32
constexpr int32_t kWorldMapDarkenEnd = 32;
// A click during a hop runs the rest of its block at once, but never more
// slices than this (a block waiting on the clock or a command would never end
// inside one frame).
constexpr int kWorldMapSkipSliceLimit = 4096;

// Animation instances and sprite-animation slots of the mode.
constexpr int kWorldMapFigureInstance = 0;    // the party figure
constexpr int kWorldMapPreviewInstance = 1;   // the figure's preview at the next hop
constexpr int kWorldMapMarkerInstance = 1368; // + place
constexpr int kWorldMapHoverNameInstance = 1390;
constexpr int kWorldMapHereNameInstance = 1391;
constexpr int kWorldMapMarkerMsa = 154;       // "fwmap_l.msa"
constexpr int kWorldMapFigureMsa = 156;       // the leader's small figure
constexpr int kWorldMapMarkerGraphicBase = 9471;
constexpr int kWorldMapNameSeqBase = 7;       // name label of place p: sequence 7 + p
constexpr int kWorldMapHereNameX = 464, kWorldMapHereNameY = 440;
constexpr int kWorldMapMusic = 5;

// The saved record. Its byte layout (WorldMapWorkSave) is fixed; the struct
// itself is never copied as bytes.
struct WorldMapWork {
    int32_t state;       // 0-14
    int32_t currentRow;  // location row 0-31
    int32_t hopTarget;   // the row the running hop leads to
    int32_t figureX, figureY, figureSeq;  // the party figure
    int32_t placeFlags[kWorldMapPlaceCount];  // WORLD_MAP_PLACE_*
    int32_t routeFlags[kWorldMapRouteCount];  // 1 = the route's dots are drawn
    int32_t darkenCounter;  // quit and load darkening
    int32_t cursorPlace;    // keyboard cursor place, -1 none
    uint8_t fadeLevel;      // 0-128
    ScriptContext context;  // "SCR\worldmap.scr"
};

constexpr size_t kWorldMapWorkSaveSize = 3508;
constexpr size_t kWorldMapContextOffset = 216;

// One frame of game mode 2: runs the step of the current state and waits until
// 34 ms have passed since the frame began; returns the next game mode or -1.
int32_t WorldMapFrame();
// State 0: the next frame of mode 2 sets the world map up.
void ResetWorldMapStep();
// The current location row; the setter ignores rows outside 0-31.
int32_t GetWorldMapLocation();
void SetWorldMapLocation(int32_t row);
// Sets the place and route flags and the current row for the present chapter
// and step (ScenarioVars 0 and 1).
void WorldMapOpenLocations();
// The keyboard cursor of the select step.
void WorldMapMoveCursor();
// Frees everything the set-up loaded; harmless when already freed (the way
// from state 4 through state 3 frees twice).
void WorldMapFree();

// Place and route flags (0 for an index out of range; the setter ignores it).
int32_t WorldMapGetPlaceFlag(int place);
void WorldMapSetPlaceFlag(int place, int32_t flag);
int32_t WorldMapGetRouteFlag(int route);

// The save image: writes kWorldMapWorkSaveSize bytes and returns that, or 0
// when cap is too small. The context's code pointer is written as 0.
size_t WorldMapWorkSave(uint8_t* buf, size_t cap);
// Reads a save image. Refused (false, nothing changed) when the size is not
// kWorldMapWorkSaveSize or a value is out of its range: state 0-14, rows 0-31,
// place flags 0-2, route flags 0-1, darkening counter 0-32, cursor -1..21,
// fade level 0-128, script sp 0-512, script state 0-4. The context never takes a code pointer from the bytes: it holds
// no code until the world map loads its script again.
bool WorldMapWorkLoad(const uint8_t* buf, size_t size);
// The same checks without loading: true when WorldMapWorkLoad would take the
// image.
bool WorldMapWorkValid(const uint8_t* buf, size_t size);

// Read-only views for tests.
const WorldMapWork* WorldMapGetWork();
// The frame the mode draws into and the composed background (null when absent).
const uint16_t* WorldMapFrameBuffer();
const uint16_t* WorldMapBackground();
// Names the field's tests use.
int32_t WorldMapLocation();  // GetWorldMapLocation
int32_t WorldMapStep();      // the state

// Frees everything and returns the record to the start: state 0, row 0, all
// flags 0, cursor -1, fade level 0, an empty context.
void WorldMapReset();
// The same (the name the field's placeholder had).
void WorldMapServicesReset();
