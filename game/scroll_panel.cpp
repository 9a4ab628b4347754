#include "game/scroll_panel.h"

#include <algorithm>

#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/pixel_format.h"
#include "engine/syssound.h"
#include "game/ui.h"
#include "game/wave_overlay.h"

namespace {

ScrollPanel g_panels[kScrollPanelCount];

ScrollPanel* Panel(int n) { return (n >= 0 && n < kScrollPanelCount) ? &g_panels[n] : nullptr; }

// Bar picture rows: the two columns are x 0-23 (highlighted) and 24-47.
enum : int {
    kBarRowUp = 0,
    kBarRowDown = 16,
    kBarRowAboveTop = 32,
    kBarRowAboveTop2 = 33,
    kBarRowAboveFill = 34,
    kBarRowBelowFill = 45,
    kBarRowBelowBottom2 = 46,
    kBarRowBelowBottom = 47,
    kBarRowThumbTop = 48,
    kBarRowThumbTop2 = 49,
    kBarRowThumbFill = 50,
    kBarRowThumbBottom2 = 62,
    kBarRowThumbBottom = 63,
};

bool Inside(const ScrollRect& r, int px, int py) {
    return px >= r.x && px <= r.x + r.width && py >= r.y && py <= r.y + r.height;
}

int TrackTop(const ScrollPanel& p) { return p.barY + kScrollBarArrowHeight; }

bool AtTop(const ScrollPanel& p) { return p.offset == 0; }
bool AtBottom(const ScrollPanel& p) { return p.offset >= p.contentHeight - p.height; }
bool Scrollable(const ScrollPanel& p) { return p.active && p.height < p.contentHeight; }

// The eased step for a distance d.
int EasedStep(int d, int rowHeight) {
    if (d <= 2) return 1;
    if (d <= 4) return 2;
    if (d <= 8) return 4;
    if (d <= 24) return 8;
    return rowHeight;
}

void Move(ScrollPanel& p) {
    const int d = p.target > p.offset ? p.target - p.offset : p.offset - p.target;
    if (d == 0) return;
    const int step = p.scrollMode == SCROLL_MODE_EASED ? EasedStep(d, p.rowHeight) : p.speed;
    if (step <= 0) return;
    if (step >= d)
        p.offset = p.target;
    else
        p.offset += p.target > p.offset ? step : -step;
}

// Picture rows row .. row + rowsTall - 1 of one 24-pixel column of the bar
// picture at (x, y), index 0 transparent. Pieces the picture does not hold
// are not drawn.
void BarRows(uint16_t* dst, int dw, int dh, bool highlighted, int row, int rowsTall, int x, int y) {
    const ImageRecord* img = UiScrollBarImage();
    const int col = highlighted ? 0 : kScrollBarWidth;
    if (!img || !img->pixels || !img->colours || rowsTall <= 0) return;
    if (col + kScrollBarWidth > img->width || row < 0 || row + rowsTall > img->height) return;
    BltIndexed(PictureBlitArgs(dst, dw, dh, x, y, *img, col, row, kScrollBarWidth, rowsTall, 0));
}

// A filler: picture row `row` repeated `count` times from (x, y) down, in
// one copy whose source rows lie 0 apart (the same pieces as BarRows).
void BarFill(uint16_t* dst, int dw, int dh, bool highlighted, int row, int count, int x, int y) {
    const ImageRecord* img = UiScrollBarImage();
    const int col = highlighted ? 0 : kScrollBarWidth;
    if (!img || !img->pixels || !img->colours || count <= 0) return;
    if (col + kScrollBarWidth > img->width || row < 0 || row + 1 > img->height) return;
    BlitArgs a = PictureBlitArgs(dst, dw, dh, x, y, *img, col, 0, kScrollBarWidth, count, 0);
    a.src = img->pixels + static_cast<size_t>(row) * static_cast<size_t>(img->width);
    a.srcPitch = 0;
    BltIndexed(a);
}

// The visible slice: rows offset .. offset + v - 1 of the content at the
// window, key colour 0. v is kept to the rows the picture holds.
int SliceRows(const ScrollPanel& p) {
    int v = p.height < p.contentHeight ? p.height : p.contentHeight;
    if (p.offset < 0) return 0;
    if (v > p.contentHeight - p.offset) v = p.contentHeight - p.offset;
    return v > 0 ? v : 0;
}

void DrawSlice(uint16_t* dst, int dw, int dh, const ScrollPanel& p) {
    const int v = SliceRows(p);
    if (!p.picture || v <= 0) return;
    Blit16Args a{};
    a.dest = dst;
    a.x = p.x;
    a.y = p.y;
    a.destPitch = dw;
    a.destHeight = dh;
    a.width = p.width;
    a.height = v;
    a.src = p.picture;
    a.srcY = p.offset;
    a.srcPitch = p.pitch;
    a.key = 0;
    Blt16(a);
}

// Per channel mask M: what comes off the source (s) and off the background
// (b), each channel clamped at 0, the two remainders added.
struct FadeMasks {
    uint32_t mask[3];
    uint32_t s[3], b[3];
};

uint16_t FadePixel(uint16_t src, uint16_t bg, const FadeMasks& f) {
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const uint32_t m = f.mask[c];
        const uint32_t sc = src & m, bc = bg & m;
        uint32_t v = (sc > f.s[c] ? sc - f.s[c] : 0) + (bc > f.b[c] ? bc - f.b[c] : 0);
        // The eighths of draw mode 1 do not always take a whole channel off
        // the pair, so a sum can pass the channel: it is kept at full.
        if (v > m) v = m;
        out |= v;
    }
    return static_cast<uint16_t>(out);
}

