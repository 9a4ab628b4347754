// The field mode's step machine from the inside: the step numbers, the
// mode's own state beside FieldRecord (the frame buffer, the skip prompt, the
// Escape edge, the encounter counter), and the pieces the step functions
// share: the script slice, the field update, the frame compositions and the
// teardowns. Only the field mode's files include it; tests read the views.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"
#include "engine/buffer16.h"
#include "field/field.h"

// The field steps (FieldRecord.step).
enum FieldStep : int32_t {
    FIELD_ENTER_MAP = 0,
    FIELD_WALK = 1,
    FIELD_TO_WORLD_MAP = 2,
    FIELD_RING_FREEZE = 3,
    FIELD_RING_OPEN = 4,
    FIELD_CAMP_MENU = 5,
    FIELD_RING_CLOSE = 6,
    FIELD_QUIT_DARKEN = 7,
    FIELD_QUIT = 8,
    FIELD_EXIT_FADE = 9,
    FIELD_FADE_IN = 10,
    FIELD_REENTER = 11,
    FIELD_ENCOUNTER_PAUSE = 12,
    FIELD_BATTLE_INTRO = 13,
    FIELD_EVENT_MAP = 14,
    FIELD_EVENT = 15,
    FIELD_EVENT_LOAD = 16,
    FIELD_EVENT_BATTLE = 17,
    FIELD_NARRATION = 18,
    FIELD_INN_FREEZE = 19,
    FIELD_INN_DARKEN = 20,
    FIELD_INN = 21,
    FIELD_INN_LIGHTEN = 22,
    FIELD_LOAD_DARKEN = 23,
    FIELD_LOAD = 24,
    FIELD_INN_NO_MONEY = 25,
    FIELD_INN_STAY = 26,
    FIELD_INN_PAY_FLOW = 27,
    FIELD_INN_PAY = 28,
    FIELD_SAVE_FREEZE = 29,
    FIELD_SAVE_DARKEN = 30,
    FIELD_SAVE = 31,
    FIELD_SAVE_LIGHTEN = 32,
    FIELD_SHOP_FREEZE = 33,
    FIELD_SHOP_DARKEN = 34,
    FIELD_SHOP = 35,
    FIELD_SHOP_LIGHTEN = 36,
    FIELD_ITEM_SHOP_FREEZE = 37,
    FIELD_ITEM_SHOP_DARKEN = 38,
    FIELD_ITEM_SHOP = 39,
    FIELD_ITEM_SHOP_LIGHTEN = 40,
    FIELD_ESCAPE_START = 41,
    FIELD_ESCAPE_FADE = 42,
    FIELD_TREASURE_WAIT = 43,
    FIELD_TREASURE_FREEZE = 44,
    FIELD_TREASURE_DARKEN = 45,
    FIELD_TREASURE = 46,
    FIELD_TREASURE_LIGHTEN = 47,
    FIELD_STEP_COUNT = 48,
};

// Scene requests of an event-scene slice.
enum : int32_t {
    FIELD_SCENE_CHANGE_MAP = 1,
    FIELD_SCENE_ENTER_MAP = 2,
    FIELD_SCENE_BATTLE = 3,
    FIELD_SCENE_NARRATION = 4,
    FIELD_SCENE_TITLE = 5,
    FIELD_SCENE_WORLD_MAP = 6,
};

// Menu requests of a walking frame.
enum : int32_t {
    FIELD_MENU_INN = 1,
    FIELD_MENU_SAVE = 2,
    FIELD_MENU_SHOP = 3,
    FIELD_MENU_ITEM_SHOP = 4,
    FIELD_MENU_TREASURE = 5,
};

