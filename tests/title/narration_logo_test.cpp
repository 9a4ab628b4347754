// The field's narration over the opening's pictures: an event scene runs
// script command 162 (the preload), asks for the narration, and darkens the
// field step by step; the maker logo rises over the map as it darkens, and
// when the script ends the in-game opening takes over.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anime.h"
#include "field/field_fixture.h"
#include "field/field_record.h"
#include "game/scenario.h"
#include "support/script_run.h"
#include "title/title.h"
#include "title/title_internal.h"
#include "title_fixture.h"

namespace {

using A = ScriptAsm;

class NarrationLogoTest : public fieldfix::FieldTest {};

// Brightness of a pixel: the sum of its three channels' values.
int Level(uint16_t p) { return (p >> 11) + ((p >> 5) & 0x3F) / 2 + (p & 0x1F); }

TEST_F(NarrationLogoTest, LogoRisesOverTheDarkeningFieldThenTheOpeningTakesOver) {
    titlefix::WriteArchives();  // the opening's pictures and the logo
    fieldfix::WriteScript("SCR/m0.scr", [](A& a) { fieldfix::MarkBlock(a, 0, 0, 7); });
    WriteTable(fieldfix::FixtureRecord("SCR\\m0.scr", 0), fieldfix::FixtureRecord(nullptr, 0));
    // The event: preload, the narration's request, then the tint falls by 16 every
    // two frames from 128 to 0.
    constexpr int kSteps = 8;
    fieldfix::WriteScript("SCR/evt042.scr", [](A& a) {
        a.Block(0);
        a.Cmd(162, {});
        a.WaitFrames(1);  // a request of the scene's first slice is not acted on
        a.Cmd(163, {});
        a.WaitFrames(1);
        for (int i = 1; i <= kSteps; ++i) {
            a.Cmd(122, {A::Lit(128 - 16 * i)});
            a.WaitFrames(2);
        }
        a.End();
    });
    FieldStartEvent(42);
    ASSERT_EQ(RunUntilStep(FIELD_NARRATION, 10), 4);
    EXPECT_EQ(TitleWorkGet().Brightness, 128);  // the preload ran
    EXPECT_NE(TitleWorkGet().Images[kLogoSlot].pixels, nullptr);
    EXPECT_EQ(TitleWorkGet().StartTime, static_cast<int32_t>(PlatGetTicks() - kFieldFrameMs));

    std::vector<int> logo, field;
    std::vector<int> red;
    int32_t result = -1;
    for (int i = 0; i < 40 && result == -1; ++i) {
        result = Frame();
        if (result != -1) break;
        red.push_back(FieldRecordGet()->red);
        const uint16_t* f = PlatHeadless::LastFrame();
        logo.push_back(Level(f[10 * 640 + 10]));    // under the logo's white half
        int row = 0;  // a row of the map away from the logo
        for (int x = 0; x < 640; ++x) row += Level(f[240 * 640 + x]);
        field.push_back(row);
    }
    EXPECT_EQ(result, 1);
    ASSERT_GE(red.size(), 2u * kSteps);
    EXPECT_EQ(red.back(), 0);
    for (size_t i = 1; i < red.size(); ++i) {
        if (red[i] >= red[i - 1]) continue;  // the tint changed in this frame
        EXPECT_GT(logo[i], logo[i - 1]) << i;
        EXPECT_LE(field[i], field[i - 1]) << i;
    }
    EXPECT_EQ(logo.back(), Level(0xFFFF));  // the logo at full strength
    EXPECT_GT(field[1], 0);
    EXPECT_EQ(field.back(), 0);  // the map has gone dark

    // The narration's end started the in-game opening: its first frame ends
    // the logo hold (HoldMs is 0 after start-up) and goes on to cut 1, whose
    // water plays from the animation file the preload loaded.
    EXPECT_EQ(TitleState(), VISUAL_INGAME_LOGO_HOLD);
    EXPECT_NE(TitleWindowHandle(), 0u);
    EXPECT_EQ(TitleModeFrame(), -1);
    EXPECT_EQ(TitleState(), VISUAL_INGAME_LOGO_HOLD + 2);
    EXPECT_EQ(AnimeGetInstance(2)->used, 1);
    EXPECT_EQ(AnimeGetInstance(2)->msa, 292);
}

// Script commands 162 and 187 load and free the opening's pictures.
TEST_F(NarrationLogoTest, ScriptCommandsLoadAndFreeTheOpeningsPictures) {
    titlefix::WriteArchives();
    ScriptContext* ctx = &FieldRecordMutable()->context;
    RunCommandSlice(ctx, 162, {}, 5);
    EXPECT_EQ(TitleWorkGet().ImageLoaded[0], 1);
    EXPECT_NE(TitleWorkBuffer(), nullptr);
    RunCommandSlice(ctx, 187, {}, 5);
    EXPECT_EQ(TitleWorkGet().ImageLoaded[0], 0);
    EXPECT_EQ(TitleWorkGet().Images[0].pixels, nullptr);
    EXPECT_EQ(TitleWorkBuffer(), nullptr);
    EXPECT_NE(TitleWorkGet().Images[kLogoSlot].pixels, nullptr);
}

}  // namespace
