// The world map's pictures (grpdata.pac): the continent "worldmap.bmp", the
// title plate "a_part6.bmp", the route dot sheet "a_part3d.bmp" and the
// marker and name-label animation "fwmap_l.msa" with its two pictures (the
// second one is cleared and drawn with the place names by the game).
#include <algorithm>
#include <cmath>

#include "data/worldmap_tables.h"
#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/msa_writer.h"

namespace {

// Land lies within this many pixels of a place, its coast made ragged.
constexpr double kLandRadius = 46;

double NearestPlace(int x, int y, int* place) {
    double best = 1e9;
    for (int p = 0; p < kWorldMapPlaceCount; ++p) {
        const WorldMapLocationRow& loc = WorldMapLocationTable[p];
        const double d = std::hypot(x - loc.screenX, y - loc.screenY);
        if (d < best) {
            best = d;
            if (place) *place = p;
        }
    }
    return best;
}

// Land also runs along the line between each place and its cursor
// neighbours, so that the continent is one piece.
double NearestLink(int x, int y) {
    double best = 1e9;
    for (int p = 0; p < kWorldMapPlaceCount; ++p)
        for (int d = 0; d < kWorldMapDirCount; ++d) {
            const int q = WorldMapCursorTable[p][d];
            if (q < 0) continue;
            const WorldMapLocationRow& a = WorldMapLocationTable[p];
            const WorldMapLocationRow& b = WorldMapLocationTable[q];
            const double vx = b.screenX - a.screenX, vy = b.screenY - a.screenY;
            const double len2 = vx * vx + vy * vy;
            double t = len2 > 0 ? ((x - a.screenX) * vx + (y - a.screenY) * vy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(x - (a.screenX + t * vx), y - (a.screenY + t * vy)));
        }
    return best;
}

// Palette: 1-32 sea (deep to shallow), 40-71 land greens, 80-95 mountain
// greys, 100 sand, 101 forest, 102 snow, 103 outline.
//
// The world map fades in by lowering every channel of its background by the
// same amount (the markers are sprites, scaled instead), so a colour shows as
// soon as its brightest channel rises above the fade: a light, painted-map
// palette (brightest channel 200 and more) comes in with the markers, and
// the darker details (forests, route dots) follow rather than lead.
BmpPicture Continent() {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    for (int i = 0; i < 32; ++i) pal[1 + i] = DrawMix({72, 120, 208}, {128, 184, 240}, i / 31.0);
    for (int i = 0; i < 32; ++i) pal[40 + i] = DrawMix({128, 208, 104}, {200, 232, 144}, i / 31.0);
    for (int i = 0; i < 16; ++i) pal[80 + i] = DrawMix({152, 144, 136}, {208, 200, 192}, i / 15.0);
    pal[100] = {232, 216, 160};
    pal[101] = {64, 136, 80};
    pal[102] = {240, 240, 248};
    pal[103] = {24, 20, 16};
    BmpPicture p = BmpMakePicture(640, 480, pal);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const double ragged = DrawNoise(x / 6, y / 6, 7, 14);
            const double d = std::min(NearestPlace(x, y, nullptr), NearestLink(x, y) + 8) + ragged;
            uint8_t index;
            if (d < kLandRadius) {
                index = static_cast<uint8_t>(40 + std::min(31, static_cast<int>(d * 0.6) + DrawNoise(x, y, 3, 4)));
            } else if (d < kLandRadius + 4) {
                index = 100;
            } else {
                const int depth = std::max(0, 31 - static_cast<int>((d - kLandRadius) / 3));
                index = static_cast<uint8_t>(1 + std::min(31, depth / 2 + (y * 12 / 480) + DrawNoise(x, y, 5, 2)));
            }
            DrawPut(p, x, y, index);
        }
    // Mountains, forests and settlements drawn at their places.
    for (int place = 0; place < kWorldMapPlaceCount; ++place) {
        const WorldMapLocationRow& loc = WorldMapLocationTable[place];
        const int x = loc.screenX, y = loc.screenY;
        if (place == 2 || place == 3 || place == 4 || place == 10 || place == 11 || place == 18) {
            for (int k = -1; k <= 1; ++k) {
                const int mx = x + 22 * k + 6, my = y - 6 + (k == 0 ? -4 : 2);
                DrawTriangle(p, mx, my - 16, mx - 13, my + 8, mx + 13, my + 8, static_cast<uint8_t>(84 + 4 * (k + 1)));
                DrawTriangle(p, mx, my - 16, mx - 4, my - 9, mx + 4, my - 9, 102);
            }
        } else if (place == 1 || place == 14 || place == 15) {
            for (int k = 0; k < 9; ++k)
                DrawEllipse(p, x - 20 + (k % 3) * 16 + DrawNoise(k, place, 9, 5), y - 18 + (k / 3) * 10, 6, 5, 101);
        } else if (loc.markerKind == 1) {
            DrawFillRect(p, x - 10, y - 14, 20, 10, 100);
            DrawFillRect(p, x - 12, y - 20, 5, 8, 82);
            DrawFillRect(p, x + 7, y - 20, 5, 8, 82);
        }
    }
    return p;
}

