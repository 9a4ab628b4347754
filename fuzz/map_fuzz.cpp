// Map files: the input is a map file, entry "fuzz.map" of "mapdata.pac"
// beside the sample data's tile picture and map objects, named by map 0 of
// the table. Enters the map, sets the camera in the middle and at the far
// corner, scrolls, places the animated objects and overlays, asks the
// collision and event layers at the map's edges and draws the frame with its
// sprites and the automap.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/map_table.h"
#include "engine/anime.h"
#include "engine/sprite_render.h"
#include "field/automap.h"
#include "field/collision.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "fuzz/support/fuzz_support.h"
#include "tools/mksample/sample.h"

namespace {

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

const FuzzArchive* SetUp() {
    static FuzzArchive archive;
    FuzzOpenDisplay();
    std::vector<PacWriterEntry> maps;
    // Stored as they are: unpacking the same pictures for every input would
    // only slow the target down.
    for (PacWriterEntry& e : SampleMapEntries())
        if (!EndsWith(e.name, ".map")) maps.push_back({e.name, std::move(e.bytes), false});
    std::vector<PacWriterEntry> grp;
    for (PacWriterEntry& e : SampleSpriteEntries())
        if (e.name.rfind("tres00.", 0) == 0) grp.push_back(std::move(e));
    const char kTable[] = "map 0 fuzz.map smap00.bmp sobj00.msa 6 0 - - 0 44 52 0 4\n";
    if (!archive.Prepare("mapdata.pac", maps, "fuzz.map") || !FuzzWriteFile("grpdata.pac", PacBuild(grp)) ||
        MapTableReplaceFromText(kTable, sizeof kTable - 1, nullptr) != 1)
        return nullptr;
    return &archive;
}

void Frame(uint16_t* frame) {
    MapObjectsUpdate();
    MapOverlayRebuild(0);
    AnimeUpdate();
    MapDraw(frame, kFuzzFrameWidth, kFuzzFrameHeight, 128, 100, 160);
    SpriteRenderAll(frame, kFuzzFrameWidth, kFuzzFrameHeight, 0, 0);
}

void Probe() {
    const int32_t w = MapGetWidth(), h = MapGetHeight();
    const int32_t xs[] = {-1, 0, w / 2, w - 1, w};
    const int32_t ys[] = {-1, 0, h / 2, h - 1, h};
    for (int32_t cx : xs) {
        for (int32_t cy : ys) {
            MapCollisionAt(cx, cy);
            MapEventCellAt(cx, cy);
            MapHitTest(16 * cx, 16 * cy, 8, 24, 16);
            MapEventAt(16 * cx, 16 * cy, 2, 2);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    static const FuzzArchive* archive = SetUp();
    if (!archive || !archive->Put(data, size)) return 0;

    SetCurrentMapPos(0, 352, 416, 0, 4);
    MapEnter();
    uint16_t* frame = FuzzFrame();
    MapSetCamera(MapGetMaxX() / 2 + 7, MapGetMaxY() / 2 + 3, 1);
    MapScrollBy(40, 24);
    MapScroll();
    Frame(frame);
    MapSetCamera(MapGetMaxX(), MapGetMaxY(), 1);
    MapScrollBy(-40, -24);
    MapScroll();
    Frame(frame);
    Probe();
    AutoMapDraw(frame, kFuzzFrameWidth, kFuzzFrameHeight);
    MapUnload();
    return 0;
}
