// The compiled scripts of the sample data set: the village's script (the two
// NPCs, the chest, the chief's talk with its yes/no question and the guard's
// event behind the touch zone, the arena's gates with their asks), the new game's first event (a narration over
// the village that leads into the in-game opening), the two events that end
// the opening (the party placed at the village's entry), the guard's event
// scene with its ray bursts,
// the cave's script (a chest of money), the script of place 9's clearing (a
// save prompt, a shop and an item shop), the treasure room's (a chest of
// money) and the world-map script, whose
// travel blocks walk the party figure from one row's marker to the next. Texts are stored in Big5, as the game draws them.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "data/worldmap_tables.h"
#include "engine/big5.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_arena.h"
#include "tools/mksample/sample_layout.h"
#include "tools/script_asm.h"

namespace {

using namespace SampleLayout;
using A = ScriptAsm;

// Game commands used here.
enum : int {
    kCmdSetScenarioVar = 64, kCmdGetScenarioVar = 65, kCmdAnimeSetSequence = 66, kCmdAnimeMoveTo = 67,
    kCmdUnitGfxLoad = 69, kCmdNpcEntry = 70, kCmdSetUnitPos = 73, kCmdTouchZoneSet = 80,
    kCmdTouchZoneOff = 81, kCmdNpcTalkZoneSet = 82, kCmdSetUnitMoveCell = 91, kCmdWaitUnitMove = 97,
    kCmdTalkWinOpen = 110, kCmdMesAppend = 113, kCmdTalkWaitKey = 114, kCmdTalkWinClose = 116,
    kCmdMesClearArea = 117, kCmdTalkPrintPending = 176, kCmdResetMenuFlowStep = 177, kCmdYesNoFlowStep = 178,
    kCmdWorldMapOpenLocations = 150, kCmdTreasureSetItem = 189, kCmdTreasureSetMoney = 190,
    kCmdFieldTintSet = 122, kCmdSetCurrentMapPos = 143, kCmdSetLeaderPos = 144, kCmdFieldStartEvent = 145,
    kCmdRayBurstStartField = 166, kCmdMenuSavePrompt = 174, kCmdChangeMap = 121, kCmdMapCenterCamera = 126,
    kCmdWaitNarration = 151, kCmdNarrationStart = 152, kCmdPreloadVisualImages = 162, kCmdSceneNarrationOpening = 163,
    kCmdMenuShop = 179, kCmdMenuItemShop = 180, kCmdSetPartyRoster = 146, kCmdScriptedBattle = 142,
    kCmdRestoreParty = 175,
};
// The blocks a shop's script runs when the shop ends with nothing to deal
// in (153 nothing to sell, 154 no stock, 155 no complete map).
constexpr int kShopResultFirstBlock = 153, kShopResultBlocks = 3;
constexpr int kUnitGfxNpc = 0;     // command 69 kind: "C_N%02d%01d.msa"
constexpr int kMoveWalkTo = 2;     // movement mode: walk to the target
constexpr int kGuardSpeed = 4;     // pixels a frame
constexpr int kNeutralTint = 128;  // command 122: the picture as drawn (a scene starts black)
// The NPC graphic slots of the village and of the guard's scene, and the
// figures that stand for the party in the scene (the leader, character 0, and
// character 2 behind him).
constexpr int kChiefGfx = 0, kGuardGfx = 1, kLeaderGfx = 2, kMemberGfx = 3;
constexpr int kLeaderFigureId = 8, kMemberFigureId = 9;
constexpr int kMemberBehindX8 = 4;  // cells west of the leader
// The guard's ray bursts: one converging on him, then a spawner firing bursts
// at his post while he walks back to it, stopped (type 3 on its emitter) when
// he is there.
constexpr int kRayArrival = 0, kRaySpawner = 8;
constexpr int kRayConverge = 0, kRaySpawnBursts = 2, kRayStop = 3;
constexpr int kRayAboveFeet = 24;  // pixels: the bursts centre on his chest
constexpr int kBurstHold = 2;      // frames the first burst plays before he turns back
// The narration before the opening: page 1 over the village, the camera a
// little north of the entry; the village darkens by 8 every 8 frames (about
// 4.4 s from full to black) while the page is read.
constexpr int kOpeningNarrationPage = 1;
constexpr int kNarrationCameraRise8 = 8;  // cells
constexpr int kNarrationDarkenStep = 8, kNarrationDarkenFrames = 8;

ScriptAsmOperand Text(const char* utf8) { return A::Text(Big5(utf8)); }

void Say(ScriptAsm& a, const char* utf8) {
    a.Cmd(kCmdMesAppend, {Text(utf8)});
    a.Cmd(kCmdTalkWaitKey, {});
}

// An NPC with its graphic slot standing on an 8-pixel cell.
void PlaceNpc(ScriptAsm& a, int id, int gfx, const char* name, int kind, int x8, int y8, int dir) {
    a.Cmd(kCmdNpcEntry, {A::Lit(id), A::Lit(gfx), A::Lit(0), Text(name), A::Lit(kind)});
    a.Cmd(kCmdSetUnitPos, {A::Lit(id), A::Lit(x8), A::Lit(y8), A::Lit(0), A::Lit(dir)});
}

// Command 166: emitter, type, map pixel x, y, power, then the two colours as
// 8-bit red, green and blue.
void RayBurst(ScriptAsm& a, int emitter, int type, int x8, int y8, int power, std::array<int, 6> rgb) {
    std::vector<ScriptAsmOperand> ops = {A::Lit(emitter), A::Lit(type), A::Lit(x8 * 8),
                                         A::Lit(y8 * 8 - kRayAboveFeet), A::Lit(power)};
    for (int level : rgb) ops.push_back(A::Lit(level));
    a.Cmd(kCmdRayBurstStartField, ops);
}

// A touch zone over 8-pixel cells (x0, y0)-(x1, y1) that runs `block`:
// kind 1 when the leader stands in it, kind 5 (search) at the decide key or
// a click near it.
constexpr int kZoneStandIn = 1, kZoneSearch = 5;
void Zone(ScriptAsm& a, int zone, int x0, int y0, int x1, int y1, int block, int kind = kZoneStandIn) {
    a.Cmd(kCmdTouchZoneSet, {A::Lit(zone), A::Lit(x0), A::Lit(y0), A::Lit(0), A::Lit(x1), A::Lit(y1), A::Lit(64),
                             A::Lit(block), A::Lit(kind)});
}

// The arena's gates (sample_arena.h). Card c's ask: the talk window with the
// gate's question, no speaker and no face, its text printed without a key
// wait; the window stays when the block ends, and the fight zone over c's
// band and the leave zone over the whole map are set. The leave zone's block
// and the fight zone's turn both zones off and close the question; the
// fight zone's also points the bout counter into the card's bouts (at its
// first, unless it already is in them) and has the arena's event scene
// start the bout.
constexpr int kNoSpeaker = 128, kNoFace = 255;
void GateOff(ScriptAsm& a) {
    using namespace SampleArena;
    a.Cmd(kCmdTouchZoneOff, {A::Lit(kGateZone)});
    a.Cmd(kCmdTouchZoneOff, {A::Lit(kLeaveZone)});
    a.Cmd(kCmdTalkWinClose, {});
}
void ArenaGates(ScriptAsm& a) {
    using namespace SampleArena;
    a.Block(kLeaveBlock);
    GateOff(a);
    a.End();
    for (int c = 0; c < kCardCount; ++c) {
        a.Block(AskBlock(c));
        a.Cmd(kCmdTalkWinOpen, {A::Lit(kNoSpeaker), A::Lit(kNoFace), A::Lit(0)});
        a.Cmd(kCmdMesAppend, {Text(kAskText)});
        a.Cmd(kCmdTalkPrintPending, {});
        Zone(a, kGateZone, FightX0(c), FightY0(c), FightX1(c), FightY1(c), GateBlock(c), kZoneSearch);
        Zone(a, kLeaveZone, 0, 0, 2 * kVillageMapW, 2 * kVillageMapH, kLeaveBlock);
        a.End();

        a.Block(GateBlock(c));
        const A::Label reset = a.NewLabel(), go = a.NewLabel();
        a.Cmd(kCmdGetScenarioVar, {A::Lit(kBoutVar), A::Raw(0)});
        a.JumpIf(0, ScriptAsmCond::Lt, FirstBout(c), reset);
        a.JumpIf(0, ScriptAsmCond::Lt, FirstBout(c + 1), go);
        a.Bind(reset);
        a.Cmd(kCmdSetScenarioVar, {A::Lit(kBoutVar), A::Lit(FirstBout(c))});
        a.Bind(go);
        GateOff(a);
        a.Cmd(kCmdFieldStartEvent, {A::Lit(kBoutScene)});
        a.End();
    }
}

std::vector<uint8_t> VillageScript() {
    ScriptAsm a;
    // Block 0: the scene as the map is entered.
    a.Block(0);
    a.Cmd(kCmdUnitGfxLoad, {A::Lit(kChiefGfx), A::Lit(kUnitGfxNpc), A::Lit(5), A::Raw('0')});
    a.Cmd(kCmdUnitGfxLoad, {A::Lit(kGuardGfx), A::Lit(kUnitGfxNpc), A::Lit(6), A::Raw('0')});
    PlaceNpc(a, kChiefId, kChiefGfx, "村長", 0, kChiefX8, kChiefY8, 0);
    // A normal talk zone: the leader walks up to the chief and, facing him,
    // presses the decide key (or clicks on him).
    a.Cmd(kCmdNpcTalkZoneSet, {A::Lit(kChiefId), A::Lit(kChiefTalkBlock)});
    PlaceNpc(a, kGuardId, kGuardGfx, "衛兵", 1, kGuardX8, kGuardY8, 0);
    a.Cmd(kCmdTreasureSetItem, {A::Lit(kVillageChest), A::Lit(kVillageChestFlag), A::Lit(kVillageChestX8),
                                A::Lit(kVillageChestY8), A::Lit(0), A::Lit(kVillageChestItem)});
    // The guard's event happens once.
    const A::Label done = a.NewLabel();
    a.Cmd(kCmdGetScenarioVar, {A::Lit(kEventDoneVar), A::Raw(0)});
    a.JumpIf(0, ScriptAsmCond::Ne, 0, done);
    a.Cmd(kCmdTouchZoneSet, {A::Lit(kTouchZone), A::Lit(kTouchX0), A::Lit(kTouchY0), A::Lit(0), A::Lit(kTouchX1),
                             A::Lit(kTouchY1), A::Lit(64), A::Lit(kGuardEventBlock), A::Lit(1)});
    a.Bind(done);
    for (int c = 0; c < SampleArena::kCardCount; ++c) {
        // The gate's ask; its fight and leave zones are set by the ask.
        Zone(a, SampleArena::kAskZone + c, SampleArena::GateX0(c), SampleArena::GateY0(c), SampleArena::GateX1(c),
             SampleArena::GateY1(c), SampleArena::AskBlock(c));
        // The card's chests, stacked at the south end of the path south of the entry.
        for (int k = 0; k < SampleArena::kCards[c].chestCount; ++k) {
            const int chest = SampleArena::FirstChest(c) + k;
            a.Cmd(kCmdTreasureSetItem, {A::Lit(chest), A::Lit(SampleArena::kChestFlagBase + chest - SampleArena::kFirstChest),
                                        A::Lit(SampleArena::kChestX8), A::Lit(SampleArena::kChestY8), A::Lit(0),
                                        A::Lit(SampleArena::kCards[c].chestItems[k])});
        }
    }
    a.End();
    ArenaGates(a);

    // Block 1: the chief's talk and question. The yes/no answer stays with
    // the menu flows; the script goes on either way.
    a.Block(kChiefTalkBlock);
    a.Cmd(kCmdTalkWinOpen, {A::Lit(kChiefId), A::Lit(kChiefFace), A::Lit(0)});
    Say(a, "歡迎來到範例村莊！\n寶箱就在東邊的路旁。");
    a.Cmd(kCmdMesClearArea, {});
    a.Cmd(kCmdMesAppend, {Text("你們要去東邊的洞窟嗎？")});
    a.Cmd(kCmdTalkPrintPending, {});
    a.Cmd(kCmdResetMenuFlowStep, {});
    a.Cmd(kCmdYesNoFlowStep, {});
    a.Cmd(kCmdMesClearArea, {});
    Say(a, "那麼，路上小心。\n洞窟裡有魔物出沒。");
    a.Cmd(kCmdTalkWinClose, {});
    a.End();

    // Block 3: the touch zone's event: the guard walks over, speaks, opens
    // the world map; his scene goes on as an event scene.
    a.Block(kGuardEventBlock);
    a.Cmd(kCmdSetUnitMoveCell, {A::Lit(kGuardId), A::Lit(kGuardStopX8), A::Lit(kGuardStopY8), A::Lit(0),
                                A::Lit(kMoveWalkTo), A::Lit(kGuardSpeed)});
    a.Cmd(kCmdWaitUnitMove, {A::Lit(kGuardId)});
    a.Cmd(kCmdTalkWinOpen, {A::Lit(kGuardId), A::Lit(kGuardFace), A::Lit(1)});
    Say(a, "站住！東邊是洞窟。\n穿過洞窟就能到世界地圖。");
    a.Cmd(kCmdTalkWinClose, {});
    a.Cmd(kCmdWorldMapOpenLocations, {});
    a.Cmd(kCmdSetScenarioVar, {A::Lit(kEventDoneVar), A::Lit(1)});
    a.Cmd(kCmdTouchZoneOff, {A::Lit(kTouchZone)});
    a.Cmd(kCmdFieldStartEvent, {A::Lit(kGuardScene)});
    a.End();
    return a.Ok() ? a.Build() : std::vector<uint8_t>{};
}

// "SCR/evt001.scr": the guard's scene on the village map. Only event scenes
// draw ray bursts: one converges on the guard, then a spawner fires bursts
// at his post while he walks back to it, and a type-3 start on the
// spawner's emitter stops it. The scene loads what it shows after the map
// step (which frees every sprite file and clears the bursts), so it waits a
// frame first; it ends by entering the map with the leader where it began.
std::vector<uint8_t> GuardScene() {
    ScriptAsm a;
    a.Block(0);
    a.WaitFrames(0);
    a.Cmd(kCmdFieldTintSet, {A::Lit(kNeutralTint)});
    a.Cmd(kCmdUnitGfxLoad, {A::Lit(kChiefGfx), A::Lit(kUnitGfxNpc), A::Lit(5), A::Raw('0')});
    a.Cmd(kCmdUnitGfxLoad, {A::Lit(kGuardGfx), A::Lit(kUnitGfxNpc), A::Lit(6), A::Raw('0')});
    a.Cmd(kCmdUnitGfxLoad, {A::Lit(kLeaderGfx), A::Lit(kUnitGfxNpc), A::Lit(0), A::Raw('0')});
    a.Cmd(kCmdUnitGfxLoad, {A::Lit(kMemberGfx), A::Lit(kUnitGfxNpc), A::Lit(2), A::Raw('0')});
    PlaceNpc(a, kChiefId, kChiefGfx, "村長", 0, kChiefX8, kChiefY8, 0);
    PlaceNpc(a, kGuardId, kGuardGfx, "衛兵", 1, kGuardStopX8, kGuardStopY8, 0);
    PlaceNpc(a, kLeaderFigureId, kLeaderGfx, "隊長", 0, kSceneLeaderX8, kSceneLeaderY8, kSceneLeaderDir);
    PlaceNpc(a, kMemberFigureId, kMemberGfx, "隊員", 0, kSceneLeaderX8 - kMemberBehindX8, kSceneLeaderY8,
             kSceneLeaderDir);
    a.Cmd(kCmdSetLeaderPos, {A::Lit(kSceneLeaderX8), A::Lit(kSceneLeaderY8), A::Lit(0), A::Lit(kSceneLeaderDir)});
    RayBurst(a, kRayArrival, kRayConverge, kGuardStopX8, kGuardStopY8, 160, {255, 240, 160, 255, 96, 32});
    a.WaitFrames(kBurstHold);
    RayBurst(a, kRaySpawner, kRaySpawnBursts, kGuardX8, kGuardY8, 120, {96, 160, 255, 200, 255, 255});
    a.Cmd(kCmdSetUnitMoveCell, {A::Lit(kGuardId), A::Lit(kGuardX8), A::Lit(kGuardY8), A::Lit(0),
                                A::Lit(kMoveWalkTo), A::Lit(kGuardSpeed)});
    a.Cmd(kCmdWaitUnitMove, {A::Lit(kGuardId)});
    RayBurst(a, kRaySpawner, kRayStop, kGuardX8, kGuardY8, 0, {0, 0, 0, 0, 0, 0});
    a.Cmd(kCmdSetCurrentMapPos, {A::Lit(kVillageMap), A::Lit(kSceneLeaderX8), A::Lit(kSceneLeaderY8), A::Lit(0),
                                 A::Lit(kSceneLeaderDir)});
    a.End();
    return a.Ok() ? a.Build() : std::vector<uint8_t>{};
}

// The party at the village's entry, the map entered as the player. A
// request of a scene's first slice is not acted on, so the scene waits a
// frame first.
std::vector<uint8_t> EnterVillageEvent() {
    ScriptAsm a;
    a.Block(0);
    a.WaitFrames(0);
    a.Cmd(kCmdSetCurrentMapPos, {A::Lit(kVillageMap), A::Lit(kVillageEntryX / 8), A::Lit(kVillageEntryY / 8), A::Lit(0),
                                 A::Lit(kVillageEntryDir)});
    a.End();
    return a.Ok() ? a.Build() : std::vector<uint8_t>{};
}

// "SCR/evt000.scr": the new game's first event. The village is the scene's
// map; the opening's pictures are loaded once the map step (which frees
// every sprite file) is behind; then the narration: the opening's music
// starts, a page of two lines is read while the village darkens step by
// step and the maker logo rises over it, and the end of the page hands over
// to the in-game opening, which ends in event 101 (or 201 when skipped).
std::vector<uint8_t> NewGameEvent() {
    ScriptAsm a;
    a.Block(0);
    a.WaitFrames(0);
    a.Cmd(kCmdChangeMap, {A::Lit(kVillageMap)});
    a.WaitFrames(0);
    a.Cmd(kCmdPreloadVisualImages, {});
    a.Cmd(kCmdMapCenterCamera, {A::Lit(kVillageEntryX / 8), A::Lit(kVillageEntryY / 8 - kNarrationCameraRise8)});
    a.Cmd(kCmdFieldTintSet, {A::Lit(kNeutralTint)});
    a.Cmd(kCmdSceneNarrationOpening, {});
    a.WaitFrames(0);
    a.Cmd(kCmdNarrationStart, {A::Lit(kOpeningNarrationPage)});
    for (int tint = kNeutralTint - kNarrationDarkenStep; tint >= 0; tint -= kNarrationDarkenStep) {
        a.WaitFrames(kNarrationDarkenFrames);
        a.Cmd(kCmdFieldTintSet, {A::Lit(tint)});
    }
    a.Cmd(kCmdWaitNarration, {});
    a.End();
    return a.Ok() ? a.Build() : std::vector<uint8_t>{};
}

// A dungeon's script where the story stands at chapter 3, step 1 (its
// encounter table brings the rats and the fluff balls), with a chest of money.
std::vector<uint8_t> ChapterAndChestScript(int chest, int flag, int x8, int y8, int32_t money) {
    ScriptAsm a;
    a.Block(0);
    a.Cmd(kCmdSetScenarioVar, {A::Lit(kChapterVar), A::Lit(kCaveChapter)});
    a.Cmd(kCmdSetScenarioVar, {A::Lit(kChapterStepVar), A::Lit(kCaveChapterStep)});
    a.Cmd(kCmdTreasureSetMoney, {A::Lit(chest), A::Lit(flag), A::Lit(x8), A::Lit(y8), A::Lit(0), A::Lit(money)});
    a.End();
    return a.Ok() ? a.Build() : std::vector<uint8_t>{};
}

// "SCR/sample1.scr": the cave's.
std::vector<uint8_t> CaveScript() {
    return ChapterAndChestScript(kCaveChest, kCaveChestFlag, kCaveChestX8, kCaveChestY8, kCaveChestMoney);
}

// "SCR/sample3.scr": the treasure room's, north of place 20's clearing.
std::vector<uint8_t> RoomScript() {
    return ChapterAndChestScript(kRoomChest, kRoomChestFlag, kRoomChestX8, kRoomChestY8, kRoomChestMoney);
}


// A zone's block: the zone off until the map is entered again (so that the
// party can walk on), then the menu it opens.
void ZoneMenu(ScriptAsm& a, int zone, int block, int menuCommand) {
    a.Block(block);
    a.Cmd(kCmdTouchZoneOff, {A::Lit(zone)});
    a.Cmd(menuCommand, {});
    a.End();
}

// "SCR/sample2.scr": the clearing of place 9. Walking into the north part
// of the clearing asks "要存檔嗎？" (the save prompt); its west part opens the
// shop ("買" / "賣"), its east part the item shop; each zone goes off until
// the map is entered again. A shop that had nothing to deal in ends quietly.
std::vector<uint8_t> SavePlaceScript() {
    ScriptAsm a;
    a.Block(0);
    Zone(a, kSaveZone, kSaveZoneX0, kSaveZoneY0, kSaveZoneX1, kSaveZoneY1, kSaveZoneBlock);
    Zone(a, kShopZone, kShopZoneX0, kShopZoneY0, kShopZoneX1, kShopZoneY1, kShopBlock);
    Zone(a, kItemShopZone, kItemShopZoneX0, kShopZoneY0, kItemShopZoneX1, kShopZoneY1, kItemShopBlock);
    a.End();
    ZoneMenu(a, kSaveZone, kSaveZoneBlock, kCmdMenuSavePrompt);
    ZoneMenu(a, kShopZone, kShopBlock, kCmdMenuShop);
    ZoneMenu(a, kItemShopZone, kItemShopBlock, kCmdMenuItemShop);
    for (int b = 0; b < kShopResultBlocks; ++b) {
        a.Block(kShopResultFirstBlock + b);
        a.End();
    }
    return a.Ok() ? a.Build() : std::vector<uint8_t>{};
}

// "SCR/evt002.scr": the arena's bout. The bout the story variable points at
// (its card's gate set it) sets the party's roster, fills its gauges, counts
// itself and starts its scripted battle, which returns to the village. A
// request of a scene's first slice is not acted on, so it waits a frame first.
std::vector<uint8_t> ArenaBoutScene() {
    using namespace SampleArena;
    ScriptAsm a;
    a.Block(0);
    a.WaitFrames(0);
    a.Cmd(kCmdGetScenarioVar, {A::Lit(kBoutVar), A::Raw(0)});
    for (int k = 0; k < kBoutCount; ++k) {
        const Bout& b = BoutAt(k);
        const A::Label next = a.NewLabel();
        if (k + 1 < kBoutCount) a.JumpIf(0, ScriptAsmCond::Ne, k, next);
        a.Cmd(kCmdSetPartyRoster, {A::Lit(b.roster[0]), A::Lit(b.roster[1]), A::Lit(b.roster[2]), A::Lit(b.roster[3])});
        a.Cmd(kCmdRestoreParty, {A::Lit(2), A::Lit(2), A::Lit(2)});  // every gauge full at once
        a.Cmd(kCmdSetScenarioVar, {A::Lit(kBoutVar), A::Lit(k + 1)});
        // A cave bout has no battle of its own: the party walks to the cave.
        if (b.battle != kCaveBout) a.Cmd(kCmdScriptedBattle, {A::Lit(b.battle)});
        a.End();
        a.Bind(next);
    }
    return a.Ok() ? a.Build() : std::vector<uint8_t>{};
}

// "SCR\worldmap.scr": for every hop the world map can start (row c to the
// next row n of the hop table), its travel block moves the party figure
// (animation instance 0) from c's marker to n's in steps of about four
// pixels, one step a frame.
std::vector<uint8_t> WorldMapScript() {
    std::map<int, std::pair<int, int>> blocks;  // block -> (from row, to row); the first pair wins
    for (int c = 0; c < kWorldMapRowCount; ++c)
        for (int d = 0; d < kWorldMapRowCount; ++d) {
            const int next = WorldMapHopEntry(c, d).next;
            const WorldMapHop& hop = WorldMapHopEntry(c, next);
            if (hop.block == kWorldMapNoJourney || hop.block < 0 || hop.block > 255) continue;
            blocks.emplace(hop.block, std::make_pair(c, next));
        }
    ScriptAsm a;
    for (const auto& [block, rows] : blocks) {
        const WorldMapMarker& from = WorldMapMarkerTable[rows.first];
        const WorldMapMarker& to = WorldMapMarkerTable[rows.second];
        const int dx = to.x - from.x, dy = to.y - from.y;
        const int steps = std::clamp(std::max(std::abs(dx), std::abs(dy)) / 4, 2, 60);
        a.Block(block);
        for (int i = 1; i <= steps; ++i) {
            a.Cmd(kCmdAnimeMoveTo, {A::Lit(0), A::Lit(from.x + dx * i / steps), A::Lit(from.y + dy * i / steps)});
            a.WaitFrames(0);  // the next step in the next frame
        }
        a.Cmd(kCmdAnimeSetSequence, {A::Lit(0), A::Lit(to.seq)});
        a.End();
    }
    return a.Ok() ? a.Build() : std::vector<uint8_t>{};
}

}  // namespace

std::vector<SampleFile> SampleScriptFiles(std::string* error) {
    struct Named {
        const char* path;
        std::vector<uint8_t> (*build)();
    };
    std::vector<SampleFile> out;
    for (const Named& n : {Named{"SCR/sample0.scr", VillageScript}, Named{"SCR/evt000.scr", NewGameEvent},
                           Named{"SCR/evt101.scr", EnterVillageEvent}, Named{"SCR/evt201.scr", EnterVillageEvent},
                           Named{"SCR/evt001.scr", GuardScene}, Named{"SCR/evt002.scr", ArenaBoutScene},
                           Named{"SCR/sample1.scr", CaveScript}, Named{"SCR/sample2.scr", SavePlaceScript},
                           Named{"SCR/sample3.scr", RoomScript},
                           Named{"SCR/worldmap.scr", WorldMapScript}}) {
        std::vector<uint8_t> bytes = n.build();
        if (bytes.empty()) {
            if (error) *error = std::string("the script assembler refused ") + n.path;
            return {};
        }
        out.push_back({n.path, std::move(bytes)});
    }
    return out;
}
