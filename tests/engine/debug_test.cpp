// The debug trace and the refusal reports: Big5 texts reach the terminal as
// UTF-8, and a refused file or archive entry is said once on standard error
// with the file, the entry and the reason, however often it is asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "engine/anime.h"
#include "engine/debug.h"
#include "engine/sound.h"
#include "field/script.h"
#include "support/reset.h"
#include "support/trace.h"
#include "support/text_files.h"
#include "tools/pac_writer.h"
#include "tools/script_asm.h"

namespace {

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(DebugText, Big5BecomesUtf8AndUtf8StaysAsItIs) {
    struct Case {
        const char* what;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"ASCII", "Font Size : 12dot\n", "Font Size : 12dot\n"},
        {"UTF-8 of the source", "フォントファイルエラー\n", "フォントファイルエラー\n"},
        {"a Big5 face name", "Loading Font Name : \xB2\xD3\xA9\xFA\xC5\xE9\n", "Loading Font Name : 細明體\n"},
        {"a Big5 place name", "\xAB\xC2\xB4\xB5\xB5\x6E", "威斯登"},
        {"UTF-8 text around a Big5 name", "スプライト(\xA7\xF8\xAA\xF8:3)", "スプライト(村長:3)"},
        {"a byte that is neither", "a\xFF" "b", "a\\xFFb"},
        {"a Big5 lead at the end", "x\xA4", "x\\xA4"},
    };
    for (const Case& c : cases) EXPECT_EQ(DebugTextToUtf8(c.text), c.shown) << c.what;
    EXPECT_EQ(DebugTextToUtf8(nullptr), "");
}

TEST(DebugText, TheTracePrintsBig5AsUtf8) {
    EXPECT_EQ(CaptureTrace([] { DebugPrint("Loading Font Name : %s\n", "\xB2\xD3\xA9\xFA\xC5\xE9"); }),
              "Loading Font Name : 細明體\n");
}

class TraceTest : public GameTest {
protected:
    void TearDown() override {
        unsetenv("SQ2_TRACE");
        GameTest::TearDown();
    }
};

// The trace is written only when SQ2_TRACE asks for it; the diagnostics of
// refused files are written whatever it says.
TEST_F(TraceTest, TheVariableTurnsTheTraceOnAndDiagnosticsAlwaysShow) {
    const struct {
        const char* value;  // null: not set
        bool on;
    } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            setenv("SQ2_TRACE", c.value, 1);
        else
            unsetenv("SQ2_TRACE");
        ResetAllModules();
        testing::internal::CaptureStderr();
        DebugPrint("CPU Type: %s\n", "Unknown");
        DebugRefused("grpdata.pac", "a.msa", "cut short");
        DebugDiagnose("MapEnter: map id %d is not in the table\n", 9);
        PlatTraceFlush();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, std::string(c.on ? "CPU Type: Unknown\n" : "") +
                            "refused file grpdata.pac, entry a.msa: cut short\n"
                            "MapEnter: map id 9 is not in the table\n");
    }
}

// A run of identical lines, or of lines whose numbers count up by one, is one
// line with its count, the numbers that change shown as first..last; numbers
// that jump start a new line. A line is written before a later
// diagnostic, and text without a line end waits for the rest of its line.
TEST_F(TraceTest, RunsOfOneFormCollapseIntoOneLineWithACount) {
    const std::string said = CaptureTrace([] {
        for (int i = 0; i < 3; ++i) DebugPrint("PacLoad.... %s\n", "rain.msa");
        for (int i = 9; i < 11; ++i) DebugPrint("PacLoad.... mag%04d.msa\n", i);
        for (int percent : {25, 50}) DebugPrint("Font %02d: %d%%\n", 16, percent);
        for (int i = 3; i < 5; ++i) DebugPrint("control \x01 byte %d\n", i);
        DebugPrint("Font File Loading....");
        DebugPrint("Compleate.(%d)\n", 2);
        DebugPrint("除到０\n");
        DebugRefused("mapdata.pac", nullptr, "not a PAC archive");
        DebugPrint("除到０\n");
        DebugPrint("no line end");
    });
    EXPECT_EQ(said,
              "PacLoad.... rain.msa (x3)\n"
              "PacLoad.... mag0009..0010.msa (x2)\n"
              "Font 16: 25%\n"
              "Font 16: 50%\n"
              "control \x01 byte 3..4 (x2)\n"
              "Font File Loading....Compleate.(2)\n"
              "除到０\n"
              "refused file mapdata.pac: not a PAC archive\n"
              "除到０\n"
              "no line end");
}

