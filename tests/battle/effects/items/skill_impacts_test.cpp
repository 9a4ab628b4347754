// The enemy-skill impacts: the dispatch and the link, the damage tail of
// every type group in both forms (hit form, element, spark, condition,
// statuses, thaw), the guarded member, the confusion roll, the heads that
// count (crackles, the longest list, the extra spark of type 34), where
// the impact object stands, the lists without members, no free object.
#include <algorithm>

#include "battle/effects/items/skill_fixture.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_status.h"
#include "game/party.h"
#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/impact_rows.h"
#include "engine/anime.h"
#include "support/draws.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using skillfix::kE;
using skillfix::kFx;
using skillfix::kSprite;
using skillfix::SkillTest;
using skillfix::Snd;

constexpr int32_t kMember = 2;  // character 2 at formation position 3
const Rows kUnlink = {{17}, {15}};

// The types that have an impact list.
std::vector<int32_t> ImpactTypes() {
    std::vector<int32_t> t;
    for (int32_t k = 0; k <= 34; ++k)
        if (k <= 20 || k == 23 || k >= 30) t.push_back(k);
    return t;
}

int32_t StrengthOf(int32_t type) {
    if (type >= 1 && type <= 20) return (type - 1) % 4;
    return type >= 31 ? type - 31 : 0;
}

class SkillImpactTest : public SkillTest {
protected:
    // The impact of `type`, built in effect object 0; false when it was not
    // linked both ways.
    static testing::AssertionResult Impact(int32_t type, int32_t code = 6) {
        BusyEffects({});
        Rec(Enemy()).LinkObj = -1;
        BtlEnemySkillImpact(kE, type, code);
        if (Rec(Enemy()).LinkObj != 0 || Rec(BtlEffectObject(0)).LinkObj != 4 + kE)
            return testing::AssertionFailure() << "not linked both ways: enemy " << Rec(Enemy()).LinkObj;
        return testing::AssertionSuccess();
    }
    // The rows of effect object 0 through its op 15.
    static Rows Script() {
        Rows out;
        const BtlCommandBuffer& b = Buffer(BtlEffectObject(0));
        for (int32_t r = 0; r < kBtlCommandRows; ++r) {
            const BtlCommand& c = b.Row(r);
            out.push_back({c.Opcode, std::vector<int32_t>(c.Args, c.Args + kBtlCommandArgs)});
            if (c.Opcode == 15) break;
        }
        return out;
    }
    // The last n rows of the script against `rows`.
    static testing::AssertionResult EndsWith(const Rows& rows) {
        const int32_t total = static_cast<int32_t>(Script().size());
        const int32_t from = total - static_cast<int32_t>(rows.size());
        if (from < 0) return testing::AssertionFailure() << "only " << total << " rows";
        return battlefix::RowsAre(BtlEffectObject(0), from, std::span<const Row>(rows));
    }
    static int Count(const Rows& rows, int32_t op) {
        return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const Row& r) { return r.op == op; }));
    }
};

// The short rows before the tail, by type.
Rows ShortHead(int32_t type, std::initializer_list<int32_t> members) {
    Rows sparks;
    for (int32_t t : members) sparks.push_back({120, {t, 6}});
    if (type >= 1 && type <= 4) return {Snd("WAV\\108.wav"), Snd("WAV\\072-b.wav")};
    if (type >= 9 && type <= 12) return Rows{Snd("WAV\\072-b.wav")} + sparks + Rows{{3, {27}}};
    if (type >= 13 && type <= 16) return {Snd("WAV\\507.wav"), Snd("WAV\\072-b.wav")};
    if (type >= 17 && type <= 20) return {Snd("WAV\\072-b.wav")};
    if (type == 23) return sparks + Rows{{3, {27}}};
    return {};
}

