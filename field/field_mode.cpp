// The field's frame function, its step table and entry points, and the pieces
// every step shares: the script slice, the field update, the compositions of
// the field frame with their presentation, and the teardowns.
#include "field/field_mode.h"

#include <cstdio>

#include "battle/battle.h"
#include "battle/actions/ray_burst.h"
#include "engine/blit.h"
#include "engine/debug.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/anime.h"
#include "engine/frame_record.h"
#include "engine/settings.h"
#include "engine/sprite_render.h"
#include "field/automap.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/narration.h"
#include "field/talk.h"
#include "field/units.h"
#include "field/unit_gfx.h"
#include "field/weather.h"
#include "game/message.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/scenario.h"
#include "game/ui.h"
#include "game/ui_parts.h"
#include "game/wave_overlay.h"
#include "menu/menu.h"
#include "title/title.h"

namespace {

constexpr const char* kGrpArchive = "grpdata.pac";
constexpr const char* kSkipPromptFile = "pressskp.bmp";
constexpr int kPointerShapeLast = 17;
constexpr int kNpcFirstInstance = 12;  // the first non-player character keeps its own brightness

FieldModeState g_mode{};
FieldSliceHook g_sliceHook = nullptr;

// What the walking frame drew over the map view, recorded by its drawers:
// while kept, the frame buffer holds the view as MapDraw left it everywhere
// but there, so the next walking frame puts back only those spans. Every
// other writer of the frame forgets it (the other compositions,
// FieldFrameToWrite, the frame's allocation and release, a present that
// failed).
FrameRecord g_walk;

using StepFunction = void (*)(int32_t* result);

// Steps 3, 19, 29, 33, 37 and 44 share one function, as do 34 and 45, and
// the lighten-and-return steps.
constexpr StepFunction kSteps[FIELD_STEP_COUNT] = {
    FieldEnterMapStep,       // 0
    FieldWalk,               // 1
    FieldToWorldMapStep,     // 2
    FieldMenuFreezeStep,     // 3
    FieldRingOpenStep,       // 4
    FieldCampMenuStep,       // 5
    FieldRingCloseStep,      // 6
    FieldQuitDarkenStep,     // 7
    FieldQuitStep,           // 8
    FieldExitFadeStep,       // 9
    FieldFadeInStep,         // 10
    FieldReenterStep,        // 11
    FieldEncounterPauseStep, // 12
    FieldBattleIntroStep,    // 13
    FieldEventMapStep,       // 14
    FieldEventStep,          // 15
    FieldEventLoadStep,      // 16
    FieldEventBattleStep,    // 17
    FieldNarrationStep,      // 18
    FieldMenuFreezeStep,     // 19
    FieldInnDarkenStep,      // 20
    FieldInnStep,            // 21
    FieldMenuLightenStep,    // 22
    FieldLoadDarkenStep,     // 23
    FieldLoadStep,           // 24
    FieldInnNoMoneyStep,     // 25
    FieldInnStayStep,        // 26
    FieldInnPayFlowStep,     // 27
    FieldInnPayStep,         // 28
    FieldMenuFreezeStep,     // 29
    FieldSaveDarkenStep,     // 30
    FieldSaveStep,           // 31
    FieldMenuLightenStep,    // 32
    FieldMenuFreezeStep,     // 33
    FieldShopDarkenStep,     // 34
    FieldShopStep,           // 35
    FieldMenuLightenStep,    // 36
    FieldMenuFreezeStep,     // 37
    FieldItemShopDarkenStep, // 38
    FieldItemShopStep,       // 39
    FieldMenuLightenStep,    // 40
    FieldEscapeStartStep,    // 41
    FieldEscapeFadeStep,     // 42
    FieldTreasureWaitStep,   // 43
    FieldMenuFreezeStep,     // 44
    FieldShopDarkenStep,     // 45
    FieldTreasureStep,       // 46
    FieldMenuLightenStep,    // 47
};

FieldRecord& Rec() { return *FieldRecordMutable(); }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The pointer sheet's 24x24 cells: `count` cells of a row from x0.
void DefineRowShape(int shape, int x0, int y, int count, int hotX, int hotY, int delay) {
    CursorFrame frames[CURSOR_MAX_FRAMES]{};
    for (int i = 0; i < count; ++i) frames[i] = CursorFrame{x0 + 24 * i, y, 24, 24};
    DefineCursorShape(shape, hotX, hotY, count, frames, delay);
}

}  // namespace

// ---- The frame function and entry points ------------------------------------------

int32_t FieldMain() {
    int32_t result = -1;
    const uint32_t t0 = PlatGetTicks();
    const int32_t step = Rec().step;
    if (step >= 0 && step < FIELD_STEP_COUNT) kSteps[step](&result);
    PlatWaitSince(t0, kFieldFrameMs);
    return result;
}

