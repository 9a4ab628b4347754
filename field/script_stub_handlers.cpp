// Handlers of the script commands whose game operations are not written yet.
// The dispatcher has already decoded and consumed their operands, so each
// stub only has to do nothing; a wait command's stub reports "not waiting",
// so a script never hangs on it. When the operations exist, a group moves
// out of this file into the module that implements it.
#include "field/script_commands.h"

#define SCRIPT_STUB(name) \
    int ScriptCmd##name(const ScriptArgs&) { return 0; }

// Scene, map, battle and menu requests; progress.
SCRIPT_STUB(OptSetLogin2)
SCRIPT_STUB(OptSetLogin3)
SCRIPT_STUB(ChangeMap)
SCRIPT_STUB(ScriptedBattle)
SCRIPT_STUB(SetCurrentMapPos)
SCRIPT_STUB(SetLeaderPos)
SCRIPT_STUB(FieldStartEvent)
SCRIPT_STUB(SceneNarrationOpening)
SCRIPT_STUB(SceneReturnTitle)
SCRIPT_STUB(SceneWorldMap)
SCRIPT_STUB(MenuInn)
SCRIPT_STUB(MenuSavePrompt)
SCRIPT_STUB(MenuShop)
SCRIPT_STUB(MenuItemShop)
SCRIPT_STUB(RaiseSpecialStock)
SCRIPT_STUB(SetWorldMapLocation)
SCRIPT_STUB(FieldSkipPrompt)
SCRIPT_STUB(RecordProgress)

// Tint, camera, map sprites and visual effects.
SCRIPT_STUB(FieldTintSet)
SCRIPT_STUB(FieldTintSetRgb)
SCRIPT_STUB(FieldTintAdd)
SCRIPT_STUB(FieldTintAddRgb)
SCRIPT_STUB(MapCenterCamera)
SCRIPT_STUB(MapScrollBy)
SCRIPT_STUB(MapAnchorShow)
SCRIPT_STUB(MapAnchorFlags)
SCRIPT_STUB(MapAnchorStop)
SCRIPT_STUB(RainStart)
SCRIPT_STUB(RainStop)
SCRIPT_STUB(WeatherSetMode)
SCRIPT_STUB(PreloadVisualImages)
SCRIPT_STUB(RayBurstStartField)
SCRIPT_STUB(SceneEffectSet)
SCRIPT_STUB(FreeVisualImages)

// Party, world map and narration.
SCRIPT_STUB(SetPartyRoster)
SCRIPT_STUB(SetFormation)
SCRIPT_STUB(JoinParty)
SCRIPT_STUB(LeaveParty)
SCRIPT_STUB(WorldMapOpenLocations)
SCRIPT_STUB(WaitNarration)
SCRIPT_STUB(NarrationStart)
SCRIPT_STUB(StoreNarrationActive)
SCRIPT_STUB(RestoreParty)
SCRIPT_STUB(NarrationStartFinale)
