// The impacts of characters 1, 2 and 3, full and short: the drain and its
// gain, the MP that the dark ball, the ice storm and the critical spell take,
// the cures, the ground punch, the holy star on the lifeless, the generic
// effects on each listed enemy, and the quick star's fall, its renewal and
// its end, played by the interpreter.
#include <vector>

#include "battle/battle_interp.h"
#include "battle/effects/shared_shorts.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character123.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_element.h"
#include "engine/anime.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using techfix::kFx;
using techfix::kMonster;
using techfix::TechniqueTest;

constexpr int32_t kLifeless = 1;
constexpr int32_t kAnime1 = 3, kAnime3 = 15;
constexpr int32_t kX = 376, kY = 364, kZ = 4;       // member 0's sprite
constexpr int32_t kX3 = 420, kY3 = 380, kZ3 = 2;    // member 2's sprite
// Character record fields: HP, max HP, MP, max MP.
constexpr int kHp = 1, kMaxHp = 3, kMp = 4, kMaxMp = 6;

using Impact = void (*)(int32_t, int32_t, int32_t);

// Fixture: enemy slots 0, 1 and 3 hold kMonster and slot 2 holds kLifeless; characters 1 and 3
// stand in party slots 0 and 2 with every technique level at 0. The helpers build one impact and
// either compare the rows of the effect object it takes or return those rows.
class Character123ImpactTest : public TechniqueTest {
protected:
    void SetUp() override {
        TechniqueTest::SetUp();
        LoadAnim();
        // The monster row for kLifeless is the one the drain's fourth case and the holy star's
        // second case aim at, through enemy slot 2.
        SetMonster(kLifeless, battlefix::MonsterRow()
                                  .Stats(10, 8, 40)
                                  .Col(BtlMon::MaxHp, 500)
                                  .Col(BtlMon::StandSeq, 0)
                                  .Col(BtlMon::HurtSeq, 1)
                                  .Col(BtlMon::DefeatSeq, 1)
                                  .Col(BtlMon::CrushedByWeight, 1));
        // Six enemy slots, and the last two hold -1, so they stay empty.
        SetEnemies({kMonster, kMonster, kLifeless, kMonster, -1, -1});
        // Character 1 takes party slot 0 and character 3 takes party slot 2; slots 1 and 3 hold
        // -1, so they stay empty.
        SetPartyAt({1, -1, 3, -1}, {0, -1, 4, -1});
        // Technique indices 0 to 9 start at level 0 for both characters; single tests raise only
        // the levels they check, through Level.
        for (int32_t t = 0; t < 10; ++t) {
            Level(1, t, 0);
            Level(3, t, 0);
        }
        // These sprite positions are the starting points of every Step expectation and of the
        // PosX, PosY and PosZ checks below.
        PlaceSprite(0, kX, kY, kZ);
        PlaceSprite(2, kX3, kY3, kZ3);
        // Both characters start at 100 of 200 HP, so the drain can give back at most 100, and with
        // 40 MP, which the MP techniques carry as their amount.
        Vitals(1, 100, 200, 40);
        Vitals(3, 100, 200, 40);
    }
    // Each maximum is written before its current value, and max MP is always 999, so mp is the
    // only MP figure a test changes.
    static void Vitals(int32_t c, int32_t hp, int32_t maxHp, int32_t mp) {
        SetCharRecordValue(c, kMaxHp, maxHp);
        SetCharRecordValue(c, kHp, hp);
        SetCharRecordValue(c, kMaxMp, 999);
        SetCharRecordValue(c, kMp, mp);
    }
    // Returns a reference into the script variables of the party slot's object, so a test can set
    // Amounts before a build and read back what the build left there.
    static int32_t& Var(int32_t slot, int32_t v) { return Rec(BtlPartyObject(slot)).ScriptVars[v]; }
    // Builds `build` for party slot `slot`; the rows of the object it took
    // (the first free one), linked both ways.
    static testing::AssertionResult Built(Impact build, int32_t slot, int32_t index, int32_t code, const Rows& rows) {
        // The free slot must be read before the build, because the build takes that slot for its
        // effect object.
        const int32_t s = BtlEffectSlotFree();
        build(slot, index, code);
        // Both directions of the link are checked before any rows are compared.
        if (Rec(BtlPartyObject(slot)).LinkObj != s) return testing::AssertionFailure() << "member not linked to " << s;
        if (Rec(BtlEffectObject(s)).LinkObj != BtlPartyObject(slot).Object)
            return testing::AssertionFailure() << "object not linked to the member";
        const testing::AssertionResult same = battlefix::RowsAre(BtlEffectObject(s), 0, rows);
        // Clearing the buffer frees the slot again, so the next build in the same test takes the
        // same object; that is why the tests read BtlEffectObject(0) after each Built call.
        BtlClearBuffer(BtlEffectObject(s));
        return same;
    }
    // Works like Built but skips the link checks and returns the rows, so the caller can count or
    // scan them.
    static std::vector<BtlCommand> Rows0(Impact build, int32_t slot, int32_t index, int32_t code) {
        const int32_t s = BtlEffectSlotFree();
        build(slot, index, code);
        std::vector<BtlCommand> rows = Script(BtlEffectObject(s), 0);
        BtlClearBuffer(BtlEffectObject(s));
        return rows;
    }
    // Runs amount through BtlTechElementRate for character c, technique index and element e.
    // Expectations therefore follow whatever rate the rules give, instead of a fixed number.
    static int32_t Scaled(int32_t c, int32_t index, int32_t e, int32_t amount) {
        BtlTechElementRate(c, index, e, &amount);
        return amount;
    }
    // Sound is a single row with opcode 171, argument 0 and the file name, spliced in wherever an
    // impact plays that file.
    static Rows Sound(const char* file) { return {{171, {0}, file}}; }
    // The 16.16 step from a to b in n frames, truncated toward zero.
    static int32_t Step(int32_t a, int32_t b, int32_t n) {
        // Widening to int64 keeps (b - a) * 65536 from overflowing. Example: Step(10, 0, 3) gives
        // -655360 / 3, which truncates to -218453.
        return static_cast<int32_t>((static_cast<int64_t>(b) - a) * 65536 / n);
    }
};

