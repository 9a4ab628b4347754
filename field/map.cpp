/*
 * Loads and holds the current field map in one module record, g_map, which keeps the map id, entry
 * position, playing music, camera limits, the four decoded layers, the tile and object pictures
 * and a copy of the map's table record. MapEnter does the loading for whatever id SetCurrentMapPos
 * or SetCurrentMapId last stored. It looks up the table record, loads the tile picture and object
 * MSA, builds the object picture and kinds, reads the map file, and derives the camera limits.
 * PlayerExitCheck then works from the copied record and those limits, so it needs MapEnter to have
 * run first. MapUnload and MapReset release what MapEnter allocated, and MapTableLoadFromData can
 * replace the built-in table from a text file.
 */
#include "field/map.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/anime.h"
#include "engine/archive.h"
#include "engine/bytes.h"
#include "engine/debug.h"
#include "engine/display.h"
#include "engine/fileutil.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/palcycle.h"
#include "engine/pixel_format.h"
#include "engine/syssound.h"
#include "field/automap.h"
#include "field/field_record.h"
#include "field/map_draw.h"
#include "field/map_internal.h"
#include "field/script.h"
#include "field/units.h"
#include "game/party.h"
#include "game/scenario.h"

namespace {

// The header fields read go up to the fifth layer offset at bytes 56 to 59, and the first layer
// starts right after it.
constexpr int kHeaderBytes = 60;
// Caps the map table text file that ReadMapTableFile will take whole.
constexpr uint32_t kMapTableFileMax = 1u << 20;
constexpr int32_t kExitEdgeX = 316;  // half the view less the 4-pixel border
constexpr int32_t kExitEdgeY = 256;
constexpr int32_t kExitSplitX = 6400;  // kind 4: east of this the exit leads to a map

// The music starts as kMapNoMusic, so the first MapBgmUpdate after start or reset plays the
// record's music, unless that music equals kMapNoMusic.
CurrentMapState StartState() {
    CurrentMapState s{};
    s.music = kMapNoMusic;
    return s;
}

MapModuleRecord g_map = [] {
    MapModuleRecord m{};
    m.state = StartState();
    return m;
}();

// The pointers are set to null after freeing, so MapHasLayers reports false and a second call
// frees nothing twice.
void MapLayersFree() {
    MapDrawForgetCaches();
    std::free(g_map.tiles);
    std::free(g_map.objects);
    std::free(g_map.collision);
    std::free(g_map.events);
    g_map.tiles = g_map.objects = g_map.events = nullptr;
    g_map.collision = nullptr;
}

void FreeObjectPicture() {
    MapDrawForgetCaches();
    // The pixels belong to the map object file; only the colour copy is ours.
    std::free(g_map.objectPicture.colours);
    // Resetting to an empty record drops the borrowed pixel pointer without freeing it.
    g_map.objectPicture = ImageRecord{};
    std::free(g_map.objectKinds);
    g_map.objectKinds = nullptr;
    g_map.objectKindCount = 0;
}

// A refused file: no layers, and an empty map so nothing draws or walks on it.
int RefuseMapFile(uint8_t* file, const char* name, const char* why) {
    PacFree(file);
    MapLayersFree();
    g_map.state.width = g_map.state.height = 0;
    DebugRefused(kMapArchive, name, why);
    return MAP_FILE_BAD;
}

// Null when the id is not in the table, so every caller checks before use.
const MapRecord* CurrentRecord() { return GetMapRecord(g_map.state.mapId); }

// The object picture: the pixels of the object file's first cell picture with
// a private copy of its colour table, so tinting the map never touches the
// colours the file's sprites draw with.
void BuildObjectPicture(int cells) {
    // The previous map's picture and kinds go first, so a map without objects keeps nothing from
    // the one before.
    FreeObjectPicture();
    if (cells > 0) {
        GraphicEntry e{};
        GetGraphicEntry(&e, kMapObjectGraphicBase);
        if (e.pixels && e.picWidth > 0 && e.picHeight > 0) {
            g_map.objectPicture.width = e.picWidth;
            g_map.objectPicture.height = e.picHeight;
            g_map.objectPicture.pixels = e.pixels;
            // The copy is zeroed by calloc, so it stays all colour 0 when the entry has no colour
            // table.
            g_map.objectPicture.colours = static_cast<uint16_t*>(std::calloc(256, sizeof(uint16_t)));
            if (g_map.objectPicture.colours && e.colours) {
                std::memcpy(g_map.objectPicture.colours, e.colours, 256 * sizeof(uint16_t));
            }
        }
    }
    // Sequence k is object k + 1: static when it has exactly one command.
    const int seqs = MsaGetSeqCount(kMapObjectMsaSlot);
    if (seqs > 0) {
        // Entry k holds the kind of object value k + 1; MapObjectKind reads it that way.
        g_map.objectKinds = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(seqs), 1));
        if (g_map.objectKinds) {
            g_map.objectKindCount = seqs;
            for (int k = 0; k < seqs; ++k) {
                const int len = MsaGetSeqLength(kMapObjectMsaSlot, k);
                // A sequence of length 0 gives MAP_OBJ_NONE.
                g_map.objectKinds[k] = len == 1 ? MAP_OBJ_STATIC : len > 1 ? MAP_OBJ_ANIMATED : MAP_OBJ_NONE;
            }
        }
    }
}

