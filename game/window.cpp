/*
 * Keeps 16 window slots in a file-level table and steps each active slot of a range one state per
 * drawer call: four white outline states, then open, where the picture is copied every call, and
 * closing, which blends the picture once and deactivates the slot. DrawRange walks a slot range in
 * ascending order, and DrawSlot first records where the slot can write into any frame being
 * recorded, then draws and moves the state on. The composition routines build a window picture in
 * the caller's buffer in a fixed order: the picture or backdrop, the texture added on top, and the
 * border last so that it covers both. The selection highlights share one colour cycle, which
 * CursorDrawAll steps once per call before it builds the colour. Each highlight then outlines its
 * instance's current cell through a scratch buffer with a margin around the cell.
 */
#include "game/window.h"

#include <vector>

#include "engine/anime.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/graphic.h"
#include "engine/pixel_format.h"
#include "engine/frame_record.h"
#include "game/ui.h"

namespace {

// The window table: 16 slots, zero at program start.
struct UiWindowTable {
    UiWindowSlot slots[kWinSlotCount];
};

// A namespace-scope object with static storage, so every slot starts zero; WindowReset assigns a
// value-initialized table to get the same state back.
UiWindowTable g_table;

bool ValidSlot(int n) { return n >= 0 && n < kWinSlotCount; }
bool ValidHighlight(int n) { return n >= 0 && n < kHighlightSlotCount; }

// The three channel masks ORed together give each channel at its full value in the live pixel
// layout.
uint16_t White() {
    const PixelFormat16& f = GetPixelFormat();
    return static_cast<uint16_t>(f.redMask | f.greenMask | f.blueMask);
}

// One 8x8 border piece of the frame sheet at (px, py) drawn at (dx, dy).
void BorderPiece(uint16_t* buf, int w, int h, int px, int py, int dx, int dy) {
    // ClipToPicture trims the piece and its destination point to the sheet; when it fails, as for
    // a sheet that did not load, the piece is skipped.
    const ImageRecord* sheet = UiWindowFrameImage();
    int sx = px, sy = py, pw = 8, ph = 8;
    if (!ClipToPicture(sheet, sx, sy, pw, ph, dx, dy)) return;
    BltIndexed(PictureBlitArgs(buf, w, h, dx, dy, *sheet, sx, sy, pw, ph, 0));
}

// The texture region (sx, sy) of w x h added onto buf with saturation, every
// pixel (index 0 adds its colour too).
void AddTexture(uint16_t* buf, int sx, int sy, int w, int h) {
    const ImageRecord* tex = UiWindowTextureImage();
    int dx = 0, dy = 0, cw = w, ch = h;
    if (!ClipToPicture(tex, sx, sy, cw, ch, dx, dy)) return;
    // The texture goes to the buffer's top-left, and the region is trimmed first, so a region
    // reaching past the texture adds only its covered part.
    BltIndexedAdd(PictureBlitArgs(buf, w, h, dx, dy, *tex, sx, sy, cw, ch, kBlitOpaque));
}

// Keeps the destination and its size first, as the other helpers do; DrawLine takes them after the
// end points.
void Line(uint16_t* dst, int dw, int dh, int x0, int y0, int x1, int y1, uint16_t colour) {
    DrawLine(dst, x0, y0, x1, y1, dw, dh, colour);
}

// The source is the whole slot picture from its top-left with row length equal to the slot width;
// the key chooses between the opaque copy (kOpaque16) and the half blend (0).
Blit16Args PictureArgs(uint16_t* dst, int dw, int dh, const UiWindowSlot& s, uint32_t key) {
    Blit16Args a{};
    a.dest = dst;
    a.x = s.x;
    a.y = s.y;
    a.destPitch = dw;
    a.destHeight = dh;
    a.width = s.width;
    a.height = s.height;
    a.src = s.picture;
    a.srcX = 0;
    a.srcY = 0;
    a.srcPitch = s.width;
    a.key = key;
    a.clip = nullptr;
    return a;
}

// Where DrawSlot can write in the slot's state: an open or closing window's
// rectangle, an opening one's outline (its rectangle and the right and
// bottom edge lines); every row for a window of no size.
void RecordSlot(const UiWindowSlot& s, RowSpans* written) {
    if (!written) return;
    // With a negative size the outline runs left of x or above y, outside what Add(x, y, w, h)
    // would cover, so the whole frame is recorded.
    if (s.width <= 0 || s.height <= 0) {
        written->AddAll();
    } else if (s.state == WIN_STATE_OPEN || s.state == WIN_STATE_CLOSING) {
        written->Add(s.x, s.y, s.width, s.height);
    } else {
        // The outlines run from (x, y) to (x + w, y + h), both ends drawn.
        written->Add(s.x, s.y, int64_t{s.width} + 1, int64_t{s.height} + 1);
    }
}

// One state of one active slot, then the next state.
void DrawSlot(UiWindowSlot& s, uint16_t* dst, int dw, int dh) {
    RecordSlot(s, FrameRecording(dst));
    // Integer halves: a width of 101 gives hw 50, so the half edges split at x + 50.
    const int x = s.x, y = s.y, w = s.width, h = s.height;
    const int hw = w / 2, hh = h / 2;
    const uint16_t white = White();
    switch (s.state) {
        // Left half of the top edge and right half of the bottom edge; with one state per call,
        // the picture first appears on the fifth draw after WinOpen.
        case WIN_STATE_OUTLINE_HALF:
            Line(dst, dw, dh, x, y, x + hw, y, white);
            Line(dst, dw, dh, x + hw, y + h, x + w, y + h, white);
            s.state = WIN_STATE_OUTLINE_TOP_BOTTOM;
            break;
        case WIN_STATE_OUTLINE_TOP_BOTTOM:
            Line(dst, dw, dh, x, y, x + w, y, white);
            Line(dst, dw, dh, x, y + h, x + w, y + h, white);
            s.state = WIN_STATE_OUTLINE_HALF_SIDES;
            break;
        case WIN_STATE_OUTLINE_HALF_SIDES:
            Line(dst, dw, dh, x, y, x + w, y, white);
            Line(dst, dw, dh, x + w, y, x + w, y + hh, white);
            Line(dst, dw, dh, x, y + h, x + w, y + h, white);
            Line(dst, dw, dh, x, y + hh, x, y + h, white);
            s.state = WIN_STATE_OUTLINE_FULL;
            break;
        // The full outline is drawn here, and the picture itself is copied starting with the next
        // call.
        case WIN_STATE_OUTLINE_FULL:
            Line(dst, dw, dh, x, y, x + w, y, white);
            Line(dst, dw, dh, x + w, y, x + w, y + h, white);
            Line(dst, dw, dh, x, y + h, x + w, y + h, white);
            Line(dst, dw, dh, x, y, x, y + h, white);
            s.state = WIN_STATE_OPEN;
            break;
        case WIN_STATE_OPEN:
            // Opaque copies go two pixels at a time: an odd width draws
            // nothing, which is why window widths are even. An open window
            // mostly lands on what it left there the frame before, so the
            // rows that already hold it are not written again.
            if (s.picture) Blt16Refresh(PictureArgs(dst, dw, dh, s, kOpaque16));
            break;
        // One half-blended frame, then state 0 and inactive, so WinIsOpen reads 0 from here on and
        // the caller may free the picture.
        case WIN_STATE_CLOSING:
            if (s.picture) Blt16Half(PictureArgs(dst, dw, dh, s, 0));
            s.state = WIN_STATE_OUTLINE_HALF;
            s.active = 0;
            break;
        default:
            break;
    }
}

// The range is inclusive at both ends. The count is taken after stepping, so a closing slot no
// longer counts on the call that draws its last frame.
int DrawRange(int first, int last, uint16_t* dst, int dw, int dh) {
    int stillActive = 0;
    for (int n = first; n <= last; ++n) {
        UiWindowSlot& s = g_table.slots[n];
        if (!s.active) continue;
        if (dst && dw > 0 && dh > 0) {
            DrawSlot(s, dst, dw, dh);
        } else if (s.state == WIN_STATE_CLOSING) {
            // Without a destination the states still advance.
            s.state = WIN_STATE_OUTLINE_HALF;
            s.active = 0;
        } else if (s.state < WIN_STATE_OPEN) {
            // Outline states count up to open without drawing; an open slot stays open until a
            // close request arrives.
            ++s.state;
        }
        if (s.active) ++stillActive;
    }
    return stillActive;
}

// Inactive slots are skipped, so a range with no active slot reports 1.
int AllOpenFrom(int first) {
    for (int n = first; n < kWinSlotCount; ++n) {
        const UiWindowSlot& s = g_table.slots[n];
        if (s.active && s.state != WIN_STATE_OPEN) return 0;
    }
    return 1;
}

// Active and state are left as they are; each caller sets them itself.
void Store(int n, uint16_t* picture, int x, int y, int w, int h) {
    UiWindowSlot& s = g_table.slots[n];
    s.picture = picture;
    s.x = x;
    s.y = y;
    s.width = w;
    s.height = h;
}

// One step of the highlight colour cycle: each phase moves one level by 4
// between 16 and 31, red -> yellow -> green -> cyan -> blue -> magenta.
void StepCycle(HighlightCycle& c) {
    // Rising from 16 the level goes 20, 24, 28 and then 32, which is held at 31, so each phase
    // lasts four steps.
    auto up = [&c](int32_t& level) {
        level += 4;
        if (level >= 31) {
            level = 31;
            c.phase = (c.phase + 1) % 6;
        }
    };
    // Falling from 31 the level goes 27, 23, 19 and then 15, which is held at 16 as the phase
    // advances.
    auto down = [&c](int32_t& level) {
        level -= 4;
        if (level <= 16) {
            level = 16;
            c.phase = (c.phase + 1) % 6;
        }
    };
    switch (c.phase) {
        case 0: up(c.green); break;
        case 1: down(c.red); break;
        case 2: up(c.blue); break;
        case 3: down(c.green); break;
        case 4: up(c.red); break;
        case 5: down(c.blue); break;
        // A phase outside 0-5 is reset to 0 without moving any level.
        default: c.phase = 0; break;
    }
}

// The cell slot n outlines and its top-left on the screen; false when the
// slot draws nothing (inactive, its instance free or out of range, its cell
// out of range, empty or not inside its picture).
bool HighlightCell(int n, GraphicEntry* e, int* left, int* top) {
    if (!ValidHighlight(n)) return false;
    const HighlightSlots* slots = UiHighlights();
    if (!slots->active[n]) return false;
    const int inst = slots->instance[n];
    // The instance must be playing: a free one has no current cell.
    if (inst < 0 || inst >= kAnimeInstanceCount || AnimeGetSeq(inst, nullptr) < 0) return false;

    int32_t x = 0, y = 0, seq = 0, drawn = 0, ox = 0, oy = 0;
    AnimeGetPosSeq(inst, &x, &y, &seq);
    if (AnimeGetDrawnCell(inst, &drawn) < 0) return false;
    // The sum is taken in 64 bits, so a large offset cannot overflow before the table range check.
    const int64_t cell = static_cast<int64_t>(drawn) + slots->cellOffset[n];
    if (cell < 0 || cell >= kGraphicTableSize) return false;
    GetGraphicEntry(e, static_cast<int>(cell));
    // The screen top-left is the instance position plus its command offset, less the cell's hot
    // spot.
    AnimeGetCmdOffset(inst, &ox, &oy);
    const int w = e->width, h = e->height;
    // This check keeps every pixel that opaque() later reads, in both the plain and the mirrored
    // case, inside the cell's picture.
    if (!e->pixels || w <= 0 || h <= 0 || e->srcX < 0 || e->srcY < 0 || e->srcX > e->picWidth - w ||
        e->srcY > e->picHeight - h)
        return false;
    *left = x + ox - e->hotX;
    *top = y + oy - e->hotY;
    return true;
}

}  // namespace

