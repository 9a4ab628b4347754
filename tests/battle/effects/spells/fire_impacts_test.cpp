// The fire impacts (the fire ball, the fire pillar and its level scripts,
// the phoenix summon) built row by row over one table of cases: spell ×
// side × form × level × target list × burn draw (at the edge of the level's
// rate) × frozen × fire guard × a member who cannot be burnt (which stops
// only the enemy's burn: the party's roll asks no member rule). The
// expected lists are written out here from the scripts' description; the
// draws each build takes are counted on the game's one generator.
#include <optional>
#include <vector>

#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/fire_impacts.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/phoenix_impact.h"
#include "battle/effects/spells/spell_fixture.h"
#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/battle_draw.h"
#include "engine/anime.h"
#include "engine/sound.h"
#include "game/party.h"
#include "support/draws.h"

namespace {

using namespace spellfix;  // the impact tables' stage

constexpr const char* k108 = "WAV\\108.wav";
constexpr const char* k108b = "WAV\\108b.wav";
constexpr const char* k109b = "WAV\\109b.wav";
constexpr const char* k111 = "WAV\\111.wav";

struct Case {
    int32_t spell;
    Side side;
    bool full;
    int32_t level;
    std::vector<int32_t> list;  // spells 1 and 2
    int32_t code;               // spell 0: the target; spell 1: 7 or another row code
    bool burnHits;
    bool frozen;     // every target is frozen now
    bool nullified;  // the first target (a member) is under the fire guard
    bool unburnable;  // the member in the target's slot has status 11 (no burn lands on it)
};

// The burn rate of the fire ball by level; the burn draw is just below it
// (a burn) or at it (none).
constexpr int32_t kBurnRate[4] = {5, 10, 15, 20};

// ---- The expected lists -----------------------------------------------------------------------

int32_t Amount(const Case& c, int32_t t) { return c.spell == 0 ? kAmounts[0] : kAmounts[t]; }

// One target's rows; `spark` the spark row where the form has one.
Rows TargetRows(const Case& c, int32_t t, bool first, bool spark) {
    const int32_t a = Amount(c, t);
    Rows r;
    if (c.side == Side::Party) {
        r = {{141, {a, 0, 0, t}}, {98, {t}}};
        if (spark) r.push_back({119, {t, 5}});
    } else if (c.nullified && first) {
        r = {{97, {t}}, {168, {t, 5}}, {89, {a, 0, t}}};
    } else {
        r = {{145, {a, 0, 0, t}}, {103, {t}}, {89, {a, 0, t}}};
        if (spark) r.push_back({120, {t, 5}});
    }
    // The party's roll asks no rule of the members: the enemy's burn is
    // decided when op 156 plays.
    const bool blocked = c.unburnable && c.side == Side::Enemy;
    if (c.spell == 0 && c.burnHits && !blocked) r.push_back({c.side == Side::Party ? 156 : 157, {t, 7}});
    if (c.frozen) r = r + Rows{Sound(171, k111), {c.side == Side::Party ? 158 : 159, {t, 8}}};
    return r;
}

Rows FireBall(const Case& c) {
    const int32_t t = c.code;
    if (!c.full) return TargetRows(c, t, true, c.side == Side::Party) + Rows{{17}, {15}};
    const Rows r = Rows{Sound(173, k108b), {175, {1}}} + Flight(c.side, t) +
                   Rows{{177}, {181}, Sound(171, k108), {24, {c.level == 3 ? 6 : c.level + 4}}};
    return r + TargetRows(c, t, true, false) + Rows{{17}, {35}, {15}};
}

Rows PillarLevel(const Case& c) {
    const int32_t m = Msa(c.side, 0);
    if (c.level == 0)
        return {{4, {5}}, {125, {0, 0, 0, m, 0, 1, 0}, k108}, {41, {80 * kFx, -40 * kFx}}, {3, {16}}, {5}};
    Rows r = {Sound(173, k108b), {175, {1}}};
    if (c.level < 3) {
        r = r + Rows{{4, {9}}, {125, {0, 0, 0, m, c.level - 1, 1}}, {41, {40 * kFx, -20 * kFx}}, {3, {8}}, {5}};
    } else {
        for (int32_t i = 0; i < 9; ++i)
            r = r + Rows{PlaceOnRow(c.side, c.code, i), {125, {0, 0, 0, m, 1, 1}}, PlaceOnRow(c.side, c.code, 8 - i),
                         {125, {0, 0, 0, m, 1, 1}}, {3, {8}}};
    }
    return r + Rows{{3, {24}}, {177}, {181}};
}

Rows Targets(const Case& c) {
    Rows r;
    for (size_t i = 0; i < c.list.size(); ++i) r = r + TargetRows(c, c.list[i], i == 0, true);
    return r;
}

Rows Pillar(const Case& c) { return (c.full ? PillarLevel(c) : Rows{}) + Targets(c) + Rows{{17}, {15}}; }

Rows FlightStep(int32_t trail, std::optional<int32_t> v) {
    Rows r = {{41, {-32 * kFx, 16 * kFx}}, {125, {-49, -130, 16, trail, 1, 1}}, {125, {152, 68, 16, trail, 1, 1}}};
    if (v) r.push_back({185, {*v}});
    return r + Rows{{189, {-100}}, {2}};
}

Rows Phoenix(const Case& c) {
    if (!c.full) return Pillar(c);
    const int32_t m = Msa(c.side, 0);
    const BtlPoint e2 = BtlPositionTable.Enemy[0][2], e5 = BtlPositionTable.Enemy[0][5];
    const int32_t mx = (e2.X + e5.X) / 2, my = (e2.Y + e5.Y) / 2;
    Rows r = {Sound(171, k108), Sound(173, k108b), {175, {1}}, {192},
              {51, {320 * kFx, 480 * kFx, 240 * kFx}}, {3, {10}}, Sound(171, k109b), {35}, {20, {2}},
              {4, {24}}, {41, {0, -16 * kFx}}, {2}, {5}, {192},
              {4, {8}}, {41, {0, -16 * kFx}}, {185, {-100}}, {2}, {5}, Sound(171, k109b),
              {51, {(mx + 640) * kFx, (my - 240) * kFx, 160 * kFx}}, {28, {m + 2, 0}}, {184, {9100}}, {188, {2400}},
              {4, {18}}};
    r = r + FlightStep(m + 2, 50) + Rows{{5}};
    const Rows two = Rows{{6, {2}}} + FlightStep(m + 2, std::nullopt) + Rows{{7}};
    if (c.level == 0) r = r + Rows{{4, {6}}, {125, {0, -80, -160, m + 1, 0, 1}}} + two + Rows{{5}};
    if (c.level == 1)
        r = r + Rows{{4, {6}}, {125, {32, -64, -160, m + 1, 0, 1}}, {125, {-32, -96, -160, m + 1, 0, 1}}} + two +
            Rows{{5}};
    if (c.level >= 2)
        r = r + Rows{{4, {3}}, {125, {64, -48, -160, m + 1, 0, 1}}, {125, {-64, -112, -160, m + 1, 0, 1}}} + two +
            Rows{{125, {0, -80, -160, m + 1, c.level - 2, 1}}} + two + Rows{{5}};
    r = r + Rows{{4, {24}}} + FlightStep(m + 2, -50) + Rows{{5}, {192}, {177}, {181}};
    return r + Targets(c) + Rows{{17}, {64}, {15}};
}

Rows Expected(const Case& c) {
    if (c.spell == 0) return FireBall(c);
    if (c.spell == 1) return Pillar(c);
    return Phoenix(c);
}

// ---- The table --------------------------------------------------------------------------------

std::vector<Case> Table() {
    std::vector<Case> cases;
    const std::vector<std::vector<int32_t>> enemyLists = {{}, {4}, {0, 2, 4}};
    const std::vector<std::vector<int32_t>> memberLists = {{}, {2}, {0, 1, 2}};
    for (int32_t spell : {0, 1, 2})
        for (Side side : {Side::Party, Side::Enemy}) {
            if (spell == 2 && side == Side::Enemy) continue;
            for (bool full : {true, false})
                for (int32_t level = 0; level < 4; ++level)
                    for (bool frozen : {false, true})
                        for (bool nullified : {false, true}) {
                            if (side == Side::Party && nullified) continue;  // party fire asks no guard
                            if (spell == 0) {
                                const int32_t t = side == Side::Party ? 2 : 1;
                                for (bool hit : {false, true})
                                    for (bool unburnable : {false, true}) {
                                        cases.push_back({0, side, full, level, {}, t, hit, frozen, nullified,
                                                         unburnable});
                                    }
                                continue;
                            }
                            const auto& lists = side == Side::Party ? enemyLists : memberLists;
                            for (const auto& list : lists)
                                for (int32_t code : {7, 8})
                                    cases.push_back({spell, side, full, level, list, code, false, frozen, nullified,
                                                     false});
                        }
        }
    return cases;
}

class FireImpactsTest : public SpellTest {
protected:
    // The caster's list and amounts, the targets' conditions and statuses.
    void Prepare(const Case& c) {
        const std::vector<int32_t> targets = c.spell == 0 ? std::vector<int32_t>{c.code} : c.list;
        ListWithAmounts(CasterObject(c.side), targets);
        for (size_t i = 0; i < targets.size(); ++i) {
            const int32_t t = targets[i];
            if (c.side == Side::Party) {
                Enemy(t).Conditions[COND_FROZEN] = c.frozen ? 1 : 0;
                if (c.unburnable) SetStatus(t, 11, 0);
                continue;
            }
            if (c.frozen) SetCharStatus(GetPartyMember(t), COND_FROZEN);
            if (c.nullified && i == 0) SetStatus(t, 23, 0);
            if (c.unburnable) SetStatus(t, 11, 0);
        }
        SetSpellLevel(kCharacter, c.spell, c.level);
        Form(c.full ? 1 : 0);
        BusyEffects({0});
        if (c.spell == 0) SeedForRolls({{100, kBurnRate[c.level] - (c.burnHits ? 1 : 0)}});
    }
};

TEST_F(FireImpactsTest, EveryBuilderRowByRow) {
    const std::vector<Case> cases = Table();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spell " << c.spell << (c.side == Side::Party ? " member" : " enemy")
                                        << (c.full ? " full" : " short") << " level " << c.level << " list of "
                                        << c.list.size() << " code " << c.code << " burn " << c.burnHits
                                        << " frozen " << c.frozen << " guard " << c.nullified << " unburnable "
                                        << c.unburnable);
        Restage();
        Prepare(c);
        const int32_t before = Rec(BtlEffectObject(kEffect)).PosX = -7;
        const int draws = CountDraws([&] { Impact(c.side, c.spell, c.code, c.level); });
        // One draw for the fire ball's burn roll, none for the others; the
        // enemy's fire ball asks the rules only after a successful draw.
        EXPECT_EQ(draws, c.spell == 0 ? 1 : 0);
        const Rows want = Expected(c);
        ASSERT_TRUE(battlefix::RowsAre(BtlEffectObject(kEffect), 0, want));
        ExpectLinked(CasterObject(c.side), kEffect);
        // The sprite: the fire ball's flight, the phoenix's summoning; the
        // pillar shows none and stands at its row's start below level 3.
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + kEffect);
        const BtlBattlerRecord& fx = Rec(BtlEffectObject(kEffect));
        if (!c.full || c.spell == 1) {
            EXPECT_FALSE(a->used);
        } else {
            ASSERT_TRUE(a->used);
            EXPECT_EQ(a->msa, Msa(c.side, 0));
            const Pos o = c.spell == 0 ? Origin(c.side) : Pos{456, 324, 40};
            EXPECT_EQ(a->x, o.x);
            EXPECT_EQ(a->y, o.y);
            EXPECT_EQ(a->z, o.z);
            EXPECT_EQ(fx.PosX, o.x * kFx);
            EXPECT_EQ(fx.PosZ, o.z * kFx);
            EXPECT_EQ(a->seq, c.spell == 2 ? 1 : c.level == 3 ? 3 : c.level + 1);
            EXPECT_EQ(AnimeGetFlags(kBtlEffectInstanceBase + kEffect, nullptr), c.spell == 2 ? 2 : 3);
        }
        if (c.spell == 1 && c.full) {
            const BtlPoint b = RowBase(c.side, c.code);
            EXPECT_EQ(fx.PosX, c.level < 3 ? (b.X - 80) * kFx : before);
            if (c.level < 3) {
                EXPECT_EQ(fx.PosY, (b.Y + 48) * kFx);
                EXPECT_EQ(fx.PosZ, 8 * kFx);
            }
        }
    }
}

