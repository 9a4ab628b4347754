#include "battle/battle_draw.h"

#include "battle/actions/battle_actions.h"
#include "battle/actions/ray_burst.h"
#include "battle/battle_flow.h"
#include "battle/battle_record.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/display.h"
#include "engine/row_spans.h"
#include "engine/sprite_render.h"
#include "game/ui.h"
#include "game/wave_overlay.h"
#include "game/window.h"
#include "menu/menu.h"

namespace {

ColorBuffer g_work = nullptr;

// The background as the work buffer last showed it, and as the events' own
// buffers (the zoom and the wide view) last showed it, in screen colours: a
// frame copies it and converts again only when the colours (tint or
// brightness) or the part shown change. The background stays the same from
// the work buffer's allocation to its release.
ConvertedPicture g_shown;
ConvertedPicture g_eventShown;

// What the last frame drew over the background, recorded as it drew: while
// g_overValid, the work buffer holds the background as g_shown keeps it
// everywhere but there, so the next frame puts back only those spans. Any
// other writer of the work buffer clears g_overValid (a caller given the
// buffer, a background drawn into it from elsewhere, its allocation and
// release).
RowSpans g_over;
bool g_overValid = false;
bool g_restoreWhole = false;  // tests: the whole background every frame

// What the frame in the work buffer wrote since the one shown before it: the
// spans it put back and its own record. Valid (g_writtenValid) only for a
// frame that put back spans, not the whole background, after a frame shown
// whole (g_shownWhole: its present succeeded).
RowSpans g_written;
bool g_writtenValid = false;
bool g_shownWhole = false;

// The background's place in every routine but the round's.
constexpr int32_t kFixedX = -320, kFixedY = -240;
// Sprites are drawn with this origin when the camera is neutral.
constexpr int32_t kOriginX = 320, kOriginY = 240;

enum class Colours { Tinted, Own, FadeLevel };

bool Drawable(const ImageRecord& img) { return img.pixels && img.colours && img.width > 0 && img.height > 0; }

// The whole picture opaque at (x, y) at a brightness level, clipped to the
// destination; by way of the converted picture when one is given.
void BlitAtLevel(uint16_t* dest, int32_t pitch, int32_t height, int32_t x, int32_t y, const ImageRecord& img,
                 int32_t level, ConvertedPicture* shown = nullptr, const RowSpans* only = nullptr) {
    BlitLevelOpaqueArgs a{};
    a.dest = dest;
    a.x = x;
    a.y = y;
    a.destPitch = pitch;
    a.destHeight = height;
    a.width = img.width;
    a.height = img.height;
    a.src = img.pixels;
    a.srcPitch = img.width;
    a.level = level;
    a.colours = img.colours;
    BltIndexedLevelConverted(a, shown, only);
}

// Returns whether the background covered the buffer. With only, and a
// background that covers it in the colours it was kept in, only those spans
// are copied: for a buffer that holds that copy everywhere else.
bool DrawBackgroundInto(uint16_t* buffer, int32_t width, int32_t height, Colours colours, int32_t x, int32_t y,
                        ConvertedPicture* shown, const RowSpans* only = nullptr) {
    const BtlBattleRecord& r = BtlRecord();
    const ImageRecord& bg = r.Background;
    const bool covers = Drawable(bg) && x <= 0 && y <= 0 && x + bg.width >= width && y + bg.height >= height;
    if (!covers) {
        for (int32_t i = 0; i < width * height; ++i) buffer[i] = 0;
    }
    if (!Drawable(bg)) return false;
    if (colours == Colours::FadeLevel) {
        BlitAtLevel(buffer, width, height, x, y, bg, r.FadeLevel, shown, covers ? only : nullptr);
        return covers;
    }
    BlitArgs a = PictureBlitArgs(buffer, width, height, x, y, bg, 0, 0, bg.width, bg.height, kBlitOpaque);
    if (colours == Colours::Tinted) a.colours = BtlTintedBackgroundColours();
    BltIndexedConverted(a, shown, covers ? only : nullptr);
    return covers;
}

// The background changes only between two battles: forgotten with the work buffer.
void ForgetShownBackground() {
    g_shown = ConvertedPicture{};
    g_eventShown = ConvertedPicture{};
    g_overValid = false;
    g_shownWhole = false;
}

// A frame's start: the background at (x, y) in its colours, put back only in
// the last frame's record while that is valid; an empty record for this
// frame. Returns whether the background covered the buffer.
bool BeginFrame(Colours colours, int32_t x, int32_t y) {
    const bool restore = g_overValid && !g_restoreWhole;
    const uint64_t conversions = g_shown.conversions;
    const bool covers = DrawBackgroundInto(g_work, kBtlFrameWidth, kBtlFrameHeight, colours, x, y, &g_shown,
                                           restore ? &g_over : nullptr);
    // A conversion (new colours or another part shown) wrote the whole background.
    g_writtenValid = restore && covers && g_shownWhole && g_shown.conversions == conversions;
    if (g_writtenValid) g_written = g_over;
    g_over.Reset(kBtlFrameWidth, kBtlFrameHeight);
    g_overValid = false;
    return covers;
}

// Records where the round frame's drawers after the sprites can write,
// before they draw (the windows' states move on as they draw). What cannot be
// bounded cheaply (the rising event picture, ray bursts, windows opening or
// closing with their outlines) counts as the whole frame.
void RecordEventPictureAndRays() {
    bool all = BtlRecord().Globals.EventEffectFrame > 0;
    for (int32_t e = 0; e < kRayBurstEmitterCount && !all; ++e) {
        const RayBurstEmitter* em = RayBurstGet(e);
        all = em && em->active;
    }
    if (all) g_over.AddAll();
}

// The battle's windows (WinDrawBattle's slots).
void RecordWindows() { WinRecord(0, kWinFirstScreenSlot - 1, &g_over); }

// A panel with its gauge panel inside it, at the slide step drawn.
void RecordPanels() { PartyPanelRecord(&g_over); }

void RecordUi() {
    RecordWindows();
    RecordPanels();
    BtlRecordGaugeWindow(&g_over);
}

// The automatic-battle caption (BtlDrawAutoCaption) without clearing the record.
void DrawAutoCaption(uint16_t* frame) {
    const BtlBattleRecord& r = BtlRecord();
    if (!frame || !r.Globals.AutoAvailable || !r.Globals.AutoOn) return;
    const ImageRecord& cap = r.AutoCaptionImage;
    if (frame == g_work) g_over.Add(kBtlFrameWidth - cap.width, kBtlFrameHeight - cap.height, cap.width, cap.height);
    WaveDrawLitPicture(frame, kBtlFrameWidth, kBtlFrameHeight, kBtlFrameWidth - cap.width,
                       kBtlFrameHeight - cap.height, cap);
}

void Present(bool pointer) {
    int32_t result = PLAT_ERR_GENERIC;
    // The frame's record lets the copy compare only what it wrote.
    const RowSpans* written = BtlWrittenSinceShown();
    if (pointer) {
        result = PresentModeFrame(g_work, written);
    } else if ((result = CopyFrameToBackSurface(g_work, kBtlFrameWidth, kBtlFrameHeight, written)) == PLAT_OK) {
        result = PresentFrame(MainWindow, BackSurface);
    }
    g_shownWhole = result == PLAT_OK;
}

// A frame's end, all its drawers recorded: the record stands while the
// background covered the buffer; the frame is shown.
void EndFrame(bool covers, bool pointer) {
    g_overValid = covers;
    if (g_writtenValid) g_written.Add(g_over);
    Present(pointer);
}

// The command menu's and the result window's layers.
void DrawMenuLayers() {
    RecordMenuOverlay(&g_over);
    DrawMenuOverlay(g_work, kBtlFrameWidth, kBtlFrameHeight);
    RecordBattleMenuWindows(&g_over);
    DrawBattleMenuWindows(g_work, kBtlFrameWidth, kBtlFrameHeight);
}

// What the routines other than the round's draw over the background and the
// sprites, in this order, and whether the pointer is shown.
struct Routine {
    Colours background;
    bool windows;     // the battle's windows
    bool gauges;      // the enemy gauges and names
    bool menuLayers;  // the command menu's and the result window's layers
    bool banner;
    bool pointer;
};

//                                   background          windows gauges menu   banner pointer
constexpr Routine kMenuFrame = {Colours::FadeLevel, true, true, true, false, true};
constexpr Routine kMenuFrameLit = {Colours::FadeLevel, true, false, true, false, true};
constexpr Routine kResultsFrame = {Colours::FadeLevel, false, false, true, false, true};
constexpr Routine kPlainFrame = {Colours::Own, true, true, false, false, true};
constexpr Routine kBannerFrame = {Colours::Own, true, true, false, true, true};
constexpr Routine kIntroFrame = {Colours::FadeLevel, false, false, false, false, false};
constexpr Routine kFadeFrame = {Colours::FadeLevel, true, false, false, false, false};

// Each drawer's extent is recorded just before it draws.
void Draw(const Routine& routine) {
    if (!g_work) return;
    const bool covers = BeginFrame(routine.background, kFixedX, kFixedY);
    SpriteRenderAllRecorded(g_work, kBtlFrameWidth, kBtlFrameHeight, 0, 0, &g_over);
    if (routine.windows) {
        RecordWindows();
        WinDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight);
    }
    if (routine.gauges) {
        BtlRecordGaugeWindow(&g_over);
        BtlDrawGaugeWindow(g_work, kBtlFrameWidth, kBtlFrameHeight);
    }
    if (routine.menuLayers) DrawMenuLayers();
    if (routine.banner) {
        BtlRecordBanner(&g_over);
        BtlDrawBanner(g_work, kBtlFrameWidth, kBtlFrameHeight);
    }
    RecordPanels();
    PartyPanelDrawAll(g_work, kBtlFrameWidth, kBtlFrameHeight);
    EndFrame(covers, routine.pointer);
}

}  // namespace