// The tail rows of member t, not guarded, not frozen, every condition
// inflictable, a confusion roll that lands.
Rows Tail(int32_t type, int32_t t, int32_t amt) {
    const int32_t s = StrengthOf(type);
    auto b = [&](int32_t element) {
        return Rows{{145, {amt, element, 0, t}}, {103, {t}}, {89, {amt, element, t}}};
    };
    if (type == 0) return Rows{{145, {amt, 5, 0, t}}, {103, {t}}, {89, {amt, 5, t}}, {120, {t, 8}}, {157, {t, 9}}};
    if (type >= 30) return Rows{{145, {amt, 0, 0, t}}, {103, {t}}, {89, {amt, 0, t}}, {120, {t, 5}}};
    if (type <= 4) return b(0) + Rows{{120, {t, 5}}, {157, {t, 7}}, {161, {t, 3, s, 999}}, {162, {t, 0}}};
    if (type <= 8) return b(5) + Rows{{120, {t, 8}}, {157, {t, 9}}};
    if (type <= 12) return b(1) + Rows{{161, {t, 5, s, 999}}, {162, {t, 2}}};
    if (type <= 16)
        return b(2) + Rows{{120, {t, 7}}, {157, {t, type == 16 ? 1 : 0}}, {161, {t, 4, s, 999}}, {162, {t, 1}}};
    if (type <= 20) return b(3) + Rows{{120, {t, 9}}, {157, {t, 4}}};
    return b(1);  // 23
}

// Types 31-34's own damage on member t, from the rules.
int32_t StrikeDamage(int32_t t) {
    int32_t d = BtlEnemySpecialDamage(kE, t, 0, 60);
    BtlEnemyElementRateEx(kE, 0, t, &d, 1);
    return d;
}

TEST_F(SkillImpactTest, EveryTypeGroupsTailInBothForms) {
    List({-1, kMember});
    for (int32_t anmSkip : {0, 1}) {
        for (int32_t type : ImpactTypes()) {
            SCOPED_TRACE(testing::Message() << "type " << type << " AnmSkip " << anmSkip);
            Form(anmSkip);
            GameSrand(7);
            const int32_t amt = type >= 31 ? StrikeDamage(kMember) : 20 + kMember;
            GameSrand(7);
            if (type >= 17 && type <= 20) QueueDraws({0});
            ASSERT_TRUE(Impact(type));
            if (type >= 17 && type <= 20) ExpectQueueUsed();
            Rows tail = Tail(type, kMember, amt);
            if (anmSkip && (type == 0 || (type >= 5 && type <= 8))) {
                static const int32_t kSeq[4] = {4, 5, 6, 6};
                const BtlPoint p = BtlMemberStand(kMember);
                tail.insert(tail.begin(), Row{125, {p.X, p.Y, 1, 25 + 7 * kE, type == 0 ? 6 : kSeq[type - 5], 1, 0, 0}});
            }
            if (anmSkip) {
                EXPECT_TRUE(EndsWith(tail + kUnlink));
            } else {
                const Rows all = ShortHead(type, {kMember}) + tail + kUnlink;
                EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(0), 0, std::span<const Row>(all)));
            }
        }
    }
}

// Types 31-34 strike at 60 % of the enemy's damage: with attack 400 (the
// spread draw queued as 0) a few per cent apart show.
TEST_F(SkillImpactTest, TheStrikesOwnDamageIsSixtyPercent) {
    BtlEnemy(kE)->Attack = 400;
    List({kMember});
    for (int32_t anmSkip : {0, 1}) {
        Form(anmSkip);
        QueueDraws({0});
        const int32_t d = StrikeDamage(kMember);
        ExpectQueueUsed();
        ASSERT_GT(d, 100);
        QueueDraws({0});
        ASSERT_TRUE(Impact(33));
        ExpectQueueUsed();
        EXPECT_TRUE(EndsWith(Rows{{145, {d, 0, 0, kMember}}, {103, {kMember}}, {89, {d, 0, kMember}},
                                  {120, {kMember, 5}}} + kUnlink));
    }
}

