// The sample arena end to end: the game binary, headless, plays the
// "arena.txt" the sample data set ships (tools/mksample/sample_arena.h): a
// new game walks west into the arena's gate, whose bout starts a scripted
// battle, and one effect after another is chosen from the battle's menus.
// Each effect must be over within its slot of frames (the command menu
// waiting again: a hang fails), its mid-effect frame must be written, and
// the state after it must show its outcome. A second play gives
// byte-identical frames.
#include <numeric>
#include <sstream>

#include "data/scripted_battle_table.h"
#include "e2e/timeline_play.h"
#include "tools/mksample/sample_arena.h"

namespace {

using namespace SampleArena;
using timelineplay::State;

timelineplay::SharedPlay& ArenaPlay() {
    static timelineplay::SharedPlay play("SQ2_ARENA_PLAY", "arena.txt");
    return play;
}

class Arena : public testing::Test {
protected:
    void SetUp() override {
        if (!ArenaPlay().Ensure()) GTEST_SKIP() << "the game binary is not built (SQ2_SDL=OFF)";
        ASSERT_FALSE(ArenaPlay().Root().empty());
        ASSERT_EQ(ArenaPlay().Status(), 0) << "the play failed; see " << (ArenaPlay().Root() / "play0.log");
    }
};

class ArenaCleanup : public testing::Environment {
public:
    void TearDown() override { ArenaPlay().Cleanup(testing::UnitTest::GetInstance()->failed_test_count() > 0); }
};
[[maybe_unused]] testing::Environment* const kArenaCleanup = testing::AddGlobalTestEnvironment(new ArenaCleanup);

std::vector<int> Numbers(const std::string& text, char separator = ' ') {
    std::vector<int> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, separator))
        if (!item.empty()) out.push_back(std::stoi(item));
    return out;
}

// One member's "hp,mp,sp,conditions" of the gauges line; party slot p.
std::vector<int> Gauges(const State& s, int p) {
    std::stringstream in(s.at("gauges"));
    std::string member;
    for (int k = 0; k <= p; ++k) in >> member;
    return Numbers(member, ',');
}

// Bout b's roster and monsters as the state dump lists them.
std::string Roster(int b) {
    std::string out;
    for (int c : kBouts[b].roster) out += (out.empty() ? "" : " ") + std::to_string(c);
    return out;
}
std::string Monsters(int b) {
    std::string out;
    for (int32_t m : ScriptedBattleTable[kBouts[b].battle - 1].monsters) out += (out.empty() ? "" : " ") + std::to_string(m);
    return out;
}

// The party slot a member key commands: formation positions 1 and 2 hold
// party slots 0 and 1.
int SlotOf(int memberKey) { return memberKey == kKey2 ? 0 : 1; }

TEST_F(Arena, TheDataSetShipsTheArena) {
    std::ifstream in(ArenaPlay().Root() / "data" / "arena.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, SampleArenaTimeline());
}

TEST_F(Arena, TheGateStartsTheFirstBout) {
    const State before = ArenaPlay().At(kBeforeGate);
    EXPECT_EQ(before.at("mode"), "3");
    EXPECT_EQ(before.at("map"), "0");
    const State in = ArenaPlay().At(kInArena);
    EXPECT_EQ(in.at("mode"), "4");
    EXPECT_EQ(in.at("enemies"), Monsters(0));
    EXPECT_EQ(in.at("roster"), Roster(0));
    EXPECT_EQ(in.at("battle_step"), "14");  // the command menu waits
    EXPECT_TRUE(in.at("vars").find(std::to_string(kBoutVar) + ":1") != std::string::npos) << in.at("vars");
}

// Every effect of the table: its frame in the middle written, over within
// its slot (the menu waiting again for the next round, or, after the win,
// the party back in the village), its outcome shown. After a win the next
// slot walks into the gate again: the next bout's party stands in a new
// battle.
TEST_F(Arena, EachEffectEndsAndShowsItsOutcome) {
    State before = ArenaPlay().At(kInArena);
    int bout = 0;
    for (int k = 0; k < kEffectCount; ++k) {
        const Effect& e = kEffects[k];
        SCOPED_TRACE(e.name);
        if (k > 0 && kEffects[k - 1].wins) {
            before = ArenaPlay().At(BoutStart(k));
            ++bout;
            ASSERT_EQ(before.at("mode"), "4") << "bout " << bout << " did not start";
            EXPECT_EQ(before.at("roster"), Roster(bout));
            EXPECT_EQ(before.at("enemies"), Monsters(bout));
        }
        EXPECT_TRUE(timelineplay::fs::exists(ArenaPlay().ShotPath(0, SlotStart(k) + e.shotAt)));
        const State after = ArenaPlay().At(SlotStart(k) + kAfterAt);
        if (e.wins) {
            EXPECT_EQ(after.at("mode"), "3") << "not back in the village";
            EXPECT_EQ(after.at("map"), "0");
        } else {
            ASSERT_EQ(after.at("mode"), "4") << "the battle ended before the effect";
            EXPECT_EQ(after.at("battle_step"), "14") << "the effect's round is still playing";
            // The row clicked (or scrolled to) held the effect named (a won
            // battle leaves the menu's choice behind).
            EXPECT_EQ(Numbers(after.at("chosen"))[0], e.id);
        }
        const int slot = SlotOf(e.memberKey);
        switch (e.outcome) {
            case Outcome::EnemyHp: {
                const std::vector<int> a = Numbers(before.at("enemy_hp")), b = Numbers(after.at("enemy_hp"));
                EXPECT_LT(std::accumulate(b.begin(), b.end(), 0), std::accumulate(a.begin(), a.end(), 0));
                break;
            }
            case Outcome::MemberHp: EXPECT_NE(Gauges(after, slot)[0], Gauges(before, slot)[0]); break;
            case Outcome::MemberMp: EXPECT_LT(Gauges(after, slot)[1], Gauges(before, slot)[1]); break;
            case Outcome::MemberSp: EXPECT_LT(Gauges(after, slot)[2], Gauges(before, slot)[2]); break;
            case Outcome::ItemCount: EXPECT_NE(after.at("items"), before.at("items")); break;
        }
        before = after;
    }
    EXPECT_EQ(bout + 1, kBoutCount) << "every bout fought";
}

TEST_F(Arena, TwoPlaysGiveByteIdenticalFrames) {
    ArenaPlay().CopyData("replay");
    ASSERT_EQ(ArenaPlay().Play(1, "replay"), 0) << "see " << (ArenaPlay().Root() / "play1.log");
    int compared = 0;
    for (const auto& e : timelineplay::fs::directory_iterator(ArenaPlay().Root() / "frames0")) {
        const timelineplay::fs::path other = ArenaPlay().Root() / "frames1" / e.path().filename();
        ASSERT_TRUE(timelineplay::fs::exists(other)) << other;
        EXPECT_EQ(timelineplay::FileBytes(e.path()), timelineplay::FileBytes(other)) << e.path().filename();
        ++compared;
    }
    EXPECT_EQ(compared, 2 * (2 + 2 * kEffectCount + kBoutCount - 1));  // each shot a frame and a state dump
}

}  // namespace
