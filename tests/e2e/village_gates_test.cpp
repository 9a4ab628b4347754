// The arena's gates on the village (tools/mksample/sample_arena.h) as a
// player walking the README's road meets them: the game binary, headless,
// plays a new game and from the entry walks into every gate, each of which
// must ask before anything else happens and stay quiet while the leader
// stands there after the answer; then where the road walks and beside it
// (south onto the road and east past the chest to the guard's strip, the
// chest's row and the rows just north of the road), none of which may start
// a bout; last, the decide key away from every gate starts nothing either.
#include <span>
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

// A walk written frame by frame from the village's entry; where the state
// is looked at and what it must show.
struct Probe {
    struct Check {
        int frame;
        std::string what;  // what the walk did before it
        int gate;          // the gate whose ask must show, -1 none
    };
    TimelineWriter t;
    int f = kWalk;
    std::vector<Check> checks;

    // A leg, then a pause.
    void Walk(const Leg& leg, int pause = kLegPause) {
        SampleArenaPressLeg(t, f, leg);
        f += leg.frames + pause;
    }
    static int Opposite(int key) {
        using namespace SampleRoad;
        return key == kPad2 ? kPad8 : key == kPad8 ? kPad2 : key == kPad4 ? kPad6 : kPad4;
    }
    // Out along the legs and back the same way to the entry, the state
    // looked at in between after `settle` frames.
    void OutAndBack(const std::vector<Leg>& legs, const std::string& what, int settle = 6) {
        for (const Leg& leg : legs) Walk(leg);
        f += settle;
        Look(what, -1);
        Back(legs);
    }
    // Back the way the legs went, the last one first.
    void Back(std::span<const Leg> legs) {
        for (auto leg = legs.rbegin(); leg != legs.rend(); ++leg) Walk({Opposite(leg->key), leg->frames, leg->run});
    }
    void Look(const std::string& what, int gate) {
        t.Shot(f);
        checks.push_back({f, what, gate});
    }
};

class VillageGates : public GameBinaryTest {};

TEST_F(VillageGates, TheRoadsWalksStartNoBoutAndEveryGateAsksFirst) {
    if (!Ready()) return;
    WriteSample();
    using namespace SampleRoad;
    Probe p;
    p.t.Seed(kRoadSeed);
    SampleRoadNewGame(p.t);
    p.t.Reseed(kTitleFrames, kVillageSeed);
    // Into every gate: its ask, answered; a while standing there; back out.
    for (int c = 0; c < kCardCount; ++c) {
        const SampleArena::Walk walk = GateWalk(c);
        const int start = p.f;
        for (int k = 0; k < walk.count; ++k) p.Walk(walk.legs[k], k + 1 < walk.count ? kLegPause : 0);
        ASSERT_EQ(p.f - start, WalkFrames(c));
        p.f += kAskClose;
        p.Look("into the gate of card " + std::to_string(c), c);
        p.t.Press(p.f, kEnter);  // the ask's window closed
        p.f += 12;
        p.Look("standing in the gate of card " + std::to_string(c) + " after its ask", -1);
        p.f += kLegPause;
        p.Back(std::span<const Leg>(walk.legs, static_cast<size_t>(walk.count)));
    }
    // Then one and two rows north of the road, east; the road's way: south
    // onto the road, east beside the chest and on to the guard's strip; last
    // along the chest's row (six frames south), where the leader slides along
    // the chest and so comes back beside the entry.
    p.OutAndBack({{kPad8, 2}, {kPad6, 12}}, "east a row north of the road");
    p.OutAndBack({{kPad8, 4}, {kPad6, 12}}, "east two rows north of the road");
    p.OutAndBack({{kPad2, 2}, {kPad6, 10}}, "beside the chest");
    p.OutAndBack({{kPad2, 2}, {kPad6, 26}}, "east along the road to the guard's strip");
    p.OutAndBack({{kPad2, 6}, {kPad6, 12}}, "east along the chest's row");
    // The decide key by the entry, the last gate's ask armed.
    p.t.Press(p.f, kEnter);
    p.f += 8;
    p.Look("the decide key by the entry", -1);
    p.t.End(p.f + 2);
    ASSERT_TRUE(p.t.WriteFile((root_ / "data" / "gates.txt").string()));

    ASSERT_EQ(PlayGameTimeline(root_ / "data", root_ / "data" / "gates.txt", root_ / "frames", root_ / "play.log", 0), 0)
        << ReadText(root_ / "play.log");
    const std::string ask = timelineplay::Hex(Big5(kAskText));
    for (const Probe::Check& look : p.checks) {
        SCOPED_TRACE(look.what);
        const State s = timelineplay::ReadState(root_ / "frames" / timelineplay::ShotName(look.frame, "state", "txt"));
        ASSERT_EQ(s.at("mode"), "3") << "not walking the village";
        EXPECT_EQ(s.at("map"), "0");
        EXPECT_FALSE(timelineplay::SetsVar(s, kBoutVar)) << "a bout was counted: " << s.at("vars");
        if (look.gate >= 0) {
            EXPECT_EQ(s.at("talk_window"), "1") << "no ask";
            EXPECT_EQ(s.at("message"), ask);
        } else {
            EXPECT_EQ(s.at("talk_window"), "0") << "asked where no gate lies";
            EXPECT_EQ(s.at("field_step"), "1");
        }
    }
}

}  // namespace
