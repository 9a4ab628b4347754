// The technique dispatcher: the case tables, the full or short builder by
// AnmSkip, the pass rows of a pair without a case or a stray argument (played
// after a shout), and character 0's scripts played by the interpreter: a
// guarded miss at an enemy already at HP 0 lands, and a member held in its
// hold block waits there and walks home once released.
#include <algorithm>
#include <set>
#include <vector>

#include "battle/battle_builders.h"
#include "battle/battle_interp.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character0.h"
#include "battle/effects/techniques/technique_dispatch.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/battle_rules.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using techfix::kCritical;
using techfix::kFx;
using techfix::kHit;
using techfix::kMiss;
using techfix::TechniqueTest;

class DispatchTest : public TechniqueTest {};

TEST_F(DispatchTest, TheTablesHoldEachCaseOnce) {
    std::set<int32_t> ids;
    for (const BtlTechniqueCase& c : BtlTechniqueCases) {
        EXPECT_TRUE(ids.insert(c.Id).second) << c.Id;
        EXPECT_NE(c.Id / 10, 10);
        EXPECT_NE(c.Id / 10, 12);
        EXPECT_EQ(BtlFindTechniqueCase(c.Id / 10, c.Id % 10), &c);
    }
    EXPECT_EQ(ids.size(), 66u);
    EXPECT_EQ(BtlFindTechniqueCase(3, 1), nullptr);
    EXPECT_EQ(BtlFindTechniqueCase(0, 10), nullptr) << "index 10 is no technique of character 1";
    EXPECT_EQ(BtlFindTechniqueCase(0, -1), nullptr);
    std::set<int32_t> impacts;
    for (const BtlTecImpactCase& c : BtlTecImpactCases) {
        EXPECT_TRUE(impacts.insert(c.Id).second) << c.Id;
        EXPECT_NE(BtlFindTechniqueCase(c.Id / 10, c.Id % 10), nullptr) << "impact " << c.Id << " without an actor";
    }
    EXPECT_EQ(impacts.size(), 39u);
    EXPECT_EQ(BtlFindTecImpactCase(0, 2), nullptr);
    // Character 0's first five are built, in both forms.
    for (int32_t t = 0; t < 5; ++t) {
        const BtlTechniqueCase* c = BtlFindTechniqueCase(0, t);
        ASSERT_NE(c, nullptr);
        EXPECT_NE(c->Builders.Full, nullptr);
        EXPECT_NE(c->Builders.Short, nullptr);
    }
}

TEST_F(DispatchTest, TargetClassesTakeTheirCodesOnly) {
    struct Case {
        BtlTecTargets targets;
        std::vector<int32_t> fits;
    } cases[] = {
        {BtlTecTargets::OneEnemy, {0, 1, 2, 3, 4, 5}},
        {BtlTecTargets::AllEnemies, {6}},
        {BtlTecTargets::Row, {7, 8}},
        {BtlTecTargets::RowOrAll, {6, 7, 8}},
        {BtlTecTargets::Column, {10, 11, 12}},
        {BtlTecTargets::FrontMost, {13}},
        {BtlTecTargets::Member, {0, 1, 2, 3}},
        {BtlTecTargets::MemberOrParty, {0, 1, 2, 3, 9}},
        {BtlTecTargets::Party, {9}},
    };
    for (const Case& c : cases) {
        for (int32_t code = -2; code <= 15; ++code) {
            const bool fits = std::find(c.fits.begin(), c.fits.end(), code) != c.fits.end();
            EXPECT_EQ(BtlTecCodeFits(c.targets, code), fits) << static_cast<int>(c.targets) << ", code " << code;
        }
    }
}

TEST_F(DispatchTest, CharacterZeroIndexTwoReachesItsBuildersByAnmSkip) {
    List(0, {1});
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(skip);
        SetAnmSkip(skip);
        QueueDraws({0, kHit, kHit});
        BtlClearBuffer(BtlPartyObject(0));
        int32_t cursor = 7;
        BtlTechniqueAction(0, 2, 1, &cursor, 0);
        ExpectQueueUsed();
        EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(0), 7, {skip ? Row{196, {2, 0, 0}} : Row{216, {2, 1}}}));
        EXPECT_EQ(Buffer(BtlPartyObject(0)).Row(cursor).Opcode, 15);
        EXPECT_EQ(Buffer(BtlPartyObject(0)).Row(cursor - 1).Opcode, 9);
    }
}

