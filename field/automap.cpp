#include "field/automap.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "data/map_table.h"
#include "engine/frame_record.h"
#include "engine/input.h"
#include "engine/pixel_format.h"
#include "engine/settings.h"
#include "field/field_record.h"
#include "field/map.h"
#include "game/party.h"

namespace {

constexpr int kPictureBytes = kAutoMapPictureWidth * kAutoMapPictureHeight;
constexpr int kArrowBytes = kAutoMapArrowWidth * kAutoMapArrowHeight;

// Cells marked around the leader: rows cy - 21 .. cy + 20, columns
// cx - 24 .. cx + 25 (a little more than the 640 x 480 view at one pixel a
// cell would ever need; kept as the game marks them).
constexpr int32_t kMarkUp = 21, kMarkDown = 20, kMarkLeft = 24, kMarkRight = 25;

// Screen centre the automap is laid out around.
constexpr int32_t kCentreX = 320, kCentreY = 240;

constexpr AutoMapAreaRow kAreas[kAutoMapAreaCount] = {
    // width, height, cells to explore, map price, name
    {156, 136, 1965, 0, "生命之樹第１層"},
    {156, 136, 1936, 0, "生命之樹第２層"},
    {156, 136, 757, 0, "生命之樹第３層"},
    {156, 136, 1543, 0, "生命之樹第４層"},
    {156, 136, 1551, 0, "生命之樹第５層"},
    {156, 136, 810, 0, "生命之樹第６層"},
    {156, 136, 1556, 0, "生命之樹第７層"},
    {156, 136, 1610, 0, "生命之樹第８層"},
    {320, 320, 37378, 20000, "威斯登沙漠南部"},
    {320, 320, 37697, 22500, "威斯登沙漠北部"},
    {320, 320, 50259, 25000, "威斯登沙漠最北部"},
    {160, 136, 3208, 2000, "馬格納克聖堂院第１層"},
    {160, 136, 2827, 2500, "馬格納克聖堂院第２層"},
    {160, 136, 3356, 3000, "馬格納克聖堂院第３層"},
    {160, 136, 3678, 3500, "馬格納克聖堂院第４層"},
    {320, 320, 27445, 8000, "威爾柯司山東部"},
    {320, 320, 28780, 8000, "威爾柯司山西部"},
    {320, 320, 28707, 10000, "威爾柯司山南部"},
    {320, 320, 25174, 10000, "卡杜森林東部"},
    {320, 320, 25840, 10000, "卡杜森林西部"},
    {320, 320, 28977, 12500, "幻象山谷東部"},
    {320, 320, 26095, 15000, "幻象山谷西部"},
    {168, 136, 3405, 2000, "赫斯的研究所玄關大廳"},
    {164, 120, 3637, 2000, "赫斯的研究所１Ｆ"},
    {128, 104, 1755, 2000, "赫斯的研究所２Ｆ"},
    {168, 128, 2549, 2000, "赫斯的研究所地下室"},
    {320, 320, 55541, 10000, "烏洛森林東部"},
    {320, 320, 43310, 10000, "烏洛森林西部"},
    {320, 320, 28975, 12500, "薩巴爾山低部"},
    {320, 320, 41442, 15000, "薩巴爾山高部"},
    {320, 320, 19684, 10000, "金巴爾山東部"},
    {320, 320, 22058, 12500, "金巴爾山西部"},
    {320, 320, 36346, 12500, "金巴爾山北部"},
    {240, 240, 14441, 5000, "金巴爾礦山坑道"},
    {248, 100, 2900, 1500, "金巴爾礦山遺跡"},
    {320, 320, 59521, 17500, "白袍森林東部"},
    {320, 320, 26797, 15000, "白袍森林西部"},
    {512, 256, 15625, 50000, "亞克格里布"},
    {320, 320, 40001, 20000, "亞克格里布山低部"},
    {320, 320, 40001, 20000, "亞克格里布山高部"},
    {284, 232, 8976, 40000, "德爾特利亞地下水道"},
};

// Offset of the arrow picture from the leader's cell, by facing: the arrow's
// tip lands on the leader's cell.
constexpr int8_t kArrowOffset[8][2] = {
    {-5, -9}, {0, -10}, {0, -5}, {0, 0}, {-5, 0}, {-10, 0}, {-9, -5}, {-10, -10},
};

// Facing vectors (south, south-west, west, north-west, north, north-east,
// east, south-east).
constexpr int8_t kFacing[8][2] = {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}};

