#include "battle/battle_draw.h"

#include "battle/actions/battle_actions.h"
#include "battle/battle_flow.h"
#include "battle/battle_record.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/display.h"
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

// The background's place in every routine but the round's.
constexpr int32_t kFixedX = -320, kFixedY = -240;
// Sprites are drawn with this origin when the camera is neutral.
constexpr int32_t kOriginX = 320, kOriginY = 240;

enum class Colours { Tinted, Own, FadeLevel };

bool Drawable(const ImageRecord& img) { return img.pixels && img.colours && img.width > 0 && img.height > 0; }

// The whole picture opaque at (x, y) at a brightness level, clipped to the
// destination; by way of the converted picture when one is given.
void BlitAtLevel(uint16_t* dest, int32_t pitch, int32_t height, int32_t x, int32_t y, const ImageRecord& img,
                 int32_t level, ConvertedPicture* shown = nullptr) {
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
    BltIndexedLevelConverted(a, shown);
}

void DrawBackgroundInto(uint16_t* buffer, int32_t width, int32_t height, Colours colours, int32_t x, int32_t y,
                        ConvertedPicture* shown) {
    const BtlBattleRecord& r = BtlRecord();
    const ImageRecord& bg = r.Background;
    const bool covers = Drawable(bg) && x <= 0 && y <= 0 && x + bg.width >= width && y + bg.height >= height;
    if (!covers) {
        for (int32_t i = 0; i < width * height; ++i) buffer[i] = 0;
    }
    if (!Drawable(bg)) return;
    if (colours == Colours::FadeLevel) {
        BlitAtLevel(buffer, width, height, x, y, bg, r.FadeLevel, shown);
        return;
    }
    BlitArgs a = PictureBlitArgs(buffer, width, height, x, y, bg, 0, 0, bg.width, bg.height, kBlitOpaque);
    if (colours == Colours::Tinted) a.colours = BtlTintedBackgroundColours();
    BltIndexedConverted(a, shown);
}

void DrawBackground(Colours colours, int32_t x, int32_t y) {
    DrawBackgroundInto(g_work, kBtlFrameWidth, kBtlFrameHeight, colours, x, y, &g_shown);
}

// The background changes only between two battles: forgotten with the work buffer.
void ForgetShownBackground() {
    g_shown = ConvertedPicture{};
    g_eventShown = ConvertedPicture{};
}

void Present(bool pointer) {
    if (pointer) {
        PresentModeFrame(g_work);
    } else if (CopyFrameToBackSurface(g_work, kBtlFrameWidth, kBtlFrameHeight) == PLAT_OK) {
        PresentFrame(MainWindow, BackSurface);
    }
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

void Draw(const Routine& routine) {
    if (!g_work) return;
    DrawBackground(routine.background, kFixedX, kFixedY);
    SpriteRenderAll(g_work, kBtlFrameWidth, kBtlFrameHeight, 0, 0);
    if (routine.windows) WinDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight);
    if (routine.gauges) BtlDrawGaugeWindow(g_work, kBtlFrameWidth, kBtlFrameHeight);
    if (routine.menuLayers) DrawMenuLayers();
    if (routine.banner) BtlDrawBanner(g_work, kBtlFrameWidth, kBtlFrameHeight);
    PartyPanelDrawAll(g_work, kBtlFrameWidth, kBtlFrameHeight);
    Present(routine.pointer);
}

}  // namespace

void BtlDrawBackgroundTinted(uint16_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y) {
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
uint16_t* BtlWorkBuffer() { return g_work; }

void BtlDrawFrame() {
    if (!g_work) return;
    const BtlBattleGlobals& g = BtlGlobals();
    const int32_t originX = g.CameraX + kOriginX, originY = g.CameraY + kOriginY;
    DrawBackground(Colours::Tinted, g.CameraX, g.CameraY);
    SpriteRenderAll(g_work, kBtlFrameWidth, kBtlFrameHeight, originX, originY);
    BtlDrawEventPicture(g_work, kBtlFrameWidth, kBtlFrameHeight);
    RayBurstDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight, originX, originY);
    if (g.UiShown) {
        WinDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight);
        PartyPanelDrawAll(g_work, kBtlFrameWidth, kBtlFrameHeight);
        BtlDrawGaugeWindow(g_work, kBtlFrameWidth, kBtlFrameHeight);
    }
    BtlDrawAutoCaption(g_work);
    Present(true);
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
    PlatSurfaceDesc desc{};
    if (LockSurface(BackSurface, &desc) != PLAT_OK) return;
    if (Drawable(r.Globals.GameOverImage))
        BlitAtLevel(static_cast<uint16_t*>(desc.pixels), desc.pitchBytes / 2, desc.height, 0, 0,
                    r.Globals.GameOverImage, r.FadeLevel);
    UnlockSurface(BackSurface);
    PresentFrame(MainWindow, BackSurface);
}

void BtlDrawAutoCaption(uint16_t* frame) {
    const BtlBattleRecord& r = BtlRecord();
    if (!frame || !r.Globals.AutoAvailable || !r.Globals.AutoOn) return;
    const ImageRecord& cap = r.AutoCaptionImage;
    WaveDrawLitPicture(frame, kBtlFrameWidth, kBtlFrameHeight, kBtlFrameWidth - cap.width,
                       kBtlFrameHeight - cap.height, cap);
}

void BtlDrawReset() { BtlFreeWorkBuffer(); }