// ---- Impact 10 ----------------------------------------------------------------------------------

TEST_F(Character123ImpactTest, TheDrainFliesToTheEnemyAndBackWithTheGain) {
    // The flight starts 44 pixels left of and 22 pixels above member 0's sprite, reaches enemy 1's
    // stand point and returns to member 0's stand point.
    const BtlPoint e1 = BtlEnemyStand(1), home = BtlMemberStand(0);
    const int32_t ax = kX - 44, ay = kY - 22;
    // The drain amount is read from Amounts when the impact is built, so the rows below carry 30.
    Var(0, BtlVar::Amounts) = 30;
    const Rows there = Rows{{3, {15}}, {4, {16}}, {41, {Step(ax, e1.X, 16), Step(ay, e1.Y, 16)}}, {46, {2 * kFx}},
                            {2}, {5}, {50, {e1.X * kFx, e1.Y * kFx}}} +
                       Sound("WAV\\513.wav") + Rows{{23, {2}}, {35}, {23, {3}}, {35}, {23, {4}}, {35}};
    const Rows back = Rows{{4, {16}}, {41, {Step(e1.X, home.X, 16), Step(e1.Y, home.Y, 16)}}, {2}, {5},
                           {50, {home.X * kFx, home.Y * kFx}}, {3, {16}}, {4, {16}}, {46, {-3 * kFx}}, {2}, {5},
                           {51, {home.X * kFx, home.Y * kFx, kFx}}};
    // The drain rows on enemy 1 with the amount 30. Because 100 of 200 HP lacks 100, which is more
    // than 30, the gain row further on also carries 30.
    const Rows drained = {{141, {30, 5, 0, 1}}, {99, {1}}, {119, {1, 8}}};
    EXPECT_TRUE(Built(BtlTecImpactFull_10, 0, 0, 1,
                      there + drained + Sound("WAV\\501.wav") + Rows{{23, {5}}} + back + Sound("WAV\\123.wav") +
                          Rows{{24, {6}}, {35}, {147, {30, 8, 0, 0}}, {17}, {15}}));
    const AnimeInstance* spirit = AnimeGetInstance(kBtlEffectInstanceBase + 0);
    ASSERT_NE(spirit, nullptr);
    // The effect object flies at height 36 pixels, held in 16.16 form.
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosZ, 36 * kFx);

    struct Case {
        const char* what;
        int32_t e, hp, drained;
        // As the cases show, the gain is the smaller of the drain and what the member lacks: at
        // 190 of 200 HP it lacks 10, so the gain is 10, and at full HP it is 0.
        int32_t gain;  // -1: lifeless, nothing drained
    } cases[] = {
        {"it lacks more than the drain", 1, 100, 30, 30},
        {"it lacks less: the gain is what it lacks", 1, 190, 30, 10},
        {"full HP: the enemy loses it all, the gain is 0", 1, 200, 30, 0},
        {"a lifeless monster: the no-effect marker", 2, 100, 30, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // HP is reset in every case, so each case starts from its own figure and not from the last
        // case's outcome.
        Vitals(1, c.hp, 200, 40);
        Var(0, BtlVar::Amounts) = c.drained;
        const Rows outcome = c.gain < 0 ? Rows{{167, {c.e, 5}}}
                                        : Rows{{141, {c.drained, 5, 0, c.e}}, {99, {c.e}}, {119, {c.e, 8}}} +
                                              Sound("WAV\\123.wav") + Rows{{147, {c.gain, 8, 0, 0}}};
        // The short form keeps only the 513 sound before the outcome, with no flight.
        EXPECT_TRUE(Built(BtlTecImpactShort_10, 0, 0, c.e, Sound("WAV\\513.wav") + outcome + Rows{{17}, {15}}));
        // After the short form, Amounts still holds the drain for a living enemy but is 0 for the
        // lifeless one.
        EXPECT_EQ(Var(0, BtlVar::Amounts), c.gain < 0 ? 0 : c.drained);
        // Amounts is set again because the short build may have zeroed it, and the full form reads
        // it too.
        Var(0, BtlVar::Amounts) = c.drained;
        const std::vector<BtlCommand> full = Rows0(BtlTecImpactFull_10, 0, 0, c.e);
        // In the full form, a living enemy gives exactly one row 147 carrying the gain. The
        // lifeless one gives instead one 167 marker row and one 64 row, and no form ever holds a
        // 245 row.
        int gains = 0, markers = 0, stops = 0;
        for (const BtlCommand& r : full) {
            if (r.Opcode == 147) {
                ++gains;
                EXPECT_EQ(r.Args[0], c.gain);
            }
            markers += r.Opcode == 167;
            stops += r.Opcode == 64;
            EXPECT_NE(r.Opcode, 245) << "no guard: the actor's marks keep others off";
        }
        EXPECT_EQ(gains, c.gain < 0 ? 0 : 1);
        EXPECT_EQ(markers, c.gain < 0 ? 1 : 0);
        EXPECT_EQ(stops, c.gain < 0 ? 1 : 0);
        if (c.gain < 0) {
            EXPECT_EQ(Var(0, BtlVar::Amounts), 0);
        }
    }
}

