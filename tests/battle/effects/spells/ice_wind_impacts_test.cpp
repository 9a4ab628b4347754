// The ice and wind impacts (the ice shard, the ice pillars and their level
// scripts, the snow wolf, the wind blade, the wind cuts and their level
// scripts, the wind spirit) built row by row over one table of cases:
// spell × side × form × level × target list × row code × freeze draw × wind
// guard (and, for an enemy's ice shard, a member no condition lands on). The
// expected lists are written out here from the scripts' description; the
// draws each build takes are counted on the game's one generator.
#include <vector>

#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/ice_impacts.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/snow_wolf_impact.h"
#include "battle/effects/spells/spell_fixture.h"
#include "battle/effects/spells/wind_impacts.h"
#include "battle/effects/spells/wind_spirit_impact.h"
#include "battle/battle.h"
#include "engine/anime.h"
#include "game/party.h"
#include "support/draws.h"

namespace {

using namespace spellfix;  // the impact tables' stage

// Indexed by spell level 0-3. Prepare seeds the ice shard's one draw (bound 100) at the rate minus
// one when the case freezes and at the rate itself when it doesn't: at level 2 that is 14 against
// 15.
constexpr int32_t kFreezeRate[4] = {5, 10, 15, 20};
constexpr const char* k111 = "WAV\\111.wav";
constexpr const char* k112 = "WAV\\112.wav";
constexpr const char* k114b = "WAV\\114b.wav";
constexpr const char* k116 = "WAV\\116.wav";
constexpr const char* k509 = "WAV\\509.wav";

// One row of the table. Which fields matter depends on the spell: list only for the list spells,
// the freeze fields only for spell 3.
struct Case {
    int32_t spell;
    Side side;
    bool full;
    int32_t level;
    std::vector<int32_t> list;  // spells 4, 5, 7 and 8
    // The table gives the list spells both 7 and 8 here; the code is passed on as the impact's
    // third argument.
    int32_t code;               // spells 3 and 6: the target; 4 and 7: 7 or another row code
    bool freezes;               // spell 3: the draw is one below the rate (else equal to it)
    bool guarded;               // the first target has battle status 9 (the wind guard)
    bool unfreezable;           // spell 3, enemy caster: the member has status 8 (no condition lands)
};

// The table runs spells 3 to 8, so 3-5 are ice and 6-8 are wind.
bool Wind(const Case& c) { return c.spell >= 6; }
bool Single(const Case& c) { return c.spell == 3 || c.spell == 6; }
// The single spells hit only the target named by code; the others hit every listed target.
std::vector<int32_t> Targets(const Case& c) { return Single(c) ? std::vector<int32_t>{c.code} : c.list; }

// ---- The expected lists -----------------------------------------------------------------------

int32_t Amount(const Case& c, int32_t t) { return Single(c) ? kAmounts[0] : kAmounts[t]; }

// The opcode follows the caster's side (119 for a member, 120 for an enemy); the second argument
// tells wind (7) from ice (6).
Rows Spark(const Case& c, int32_t t) { return {{c.side == Side::Party ? 119 : 120, {t, Wind(c) ? 7 : 6}}}; }

// One target's hit: ice without its spark, wind with it (or the guarded piece).
Rows Hit(const Case& c, int32_t t, bool first) {
    // Party casters strike enemies and enemy casters strike members, so each side has its own
    // damage and reaction opcodes.
    const int32_t a = Amount(c, t);
    const int32_t e = Wind(c) ? 2 : 1;
    if (c.side == Side::Party) return Rows{{141, {a, e, 0, t}}, {98, {t}}} + (Wind(c) ? Spark(c, t) : Rows{});
    // The guarded piece replaces the enemy's normal hit only for a wind spell's first target. It
    // still deals the amount with element 2 but ends without a spark.
    if (Wind(c) && c.guarded && first) return {{97, {t}}, {168, {t, 5}}, {89, {a, 2, t}}};
    return Rows{{145, {a, e, 0, t}}, {103, {t}}, {89, {a, e, t}}} + (Wind(c) ? Spark(c, t) : Rows{});
}

// Only index 0 is flagged as first, so a guard on a later target never changes its rows.
Rows Hits(const Case& c) {
    Rows r;
    for (size_t i = 0; i < c.list.size(); ++i) r = r + Hit(c, c.list[i], i == 0);
    return r;
}
Rows Sparks(const Case& c) {
    Rows r;
    for (int32_t t : c.list) r = r + Spark(c, t);
    return r;
}

// The full forms wait on the sprite (row 35) before ending; the short forms go straight from 17 to
// 15.
Rows Ending(const Case& c, bool waitSprite) { return waitSprite ? Rows{{17}, {35}, {15}} : Rows{{17}, {15}}; }

// The freeze row needs both a landed roll and a target without status 8. A party caster never gets
// the unfreezable flag, since the table skips that case.
Rows Shard(const Case& c) {
    const int32_t t = c.code;
    Rows r = Spark(c, t) + Rows{{3, {27}}} + Hit(c, t, true);
    if (c.freezes && !c.unfreezable) r.push_back({c.side == Side::Party ? 156 : 157, {t, 8}});
    if (!c.full) return r + Ending(c, false);
    return Flight(c.side, c.code) + Rows{Sound(171, k111), {24, {4}}} + r + Ending(c, true);
}

Rows Blade(const Case& c) {
    const Rows hit = Hit(c, c.code, true);
    if (!c.full) return hit + Ending(c, false);
    return Flight(c.side, c.code) + Rows{{24, {4}}} + hit + Ending(c, true);
}

// Level 3 alternates the row's places from both ends, i from 0 and 8 - i, for nine rounds. That
// gives 18 spawn rows and 9 × 5 + 1 = 46 rows in all.
Rows PillarLevel(const Case& c) {
    const int32_t m = Msa(c.side, 0);
    if (c.level == 3) {
        Rows r;
        for (int32_t i = 0; i < 9; ++i)
            r = r + Rows{PlaceOnRow(c.side, c.code, i), {127, {0, 0, 0, m, 6, 1, 0}}, PlaceOnRow(c.side, c.code, 8 - i),
                         {127, {0, 0, 0, m, 6, 0, 0}}, {3, {4}}};
        return r + Rows{{3, {16}}};
    }
    // Per level 0-2: repeat count, sequence, step per repeat, wait per repeat and final wait.
    // Level 0 takes 5 long steps; levels 1 and 2 take 9 half steps and differ only in sequence.
    const struct {
        int32_t n, q, dx, dy, wait, last;
    } w[3] = {{5, 0, 80, -40, 8, 12}, {9, 3, 40, -20, 4, 16}, {9, 6, 40, -20, 4, 16}};
    const auto& p = w[c.level];
    return {{4, {p.n}}, {127, {0, 0, 0, m, p.q, 1, 0}}, {41, {p.dx * kFx, p.dy * kFx}}, {3, {p.wait}}, {5},
            {3, {p.last}}};
}

// Every target's spark comes before the 27-frame wait, and every hit comes after it.
Rows IceTail(const Case& c) { return Sparks(c) + Rows{{3, {27}}} + Hits(c); }

Rows Pillars(const Case& c) {
    if (!c.full) return IceTail(c) + Ending(c, false);
    // Only a party caster's full form waits on the sprite at the end.
    return PillarLevel(c) + IceTail(c) + Ending(c, c.side == Side::Party);
}

Rows Fade(int32_t frames) { return {{4, {frames}}, {185, {-50}}, {2}, {5}}; }

// Without the full form the snow wolf writes exactly the pillars' short rows.
Rows SnowWolf(const Case& c) {
    if (!c.full) return Pillars(c);
    // The snow and chunk sprites come from the side's first two sprite files; the chunk spawn's
    // sequence is the spell level.
    const int32_t snow = Msa(c.side, 0), chunks = Msa(c.side, 1);
    Rows r = {Sound(171, k114b), Sound(173, k112), {175, {1}}, {4, {30}}, {127, {0, 0, 0, chunks, 3, c.level, 6}},
              {6, {2}}, {127, {0, 0, 0, snow, 3, 0, 4}}, {127, {0, 0, 0, snow, 3, 0, 5}}, {2},
              {127, {0, 0, 0, snow, 3, 0, 5}}, {2}, {7}, {5}, {24, {2}}};
    return r + Sparks(c) + Fade(27) + Hits(c) + Fade(3) + Rows{{177}, {181}} + Ending(c, true);
}

Rows Glide() { return {{4, {20}}, {41, {4 * kFx, -2 * kFx}}, {2}, {5}}; }

// Levels 0 and 1 are one spawn, stepped three times, then a wait of 16 or 32. Levels 2 and 3
// glide, repeat a spawn three times with its own sound, and glide again; level 3 adds one extra
// spawn at (320, -160) first.
Rows CutLevel(const Case& c) {
    const int32_t m = Msa(c.side, 0);
    Rows r = {Sound(171, k112)};
    if (c.level < 2)
        return r + Rows{{4, {3}}, {125, {0, 0, 0, m, c.level, 1}}, {41, {80 * kFx, -40 * kFx}}, {5},
                        {3, {c.level == 0 ? 16 : 32}}};
    if (c.level == 3) r.push_back({127, {320, -160, 0, m, 2, 0, 1}});
    return r + Rows{{3, {36}}} + Glide() + Rows{{6, {3}}, {125, {0, 0, 0, m, c.level - 2, 1, 0}, k116}} + Glide() +
           Rows{{7}};
}

Rows Cuts(const Case& c) {
    if (!c.full) return Hits(c) + Ending(c, false);
    return CutLevel(c) + Hits(c) + Ending(c, c.side == Side::Party);
}

Rows Rising(int32_t frames, int32_t step) { return {{4, {frames}}, {61, {step}}, {57}, {46, {2 * kFx}}, {2}, {5}}; }

// The per-level table gives the whirl's repeat count, sequence and wait, plus the cut sequence and
// final wait. That last pair is read only above level 0.
Rows Spirit(const Case& c) {
    if (!c.full) return Cuts(c);
    const int32_t sprites = Msa(c.side, 1), whirls = Msa(c.side, 2);
    const struct {
        int32_t n, seq, k, cutSeq, wait;
    } w[4] = {{6, 1, 10, -1, 0}, {12, 1, 5, 0, 16}, {12, 2, 5, 0, 16}, {18, 3, 3, 1, 32}};
    const auto& p = w[c.level];
    Rows r = Rows{Sound(171, k509), {60, {0}}, {57}, {54, {2048}}} + Rising(32, 4) +
             Rows{Sound(171, k112), {127, {0, 0, 0, sprites, 1, 0, 7}}, {127, {0, 0, 0, sprites, 1, 1, 7}},
                  {4, {p.n}}, {127, {0, 0, 0, whirls, p.seq, c.level, 8}}, {3, {p.k}}, {5}} +
             Rising(8, -16) + Rows{{3, {16}}};
    if (c.level > 0) {
        r = r + Rows{{51, {0, 0, 0}}, Sound(171, k116)};
        // The six cuts take the fixed enemy positions, not the listed targets, so they appear even
        // where no enemy stands.
        for (int32_t k = 0; k < 6; ++k) {
            const BtlPoint at = BtlPositionTable.Enemy[0][k];
            r.push_back({125, {at.X, at.Y + 1, 1, sprites, p.cutSeq, 1}});
        }
        r.push_back({3, {p.wait}});
    }
    // The ending writes 54 back to 0 and 60 to 128, after the opening set 60 to 0 and 54 to 2048.
    return r + Hits(c) + Rows{{17}, {54, {0}}, {60, {128}}, {64}, {15}};
}

Rows Expected(const Case& c) {
    switch (c.spell) {
        case 3: return Shard(c);
        case 4: return Pillars(c);
        case 5: return SnowWolf(c);
        case 6: return Blade(c);
        case 7: return Cuts(c);
        // Spell 8, the only one left, since the table stops at 8.
        default: return Spirit(c);
    }
}

// ---- The table --------------------------------------------------------------------------------

std::vector<Case> Table() {
    std::vector<Case> cases;
    const std::vector<std::vector<int32_t>> enemyLists = {{}, {4}, {0, 2, 4}};
    const std::vector<std::vector<int32_t>> memberLists = {{}, {2}, {0, 1, 2}};
    for (int32_t spell = 3; spell <= 8; ++spell)
        for (Side side : {Side::Party, Side::Enemy}) {
            if ((spell == 5 || spell == 8) && side == Side::Enemy) continue;
            for (bool full : {true, false})
                for (int32_t level = 0; level < 4; ++level)
                    for (bool guarded : {false, true}) {
                        // A Case holding only the spell is enough, since Single looks at nothing
                        // else.
                        if (Single(Case{spell})) {
                            const int32_t t = side == Side::Party ? 2 : 1;
                            for (bool freezes : {false, true})
                                for (bool unfreezable : {false, true}) {
                                    // The blade has no freeze roll, and a member never casts at an
                                    // unfreezable target, so those combinations would only repeat
                                    // rows.
                                    if (spell == 6 && (freezes || unfreezable)) continue;
                                    if (side == Side::Party && unfreezable) continue;
                                    cases.push_back({spell, side, full, level, {}, t, freezes, guarded, unfreezable});
                                }
                            continue;
                        }
                        // The lists cross over on purpose: a member's spell targets enemy slots
                        // and an enemy's targets member slots.
                        const auto& lists = side == Side::Party ? enemyLists : memberLists;
                        for (const auto& list : lists)
                            for (int32_t code : {7, 8})
                                cases.push_back({spell, side, full, level, list, code, false, guarded, false});
                    }
        }
    return cases;
}

class IceWindImpactsTest : public SpellTest {
protected:
    // The caster's list and amounts, the targets' statuses, the level, the
    // form, the freeze draw.
    void Prepare(const Case& c) {
        // The single spells list their one target from code, so the caster's list always matches
        // what Hit will read.
        const std::vector<int32_t> targets = Targets(c);
        ListWithAmounts(CasterObject(c.side), targets);
        if (c.guarded && !targets.empty()) {
            // A party caster's targets are enemies: their guard is never asked.
            if (c.side == Side::Party) {
                for (int32_t t : targets) SetEnemyStatus(t, 9, 0);
            } else {
                SetStatus(targets[0], 9, 0);
            }
        }
        // Status 8 goes on the shard's target, which the table only sets for an enemy caster, so
        // it always lands on a member.
        if (c.unfreezable) SetStatus(c.code, 8, 0);
        SetSpellLevel(kCharacter, c.spell, c.level);
        Form(c.full ? 1 : 0);
        BusyEffects({0});
        if (c.spell == 3) SeedForRolls({{100, kFreezeRate[c.level] - (c.freezes ? 1 : 0)}});
    }
};

TEST_F(IceWindImpactsTest, EveryBuilderRowByRow) {
    const std::vector<Case> cases = Table();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spell " << c.spell << (c.side == Side::Party ? " member" : " enemy")
                                        << (c.full ? " full" : " short") << " level " << c.level << " list of "
                                        << c.list.size() << " code " << c.code << " freezes " << c.freezes
                                        << " guard " << c.guarded << " unfreezable " << c.unfreezable);
        Restage();
        Prepare(c);
        // -7 marks the object's X as untouched. Each case that expects no placement checks that
        // the mark is still there.
        const int32_t before = Rec(BtlEffectObject(kEffect)).PosX = -7;
        // CountDraws counts calls on the shared generator, so a build that rolls more than once
        // fails even if its rows match.
        const int draws = CountDraws([&] { Impact(c.side, c.spell, c.code, c.level); });
        // One draw for the ice shard's freeze roll, none for the others.
        EXPECT_EQ(draws, c.spell == 3 ? 1 : 0);
        ASSERT_TRUE(battlefix::RowsAre(BtlEffectObject(kEffect), 0, Expected(c)));
        ExpectLinked(CasterObject(c.side), kEffect);
        // The sprite and the object's place.
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + kEffect);
        const BtlBattlerRecord& fx = Rec(BtlEffectObject(kEffect));
        const BtlPoint b = RowBase(c.side, c.code);
        struct {
            bool shown;
            Pos at;
            int32_t seq, flags;
        } want{false, {before, 0, 0}, 0, 0};
        // The shard and the blade show sequence level + 1 at the origin, except that level 3 also
        // shows 3.
        if (c.full && Single(c)) want = {true, Origin(c.side), c.level == 3 ? 3 : c.level + 1, 3};
        // Level 3 pillars keep the default, so their object is left at the marker.
        if (c.full && c.spell == 4 && c.level < 3) want = {false, {b.X - 80, b.Y + 48, 8}, 0, 0};
        if (c.full && c.spell == 7) {
            want = c.level < 2 ? decltype(want){false, {b.X, b.Y + 8, 8}, 0, 0}
                               : decltype(want){true, {b.X - 80, b.Y + 48, 8}, 2, 1};
        }
        if (c.full && c.spell == 5) want = {true, {320, 480, 240}, 1, 2};
        if (c.full && c.spell == 8) want = {true, {320, 480, 176}, 2, 2};
        EXPECT_EQ(a->used, want.shown);
        // With the object unmoved there is no sprite to check either.
        if (want.at.x == before) {
            EXPECT_EQ(fx.PosX, before);
            continue;
        }
        EXPECT_EQ(fx.PosX, want.at.x * kFx);
        EXPECT_EQ(fx.PosY, want.at.y * kFx);
        EXPECT_EQ(fx.PosZ, want.at.z * kFx);
        if (!want.shown) continue;
        EXPECT_EQ(a->msa, Msa(c.side, 0));
        EXPECT_EQ(a->x, want.at.x);
        EXPECT_EQ(a->y, want.at.y);
        EXPECT_EQ(a->z, want.at.z);
        EXPECT_EQ(a->seq, want.seq);
        EXPECT_EQ(AnimeGetFlags(kBtlEffectInstanceBase + kEffect, nullptr), want.flags);
    }
}