void FieldEnter() { Rec().step = FIELD_ENTER_MAP; }
void FieldReturnStep() { Rec().step = FIELD_REENTER; }

void FieldStartEvent(int32_t n) {
    Rec().eventNumber = n;
    NarrationReset();
    Rec().skipBlock = 0;
    FreeImage(&g_mode.skipPrompt);
    Rec().step = FIELD_EVENT_LOAD;
}

void FieldSkipPrompt(int32_t block) {
    FieldRecord& r = Rec();
    const int32_t old = r.skipBlock;
    if (block == 0) {
        r.skipBlock = 0;
    } else {
        // Only a scene the player has passed once may be skipped.
        const int32_t chapter = GetScenarioVar(0);
        const int32_t storyStep = GetScenarioVar(1);
        if (Skip0 > chapter || (Skip0 == chapter && Skip1 > storyStep)) r.skipBlock = block;
    }
    if (old == 0 && r.skipBlock != 0) {
        PacLoadBmp(kGrpArchive, kSkipPromptFile, &g_mode.skipPrompt);
    } else if (old != 0 && r.skipBlock == 0) {
        FreeImage(&g_mode.skipPrompt);
    }
}

void FieldSetSceneRequest(int32_t request) { Rec().sceneRequest = request; }
void FieldSetMenuRequest(int32_t request) { Rec().menuRequest = request; }

void FieldRequestTreasure(int32_t chest) {
    Rec().menuRequest = FIELD_MENU_TREASURE;
    Rec().openedChest = chest;
}

int32_t FieldTreasureIndex() { return Rec().openedChest; }

// ---- Mode state ---------------------------------------------------------------------

void FieldSetSliceHook(FieldSliceHook hook) { g_sliceHook = hook; }
const FieldModeState* FieldModeStateGet() { return &g_mode; }
FieldModeState* FieldModeMutable() { return &g_mode; }
int32_t FieldEncounterCounter() { return g_mode.encounterSteps; }
void FieldSetEncounterCounter(int32_t value) { g_mode.encounterSteps = Clamp(value, 0, kEncounterSteps); }

void FieldModeReset() {
    g_walk.Reset();
    FreeColorBuffer(&g_mode.frame);
    FreeImage(&g_mode.skipPrompt);
    g_mode = FieldModeState{};
    g_sliceHook = nullptr;
}

// ---- Shared pieces ---------------------------------------------------------------------

int32_t FieldScriptSlice() {
    FieldRecord& r = Rec();
    ScriptRun(&r.context);
    if (g_sliceHook) g_sliceHook(r.step);
    // A context a chain left in state 4 has no block to run: waiting on it
    // would hold the field for ever, so it counts as idle.
    return ScriptIsIdle(&r.context) ? 0 : 1;
}

int32_t FieldScriptSliceIfLoaded() { return Rec().scriptLoaded == 1 ? FieldScriptSlice() : 0; }

void FieldPointerSetUp() {
    SetCursorClip(kFieldClipLeft, kFieldClipTop, kFieldClipRight, kFieldClipBottom);
    FreeCursorImage();
    LoadCursorImage(kGrpArchive, "point.bmp");
    for (int d = 0; d < 8; ++d) {
        DefineRowShape(d, 0, 24 * d, 6, 12, 23, 4);         // walking arrows
        DefineRowShape(8 + d, 144, 24 * d, 6, 12, 23, 2);   // running arrows
    }
    DefineRowShape(kFieldPointerShape, 0, 216, 4, 4, 4, 4);  // the plain pointer
    // The explored share of the automap and the talk window's hooks belong
    // to the field: install them whenever the field starts.
    AutoMapSetPercentDrawer(DrawPercent);
    TalkInstallHooks();
}

void FieldMapTableOnce() {
    if (g_mode.mapTableRead) return;
    g_mode.mapTableRead = 1;
    MapTableLoadFromData();
}

void FieldCameraOnLeader() {
    const int32_t x = GetPartyMemberX(0) - 316;
    const int32_t y = GetPartyMemberY(0) - GetPartyMemberZ(0) - 272;
    MapSetCamera(Clamp(x, 0, MapGetMaxX()), Clamp(y, 0, MapGetMaxY()), 1);
}

void FieldLoadMapScript() {
    FieldRecord& r = Rec();
    r.scriptLoaded = MapScriptLoad(&r.context);
    if (r.scriptLoaded == 1) {
        // The map's block 0 places its characters before the first frame.
        ScriptStartBlock(&r.context, 0);
        FieldScriptSlice();
    }
}

