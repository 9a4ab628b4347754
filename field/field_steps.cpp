// The field steps that enter, re-enter and leave maps (0, 2, 9, 10, 11), the
// story events that exits trigger, and the event scenes (14-18) with their
// requests and scene effect modes.
#include <cstdio>

#include "battle/battle.h"
#include "battle/actions/ray_burst.h"
#include "engine/anime.h"
#include "engine/debug.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/palcycle.h"
#include "engine/syssound.h"
#include "field/field_mode.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/npc_motion.h"
#include "field/player.h"
#include "field/units.h"
#include "field/weather.h"
#include "field/worldmap.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/scenario.h"
#include "game/ui.h"
#include "game/ui_parts.h"
#include "menu/menu.h"
#include "title/title.h"

namespace {

constexpr int kVkEscape = 27;
constexpr int32_t kExitFadeStep = 8;
constexpr int32_t kFadeInStep = 16;

FieldRecord& Rec() { return *FieldRecordMutable(); }

void SetClip() { SetSpriteClipRect(kFieldClipLeft, kFieldClipTop, kFieldClipRight, kFieldClipBottom); }

// The story events that an exit to another field map starts instead of
// entering it.
struct StoryEventRow {
    int32_t chapter, step, map, event;
};
constexpr StoryEventRow kStoryEvents[] = {
    {2, 3, 72, 3},    {3, 1, 3, 5},      {4, 2, 47, 6},    {5, 3, 79, 8},  {5, 5, 51, 10},   {7, 1, 119, 13},
    {7, 2, 121, 14},  {10, 2, 74, 18},   {13, 2, 114, 20}, {14, 5, 127, 223}, {19, 6, 127, 27}, {21, 1, 140, 29},
};

// Quake offsets by scene effect mode 5-15: dx in phase 0, 1, 2 and the mode
// after the frame.
struct QuakeRow {
    int32_t dx[3];
    int32_t next;
};
constexpr QuakeRow kQuake[] = {
    {{-1, 2, -2}, 5},  // 5
    {{-2, 3, -3}, 7},  // 6
    {{-2, 4, -4}, 7},  // 7
    {{-3, 5, -5}, 9},  // 8
    {{-3, 6, -6}, 9},  // 9
    {{-4, 7, -7}, 11}, // 10
    {{-4, 8, -8}, 11}, // 11
    {{-3, 7, -7}, 9},  // 12
    {{-2, 5, -5}, 7},  // 13
    {{-1, 3, -3}, 5},  // 14
    {{0, 1, -1}, 0},   // 15: back to rest
};
constexpr int32_t kQuakeFirst = 5, kQuakeLast = 15;
constexpr int32_t kScenePictureFrames = 32;

// Steps 0 and 11 share the frame, sprite and rain set-up.
void SceneBaseSetUp() {
    FieldAllocFrame();
    SceneEffectReset();
    SetSpriteTarget(BackSurface);
    RainReset();
}

// Steps 0 and 11: the map entered with the camera on the leader and its
// script's block 0 run once.
void EnterCurrentMap() {
    FieldMapTableOnce();
    MapUnload();
    MapEnter();
    FieldCameraOnLeader();
    FieldLoadMapScript();
}

void ReloadMenuGraphics() {
    FreeCampMenuGraphics();
    LoadCampMenuGraphics(kFieldMenuGraphicBase);
}

}  // namespace

// ---- Entering and re-entering a map --------------------------------------------------

void FieldEnterMapStep(int32_t*) {
    SceneBaseSetUp();
    PartyFieldSprites();
    MapOverlayRebuild(1);
    PalCycleClear();
    FieldPointerSetUp();
    ShowCursorImage(1);
    LoadGaugeDigits();
    AllocStatusPanels();
    PartyPanelBuildAll(0);
    EnterCurrentMap();
    if (FieldIsDungeon()) BtlLoadUiGraphics();
    ReloadMenuGraphics();
    PartyPanelShow();
    FieldSetTint(0);
    MapBgmUpdate();
    Rec().step = FIELD_FADE_IN;
}

void FieldReenterStep(int32_t*) {
    SceneBaseSetUp();
    PartyFieldSprites();
    MapOverlayRebuild(1);
    PalCycleClear();
    ShowCursorImage(1);
    ReloadMenuGraphics();
    EnterCurrentMap();
    UpdateStatusPanels();
    MapBgmUpdate();
    FieldSetTint(0);
    Rec().step = FIELD_FADE_IN;
}

void FieldFadeInStep(int32_t*) {
    FieldRecord& r = Rec();
    SetClip();
    PalCycleStep();
    LeaderStand();
    // 8-bit additions: from 0 the eighth frame reaches 128.
    r.brightness = static_cast<uint8_t>(r.brightness + kFadeInStep);
    r.red = static_cast<uint8_t>(r.red + kFadeInStep);
    r.green = static_cast<uint8_t>(r.green + kFadeInStep);
    r.blue = static_cast<uint8_t>(r.blue + kFadeInStep);
    FieldUpdate(FIELD_UPD_WALK);
    FieldPlainPresent();
    if (r.red & 0x80) r.step = FIELD_WALK;
}