// The leader marker pictures, drawn once from a geometric arrow: a head of
// 5.5 pixels that widens back from the tip and a 3-pixel shaft behind it, up
// to 9 pixels from the tip (11 on the diagonals, which have room for it). Index 1 fills it, 2 outlines it; the highlight
// adds index 3 on the head's outline and index 2 along the shaft's middle, so
// the added pass lifts the darker outline towards the fill.
struct ArrowPictures {
    uint8_t arrow[8][kArrowBytes];
    uint8_t highlight[8][kArrowBytes];
};

ArrowPictures BuildArrows() {
    ArrowPictures p{};
    constexpr double kHeadLength = 5.5, kShaftHalf = 1.3;
    for (int dir = 0; dir < 8; ++dir) {
        const double shaftEnd = (dir % 2) ? 11.0 : 9.0;
        const double tipX = -kArrowOffset[dir][0], tipY = -kArrowOffset[dir][1];
        const double len = std::sqrt(double(kFacing[dir][0] * kFacing[dir][0] + kFacing[dir][1] * kFacing[dir][1]));
        const double bx = -kFacing[dir][0] / len, by = -kFacing[dir][1] / len;  // back from the tip
        enum : uint8_t { OUT = 0, HEAD = 1, SHAFT = 2 };
        uint8_t part[kAutoMapArrowHeight][kAutoMapArrowWidth] = {};
        double across[kAutoMapArrowHeight][kAutoMapArrowWidth] = {};
        for (int j = 0; j < kAutoMapArrowHeight; ++j)
            for (int i = 0; i < kAutoMapArrowWidth; ++i) {
                const double px = i - tipX, py = j - tipY;
                const double u = px * bx + py * by;
                const double v = std::fabs(-px * by + py * bx);
                across[j][i] = v;
                if (u >= -0.01 && u <= kHeadLength && v <= u * 0.7 + 0.5)
                    part[j][i] = HEAD;
                else if (u > kHeadLength && u <= shaftEnd && v <= kShaftHalf)
                    part[j][i] = SHAFT;
            }
        auto inside = [&](int i, int j) {
            return i >= 0 && j >= 0 && i < kAutoMapArrowWidth && j < kAutoMapArrowHeight && part[j][i] != OUT;
        };
        for (int j = 0; j < kAutoMapArrowHeight; ++j)
            for (int i = 0; i < kAutoMapArrowWidth; ++i) {
                if (part[j][i] == OUT) continue;
                const bool edge = !inside(i - 1, j) || !inside(i + 1, j) || !inside(i, j - 1) || !inside(i, j + 1);
                const int k = j * kAutoMapArrowWidth + i;
                p.arrow[dir][k] = edge ? 2 : 1;
                if (edge && part[j][i] == HEAD)
                    p.highlight[dir][k] = 3;
                else if (part[j][i] == SHAFT && across[j][i] <= 0.75)
                    p.highlight[dir][k] = 2;
            }
        // The tip itself is always filled: it marks the leader's cell.
        p.arrow[dir][static_cast<int>(tipY) * kAutoMapArrowWidth + static_cast<int>(tipX)] = 1;
    }
    return p;
}

const ArrowPictures& Arrows() {
    static const ArrowPictures pictures = BuildArrows();
    return pictures;
}

struct AutoMapRecord {
    int32_t sw;                                 // automap shown (= MapSw)
    int32_t owned[kAutoMapAreaCount];           // AreaMapOwned
    std::vector<uint8_t> mask;                  // cell mask of the current map
    int32_t maskWidth, maskHeight, maskCount;
    int32_t fieldPanX, fieldPanY;               // kept while the game runs
    int32_t screenPanX, screenPanY;             // the camp menu's map screen
    uint16_t colors[256];                       // automap table
    uint16_t markerColors[256];                 // marker table
    AutoMapPercentDrawer percent;
    uint8_t explored[kAutoMapAreaCount][kPictureBytes];  // AutoMapExplored
    uint64_t written;  // bit a: area a's picture may hold a non-zero byte
};
static_assert(kAutoMapAreaCount <= 64, "one bit an area");