void FieldSetTint(uint8_t v) {
    FieldRecord& r = Rec();
    r.brightness = r.red = r.green = r.blue = v;
}

void FieldUpdate(int32_t flags) {
    const FieldRecord& r = Rec();
    MapScroll();
    UnitsDraw();
    SyncMemberSilhouettes();
    if (flags & FIELD_UPD_EXTRA_SYNC) SyncExtraSilhouettes();
    MapObjectsUpdate();
    if (flags & FIELD_UPD_WEATHER) WeatherUpdate();
    if (flags & FIELD_UPD_LAYER_TINT) SetLayerBrightRGB(r.red, r.green, r.blue);
    if (flags & FIELD_UPD_INSTANCE_TINT) {
        for (int i = 0; i < kAnimeInstanceCount; ++i) {
            if (i != kNpcFirstInstance) SPR_SetSpriteAnimeBright2(i, r.red, r.green, r.blue);
        }
    }
    if (flags & FIELD_UPD_BATTLE_MODE) {
        for (int n = 0; n < kFieldPartySlots; ++n) {
            if (GetPartyMember(n) != kEmptyPartySlot) AnimeSetDrawMode(n, 0);
        }
    }
    AnimeUpdate();
    MapOverlayRebuild(0);
    if (flags & FIELD_UPD_NARRATION) NarrationRun();
    if (flags & FIELD_UPD_PANELS) UpdateStatusPanels();
}

// ---- Compositions ----------------------------------------------------------------------

void FieldPresentFrame(int withPointer) {
    if (!g_mode.frame) return;
    // A walking frame's record lets the copy compare only what it wrote.
    if (CopyFrameToBackSurface(g_mode.frame, kFieldFrameW, kFieldFrameH, FieldFrameWrittenSince()) != PLAT_OK) {
        // The frame not shown: what it wrote would be missed by the next one.
        g_walk.Forget();
        return;
    }
    if (withPointer) DrawPointerOverFrame();
    g_walk.Shown(PresentFrame(MainWindow, BackSurface) == PLAT_OK);
}

namespace {

// The map and the sorted sprites: the start of every map composition but
// the walking frame's.
bool DrawMapAndSprites() {
    uint16_t* f = g_mode.frame;
    g_walk.Forget();
    if (!f) return false;
    const FieldRecord& r = Rec();
    MapDraw(f, kFieldFrameW, kFieldFrameH, r.red, r.green, r.blue);
    SpriteRenderAll(f, kFieldFrameW, kFieldFrameH, 0, 0);
    return true;
}

}  // namespace

void FieldWalkPresent() {
    uint16_t* f = g_mode.frame;
    if (!f) return g_walk.Forget();
    const RowSpans* putBack = g_walk.Begin(f, kFieldFrameW, kFieldFrameH);
    const FieldRecord& r = Rec();
    const MapDrawResult drawn = MapDraw(f, kFieldFrameW, kFieldFrameH, r.red, r.green, r.blue, putBack);
    if (drawn != MAP_DRAW_SPANS) g_walk.BackgroundWhole();
    // The drawers over the map record what they write.
    SpriteRenderAll(f, kFieldFrameW, kFieldFrameH, 0, 0);
    AutoMapDraw(f, kFieldFrameW, kFieldFrameH);
    PartyPanelDrawAll(f, kFieldFrameW, kFieldFrameH);
    MesWinDraw(f, kFieldFrameW, kFieldFrameH);
    // A script's yes/no question stands over its message window.
    DrawMenuPopups(f, kFieldFrameW, kFieldFrameH);
    g_walk.End(drawn != MAP_DRAW_NOTHING);
    FieldPresentFrame(1);
}

void FieldPresent() {
    if (!DrawMapAndSprites()) return;
    uint16_t* f = g_mode.frame;
    RayBurstDrawField(f, kFieldFrameW, kFieldFrameH);
    PartyPanelDrawAll(f, kFieldFrameW, kFieldFrameH);
    MesWinDraw(f, kFieldFrameW, kFieldFrameH);
    DrawMenuPopups(f, kFieldFrameW, kFieldFrameH);
    NarrationDraw(f, kFieldFrameW, kFieldFrameH);
    FieldSkipPromptDraw();
    FieldPresentFrame(1);
}

void FieldPlainPresent() {
    if (!DrawMapAndSprites()) return;
    PartyPanelDrawAll(g_mode.frame, kFieldFrameW, kFieldFrameH);
    FieldPresentFrame(0);
}

void FieldNarrationPresent() {
    if (!DrawMapAndSprites()) return;
    uint16_t* f = g_mode.frame;
    DrawLogoOverField(f, kFieldFrameW, kFieldFrameH, Rec().red);
    PartyPanelDrawAll(f, kFieldFrameW, kFieldFrameH);
    MesWinDraw(f, kFieldFrameW, kFieldFrameH);
    NarrationDraw(f, kFieldFrameW, kFieldFrameH);
    FieldPresentFrame(1);
}

