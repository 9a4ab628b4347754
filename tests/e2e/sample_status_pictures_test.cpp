// The sample data set's pictures of the status screen and the spell and
// technique rows in their documented layouts: every label cell of
// "status.bmp", the icons, track and cycling colour rows of "element.bmp",
// the nine icons, the 200-pixel progress bar and the ten level tracks of
// "magparts.bmp", the points separator of "system.bmp", the captions 5-7 of
// "camp.msa", a face and the weapon icons the screen draws, the element
// screen's "element2.bmp" with its buttons and the camp's field effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bitmap.h"
#include "engine/msa.h"
#include "support/reset.h"
#include "tools/mksample/sample.h"

namespace {

class SampleStatusPicturesTest : public GameTest {
protected:
    // Only the sample's pictures of the menus, the camp and the UI.
    void SetUp() override {
        GameTest::SetUp();
        std::vector<PacWriterEntry> entries = SampleMenuEntries();
        for (auto* part : {SampleCampEntries, SampleUiEntries})
            for (PacWriterEntry& e : part()) entries.push_back(std::move(e));
        ASSERT_TRUE(PacWriteFile("grpdata.pac", entries));
    }
    void TearDown() override {
        FreeImage(&picture_);
        GameTest::TearDown();
    }
    void Load(const char* name) {
        ASSERT_EQ(PacLoadBmp("grpdata.pac", name, &picture_), 1) << name;
    }
    uint8_t At(int x, int y) const { return picture_.pixels[static_cast<size_t>(y) * picture_.width + x]; }
    // Pixels of the rectangle that are not index 0.
    int Drawn(int x, int y, int w, int h) const {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) n += At(i, j) != 0;
        return n;
    }
    // The colour row of element e's bar, 16 high from row `top` + 16e: only
    // the 16 entries cycled for e, from x 8 across the `width` pixels of
    // twenty levels, its middle line whole.
    void ExpectBar(int e, int top, int width) const {
        for (int y = top + 16 * e; y < top + 16 + 16 * e; ++y)
            for (int x = 0; x < picture_.width; ++x) {
                const int i = At(x, y);
                if (i == 0) continue;
                EXPECT_TRUE(x >= 8 && x < 8 + width) << x;
                EXPECT_TRUE(i >= 128 + 16 * e && i < 144 + 16 * e) << i;
            }
        EXPECT_EQ(Drawn(8, top + 8 + 16 * e, width, 1), width);
    }
    ImageRecord picture_{};
};

TEST_F(SampleStatusPicturesTest, StatusLabelsFillEveryDocumentedCell) {
    Load("status.bmp");
    struct Cell {
        int x, y, w, h;
    };
    const Cell cells[] = {{104, 0, 64, 16}, {104, 16, 32, 16}, {32, 32, 32, 16}, {32, 80, 32, 16},
                          {32, 56, 32, 16}, {0, 80, 32, 16},   {0, 24, 32, 24},  {0, 48, 32, 24},
                          {104, 48, 24, 16}, {104, 80, 32, 16}, {104, 32, 96, 16}};
    ASSERT_GE(picture_.width, 200);
    ASSERT_GE(picture_.height, 96);
    for (const Cell& c : cells) EXPECT_GT(Drawn(c.x, c.y, c.w, c.h), 20) << c.x << "," << c.y;
}

// The bars of element e use only the 16 entries that the status screen
// cycles for e, across the 160 pixels of twenty levels.
TEST_F(SampleStatusPicturesTest, ElementBarsUseTheirCyclingEntriesAcrossTwentyLevels) {
    Load("element.bmp");
    ASSERT_GE(picture_.width, 176);
    ASSERT_GE(picture_.height, 152);
    for (int e = 0; e < 6; ++e) {
        SCOPED_TRACE(e);
        EXPECT_GT(Drawn(16 * e, 0, 16, 16), 60);
        ExpectBar(e, 56, 160);
    }
    EXPECT_GT(Drawn(0, 40, 176, 16), 176 * 8);
}