// 6.7 MB: kept static and cleared field by field, never copied.
AutoMapRecord g_autoMap;

bool AreaValid(int area) { return area >= 0 && area < kAutoMapAreaCount; }

void SetColorTables() {
    std::memset(g_autoMap.colors, 0, sizeof g_autoMap.colors);
    std::memset(g_autoMap.markerColors, 0, sizeof g_autoMap.markerColors);
    g_autoMap.colors[0] = MakeColor16(0, 0, 0);
    g_autoMap.colors[1] = MakeColor16(0, 0, 0);
    g_autoMap.colors[AUTOMAP_FLOOR] = MakeColor16(0, 0, 255);
    g_autoMap.colors[AUTOMAP_WALL] = MakeColor16(255, 255, 255);
    g_autoMap.colors[AUTOMAP_EDGE] = MakeColor16(255, 0, 0);
    g_autoMap.markerColors[0] = MakeColor16(0, 0, 0);
    g_autoMap.markerColors[1] = MakeColor16(255, 255, 0);
    g_autoMap.markerColors[2] = MakeColor16(176, 176, 0);
    g_autoMap.markerColors[3] = MakeColor16(88, 92, 0);
}

int32_t FloorDiv16(int32_t a) { return a >= 0 ? a / 16 : -((-a + 15) / 16); }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Whether the automap works here: a dungeon map with a mask whose area's map
// is owned.
bool ActiveHere() { return FieldIsDungeon() && !g_autoMap.mask.empty() && AreaHasMapHere() != 0; }

// The arrow keys' pan: held keys move one step a frame within the limits.
void PanKeys(int32_t* x, int32_t* y) {
    if (KeyTrigger(KEY_HOME)) *x = *y = 0;
    if (KeyHold(KEY_DOWN_ARROW) && *y < kAutoMapPanMaxY) ++*y;
    if (KeyHold(KEY_UP) && *y > -kAutoMapPanMaxY) --*y;
    if (KeyHold(KEY_RIGHT) && *x < kAutoMapPanMaxX) ++*x;
    if (KeyHold(KEY_LEFT) && *x > -kAutoMapPanMaxX) --*x;
}

void MarkAroundLeader() {
    const int area = AutoMapAreaHere();
    const int32_t cx = GetPartyMemberX(0) / 16, cy = GetPartyMemberY(0) / 16;
    // Clamped to the map and to the picture: a map larger than 512 x 320
    // cells marks only what the picture can hold.
    const int32_t w = g_autoMap.maskWidth < kAutoMapPictureWidth ? g_autoMap.maskWidth : kAutoMapPictureWidth;
    const int32_t h = g_autoMap.maskHeight < kAutoMapPictureHeight ? g_autoMap.maskHeight : kAutoMapPictureHeight;
    const int32_t r0 = cy - kMarkUp < 0 ? 0 : cy - kMarkUp, r1 = cy + kMarkDown < h - 1 ? cy + kMarkDown : h - 1;
    const int32_t c0 = cx - kMarkLeft < 0 ? 0 : cx - kMarkLeft, c1 = cx + kMarkRight < w - 1 ? cx + kMarkRight : w - 1;
    uint8_t* picture = g_autoMap.explored[area];
    g_autoMap.written |= uint64_t{1} << area;
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c)
            picture[r * kAutoMapPictureWidth + c] = g_autoMap.mask[static_cast<size_t>(r) * g_autoMap.maskWidth + c];
}

}  // namespace

// ---- Map entry -----------------------------------------------------------------

