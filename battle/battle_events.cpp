// The mid-battle event scenes: the zoom event, the wide-view event and the
// event picture with its warp table.
#include "battle/battle_events.h"

#include <memory>

#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/battle_draw.h"
#include "battle/battle_flow.h"
#include "battle/battle_mode.h"
#include "battle/battle_record.h"
#include "battle/actions/ray_burst.h"
#include "engine/anime.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/display.h"
#include "engine/frame_record.h"
#include "engine/graphic.h"
#include "engine/input.h"
#include "engine/sprite_render.h"
#include "game/party.h"

namespace {

constexpr int32_t kW = kBtlFrameWidth, kH = kBtlFrameHeight;
constexpr int32_t kWideW = 1280, kWideH = 960;
constexpr int32_t kCentreX = 320, kCentreY = 240;
constexpr int32_t kStepRound = 2;
constexpr int32_t kZoomLastState = 11;
constexpr int32_t kWideHoldState = 3, kWideNormalState = 7;
constexpr int32_t kGoOn = 2;  // EventRequest that lets the wide view go on
constexpr int32_t kFocusRaise = 32;

// The event picture: the character it rises at, its file, its speed and length.
constexpr int32_t kPictureCharacter = 11;
constexpr int32_t kRisePerFrame = 16;
constexpr int32_t kPictureFrames = 48;
constexpr int32_t kPictureDx = 8, kPictureDy = -20;
// Wider pictures are refused: the warp table grows with the square of the width.
constexpr int32_t kPictureMaxWidth = 1024;

struct EventsState {
    ColorBuffer zoom = nullptr;
    ColorBuffer wide = nullptr;
    std::unique_ptr<int32_t[]> warp;  // (w / 2) rows of w entries
    int32_t warpWidth = 0;
};
EventsState g_events;

// ---- Enlargements and reductions ---------------------------------------------------------------

struct Enlargement {
    int32_t w, h;     // the source region, centred on (320, 240)
    int32_t group;    // pixels per group
    int32_t doubled;  // the last ones of each group drawn twice
};
constexpr Enlargement k125{512, 384, 4, 1}, k150{426, 320, 2, 1}, k175{364, 274, 4, 3}, k200{320, 240, 1, 1};

// Source index of each of `n` destination places; places the pattern does
// not reach repeat the last one.
template <int N>
void Repeats(int32_t (&map)[N], int32_t first, int32_t count, int32_t group, int32_t doubled) {
    int32_t n = 0;
    for (int32_t s = 0; s < count && n < N; ++s) {
        const int32_t times = s % group >= group - doubled ? 2 : 1;
        for (int32_t k = 0; k < times && n < N; ++k) map[n++] = first + s;
    }
    for (; n < N; ++n) map[n] = n > 0 ? map[n - 1] : first;
}

void Enlarge(const uint16_t* src, uint16_t* dst, int32_t dstPitch, const Enlargement& e) {
    if (!src || !dst) return;
    int32_t cols[kW], rows[kH];
    Repeats(cols, kCentreX - e.w / 2, e.w, e.group, e.doubled);
    Repeats(rows, kCentreY - e.h / 2, e.h, e.group, e.doubled);
    for (int32_t y = 0; y < kH; ++y) {
        const uint16_t* in = src + rows[y] * kW;
        uint16_t* out = dst + y * dstPitch;
        for (int32_t x = 0; x < kW; ++x) out[x] = in[cols[x]];
    }
}

// Drops index k - 1 of every k columns and rows of a w x h region.
void Reduce(const uint16_t* src, uint16_t* dst, int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t k) {
    if (!src || !dst) return;
    x0 = x0 < 0 ? 0 : x0 > kWideW - w ? kWideW - w : x0;
    y0 = y0 < 0 ? 0 : y0 > kWideH - h ? kWideH - h : y0;
    int32_t dy = 0;
    for (int32_t sy = 0; sy < h && dy < kH; ++sy) {
        if (sy % k == k - 1) continue;
        const uint16_t* in = src + (y0 + sy) * kWideW + x0;
        uint16_t* out = dst + dy++ * kW;
        int32_t dx = 0;
        for (int32_t sx = 0; sx < w && dx < kW; ++sx) {
            if (sx % k != k - 1) out[dx++] = in[sx];
        }
    }
}

// ---- Presentation ---------------------------------------------------------------------------------

// Copies the work buffer to the screen and shows it (no pointer); false when
// the back buffer could not be locked.
bool PresentWork() {
    uint16_t* work = BtlWorkBuffer();
    if (!work) return true;
    if (CopyFrameToBackSurface(work, kW, kH) != PLAT_OK) return false;
    BtlNoOp();
    PresentFrame(MainWindow, BackSurface);
    return true;
}

// The scene around (vx, vy) into a buffer: the background through the
// tinted colours, the sprites, the event picture and the ray bursts.
void DrawScene(uint16_t* buffer, int32_t w, int32_t h, int32_t bgX, int32_t bgY, int32_t originX, int32_t originY,
               bool picture) {
    if (!buffer) return;
    BtlDrawBackgroundTinted(buffer, w, h, bgX, bgY);
    SpriteRenderAll(buffer, w, h, originX, originY);
    if (picture) BtlDrawEventPicture(buffer, w, h);
    RayBurstDrawBattle(buffer, w, h, originX, originY);
}

// The zoom event's centre: the average of its focus instances (x, y - 32),
// truncating; (320, 240) without any.
void ZoomCentre(BtlBattleGlobals& g) {
    const int32_t n = g.EventFocusCount > kBtlEventFocusCount ? kBtlEventFocusCount : g.EventFocusCount;
    if (n <= 0) {
        g.EventCentreX = kCentreX;
        g.EventCentreY = kCentreY;
    } else {
        int64_t sx = 0, sy = 0;
        for (int32_t i = 0; i < n; ++i) {
            int32_t x = 0, y = 0;
            AnimeGetPos(g.EventFocus[i], &x, &y);
            sx += x;
            sy += y - kFocusRaise;
        }
        g.EventCentreX = static_cast<int32_t>(sx / n);
        g.EventCentreY = static_cast<int32_t>(sy / n);
    }
    g.EventFocusCount = 0;
}

// ---- The event picture -------------------------------------------------------------------------

void FreePicture() {
    g_events.warp.reset();
    g_events.warpWidth = 0;
    FreeImage(&BtlRecord().EventEffectImage);
}

void BuildWarpTable(int32_t w) {
    g_events.warp.reset();
    g_events.warpWidth = 0;
    if (w < 2 || w > kPictureMaxWidth) {
        if (w > kPictureMaxWidth)
            BtlReportFault(BtlFault::BadArgument, "event picture: %d pixels wide; at most %d drawn", w,
                           kPictureMaxWidth);
        return;
    }
    const int32_t half = w / 2;
    g_events.warp.reset(new int32_t[static_cast<size_t>(half) * w]());
    g_events.warpWidth = w;
    for (int32_t i = 0; i < half; ++i) {
        int32_t* row = g_events.warp.get() + static_cast<size_t>(i) * w;
        const int64_t u = (static_cast<int64_t>(half) << 16) / (half - i);
        for (int32_t k = 0; k < w - 2 * i; ++k) row[i + k] = static_cast<int32_t>((k * u) >> 16);
    }
}

// Rows 0..rows-1 of `pixels` (a picture of the event picture's width and
// colours) at (x, y), index 0 transparent.
void DrawPictureRows(uint16_t* frame, int32_t width, int32_t height, const ImageRecord& img, const uint8_t* pixels,
                     int32_t x, int32_t y, int32_t rows) {
    BlitArgs a = PictureBlitArgs(frame, width, height, x, y, img, 0, 0, img.width, rows, 0);
    a.src = pixels;
    BltIndexed(a);
}

}  // namespace

