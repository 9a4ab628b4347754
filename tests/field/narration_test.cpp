// The narration crawl on the virtual clock: the timing of the wipes and
// waits, the band's pixels through the fade palettes in both pixel layouts,
// page rendering with font slot 2, the closing program, hostile programs, and
// every built-in program running to its end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/narration_pages.h"
#include "engine/big5.h"
#include "engine/font.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "field/narration.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/font_writer.h"
#include "tools/pac_writer.h"
#include "tools/wave_writer.h"

namespace {

// A colour of the layout faded by i/32, channel by channel, worked out from
// the layout's field widths rather than from the module's masks.
uint16_t Fade(int layout, uint16_t c, int i) {
    const int gBits = layout == 565 ? 6 : 5;
    const int rShift = 5 + gBits;
    const int r = (c >> rShift) & 31, g = (c >> 5) & ((1 << gBits) - 1), b = c & 31;
    return static_cast<uint16_t>(((r * i / 32) << rShift) | ((g * i / 32) << 5) | (b * i / 32));
}

// Page picture entry "nare%02d.bmp" with the given pixels.
PacWriterEntry PageEntry(int page, const BmpPicture& pic) {
    char name[16];
    std::snprintf(name, sizeof name, "nare%02d.bmp", page);
    return {name, BmpBuild(pic)};
}

class NarrationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        PlatHeadless::SetTime(50000);
    }
    // Runs frames until the predicate holds; returns the frames run (limit + 1 if never).
    template <class Pred>
    static int RunUntil(Pred done, int limit) {
        for (int f = 1; f <= limit; ++f) {
            NarrationRun();
            if (done()) return f;
        }
        return limit + 1;
    }
    static uint16_t BandAt(int x, int row) { return NarrationBand()[row * kNarrationBandWidth + x]; }
};

class NarrationPixelTest : public NarrationTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        NarrationTest::SetUp();
        SetPixelFormatLayout(GetParam());
    }
};

TEST_F(NarrationTest, PageTextsConvertToBig5) {
    for (int k = 0; k < kNarrationLineCount; ++k) {
        const NarrationLine* line = NarrationLineGet(k);
        ASSERT_NE(line, nullptr);
        if (line->text) {
            EXPECT_TRUE(Big5ConvertsLossless(line->text)) << k;
        }
        EXPECT_EQ(line->text == nullptr, k >= 92) << k;
    }
    EXPECT_EQ(NarrationLineGet(kNarrationLineCount), nullptr);
    EXPECT_EQ(NarrationLineGet(-1), nullptr);
}

// Every program decodes into opcodes 0-13 with their operands, ends with 13,
// names only its own page's lines, and frees the band before it ends.
TEST_F(NarrationTest, ProgramsAreWellFormed) {
    for (int p = 0; p < kNarrationProgramCount; ++p) {
        SCOPED_TRACE(p);
        const NarrationProgram prog = NarrationProgramGet(p);
        ASSERT_NE(prog.words, nullptr);
        const NarrationPageLines lines = NarrationPageLinesGet(p);
        bool band = false;
        int32_t i = 0;
        while (i < prog.count) {
            const int32_t op = prog.words[i];
            ASSERT_TRUE(op >= 0 && op < NARR_OP_COUNT) << "at " << i;
            ASSERT_LE(i + 1 + NarrationOpOperands(op), prog.count);
            const bool namesLines = op == NARR_OP_BAND || op == NARR_OP_WIPE_IN_START || op == NARR_OP_WIPE_OUT_START;
            if (p < kNarrationPageCount && namesLines) {
                for (int k = 1; k <= NarrationOpOperands(op); ++k) {
                    EXPECT_GE(prog.words[i + k], lines.first) << "at " << i;
                    EXPECT_LE(prog.words[i + k], lines.last) << "at " << i;
                }
            }
            if (op == NARR_OP_BAND) band = true;
            if (op == NARR_OP_FREE_BAND) band = false;
            if (op == NARR_OP_END) {
                EXPECT_EQ(i, prog.count - 1);
                EXPECT_FALSE(band);
            }
            i += 1 + NarrationOpOperands(op);
        }
        EXPECT_EQ(prog.words[prog.count - 1], NARR_OP_END);
    }
    EXPECT_EQ(NarrationProgramGet(15).words, nullptr);
    EXPECT_EQ(NarrationProgramGet(13).count, 739);
}