constexpr int kFieldFrameW = 640, kFieldFrameH = 480;
// The map view and the clip rectangle of sprites, pointer and menus.
constexpr int kFieldClipLeft = 4, kFieldClipTop = 0, kFieldClipRight = 636, kFieldClipBottom = 480;
// What every flow opener of the field is given.
constexpr int32_t kFieldMenuPriority = 128;
constexpr int32_t kFieldMenuPage = 1;
// Graphic cells of the camp-menu graphics.
constexpr int32_t kFieldMenuGraphicBase = 9471;
// The plain pointer shape.
constexpr int kFieldPointerShape = 17;
// Moving dungeon frames between two encounter rolls that can fire.
constexpr int32_t kEncounterSteps = 50;
constexpr int32_t kEncounterOdds = 25;
constexpr int kRepelVar = 253;  // ScenarioVars: the encounter-repel counter
// Map script blocks the field starts.
constexpr int32_t kExitBlockBase = 72;   // exit block [7] runs as block [7] + 72
constexpr int32_t kInnNoMoneyBlock = 64, kInnStayBlock = 65, kInnNightBlock = 66;
constexpr int32_t kShopResultBlock = 153;  // 153-155
// Frames of darkening before quitting or loading start at this count.
constexpr int32_t kMenuCountdownStart = 12;
constexpr int32_t kMenuCountdownEnd = 32;
constexpr int32_t kTreasureWaitFrames = 12;

// The mode's state beside FieldRecord.
struct FieldModeState {
    ColorBuffer frame;        // FieldFrameBuffer, 640x480; written only by way of FieldFrameToWrite
                              // and the compositions below
    ImageRecord skipPrompt;   // SkipPromptImage ("pressskp.bmp"), held while a skip block is set
    int32_t escPreviousHigh;  // FieldEscEdge: Escape's high bit at the previous event frame
    int32_t escPressed;       // FieldEscEdge: pressed at this frame
    int32_t encounterSteps;   // EncounterStepCounter 0-50; outlives maps, loads and battles
    int32_t mapTableRead;     // 1 once "maptable.dat" was applied
};

// Called after every slice the field runs in its own context, with the step
// that ran it (null: none). The scene and menu requests a slice sets are read
// after it in the same frame, so a test stands such a hook in for the script
// commands that set them.
using FieldSliceHook = void (*)(int32_t step);
void FieldSetSliceHook(FieldSliceHook hook);

const FieldModeState* FieldModeStateGet();
int32_t FieldEncounterCounter();
void FieldSetEncounterCounter(int32_t value);
// The frame buffer and the skip prompt freed, the state back to the start
// (the encounter counter 0).
void FieldModeReset();

// ---- Pieces shared by the step functions (field mode files only) ---------------

FieldModeState* FieldModeMutable();
// One slice of the field context (ScriptRun, then the hook): 1 while the
// script runs or waits, 0 when it is idle.
int32_t FieldScriptSlice();
// The slice of the steps that run one only when a script is loaded.
int32_t FieldScriptSliceIfLoaded();
// Step 0 and 16's pointer: the clip, the sheet "point.bmp" and shapes 0-17.
void FieldPointerSetUp();
// Applies "maptable.dat" of the data folder once, before the first map.
void FieldMapTableOnce();
// The camera centring the leader, with the map rebuilt.
void FieldCameraOnLeader();
// MapScriptLoad into the context; when loaded, block 0 started and run once.
void FieldLoadMapScript();
void FieldSetTint(uint8_t v);

// The field update with optional parts (FieldUpdate flags).
enum : int32_t {
    FIELD_UPD_EXTRA_SYNC = 0x01,   // SyncExtraSilhouettes
    FIELD_UPD_WEATHER = 0x02,      // WeatherUpdate
    FIELD_UPD_LAYER_TINT = 0x04,   // SetLayerBrightRGB(red, green, blue)
    FIELD_UPD_INSTANCE_TINT = 0x08,// every instance but 12 gets the tint (scene mode 1)
    FIELD_UPD_BATTLE_MODE = 0x10,  // the party's draw mode 0 (a battle began)
    FIELD_UPD_NARRATION = 0x20,    // NarrationRun
    FIELD_UPD_PANELS = 0x40,       // UpdateStatusPanels
    FIELD_UPD_WALK = FIELD_UPD_EXTRA_SYNC | FIELD_UPD_LAYER_TINT | FIELD_UPD_PANELS,
    FIELD_UPD_SCENE = FIELD_UPD_EXTRA_SYNC | FIELD_UPD_WEATHER | FIELD_UPD_LAYER_TINT | FIELD_UPD_NARRATION,
};
// MapScroll, UnitsDraw, the silhouette syncs, MapObjectsUpdate, [weather],
// [tint], AnimeUpdate, MapOverlayRebuild(0), [NarrationRun], [status panels].
void FieldUpdate(int32_t flags);

