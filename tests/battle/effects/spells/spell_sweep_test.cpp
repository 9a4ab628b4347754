// Spells cast end to end on a fixture battle: the turn executor starts the
// cast, the real interpreter plays it through the round step's frames until
// the round is over, under a frame cap (a hang fails). The sweep table
// (spell, side, AnmSkip, level, target set) grows with every spell family:
// each later issue adds its spells' rows. Spell 17 stays out until its
// impact, which moves its tint on, exists.
#include <string>
#include <vector>

#include "battle/effects/spells/spell_fixture.h"
#include "engine/msa.h"

namespace {

using spellfix::SpellTest;

enum class Side { Party, Enemy };

struct SweepCase {
    int32_t spell;
    Side side;
    int32_t anmSkip;
    int32_t level;
    int32_t code;  // the target code the command or the enemy's choice enters
};

// The effect files the attack spells load.
constexpr std::pair<int, int> kAttackFiles[] = {
    {1, 0},  {2, 0},  {3, 0},  {3, 1},  {4, 0},  {5, 0},   {6, 0},   {7, 0},   {8, 0},   {9, 0},   {13, 0}, {14, 0},
    {14, 1}, {14, 2}, {15, 0}, {16, 0}, {16, 1}, {17, 0},  {18, 0},  {113, 0}, {115, 0}, {116, 0}, {116, 1},
};

std::vector<SweepCase> SweepTable() {
    std::vector<SweepCase> cases;
    // The attack spells 0-16 of a member: one enemy, a row each, all enemies.
    const int32_t codes[17] = {2, 7, 6, 4, 8, 6, 0, 7, 6, 5, 8, 6, 1, 6, 3, 6, 2};
    for (int32_t spell = 0; spell <= 16; ++spell)
        for (int32_t skip : {1, 0}) {
            const bool levels = spell == 10 || spell == 11;
            for (int32_t level : levels ? std::vector<int32_t>{0, 3} : std::vector<int32_t>{0})
                cases.push_back({spell, Side::Party, skip, level, codes[spell]});
        }
    // A monster's spells: until their scripts come, the stand-in ends the
    // action; a spell without a monster form likewise.
    for (int32_t skip : {1, 0}) {
        cases.push_back({0, Side::Enemy, skip, 2, 0});
        cases.push_back({1, Side::Enemy, skip, 1, 6});
        cases.push_back({2, Side::Enemy, skip, 0, 6});
    }
    return cases;
}

class SpellSweepTest : public SpellTest {
protected:
    static void WriteAttackFiles() { WriteEffectFiles(kAttackFiles); }
    // Every mark released, every effect object free, the tint requests off.
    static void ExpectSettled() {
        for (int32_t o = 0; o < kBtlEffectObjectBase; ++o) {
            if (!BtlIsPartyBattler(o) && !BtlEnemyPresent(o - kBtlEnemyObjectBase)) continue;
            if (BtlIsPartyBattler(o) && !BtlMemberPresent(o)) continue;
            EXPECT_EQ(BtlObjectRecord(o)->ScriptVars[BtlVar::EngagedBy], -1) << "battle object " << o;
        }
        EXPECT_EQ(BtlEffectsIdle(), 1);
        for (int32_t k = 0; k < kBtlTintRequests; ++k) EXPECT_EQ(BtlGlobals().TintRequests[k], 0) << "tint " << k;
    }
};

TEST_F(SpellSweepTest, EverySpellOfTheTablePlaysToTheRoundsEnd) {
    for (const SweepCase& c : SweepTable()) {
        SCOPED_TRACE(testing::Message() << "spell " << c.spell << (c.side == Side::Party ? " member" : " enemy")
                                        << ", AnmSkip " << c.anmSkip << ", level " << c.level << ", code " << c.code);
        Restage();
        WriteAttackFiles();
        Form(c.anmSkip);
        int frames = -1;
        if (c.side == Side::Party) {
            SetSpellLevel(3, c.spell, c.level);
            frames = CastRound(1, c.spell, c.code);
            EXPECT_EQ(Rec(BtlPartyObject(1)).ActKind, BtlAct::Finished);
        } else {
            frames = EnemyCastRound(2, c.spell, c.level, c.code);
            EXPECT_EQ(Rec(BtlEnemyObject(2)).ActKind, BtlAct::Finished);
        }
        ASSERT_NE(frames, -1) << "the round did not end";
        ExpectSettled();
    }
}

// Member 1 casts spell 0 on enemy 2 before any impact exists: op 36 goes on,
// the enemy is released, the action ends, the tint request is lowered and the
// round ends; the full form has loaded mag0010 into the member's slot 9.
TEST_F(SpellSweepTest, AMemberCastsTheFireBallBeforeItsImpactExists) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(skip);
        Restage();
        WriteAttackFiles();
        Form(skip);
        int frames = 0;
        bool raised = false, engaged = false;
        BtlCmdSetSpell(1, 0, 2);
        BtlTurnQueue& q = BtlRecord().TurnQueue;
        q.Actors[0] = 1;
        q.Actors[1] = kBtlActorRoundEnd;
        q.QueuePos = 0;
        for (frames = 1; frames <= 600; ++frames) {
            Frame();
            raised = raised || BtlGlobals().TintRequests[0] == 1;
            engaged = engaged || Rec(BtlEnemyObject(2)).ScriptVars[BtlVar::EngagedBy] == 1;
            if (BtlRoundFinished()) break;
        }
        EXPECT_LE(frames, 600);
        EXPECT_TRUE(engaged);
        EXPECT_EQ(raised, skip == 1);
        EXPECT_EQ(Rec(BtlEnemyObject(2)).ScriptVars[BtlVar::EngagedBy], -1);
        EXPECT_EQ(Rec(BtlPartyObject(1)).ActKind, BtlAct::Finished);
        EXPECT_EQ(BtlGlobals().TintRequests[0], 0);
        EXPECT_EQ(BtlRoundFinished(), 1);
        EXPECT_EQ(MsaGetSlot(BtlPartyEffectMsa(1, 0))->seqCount > 0, skip == 1);
    }
}

}  // namespace
