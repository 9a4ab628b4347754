// The sample arena end to end: the game binary, headless, plays each
// card's timeline the sample data set ships (tools/mksample/sample_arena.h):
// a new game walks into the card's gate, whose bout starts a scripted
// battle, and one effect after another is chosen from the battle's menus
// (or the monsters act while the party guards). Each effect must be over
// within its slot of frames (the command menu waiting again: a hang fails),
// its mid-effect frame must be written, and the state after it must show
// its outcome (and, where named, what a monster chose). A second play gives
// byte-identical frames. Each card is a suite of its own (Arena the first),
// its play shared by its checks.
#include <array>
#include <cctype>
#include <memory>
#include <numeric>
#include <sstream>

#include "data/scripted_battle_table.h"
#include "e2e/timeline_play.h"
#include "engine/big5.h"
#include "tools/mksample/sample_arena.h"
#include "tools/mksample/sample_layout.h"

namespace {

using namespace SampleArena;
using timelineplay::State;

// Card c's shared play, made by the first of its suite's tests to run; the
// environment variable SQ2_<SUITE>_PLAY (the suite's name in capitals, as
// tests/CMakeLists.txt writes it) names its folder under ctest.
std::array<std::unique_ptr<timelineplay::SharedPlay>, kCardCount>& Plays() {
    static std::array<std::unique_ptr<timelineplay::SharedPlay>, kCardCount> plays;
    return plays;
}
timelineplay::SharedPlay& CardPlay(int c) {
    std::unique_ptr<timelineplay::SharedPlay>& play = Plays()[c];
    if (!play) {
        std::string variable = "SQ2_";
        for (const char* p = testing::UnitTest::GetInstance()->current_test_suite()->name(); *p; ++p)
            variable += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        play = std::make_unique<timelineplay::SharedPlay>((variable + "_PLAY").c_str(), kCards[c].timeline);
    }
    return *play;
}

class ArenaCleanup : public testing::Environment {
public:
    void TearDown() override {
        for (const std::unique_ptr<timelineplay::SharedPlay>& play : Plays())
            if (play) play->Cleanup(testing::UnitTest::GetInstance()->failed_test_count() > 0);
    }
};
[[maybe_unused]] testing::Environment* const kArenaCleanup = testing::AddGlobalTestEnvironment(new ArenaCleanup);

template <int C>
class ArenaCard : public testing::Test {
protected:
    static constexpr int kCard = C;
    static timelineplay::SharedPlay& Play() { return CardPlay(C); }
    void SetUp() override {
        if (!Play().Ensure()) GTEST_SKIP() << "the game binary is not built (SQ2_SDL=OFF)";
        ASSERT_FALSE(Play().Root().empty());
        ASSERT_EQ(Play().Status(), 0) << "the play failed; see " << (Play().Root() / "play0.log");
    }
};

std::vector<int> Numbers(const std::string& text, char separator = ' ') {
    std::vector<int> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, separator))
        if (!item.empty()) out.push_back(std::stoi(item));
    return out;
}
int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

// One member's "hp,mp,sp,conditions" of the gauges line; party slot p.
std::vector<int> Gauges(const State& s, int p) {
    std::stringstream in(s.at("gauges"));
    std::string member;
    for (int k = 0; k <= p; ++k) in >> member;
    return member == "-" ? std::vector<int>{0, 0, 0, 0} : Numbers(member, ',');
}
int PartyHp(const State& s) {
    int hp = 0;
    for (int p = 0; p < 4; ++p) hp += Gauges(s, p)[0];
    return hp;
}
std::string MemberConditions(const State& s) {
    std::string out;
    for (int p = 0; p < 4; ++p) out += std::to_string(Gauges(s, p)[3]) + " ";
    return out;
}

// Bout b of card c: its roster and monsters as the state dump lists them.
template <typename Numbers>
std::string Joined(const Numbers& numbers) {
    std::string out;
    for (const auto n : numbers) out += (out.empty() ? "" : " ") + std::to_string(n);
    return out;
}
std::string Roster(int c, int b) { return Joined(kCards[c].bouts[b].roster); }
std::string Monsters(int c, int b) { return Joined(ScriptedBattleTable[kCards[c].bouts[b].battle - 1].monsters); }

// The party slot a member key commands: formation positions 1 and 2 hold
// party slots 0 and 1.
int SlotOf(int memberKey) { return memberKey == kKey2 ? 0 : 1; }

// Whether the member of a formation key carries the condition.
bool Carries(const State& s, int memberKey, int condition) { return Gauges(s, SlotOf(memberKey))[3] >> condition & 1; }

// Whether some enemy slot's choice (the state's enemy_acts) was the act.
bool Chose(const State& s, const EnemyAct& act) {
    std::stringstream in(s.at("enemy_acts"));
    std::string slot;
    while (in >> slot) {
        const std::vector<int> v = Numbers(slot, ':');
        if (v.size() >= 2 && v[0] == act.kind && v[1] == act.id) return true;
    }
    return false;
}