// ---- Public -------------------------------------------------------------------------------------

void BtlZoom125(const uint16_t* src, uint16_t* dst, int32_t dstPitch) { Enlarge(src, dst, dstPitch, k125); }
void BtlZoom150(const uint16_t* src, uint16_t* dst, int32_t dstPitch) { Enlarge(src, dst, dstPitch, k150); }
void BtlZoom175(const uint16_t* src, uint16_t* dst, int32_t dstPitch) { Enlarge(src, dst, dstPitch, k175); }
void BtlZoom200(const uint16_t* src, uint16_t* dst, int32_t dstPitch) { Enlarge(src, dst, dstPitch, k200); }
void BtlShrink88(const uint16_t* src, uint16_t* dst, int32_t x0, int32_t y0) { Reduce(src, dst, x0, y0, 731, 548, 8); }
void BtlShrink75(const uint16_t* src, uint16_t* dst, int32_t x0, int32_t y0) { Reduce(src, dst, x0, y0, 853, 640, 4); }
void BtlNoOp() {}

int32_t BtlZoomEventFrame() {
    BtlBattleGlobals& g = BtlGlobals();
    // Only this frame function writes the state; anything past 11 ends the event.
    const int32_t state = g.EventState < 0 ? 0 : g.EventState > kZoomLastState ? kZoomLastState : g.EventState;
    if (state == 0) {
        AllocColorBuffer(&g_events.zoom, kW, kH, 0);
        ZoomCentre(g);
    }
    const int32_t cx = g.EventCentreX, cy = g.EventCentreY;
    int32_t vx = cx, vy = cy;
    void (*zoom)(const uint16_t*, uint16_t*, int32_t) = BtlZoom200;
    if (state == 0 || state == 11) {
        vx = kCentreX + (cx - kCentreX) / 4;
        vy = kCentreY + (cy - kCentreY) / 4;
        zoom = BtlZoom125;
    } else if (state == 1 || state == 10) {
        vx = kCentreX + (cx - kCentreX) / 2;
        vy = kCentreY + (cy - kCentreY) / 2;
        zoom = BtlZoom150;
    } else if (state == 2 || state == 9) {
        vx = kCentreX + (3 * cx - 3 * kCentreX) / 4;
        vy = kCentreY + (3 * cy - 3 * kCentreY) / 4;
        zoom = BtlZoom175;
    }
    DrawScene(g_events.zoom, kW, kH, -vx, -vy, kCentreX - vx, kCentreY - vy, true);
    if (uint16_t* work = BtlWorkBuffer(); work && g_events.zoom) {
        zoom(g_events.zoom, work, kW);
        BtlDrawAutoCaption(work);
    }
    // A frame that could not be shown is played again.
    if (!PresentWork()) return 0;
    g.EventState = state + 1;
    if (state < kZoomLastState) return 0;
    FreeColorBuffer(&g_events.zoom);
    return 1;
}

