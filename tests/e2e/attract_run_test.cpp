// The attract run with the game binary on the sample data set: the title is
// left alone, 49 seconds later it plays the opening (the maker logo, the
// cuts, back to the title screen, whose title fades in again); left alone
// once more it plays the run again, and an Escape during cut 5 returns to
// the title at the end of that frame; the press screen then still opens the
// menu. The state dumps' title line shows the title's state.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "e2e/game_binary.h"
#include "tools/mksample/sample_road.h"
#include "tools/png_writer.h"
#include "tools/timeline_writer.h"

namespace {

// Presents of the run ("frame N": right after the Nth). The title's press
// screen shows from frame 18 and starts the attract run at 1490; the logo
// holds until frame 1579, cut 4 holds 2690-2849, cut 11's third character
// rises 4140-4179, and the run is back on the title at 5320. The second run
// holds cut 5 over 8200-8369.
constexpr int kLogo = 1545, kCut4 = 2750, kCut11 = 4160;
constexpr int kTitleAgain = 5330, kPressAgain = 5345;
constexpr int kCut5 = 8280;       // Escape is pressed after this frame
constexpr int kSkipped = kCut5 + 2;  // the first frame after the skip: the title's fade-in
constexpr int kPress = 8330, kMenu = 8370;

class AttractRun : public GameBinaryTest {
protected:
    void SetUp() override {
        GameBinaryTest::SetUp();
        if (!Ready()) return;
        ASSERT_NO_FATAL_FAILURE(WriteSample());
    }
    PngImage Shot(int frame) const {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frame);
        PngImage image;
        EXPECT_EQ(PngReadFile((root_ / "attract" / name).string(), &image), PngReadError::None) << name;
        return image;
    }
};

// Pixels of a rectangle of a shot whose three channels sum above a level.
int Lit(const PngImage& image, int x0, int y0, int w, int h, int level) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t c = PngPixel(image, x, y);
            n += static_cast<int>(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) > level;
        }
    return n;
}

TEST_F(AttractRun, LeftAloneTheTitlePlaysTheOpeningAndAnEscapeEndsIt) {
    TimelineWriter t;
    t.Seed(5);
    t.Press(kCut5, SampleRoad::kEsc);
    t.Press(kPress, SampleRoad::kEnter);
    for (int f : {kLogo, kCut4, kCut11, kTitleAgain, kPressAgain, kCut5, kSkipped, kMenu}) t.Shot(f);
    t.End(kMenu + 5);
    ASSERT_TRUE(t.WriteFile((root_ / "attract.txt").string()));
    ASSERT_EQ(PlayTimeline(root_ / "attract.txt", "attract"), 0) << ReadText(root_ / "attract.log");

    const struct {
        int frame;
        const char* title;
        const char* bgm;  // "" when not checked
    } steps[] = {
        {kLogo, "82 0", "1"},         // the logo held, the opening's music playing
        {kCut4, "96 0", "1"},         {kCut11, "118 0", "1"},
        {kTitleAgain, "63 0", "2"},   // the title fades in again with its music
        {kPressAgain, "64 0", "2"},   {kCut5, "99 0", "1"},
        {kSkipped, "63 0", "2"},      // the skip stopped the opening's music; the title's plays
        {kMenu, "68 0", "3"},         // the press screen still works: the menu
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.frame);
        const std::string dump = Dump("attract", s.frame);
        EXPECT_EQ(DumpValue(dump, "mode"), "1");
        EXPECT_EQ(DumpValue(dump, "title"), s.title);
        EXPECT_EQ(DumpValue(dump, "bgm"), s.bgm);
    }

    // The logo's gold on black; cut 4's night sky full of colours; cut 11's
    // characters on black, whose top rows stay black.
    const PngImage logo = Shot(kLogo), cut4 = Shot(kCut4), cut11 = Shot(kCut11);
    EXPECT_GT(Lit(logo, 232, 344, 176, 56, 300), 1500);
    EXPECT_EQ(Lit(logo, 0, 0, 640, 60, 0), 0);
    EXPECT_GT(Lit(cut4, 0, 0, 640, 480, 150), 640 * 480 / 10);
    EXPECT_EQ(Lit(cut11, 0, 0, 640, 40, 0), 0);
    EXPECT_GT(Lit(cut11, 0, 200, 640, 280, 150), 640 * 280 / 5);
}

}  // namespace
