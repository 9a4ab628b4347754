// The animation and motion commands: the kind variants and their instances,
// sequences and end modes, the waits for an animation's end, straight moves
// rounding toward zero, circling moves with arithmetic shifts, brightness
// and angle bytes, velocities, and the sine and cosine tables.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_interp.h"
#include "battle/trig_tables.h"
#include "battle/battle_fixture.h"
#include "game/party_sprites.h"

namespace {

using battlefix::BattleTest;
using battlefix::kAnimSlot;
using battlefix::Row;

class MotionTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        LoadAnim();
    }
    // Runs the list once on the object (from row 0) after starting its instance at (0, 0).
    static void RunOnce(BtlObjectRef obj, int32_t inst, std::initializer_list<Row> list) {
        BtlClearBuffer(obj);
        Rec(obj) = BtlBattlerRecord{};
        SPR_SetSpriteAnime(inst, 0, 0, kAnimSlot, 0);
        Write(obj, list);
        BtlRunScript(obj.Object);
    }
    static int32_t X(int32_t inst) {
        int32_t x = 0, y = 0;
        AnimeGetPos(inst, &x, &y);
        return x;
    }
    static int32_t Y(int32_t inst) {
        int32_t x = 0, y = 0;
        AnimeGetPos(inst, &x, &y);
        return y;
    }
    static int32_t Z(int32_t inst) {
        int32_t x = 0, y = 0, z = 0;
        AnimeGetPosZ(inst, &x, &y, &z);
        return z;
    }
};

TEST_F(MotionTest, SineAndCosineTables) {
    EXPECT_EQ(BtlSinTable[16], 25079);
    EXPECT_EQ(BtlSinTable[64], 65536);
    EXPECT_EQ(BtlSinTable[192], -65536);
    EXPECT_EQ(BtlCosTable[0], 65536);
    EXPECT_EQ(BtlCosTable[128], -65536);
    for (int k = 0; k < kBtlTrigSteps; ++k) {
        const long double a = 2.0L * 3.14159265358979323846264338327950288L * k / 256.0L;
        EXPECT_EQ(BtlSinTable[k], static_cast<int32_t>(std::trunc(65536.0L * std::sin(a)))) << k;
        EXPECT_EQ(BtlCosTable[k], static_cast<int32_t>(std::trunc(65536.0L * std::cos(a)))) << k;
    }
}

TEST_F(MotionTest, EachKindVariantDrivesItsOwnInstance) {
    struct Case {
        BtlObjectRef obj;
        int32_t op;
        int32_t inst;
    } cases[] = {
        {BtlPartyObject(2), 38, 2},    {BtlEnemyObject(1), 40, 13},   {BtlEffectObject(7), 41, 211},
        {BtlPartyObject(2), 47, 2},    {BtlEnemyObject(1), 49, 13},   {BtlEffectObject(7), 50, 211},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // The moves by add, the places set: both end on (3, 5) from (0, 0).
        RunOnce(c.obj, c.inst, {{c.op, {3 * 65536, 5 * 65536}}, {2, {}}});
        EXPECT_EQ(X(c.inst), 3);
        EXPECT_EQ(Y(c.inst), 5);
        EXPECT_EQ(Rec(c.obj).PosX, 3 * 65536);
    }
    // A party list on an effect object drives the instance its index names.
    RunOnce(BtlEffectObject(3), 3, {{38, {65536, 0}}, {2, {}}});
    EXPECT_EQ(X(3), 1);
}

