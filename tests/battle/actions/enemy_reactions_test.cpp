// The enemies' reaction pieces row by row: hurt (full, frozen, short, held),
// evade, defeated (full and short, with the shouts, the final form's ray
// burst and its count) and the end; what a piece does at once when built.
#include <string>
#include <vector>

#include "battle/actions/action_rows.h"
#include "battle/actions/enemy_reactions.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_interp.h"
#include "battle/battle_fixture.h"
#include "data/monster_sprite_offsets.h"
#include "engine/pixel_format.h"
#include "engine/settings.h"
#include "game/party_sprites.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;
using battlefix::Row;
using battlefix::RowsAre;
using battlefix::Rows;

constexpr int32_t kFx = 65536;
constexpr int32_t kStand = 7, kHurt = 11, kDefeat = 12;
constexpr int32_t kFrom = 6;  // pieces are written from here

class EnemyReactionTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        AnmSkip = 1;
        for (int32_t m : {0, 101, 104, 105, 107, 108, 120, 121})
            SetMonster(m, MonsterRow()
                              .Col(BtlMon::MaxHp, 50)
                              .Col(BtlMon::StandSeq, kStand)
                              .Col(BtlMon::HurtSeq, kHurt)
                              .Col(BtlMon::DefeatSeq, kDefeat));
    }
    // Enemy slot 1 holds monster m (the others empty), its battler at its own place.
    static void Place(int32_t m) {
        SetEnemies({-1, m});
        Rec(BtlEnemyObject(1)).ScriptVars[BtlVar::CoverTarget] = -1;
    }
    // The piece `write` writes at kFrom of a cleared list, and the cursor behind it.
    template <class Write>
    static testing::AssertionResult Writes(int32_t e, Write write, const Rows& rows) {
        const BtlObjectRef obj = BtlEnemyObject(e);
        BtlClearBuffer(obj);
        int32_t cursor = kFrom;
        write(&cursor);
        return battlefix::RowsEndAt(obj, kFrom, cursor, rows);
    }
    // Enemy slot e asleep and confused, both marks shown.
    static void Drowse(int32_t e) {
        for (int32_t c : {COND_SLEEP, COND_CONFUSION}) {
            Enemy(e).Conditions[c] = 1;
            ShowEnemyConditionMark(e, c);
        }
    }
    static bool Drowsy(int32_t e, int32_t c) {
        const AnimeInstance* mark = AnimeGetInstance(kBtlEnemyMarkInstanceBase + kBtlEnemyMarkStride * e + c);
        return Enemy(e).Conditions[c] != 0 || (mark && mark->used);
    }
};

const Rows kSnap = {{49, {288 * kFx, 240 * kFx}}};  // enemy slot 1 of layout 0

TEST_F(EnemyReactionTest, HurtPiecesByMonsterPlaceAndForm) {
    struct Case {
        int32_t monster;
        bool beside;  // the enemy stands beside a member
        Rows shout;
    } cases[] = {
        {0, false, {}},
        {0, true, {}},
        {120, false, {{171, {0}, "WAV\\kake_64.wav"}}},
        {101, false, {{171, {0}, "WAV\\kake_59.wav"}}},
        {104, true, {{171, {0}, "WAV\\kake_59.wav"}}},
        {105, false, {{171, {0}, "WAV\\kake_59.wav"}}},
        {107, false, {{171, {0}, "WAV\\kake_59.wav"}}},
        {108, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "monster " << c.monster << (c.beside ? " beside a member" : ""));
        Place(c.monster);
        if (c.beside) Rec(BtlEnemyObject(1)).ScriptVars[BtlVar::CoverTarget] = 2;
        const Rows snap = c.beside ? Rows{} : kSnap;
        Drowse(1);
        EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyHurtReaction(1, cur); },
                           snap + c.shout + Rows{{22, {kHurt}}, {3, {8}}, {34}, {19, {kStand}}}));
        EXPECT_FALSE(Drowsy(1, COND_SLEEP));
        EXPECT_FALSE(Drowsy(1, COND_CONFUSION));
        // Held n frames: no shout, no wait for the animation.
        Drowse(1);
        EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyHurtReactionWait(1, cur, 4); },
                           snap + Rows{{22, {kHurt}}, {3, {4}}, {19, {kStand}}}));
        EXPECT_FALSE(Drowsy(1, COND_SLEEP));
        // The short forms: one yield, and the enemy awake all the same.
        AnmSkip = 0;
        Drowse(1);
        EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyHurtReaction(1, cur); }, {{2}}));
        EXPECT_FALSE(Drowsy(1, COND_CONFUSION));
        Drowse(1);
        EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyHurtReactionWait(1, cur, 4); }, {{2}}));
        EXPECT_FALSE(Drowsy(1, COND_SLEEP));
        AnmSkip = 1;
    }
}

