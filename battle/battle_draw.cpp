#include "battle/battle_draw.h"

#include <vector>

#include "battle/battle_actions.h"
#include "battle/battle_flow.h"
#include "battle/battle_record.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/display.h"
#include "engine/sprite_render.h"
#include "game/ui.h"
#include "game/wave_overlay.h"
#include "game/window.h"

namespace {

ColorBuffer g_work = nullptr;

// The background's place in every routine but the round's.
constexpr int32_t kFixedX = -320, kFixedY = -240;
// Sprites are drawn with this origin when the camera is neutral.
constexpr int32_t kOriginX = 320, kOriginY = 240;
constexpr int32_t kFullBrightness = 128;

enum class Colours { Tinted, Own, FadeLevel };

bool Covers(const ImageRecord& img, int32_t x, int32_t y) {
    return x <= 0 && y <= 0 && x + img.width >= kBtlFrameWidth && y + img.height >= kBtlFrameHeight;
}

void DrawBackground(Colours colours, int32_t x, int32_t y) {
    const BtlBattleRecord& r = BtlRecord();
    const ImageRecord& bg = r.Background;
    const bool drawable = bg.pixels && bg.colours && bg.width > 0 && bg.height > 0;
    if (!drawable || !Covers(bg, x, y)) {
        for (int32_t i = 0; i < kBtlFrameWidth * kBtlFrameHeight; ++i) g_work[i] = 0;
    }
    if (!drawable) return;
    if (colours == Colours::FadeLevel) {
        BlitLevelOpaqueArgs a{};
        a.dest = g_work;
        a.x = x;
        a.y = y;
        a.destPitch = kBtlFrameWidth;
        a.destHeight = kBtlFrameHeight;
        a.width = bg.width;
        a.height = bg.height;
        a.src = bg.pixels;
        a.srcPitch = bg.width;
        a.level = r.FadeLevel;
        a.colours = bg.colours;
        BltIndexedLevelOpaque(a);
        return;
    }
    BlitArgs a = PictureBlitArgs(g_work, kBtlFrameWidth, kBtlFrameHeight, x, y, bg, 0, 0, bg.width, bg.height,
                                 kBlitOpaque);
    if (colours == Colours::Tinted) a.colours = BtlTintedBackgroundColours();
    BltIndexed(a);
}

// The background and the sprites of every routine but the round's.
void DrawScene(Colours colours) {
    DrawBackground(colours, kFixedX, kFixedY);
    SpriteRenderAll(g_work, kBtlFrameWidth, kBtlFrameHeight, 0, 0);
}

// The command menu's and the result window's layers come with the menu.
void DrawMenuLayers() {}

void Present(bool pointer) {
    if (pointer) {
        PresentModeFrame(g_work);
    } else if (CopyFrameToBackSurface(g_work, kBtlFrameWidth, kBtlFrameHeight) == PLAT_OK) {
        PresentFrame(MainWindow, BackSurface);
    }
}

}  // namespace

void BtlAllocWorkBuffer() { AllocColorBuffer(&g_work, kBtlFrameWidth, kBtlFrameHeight, 0); }
void BtlFreeWorkBuffer() { FreeColorBuffer(&g_work); }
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

void BtlDrawMenuFrame() {
    if (!g_work) return;
    DrawScene(Colours::FadeLevel);
    WinDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight);
    BtlDrawGaugeWindow(g_work, kBtlFrameWidth, kBtlFrameHeight);
    DrawMenuLayers();
    PartyPanelDrawAll(g_work, kBtlFrameWidth, kBtlFrameHeight);
    Present(true);
}

void BtlDrawMenuFrameLit() {
    if (!g_work) return;
    DrawScene(Colours::FadeLevel);
    WinDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight);
    DrawMenuLayers();
    PartyPanelDrawAll(g_work, kBtlFrameWidth, kBtlFrameHeight);
    Present(true);
}