// Tile colour 0 becomes a near-black (16, 16, 16 in eight-bit terms), so that
// it is drawn like any colour and never taken for the key colour.
void ReplaceTileColourZero() {
    if (!g_map.tilePicture.colours) return;
    const PixelFormat16& f = GetPixelFormat();
    g_map.tilePicture.colours[0] = static_cast<uint16_t>((2u << f.redShift) | ((16u >> f.greenReduce) << f.greenShift) |
                                                         (2u << f.blueShift));
}

}  // namespace

MapModuleRecord& MapModule() { return g_map; }

// All four layers must exist and the size must be non-zero; a missing or refused file leaves the
// size at 0.
bool MapHasLayers() {
    return g_map.tiles && g_map.objects && g_map.collision && g_map.events && g_map.state.width > 0 &&
           g_map.state.height > 0;
}

uint8_t MapObjectKind(uint16_t objectValue) {
    // Value 0 is no object. With 5 sequences, value 5 reads entry 4, and value 6 gives
    // MAP_OBJ_NONE.
    if (objectValue == 0 || objectValue > g_map.objectKindCount || !g_map.objectKinds) return MAP_OBJ_NONE;
    return g_map.objectKinds[objectValue - 1];
}

// ---- Current map id and entry position -----------------------------------------

void SetCurrentMapPos(int32_t map, int32_t x, int32_t y, int32_t z, int32_t dir) {
    // Only stores the id and start; nothing loads until MapEnter reads them.
    g_map.state.mapId = map;
    SetMapStartPos(x, y, z, dir);
}

void SetCurrentMapId(int32_t map) { g_map.state.mapId = map; }
int32_t GetCurrentMapId() { return g_map.state.mapId; }

void SetMapStartPos(int32_t x, int32_t y, int32_t z, int32_t dir) {
    g_map.state.startX = x;
    g_map.state.startY = y;
    g_map.state.startZ = z;
    g_map.state.startDir = dir;
}

void GetMapStartPos(int32_t* x, int32_t* y, int32_t* z, int32_t* dir) {
    if (x) *x = g_map.state.startX;
    if (y) *y = g_map.state.startY;
    if (z) *z = g_map.state.startZ;
    if (dir) *dir = g_map.state.startDir;
}

int32_t GetMapEntryX(int map) {
    const MapRecord* r = GetMapRecord(map);
    // Table entries are in 8-pixel units: entryX 40 gives 320. An unknown map gives 0.
    return r ? r->entryX * 8 : 0;
}

int32_t GetMapEntryY(int map) {
    const MapRecord* r = GetMapRecord(map);
    return r ? r->entryY * 8 : 0;
}