// A frozen enemy keeps its pose: nothing in the full forms, one yield in the
// short one, and it wakes either way.
TEST_F(EnemyReactionTest, AFrozenEnemyKeepsItsPoseButWakes) {
    Place(0);
    Enemy(1).Conditions[COND_FROZEN] = 1;
    for (int skip : {1, 0}) {
        SCOPED_TRACE(skip);
        AnmSkip = skip;
        Drowse(1);
        EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyHurtReaction(1, cur); }, skip ? Rows{} : Rows{{2}}));
        EXPECT_FALSE(Drowsy(1, COND_SLEEP));
        EXPECT_FALSE(Drowsy(1, COND_CONFUSION));
        Drowse(1);
        EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyHurtReactionWait(1, cur, 4); }, skip ? Rows{} : Rows{{2}}));
        EXPECT_FALSE(Drowsy(1, COND_SLEEP));
    }
    EXPECT_EQ(Enemy(1).Conditions[COND_FROZEN], 1);
}

TEST_F(EnemyReactionTest, TheEvadeHopsBackAndReturnsInFourFrames) {
    Place(0);
    Drowse(1);
    const Rows hop = {{19, {kStand}}, {4, {2}}, {40, {-12 * kFx, -6 * kFx}}, {2}, {5},
                      {4, {2}},       {40, {12 * kFx, 6 * kFx}},             {2}, {5}};
    EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyEvadeReaction(1, cur); }, kSnap + hop));
    Rec(BtlEnemyObject(1)).ScriptVars[BtlVar::CoverTarget] = 0;
    EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyEvadeReaction(1, cur); }, hop));
    AnmSkip = 0;
    EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyEvadeReaction(1, cur); }, {{2}}));
    // Conditions are not touched.
    EXPECT_TRUE(Drowsy(1, COND_SLEEP));
    EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyScriptEnd(1, cur); }, {{15}}));
}

// The defeat: the release and the end of the action, the shout, the fall
// (the short form only for monster 120), the experience, 14 frames of fade,
// the money and the drop, two more frames, the stop and the removal.
TEST_F(EnemyReactionTest, DefeatPiecesFullAndShort) {
    const Rows fall = {{22, {kDefeat}}, {34}};
    const Rows fade = {{169}, {63}, {53, {2048}}, {60, {128}}, {4, {14}}, {61, {-8}}, {56}, {2}, {5}, {170},
                       {4, {2}},  {61, {-8}}, {56}, {2}, {5}, {62}, {116}};
    struct Case {
        int32_t monster;
        Rows shout;
        bool shortFalls;
    } cases[] = {
        {0, {}, false},
        {120, {{171, {0}, "WAV\\kake_66.wav"}}, true},
        {108, {{171, {0}, "WAV\\kake_62.wav"}}, false},
        {101, {{171, {0}, "WAV\\kake_60.wav"}}, false},
        {107, {{171, {0}, "WAV\\kake_60.wav"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monster);
        Place(c.monster);
        AnmSkip = 1;
        SetEnemyStatus(1, 3, 2, 5);
        EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyDefeated(1, cur); }, Rows{{72}, {14}} + c.shout + fall + fade));
        EXPECT_EQ(BtlEnemyStatus(1, 3)->RoundsLeft, 0);
        AnmSkip = 0;
        EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyDefeated(1, cur); },
                           Rows{{72}, {14}} + c.shout + (c.shortFalls ? fall : Rows{}) + fade));
    }
    EXPECT_EQ(BtlGlobals().DefeatedThisRound, 0);
}