// ---- Impacts 11, 12 and 32: all the MP left ------------------------------------------------------

TEST_F(Character123ImpactTest, TheDarkBallTheIceStormAndTheCriticalSpellTakeTheMpLeft) {
    // Enemy 3 is the target of every technique in this test.
    const BtlPoint e = BtlEnemyStand(3);
    // The dark ball (index 1) and the ice storm (index 2) hit with the 40 MP left, after the
    // element rate for element 3.
    const int32_t d = Scaled(1, 1, 3, 40);
    // The flight is shared by impacts 11 and 12. It opens with row 146 carrying the 40 MP, then
    // flies from member 0's sprite to enemy 3 in 32 frames and lands one pixel lower, at height 1.
    const Rows flight =
        Rows{{146, {40, 11, 0, 0}}} + Sound("WAV\\072-b.wav") +
        Rows{{35}, {20, {4}}, {173, {0}, "WAV\\516.wav"}, {175, {1}}, {3, {38}}, {4, {32}},
             {41, {Step(kX, e.X, 32), Step(kY, e.Y, 32)}}, {46, {-3 * kFx}}, {2}, {5}, {50, {e.X * kFx, e.Y * kFx}},
             {177}, {181}} +
        Sound("WAV\\030b.wav") + Rows{{23, {5}}, {35}, {51, {e.X * kFx, e.Y * kFx + kFx, kFx}}, {24, {6}}};
    EXPECT_TRUE(Built(BtlTecImpactFull_11, 0, 1, 3,
                      flight + Sound("WAV\\108.wav") +
                          Rows{{3, {9}}, {141, {d, 5, 0, 3}}, {99, {3}}, {119, {3, 8}}, {35}, {17}, {15}}));
    // The ball flies at height 128 pixels, held in 16.16 form.
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosZ, 128 * kFx);
    const int32_t storm = Scaled(1, 2, 3, 40);
    EXPECT_TRUE(Built(BtlTecImpactFull_12, 0, 2, 3,
                      flight + Sound("WAV\\113.wav") +
                          Rows{{119, {3, 6}}, {3, {27}}, {141, {storm, 1, 0, 3}}, {99, {3}}, {35}, {17}, {15}}));
    // The short forms keep row 146 and the hit rows but drop the flight and its sounds.
    EXPECT_TRUE(Built(BtlTecImpactShort_11, 0, 1, 3,
                      {{146, {40, 11, 0, 0}}, {141, {d, 5, 0, 3}}, {99, {3}}, {119, {3, 8}}, {17}, {15}}));
    EXPECT_TRUE(Built(BtlTecImpactShort_12, 0, 2, 3,
                      {{146, {40, 11, 0, 0}}, {119, {3, 6}}, {3, {27}}, {141, {storm, 1, 0, 3}}, {99, {3}}, {17},
                       {15}}));

    // Technique 32 from character 3: 15 frames with a trail, landing one
    // pixel lower at height 1; no guard, no spark.
    const int32_t ox = kX3 - 15;
    // Character 3's own rate for technique index 2 gives the amount of impact 32.
    const int32_t c = Scaled(3, 2, 3, 40);
    EXPECT_TRUE(Built(BtlTecImpactFull_32, 2, 2, 3,
                      Rows{{146, {40, 11, 0, 2}}, {4, {15}}, {126, {0, 0, 0, kAnime3, 3, 1, 0, 0}},
                           {41, {Step(ox, e.X, 16), Step(kY3, e.Y, 16)}}, {46, {-2 * kFx}}, {2}, {5},
                           {50, {e.X * kFx, e.Y * kFx}}, {51, {e.X * kFx, e.Y * kFx + kFx, kFx}}, {24, {4}}} +
                          Sound("WAV\\085.wav") + Rows{{3, {9}}, {141, {c, 7, 0, 3}}, {99, {3}}, {35}, {17}, {15}}));
    EXPECT_TRUE(Built(BtlTecImpactShort_32, 2, 2, 3,
                      Rows{{146, {40, 11, 0, 2}}} + Sound("WAV\\085.wav") +
                          Rows{{141, {c, 7, 0, 3}}, {99, {3}}, {17}, {15}}));

    // No MP left: 0 is shown and the enemy still takes 1.
    Vitals(1, 100, 200, 0);
    Vitals(3, 100, 200, 0);
    struct Empty {
        Impact build;
        int32_t slot, index;
    } empties[] = {{BtlTecImpactShort_11, 0, 1}, {BtlTecImpactShort_12, 0, 2}, {BtlTecImpactFull_11, 0, 1}};
    for (const Empty& m : empties) {
        SCOPED_TRACE(testing::Message() << "slot " << m.slot << ", index " << m.index);
        for (const BtlCommand& r : Rows0(m.build, m.slot, m.index, 3)) {
            if (r.Opcode == 146) {
                EXPECT_EQ(r.Args[0], 0);
            }
            if (r.Opcode == 141) {
                EXPECT_EQ(r.Args[0], 1);
            }
        }
    }
}

