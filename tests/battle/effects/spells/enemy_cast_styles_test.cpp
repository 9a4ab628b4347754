// The enemy cast styles: the rows each style writes at the three places of a
// casting list, the incantation voices and their per-slot names.
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_interp.h"
#include "battle/battle_strings.h"
#include "battle/effects/spells/enemy_cast_styles.h"
#include "battle/effects/spells/incantation_voice.h"
#include "battle/battle_fixture.h"
#include "engine/settings.h"
#include "tools/wave_writer.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;
using battlefix::Row;
using battlefix::RowsAre;

// Monster-table columns the styles read.
constexpr int32_t kColStand = 14, kColPose = 19, kColPoseFrames = 20;
// Rows are written from here, so that a row 0 is never taken for granted.
constexpr int32_t kStart = 10;

using Writer = void (*)(int32_t, int32_t*);

class CastStyleTest : public BattleTest {
protected:
    // Enemy slot e holds monster m (the other slots empty) with S, P and F in
    // its monster row, casting `spell`.
    static void Place(int32_t e, int32_t m, int32_t stand, int32_t pose, int32_t frames, int32_t spell) {
        SetMonster(m, MonsterRow().Col(kColStand, stand).Col(kColPose, pose).Col(kColPoseFrames, frames));
        for (int32_t k = 0; k < kBtlEnemySlots; ++k) BtlRecord().EnemySlots[k].MonsterId = k == e ? m : -1;
        BtlResetEnemySlots();
        Rec(BtlEnemyObject(e)).SpellId = spell;
    }
    // Writes with `write` at kStart into a cleared buffer and checks the rows,
    // the cursor and that nothing follows them (no end of list).
    static testing::AssertionResult Writes(int32_t e, const std::function<void(int32_t*)>& write,
                                           std::initializer_list<Row> rows) {
        const BtlObjectRef obj = BtlEnemyObject(e);
        BtlClearBuffer(obj);
        int32_t cursor = kStart;
        write(&cursor);
        if (cursor != kStart + static_cast<int32_t>(rows.size()))
            return testing::AssertionFailure() << "cursor " << cursor << ", expected " << kStart + rows.size();
        const testing::AssertionResult same = RowsAre(obj, kStart, rows);
        if (!same) return same;
        if (Buffer(obj).Row(cursor).Opcode != 0) return testing::AssertionFailure() << "a row follows the last";
        return testing::AssertionSuccess();
    }
};