// "a_part6.bmp": the title plate drawn at (16, 16), in greys, which keep
// their hue while the map fades in (a warm plate would pass through red).
BmpPicture TitlePlate() {
    BmpPicture p = BmpMakePicture(176, 36, {{0, 0, 0}, {32, 32, 40}, {216, 216, 208}, {128, 128, 136}});
    DrawFillRect(p, 2, 2, 172, 32, 3);
    DrawFillRect(p, 4, 4, 168, 28, 2);
    DrawText5x7(p, 14, 11, "WORLD MAP", 1, 2);
    DrawOutline(p, 0, 0, 176, 36, 1);
    return p;
}

// "a_part3d.bmp": the sheet whose 8x8 block at (16, 32) is the route dot, in
// a red no brighter than the land it lies on, so the routes appear with the
// map during its fade-in and not before it.
BmpPicture DotSheet() {
    BmpPicture p = BmpMakePicture(32, 48, {{0, 0, 0}, {80, 16, 8}, {184, 48, 40}, {200, 112, 96}});
    DrawEllipse(p, 20, 36, 3.5, 3.5, 1);
    DrawEllipse(p, 20, 36, 2.5, 2.5, 2);
    DrawPut(p, 19, 35, 3);
    return p;
}

// "fwmap_l.msa": picture 0 holds the markers (24x24: a place, a town, and
// both again glowing red for a place with a story event, in two frames);
// picture 1 is the 320x192 place-name picture (index 1 outline, 209 text),
// its halves the two columns of 12 names. Sequences 0-3 are the marker
// kinds, 4-6 repeat marker 0, 7 + n shows name n.
std::vector<PacWriterEntry> MarkerEntries() {
    std::vector<BmpRgb> pal = {{0, 0, 0},       {16, 16, 24},   {255, 255, 255}, {80, 200, 96},
                               {248, 216, 88},  {232, 64, 48},  {255, 160, 128}, {120, 120, 136}};
    BmpPicture markers = BmpMakePicture(8 * 24, 24, pal);
    for (int f = 0; f < 8; ++f) {
        const int x = f * 24, kind = f / 2, glow = f % 2;
        const uint8_t fill = kind >= 2 ? static_cast<uint8_t>(glow ? 6 : 5) : static_cast<uint8_t>(kind == 0 ? 3 : 4);
        if (kind % 2 == 0) {
            DrawEllipse(markers, x + 12, 12, 7 + glow, 7 + glow, fill);
            DrawEllipse(markers, x + 12, 12, 3, 3, 2);
        } else {
            DrawFillRect(markers, x + 5, 8, 14, 11, fill);
            DrawTriangle(markers, x + 4, 8, x + 20, 8, x + 12, 2 - glow, fill);
            DrawFillRect(markers, x + 10, 13, 4, 6, 7);
        }
        DrawOutline(markers, x, 0, 24, 24, 1);
    }
    std::vector<BmpRgb> namePal(256, BmpRgb{0, 0, 0});
    namePal[1] = {24, 16, 8};
    namePal[209] = {255, 240, 176};
    const BmpPicture names = BmpMakePicture(320, 192, namePal);
    MsaWriterFile file;
    file.images = {"fwmap_l.bmp", "fwmap_n.bmp"};
    for (int f = 0; f < 8; ++f) file.groups.push_back({MsaCell(f * 24, 0, 24, 24, 12, 12, 0)});
    for (int n = 0; n < kWorldMapNameCount; ++n)
        file.groups.push_back({MsaCell(n < 12 ? 0 : 160, 16 * (n % 12), 160, 16, 0, 0, 1)});
    for (int k = 0; k < 4; ++k)
        file.sequences.push_back({MsaLoopStart(0), MsaShow(static_cast<uint16_t>(2 * k), 10),
                                  MsaShow(static_cast<uint16_t>(2 * k + 1), 10), MsaLoopEnd()});
    for (int k = 4; k < 7; ++k) file.sequences.push_back({MsaLoopStart(0), MsaShow(0, 10), MsaLoopEnd()});
    for (int n = 0; n < kWorldMapNameCount; ++n)
        file.sequences.push_back({MsaLoopStart(0), MsaShow(static_cast<uint16_t>(8 + n), 10), MsaLoopEnd()});
    return {{"fwmap_l.bmp", BmpBuild(markers), true},
            {"fwmap_n.bmp", BmpBuild(names), true},
            {"fwmap_l.msa", MsaBuild(file), false}};
}

}  // namespace

std::vector<PacWriterEntry> SampleWorldMapEntries() {
    std::vector<PacWriterEntry> out = {{"worldmap.bmp", BmpBuild(Continent()), true},
                                       {"a_part6.bmp", BmpBuild(TitlePlate()), true},
                                       {"a_part3d.bmp", BmpBuild(DotSheet()), false}};
    for (PacWriterEntry& e : MarkerEntries()) out.push_back(std::move(e));
    return out;
}