// With no pictures and no voices every program still runs to its end.
TEST_F(NarrationTest, EveryProgramRunsToItsEnd) {
    SEVol = 7;
    ASSERT_EQ(SndInit(0), 1);
    for (int p = 0; p < kNarrationProgramCount; ++p) {
        SCOPED_TRACE(p);
        if (p == kNarrationFinaleProgram) {
            NarrationStartFinale();
        } else {
            NarrationStart(p);
        }
        ASSERT_EQ(NarrationActive(), 1);
        const int frames = RunUntil(
            [] {
                PlatHeadless::AdvanceTime(100);
                return NarrationFinished();
            },
            20000);
        EXPECT_LE(frames, 20000);
        EXPECT_EQ(NarrationBand(), nullptr);
        EXPECT_EQ(NarrationGetState()->page.pixels, nullptr);
    }
}

TEST_F(NarrationTest, StartAcceptsPagesZeroToThirteen) {
    for (int page : {-1, 14, 255}) {
        NarrationStart(page);
        EXPECT_EQ(NarrationActive(), 0) << page;
    }
    NarrationStart(13);
    EXPECT_EQ(NarrationActive(), 1);
    EXPECT_EQ(NarrationGetState()->program, 13);
    EXPECT_EQ(NarrationGetState()->counter, 0);
}

// Page 12 has no voice: 0 85 87, 8 85, 9, 7, 10 3000, 8 86, 9, ...
TEST_F(NarrationTest, WipeInOfA224WideLineTakes23Frames) {
    NarrationStart(12);
    ASSERT_EQ(NarrationLineGet(85)->width, 224);
    const int frames = RunUntil([] { return NarrationGetState()->revealRunning == 0; }, 100);
    EXPECT_EQ(frames, 23);
    EXPECT_EQ(NarrationGetState()->revealProgress, 276);
    EXPECT_EQ(NarrationGetState()->counter, 6);  // past the 9, at the 7
}

TEST_F(NarrationTest, TimeWaitAdvancesAndYields) {
    NarrationStart(12);
    RunUntil([] { return NarrationGetState()->revealRunning == 0; }, 100);
    // The mark just before the clock wraps: the difference is unsigned.
    PlatHeadless::SetTime(0xFFFFF000u);
    NarrationRun();  // 7, then 10 3000 not yet passed
    EXPECT_EQ(NarrationGetState()->timeMark, 0xFFFFF000u);
    EXPECT_EQ(NarrationGetState()->counter, 7);
    PlatHeadless::AdvanceTime(2999);
    NarrationRun();
    EXPECT_EQ(NarrationGetState()->counter, 7);
    PlatHeadless::AdvanceTime(1);
    NarrationRun();  // passed: past the operand, and the frame's run ends there
    EXPECT_EQ(NarrationGetState()->counter, 9);
    EXPECT_EQ(NarrationGetState()->revealLine, 85);
    NarrationRun();  // 8 86, then one frame of its wipe-in
    EXPECT_EQ(NarrationGetState()->revealLine, 86);
    EXPECT_EQ(NarrationGetState()->revealProgress, 12);
    EXPECT_EQ(NarrationGetState()->revealRunning, 1);
}

TEST_F(NarrationTest, FinaleStopsVoiceFreesBandAndEndsAtOnce) {
    SEVol = 7;
    ASSERT_EQ(SndInit(0), 1);
    std::vector<uint8_t> samples(22050, 0x80);  // one second
    ASSERT_TRUE(PacWriteFile("voice0.pac", {{"0110.wav", VoiceClipBuild(samples)}}));
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {PageEntry(1, BmpMakePicture(384, 32, {{0, 0, 0}}))}));
    NarrationStart(1);
    NarrationRun();
    ASSERT_NE(NarrationBand(), nullptr);
    ASSERT_EQ(SndIsVoicePlaying(), 1);
    ASSERT_NE(NarrationGetState()->page.pixels, nullptr);

    NarrationStartFinale();
    EXPECT_EQ(NarrationGetState()->program, kNarrationFinaleProgram);
    NarrationRun();
    EXPECT_EQ(NarrationActive(), 0);
    EXPECT_TRUE(NarrationFinished());
    EXPECT_EQ(SndIsVoicePlaying(), 0);
    EXPECT_EQ(SndChannelBuffer(15), 0u);
    EXPECT_EQ(NarrationBand(), nullptr);
    EXPECT_EQ(NarrationGetState()->page.pixels, nullptr);
}