void FieldMenuPresent() {
    uint16_t* f = g_mode.frame;
    g_walk.Forget();
    if (!f) return;
    DrawMenuWindows(f, kFieldFrameW, kFieldFrameH);
    SpriteRenderAll(f, kFieldFrameW, kFieldFrameH, 0, 0);
    DrawMenuOverlay(f, kFieldFrameW, kFieldFrameH);
    FieldPresentFrame(1);
}

namespace {

// The scene picture over the whole frame through a colour table scaled to
// the level; a picture smaller than the frame covers what it has.
void DrawScenePicture(int32_t level, bool add) {
    const ImageRecord& pic = Rec().scenePicture;
    if (!pic.pixels || !pic.colours || pic.width <= 0 || pic.height <= 0) return;
    uint16_t table[256] = {};
    ScalePalette16(table, &pic, level);
    BlitArgs a{};
    a.dest = g_mode.frame;
    a.destPitch = kFieldFrameW;
    a.destHeight = kFieldFrameH;
    a.width = pic.width < kFieldFrameW ? pic.width : kFieldFrameW;
    a.height = pic.height < kFieldFrameH ? pic.height : kFieldFrameH;
    a.src = pic.pixels;
    a.srcPitch = pic.width;
    a.colours = table;
    a.mode = kBlitOpaque;
    if (add) {
        BltIndexedAddB(a);
    } else {
        BltIndexed(a);
    }
}

}  // namespace

void FieldScenePictureFade() {
    if (!DrawMapAndSprites()) return;
    DrawScenePicture((128 - Rec().red) / 4, true);
    MesWinDraw2(g_mode.frame, kFieldFrameW, kFieldFrameH);
    FieldSkipPromptDraw();
    FieldPresentFrame(1);
}

void FieldScenePictureDraw() {
    g_walk.Forget();
    if (!g_mode.frame) return;
    DrawScenePicture(Rec().red >> 2, false);
    MesWinDraw2(g_mode.frame, kFieldFrameW, kFieldFrameH);
    FieldSkipPromptDraw();
    FieldPresentFrame(1);
}

uint16_t* FieldFrameToWrite() {
    g_walk.Forget();
    return g_mode.frame;
}

const RowSpans* FieldFrameWrittenSince() { return g_walk.WrittenSinceShown(); }

void FieldWalkRestoreWhole(int on) { g_walk.CopyWhole(on != 0); }

void FieldSkipPromptDraw() {
    g_walk.Forget();
    const ImageRecord& p = g_mode.skipPrompt;
    if (Rec().skipBlock == 0 || !g_mode.frame) return;
    // The prompt glows in the top-right corner of the view.
    const int w = p.width < kFieldFrameW ? p.width : kFieldFrameW;
    WaveDrawLitPicture(g_mode.frame, kFieldFrameW, kFieldFrameH, kFieldClipRight - w, 0, p);
}

// ---- Teardowns ---------------------------------------------------------------------------

void FieldAllocFrame() {
    g_walk.Forget();
    if (AllocColorBuffer(&g_mode.frame, kFieldFrameW, kFieldFrameH, 0) == 0)
        DebugDiagnose("FieldAllocFrame: no memory for the field frame\n");
}

void FieldFreeFrame() {
    g_walk.Forget();
    FreeColorBuffer(&g_mode.frame);
}

namespace {

void FreePointer() {
    ShowCursorImage(0);
    FreeCursorImage();
    for (int s = 0; s <= kPointerShapeLast; ++s) ClearCursorShape(s);
}

void UnloadScript() {
    ScriptUnload(&Rec().context);
    Rec().scriptLoaded = 0;
}

}  // namespace

void FieldFreeAll() {
    FieldFreeFrame();
    UnloadScript();
    UnitsResetKeepSlots();
    MapUnload();
    UnitsGfxFreeAll();
    if (FieldIsDungeon()) BtlFreeGraphics();
    GrpResetAll();
    FreePointer();
}

void FieldFreeScene() {
    FieldFreeFrame();
    UnloadScript();
    UnitsResetKeepSlots();
    MapUnload();
}

void FieldFreeForBattle() {
    FieldFreeFrame();
    UnloadScript();
    UnitsResetKeepSlots();
    MapOverlayRebuild(1);
    MapUnload();
    UnitsGfxReset(1);
    FreeCampMenuGraphics();
}

void FieldFreeNarration() {
    FieldFreeScene();
    UnitsGfxReset(1);
    FreePointer();
}