void BtlDrawBackgroundTinted(uint16_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y) {
    if (buffer == g_work) g_overValid = false;
    if (buffer) DrawBackgroundInto(buffer, width, height, Colours::Tinted, x, y, &g_eventShown);
}

void BtlAllocWorkBuffer() {
    ForgetShownBackground();
    AllocColorBuffer(&g_work, kBtlFrameWidth, kBtlFrameHeight, 0);
}
void BtlFreeWorkBuffer() {
    ForgetShownBackground();
    FreeColorBuffer(&g_work);
}
// A caller given the buffer may write anything into it.
uint16_t* BtlWorkBuffer() {
    g_overValid = false;
    return g_work;
}

const uint16_t* BtlWorkFrame() { return g_work; }

void BtlDrawFrame() {
    if (!g_work) return;
    const BtlBattleGlobals& g = BtlGlobals();
    const int32_t originX = g.CameraX + kOriginX, originY = g.CameraY + kOriginY;
    const bool covers = BeginFrame(Colours::Tinted, g.CameraX, g.CameraY);
    SpriteRenderAllRecorded(g_work, kBtlFrameWidth, kBtlFrameHeight, originX, originY, &g_over);
    RecordEventPictureAndRays();
    BtlDrawEventPicture(g_work, kBtlFrameWidth, kBtlFrameHeight);
    RayBurstDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight, originX, originY);
    if (g.UiShown) {
        RecordUi();
        WinDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight);
        PartyPanelDrawAll(g_work, kBtlFrameWidth, kBtlFrameHeight);
        BtlDrawGaugeWindow(g_work, kBtlFrameWidth, kBtlFrameHeight);
    }
    DrawAutoCaption(g_work);
    EndFrame(covers, true);
}