void CheckTimeline(int c, timelineplay::SharedPlay& play) {
    std::ifstream in(play.Root() / "data" / kCards[c].timeline);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, SampleArenaTimeline(c));
    // Every clock the timeline sets lies ahead of the play.
    EXPECT_EQ(timelineplay::PassedClocks(play.Root() / "play0.log"), "");
    // The data set holds every file the play asks for, but one incantation
    // of the spells card's (tools/mksample/sounds.cpp says why it is left out).
    const bool spells = std::string(kCards[c].timeline) == "arena_spells.txt";
    const std::string left = spells ? "missing file WAV\\j09_21.wav\n" : "";
    EXPECT_EQ(timelineplay::MissingFiles(play.Root() / "play0.log"), left);
}

// The walk into the card's gate: asked there first (no bout begun yet),
// then the decide key there starts the first bout.
void CheckGate(int c, timelineplay::SharedPlay& play) {
    const State before = play.At(kBeforeGate);
    EXPECT_EQ(before.at("mode"), "3");
    EXPECT_EQ(before.at("map"), "0");
    const State ask = play.At(AskAt(c));
    EXPECT_EQ(ask.at("mode"), "3");
    EXPECT_EQ(ask.at("talk_window"), "1");
    EXPECT_EQ(ask.at("message"), timelineplay::Hex(Big5(kAskText)));
    EXPECT_FALSE(timelineplay::SetsVar(ask, kBoutVar)) << ask.at("vars");
    const State in = play.At(InArena(c));
    EXPECT_EQ(in.at("mode"), "4");
    EXPECT_EQ(in.at("enemies"), Monsters(c, 0));
    EXPECT_EQ(in.at("roster"), Roster(c, 0));
    EXPECT_EQ(in.at("battle_step"), "14");  // the command menu waits
    const std::string counted = std::to_string(kBoutVar) + ":" + std::to_string(FirstBout(c) + 1);
    EXPECT_TRUE((" " + in.at("vars") + " ").find(" " + counted + " ") != std::string::npos) << in.at("vars");
}

// Every effect of the card: its frame in the middle written, over within
// its slot (the menu waiting again for the next round, or, after the win,
// the party back in the village), its outcome shown. After a win the next
// slot walks into the gate again: the next bout's party stands in a new
// battle.
void CheckEffects(int c, timelineplay::SharedPlay& play) {
    const Card& card = kCards[c];
    State before = play.At(InArena(c));
    int bout = 0;
    for (int k = 0; k < card.effectCount; ++k) {
        const Effect& e = card.effects[k];
        SCOPED_TRACE(e.name);
        if (k > 0 && card.effects[k - 1].wins) {
            before = play.At(BoutStart(c, k));
            ++bout;
            ASSERT_EQ(before.at("mode"), "4") << "bout " << bout << " did not start";
            EXPECT_EQ(before.at("roster"), Roster(c, bout));
            if (card.bouts[bout].battle == kCaveBout) {
                EXPECT_EQ(before.at("map"), std::to_string(SampleLayout::kCaveMap)) << "the monster was not met in the cave";
            } else {
                EXPECT_EQ(before.at("enemies"), Monsters(c, bout));
            }
        }
        EXPECT_TRUE(timelineplay::fs::exists(play.ShotPath(0, ShotAt(c, k))));
        if (e.partnerKey != 0) {
            const State mid = play.At(ShotAt(c, k));
            std::stringstream statuses(mid.at("statuses"));  // hexadecimal, one a party slot
            std::string partner;
            for (int p = 0; p <= SlotOf(e.partnerKey); ++p) statuses >> partner;
            EXPECT_NE(partner, "0")
                << "the partner holds no status in the middle of the duo (" << mid.at("statuses") << ")";
        }
        const State after = play.At(AfterAt(c, k));
        if (e.wins) {
            EXPECT_EQ(after.at("mode"), "3") << "not back in the village";
            EXPECT_EQ(after.at("map"), "0");
        } else if (e.outcome == Outcome::Left) {
            EXPECT_EQ(after.at("mode"), "3") << "the party did not leave the battle";
            EXPECT_EQ(after.at("map"), before.at("map")) << "not back where the monster was met";
        } else {
            ASSERT_EQ(after.at("mode"), "4") << "the battle ended before the effect";
            EXPECT_EQ(after.at("battle_step"), "14") << "the effect's round is still playing";
            // The row clicked (or scrolled to) held the effect named (a won
            // battle leaves the menu's choice behind).
            if (e.menu != Menu::Guard) {
                EXPECT_EQ(Numbers(after.at("chosen"))[0], e.id);
            }
        }
        for (const EnemyAct& act : e.acts) {
            if (act.kind == 0) break;
            EXPECT_TRUE(Chose(after, act)) << "no enemy chose " << act.kind << ":" << act.id << " ("
                                           << after.at("enemy_acts") << ")";
        }
        const int slot = SlotOf(e.memberKey);
        switch (e.outcome) {
            case Outcome::EnemyHp:
                EXPECT_LT(Sum(Numbers(after.at("enemy_hp"))), Sum(Numbers(before.at("enemy_hp"))));
                break;
            case Outcome::MemberHp: EXPECT_NE(Gauges(after, slot)[0], Gauges(before, slot)[0]); break;
            case Outcome::MemberMp: EXPECT_LT(Gauges(after, slot)[1], Gauges(before, slot)[1]); break;
            case Outcome::MemberSp: EXPECT_LT(Gauges(after, slot)[2], Gauges(before, slot)[2]); break;
            case Outcome::ItemCount: EXPECT_NE(after.at("items"), before.at("items")); break;
            case Outcome::PartyHp: EXPECT_NE(PartyHp(after), PartyHp(before)); break;
            case Outcome::Conditions:
                EXPECT_TRUE(MemberConditions(after) != MemberConditions(before) ||
                            after.at("enemy_conditions") != before.at("enemy_conditions"))
                    << "member conditions " << MemberConditions(after) << ", enemies' " << after.at("enemy_conditions");
                break;
            case Outcome::Statuses:
                EXPECT_TRUE(after.at("statuses") != before.at("statuses") ||
                            after.at("enemy_statuses") != before.at("enemy_statuses"))
                    << "statuses " << after.at("statuses") << ", enemies' " << after.at("enemy_statuses");
                break;
            case Outcome::Left: break;  // checked above
            case Outcome::Ailed:
                EXPECT_TRUE(Carries(after, e.targetKey, e.condition))
                    << "condition " << e.condition << " not given (" << after.at("gauges") << ")";
                break;
            case Outcome::Cured:
                EXPECT_TRUE(Carries(before, e.targetKey, e.condition))
                    << "condition " << e.condition << " not there to cure (" << before.at("gauges") << ")";
                EXPECT_FALSE(Carries(after, e.targetKey, e.condition))
                    << "condition " << e.condition << " not cured (" << after.at("gauges") << ")";
                break;
            case Outcome::EnemyMp:
                EXPECT_LT(Sum(Numbers(after.at("enemy_mp"))), Sum(Numbers(before.at("enemy_mp"))));
                break;
        }
        before = after;
    }
    EXPECT_EQ(bout + 1, card.boutCount) << "every bout fought";
}