void WindowReset() { g_table = UiWindowTable{}; }

const UiWindowSlot* WinGetSlot(int n) { return ValidSlot(n) ? &g_table.slots[n] : nullptr; }

void WinReset(int n) {
    if (ValidSlot(n)) g_table.slots[n] = UiWindowSlot{};
}

void WinResetAll() {
    for (int n = 0; n < kWinSlotCount; ++n) WinReset(n);
}

// Calling it on a slot that is already active restarts the outline from state 0.
void WinOpen(int n, uint16_t* picture, int x, int y, int w, int h) {
    if (!ValidSlot(n)) return;
    Store(n, picture, x, y, w, h);
    g_table.slots[n].state = WIN_STATE_OUTLINE_HALF;
    g_table.slots[n].active = 1;
}

void WinRestart(int n, uint16_t* picture, int x, int y, int w, int h) {
    if (!ValidSlot(n)) return;
    Store(n, picture, x, y, w, h);
    g_table.slots[n].state = WIN_STATE_OUTLINE_HALF;
}

void WinSetImage(int n, uint16_t* picture, int x, int y, int w, int h) {
    if (ValidSlot(n)) Store(n, picture, x, y, w, h);
}

void WinClose(int n) {
    if (!ValidSlot(n)) return;
    UiWindowSlot& s = g_table.slots[n];
    // A slot still in its outline states ignores the request; WinCloseNow is the call that also
    // cuts an opening short.
    if (s.active && s.state == WIN_STATE_OPEN) s.state = WIN_STATE_CLOSING;
}