int32_t BtlWideEventFrame() {
    BtlBattleGlobals& g = BtlGlobals();
    const int32_t state = g.EventState < 0 ? 0 : g.EventState > kWideNormalState ? kWideNormalState : g.EventState;
    uint16_t* work = BtlWorkBuffer();
    if (state == kWideNormalState) {
        if (work) DrawScene(work, kW, kH, -kCentreX, -kCentreY, 0, 0, false);
        if (!PresentWork()) return 0;
        if (g.EventRequest != kGoOn) return 0;
        g.EventRequest = 0;
        FreeColorBuffer(&g_events.wide);
        return 1;
    }
    if (state == 0) {
        AllocColorBuffer(&g_events.wide, kWideW, kWideH, 0);
        g.EventFocusCount = 0;
    }
    SetSpriteClipRect(0, 0, kWideW, kWideH);
    DrawScene(g_events.wide, kWideW, kWideH, 0, 0, kCentreX, kCentreY, false);
    SetSpriteClipRect(0, 0, kW, kH);
    switch (state) {
        case 0:
        case 6: BtlShrink88(g_events.wide, work, 274, 152); break;
        case 1:
        case 5: BtlShrink88(g_events.wide, work, 274, 132); break;
        case 2:
        case 4: BtlShrink75(g_events.wide, work, 213, 20); break;
        default: BtlShrink75(g_events.wide, work, 213, 0); break;
    }
    // The focus drawn unscaled over the reduced scene.
    const int32_t focus = g.EventFocus[0];
    if (work && focus >= 0) {
        AnimeShow(focus, 1);
        AnimeUpdateOne(focus);
        SpriteRenderAnime(focus, work, kW, kH, 0, 0);
    }
    if (!PresentWork()) return 0;
    if (state != kWideHoldState) {
        g.EventState = state + 1;
    } else if (g.EventRequest == kGoOn) {
        g.EventRequest = 0;
        g.EventState = state + 1;
    }
    return 0;
}

