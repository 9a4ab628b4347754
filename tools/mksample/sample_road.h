// The sample road: the input timeline that plays the sample data set from
// the title (its press screen and menu: a new game) through the narration
// and the in-game opening that lead into the village, then the village, the
// cave with its battle (each member commanded in the command menu, one by
// keys, one by the pointer) and a second one (last round's commands taken
// back with their marks, a target outlined, the automatic battle) and the
// world map into a place and back, then
// into the place again to save at its save prompt and load that save from
// the ring menu, the camp menu, the shop, place 20's clearing, a small
// dungeon, where a monster is met and the party walks off out of the
// battle, and last the item shop in place 9's clearing. One source serves the end-to-end test, which plays it and checks
// the game at the frames named here, and the "road.txt" the sample data set
// ships for whoever replays it (README, "Replaying an input timeline").
#pragma once

#include <cstdint>
#include <string>

namespace SampleRoad {

// Virtual keys of the timeline.
constexpr int kEnter = 13, kEsc = 27, kPad2 = 98, kPad4 = 100, kPad6 = 102, kPad8 = 104;
constexpr int kF3 = 114;  // F1 with the keys of the second battle below
// The '2' key (a formation cell's shortcut).
constexpr int kKey2 = 50;

// The title: it loads and fades in (frames 2-17), the press screen shows
// from frame 18; Enter there dims it into the menu (frames 24-47), shown
// from frame 48; Enter on its first row chooses a new game, the title fades
// out (frames 54-61) and the field's event 0 begins.
constexpr int kTitlePress = 22;
constexpr int kTitleNewGame = 52;
// Where the pointer rests meanwhile: over none of the menu's rows, which
// would otherwise take the cursor.
constexpr int kMenuRestX = 632, kMenuRestY = 4;
// The frames the title's screens add to the road.
constexpr int kTitleScreenFrames = 52;
// Event 0 shows the village under a narration while the maker logo rises
// over it (frames 66-229); its end starts the in-game opening (frames
// 230-3876), whose end enters the village with event 101. The opening adds
// this many frames: every later frame of the road moves by it.
constexpr int kOpeningFrames = 3815;
// A frame of the field comes this much later than when a new game started
// at once at frame 10.
constexpr int kTitleFrames = kTitleScreenFrames + kOpeningFrames;
// The seed of the road's random generator, and the state it has reached when
// a new game comes to event 0 (the start-up's party drew from it). The
// opening's sparkles draw from the same generator; the road gives it that
// state again at frame kTitleFrames, while the opening's last cut fades out,
// so that from the village on the road draws what it drew without the
// opening.
constexpr uint32_t kRoadSeed = 20261214;
constexpr uint32_t kVillageSeed = 3012822679u;
// The clock the road sets in the cave, as it enters (kInCave), before the
// first step: the encounter's formation and the battle's turns seed from
// the clock, which would otherwise depend on how long everything before the
// cave took. This time (forward of where any road before the cave reaches,
// by minutes) makes the encounter a lone mountain rat that the first blow
// fells and that drops the item of its second pair.
constexpr uint32_t kCaveClock = 513000;
// The seed and the clock the road sets back on the cave's road after the
// first battle (kAfterRound + 620), before the walk to the second: the
// battle's rounds reseeded the generator from the clock, so the walk's
// encounter rolls would otherwise depend on how the first battle went. The
// seed brings the second monster on the fifth way south, at its second
// step; the clock makes that encounter a lone mountain rat again, which
// attacks in both of its rounds, drops nothing and falls to the first blow
// of the automatic round.
constexpr uint32_t kCaveRoadSeed = 201;
constexpr uint32_t kCaveRoadClock = 605000;
// The frames the battle's command menu adds to the road: from the round on,
// a frame comes this much later than when the command input entered every
// member's attack at once.
constexpr int kCommandMenuFrames = 34;
// The frames the cave battle's round adds (the members' attack lists, from
// the command input to the result window), and where the road stands after it.
constexpr int kRoundFrames = 60;
constexpr int kAfterRound = kTitleFrames + kCommandMenuFrames + kRoundFrames;
// The frames the cave's second battle adds (walked into on the cave's road
// after the first: a round of guards, last round's commands taken back with
// their marks, the automatic battle), and where the road stands after it.
// The rat's own blows (it walks up to a guarding member and strikes) make its
// round of guards this much longer than a round where it only stood.
constexpr int kGuardRoundFrames = 36;
constexpr int kCaveBattleFrames = 402 + kGuardRoundFrames;
constexpr int kAfterCaveBattle = kAfterRound + kCaveBattleFrames;
// The quiet walking frame after the load where the camp menu's walk starts.
constexpr int kCampWalk = kAfterCaveBattle + 1060;


// The frames at which the road is looked at ("frame N": right after the Nth
// present); a shot and a state dump are written at each.
enum Checkpoint : int {
    kTitle = 20,         // the press screen
    kTitleMenu = 50,     // the title menu over the dimmed title, the new game's row lit
    kNarration = kTitleScreenFrames + 110,      // the narration's page over the darkening village, the logo rising
    kOpeningCut2 = kTitleScreenFrames + 560,    // the in-game opening: cut 2's three layers, held
    kOpeningCut7 = kTitleScreenFrames + 1783,   // cut 7's first cross-fade, half-way
    kOpeningCut15 = kTitleScreenFrames + 3750,  // cut 15, the closing picture with its three sparkles
    kField = kTitleFrames + 30,         // the village, faded in, before the first step
    kChiefTalks = kTitleFrames + 90,    // the chief's first page, the leader blocked in front of him
    kQuestion = kTitleFrames + 121,     // the question with the yes/no pop-up open on 是
    kAnswered = kTitleFrames + 140,     // after the yes/no question, answered 否: the last page
    kTalkOver = kTitleFrames + 165,
    kBeforeChest = kTitleFrames + 194,  // beside the closed chest, just south of the road
    kTreasure = kTitleFrames + 222,     // the treasure window over the darkened village
    kChestOpened = kTitleFrames + 245,  // back to walking with the item
    kRingOpen = kTitleFrames + 258,     // the ring menu slid open over the darkened village
    kRingClosed = kTitleFrames + 272,   // closed with Esc, walking again
    kGuardWalks = kTitleFrames + 298,   // the touch zone's event: the guard on his way
    kGuardTalks = kTitleFrames + 330,
    kGuardBursts = kTitleFrames + 360,  // his event scene: ray bursts around him as he walks back
    kEventOver = kTitleFrames + 375,    // the guard back at his post, the world map opened
    kInCave = kTitleFrames + 420,       // through the village's east end
    kBattleIntro = kTitleFrames + 502,  // walking in the cave: an encounter, the party drops in
    kBattleBanner = kTitleFrames + 532, // the enemy named in its window, the banner
    // The command menu (its frames count from the ring's opening at 544).
    kCommandRing = kTitleFrames + 547,    // the main ring open at the right, the pointer on 個別戰鬥
    kMemberChoice = kTitleFrames + 555,   // 個別戰鬥 chosen, keypad 6: the first member outlined
    kMemberRing = kTitleFrames + 561,     // Enter: the first member's ring open over it, its 攻擊 pointed at
    kSecondRing = kTitleFrames + 571,     // its 攻擊 entered; the second member clicked: its ring
    kReadyShown = kTitleFrames + 576,     // its 攻擊 clicked: both commands entered, the ready button
    kBattleCommand = kTitleFrames + 578,  // the ready button clicked: the input done, the ring closing
    kBattleStrike = kTitleFrames + kCommandMenuFrames + 565,  // the first member's blow: its spark and damage number
    kBattleResult = kAfterRound + 566,   // the rat fallen and faded in the round: the result window
    kBackInCave = kAfterRound + 600,     // Enter closed it; the cave again where the encounter began
    // The second battle, met walking up and down the cave's road.
    kGuardsEntered = kAfterRound + 855,  // 個別戰鬥: both members' 防禦 entered by keys
    kNextRoundInput = kAfterRound + kGuardRoundFrames + 870, // the round of guards played: the main ring, no command entered
    kCommandsTaken = kAfterRound + kGuardRoundFrames + 876,  // the next round's 個別戰鬥: both 防禦 taken back, marked
    kTargetOutlined = kAfterRound + kGuardRoundFrames + 899, // the first member's 攻擊, the pointer on it: it and the rat outlined
    kAutoRound = kAfterRound + kGuardRoundFrames + 924,      // Esc and 自動: every member attacks, the round plays
    kAutoResult = kAfterRound + kGuardRoundFrames + 990,     // the rat fallen in the automatic round: the result window
    kBackOnCaveRoad = kAfterRound + kGuardRoundFrames + 1033, // closed; back on the cave's road where it was left
    kWorldMap = kAfterCaveBattle + 712,     // out of the cave's east end
    kTravelling = kAfterCaveBattle + 730,
    kArrived = kAfterCaveBattle + 760,
    kInPlace = kAfterCaveBattle + 800,      // Enter at the place: its clearing
    kBackOnWorldMap = kAfterCaveBattle + 860,  // down its arrows, back on the world map
    kSavePrompt = kAfterCaveBattle + 930,   // into the place again, north into its zone: "要存檔嗎？"
    kSaved = kAfterCaveBattle + 970,        // saved into slot 0 (the list's first row), walking again
    kLoadRing = kAfterCaveBattle + 990,     // the ring menu opened over the clearing
    kLoaded = kAfterCaveBattle + 1050,      // slot 0 loaded: the clearing again, at the map's entry point
    // The camp menu from the ring, from a quiet walking frame after the load.
    kCampStatus = kCampWalk + 60,      // the status screen of member 0
    kCampSpellView = kCampWalk + 84,   // its spell view
    kCampSpellRow = kCampWalk + 94,    // the view's second row and its description
    kCampChoice = kCampWalk + 136,     // back to the member choice
    kCampFormation = kCampWalk + 188,  // the formation screen
    kCampPlaced = kCampWalk + 202,     // a member placed in the empty cell 0
    kCampSpellList = kCampWalk + 262,  // the camp spell list of member 0
    kCampRing = kCampWalk + 320,       // the main menu closed: the ring again at the centre
    kCampClosed = kCampWalk + 340,     // the ring closed: walking again
    // The camp menu once more: an item used, a point moved.
    kCampItemList = kCampWalk + 420,   // the camp item list, its first row
    kCampItemTarget = kCampWalk + 448, // the stone chosen: the stat panels, member 0 under the cursor
    kCampItemEffect = kCampWalk + 480, // its effect: member 0 tinted
    kCampItemsAgain = kCampWalk + 600, // the stone used up: the item list again
    kCampItemsBack = kCampWalk + 610,  // Esc here: back to the main menu
    kCampElementChoice = kCampWalk + 660,  // Enter here on 元素: the member choice
    kCampElements = kCampElementChoice + 28,     // the element screen of member 0
    kCampElementMoved = kCampElementChoice + 50, // a point moved from fire to ice
    kCampClosedAgain = kCampElementChoice + 120, // the ring closed: walking again
    // The sample shop in the clearing's west part, then the maps screen,
    // from the quiet walking frames where the shop's walk and the camp
    // menu's opening start.
    kShopWalk = kCampElementChoice + 140,
    kMapsWalk = kShopWalk + 260,
    kShopPopup = kShopWalk + 30,       // walked into the shop's zone: its pop-up
    kShopBuyList = kShopWalk + 56,     // 買: the buy list, its first row (the herb)
    kShopQuantity = kShopWalk + 90,    // the herb decided, +1 pressed: two in the quantity window
    kShopBought = kShopWalk + 110,     // confirmed: two herbs bought, the buy list again
    kShopSellList = kShopWalk + 160,   // back to the pop-up, 賣: the sell list
    kShopSold = kShopWalk + 196,       // one herb sold at half its price, the sell list again
    kShopLeft = kShopWalk + 250,       // the pop-up left: walking again
    kMapsScreen = kMapsWalk + 90,      // the camp menu's 地圖: no map yet, 0.00 %
    kMapsClosed = kMapsWalk + 150,     // back out of the menus: walking again
    // Place 20's clearing, a small dungeon, and a battle there left by 逃跑.
    kDungeonRoad = kMapsWalk + 160,  // walking again: the way to place 20's dungeon starts
    kInDungeon = kDungeonRoad + 140,  // walking in the clearing
    kDungeonBattle = kDungeonRoad + 295,  // a monster met: the command menu's main ring
    kEscapeRing = kDungeonRoad + 313,     // its 逃跑: the escape ring
    kWalkingOff = kDungeonRoad + 345,     // the walk-off chosen and granted: the members on their way out
    kOutOfBattle = kDungeonRoad + 420,    // the clearing again, where the monster was met
    // Back to place 9's clearing, east into its item shop: its stock
    // (beyond the money) and the map sale, which ends the visit with no
    // complete map.
    kItemShopRoad = kDungeonRoad + 440,   // walking again: the way back to place 9 starts
    kItemShopPopup = kItemShopRoad + 170,  // walked east into the item shop's zone: its pop-up
    kItemShopStock = kItemShopRoad + 205,  // 購買道具: the stock list, every row beyond the money
    kItemShopMapRow = kItemShopRoad + 245, // back to the pop-up, down to 賣地圖
    kItemShopLeft = kItemShopRoad + 280,   // 賣地圖 with no complete map: the visit ends, walking again
    kEndFrame = kItemShopRoad + 300,
};
constexpr int kCheckpoints[] = {kTitle,        kTitleMenu,     kNarration,    kOpeningCut2, kOpeningCut7,
                                kOpeningCut15, kField,         kChiefTalks,   kQuestion,
                                kAnswered,     kTalkOver,      kBeforeChest,  kTreasure,    kChestOpened,
                                kRingOpen,     kRingClosed,    kGuardWalks,   kGuardTalks,  kGuardBursts,
                                kEventOver,    kInCave,        kBattleIntro,  kBattleBanner, kCommandRing,
                                kMemberChoice, kMemberRing,    kSecondRing,   kReadyShown,  kBattleCommand,
                                kBattleStrike, kBattleResult,  kBackInCave,    kGuardsEntered, kNextRoundInput, kCommandsTaken,
                                kTargetOutlined, kAutoRound,   kAutoResult,   kBackOnCaveRoad, kWorldMap,     kTravelling,  kArrived,
                                kInPlace,      kBackOnWorldMap, kSavePrompt,  kSaved,       kLoadRing,
                                kLoaded,       kCampStatus,    kCampSpellView, kCampSpellRow, kCampChoice,
                                kCampFormation, kCampPlaced,   kCampSpellList, kCampRing,    kCampClosed,
                                kCampItemList, kCampItemTarget, kCampItemEffect, kCampItemsAgain, kCampElements,
                                kCampElementMoved, kCampClosedAgain, kShopPopup, kShopBuyList, kShopQuantity,
                                kShopBought, kShopSellList, kShopSold, kShopLeft, kMapsScreen, kMapsClosed,
                                kInDungeon, kDungeonBattle, kEscapeRing,   kWalkingOff,  kOutOfBattle,
                                kItemShopPopup, kItemShopStock, kItemShopMapRow, kItemShopLeft};

// Where the road right-clicks to open the ring menu, and where the ring's
// save/load icon (its second) then stands.
constexpr int kRingX = 400, kRingY = 300;
constexpr int kLoadIconX = kRingX - 32;
// Where the pointer rests while the slot list is open: over no row, so that
// the keys alone choose the slot.
constexpr int kOffListX = 632, kOffListY = 20;

// The place the road travels to and enters (the world map's place 9).
constexpr int kRoadPlace = 9;

// The battle's command menu, where the road clicks: the second member (party
// slot 1, at formation position 2, (536, 284)) 32 pixels above its place,
// the 攻擊 icon of its ring (centred 80 above it: the first of five icons
// 32 wide from x - 80) and the ready button at (512, 128).
constexpr int kSecondMemberX = 536, kSecondMemberY = 284 - 32;
constexpr int kSecondAttackX = 536 - 80 + 16, kSecondAttackY = 284 - 80 - 1;
constexpr int kReadyX = 512 + 24, kReadyY = 128 + 16;
// The second cave battle's keys: F1 (個別戰鬥, or a member's 攻擊), F5 (a
// member's 防禦, or 自動), the members' keys 2 and 3 (formation positions 1
// and 2) and A (ready); the pointer over the first member (formation
// position 1, (456, 324)) and at rest in the corner, over nothing.
constexpr int kF1 = 112, kF5 = 116, kKey3 = 51, kKeyA = 65;
constexpr int kFirstMemberX = 456, kFirstMemberY = 324 - 32;
constexpr int kCornerX = 632, kCornerY = 470;

}  // namespace SampleRoad

class TimelineWriter;

// The timeline text (tools/timeline_writer.h).
std::string SampleRoadTimeline();
// Adds the title's part of the road to a timeline: the pointer put to rest,
// Enter on the press screen and Enter on the menu's first row, a new game
// (SampleRoad::kTitlePress, kTitleNewGame).
void SampleRoadNewGame(TimelineWriter& t);
