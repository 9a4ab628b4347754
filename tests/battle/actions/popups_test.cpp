// Damage numbers and markers: the glyphs each pop-up places (their slots,
// sprites, records and lists), and how long they live when the interpreter
// plays them.
#include <filesystem>
#include <string>
#include <vector>

#include "battle/actions/popups.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_interp.h"
#include "battle/battle_strings.h"
#include "battle/battle_fixture.h"
#include "engine/platform/platform.h"
#include "tools/wave_writer.h"

namespace {

using battlefix::BattleTest;
using battlefix::Row;
using battlefix::RowsAre;
using battlefix::Rows;

constexpr int32_t kFx = 65536;
constexpr int32_t kX = 300, kY = 200;

const Rows kRise = {{46, {16 * kFx}}, {2}, {46, {12 * kFx}}, {2}, {46, {8 * kFx}}, {2}, {46, {4 * kFx}},
                    {2},              {46, {2 * kFx}}, {2}, {3, {11}},        {54, {256}}, {2}, {64}, {15}};
const Rows kRiseToStop(kRise.begin(), kRise.end() - 1);

class PopupTest : public BattleTest {
protected:
    // One glyph as it stands: its sprite (used, x, y, z, msa, seq) and its
    // record's position in whole pixels.
    struct Glyph {
        std::vector<int> sprite;
        std::vector<int> record;
    };
    static Glyph At(int32_t s) {
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
        const BtlBattlerRecord& r = Rec(BtlEffectObject(s));
        return {{a->used, a->x, a->y, a->z, a->msa, a->seq}, {r.PosX / kFx, r.PosY / kFx, r.PosZ / kFx}};
    }
    // Glyph s: started at (x, y, z) with `seq` and the rise list.
    static void ExpectGlyph(int32_t s, int x, int y, int z, int seq, const Rows& rows) {
        SCOPED_TRACE(testing::Message() << "glyph " << s);
        const Glyph g = At(s);
        EXPECT_EQ(g.sprite, (std::vector<int>{1, x, y, z, kBtlDamageMsa, seq}));
        EXPECT_EQ(g.record, (std::vector<int>{x, y, z}));
        EXPECT_TRUE(RowsAre(BtlEffectObject(s), 0, rows));
    }
    static int UsedSlots() {
        int n = 0;
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s) n += !Free(BtlEffectObject(s));
        return n;
    }
};

