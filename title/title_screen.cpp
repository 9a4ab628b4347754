// The title screen's states 62-74. Until the title screen and its menu are
// built, every one of them shows the same test screen: colour bars, a demo
// sprite and the message-window demo; the decide key starts a new game on
// map 0 at its entry point.
#include "engine/anime.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/msa.h"
#include "engine/pixel_format.h"
#include "engine/sprite_render.h"
#include "field/field.h"
#include "field/map.h"
#include "game/message.h"
#include "menu/menu.h"
#include "title/message_demo.h"
#include "title/title_internal.h"

namespace {

// Eight vertical bars: white, yellow, cyan, green, magenta, red, blue, black,
// built in the screen's pixel layout.
void DrawColourBars(uint16_t* frame) {
    static const uint8_t kBars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                        {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
    uint16_t colours[8];
    for (int i = 0; i < 8; ++i) colours[i] = MakeColor16(kBars[i][0], kBars[i][1], kBars[i][2]);
    const int barWidth = kTitleFrameWidth / 8;
    for (int y = 0; y < kTitleFrameHeight; ++y)
        for (int x = 0; x < kTitleFrameWidth; ++x) frame[y * kTitleFrameWidth + x] = colours[x / barWidth];
}

// The demo sprite over the test pattern: the animation "demo.msa" of
// grpdata.pac, when the data folder has it, walking to and fro across the
// bars. Slot, instance and cell block are far from the ones the game's own
// screens use.
constexpr int kDemoMsaSlot = 999;
constexpr int kDemoGraphicBase = 12000;
constexpr int kDemoInstance = 2559;
constexpr int kDemoGround = 344;  // the sprite's foot, above the message window
constexpr int kDemoStep = 3;      // pixels a frame

struct TitleScreenRecord {
    int32_t spriteState;  // 0 not tried yet, 1 playing, -1 no demo entry
    int32_t spriteX;
    int32_t spriteDx;
    uint16_t frame[kTitleFrameWidth * kTitleFrameHeight];  // the test screen's frame
};

TitleScreenRecord g_screen{};

// Starts the demo animation on the first frame; advances and moves it later.
void DemoSpriteStep() {
    TitleScreenRecord& d = g_screen;
    if (d.spriteState == 0) {
        d.spriteState = -1;
        if (MsaLoad("grpdata.pac", "demo.msa", kDemoMsaSlot, kDemoGraphicBase) <= 0) return;
        d.spriteState = 1;
        // The scene sets the sprite layer up for itself: full brightness, whole frame.
        SetLayerBright(128);
        SetSpriteClipRect(0, 0, kTitleFrameWidth, kTitleFrameHeight);
        d.spriteX = 40;
        d.spriteDx = kDemoStep;
        SPR_SetSpriteAnime(kDemoInstance, d.spriteX, kDemoGround, kDemoMsaSlot, 0);
    }
    if (d.spriteState != 1) return;
    d.spriteX += d.spriteDx;
    if (d.spriteX < 24 || d.spriteX > kTitleFrameWidth - 24) d.spriteDx = -d.spriteDx;
    AnimeSetPos(kDemoInstance, d.spriteX, kDemoGround);
    AnimeSetDrawMode(kDemoInstance, d.spriteDx < 0 ? 0x0008 : 0);  // mirrored on the way back
    AnimeUpdate();
}

// The decide key starts a new game on this map, at its table's entry point.
constexpr int32_t kNewGameMap = 0;

// The demos make way for the field: their sprite, file, window and portrait go.
void LeaveDemos() {
    if (g_screen.spriteState == 1) {
        AnimeStop(kDemoInstance);
        MsaFree(kDemoMsaSlot, 1);
    }
    g_screen.spriteState = 0;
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

// One frame of the test screen: a new game on the decide key (mode 3), else
// the bars, the sprite and the message demo.
void TestScreenStep(int32_t* result) {
    KeyPoll();
    if (KeyTrigger(KEY_DECIDE)) {
        StartNewGame();
        *result = 3;
        return;
    }
    DemoSpriteStep();
    DrawColourBars(g_screen.frame);
    SpriteRenderAll(g_screen.frame, kTitleFrameWidth, kTitleFrameHeight, 0, 0);
    MessageDemoFrame(g_screen.frame, kTitleFrameWidth, kTitleFrameHeight);
    PresentModeFrame(g_screen.frame);
}

}  // namespace

void TitleLoadStep(int32_t* result) { TestScreenStep(result); }
void TitleFadeInStep(int32_t* result) { TestScreenStep(result); }
void TitlePressStep(int32_t* result) { TestScreenStep(result); }
void TitleToAttractStep(int32_t* result) { TestScreenStep(result); }
void TitleMenuOpenStep(int32_t* result) { TestScreenStep(result); }
void TitleMenuStep(int32_t* result) { TestScreenStep(result); }
void TitleMenuCloseStep(int32_t* result) { TestScreenStep(result); }
void TitleNewGameStep(int32_t* result) { TestScreenStep(result); }
void TitleQuitStep(int32_t* result) { TestScreenStep(result); }
void TitleLoadGameStep(int32_t* result) { TestScreenStep(result); }
void TitleResumeStep(int32_t* result) { TestScreenStep(result); }
void TitleSettingsStep(int32_t* result) { TestScreenStep(result); }

void TitleScreenReset() {
    g_screen.spriteState = 0;
    g_screen.spriteX = 0;
    g_screen.spriteDx = 0;
}
