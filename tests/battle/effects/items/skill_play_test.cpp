// Enemy skills played by the interpreter in a round on a fixture party: the
// HP the stored amounts take, the conditions and statuses they leave, and
// nothing left behind (marks, the impact object, the tint requests).
#include "battle/effects/items/skill_dispatch.h"
#include "battle/effects/spells/spell_fixture.h"
#include "battle/rules/rules_status.h"
#include "game/party.h"

namespace {

using spellfix::SpellTest;

constexpr int32_t kE = 2;

class SkillPlayTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        for (int32_t c : {0, 2, 3}) SetCharRecordValue(c, 1, 999);  // HP
        for (int32_t c : {0, 2, 3}) SetCharRecordValue(c, 3, 999);  // max HP
    }
    // Enemy slot kE uses skill `type` on the whole party this round.
    // The members' HP are kept in hp[] as the enemy's action ends (before
    // the round's end takes a burn's due).
    int SkillRound(int32_t type, int32_t code = 6) {
        BtlBattlerRecord& r = Rec(BtlEnemyObject(kE));
        r.ActKind = BtlAct::Technique;
        r.TechId = type;
        r.TechTarget = code;
        Enemy(kE).SkillsLeft = 5;
        bool kept = false;
        return PlayRound({kBtlActorEnemyBase + kE, kBtlActorRoundEnd}, 3000, [&] {
            if (kept || r.ActKind != BtlAct::Finished) return;
            kept = true;
            for (int32_t p = 0; p < 3; ++p) hp[p] = GetCharHp(GetPartyMember(p));
        });
    }
    int32_t hp[3] = {};
    static int32_t Amount(int32_t t) { return Rec(BtlEnemyObject(kE)).ScriptVars[BtlVar::Amounts + t]; }
    // Nothing left behind: no mark, every one-shot object free, no tint
    // request raised.
    static void ExpectNothingLeft() {
        for (int32_t p = 0; p < 3; ++p) EXPECT_EQ(Rec(BtlPartyObject(p)).ScriptVars[BtlVar::EngagedBy], -1) << p;
        EXPECT_EQ(BtlEffectsIdle(), 1);
        for (int32_t n = 0; n < kBtlTintRequests; ++n) EXPECT_EQ(BtlGlobals().TintRequests[n], 0) << n;
        EXPECT_EQ(Enemy(kE).SkillsLeft, 4);
    }
};

// Type 5, short: the stored amounts off each member's HP, the curse where it
// can land (the transcending member keeps clear of it).
TEST_F(SkillPlayTest, TheDarkCastLowersHpAndCurses) {
    Form(0);
    SetStatus(1, BtlStatus::Transcend, 1, 5);
    ASSERT_GT(SkillRound(5), 0);
    for (int32_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const int32_t c = GetPartyMember(p);
        EXPECT_GT(Amount(p), 0);
        EXPECT_EQ(hp[p], 999 - Amount(p));
        EXPECT_EQ(GetCharStatus(c, COND_CURSE) != 0, p != 1);
    }
    ExpectNothingLeft();
}

// Type 1 in both forms: burn, attack lowered (status 3) for 999 rounds at
// strength 0, the attack raise (status 0) ended.
TEST_F(SkillPlayTest, TheFireCastBurnsAndLowersAttack) {
    const std::pair<int, int> files[] = {{1, 0}, {2, 0}};
    for (int32_t anmSkip : {1, 0}) {
        SCOPED_TRACE(anmSkip);
        Restage();
        WriteEffectFiles(files);
        Form(anmSkip);
        for (int32_t c : {0, 2, 3}) SetCharRecordValue(c, 1, 999), SetCharRecordValue(c, 3, 999);
        SetStatus(0, BtlStatus::AttackUp, 2, 4);
        ASSERT_GT(SkillRound(1), 0);
        for (int32_t p = 0; p < 3; ++p) {
            SCOPED_TRACE(p);
            const int32_t c = GetPartyMember(p);
            EXPECT_EQ(hp[p], 999 - Amount(p));
            EXPECT_NE(GetCharStatus(c, COND_BURN), 0);
            EXPECT_EQ(BtlPartyStatus(p, BtlStatus::AttackDown)->StatusLevel, 0);
            EXPECT_EQ(BtlPartyStatus(p, BtlStatus::AttackDown)->RoundsLeft, 999);
            EXPECT_EQ(BtlPartyStatus(p, BtlStatus::AttackUp)->RoundsLeft, 0);
        }
        ExpectNothingLeft();
    }
}

// The aura skills end without waiting for any impact.
TEST_F(SkillPlayTest, TheAuraSkillsEndAtOnce) {
    for (int32_t type : {28, 29}) {
        for (int32_t anmSkip : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " AnmSkip " << anmSkip);
            Form(anmSkip);
            const int frames = SkillRound(type, 15);
            EXPECT_GT(frames, 0);
            EXPECT_LT(frames, 120);
            EXPECT_EQ(Enemy(kE).SkillsLeft, 4);
        }
    }
}

}  // namespace