TEST_F(MotionTest, PlacesRoundTowardZeroWhileCirclesShiftTowardMinusInfinity) {
    struct Case {
        const char* name;
        std::initializer_list<Row> list;
        int32_t x, y, z;
    } cases[] = {
        // -1.5 px from 0: placed at -1 (41 is 38's effect variant).
        {"41", {{41, {-98304, -98304}}}, -1, -1, 0},
        // A product of -1.5 px: -2.
        {"237", {{224, {64}}, {237, {0, 0, 0, 1, -98304}}}, 0, -2, 0},
        {"238", {{224, {64}}, {226, {1}}, {238, {0, 0, 0, -98304}}}, 0, -2, 0},
        // cos[96] = -46340: x = -92680 >> 16 = -2 with radius 2.
        {"229", {{224, {96}}, {226, {2}}, {229, {10, 20}}}, 8, 21, 0},
        // c = cos[128] x 3 >> 16 = -3; c / 2 = -1 (toward zero).
        {"239", {{224, {128}}, {226, {3}}, {239, {10, 20, 30}}}, 7, 20, 29},
        // The height (-1) scaled by sin[tilt]; the tilt read with its low 8 bits.
        {"240", {{224, {128}}, {226, {3}}, {230, {320}}, {232, {1, 2, 3}}, {240, {10, 20, 30}}}, 8, 22, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BtlObjectRef e = BtlEffectObject(0);
        RunOnce(e, 204, c.list);
        EXPECT_EQ(X(204), c.x);
        EXPECT_EQ(Y(204), c.y);
        EXPECT_EQ(Z(204), c.z);
        if (std::string(c.name) != "41") {
            // The circles store the whole-pixel point they reached.
            EXPECT_EQ(Rec(e).PosX, c.x * 65536);
            EXPECT_EQ(Rec(e).PosY, c.y * 65536);
        }
    }
    EXPECT_EQ(Rec(BtlEffectObject(0)).PosZ, 32 * 65536);  // 239 and 240 store z too
    RunOnce(BtlPartyObject(0), 0, {{38, {-98304, 98304}}});
    EXPECT_EQ(X(0), -1);
    EXPECT_EQ(Y(0), 1);
}

TEST_F(MotionTest, BytesWrapAndTheTiltDoesNot) {
    const BtlObjectRef e = BtlEffectObject(9);
    RunOnce(e, 213, {{60, {250}}, {61, {10}}, {224, {250}}, {225, {266}}, {230, {250}}, {231, {10}}});
    EXPECT_EQ(Rec(e).Brightness, 4);
    EXPECT_EQ(Rec(e).OrbitAngle, 4);
    EXPECT_EQ(Rec(e).TiltAngle, 260);
    RunOnce(e, 213, {{60, {300}}, {224, {-1}}, {226, {5}}, {227, {-7}}, {232, {3 * 65536 + 100, 0, 0}}, {228, {}}});
    EXPECT_EQ(Rec(e).Brightness, 44);
    EXPECT_EQ(Rec(e).OrbitAngle, 255);
    EXPECT_EQ(Rec(e).OrbitRadius, 1);  // 5 - 7 + 3
}

TEST_F(MotionTest, VelocitiesAimAndStep) {
    const BtlObjectRef e = BtlEffectObject(2);
    struct Case {
        const char* name;
        std::initializer_list<Row> list;
        int32_t vx, vy, vz;
    } cases[] = {
        {"the own position: no velocity", {{48, {5, 6, 7}}, {236, {5, 6, 7, 4}}}, 0, 0, 0},
        {"toward zero", {{236, {-7, 7, 9, 2}}}, -3, 3, 4},
        {"a4 of 0 divides by 1", {{236, {-7, 7, 9, 0}}}, -7, 7, 9},
        // 2000000000 - (-2000000000) wraps to -294967296 before the division.
        {"far apart: the distance wraps at 32 bits", {{48, {-2000000000, 0, 0}}, {236, {2000000000, 0, 0, 4}}}, -73741824, 0, 0},
        {"set and add", {{232, {1, 2, 3}}, {233, {10, 20, 30}}}, 11, 22, 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunOnce(e, 206, c.list);
        EXPECT_EQ(Rec(e).VelX, c.vx);
        EXPECT_EQ(Rec(e).VelY, c.vy);
        EXPECT_EQ(Rec(e).VelZ, c.vz);
    }
    // 235 steps and places with z; 234 does the same for the party instance.
    RunOnce(e, 206, {{51, {65536, 0, 0}}, {232, {65536, 2 * 65536, 3 * 65536}}, {235, {}}, {235, {}}});
    EXPECT_EQ(X(206), 3);
    EXPECT_EQ(Y(206), 4);
    EXPECT_EQ(Z(206), 6);
    RunOnce(BtlPartyObject(0), 0, {{232, {-32768, 0, 0}}, {234, {}}});
    EXPECT_EQ(X(0), 0);  // -0.5 px rounds toward zero
}

TEST_F(MotionTest, SequencesStartsAndEndModes) {
    // 254 switches double speed on; setting an end mode replaces the whole flag word.
    RunOnce(BtlPartyObject(0), 0, {{254, {1}}});
    EXPECT_NE(AnimeGetFlags(0, nullptr) & ANIME_FAST, 0);
    RunOnce(BtlPartyObject(0), 0, {{254, {1}}, {18, {1}}});
    EXPECT_EQ(AnimeGetFlags(0, nullptr), ANIME_END_LOOP);
    EXPECT_EQ(AnimeGetSeq(0, nullptr), 1);
    struct Case {
        BtlObjectRef obj;
        int32_t inst;
        std::initializer_list<Row> list;
        int32_t seq, flags;
    } cases[] = {
        {BtlEnemyObject(0), 12, {{22, {1}}}, 1, ANIME_END_HOLD},
        {BtlEffectObject(0), 204, {{24, {1}}}, 1, ANIME_END_FREE},
        {BtlEnemyObject(0), 12, {{27, {kAnimSlot, 1, 2}}}, 1, ANIME_END_HOLD},
        {BtlPartyObject(0), 0, {{30, {kAnimSlot, 1}}}, 1, ANIME_END_HOLD},
        {BtlEffectObject(0), 204, {{29, {kAnimSlot, 1, 1}}}, 1, ANIME_END_FREE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inst);
        RunOnce(c.obj, c.inst, c.list);
        EXPECT_EQ(AnimeGetSeq(c.inst, nullptr), c.seq);
        EXPECT_EQ(AnimeGetFlags(c.inst, nullptr), c.flags);
    }
    // A start takes the record's position; the effect forms take z too.
    const BtlObjectRef e = BtlEffectObject(1);
    RunOnce(e, 205, {{51, {7 * 65536, 8 * 65536, 9 * 65536}}, {64, {}}, {28, {kAnimSlot, 1}}});
    EXPECT_EQ(X(205), 7);
    EXPECT_EQ(Y(205), 8);
    EXPECT_EQ(Z(205), 9);
    EXPECT_EQ(AnimeGetFlags(205, nullptr), ANIME_END_LOOP);
    // 59 starts at its own arguments, sequence from the low 16 bits of a5,
    // and leaves the record and the flags alone.
    RunOnce(e, 205, {{59, {3 * 65536, 4 * 65536, 5 * 65536, kAnimSlot, 0x10001}}});
    EXPECT_EQ(AnimeGetSeq(205, nullptr), 1);
    EXPECT_EQ(X(205), 3);
    EXPECT_EQ(Z(205), 5);
    EXPECT_EQ(Rec(e).PosX, 0);
}

TEST_F(MotionTest, WaitsForAnAnimationsEndNeverHangOnMissingOnes) {
    // A playing sequence holds the list until it has finished.
    const BtlObjectRef p = BtlPartyObject(0);
    BtlClearBuffer(p);
    SPR_SetSpriteAnime(0, 0, 0, kAnimSlot, 0);
    AnimeSetFlags(0, ANIME_END_HOLD);
    Write(p, {{33, {}}, {60, {1}}, {2, {}}});
    int frames = 0;
    while (Rec(p).Brightness != 1 && frames < 20) {
        BtlRunScript(p.Object);
        AnimeUpdate();
        ++frames;
    }
    EXPECT_GT(frames, 2);
    EXPECT_LT(frames, 20);
    // Stopped, freed or missing: the wait goes on in the same slice.
    struct Case {
        const char* name;
        BtlObjectRef obj;
        int32_t inst;
        std::initializer_list<Row> list;
        void (*before)(int32_t inst);
        bool missing;
    } cases[] = {
        {"34 after 62", BtlEnemyObject(1), 13, {{62, {}}, {34, {}}}, [](int32_t) {}, false},
        {"35 after 64", BtlEffectObject(4), 208, {{64, {}}, {35, {}}}, [](int32_t) {}, false},
        {"33 on an instance never started", BtlPartyObject(2), 2, {{33, {}}}, [](int32_t i) { AnimeStop(i); }, false},
        {"34 on a sequence its file lacks", BtlEnemyObject(1), 13, {{34, {}}},
         [](int32_t i) { AnimeSetSeqFlags(i, 7, ANIME_END_HOLD); }, true},
        {"35 on an empty slot", BtlEffectObject(4), 208, {{35, {}}},
         [](int32_t i) { SPR_SetSpriteAnime(i, 0, 0, 500, 0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BtlFaultsReset();
        BtlClearBuffer(c.obj);
        Rec(c.obj) = BtlBattlerRecord{};
        SPR_SetSpriteAnime(c.inst, 0, 0, kAnimSlot, 0);
        AnimeSetFlags(c.inst, ANIME_END_HOLD);
        c.before(c.inst);
        Write(c.obj, c.list);
        BtlWriteRow(c.obj, static_cast<int32_t>(c.list.size()), 60, {1});
        BtlWriteRow(c.obj, static_cast<int32_t>(c.list.size()) + 1, 2);
        BtlRunScript(c.obj.Object);
        EXPECT_EQ(Rec(c.obj).Brightness, 1);
        EXPECT_EQ(BtlLastFault(), c.missing ? BtlFault::AnimeMissing : BtlFault::None);
    }
}

// An effect file damaged so that its one-shot sequence could never end: a
// show whose frame count the 16-bit counter never reaches, or a show turned
// into a loop end that jumps back to the start with no loop open: the file
// is refused with one line naming it, and the effect's wait goes on at once.
// A loop whose count byte became 0 loops for ever, which a sound file may
// do: the file is taken without a word, and the wait on the one-shot ends
// once it has gone round the loop. A count made larger within what the
// reader takes holds the wait kAnimeLongestWait frames, with one line
// naming the file and sequence.
TEST_F(MotionTest, AWaitOnADamagedEffectFileEnds) {
    struct Case {
        const char* name;
        std::vector<MsaWriterCommand> seq;
        bool refused, cut;
    } cases[] = {
        {"a show of 40000 frames", {MsaShow(0, 2), MsaShow(0, 40000), MsaShow(0, 2)}, true, false},
        {"a show turned into a loop end", {MsaShow(0, 2), MsaLoopEnd(), MsaShow(0, 2)}, true, false},
        {"a loop start never closed", {MsaShow(0, 2), MsaLoopStart(2), MsaShow(0, 2)}, true, false},
        {"a loop count turned to 0",
         {MsaShow(0, 2), MsaLoopStart(0), MsaShow(0, 3), MsaShow(0, 2), MsaLoopEnd(), MsaShow(0, 2)},
         false, false},
        {"a show of 8 frames made 7176", {MsaShow(0, 8), MsaShow(0, 8), MsaShow(0, 7176)}, false, true},
        {"90 passes of a show of 3332 frames", {MsaLoopStart(90), MsaShow(0, 3332), MsaLoopEnd()}, false, true},
    };
    const BtlObjectRef fx = BtlEffectObject(4);
    constexpr int32_t kInst = 208, kSlot = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MsaWriterFile f;
        f.images = {"fx.bmp"};
        f.groups = {{MsaCell(0, 0, 8, 8, 0, 0)}};
        f.sequences = {c.seq};
        ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"fx.bmp", BmpBuild(battlefix::Solid(8, 8, 3))},
                                                 {"itm010.msa", MsaBuild(f)}}));
        testing::internal::CaptureStderr();
        for (int load = 0; load < 3; ++load) MsaLoad("grpdata.pac", "itm010.msa", kSlot, 0);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.refused) {
            EXPECT_EQ(said.rfind("refused file grpdata.pac, entry itm010.msa: ", 0), 0u) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        } else {
            EXPECT_EQ(said, "");
        }

        BtlClearBuffer(fx);
        Rec(fx) = BtlBattlerRecord{};
        SPR_SetSpriteAnime(kInst, 0, 0, kSlot, 0);
        AnimeSetFlags(kInst, ANIME_END_FREE);
        Write(fx, {{35, {}}, {60, {1}}, {2, {}}});
        testing::internal::CaptureStderr();
        int frames = 0;
        for (; Rec(fx).Brightness != 1 && frames < 2 * kAnimeLongestWait; ++frames) {
            BtlRunScript(fx.Object);
            AnimeUpdate();
        }
        const std::string played = testing::internal::GetCapturedStderr();
        if (c.cut) {
            EXPECT_EQ(frames, kAnimeLongestWait + 1);
            EXPECT_EQ(played.rfind("itm010.msa in grpdata.pac: sequence 0 not finished after ", 0), 0u) << played;
        } else {
            EXPECT_LT(frames, 600) << "the wait never ended";
            EXPECT_EQ(played, "");
        }
    }
}

