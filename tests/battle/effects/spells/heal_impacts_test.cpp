// The heal, heal-all, grace and revive impacts built row by row over one
// table of cases (spell × side × form × target list × knocked-out target),
// and played by the real interpreter on the battle's frames: what a heal does
// to a knocked-out member, what a revive does to a standing one, what grace
// clears and where it leaves the view.
#include <vector>

#include "battle/battle.h"
#include "battle/effects/shared_shorts.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/heal_impacts.h"
#include "battle/effects/spells/spell_fixture.h"
#include "engine/anime.h"
#include "engine/msa.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using spellfix::SpellTest;

constexpr int32_t kFx = 65536;
constexpr int32_t kMember = 1;  // character 3 at formation position 1
constexpr int32_t kEnemy = 2;
constexpr int32_t kEffect = 1;  // effect object 0 is busy
constexpr int32_t kAmounts[7] = {301, 117, 133, 149, 165, 181, 197};
constexpr const char* k105 = "WAV\\105.wav";
constexpr const char* k065 = "WAV\\065.wav";
constexpr const char* k065b = "WAV\\065b.wav";
constexpr const char* k123 = "WAV\\123.wav";

enum class Side { Party, Enemy };

struct Case {
    int32_t spell;
    Side side;
    bool full;
    std::vector<int32_t> list;  // spells 19 and 21; the single spells' target is list[0]
    bool down;                  // the first target is knocked out (member) or at HP 0 (enemy)
};

Row Sound(const char* file) { return {171, {}, file}; }
int32_t Amount(const Case& c, int32_t t) { return c.spell == 19 || c.spell == 21 ? kAmounts[t] : kAmounts[0]; }
bool Party(const Case& c) { return c.side == Side::Party; }
int32_t Msa(const Case& c) { return Party(c) ? 3 + 6 * kMember : 28 + 7 * kEnemy; }
BtlPoint Spot(const Case& c, int32_t t) { return Party(c) ? BtlPositionTable.Party[t] : BtlPositionTable.Enemy[0][t]; }

// The allies the enemy heal-all keeps: those not at HP 0.
std::vector<int32_t> Kept(const Case& c) {
    std::vector<int32_t> kept;
    for (size_t i = 0; i < c.list.size(); ++i)
        if (Party(c) || !(c.down && i == 0)) kept.push_back(c.list[i]);
    return kept;
}

Rows Single(const Case& c) {
    const int32_t t = c.list[0];
    const bool revive = c.spell >= 22;
    const Rows gain = revive ? Rows{{106, {t}}, {152, {kAmounts[0], 8, 0, t}}}
                             : Rows{{Party(c) ? 147 : 148, {kAmounts[0], 8, 0, t}}};
    if (!c.full) return Rows{Sound(k123)} + gain + Rows{{17}, {15}};
    const BtlPoint at = Spot(c, t);
    return Rows{Sound(k105), {3, {revive ? 24 : 9}}, Sound(revive ? k065b : k065), {35},
                {51, {at.X * kFx, at.Y * kFx, kFx}}, Sound(k123), {24, {1}}, {35}} +
           gain + Rows{{17}, {15}};
}

Rows HealAll(const Case& c) {
    Rows r;
    if (!c.full) {
        for (int32_t t : Kept(c)) r.push_back({Party(c) ? 147 : 148, {Amount(c, t), 8, 0, t}});
        return r + Rows{Sound(k123), {17}, {15}};
    }
    r = {Sound(k105), {3, {27}}, Sound(k065b), {35}};
    for (int32_t t : Kept(c)) r.push_back({127, {0, 0, Party(c) ? kMember : kEnemy, Msa(c), 1, t, Party(c) ? 3 : 50}});
    return r + Rows{Sound(k123), {3, {48}}, {17}, {15}};
}

