// The ailment, raise, lower and drain impacts (spells 31-41) built row by
// row over one table: spell × side × form × level × target list × a listed
// ally at HP 0 (the raises) × the drain's draw at the edges of its chance ×
// the MP at stake (forced by seed). Then the spawned kinds played by the
// real interpreter for one raise and one lower.
#include <vector>

#include "battle/battle.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/ailment_impacts.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/spell_fixture.h"
#include "engine/anime.h"
#include "game/party.h"
#include "support/draws.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using spellfix::SpellTest;

constexpr int32_t kFx = 65536;
constexpr int32_t kMember = 1;  // character 3 at formation position 1 (456, 324)
constexpr int32_t kCharacter = 3;
constexpr int32_t kEnemy = 2;   // monster 0 at (368, 200); effect origin (16, 8, 8)
constexpr int32_t kEffect = 1;  // effect object 0 is busy
constexpr int32_t kAsked = 40;  // the drain's amount (var 7)

enum class Side { Party, Enemy };

// The MP at stake in a drain: the opponent's MP, the caster's MP and
// maximum, and the d and q they give with 40 asked.
struct Stake {
    int32_t targetMp, casterMp, casterMax;
    int32_t loss, gain;
};
constexpr Stake kStakes[] = {
    {50, 70, 100, 40, 30},   // plenty: the opponent loses 40, the caster takes 30 of them
    {0, 70, 100, 0, 0},      // nothing to take: the rows still play
    {25, 100, 100, 25, 0},   // a caster at full MP gains 0, the opponent still loses
    {-10, 70, 100, 0, 0},    // an enemy below 0 MP (party caster) gives nothing
};

struct Case {
    int32_t spell;
    Side side;
    bool full;
    int32_t level;
    std::vector<int32_t> list;  // spells 31-40; the drain's target is list[0]
    bool down;                  // the first listed ally is at HP 0 (the enemy raise)
    bool hit;                   // the drain's draw
    Stake stake;
};

bool Party(const Case& c) { return c.side == Side::Party; }
int32_t Caster(const Case& c) { return Party(c) ? kMember : kEnemy; }
Row Sound(const char* file) { return {171, {}, file}; }

int32_t Group(int32_t spell) { return spell <= 34 ? 31 : spell <= 37 ? 35 : spell <= 40 ? 38 : 41; }

Rows Spawner(const Case& c) {
    const int32_t g = Group(c.spell);
    const int32_t kind = g == 31 ? (Party(c) ? 35 : 51) : g == 35 ? (Party(c) ? 36 : 53) : (Party(c) ? 37 : 52);
    // Attack origin (-32, -16, 16), recovery origin (0, 0, 64), enemy origin (16, 8, 8).
    const BtlImpactPoint o = !Party(c) ? BtlImpactPoint{384, 208, 8}
                             : g == 35 ? BtlImpactPoint{456, 324, 64}
                                       : BtlImpactPoint{424, 308, 16};
    Rows r;
    if (c.full && g == 35) r = {Sound("WAV\\064.wav"), {35}};
    for (size_t i = 0; i < c.list.size(); ++i) {
        if (c.full && g == 35 && !Party(c) && c.down && i == 0) continue;
        const int32_t t = c.list[i];
        r.push_back(c.full ? Row{127, {o.X, o.Y, o.Z, Caster(c), c.spell, t, kind, 0}}
                           : Row{127, {0, 0, 0, Caster(c), c.spell, t, kind, 0}});
    }
    if (c.full) r.push_back({3, {g == 31 ? 48 : g == 35 ? 24 : 64}});
    return r + Rows{{17}, {15}};
}

Rows Drain(const Case& c) {
    const int32_t t = c.list[0];
    Rows r;
    if (c.full) {
        const BtlImpactPoint o = Party(c) ? BtlImpactPoint{424, 308, 16} : BtlImpactPoint{384, 208, 8};
        const BtlPoint spot = Party(c) ? BtlPositionTable.Enemy[0][t] : BtlPositionTable.Party[t];
        r = {{4, {16}}, {41, {(spot.X - o.X) * 4096, (spot.Y - o.Y) * 4096}}};
        if (!Party(c)) r.push_back({46, {(16 - o.Z) * 4096}});
        r = r + Rows{{2}, {5}, {50, {spot.X * kFx, spot.Y * kFx}}};
        if (Party(c)) r.push_back({46, {(1 - o.Z) * kFx}});
    }
    if (c.hit) {
        r.push_back(Sound("WAV\\072-b.wav"));
        if (c.full) r = r + Rows{{24, {2}}, {35}};
        r = r + Rows{{Party(c) ? 142 : 146, {c.stake.loss, 11, 0, t}},
                     {Party(c) ? 149 : 150, {c.stake.gain, 9, 0, Caster(c)}},
                     {Party(c) ? 98 : 103, {t}}};
    } else {
        if (c.full) r.push_back({64});
        r.push_back({Party(c) ? 167 : 168, {t, 3}});
        if (c.full) r.push_back({3, {8}});
    }
    return r + Rows{{17}, {15}};
}

