// The sample data set's pictures as the game draws them: the party panels'
// gauges keep their labels and numbers above the bars, the battle command
// menu's captions are rendered where its file shows them, and the world map
// fades in as a whole (the map comes in with its markers, the routes do not
// light up on a black map, the title plate does not turn red).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/command_menu.h"
#include "data/worldmap_tables.h"
#include "engine/big5.h"
#include "engine/font.h"
#include "engine/msa.h"
#include "engine/pixel_format.h"
#include "field/worldmap.h"
#include "game/party.h"
#include "game/scenario.h"
#include "game/ui_parts.h"
#include "menu/menu.h"
#include "support/reset.h"
#include "support/world_map_mode.h"
#include "tools/font_writer.h"
#include "tools/mksample/sample.h"

namespace {

class SamplePicturesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string log;
        ASSERT_EQ(WriteSampleData(".", &log), 0) << log;
    }
};

// Panel rows 9-14, 25-30 and 41-46 hold the HP, MP and SP bars. The glyphs
// of "gage.bmp" (index 1) and their outline (index 4) must stay above them,
// in the rows 0-8 of each gauge.
TEST_F(SamplePicturesTest, GaugeLabelsAndNumbersStayAboveTheBars) {
    constexpr uint8_t kGlyph = 1, kOutline = 4;
    LoadGaugeDigits();
    AllocStatusPanel(0);
    for (int g = 0; g < 3; ++g) {
        // Three-digit values and maxima: the widest numbers, bars full.
        SetCharRecordValue(0, 1 + 3 * g, 888);
        SetCharRecordValue(0, 2 + 3 * g, 888);
        SetCharRecordValue(0, 3 + 3 * g, 888);
    }
    BuildGaugePanel(0, 0);
    const uint8_t* panel = GaugePanelPixels(0);
    ASSERT_NE(panel, nullptr);
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        int label = 0, numbers = 0;
        for (int y = 16 * g; y < 16 * g + 16; ++y)
            for (int x = 0; x < kGaugePanelWidth; ++x) {
                const uint8_t i = panel[y * kGaugePanelWidth + x];
                const bool glyph = i == kGlyph || i == kOutline;
                if (y - 16 * g >= 9) {
                    EXPECT_FALSE(glyph) << "glyph pixel at " << x << "," << y;
                } else if (i == kGlyph) {
                    (x < 26 ? label : numbers) += 1;
                }
            }
        EXPECT_GT(label, 20);    // the label is drawn ...
        EXPECT_GT(numbers, 60);  // ... and "888/888"
    }
    FreeStatusPanels();
}

// Channels of a 16-bit pixel on the 8-bit scale.
struct Rgb {
    int r, g, b;
};
Rgb Channels(uint16_t p) {
    const PixelFormat16& f = GetPixelFormat();
    return {((p >> f.redShift) & f.redMax) * 255 / f.redMax, ((p >> f.greenShift) & f.greenMax) * 255 / f.greenMax,
            ((p >> f.blueShift) & f.blueMax) * 255 / f.blueMax};
}
bool Lit(uint16_t p) {
    const Rgb c = Channels(p);
    return c.r > 0 || c.g > 0 || c.b > 0;
}

// "fightmnu.msa": every ring icon a 32x32 cell; every caption sequence
// starts with the cell of its caption row's rectangle (hot spot at the
// middle of its bottom) in the picture the game renders that row into, and
// the rendered letters (index 209) stand inside it.
TEST_F(SamplePicturesTest, TheCommandMenusCaptionsStandWhereItsFileShowsThem) {
    // Font slot 1 at size 12 whose glyphs of the captions are a bar.
    FontInit();
    std::string all;
    for (const MenuCaptionRow& row : MenuCaptionTable) all += Big5(row.caption);
    std::vector<int> glyphs;
    int count = 1;
    for (size_t i = 0; i + 1 < all.size(); i += 2) {
        glyphs.push_back(FontCodeToGlyph((static_cast<uint8_t>(all[i]) << 8) | static_cast<uint8_t>(all[i + 1])));
        count = std::max(count, glyphs.back() + 1);
    }
    std::vector<uint8_t> bits = FontWriterBlankGlyphs(12, count);
    for (int g : glyphs) FontWriterSetGlyph(bits, 12, g, {"#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#"});
    uint8_t* owned = new uint8_t[bits.size()];
    std::copy(bits.begin(), bits.end(), owned);
    FontSlotAdopt(1, 12, count, owned, static_cast<uint32_t>(bits.size()), true);
    ASSERT_EQ(LoadBattleMenuGraphics(kBtlMenuPatternBase), 50);
    const MsaSlot* slot = MsaGetSlot(81);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->seqCount, 50);
    struct Captions {
        int firstSeq;
        std::vector<int> rows;
    } captions[] = {{20, {0, 3, 4, 5, 6}}, {25, {1, 7, 8, 9, 2}}, {40, {15, 16, 17, 18}}, {48, {19, 20}}};
    for (const Captions& c : captions) {
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const int seq = c.firstSeq + static_cast<int>(i);
            const MenuCaptionRow& row = MenuCaptionTable[c.rows[i]];
            SCOPED_TRACE(testing::Message() << "sequence " << seq << ", caption row " << c.rows[i]);
            GraphicEntry cell{};
            MsaGetCmdGraphic(&cell, 81, seq, 0);
            EXPECT_EQ(cell.srcX, row.x);
            EXPECT_EQ(cell.srcY, row.y);
            EXPECT_EQ(cell.width, row.width);
            EXPECT_EQ(cell.height, 16);
            EXPECT_EQ(cell.hotX, row.width / 2);
            EXPECT_EQ(cell.hotY, 16);
            const ImageRecord& picture = slot->images[c.rows[i] < 10 ? 0 : 1];
            ASSERT_EQ(cell.pixels, picture.pixels);
            int letters = 0;
            for (int y = row.y; y < row.y + 16; ++y)
                for (int x = row.x; x < row.x + row.width; ++x) letters += picture.pixels[y * picture.width + x] == 209;
            EXPECT_GE(letters, 24);  // two characters' bars at least
        }
    }
    for (int seq : {0, 9, 10, 19, 32, 39, 44, 47}) {
        GraphicEntry cell{};
        MsaGetCmdGraphic(&cell, 81, seq, 1);  // after the pointed-at icons' loop start
        if (cell.width == 0) MsaGetCmdGraphic(&cell, 81, seq, 0);
        EXPECT_EQ(cell.width, 32) << seq;
        EXPECT_EQ(cell.height, 32) << seq;
    }
    FreeBattleMenuGraphics();
}

