#include "field/map_draw.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "engine/anime.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/debug.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/row_spans.h"
#include "field/map.h"
#include "field/map_internal.h"
#include "field/units.h"
#include "game/party.h"

namespace {

constexpr int kRingCols = kMapRingWidth / kMapCell;   // 43
constexpr int kRingRows = kMapRingHeight / kMapCell;  // 33
constexpr int kViewCols = kMapViewWidth / kMapCell;   // 40
constexpr int kViewRows = kMapViewHeight / kMapCell;  // 30
constexpr int kEmptyOffset = -1;

struct MapDrawRecord {
    MapAnimObject anim[kMapAnimObjectCount];
    MapEventObject events[kMapEventObjectCount];
    int32_t anchorX[kMapAnchorCount];
    int32_t anchorY[kMapAnchorCount];
    int32_t overlayCount;
};

MapDrawRecord g_draw{};

// The ring as screen colours through the last frame's colour table: a frame
// copies it, and only what is drawn into the ring (the strips that scroll
// in) is converted again, all of it when the table changes.
ConvertedPicture g_ringColours;

// Counts every change that may alter the view g_ringColours holds: a strip
// drawn into the ring, a conversion of the whole ring, a camera set, the
// caches forgotten (a map loaded or freed).
uint64_t g_viewChanges = 0;

// The view the last MapDraw left in a frame: while nothing of it changed,
// that frame holds it everywhere its caller did not draw since.
struct ShownView {
    const uint16_t* frame = nullptr;
    int32_t pitch = 0, height = 0;
    int32_t camX = 0, camY = 0, ringX = 0, ringY = 0;
    uint64_t changes = 0;
    bool operator==(const ShownView&) const = default;
};
ShownView g_shownView;

// The static object cells of the map, row by row: the columns of row y are
// staticCols[rowStart[y]] .. staticCols[rowStart[y + 1] - 1], left to right.
struct StaticCells {
    bool valid = false;
    std::vector<int32_t> rowStart;
    std::vector<int32_t> cols;
};
StaticCells g_static;

// The cells of each static object's sequence, fetched once per overlay build,
// and how far any of them reaches from its object's cell corner.
struct ObjectCells {
    std::vector<int32_t> first;  // per sequence; -1 not fetched yet
    std::vector<int32_t> count;
    std::vector<GraphicEntry> cells;
    int32_t left, right, top, bottom;  // extents in pixels from the cell corner
};
ObjectCells g_objectCells;

// A rectangle in map pixels; right and bottom exclusive.
struct MapRect {
    int32_t left, top, right, bottom;
};

CurrentMapState& State() { return MapModule().state; }

bool CanDraw() { return MapModule().ring && MapHasLayers(); }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The cell holding map pixel v, also left of or above the map.
int32_t FloorCell(int32_t v) { return v >= 0 ? v / kMapCell : -((kMapCell - 1 - v) / kMapCell); }

// ---- Ring buffer strips ------------------------------------------------------

// One tile, opaque, at its ring position. A tile number past the picture (or
// a picture narrower than a tile) draws colour 0 so that stale ring contents
// never show.
void DrawTile(int32_t cx, int32_t cy) {
    MapModuleRecord& m = MapModule();
    uint8_t* dst = m.ring + ((cy * kMapCell) % kMapRingHeight) * kMapRingWidth + (cx * kMapCell) % kMapRingWidth;
    const ImageRecord& pic = m.tilePicture;
    const uint32_t t = m.tiles[cy * m.state.width + cx];
    const int32_t perRow = pic.pixels ? pic.width / kMapCell : 0;
    const int32_t rows = pic.pixels ? pic.height / kMapCell : 0;
    if (perRow <= 0 || static_cast<int32_t>(t / perRow) >= rows) {
        for (int r = 0; r < kMapCell; ++r) std::memset(dst + r * kMapRingWidth, 0, kMapCell);
        return;
    }
    const uint8_t* src = pic.pixels + (t / perRow) * kMapCell * pic.width + (t % perRow) * kMapCell;
    for (int r = 0; r < kMapCell; ++r) std::memcpy(dst + r * kMapRingWidth, src + r * pic.width, kMapCell);
}

// Copies one graphic cell of the object picture into the ring, index 0
// transparent, clipped to the strip; the part past the ring's right or bottom
// edge continues at ring x 0 or y 0.
void MapBlitObjectWrapped(const MapRect& strip, int32_t cx, int32_t cy, const GraphicEntry& e) {
    MapModuleRecord& m = MapModule();
    const ImageRecord& pic = m.objectPicture;
    if (!pic.pixels || e.width <= 0 || e.height <= 0) return;
    const int32_t x = cx * kMapCell - e.hotX;
    const int32_t y = cy * kMapCell - e.hotY;
    // Clip to the strip, then to where the source lies inside the picture.
    int32_t l = std::max(x, strip.left), t = std::max(y, strip.top);
    int32_t r = std::min(x + e.width, strip.right), b = std::min(y + e.height, strip.bottom);
    l = std::max(l, x - e.srcX);
    t = std::max(t, y - e.srcY);
    r = std::min(r, x - e.srcX + pic.width);
    b = std::min(b, y - e.srcY + pic.height);
    if (l >= r || t >= b || l < 0 || t < 0) return;
    const int32_t sx = e.srcX + (l - x);
    for (int32_t py = t; py < b; ++py) {
        const uint8_t* src = pic.pixels + (e.srcY + (py - y)) * pic.width + sx;
        uint8_t* row = m.ring + (py % kMapRingHeight) * kMapRingWidth;
        int32_t rx = l % kMapRingWidth;
        for (int32_t i = 0, n = r - l; i < n; ++i) {
            if (src[i]) row[rx] = src[i];
            if (++rx == kMapRingWidth) rx = 0;
        }
    }
}

// The cells of a static object (the group shown by command 0 of its sequence).
template <typename Fn>
void ForObjectCells(int seq, Fn fn) {
    const MsaCommand* c = MsaGetCommand(kMapObjectMsaSlot, seq, 0);
    if (!c || c->opcode != kMsaOpShow) return;
    const int n = MsaGetGroupCellCount(kMapObjectMsaSlot, seq, 0);
    for (int k = 0; k < n; ++k) {
        const GraphicEntry* e = GrpGraphic(MsaGetGroupCellGraphic(kMapObjectMsaSlot, seq, 0, k));
        if (e) fn(*e);
    }
}

// ForObjectCells with the cells kept from the first call of the overlay build.
template <typename Fn>
void ForCachedObjectCells(int seq, Fn fn) {
    ObjectCells& c = g_objectCells;
    if (seq < 0 || static_cast<size_t>(seq) >= c.first.size()) return ForObjectCells(seq, fn);
    if (c.first[seq] < 0) {
        c.first[seq] = static_cast<int32_t>(c.cells.size());
        ForObjectCells(seq, [&](const GraphicEntry& e) { c.cells.push_back(e); });
        c.count[seq] = static_cast<int32_t>(c.cells.size()) - c.first[seq];
    }
    for (int32_t k = 0; k < c.count[seq]; ++k) fn(c.cells[static_cast<size_t>(c.first[seq] + k)]);
}

const StaticCells& StaticCellIndex() {
    StaticCells& ix = g_static;
    if (ix.valid) return ix;
    const MapModuleRecord& m = MapModule();
    const int32_t w = m.state.width, h = m.state.height;
    ix.rowStart.assign(static_cast<size_t>(h > 0 ? h : 0) + 1, 0);
    ix.cols.clear();
    for (int32_t cy = 0; cy < h; ++cy) {
        for (int32_t cx = 0; cx < w; ++cx) {
            if (MapObjectKind(m.objects[cy * w + cx]) == MAP_OBJ_STATIC) ix.cols.push_back(cx);
        }
        ix.rowStart[static_cast<size_t>(cy) + 1] = static_cast<int32_t>(ix.cols.size());
    }
    ix.valid = true;
    return ix;
}

// Converts the ring rectangle of the map cells c0..c1 x r0..r1 into screen colours.
void ConvertRingCells(int32_t c0, int32_t c1, int32_t r0, int32_t r1) {
    ++g_viewChanges;
    if (g_ringColours.source != MapModule().ring) return;
    for (int32_t cy = r0; cy <= r1; ++cy)
        for (int32_t cx = c0; cx <= c1; ++cx)
            ConvertedPictureRefresh(&g_ringColours, (cx * kMapCell) % kMapRingWidth, (cy * kMapCell) % kMapRingHeight,
                                    kMapCell, kMapCell);
}

// Draws the cells c0..c1 x r0..r1 (inclusive, clamped to the map) and then
// the static objects of the window oc0..oc1 x or0..or1 clipped to them.
void DrawStrip(int32_t c0, int32_t c1, int32_t r0, int32_t r1, int32_t oc0, int32_t oc1, int32_t or0, int32_t or1) {
    MapModuleRecord& m = MapModule();
    const int32_t w = m.state.width, h = m.state.height;
    c0 = std::max(c0, 0);
    r0 = std::max(r0, 0);
    c1 = std::min(c1, w - 1);
    r1 = std::min(r1, h - 1);
    if (c0 > c1 || r0 > r1) return;
    for (int32_t cy = r0; cy <= r1; ++cy) {
        for (int32_t cx = c0; cx <= c1; ++cx) DrawTile(cx, cy);
    }
    const MapRect strip{c0 * kMapCell, r0 * kMapCell, (c1 + 1) * kMapCell, (r1 + 1) * kMapCell};
    oc0 = std::max(oc0, 0);
    or0 = std::max(or0, 0);
    oc1 = std::min(oc1, w - 1);
    or1 = std::min(or1, h - 1);
    for (int32_t cy = or0; cy <= or1; ++cy) {
        const uint16_t* row = m.objects + cy * w;
        for (int32_t cx = oc0; cx <= oc1; ++cx) {
            if (MapObjectKind(row[cx]) != MAP_OBJ_STATIC) continue;
            ForObjectCells(row[cx] - 1, [&](const GraphicEntry& e) { MapBlitObjectWrapped(strip, cx, cy, e); });
        }
    }
    ConvertRingCells(c0, c1, r0, r1);
}

// Column count of a row strip at camera x, and its first column. The strip
// starts a column left of the view as soon as there is one (x >= 16), the
// same test the rows use (y < 16): the left column is redrawn only after 16
// pixels of leftward movement, so at x 16-31 column 0 must already be in the
// ring, or a move of 1-15 pixels to the left shows an undrawn strip.
int32_t RowStripFirstColumn(int32_t x) { return x / kMapCell - (x >= kMapCell ? 1 : 0); }
int32_t RowStripColumns(int32_t x) {
    const CurrentMapState& s = State();
    return kRingCols - (x < kMapCell) - (x >= s.maxX - kMapCell) - (x == s.maxX);
}

// One ring row with its static objects: the row holding pixel y - 15.
void MapDrawRow(int32_t x, int32_t y) {
    const int32_t row = ((y - 15) / kMapCell * kMapCell) / kMapCell;
    const int32_t first = RowStripFirstColumn(x);
    const int32_t last = first + RowStripColumns(x) - 1;
    DrawStrip(first, last, row, row, first - 12, last + 12, row - 16, row + 23);
}

void DrawColumn(int32_t col) {
    const CurrentMapState& s = State();
    const int32_t first = s.camY / kMapCell - (s.camY < kMapCell ? 0 : 1);
    const int32_t rows = kRingRows - (s.camY < kMapCell) - (s.camY >= s.maxY - kMapCell) - (s.camY == s.maxY);
    DrawStrip(col, col, first, first + rows - 1, col - 12, col + 12, first - 16, first + rows + 22);
}

void DrawRow(int32_t row) {
    const CurrentMapState& s = State();
    const int32_t first = RowStripFirstColumn(s.camX);
    const int32_t cols = RowStripColumns(s.camX);
    DrawStrip(first, first + cols - 1, row, row, first - 12, first + cols + 11, row - 16, row + 23);
}

void MapDrawColumnRight() { DrawColumn(State().camX / kMapCell + kViewCols); }
void MapDrawColumnLeft() { DrawColumn((State().camX + 15) / kMapCell - 1); }
void MapDrawRowBottom() { DrawRow(State().camY / kMapCell + kViewRows); }
void MapDrawRowTop() { DrawRow((State().camY + 15) / kMapCell - 1); }

// Moves one axis by at most 16 pixels.
void Step(int32_t& pending, int32_t& cam, int32_t& progress, int32_t& origin, int32_t ring) {
    int32_t d = pending;
    if (d >= kMapCell) d = kMapCell;
    if (d <= -kMapCell) d = -kMapCell;
    pending -= d;
    cam += d;
    progress += d;
    origin += d;
    if (origin >= ring) origin -= ring;
    if (origin < 0) origin += ring;
}

// ---- Animated objects ---------------------------------------------------------

int MapAnimSlotAlloc() {
    bool held[kMapAnimInstanceCount] = {};
    for (const MapAnimObject& a : g_draw.anim) {
        if (a.used && a.onScreen && a.offset >= 0 && a.offset < kMapAnimInstanceCount) held[a.offset] = true;
    }
    for (int i = 0; i < kMapAnimInstanceCount; ++i) {
        if (!held[i]) return i;
    }
    DebugMessage(MainWindow, "一画面にアニメーションオブジェクトが出過ぎています[max64]");
    return kEmptyOffset;
}

bool InWindow(int32_t cellX, int32_t cellY, int32_t cx, int32_t cy) {
    const int32_t dx = cellX - cx, dy = cellY - cy;
    return dx >= -12 && dx <= 52 && dy >= -23 && dy <= 46;
}

// ---- Overlay -----------------------------------------------------------------

// Pieces of the static objects of the window that fall inside the box.
void CoverBox(const MapRect& box, int32_t z, int32_t row0, int32_t row1, int32_t col0, int32_t col1) {
    MapModuleRecord& m = MapModule();
    const CurrentMapState& s = m.state;
    const ImageRecord& pic = m.objectPicture;
    if (!pic.pixels) return;
    // No object further away than its cells reach can cover any of the box.
    const ObjectCells& reach = g_objectCells;
    if (reach.left > reach.right || reach.top > reach.bottom) return;
    row0 = std::max({row0, 0, FloorCell(box.top - reach.bottom)});
    col0 = std::max({col0, 0, FloorCell(box.left - reach.right)});
    row1 = std::min({row1, s.height - 1, FloorCell(box.bottom - reach.top) + 1});
    col1 = std::min({col1, s.width - 1, FloorCell(box.right - reach.left) + 1});
    const StaticCells& ix = StaticCellIndex();
    for (int32_t cy = row0; cy <= row1; ++cy) {
        const auto rowFirst = ix.cols.begin() + ix.rowStart[static_cast<size_t>(cy)];
        const auto rowEnd = ix.cols.begin() + ix.rowStart[static_cast<size_t>(cy) + 1];
        for (auto at = std::lower_bound(rowFirst, rowEnd, col0); at != rowEnd && *at <= col1; ++at) {
            const int32_t cx = *at;
            const uint16_t v = m.objects[cy * s.width + cx];
            ForCachedObjectCells(v - 1, [&](const GraphicEntry& e) {
                if (g_draw.overlayCount >= kMapOverlayMax) return;
                const int32_t px = cx * kMapCell - e.hotX, py = cy * kMapCell - e.hotY;
                int32_t l = std::max({px, box.left, px - e.srcX});
                int32_t t = std::max({py, box.top, py - e.srcY});
                int32_t r = std::min({px + e.width, box.right, px - e.srcX + pic.width});
                int32_t b = std::min({py + e.height, box.bottom, py - e.srcY + pic.height});
                if (l >= r || t >= b) return;
                GraphicEntry piece = e;
                piece.hotX = cx * kMapCell - l;
                piece.hotY = cy * kMapCell - t;
                piece.width = r - l;
                piece.height = b - t;
                piece.srcX = e.srcX + (l - px);
                piece.srcY = e.srcY + (t - py);
                piece.pixels = pic.pixels;
                piece.colours = pic.colours;
                piece.picWidth = pic.width;
                piece.picHeight = pic.height;
                const int k = g_draw.overlayCount++;
                const int sx = cx * kMapCell - s.camX + kMapViewLeft, sy = cy * kMapCell - s.camY;
                SetUserGraphic(kMapOverlayGraphicFirst + k, &piece);
                EntrySpriteNum(kMapOverlaySpriteFirst + k, sx, sy, kMapOverlayGraphicFirst + k, 1);
                // Placed z lower with depth z, so that it sorts with the unit it covers.
                SetSpritePos(kMapOverlaySpriteFirst + k, sx, sy + z, z);
            });
        }
    }
}

// Covers every sprite of an instance standing at map (x, y) with elevation z.
void CoverInstance(int inst, int32_t x, int32_t y, int32_t z) {
    for (int k = 0; k < kAnimeSpritesPerInstance; ++k) {
        const Sprite* sp = GrpSprite(inst * kAnimeSpritesPerInstance + k);
        if (!sp || !sp->used) continue;
        const GraphicEntry* e = GrpGraphic(sp->cell & 0xFFFF);
        if (!e) continue;
        const int32_t hx = e->hotX, hy = e->hotY, w = e->width, h = e->height;
        const MapRect box{x - hx, y - hy - z, x - hx + w + w / 4 + 4, y - hy + h + 2 - z};
        const int32_t foot = (std::max(y, y - hy + h + 2) - z) / kMapCell;
        const int32_t colL = box.left / kMapCell;
        CoverBox(box, z, foot, box.bottom / kMapCell + 22, colL < 12 ? 0 : colL - 12, box.right / kMapCell + 11);
    }
}

void CoverEventObject(int n) {
    const MapEventObject& o = g_draw.events[n];
    const int inst = kMapEventInstanceFirst + n;
    for (int k = 0; k < kAnimeSpritesPerInstance; ++k) {
        const Sprite* sp = GrpSprite(inst * kAnimeSpritesPerInstance + k);
        if (!sp || !sp->used) continue;
        const GraphicEntry* e = GrpGraphic(sp->cell & 0xFFFF);
        if (!e) continue;
        const int32_t left = o.cellX * kMapCell - e->hotX, top = o.cellY * kMapCell - e->hotY;
        const MapRect box{left, top, left + e->width, top + e->height};
        const int32_t colL = box.left / kMapCell;
        CoverBox(box, 0, box.top / kMapCell, box.bottom / kMapCell + 22, colL < 12 ? 0 : colL - 12,
                 box.right / kMapCell + 11);
    }
}

void MapOverlayBuild() {
    const MapModuleRecord& m = MapModule();
    ObjectCells& c = g_objectCells;
    c.first.assign(static_cast<size_t>(m.objectKindCount), -1);
    c.count.assign(static_cast<size_t>(m.objectKindCount), 0);
    c.cells.clear();
    c.left = c.top = INT32_MAX;
    c.right = c.bottom = INT32_MIN;
    for (int seq = 0; seq < m.objectKindCount; ++seq) {
        if (m.objectKinds[seq] != MAP_OBJ_STATIC) continue;
        ForCachedObjectCells(seq, [&](const GraphicEntry& e) {
            c.left = std::min(c.left, -e.hotX);
            c.right = std::max(c.right, e.width - e.hotX);
            c.top = std::min(c.top, -e.hotY);
            c.bottom = std::max(c.bottom, e.height - e.hotY);
        });
    }
    for (int n = 0; n < kPartySlotCount; ++n) {
        if (GetPartyMember(n) == kEmptyPartySlot) continue;
        CoverInstance(n, GetPartyMemberX(n), GetPartyMemberY(n), GetPartyMemberZ(n));
    }
    for (int s = 0; s < kNpcSlotCount; ++s) {
        const int u = NpcSlotGetUnit(s);
        // NPCs registered with NpcEntryB are never covered.
        if (!NpcSlotIsActive(s) || !UnitIsActive(u) || NpcSlotGetOverlayVariant(s)) continue;
        CoverInstance(12 + s, UnitGetPixelX(u), UnitGetPixelY(u), UnitGetZ(u));
    }
    for (int n = 0; n < kMapEventObjectCount; ++n) {
        if (g_draw.events[n].placed && g_draw.events[n].onScreen) CoverEventObject(n);
    }
}

}  // namespace