// The pillars fall along the whole line and the spirit cuts all six enemy
// positions even when the row or the field is empty; only listed targets
// are struck.
TEST_F(IceWindImpactsTest, TheLineAndTheSixPositionsDoNotDependOnWhoStandsThere) {
    for (int32_t spell : {4, 8}) {
        SCOPED_TRACE(spell);
        Restage();
        Form(1);
        BusyEffects({0});
        SetSpellLevel(kCharacter, spell, 3);
        List(BtlPartyObject(kMember), {0});
        BtlSpellImpact(kMember, spell, 8);
        // Held by value, so the second Restage cannot change what the later comparison reads.
        const BtlCommandBuffer all = Buffer(BtlEffectObject(kEffect));
        Restage();
        // The same build is repeated on a changed field; every row must match the first run.
        SetEnemies({0, -1, -1, -1, -1, -1});
        ShowSprites();
        Form(1);
        BusyEffects({0});
        SetSpellLevel(kCharacter, spell, 3);
        List(BtlPartyObject(kMember), {0});
        BtlSpellImpact(kMember, spell, 8);
        const auto& alone = Buffer(BtlEffectObject(kEffect));
        for (int32_t i = 0; i < kBtlCommandRows; ++i) {
            EXPECT_EQ(alone.Row(i).Opcode, all.Row(i).Opcode) << i;
            for (int a = 0; a < 8; ++a) EXPECT_EQ(alone.Row(i).Args[a], all.Row(i).Args[a]) << i;
        }
        int spawns = 0, hits = 0;
        for (int32_t i = 0; i < kBtlCommandRows; ++i) {
            // The pillars' level 3 gives 9 × 2 spawns and the spirit's six cuts give 6. With the
            // list {0} there is exactly one hit.
            spawns += alone.Row(i).Opcode == (spell == 4 ? 127 : 125);
            hits += alone.Row(i).Opcode == 141;
        }
        EXPECT_EQ(spawns, spell == 4 ? 18 : 6);
        EXPECT_EQ(hits, 1);
    }
}