// ---- Impacts 14 and 36, the thaw's short -----------------------------------------------------------

TEST_F(Character123ImpactTest, TheFrostAndTheFlameCureTheirConditions) {
    // Impact 14 comes from party slot 0 and clears condition 7 on party slot 2; the object is
    // placed on slot 2's sprite.
    EXPECT_TRUE(Built(BtlTecImpactFull_14, 0, 4, 2,
                      Sound("WAV\\112.wav") + Rows{{3, {54}}} + Sound("WAV\\123.wav") +
                          Rows{{35}, {159, {2, 7}}, {17}, {15}}));
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosX, kX3 * kFx);
    // The object sits one pixel below the target's sprite, at height 1.
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosY, (kY3 + 1) * kFx);
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosZ, kFx);
    EXPECT_TRUE(Built(BtlTecImpactFull_36, 2, 6, 0,
                      Rows{{173, {0}, "WAV\\108b.wav"}, {175, {1}}, {3, {54}}, {177}, {181}} + Sound("WAV\\123.wav") +
                          Rows{{35}, {159, {0, 8}}, {17}, {15}}));
    // Impact 36 comes from slot 2 and targets slot 0, so its object takes member 0's x.
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosX, kX * kFx);

    // Through the dispatcher in both settings, played to their ends.
    struct Case {
        int32_t slot, index, target, condition;
    } cases[] = {{0, 4, 2, COND_BURN}, {2, 6, 0, COND_FROZEN}};
    for (const Case& c : cases) {
        // With AnmSkip 0, the dispatcher builds the short rows, so only that setting is compared
        // row by row; both settings are played to their end.
        for (int32_t skip : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "technique index " << c.index << ", AnmSkip " << skip);
            SetAnmSkip(skip);
            const int32_t who = GetPartyMember(c.target);
            SetCharStatus(who, c.condition);
            const int32_t s = BtlEffectSlotFree();
            BtlTecImpact(c.slot, c.index, c.target);
            if (skip == 0) {
                EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(s), 0,
                                               Sound("WAV\\123.wav") + Rows{{159, {c.target, c.condition}}, {17}, {15}}));
            }
            // The script runs for at most 200 frames, stopping once the object is free. Afterwards
            // the condition must be gone and the link reset to -1.
            for (int f = 0; f < 200 && !Free(BtlEffectObject(s)); ++f) BtlRunScript(BtlEffectObject(s).Object);
            EXPECT_TRUE(Free(BtlEffectObject(s)));
            EXPECT_EQ(GetCharStatus(who, c.condition), 0);
            EXPECT_EQ(Rec(BtlEffectObject(s)).LinkObj, -1) << "unlinked at its end";
        }
    }
}

