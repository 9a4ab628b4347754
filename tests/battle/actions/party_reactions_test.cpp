// A party member's reactions to hits, row by row: the five-row hurt and its
// stand-ins, the shouts with and without the channel test (a channel playing
// on the headless back end), the knock-outs of both variants and the short
// forms, the knocked-out end, and the damage fed into MP or SP.
#include <string>

#include "battle/actions/action_rows.h"
#include "battle/actions/party_reactions.h"
#include "battle/actions/battle_actions.h"
#include "battle/rules/rules_status.h"
#include "battle/battle_fixture.h"
#include "engine/settings.h"
#include "tools/wave_writer.h"

namespace {

using battlefix::BattleTest;
using battlefix::Row;
using battlefix::Rows;

constexpr int32_t kFrom = 10;

// Slot 2's files: battle animation 13, the further file 14; its voice channel 5.
constexpr int32_t kBattle2 = 13, kAlt2 = 14, kChannel2 = 5;

Row Voice(const char* file) { return {172, {kChannel2, 0}, file}; }
Row AnyChannel(const char* file) { return {171, {0}, file}; }

class PartyReactionTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        AnmSkip = 1;
        SetParty(0, kEmptyPartySlot, 2, kEmptyPartySlot);
        const PlatWaveFormat f = WavePcmFormat(1, 22050, 8);
        ASSERT_TRUE(WaveWriteFile("WAV/tone.wav", WaveBuild(f, WaveTone(f, 440, 500))));
    }
    // Party slot 2 holds character c.
    static void Character(int32_t c) { SetParty(0, kEmptyPartySlot, c, kEmptyPartySlot); }
    // Writes the piece into slot 2's cleared list from kFrom; the rows and
    // the cursor left behind them (or, for a piece that ends its list, on its
    // last row, op 15).
    template <class Build>
    static testing::AssertionResult Piece(Build build, const Rows& rows, bool endsList = false) {
        const BtlObjectRef obj = BtlPartyObject(2);
        BtlClearBuffer(obj);
        int32_t cursor = kFrom;
        build(&cursor);
        return battlefix::RowsEndAt(obj, kFrom, endsList ? cursor + 1 : cursor, rows);
    }
    template <class Build>
    static testing::AssertionResult Ending(Build build, const Rows& rows) {
        return Piece(build, rows, true);
    }
    static void PlayOnChannel(int ch) {
        ASSERT_EQ(SndLoadWave(ch, "WAV\\tone.wav"), 1);
        ASSERT_EQ(SndPlayWave(ch, 1), 1);
    }
};

