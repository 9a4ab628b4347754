// The turn executor: starts, waits, skips and cancels, the claims of the
// attack and of the target codes, the escort, the round-end marker, the pass
// rows played to their end, a builder that writes nothing, and a whole round
// with the real attacks.
#include <string>
#include <vector>

#include "battle/actions/battle_actions.h"
#include "battle/battle_builders.h"
#include "battle/battle_flow.h"
#include "battle/battle_interp.h"
#include "battle/rules/battle_rules.h"
#include "battle/battle_turn.h"
#include "battle/round_kit.h"
#include "engine/platform/platform.h"
#include "engine/random.h"
#include "engine/settings.h"

namespace {

using battlefix::RoundTest;

constexpr int32_t kFakeRow = 1;       // a no-op row carrying the call in its arguments
constexpr int32_t kAttackTag = 7001;  // a1 of the fake rows, by builder
constexpr int32_t kEnemyAttackTag = 7002;
constexpr int32_t kSpellTag = 7003;
constexpr int32_t kTechniqueTag = 7004;
constexpr int32_t kHealSpell = 22;    // target kind 14: on a member, knocked out or not
constexpr int32_t kEnemySpell = 0;    // target kind 33: on an enemy

// What the fake builders were handed.
struct Call {
    int32_t tag, actor, target, flag;
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;
bool g_writeNothing = false;

// A fake list: the call in one no-op row, a yield, then the pass rows.
void Fake(BtlObjectRef actor, int32_t* cursor, Call call) {
    g_calls.push_back(call);
    if (g_writeNothing) return;
    BtlAppendRow(actor, cursor, kFakeRow, {call.tag, call.actor, call.target, call.flag});
    BtlAppendRow(actor, cursor, 2);
    BtlWritePassRows(actor, cursor);
}

class ExecutorTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        g_calls.clear();
        g_writeNothing = false;
        BtlBuilders& b = BtlBuilderTable();
        b.AttackScript = [](int32_t s, int32_t e, int32_t* c, int32_t f) {
            Fake(BtlPartyObject(s), c, {kAttackTag, s, e, f});
        };
        b.StandAttackScript = [](int32_t s, int32_t e, int32_t* c) {
            Fake(BtlPartyObject(s), c, {kAttackTag, s, e, 2});
        };
        b.SpellAction = [](int32_t s, int32_t, int32_t code, int32_t* c) {
            Fake(BtlPartyObject(s), c, {kSpellTag, s, code, 0});
        };
        b.TechniqueAction = [](int32_t s, int32_t, int32_t t, int32_t* c, int32_t f) {
            Fake(BtlPartyObject(s), c, {kTechniqueTag, s, t, f});
        };
        b.EnemyAttack = [](int32_t e, int32_t s, int32_t* c, int32_t f) {
            Fake(BtlEnemyObject(e), c, {kEnemyAttackTag, e, s, f});
        };
        PlatHeadless::SetTime(1000);
        BtlResetTint();
        BtlResetRound();
        Formation(0, 2, -1, -1, -1, -1);
        Hp(0, 100);
        Hp(2, 100);
        for (int e = 0; e < kBtlEnemySlots; ++e) Enemy(e).Hp = 50;
    }
    static void Queue(std::initializer_list<int32_t> actors) {
        BtlTurnQueue& q = BtlRecord().TurnQueue;
        for (int32_t& a : q.Actors) a = -1;
        int i = 0;
        for (int32_t a : actors) q.Actors[i++] = a;
        q.QueuePos = 0;
    }
    static BtlBattlerRecord& M(int slot) { return Rec(BtlPartyObject(slot)); }
    static BtlBattlerRecord& E(int e) { return Rec(BtlEnemyObject(e)); }
    static int32_t Engaged(BtlBattlerRecord& b) { return b.ScriptVars[BtlVar::EngagedBy]; }
    static int32_t Busy(BtlBattlerRecord& b) { return b.ScriptVars[BtlVar::Busy]; }
    static std::vector<int32_t> List(BtlBattlerRecord& b) {
        return std::vector<int32_t>(b.ScriptVars, b.ScriptVars + 7);
    }
    static int32_t Pos() { return BtlRecord().TurnQueue.QueuePos; }
    // One battle frame of a round: the executor, then the lists.
    static void Frame() {
        BtlExecuteTurn();
        BtlRunScripts();
    }
};