// Blends content row `srcRow` into screen row `dstRow`, skipping pixels of
// colour 0 and keeping to dst.
void FadeRow(uint16_t* dst, int dw, int dh, const ScrollPanel& p, int srcRow, int dstRow, const FadeMasks& f) {
    if (dstRow < 0 || dstRow >= dh) return;
    const uint16_t* s = p.picture + static_cast<int64_t>(srcRow) * p.pitch;
    uint16_t* d = dst + static_cast<int64_t>(dstRow) * dw;
    // The columns inside dst, cut once; colour 0 keeps the pixel beneath
    // (written back as a select, so that the row runs as vector code).
    const int64_t j0 = std::max<int64_t>(0, -static_cast<int64_t>(p.x));
    const int64_t j1 = std::min<int64_t>(p.width, static_cast<int64_t>(dw) - p.x);
    for (int64_t j = j0; j < j1; ++j) {
        uint16_t& out = d[p.x + j];
        const uint16_t faded = FadePixel(s[j], out, f);
        out = s[j] != 0 ? faded : out;
    }
}

// The fading rows of both sides; `masks(d, m, s, b)` gives the amounts for
// distance d and channel mask m.
template <class Masks>
void DrawFade(uint16_t* dst, int dw, int dh, const ScrollPanel& p, int rowsEachSide, Masks masks) {
    if (!p.picture) return;
    const PixelFormat16& pf = GetPixelFormat();
    const uint32_t channel[3] = {pf.redMask, pf.greenMask, pf.blueMask};
    const int v = SliceRows(p);
    for (int d = 1; d <= rowsEachSide; ++d) {
        FadeMasks f{};
        for (int c = 0; c < 3; ++c) {
            f.mask[c] = channel[c];
            masks(d, channel[c], f.s[c], f.b[c]);
        }
        if (p.offset - d >= 0 && p.offset - d < p.contentHeight) FadeRow(dst, dw, dh, p, p.offset - d, p.y - d, f);
        const int below = p.offset + v + d - 1;
        if (below >= 0 && below < p.contentHeight) FadeRow(dst, dw, dh, p, below, p.y + v + d - 1, f);
    }
}

// d sixteenths of M, from M shifted right by 1-4, and-ed with M.
uint32_t Sixteenths(int d, uint32_t m) {
    const uint32_t m1 = m >> 1, m2 = m >> 2, m3 = m >> 3, m4 = m >> 4;
    uint32_t v = 0;
    switch (d) {
        case 15: v = m - m4; break;
        case 14: v = m - m3; break;
        case 13: v = m - m3 - m4; break;
        case 12: v = m - m2; break;
        case 11: v = m - m2 - m4; break;
        case 10: v = m - m2 - m3; break;
        case 9: v = m - m1 + m4; break;
        case 8: v = m - m1; break;
        case 7: v = m - m1 - m4; break;
        case 6: v = m - m1 - m3; break;
        case 5: v = m2 + m4; break;
        case 4: v = m2; break;
        case 3: v = m3 + m4; break;
        case 2: v = m3; break;
        case 1: v = m4; break;
        default: break;
    }
    return v & m;
}