void WinCloseNow(int n) {
    if (!ValidSlot(n)) return;
    UiWindowSlot& s = g_table.slots[n];
    if (s.active) s.state = WIN_STATE_CLOSING;
}

// The state is kept, so WinIsOpen can still return 1 for a cleared slot.
void WinClear(int n) {
    if (ValidSlot(n)) g_table.slots[n].active = 0;
}

int WinIsActive(int n) { return ValidSlot(n) ? g_table.slots[n].active : 0; }

int WinIsOpen(int n) { return ValidSlot(n) && g_table.slots[n].state == WIN_STATE_OPEN ? 1 : 0; }

int WinAllOpen() { return AllOpenFrom(0); }

int WinAllOpenFrom2() { return AllOpenFrom(kWinFirstScreenSlot); }

void WinFill(int n, uint16_t colour) {
    if (!ValidSlot(n)) return;
    const UiWindowSlot& s = g_table.slots[n];
    if (!s.active || !s.picture || s.width <= 0 || s.height <= 0) return;
    // The product is taken in 64 bits. Example: 5 x 3 gives 15 / 2 = 7 pairs, so 14 pixels are
    // written and the 15th is left as it was.
    const int64_t pairs = static_cast<int64_t>(s.width) * s.height / 2;
    for (int64_t i = 0; i < pairs * 2; ++i) s.picture[i] = colour;
}