// The four-digit number: leading zeros hidden, glyphs 16 apart and centred,
// the amount clamped.
TEST_F(PopupTest, FourDigitNumbersByAmount) {
    struct Case {
        int32_t n, v;
        std::vector<int> digits;
    } cases[] = {
        {0, 7, {0}}, {105, 7, {1, 0, 5}}, {1000, 2, {1, 0, 0, 0}}, {9999, 0, {9, 9, 9, 9}},
        {12345, 15, {9, 9, 9, 9}}, {-4, 3, {0}}, {60, 16, {6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Restart();
        BtlDamageNumber4(kX, kY, c.n, c.v);
        const int count = static_cast<int>(c.digits.size());
        const int32_t set = c.v < 16 ? c.v : 0;  // a set outside 0-15 shows as set 0
        for (int i = 0; i < count; ++i)
            ExpectGlyph(i, kX - 8 * count + 16 * i, kY + 16, 32, 10 * set + c.digits[static_cast<size_t>(i)], kRise);
        EXPECT_EQ(UsedSlots(), count);
    }
}

// Money (kind 0) and experience (1): the label first, together centred; the
// two kinds lie a pixel apart in y and z, so they start at the same height.
TEST_F(PopupTest, FiveDigitNumbersCarryTheirLabel) {
    BtlDamageNumber5(kX, kY, 7, 0);
    ExpectGlyph(0, kX - 16, kY + 18, 34, 180, kRise);
    ExpectGlyph(1, kX, kY + 18, 34, 167, kRise);
    BtlDamageNumber5(kX, kY, 99999, 1);
    ExpectGlyph(2, kX - 48, kY + 17, 33, 181, kRise);
    for (int i = 0; i < 5; ++i) ExpectGlyph(3 + i, kX - 32 + 16 * i, kY + 17, 33, 179, kRise);
    BtlDamageNumber5(kX, kY, 123456, 1);
    EXPECT_EQ(At(8).sprite[5], 181);
    EXPECT_EQ(At(13).sprite[5], 179);
    EXPECT_EQ(UsedSlots(), 14);
    // Only kinds 0 and 1 exist.
    BtlDamageNumber5(kX, kY, 5, 2);
    EXPECT_EQ(UsedSlots(), 14);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
}

TEST_F(PopupTest, MarkersWithAndWithoutTheirSound) {
    struct Case {
        int32_t type;
        const char* sound;
    } cases[] = {{7, "WAV\\111.wav"}, {2, "WAV\\027.wav"}, {3, "WAV\\115.wav"}, {5, "WAV\\014.wav"},
                 {4, nullptr},        {1, nullptr},        {8, nullptr},        {0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Restart();
        BtlMarker(kX, kY, c.type);
        ExpectGlyph(0, kX, kY + 15, 31, 182 + c.type,
                    c.sound ? Rows{{173, {}, c.sound}, {175, {0}}} + kRiseToStop + Rows{{179}, {181}, {15}} : kRise);
    }
    BtlMarker(kX, kY, -1);
    BtlMarker(kX, kY, kBtlMarkerTypes);
    EXPECT_EQ(UsedSlots(), 1);
}

// The marker at once; each digit waits 8 frames and starts its own sprite.
TEST_F(PopupTest, AMarkerNumberStartsItsDigitsLater) {
    BtlMarkerNumber(kX, kY, 42, 3);
    ExpectGlyph(0, kX, kY + 15, 31, 183, kRise);
    for (int i = 0; i < 2; ++i) {
        const int32_t s = 1 + i, gx = kX - 16 + 16 * i, seq = 30 + (i == 0 ? 4 : 2);
        EXPECT_EQ(AnimeGetInstance(kBtlEffectInstanceBase + s)->used, 0);
        EXPECT_EQ(At(s).record, (std::vector<int>{gx, kY + 16, 32}));
        EXPECT_TRUE(RowsAre(BtlEffectObject(s), 0,
                            Rows{{3, {8}}, {59, {gx * kFx, (kY + 16) * kFx, 32 * kFx, kBtlDamageMsa, seq}}} + kRise));
    }
    // Played: the digit's sprite starts in the frame after its 8 frames of wait.
    for (int frame = 1; frame <= 9; ++frame) {
        BtlRunScripts();
        EXPECT_EQ(AnimeGetInstance(kBtlEffectInstanceBase + 1)->used, frame == 9 ? 1 : 0) << frame;
    }
    EXPECT_EQ(At(1).sprite, (std::vector<int>{1, kX - 16, kY + 16, 32 + 16, kBtlDamageMsa, 34}));
}

// A glyph is seen for 17 frames (5 rising, 11 still, 1 half blended) and
// its slot is free in the frame after.
TEST_F(PopupTest, AGlyphLivesSeventeenFramesThenFreesItsSlot) {
    BtlDamageNumber4(kX, kY, 5, 0);
    int32_t lastZ = 32;
    for (int frame = 1; frame <= 18; ++frame) {
        SCOPED_TRACE(frame);
        BtlRunScripts();
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase);
        EXPECT_EQ(a->used, frame <= 17 ? 1 : 0);
        EXPECT_EQ(Free(BtlEffectObject(0)), frame == 18);
        if (frame <= 5) {
            EXPECT_GT(a->z, lastZ);
        }
        if (frame <= 17) lastZ = a->z;
        if (frame == 17) {
            EXPECT_EQ(a->drawMode, 256);
        }
    }
    EXPECT_EQ(lastZ, 32 + 42);
}

// A marker with a sound keeps its slot until the sound has ended, after its
// sprite has gone.
TEST_F(PopupTest, ASoundingMarkerKeepsItsSlotUntilTheSoundEnds) {
    const PlatWaveFormat f = WavePcmFormat(1, 11025, 8);
    // 1000 ms of sound: longer than the glyph's 17 frames of 34 ms.
    std::filesystem::create_directories("WAV");
    ASSERT_TRUE(WaveWriteFile("WAV/111.wav", WaveBuild(f, std::vector<uint8_t>(11025, 128))));
    BtlMarker(kX, kY, 7);
    uint32_t now = 5000;
    int frame = 0;
    for (; frame < 100 && !Free(BtlEffectObject(0)); ++frame) {
        PlatHeadless::SetTime(now);
        BtlRunScripts();
        now += 34;
        if (frame == 17) {
            EXPECT_EQ(AnimeGetInstance(kBtlEffectInstanceBase)->used, 0);
            EXPECT_FALSE(Free(BtlEffectObject(0)));
        }
    }
    // 1000 ms is 30 frames of 34 ms.
    EXPECT_GE(frame, 29);
    EXPECT_LE(frame, 31);
    EXPECT_EQ(Rec(BtlEffectObject(0)).SoundCh, -1);
}

// Every glyph takes a free slot; without one it is dropped.
TEST_F(PopupTest, GlyphsWithoutAFreeObjectAreDropped) {
    for (int32_t s = 0; s < kBtlOneShotEffects - 2; ++s) Write(BtlEffectObject(s), {{2}});
    BtlDamageNumber4(kX, kY, 1234, 0);
    EXPECT_EQ(UsedSlots(), kBtlOneShotEffects);
    EXPECT_EQ(At(kBtlOneShotEffects - 1).sprite[5], 2);
    EXPECT_EQ(BtlLastFault(), BtlFault::NoFreeObject);
}

}  // namespace
