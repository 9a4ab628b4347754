// The arena's gates on the village (tools/mksample/sample_arena.h) as a
// player meets them: the game binary, headless, plays a new game and from
// the entry walks into every gate, which must ask. From there the leader
// steps off the gate every way the ground allows (onto its path, north,
// south, away from the path): off the gate the question must be gone, and
// neither the decide key nor a click where the gate's own would count may
// start a bout; a step into a neighbouring gate asks there instead, and
// back beside the first gate the decide key and the click start nothing
// either. Each time the leader comes back, the gate asks again. Every step
// onto a gate or off one comes with the decide key in its very frame, which
// must ask, or close the question, and answer nothing. Then where
// the road walks and beside it (south onto the road and east past the chest
// to the guard's strip, the chest's row and the rows just north of the
// road) no bout starts, nor with the decide key by the entry. A play of its
// own: at a gate whose question shows, Escape opens no ring over it, and
// one click on the gate answers it: the bout starts.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/game_binary.h"
#include "e2e/timeline_play.h"
#include "engine/big5.h"
#include "tools/mksample/sample_arena.h"
#include "tools/mksample/sample_road.h"
#include "tools/timeline_writer.h"

namespace {

using namespace SampleArena;
using timelineplay::State;

// The gate whose band holds the pixel's 16-pixel cell, -1 none (a band
// covers its row and the next).
int BandAt(int x, int y) {
    for (int c = 0; c < kCardCount; ++c)
        if (x / 16 >= GateFirstColumn(c) && x / 16 <= GateLastColumn(c) && y / 16 >= kGates[c].row &&
            y / 16 <= kGates[c].row + 1)
            return c;
    return -1;
}

// Whether the leader can step off gate c with the key and stay on the
// village's walkable ground: away from its path only between the two paths
// (beyond the first path's west gates lies the pond, beyond the second
// path's east gates the way east into the cave begins), and south only
// above row kTreeRow, where the trees along the village's south edge stand.
constexpr int kTreeRow = 43;
bool GroundBeyond(int c, int key, int away) {
    if (key == away) return kGates[c].east == (kGates[c].path == 0);
    return key != SampleRoad::kPad2 || kGates[c].row + 2 < kTreeRow;
}

// A walk written frame by frame from the village's entry, the leader's
// place followed as it goes; where the state is looked at and what it must
// show.
struct Probe {
    struct Check {
        int frame;
        std::string what;  // what the walk did before it
        int gate;          // the gate whose question must show, -1 none
        int x, y;          // where the leader stands
        bool bout;         // the bout must have started
    };
    // Frames after a step into a band until its question shows and the
    // party may walk again; after a step off one until its question is gone.
    static constexpr int kAsked = kAskFight, kLeft = 4;
    TimelineWriter t;
    int f = kWalk;
    int x = SampleLayout::kVillageEntryX, y = SampleLayout::kVillageEntryY;
    std::vector<Check> checks;

