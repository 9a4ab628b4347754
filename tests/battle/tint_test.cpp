// The status tint of the battlers, the background tint with its requests,
// and the round-end status tick with its expiry actions.
#include <vector>

#include "battle/battle_flow.h"
#include "battle/battle_fixture.h"

namespace {

using battlefix::BattleTest;

class TintTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        LoadAnim();
        BtlResetState();
        BtlResetRound();
        for (int i : {0, 2, kBtlEnemyInstanceBase, kBtlEnemyInstanceBase + 1})
            SPR_SetSpriteAnime(i, 100, 100, battlefix::kAnimSlot, 0);
    }
    static std::vector<int> Colour(int instance) {
        const AnimeInstance* a = AnimeGetInstance(instance);
        return {a->r, a->g, a->b};
    }
    static std::vector<int> Tint() {
        const uint8_t* t = BtlGlobals().Tint;
        return {t[0], t[1], t[2]};
    }
    static std::vector<int> Target(bool* fast) {
        int32_t rgb[3];
        BtlTintTarget(rgb, fast);
        return {rgb[0], rgb[1], rgb[2]};
    }
    static void Requests(std::initializer_list<int> on) {
        for (int32_t& r : BtlGlobals().TintRequests) r = 0;
        for (int i : on) BtlGlobals().TintRequests[i] = 1;
    }
    // An aura object with a list of its own, as the statuses' auras have.
    static int32_t Aura(int32_t k) {
        Write(BtlEffectObject(k), {{2, {}}, {5, {}}});
        return k;
    }
};