// ---- Leaving a map -------------------------------------------------------------------------

void FieldToWorldMapStep(int32_t* result) {
    FieldFreeAll();
    FreeStatusPanels();
    PartyPanelFreeAll();
    FreeCampMenuGraphics();
    ResetWorldMapStep();
    *result = 2;
}

void FieldExitFadeStep(int32_t*) {
    FieldRecord& r = Rec();
    SetClip();
    VolumeFade();
    PalCycleStep();
    const int32_t pattern = r.walkResult.block;
    ExitAutoWalk(pattern);
    const int32_t running = FieldScriptSliceIfLoaded();
    auto fall = [](uint8_t v) { return static_cast<uint8_t>(v > kExitFadeStep ? v - kExitFadeStep : 0); };
    r.brightness = fall(r.brightness);
    r.red = fall(r.red);
    r.green = fall(r.green);
    r.blue = fall(r.blue);
    // With an exit block (pattern 8 and up) the fade also waits for the block.
    const bool done = r.red == 0 && (pattern < 8 || running == 0);
    FieldUpdate(FIELD_UPD_WALK);
    FieldPlainPresent();
    if (!done) return;
    if (r.walkResult.kind == MAP_EXIT_WORLD) {
        BgmStop();
        r.step = FIELD_TO_WORLD_MAP;
    } else if (r.walkResult.kind == MAP_EXIT_MAP) {
        // The target map's music, not the one being left: the same music
        // plays on across the exit.
        if (MapMusicDiffers(r.walkResult.map)) BgmStop();
        FieldFreeAll();
        FieldStoryEventCheck();
        FreeStatusPanels();
        PartyPanelFreeAll();
        FreeCampMenuGraphics();
    }
}

void FieldStoryEventCheck() {
    const FieldRecord& r = Rec();
    const int32_t chapter = GetScenarioVar(0);
    const int32_t storyStep = GetScenarioVar(1);
    const MapExit& e = r.walkResult;
    for (const StoryEventRow& row : kStoryEvents) {
        if (row.chapter == chapter && row.step == storyStep && row.map == e.map) {
            // The event scene decides where the party goes.
            FieldStartEvent(row.event);
            return;
        }
    }
    SetCurrentMapPos(e.map, e.x, e.y, e.z, e.dir);
    Rec().step = FIELD_ENTER_MAP;
}

// ---- Event scenes -----------------------------------------------------------------------------

void FieldEventLoadStep(int32_t*) {
    FieldRecord& r = Rec();
    SceneBaseSetUp();
    FieldPointerSetUp();
    ShowCursorImage(0);
    LoadGaugeDigits();
    AllocStatusPanels();
    PartyPanelBuildAll(0);
    UnitsReset();
    ScriptUnload(&r.context);
    char name[32];
    std::snprintf(name, sizeof name, "SCR\\evt%03d.scr", static_cast<int>(r.eventNumber));
    if (ScriptLoad(name, &r.context)) {
        r.scriptLoaded = 1;
        ScriptStartBlock(&r.context, 0);
        FieldScriptSlice();
    } else {
        // No scene can run: the event step hands the player the stored map.
        r.scriptLoaded = 0;
        DebugDiagnose("FieldEventLoadStep: %s cannot be loaded; map %d is entered instead\n", name,
                   static_cast<int>(GetCurrentMapId()));
    }
    MapOverlayRebuild(1);
    PalCycleClear();
    ShowCursorImage(0);
    FieldSetTint(0);
    ReloadMenuGraphics();
    r.step = FIELD_EVENT_MAP;
}

void FieldEventMapStep(int32_t*) {
    FieldAllocFrame();
    RayBurstClearAll();
    SceneEffectReset();
    SetSpriteTarget(BackSurface);
    RainReset();
    MapOverlayRebuild(1);
    GrpResetAll();
    PalCycleClear();
    ShowCursorImage(0);
    FieldMapTableOnce();
    MapUnload();
    MapEnter();
    Rec().step = FIELD_EVENT;
}

namespace {

// FieldEscEdge: Escape read from the system's own key state, so the skip
// does not depend on the logical keys' poll.
bool EscapePressedThisFrame() {
    FieldModeState& m = *FieldModeMutable();
    const int32_t high = (PlatGetKeyState(kVkEscape) & 0x8000) ? 1 : 0;
    m.escPressed = high && !m.escPreviousHigh;
    m.escPreviousHigh = high;
    return m.escPressed != 0;
}

void EnterMapAsPlayer() {
    FieldFreeScene();
    LoadPartyMsa();
    Rec().step = FIELD_ENTER_MAP;
}

}  // namespace