// The phoenix makes exactly three event requests, its burst phase lasts 12
// frames at every level, and its short form is the pillar's, row for row.
TEST_F(FireImpactsTest, ThePhoenixsRequestsBurstsAndShortForm) {
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        Restage();
        Form(1);
        BusyEffects({0});
        List(BtlPartyObject(kMember), {0, 3});
        SetSpellLevel(kCharacter, 2, level);
        BtlSpellImpactFull2(kMember, 2, 6);
        const BtlCommandBuffer& b = Buffer(BtlEffectObject(kEffect));
        int requests = 0;
        int32_t in = -1, out = -1;  // the 18-frame flight's loop and the 24-frame one's
        for (int32_t i = 0; i < kBtlCommandRows && b.Row(i).Opcode != 15; ++i) {
            const BtlCommand& row = b.Row(i);
            if (row.Opcode == 192) ++requests;
            if (row.Opcode == 4 && row.Args[0] == 18) in = i;
            if (row.Opcode == 4 && row.Args[0] == 24 && in >= 0 && out < 0) out = i;
        }
        ASSERT_GE(in, 0);
        ASSERT_GT(out, in);
        // The frames between them: each yield counts the passes of the loops around it.
        int32_t i = in;
        while (b.Row(i).Opcode != 5) ++i;
        int yields = 0, passesA = 1, passesB = 1;
        for (++i; i < out; ++i) {
            const BtlCommand& row = b.Row(i);
            if (row.Opcode == 4) passesA = row.Args[0];
            if (row.Opcode == 5) passesA = 1;
            if (row.Opcode == 6) passesB = row.Args[0];
            if (row.Opcode == 7) passesB = 1;
            if (row.Opcode == 2) yields += passesA * passesB;
        }
        EXPECT_EQ(requests, 3);
        EXPECT_EQ(yields, 12);
    }
    // The short forms of spells 1 and 2 on the same list.
    Restage();
    Form(0);
    BusyEffects({0});
    List(BtlPartyObject(kMember), {1, 3, 5});
    Enemy(3).Conditions[COND_FROZEN] = 1;
    BtlSpellImpactShort1(kMember, 1, 8);
    std::vector<BtlCommand> pillar;
    for (int32_t i = 0; i < 20; ++i) pillar.push_back(Buffer(BtlEffectObject(kEffect)).Row(i));
    BtlFreeBuffer(BtlEffectObject(kEffect));
    BtlSpellImpactShort2(kMember, 2, 6);
    for (int32_t i = 0; i < 20; ++i) {
        const BtlCommand& r = Buffer(BtlEffectObject(kEffect)).Row(i);
        EXPECT_EQ(r.Opcode, pillar[static_cast<size_t>(i)].Opcode) << i;
        for (int a = 0; a < 8; ++a) EXPECT_EQ(r.Args[a], pillar[static_cast<size_t>(i)].Args[a]) << i;
    }
}

