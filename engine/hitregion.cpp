#include "engine/hitregion.h"

#include <algorithm>
#include <cstring>

#include "engine/bitmap.h"
#include "engine/blit.h"
#include "engine/input.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int32_t kTransparent = 0;  // any mode but kBlitOpaque: index 0 is not drawn

struct HitRegionRecord {
    HitRegion regions[HIT_PAGE_COUNT][HIT_REGIONS_PER_PAGE];
    PointerState pointer;
    CursorShape shapes[CURSOR_SHAPE_COUNT];
    ImageRecord sheet;  // empty when none is loaded
    int32_t selected;
    int32_t show;
    int32_t clip[4];    // left, top, right, bottom
    int32_t drawnTop, drawnBottom;  // rows the last draw covered, [top, bottom)
};

HitRegionRecord g;

bool ValidPage(int page) { return page >= 0 && page < HIT_PAGE_COUNT; }
bool ValidRegion(int region) { return region >= 0 && region < HIT_REGIONS_PER_PAGE; }
bool ValidShape(int shape) { return shape >= 0 && shape < CURSOR_SHAPE_COUNT; }

// Direction of (dx, dy) from the fixed point, in the order S, SW, W, NW, N,
// NE, E, SE. The sectors are bounded by the slopes 2 and 1/2. The tests run
// in this order and each one that holds replaces the earlier result, so a
// point on a boundary takes the later direction; halving truncates toward
// zero, which is why (-1, 0) still counts as east and the centre gives 6.
uint8_t PointerDirection(int dx, int dy) {
    uint8_t d = 0;
    if (dy >= 2 * dx && dy >= -2 * dx) d = 0;
    if (dy < -2 * dx && dy > (-dx) / 2) d = 1;
    if (dy <= (-dx) / 2 && dy >= dx / 2) d = 2;
    if (dy < dx / 2 && dy > 2 * dx) d = 3;
    if (dy <= 2 * dx && dy <= -2 * dx) d = 4;
    if (dy > -2 * dx && dy < (-dx) / 2) d = 5;
    if (dy >= (-dx) / 2 && dy <= dx / 2) d = 6;
    if (dy > dx / 2 && dy < 2 * dx) d = 7;
    return d;
}

// The in-use region of the current page, or null.
const HitRegion* CurrentRegion(int region) {
    if (!ValidRegion(region)) return nullptr;
    const HitRegion& r = g.regions[g.pointer.page][region];
    return r.inUse ? &r : nullptr;
}

void ResetPointerImage() {
    FreeImage(&g.sheet);
    std::memset(g.shapes, 0, sizeof g.shapes);
    g.selected = 0;
    g.show = 1;
    g.clip[0] = 0;
    g.clip[1] = 0;
    g.clip[2] = kScreenWidth;
    g.clip[3] = kScreenHeight;
}

}  // namespace

// --- hot spots -------------------------------------------------------------

void ClearHitRegions() {
    // Every field goes to 0, the hovered region included: until the next
    // poll, region 0 reads as hovered, as it always has.
    std::memset(&g.pointer, 0, sizeof g.pointer);
    std::memset(g.regions, 0, sizeof g.regions);
}

void SetHitRegion(int page, int region, int16_t x, int16_t y, int16_t width, int16_t height, int inUse) {
    if (!ValidPage(page) || !ValidRegion(region)) return;
    // A rectangle must end before the last column and row: x + width = 640 is refused.
    if (x < 0 || y < 0 || x + width >= kScreenWidth || y + height >= kScreenHeight) return;
    HitRegion& r = g.regions[page][region];
    r.inUse = static_cast<uint8_t>(inUse);
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
}

void ClearHitPage(int page) {
    if (!ValidPage(page)) return;
    for (HitRegion& r : g.regions[page]) r.inUse = 0;
}

void SetHitPage(int page) {
    if (!ValidPage(page)) return;
    g.pointer.page = static_cast<uint8_t>(page);
}