// The element screen's parts: icons, large pictures and the track in their
// cells; bar e in its cycling entries across the 320 pixels of twenty
// levels; the four 31x15 buttons of "element2.msa" in the same picture; and
// the camp's two field effects, each a sequence that ends.
TEST_F(SampleStatusPicturesTest, ElementScreenPartsButtonsAndTheCampEffects) {
    Load("element2.bmp");
    ASSERT_GE(picture_.width, 336);
    ASSERT_GE(picture_.height, 199);
    for (int e = 0; e < 6; ++e) {
        SCOPED_TRACE(e);
        EXPECT_GT(Drawn(16 * e, 0, 16, 16), 60);
        EXPECT_GT(Drawn(24 * e, 16, 24, 24), 200);
        ExpectBar(e, 88, 320);
    }
    EXPECT_GT(Drawn(0, 40, 336, 48), 336 * 20);
    ASSERT_GT(MsaLoad("grpdata.pac", "element2.msa", 999, 12000), 0);
    EXPECT_EQ(MsaGetSeqCount(999), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_GT(Drawn(32 * k, 184, 31, 15), 31 * 15 / 2) << k;
        GraphicEntry cell{};
        MsaGetCmdGraphic(&cell, 999, k, 0);
        EXPECT_EQ(cell.width, 31);
        EXPECT_EQ(cell.height, 15);
    }
    MsaFree(999, 1);
    std::vector<PacWriterEntry> effects = SampleCampEffectEntries();
    ASSERT_TRUE(PacWriteFile("effects.pac", effects));
    const struct {
        const char* file;
        int sequence;
    } kEffects[] = {{"mag0190.msa", 1}, {"itm000.msa", 0}};
    for (const auto& e : kEffects) {
        SCOPED_TRACE(e.file);
        ASSERT_GT(MsaLoad("effects.pac", e.file, 999, 12000), 0);
        const int n = MsaGetSeqLength(999, e.sequence);
        ASSERT_GT(n, 2);
        EXPECT_EQ(MsaGetCommand(999, e.sequence, n - 1)->opcode, 0);  // it stops: the effect ends
        MsaFree(999, 1);
    }
}

TEST_F(SampleStatusPicturesTest, RowPartsHoldNineIconsTheBarAndTenTracks) {
    Load("magparts.bmp");
    ASSERT_GE(picture_.width, 240);
    ASSERT_GE(picture_.height, 32 + 240);
    for (int e = 0; e < 9; ++e) EXPECT_GT(Drawn(16 * e, 0, 16, 16), 60) << e;
    EXPECT_EQ(Drawn(8, 21, 200, 3), 600);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Drawn(8, 24 + r, 200, 1), 200) << r;
    EXPECT_EQ(Drawn(0, 21, 8, 7) + Drawn(208, 21, picture_.width - 208, 7), 0);
    // Track j of highest level m shows m - 1 steps: more lines the more
    // levels, the step of its bar lit (a colour of its own).
    for (int j = 0; j < 10; ++j) EXPECT_GT(Drawn(0, 32 + 24 * j, 240, 24), 400) << j;
}

TEST_F(SampleStatusPicturesTest, TheSystemPictureHasThePointsSeparatorAndCampHasTheStatusCaptions) {
    Load("system.bmp");
    EXPECT_GT(Drawn(112, 72, 8, 16), 10);
    ASSERT_GT(MsaLoad("grpdata.pac", "camp.msa", 999, 12000), 0);
    EXPECT_GE(MsaGetSeqCount(999), 8);
    MsaFree(999, 1);
    FreeImage(&picture_);
    Load("fa_c000.bmp");
    EXPECT_LE(picture_.height, 187);  // the face fits above the main window's bottom line
    FreeImage(&picture_);
    Load("buki00.bmp");
    EXPECT_GE(picture_.width, 440);
    EXPECT_GE(picture_.height, 80);
}

}  // namespace