TEST_F(NarrationTest, ResetStopsWithoutFreeing) {
    NarrationStart(12);
    NarrationRun();
    ASSERT_NE(NarrationBand(), nullptr);
    NarrationReset();
    EXPECT_EQ(NarrationActive(), 0);
    EXPECT_EQ(NarrationGetState()->revealRunning, 0);
    EXPECT_NE(NarrationBand(), nullptr);
    const int32_t counter = NarrationGetState()->counter;
    NarrationRun();  // inactive: nothing
    EXPECT_EQ(NarrationGetState()->counter, counter);
}

// Hostile programs end without looping or reading past their words.
TEST_F(NarrationTest, BadProgramsEndCleanly) {
    struct Case {
        const char* name;
        std::vector<int32_t> words;
        int frames;  // runs until inactive
    };
    const std::vector<Case> cases = {
        {"unknown opcode", {0, 85, 87, 99, 13}, 1},
        {"negative opcode", {7, -5}, 1},
        {"runs off its end", {0, 85, 87, 7}, 1},
        {"operand cut off", {7, 10}, 1},
        {"operands cut off", {0, 85}, 1},
        {"line out of range", {0, 300, 85, 8, 219, 11, -1, 5, 1, 13}, 1},
        {"empty", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NarrationStateReset();
        NarrationStartWords(c.words.data(), static_cast<int32_t>(c.words.size()));
        EXPECT_EQ(RunUntil([] { return NarrationFinished(); }, 10), c.frames);
        EXPECT_EQ(NarrationBand(), nullptr);
    }
}

// The band over the first group of page 13 (line 93: picture (0, 0), 320
// wide, shown at (160, 224)). Picture column p holds colour 1 + p % 3.
TEST_P(NarrationPixelTest, WipeInGradientFollowsTheEdge) {
    const int layout = GetParam();
    BmpPicture pic = BmpMakePicture(320, 32, {{0, 0, 0}, {248, 0, 0}, {0, 252, 0}, {200, 100, 48}});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 320; ++x) pic.pixels[y * 320 + x] = static_cast<uint8_t>(1 + x % 3);
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {PageEntry(13, pic)}));
    const uint16_t full[4] = {0, MakeColor16(248, 0, 0), MakeColor16(0, 252, 0), MakeColor16(200, 100, 48)};

    NarrationStart(13);
    // Page 13 is not rendered: the picture stays as loaded.
    EXPECT_EQ(NarrationGetState()->page.pixels[4], 2);
    for (int f = 0; f < 3; ++f) NarrationRun();
    const NarrationState* s = NarrationGetState();
    ASSERT_EQ(s->bandTop, 224);
    ASSERT_EQ(s->bandHeight, 32);
    ASSERT_EQ(s->revealProgress, 36);
    for (int row : {0, 31}) {
        for (int x = 0; x < kNarrationBandWidth; ++x) {
            const int p = x - 160;
            uint16_t want = 0;
            if (p >= 0 && p <= 36) {
                const int i = 36 - p;
                const uint16_t c = full[1 + p % 3];
                want = i >= 32 ? c : Fade(layout, c, i);
            }
            ASSERT_EQ(BandAt(x, row), want) << "x " << x << " row " << row;
        }
    }
    // Palette 31 of a full channel keeps 31/32 of it.
    EXPECT_EQ(NarrationFadePalette(31)[1], layout == 565 ? 30 << 11 : 30 << 10);
    EXPECT_EQ(NarrationFadePalette(32), nullptr);

    // Finish the wipe-in (320 + 44 pixels: 31 frames), pass the 3 s rest:
    // the wipe-out runs down the band 16 rows a frame through palettes 31-i.
    EXPECT_EQ(RunUntil([] { return NarrationGetState()->revealRunning == 0; }, 100), 31 - 3);
    NarrationRun();  // 7, 10 3000
    PlatHeadless::AdvanceTime(3000);
    NarrationRun();  // 10 passed
    NarrationRun();  // 11 93 93, first frame of 12
    ASSERT_EQ(s->revealProgress, 16);
    for (int row = 0; row < 32; ++row) {
        const uint16_t c = full[1 + 5 % 3];  // picture column 5
        const uint16_t want = row <= 16 ? Fade(layout, c, 31 - (16 - row)) : c;
        EXPECT_EQ(BandAt(160 + 5, row), want) << row;
    }
    EXPECT_EQ(RunUntil([] { return NarrationGetState()->revealRunning == 0; }, 100), 4);  // 80 >= 32 + 48
    for (int row = 0; row < 32; ++row)
        for (int x = 0; x < kNarrationBandWidth; ++x) ASSERT_EQ(BandAt(x, row), 0) << x << "," << row;
    NarrationRun();  // 1 frees the band
    EXPECT_EQ(NarrationBand(), nullptr);
}

