// The light and dark impacts (the cross of light, the angel, the demon mist,
// the demon) built row by row over one table of cases: spell × side × form
// × level × target list × curse draw (and a member who cannot be cursed) ×
// the demon's enemy slots occupied or not. The expected lists are written
// out here from the scripts' description; the angel and the demon are then
// played by the real interpreter.
#include <algorithm>
#include <utility>
#include <vector>

#include "battle/battle_diag.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/angel_summon.h"
#include "battle/effects/spells/demon_summon.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/light_dark_impacts.h"
#include "battle/effects/spells/spell_fixture.h"
#include "engine/anime.h"
#include "game/party.h"
#include "support/draws.h"

namespace {

using namespace spellfix;  // the impact tables' stage

constexpr int32_t kCurseRate[4] = {5, 10, 15, 20};
constexpr int32_t kEmptySlots[2] = {1, 5};  // the demon's cases with two empty enemy slots

struct Case {
    int32_t spell;
    Side side;
    bool full;
    int32_t level;
    std::vector<int32_t> list;  // the summons' targets
    int32_t target;             // spells 12 and 14
    bool curseHits;             // the draw is rate - 1 (hit) or rate (miss)
    bool immune;                // the member cannot be cursed now
    bool emptySlots;            // enemy slots 1 and 5 hold no monster
};

// The hit on one target: light (4, spark 10) or dark (5, spark 8).
Rows Hit(Side side, bool dark, int32_t t, int32_t a, bool spark) {
    const int32_t c = dark ? 5 : 4, k = dark ? 8 : 10;
    Rows r;
    if (side == Side::Party) {
        r = {{141, {a, c, 0, t}}, {98, {t}}};
        if (spark) r.push_back({119, {t, k}});
    } else {
        r = {{145, {a, c, 0, t}}, {103, {t}}, {89, {a, c, t}}};
        if (spark) r.push_back({120, {t, k}});
    }
    return r;
}

Rows Curse(const Case& c) {
    if (!c.curseHits || (c.side == Side::Enemy && c.immune)) return {};
    return {{c.side == Side::Party ? 156 : 157, {c.target, 9}}};
}

BtlPoint Spot(const Case& c) {
    return c.side == Side::Party ? BtlPositionTable.Enemy[0][c.target] : BtlPositionTable.Party[c.target];
}

// The cross (12) and the mist (14): var 7 whatever the target.
Rows Single(const Case& c) {
    const bool dark = c.spell == 14;
    const int32_t t = c.target, a = kAmounts[0];
    if (!c.full) return Hit(c.side, dark, t, a, true) + (dark ? Curse(c) : Rows{}) + Rows{{17}, {15}};
    const Pos o = Origin(c.side);
    const BtlPoint s = Spot(c);
    const int32_t n = dark ? 24 : 16;
    Rows r = {{4, {n}}};
    if (!dark) r.push_back({127, {0, 0, 0, Msa(c.side, 0), 1, 0, 2}});
    r.push_back({41, {(s.X - o.x) * kFx / n, (s.Y - o.y) * kFx / n}});
    if (c.side == Side::Enemy) r.push_back({46, {(16 - o.z) * kFx / n}});
    r = r + Rows{{2}, {5}};
    if (dark && c.side == Side::Enemy) {
        r = r + Rows{{50, {s.X * kFx, s.Y * kFx}}, {46, {(1 - o.z) * kFx}}};
    } else {
        r.push_back({51, {s.X * kFx, (s.Y + 1) * kFx, kFx}});
    }
    r = r + Rows{Sound(171, dark ? "WAV\\507.wav" : "WAV\\505.wav"), {24, {c.level + 2}}};
    if (!dark) {
        r.push_back({3, {12}});
        if (c.level > 0) r.push_back(Sound(171, "WAV\\506.wav"));
        r = r + Hit(c.side, false, t, a, true);
    } else {
        r = r + Hit(c.side, true, t, a, false) + Curse(c);
        if (c.level == 3) r = r + Rows{{3, {9}}, Sound(171, "WAV\\508.wav")};
    }
    return r + Rows{{17}, {35}, {15}};
}

// The summons' hits over the list: var 7 + t.
Rows Hits(const Case& c) {
    Rows r;
    for (int32_t t : c.list) r = r + Hit(Side::Party, c.spell == 15, t, kAmounts[t], true);
    return r;
}

Rows Angel(const Case& c) {
    if (!c.full) return Hits(c) + Rows{{17}, {15}};
    const int32_t m2 = Msa(c.side, 1);
    Rows r = {{223, {4, -1}}, {223, {8, 1}}, Sound(171, "WAV\\122.wav"),
              {4, {10}}, {46, {-16 * kFx}}, {243, {0, 24}}, {2}, {5},
              {4, {15}}, {46, {-16 * kFx}}, {243, {0, -16}}, {2}, {5},
              {20, {1}}, Sound(173, "WAV\\001.wav"), {175, {1}}, {232, {0, 0, -14 * kFx}},
              {4, {7}}, {235}, {233, {0, 0, 2 * kFx}}, {2}, {5},
              {4, {36}}, {46, {2 * kFx}}, {2}, {5},
              {4, {6 * (c.level + 1)}}, {127, {0, 0, 0, m2, 1, c.level, 9}}, {5},
              Sound(171, "WAV\\018.wav"), {3, {30}}, {223, {8, -1}}, {232, {0, 0, kFx}},
              {4, {23}}, {235}, {233, {0, 0, kFx}}, {185, {-50}}, {243, {0, 6}}, {2}, {5},
              {4, {17}}, {46, {24 * kFx}}, {185, {-50}}, {243, {0, 6}}, {2}, {5},
              {177}, {181}, {64}, {223, {4, 1}}, {4, {20}}, {243, {0, -12}}, {2}, {5}, {51, {0, 0, 0}}};
    for (int32_t k = 0; k < 6; ++k) {
        const BtlPoint p = BtlPositionTable.Enemy[0][k];
        r.push_back(Sound(171, "WAV\\019.wav"));
        if (c.level > 0) r = r + Rows{{4, {c.level}}, {127, {p.X, p.Y + 1, 1, m2, 0, 1, 10}}, {2}, {5}};
        r = r + Rows{{125, {p.X, p.Y + 1, 1, m2, 0, 1}}, {3, {4}}, Sound(171, "WAV\\071.wav")};
    }
    return r + Hits(c) + Rows{{17}, {15}};
}

bool SlotEmpty(const Case& c, int32_t k) { return c.emptySlots && (k == kEmptySlots[0] || k == kEmptySlots[1]); }

Rows Demon(const Case& c) {
    if (!c.full) return Hits(c) + Rows{{17}, {15}};
    const int32_t m = Msa(c.side, 0);
    const char* k501 = "WAV\\501.wav";
    Rows r = {Sound(171, k501), {3, {24}}, Sound(171, "WAV\\512.wav"), {3, {57}}, Sound(171, k501),
              {4, {5}}, {3, {9}}, Sound(171, k501), {5}, Sound(171, "WAV\\514.wav"), {35}, {20, {1}},
              Sound(173, "WAV\\510.wav"), {175, {1}}};
    const Rows mote = {{127, {0, 0, 0, m, 4, 0, 11}}, {2}, {5}};
    if (c.level > 0) r.push_back({6, {c.level + 1}});
    for (int32_t k = 0; k < 6; ++k) {
        if (!SlotEmpty(c, k)) r.push_back({127, {0, 0, 0, m, 3, k, 12}});
        r = r + Rows{{4, {20 - 4 * c.level}}} + mote;
    }
    if (c.level > 0) r.push_back({7});
    r = r + Rows{{4, {2 + 4 * c.level}}} + mote + Rows{{3, {44}}};
    return r + Hits(c) + Rows{{24, {2}}, {4, {60}}, {185, {-50}}, {2}, {5}, {177}, {181}, {35}, {17}, {15}};
}

Rows Expected(const Case& c) {
    if (c.spell == 13) return Angel(c);
    if (c.spell == 15) return Demon(c);
    return Single(c);
}

std::vector<Case> Table() {
    std::vector<Case> cases;
    const std::vector<std::vector<int32_t>> lists = {{}, {4}, {0, 2, 4}};
    for (int32_t spell : {12, 13, 14, 15})
        for (Side side : {Side::Party, Side::Enemy}) {
            const bool summon = spell == 13 || spell == 15;
            if (summon && side == Side::Enemy) continue;
            for (bool full : {true, false})
                for (int32_t level = 0; level < 4; ++level) {
                    if (summon) {
                        for (const auto& list : lists)
                            for (bool empty : {false, true}) {
                                if (empty && spell != 15) continue;
                                cases.push_back({spell, side, full, level, list, 0, false, false, empty});
                            }
                        continue;
                    }
                    const int32_t t = side == Side::Party ? 3 : 2;
                    for (bool hit : {false, true})
                        for (bool immune : {false, true}) {
                            if (immune && side == Side::Party) continue;
                            cases.push_back({spell, side, full, level, {}, t, hit, immune, false});
                        }
                }
        }
    return cases;
}

class LightDarkImpactsTest : public SpellTest {
protected:
    void Prepare(const Case& c) {
        ListWithAmounts(CasterObject(c.side), c.spell == 12 || c.spell == 14 ? std::vector<int32_t>{c.target} : c.list);
        if (c.emptySlots)
            for (int32_t k : kEmptySlots) Enemy(k).MonsterId = -1;
        if (c.immune) SetStatus(c.target, 8, 0);  // transcendence: no ailment lands
        SetSpellLevel(kCharacter, c.spell, c.level);
        Form(c.full ? 1 : 0);
        BusyEffects({0});
        const int32_t rate = kCurseRate[c.level];
        if (c.spell == 14) SeedForRolls({{100, c.curseHits ? rate - 1 : rate}});
    }
    // The summons (a member's alone) are cast at all the enemies.
    static void Build(const Case& c) {
        Impact(c.side, c.spell, c.spell == 12 || c.spell == 14 ? c.target : 6, c.level);
    }
};

TEST_F(LightDarkImpactsTest, EveryBuilderRowByRow) {
    for (const Case& c : Table()) {
        SCOPED_TRACE(testing::Message() << "spell " << c.spell << (c.side == Side::Party ? " member" : " enemy")
                                        << (c.full ? " full" : " short") << " level " << c.level << " list of "
                                        << c.list.size() << " curse " << c.curseHits << " immune " << c.immune
                                        << " empty slots " << c.emptySlots);
        Restage();
        Prepare(c);
        const int draws = CountDraws([&] { Build(c); });
        EXPECT_EQ(draws, c.spell == 14 ? 1 : 0);
        ASSERT_TRUE(battlefix::RowsAre(BtlEffectObject(kEffect), 0, Expected(c)));
        ExpectLinked(CasterObject(c.side), kEffect);
        // The sprite: the flight at the origin, the angel high over the
        // field's middle, the demon between the two sides.
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + kEffect);
        if (!c.full) {
            EXPECT_FALSE(a->used);
            continue;
        }
        ASSERT_TRUE(a->used);
        EXPECT_EQ(a->msa, Msa(c.side, 0));
        const BtlPoint e1 = BtlPositionTable.Enemy[0][1], p1 = BtlPositionTable.Party[1];
        const Pos o = c.spell == 13   ? Pos{320, 480, 624}
                      : c.spell == 15 ? Pos{(e1.X + p1.X) / 2, (e1.Y + p1.Y) / 2, 0}
                                      : Origin(c.side);
        EXPECT_EQ(a->x, o.x);
        EXPECT_EQ(a->y, o.y);
        EXPECT_EQ(a->z, o.z);
        const BtlBattlerRecord& fx = Rec(BtlEffectObject(kEffect));
        EXPECT_EQ(fx.PosX, o.x * kFx);
        EXPECT_EQ(fx.PosY, o.y * kFx);
        EXPECT_EQ(fx.PosZ, o.z * kFx);
        const bool summon = c.spell == 13 || c.spell == 15;
        EXPECT_EQ(a->seq, summon ? 0 : 1);
        EXPECT_EQ(AnimeGetFlags(kBtlEffectInstanceBase + kEffect, nullptr), c.spell == 15 ? 2 : 3);
    }
}