// A part of the final form (monster 121) bursts in light grey, packed in the
// screen's layout when the piece is built, and counts at once.
TEST_F(EnemyReactionTest, AFinalFormPartBurstsAndCountsWhenItsDefeatIsBuilt) {
    SetEnemies({-1, -1, 121});
    ASSERT_EQ(BtlGlobals().FormationIndex, 1);
    const BtlMonsterSpriteRow& offsets = BtlMonsterSprite(121);
    const int32_t x = 368 + offsets.CastX, y = 200 + offsets.CastY;
    const Rows fade = {{169}, {63}, {53, {2048}}, {60, {128}}, {4, {14}}, {61, {-8}}, {56}, {2}, {5}, {170},
                       {4, {2}},  {61, {-8}}, {56}, {2}, {5}, {62}, {116}};
    struct Case {
        int layout, skip;
        int32_t grey;
    } cases[] = {{565, 1, 0xC618}, {555, 1, 0x6318}, {565, 0, 0xC618}};
    int32_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.skip);
        SetPixelFormatLayout(c.layout);
        AnmSkip = c.skip;
        const Rows burst = {{171, {0}, "WAV\\065b.wav"}, {222, {6, x, y, 600, c.grey, 0, 1}}};
        EXPECT_TRUE(Writes(2, [](int32_t* cur) { BtlEnemyDefeated(2, cur); },
                           Rows{{72}, {14}} + burst + (c.skip ? Rows{{22, {kDefeat}}, {34}} : Rows{}) + fade));
        EXPECT_EQ(BtlGlobals().DefeatedThisRound, ++count);
    }
}

// Played: the experience at once, the money 14 frames later, the enemy gone
// two frames after that, its slot empty and its buffer free.
TEST_F(EnemyReactionTest, APlayedDefeatFadesPaysAndRemovesTheEnemy) {
    SetMonster(0, MonsterRow().Col(BtlMon::MaxHp, 50).Col(BtlMon::Exp, 30).Col(BtlMon::Money, 12));
    Place(0);
    SPR_SetSpriteAnime(kBtlEnemyInstanceBase + 1, 288, 240, BtlEnemyOwnMsa(1, 0), kStand);
    BtlClearResult();
    const BtlObjectRef obj = BtlEnemyObject(1);
    BtlClearBuffer(obj);
    int32_t cursor = 0;
    BtlEnemyDefeatedShort(1, &cursor);
    std::vector<int> exp, money;
    int frame = 1;
    for (; frame <= 30 && BtlEnemyPresent(1); ++frame) {
        BtlRunScripts();
        exp.push_back(BtlGlobals().Result.Experience);
        money.push_back(BtlGlobals().Result.Money);
    }
    EXPECT_EQ(frame - 1, 17);
    EXPECT_EQ(exp.front(), 30);
    EXPECT_EQ(money[13], 0);
    EXPECT_EQ(money[14], 12);
    EXPECT_EQ(Enemy(1).MonsterId, -1);
    EXPECT_TRUE(Free(obj));
    EXPECT_EQ(Rec(obj).Brightness, 0);
    EXPECT_EQ(AnimeGetInstance(kBtlEnemyInstanceBase + 1)->used, 0);
}

TEST_F(EnemyReactionTest, AnEnemySlotOutOfRangeWritesNothing) {
    int32_t cursor = kFrom;
    BtlEnemyHurtReaction(6, &cursor);
    BtlEnemyHurtReactionWait(-1, &cursor, 4);
    BtlEnemyEvadeReaction(7, &cursor);
    BtlEnemyDefeated(6, &cursor);
    BtlEnemyScriptEnd(-2, &cursor);
    EXPECT_EQ(cursor, kFrom);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
}

}  // namespace
