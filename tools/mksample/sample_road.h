// The sample road: the input timeline that plays the sample data set from
// the title through the village, the cave with its battle and the world map
// into a place and back, then into the place again to save at its save
// prompt and load that save from the ring menu. One source serves the end-to-end test, which plays it and checks
// the game at the frames named here, and the "road.txt" the sample data set
// ships for whoever replays it (README, "Replaying an input timeline").
#pragma once

#include <string>

namespace SampleRoad {

// Virtual keys of the timeline.
constexpr int kEnter = 13, kEsc = 27, kPad2 = 98, kPad4 = 100, kPad6 = 102, kPad8 = 104;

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
    kBattleCommand = 546,  // the command input done: every member attacks the slime
    kBattleStrike = 565,   // the first member's blow: its spark and damage number on the slime
    kBattleResult = 626,   // the slime fallen and faded in the round: the result window
    kBackInCave = 660,     // Enter closed it; the cave again where the encounter began
    kWorldMap = 772,       // out of the cave's east end
    kTravelling = 790,
    kArrived = 820,
    kInPlace = 860,        // Enter at the place: its clearing
    kBackOnWorldMap = 920, // down its arrows, back on the world map
    kSavePrompt = 990,     // into the place again, north into its zone: "要存檔嗎？"
    kSaved = 1030,         // saved into slot 0 (the list's first row), walking again
    kLoadRing = 1050,      // the ring menu opened over the clearing
    kLoaded = 1110,        // slot 0 loaded: the clearing again, at the map's entry point
    kEndFrame = 1120,
};
constexpr int kCheckpoints[] = {kTitle,       kField,     kChiefTalks,  kQuestion,   kAnswered,   kTalkOver,
                                kBeforeChest, kTreasure,  kChestOpened, kRingOpen,   kRingClosed, kGuardWalks,
                                kGuardTalks,  kGuardBursts, kEventOver, kInCave,      kBattleIntro, kBattleBanner,
                                kBattleCommand, kBattleStrike, kBattleResult, kBackInCave, kWorldMap, kTravelling,
                                kArrived,     kInPlace,   kBackOnWorldMap, kSavePrompt, kSaved, kLoadRing, kLoaded};

// Where the road right-clicks to open the ring menu, and where the ring's
// save/load icon (its second) then stands.
constexpr int kRingX = 400, kRingY = 300;
constexpr int kLoadIconX = kRingX - 32;
// Where the pointer rests while the slot list is open: over no row, so that
// the keys alone choose the slot.
constexpr int kOffListX = 632, kOffListY = 20;

// The place the road travels to and enters (the world map's place 9).
constexpr int kRoadPlace = 9;

}  // namespace SampleRoad

// The timeline text (tools/timeline_writer.h).
std::string SampleRoadTimeline();