// A member whose guard nullifies fire.
TEST_F(SkillImpactTest, AFireGuardedFrozenMember) {
    List({kMember});
    SetStatus(kMember, BtlStatus::FireWall, 1, 3);
    SetCharStatus(GetPartyMember(kMember), COND_FROZEN);
    const Rows thaw = {Snd("WAV\\111.wav"), {159, {kMember, 8}}};
    const int32_t amt = 20 + kMember;
    for (int32_t anmSkip : {0, 1}) {
        Form(anmSkip);
        for (int32_t type : {1, 4}) {
            SCOPED_TRACE(type);
            ASSERT_TRUE(Impact(type));
            EXPECT_TRUE(EndsWith(Rows{{145, {0, 0, 0, kMember}},
                                      {103, {kMember}},
                                      {89, {amt, 0, kMember}},
                                      {120, {kMember, 5}},
                                      {157, {kMember, 7}},
                                      {161, {kMember, 3, type - 1, 999}},
                                      {162, {kMember, 0}}} +
                                 thaw + kUnlink));
        }
        for (int32_t type : {30, 33}) {
            SCOPED_TRACE(type);
            GameSrand(3);
            const int32_t d = type == 30 ? amt : StrikeDamage(kMember);
            GameSrand(3);
            ASSERT_TRUE(Impact(type));
            EXPECT_TRUE(EndsWith(Rows{{97, {kMember}}, {168, {kMember, 5}}, {89, {d, 0, kMember}}} + thaw + kUnlink));
        }
    }
    // Burn cannot be inflicted while the ice guard runs: no op 157.
    SetStatus(kMember, BtlStatus::IceGuard, 1, 3);
    ASSERT_TRUE(Impact(2));
    EXPECT_EQ(Count(Script(), 157), 0);
    EXPECT_EQ(Count(Script(), 161), 1);
}

// The number is drawn for every member; the condition lands below 5 x
// (strength + 1).
TEST_F(SkillImpactTest, TheConfusionRoll) {
    List({kMember});
    const struct {
        int32_t type, draw;
        bool lands;
    } kCases[] = {{17, 0, true}, {17, 4, true}, {17, 5, false}, {17, 99, false},
                  {20, 19, true}, {20, 20, false}, {18, 9, true}, {19, 15, false}};
    for (int32_t anmSkip : {0, 1}) {
        Form(anmSkip);
        for (const auto& c : kCases) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " draw " << c.draw);
            QueueDraws({c.draw});
            ASSERT_TRUE(Impact(c.type));
            ExpectQueueUsed();
            EXPECT_EQ(Count(Script(), 157), c.lands ? 1 : 0);
        }
    }
    // Two members: two draws.
    List({0, kMember});
    QueueDraws({50, 2});
    ASSERT_TRUE(Impact(17));
    ExpectQueueUsed();
    EXPECT_TRUE(EndsWith(Rows{{120, {kMember, 9}}, {157, {kMember, 4}}} + kUnlink));
}

// Six -1 entries: the full list plays its sounds and visuals; the short one
// is its rows before the tail; both end 17, 15 with nothing per member.
TEST_F(SkillImpactTest, AListWithoutMembers) {
    List({-1, -1, -1, -1, -1, -1});
    for (int32_t type : ImpactTypes()) {
        SCOPED_TRACE(type);
        Form(0);
        ASSERT_TRUE(Impact(type));
        EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(0), 0, std::span<const Row>(ShortHead(type, {}) + kUnlink)));
        Form(1);
        ASSERT_TRUE(Impact(type));
        const Rows full = Script();
        EXPECT_GT(full.size(), 4u);
        EXPECT_TRUE(EndsWith(kUnlink));
        for (int32_t op : {145, 89, 103, 157, 161, 97}) EXPECT_EQ(Count(full, op), 0) << op;
    }
}

