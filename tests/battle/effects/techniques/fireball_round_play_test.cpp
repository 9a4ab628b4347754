// Character 5's great fireball (technique 53) in a whole round: the enemies
// choose their own actions, the turn order is made and the real turn
// executor and interpreter play the round to its end. The burst's fragments
// outlive the caster's list and strike enemies that are already acting; an
// enemy's action must still go on to its end and release what it holds.
#include <string>

#include "battle/battle_turn.h"
#include "battle/effects/techniques/technique_round_fixture.h"
#include "battle/rules/battle_rules.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

constexpr int32_t kCharacter = 5, kFireball = 3;
constexpr int32_t kEnemyHp = 30000;
constexpr int kRoundCap = 3000;

class FireballRoundTest : public techround::TechniqueRoundTest {
protected:
    // Character 5 alone in party slot 0 against monsters 5, 6, 7, 5 and 6 of
    // the table, each with kEnemyHp HP; every technique at `level`.
    void Stage5(int32_t level) {
        SetPartyAt({kCharacter, -1, -1, -1}, {0, -1, -1, -1});
        SetEnemies({5, 6, 7, 5, 6});
        for (int32_t e = 0; e < 5; ++e) Enemy(e).Hp = Enemy(e).MaxHp = kEnemyHp;
        SetCharRecordValue(kCharacter, 0, 10);  // the character's level
        SetGauges(kCharacter, 999, 999, 300, 300, 300, 300);
        for (int32_t t = 0; t < 10; ++t) SetCharTechLevel(kCharacter, t, level * 10000);
        LoadBattleFiles({{kCharacter, kFireball}});
    }
    // From `seed` the enemies choose, the member casts the fireball on all
    // enemies (the command menu's target for it) and the order is made; the
    // rest of the round draws from `seed` again. The round is played until
    // it ends; the frames, or -1 when it has not ended by kRoundCap.
    // *struckActing tells whether a fragment struck an enemy in the middle
    // of its own action.
    static int FireballRound(uint32_t seed, bool* struckActing) {
        GameSrand(seed);
        BtlChooseEnemyActions();
        BtlCmdSetTechnique(0, kFireball, BTL_TARGET_ALL_ENEMIES);
        BtlMakeTurnOrder();  // it seeds from the clock
        GameSrand(seed);
        *struckActing = false;
        for (int f = 1; f <= kRoundCap; ++f) {
            int32_t hp[kBtlEnemySlots];
            for (int32_t e = 0; e < kBtlEnemySlots; ++e) hp[e] = Enemy(e).Hp;
            Frame();
            for (int32_t e = 0; e < kBtlEnemySlots; ++e)
                *struckActing = *struckActing ||
                                (Enemy(e).Hp < hp[e] && BtlPlaysOwnAction(BtlEnemyObject(e).Object));
            if (BtlRoundFinished()) return f;
        }
        return -1;
    }
    // Where a stalled round stands.
    static std::string Stall() {
        const BtlTurnQueue& q = BtlRecord().TurnQueue;
        std::string s = "queue position " + std::to_string(q.QueuePos);
        for (int32_t p = 0; p < kBtlPartySlots + kBtlEnemySlots; ++p)
            s += ", battler " + std::to_string(p) + " claimed by " +
                 std::to_string(BtlRecord().BattleObjects[p].ScriptVars[BtlVar::EngagedBy]);
        return s;
    }
};

// The reproduction: level 0, the full forms, seed 3. Before, an enemy struck
// while it walked to the member lost its list to the hit's reaction, and the
// round waited for ever for its mark on the member and its finish.
TEST_F(FireballRoundTest, TheFragmentsLeaveTheEnemiesActionsWhole) {
    for (int32_t level : {0, 3})
        for (uint32_t seed : {3u, 5u, 8u}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", seed " << seed);
            Restage();
            Form(1);
            Stage5(level);
            bool struckActing = false;
            const int frames = FireballRound(seed, &struckActing);
            if (frames == -1) {
                ADD_FAILURE() << "the round did not end: " << Stall();
                continue;
            }
            EXPECT_TRUE(struckActing) << "no fragment fell on an acting enemy";
            for (int32_t o = 0; o < kBtlPartySlots + kBtlEnemySlots; ++o) {
                if (o >= kBtlEnemyObjectBase ? !BtlEnemyPresent(o - kBtlEnemyObjectBase) : !BtlMemberPresent(o))
                    continue;
                const BtlBattlerRecord& b = BtlRecord().BattleObjects[o];
                EXPECT_EQ(b.ScriptVars[BtlVar::EngagedBy], -1) << "battler " << o;
                EXPECT_EQ(b.ActKind, BtlAct::Finished) << "battler " << o;
            }
            for (int32_t k = 0; k < kBtlTintRequests; ++k)
                EXPECT_EQ(BtlGlobals().TintRequests[k], 0) << "tint request " << k;
        }
}

}  // namespace