// Draw mode 1: d eighths off the source, the rest off the background.
void Eighths(int d, uint32_t m, uint32_t& s, uint32_t& b) {
    const uint32_t m1 = m >> 1, m2 = m >> 2, m3 = m >> 3;
    switch (d) {
        case 1: s = m3; b = m - m3; break;
        case 2: s = m - m2 - m1; b = m2 + m1; break;
        case 3: s = m - m1 - m3; b = m3 + m1; break;
        case 4: s = m - m1; b = m1; break;
        case 5: s = m - m2 - m3; b = m3 + m2; break;
        case 6: s = m - m2; b = m2; break;
        case 7: s = m - m3; b = m3; break;
        default: s = 0; b = m; break;
    }
    s &= m;
    b &= m;
}

}  // namespace

void ScrollPanelReset() {
    for (ScrollPanel& p : g_panels) p = ScrollPanel{};
}

const ScrollPanel* ScrollPanelGet(int n) { return Panel(n); }

void ScrollPanelSetup(int n, uint16_t* picture, int x, int y, int w, int h, int pitch, int contentHeight,
                      int rowHeight, int scrollMode, int speed, int drawMode, uint16_t* secondPicture, int withBar) {
    ScrollPanel* p = Panel(n);
    if (!p) return;
    // The row height and the window height divide (rows, the bar, the drag):
    // a panel that would divide by 0 or has nothing to show stays off.
    if (rowHeight <= 0 || contentHeight <= 0 || h <= 0) {
        p->active = 0;
        p->barShown = 0;
        p->dragging = 0;
        return;
    }
    p->picture = picture;
    p->x = x;
    p->y = y;
    p->width = w;
    p->height = h;
    p->pitch = pitch;
    p->contentHeight = contentHeight;
    p->rowHeight = rowHeight;
    p->scrollMode = scrollMode;
    p->speed = speed;
    p->drawMode = drawMode;
    p->secondPicture = secondPicture;
    p->rows = contentHeight / rowHeight;
    p->cursorRow = 0;
    p->firstRow = 0;
    p->offset = 0;
    p->target = 0;
    p->active = 1;
    p->dragging = 0;
    if (withBar) {
        p->barShown = 1;
        p->barX = x + w;
        p->barY = y - kScrollBarArrowHeight;
        p->part = SCROLL_PART_NONE;
        ScrollBarLayout(n);
    } else {
        p->barShown = 0;
    }
}

void ScrollPanelOff(int n) {
    if (ScrollPanel* p = Panel(n)) p->active = 0;
}

void ScrollPanelUpdate() {
    for (int n = 0; n < kScrollPanelCount; ++n) {
        ScrollPanel& p = g_panels[n];
        if (!p.active) continue;
        if (!p.dragging) Move(p);
        if (p.barShown) {
            ScrollPanelInput(n);
            ScrollBarLayout(n);
        }
    }
}

void ScrollPanelDraw(uint16_t* dst, int dw, int dh) {
    if (!dst || dw <= 0 || dh <= 0) return;
    for (int n = 0; n < kScrollPanelCount; ++n) {
        const ScrollPanel& p = g_panels[n];
        if (!p.active) continue;
        switch (p.drawMode) {
            case SCROLL_DRAW_PLAIN: ScrollPanelDrawPlain(dst, dw, dh, n); break;
            case SCROLL_DRAW_FADE8: ScrollPanelDrawFade8(dst, dw, dh, n); break;
            case SCROLL_DRAW_FADE16: ScrollPanelDrawFade16(dst, dw, dh, n); break;
            default: continue;
        }
        ScrollBarDraw(dst, dw, dh, n);
    }
}