// The full heads of the shout, the fire and dark casts, the strike pose, the
// stream and the strikes, row by row (no member listed).
TEST_F(SkillImpactTest, TheFullHeadsRowByRow) {
    List({});
    const int32_t own24 = 24 + 7 * kE, fx28 = 28 + 7 * kE;
    const Row s108 = Snd("WAV\\108.wav"), loop = {173, {0, 0, 0, 0, 0, 0, 0, BtlStringIndex("WAV\\108b.wav")}};
    auto six = [](BtlImpactPoint at, int32_t msa, int32_t s, int32_t kind) {
        Rows r;
        for (int32_t i = 0; i < 6; ++i) r.push_back({127, {at.X, at.Y, at.Z, msa, s, i, kind, 0}});
        return r;
    };
    auto burst = [&](BtlImpactPoint at, int32_t s, int32_t first) {
        return Rows{s108} + six(at, own24, s, first) +
               Rows{{3, {16}}, s108, {127, {at.X, at.Y, at.Z, own24, s, 0, first + 1, 0}}, {3, {16}},
                    Snd("WAV\\085.wav")} +
               six({0, 0, 0}, own24, s, first + 2) + Rows{loop, {175, {1}}, {3, {28}}, {177}, {181}, s108};
    };
    const BtlMonsterSpriteRow& o = BtlMonsterSprite(skillfix::kMonster);
    auto stream = [&](int32_t frames, int32_t seq, bool sink) {
        Rows r = {{4, {frames}}, {126, {0, 24, 0, fx28, seq, 1, 0, 0}}, {41, {12 * kFx, 6 * kFx}}};
        if (sink) r.push_back({46, {-(o.OriginZ * 8192)}});
        return r + Rows{{2}, {5}};
    };
    auto fire = [&](int32_t s) {
        return Rows{s108} + six({48, 24, 24}, fx28, s, 57) +
               Rows{{3, {16}}, s108, {3, {16}}, s108, Snd("WAV\\072-b.wav"), {3, {36}}};
    };
    auto strikes = [&](int32_t q) {
        return Rows{loop, {175, {1}}, {4, {16}}, {41, {32 * kFx, 16 * kFx}}, {126, {0, 0, 0, fx28, q, 1, 0, 0}}, {2},
                    {5}, {3, {24}}, {177}, {181}};
    };
    // Every strength of the groups whose heads take it: the generic effects
    // of types 1-4 and 5-8 carry it, types 31-33 spawn sequence 4, 5, 6.
    const struct {
        int32_t type;
        Rows rows;
    } kCases[] = {
        {0, burst({38, 0, 40}, 0, 54)},
        {5, burst({48, 24, 24}, 0, 58)},
        {6, burst({48, 24, 24}, 1, 58)},
        {7, burst({48, 24, 24}, 2, 58)},
        {8, burst({48, 24, 24}, 3, 58)},
        {1, fire(0)},
        {2, fire(1)},
        {3, fire(2)},
        {4, fire(3)},
        {31, strikes(4)},
        {33, strikes(6)},
        {23, {Snd("WAV\\112.wav"), {4, {64}}, {6, {4}}, {127, {0, 0, 0, kE, 0, 0, 63, 0}}, {7}, {2}, {5}, {3, {27}}}},
        {30, Rows{loop, {175, {1}}} + stream(4, 4, true) + stream(4, 5, true) + stream(16, 6, false) +
                 Rows{{3, {24}}, {177}, {181}, s108}},
        {32, strikes(5)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(Impact(c.type));
        EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(0), 0, std::span<const Row>(c.rows + kUnlink)));
    }
}