// A level script called on its own links the object and writes at the
// cursor, which it leaves on the next free row; the enemy form takes the
// party's formation spots for its row, whatever the members' places.
TEST_F(FireImpactsTest, ALevelScriptWritesAtTheCursorAndLinks) {
    BusyEffects({0});
    Write(BtlEffectObject(3), {{1}, {1}});
    int32_t cursor = 2;
    BtlEnemySpellImpactLevel1_0(kEnemy, 1, 0, 0, 3, &cursor);
    EXPECT_EQ(cursor, 7);
    EXPECT_EQ(Rec(BtlEnemyObject(kEnemy)).LinkObj, 3);
    EXPECT_EQ(Rec(BtlEffectObject(3)).LinkObj, 4 + kEnemy);
    const BtlPoint back = BtlPositionTable.Party[3];
    EXPECT_EQ(Rec(BtlEffectObject(3)).PosX, (back.X - 80) * kFx);
    EXPECT_EQ(Rec(BtlEffectObject(3)).PosY, (back.Y + 48) * kFx);
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(3), 0,
                                   {{1}, {1}, {4, {5}}, {125, {0, 0, 0, 28 + 7 * kEnemy, 0, 1, 0}, k108},
                                    {41, {80 * kFx, -40 * kFx}}, {3, {16}}, {5}}));
    // Level 3's pass 4 spawns both bursts at D(4) = (80, -32).
    EXPECT_EQ(BtlRowPairPoint(4).X, 80);
    EXPECT_EQ(BtlRowPairPoint(4).Y, -32);
}