// Page 1 rendered with a synthetic font: only the first character of line 23
// has ink. The page is filled with index 250 and the glyph drawn in index 0,
// centred in the field; the finished wipe-in shows both at full brightness.
TEST_P(NarrationPixelTest, RenderedPageWipesInAtFullBrightness) {
    std::vector<uint8_t> bits = FontWriterBlankGlyphs(16, kFontGlyphCount);
    const char* de = Big5("德");
    const int glyph = FontCodeToGlyph(static_cast<uint8_t>(de[0]) * 256 + static_cast<uint8_t>(de[1]));
    ASSERT_GT(glyph, 0);
    FontWriterSetGlyph(bits, 16, glyph, {"#..............#", ".##", "", "", "...#"});
    uint8_t* owned = new uint8_t[bits.size()];
    std::memcpy(owned, bits.data(), bits.size());
    FontSlotAdopt(2, 16, kFontGlyphCount, owned, static_cast<uint32_t>(bits.size()), true);
    auto ink = [](int gx, int gy) {
        return (gy == 0 && (gx == 0 || gx == 15)) || (gy == 1 && (gx == 1 || gx == 2)) || (gy == 4 && gx == 3);
    };

    std::vector<BmpRgb> palette(256, BmpRgb{9, 9, 9});
    palette[0] = {248, 252, 248};
    palette[250] = {40, 80, 120};
    BmpPicture pic = BmpMakePicture(384, 32, palette);
    for (uint8_t& p : pic.pixels) p = 7;
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {PageEntry(1, pic)}));

    NarrationStart(1);
    const ImageRecord& page = NarrationGetState()->page;
    ASSERT_NE(page.pixels, nullptr);
    // "德爾特利亞曆１１年" is 9 x 16 = 144 pixels: x 24 in its 192-wide field.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 384; ++x) {
            const bool on = x >= 24 && x < 40 && y < 16 && ink(x - 24, y);
            ASSERT_EQ(page.pixels[y * 384 + x], on ? 0 : 250) << x << "," << y;
        }

    // Line 23: field (0, 0) 192 wide shown at (224, 208); the band covers
    // lines 23-24 (rows 208-271). 192 + 44 pixels take 20 frames.
    EXPECT_EQ(RunUntil([] { return NarrationGetState()->revealRunning == 0; }, 100), 20);
    const uint16_t text = MakeColor16(248, 252, 248), back = MakeColor16(40, 80, 120);
    ASSERT_EQ(NarrationGetState()->bandHeight, 64);
    for (int row = 0; row < 64; ++row)
        for (int x = 0; x < kNarrationBandWidth; ++x) {
            uint16_t want = 0;
            if (row < 32 && x >= 224 && x < 224 + 192)
                want = (x >= 248 && x < 264 && row < 16 && ink(x - 248, row)) ? text : back;
            ASSERT_EQ(BandAt(x, row), want) << x << "," << row;
        }

    // The band adds onto the frame at its top; rows outside it are untouched.
    const uint16_t grey = MakeColor16(64, 64, 64);
    std::vector<uint16_t> frame(640 * 480, grey);
    NarrationDraw(frame.data(), 640, 480);
    EXPECT_EQ(frame[207 * 640 + 300], grey);
    EXPECT_EQ(frame[272 * 640 + 300], grey);
    EXPECT_EQ(frame[208 * 640 + 100], grey);  // black band pixel
    EXPECT_NE(frame[208 * 640 + 300], grey);
    const PixelFormat16& f = GetPixelFormat();
    const uint16_t inked = frame[208 * 640 + 248];  // grey + near-white saturates every channel
    EXPECT_EQ(inked & f.redMask, f.redMask);
    EXPECT_EQ(inked & f.greenMask, f.greenMask);
    EXPECT_EQ(inked & f.blueMask, f.blueMask);
    // A short frame clips the band.
    std::vector<uint16_t> small(640 * 220, grey);
    NarrationDraw(small.data(), 640, 220);
    EXPECT_NE(small[219 * 640 + 300], grey);
}

INSTANTIATE_TEST_SUITE_P(Layouts, NarrationPixelTest, testing::Values(565, 555));

}  // namespace