int WinDraw(uint16_t* dst, int dw, int dh) { return DrawRange(0, kWinSlotCount - 1, dst, dw, dh); }

int WinDraw2(uint16_t* dst, int dw, int dh) { return DrawRange(kWinFirstScreenSlot, kWinSlotCount - 1, dst, dw, dh); }

// Slots 0 and 1, the ones a message window uses.
int WinDrawBattle(uint16_t* dst, int dw, int dh) { return DrawRange(0, kWinFirstScreenSlot - 1, dst, dw, dh); }

int WinOpaqueAreas(int first, uint16_t* dst, int dw, int dh, ClipRect* out) {
    if (!out || !dst || dw <= 0 || dh <= 0 || !ValidSlot(first)) return 0;
    int n = 0;
    // out needs room for one entry per slot from first to 15; a slot counts only when
    // Blt16OpaqueArea reports an area for its copy.
    for (int slot = first; slot < kWinSlotCount; ++slot) {
        const UiWindowSlot& s = g_table.slots[slot];
        // DrawSlot's open state: the opaque copy, the state left as it is.
        if (s.active && s.state == WIN_STATE_OPEN && s.picture &&
            Blt16OpaqueArea(PictureArgs(dst, dw, dh, s, kOpaque16), &out[n]))
            ++n;
    }
    return n;
}

// ---- Frame composition --------------------------------------------------------

void WinBackDraw(uint16_t* buf, int sx, int sy, int w, int h) {
    if (!buf || w <= 0 || h <= 0) return;
    const ImageRecord* tex = UiWindowTextureImage();
    int dx = 0, dy = 0, cw = w, ch = h;
    if (!ClipToPicture(tex, sx, sy, cw, ch, dx, dy)) return;
    // Opaque, so index 0 writes its colour as well and every pixel of the trimmed region is
    // replaced.
    BltIndexed(PictureBlitArgs(buf, w, h, dx, dy, *tex, sx, sy, cw, ch, kBlitOpaque));
}