// One case per style: a monster of that style with fixture S, P, F, slot and
// spell, and the rows of pose, voice and end (26+7e is the third file).
TEST_F(CastStyleTest, EachStyleWritesItsRowsAtTheThreePlaces) {
    struct Case {
        int32_t monster, e, stand, pose, frames, spell;
        std::initializer_list<Row> poseRows, voiceRows, endRows;
    } cases[] = {
        // Style 0: the standing loop throughout.
        {0, 1, 7, 0x107, 4, 0, {}, {{3, {40}}}, {}},
        // Style 1: standing until the wait is over, then the attack pose 0x207 (file 2, sequence 7).
        {18, 2, 6, 0x207, 9, 0, {}, {{3, {40}}, {27, {40, 7, 2}}, {3, {9}}}, {{34}, {26, {38, 6}}}},
        // Style 2: the pose still from the start, then played with flags 2.
        {17, 1, 5, 0x107, 6, 0, {{27, {32, 7, 0}}}, {{3, {40}}, {27, {32, 7, 2}}, {3, {6}}}, {{34}, {26, {31, 5}}}},
        // Style 3: sequence 7 of the third file, not the attack pose.
        {9, 0, 3, 0x105, 6, 0, {{27, {26, 7, 0}}}, {{3, {40}}, {27, {26, 7, 2}}, {3, {4}}}, {{34}, {26, {24, 3}}}},
        // Style 4: as 3, paced by 20 frames and back after 10.
        {14, 3, 2, 0x105, 6, 0, {{27, {47, 7, 0}}}, {{3, {20}}, {27, {47, 7, 2}}, {3, {20}}}, {{3, {10}}, {26, {45, 2}}}},
        // Style 5: loops sequence 5 of its current file; the j12 voice.
        {103, 4, 8, 0x105, 6, 4, {{19, {5}}}, {{3, {40}}, {171, {0}, "WAV\\j12_05.wav"}}, {{3, {10}}, {26, {52, 8}}}},
        // Style 6: sequence 2 held; back to standing at once.
        {120, 0, 1, 0x105, 6, 0, {{22, {2}}}, {{3, {40}}, {171, {0}, "WAV\\j12_01.wav"}}, {{26, {24, 1}}}},
        // Styles 7-11: one sequence played and held after the wait.
        {121, 5, 3, 0x105, 6, 0, {}, {{3, {40}}, {22, {1}}}, {{3, {10}}, {26, {59, 3}}}},
        {122, 0, 3, 0x105, 6, 0, {}, {{3, {40}}, {22, {13}}}, {{3, {10}}, {26, {24, 3}}}},
        {123, 1, 3, 0x105, 6, 0, {}, {{3, {40}}, {22, {4}}}, {{3, {10}}, {26, {31, 3}}}},
        {124, 2, 3, 0x105, 6, 0, {}, {{3, {40}}, {22, {10}}}, {{3, {10}}, {26, {38, 3}}}},
        {125, 3, 3, 0x105, 6, 0, {}, {{3, {40}}, {22, {7}}}, {{3, {10}}, {26, {45, 3}}}},
        // Style 12: sequence 15 of the third file with its sound, from the start.
        {100, 1, 4, 0x105, 6, 0, {{27, {33, 15, 2}}, {171, {0}, "WAV\\121.wav"}}, {{3, {40}}}, {{3, {10}}, {26, {31, 4}}}},
        // Styles 13 and 14: loop 11, the j15 / j16 voice, loop 12.
        {101, 2, 9, 0x105, 6, 19, {{19, {11}}}, {{3, {40}}, {171, {0}, "WAV\\j15_20.wav"}, {19, {12}}},
         {{3, {10}}, {26, {38, 9}}}},
        {108, 5, 9, 0x105, 6, 41, {{19, {11}}}, {{3, {40}}, {171, {0}, "WAV\\j16_42.wav"}, {19, {12}}},
         {{3, {10}}, {26, {59, 9}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("monster " + std::to_string(c.monster) + " in slot " + std::to_string(c.e));
        Place(c.e, c.monster, c.stand, c.pose, c.frames, c.spell);
        const int32_t e = c.e;
        EXPECT_TRUE(Writes(e, [e](int32_t* cur) { BtlEnemyCastPose(e, cur); }, c.poseRows));
        EXPECT_TRUE(Writes(e, [e](int32_t* cur) { BtlEnemyCastVoice(e, cur); }, c.voiceRows));
        EXPECT_TRUE(Writes(e, [e](int32_t* cur) { BtlEnemyCastEnd(e, cur); }, c.endRows));
    }
    EXPECT_EQ(BtlFaultCount(), 0) << BtlLastFaultText();
}

TEST_F(CastStyleTest, AStyleOutsideTheTableCastsAsStyleZero) {
    Place(2, 18, 6, 0x207, 9, 0);
    for (int32_t style : {-1, 15, 1 << 30}) {
        SCOPED_TRACE(style);
        BtlFaultsReset();
        EXPECT_TRUE(Writes(2, [style](int32_t* cur) { BtlEnemyCastStyleRows(2, style, BtlCastPart::Pose, cur); }, {}));
        EXPECT_TRUE(
            Writes(2, [style](int32_t* cur) { BtlEnemyCastStyleRows(2, style, BtlCastPart::Voice, cur); }, {{3, {40}}}));
        EXPECT_TRUE(Writes(2, [style](int32_t* cur) { BtlEnemyCastStyleRows(2, style, BtlCastPart::End, cur); }, {}));
        EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    }
}

TEST_F(CastStyleTest, AnAttackPoseOutsideTheMonstersFilesIsReadAsItsFirstFile) {
    // File 5 would be slot 24 + 7 + 5, the next enemy's first file.
    Place(1, 18, 6, 0x507, 9, 0);
    EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyCastVoice(1, cur); }, {{3, {40}}, {27, {31, 7, 2}}, {3, {9}}}));
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    // A style that does not show the pose reads it without a word.
    Place(1, 9, 6, 0x507, 9, 0);
    BtlFaultsReset();
    EXPECT_TRUE(Writes(1, [](int32_t* cur) { BtlEnemyCastVoice(1, cur); }, {{3, {40}}, {27, {33, 7, 2}}, {3, {4}}}));
    EXPECT_EQ(BtlFaultCount(), 0);
}

