// The thunder and void impacts (the thunder ball, the row strike and its
// level scripts, the thunder dragon, the void spells 16 and 17) built row by
// row over one table of cases: spell × side × form × level × target list ×
// paralysis draw (and, for an enemy caster's thunder ball, a member no
// condition can land on). The expected lists are written out here from the
// scripts' description; the draws each build takes are counted on the game's
// one generator. Spell 17's hand-over of the tint is played with the real
// casting script and interpreter, with and without a free effect object.
#include <vector>

#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/spell_fixture.h"
#include "battle/effects/spells/thunder_impacts.h"
#include "battle/effects/spells/void_impacts.h"
#include "engine/anime.h"
#include "game/party.h"
#include "support/draws.h"

namespace {

using namespace spellfix;  // the impact tables' stage

constexpr int32_t kRate[4] = {5, 10, 15, 20};
constexpr int32_t kColumn = 1;  // spell 17's column: enemy slots 1 and 4
constexpr const char* k504 = "WAV\\504.wav";
constexpr const char* k500 = "WAV\\500.wav";
constexpr const char* k121 = "WAV\\121.wav";
constexpr const char* k105 = "WAV\\105.wav";
constexpr const char* k065 = "WAV\\065.wav";
constexpr const char* k030b = "WAV\\030b.wav";
constexpr const char* k010b = "WAV\\010b.wav";
constexpr const char* k200a = "WAV\\200a.wav";

struct Case {
    int32_t spell;
    Side side;
    bool full;
    int32_t level;
    std::vector<int32_t> list;  // spells 10, 11, 17
    int32_t code;               // 9, 16: the target; 10: 7 or another row code; 17: 10-12
    bool paralysisHits;
    bool blocked;  // the enemy's ball: the member's status 8 keeps every condition off
};

// ---- The expected lists -----------------------------------------------------------------------

Rows ThunderHit(Side side, int32_t t, int32_t a) {
    if (side == Side::Party) return {{141, {a, 3, 0, t}}, {98, {t}}, {119, {t, 9}}};
    return {{145, {a, 3, 0, t}}, {103, {t}}, {89, {a, 3, t}}, {120, {t, 9}}};
}

Rows ListHits(const Case& c) {
    Rows r;
    for (int32_t t : c.list) r = r + ThunderHit(c.side, t, kAmounts[t]);
    return r;
}

Rows Ball(const Case& c) {
    const int32_t t = c.code;
    Rows hit = ThunderHit(c.side, t, kAmounts[0]);
    if (c.paralysisHits && !c.blocked) hit.push_back({c.side == Side::Party ? 156 : 157, {t, 2}});
    if (!c.full) return hit + Rows{{17}, {15}};
    return Flight(c.side, t) + Rows{{24, {4}}} + hit + Rows{{17}, {35}, {15}};
}

Row StrikeRow(int32_t msa, bool sound) {
    return sound ? Row{125, {0, 0, 0, msa, 0, 1, 0}, k504} : Row{125, {0, 0, 0, msa, 0, 1}};
}

Rows StrikeLevel(const Case& c) {
    const int32_t m = Msa(c.side, 0);
    Rows r;
    for (int32_t i = 0; i < 9; ++i) {
        if (c.level < 3) {
            r = r + Rows{StrikeRow(m, i % 2 == 0), {41, {40 * kFx, -20 * kFx}}, {3, {4}}};
            continue;
        }
        r = r + Rows{PlaceOnRow(c.side, c.code, i), StrikeRow(m, i % 2 == 0), PlaceOnRow(c.side, c.code, 8 - i),
                     StrikeRow(m, false), {3, {4}}};
    }
    return r;
}

Rows Strike(const Case& c) { return (c.full ? StrikeLevel(c) : Rows{}) + ListHits(c) + Rows{{17}, {15}}; }

Rows Dragon(const Case& c) {
    if (!c.full) return ListHits(c) + Rows{{17}, {15}};
    const int32_t m = Msa(Side::Party, 1);
    const BtlPoint a = BtlPositionTable.Enemy[0][3], b = BtlPositionTable.Enemy[0][2];
    const int32_t glow = spellfix::FlashColour({31, 192, 31});
    Rows r = {Sound(171, k500), {3, {18}}, {222, {kMember, 251, 72, 600, 0, glow, 0}}, Sound(171, k121), {35},
              {222, {kMember, 251, 72, 600, glow, 0, 1}}, {24, {2}}, Sound(171, k500), {3, {30}}, {35},
              Sound(171, k504), {51, {0, 0, 0}}};
    const int32_t passes = c.level == 0 ? 5 : 9, dx = c.level == 0 ? 80 : 40;
    for (int32_t k = 0; k < passes; ++k) {
        r = r + Rows{{125, {a.X - 80 + dx * k, a.Y + 41 - dx / 2 * k, 1, m, 0, 1}},
                     {125, {b.X + 80 - dx * k, b.Y - 39 + dx / 2 * k, 1, m, 0, 1}},
                     {2}};
        if (c.level == 0) r.push_back({2});
    }
    constexpr int32_t kW1[4] = {10, 10, 7, 7}, kW2[4] = {24, 24, 21, 18};
    return r + Rows{{3, {kW1[c.level]}}} + ListHits(c) + Rows{{3, {kW2[c.level]}}, {17}, {15}};
}

Rows Void16(const Case& c) {
    const int32_t t = c.code;
    const Rows hit = {{141, {kAmounts[0], 6, 0, t}}, {98, {t}}};
    if (!c.full) return Rows{Sound(171, k010b)} + hit + Rows{{17}, {15}};
    constexpr int32_t kV[4] = {1, 2, 3, 3}, kW1[4] = {14, 14, 28, 28}, kW2[4] = {10, 31, 20, 20};
    const BtlPoint e = BtlPositionTable.Enemy[0][t];
    return Rows{Sound(173, k105), {175, {1}}, {3, {54}}, {177}, {181}, Sound(171, k065), {35},
                {51, {e.X * kFx, (e.Y + 1) * kFx, 16 * kFx}}, Sound(173, k030b), {175, {1}}, {24, {kV[c.level]}},
                {3, {kW1[c.level]}}, Sound(171, k010b), {3, {kW2[c.level]}}} +
           hit + Rows{{35}, {17}, {177}, {181}, {15}};
}

Rows Void17Hits(const Case& c) {
    Rows r;
    for (int32_t t : c.list) r = r + Rows{{141, {kAmounts[t], 6, 0, t}}, {98, {t}}, {119, {t, 11}}};
    return r;
}

Rows Void17(const Case& c) {
    if (!c.full) return Void17Hits(c) + Rows{{17}, {15}};
    const BtlPoint p = BtlPositionTable.Party[c.code - 10];
    const int32_t lx = p.X - 40, ly = p.Y - 20;
    const int32_t grey = spellfix::FlashColour({16, 128, 16});
    Rows r = {{223, {6, -1}}, Sound(173, k105), {175, {1}}, {3, {14}},
              {222, {kMember, lx - 32, ly - 32, 600, 0, grey, c.level + 2}}, {223, {8, 1}}, {3, {22}},
              Sound(171, k065), {3, {3}}, Sound(171, k200a), {35}, {177}, {181}, {20, {1}}, {3, {10}}};
    const struct {
        std::vector<int32_t> sparks;
        int32_t wait;
    } waves[] = {{{6, 5}, 9}, {{7}, 9}, {{9}, 18}, {{10}, 9}, {{8}, 5}};
    for (const auto& w : waves) {
        for (int32_t t : c.list)
            for (int32_t k : w.sparks) r.push_back({119, {t, k}});
        r.push_back({3, {w.wait}});
    }
    return r + Rows{{64}} + Void17Hits(c) + Rows{{17}, {177}, {181}, {15}};
}

Rows Expected(const Case& c) {
    switch (c.spell) {
        case 9: return Ball(c);
        case 10: return Strike(c);
        case 11: return Dragon(c);
        case 16: return Void16(c);
        default: return Void17(c);
    }
}

// ---- The table --------------------------------------------------------------------------------

std::vector<Case> Table() {
    std::vector<Case> cases;
    const std::vector<std::vector<int32_t>> enemyLists = {{}, {4}, {0, 2, 4}};
    const std::vector<std::vector<int32_t>> memberLists = {{}, {2}, {0, 1, 2}};
    const std::vector<std::vector<int32_t>> columnLists = {{}, {kColumn}, {kColumn, kColumn + 3}};
    for (int32_t spell : {9, 10, 11, 16, 17})
        for (Side side : {Side::Party, Side::Enemy}) {
            if (side == Side::Enemy && spell != 9 && spell != 10) continue;
            for (bool full : {true, false})
                for (int32_t level = 0; level < 4; ++level) {
                    if (spell == 9) {
                        const int32_t t = side == Side::Party ? 2 : 1;
                        for (bool hit : {false, true})
                            for (bool blocked : {false, true}) {
                                if (side == Side::Party && blocked) continue;
                                cases.push_back({9, side, full, level, {}, t, hit, blocked});
                            }
                        continue;
                    }
                    if (spell == 16) {
                        cases.push_back({16, side, full, level, {}, 3, false, false});
                        continue;
                    }
                    const auto& lists = spell == 17 ? columnLists : side == Side::Party ? enemyLists : memberLists;
                    const std::vector<int32_t> codes =
                        spell == 10 ? std::vector<int32_t>{7, 8} : std::vector<int32_t>{10 + kColumn};
                    for (const auto& list : lists)
                        for (int32_t code : codes)
                            cases.push_back({spell, side, full, level, list, code, false, false});
                }
        }
    return cases;
}

class ThunderVoidImpactsTest : public SpellTest {
protected:
    void Prepare(const Case& c) {
        ListWithAmounts(CasterObject(c.side), c.spell == 9 || c.spell == 16 ? std::vector<int32_t>{c.code} : c.list);
        if (c.blocked) SetStatus(c.code, 8, 0);
        SetSpellLevel(kCharacter, c.spell, c.level);
        Form(c.full ? 1 : 0);
        BusyEffects({0});
        // A draw equal to the rate fails, one below it succeeds.
        if (c.spell == 9) SeedForRolls({{100, c.paralysisHits ? kRate[c.level] - 1 : kRate[c.level]}});
    }
};

TEST_F(ThunderVoidImpactsTest, EveryBuilderRowByRow) {
    for (const Case& c : Table()) {
        SCOPED_TRACE(testing::Message() << "spell " << c.spell << (c.side == Side::Party ? " member" : " enemy")
                                        << (c.full ? " full" : " short") << " level " << c.level << " list of "
                                        << c.list.size() << " code " << c.code << " paralysis " << c.paralysisHits
                                        << " blocked " << c.blocked);
        Restage();
        Prepare(c);
        const int32_t before = Rec(BtlEffectObject(kEffect)).PosX = -7;
        const int draws = CountDraws([&] { Impact(c.side, c.spell, c.code, c.level); });
        EXPECT_EQ(draws, c.spell == 9 ? 1 : 0);
        const Rows want = Expected(c);
        ASSERT_TRUE(battlefix::RowsAre(BtlEffectObject(kEffect), 0, want));
        if (c.spell == 17 && c.full) {
            EXPECT_EQ(want.size(), 9 * c.list.size() + 25);
        }
        ExpectLinked(CasterObject(c.side), kEffect);
        // Only the full forms of 9, 11, 16 and 17 start a sprite.
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + kEffect);
        const BtlBattlerRecord& fx = Rec(BtlEffectObject(kEffect));
        if (!c.full || c.spell == 10) {
            EXPECT_FALSE(a->used);
        } else {
            ASSERT_TRUE(a->used);
            EXPECT_EQ(a->msa, Msa(c.side, 0));
            const Pos o = c.spell == 11 ? Pos{320, 480, 176} : Origin(c.side);
            EXPECT_EQ(a->x, o.x);
            EXPECT_EQ(a->y, o.y);
            EXPECT_EQ(a->z, o.z);
            EXPECT_EQ(fx.PosX, o.x * kFx);
            EXPECT_EQ(fx.PosY, o.y * kFx);
            EXPECT_EQ(fx.PosZ, o.z * kFx);
            const int32_t seq = c.spell == 9 ? (c.level == 3 ? 3 : c.level + 1) : c.spell == 11 ? 1 : 0;
            EXPECT_EQ(a->seq, seq);
            EXPECT_EQ(AnimeGetFlags(kBtlEffectInstanceBase + kEffect, nullptr), c.spell == 9 ? 3 : 2);
        }
        // The row strike's emitter stands at its row's start below level 3.
        if (c.spell == 10 && c.full) {
            const BtlPoint b = RowBase(c.side, c.code);
            EXPECT_EQ(fx.PosX, c.level < 3 ? (b.X - 80) * kFx : before);
            if (c.level < 3) {
                EXPECT_EQ(fx.PosY, (b.Y + 48) * kFx);
                EXPECT_EQ(fx.PosZ, 8 * kFx);
            }
        }
        // The builds move no tint; the rows do.
        for (int32_t k = 0; k < kBtlTintRequests; ++k) EXPECT_EQ(BtlGlobals().TintRequests[k], 0) << k;
    }
}

