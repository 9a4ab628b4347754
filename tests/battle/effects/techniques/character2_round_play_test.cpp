// Character 2's blows played in a round by the real turn executor and
// interpreter, in both animation settings: the finishing blow (technique 23)
// and the grit blow (25) on a front enemy and on a back one behind a living
// front enemy, at every level, end their round with every mark released.
// The short forms show no effect animation, and the member's stance loops
// without end, so nothing in them may wait for an animation.
#include "battle/effects/techniques/technique_round_fixture.h"

namespace {

constexpr int32_t kSlot = 2, kCharacter = 2;  // the stage's character 2

class Character2RoundTest : public techround::TechniqueRoundTest {
protected:
    static void Ready(int32_t level) {
        SetGauges(kCharacter, 999, 999, 300, 300, 300, 300);
        for (int32_t t = 0; t < 10; ++t) SetCharTechLevel(kCharacter, t, level * 10000);
        LoadBattleFiles({{kCharacter, 3}, {kCharacter, 5}});
    }
};

TEST_F(Character2RoundTest, TheFinishingAndGritBlowsEndTheirRoundInBothForms) {
    for (int32_t index : {3, 5})
        for (int32_t skip : {1, 0})
            for (int32_t level : {0, 1, 2, 3})
                for (int32_t target : {1, 4}) {
                    SCOPED_TRACE(testing::Message() << "technique " << 20 + index << ", AnmSkip " << skip << ", level "
                                                    << level << ", enemy " << target);
                    Restage();
                    Form(skip);
                    Ready(level);
                    BtlCmdSetTechnique(kSlot, index, target);
                    const int frames = PlayRound({kSlot, kBtlActorRoundEnd}, 1500);
                    if (frames == -1) {
                        ADD_FAILURE() << "the round did not end";
                        continue;
                    }
                    EXPECT_EQ(Rec(BtlPartyObject(kSlot)).ActKind, BtlAct::Finished);
                    EXPECT_EQ(Rec(BtlPartyObject(kSlot)).ScriptVars[BtlVar::Busy], 0);
                    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
                        EXPECT_EQ(Rec(BtlEnemyObject(e)).ScriptVars[BtlVar::EngagedBy], -1) << "enemy " << e;
                    EXPECT_LT(GetCharSp(kCharacter), 300) << "the cost is paid";
                }
}

}  // namespace