// ---- Camera and scrolling -----------------------------------------------------------

void MapSetCamera(int32_t x, int32_t y, int rebuild) {
    CurrentMapState& s = State();
    x = Clamp(x, 0, s.maxX);
    y = Clamp(y, 0, s.maxY);
    s.camX = x;
    s.camY = y;
    s.ringX = x % kMapRingWidth;
    s.ringY = y % kMapRingHeight;
    s.colProgress = x % kMapCell;
    s.rowProgress = y % kMapCell;
    ++g_viewChanges;
    if (CanDraw()) {
        const int32_t start = y < kMapCell ? y : y - kMapCell;
        int32_t rows = kRingRows - (y < kMapCell) - (start >= s.maxY - kMapCell) - (start == s.maxY);
        // Below 16 the first two rows both land on row 0 (each draws the row of
        // pixel y - 15), so on a map whose largest camera y is 0 or 16 the count
        // above stops one row short of the view's bottom: draw on to it.
        const int32_t lastNeeded = std::min<int32_t>(s.height - 1, (y + kMapViewHeight - 1) / kMapCell);
        while (rows <= kRingRows && (start + (rows - 1) * kMapCell - 15) / kMapCell < lastNeeded) ++rows;
        for (int32_t r = 0; r < rows; ++r) MapDrawRow(x, start + r * kMapCell);
    }
    if (!rebuild) return;
    for (int i = 0; i < kMapAnimInstanceCount; ++i) {
        const int inst = kMapAnimInstanceFirst + i;
        AnimeStop(inst);
        SPR_SetSpriteAnime(inst, 0, 0, kMapObjectMsaSlot, 0);
        AnimeShow(inst, 0);
    }
    std::memset(g_draw.anim, 0, sizeof g_draw.anim);
    if (!MapHasLayers()) return;
    const uint16_t* objects = MapObjectLayer();
    int filled = 0;
    for (int32_t cy = 0; cy < s.height; ++cy) {
        for (int32_t cx = 0; cx < s.width; ++cx) {
            const uint16_t v = objects[cy * s.width + cx];
            if (MapObjectKind(v) != MAP_OBJ_ANIMATED) continue;
            if (filled == kMapAnimObjectMax) {
                DebugMessage(MainWindow, "１マップのアニメーションオブジェクトが多すぎます[MAX256]");
                return;
            }
            MapAnimObjSet(filled++, kMapObjectMsaSlot, cx, cy, v - 1);
        }
    }
}

