#include "battle/battle_draw.h"

#include "battle/actions/battle_actions.h"
#include "battle/actions/ray_burst.h"
#include "battle/battle_flow.h"
#include "battle/battle_record.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/display.h"
#include "engine/frame_record.h"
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

// What the last frame drew over the background, recorded by its drawers:
// while kept, the work buffer holds the background as g_shown keeps it
// everywhere but there, so the next frame puts back only those spans. Any
// other writer of the work buffer forgets it (a caller given the buffer, a
// background drawn into it from elsewhere, its allocation and release).
FrameRecord g_frame;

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
    g_frame.Forget();
    g_frame.Shown(false);
}

// A frame's start: the background at (x, y) in its colours, put back only
// where the last frame drew while its record is kept. Returns whether the
// background covered the buffer.
bool BeginFrame(Colours colours, int32_t x, int32_t y) {
    const RowSpans* putBack = g_frame.Begin(g_work, kBtlFrameWidth, kBtlFrameHeight);
    const uint64_t conversions = g_shown.conversions;
    const bool covers =
        DrawBackgroundInto(g_work, kBtlFrameWidth, kBtlFrameHeight, colours, x, y, &g_shown, putBack);
    // A conversion (new colours or another part shown) wrote the whole background.
    if (g_shown.conversions != conversions) g_frame.BackgroundWhole();
    return covers;
}

// The automatic-battle caption (BtlDrawAutoCaption) as a drawer of the frame.
void DrawAutoCaption(uint16_t* frame) {
    const BtlBattleRecord& r = BtlRecord();
    if (!frame || !r.Globals.AutoAvailable || !r.Globals.AutoOn) return;
    const ImageRecord& cap = r.AutoCaptionImage;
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
    g_frame.Shown(result == PLAT_OK);
}

// A frame's end, all its drawers recorded: the record is kept while the
// background covered the buffer; the frame is shown.
void EndFrame(bool covers, bool pointer) {
    g_frame.End(covers);
    Present(pointer);
}

// The command menu's and the result window's layers.
void DrawMenuLayers() {
    DrawMenuOverlay(g_work, kBtlFrameWidth, kBtlFrameHeight);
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

// Each drawer records what it writes.
void Draw(const Routine& routine) {
    if (!g_work) return;
    const bool covers = BeginFrame(routine.background, kFixedX, kFixedY);
    SpriteRenderAll(g_work, kBtlFrameWidth, kBtlFrameHeight, 0, 0);
    if (routine.windows) WinDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight);
    if (routine.gauges) BtlDrawGaugeWindow(g_work, kBtlFrameWidth, kBtlFrameHeight);
    if (routine.menuLayers) DrawMenuLayers();
    if (routine.banner) BtlDrawBanner(g_work, kBtlFrameWidth, kBtlFrameHeight);
    PartyPanelDrawAll(g_work, kBtlFrameWidth, kBtlFrameHeight);
    EndFrame(covers, routine.pointer);
}

}  // namespace

void BtlDrawBackgroundTinted(uint16_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y) {
    if (buffer == g_work) g_frame.Forget();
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
    g_frame.Forget();
    return g_work;
}

const uint16_t* BtlWorkFrame() { return g_work; }

void BtlDrawFrame() {
    if (!g_work) return;
    const BtlBattleGlobals& g = BtlGlobals();
    const int32_t originX = g.CameraX + kOriginX, originY = g.CameraY + kOriginY;
    const bool covers = BeginFrame(Colours::Tinted, g.CameraX, g.CameraY);
    SpriteRenderAll(g_work, kBtlFrameWidth, kBtlFrameHeight, originX, originY);
    BtlDrawEventPicture(g_work, kBtlFrameWidth, kBtlFrameHeight);
    RayBurstDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight, originX, originY);
    if (g.UiShown) {
        WinDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight);
        PartyPanelDrawAll(g_work, kBtlFrameWidth, kBtlFrameHeight);
        BtlDrawGaugeWindow(g_work, kBtlFrameWidth, kBtlFrameHeight);
    }
    DrawAutoCaption(g_work);
    EndFrame(covers, true);
}

void BtlDrawRestoreWhole(int on) { g_frame.CopyWhole(on != 0); }

void BtlDrawMenuFrame() { Draw(kMenuFrame); }
void BtlDrawMenuFrameLit() { Draw(kMenuFrameLit); }
void BtlDrawResultsFrame() { Draw(kResultsFrame); }
void BtlDrawPlainFrame() { Draw(kPlainFrame); }
void BtlDrawBannerFrame() { Draw(kBannerFrame); }
void BtlDrawIntroFrame() { Draw(kIntroFrame); }
void BtlDrawFadeFrame() { Draw(kFadeFrame); }

void BtlDrawGameOverImage() {
    const BtlBattleRecord& r = BtlRecord();
    g_frame.Shown(false);  // the screen shows another picture than the work buffer's
    PlatSurfaceDesc desc{};
    if (LockSurface(BackSurface, &desc) != PLAT_OK) return;
    if (Drawable(r.Globals.GameOverImage))
        BlitAtLevel(static_cast<uint16_t*>(desc.pixels), desc.pitchBytes / 2, desc.height, 0, 0,
                    r.Globals.GameOverImage, r.FadeLevel);
    UnlockSurface(BackSurface);
    PresentFrame(MainWindow, BackSurface);
}

void BtlDrawAutoCaption(uint16_t* frame) {
    if (frame == g_work) g_frame.Forget();
    DrawAutoCaption(frame);
}

const RowSpans* BtlWrittenSinceShown() { return g_frame.WrittenSinceShown(); }

void BtlDrawReset() {
    BtlFreeWorkBuffer();
    g_frame.Reset();
}