    static int Opposite(int key) {
        using namespace SampleRoad;
        return key == kPad2 ? kPad8 : key == kPad8 ? kPad2 : key == kPad4 ? kPad6 : kPad4;
    }
    static void Move(int key, int pixels, int& x, int& y) {
        using namespace SampleRoad;
        x += key == kPad4 ? -pixels : key == kPad6 ? pixels : 0;
        y += key == kPad8 ? -pixels : key == kPad2 ? pixels : 0;
    }
    void Move(int key, int pixels) { Move(key, pixels, x, y); }
    int Band() const { return BandAt(x, y); }
    // A leg, then a pause.
    void Walk(const Leg& leg, int pause = kLegPause) {
        SampleArenaPressLeg(t, f, leg);
        Move(leg.key, leg.run * kRunPixels + (leg.frames - leg.run) * kWalkPixels);
        f += leg.frames + pause;
    }
    // Walks with the key until the leader's band changes (the frame that
    // steps into a band or off one starts its block, which holds the walk),
    // the decide key pressed in that very frame; then waits for the ask or
    // for the question to close. The band stepped into, -1 none.
    int Step(int key) {
        const int from = Band();
        int frames = 0;
        for (int ax = x, ay = y; BandAt(ax, ay) == from && frames < 40; ++frames) Move(key, kWalkPixels, ax, ay);
        t.Press(f + frames - 1, SampleRoad::kEnter);
        Walk({key, frames}, 0);
        f += Band() >= 0 ? kAsked : kLeft;
        return Band();
    }
    // Straight to a place along the axes, x first (no band on the way).
    void GoTo(int toX, int toY) {
        using namespace SampleRoad;
        if (toX != x) Walk({toX < x ? kPad4 : kPad6, std::abs(toX - x) / kWalkPixels});
        if (toY != y) Walk({toY < y ? kPad8 : kPad2, std::abs(toY - y) / kWalkPixels});
    }
    void Decide() {
        t.Press(f, SampleRoad::kEnter);
        f += 6;
    }
    // A left click where gate c's fight zone would take it: on the point the
    // search measures from (the box's middle on the screen, 4 pixels left),
    // at the leader's height, well within the 64 pixels it allows both ways.
    // Released a frame later, it walks nothing: its frame belongs to the
    // hot spots that the title's menu rows leave over the screen.
    void ClickOn(int c) {
        const int mx = (FightX0(c) / 2 + FightX1(c) / 2 + 1) / 2 * 16;
        const int cameraX = x - 316;
        t.Click(f, mx - cameraX - 4, 272, TimelineButton::Left, 1);
        f += 2 + kLeft;
    }
    void Look(const std::string& what, int gate, bool bout = false) {
        t.Shot(f);
        checks.push_back({f, what, gate, x, y, bout});
    }
};

class VillageGates : public GameBinaryTest {
protected:
    // The sample data set and a new game, the walk starting at the
    // village's entry; false when there is nothing to play it with.
    bool NewGame(Probe& p) {
        if (!Ready()) return false;
        WriteSample();
        p.t.Seed(SampleRoad::kRoadSeed);
        SampleRoadNewGame(p.t);
        p.t.Reseed(SampleRoad::kTitleFrames, SampleRoad::kVillageSeed);
        return !HasFatalFailure();
    }
    // From the entry into gate c as its card's timeline walks, until its
    // question shows whole (looked at) and the party may walk again.
    static void IntoGate(Probe& p, int c) {
        const SampleArena::Walk walk = GateWalk(c);
        const int start = p.f;
        for (int k = 0; k < walk.count; ++k) p.Walk(walk.legs[k], k + 1 < walk.count ? kLegPause : 0);
        ASSERT_EQ(p.f - start, WalkFrames(c));
        ASSERT_EQ(p.Band(), c);
        p.f += kAskShown;
        p.Look("into gate " + std::to_string(c), c);
        p.f += Probe::kAsked - kAskShown;
    }
    // Plays the walk and checks what each look must show.
    void Play(Probe& p) {
        p.t.End(p.f + 2);
        ASSERT_TRUE(p.t.WriteFile((root_ / "data" / "gates.txt").string()));
        ASSERT_EQ(PlayGameTimeline(root_ / "data", root_ / "data" / "gates.txt", root_ / "frames", root_ / "play.log", 0),
                  0)
            << ReadText(root_ / "play.log");
        const std::string ask = timelineplay::Hex(Big5(kAskText));
        for (const Probe::Check& look : p.checks) {
            SCOPED_TRACE(look.what);
            const State s =
                timelineplay::ReadState(root_ / "frames" / timelineplay::ShotName(look.frame, "state", "txt"));
            if (look.bout) {
                EXPECT_EQ(s.at("mode"), "4") << "no bout";
                EXPECT_TRUE(timelineplay::SetsVar(s, kBoutVar)) << s.at("vars");
                continue;
            }
            ASSERT_EQ(s.at("mode"), "3") << "not walking the village";
            EXPECT_EQ(s.at("map"), "0");
            EXPECT_FALSE(timelineplay::SetsVar(s, kBoutVar)) << "a bout was counted: " << s.at("vars");
            EXPECT_EQ(s.at("field_step"), "1");
            if (look.x >= 0) {
                int x = 0, y = 0;
                std::istringstream(s.at("leader")) >> x >> y;
                EXPECT_EQ(x, look.x);
                EXPECT_EQ(y, look.y);
            }
            if (look.gate >= 0) {
                EXPECT_EQ(s.at("talk_window"), "1") << "no question";
                EXPECT_EQ(s.at("message"), ask);
            } else {
                EXPECT_EQ(s.at("talk_window"), "0") << "a question where no gate is";
            }
        }
    }