void AutoMapBuild() {
    AutoMapFreeMask();
    SetColorTables();
    const uint8_t* coll = MapCollisionLayer();
    const int32_t w = MapGetWidth(), h = MapGetHeight();
    if (coll == nullptr || w <= 0 || h <= 0) return;

    std::vector<uint8_t>& m = g_autoMap.mask;
    m.assign(static_cast<size_t>(w) * h, 0);
    g_autoMap.maskWidth = w;
    g_autoMap.maskHeight = h;
    auto at = [w](int32_t cx, int32_t cy) { return static_cast<size_t>(cy) * w + cx; };

    // Row by row: the two-deep red border relies on the cells left of and
    // above a cell being done already.
    for (int32_t cy = 0; cy < h; ++cy)
        for (int32_t cx = 0; cx < w; ++cx) {
            const size_t k = at(cx, cy);
            if (coll[k] != 0) {
                const bool floorNext = (cx > 0 && coll[at(cx - 1, cy)] == 0) ||
                                       (cx < w - 1 && coll[at(cx + 1, cy)] == 0) ||
                                       (cy > 0 && coll[at(cx, cy - 1)] == 0) ||
                                       (cy < h - 1 && coll[at(cx, cy + 1)] == 0);
                m[k] = floorNext ? AUTOMAP_WALL : AUTOMAP_NONE;
                continue;
            }
            const bool border = cx == 0 || cx == w - 1 || cy == 0 || cy == h - 1;
            m[k] = border ? AUTOMAP_EDGE : AUTOMAP_FLOOR;
            if (cx == w - 1 && cx > 0 && m[at(cx - 1, cy)] == AUTOMAP_FLOOR) m[at(cx - 1, cy)] = AUTOMAP_EDGE;
            if (cy == h - 1 && cy > 0 && m[at(cx, cy - 1)] == AUTOMAP_FLOOR) m[at(cx, cy - 1)] = AUTOMAP_EDGE;
            if (cx == 1 && m[at(0, cy)] == AUTOMAP_EDGE) m[k] = AUTOMAP_EDGE;
            if (cy == 1 && m[at(cx, 0)] == AUTOMAP_EDGE) m[k] = AUTOMAP_EDGE;
        }

    // Exit rectangles: their floor cells are exit cells (red); the right and
    // bottom cells are excluded, and a rectangle reaching past the map is
    // clipped.
    if (const MapRecord* rec = GetMapRecord(GetCurrentMapId())) {
        const int32_t count = Clamp(rec->exitCount, 0, kMapExitRectMax);
        for (int32_t i = 0; i < count; ++i) {
            const MapExitRect& r = rec->exits[i];
            const int32_t x0 = Clamp(FloorDiv16(r.x0), 0, w), x1 = Clamp(FloorDiv16(r.x1), 0, w);
            const int32_t y0 = Clamp(FloorDiv16(r.y0), 0, h), y1 = Clamp(FloorDiv16(r.y1), 0, h);
            for (int32_t cy = y0; cy < y1; ++cy)
                for (int32_t cx = x0; cx < x1; ++cx)
                    if (coll[at(cx, cy)] == 0) m[at(cx, cy)] = AUTOMAP_EDGE;
        }
    }

    int32_t count = 0;
    for (uint8_t v : m) count += v != 0;
    g_autoMap.maskCount = count;
}

void AutoMapFreeMask() {
    std::vector<uint8_t>().swap(g_autoMap.mask);
    g_autoMap.maskWidth = g_autoMap.maskHeight = g_autoMap.maskCount = 0;
}

const uint8_t* AutoMapMask() { return g_autoMap.mask.empty() ? nullptr : g_autoMap.mask.data(); }
int32_t AutoMapMaskCount() { return g_autoMap.maskCount; }

// ---- Field ---------------------------------------------------------------------------

void AutoMapInput() {
    if (!ActiveHere()) return;
    if (KeyTrigger(KEY_TAB)) AutoMapSetSw(g_autoMap.sw ? 0 : 1);
    if (g_autoMap.sw) PanKeys(&g_autoMap.fieldPanX, &g_autoMap.fieldPanY);
    MarkAroundLeader();
}

bool AutoMapShownInField() { return g_autoMap.sw && ActiveHere(); }

