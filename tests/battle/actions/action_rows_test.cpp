// The shared pieces of the action lists: the standard move, the reaction
// hole, the member's ending, the meeting points, the voices and their name
// buffers, the origins and the choice of the full or short form.
#include <cstdio>
#include <string>
#include <vector>

#include "battle/actions/action_rows.h"
#include "battle/battle_interp.h"
#include "battle/battle_strings.h"
#include "battle/battle_fixture.h"
#include "engine/settings.h"

namespace {

using battlefix::BattleTest;
using battlefix::Row;
using battlefix::RowsAre;

constexpr int32_t kFx = 65536;

class ActionRowsTest : public BattleTest {};

// Steps truncate toward zero on each axis; the place ends exactly on the
// destination. Each form drives its own sprite.
TEST_F(ActionRowsTest, TheStandardMoveEndsOnItsDestination) {
    struct Case {
        BtlForm form;
        BtlPoint a, b;
        int32_t frames;
        std::initializer_list<Row> rows;
    } cases[] = {
        {BtlForm::Party, {376, 364}, {328, 260}, 12,
         {{4, {12}}, {38, {-262144, -567978}}, {2}, {5}, {47, {328 * kFx, 260 * kFx}}}},
        {BtlForm::Enemy, {0, 0}, {10, -10}, 3, {{4, {3}}, {40, {218453, -218453}}, {2}, {5}, {49, {10 * kFx, -10 * kFx}}}},
        {BtlForm::Effect, {5, 5}, {5, 6}, 8, {{4, {8}}, {41, {0, 8192}}, {2}, {5}, {50, {5 * kFx, 6 * kFx}}}},
        {BtlForm::Party, {5, 5}, {9, 9}, 0, {{47, {9 * kFx, 9 * kFx}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        const BtlObjectRef obj = BtlPartyObject(1);
        BtlClearBuffer(obj);
        int32_t cursor = 3;
        BtlStandardMove(BtlRowSink::At(obj, &cursor), c.form, c.a, c.b, c.frames);
        EXPECT_EQ(cursor, 3 + static_cast<int32_t>(c.rows.size()));
        EXPECT_TRUE(RowsAre(obj, 3, c.rows));
    }
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);  // the move of 0 frames
    // Played: 3 frames of (10, -10) / 3 stop short, the place lands on (10, -10).
    const BtlObjectRef e = BtlEnemyObject(0);
    BtlClearBuffer(e);
    Rec(e).PosX = Rec(e).PosY = 0;
    int32_t cursor = 0;
    BtlStandardMove(BtlRowSink::At(e, &cursor), BtlForm::Enemy, {0, 0}, {10, -10}, 3);
    BtlAppendRow(e, &cursor, 2);
    for (int f = 0; f < 3; ++f) BtlRunScript(e.Object);
    EXPECT_EQ(Rec(e).PosX, 3 * 218453);
    BtlRunScript(e.Object);
    EXPECT_EQ(Rec(e).PosX, 10 * kFx);
    EXPECT_EQ(Rec(e).PosY, -10 * kFx);
}

// The hole at a cursor names its first row at once; in a script once placed.
TEST_F(ActionRowsTest, TheReactionHoleAndTheMembersEnding) {
    const BtlObjectRef obj = BtlPartyObject(3);
    int32_t cursor = 40;
    BtlReactionHole(BtlRowSink::At(obj, &cursor), 11);
    EXPECT_EQ(cursor, 53);
    EXPECT_EQ(Rec(obj).ScriptVars[BtlVar::ReactPos], 41);
    EXPECT_EQ(Rec(obj).ScriptVars[BtlVar::ReactBase], 41);
    EXPECT_TRUE(RowsAre(obj, 40, {{2}, {1}}));
    EXPECT_TRUE(RowsAre(obj, 51, {{1}, {81, {-12}}}));
    BtlScript s;
    BtlScriptBegin(&s);
    BtlReactionHole(BtlRowSink::Into(&s), kBtlMemberHoleRows);
    BtlMemberActionEnd(BtlRowSink::Into(&s));
    EXPECT_EQ(s.Count, 32);
    EXPECT_EQ(s.ReactPos, 1);
    cursor = 10;
    BtlPlaceScript(obj, s, &cursor);
    EXPECT_EQ(Rec(obj).ScriptVars[BtlVar::ReactPos], 11);
    EXPECT_TRUE(RowsAre(obj, 38, {{81, {-28}}, {18, {0}}, {9}, {15}}));
}

TEST_F(ActionRowsTest, MeetingPointsFollowTheFormationAndTheEnemyLayout) {
    SetPosition(0, 4);
    EXPECT_EQ(BtlMemberStand(0).X, 520);
    EXPECT_EQ(BtlMemberStand(0).Y, 356);
    EXPECT_EQ(BtlEnemyStrikePoint(0).X, 480);
    EXPECT_EQ(BtlEnemyStrikePoint(0).Y, 336);
    EXPECT_EQ(BtlMemberStrikePoint(3).X, 184);
    EXPECT_EQ(BtlMemberStrikePoint(3).Y, 268);
    EXPECT_EQ(BtlDashTurnPoint(5).X, 384);
    BtlGlobals().FormationIndex = 1;
    EXPECT_EQ(BtlMemberStrikePoint(3).X, 120);
    EXPECT_EQ(BtlDashTurnPoint(5).Y, 176);
}

// A one-shot object taken for a new list starts at row 0 with no wait left
// from its last list; -1 (no free object) takes nothing. A battler's whole
// new list starts the same way.
TEST_F(ActionRowsTest, ATakenOneShotStartsAtRowZeroWithoutAWait) {
    BtlBattlerRecord& r = Rec(BtlEffectObject(7));
    r.ScriptPc = 12;
    r.ScriptVars[BtlVar::WaitCount] = 30;
    EXPECT_TRUE(BtlTakeOneShot(7, "test"));
    EXPECT_EQ(r.ScriptPc, 0);
    EXPECT_EQ(r.ScriptVars[BtlVar::WaitCount], 0);
    EXPECT_FALSE(BtlTakeOneShot(-1, "test"));

    const BtlObjectRef obj = BtlPartyObject(2);
    Rec(obj).ScriptPc = 12;
    Rec(obj).ScriptVars[BtlVar::WaitCount] = 30;
    BtlScript s;
    BtlScriptBegin(&s);
    BtlMemberActionEnd(BtlRowSink::Into(&s));
    EXPECT_EQ(BtlPlaceWholeList(obj, s), s.Count);
    EXPECT_EQ(Rec(obj).ScriptPc, 0);
    EXPECT_EQ(Rec(obj).ScriptVars[BtlVar::WaitCount], 0);
}

// Every character's shouts: hit, critical, evade, hurt, taking a critical,
// guard and resist, knock-out; 0 queues nothing.
TEST_F(ActionRowsTest, EveryCharactersShoutByColumn) {
    constexpr int32_t kVoices[12][7] = {
        {1, 70, 0, 2, 3, 0, 4},       {12, 71, 0, 13, 13, 0, 14},   {28, 29, 30, 31, 32, 33, 34},
        {15, 16, 17, 18, 19, 0, 20},  {21, 22, 23, 24, 25, 26, 27}, {35, 36, 37, 38, 38, 0, 39},
        {49, 73, 0, 50, 51, 0, 52},   {53, 74, 0, 54, 55, 0, 56},   {5, 6, 7, 8, 9, 10, 11},
        {40, 72, 0, 41, 42, 0, 43},   {0, 0, 0, 0, 0, 0, 0},        {44, 45, 46, 47, 47, 0, 48},
    };
    const BtlObjectRef obj = BtlPartyObject(1);
    for (int32_t c = 0; c < 12; ++c) {
        for (int32_t column = 0; column < 7; ++column) {
            SCOPED_TRACE(testing::Message() << "character " << c << ", column " << column);
            BtlClearBuffer(obj);
            int32_t cursor = 0;
            const int32_t v = kVoices[c][column];
            BtlQueueVoice(BtlRowSink::At(obj, &cursor), 1, c, column);
            if (v == 0) {
                EXPECT_EQ(cursor, 0);
                continue;
            }
            char name[32];
            std::snprintf(name, sizeof name, "WAV\\kake_%02d.wav", v);
            EXPECT_TRUE(RowsAre(obj, 0, {{172, {4, 0}, name}}));
        }
    }
}

// A voice row names its character's buffer: two voices queued before either
// plays both play the last name written. A voice number 0, and a character
// outside 0-11, queue nothing.
TEST_F(ActionRowsTest, VoicesNameTheCharactersBuffer) {
    const BtlObjectRef obj = BtlPartyObject(2);
    int32_t cursor = 0;
    const BtlRowSink sink = BtlRowSink::At(obj, &cursor);
    BtlQueueVoice(sink, 2, 0, BtlVoice::Hit);
    EXPECT_TRUE(RowsAre(obj, 0, {{172, {5, 0}, "WAV\\kake_01.wav"}}));
    BtlQueueVoice(sink, 2, 0, BtlVoice::Critical);
    EXPECT_EQ(cursor, 2);
    EXPECT_TRUE(RowsAre(obj, 0, {{172, {5, 0}, "WAV\\kake_70.wav"}, {172, {5, 0}, "WAV\\kake_70.wav"}}));
    EXPECT_EQ(Buffer(obj).Row(0).Args[7], Buffer(obj).Row(1).Args[7]);
    // The second buffer is another entry.
    BtlQueueVoice(sink, 2, 0, BtlVoice::KnockOut, BtlVoiceBuffer::Second);
    EXPECT_TRUE(RowsAre(obj, 1, {{172, {5, 0}, "WAV\\kake_70.wav"}, {172, {5, 0}, "WAV\\kake_04.wav"}}));
    EXPECT_STREQ(BtlVoiceName(0, BtlVoiceBuffer::Second), "WAV\\kake_04.wav");
    // Nothing for a voice number 0, character 10, ids past 11, or a slot past 3.
    BtlQueueVoice(sink, 2, 0, BtlVoice::Evade);
    BtlQueueVoice(sink, 2, 10, BtlVoice::Hit);
    BtlQueueVoiceFile(sink, 2, 12, "WAV\\waza_35.wav");
    BtlQueueVoiceFile(sink, 4, 1, "WAV\\waza_35.wav");
    EXPECT_EQ(cursor, 3);
    // A name that does not fit its buffer is refused.
    const std::string tooLong(kBtlVoiceNameSize, 'a');
    BtlQueueVoiceFile(sink, 2, 1, tooLong.c_str());
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(BtlLastFault(), BtlFault::StringRefused);
    EXPECT_EQ(BtlVoiceNumber(5, BtlVoice::TakeCritical), 38);
    EXPECT_EQ(BtlVoiceNumber(12, BtlVoice::Hit), 0);
    EXPECT_EQ(BtlVoiceNumber(0, 7), 0);
}

TEST_F(ActionRowsTest, OriginsAndTheFormsSelector) {
    for (int32_t c : {0, 11, 12, -1}) {
        EXPECT_EQ(BtlAttackOrigin(c).X, -32);
        EXPECT_EQ(BtlAttackOrigin(c).Z, 16);
        EXPECT_EQ(BtlRecoveryOrigin(c).Z, 64);
    }
    static int full = 0, brief = 0;
    const BtlScriptTriple<int32_t> triple{[](int32_t n) { full += n; }, [](int32_t n) { brief += n; }};
    AnmSkip = 2;
    triple(3);
    AnmSkip = 0;
    triple(5);
    EXPECT_EQ(full, 3);
    EXPECT_EQ(brief, 5);
}

}  // namespace