// Grace's descent, rows 0-74, as written out in its description.
Rows GraceDescent(int32_t m) {
    const auto loop = [](int32_t n, const Rows& body) { return Rows{{4, {n}}} + body + Rows{{2}, {5}}; };
    return Rows{{223, {4, -1}}, {223, {8, 1}}, Sound("WAV\\122.wav")} +
           loop(10, {{46, {-16 * kFx}}, {243, {0, 24}}}) + loop(15, {{46, {-16 * kFx}}, {243, {0, -16}}}) +
           Rows{{20, {1}}, {173, {}, "WAV\\001.wav"}, {175, {1}}, {232, {0, 0, -14 * kFx}}} +
           loop(7, {{235}, {233, {0, 0, 2 * kFx}}}) + loop(25, {{46, {3 * kFx}}}) + Rows{{20, {0}}} +
           loop(21, {{46, {-4 * kFx}}, {243, {0, -4}}}) + Rows{{20, {1}}, {232, {0, 0, 0}}} +
           loop(4, {{233, {2 * kFx, 0, kFx}}, {235}, {243, {-4, 2}}}) + Rows{{127, {0, 0, 0, m + 1, 0, 0, 15}}} +
           loop(16, {{41, {8 * kFx, 0}}, {46, {4 * kFx}}, {243, {-4, 2}}}) + Rows{{223, {8, -1}}, {223, {4, 1}}} +
           loop(40, {{41, {8 * kFx, 0}}, {46, {4 * kFx}}}) +
           loop(40, {{233, {2 * kFx, 0, kFx}}, {235}, {185, {-50}}}) + Rows{{177}, {181}, {64}, {3, {20}}} +
           loop(10, {{243, {8, 4}}}) + loop(1, {{243, {0, 4}}}) + Rows{{242, {-320, -240}}, {2}, {51, {0, 0, 0}}};
}

Rows Grace(const Case& c) {
    Rows r = c.full ? GraceDescent(Msa(c)) : Rows{};
    for (int32_t t : c.list) {
        if (c.full) {
            r = r + Rows{{127, {0, 0, kMember, Msa(c) + 2, 1, t, 3}}, {153, {t}}};
        } else {
            r = r + Rows{{147, {Amount(c, t), 8, 0, t}}, {153, {t}}};
        }
    }
    return r + (c.full ? Rows{Sound(k123), {3, {48}}, {17}, {15}} : Rows{Sound(k123), {17}, {15}});
}

Rows Expected(const Case& c) {
    if (c.spell == 19) return HealAll(c);
    if (c.spell == 21) return Grace(c);
    return Single(c);
}

std::vector<Case> Table() {
    std::vector<Case> cases;
    const std::vector<std::vector<int32_t>> members = {{}, {0}, {0, 1, 2, 3}};
    const std::vector<std::vector<int32_t>> enemies = {{}, {4}, {4, 0, 3, 5}};
    for (int32_t spell : {18, 19, 20, 21, 22, 23})
        for (Side side : {Side::Party, Side::Enemy}) {
            if (side == Side::Enemy && spell > 20) continue;
            for (bool full : {true, false})
                for (bool down : {false, true}) {
                    const auto& lists = side == Side::Party ? members : enemies;
                    for (const auto& list : lists) {
                        const bool single = spell != 19 && spell != 21;
                        if (single && list.size() != 1) continue;
                        if (down && list.empty()) continue;
                        cases.push_back({spell, side, full, list, down});
                    }
                }
        }
    return cases;
}

class HealImpactsTest : public SpellTest {
protected:
    void Prepare(const Case& c) {
        const BtlObjectRef caster = Party(c) ? BtlPartyObject(kMember) : BtlEnemyObject(kEnemy);
        List(caster, {});
        for (size_t i = 0; i < c.list.size(); ++i) Rec(caster).ScriptVars[BtlVar::TargetList + i] = c.list[i];
        for (int32_t i = 0; i < 7; ++i) Rec(caster).ScriptVars[BtlVar::Amounts + i] = kAmounts[i];
        if (c.down && Party(c)) KnockOut(c.list[0]);
        if (c.down && !Party(c)) Enemy(c.list[0]).Hp = 0;
        Form(c.full ? 1 : 0);
        BusyEffects({0});
    }
    static void KnockOut(int32_t slot) {
        const int32_t ch = GetPartyMember(slot);
        AddCharHp(ch, -GetCharMaxHp(ch));
        SetCharStatus(ch, COND_KNOCKED_OUT);
    }
    static void Build(const Case& c) {
        const int32_t target = c.list.empty() ? 9 : c.list[0];
        if (Party(c)) {
            BtlSpellImpact(kMember, c.spell, c.spell == 19 || c.spell == 21 ? 9 : target);
        } else {
            BtlEnemySpellImpact(kEnemy, c.spell, target, 3);
        }
    }
    // The caster's three effect animations (slots 6r+3 to 6r+5), as its
    // casting script would have loaded them.
    static void LoadSpellEffect(int32_t row) {
        const std::pair<int, int> files[] = {{19, 0}};
        WriteEffectFiles(files);
        for (int n = 0; n < 3; ++n) ASSERT_GT(MsaLoad("grpdata.pac", "mag0190.msa", 3 + 6 * row + n, 9500 + 10 * n), 0);
    }
    // Plays the battle's frames until every effect object is free again.
    static int RunEffects(int cap = 1200) {
        for (int f = 1; f <= cap; ++f) {
            Frame();
            if (BtlEffectsIdle() == 1) return f;
        }
        return -1;
    }
};

