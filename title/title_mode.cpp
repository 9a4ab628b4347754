// Game mode 1: the frame function, the title work record and its state
// machine, the entry points the rest of the game calls, the start of the
// attract run with the logo fade-in, and the pacing gate and skip input the
// scene steps of both runs share.
#include "engine/debug.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/input.h"
#include "engine/settings.h"
#include "engine/syssound.h"
#include "game/scenario.h"
#include "title/title.h"
#include "title/opening.h"
#include "title/title_internal.h"

namespace {

// Music 1 is the opening's music; both runs play it once.
constexpr int kOpeningMusic = 1;
constexpr int32_t kLogoHoldMs = 2500;
constexpr int kEscapeVk = 27;

struct TitleModeRecord {
    TitleWork work;
    ColorBuffer buffer;        // TitleWorkBuffer: 640x480, null while none
    int32_t escapeWasDown;     // the raw Escape key when the in-game skip last looked
    int32_t stepless;          // 1 once the current stepless state has been reported
};

TitleModeRecord g_mode{};

struct TitleStateRow {
    int32_t first, last;
    TitleStep step;
};

// The states and their steps. The in-game run's scenes (135, 137-183) use the
// steps of the attract run's (82, 84-130); 83 and 136 are never entered.
constexpr TitleStateRow kTitleStates[] = {
    {TITLE_LOAD, TITLE_LOAD, TitleLoadStep},
    {TITLE_FADE_IN, TITLE_FADE_IN, TitleFadeInStep},
    {TITLE_PRESS, TITLE_PRESS, TitlePressStep},
    {TITLE_TO_ATTRACT, TITLE_TO_ATTRACT, TitleToAttractStep},
    {TITLE_MENU_OPEN, TITLE_MENU_OPEN, TitleMenuOpenStep},
    {TITLE_MENU, TITLE_MENU, TitleMenuStep},
    {TITLE_MENU_CLOSE, TITLE_MENU_CLOSE, TitleMenuCloseStep},
    {TITLE_NEW_GAME, TITLE_NEW_GAME, TitleNewGameStep},
    {TITLE_QUIT, TITLE_QUIT, TitleQuitStep},
    {TITLE_LOAD_GAME, TITLE_LOAD_GAME, TitleLoadGameStep},
    {TITLE_RESUME, TITLE_RESUME, TitleResumeStep},
    {TITLE_SETTINGS, TITLE_SETTINGS, TitleSettingsStep},
    {VISUAL_ATTRACT_LOAD, VISUAL_ATTRACT_LOAD, AttractLoadStep},
    {VISUAL_NEXT, VISUAL_NEXT, VisualNextStep},
    {VISUAL_LOGO_FADE_IN, VISUAL_LOGO_FADE_IN, LogoFadeInStep},
    {VISUAL_LOGO_HOLD, VISUAL_LOGO_HOLD, OpeningSceneStep},
    {VISUAL_LOGO_HOLD + 2, VISUAL_ATTRACT_END - 1, OpeningSceneStep},
    {VISUAL_ATTRACT_END, VISUAL_ATTRACT_END, EndAttractRun},
    {VISUAL_INGAME_LOGO_HOLD, VISUAL_INGAME_LOGO_HOLD, OpeningSceneStep},
    {VISUAL_INGAME_LOGO_HOLD + 2, VISUAL_INGAME_END - 1, OpeningSceneStep},
    {VISUAL_INGAME_END, VISUAL_INGAME_END, EndInGameRun},
    {VISUAL_INGAME_SKIP, VISUAL_INGAME_SKIP, SkipInGameRun},
};

// The story position (chapter, step) lies before the stored skip progress point.
bool BeforeSkipPoint() {
    const int32_t chapter = GetScenarioVar(kScenarioChapter);
    return Skip0 > chapter || (Skip0 == chapter && Skip1 > GetScenarioVar(kScenarioChapterStep));
}

}  // namespace

TitleWork& TitleWorkMutable() { return g_mode.work; }
const TitleWork& TitleWorkGet() { return g_mode.work; }
ColorBuffer& TitleWorkBufferMutable() { return g_mode.buffer; }
const uint16_t* TitleWorkBuffer() { return g_mode.buffer; }
int32_t TitleState() { return g_mode.work.State; }
int32_t TitleMenuCursor() { return g_mode.work.MenuCursor; }

int32_t TitleNow() { return static_cast<int32_t>(PlatGetTicks()); }

TitleStep TitleStepOf(int32_t state) {
    for (const TitleStateRow& r : kTitleStates)
        if (state >= r.first && state <= r.last) return r.step;
    return nullptr;
}