void FieldEventStep(int32_t* result) {
    FieldRecord& r = Rec();
    SetClip();
    KeyPoll();
    SelectCursorShape(kFieldPointerShape);
    r.sceneRequest = 0;
    PalCycleStep();
    if (EscapePressedThisFrame() && r.skipBlock != 0) {
        ScriptEnd(&r.context);
        ScriptStartBlock(&r.context, r.skipBlock);
        FreeImage(&FieldModeMutable()->skipPrompt);
        r.skipBlock = 0;
    }
    FieldScriptSliceIfLoaded();
    // Movement programs advance while the scene's script waits on them.
    NpcMotionAll(1);
    FieldSceneFrame();
    if (r.scriptLoaded != 1) {
        // The scene's script could not be loaded: no request will ever come.
        EnterMapAsPlayer();
        return;
    }
    switch (r.sceneRequest) {
        case FIELD_SCENE_CHANGE_MAP:
            r.step = FIELD_EVENT_MAP;
            break;
        case FIELD_SCENE_ENTER_MAP:
            EnterMapAsPlayer();
            WorldMapOpenLocations();
            break;
        case FIELD_SCENE_BATTLE:
            r.step = FIELD_EVENT_BATTLE;
            break;
        case FIELD_SCENE_NARRATION:
            StartVisualMusic();
            r.step = FIELD_NARRATION;
            break;
        case FIELD_SCENE_TITLE:
            FieldFreeAll();
            ResetTitleToMenu();
            InitTestParty();
            *result = 1;
            break;
        case FIELD_SCENE_WORLD_MAP:
            WorldMapOpenLocations();
            r.step = FIELD_TO_WORLD_MAP;
            break;
        default:
            break;
    }
}

void FieldEventBattleStep(int32_t* result) {
    SetClip();
    FieldFreeScene();
    BtlStartEventBattle();
    *result = 4;
}

void FieldNarrationStep(int32_t* result) {
    FieldRecord& r = Rec();
    SetClip();
    KeyPoll();
    r.sceneRequest = 0;
    PalCycleStep();
    const int32_t running = FieldScriptSliceIfLoaded();
    FieldUpdate(FIELD_UPD_SCENE);
    FieldNarrationPresent();
    if (running == 0) {
        FieldFreeNarration();
        AnimeStopAll();
        SetLayerBright(128);
        StartOpeningScene();
        *result = 1;
    }
}

// ---- Scene effect modes ------------------------------------------------------------------------

namespace {

void LoadScenePicture(const char* file) {
    ImageRecord& pic = Rec().scenePicture;
    FreeImage(&pic);
    PacLoadBmp("grpdata.pac", file, &pic);
}

void Quake(int32_t mode) {
    const SceneEffectMode& s = *SceneEffectGet();
    const QuakeRow& row = kQuake[mode - kQuakeFirst];
    const int32_t phase = s.quakePhase >= 0 && s.quakePhase <= 2 ? s.quakePhase : 0;
    MapScrollBy(row.dx[phase], 0);
    SceneEffectSetQuakePhase(phase == 1 ? 2 : 1);  // 0 -> 1 -> 2 -> 1 -> 2 ...
    SceneEffectSet(row.next);
    if (mode == kQuakeLast) SceneEffectSetQuakePhase(0);
}

}  // namespace

void FieldSceneFrame() {
    FieldRecord& r = Rec();
    const int32_t mode = SceneEffectGet()->mode;
    switch (mode) {
        case 1:
            // Every instance but the first non-player character's takes the
            // tint itself; the layer brightness stays.
            FieldUpdate((FIELD_UPD_SCENE & ~FIELD_UPD_LAYER_TINT) | FIELD_UPD_INSTANCE_TINT);
            FieldPresent();
            break;
        case 2:
            FieldUpdate(FIELD_UPD_SCENE);
            FieldPresent();
            LoadScenePicture("ev19_7.bmp");
            SceneEffectSetCounter(0);
            SceneEffectSet(3);
            break;
        case 3: {
            r.red = static_cast<uint8_t>(r.red - 4);
            r.green = static_cast<uint8_t>(r.green - 4);
            r.blue = static_cast<uint8_t>(r.blue - 4);
            FieldUpdate(FIELD_UPD_SCENE & ~(FIELD_UPD_WEATHER | FIELD_UPD_NARRATION));
            FieldScenePictureFade();
            const int32_t counter = SceneEffectGet()->counter + 1;
            SceneEffectSetCounter(counter);
            if (counter >= kScenePictureFrames) {
                r.red = r.green = r.blue = 128;
                SceneEffectSetCounter(0);
                SceneEffectSet(4);
            }
            break;
        }
        case 4:
        case 21:
            FieldScenePictureDraw();
            break;
        case 20:
            LoadScenePicture("last.bmp");
            FieldScenePictureDraw();
            SceneEffectSet(21);
            break;
        case 23:
            // Nothing is drawn: the screen keeps the last frame.
            FreeImage(&r.scenePicture);
            break;
        default:
            if (mode >= kQuakeFirst && mode <= kQuakeLast) {
                Quake(mode);
            } else {
                SceneEffectSetQuakePhase(0);
            }
            FieldUpdate(FIELD_UPD_SCENE);
            FieldPresent();
            break;
    }
}