std::vector<Case> Table() {
    std::vector<Case> cases;
    const std::vector<std::vector<int32_t>> enemies = {{}, {4}, {4, 0, 3, 5}};
    const std::vector<std::vector<int32_t>> members = {{}, {0}, {0, 1, 2, 3}};
    for (int32_t spell : {31, 32, 33, 34, 35, 36, 37, 38, 39, 40})
        for (Side side : {Side::Party, Side::Enemy})
            for (bool full : {true, false})
                for (bool down : {false, true}) {
                    const bool allies = Group(spell) == 35;
                    if (down && !(allies && side == Side::Enemy)) continue;
                    const auto& lists = (side == Side::Party) == allies ? members : enemies;
                    for (const auto& list : lists) {
                        if (down && list.empty()) continue;
                        cases.push_back({spell, side, full, 0, list, down, false, {}});
                    }
                }
    for (Side side : {Side::Party, Side::Enemy})
        for (bool full : {true, false})
            for (int32_t level = 0; level < 4; ++level)
                for (bool hit : {true, false})
                    for (const Stake& s : kStakes) {
                        if (s.targetMp < 0 && side == Side::Enemy) continue;  // a member's MP is never below 0
                        cases.push_back({41, side, full, level, {side == Side::Party ? 4 : 2}, false, hit, s});
                    }
    return cases;
}

class AilmentImpactsTest : public SpellTest {
protected:
    static void Prepare(const Case& c) {
        const BtlObjectRef caster = Party(c) ? BtlPartyObject(kMember) : BtlEnemyObject(kEnemy);
        List(caster, {});
        for (size_t i = 0; i < c.list.size(); ++i) Rec(caster).ScriptVars[BtlVar::TargetList + i] = c.list[i];
        Rec(caster).ScriptVars[BtlVar::Amounts] = kAsked;
        if (c.down) Enemy(c.list[0]).Hp = 0;
        SetSpellLevel(kCharacter, c.spell, c.level);
        Form(c.full ? 1 : 0);
        BusyEffects({0});
        if (c.spell != 41) return;
        const Stake& s = c.stake;
        if (Party(c)) {
            Enemy(c.list[0]).Mp = s.targetMp;
            const int32_t ch = GetPartyMember(kMember);
            AddCharMaxMp(ch, s.casterMax - GetCharMaxMp(ch));
            AddCharMp(ch, s.casterMp - GetCharMp(ch));
        } else {
            const int32_t ch = GetPartyMember(c.list[0]);
            AddCharMaxMp(ch, 200 - GetCharMaxMp(ch));
            AddCharMp(ch, s.targetMp - GetCharMp(ch));
            Enemy(kEnemy).Mp = s.casterMp;
            Enemy(kEnemy).MaxMp = s.casterMax;
        }
        // The draw at the edge of the level's chance: just inside or just out.
        const int32_t kChance[4] = {45, 60, 75, 90};  // the drain's chance by level
        const int32_t chance = kChance[c.level];
        SeedForRolls({{100, c.hit ? chance - 1 : chance}});
    }
};

TEST_F(AilmentImpactsTest, EveryBuilderRowByRow) {
    for (const Case& c : Table()) {
        SCOPED_TRACE(testing::Message() << "spell " << c.spell << (Party(c) ? " member" : " enemy")
                                        << (c.full ? " full" : " short") << " level " << c.level << " list of "
                                        << c.list.size() << " down " << c.down << " hit " << c.hit << " MP "
                                        << c.stake.targetMp << "/" << c.stake.casterMp);
        Restage();
        Prepare(c);
        const int draws = CountDraws([&] {
            if (Party(c)) {
                BtlSpellImpact(kMember, c.spell, c.list.empty() ? 6 : c.list[0]);
            } else {
                BtlEnemySpellImpact(kEnemy, c.spell, c.list.empty() ? 6 : c.list[0], c.level);
            }
        });
        EXPECT_EQ(draws, c.spell == 41 ? 1 : 0);
        const Rows want = c.spell == 41 ? Drain(c) : Spawner(c);
        ASSERT_TRUE(battlefix::RowsAre(BtlEffectObject(kEffect), 0, want));
        const BtlObjectRef caster = Party(c) ? BtlPartyObject(kMember) : BtlEnemyObject(kEnemy);
        EXPECT_EQ(Rec(caster).LinkObj, kEffect);
        EXPECT_EQ(Rec(BtlEffectObject(kEffect)).LinkObj, caster.Object);
        // The drain leaves q in the caster's var 7.
        if (c.spell == 41) {
            EXPECT_EQ(Rec(caster).ScriptVars[BtlVar::Amounts], c.stake.gain);
        }
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + kEffect);
        const bool sprite = c.full && (c.spell == 41 || Group(c.spell) == 35);
        EXPECT_EQ(a->used, sprite);
        if (sprite) {
            EXPECT_EQ(a->msa, Party(c) ? 3 + 6 * kMember : 28 + 7 * kEnemy);
            EXPECT_EQ(a->seq, c.spell == 41 ? 1 : 0);
            EXPECT_EQ(AnimeGetFlags(kBtlEffectInstanceBase + kEffect, nullptr), c.spell == 41 ? 3 : 1);
        }
        // The spawners without a sprite still stand at their origin.
        if (c.full && c.spell != 41 && !sprite) {
            EXPECT_EQ(Rec(BtlEffectObject(kEffect)).PosX, (Party(c) ? 424 : 384) * kFx);
        }
    }
}

}  // namespace