void ScrollPanelWaveDraw(uint16_t* dst, int dw, int dh, int n, int row) {
    const ScrollPanel* p = Panel(n);
    if (!p || !p->active || !dst || dw <= 0 || dh <= 0) return;
    if (row < 0 || row >= p->rows || p->rowHeight <= 0) return;
    const int screenY = p->y + (row - p->firstRow) * p->rowHeight;
    WaveSet(p->x, screenY, p->width, p->rowHeight);
    WaveDraw(dst, dw, dh);
    if (!p->secondPicture) return;
    Blit16Args a{};
    a.dest = dst;
    a.x = p->x;
    a.y = screenY;
    a.destPitch = dw;
    a.destHeight = dh;
    a.width = p->width;
    a.height = p->rowHeight;
    a.src = p->secondPicture;
    a.srcY = row * p->rowHeight;
    a.srcPitch = p->pitch;
    a.key = 0;
    Blt16(a);
}

void ScrollPanelRowUp(int n) {
    if (ScrollPanel* p = Panel(n)) p->rowUpRequest = 1;
}

void ScrollPanelRowDown(int n) {
    if (ScrollPanel* p = Panel(n)) p->rowDownRequest = 1;
}

int ScrollPanelPending(int n) {
    const ScrollPanel* p = Panel(n);
    return p ? p->target - p->offset : 0;
}

int ScrollPanelTopRow(int n) {
    const ScrollPanel* p = Panel(n);
    return p ? p->firstRow : 0;
}

int ScrollPanelDragging(int n) {
    const ScrollPanel* p = Panel(n);
    return p ? p->dragging : 0;
}

int ScrollPanelAtTop(int n) {
    const ScrollPanel* p = Panel(n);
    return p && AtTop(*p) ? 1 : 0;
}

int ScrollPanelAtBottom(int n) {
    const ScrollPanel* p = Panel(n);
    return p && AtBottom(*p) ? 1 : 0;
}

int ScrollPanelScrollable(int n) {
    const ScrollPanel* p = Panel(n);
    return p && Scrollable(*p) ? 1 : 0;
}

int ScrollPanelStepUp(int n) {
    ScrollPanel* p = Panel(n);
    if (!p || !p->active || p->target == 0) return 0;
    --p->cursorRow;
    --p->firstRow;
    p->target -= p->rowHeight;
    return 1;
}

int ScrollPanelStepDown(int n) {
    ScrollPanel* p = Panel(n);
    if (!p || !p->active || p->target >= p->contentHeight - p->height) return 0;
    ++p->cursorRow;
    ++p->firstRow;
    p->target += p->rowHeight;
    return 1;
}

void ScrollPanelPageUp(int n) {
    ScrollPanel* p = Panel(n);
    if (!p || !p->active || p->target == 0 || p->rowHeight <= 0) return;
    const int count = (p->height >> 1) / p->rowHeight;
    int first = p->firstRow - count;
    if (first < 0) first = 0;
    const int moved = p->firstRow - first;
    p->firstRow = first;
    p->cursorRow -= moved;
    p->target -= moved * p->rowHeight;
}

void ScrollPanelPageDown(int n) {
    ScrollPanel* p = Panel(n);
    if (!p || !p->active || p->target >= p->contentHeight - p->height || p->rowHeight <= 0) return;
    const int count = (p->height >> 1) / p->rowHeight;
    const int last = (p->contentHeight - p->height) / p->rowHeight;
    int first = p->firstRow + count;
    if (first > last) first = last;
    const int moved = first - p->firstRow;
    if (moved <= 0) return;
    p->firstRow = first;
    p->cursorRow += moved;
    p->target += moved * p->rowHeight;
}

void ScrollBarLayout(int n) {
    ScrollPanel* p = Panel(n);
    if (!p) return;
    const int bx = p->barX, by = p->barY, h = p->height;
    const int whole = p->rows * p->rowHeight;
    // A list shorter than one row has no thumb (the sizes would divide by 0).
    p->thumbTop = whole != 0 ? p->offset * h / whole : 0;
    p->thumbLength = whole != 0 ? h * h / whole : 0;
    p->upRect = ScrollRect{bx - 2, by - 2, kScrollBarWidth + 4, 17};
    p->downRect = ScrollRect{bx - 2, by + h + kScrollBarArrowHeight, kScrollBarWidth + 4, 17};
    p->aboveRect = ScrollRect{bx, by + kScrollBarArrowHeight, kScrollBarWidth, p->thumbTop};
    p->belowRect = ScrollRect{bx, by + kScrollBarArrowHeight + p->thumbTop + p->thumbLength, kScrollBarWidth,
                              h - p->thumbTop - p->thumbLength};
    p->thumbRect = ScrollRect{bx, by + kScrollBarArrowHeight + p->thumbTop, kScrollBarWidth, p->thumbLength};
}