void MapScrollBy(int32_t dx, int32_t dy) {
    State().scrollDx += dx;
    State().scrollDy += dy;
}

void MapScroll() {
    CurrentMapState& s = State();
    int32_t dx = Clamp(s.camX + s.scrollDx, 0, s.maxX) - s.camX;
    int32_t dy = Clamp(s.camY + s.scrollDy, 0, s.maxY) - s.camY;
    const bool draw = CanDraw();
    for (;;) {
        Step(dx, s.camX, s.colProgress, s.ringX, kMapRingWidth);
        Step(dy, s.camY, s.rowProgress, s.ringY, kMapRingHeight);
        bool due = false;
        // A column or row beyond the map's edge is still due, only not drawn.
        if (s.colProgress >= kMapCell) {
            s.colProgress -= kMapCell;
            due = true;
            if (draw && s.camX < s.maxX) MapDrawColumnRight();
        } else if (s.colProgress <= -kMapCell) {
            s.colProgress += kMapCell;
            due = true;
            if (draw && s.camX > 0) MapDrawColumnLeft();
        }
        if (s.rowProgress >= kMapCell) {
            s.rowProgress -= kMapCell;
            due = true;
            if (draw && s.camY < s.maxY) MapDrawRowBottom();
        } else if (s.rowProgress <= -kMapCell) {
            s.rowProgress += kMapCell;
            due = true;
            if (draw && s.camY > 0) MapDrawRowTop();
        }
        if (!due) break;
    }
    s.scrollDx = s.scrollDy = 0;
}