TEST_F(HealImpactsTest, EveryBuilderRowByRow) {
    for (const Case& c : Table()) {
        SCOPED_TRACE(testing::Message() << "spell " << c.spell << (Party(c) ? " member" : " enemy")
                                        << (c.full ? " full" : " short") << " list of " << c.list.size()
                                        << " down " << c.down);
        Restage();
        Prepare(c);
        Build(c);
        const Rows want = Expected(c);
        ASSERT_TRUE(battlefix::RowsAre(BtlEffectObject(kEffect), 0, want));
        const BtlObjectRef caster = Party(c) ? BtlPartyObject(kMember) : BtlEnemyObject(kEnemy);
        EXPECT_EQ(Rec(caster).LinkObj, kEffect);
        EXPECT_EQ(Rec(BtlEffectObject(kEffect)).LinkObj, caster.Object);
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + kEffect);
        EXPECT_EQ(a->used, c.full);
        if (!c.full) continue;
        EXPECT_EQ(a->msa, Msa(c));
        const int32_t mode = c.spell == 21 ? 3 : c.spell == 18 || c.spell == 20 ? 2 : 1;
        EXPECT_EQ(AnimeGetFlags(kBtlEffectInstanceBase + kEffect, nullptr), mode);
        // Recovery origin (0, 0, 64) above member 1 at (456, 324); enemy
        // 2's origin (16, 8, 8) from (368, 200); grace at its fixed point.
        const BtlImpactPoint o = c.spell == 21 ? BtlImpactPoint{320, 480, 624}
                                 : Party(c)    ? BtlImpactPoint{456, 324, 64}
                                               : BtlImpactPoint{384, 208, 8};
        EXPECT_EQ(a->x, o.X);
        EXPECT_EQ(a->y, o.Y);
        EXPECT_EQ(Rec(BtlEffectObject(kEffect)).PosZ, o.Z * kFx);
    }
}

// The row counts the scripts are known by: the single heal 11, its short
// 4, the empty heal-all 8 and 3, grace 75 + 2n + 4, the revive 12 and 5.
TEST_F(HealImpactsTest, RowCounts) {
    struct Count {
        int32_t spell;
        bool full;
        std::vector<int32_t> list;
        size_t rows;
    };
    const Count counts[] = {{18, true, {0}, 11}, {18, false, {0}, 4}, {19, true, {}, 8}, {19, false, {}, 3},
                            {21, true, {0, 2}, 83}, {22, true, {0}, 12}, {23, false, {0}, 5}};
    for (const Count& n : counts) EXPECT_EQ(Expected({n.spell, Side::Party, n.full, n.list, false}).size(), n.rows);
}

// Played frame by frame: a heal, heal-all or grace on a knocked-out member
// leaves HP 0 and (grace) its conditions; grace clears conditions 0-9 of the
// others and leaves 10 and 11; a revive on a standing member writes nothing
// into its buffer; a heal on an enemy at HP 0 leaves it at 0; after grace the
// view is (-320, -240) wherever it was.
TEST_F(HealImpactsTest, PlayedByTheInterpreter) {
    for (int32_t spell : {18, 19, 21})
        for (int32_t full : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "spell " << spell << " AnmSkip " << full);
            Restage();
            Form(full);
            LoadSpellEffect(kMember);
            const int32_t down = GetPartyMember(0), up = GetPartyMember(2);
            KnockOut(0);
            for (int32_t n : {int32_t{COND_POISON}, int32_t{COND_CURSE}, 10, 11}) {
                SetCharStatus(down, n);
                SetCharStatus(up, n);
            }
            AddCharHp(up, -100);
            const int32_t upHp = GetCharHp(up);
            List(BtlPartyObject(kMember), {0, 2});
            for (int32_t i = 0; i < 7; ++i) Rec(BtlPartyObject(kMember)).ScriptVars[BtlVar::Amounts + i] = 40;
            BtlGlobals().CameraX = 17;
            BtlGlobals().CameraY = -3;
            BtlSpellImpact(kMember, spell, spell == 18 ? 0 : 9);
            if (spell == 18) BtlSpellImpact(kMember, spell, 2);
            ASSERT_NE(RunEffects(), -1);
            EXPECT_EQ(GetCharHp(down), 0);
            EXPECT_EQ(GetCharHp(up), upHp + 40);
            EXPECT_EQ(GetCharStatus(down, COND_POISON), 1);
            EXPECT_EQ(GetCharStatus(up, COND_POISON), spell == 21 ? 0 : 1);
            EXPECT_EQ(GetCharStatus(up, COND_CURSE), spell == 21 ? 0 : 1);
            EXPECT_EQ(GetCharStatus(up, 10), 1);
            EXPECT_EQ(GetCharStatus(up, 11), 1);
            if (spell == 21) {
                EXPECT_EQ(BtlGlobals().CameraX, full ? -320 : 17);
                EXPECT_EQ(BtlGlobals().CameraY, full ? -240 : -3);
            }
        }
    // The revive on a standing member; the enemy heal on an enemy at HP 0.
    for (int32_t full : {1, 0}) {
        Restage();
        Form(full);
        LoadSpellEffect(kMember);
        const int32_t ch = GetPartyMember(0);
        const int32_t hp = GetCharHp(ch);
        Rec(BtlPartyObject(kMember)).ScriptVars[BtlVar::Amounts] = 40;
        Write(BtlPartyObject(0), {{2}});
        BtlSpellImpact(kMember, 22, 0);
        Enemy(4).Hp = 0;
        Rec(BtlEnemyObject(kEnemy)).ScriptVars[BtlVar::Amounts] = 40;
        BtlEnemySpellImpact(kEnemy, 18, 4, 0);
        ASSERT_NE(RunEffects(), -1);
        EXPECT_EQ(GetCharHp(ch), hp);
        EXPECT_EQ(Buffer(BtlPartyObject(0)).Row(0).Opcode, 2);
        EXPECT_EQ(Buffer(BtlPartyObject(0)).Row(1).Opcode, 0);
        EXPECT_EQ(Enemy(4).Hp, 0);
    }
}

