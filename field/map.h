// The loaded field map: the current map id and stored entry position, the map
// file with its four cell layers (tiles, objects, collision, events), the
// pictures and animation slots that belong to the map, its music, and the map
// edges and exit rectangles the leader can walk through.
//
// Map positions are pixels with (0, 0) at the map's top-left corner; cell
// (cx, cy) covers pixels 16*cx .. 16*cx+15 and 16*cy .. 16*cy+15. Layers are
// width x height cells, row-major (cell (cx, cy) at cy * width + cx).
//
// A map whose file failed to load has width and height 0 and no layers: it is
// drawn as nothing and every collision test sees a wall.
#pragma once

#include <cstdint>

#include "data/map_table.h"
#include "engine/bitmap.h"

struct ScriptContext;  // field/script.h

constexpr const char* kMapArchive = "mapdata.pac";
constexpr const char* kMapTableFile = "maptable.dat";
constexpr int kMapDimensionMax = 4096;   // width and height 1..4096 cells
constexpr int kMapCell = 16;             // pixels per cell
constexpr int kMapViewWidth = 640;
constexpr int kMapViewHeight = 480;
constexpr int kMapObjectMsaSlot = 90;    // the map object file
constexpr int kMapObjectGraphicBase = 8319;
constexpr int kMapChestMsaSlot = 288;    // "tres00.msa" of grpdata.pac
constexpr int kMapChestGraphicBase = 10239;
constexpr int kMapPalCycleSlots = 32;
constexpr int32_t kMapNoMusic = -1;

// MapFileLoad results.
enum : int {
    MAP_FILE_OK = 1,
    MAP_FILE_BAD = -1,      // not a map file, or damaged (see the diagnostic)
    MAP_FILE_MISSING = -2,
};

// The map that is loaded or about to be loaded.
struct CurrentMapState {
    int32_t mapId;
    int32_t startX, startY, startZ, startDir;  // stored entry position (pixels)
    int32_t music;                  // field music now playing; -1 none
    int16_t width, height;          // cells
    int16_t header28[2];            // header value at 28, stored twice, unused
    int16_t header36[2];            // header value at 36, stored twice, unused
    int32_t camX, camY;             // map pixel shown at the view's top-left
    int32_t maxX, maxY;             // largest camera (0 for a map smaller than the view)
    int32_t ringX, ringY;           // ring origin: camera mod 688, mod 528
    int32_t colProgress, rowProgress;
    int32_t scrollDx, scrollDy;     // pending scroll
};

// ---- Current map id and stored entry position ------------------------------

void SetCurrentMapPos(int32_t map, int32_t x, int32_t y, int32_t z, int32_t dir);
void SetCurrentMapId(int32_t map);
int32_t GetCurrentMapId();
void SetMapStartPos(int32_t x, int32_t y, int32_t z, int32_t dir);
// Outputs may be null.
void GetMapStartPos(int32_t* x, int32_t* y, int32_t* z, int32_t* dir);

// Table fields of a map (0 for an id out of range): entry x, y in pixels
// (the table's 8-pixel units times 8), entry elevation and direction.
int32_t GetMapEntryX(int map);
int32_t GetMapEntryY(int map);
int32_t GetMapEntryZ(int map);
int32_t GetMapEntryDir(int map);

// ---- Music -------------------------------------------------------------------

// 1 when the current map's music differs from the field music now playing.
int32_t FieldMusicDiffers();
int32_t MapMusicDiffers(int map);
void ForgetFieldMusic();
// Starts the current map's music (looping) when it differs from what plays.
void MapBgmUpdate();

// When the current map has a battle background, loads it into the image
// (PacLoadBmp); else leaves the image untouched.
void MapLoadBattleBack(ImageRecord* image);

// ---- Geometry ------------------------------------------------------------------

int32_t MapGetMaxX();
int32_t MapGetMaxY();
int32_t MapGetCamX();
int32_t MapGetCamY();
int32_t MapGetWidth();
int32_t MapGetHeight();

// ---- Loading -------------------------------------------------------------------

// Reads a map file of mapdata.pac into the four layers (freeing the previous
// ones first). 1; -2 when the entry is missing ("MapFileが無い"); -1 when it is
// not a map file ("MapFileじゃない") or is damaged: size outside 1..4096,
// layer offsets not increasing from 60 or past the end of the file. On
// failure no layers exist and width and height are 0. Each layer unpacks
// into exactly width x height cells: output beyond is dropped, a short layer
// leaves zeros.
int MapFileLoad(const char* name);
// Loads the current map (ring buffer, tile picture, object file and picture,
// map file, chest file, colour 0, dungeon flag, exit record, geometry). The
// camera is set afterwards with MapSetCamera.
void MapEnter();
// Frees everything MapEnter made and stops the map's animation instances.
void MapUnload();
// Clears the field units (UnitsReset), unloads the context and, when the
// current map has a script, loads it into the context and returns 1; 0 for a
// map without a script (the context is then left unloaded).
int MapScriptLoad(ScriptContext* context);
// The current map's script path, or null for a map without one.
const char* MapGetScriptName();

// Dungeon flag of the field record.
void MapEncounterOn();
void MapEncounterOff();

// ---- Exits -----------------------------------------------------------------------

// Keeps a copy of the record of the map being entered for PlayerExitCheck.
void CopyMapRecord(const MapRecord* record);
// Moves party slot n by (dx, dy, dz), keeps it inside the walkable area
// (x 316 .. largest camera x + 316, y - z >= 256, y <= largest camera y + 256),
// sets its facing and returns the exit the move takes (kind 0: none; kinds 4
// and 5 resolved). The position is stored even when an exit is returned.
MapExit PlayerExitCheck(int n, int32_t dx, int32_t dy, int32_t dz, int32_t facing);

// ---- Layers (for collision, the automap and drawing) -------------------------------

// Null when no map is loaded.
const uint16_t* MapTileLayer();
const uint16_t* MapObjectLayer();
uint8_t* MapCollisionLayer();
uint16_t* MapEventLayer();
// The tile picture and the object picture (pixels shared with the map object
// file, its own colour table).
const ImageRecord* MapTilePicture();
const ImageRecord* MapObjectPicture();

// ---- Table replacement ----------------------------------------------------------------

// Reads "maptable.dat" of the data folder when present and replaces the
// records it describes, only when the whole file is valid. 0 when absent,
// the number of records replaced, or -1 when the file is refused (empty,
// binary, larger than 1 MiB, or a line in error): the table stays as it was
// and one line naming the file and the line goes to the debug trace, once
// for the run however often the file is applied.
int MapTableLoadFromData();

// ---- Module record ----------------------------------------------------------------------

// Read-only view of the current map's state.
const CurrentMapState* MapGetState();
// Frees the layers, ring buffer and pictures (without touching the sprite
// system) and returns the record to its start state (map 0, no music).
void MapReset();
