// The sample road: the input timeline that plays the sample data set from
// the title through the village, the cave with its battle (each member
// commanded in the command menu, one by keys, one by the pointer) and the
// world map
// into a place and back, then into the place again to save at its save
// prompt and load that save from the ring menu. One source serves the end-to-end test, which plays it and checks
// the game at the frames named here, and the "road.txt" the sample data set
// ships for whoever replays it (README, "Replaying an input timeline").
#pragma once

#include <string>

namespace SampleRoad {

// Virtual keys of the timeline.
constexpr int kEnter = 13, kEsc = 27, kPad2 = 98, kPad4 = 100, kPad6 = 102, kPad8 = 104;

// The frames the battle's command menu adds to the road: from the round on,
// a frame comes this much later than when the command input entered every
// member's attack at once.
constexpr int kCommandMenuFrames = 34;

// The frames at which the road is looked at ("frame N": right after the Nth
// present); a shot and a state dump are written at each.
enum Checkpoint : int {
    kTitle = 5,
    kField = 30,         // the village, faded in, before the first step
    kChiefTalks = 90,    // the chief's first page, the leader blocked in front of him
    kQuestion = 121,     // the question with the yes/no pop-up open on 是
    kAnswered = 140,     // after the yes/no question, answered 否: the last page
    kTalkOver = 165,
    kBeforeChest = 194,  // beside the closed chest, just south of the road
    kTreasure = 222,     // the treasure window over the darkened village
    kChestOpened = 245,  // back to walking with the item
    kRingOpen = 258,     // the ring menu slid open over the darkened village
    kRingClosed = 272,   // closed with Esc, walking again
    kGuardWalks = 298,   // the touch zone's event: the guard on his way
    kGuardTalks = 330,
    kGuardBursts = 360,  // his event scene: ray bursts around him as he walks back
    kEventOver = 375,    // the guard back at his post, the world map opened
    kInCave = 420,       // through the village's east end
    kBattleIntro = 502,  // walking in the cave: an encounter, the party drops in
    kBattleBanner = 532, // the enemy named in its window, the banner
    // The command menu (its frames count from the ring's opening at 544).
    kCommandRing = 547,    // the main ring open at the right, the pointer on 個別戰鬥
    kMemberChoice = 555,   // 個別戰鬥 chosen, keypad 6: the first member outlined
    kMemberRing = 561,     // Enter: the first member's ring open over it, its 攻擊 pointed at
    kSecondRing = 571,     // its 攻擊 entered; the second member clicked: its ring
    kReadyShown = 576,     // its 攻擊 clicked: both commands entered, the ready button
    kBattleCommand = 578,  // the ready button clicked: the input done, the ring closing
    kBattleResult = kCommandMenuFrames + 566,   // the slime defeated in one round: the result window
    kBackInCave = kCommandMenuFrames + 600,     // Enter closed it; the cave again where the encounter began
    kWorldMap = kCommandMenuFrames + 712,     // out of the cave's east end
    kTravelling = kCommandMenuFrames + 730,
    kArrived = kCommandMenuFrames + 760,
    kInPlace = kCommandMenuFrames + 800,      // Enter at the place: its clearing
    kBackOnWorldMap = kCommandMenuFrames + 860,  // down its arrows, back on the world map
    kSavePrompt = kCommandMenuFrames + 930,   // into the place again, north into its zone: "要存檔嗎？"
    kSaved = kCommandMenuFrames + 970,        // saved into slot 0 (the list's first row), walking again
    kLoadRing = kCommandMenuFrames + 990,     // the ring menu opened over the clearing
    kLoaded = kCommandMenuFrames + 1050,      // slot 0 loaded: the clearing again, at the map's entry point
    kEndFrame = kCommandMenuFrames + 1060,
};
constexpr int kCheckpoints[] = {kTitle,       kField,     kChiefTalks,  kQuestion,   kAnswered,   kTalkOver,
                                kBeforeChest, kTreasure,  kChestOpened, kRingOpen,   kRingClosed, kGuardWalks,
                                kGuardTalks,  kGuardBursts, kEventOver, kInCave,      kBattleIntro, kBattleBanner,
                                kCommandRing, kMemberChoice, kMemberRing, kSecondRing, kReadyShown,
                                kBattleCommand, kBattleResult, kBackInCave, kWorldMap, kTravelling, kArrived,
                                kInPlace,     kBackOnWorldMap, kSavePrompt, kSaved, kLoadRing, kLoaded};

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

}  // namespace SampleRoad

// The timeline text (tools/timeline_writer.h).
std::string SampleRoadTimeline();