int32_t GetMapEntryZ(int map) {
    const MapRecord* r = GetMapRecord(map);
    return r ? r->entryZ : 0;
}

int32_t GetMapEntryDir(int map) {
    const MapRecord* r = GetMapRecord(map);
    return r ? r->entryDir : 0;
}

// ---- Music ---------------------------------------------------------------------------

int32_t MapMusicDiffers(int map) {
    const MapRecord* r = GetMapRecord(map);
    if (!r) return 0;
    // Returns 1 when the record's music is not the one playing. After ForgetFieldMusic this holds
    // for any record whose music is not kMapNoMusic.
    return r->music != g_map.state.music ? 1 : 0;
}

int32_t FieldMusicDiffers() { return MapMusicDiffers(g_map.state.mapId); }

void ForgetFieldMusic() { g_map.state.music = kMapNoMusic; }

void MapBgmUpdate() {
    const MapRecord* r = CurrentRecord();
    // Plays only on a change, so entering another map with the same music does not restart it.
    if (!r || r->music == g_map.state.music) return;
    g_map.state.music = r->music;
    BgmPlay(r->music, 1);
}

void MapLoadBattleBack(ImageRecord* image) {
    const MapRecord* r = CurrentRecord();
    // An empty battle-back name leaves the image untouched.
    if (!image || !r || !r->battleBack[0]) return;
    PacLoadBmp(kMapArchive, r->battleBack, image);
}

// ---- Geometry -------------------------------------------------------------------------

int32_t MapGetMaxX() { return g_map.state.maxX; }
int32_t MapGetMaxY() { return g_map.state.maxY; }
int32_t MapGetCamX() { return g_map.state.camX; }
int32_t MapGetCamY() { return g_map.state.camY; }
int32_t MapGetWidth() { return g_map.state.width; }
int32_t MapGetHeight() { return g_map.state.height; }

// ---- Loading --------------------------------------------------------------------------

int MapFileLoad(const char* name) {
    MapLayersFree();
    uint8_t* file = nullptr;
    uint32_t size = 0;
    // A missing file has nothing to free, so it only clears the size instead of going through
    // RefuseMapFile.
    if (!name || !PacLoad(kMapArchive, name, &file, &size)) {
        DebugMessage(MainWindow, "MapFileが無い");
        g_map.state.width = g_map.state.height = 0;
        return MAP_FILE_MISSING;
    }
    // The nine bytes include the terminating zero byte.
    if (size < 9 || std::memcmp(file, "MapEdit \0", 9) != 0) {
        DebugMessage(MainWindow, "MapFileじゃない");
        return RefuseMapFile(file, name, "not a map file");
    }
    if (size < kHeaderBytes) return RefuseMapFile(file, name, "header cut short");
    // Only the low 16 bits of the 32-bit sizes are kept.
    const int16_t width = static_cast<int16_t>(ReadLe32(file + 16) & 0xFFFF);
    const int16_t height = static_cast<int16_t>(ReadLe32(file + 20) & 0xFFFF);
    if (width < 1 || width > kMapDimensionMax || height < 1 || height > kMapDimensionMax) {
        return RefuseMapFile(file, name, "width or height outside 1..4096");
    }
    // The layers are read one after another from byte 60; the offsets only
    // give their lengths, so they must not go backwards nor past the end.
    uint32_t offsets[5];
    // The five offsets sit at bytes 40 to 59.
    for (int i = 0; i < 5; ++i) offsets[i] = ReadLe32(file + 40 + 4 * i);
    // Equal neighbours are allowed, which gives an empty layer.
    for (int i = 0; i < 4; ++i) {
        if (offsets[i + 1] < offsets[i]) return RefuseMapFile(file, name, "layer offsets not increasing");
    }
    // The offsets were just checked to be non-decreasing, so the difference cannot wrap. Offsets
    // 0, 100, 200, 300, 400 in a 400-byte file give 400 > 340, and the file is refused.
    if (static_cast<uint64_t>(offsets[4] - offsets[0]) > size - kHeaderBytes) {
        return RefuseMapFile(file, name, "layers run past the end of the file");
    }
    g_map.state.width = width;
    g_map.state.height = height;
    // Each pair starts with both entries equal to the header value.
    g_map.state.header28[0] = g_map.state.header28[1] = static_cast<int16_t>(ReadLe16(file + 28));
    g_map.state.header36[0] = g_map.state.header36[1] = static_cast<int16_t>(ReadLe16(file + 36));

    // With both sides at most 4096 the product is at most 16,777,216, which fits in uint32_t.
    const uint32_t cells = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
    g_map.tiles = static_cast<uint16_t*>(std::calloc(cells, 2));
    g_map.objects = static_cast<uint16_t*>(std::calloc(cells, 2));
    g_map.collision = static_cast<uint8_t*>(std::calloc(cells, 1));
    g_map.events = static_cast<uint16_t*>(std::calloc(cells, 2));
    // RefuseMapFile frees whichever of the four blocks did get allocated.
    if (!g_map.tiles || !g_map.objects || !g_map.collision || !g_map.events) {
        return RefuseMapFile(file, name, "out of memory");
    }
    // Each layer fills exactly width x height cells: the decoders stop at the
    // capacity, and a short layer leaves the rest zero.
    const uint8_t* p = file + kHeaderBytes;
    // The layers follow each other from byte 60, so p moves on by each length in turn.
    uint32_t len = offsets[1] - offsets[0];
    RleDecode16(g_map.tiles, cells, p, len);
    p += len;
    len = offsets[2] - offsets[1];
    RleDecode16(g_map.objects, cells, p, len);
    p += len;
    len = offsets[3] - offsets[2];
    RleDecode8(g_map.collision, cells, p, len);
    p += len;
    len = offsets[4] - offsets[3];
    RleDecode16(g_map.events, cells, p, len);
    PacFree(file);
    return MAP_FILE_OK;
}

