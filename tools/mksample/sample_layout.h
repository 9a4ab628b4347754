// Where things are on the sample maps: shared by the map, script and table
// writers of mksample and by the end-to-end test that walks the road.
//
// The road: the new game starts on the village (map 0) south of the chief;
// the chief's talk asks a yes/no question; the chest stands just south of
// the road, east of the start; a strip of glowing tiles east of it is a
// touch zone whose event brings the guard over (a movement program and
// WaitUnitMove), opens the world map and plays his ray bursts in an event
// scene while he walks back; the village's east end leads into
// the cave (map 1, a dungeon with encounters), whose east end leads out to
// the world map at place 20.
// Every place of the world map enters a clearing (on a small map of its own,
// or walled off on the village's or the cave's map) whose arrows lead back
// to the world map.
#pragma once

#include <cstdint>

namespace SampleLayout {

constexpr int kVillageMap = 0;
constexpr int kCaveMap = 1;

// Sizes in 16-pixel cells of the drawn village and cave, in the top-left
// corner of their maps. The maps reach further, walled off, so that they
// also hold the clearings where the world map's places enter them (map 0 at
// (3712, 3648), map 1 at (1024, 1280)).
constexpr int kVillageW = 60, kVillageH = 45;
constexpr int kCaveW = 64, kCaveH = 40;
constexpr int kVillageMapW = 253, kVillageMapH = 247;
constexpr int kCaveMapW = 85, kCaveMapH = 99;
// The village's way east into the cave and the cave's way east out to the
// world map: exit rectangles over the drawn map's east part, from where its
// east edge would lie if the map ended with the drawing (its largest camera
// x + 316).
constexpr int kVillageEastExitX = kVillageW * 16 - 640 + 316 + 1;
constexpr int kCaveEastExitX = kCaveW * 16 - 640 + 316 + 1;

// The new game's entry on the village, in pixels (the table keeps x/8, y/8).
constexpr int kVillageEntryX = 352, kVillageEntryY = 416, kVillageEntryDir = 4;
// Where the cave is entered from the village (pixels), and the village from
// the cave.
constexpr int kCaveEntryX = 330, kCaveEntryY = 336, kCaveEntryDir = 6;
constexpr int kVillageBackX = 620, kVillageBackY = 416, kVillageBackDir = 2;
constexpr int kCaveTableEntryX8 = 42, kCaveTableEntryY8 = 42;

// Unit ids and 8-pixel cells of the two NPCs.
constexpr int kChiefId = 1, kChiefX8 = 44, kChiefY8 = 42;
constexpr int kGuardId = 2, kGuardX8 = 74, kGuardY8 = 34;
constexpr int kGuardStopX8 = 74, kGuardStopY8 = 44;
constexpr int kChiefFace = 5, kGuardFace = 6;

// Script blocks of the village script.
constexpr int kChiefTalkBlock = 1;
constexpr int kGuardEventBlock = 3;

// The chest on the village (chest 0, flag 0) in 8-pixel units, and its item.
constexpr int kVillageChest = 0, kVillageChestFlag = 0;
constexpr int kVillageChestX8 = 60, kVillageChestY8 = 58;
// A stone of toughness (守護石): the camp menu's part of the road uses it on a
// member, who stands at full health.
constexpr int kVillageChestItem = 33;
// A chest of money in the cave, north of the road (chest 1, flag 1).
constexpr int kCaveChest = 1, kCaveChestFlag = 1;
// Where the story stands in the cave (its script sets it on entering): the
// chapter and step whose encounter table it meets (story variables 0 and 1).
constexpr int kChapterVar = 0, kChapterStepVar = 1;
constexpr int kCaveChapter = 3, kCaveChapterStep = 1;
constexpr int kCaveChestX8 = 86, kCaveChestY8 = 36;
constexpr int32_t kCaveChestMoney = 250;

// The touch zone of the guard's event (zone 0), in 8-pixel cells: the
// glowing strip across the road.
constexpr int kTouchZone = 0;
constexpr int kTouchX0 = 72, kTouchY0 = 40, kTouchX1 = 75, kTouchY1 = 61;
// Set to 1 by the event, so that it happens once.
constexpr int kEventDoneVar = 10;
// After his page the guard's event goes on as an event scene ("SCR/evt001.scr")
// on the same map: ray bursts around him while he walks back to his post. The
// scene shows the party where it touched the strip and hands the field back
// with the leader there (8-pixel cells, facing east).
constexpr int kGuardScene = 1;
constexpr int kSceneLeaderX8 = 72, kSceneLeaderY8 = 54, kSceneLeaderDir = 6;

// The world-map place the cave's exit leads to (row 20, place 20).
constexpr int kWorldMapArrivalRow = 20;

// The clearing of the world map's place 9 (map 32, entered at (2272, 4832),
// the map's entry point) has a script of its own ("SCR/sample2.scr"): a
// touch zone across the clearing's north part opens the save prompt (once
// per entry of the map). The zone in 8-pixel cells.
constexpr int kSavePlaceRow = 9, kSavePlaceMap = 32;
constexpr int kSaveZone = 0;
constexpr int kSaveZoneX0 = 272, kSaveZoneY0 = 594, kSaveZoneX1 = 297, kSaveZoneY1 = 599;
constexpr int kSaveZoneBlock = 1;

// The same clearing's west and east parts hold the sample shop and item
// shop: touch zones (1 and 2, 8-pixel cells) whose blocks open them (once
// per entry of the map, as the save prompt).
constexpr int kShopZone = 1, kItemShopZone = 2;
constexpr int kShopZoneX0 = 272, kShopZoneX1 = 277, kItemShopZoneX0 = 292, kItemShopZoneX1 = 297;
constexpr int kShopZoneY0 = 600, kShopZoneY1 = 607;
constexpr int kShopBlock = 2, kItemShopBlock = 3;

// The clearing of the world map's place 20 (map 13) is a small dungeon:
// walking there meets the encounters of where the story stands, with the
// cave's battle background.
constexpr int kDungeonPlace = 20;
constexpr int kDungeonPlaceMap = 13;
// The clearing's top two rows are a path north into a small treasure room
// (map 2, a dungeon of automap area 24): the party enters it facing its
// chest of money (chest 2, flag 2, two cells north of where it stands) and
// leaves it by a pad of arrows two cells west (the other member stands
// behind), which leads to place 9's clearing at its entry point. The room is
// one hall of floor within a single marking of the automap around the entry
// point (48 x 40 cells, rows 0-39 and columns 0-47 seen from cell (24, 20)):
// once its map is owned, one walking frame there explores it whole, and its
// mask has exactly the area's cells to explore.
constexpr int kRoomMap = 2, kRoomArea = 24;
constexpr int kRoomMapW = 48, kRoomMapH = 40;
constexpr int kRoomEntryX = 384, kRoomEntryY = 320, kRoomEntryDir = 4;
constexpr int kRoomChest = 2, kRoomChestFlag = 2;
constexpr int kRoomChestX8 = kRoomEntryX / 8, kRoomChestY8 = kRoomEntryY / 8 - 4;
constexpr int32_t kRoomChestMoney = 2000;
// Music numbers (track n + 1 in CD/).
constexpr int kVillageMusic = 6, kCaveMusic = 8;

}  // namespace SampleLayout
