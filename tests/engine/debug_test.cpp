// The debug trace and the refusal reports: Big5 texts reach the terminal as
// UTF-8, and a refused file or archive entry is said once on standard error
// with the file, the entry and the reason, however often it is asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "engine/debug.h"
#include "engine/sound.h"
#include "field/script.h"
#include "support/reset.h"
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
    testing::internal::CaptureStderr();
    DebugPrint("Loading Font Name : %s\n", "\xB2\xD3\xA9\xFA\xC5\xE9");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Loading Font Name : 細明體\n");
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
