// The sample road: the input timeline that plays the sample data set from
// the title (its press screen and menu: a new game) through the narration
// and the in-game opening that lead into the village, then the village, the
// cave with its battle and the world map into a place and back, then into
// the place again to save at its save prompt and load that save from the
// ring menu. One source serves the end-to-end test, which plays it and
// checks the game at the frames named here, and the "road.txt" the sample data set
// ships for whoever replays it (README, "Replaying an input timeline").
#pragma once

#include <cstdint>
#include <string>

namespace SampleRoad {

// Virtual keys of the timeline.
constexpr int kEnter = 13, kEsc = 27, kPad2 = 98, kPad4 = 100, kPad6 = 102, kPad8 = 104;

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
    kBattleCommand = kTitleFrames + 546,  // the command input done: every member attacks the slime
    kBattleResult = kTitleFrames + 566,   // the slime defeated in one round: the result window
    kBackInCave = kTitleFrames + 600,     // Enter closed it; the cave again where the encounter began
    kWorldMap = kTitleFrames + 712,     // out of the cave's east end
    kTravelling = kTitleFrames + 730,
    kArrived = kTitleFrames + 760,
    kInPlace = kTitleFrames + 800,      // Enter at the place: its clearing
    kBackOnWorldMap = kTitleFrames + 860,  // down its arrows, back on the world map
    kSavePrompt = kTitleFrames + 930,   // into the place again, north into its zone: "要存檔嗎？"
    kSaved = kTitleFrames + 970,        // saved into slot 0 (the list's first row), walking again
    kLoadRing = kTitleFrames + 990,     // the ring menu opened over the clearing
    kLoaded = kTitleFrames + 1050,      // slot 0 loaded: the clearing again, at the map's entry point
    kEndFrame = kTitleFrames + 1060,
};
constexpr int kCheckpoints[] = {kTitle,        kTitleMenu,     kNarration,    kOpeningCut2, kOpeningCut7,
                                kOpeningCut15, kField,         kChiefTalks,   kQuestion,
                                kAnswered,     kTalkOver,      kBeforeChest,  kTreasure,    kChestOpened,
                                kRingOpen,     kRingClosed,    kGuardWalks,   kGuardTalks,  kGuardBursts,
                                kEventOver,    kInCave,        kBattleIntro,  kBattleBanner, kBattleCommand,
                                kBattleResult, kBackInCave,    kWorldMap,     kTravelling,  kArrived,
                                kInPlace,      kBackOnWorldMap, kSavePrompt,  kSaved,       kLoadRing,
                                kLoaded};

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

class TimelineWriter;

// The timeline text (tools/timeline_writer.h).
std::string SampleRoadTimeline();
// Adds the title's part of the road to a timeline: the pointer put to rest,
// Enter on the press screen and Enter on the menu's first row, a new game
// (SampleRoad::kTitlePress, kTitleNewGame).
void SampleRoadNewGame(TimelineWriter& t);