// The compositions into FieldFrameBuffer, each ending with the present.
// The walking frame puts back, from the map view MapDraw keeps, only what its
// drawers recorded writing over it the frame before (engine/frame_record.h),
// as long as nothing else has written the frame since; every other
// composition ends that record.
void FieldWalkPresent();
void FieldPresent();
void FieldPlainPresent();
void FieldNarrationPresent();
void FieldMenuPresent();
void FieldScenePictureFade();
void FieldScenePictureDraw();
// Copies FieldFrameBuffer into the back buffer and presents it; nothing when
// the lock fails (the step's logic has already run).
void FieldPresentFrame(int withPointer);
// The frame buffer for a writer other than the compositions above (which
// ends the walking frame's record).
uint16_t* FieldFrameToWrite();
// What the frame buffer's last composition wrote since the frame it
// presented before: the spans the walking frame put back and those its
// drawers wrote (the pointer is not in the frame). Null whenever the whole
// frame may have changed: after any composition but a walking frame that put
// back only its spans, or a present that failed.
const RowSpans* FieldFrameWrittenSince();
// Tests: the walking frame copies the whole map view every frame.
void FieldWalkRestoreWhole(int on);
void FieldSkipPromptDraw();

// The teardowns.
void FieldAllocFrame();
void FieldFreeFrame();
void FieldFreeAll();
void FieldFreeScene();
void FieldFreeForBattle();
void FieldFreeNarration();
// After an edge or exit to another field map: a story event or the map.
void FieldStoryEventCheck();
// One frame of the event scene by SceneEffectMode.
void FieldSceneFrame();

// The step functions (result: the next game mode, left at -1 to stay).
void FieldEnterMapStep(int32_t* result);
void FieldWalk(int32_t* result);
void FieldToWorldMapStep(int32_t* result);
void FieldMenuFreezeStep(int32_t* result);
void FieldRingOpenStep(int32_t* result);
void FieldCampMenuStep(int32_t* result);
void FieldRingCloseStep(int32_t* result);
void FieldQuitDarkenStep(int32_t* result);
void FieldQuitStep(int32_t* result);
void FieldExitFadeStep(int32_t* result);
void FieldFadeInStep(int32_t* result);
void FieldReenterStep(int32_t* result);
void FieldEncounterPauseStep(int32_t* result);
void FieldBattleIntroStep(int32_t* result);
void FieldEventMapStep(int32_t* result);
void FieldEventStep(int32_t* result);
void FieldEventLoadStep(int32_t* result);
void FieldEventBattleStep(int32_t* result);
void FieldNarrationStep(int32_t* result);
void FieldInnDarkenStep(int32_t* result);
void FieldInnStep(int32_t* result);
void FieldMenuLightenStep(int32_t* result);
void FieldLoadDarkenStep(int32_t* result);
void FieldLoadStep(int32_t* result);
void FieldInnNoMoneyStep(int32_t* result);
void FieldInnStayStep(int32_t* result);
void FieldInnPayFlowStep(int32_t* result);
void FieldInnPayStep(int32_t* result);
void FieldSaveDarkenStep(int32_t* result);
void FieldSaveStep(int32_t* result);
void FieldShopDarkenStep(int32_t* result);
void FieldShopStep(int32_t* result);
void FieldItemShopDarkenStep(int32_t* result);
void FieldItemShopStep(int32_t* result);
void FieldEscapeStartStep(int32_t* result);
void FieldEscapeFadeStep(int32_t* result);
void FieldTreasureWaitStep(int32_t* result);
void FieldTreasureStep(int32_t* result);