// The angel's rows 0-54 are the same at every level but for the spirals'
// count (rows 26 and 27); with six targets it writes 123 rows at levels
// 1-3.
TEST_F(LightDarkImpactsTest, TheAngelsFixedRowsAndItsLength) {
    std::vector<BtlCommand> level0;
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        Restage();
        Form(1);
        BusyEffects({0});
        List(BtlPartyObject(kMember), {0, 1, 2, 3, 4, 5});
        SetSpellLevel(kCharacter, 13, level);
        BtlSpellImpact(kMember, 13, 6);
        const BtlCommandBuffer& b = Buffer(BtlEffectObject(kEffect));
        int32_t rows = 0;
        while (rows < kBtlCommandRows && b.Row(rows).Opcode != 15) ++rows;
        EXPECT_EQ(rows + 1, level > 0 ? 123 : 99);
        EXPECT_EQ(b.Row(26).Args[0], 6 * (level + 1));
        EXPECT_EQ(b.Row(27).Args[5], level);
        if (level == 0) {
            for (int32_t i = 0; i < 55; ++i) level0.push_back(b.Row(i));
            continue;
        }
        for (int32_t i = 0; i < 55; ++i) {
            if (i == 26 || i == 27) continue;
            EXPECT_EQ(b.Row(i).Opcode, level0[static_cast<size_t>(i)].Opcode) << i;
            for (int a = 0; a < 8; ++a) EXPECT_EQ(b.Row(i).Args[a], level0[static_cast<size_t>(i)].Args[a]) << i;
        }
    }
}

