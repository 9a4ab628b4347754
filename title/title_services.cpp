#include "title/title.h"

#include "engine/anime.h"
#include "engine/bitmap.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/input.h"
#include "engine/msa.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"
#include "engine/sprite_render.h"
#include "field/field.h"
#include "field/map.h"
#include "game/message.h"
#include "menu/menu.h"
#include "title/message_demo.h"

namespace {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr int kTitleFlagCount = 3;

struct TitleWork {
    int32_t state;
    int32_t flags[kTitleFlagCount];
    uint16_t frame[kFrameWidth * kFrameHeight];  // the title's 640x480 frame
};

TitleWork g_title{};

// Eight vertical bars: white, yellow, cyan, green, magenta, red, blue, black,
// built in the screen's pixel layout.
void DrawColourBars(uint16_t* frame) {
    static const uint8_t kBars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                        {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
    uint16_t colours[8];
    for (int i = 0; i < 8; ++i) colours[i] = MakeColor16(kBars[i][0], kBars[i][1], kBars[i][2]);
    const int barWidth = kFrameWidth / 8;
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) frame[y * kFrameWidth + x] = colours[x / barWidth];
}

// The demo sprite over the test pattern (until the title scenes exist): the
// animation "demo.msa" of grpdata.pac, when the data folder has it, walking
// to and fro across the bars. Slot, instance and cell block are far from the
// ones the game's own screens use.
constexpr int kDemoMsaSlot = 999;
constexpr int kDemoGraphicBase = 12000;
constexpr int kDemoInstance = 2559;
constexpr int kDemoGround = 344;  // the sprite's foot, above the message window
constexpr int kDemoStep = 3;      // pixels a frame

struct TitleDemoSprite {
    int32_t state;  // 0 not tried yet, 1 playing, -1 no demo entry
    int32_t x;
    int32_t dx;
};

TitleDemoSprite g_demoSprite{};

// Starts the demo animation on the first frame; advances and moves it later.
void DemoSpriteStep() {
    TitleDemoSprite& d = g_demoSprite;
    if (d.state == 0) {
        d.state = -1;
        if (MsaLoad("grpdata.pac", "demo.msa", kDemoMsaSlot, kDemoGraphicBase) <= 0) return;
        d.state = 1;
        // The scene sets the sprite layer up for itself: full brightness, whole frame.
        SetLayerBright(128);
        SetSpriteClipRect(0, 0, kFrameWidth, kFrameHeight);
        d.x = 40;
        d.dx = kDemoStep;
        SPR_SetSpriteAnime(kDemoInstance, d.x, kDemoGround, kDemoMsaSlot, 0);
    }
    if (d.state != 1) return;
    d.x += d.dx;
    if (d.x < 24 || d.x > kFrameWidth - 24) d.dx = -d.dx;
    AnimeSetPos(kDemoInstance, d.x, kDemoGround);
    AnimeSetDrawMode(kDemoInstance, d.dx < 0 ? 0x0008 : 0);  // mirrored on the way back
    AnimeUpdate();
}

// Until the title scenes exist, the decide key starts a new game on this
// map, at its table's entry point.
constexpr int32_t kNewGameMap = 0;

// The demos make way for the field: their sprite, file, window and portrait go.
void LeaveDemos() {
    if (g_demoSprite.state == 1) {
        AnimeStop(kDemoInstance);
        MsaFree(kDemoMsaSlot, 1);
    }
    g_demoSprite = TitleDemoSprite{};
    MessageDemoReset();
    FaceFree();
}

void StartNewGame() {
    LeaveDemos();
    ResetNewGame();
    // The data folder's "maptable.dat" may give map 0 its own entry; it is
    // otherwise applied only when the field enters its first map, after the
    // entry has been read here.
    MapTableLoadFromData();
    SetCurrentMapPos(kNewGameMap, GetMapEntryX(kNewGameMap), GetMapEntryY(kNewGameMap), GetMapEntryZ(kNewGameMap),
                     GetMapEntryDir(kNewGameMap));
    FieldEnter();
}

}  // namespace

int32_t TitleModeFrame() {
    const uint32_t t0 = PlatGetTicks();
    if (PlatWindow timing = PlatFindWindow(kTitleWindowClass, kTitleWindowTitle))
        PlatSendMessage(timing, WM_USER, t0, reinterpret_cast<intptr_t>(&g_title));
    int32_t next = -1;
    KeyPoll();
    if (KeyTrigger(KEY_DECIDE)) {
        StartNewGame();
        next = 3;  // the field
    } else {
        DemoSpriteStep();
        DrawColourBars(g_title.frame);
        SpriteRenderAll(g_title.frame, kFrameWidth, kFrameHeight, 0, 0);
        MessageDemoFrame(g_title.frame, kFrameWidth, kFrameHeight);  // until the field exists
        PresentModeFrame(g_title.frame);
    }
    PlatWaitSince(t0, kTitleFrameMs);
    return next;
}

void ResetTitleToMenu() {
    g_title.state = 0;
    for (int32_t& f : g_title.flags) f = 0;
    g_title.state = kTitleStateMenu;
}

void StartOpeningScene() {}
void StartVisualMusic() {}
void PreloadVisualImages() {}
void FreeVisualImages() {}
void DrawLogoOverField(uint16_t*, int32_t, int32_t, int32_t) {}
void ScalePalette16(uint16_t* table, const ImageRecord* image, int32_t level) {
    if (!table) return;
    const int32_t l = level < 0 ? 0 : level > 32 ? 32 : level;
    const PixelFormat16& f = GetPixelFormat();
    for (int i = 0; i < 256; ++i) {
        const uint16_t c = image && image->colours ? image->colours[i] : 0;
        const int r = ((c >> f.redShift) & f.redMax) * l / 32;
        const int g = ((c >> f.greenShift) & f.greenMax) * l / 32;
        const int b = ((c >> f.blueShift) & f.blueMax) * l / 32;
        table[i] = static_cast<uint16_t>((r << f.redShift) | (g << f.greenShift) | (b << f.blueShift));
    }
}

int32_t TitleState() { return g_title.state; }

void TitleServicesReset() {
    g_demoSprite = TitleDemoSprite{};
    g_title.state = 0;
    for (int32_t& f : g_title.flags) f = 0;
}