// With no effect object free the full pillar calls no level script: nothing
// is written, the caster goes on unlinked.
TEST_F(FireImpactsTest, WithNoFreeObjectThePillarWritesNothing) {
    BusyEffects({});
    for (int32_t s = 0; s < kBtlOneShotEffects; ++s) Write(BtlEffectObject(s), {{2}});
    Form(1);
    List(BtlPartyObject(kMember), {0, 1});
    Rec(BtlPartyObject(kMember)).LinkObj = 77;
    for (int32_t spell : {0, 1, 2}) {
        BtlSpellImpact(kMember, spell, 0);
        EXPECT_EQ(Rec(BtlPartyObject(kMember)).LinkObj, -1) << spell;
        EXPECT_EQ(Buffer(BtlEffectObject(0)).Row(0).Opcode, 2) << spell;
        EXPECT_EQ(Buffer(BtlEffectObject(0)).Row(1).Opcode, 0) << spell;
    }
}

}  // namespace

// The phoenix played by the real interpreter in the battle's steps: its
// first request takes the battle into the wide view, which holds in its
// widest view until the second request and in its normal view until the
// third, then the round goes on; the channel's pan has come to -3000 and its
// volume to 1200 below the loudest allowed by the time the bird is gone;
// only then are the enemies struck.
TEST_F(FireImpactsTest, ThePhoenixDrivesTheWideViewAndPansAcross) {
    const std::pair<int, int> files[] = {{3, 0}, {2, 0}, {3, 1}};
    WriteEffectFiles(files);
    for (const char* w : {"104", "108", "108b", "109b", "111"}) WriteWave(w);
    BtlAllocWorkBuffer();  // the wide view draws the bird (and so plays it) into it
    Form(1);
    SetSpellLevel(kCharacter, 2, 2);
    BtlCmdSetSpell(kMember, 2, 6);
    BtlTurnQueue& q = BtlRecord().TurnQueue;
    for (int32_t& a : q.Actors) a = -1;
    q.Actors[0] = kMember;
    q.Actors[1] = kBtlActorRoundEnd;
    q.QueuePos = 0;
    BtlRecord().BattleStep = spellfix::kRoundStep;

    int32_t phoenix = -1, pan = 0, volume = 0, wideEntries = 0, stepBefore = spellfix::kRoundStep;
    int heldWidest = 0, heldNormal = 0;
    bool struckDuringEvent = false;
    int frames = 0;
    for (; frames < 1500 && !BtlRoundFinished(); ++frames) {
        BtlMain();
        const int32_t step = BtlRecord().BattleStep;
        if (step == 22 && stepBefore != 22) ++wideEntries;
        if (step == 22 && BtlGlobals().EventState == 3) ++heldWidest;
        if (step == 22 && BtlGlobals().EventState == 7) ++heldNormal;
        if (step == 22 && Enemy(0).Hp < 500) struckDuringEvent = true;
        stepBefore = step;
        const int32_t link = Rec(BtlPartyObject(kMember)).LinkObj;
        if (link >= 0 && phoenix < 0) phoenix = link;
        if (phoenix >= 0 && Rec(BtlEffectObject(phoenix)).SoundCh >= 0) {
            pan = SndGetPan(Rec(BtlEffectObject(phoenix)).SoundCh);
            volume = SndGetVolume(Rec(BtlEffectObject(phoenix)).SoundCh);
        }
    }
    EXPECT_TRUE(BtlRoundFinished()) << frames;
    ASSERT_GE(phoenix, 0);
    EXPECT_EQ(wideEntries, 1);
    EXPECT_GT(heldWidest, 1);
    EXPECT_GT(heldNormal, 1);
    EXPECT_FALSE(struckDuringEvent);
    EXPECT_EQ(pan, -3000);
    EXPECT_EQ(volume, SndVolumeCap() - 1200);
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) EXPECT_LT(Enemy(e).Hp, 500) << e;
    EXPECT_EQ(BtlGlobals().EventRequest, 0);
    EXPECT_EQ(BtlGlobals().EventState, 0);
}