// The summons played by the real interpreter after a member's casting.
class SummonPlayTest : public LightDarkImpactsTest {
protected:
    void SetUp() override {
        LightDarkImpactsTest::SetUp();
        const std::pair<int, int> files[] = {{16, 0}, {16, 1}, {116, 0}, {116, 1}};
        WriteEffectFiles(files);
        for (const char* w : {"001", "018", "019", "071", "104", "122", "501", "510", "512", "514"}) WriteWave(w);
    }
};

// The angel: the view goes 24 px down each frame for 10 frames, comes back
// in 15, goes down again by 240 while the angel leaves and comes back; at
// the round's end the view and every tint request are where they started,
// and every enemy is struck.
TEST_F(SummonPlayTest, TheAngelBringsTheViewAndTheTintBack) {
    for (int32_t level : {0, 3}) {
        SCOPED_TRACE(level);
        Restage();
        Form(1);
        SetSpellLevel(kCharacter, 13, level);
        const int32_t start = BtlGlobals().CameraY;
        std::vector<int32_t> ys;
        const int frames = CastRound(kMember, 13, 6, 3000, [&] { ys.push_back(BtlGlobals().CameraY); });
        ASSERT_NE(frames, -1);
        ys.push_back(BtlGlobals().CameraY);
        int run = 0, longest = 0, lowest = start;
        for (size_t i = 1; i < ys.size(); ++i) {
            run = ys[i] - ys[i - 1] == 24 ? run + 1 : 0;
            longest = std::max(longest, run);
            lowest = std::max(lowest, ys[i]);
        }
        EXPECT_EQ(longest, 10);
        EXPECT_EQ(lowest, start + 240);
        EXPECT_EQ(BtlGlobals().CameraY, start);
        EXPECT_EQ(BtlGlobals().CameraX, -320);
        for (int32_t k = 0; k < kBtlTintRequests; ++k) EXPECT_EQ(BtlGlobals().TintRequests[k], 0) << k;
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) EXPECT_LT(Enemy(e).Hp, 500) << e;
    }
}