TEST_F(ExecutorTest, MembersOnDifferentEnemiesStartTogetherOnOneEnemyOneAfterTheOther) {
    BtlCmdSet(0, 0);
    BtlCmdSet(2, 1);
    Queue({0, 2, 512});
    EXPECT_EQ(BtlExecuteTurn(), 0);
    EXPECT_EQ(g_calls, (std::vector<Call>{{kAttackTag, 0, 0, 0}, {kAttackTag, 2, 1, 0}}));
    EXPECT_EQ(Engaged(E(0)), 0);
    EXPECT_EQ(Engaged(E(1)), 2);
    EXPECT_EQ(Busy(M(0)), 1);
    EXPECT_EQ(Busy(M(2)), 1);
    EXPECT_EQ(Pos(), 2);
    EXPECT_EQ(Buffer(BtlPartyObject(2)).Row(0).Args[0], kAttackTag);

    // The same enemy: the second waits until the first list has released its
    // mark and the enemy is no longer busy.
    BtlResetRound();
    g_calls.clear();
    BtlCmdSet(0, 0);
    BtlCmdSet(2, 0);
    Queue({0, 2, 512});
    BtlExecuteTurn();
    EXPECT_EQ(g_calls.size(), 1u);
    BtlRunScripts();  // the first list yields
    BtlExecuteTurn();
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(Pos(), 1);
    BtlRunScripts();  // its pass rows release enemy 0
    EXPECT_EQ(Engaged(E(0)), -1);
    E(0).ScriptVars[BtlVar::Busy] = 1;
    BtlExecuteTurn();
    EXPECT_EQ(g_calls.size(), 1u);
    E(0).ScriptVars[BtlVar::Busy] = 0;
    BtlExecuteTurn();
    EXPECT_EQ(g_calls, (std::vector<Call>{{kAttackTag, 0, 0, 0}, {kAttackTag, 2, 0, 0}}));
    EXPECT_EQ(Engaged(E(0)), 2);
}

TEST_F(ExecutorTest, ASkipGoesOnInTheSameFrameACancelInTheNext) {
    SetCharStatus(0, COND_PARALYSIS);
    BtlCmdSet(0, 0);
    BtlCmdSet(2, 1);
    Queue({0, 2, 512});
    BtlExecuteTurn();
    EXPECT_EQ(M(0).ActKind, BtlAct::Finished);
    EXPECT_EQ(g_calls, (std::vector<Call>{{kAttackTag, 2, 1, 0}}));
    EXPECT_EQ(Pos(), 2);

    BtlResetRound();
    g_calls.clear();
    ClearCharStatus(0, COND_PARALYSIS);
    Enemy(0).Hp = 0;
    BtlCmdSet(0, 0);
    BtlCmdSet(2, 1);
    Queue({0, 2, 512});
    EXPECT_EQ(BtlExecuteTurn(), 0);
    EXPECT_EQ(M(0).ActKind, BtlAct::Finished);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Pos(), 1);
    BtlExecuteTurn();
    EXPECT_EQ(g_calls, (std::vector<Call>{{kAttackTag, 2, 1, 0}}));
}