TEST_F(TintTest, TheRequestsChooseTheTargetAndTheSpeed) {
    struct Case {
        const char* name;
        std::initializer_list<int> on;
        std::vector<int> target;
        bool fast;
    } cases[] = {
        {"none", {}, {128, 128, 128}, false},
        {"3 and 8: 8 replaces the lowered target", {3, 8}, {192, 192, 192}, false},
        {"0 and 23: 23 replaces and is fast", {0, 23}, {224, 224, 224}, true},
        {"11 after 8 lowers it again", {8, 11}, {64, 64, 32}, false},
        {"the others lower each channel", {0, 1}, {32, 48, 32}, false},
        {"9 alone and fast", {9, 23, 8}, {192, 0, 0}, true},
        {"24 replaces and is fast", {5, 24}, {192, 128, 192}, true},
        {"25 replaces, slow", {25}, {224, 224, 224}, false},
        {"25 after 23 keeps it fast", {23, 25}, {224, 224, 224}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Requests(c.on);
        bool fast = !c.fast;
        EXPECT_EQ(Target(&fast), c.target);
        EXPECT_EQ(fast, c.fast);
    }
}

TEST_F(TintTest, TheTintStepsBySixteenOrFourAndRebuildsTheBackgroundColours) {
    battlefix::LoadPicture(battlefix::Pattern(64, 32), &BtlRecord().Background);
    // Slow steps of 4 land on the target and back on the neutral 128.
    Requests({3});
    BtlUpdateTint();
    EXPECT_EQ(Tint(), (std::vector<int>{124, 124, 124}));
    for (int i = 0; i < 30; ++i) BtlUpdateTint();
    EXPECT_EQ(Tint(), (std::vector<int>{64, 64, 32}));
    uint16_t expected[256];
    MakeTintedColorTable(expected, BtlRecord().Background.colours, 64, 64, 32);
    EXPECT_TRUE(std::equal(expected, expected + 256, BtlTintedBackgroundColours()));
    Requests({});
    for (int i = 0; i < 24; ++i) BtlUpdateTint();
    EXPECT_EQ(Tint(), (std::vector<int>{128, 128, 128}));
    // A fast channel not a multiple of 16 away keeps going round its target.
    BtlGlobals().Tint[0] = 124;
    Requests({23});
    std::vector<int> red;
    for (int i = 0; i < 10; ++i) {
        BtlUpdateTint();
        red.push_back(BtlGlobals().Tint[0]);
    }
    EXPECT_EQ(red, (std::vector<int>{140, 156, 172, 188, 204, 220, 236, 220, 236, 220}));
    EXPECT_EQ(BtlGlobals().Tint[1], 224);
    // Never past 0 or 255: a fast step from 12 toward 0 stops at 0.
    BtlGlobals().Tint[1] = 12;
    Requests({9});
    BtlUpdateTint();
    EXPECT_EQ(BtlGlobals().Tint[1], 0);
    BtlGlobals().Tint[0] = 250;
    Requests({23});
    BtlUpdateTint();
    EXPECT_EQ(BtlGlobals().Tint[0], 234);
}

TEST_F(TintTest, StatusesPulseOnTheBattlers) {
    SetStatus(0, 0, 0, 3);                          // red pulse
    SetStatus(2, 3, 0, 3);                          // green and blue dim
    SetEnemyStatus(1, 8, 0, 999);                   // the white flash
    SPR_SetSpriteAnimeBright(kBtlEnemyInstanceBase, 40);  // the intro's fade on an enemy without statuses
    struct Frame {
        std::vector<int> member0, member2, enemy1;
    } frames[] = {
        {{128, 128, 128}, {128, 128, 128}, {224, 224, 224}},
        {{136, 128, 128}, {128, 124, 124}, {160, 160, 160}},
        {{144, 128, 128}, {128, 120, 120}, {144, 144, 144}},
    };
    for (const Frame& f : frames) {
        BtlApplyStatusTint();
        EXPECT_EQ(Colour(0), f.member0);
        EXPECT_EQ(Colour(2), f.member2);
        EXPECT_EQ(Colour(kBtlEnemyInstanceBase + 1), f.enemy1);
        EXPECT_EQ(Colour(kBtlEnemyInstanceBase), (std::vector<int>{40, 40, 40}));
    }
    // A member is always recomputed: without statuses, neutral again.
    BtlPartyStatus(0, 0)->RoundsLeft = 0;
    BtlApplyStatusTint();
    EXPECT_EQ(Colour(0), (std::vector<int>{128, 128, 128}));
    // The pulse runs 0-15 and starts again; clamped channels.
    BtlGlobals().TintPulse = 8;
    SetStatus(0, 0, 0, 3);
    SetStatus(0, 7, 0, 3);
    BtlApplyStatusTint();
    EXPECT_EQ(Colour(0), (std::vector<int>{128 + 64 + 16, 128 + 16, 128 + 8}));
    BtlGlobals().TintPulse = 15;
    BtlApplyStatusTint();
    EXPECT_EQ(BtlGlobals().TintPulse, 0);
    int32_t rgb[3];
    std::vector<BtlStatusEntry> two(kBtlStatusCount, BtlStatusEntry{0, 0, -1, -1});
    two[0].RoundsLeft = two[8].RoundsLeft = 1;
    BtlStatusPulseColour(two.data(), 8, rgb);
    EXPECT_EQ((std::vector<int>{rgb[0], rgb[1], rgb[2]}), (std::vector<int>{255, 224, 224}));
    // An empty enemy slot's statuses are zeroed every frame.
    SetEnemyStatus(4, 2, 1, 5);
    BtlApplyStatusTint();
    EXPECT_EQ(BtlEnemyStatus(4, 2)->RoundsLeft, 0);
}

TEST_F(TintTest, TheDimFormHalvesMembersWhoMayNotBeCommanded) {
    SetStatus(2, BtlStatus::CommandLock2, 0, 2);
    BtlApplyStatusTintDim();
    EXPECT_EQ(Colour(0), (std::vector<int>{128, 128, 128}));
    EXPECT_EQ(Colour(2), (std::vector<int>{64, 64, 64}));
    SetStatus(0, 1, 0, 2);  // green pulse, frame 1: +8, halved after the clamp
    SetCharStatus(0, COND_SLEEP);
    BtlApplyStatusTintDim();
    EXPECT_EQ(Colour(0), (std::vector<int>{64, 68, 64}));
}

TEST_F(TintTest, TheTickCountsDownAndEndsStatusesByTheirActions) {
    // Status 5 with two auras, 999 permanent, 19 the command lock, 13 left to
    // its aura's end, 20 bound to the technique's enemy.
    *BtlPartyStatus(0, 5) = {1, 1, Aura(600), Aura(601)};
    *BtlPartyStatus(0, 6) = {1, 999, Aura(602), -1};
    *BtlPartyStatus(0, 13) = {1, 1, Aura(603), -1};
    *BtlPartyStatus(0, 7) = {1, 2, Aura(604), -1};
    *BtlPartyStatus(2, BtlStatus::CommandLock) = {0, 1, -1, -1};
    *BtlPartyStatus(2, 20) = {0, 5, Aura(605), -1};
    BtlRecord().BattleObjects[2].TechTarget = 4;  // an empty enemy slot
    *BtlEnemyStatus(1, 14) = {0, 1, -1, -1};
    *BtlEnemyStatus(1, 3) = {0, 999, -1, -1};
    SPR_SetSpriteAnime(2, 100, 100, battlefix::kAnimSlot, 1);
    BtlTickStatuses();
    EXPECT_EQ(BtlPartyStatus(0, 5)->RoundsLeft, 0);
    EXPECT_EQ(BtlPartyStatus(0, 5)->AuraObject1, -1);
    EXPECT_EQ(BtlPartyStatus(0, 5)->AuraObject2, -1);
    EXPECT_TRUE(Free(BtlEffectObject(600)));
    EXPECT_TRUE(Free(BtlEffectObject(601)));
    EXPECT_EQ(BtlPartyStatus(0, 6)->RoundsLeft, 999);
    EXPECT_FALSE(Free(BtlEffectObject(602)));
    EXPECT_EQ(BtlPartyStatus(0, 13)->RoundsLeft, 0);
    EXPECT_EQ(BtlPartyStatus(0, 13)->AuraObject1, 603) << "left to the end of its aura";
    EXPECT_EQ(BtlPartyStatus(0, 7)->RoundsLeft, 1);
    EXPECT_EQ(BtlPartyStatus(0, 7)->AuraObject1, 604);
    // The command lock's end: the member stands in its own battle animation.
    EXPECT_EQ(AnimeGetInstance(2)->msa, BtlPartyBattleMsa(2));
    EXPECT_EQ(AnimeGetInstance(2)->seq, 0);
    EXPECT_EQ(AnimeGetInstance(2)->flags & ANIME_END_MASK, ANIME_END_LOOP);
    // Status 20 of a gone enemy ends at once, its aura kept.
    EXPECT_EQ(BtlPartyStatus(2, 20)->RoundsLeft, 0);
    EXPECT_EQ(BtlPartyStatus(2, 20)->AuraObject1, 605);
    EXPECT_EQ(BtlEnemyStatus(1, 14)->RoundsLeft, 0);
    EXPECT_EQ(BtlEnemyStatus(1, 3)->RoundsLeft, 999);
    for (int i = 0; i < 50; ++i) BtlTickStatuses();
    EXPECT_EQ(BtlPartyStatus(0, 6)->RoundsLeft, 999);
    // Status 20 stays while its enemy does; a stray TechTarget counts as gone.
    struct Case {
        int32_t target;
        int32_t left;
    } cases[] = {{1, 4}, {0, 4}, {-1, 0}, {6, 0}, {300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        *BtlPartyStatus(2, 20) = {0, 5, -1, -1};
        BtlRecord().BattleObjects[2].TechTarget = c.target;
        BtlTickStatuses();
        EXPECT_EQ(BtlPartyStatus(2, 20)->RoundsLeft, c.left);
    }
}

TEST_F(TintTest, ClearingAndResettingStatuses) {
    *BtlPartyStatus(2, 13) = {1, 3, Aura(610), -1};
    *BtlPartyStatus(2, 18) = {1, 3, Aura(611), -1};
    *BtlPartyStatus(2, 4) = {1, 999, Aura(612), Aura(613)};
    BtlClearStatuses(2);
    EXPECT_EQ(BtlPartyStatus(2, 13)->RoundsLeft, 0);
    EXPECT_EQ(BtlPartyStatus(2, 13)->AuraObject1, 610);
    EXPECT_EQ(BtlPartyStatus(2, 18)->RoundsLeft, 3);
    EXPECT_FALSE(Free(BtlEffectObject(611)));
    EXPECT_EQ(BtlPartyStatus(2, 4)->RoundsLeft, 0);
    EXPECT_TRUE(Free(BtlEffectObject(612)));
    EXPECT_TRUE(Free(BtlEffectObject(613)));
    // The release at the battle's end keeps the rounds.
    *BtlPartyStatus(0, 9) = {1, 4, Aura(614), -1};
    BtlReleaseAuras();
    EXPECT_EQ(BtlPartyStatus(0, 9)->RoundsLeft, 4);
    EXPECT_EQ(BtlPartyStatus(2, 18)->AuraObject1, -1);
    EXPECT_TRUE(Free(BtlEffectObject(614)));
    // An enemy's counters only.
    *BtlEnemyStatus(3, 7) = {2, 999, 5, 6};
    BtlResetStatusCounters(3);
    EXPECT_EQ(BtlEnemyStatus(3, 7)->RoundsLeft, 0);
    EXPECT_EQ(BtlEnemyStatus(3, 7)->StatusLevel, 2);
    EXPECT_EQ(BtlEnemyStatus(3, 7)->AuraObject1, 5);
    BtlResetStatusCounters(6);  // out of range: nothing
}

}  // namespace