// The demon: the frames in which a mote is spawned, counted as the
// interpreter plays them, are (L + 1) × 6 × (20 - 4L) + 2 + 4L.
TEST_F(SummonPlayTest, TheDemonsMotesTakeTheirFramesByLevel) {
    constexpr int kMoteFrames[4] = {122, 198, 226, 206};
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        Restage();
        Form(1);
        SetSpellLevel(kCharacter, 15, level);
        int32_t demon = -1;
        int motes = 0;
        const auto count = [&] {
            const int32_t link = Rec(BtlPartyObject(kMember)).LinkObj;
            if (demon < 0 && link >= 0) demon = link;
            if (demon < 0) return;
            const BtlBattlerRecord& r = Rec(BtlEffectObject(demon));
            const BtlCommandBuffer& b = Buffer(BtlEffectObject(demon));
            const int32_t pc = r.ScriptPc;
            if (pc >= 2 && b.Row(pc - 1).Opcode == 2 && b.Row(pc - 2).Opcode == 127 && b.Row(pc - 2).Args[6] == 11)
                ++motes;
        };
        ASSERT_NE(CastRound(kMember, 15, 6, 3000, count), -1);
        EXPECT_EQ(motes, kMoteFrames[level]);
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) EXPECT_LT(Enemy(e).Hp, 500) << e;
        for (int32_t k = 0; k < kBtlTintRequests; ++k) EXPECT_EQ(BtlGlobals().TintRequests[k], 0) << k;
    }
}