TEST_F(ExecutorTest, AttacksAndBlowsReachTheBattlerInFront) {
    // A member's attack on enemy 4 behind a living enemy 1.
    Enemy(4).MonsterId = 0;
    BtlCmdSet(0, 4);
    Queue({0, 512});
    BtlExecuteTurn();
    EXPECT_EQ(g_calls, (std::vector<Call>{{kAttackTag, 0, 1, 1}}));
    EXPECT_EQ(Engaged(E(1)), 0);
    EXPECT_EQ(Engaged(E(4)), 0);
    EXPECT_EQ(List(M(0)), (std::vector<int32_t>{1, 4, -1, -1, -1, -1, -1}));

    // With enemy 1 down the attack goes to enemy 4 itself.
    BtlResetRound();
    g_calls.clear();
    Enemy(1).Hp = 0;
    BtlCmdSet(0, 4);
    Queue({0, 512});
    BtlExecuteTurn();
    EXPECT_EQ(g_calls, (std::vector<Call>{{kAttackTag, 0, 4, 0}}));

    // An enemy's attack on a back-row member at position 4 whose front
    // neighbour at position 1 lives: the neighbour takes it, in front.
    BtlResetRound();
    g_calls.clear();
    Formation(-1, 0, -1, -1, 2, -1);
    BtlObjectRecord(kBtlEnemyObjectBase + 0)->ActKind = BtlAct::Attack;
    BtlObjectRecord(kBtlEnemyObjectBase + 0)->ActTarget = 2;
    Queue({256, 512});
    BtlExecuteTurn();
    EXPECT_EQ(g_calls, (std::vector<Call>{{kEnemyAttackTag, 0, 0, 1}}));
    EXPECT_EQ(Engaged(M(0)), 0);
    EXPECT_EQ(Engaged(M(2)), 0);
    EXPECT_EQ(List(E(0)), (std::vector<int32_t>{0, 2, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Busy(E(0)), 1);
}

TEST_F(ExecutorTest, StandPartnersClaimAtOnceAndStrikeInPlace) {
    BtlCmdSet(0, 1);
    E(1).ScriptVars[BtlVar::StandPartner] = 0;
    M(0).ScriptVars[BtlVar::Busy] = 1;
    Queue({0, 512});
    BtlExecuteTurn();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Engaged(E(1)), 0);  // the claim stays while the actor waits
    M(0).ScriptVars[BtlVar::Busy] = 0;
    BtlExecuteTurn();
    EXPECT_EQ(g_calls, (std::vector<Call>{{kAttackTag, 0, 1, 2}}));
    EXPECT_EQ(E(1).ScriptVars[BtlVar::StandPartner], -1);
}

TEST_F(ExecutorTest, TargetCodesClaimTheirBattlersAndFillTheList) {
    // A heal on a knocked-out member starts: party-side targets get no HP test.
    Hp(2, 0);
    SetCharStatus(2, COND_KNOCKED_OUT);
    BtlCmdSetSpell(0, kHealSpell, 2);
    Queue({0, 512});
    BtlExecuteTurn();
    EXPECT_EQ(g_calls, (std::vector<Call>{{kSpellTag, 0, 2, 0}}));
    EXPECT_EQ(Engaged(M(2)), 256);

    // An all-party spell of the member in slot 1 with members in slots 0-3.
    BtlResetRound();
    g_calls.clear();
    SetPartyRoster(0, 1, 2, 3);
    Formation(0, 1, 2, 3, -1, -1);
    for (int c : {0, 1, 2, 3}) Hp(c, 100);
    ClearCharStatus(2, COND_KNOCKED_OUT);
    BtlCmdSetSpell(1, kHealSpell, 9);
    Queue({1, 512});
    BtlExecuteTurn();
    EXPECT_EQ(g_calls, (std::vector<Call>{{kSpellTag, 1, 9, 0}}));
    EXPECT_EQ(Engaged(M(0)), 257);
    EXPECT_EQ(Engaged(M(1)), -1);
    EXPECT_EQ(Engaged(M(2)), 257);
    EXPECT_EQ(Engaged(M(3)), 257);
    EXPECT_EQ(List(M(1)), (std::vector<int32_t>{0, 1, 2, 3, -1, -1, -1}));

    // All enemies: the living ones in slot order; none living cancels.
    BtlResetRound();
    g_calls.clear();
    Enemy(3).MonsterId = 0;
    Enemy(1).Hp = 0;
    BtlCmdSetSpell(0, kEnemySpell, 6);
    Queue({0, 512});
    BtlExecuteTurn();
    EXPECT_EQ(List(M(0)), (std::vector<int32_t>{0, 3, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Engaged(E(3)), 0);
    EXPECT_EQ(Engaged(E(1)), -1);
    BtlResetRound();
    g_calls.clear();
    Enemy(0).Hp = Enemy(3).Hp = 0;
    BtlCmdSetSpell(0, kEnemySpell, 6);
    Queue({0, 512});
    BtlExecuteTurn();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Pos(), 1);

    // A code no row handles (an item on a row) is skipped with a diagnostic.
    BtlResetRound();
    BtlFaultsReset();
    BtlCmdSetItem(0, 0, 7);
    Queue({0});
    EXPECT_EQ(BtlExecuteTurn(), 1);
    EXPECT_EQ(M(0).ActKind, BtlAct::Finished);
    EXPECT_EQ(Pos(), 1);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
}

TEST_F(ExecutorTest, PairTechniquesNeedTheirPartner) {
    SetPartyRoster(6, 7, kEmptyPartySlot, kEmptyPartySlot);
    Formation(0, 1, -1, -1, -1, -1);
    Hp(6, 100);
    Hp(7, 100);
    // Character 6 on all enemies: character 7 must be free, and is not marked.
    BtlCmdSetTechnique(0, 1, 6);
    M(1).ScriptVars[BtlVar::Busy] = 1;
    Queue({0});
    BtlExecuteTurn();
    EXPECT_TRUE(g_calls.empty());
    M(1).ScriptVars[BtlVar::Busy] = 0;
    M(1).ScriptVars[BtlVar::EngagedBy] = 256;  // character 6's own mark is no hindrance
    BtlExecuteTurn();
    EXPECT_EQ(g_calls, (std::vector<Call>{{kTechniqueTag, 0, 6, 0}}));
    EXPECT_EQ(List(M(0)), (std::vector<int32_t>{0, 1, -1, -1, -1, -1, -1}));

    // Character 7's technique 0 on a row needs character 6; a partner that
    // cannot act skips the action.
    BtlResetRound();
    g_calls.clear();
    SetCharStatus(6, COND_SLEEP);
    BtlCmdSetTechnique(1, 0, 7);
    Queue({1});
    EXPECT_EQ(BtlExecuteTurn(), 1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(M(1).ActKind, BtlAct::Finished);
    // Its technique 1 on all enemies does not.
    BtlCmdSetTechnique(1, 1, 6);
    Queue({1});
    BtlExecuteTurn();
    EXPECT_EQ(g_calls, (std::vector<Call>{{kTechniqueTag, 1, 6, 0}}));
}

TEST_F(ExecutorTest, EnemyTargetCodes) {
    struct Case {
        const char* name;
        int32_t kind, code;  // ActKind 2 spell / 3 special
        std::vector<int32_t> list;
        std::vector<int32_t> partyMarks;  // EngagedBy of slots 0 and 2
        std::vector<int32_t> enemyMarks;  // EngagedBy of enemies 0 and 1
    } cases[] = {
        {"spell on every member", BtlAct::Spell, 6, {0, 2, -1, -1, -1, -1, -1}, {1, 1}, {-1, -1}},
        {"spell on the front row", BtlAct::Spell, 7, {0, 2, -1, -1, -1, -1, -1}, {1, 1}, {-1, -1}},
        {"spell on every enemy", BtlAct::Spell, 9, {0, 1, -1, -1, -1, -1, -1}, {-1, -1}, {257, -1}},
        {"special on a column", BtlAct::Technique, 11, {2, -1, -1, -1, -1, -1, -1}, {-1, 1}, {-1, -1}},
        {"special on itself", BtlAct::Technique, 15, {5, 5, 5, 5, 5, 5, 5}, {-1, -1}, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BtlResetRound();
        g_calls.clear();
        BtlBattlerRecord& a = E(1);
        for (int i = 0; i < 7; ++i) a.ScriptVars[i] = 5;
        a.ActKind = c.kind;
        a.SpellId = 0;
        a.SpellTarget = a.TechTarget = c.code;
        Enemy(1).SkillsLeft = 1;
        Enemy(1).Mp = 99;
        Queue({257});
        BtlExecuteTurn();
        EXPECT_EQ(Busy(a), 1);
        EXPECT_EQ(List(a), c.list);
        EXPECT_EQ((std::vector<int32_t>{Engaged(M(0)), Engaged(M(2))}), c.partyMarks);
        EXPECT_EQ((std::vector<int32_t>{Engaged(E(0)), Engaged(E(1))}), c.enemyMarks);
    }
    // A spell the enemy lacks the MP for, and a special without uses left,
    // are skipped.
    for (int32_t kind : {BtlAct::Spell, BtlAct::Technique}) {
        BtlResetRound();
        E(1).ActKind = kind;
        E(1).SpellId = 0;
        E(1).SpellTarget = E(1).TechTarget = 6;
        Enemy(1).Mp = 0;
        Enemy(1).SkillsLeft = 0;
        Queue({257});
        EXPECT_EQ(BtlExecuteTurn(), 1);
        EXPECT_EQ(E(1).ActKind, BtlAct::Finished);
    }
}

TEST_F(ExecutorTest, ABusyTargetOrABusyActorHoldsTheQueue) {
    BtlCmdSet(0, 0);
    BtlCmdSet(2, 1);
    E(0).ScriptVars[BtlVar::EngagedBy] = 258;  // another enemy's mark
    Queue({0, 2, 512});
    for (int f = 0; f < 3; ++f) EXPECT_EQ(BtlExecuteTurn(), 0);
    EXPECT_TRUE(g_calls.empty());  // the rest of the queue waits too
    E(0).ScriptVars[BtlVar::EngagedBy] = -1;
    M(0).ScriptVars[BtlVar::EngagedBy] = 1;  // struck by enemy 1: not ready
    BtlExecuteTurn();
    EXPECT_TRUE(g_calls.empty());
    M(0).ScriptVars[BtlVar::EngagedBy] = -1;
    BtlExecuteTurn();
    EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(ExecutorTest, TheMarkerWaitsForTheRoundToSettleAndTheTintToReturn) {
    Queue({512});
    M(0).ActKind = BtlAct::Playing;
    EXPECT_EQ(BtlExecuteTurn(), 0);
    EXPECT_EQ(Pos(), 0);
    M(0).ActKind = BtlAct::Finished;
    int32_t cursor = 0;
    BtlAppendRow(BtlEffectObject(3), &cursor, 2);
    BtlExecuteTurn();
    EXPECT_EQ(Pos(), 0);
    BtlFreeBuffer(BtlEffectObject(3));
    BtlGlobals().Tint[1] = 124;  // fading back
    BtlExecuteTurn();
    EXPECT_EQ(Pos(), 0);
    BtlGlobals().Tint[1] = kBtlNeutral;
    EXPECT_EQ(BtlExecuteTurn(), 0);  // the ticks run once, and the marker is passed
    EXPECT_EQ(Pos(), 1);
    EXPECT_EQ(BtlExecuteTurn(), 1);
    EXPECT_EQ(Pos(), 1);
    // QueueWait holds the queue for its frames.
    Queue({0, 512});
    BtlCmdSet(0, 0);
    BtlRecord().TurnQueue.QueueWait = 2;
    BtlExecuteTurn();
    BtlExecuteTurn();
    EXPECT_TRUE(g_calls.empty());
    BtlExecuteTurn();
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(ExecutorTest, PassRowsReleaseEveryMarkNamingTheActorAndLeaveOthersAlone) {
    BtlBuildersReset();  // the least builders of the party: their lists are the pass rows
    BtlBuilderTable().EnemyAttack = [](int32_t e, int32_t, int32_t* c, int32_t) {
        BtlWritePassRows(BtlEnemyObject(e), c);
    };
    // Marks of other actors that must stay.
    E(2).ScriptVars[BtlVar::EngagedBy] = 2;    // party slot 2's
    E(5).ScriptVars[BtlVar::EngagedBy] = 257;  // enemy 1's on an enemy
    Enemy(3).MonsterId = 0;

    // A member marked by itself, holding two enemies: a technique on the
    // column of enemies 0 and 3 takes the members of positions 0 and 3 too.
    // (Technique 5 aims at the member itself: on a column its list is the
    // pass rows.)
    BtlCmdSetTechnique(0, 5, 10);
    Queue({0, 512});
    BtlExecuteTurn();
    EXPECT_EQ(Engaged(M(0)), 256);
    EXPECT_EQ(Engaged(E(0)), 0);
    EXPECT_EQ(Engaged(E(3)), 0);
    BtlRunScripts();
    EXPECT_EQ(Engaged(M(0)), -1);
    EXPECT_EQ(Engaged(E(0)), -1);
    EXPECT_EQ(Engaged(E(3)), -1);
    EXPECT_EQ(M(0).ActKind, BtlAct::Finished);
    EXPECT_EQ(Busy(M(0)), 0);
    EXPECT_TRUE(Free(BtlPartyObject(0)));

    // An enemy holding two members (a back-row member and the one in front).
    BtlResetRound();
    Formation(-1, 0, -1, -1, 2, -1);
    E(1).ActKind = BtlAct::Attack;
    E(1).ActTarget = 2;
    Queue({257, 512});
    BtlExecuteTurn();
    EXPECT_EQ(Engaged(M(0)), 1);
    EXPECT_EQ(Engaged(M(2)), 1);
    BtlRunScripts();
    EXPECT_EQ(Engaged(M(0)), -1);
    EXPECT_EQ(Engaged(M(2)), -1);
    EXPECT_EQ(E(1).ActKind, BtlAct::Finished);
    EXPECT_TRUE(Free(BtlEnemyObject(1)));

    // An enemy whose target is escorted by character 2 (slot 2), who takes
    // the same mark without being in the list.
    BtlResetRound();
    Formation(0, 2, -1, -1, -1, -1);
    BtlPartyStatus(0, BtlStatus::Protected)->RoundsLeft = 3;
    E(4).ActKind = BtlAct::Attack;
    E(4).ActTarget = 0;
    Enemy(4).MonsterId = 0;
    E(2).ScriptVars[BtlVar::EngagedBy] = 2;
    E(5).ScriptVars[BtlVar::EngagedBy] = 257;
    Queue({260, 512});
    BtlExecuteTurn();
    EXPECT_EQ(Engaged(M(0)), 4);
    EXPECT_EQ(Engaged(M(2)), 4);
    EXPECT_EQ(List(E(4)), (std::vector<int32_t>{0, -1, -1, -1, -1, -1, -1}));
    BtlRunScripts();
    EXPECT_EQ(Engaged(M(0)), -1);
    EXPECT_EQ(Engaged(M(2)), -1);
    EXPECT_TRUE(Free(BtlEnemyObject(4)));
    EXPECT_EQ(Engaged(E(2)), 2);
    EXPECT_EQ(Engaged(E(5)), 257);
}

TEST_F(ExecutorTest, ABuilderThatWritesNothingIsSkippedWithItsMarksCleared) {
    g_writeNothing = true;
    BtlCmdSet(0, 4);
    BtlCmdSet(2, 2);
    Enemy(4).MonsterId = 0;
    Enemy(2).MonsterId = 0;
    Queue({0, 2});
    BtlFaultsReset();
    BtlExecuteTurn();
    EXPECT_EQ(g_calls.size(), 2u);  // both tried in the same frame
    EXPECT_EQ(Engaged(E(1)), -1);
    EXPECT_EQ(Engaged(E(4)), -1);
    EXPECT_EQ(Engaged(E(2)), -1);
    EXPECT_EQ(M(0).ActKind, BtlAct::Finished);
    EXPECT_EQ(Busy(M(0)), 0);
    EXPECT_EQ(Pos(), 2);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
}

// A whole round with the real attacks, in the full and in the short form with
// the same draws: both members start in the first frame (different enemies),
// the round ends with every mark released, and both forms leave the same HP.
TEST_F(ExecutorTest, AWholeRoundWithTheRealAttacksEndsAlikeInBothForms) {
    std::vector<int32_t> hp[2];
    int frames[2] = {};
    for (int skip : {1, 0}) {
        SCOPED_TRACE(skip);
        Restart();
        SetUp();
        BtlBuildersReset();
        AnmSkip = skip;
        for (int e = 0; e < kBtlEnemySlots; ++e) Enemy(e).Hp = 500;
        BtlCmdSet(0, 0);
        BtlCmdSet(2, 1);
        BtlEnemyAi();
        BtlMakeTurnOrder();
        GameSrand(77);
        Frame();
        EXPECT_EQ(M(0).ActKind, BtlAct::Attack);
        EXPECT_EQ(M(2).ActKind, BtlAct::Attack);
        int& n = frames[skip];
        for (n = 1; !BtlRoundFinished() && n < 300; ++n) Frame();
        EXPECT_LT(n, 300);
        EXPECT_EQ(M(0).ActKind, BtlAct::Finished);
        EXPECT_EQ(M(2).ActKind, BtlAct::Finished);
        for (int e = 0; e < 2; ++e) {
            EXPECT_EQ(Engaged(E(e)), -1);
            hp[skip].push_back(Enemy(e).Hp);
        }
        EXPECT_EQ(BtlRecord().TurnQueue.Actors[Pos()], -1);
    }
    EXPECT_EQ(hp[0], hp[1]);
    EXPECT_NE(hp[1], (std::vector<int32_t>{500, 500}));
    // The full form runs there and back (12 frames each way); the short one
    // only waits for its pop-ups (17 frames).
    EXPECT_GE(frames[1], 2 * 12 + 2);
    EXPECT_LT(frames[0], frames[1]);
}

}  // namespace