TEST_F(DispatchTest, PairsWithoutACaseAndStrayArgumentsWriteThePassRows) {
    struct Case {
        const char* what;
        int32_t character, index, code, flag;
    } cases[] = {
        {"character 10", 10, 0, 1, 0},
        {"character 12", 12, 2, 1, 0},
        {"character 3, index 1", 3, 1, 1, 0},
        {"index 10", 0, 10, 1, 0},
        {"index -1", 0, -1, 1, 0},
        {"technique 2 on all enemies", 0, 2, 6, 0},
        {"technique 0 on one enemy", 0, 0, 1, 0},
        {"technique 3 on the party", 0, 3, 9, 1},
        {"technique 4 on a column", 0, 4, 10, 0},
    };
    const Rows pass = {{68, {0}}, {67, {0}}, {67, {1}}, {67, {2}}, {67, {3}}, {9}, {15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetPartyAt({c.character, -1, 2, -1}, {0, -1, 4, -1});
        List(0, {1});
        BtlClearBuffer(BtlPartyObject(0));
        int32_t cursor = 3;
        const int draws = CountDraws([&] { BtlTechniqueAction(0, c.index, c.code, &cursor, c.flag); });
        EXPECT_TRUE(battlefix::RowsEndAt(BtlPartyObject(0), 3, cursor, pass));
        EXPECT_EQ(draws, 0);
    }
    // A slot outside 0-3 writes nothing (the executor's net ends it).
    int32_t cursor = 3;
    BtlTechniqueAction(4, 2, 1, &cursor, 0);
    BtlTechniqueAction(-1, 2, 1, &cursor, 0);
    EXPECT_EQ(cursor, 3);
}

// The shout's rows before the cursor play, then the releases, op 9 and op
// 15: the member and the enemy it held are free, the action done.
TEST_F(DispatchTest, PassRowsAfterAShoutEndTheActionAndFreeTheMarks) {
    SetPartyAt({3, -1, 2, -1}, {0, -1, 4, -1});
    List(0, {1});
    const BtlObjectRef member = BtlPartyObject(0);
    BtlClearBuffer(member);
    Write(member, {{3, {2}}, {1}, {1}, {1}});
    Rec(member).ScriptPc = 0;
    Rec(member).ActKind = BtlAct::Technique;
    Rec(member).ScriptVars[BtlVar::EngagedBy] = 256;       // marked by itself
    Rec(BtlEnemyObject(1)).ScriptVars[BtlVar::EngagedBy] = 0;  // held by it
    Rec(BtlEnemyObject(0)).ScriptVars[BtlVar::EngagedBy] = 2;  // held by party slot 2: stays
    int32_t cursor = 4;
    BtlTechniqueAction(0, 1, 1, &cursor, 0);
    EXPECT_EQ(cursor, 4 + 7);
    Rec(member).ScriptVars[BtlVar::Busy] = 1;
    BtlRunScript(member.Object);
    EXPECT_EQ(Rec(member).ScriptPc, 0) << "the shout's wait plays first";
    EXPECT_EQ(Rec(BtlEnemyObject(1)).ScriptVars[BtlVar::EngagedBy], 0);
    EXPECT_EQ(RunUntilFree(member, 10), 2);
    EXPECT_EQ(Rec(member).ScriptVars[BtlVar::EngagedBy], -1);
    EXPECT_EQ(Rec(BtlEnemyObject(1)).ScriptVars[BtlVar::EngagedBy], -1);
    EXPECT_EQ(Rec(BtlEnemyObject(0)).ScriptVars[BtlVar::EngagedBy], 2);
    EXPECT_EQ(Rec(member).ActKind, BtlAct::Finished);
    EXPECT_EQ(Rec(member).ScriptVars[BtlVar::Busy], 0);
}

// ---- Played ----------------------------------------------------------------------------------

std::vector<int32_t> g_numbers;
std::vector<int32_t> g_markers;

class PlayedTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        Ready();
    }
    // The sprites on their standing points, the round's battlers reset, the
    // numbers and markers recorded.
    static void Ready() {
        LoadAnim();
        PlaceBattlersAtStands();
        g_numbers.clear();
        g_markers.clear();
        BtlBuilderTable().DamageNumber4 = [](int32_t, int32_t, int32_t value, int32_t) { g_numbers.push_back(value); };
        BtlBuilderTable().MarkerNumber = [](int32_t, int32_t, int32_t value, int32_t) { g_numbers.push_back(value); };
        BtlBuilderTable().Marker = [](int32_t, int32_t, int32_t kind) { g_markers.push_back(kind); };
        BtlResetRound();  // every battler free, at its sprite's position
    }
};