// ---- Frame copy -------------------------------------------------------------------------

namespace {

// Frame columns [from, to) of a view row: frame column fx shows ring column
// (ring origin x + fx - 4) mod 688.
void CopyViewColumns(uint16_t* frameRow, const uint16_t* ringRow, int32_t ringX, int32_t from, int32_t to) {
    int32_t rx = ringX + from - kMapViewLeft;
    if (rx >= kMapRingWidth) rx -= kMapRingWidth;
    const int32_t n = to - from;
    const int32_t first = std::min(n, kMapRingWidth - rx);
    std::memcpy(frameRow + from, ringRow + rx, static_cast<size_t>(first) * sizeof *frameRow);
    std::memcpy(frameRow + from + first, ringRow, static_cast<size_t>(n - first) * sizeof *frameRow);
}

}  // namespace

MapDrawResult MapDraw(uint16_t* frame, int32_t pitch, int32_t height, int red, int green, int blue,
                      const RowSpans* only) {
    MapModuleRecord& m = MapModule();
    const ShownView before = g_shownView;
    g_shownView = ShownView{};
    if (!frame || !CanDraw() || !m.tilePicture.colours) return MAP_DRAW_NOTHING;
    uint16_t table[256];
    MakeTintedColorTable(table, m.tilePicture.colours, red, green, blue);
    const CurrentMapState& s = m.state;
    // The ring origin lands at frame x 4. Columns 0-3 and 636-639 stay untouched.
    const int32_t right = std::min(kMapViewRight, pitch);
    const int32_t rows = std::min(kMapViewHeight, height);
    if (right <= kMapViewLeft || rows <= 0) return MAP_DRAW_NOTHING;
    const int converted =
        ConvertedPictureUpdate(&g_ringColours, m.ring, kMapRingWidth, kMapRingWidth, kMapRingHeight, table);
    if (converted < 0) return MAP_DRAW_NOTHING;
    if (converted > 0) ++g_viewChanges;
    g_shownView = ShownView{frame, pitch, height, s.camX, s.camY, s.ringX, s.ringY, g_viewChanges};
    const bool spans = only && before == g_shownView && only->Width() == pitch && only->Height() >= rows;
    for (int32_t fy = 0; fy < rows; ++fy) {
        const uint16_t* src = ConvertedPictureRow(g_ringColours, (s.ringY + fy) % kMapRingHeight);
        uint16_t* dst = frame + static_cast<size_t>(fy) * pitch;
        if (!spans) {
            CopyViewColumns(dst, src, s.ringX, kMapViewLeft, right);
            continue;
        }
        only->ForEachRun(fy, [&](int32_t from, int32_t to) {
            from = std::max(from, kMapViewLeft);
            to = std::min(to, right);
            if (from < to) CopyViewColumns(dst, src, s.ringX, from, to);
        });
    }
    return spans ? MAP_DRAW_SPANS : MAP_DRAW_WHOLE;
}