// Setting the brightness of every instance writes one line for each free
// one: the free instances between two used ones make one line.
TEST_F(TraceTest, TheBrightnessOfAllInstancesTracesOneLineForEachRunOfFreeOnes) {
    SPR_SetSpriteAnime(5, 0, 0, 0, 0);
    SPR_SetSpriteAnime(100, 0, 0, 0, 0);
    const std::string said = CaptureTrace([] {
        AnimeSetBrightAll(64);
        AnimeSetBrightAll(64);
    });
    const std::string line = "スプライトアニメーションが未定義です。(SPR_SetSpriteAnimeBright:";
    EXPECT_EQ(said, line + "0..4) (x5)\n" + line + "6..99) (x94)\n" + line + "101..2559) (x2459)\n" + line +
                        "0..4) (x5)\n" + line + "6..99) (x94)\n" + line + "101..2559) (x2459)\n");
    EXPECT_EQ(AnimeGetInstance(5)->r, 64);
}

class RefusedTest : public GameTest {};

// Each damaged file, asked for again and again (as a frame would), gives one
// line that names the file, the entry and the reason.
TEST_F(RefusedTest, ARefusedFileOrEntryIsSaidOnceWithFileEntryAndReason) {
    // An archive cut in half: its first entry is whole, the second runs past the end.
    std::vector<PacWriterEntry> entries = {{"C_N000.msa", std::vector<uint8_t>(400, 1)},
                                           {"C_N060.msa", std::vector<uint8_t>(4000, 2)},
                                           {"Z_LAST.msa", std::vector<uint8_t>(400, 3)}};
    std::vector<uint8_t> archive = PacBuild(entries);
    archive.resize(archive.size() / 2);
    WriteBytes("grpdata.pac", archive);
    // A script whose size field lies past the end of the file.
    ScriptAsm script;
    script.Block(0);
    script.End();
    std::vector<uint8_t> scr = script.Build();
    scr.resize(scr.size() - 1);
    ASSERT_TRUE(ScriptAsmWriteFile(DataDir() + "/SCR/evt001.scr", scr));
    // A sound effect that is no wave file.
    ASSERT_TRUE(ScriptAsmWriteFile(DataDir() + "/WAV/090.wav", std::vector<uint8_t>(64, 'x')));
    ASSERT_EQ(SndInit(0), 1);

    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
        uint8_t* block = nullptr;
        EXPECT_EQ(PacLoad("grpdata.pac", "C_N060.msa", &block), 0);
        EXPECT_EQ(PacLoad("grpdata.pac", "C_N000.msa", &block), 1);
        PacFree(block);
        ScriptContext ctx;
        ScriptContextInit(&ctx);
        EXPECT_EQ(ScriptLoad("SCR\\evt001.scr", &ctx), 0);
        EXPECT_EQ(SndLoadWave(7, "WAV\\090.wav"), 0);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountOf(said, "refused file"), 3) << said;
    EXPECT_EQ(CountOf(said, "refused file grpdata.pac, entry C_N060.msa: entry outside the file or empty\n"), 1) << said;
    EXPECT_EQ(CountOf(said, "refused file SCR\\evt001.scr: "), 1) << said;
    EXPECT_EQ(CountOf(said, "refused file WAV\\090.wav: not a RIFF WAVE file\n"), 1) << said;
    EXPECT_EQ(CountOf(said, "C_N000.msa"), 0) << said;
}

TEST_F(RefusedTest, Big5NamesInARefusalAreShownAsUtf8) {
    testing::internal::CaptureStderr();
    DebugRefused("mapdata.pac", "\xA7\xF8\xAA\xF8.map", "not a map file");
    DebugRefused("mapdata.pac", "\xA7\xF8\xAA\xF8.map", "not a map file");
    DebugRefused("mapdata.pac", nullptr, "not a PAC archive");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "refused file mapdata.pac, entry 村長.map: not a map file\n"
              "refused file mapdata.pac: not a PAC archive\n");
}

}  // namespace