// Two swings at an enemy already at HP 0: the missed first one lands all the
// same (its number, no miss marker); both show their numbers.
TEST_F(PlayedTest, AGuardedMissAtAnEnemyAlreadyDownLands) {
    SetAnmSkip(0);
    List(0, {1});
    Rec(BtlEnemyObject(1)).ScriptVars[BtlVar::EngagedBy] = 0;
    QueueDraws({0, kMiss, kMiss});
    int32_t cursor = 0;
    BtlTechniqueAction(0, 2, 1, &cursor, 0);
    ExpectQueueUsed();
    Enemy(1).Hp = 0;
    EXPECT_LT(RunUntilFree(BtlPartyObject(0), 60), 60);
    EXPECT_EQ(g_numbers, (std::vector<int32_t>{1, 1}));
    EXPECT_TRUE(g_markers.empty()) << "no miss marker";

    // While the enemy still stands, the same swings miss.
    Restart();
    Stage();
    Ready();
    SetAnmSkip(0);
    List(0, {1});
    QueueDraws({0, kMiss, kMiss});
    cursor = 0;
    BtlTechniqueAction(0, 2, 1, &cursor, 0);
    EXPECT_LT(RunUntilFree(BtlPartyObject(0), 60), 60);
    EXPECT_TRUE(g_numbers.empty());
    EXPECT_EQ(g_markers, (std::vector<int32_t>{3, 3}));
}

// Technique 3 in full: the member runs up, strikes, and waits before the
// enemy while the enemy's attack holds it; released, it walks home and ends.
TEST_F(PlayedTest, AHeldMemberWaitsInItsHoldBlockAndWalksHomeOnceReleased) {
    List(0, {1});
    const BtlObjectRef member = BtlPartyObject(0);
    QueueDraws({kCritical});
    int32_t cursor = 0;
    BtlTechniqueAction(0, 3, 1, &cursor, 0);
    ExpectQueueUsed();
    Rec(member).ActKind = BtlAct::Technique;
    Rec(member).ScriptVars[BtlVar::EngagedBy] = 1;  // enemy 1 has started an attack on it
    EXPECT_EQ(RunUntilFree(member, 200), 200) << "it waits while held";
    EXPECT_EQ(g_numbers, (std::vector<int32_t>{5}));
    EXPECT_EQ(Rec(member).PosX, 328 * kFx);
    EXPECT_EQ(Rec(member).PosY, 260 * kFx);
    const int32_t hole = Rec(member).ScriptVars[BtlVar::ReactBase];
    EXPECT_GE(Rec(member).ScriptPc, hole - 1);
    EXPECT_LE(Rec(member).ScriptPc, hole + 27);

    Rec(member).ScriptVars[BtlVar::EngagedBy] = -1;
    const int frames = RunUntilFree(member, 100);
    EXPECT_GE(frames, 12) << "the way home takes 12 frames";
    EXPECT_LT(frames, 100);
    EXPECT_EQ(Rec(member).PosX, 376 * kFx);
    EXPECT_EQ(Rec(member).PosY, 364 * kFx);
    EXPECT_EQ(Rec(member).ActKind, BtlAct::Finished);
    int32_t x = 0, y = 0;
    AnimeGetPos(kBtlPartyInstanceBase + 0, &x, &y);
    EXPECT_EQ(x, 376);
    EXPECT_EQ(y, 364);
}

// The sound rows find no free channel and the voice no file: the script
// plays through all the same.
TEST_F(PlayedTest, WithoutAFreeChannelTheScriptPlaysThrough) {
    TakeFreeChannels();
    List(0, {1});
    QueueDraws({6, kHit, kHit, kHit, kHit});  // level 0, draw 6: four swings
    int32_t cursor = 0;
    BtlTechniqueAction(0, 2, 1, &cursor, 0);
    ExpectQueueUsed();
    EXPECT_LT(RunUntilFree(BtlPartyObject(0), 200), 200);
    EXPECT_EQ(g_numbers.size(), 4u);
    EXPECT_EQ(SndFindFreeChannel(), -1);
    FreeChannels();
}

}  // namespace