void BtlDrawRestoreWhole(int on) {
    g_restoreWhole = on != 0;
    g_overValid = false;
}

void BtlDrawMenuFrame() { Draw(kMenuFrame); }
void BtlDrawMenuFrameLit() { Draw(kMenuFrameLit); }
void BtlDrawResultsFrame() { Draw(kResultsFrame); }
void BtlDrawPlainFrame() { Draw(kPlainFrame); }
void BtlDrawBannerFrame() { Draw(kBannerFrame); }
void BtlDrawIntroFrame() { Draw(kIntroFrame); }
void BtlDrawFadeFrame() { Draw(kFadeFrame); }

void BtlDrawGameOverImage() {
    const BtlBattleRecord& r = BtlRecord();
    g_shownWhole = false;  // the screen shows another picture than the work buffer's
    PlatSurfaceDesc desc{};
    if (LockSurface(BackSurface, &desc) != PLAT_OK) return;
    if (Drawable(r.Globals.GameOverImage))
        BlitAtLevel(static_cast<uint16_t*>(desc.pixels), desc.pitchBytes / 2, desc.height, 0, 0,
                    r.Globals.GameOverImage, r.FadeLevel);
    UnlockSurface(BackSurface);
    PresentFrame(MainWindow, BackSurface);
}

void BtlDrawAutoCaption(uint16_t* frame) {
    if (frame == g_work) g_overValid = false;
    DrawAutoCaption(frame);
}

const RowSpans* BtlWrittenSinceShown() { return g_overValid && g_writtenValid ? &g_written : nullptr; }

void BtlDrawReset() {
    BtlFreeWorkBuffer();
    g_restoreWhole = false;
}