// ---- Impact 24 ----------------------------------------------------------------------------------

TEST_F(Character123ImpactTest, TheGroundPunchHitsEachListedEnemyWithItsAmount) {
    // Character 2 now takes party slot 2, and that slot's sprite is placed again.
    SetPartyAt({1, -1, 2, -1}, {0, -1, 4, -1});
    PlaceSprite(2, kX3, kY3, kZ3);
    // Slot 2 lists enemies 0 and 3. Amounts + e holds each enemy's own amount: 12 for enemy 0 and
    // 34 for enemy 3.
    List(2, {0, 3});
    Var(2, BtlVar::Amounts + 0) = 12;
    Var(2, BtlVar::Amounts + 3) = 34;
    // Each listed enemy gets three rows, in list order, each with its own amount.
    const Rows hits = {{141, {12, 7, 0, 0}}, {98, {0}}, {119, {0, 1}}, {141, {34, 7, 0, 3}}, {98, {3}}, {119, {3, 1}}};
    EXPECT_TRUE(Built(BtlTecImpactFull_24, 2, 4, 6, Sound("WAV\\113.wav") + Rows{{35}} + hits + Rows{{64}, {17}, {15}}));
    // The object starts 128 pixels left of and 264 pixels above member 2's sprite, at height -200.
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosX, (kX3 - 128) * kFx);
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosY, (kY3 - 264) * kFx);
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosZ, -200 * kFx);
    EXPECT_TRUE(Built(BtlTecImpactShort_24, 2, 4, 6, hits + Rows{{17}, {15}}));
}