void UpdateMouseRegions() {
    int16_t x = 0, y = 0;
    GetMousePos(&x, &y);
    const int dx = x - POINTER_CENTRE_X;
    const int dy = y - POINTER_CENTRE_Y;
    PointerState& p = g.pointer;
    p.x = x;
    p.y = y;
    // 32-bit wrap as the stored field has; only a cursor tens of thousands of
    // pixels away could reach it.
    p.distSq = static_cast<int32_t>(static_cast<uint32_t>(dx * dx) + static_cast<uint32_t>(dy * dy));

    p.hovered = -1;
    const HitRegion* page = g.regions[p.page];
    for (int i = 0; i < HIT_REGIONS_PER_PAGE; ++i) {
        const HitRegion& r = page[i];
        if (r.inUse && x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height) {
            p.hovered = static_cast<int16_t>(i);  // the lowest number wins
            break;
        }
    }
    p.direction = PointerDirection(dx, dy);
}

int IsMouseEventOnScreen(int n) {
    const PointerState& p = g.pointer;
    if (p.x < 0 || p.x >= kScreenWidth || p.y < 0 || p.y >= kScreenHeight) return 0;
    return GetMouseButton(n);
}

int GetClickedRegion(int n) {
    if (n == -1) return g.pointer.hovered;
    return IsMouseEventOnScreen(n) == 1 ? g.pointer.hovered : -1;
}

int GetClickedDirection(int n) {
    if (n == -1) return g.pointer.direction;
    return IsMouseEventOnScreen(n) == 1 ? g.pointer.direction : -1;
}

void GetCursorPosition(int16_t* x, int16_t* y) {
    if (x) *x = g.pointer.x;
    if (y) *y = g.pointer.y;
}

int32_t GetCursorDistSq() { return g.pointer.distSq; }

void WarpCursor(int x, int y) {
    // Client and frame coordinates are the same on this system; the layer
    // maps them to the window.
    PlatWarpMouse(x, y);
}

void WarpCursorToRegion(int region) {
    if (const HitRegion* r = CurrentRegion(region)) WarpCursor(r->x + r->width / 2, r->y + r->height / 2);
}

void WarpCursorToRegionLeft(int region) {
    if (const HitRegion* r = CurrentRegion(region)) WarpCursor(r->x, r->y + r->height / 2);
}

void WarpCursorToRegionRight(int region) {
    if (const HitRegion* r = CurrentRegion(region)) WarpCursor(r->x + r->width - 1, r->y + r->height / 2);
}

void WarpCursorToRegionBottom(int region) {
    if (const HitRegion* r = CurrentRegion(region)) WarpCursor(r->x, r->y + r->height - 1);
}

void WarpCursorToRegionOffset(int region, int dx, int dy) {
    if (const HitRegion* r = CurrentRegion(region)) WarpCursor(r->x + dx, r->y + dy);
}

// --- pointer image ---------------------------------------------------------

int LoadCursorImage(const char* archive, const char* entry) {
    FreeImage(&g.sheet);
    if (!LoadBmpFromPac(archive, entry, &g.sheet)) {
        FreeImage(&g.sheet);  // a failed load leaves no sheet
        return 0;
    }
    return 1;
}

void FreeCursorImage() { FreeImage(&g.sheet); }

void DefineCursorShape(int shape, int hotX, int hotY, int frameCount, const CursorFrame* frames, int delay) {
    if (!ValidShape(shape) || frameCount < 1 || frameCount > CURSOR_MAX_FRAMES || !frames) return;
    CursorShape& s = g.shapes[shape];
    if (s.inUse) return;
    s.inUse = 1;
    s.hotX = hotX;
    s.hotY = hotY;
    s.frameCount = frameCount;
    for (int i = 0; i < frameCount; ++i) s.frames[i] = frames[i];
    s.delay = delay;
    // Frame index and delay counter are kept from an earlier definition (the
    // drawing brings them back into range).
}