void MapEnter() {
    static const MapRecord kNoRecord{};
    std::free(g_map.ring);
    // The ring is remade zeroed on every entry, whatever the previous map left in it.
    g_map.ring = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(kMapRingWidth) * kMapRingHeight, 1));
    MapDrawForgetCaches();

    const MapRecord* rec = CurrentRecord();
    // An unknown id carries on with an empty record, so nothing is loaded, the size becomes 0, and
    // the copied record has no exits.
    if (!rec) {
        DebugDiagnose("MapEnter: map id %d is not in the table\n", g_map.state.mapId);
        rec = &kNoRecord;
    }
    if (rec->tileBmp[0]) {
        PacLoadBmp(kMapArchive, rec->tileBmp, &g_map.tilePicture);
    } else {
        FreeImage(&g_map.tilePicture);
    }
    // With no object MSA named, cells is 0 and no object picture is built. Kinds are still read
    // from the object MSA slot.
    const int cells = rec->objectMsa[0] ? MsaLoad(kMapArchive, rec->objectMsa, kMapObjectMsaSlot, kMapObjectGraphicBase)
                                        : 0;
    BuildObjectPicture(cells);
    if (rec->mapFile[0]) {
        MapFileLoad(rec->mapFile);
    } else {
        MapLayersFree();
        g_map.state.width = g_map.state.height = 0;
    }
    // The chest MSA is loaded on every entry and freed in MapUnload.
    MsaLoad("grpdata.pac", "tres00.msa", kMapChestMsaSlot, kMapChestGraphicBase);
    // This runs after the tile picture is loaded, so the change lands in the new colour table.
    ReplaceTileColourZero();
    if (rec->dungeon) {
        MapEncounterOn();
    } else {
        MapEncounterOff();
    }
    // PlayerExitCheck reads only this copy, not the table.
    CopyMapRecord(rec);
    g_map.state.scrollDx = g_map.state.scrollDy = 0;
    // A map smaller than the view cannot scroll: its largest camera is 0.
    const int32_t maxX = g_map.state.width * kMapCell - kMapViewWidth;
    const int32_t maxY = g_map.state.height * kMapCell - kMapViewHeight;
    g_map.state.maxX = maxX > 0 ? maxX : 0;
    g_map.state.maxY = maxY > 0 ? maxY : 0;
    // Built last, once the layers and size of the new map are in place.
    AutoMapBuild();
}