void WinBorderDraw(uint16_t* buf, int /*x*/, int /*y*/, int w, int h) {
    if (!buf || w <= 0 || h <= 0) return;
    BorderPiece(buf, w, h, 0, 0, 0, 0);            // top-left
    BorderPiece(buf, w, h, 16, 0, w - 8, 0);       // top-right
    BorderPiece(buf, w, h, 0, 16, 0, h - 8);       // bottom-left
    BorderPiece(buf, w, h, 16, 16, w - 8, h - 8);  // bottom-right
    // Edge pieces fill from 8 up to the last whole 8 before the far corner. Width 40 gives (40 -
    // 16) / 8 = 3 pieces at 8, 16 and 24 with the corner at 32; width 44 also gives 3, which
    // leaves columns 32-35 empty.
    for (int k = 1; k <= (w - 16) / 8; ++k) {
        BorderPiece(buf, w, h, 8, 0, 8 * k, 0);
        BorderPiece(buf, w, h, 8, 16, 8 * k, h - 8);
    }
    for (int k = 1; k <= (h - 16) / 8; ++k) {
        BorderPiece(buf, w, h, 0, 8, 0, 8 * k);
        BorderPiece(buf, w, h, 16, 8, w - 8, 8 * k);
    }
}

void WinFrameDraw(uint16_t* buf, int sx, int sy, int w, int h, const ImageRecord* picture, int px, int py) {
    if (!buf || w <= 0 || h <= 0) return;
    int dx = 0, dy = 0, cw = w, ch = h;
    // When the picture cannot be clipped, as for a null one, only the texture and the border are
    // drawn.
    if (ClipToPicture(picture, px, py, cw, ch, dx, dy)) {
        BlitLevelArgs a{};
        a.dest = buf;
        a.x = dx;
        a.y = dy;
        a.destPitch = w;
        a.destHeight = h;
        a.width = cw;
        a.height = ch;
        a.src = picture->pixels;
        a.srcX = px;
        a.srcY = py;
        a.srcPitch = picture->width;
        a.level = 64;  // half of the neutral 128
        a.colours = picture->colours;
        a.mode = 0;
        BltIndexedLevel(a);
    }
    AddTexture(buf, sx, sy, w, h);
    WinBorderDraw(buf, 0, 0, w, h);
}

// The blend always covers the whole buffer from its top-left, reading src from (px, py) with row
// length pitch.
void WinFrameDraw2(uint16_t* buf, int sx, int sy, int w, int h, const uint16_t* src, int px, int py, int pitch) {
    if (!buf || w <= 0 || h <= 0) return;
    if (src) {
        Blit16Args a{};
        a.dest = buf;
        a.destPitch = w;
        a.destHeight = h;
        a.width = w;
        a.height = h;
        a.src = src;
        a.srcX = px;
        a.srcY = py;
        a.srcPitch = pitch;
        a.key = kOpaque16;
        Blt16Half(a);
    }
    AddTexture(buf, sx, sy, w, h);
    WinBorderDraw(buf, 0, 0, w, h);
}

// ---- Selection highlights -----------------------------------------------------

void CursorSet(int n, int instance, int value) { CursorSetEx(n, instance, value, 0); }

// The offset is added to the instance's drawn cell number when the outline looks up its cell.
void CursorSetEx(int n, int instance, int value, int offset) {
    if (!ValidHighlight(n)) return;
    HighlightSlots* h = UiHighlights();
    h->instance[n] = instance;
    h->value[n] = value;
    h->cellOffset[n] = offset;
    h->active[n] = 1;
}

void CursorHide(int n) {
    if (ValidHighlight(n)) UiHighlights()->active[n] = 0;
}

void CursorHideAll() {
    for (int n = 0; n < kHighlightSlotCount; ++n) CursorHide(n);
}

