// The world map's pictures: the background composed once at set-up, the
// place-name picture, and the frames each state presents.
#include <cstring>

#include "engine/anime.h"
#include "engine/big5.h"
#include "engine/bitmap.h"
#include "engine/blit.h"
#include "engine/display.h"
#include "engine/msa.h"
#include "engine/pixel_format.h"
#include "engine/sprite_render.h"
#include "engine/text.h"
#include "field/worldmap_internal.h"
#include "game/window.h"
#include "menu/menu.h"

namespace {

// The frame is 640x480; the prompt panel rectangle holds both prompt strings drawn at (400,416)
// and (400,444), and the route dot is the 8x8 cell at (16,32) of "a_part3d.bmp".
constexpr int kW = 640, kH = 480;
constexpr int kPanelX = 392, kPanelY = 408, kPanelW = 216, kPanelH = 56;
constexpr int kDotSrcX = 16, kDotSrcY = 32, kDotSize = 8;
constexpr const char kArchive[] = "grpdata.pac";

// The near-black (8, 8, 8) of the background and the panel's key colour.
uint16_t NearBlack() { return MakeColor16(8, 8, 8); }

// Draws an 8-bit picture into a 640x480 buffer, the source clipped to the
// picture so that a small or odd picture never reads past its rows. A source
// corner left of or above the picture draws nothing.
void DrawPicture(uint16_t* dest, const ImageRecord& pic, int x, int y, int srcX, int srcY, int w, int h,
                 int32_t mode) {
    if (srcX < 0 || srcY < 0) return;
    if (!ClipToPicture(&pic, srcX, srcY, w, h, x, y)) return;
    BltIndexed(PictureBlitArgs(dest, kW, kH, x, y, pic, srcX, srcY, w, h, mode));
}

// Animations advance once per call, then every sprite is drawn over what is already in the frame,
// so the background must be copied in first.
void ComposeSprites(uint16_t* frame) {
    AnimeUpdate();
    SpriteRenderAll(frame, kW, kH, 0, 0);
}

// Without a background (its allocation failed) the frame is cleared to zero, so every step still
// has a frame to draw over.
void CopyBackground(uint16_t* frame) {
    const WorldMapScene& s = WorldMapSceneMutable();
    if (s.background)
        std::memcpy(frame, s.background, size_t(kW) * kH * sizeof(uint16_t));
    else
        std::memset(frame, 0, size_t(kW) * kH * sizeof(uint16_t));
}

}  // namespace

const char* WorldMapPlaceName(int i) {
    if (i < 0 || i >= kWorldMapNameCount) return "";
    return Big5(WorldMapPlaceNames[i]);
}

// Both buffers are freed first, so a set-up on each entry does not pile up buffers; if the
// background cannot be allocated nothing is drawn and CopyBackground falls back to zero.
void WorldMapBuildBackground() {
    WorldMapScene& s = WorldMapSceneMutable();
    const WorldMapWork& w = WorldMapMutable();
    FreeColorBuffer(&s.background);
    FreeColorBuffer(&s.panel);
    if (!AllocColorBuffer(&s.background, kW, kH, NearBlack())) return;
    uint16_t* bg = s.background;

    ImageRecord pic{};
    PacLoadBmp(kArchive, "worldmap.bmp", &pic);
    DrawPicture(bg, pic, 0, 0, 0, 0, kW, kH, kBlitOpaque);
    PacLoadBmp(kArchive, "a_part6.bmp", &pic);
    DrawPicture(bg, pic, 16, 16, 0, 0, pic.width, pic.height, 0);
    FreeImage(&pic);

    // The prompt panel: the map behind it dimmed under the window texture, the
    // near-black left where nothing was drawn is the key colour of the copy.
    if (AllocColorBuffer(&s.panel, kPanelW, kPanelH, NearBlack())) {
        WinFrameDraw2(s.panel, kPanelX, kPanelY, kPanelW, kPanelH, bg, kPanelX, kPanelY, kW);
        Blit16Args b{};
        b.dest = bg;
        b.x = kPanelX;
        b.y = kPanelY;
        b.destPitch = kW;
        b.destHeight = kH;
        b.width = kPanelW;
        b.height = kPanelH;
        b.src = s.panel;
        b.srcPitch = kPanelW;
        // Panel pixels still at the near-black fill are skipped by the key, so only what
        // WinFrameDraw2 drew lands on the map.
        b.key = NearBlack();
        Blt16(b);
    }
    // The prompts are baked into the background, so no step draws them again; slot 0 and slot 1
    // give them different fonts.
    FontDrawString(bg, 400, 416, kW, kH, 0, Big5("請選擇欲前往之地點…"));
    FontDrawString(bg, 400, 444, kW, kH, 1, Big5("現在地點："));

    PacLoadBmp(kArchive, "a_part3d.bmp", &pic);
    // Route dots are drawn from routeFlags as they stand at build time; a flag changed later shows
    // only after the background is built again.
    for (int r = 0; r < kWorldMapRouteCount; ++r) {
        if (!w.routeFlags[r]) continue;
        const WorldMapRoute& route = WorldMapRouteDots[r];
        for (int i = 0; i < route.count; ++i)
            DrawPicture(bg, pic, route.dots[i].x, route.dots[i].y, kDotSrcX, kDotSrcY, kDotSize, kDotSize, 0);
    }
    FreeImage(&pic);
}