void MapUnload() {
    MapLayersFree();
    std::free(g_map.ring);
    g_map.ring = nullptr;
    FreeImage(&g_map.tilePicture);
    // Stops every map animation instance, so none keeps running on the next map's objects.
    for (int i = 0; i < kMapAnimInstanceCount; ++i) AnimeStop(kMapAnimInstanceFirst + i);
    MsaFree(kMapObjectMsaSlot, 1);
    FreeObjectPicture();
    MapDrawUnload();
    // Every map palette-cycle slot is switched off.
    for (int n = 0; n < kMapPalCycleSlots; ++n) PalCycleSet(n, 1, kPalCycleOff, nullptr);
    AutoMapFreeMask();
    MsaFree(kMapChestMsaSlot, 1);
}

int MapScriptLoad(ScriptContext* context) {
    // Units are reset even when no context is given.
    UnitsReset();
    if (!context) return 0;
    // The old script is dropped first, so a map without a script leaves the context empty.
    ScriptUnload(context);
    const char* name = MapGetScriptName();
    if (!name) return 0;
    // A script file that cannot be read leaves the context without code: 0,
    // so the field never runs a script that is not there.
    return ScriptLoad(name, context) ? 1 : 0;
}

const char* MapGetScriptName() {
    const MapRecord* r = CurrentRecord();
    // An empty script name counts as none.
    return r && r->script[0] ? r->script : nullptr;
}

void MapEncounterOn() { FieldSetDungeon(1); }
void MapEncounterOff() { FieldSetDungeon(0); }

// ---- Exits ----------------------------------------------------------------------------

void CopyMapRecord(const MapRecord* record) {
    if (record) {
        g_map.record = *record;
    } else {
        g_map.record = MapRecord{};
    }
}

// The edges are tested west, east, north and south, and a later match replaces an earlier one. A
// matching exit rectangle then replaces any edge exit, and the first matching rectangle wins. The
// clamped position is written back to the roster. For example, x + dx = 300 is below 316, so x
// becomes 316 and the west exit is taken.
MapExit PlayerExitCheck(int n, int32_t dx, int32_t dy, int32_t dz, int32_t facing) {
    MapExit result{};
    if (n < 0 || n >= kPartySlotCount || GetPartyMember(n) == kEmptyPartySlot) return result;
    const MapRecord& r = g_map.record;
    int32_t x = GetPartyRosterValue(n, PARTY_X) + dx;
    if (x < kExitEdgeX) {
        x = kExitEdgeX;
        result = r.west;
    }
    if (x > MapGetMaxX() + kExitEdgeX) {
        x = MapGetMaxX() + kExitEdgeX;
        result = r.east;
    }
    int32_t y = GetPartyRosterValue(n, PARTY_Y) + dy;
    const int32_t z = GetPartyRosterValue(n, PARTY_Z) + dz;
    // North is tested on the ground position y - z, so a raised member reaches the edge at a
    // larger y.
    if (y - z < kExitEdgeY) {
        y = z + kExitEdgeY;
        result = r.north;
    }
    if (y > MapGetMaxY() + kExitEdgeY) {
        y = MapGetMaxY() + kExitEdgeY;
        result = r.south;
    }
    SetPartyRosterValue(n, PARTY_X, x);
    SetPartyRosterValue(n, PARTY_Y, y);
    SetPartyRosterValue(n, PARTY_Z, z);
    SetPartyRosterValue(n, PARTY_FACING, facing);
    // Only 0 to kMapExitRectMax rectangles are searched, whatever exitCount holds.
    const int count = r.exitCount < 0 ? 0 : r.exitCount > kMapExitRectMax ? kMapExitRectMax : r.exitCount;
    for (int i = 0; i < count; ++i) {
        const MapExitRect& e = r.exits[i];
        if (e.x0 <= x && x <= e.x1 && e.y0 <= y - z && y - z <= e.y1) {
            result = e.exit;
            break;
        }
    }
    if (result.kind == MAP_EXIT_BY_X) {
        // This uses member 0's x, not member n's: 6400 or more gives a map exit, 6399 gives the
        // world map.
        result.kind = GetPartyMemberX(0) >= kExitSplitX ? MAP_EXIT_MAP : MAP_EXIT_WORLD;
    } else if (result.kind == MAP_EXIT_BY_STORY) {
        // Only chapter 13 at step 2 turns this exit into a map exit; otherwise it becomes no exit.
        const bool now = GetScenarioVar(kScenarioChapter) == 13 && GetScenarioVar(kScenarioChapterStep) == 2;
        result.kind = now ? MAP_EXIT_MAP : MAP_EXIT_NONE;
    }
    return result;
}