// The dragon's lines in layout 0 start at (64, 289) and (448, 161); its
// strikes take 10 frames at level 0 and 9 at levels 1-3.
TEST_F(ThunderVoidImpactsTest, TheDragonsLinesAndFrames) {
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        Restage();
        Form(1);
        BusyEffects({0});
        List(BtlPartyObject(kMember), {});
        SetSpellLevel(kCharacter, 11, level);
        BtlSpellImpactFull11(kMember, 11, 6);
        const BtlCommandBuffer& b = Buffer(BtlEffectObject(kEffect));
        int32_t first = -1, yields = 0;
        for (int32_t i = 0; i < kBtlCommandRows && b.Row(i).Opcode != 15; ++i) {
            if (b.Row(i).Opcode == 125 && first < 0) first = i;
            if (b.Row(i).Opcode == 2) ++yields;
        }
        ASSERT_GE(first, 0);
        EXPECT_EQ(b.Row(first).Args[0], 64);
        EXPECT_EQ(b.Row(first).Args[1], 289);
        EXPECT_EQ(b.Row(first + 1).Args[0], 448);
        EXPECT_EQ(b.Row(first + 1).Args[1], 161);
        EXPECT_EQ(yields, level == 0 ? 10 : 9);
    }
}

// A level script called on its own links the object and writes at the
// cursor, which it leaves on the next free row.
TEST_F(ThunderVoidImpactsTest, ALevelScriptWritesAtTheCursorAndLinks) {
    BusyEffects({0});
    Write(BtlEffectObject(3), {{1}, {1}});
    int32_t cursor = 2;
    BtlEnemySpellImpactLevel10_3(kEnemy, 10, 8, 3, 3, &cursor);
    EXPECT_EQ(cursor, 2 + 45);
    EXPECT_EQ(Rec(BtlEnemyObject(kEnemy)).LinkObj, 3);
    EXPECT_EQ(Rec(BtlEffectObject(3)).LinkObj, 4 + kEnemy);
    // Pass 4 strikes twice at D(4) of the party's back row, the second silently.
    const BtlPoint back = BtlPositionTable.Party[3];
    const BtlCommandBuffer& b = Buffer(BtlEffectObject(3));
    for (int32_t row : {2 + 20, 2 + 22}) {
        EXPECT_EQ(b.Row(row).Opcode, 51);
        EXPECT_EQ(b.Row(row).Args[0], (back.X + 80) * kFx);
        EXPECT_EQ(b.Row(row).Args[1], (back.Y - 32) * kFx);
    }
    EXPECT_NE(b.Row(2 + 21).Args[7], 0);
    EXPECT_EQ(b.Row(2 + 23).Args[7], 0);
    EXPECT_EQ(b.Row(2 + 21).Args[3], 28 + 7 * kEnemy);
    cursor = 0;
    BtlSpellImpactLevel10_0(kMember, 10, 7, 4, &cursor);
    EXPECT_EQ(cursor, 27);
}