// ---- Impacts 30, 33, 35 ---------------------------------------------------------------------------

TEST_F(Character123ImpactTest, TheHolyStarAndTheEffectsOnEachListedEnemy) {
    // The full form places each per-enemy row 22 pixels left of member 2's sprite, at height 56.
    const int32_t ox = kX3 - 22;
    struct Case {
        const char* what;
        std::vector<int32_t> list;
        bool lifeless;
    } cases[] = {{"no lifeless enemy", {0, 1}, false}, {"a lifeless one among them", {1, 2}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t* v = Rec(BtlPartyObject(2)).ScriptVars;
        // The whole target list is first filled with -1, then its first entries get the case's
        // enemies, so no entry is left over from the last case.
        for (int i = 0; i <= BtlVar::TargetListEnd; ++i) v[i] = -1;
        for (size_t i = 0; i < c.list.size(); ++i) v[i] = c.list[i];
        Rows fullEach, shortEach;
        for (int32_t e : c.list) {
            fullEach.push_back({127, {ox, kY3, 56, kAnime3, 0, e, 30, 0}});
            shortEach.push_back({127, {0, 0, 0, kAnime3, 0, e, 30, 0}});
        }
        // Only when the lifeless enemy is listed does the full form add the 122 sound and a 3 row
        // of 80; the short form adds only that sound.
        const Rows destroyed = c.lifeless ? Sound("WAV\\122.wav") + Rows{{3, {80}}} : Rows{};
        EXPECT_TRUE(Built(BtlTecImpactFull_30, 2, 0, 6,
                          Sound("WAV\\123.wav") + Rows{{4, {64}}, {46, {8 * kFx}}, {2}, {5}, {64}} + fullEach +
                              Rows{{3, {16}}} + destroyed + Rows{{3, {24}}, {17}, {15}}));
        EXPECT_TRUE(Built(BtlTecImpactShort_30, 2, 0, 6,
                          shortEach + (c.lifeless ? Sound("WAV\\122.wav") : Rows{}) + Rows{{17}, {15}}));
    }

    // Technique index 3 is set to level 2 and index 5 to level 1; each row 127 carries these
    // levels as its fifth argument.
    Level(3, 3, 2);
    Level(3, 5, 1);
    List(2, {0, 3});
    struct Each {
        Impact full, brief;
        int32_t index, kind, hold, level;
    } each[] = {{BtlTecImpactFull_33, BtlTecImpactShort_33, 3, 29, 48, 2},
                {BtlTecImpactFull_35, BtlTecImpactShort_35, 5, 39, 32, 1}};
    for (const Each& e : each) {
        SCOPED_TRACE(testing::Message() << "technique index " << e.index);
        // The instance is stopped before each build, so the sprite check below sees only what this
        // build started.
        AnimeStop(kBtlEffectInstanceBase + 0);
        EXPECT_TRUE(Built(e.full, 2, e.index, 6,
                          {{127, {kX3, kY3, 0, kAnime3, e.level, 0, e.kind, 0}},
                           {127, {kX3, kY3, 0, kAnime3, e.level, 3, e.kind, 0}},
                           {3, {e.hold}},
                           {17},
                           {15}}));
        EXPECT_EQ(Rec(BtlEffectObject(0)).PosX, kX3 * kFx);
        const AnimeInstance* sprite = AnimeGetInstance(kBtlEffectInstanceBase + 0);
        // The full form sets the object's position, but neither form starts a sprite.
        EXPECT_FALSE(sprite && sprite->used) << "no sprite";
        EXPECT_TRUE(Built(e.brief, 2, e.index, 6,
                          {{127, {0, 0, 0, kAnime3, e.level, 0, e.kind, 0}},
                           {127, {0, 0, 0, kAnime3, e.level, 3, e.kind, 0}},
                           {17},
                           {15}}));
    }
}

// ---- Impact 34 ----------------------------------------------------------------------------------

TEST_F(Character123ImpactTest, TheQuickStarFallsOntoTheMemberFollowsItAndIsRenewedOnly) {
    // kA and kB are the two aura objects the star takes; kAura3 is the anime that kA's instance
    // must show.
    constexpr int32_t kA = 512, kB = 513, kAura3 = 14;
    Level(3, 4, 1);
    // A link is set beforehand so the test can show that the impact leaves -1 and links nothing.
    Rec(BtlPartyObject(2)).LinkObj = 7;
    BtlTecImpact(2, 4, 2);
    EXPECT_EQ(Rec(BtlPartyObject(2)).LinkObj, -1) << "nothing linked: the actor does not wait";
    BtlStatusEntry& star = *BtlPartyStatus(2, kBtlQuickStarStatus);
    EXPECT_EQ(star.StatusLevel, 1);
    EXPECT_EQ(star.RoundsLeft, 6);
    EXPECT_EQ(star.AuraObject1, kA);
    EXPECT_EQ(star.AuraObject2, kB);
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(kA), 0,
                                   Sound("WAV\\123.wav") + Rows{{232, {0, 0, -32 * kFx}}, {4, {32}},
                                                                {233, {0, 0, kFx}}, {235}, {2}, {5},
                                                                {247, {2, 0, 0, 80}}, {2}, {244, {-2}}}));
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(kB), 0,
                                   {{3, {32}}, {23, {1}}, {35}, {20, {2}}, {247, {2, 0, 0, 80}}, {2}, {244, {-2}}}));
    // Aura A starts 576 pixels above member 2's sprite.
    EXPECT_EQ(Rec(BtlEffectObject(kA)).PosZ, (kZ3 + 576) * kFx);
    EXPECT_EQ(AnimeGetInstance(kBtlEffectInstanceBase + kA)->msa, kAura3);

    // Played: A drops 31, 30, ... 0 pixels a frame, then sits 80 above.
    int32_t x = 0, y = 0, z = 0, lastZ = kZ3 + 576;
    std::vector<int32_t> drops;
    for (int f = 0; f < 40; ++f) {
        BtlRunAuraScripts();
        AnimeGetPosZ(kBtlEffectInstanceBase + kA, &x, &y, &z);
        drops.push_back(lastZ - z);
        lastZ = z;
    }
    for (int f = 0; f < 32; ++f) EXPECT_EQ(drops[f], 31 - f) << "frame " << f;
    EXPECT_EQ(z, kZ3 + 80);
    EXPECT_EQ(x, kX3);

    // Again while it lasts: the rounds of the new level only.
    Level(3, 4, 3);
    star.RoundsLeft = 2;
    BtlTecImpact(2, 4, 2);
    EXPECT_EQ(star.RoundsLeft, 10);
    EXPECT_EQ(star.StatusLevel, 1);
    EXPECT_EQ(star.AuraObject1, kA);
    EXPECT_EQ(BtlEffectSlotFree2(), kB + 1) << "no new object";

    // The short form after its end: both follow 80 above at once.
    BtlStopAura(2);
    for (int f = 0; f < 60; ++f) BtlRunAuraScripts();
    *BtlPartyStatus(2, kBtlQuickStarStatus) = {0, 0, -1, -1};
    ASSERT_EQ(BtlEffectSlotFree2(), kA);
    // The short form skips the fall: A starts at once 80 above the sprite, and both auras follow
    // from there.
    BtlTecImpactShort_34(2, 4, 2);
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(kA), 0,
                                   Sound("WAV\\123.wav") + Rows{{247, {2, 0, 0, 80}}, {2}, {244, {-2}}}));
    EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(kB), 0, {{247, {2, 0, 0, 80}}, {2}, {244, {-2}}}));
    EXPECT_EQ(Rec(BtlEffectObject(kA)).PosZ, (kZ3 + 80) * kFx);
}

}  // namespace