int32_t TitleModeFrame() {
    const uint32_t t0 = PlatGetTicks();
    int32_t result = -1;
    // The ticks due before this frame run first, inside the message.
    if (const PlatWindow window = TitleWindowHandle())
        PlatSendMessage(window, WM_USER, t0, reinterpret_cast<intptr_t>(&g_mode.work));
    if (const TitleStep step = TitleStepOf(g_mode.work.State)) {
        g_mode.stepless = 0;
        step(&result);
    } else if (!g_mode.stepless) {
        g_mode.stepless = 1;
        DebugDiagnose("TitleModeFrame: title state %d has no step\n", g_mode.work.State);
    }
    PlatWaitSince(t0, kTitleFrameMs);
    return result;
}

void ResetTitleToMenu() { g_mode.work.State = kTitleStateMenu; }

void StartOpeningScene() {
    CreateTitleWindow(MainWindow);
    ResetVisualClocks();
    g_mode.work.State = VISUAL_INGAME_LOGO_HOLD;
}

void StartVisualMusic() {
    BgmPlay(kOpeningMusic, 0);
    g_mode.work.StartTime = TitleNow();
}

void ResetVisualClocks() {
    const int32_t now = TitleNow();
    g_mode.work.LastDrawTime = now;
    g_mode.work.LastTickTime = now;
}

int VisualFrameDue() {
    const int32_t now = TitleNow();
    const bool due = static_cast<uint32_t>(now) - static_cast<uint32_t>(g_mode.work.LastDrawTime) <= kVisualFrameMs;
    g_mode.work.LastDrawTime = now;
    return due ? 1 : 0;
}

void VisualSkipPoll() {
    TitleWork& w = g_mode.work;
    KeyPoll();
    if (w.SkipMode == 0) return;
    if (w.SkipMode == 2 && !BeforeSkipPoint()) return;
    if (GetMouseButton(MOUSE_LEFT_HELD) || GetMouseButton(MOUSE_RIGHT_HELD) || KeyHold(KEY_DECIDE) ||
        KeyHold(KEY_CANCEL) || KeyHold(KEY_ESCAPE))
        w.SkipRequest = w.SkipMode;
    if (w.SkipRequest == 0 && w.SkipMode == 2) {
        // A fresh press of the Escape key itself, read from the system.
        const int32_t down = (PlatGetKeyState(kEscapeVk) & 0x8000) ? 1 : 0;
        if (down && !g_mode.escapeWasDown) w.SkipRequest = 2;
        g_mode.escapeWasDown = down;
    }
}

void FreeFlaggedImages() {
    TitleWork& w = g_mode.work;
    for (int i = 0; i < kTitleImageSlots; ++i) {
        if (!w.ImageLoaded[i]) continue;
        FreeImage(&w.Images[i]);
        w.ImageLoaded[i] = 0;
    }
}

void VisualApplySkip() {
    TitleWork& w = g_mode.work;
    if (w.SkipRequest == 0) return;
    BgmStop();
    FreeFlaggedImages();
    FreeColorBuffer(&g_mode.buffer);
    // The request stays; the next run's start clears it.
    w.State = w.SkipRequest == 2 ? VISUAL_INGAME_SKIP : TITLE_LOAD;
}

void AttractLoadStep(int32_t*) {
    TitleWork& w = g_mode.work;
    KeyPoll();
    SetSpriteTarget(BackSurface);
    SetSpriteClipRect(0, 0, kTitleFrameWidth, kTitleFrameHeight);
    GrpResetAll();
    SetLayerBright(128);
    LoadVisualPictures();
    BgmPlay(kOpeningMusic, 0);
    w.StartTime = TitleNow();
    w.Brightness = 0;
    w.SkipRequest = 0;
    w.SkipMode = 1;
    CreateTitleWindow(MainWindow);
    ResetVisualClocks();
    ++w.State;
}

void VisualNextStep(int32_t*) { ++g_mode.work.State; }

void LogoFadeInStep(int32_t*) {
    TitleWork& w = g_mode.work;
    VisualSkipPoll();
    w.Brightness = static_cast<uint8_t>(w.Brightness + 4);
    if (VisualFrameDue()) DrawMakerLogo(w);
    if (w.Brightness >= 128) {
        w.HoldMs = kLogoHoldMs;
        ++w.State;
    }
    VisualApplySkip();
}

void TitleServicesReset() {
    for (ImageRecord& image : g_mode.work.Images) FreeImage(&image);
    FreeColorBuffer(&g_mode.buffer);
    g_mode = TitleModeRecord{};
    TitleWindowReset();
}