void ClearCursorShape(int shape) {
    if (shape < 0) {
        for (CursorShape& s : g.shapes) s.inUse = 0;
        return;
    }
    if (!ValidShape(shape)) return;
    CursorShape& s = g.shapes[shape];
    if (!s.inUse) return;
    // Frame rectangles, delay, frame index and counter stay.
    s.inUse = 0;
    s.hotX = 0;
    s.hotY = 0;
    s.frameCount = 0;
}

int SelectCursorShape(int shape) {
    if (!ValidShape(shape) || !g.shapes[shape].inUse) return 0;
    g.selected = shape;
    return 1;
}

void ShowCursorImage(int flag) { g.show = flag; }

void SetCursorClip(int left, int top, int right, int bottom) {
    g.clip[0] = left;
    g.clip[1] = top;
    g.clip[2] = right;
    g.clip[3] = bottom;
}

void DrawCursorImage(PlatSurface surface) {
    g.drawnTop = g.drawnBottom = 0;
    if (!g.show || !ValidShape(g.selected)) return;
    CursorShape& s = g.shapes[g.selected];
    if (!s.inUse || !g.sheet.pixels || !g.sheet.colours) return;

    // A shape redefined with fewer frames may still hold a later frame index
    // or a counter past its new delay: start it over instead of drawing a
    // stale rectangle.
    if (s.frameIndex < 0 || s.frameIndex >= s.frameCount) {
        s.frameIndex = 0;
        s.delayCounter = 0;
    }

    // The cursor afresh, not the position of the last poll.
    PlatMouse m{};
    PlatGetMouse(&m);

    // The frame rectangle is cut to the sheet, so that a sheet smaller than
    // the shape expects is never read past its end.
    const CursorFrame& f = s.frames[s.frameIndex];
    int sx = f.x, sy = f.y, w = f.width, h = f.height;
    int dx = m.x - s.hotX, dy = m.y - s.hotY;
    const bool visible = ClipToPicture(&g.sheet, sx, sy, w, h, dx, dy);

    // The clip rectangle is kept inside the surface.
    PlatSurfaceDesc desc{};
    if (visible && PlatSurfaceGetDesc(surface, &desc) == PLAT_OK) {
        const ClipRect clip{std::max(g.clip[0], 0), std::max(g.clip[1], 0), std::min(g.clip[2], desc.width),
                            std::min(g.clip[3], desc.height)};
        if (clip.left < clip.right && clip.top < clip.bottom) {
            BltSurfaceImage(surface, dx, dy, w, h, g.sheet.pixels, sx, sy, g.sheet.width, g.sheet.colours,
                            kTransparent, &clip);
            g.drawnTop = std::max(dy, clip.top);
            g.drawnBottom = std::max(g.drawnTop, std::min(dy + h, clip.bottom));
        }
    }

    // The animation advances with every draw that got this far. ">=" rather
    // than "==" so that a delay of 0 or a counter left past a smaller delay
    // still moves on.
    if (++s.delayCounter >= s.delay) {
        s.frameIndex = (s.frameIndex + 1) % s.frameCount;
        s.delayCounter = 0;
    }
}

// --- views and reset -------------------------------------------------------

void CursorDrawnRows(int32_t* top, int32_t* bottom) {
    *top = g.drawnTop;
    *bottom = g.drawnBottom;
}

const PointerState& GetPointerState() { return g.pointer; }

const HitRegion* GetHitRegion(int page, int region) {
    return (ValidPage(page) && ValidRegion(region)) ? &g.regions[page][region] : nullptr;
}

const CursorShape* GetCursorShape(int shape) { return ValidShape(shape) ? &g.shapes[shape] : nullptr; }

int GetSelectedCursorShape() { return g.selected; }

void HitRegionReset() {
    ClearHitRegions();
    ResetPointerImage();
}