TEST_F(MotionTest, PlacesMovesAndLooks) {
    const BtlObjectRef p = BtlPartyObject(0), e = BtlEffectObject(6);
    // 39 / 43: at another battle object's position plus an offset.
    Rec(BtlEnemyObject(1)).PosX = 50 * 65536;
    Rec(BtlEnemyObject(1)).PosY = 60 * 65536;
    RunOnce(e, 210, {{43, {BtlEnemyObject(1).Object, 65536, -65536}}});
    EXPECT_EQ(X(210), 51);
    EXPECT_EQ(Y(210), 59);
    // A battle object out of range changes nothing.
    RunOnce(p, 0, {{47, {65536, 65536}}, {39, {1034, 0, 0}}, {39, {-1, 0, 0}}});
    EXPECT_EQ(X(0), 1);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    // 42 nudges another enemy's instance only.
    SPR_SetSpriteAnime(15, 100, 100, kAnimSlot, 0);
    RunOnce(BtlEnemyObject(0), 12, {{42, {-4, 6, 3}}, {42, {1, 1, 6}}});
    EXPECT_EQ(X(15), 96);
    EXPECT_EQ(Y(15), 106);
    EXPECT_EQ(Rec(BtlEnemyObject(3)).PosX, 0);
    // Rise, draw mode, brightness.
    RunOnce(e, 210, {{46, {2 * 65536}}, {46, {65536}}, {54, {0x2000}}, {60, {64}}, {57, {}}});
    EXPECT_EQ(Z(210), 3);
    EXPECT_EQ(AnimeGetDrawMode(210), 0x2000);
    EXPECT_EQ(AnimeGetInstance(210)->r, 64);
    RunOnce(e, 210, {{58, {0x1FF, 2, 0x103}}});
    EXPECT_EQ(AnimeGetInstance(210)->r, 0xFF);
    EXPECT_EQ(AnimeGetInstance(210)->b, 3);
    // 247: own instance at another instance's position plus an offset; the record stays.
    SPR_SetSpriteAnime2(500, 10, 20, 30, kAnimSlot, 0);
    RunOnce(e, 210, {{247, {500, 1, 2, 3}}, {247, {4000, 9, 9, 9}}});
    EXPECT_EQ(X(210), 11);
    EXPECT_EQ(Y(210), 22);
    EXPECT_EQ(Z(210), 33);
    EXPECT_EQ(Rec(e).PosX, 0);
    // 63 hides the extra silhouette numbered as the running index.
    CreateExtraSilhouette(2);
    ShowExtraSilhouette(2, 1);
    RunOnce(BtlPartyObject(2), 2, {{63, {}}});
    EXPECT_EQ(GetExtraSilhouetteShown(2), 0);
}

}  // namespace