// The heads of types 13-20 by their spawns at the positions and their waits.
TEST_F(SkillImpactTest, TheHeadsOfThePoisonAndThunderCasts) {
    List({});
    const struct {
        int32_t type;
        int spawns;
        std::vector<int32_t> waits;
    } kCases[] = {
        {13, 12, {18}}, {14, 12, {36, 18}}, {15, 36, {36, 18}}, {16, 1 + 12 + 48, {16, 18, 18}},
        {17, 30, {18}}, {18, 30, {15}},     {19, 54, {6, 15}},  {20, 54, {6, 15}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(Impact(c.type));  // no member: no confusion roll either
        const Rows r = Script();
        EXPECT_EQ(Count(r, 125), c.spawns);
        std::vector<int32_t> waits;
        for (const Row& row : r)
            if (row.op == 3) waits.push_back(row.args[0]);
        EXPECT_EQ(waits, c.waits);
        EXPECT_EQ(r.size(), static_cast<size_t>(c.spawns) + c.waits.size() + Count(r, 171) + 2);
    }
}

// The crackle: 4 + 2s times, then 27 - 2n frames.
TEST_F(SkillImpactTest, TheCrackleOfTypesNineToTwelve) {
    List({0, kMember});
    for (auto [type, n, pause] : {std::tuple{9, 4, 19}, {10, 6, 15}, {11, 8, 11}, {12, 10, 7}}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(Impact(type));
        const int32_t e7 = 28 + 7 * kE;
        Rows head = {Snd("WAV\\110.wav"), {35}};
        for (int32_t i = 0; i < 6; ++i) head.push_back({127, {0, 0, 0, e7, type - 9, i, 61, 0}});
        head = head + Rows{Snd("WAV\\065.wav"), {3, {48}}, {3, {8}}, {120, {0, 6}}, {120, {kMember, 6}}, {4, {n}},
                           Snd("WAV\\111.wav"), {3, {2}}, {5}, {3, {pause}}, Snd("WAV\\072-b.wav")};
        EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(0), 0, std::span<const Row>(head)));
        // The impact's own sprite: enemy slot 2 + (48, 24), height 24.
        int32_t x = 0, y = 0, z = 0;
        AnimeGetPosZ(kBtlEffectInstanceBase + 0, &x, &y, &z);
        const BtlPoint q = BtlEnemyStand(2);
        EXPECT_EQ(x, q.X + 48);
        EXPECT_EQ(y, q.Y + 24);
        EXPECT_EQ(z, 24);
    }
}

TEST_F(SkillImpactTest, TheLongestListIsTypeSixteenOnSixEntries) {
    List({0, 1, 2, 3, 0, 1});
    ASSERT_TRUE(Impact(16));
    EXPECT_EQ(Script().size(), 113u);
}

// Type 34's loop holds one spark sprite more with its sound, sixteen in all.
TEST_F(SkillImpactTest, TypeThirtyFourAddsASparkEachFrame) {
    GameSrand(5);
    ASSERT_TRUE(Impact(33));
    Rows r33 = Script();
    GameSrand(5);
    ASSERT_TRUE(Impact(34));
    const Rows r34 = Script();
    ASSERT_EQ(r34.size(), r33.size() + 1);
    const Row spark = {126, {0, 0, 32, 77, 0, 1, 0, BtlStringIndex("WAV\\083.wav")}};
    const auto at = std::find_if(r34.begin(), r34.end(), [](const Row& r) { return r.op == 126; }) + 1;
    ASSERT_EQ(r34[2].op, 4);
    EXPECT_EQ(r34[2].args[0], 16);
    EXPECT_EQ(at->args, spark.args);
    r33.insert(r33.begin() + (at - r34.begin()), spark);
    for (Row& r : r33)
        if (r.op == 126 && r.args[3] == 28 + 7 * kE) r.args[4] = 6;
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(0), 0, std::span<const Row>(r33)));
}

// Where the impact object stands: at 0 for the screen-position spawns, at the
// enemy for the stream and the strikes.
TEST_F(SkillImpactTest, WhereTheImpactObjectStands) {
    const BtlMonsterSpriteRow& o = BtlMonsterSprite(skillfix::kMonster);
    const struct {
        int32_t type;
        int32_t x, y, z;
    } kCases[] = {{0, 0, 0, 0},
                  {6, 0, 0, 0},
                  {14, 0, 0, 0},
                  {19, 0, 0, 0},
                  {23, 0, 0, 0},
                  {32, kSprite.X, kSprite.Y + 1, 1},
                  {30, kSprite.X + o.OriginX, kSprite.Y + o.OriginY, o.OriginZ}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.type);
        BtlBattlerRecord& fx = Rec(BtlEffectObject(0));
        fx.PosX = fx.PosY = fx.PosZ = 12345;
        ASSERT_TRUE(Impact(c.type));
        EXPECT_EQ(fx.PosX, c.x * kFx);
        EXPECT_EQ(fx.PosY, c.y * kFx);
        EXPECT_EQ(fx.PosZ, c.z * kFx);
    }
    // The stream (type 30) sinks by the height in its first 8 frames.
    const Rows r = Script();
    EXPECT_EQ(Count(r, 46), 2);
    for (const Row& row : r) {
        if (row.op == 46) {
            EXPECT_EQ(row.args[0], -(o.OriginZ * 8192));
        }
    }
}