// Spell 17's target code outside 10-12 counts as column 0; the amounts are
// copied when the list is built.
TEST_F(ThunderVoidImpactsTest, ASpell17CodeOutsideTheColumnsIsColumnZero) {
    Form(1);
    BusyEffects({0});
    ListWithAmounts(BtlPartyObject(kMember), {0, 3});
    BtlFaultsReset();
    BtlSpellImpact(kMember, 17, 5);
    EXPECT_GT(BtlFaultCount(), 0);
    Rec(BtlPartyObject(kMember)).ScriptVars[BtlVar::Amounts] = 1;
    const BtlCommand& ray = Buffer(BtlEffectObject(kEffect)).Row(4);
    const BtlPoint p0 = BtlPositionTable.Party[0];
    EXPECT_EQ(ray.Opcode, 222);
    EXPECT_EQ(ray.Args[1], p0.X - 40 - 32);
    EXPECT_EQ(ray.Args[2], p0.Y - 20 - 32);
    // Row 33: after the 15 fixed rows, the 17 rows of the waves and op 64.
    EXPECT_EQ(Buffer(BtlEffectObject(kEffect)).Row(33).Args[0], kAmounts[0]);
}

// Spell 17 played by the real casting script and interpreter on column 1
// with two enemies: the round ends with every tint request 0 and the tint
// neutral, both enemies struck; the same when every one-shot effect object
// is busy when the impact is built (the impact is lost and its tint moved at
// once).
TEST_F(ThunderVoidImpactsTest, Spell17HandsTheTintBackToItsCasting) {
    const std::pair<int, int> files[] = {{18, 0}};
    for (bool busy : {false, true}) {
        SCOPED_TRACE(busy);
        Restage();
        WriteEffectFiles(files);
        for (const char* w : {"104", "105", "065", "200a", "083", "065b", "111", "108", "116", "120", "507"})
            WriteWave(w);
        Form(1);
        SetSpellLevel(kCharacter, 17, 2);
        if (busy) {
            // Busy past the impact's build, free before the cap.
            for (int32_t s = 0; s < kBtlOneShotEffects; ++s) Write(BtlEffectObject(s), {{3, {300}}, {15}});
        }
        bool handedOver = false;
        const int frames = CastRound(kMember, 17, 10 + kColumn, 2000, [&] {
            handedOver = handedOver || BtlGlobals().TintRequests[8] == 1;
        });
        ASSERT_NE(frames, -1) << "the round did not end";
        EXPECT_EQ(handedOver, !busy);
        for (int32_t k = 0; k < kBtlTintRequests; ++k) EXPECT_EQ(BtlGlobals().TintRequests[k], 0) << k;
        for (uint8_t t : BtlGlobals().Tint) EXPECT_EQ(t, 128);
        EXPECT_EQ(Rec(BtlPartyObject(kMember)).ActKind, BtlAct::Finished);
        for (int32_t e : {kColumn, kColumn + 3}) EXPECT_EQ(Enemy(e).Hp < 500, !busy) << e;
        EXPECT_EQ(Enemy(0).Hp, 500);
    }
}

}  // namespace