void DrawWorldMapPlaceList() {
    const MsaSlot* slot = MsaGetSlot(kWorldMapMarkerMsa);
    if (!slot) return;
    const ImageRecord& pic = slot->images[1];
    if (!pic.pixels || pic.width <= 0 || pic.height <= 0) return;
    // Image 1 of the marker slot is cleared and refilled with every name as 8-bit outlined text in
    // two columns: places 0-11 on the left at y = 16 * i, the rest in the right half, e.g. place
    // 14 at x = width / 2, y = 32.
    std::memset(pic.pixels, 0, size_t(pic.width) * size_t(pic.height));
    for (int i = 0; i < kWorldMapNameCount; ++i) {
        const int x = i < 12 ? 0 : pic.width / 2;
        const int y = 16 * (i < 12 ? i : i - 12);
        FontDrawOutlined8(pic.pixels, x, y, pic.width, pic.height, WorldMapPlaceName(i));
    }
}

void WorldMapComposeFrame() {
    WorldMapScene& s = WorldMapSceneMutable();
    if (!s.frame) return;
    CopyBackground(s.frame);
    ComposeSprites(s.frame);
}

void WorldMapDraw() {
    WorldMapScene& s = WorldMapSceneMutable();
    if (!s.frame) return;
    WorldMapComposeFrame();
    PresentModeFrame(s.frame);
}

void WorldMapDrawFaded() {
    WorldMapScene& s = WorldMapSceneMutable();
    if (!s.frame) return;
    CopyBackground(s.frame);
    const int32_t level = WorldMapMutable().fadeLevel;
    // Level 128 gives down 0 and leaves the frame untouched; level 64 gives 16, so a five-bit
    // channel drops 16 and a six-bit one 32; level 0 gives 32, which takes every channel to 0.
    const int32_t down = (kWorldMapFadeFull - level) / 4;
    if (down > 0) {
        const PixelFormat16& pf = GetPixelFormat();
        // Five-bit units: a six-bit channel goes down twice as far.
        const int32_t downR = pf.redMax > 31 ? down * 2 : down;
        const int32_t downG = pf.greenMax > 31 ? down * 2 : down;
        const int32_t downB = pf.blueMax > 31 ? down * 2 : down;
        for (int i = 0; i < kW * kH; ++i) {
            const uint16_t p = s.frame[i];
            int32_t r = (p >> pf.redShift) & pf.redMax;
            int32_t g = (p >> pf.greenShift) & pf.greenMax;
            int32_t b = (p >> pf.blueShift) & pf.blueMax;
            // Channels are lowered with a floor at 0 rather than scaled, so dark pixels reach
            // black before bright ones.
            r = r > downR ? r - downR : 0;
            g = g > downG ? g - downG : 0;
            b = b > downB ? b - downB : 0;
            s.frame[i] = uint16_t((r << pf.redShift) | (g << pf.greenShift) | (b << pf.blueShift));
        }
    }
    // Sprites go on after the darkening, so they stay at full brightness while the map fades.
    ComposeSprites(s.frame);
    WorldMapPresentNoPointer();
}

void WorldMapDrawMenuFrame() {
    WorldMapScene& s = WorldMapSceneMutable();
    if (!s.frame) return;
    // Animations advance once, then menu windows go under the sprites and the overlay over them.
    AnimeUpdate();
    DrawMenuWindows(s.frame, kW, kH);
    SpriteRenderAll(s.frame, kW, kH, 0, 0);
    DrawMenuOverlay(s.frame, kW, kH);
    PresentModeFrame(s.frame);
}

void WorldMapPresentNoPointer() {
    WorldMapScene& s = WorldMapSceneMutable();
    if (!s.frame) return;
    // When the copy to the back surface fails the frame is not presented at all.
    if (CopyFrameToBackSurface(s.frame, kW, kH) != PLAT_OK) return;
    PresentFrame(MainWindow, BackSurface);
}