void BtlDrawResultsFrame() {
    if (!g_work) return;
    DrawScene(Colours::FadeLevel);
    DrawMenuLayers();
    PartyPanelDrawAll(g_work, kBtlFrameWidth, kBtlFrameHeight);
    Present(true);
}

void BtlDrawPlainFrame() {
    if (!g_work) return;
    DrawScene(Colours::Own);
    WinDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight);
    BtlDrawGaugeWindow(g_work, kBtlFrameWidth, kBtlFrameHeight);
    PartyPanelDrawAll(g_work, kBtlFrameWidth, kBtlFrameHeight);
    Present(true);
}

void BtlDrawBannerFrame() {
    if (!g_work) return;
    DrawScene(Colours::Own);
    WinDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight);
    BtlDrawGaugeWindow(g_work, kBtlFrameWidth, kBtlFrameHeight);
    BtlDrawBanner(g_work, kBtlFrameWidth, kBtlFrameHeight);
    PartyPanelDrawAll(g_work, kBtlFrameWidth, kBtlFrameHeight);
    Present(true);
}

void BtlDrawIntroFrame() {
    if (!g_work) return;
    DrawScene(Colours::FadeLevel);
    PartyPanelDrawAll(g_work, kBtlFrameWidth, kBtlFrameHeight);
    Present(false);
}

void BtlDrawFadeFrame() {
    if (!g_work) return;
    DrawScene(Colours::FadeLevel);
    WinDrawBattle(g_work, kBtlFrameWidth, kBtlFrameHeight);
    PartyPanelDrawAll(g_work, kBtlFrameWidth, kBtlFrameHeight);
    Present(false);
}

void BtlDrawGameOverImage() {
    const BtlBattleRecord& r = BtlRecord();
    const ImageRecord& img = r.Globals.GameOverImage;
    PlatSurfaceDesc desc{};
    if (LockSurface(BackSurface, &desc) != PLAT_OK) return;
    if (img.pixels && img.colours && img.width > 0 && img.height > 0) {
        BlitLevelOpaqueArgs a{};
        a.dest = static_cast<uint16_t*>(desc.pixels);
        a.destPitch = desc.pitchBytes / 2;
        a.destHeight = desc.height;
        a.width = img.width;
        a.height = img.height;
        a.src = img.pixels;
        a.srcPitch = img.width;
        a.level = r.FadeLevel;
        a.colours = img.colours;
        BltIndexedLevelOpaque(a);
    }
    UnlockSurface(BackSurface);
    PresentFrame(MainWindow, BackSurface);
}

void BtlDrawAutoCaption(uint16_t* frame) {
    const BtlBattleRecord& r = BtlRecord();
    if (!frame || !r.Globals.AutoAvailable || !r.Globals.AutoOn) return;
    const ImageRecord& cap = r.AutoCaptionImage;
    if (!cap.pixels || !cap.colours || cap.width <= 0 || cap.height <= 0) return;
    const int32_t x = kBtlFrameWidth - cap.width, y = kBtlFrameHeight - cap.height;
    BltIndexedHalf(PictureBlitArgs(frame, kBtlFrameWidth, kBtlFrameHeight, x, y, cap, 0, 0, cap.width, cap.height, 0));
    // The light: the wave pattern wherever the caption has a pixel, added.
    std::vector<uint16_t> light(static_cast<size_t>(cap.width) * cap.height);
    WaveDraw2(light.data(), cap.width, cap.height);
    for (size_t i = 0; i < light.size(); ++i) {
        if (cap.pixels[i] == 0) light[i] = 0;
    }
    Blit16Args a{};
    a.dest = frame;
    a.x = x;
    a.y = y;
    a.destPitch = kBtlFrameWidth;
    a.destHeight = kBtlFrameHeight;
    a.width = cap.width;
    a.height = cap.height;
    a.src = light.data();
    a.srcPitch = cap.width;
    Blt16Add(a);
}

void BtlDrawReset() { FreeColorBuffer(&g_work); }