TEST_F(SkillImpactTest, TheHeadsSpawnAtTheSixPositions) {
    List({kMember});
    const BtlPoint p0 = BtlPositionTable.Party[0];
    const int32_t fx28 = 28 + 7 * kE, own25 = 25 + 7 * kE;
    ASSERT_TRUE(Impact(13));
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(0), 0,
                                   {Snd("WAV\\116.wav"),
                                    Snd("WAV\\507.wav"),
                                    {125, {p0.X, p0.Y + 1, 1, fx28, 0, 1, 0, 0}},
                                    {125, {p0.X, p0.Y + 1, 1, own25, 0, 1, 0, 0}}}));
    EXPECT_EQ(Count(Script(), 125), 12);
    // Type 17: the corners, 8 high, sequence 4.
    QueueDraws({99});
    ASSERT_TRUE(Impact(17));
    ExpectQueueUsed();
    const Rows r = Script();
    EXPECT_EQ(Count(r, 125), 6 + 24);
    // The four corners in their order.
    EXPECT_EQ(r[8].args, (std::vector<int32_t>{p0.X - 24, p0.Y - 11, 8, fx28, 4, 1, 0, 0}));
    EXPECT_EQ(r[9].args, (std::vector<int32_t>{p0.X + 24, p0.Y - 11, 8, fx28, 4, 1, 0, 0}));
    EXPECT_EQ(r[10].args, (std::vector<int32_t>{p0.X - 24, p0.Y + 13, 8, fx28, 4, 1, 0, 0}));
    EXPECT_EQ(r[11].args, (std::vector<int32_t>{p0.X + 24, p0.Y + 13, 8, fx28, 4, 1, 0, 0}));
}

// Types 28 and 29 start the enemy's aura: no object, no link; types
// without an impact change nothing either.
TEST_F(SkillImpactTest, TypesWithoutAnImpactObject) {
    EXPECT_EQ(BtlFindEnemySkillImpactCase(28)->Aura, &BtlStartEnemyAuraA);
    EXPECT_EQ(BtlFindEnemySkillImpactCase(29)->Aura, &BtlStartEnemyAuraB);
    for (int32_t type : {21, 22, 24, 27, 28, 29, 35, -1}) {
        SCOPED_TRACE(type);
        BusyEffects({});
        Rec(Enemy()).LinkObj = 77;
        BtlEnemySkillImpact(kE, type, 15);
        EXPECT_EQ(Rec(Enemy()).LinkObj, 77);
        EXPECT_TRUE(Free(BtlEffectObject(0)));
    }
}

// No free one-shot object: nothing is built and the enemy's op 36 goes on.
TEST_F(SkillImpactTest, NoFreeObjectLetsTheEnemyGoOn) {
    for (int32_t anmSkip : {0, 1}) {
        Form(anmSkip);
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s) Write(BtlEffectObject(s), {{2}, {3, {s}}});
        Rec(Enemy()).LinkObj = 3;
        BtlFaultsReset();
        BtlEnemySkillImpact(kE, 5, 6);
        EXPECT_EQ(Rec(Enemy()).LinkObj, -1);
        EXPECT_EQ(BtlLastFault(), BtlFault::NoFreeObject);
        for (int32_t s : {0, 3, 511}) EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(s), 0, {{2}, {3, {s}}}));
    }
}

}  // namespace