void BtlDrawEventPicture(uint16_t* frame, int32_t width, int32_t height) {
    BtlBattleRecord& r = BtlRecord();
    const int32_t t = r.Globals.EventEffectFrame;
    if (t <= 0) return;
    if (RowSpans* written = FrameRecording(frame)) written->AddAll();  // the cone is not bounded cheaply
    ImageRecord& img = r.EventEffectImage;
    if (t == 1) {
        PacLoadBmp("grpdata.pac", "mef11013.bmp", &img);
        BuildWarpTable(img.pixels ? img.width : 0);
    }
    // Drawn only while character 11 stands in the party; the count goes on.
    const int32_t position = r.MemberPosition[GetPartySlot(kPictureCharacter)];
    if (frame && g_events.warp && g_events.warpWidth == img.width && img.pixels && img.colours &&
        IsInParty(kPictureCharacter) && position >= 0 && position < kBtlFormationPositions) {
        const int32_t w = img.width, h = img.height, half = w / 2;
        const int32_t X = BtlPositionTable.Party[position].X + kPictureDx;
        const int32_t Y = BtlPositionTable.Party[position].Y + kPictureDy;
        const int32_t left = X - half, top = Y - kRisePerFrame * t;
        // The part that has risen out of the cone, drawn plain.
        int32_t v = kRisePerFrame * t - half < h ? kRisePerFrame * t - half : h;
        if (v > 1) {
            DrawPictureRows(frame, width, height, img, img.pixels, left, top, v);
        } else {
            v = 0;
        }
        // The cone: the next rows squeezed toward its tip at (X, Y).
        int32_t n = kRisePerFrame * t < half ? kRisePerFrame * t : half;
        const int32_t c = top > Y - half ? top : Y - half;
        if (v + n > h) n = h - v;
        if (n > 1) {
            std::unique_ptr<uint8_t[]> cone(new uint8_t[static_cast<size_t>(w) * n]);
            for (int32_t row = 0; row < n; ++row) {
                int32_t warpRow = half - (Y - c) + row;
                warpRow = warpRow < 0 ? 0 : warpRow >= half ? half - 1 : warpRow;
                const int32_t* warp = g_events.warp.get() + static_cast<size_t>(warpRow) * w;
                const uint8_t* in = img.pixels + static_cast<size_t>(v + row) * w;
                uint8_t* out = cone.get() + static_cast<size_t>(row) * w;
                for (int32_t x = 0; x < w; ++x) out[x] = in[warp[x]];
            }
            DrawPictureRows(frame, width, height, img, cone.get(), left, c, n);
        }
    }
    if (t >= kPictureFrames) {
        FreePicture();
        r.Globals.EventEffectFrame = 0;
    }
}

const int32_t* BtlEventWarpTable() { return g_events.warp.get(); }
int32_t BtlEventWarpWidth() { return g_events.warpWidth; }

// ---- The event steps ------------------------------------------------------------------------------

void BtlStepZoomEvent(int32_t*) {
    BtlBattleGlobals& g = BtlGlobals();
    // The round goes on while the view is at double size.
    if (g.EventState >= 4 && g.EventState <= 8) {
        BtlFrameWork(21);
    } else {
        SetSpriteClipRect(0, 0, kW, kH);
        KeyPoll();
        BtlAutoToggle();
        BtlUpdateTint();
    }
    if (BtlZoomEventFrame()) {
        g.EventState = 0;
        BtlRecord().BattleStep = kStepRound;
    }
}

void BtlStepWideEvent(int32_t*) {
    BtlFrameWork(22);
    if (BtlWideEventFrame()) {
        BtlGlobals().EventState = 0;
        BtlRecord().BattleStep = kStepRound;
    }
}

void BtlFreeEventScenes() {
    FreeColorBuffer(&g_events.zoom);
    FreeColorBuffer(&g_events.wide);
    FreePicture();
}

void BtlEventsReset() {
    FreeColorBuffer(&g_events.zoom);
    FreeColorBuffer(&g_events.wide);
    g_events.warp.reset();
    g_events.warpWidth = 0;
}