// With no effect object free the builders write nothing and the caster goes
// on unlinked; the angel's casting script alone keeps the tint balanced.
TEST_F(LightDarkImpactsTest, WithNoFreeObjectNothingIsWritten) {
    Form(1);
    List(BtlPartyObject(kMember), {0, 1});
    List(BtlEnemyObject(kEnemy), {1});
    for (int32_t s = 0; s < kBtlOneShotEffects; ++s) Write(BtlEffectObject(s), {{2}});
    for (int32_t spell : {12, 13, 14, 15}) {
        Rec(BtlPartyObject(kMember)).LinkObj = 77;
        BtlSpellImpact(kMember, spell, spell == 12 || spell == 14 ? 1 : 6);
        EXPECT_EQ(Rec(BtlPartyObject(kMember)).LinkObj, -1) << spell;
        EXPECT_EQ(Buffer(BtlEffectObject(0)).Row(1).Opcode, 0) << spell;
    }
    for (int32_t spell : {12, 14}) {
        Rec(BtlEnemyObject(kEnemy)).LinkObj = 77;
        BtlEnemySpellImpact(kEnemy, spell, 1, 0);
        EXPECT_EQ(Rec(BtlEnemyObject(kEnemy)).LinkObj, -1) << spell;
    }
    for (int32_t k = 0; k < kBtlTintRequests; ++k) EXPECT_EQ(BtlGlobals().TintRequests[k], 0) << k;
}

// A single-target impact whose target names no slot of its kind writes
// nothing and lets the caster go on.
TEST_F(LightDarkImpactsTest, ATargetOutsideItsKindIsLost) {
    BusyEffects({0});
    for (int32_t full : {1, 0}) {
        Form(full);
        for (int32_t spell : {12, 14}) {
            Rec(BtlPartyObject(kMember)).LinkObj = 5;
            BtlSpellImpact(kMember, spell, 6);
            EXPECT_EQ(Rec(BtlPartyObject(kMember)).LinkObj, -1);
            EXPECT_TRUE(Free(BtlEffectObject(kEffect)));
            Rec(BtlEnemyObject(kEnemy)).LinkObj = 5;
            BtlEnemySpellImpact(kEnemy, spell, 4, 0);
            EXPECT_EQ(Rec(BtlEnemyObject(kEnemy)).LinkObj, -1);
            EXPECT_TRUE(Free(BtlEffectObject(kEffect)));
        }
    }
}

}  // namespace
