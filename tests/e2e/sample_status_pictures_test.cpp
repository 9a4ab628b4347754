// The sample data set's pictures of the status screen and the spell and
// technique rows in their documented layouts: every label cell of
// "status.bmp", the icons, track and cycling colour rows of "element.bmp",
// the nine icons, the 200-pixel progress bar and the ten level tracks of
// "magparts.bmp", the points separator of "system.bmp", the captions 5-7 of
// "camp.msa", and a face and the weapon icons the screen draws.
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
        for (int y = 56 + 16 * e; y < 72 + 16 * e; ++y)
            for (int x = 0; x < picture_.width; ++x) {
                const int i = At(x, y);
                if (i == 0) continue;
                EXPECT_TRUE(x >= 8 && x < 168) << x;
                EXPECT_TRUE(i >= 128 + 16 * e && i < 144 + 16 * e) << i;
            }
        EXPECT_EQ(Drawn(8, 64 + 16 * e, 160, 1), 160);
    }
    EXPECT_GT(Drawn(0, 40, 176, 16), 176 * 8);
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