// With every one-shot object taken, an impact of spells 18-41 writes
// nothing, moves no tint, draws nothing, and its caster goes on unlinked.
TEST_F(HealImpactsTest, WithNoFreeObjectNothingIsWritten) {
    for (int32_t full : {1, 0})
        for (int32_t spell = 18; spell <= 41; ++spell)
            for (Side side : {Side::Party, Side::Enemy}) {
                if (side == Side::Enemy && !BtlEnemySpellHasForms(spell)) continue;
                SCOPED_TRACE(testing::Message() << "spell " << spell << " AnmSkip " << full);
                Restage();
                Form(full);
                BusyEffects({});
                for (int32_t s = 0; s < kBtlOneShotEffects; ++s) Write(BtlEffectObject(s), {{2}});
                const BtlObjectRef caster = side == Side::Party ? BtlPartyObject(kMember) : BtlEnemyObject(kEnemy);
                List(caster, {0, 1});
                Rec(caster).LinkObj = 77;
                const uint32_t state = GameRandState();
                if (side == Side::Party) {
                    BtlSpellImpact(kMember, spell, 0);
                } else {
                    BtlEnemySpellImpact(kEnemy, spell, 0, 1);
                }
                EXPECT_EQ(GameRandState(), state);
                EXPECT_EQ(Rec(caster).LinkObj, -1);
                for (int32_t k = 0; k < kBtlTintRequests; ++k) EXPECT_EQ(BtlGlobals().TintRequests[k], 0);
                for (int32_t s = 0; s < kBtlOneShotEffects; ++s) EXPECT_EQ(Buffer(BtlEffectObject(s)).Row(1).Opcode, 0);
            }
}

// The shared shorts called with a technique's or an item's id write the same
// rows as for the spell and link both ways.
TEST_F(HealImpactsTest, SharedShortsIgnoreTheirId) {
    using Short = void (*)(int32_t, int32_t, int32_t);
    const Short shorts[] = {BtlHealImpactShort,          BtlReviveImpact,       BtlHealAllImpactShort,
                            BtlCureParalysisImpactShort, BtlWakeImpactShort,    BtlCureConfusionImpactShort,
                            BtlCureBurnImpactShort,      BtlThawImpactShort,    BtlCureCurseImpactShort};
    for (Short s : shorts) {
        std::vector<BtlCommand> first;
        for (int32_t id : {18, 7, 60}) {
            Restage();
            BusyEffects({0});
            List(BtlPartyObject(kMember), {0, 2});
            Rec(BtlPartyObject(kMember)).ScriptVars[BtlVar::Amounts] = 55;
            s(kMember, id, 2);
            EXPECT_EQ(Rec(BtlPartyObject(kMember)).LinkObj, kEffect);
            EXPECT_EQ(Rec(BtlEffectObject(kEffect)).LinkObj, kMember);
            std::vector<BtlCommand> rows;
            for (int32_t i = 0; i < 8; ++i) rows.push_back(Buffer(BtlEffectObject(kEffect)).Row(i));
            if (first.empty()) first = rows;
            for (size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].Opcode, first[i].Opcode) << "id " << id << " row " << i;
                for (int a = 0; a < 8; ++a) EXPECT_EQ(rows[i].Args[a], first[i].Args[a]) << "id " << id;
            }
        }
    }
}

}  // namespace