// The hurt piece is five rows whatever happens: a shout on any channel (an
// op 1 without a voice), the pose (9 while guarding), its end, the stance (7
// while guarding; file 2's under status 19), op 1; a frozen member only
// yields. Both forms wake the member and bring it to its senses.
TEST_F(PartyReactionTest, TheHurtPiecesAreFiveRows) {
    struct Case {
        const char* what;
        int32_t character;
        bool heavy, guarding, frozen, alt;
        Rows rows;
    } cases[] = {
        {"hurt", 2, false, false, false, false,
         {AnyChannel("WAV\\kake_31.wav"), {30, {kBattle2, 5}}, {33}, {18, {0}}, {1}}},
        {"heavy hurt", 2, true, false, false, false,
         {AnyChannel("WAV\\kake_32.wav"), {30, {kBattle2, 6}}, {33}, {18, {0}}, {1}}},
        {"hurt while guarding", 2, false, true, false, false,
         {AnyChannel("WAV\\kake_31.wav"), {30, {kBattle2, 9}}, {33}, {18, {7}}, {1}}},
        {"heavy hurt while guarding", 2, true, true, false, false,
         {AnyChannel("WAV\\kake_32.wav"), {30, {kBattle2, 10}}, {33}, {18, {7}}, {1}}},
        {"under status 19", 2, false, false, false, true,
         {AnyChannel("WAV\\kake_31.wav"), {30, {kBattle2, 5}}, {33}, {25, {kAlt2, 0}}, {1}}},
        {"character 10 has no voice", 10, false, false, false, false,
         {{1}, {30, {kBattle2, 5}}, {33}, {18, {0}}, {1}}},
        {"frozen", 2, false, false, true, false, {{2}, {1}, {1}, {1}, {1}}},
        {"frozen, heavy", 2, true, false, true, false, {{2}, {1}, {1}, {1}, {1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        AnmSkip = 1;
        Character(c.character);
        Rec(BtlPartyObject(2)).Guarding = c.guarding ? 1 : 0;
        if (c.frozen) SetCharStatus(c.character, COND_FROZEN);
        if (c.alt) SetStatus(2, BtlStatus::CommandLock, 0);
        SetCharStatus(c.character, COND_SLEEP);
        SetCharStatus(c.character, COND_CONFUSION);
        EXPECT_TRUE(Piece([&](int32_t* cur) { (c.heavy ? BtlPartyHeavyHurtReaction : BtlPartyHurtReaction)(2, cur); },
                          c.rows));
        EXPECT_EQ(GetCharStatus(c.character, COND_SLEEP), 0);
        EXPECT_EQ(GetCharStatus(c.character, COND_CONFUSION), 0);
        // The short form: the yield and four op 1, waking the member too.
        SetCharStatus(c.character, COND_SLEEP);
        AnmSkip = 0;
        EXPECT_TRUE(Piece([&](int32_t* cur) { (c.heavy ? BtlPartyHeavyHurtReaction : BtlPartyHurtReaction)(2, cur); },
                          {{2}, {1}, {1}, {1}, {1}}));
        EXPECT_EQ(GetCharStatus(c.character, COND_SLEEP), 0);
    }
}

// The held hurts: the shout through the channel test, the pose held, the
// stance and a closing op 1 (or the trailing wait); nothing for a frozen
// member; a shout argument of 0 writes no row.
TEST_F(PartyReactionTest, TheHeldHurts) {
    EXPECT_TRUE(Piece([](int32_t* cur) { BtlPartyHurtReactionWait(2, cur, 12); },
                      {Voice("WAV\\kake_31.wav"), {30, {kBattle2, 5}}, {3, {12}}, {18, {0}}, {1}}));
    EXPECT_TRUE(Piece([](int32_t* cur) { BtlPartyHurtReactionWait2(2, cur, 12, 4, 1); },
                      {Voice("WAV\\kake_31.wav"), {30, {kBattle2, 5}}, {3, {12}}, {18, {0}}, {3, {4}}}));
    EXPECT_TRUE(Piece([](int32_t* cur) { BtlPartyHurtReactionWait2(2, cur, 12, 4, 0); },
                      {{30, {kBattle2, 5}}, {3, {12}}, {18, {0}}, {3, {4}}}));
    SetCharStatus(2, COND_FROZEN);
    SetCharStatus(2, COND_SLEEP);
    EXPECT_TRUE(Piece([](int32_t* cur) { BtlPartyHurtReactionWait(2, cur, 12); }, {}));
    EXPECT_EQ(GetCharStatus(2, COND_SLEEP), 0);
    EXPECT_TRUE(Piece([](int32_t* cur) { BtlPartyHurtReactionWait2(2, cur, 12, 4, 1); }, {}));
    AnmSkip = 0;
    EXPECT_TRUE(Piece([](int32_t* cur) { BtlPartyHurtReactionWait2(2, cur, 12, 4, 1); }, {{2}, {1}, {1}, {1}, {1}}));
}

// Evade, guard, resist and no reaction in both forms; the shout through the
// member's channel while it is quiet, on any channel while it plays;
// character 10's pieces one row shorter.
TEST_F(PartyReactionTest, EvadeGuardResistAndNoReaction) {
    struct Case {
        const char* what;
        void (*build)(int32_t*);
        Rows full;  // the shout is the first row, when there is one
        Rows shortForm;
    } cases[] = {
        {"evade", [](int32_t* c) { BtlPartyEvadeReaction(2, c); },
         {Voice("WAV\\kake_30.wav"), {30, {kBattle2, 4}}, {33}, {18, {0}}}, {{18, {0}}, {2}, {1}, {1}}},
        {"evade held", [](int32_t* c) { BtlPartyEvadeReactionWait(2, c, 6, 1); },
         {Voice("WAV\\kake_30.wav"), {30, {kBattle2, 4}}, {3, {6}}, {18, {0}}}, {{18, {0}}, {2}, {1}, {1}}},
        {"guard", [](int32_t* c) { BtlPartyGuardReaction(2, c); },
         {Voice("WAV\\kake_33.wav"), {21, {8}}, {33}, {18, {7}}}, {{18, {7}}, {2}}},
        {"guard held", [](int32_t* c) { BtlPartyGuardReactionWait(2, c, 6, 1); },
         {Voice("WAV\\kake_33.wav"), {21, {8}}, {3, {6}}, {18, {7}}}, {{18, {7}}, {2}}},
        {"resist", [](int32_t* c) { BtlPartyResistReaction(2, c); },
         {Voice("WAV\\kake_33.wav"), {3, {16}}, {1}, {1}}, {{2}, {1}, {1}, {1}}},
        {"resist held", [](int32_t* c) { BtlPartyResistReactionWait(2, c, 6, 1); },
         {Voice("WAV\\kake_33.wav"), {3, {6}}, {1}, {1}}, {{2}, {1}, {1}, {1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        AnmSkip = 1;
        EXPECT_TRUE(Piece(c.build, c.full));
        // The channel busy while the piece is built.
        PlayOnChannel(kChannel2);
        Rows busy = c.full;
        busy[0] = AnyChannel(busy[0].text);
        EXPECT_TRUE(Piece(c.build, busy));
        Character(10);
        EXPECT_TRUE(Piece(c.build, Rows(c.full.begin() + 1, c.full.end())));
        AnmSkip = 0;
        EXPECT_TRUE(Piece(c.build, c.shortForm));
    }
    // The held pieces asked for no shout put an op 1 in its place.
    EXPECT_TRUE(Piece([](int32_t* c) { BtlPartyGuardReactionWait(2, c, 6, 0); }, {{18, {7}}, {2}}));
    AnmSkip = 1;
    Character(2);
    EXPECT_TRUE(Piece([](int32_t* c) { BtlPartyEvadeReactionWait(2, c, 6, 0); },
                      {{1}, {30, {kBattle2, 4}}, {3, {6}}, {18, {0}}}));
    EXPECT_TRUE(Piece([](int32_t* c) { BtlPartyResistReactionWait(2, c, 6, 0); }, {{1}, {3, {6}}, {1}, {1}}));
    // Guarding, the evade goes back to the guard stance.
    Rec(BtlPartyObject(2)).Guarding = 1;
    EXPECT_TRUE(Piece([](int32_t* c) { BtlPartyEvadeReactionWait(2, c, 6, 0); },
                      {{1}, {30, {kBattle2, 4}}, {3, {6}}, {18, {7}}}));
    // No reaction: five rows in both forms.
    for (int skip : {1, 0}) {
        AnmSkip = skip;
        EXPECT_TRUE(Piece([](int32_t* c) { BtlPartyNoReaction(2, c); }, {{2}, {1}, {1}, {1}, {1}}));
    }
}

// The knock-outs: 24 rows for a variant-1 character (its second shout
// through the second name buffer), 23 for a variant-0 character; the short
// form keeps the fall and the knock-out shout; the cursor stays on op 15.
TEST_F(PartyReactionTest, KnockOuts) {
    auto clears = [] {
        Rows r = {{154, {12}}};
        for (int32_t c = 0; c < 12; ++c) r.push_back({155, {c}});
        return r + Rows{{160}};
    };
    const Rows fall = {{21, {17}}, {33}, {9}, {15}};
    // Character 2, variant 1: the hurt (or heavy hurt) shout first, the knock-out shout falling.
    const Rows full2 = Rows{AnyChannel("WAV\\kake_31.wav"), {69}, {13}, {30, {kBattle2, 5}}, {33}} + clears() +
                       Rows{Voice("WAV\\kake_34.wav")} + fall;
    EXPECT_EQ(full2.size(), 24u);
    EXPECT_TRUE(Ending([](int32_t* c) { BtlPartyKnockOut(2, c); }, full2));
    EXPECT_STREQ(BtlVoiceName(2, BtlVoiceBuffer::First), "WAV\\kake_31.wav");
    EXPECT_STREQ(BtlVoiceName(2, BtlVoiceBuffer::Second), "WAV\\kake_34.wav");
    const Rows heavy2 = Rows{AnyChannel("WAV\\kake_32.wav"), {69}, {13}, {30, {kBattle2, 6}}, {33}} + clears() +
                        Rows{Voice("WAV\\kake_34.wav")} + fall;
    EXPECT_TRUE(Ending([](int32_t* c) { BtlPartyHeavyKnockOut(2, c); }, heavy2));
    // Character 1, variant 0: the knock-out shout at once, nothing while falling.
    Character(1);
    const Rows full1 = Rows{{171, {0}, "WAV\\kake_14.wav"}, {69}, {13}, {30, {kBattle2, 5}}, {33}} + clears() + fall;
    EXPECT_EQ(full1.size(), 23u);
    EXPECT_TRUE(Ending([](int32_t* c) { BtlPartyKnockOut(2, c); }, full1));
    EXPECT_TRUE(Ending([](int32_t* c) { BtlPartyHeavyKnockOut(2, c); },
                       Rows{{171, {0}, "WAV\\kake_14.wav"}, {69}, {13}, {30, {kBattle2, 6}}, {33}} + clears() + fall));
    // Short: every character shouts falling, through the channel test.
    AnmSkip = 0;
    EXPECT_TRUE(Ending([](int32_t* c) { BtlPartyKnockOut(2, c); },
                       Rows{{69}, {13}} + clears() + Rows{Voice("WAV\\kake_14.wav")} + fall));
    PlayOnChannel(kChannel2);
    EXPECT_TRUE(Ending([](int32_t* c) { BtlPartyHeavyKnockOut(2, c); },
                       Rows{{69}, {13}} + clears() + Rows{AnyChannel("WAV\\kake_14.wav")} + fall));
    // Character 10 falls silent.
    AnmSkip = 1;
    Character(10);
    EXPECT_TRUE(Ending([](int32_t* c) { BtlPartyKnockOut(2, c); },
                       Rows{{69}, {13}, {30, {kBattle2, 5}}, {33}} + clears() + fall));
    // The knocked-out end: up into the stance, the list ends on op 15.
    EXPECT_TRUE(Ending([](int32_t* c) { BtlPartyKnockedOutEnd(2, c); }, {{18, {0}}, {9}, {15}}));
    // A slot out of range writes nothing.
    BtlFaultsReset();
    int32_t cursor = 3;
    BtlPartyKnockOut(4, &cursor);
    BtlPartyHurtReaction(-1, &cursor);
    BtlDamageToGauge(4, &cursor, 10, 0);
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
}

// The damage fed into MP under status 25, or fire damage into SP under
// status 23: the rate by level, at least 1, at most what the gauge lacks.
TEST_F(PartyReactionTest, DamageFeedsMpOrSp) {
    const Row sound{171, {0}, "WAV\\123.wav"};
    struct Case {
        const char* what;
        int32_t mana, spirit;  // levels of statuses 25 and 23, -1 off
        int32_t amount, element, mp, sp;
        Rows rows;
    } cases[] = {
        {"level 0 of 10: 0, raised to 1", 0, -1, 10, 6, 10, 10, {{149, {1, 9, 0, 2}}, sound}},
        {"level 0: 5 %", 0, -1, 100, 6, 10, 10, {{149, {5, 9, 0, 2}}, sound}},
        {"level 2: a quarter", 2, -1, 100, 6, 10, 10, {{149, {25, 9, 0, 2}}, sound}},
        {"level 3 halves", 3, -1, 40, 6, 10, 10, {{149, {20, 9, 0, 2}}, sound}},
        {"level 2 a quarter, up to what MP lacks", 2, -1, 400, 6, 90, 10, {{149, {10, 9, 0, 2}}, sound}},
        {"full MP: 0, still shown", 1, -1, 100, 6, 100, 10, {{149, {0, 9, 0, 2}}, sound}},
        {"both with fire: MP only", 1, 1, 100, 0, 10, 10, {{149, {10, 9, 0, 2}}, sound}},
        {"status 23 with fire feeds SP", -1, 1, 100, 0, 10, 10, {{151, {10, 10, 0, 2}}, sound}},
        {"status 23 with another element: nothing", -1, 1, 100, 1, 10, 10, {}},
        {"neither status: nothing", -1, -1, 100, 0, 10, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        SetCharRecordValue(2, 6, 100);  // maximum MP
        SetCharRecordValue(2, 4, c.mp);
        SetCharRecordValue(2, 9, 100);  // maximum SP
        SetCharRecordValue(2, 7, c.sp);
        if (c.mana >= 0) SetStatus(2, 25, c.mana);
        if (c.spirit >= 0) SetStatus(2, BtlStatus::FireWall, c.spirit);
        EXPECT_TRUE(Piece([&](int32_t* cur) { BtlDamageToGauge(2, cur, c.amount, c.element); }, c.rows));
    }
}

}  // namespace