    // Into every gate beside the path from the entry; from each, every step
    // off it, and back to the entry.
    static void StepOffEveryGate(Probe& p, int path) {
        using namespace SampleRoad;
        for (int c = 0; c < kCardCount; ++c)
            if (kGates[c].path == path && !HasFatalFailure()) StepOffTheGate(p, c);
    }
    static void StepOffTheGate(Probe& p, int c) {
        using namespace SampleRoad;
        const std::string gate = "gate " + std::to_string(c);
        IntoGate(p, c);
        const int toPath = kGates[c].east ? kPad4 : kPad6;
        for (int key : {toPath, kPad8, kPad2, Probe::Opposite(toPath)}) {
            if (!GroundBeyond(c, key, Probe::Opposite(toPath))) continue;
            const std::string way = gate + ", stepped off with key " + std::to_string(key);
            const int next = p.Step(key);
            if (next >= 0 && kGates[next].path == kGates[c].path && kGates[next].east == kGates[c].east) {
                // Into the next gate of the same side: it asks; then on the
                // path beside the first gate.
                p.Look(way + " into gate " + std::to_string(next), next);
                ASSERT_EQ(p.Step(toPath), -1);
                p.GoTo(p.x, 16 * kGates[c].row + 8);
                p.Look(way + ", back beside it", -1);
            } else if (next >= 0) {
                // Across to the other path's gate, which asks; back at once.
                p.Look(way + " into gate " + std::to_string(next), next);
                ASSERT_EQ(p.Step(Probe::Opposite(key)), c);
                p.Look(way + ", back from gate " + std::to_string(next), c);
                continue;
            } else {
                p.Look(way, -1);
            }
            p.Decide();
            p.Look(way + ", then the decide key", -1);
            p.ClickOn(c);
            p.Look(way + ", then a click on it", -1);
            ASSERT_EQ(p.Step(next >= 0 ? Probe::Opposite(toPath) : Probe::Opposite(key)), c);
            p.Look(gate + " again, after " + way, c);
        }
        // Back to the entry.
        ASSERT_EQ(p.Step(toPath), -1);
        p.GoTo(kPathX[kGates[c].path], kEntryY);
        p.GoTo(kPathX[0], kEntryY);
    }
};

TEST_F(VillageGates, EveryGateOfTheFirstPathAsksAndStartsNothingOnceLeftNorOnTheRoad) {
    using namespace SampleRoad;
    Probe p;
    if (!NewGame(p)) return;
    StepOffEveryGate(p, 0);
    if (HasFatalFailure()) return;
    // Then one and two rows north of the road, east; the road's way: south
    // onto the road, east beside the chest and on to the guard's strip; last
    // along the chest's row (six frames south), where the leader slides along
    // the chest and so comes back only beside the entry.
    auto outAndBack = [&p](std::vector<Leg> legs, const std::string& what) {
        for (const Leg& leg : legs) p.Walk(leg);
        p.x = p.y = -1;  // not followed: the road's walks may slide
        p.f += 6;
        p.Look(what, -1);
        for (auto leg = legs.rbegin(); leg != legs.rend(); ++leg) p.Walk({Probe::Opposite(leg->key), leg->frames});
    };
    outAndBack({{kPad8, 2}, {kPad6, 12}}, "east a row north of the road");
    outAndBack({{kPad8, 4}, {kPad6, 12}}, "east two rows north of the road");
    outAndBack({{kPad2, 2}, {kPad6, 10}}, "beside the chest");
    outAndBack({{kPad2, 2}, {kPad6, 26}}, "east along the road to the guard's strip");
    outAndBack({{kPad2, 6}, {kPad6, 12}}, "east along the chest's row");
    p.Decide();
    p.Look("the decide key by the entry", -1);
    Play(p);
}

TEST_F(VillageGates, EveryGateOfTheSecondPathAsksAndStartsNothingOnceLeft) {
    Probe p;
    if (!NewGame(p)) return;
    StepOffEveryGate(p, 1);
    if (!HasFatalFailure()) Play(p);
}

// While a gate's question shows, Escape opens no ring over it, and one
// click on the gate answers it.
TEST_F(VillageGates, OneClickOnTheGateAnswersItsQuestion) {
    Probe p;
    if (!NewGame(p)) return;
    IntoGate(p, 0);
    p.t.Press(p.f, SampleRoad::kEsc);
    p.f += 8;
    p.Look("Escape at the question", 0);
    p.ClickOn(0);
    p.f += kBoutReady;
    p.Look("a click on the gate", -1, true);
    Play(p);
}

}  // namespace