void CheckReplay(int c, timelineplay::SharedPlay& play) {
    play.CopyData("replay");
    ASSERT_EQ(play.Play(1, "replay"), 0) << "see " << (play.Root() / "play1.log");
    int compared = 0;
    for (const auto& e : timelineplay::fs::directory_iterator(play.Root() / "frames0")) {
        const timelineplay::fs::path other = play.Root() / "frames1" / e.path().filename();
        ASSERT_TRUE(timelineplay::fs::exists(other)) << other;
        EXPECT_EQ(timelineplay::FileBytes(e.path()), timelineplay::FileBytes(other)) << e.path().filename();
        ++compared;
    }
    // Each shot a frame and a state dump.
    EXPECT_EQ(compared, 2 * (3 + 2 * kCards[c].effectCount + kCards[c].boutCount - 1));
}

// The checks of a card, as suite Suite (its play entry runs
// Suite.TheDataSetShipsTheArena first).
#define SQ2_ARENA_CARD(Suite, c)                                                            \
    using Suite = ArenaCard<c>;                                                             \
    TEST_F(Suite, TheDataSetShipsTheArena) { CheckTimeline(kCard, Play()); }                \
    TEST_F(Suite, TheGateStartsTheFirstBout) { CheckGate(kCard, Play()); }                  \
    TEST_F(Suite, EachEffectEndsAndShowsItsOutcome) { CheckEffects(kCard, Play()); }        \
    TEST_F(Suite, TwoPlaysGiveByteIdenticalFrames) { CheckReplay(kCard, Play()); }

SQ2_ARENA_CARD(Arena, 0)
SQ2_ARENA_CARD(ArenaSpells, 1)
SQ2_ARENA_CARD(ArenaItems, 2)
SQ2_ARENA_CARD(ArenaTechniques, 3)
SQ2_ARENA_CARD(ArenaLateTechniques, 4)
SQ2_ARENA_CARD(ArenaEnemySpells, 5)
SQ2_ARENA_CARD(ArenaEnemySkills, 6)
SQ2_ARENA_CARD(ArenaFinal, 7)
SQ2_ARENA_CARD(ArenaFinal121, 8)
SQ2_ARENA_CARD(ArenaFinal122, 9)
SQ2_ARENA_CARD(ArenaFinal123, 10)
SQ2_ARENA_CARD(ArenaFinal124, 11)
SQ2_ARENA_CARD(ArenaFinal125, 12)
SQ2_ARENA_CARD(ArenaFinalPair, 13)
SQ2_ARENA_CARD(ArenaFinalPair2, 14)
SQ2_ARENA_CARD(ArenaFinalParts4, 15)
SQ2_ARENA_CARD(ArenaCures, 16)

}  // namespace