// ---- Objects --------------------------------------------------------------------------------

void MapObjectsUpdate() {
    const CurrentMapState& s = State();
    for (int i = 0; i < kMapAnimInstanceCount; ++i) AnimeShow(kMapAnimInstanceFirst + i, 0);
    const int32_t cx = (s.camX + 15) / kMapCell, cy = (s.camY + 15) / kMapCell;
    for (MapAnimObject& a : g_draw.anim) {
        if (!a.used) continue;
        if (!InWindow(a.cellX, a.cellY, cx, cy)) {
            a.onScreen = 0;
            continue;
        }
        if (!a.onScreen) {
            const int off = MapAnimSlotAlloc();
            if (off == kEmptyOffset) continue;  // not shown this frame
            a.onScreen = 1;
            a.offset = static_cast<int16_t>(off);
        }
        const int inst = kMapAnimInstanceFirst + a.offset;
        AnimeSetFlags(inst, a.flags);
        AnimeShow(inst, 1);
        AnimeSetPosSeq(inst, a.cellX * kMapCell - s.camX + kMapViewLeft, a.cellY * kMapCell - s.camY, a.seq);
    }
    for (int n = 0; n < kMapEventObjectCount; ++n) {
        MapEventObject& o = g_draw.events[n];
        if (!o.placed) continue;
        const int inst = kMapEventInstanceFirst + n;
        if (!InWindow(o.cellX, o.cellY, cx, cy)) {
            AnimeShow(inst, 0);
            o.onScreen = 0;
            continue;
        }
        o.onScreen = 1;
        AnimeSetFlags(inst, o.flags);
        AnimeShow(inst, 1);
        AnimeSetPosSeq(inst, o.cellX * kMapCell - s.camX + kMapViewLeft, o.cellY * kMapCell - s.camY, o.seq);
    }
    for (int n = 0; n < kMapAnchorCount; ++n) {
        AnimeSetPos(kMapAnchorInstanceFirst + n, g_draw.anchorX[n] - s.camX + kMapViewLeft, g_draw.anchorY[n] - s.camY);
    }
}