namespace {

// Damaged values: a monster's level outside 0-3 builds the nearest level's
// script (diagnostic); a fire ball whose target names no slot of its kind
// writes nothing and lets the caster go on.
TEST_F(FireImpactsTest, DamagedLevelsAndTargetsAreKeptInside) {
    Form(1);
    BusyEffects({0});
    List(BtlEnemyObject(kEnemy), {1});
    BtlFaultsReset();
    BtlEnemySpellImpactFull0(kEnemy, 0, 1, 9);
    EXPECT_EQ(AnimeGetInstance(kBtlEffectInstanceBase + kEffect)->seq, 3);
    EXPECT_EQ(Buffer(BtlEffectObject(kEffect)).Row(12).Opcode, 24);
    EXPECT_EQ(Buffer(BtlEffectObject(kEffect)).Row(12).Args[0], 6);
    EXPECT_EQ(BtlFaultCount(), 1);

    Restage();
    Form(0);
    BusyEffects({0});
    Rec(BtlPartyObject(kMember)).LinkObj = 5;
    for (int32_t target : {-1, 6}) {
        BtlSpellImpactShort0(kMember, 0, target);
        EXPECT_EQ(Rec(BtlPartyObject(kMember)).LinkObj, -1) << target;
        EXPECT_TRUE(Free(BtlEffectObject(kEffect))) << target;
    }
    BtlEnemySpellImpactShort0(kEnemy, 0, 4, 0);
    EXPECT_EQ(Rec(BtlEnemyObject(kEnemy)).LinkObj, -1);
    EXPECT_TRUE(Free(BtlEffectObject(kEffect)));
}

}  // namespace