void AutoMapDraw(uint16_t* frame, int32_t pitch, int32_t height) {
    if (frame == nullptr || !AutoMapShownInField()) return;
    // The picture, the arrow and the explored share: recorded as the whole frame.
    if (RowSpans* written = FrameRecording(frame)) written->AddAll();
    const int area = AutoMapAreaHere();
    const int32_t cx = GetPartyMemberX(0) / 16, cy = GetPartyMemberY(0) / 16;
    const int32_t w = g_autoMap.maskWidth, h = g_autoMap.maskHeight;
    int32_t ox, oy;
    if (MapMove) {
        ox = g_autoMap.fieldPanX * 8 - cx + kCentreX;
        oy = g_autoMap.fieldPanY * 8 - cy + kCentreY;
    } else {
        ox = g_autoMap.fieldPanX * 8 + kCentreX - w / 2;
        oy = g_autoMap.fieldPanY * 8 + kCentreY - h / 2;
    }

    BlitArgs a{};
    a.dest = frame;
    a.destPitch = pitch;
    a.destHeight = height;
    a.x = ox;
    a.y = oy;
    a.width = w < kAutoMapPictureWidth ? w : kAutoMapPictureWidth;
    a.height = h < kAutoMapPictureHeight ? h : kAutoMapPictureHeight;
    a.src = g_autoMap.explored[area];
    a.srcPitch = kAutoMapPictureWidth;
    a.colours = g_autoMap.colors;
    a.mode = 0;
    BltIndexedHalf(a);

    const int32_t facing = GetPartyRosterValue(0, PARTY_FACING);
    if (facing >= 0 && facing < 8) {
        BlitArgs m{};
        m.dest = frame;
        m.destPitch = pitch;
        m.destHeight = height;
        m.x = ox + cx + kArrowOffset[facing][0];
        m.y = oy + cy + kArrowOffset[facing][1];
        m.width = kAutoMapArrowWidth;
        m.height = kAutoMapArrowHeight;
        m.srcPitch = kAutoMapArrowWidth;
        m.colours = g_autoMap.markerColors;
        m.mode = 0;
        m.src = Arrows().arrow[facing];
        BltIndexed(m);
        m.src = Arrows().highlight[facing];
        BltIndexedAdd(m);
    }

    if (g_autoMap.percent != nullptr && g_autoMap.maskCount > 0)
        g_autoMap.percent(frame, pitch, height, ox + cx, oy + cy, AutoMapCountHere(), g_autoMap.maskCount);
}

void AutoMapSetPercentDrawer(AutoMapPercentDrawer drawer) { g_autoMap.percent = drawer; }

// ---- Camp menu's map screen -----------------------------------------------------------

void AutoMapColorsInit() {
    SetColorTables();
    g_autoMap.screenPanX = g_autoMap.screenPanY = 0;
}

void AutoMapDrawArea(uint16_t* frame, int32_t pitch, int32_t height, const ClipRect& rect, int area) {
    // A picture never written is all index 0: nothing to draw, nothing to read.
    if (frame == nullptr || !AutoMapAreaWritten(area)) return;
    const int32_t w = kAreas[area].width, h = kAreas[area].height;
    BlitArgs a{};
    a.dest = frame;
    a.destPitch = pitch;
    a.destHeight = height;
    a.x = rect.left + ((rect.right - rect.left) - w) / 2 + g_autoMap.screenPanX * 8;
    a.y = rect.top + ((rect.bottom - rect.top) - h) / 2 + g_autoMap.screenPanY * 8;
    a.width = w;
    a.height = h;
    a.src = g_autoMap.explored[area];
    a.srcPitch = kAutoMapPictureWidth;
    a.colours = g_autoMap.colors;
    a.mode = 0;
    a.clip = &rect;
    BltIndexed(a);
}

void AutoMapPan() { PanKeys(&g_autoMap.screenPanX, &g_autoMap.screenPanY); }

// ---- Areas ------------------------------------------------------------------------------

int32_t AutoMapAreaCount(int area) {
    // The map screen counts every area: the pictures never written are not
    // read, as 6.7 MB touched for the first time is a long frame.
    if (!AutoMapAreaWritten(area)) return 0;
    const uint8_t* p = g_autoMap.explored[area];
    const int32_t n = kAreas[area].height * kAutoMapPictureWidth;
    int32_t count = 0;
    for (int32_t i = 0; i < n; ++i) count += p[i] != 0;
    return count;
}

int32_t AutoMapCountHere() { return AutoMapAreaCount(AutoMapAreaHere()); }

int32_t AreaWidth(int area) { return AreaValid(area) ? kAreas[area].width : 0; }
int32_t AreaHeight(int area) { return AreaValid(area) ? kAreas[area].height : 0; }
int32_t AreaCellTotal(int area) { return AreaValid(area) ? kAreas[area].cellTotal : 0; }
int32_t AreaMapPrice(int area) { return AreaValid(area) ? kAreas[area].price : 0; }
const char* AreaName(int area) { return AreaValid(area) ? kAreas[area].name : nullptr; }