void MapOverlayRebuild(int removeOnly) {
    for (int k = 0; k < g_draw.overlayCount; ++k) DeleteSprite(kMapOverlaySpriteFirst + k);
    g_draw.overlayCount = 0;
    if (!removeOnly && MapHasLayers()) MapOverlayBuild();
}

void MapAnimObjSet(int n, int slot, int cellX, int cellY, int seq) {
    if (n < 0 || n >= kMapAnimObjectCount) return;
    MapAnimObject& a = g_draw.anim[n];
    a.used = 1;
    a.onScreen = 0;
    a.cellX = static_cast<int16_t>(cellX);
    a.cellY = static_cast<int16_t>(cellY);
    a.slot = static_cast<int16_t>(slot);
    a.offset = 0;
    a.seq = static_cast<int16_t>(seq);
    a.flags = ANIME_END_LOOP;
}

void MapEventObjSet(int n, int slot, int cellX, int cellY, int seq) {
    if (n < 0 || n >= kMapEventObjectCount) return;
    MapEventObject& o = g_draw.events[n];
    o = MapEventObject{};
    o.placed = 1;
    o.cellX = static_cast<int16_t>(cellX);
    o.cellY = static_cast<int16_t>(cellY);
    o.slot = static_cast<int16_t>(slot);
    o.seq = static_cast<int16_t>(seq);
    o.flags = ANIME_END_HOLD;
    // The chest blocks below elevation 128 on its cell and the one to its left.
    uint8_t* collision = MapCollisionLayer();
    const int32_t w = MapGetWidth(), h = MapGetHeight();
    if (collision && MapHasLayers() && cellY >= 0 && cellY < h) {
        if (cellX >= 0 && cellX < w) collision[cellY * w + cellX] = 1;
        if (cellX - 1 >= 0 && cellX - 1 < w) collision[cellY * w + cellX - 1] = 1;
    }
    // Its instance plays from now on; MapObjectsUpdate shows and places it.
    const int inst = kMapEventInstanceFirst + n;
    AnimeStop(inst);
    SPR_SetSpriteAnime(inst, 0, 0, slot, seq);
    AnimeSetFlags(inst, ANIME_END_HOLD);
    AnimeShow(inst, 0);
}

