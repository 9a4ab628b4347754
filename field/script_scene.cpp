// Script commands that hand the game flow to the field: scene requests (map
// reload and change, scripted battle, narration, title, world map), menu
// requests (inn, save prompt, shops), the leader's placement, event scenes,
// the world-map location, the special-shop stock, the skip prompt and the
// progress point that decides which scenes may be skipped.
//
// A command never changes the game mode itself: it leaves a request in the
// field record, and the field step that ran the slice acts on it afterwards.
#include <cstdint>

#include "engine/settings.h"
#include "battle/battle.h"
#include "field/field.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/player.h"
#include "field/script_commands.h"
#include "field/worldmap.h"
#include "game/party.h"
#include "game/scenario.h"

namespace {

// Scene requests read by the event-scene step.
enum : int32_t {
    kSceneReloadMap = 1,
    kSceneEnterMap = 2,
    kSceneBattle = 3,
    kSceneNarration = 4,
    kSceneTitle = 5,
    kSceneWorldMap = 6,
};

// Menu requests read by the walking step.
enum : int32_t {
    kMenuInn = 1,
    kMenuSavePrompt = 2,
    kMenuShop = 3,
    kMenuItemShop = 4,
};

constexpr int32_t kScriptCell = 8;  // script positions are 8-pixel cells
// The camera that centres the leader.
constexpr int32_t kLeaderCameraDx = 316;
constexpr int32_t kLeaderCameraDy = 272;

// A script cell as map pixels. Operands may be any 32-bit value: the product
// saturates instead of overflowing.
int32_t CellToPixels(int32_t cell) {
    const int64_t p = static_cast<int64_t>(cell) * kScriptCell;
    return p > INT32_MAX ? INT32_MAX : p < INT32_MIN ? INT32_MIN : static_cast<int32_t>(p);
}

int32_t Clamp(int64_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : static_cast<int32_t>(v); }

}  // namespace

int ScriptCmdOptSetLogin2(const ScriptArgs&) {
    OptSetLogin2();
    return 0;
}

int ScriptCmdOptSetLogin3(const ScriptArgs&) {
    OptSetLogin3();
    return 0;
}

// The map id is checked when the map is entered.
int ScriptCmdChangeMap(const ScriptArgs& a) {
    SetCurrentMapId(a.v[0]);
    FieldSetSceneRequest(kSceneReloadMap);
    return 0;
}

int ScriptCmdScriptedBattle(const ScriptArgs& a) {
    BtlSetScriptedBattle(a.v[0]);
    FieldSetSceneRequest(kSceneBattle);
    return 0;
}

int ScriptCmdSetCurrentMapPos(const ScriptArgs& a) {
    SetCurrentMapPos(a.v[0], CellToPixels(a.v[1]), CellToPixels(a.v[2]), a.v[3], a.v[4]);
    FieldSetSceneRequest(kSceneEnterMap);
    return 0;
}

// The leader jumps within the scene's map: the followers stand on the new
// place (the trail holds nothing of the old one) and the camera follows at
// once. The animated-object list is left as it is, unlike a map entry.
int ScriptCmdSetLeaderPos(const ScriptArgs& a) {
    SetPartyMemberPos(0, CellToPixels(a.v[0]), CellToPixels(a.v[1]), a.v[2], a.v[3]);
    TrailFill();
    const int64_t x = static_cast<int64_t>(GetPartyMemberX(0)) - kLeaderCameraDx;
    const int64_t y = static_cast<int64_t>(GetPartyMemberY(0)) - GetPartyMemberZ(0) - kLeaderCameraDy;
    MapSetCamera(Clamp(x, 0, MapGetMaxX()), Clamp(y, 0, MapGetMaxY()), 0);
    return 0;
}

int ScriptCmdFieldStartEvent(const ScriptArgs& a) {
    FieldStartEvent(a.v[0]);
    return 0;
}

int ScriptCmdSceneNarrationOpening(const ScriptArgs&) {
    FieldSetSceneRequest(kSceneNarration);
    return 0;
}

int ScriptCmdSceneReturnTitle(const ScriptArgs&) {
    FieldSetSceneRequest(kSceneTitle);
    return 0;
}

int ScriptCmdSceneWorldMap(const ScriptArgs&) {
    FieldSetSceneRequest(kSceneWorldMap);
    return 0;
}

int ScriptCmdMenuInn(const ScriptArgs&) {
    FieldSetMenuRequest(kMenuInn);
    return 0;
}

int ScriptCmdMenuSavePrompt(const ScriptArgs&) {
    FieldSetMenuRequest(kMenuSavePrompt);
    return 0;
}

int ScriptCmdMenuShop(const ScriptArgs&) {
    FieldSetMenuRequest(kMenuShop);
    return 0;
}

int ScriptCmdMenuItemShop(const ScriptArgs&) {
    FieldSetMenuRequest(kMenuItemShop);
    return 0;
}

int ScriptCmdRaiseSpecialStock(const ScriptArgs& a) {
    RaiseSpecialStock(a.v[0]);
    return 0;
}

// Rows outside the location table are ignored by the world map.
int ScriptCmdSetWorldMapLocation(const ScriptArgs& a) {
    SetWorldMapLocation(a.v[0]);
    return 0;
}

int ScriptCmdFieldSkipPrompt(const ScriptArgs& a) {
    FieldSkipPrompt(a.v[0]);
    return 0;
}

// The progress point only moves forward: the furthest (chapter, step) at
// which the story ran this command. Replaying an earlier scene, or the same
// point again, writes nothing to the store.
int ScriptCmdRecordProgress(const ScriptArgs&) {
    const int32_t chapter = GetScenarioVar(kScenarioChapter);
    const int32_t step = GetScenarioVar(kScenarioChapterStep);
    if (chapter > Skip0 || (chapter == Skip0 && step > Skip1)) {
        Skip0 = chapter;
        Skip1 = step;
        OptSaveSkip();
    }
    return 0;
}