uint16_t CursorCycleColor() {
    const PixelFormat16& f = GetPixelFormat();
    const HighlightCycle* c = UiHighlightCycle();
    // A 6-bit green channel gets the level doubled so its scale matches the 5-bit channels: 31
    // becomes 62.
    const uint32_t green = f.greenMax == 63 ? c->green * 2 : c->green;
    return static_cast<uint16_t>(((static_cast<uint32_t>(c->red) << f.redShift) & f.redMask) |
                                 ((green << f.greenShift) & f.greenMask) |
                                 ((static_cast<uint32_t>(c->blue) << f.blueShift) & f.blueMask));
}

int CursorDrawAll(uint16_t* dst, int dw, int dh) {
    // The cycle steps once per call even when no slot can draw or the destination is null.
    StepCycle(*UiHighlightCycle());
    const uint16_t colour = CursorCycleColor();
    for (int n = 0; n < kHighlightSlotCount; ++n) CursorDraw(n, colour, dst, dw, dh);
    return 0;
}

void CursorDraw(int n, uint16_t colour, uint16_t* dst, int dw, int dh) {
    if (!dst || dw <= 0 || dh <= 0) return;
    GraphicEntry e{};
    int left = 0, top = 0;
    if (!HighlightCell(n, &e, &left, &top)) return;
    const int w = e.width, h = e.height;
    // Marks reach at most two pixels beyond the cell, inside the 8-pixel margin on each side; a 32
    // x 16 cell gives a 48 x 32 scratch.
    const int sw = w + 2 * kHighlightMargin, sh = h + 2 * kHighlightMargin;
    if (RowSpans* written = FrameRecording(dst)) written->Add(left - kHighlightMargin, top - kHighlightMargin, sw, sh);
    // The scratch starts at 0, which is also the key given to the final blit.
    std::vector<uint16_t> scratch(static_cast<size_t>(sw) * sh, 0);
    const bool mirrored = (e.flags & kHighlightCellMirror) != 0;
    auto opaque = [&](int i, int j) {
        // A mirrored cell reads column i from the right end of its row.
        const int col = mirrored ? w - 1 - i : i;
        return e.pixels[static_cast<size_t>(e.srcY + j) * e.picWidth + e.srcX + col] != 0;
    };
    // Cell pixel (i, j) is scratch pixel (i + 8, j + 8).
    auto mark = [&](int i, int j) { scratch[static_cast<size_t>(j + kHighlightMargin) * sw + i + kHighlightMargin] = colour; };

    // Row pass: two pixels beyond each end of every horizontal run.
    for (int j = 0; j < h; ++j) {
        bool prev = false;
        for (int i = 0; i < w; ++i) {
            const bool op = opaque(i, j);
            // For a run at columns 3-5 of a row 10 wide, the pass marks 1 and 2 at its start and 6
            // and 7 after its end; a run starting at column 0 marks -2 and -1, which fall in the
            // margin.
            if (!op && prev) {
                mark(i, j);
                mark(i + 1, j);
            } else if (op && !prev) {
                mark(i - 2, j);
                mark(i - 1, j);
            }
            prev = op;
        }
        // A run that reaches the last column is closed at w and w + 1, also in the margin.
        if (prev) {
            mark(w, j);
            mark(w + 1, j);
        }
    }
    // Column pass: the same above and below every vertical run.
    for (int i = 0; i < w; ++i) {
        bool prev = false;
        for (int j = 0; j < h; ++j) {
            const bool op = opaque(i, j);
            if (!op && prev) {
                mark(i, j);
                mark(i, j + 1);
            } else if (op && !prev) {
                mark(i, j - 2);
                mark(i, j - 1);
            }
            prev = op;
        }
        if (prev) {
            mark(i, h);
            mark(i, h + 1);
        }
    }

    // The screen rectangle, never past a smaller destination.
    const ClipRect clip{0, 0, dw < kHighlightClipWidth ? dw : kHighlightClipWidth,
                        dh < kHighlightClipHeight ? dh : kHighlightClipHeight};
    Blit16Args a{};
    a.dest = dst;
    a.x = left - kHighlightMargin;
    a.y = top - kHighlightMargin;
    a.destPitch = dw;
    a.destHeight = dh;
    a.width = sw;
    a.height = sh;
    a.src = scratch.data();
    a.srcPitch = sw;
    a.key = 0;
    a.clip = &clip;
    // The whole scratch, margin included, is placed at the cell's top-left less the margin.
    Blt16Clip(a);
}