void ScrollPanelInput(int n) {
    ScrollPanel* p = Panel(n);
    if (!p || !p->barShown) return;
    int16_t px16 = 0, py16 = 0;
    GetCursorPosition(&px16, &py16);
    const int px = px16, py = py16;
    const bool leftHeld = GetMouseButton(MOUSE_LEFT_HELD) != 0;
    const bool leftPressed = GetMouseButton(MOUSE_LEFT_CLICKED) != 0;
    const int r = p->rowHeight, h = p->height, whole = p->rows * p->rowHeight;

    // 1. The drag: the content follows the thumb at once; on release the
    // target snaps to a row boundary in the direction the pointer went.
    if (p->dragging) {
        const int trackTop = TrackTop(*p);
        int thumbY = py - p->grabOffset;
        if (thumbY > trackTop + h - p->thumbLength) thumbY = trackTop + h - p->thumbLength;
        if (thumbY < trackTop) thumbY = trackTop;
        if (h > 0) p->offset = p->target = whole * (thumbY - trackTop) / h;
        if (leftHeld) return;
        p->dragging = 0;
        if (r > 0) {
            int target = py > p->dragStartY ? (p->offset / r + 1) * r : p->offset / r * r;
            if (target > whole - h) target = whole - h;
            if (target < 0) target = 0;
            p->target = target;
            p->firstRow = target / r;
        }
        return;
    }

    // 2. Which part: only while the panel can scroll and stands still.
    p->part = SCROLL_PART_NONE;
    if (!Scrollable(*p) || p->target != p->offset) return;
    bool keyAction = false;
    if (AtTop(*p)) {
        p->rowUpRequest = 0;
    } else if (p->rowUpRequest) {
        p->rowUpRequest = 0;
        p->part = SCROLL_PART_UP;
        keyAction = true;
    } else if (KeyHold(KEY_PAGE_UP)) {
        p->part = SCROLL_PART_TRACK_ABOVE;
        keyAction = true;
    }
    if (AtBottom(*p)) {
        p->rowDownRequest = 0;
    } else if (!keyAction && p->rowDownRequest) {
        p->rowDownRequest = 0;
        p->part = SCROLL_PART_DOWN;
        keyAction = true;
    } else if (!keyAction && KeyHold(KEY_PAGE_DOWN)) {
        p->part = SCROLL_PART_TRACK_BELOW;
        keyAction = true;
    }
    if (!keyAction) {
        if (!AtTop(*p)) {
            if (Inside(p->upRect, px, py))
                p->part = SCROLL_PART_UP;
            else if (p->aboveRect.height != 0 && Inside(p->aboveRect, px, py))
                p->part = SCROLL_PART_TRACK_ABOVE;
        }
        if (!AtBottom(*p)) {
            if (Inside(p->downRect, px, py))
                p->part = SCROLL_PART_DOWN;
            else if (p->belowRect.height != 0 && Inside(p->belowRect, px, py))
                p->part = SCROLL_PART_TRACK_BELOW;
        }
        // Tested last, so the thumb wins.
        if (Inside(p->thumbRect, px, py)) p->part = SCROLL_PART_THUMB;
    }

    // 3. The action of the part.
    switch (p->part) {
        case SCROLL_PART_UP:
        case SCROLL_PART_DOWN:
            // Holding the button on an arrow repeats a row at every rest.
            if (leftHeld || keyAction) {
                SysSePlay(0);
                if (p->part == SCROLL_PART_UP)
                    ScrollPanelStepUp(n);
                else
                    ScrollPanelStepDown(n);
            }
            break;
        case SCROLL_PART_TRACK_ABOVE:
        case SCROLL_PART_TRACK_BELOW:
            if (leftPressed || keyAction) {
                SysSePlay(0);
                if (p->part == SCROLL_PART_TRACK_ABOVE)
                    ScrollPanelPageUp(n);
                else
                    ScrollPanelPageDown(n);
            }
            break;
        case SCROLL_PART_THUMB:
            if (leftHeld) {
                p->dragging = 1;
                p->dragStartY = py;
                p->grabOffset = py - (TrackTop(*p) + p->thumbTop);
                SysSePlay(0);
            }
            break;
        default:
            break;
    }
}