// ---- Layers ---------------------------------------------------------------------------

const uint16_t* MapTileLayer() { return g_map.tiles; }
const uint16_t* MapObjectLayer() { return g_map.objects; }
uint8_t* MapCollisionLayer() { return g_map.collision; }
uint16_t* MapEventLayer() { return g_map.events; }
const ImageRecord* MapTilePicture() { return &g_map.tilePicture; }
const ImageRecord* MapObjectPicture() { return &g_map.objectPicture; }

// ---- Table replacement ----------------------------------------------------------------

namespace {

// The whole file into a new block (the caller frees it). 1 with the block
// and its length; 0 when there is no file; -1 when it is there but cannot be
// taken whole (why in *why).
int ReadMapTableFile(char** text, size_t* length, const char** why) {
    char path[1024];
    // A path that cannot be resolved counts as no file, not as a failure.
    if (!PlatResolvePath(kMapTableFile, path, sizeof path)) return 0;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    // If seeking or telling fails, size stays -1, and the default reason with result -1 is
    // returned.
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    int result = -1;
    *why = "the file cannot be read";
    if (size > static_cast<long>(kMapTableFileMax)) {
        *why = "the file is larger than 1 MiB";
    } else if (size >= 0 && std::fseek(f, 0, SEEK_SET) == 0) {
        *text = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1));
        if (*text && std::fread(*text, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size)) {
            *length = static_cast<size_t>(size);
            result = 1;
        } else {
            std::free(*text);
            *text = nullptr;
        }
    }
    std::fclose(f);
    return result;
}

}  // namespace

// Returns 0 when there is no file, MapTableReplaceFromText's result when it is 0 or more, and -1
// otherwise. The built-in table is left in place on -1.
int MapTableLoadFromData() {
    char* text = nullptr;
    size_t length = 0;
    const char* why = "";
    const int read = ReadMapTableFile(&text, &length, &why);
    if (read == 0) return 0;
    MapTableError error{};
    // A file that could not be read whole is never parsed.
    const int result = read > 0 ? MapTableReplaceFromText(text, length, &error) : -1;
    std::free(text);
    if (result >= 0) return result;
    // The title and the field both apply the file: one line for the run.
    if (!g_map.tableReported) {
        // The flag lives in g_map, so MapReset clears it and the next failure is reported again.
        g_map.tableReported = 1;
        if (read > 0) {
            DebugDiagnose("%s line %d: %s; the built-in map table stays\n", kMapTableFile, error.line, error.message);
        } else {
            DebugDiagnose("%s: %s; the built-in map table stays\n", kMapTableFile, why);
        }
    }
    return -1;
}

// ---- Module record ----------------------------------------------------------------------

const CurrentMapState* MapGetState() { return &g_map.state; }

void MapReset() {
    MapLayersFree();
    // The ring is freed here because the wholesale reset below would drop its pointer.
    std::free(g_map.ring);
    FreeImage(&g_map.tilePicture);
    FreeObjectPicture();
    // The wholesale reset clears every pointer after the frees above, then the start state
    // restores kMapNoMusic.
    g_map = MapModuleRecord{};
    g_map.state = StartState();
    MapDrawReset();
}