// A level script called on its own links the object and writes at the
// cursor, which it leaves on the next free row.
TEST_F(IceWindImpactsTest, ALevelScriptWritesAtTheCursorAndLinks) {
    BusyEffects({0});
    // Two rows already fill object 3, so the level script must start at the given cursor and not
    // at row 0.
    Write(BtlEffectObject(3), {{1}, {1}});
    int32_t cursor = 2;
    BtlEnemySpellImpactLevel7_1(kEnemy, 7, 7, 1, 3, &cursor);
    // 2 + 6 rows: the sound, the loop start, the spawn, the step, the loop end and the final wait.
    EXPECT_EQ(cursor, 8);
    EXPECT_EQ(Rec(BtlEnemyObject(kEnemy)).LinkObj, 3);
    // The effect object links back to the enemy's object number, which is 4 + kEnemy.
    EXPECT_EQ(Rec(BtlEffectObject(3)).LinkObj, 4 + kEnemy);
    const BtlPoint front = BtlPositionTable.Party[0];
    EXPECT_EQ(Rec(BtlEffectObject(3)).PosX, front.X * kFx);
    EXPECT_EQ(Rec(BtlEffectObject(3)).PosY, (front.Y + 8) * kFx);
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(3), 0,
                                   {{1}, {1}, Sound(171, k112), {4, {3}}, {125, {0, 0, 0, 28 + 7 * kEnemy, 1, 1}},
                                    {41, {80 * kFx, -40 * kFx}}, {5}, {3, {32}}}));
    cursor = 0;
    BtlSpellImpactLevel4_3(kMember, 4, 7, 4, &cursor);
    // The level 3 pillar script from row 0 writes 9 × 5 + 1 = 46 rows.
    EXPECT_EQ(cursor, 46);
    EXPECT_EQ(Rec(BtlPartyObject(kMember)).LinkObj, 4);
}

