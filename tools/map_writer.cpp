/*
 * Builds map files and map-table text for tests. MapMakeDesc sizes four zero layers, and MapPack16
 * and MapPack8 run-length pack them through PackRuns. MapFileBuild writes a 60-byte header, the
 * four packed layers and their offsets, taking each override set in the desc in place of the
 * computed value.
 */
#include "tools/map_writer.h"

#include <algorithm>
#include <cstring>

#include "engine/bytes.h"

namespace {

// Splits cells into maximal runs of equal values, capped at 65535 so a count fits 16 bits; 7,7,7,2
// emits (7,3) then (2,1), and an empty vector emits nothing.
template <typename T, typename Emit>
void PackRuns(const std::vector<T>& cells, Emit emit) {
    size_t i = 0;
    while (i < cells.size()) {
        size_t n = 1;
        while (i + n < cells.size() && cells[i + n] == cells[i] && n < 65535) ++n;
        emit(cells[i], n);
        i += n;
    }
}

// Empty names become "-" so the space-separated line keeps its field count.
std::string Name(const char* s) { return s[0] ? std::string(s) : std::string("-"); }

std::string ExitText(const MapExit& e) {
    return std::to_string(e.kind) + " " + std::to_string(e.location) + " " + std::to_string(e.map) + " " +
           std::to_string(e.x) + " " + std::to_string(e.y) + " " + std::to_string(e.z) + " " +
           std::to_string(e.dir) + " " + std::to_string(e.block);
}

}  // namespace

MapFileDesc MapMakeDesc(int32_t width, int32_t height) {
    MapFileDesc s;
    s.width = width;
    s.height = height;
    // Negative dimensions count as zero, so the cast to size_t cannot turn them into a huge size.
    const size_t n = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height));
    s.tiles.assign(n, 0);
    s.objects.assign(n, 0);
    s.collision.assign(n, 0);
    s.events.assign(n, 0);
    return s;
}

std::vector<uint8_t> MapPack16(const std::vector<uint16_t>& cells) {
    std::vector<uint8_t> out;
    PackRuns(cells, [&](uint16_t w, size_t n) {
        AppendLe16(out, w);
        // Two equal words in a row mark a run and are followed by its count: five 0x0102 cells
        // become 02 01 02 01 05 00.
        if (n >= 2) {
            AppendLe16(out, w);
            AppendLe16(out, static_cast<uint16_t>(n));
        }
    });
    return out;
}

std::vector<uint8_t> MapPack8(const std::vector<uint8_t>& cells) {
    std::vector<uint8_t> out;
    PackRuns(cells, [&](uint8_t b, size_t n) {
        out.push_back(b);
        if (n >= 2) {
            out.push_back(b);
            AppendLe16(out, static_cast<uint16_t>(n));
        }
    });
    return out;
}

std::vector<uint8_t> MapFileBuild(const MapFileDesc& desc) {
    std::vector<uint8_t> out(kMapFileHeaderBytes, 0);
    const std::string magic = desc.magic.value_or("MapEdit ");
    // At most 9 bytes are copied, so the default eight-character magic leaves byte 8 zero from the
    // zero-filled header, and a longer override is cut.
    std::memcpy(out.data(), magic.data(), std::min<size_t>(magic.size(), 9));
    WriteLe32(&out[16], static_cast<uint32_t>(desc.headerWidth.value_or(desc.width)));
    WriteLe32(&out[20], static_cast<uint32_t>(desc.headerHeight.value_or(desc.height)));
    WriteLe16(&out[28], desc.header28);
    WriteLe16(&out[36], desc.header36);
    const std::vector<uint8_t> layers[4] = {
        desc.rawLayers[0] ? *desc.rawLayers[0] : MapPack16(desc.tiles),
        desc.rawLayers[1] ? *desc.rawLayers[1] : MapPack16(desc.objects),
        desc.rawLayers[2] ? *desc.rawLayers[2] : MapPack8(desc.collision),
        desc.rawLayers[3] ? *desc.rawLayers[3] : MapPack16(desc.events)};
    // Offsets start at 60 and each adds the previous layer's length: layers of 10, 4, 2 and 6
    // bytes give 60, 70, 74, 76, and 82 as the end.
    uint32_t offsets[5];
    for (int i = 0; i < 4; ++i) {
        offsets[i] = static_cast<uint32_t>(out.size());
        out.insert(out.end(), layers[i].begin(), layers[i].end());
    }
    offsets[4] = static_cast<uint32_t>(out.size());
    for (int i = 0; i < 5; ++i) WriteLe32(&out[40 + 4 * i], desc.offsets[i].value_or(offsets[i]));
    // Truncation runs last, so the offset table still holds the untruncated values, and it only
    // ever shortens.
    if (desc.truncateTo && *desc.truncateTo < out.size()) out.resize(*desc.truncateTo);
    return out;
}

std::string MapTableTextBuild(const std::vector<MapTableTextRecord>& records) {
    std::string t = "# map table: map, edge and rect lines (see data/map_table.h)\n";
    for (const MapTableTextRecord& e : records) {
        const MapRecord& r = e.record;
        t += "map " + std::to_string(e.id) + " " + Name(r.mapFile) + " " + Name(r.tileBmp) + " " +
             Name(r.objectMsa) + " " + std::to_string(r.music) + " " + std::to_string(r.dungeon) + " " +
             Name(r.battleBack) + " " + Name(r.script) + " " + std::to_string(r.area) + " " +
             std::to_string(r.entryX) + " " + std::to_string(r.entryY) + " " + std::to_string(r.entryZ) + " " +
             std::to_string(r.entryDir) + "\n";
        t += "edge west " + ExitText(r.west) + "\n";
        t += "edge east " + ExitText(r.east) + "\n";
        t += "edge north " + ExitText(r.north) + "\n";
        t += "edge south " + ExitText(r.south) + "\n";
        // At most kMapExitRectMax rect lines are written, whatever exitCount says.
        for (int i = 0; i < r.exitCount && i < kMapExitRectMax; ++i) {
            const MapExitRect& x = r.exits[i];
            t += "rect " + std::to_string(x.x0) + " " + std::to_string(x.y0) + " " + std::to_string(x.x1) + " " +
                 std::to_string(x.y1) + " " + ExitText(x.exit) + "\n";
        }
    }
    return t;
}