class SampleWorldMapFadeTest : public SamplePicturesTest {
protected:
    void SetUp() override {
        SamplePicturesTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WorldMapModeSetUp());
        SetPartyRoster(0, 2, kEmptyPartySlot, kEmptyPartySlot);
        SetScenarioVar(kScenarioChapter, 1);  // every place and route open
        WorldMapOpenLocations();
    }
    void TearDown() override {
        WorldMapFree();
        MenuServicesReset();
        SamplePicturesTest::TearDown();
    }
};

// The background fades by lowering every channel by the same amount and the
// sprites (markers, the party figure) are scaled to the fade level, so the
// sample's colours decide whether the picture comes in as a whole.
TEST_F(SampleWorldMapFadeTest, TheMapComesInWithItsMarkers) {
    constexpr int kW = 640, kH = 480;
    struct Shot {
        int level;
        std::vector<uint16_t> frame;
    };
    std::vector<Shot> fade;
    ResetWorldMapStep();
    for (int n = 0; n < 40 && WorldMapStep() != WORLD_MAP_SELECT; ++n) {
        const bool fading = WorldMapStep() == WORLD_MAP_FADE_IN;  // the set-up frame draws nothing
        WorldMapFrame();
        if (fading) {
            const uint16_t* f = WorldMapFrameBuffer();
            fade.push_back({WorldMapGetWork()->fadeLevel, std::vector<uint16_t>(f, f + kW * kH)});
        }
    }
    ASSERT_EQ(WorldMapStep(), WORLD_MAP_SELECT);
    ASSERT_EQ(fade.size(), 16u);
    WorldMapFrame();  // the first frame at full brightness
    const uint16_t* full = WorldMapFrameBuffer();
    const uint16_t* back = WorldMapBackground();
    ASSERT_NE(back, nullptr);

    auto inRect = [](int x, int y, int x0, int y0, int w, int h) { return x >= x0 && y >= y0 && x < x0 + w && y < y0 + h; };
    auto plate = [&](int x, int y) { return inRect(x, y, 16, 16, 176, 36); };
    auto panel = [&](int x, int y) { return inRect(x, y, 392, 408, 216, 56); };
    // The map: background pixels no sprite covers, the plate and the prompt
    // panel left out.
    std::vector<int> map;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (full[y * kW + x] == back[y * kW + x] && !plate(x, y) && !panel(x, y)) map.push_back(y * kW + x);
    ASSERT_GT(map.size(), size_t(kW * kH / 2));
    // The centre pixels of the route dots.
    std::vector<int> dots;
    for (int r = 0; r < kWorldMapRouteCount; ++r)
        for (int i = 0; i < WorldMapRouteDots[r].count; ++i) {
            const WorldMapDot& d = WorldMapRouteDots[r].dots[i];
            dots.push_back((d.y + 4) * kW + d.x + 4);
        }

    for (const Shot& s : fade) {
        SCOPED_TRACE(testing::Message() << "fade level " << s.level);
        size_t lit = 0;
        for (int i : map) lit += Lit(s.frame[i]);
        const bool mostlyLit = lit * 2 >= map.size();
        // Once the sprites are at a quarter of their brightness, so is most of the map.
        if (s.level >= 32) {
            EXPECT_TRUE(mostlyLit) << lit << " of " << map.size() << " map pixels lit";
        }
        // No route shows on a map that is still mostly black.
        int dotsLit = 0;
        for (int i : dots) dotsLit += Lit(s.frame[i]);
        if (!mostlyLit) {
            EXPECT_EQ(dotsLit, 0) << "route dots lit on a dark map";
        }
        // The title plate keeps its grey: no pixel turns red.
        int red = 0;
        for (int y = 16; y < 52; ++y)
            for (int x = 16; x < 192; ++x) {
                const Rgb c = Channels(s.frame[y * kW + x]);
                red += c.r - std::max(c.g, c.b) > 24;
            }
        EXPECT_EQ(red, 0) << "red pixels on the title plate";
    }
}

}  // namespace