// With no effect object free no builder writes anything: the caster goes on
// unlinked and no level script runs.
TEST_F(IceWindImpactsTest, WithNoFreeObjectNothingIsWritten) {
    BusyEffects({});
    // Row 0 holds opcode 2 in every one-shot object, so every object counts as taken.
    for (int32_t s = 0; s < kBtlOneShotEffects; ++s) Write(BtlEffectObject(s), {{2}});
    for (int32_t skip : {1, 0}) {
        Form(skip);
        List(BtlPartyObject(kMember), {0, 1});
        List(BtlEnemyObject(kEnemy), {0, 1});
        for (int32_t spell = 3; spell <= 8; ++spell) {
            SCOPED_TRACE(testing::Message() << "spell " << spell << " AnmSkip " << skip);
            Rec(BtlPartyObject(kMember)).LinkObj = 77;
            BtlSpellImpact(kMember, spell, 0);
            EXPECT_EQ(Rec(BtlPartyObject(kMember)).LinkObj, -1);
            // Spells 5 and 8 have no enemy form to try.
            if (spell == 5 || spell == 8) continue;
            Rec(BtlEnemyObject(kEnemy)).LinkObj = 77;
            BtlEnemySpellImpact(kEnemy, spell, 0, 0);
            EXPECT_EQ(Rec(BtlEnemyObject(kEnemy)).LinkObj, -1);
        }
    }
    // Row 1 is still empty after every spell in both forms, so no builder appended anything.
    for (int32_t s = 0; s < kBtlOneShotEffects; ++s) {
        EXPECT_EQ(Buffer(BtlEffectObject(s)).Row(0).Opcode, 2) << s;
        EXPECT_EQ(Buffer(BtlEffectObject(s)).Row(1).Opcode, 0) << s;
    }
}

}  // namespace
