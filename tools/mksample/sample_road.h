// The sample road: the input timeline that plays the sample data set from
// the title through the village, the cave and the world map into a place
// and back. One source serves the end-to-end test, which plays it and checks
// the game at the frames named here, and the "road.txt" the sample data set
// ships for whoever replays it (README, "Replaying an input timeline").
#pragma once

#include <string>

namespace SampleRoad {

// Virtual keys of the timeline.
constexpr int kEnter = 13, kPad2 = 98, kPad4 = 100, kPad6 = 102, kPad8 = 104;

// The frames at which the road is looked at ("frame N": right after the Nth
// present); a shot and a state dump are written at each.
enum Checkpoint : int {
    kTitle = 5,
    kField = 30,         // the village, faded in, before the first step
    kChiefTalks = 90,    // the chief's first page, the leader blocked in front of him
    kAnswered = 140,     // after the yes/no question: the last page
    kTalkOver = 165,
    kBeforeChest = 194,  // beside the closed chest, just south of the road
    kChestOpened = 225,  // back to walking with the item
    kGuardWalks = 258,   // the touch zone's event: the guard on his way
    kGuardTalks = 290,
    kGuardBursts = 320,  // his event scene: ray bursts around him as he walks back
    kEventOver = 335,    // the guard back at his post, the world map opened
    kInCave = 380,       // through the village's east end
    kWorldMap = 470,     // out of the cave's east end
    kTravelling = 490,
    kArrived = 520,
    kInPlace = 560,      // Enter at the place: its clearing
    kBackOnWorldMap = 620,  // down its arrows, back on the world map
    kEndFrame = 625,
};
constexpr int kCheckpoints[] = {kTitle,      kField,       kChiefTalks, kAnswered, kTalkOver,  kBeforeChest,
                                kChestOpened, kGuardWalks, kGuardTalks, kGuardBursts, kEventOver, kInCave, kWorldMap,
                                kTravelling, kArrived,     kInPlace,    kBackOnWorldMap};

// The place the road travels to and enters (the world map's place 9).
constexpr int kRoadPlace = 9;

}  // namespace SampleRoad

// The timeline text (tools/timeline_writer.h).
std::string SampleRoadTimeline();