void ScrollBarDraw(uint16_t* dst, int dw, int dh, int n) {
    const ScrollPanel* p = Panel(n);
    if (!p || !dst || dw <= 0 || dh <= 0 || !p->barShown || !Scrollable(*p)) return;
    const int bx = p->barX, by = p->barY, h = p->height;
    const int trackTop = by + kScrollBarArrowHeight;

    if (!AtTop(*p)) BarRows(dst, dw, dh, p->part == SCROLL_PART_UP, kBarRowUp, kScrollBarArrowHeight, bx, by);
    if (!AtBottom(*p))
        BarRows(dst, dw, dh, p->part == SCROLL_PART_DOWN, kBarRowDown, kScrollBarArrowHeight, bx,
                by + h + kScrollBarArrowHeight);

    // The track above the thumb, from its top down.
    const int above = p->thumbTop;
    if (above > 0) {
        const bool hi = p->part == SCROLL_PART_TRACK_ABOVE;
        BarRows(dst, dw, dh, hi, kBarRowAboveTop, 1, bx, trackTop);
        if (above > 1) BarRows(dst, dw, dh, hi, kBarRowAboveTop2, 1, bx, trackTop + 1);
        BarFill(dst, dw, dh, hi, kBarRowAboveFill, above - 2, bx, trackTop + 2);
    }
    // The track below the thumb, from its bottom up.
    const int below = h - p->thumbTop - p->thumbLength;
    if (below > 0) {
        const bool hi = p->part == SCROLL_PART_TRACK_BELOW;
        const int bottom = trackTop + h - 1;
        BarRows(dst, dw, dh, hi, kBarRowBelowBottom, 1, bx, bottom);
        if (below > 1) BarRows(dst, dw, dh, hi, kBarRowBelowBottom2, 1, bx, bottom - 1);
        BarFill(dst, dw, dh, hi, kBarRowBelowFill, below - 2, bx, bottom - 1 - (below - 2));
    }
    // The thumb, only when longer than 3 pixels (its rectangle still takes
    // the pointer when it is not drawn).
    const int t = p->thumbLength;
    if (t > 3) {
        const bool hi = p->part == SCROLL_PART_THUMB;
        const int ty = trackTop + p->thumbTop;
        BarRows(dst, dw, dh, hi, kBarRowThumbTop, 1, bx, ty);
        BarRows(dst, dw, dh, hi, kBarRowThumbTop2, 1, bx, ty + 1);
        BarFill(dst, dw, dh, hi, kBarRowThumbFill, t - 4, bx, ty + 2);
        BarRows(dst, dw, dh, hi, kBarRowThumbBottom2, 1, bx, ty + t - 2);
        BarRows(dst, dw, dh, hi, kBarRowThumbBottom, 1, bx, ty + t - 1);
    }
}

void ScrollPanelDrawPlain(uint16_t* dst, int dw, int dh, int n) {
    const ScrollPanel* p = Panel(n);
    if (!p || !dst || dw <= 0 || dh <= 0) return;
    DrawSlice(dst, dw, dh, *p);
}

void ScrollPanelDrawFade8(uint16_t* dst, int dw, int dh, int n) {
    const ScrollPanel* p = Panel(n);
    if (!p || !dst || dw <= 0 || dh <= 0) return;
    DrawSlice(dst, dw, dh, *p);
    DrawFade(dst, dw, dh, *p, kScrollPanelFade8Rows, Eighths);
}

void ScrollPanelDrawFade16(uint16_t* dst, int dw, int dh, int n) {
    const ScrollPanel* p = Panel(n);
    if (!p || !dst || dw <= 0 || dh <= 0) return;
    DrawSlice(dst, dw, dh, *p);
    DrawFade(dst, dw, dh, *p, kScrollPanelFade16Rows, [](int d, uint32_t m, uint32_t& s, uint32_t& b) {
        s = Sixteenths(d, m);
        b = m & ~s;  // the bits of M not in S
    });
}