void MapEventObjFrame(int n, int seq, int flags) {
    if (n < 0 || n >= kMapEventObjectCount) return;
    g_draw.events[n].seq = static_cast<int16_t>(seq);
    g_draw.events[n].flags = static_cast<int16_t>(flags);
}

void MapAnchorSet(int n, int32_t x, int32_t y) {
    if (n < 0 || n >= kMapAnchorCount) return;
    g_draw.anchorX[n] = x;
    g_draw.anchorY[n] = y;
}

void MapAnchorStart(int n, int cellX, int cellY, int seq) {
    if (n < 0 || n >= kMapAnchorCount) return;
    SPR_SetSpriteAnime(kMapAnchorInstanceFirst + n, cellX * kMapCell, cellY * kMapCell, kMapObjectMsaSlot, seq);
    MapAnchorSet(n, cellX * kMapCell, cellY * kMapCell);
}

const MapAnimObject* MapGetAnimObject(int n) {
    return n >= 0 && n < kMapAnimObjectCount ? &g_draw.anim[n] : nullptr;
}

const MapEventObject* MapGetEventObject(int n) {
    return n >= 0 && n < kMapEventObjectCount ? &g_draw.events[n] : nullptr;
}

const uint8_t* MapRingBuffer() { return MapModule().ring; }
int32_t MapOverlayCount() { return g_draw.overlayCount; }

// ---- Lifecycle ----------------------------------------------------------------------------

void MapDrawUnload() {
    for (int i = 0; i < kMapAnimInstanceCount; ++i) AnimeStop(kMapAnimInstanceFirst + i);
    std::memset(g_draw.anim, 0, sizeof g_draw.anim);
    for (MapEventObject& o : g_draw.events) o.placed = o.onScreen = 0;
    for (int n = 0; n < kMapAnchorCount; ++n) AnimeStop(kMapAnchorInstanceFirst + n);
    MapOverlayRebuild(1);
}

void MapDrawForgetCaches() {
    ConvertedPictureForget(&g_ringColours);
    ++g_viewChanges;
    g_static.valid = false;
}

void MapDrawReset() {
    g_draw = MapDrawRecord{};
    MapDrawForgetCaches();
}