int32_t AreaHasMap(int area) { return AreaValid(area) ? g_autoMap.owned[area] : 0; }
void AreaSetMap(int area, int32_t value) {
    if (AreaValid(area)) g_autoMap.owned[area] = value;
}
int32_t AreaHasMapHere() { return AreaHasMap(AutoMapAreaHere()); }
void AreaSetMapHere(int32_t value) { AreaSetMap(AutoMapAreaHere(), value); }

int32_t AreaComplete(int area) {
    if (!AreaValid(area) || g_autoMap.owned[area] != 1) return 0;
    return AutoMapAreaCount(area) == kAreas[area].cellTotal ? 1 : 0;
}

int32_t NoCompleteMap() {
    for (int area = 0; area < kAutoMapAreaCount; ++area)
        if (AreaComplete(area)) return 0;
    return 1;
}

int32_t AutoMapAreaHere() {
    const MapRecord* rec = GetMapRecord(GetCurrentMapId());
    return rec != nullptr && AreaValid(rec->area) ? rec->area : 0;
}

void AutoMapClearAll() {
    // Only the pictures written since the last clear: the others are 0
    // already, and 6.7 MB touched for nothing is a long frame at a new game.
    for (int a = 0; a < kAutoMapAreaCount; ++a)
        if (g_autoMap.written >> a & 1) std::memset(g_autoMap.explored[a], 0, sizeof g_autoMap.explored[a]);
    g_autoMap.written = 0;
    std::memset(g_autoMap.owned, 0, sizeof g_autoMap.owned);
}

const uint8_t* AutoMapExplored(int area) { return AreaValid(area) ? g_autoMap.explored[area] : nullptr; }
uint8_t* AutoMapExploredMutable(int area) {
    if (!AreaValid(area)) return nullptr;
    g_autoMap.written |= uint64_t{1} << area;
    return g_autoMap.explored[area];
}

bool AutoMapAreaWritten(int area) { return AreaValid(area) && (g_autoMap.written >> area & 1) != 0; }

// ---- Switch and pan ------------------------------------------------------------------------

void AutoMapOn() { AutoMapSetSw(1); }

void AutoMapSetSw(int32_t value) {
    g_autoMap.sw = value;
    MapSw = value;
    OptSaveMapSw();
}

int32_t AutoMapGetSw() { return g_autoMap.sw; }

void AutoMapGetFieldPan(int32_t* x, int32_t* y) {
    if (x) *x = g_autoMap.fieldPanX;
    if (y) *y = g_autoMap.fieldPanY;
}

void AutoMapGetScreenPan(int32_t* x, int32_t* y) {
    if (x) *x = g_autoMap.screenPanX;
    if (y) *y = g_autoMap.screenPanY;
}

// ---- Pictures and colours ----------------------------------------------------------------

const uint16_t* AutoMapColors() { return g_autoMap.colors; }
const uint16_t* AutoMapMarkerColors() { return g_autoMap.markerColors; }

const uint8_t* AutoMapArrow(int direction) {
    return direction >= 0 && direction < 8 ? Arrows().arrow[direction] : nullptr;
}

const uint8_t* AutoMapArrowHighlight(int direction) {
    return direction >= 0 && direction < 8 ? Arrows().highlight[direction] : nullptr;
}

void AutoMapArrowOffset(int direction, int32_t* dx, int32_t* dy) {
    if (direction < 0 || direction >= 8) return;
    if (dx) *dx = kArrowOffset[direction][0];
    if (dy) *dy = kArrowOffset[direction][1];
}

void AutoMapReset() {
    AutoMapFreeMask();
    AutoMapClearAll();
    g_autoMap.sw = 0;
    g_autoMap.fieldPanX = g_autoMap.fieldPanY = 0;
    g_autoMap.screenPanX = g_autoMap.screenPanY = 0;
    std::memset(g_autoMap.colors, 0, sizeof g_autoMap.colors);
    std::memset(g_autoMap.markerColors, 0, sizeof g_autoMap.markerColors);
    g_autoMap.percent = nullptr;
}