TEST_F(CastStyleTest, ASlotOutsideZeroToFiveWritesNothing) {
    Place(0, 18, 6, 0x207, 9, 0);
    for (int32_t e : {-1, 6}) {
        for (Writer write : {BtlEnemyCastPose, BtlEnemyCastVoice, BtlEnemyCastEnd}) {
            int32_t cursor = kStart;
            BtlFaultsReset();
            write(e, &cursor);
            EXPECT_EQ(cursor, kStart);
            EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
        }
    }
    BtlEnemyCastVoice(0, nullptr);  // no cursor: nothing to write at
    EXPECT_TRUE(Buffer(BtlEnemyObject(0)).Free());
}

// Two human-like casters built one after the other, before either voice
// row has played: each row plays its own caster's name.
TEST_F(CastStyleTest, EachSlotKeepsItsOwnVoiceNameUntilItsRowPlays) {
    SEVol = 7;
    std::vector<uint8_t> samples(2205, 128);
    ASSERT_TRUE(WaveWriteFile("WAV/j15_20.wav", WaveBuild(WavePcmFormat(1, 22050, 8), samples)));
    SetMonster(101, MonsterRow().Col(kColStand, 9));
    SetEnemies({-1, 101, -1, 101});
    Rec(BtlEnemyObject(1)).SpellId = 19;
    Rec(BtlEnemyObject(3)).SpellId = 4;
    int32_t first = 0, second = 0;
    BtlEnemyCastVoice(1, &first);
    BtlEnemyCastVoice(3, &second);
    EXPECT_TRUE(RowsAre(BtlEnemyObject(1), 1, {{171, {0}, "WAV\\j15_20.wav"}}));
    EXPECT_TRUE(RowsAre(BtlEnemyObject(3), 1, {{171, {0}, "WAV\\j15_05.wav"}}));
    // The first caster's row, played now, loads its own file (only that one exists).
    Rec(BtlEnemyObject(1)).ScriptPc = 1;
    BtlRunScript(BtlEnemyObject(1).Object);
    int loaded = 0;
    for (int ch = 7; ch < kSndChannelCount; ++ch) loaded += SndChannelBuffer(ch) != 0;
    EXPECT_EQ(loaded, 1);
    // A slot's next voice rewrites only its own name.
    Rec(BtlEnemyObject(3)).SpellId = 0;
    int32_t again = kStart;
    BtlEnemyCastVoice(3, &again);
    EXPECT_TRUE(RowsAre(BtlEnemyObject(1), 1, {{171, {0}, "WAV\\j15_20.wav"}}));
    EXPECT_TRUE(RowsAre(BtlEnemyObject(3), 1, {{171, {0}, "WAV\\j15_01.wav"}}));
}

TEST(IncantationVoice, SpeakerAndSpellPlusOneInTwoDigitsCutToTheBuffer) {
    char name[kBtlStringMaxText];
    IncantationVoiceName(name, sizeof name, 11, 41);
    EXPECT_STREQ(name, "WAV\\j11_42.wav");
    IncantationVoiceName(name, sizeof name, 12, 0);
    EXPECT_STREQ(name, "WAV\\j12_01.wav");
    char small[8];
    IncantationVoiceName(small, sizeof small, 15, 19);
    EXPECT_STREQ(small, "WAV\\j15");
    IncantationVoiceName(name, sizeof name, 16, INT32_MAX);
    EXPECT_STREQ(name, "WAV\\j16_2147483648.wav");
    IncantationVoiceName(nullptr, 4, 12, 0);
}

}  // namespace
