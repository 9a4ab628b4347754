// The menu graphics loaders (camp and title form): the record cleared, the
// cell numbering of the sets, the face sets with set 303 from character 9's
// file, the pictures and sounds each form loads, the freeing; and the
// captions rendered into the ring set's picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/big5.h"
#include "engine/font.h"
#include "engine/msa.h"
#include "engine/number.h"
#include "engine/sound.h"
#include "engine/text.h"
#include "menu/menu.h"
#include "menu/menu_numbers.h"
#include "menu_fixture.h"
#include "support/reset.h"
#include "tools/font_writer.h"

namespace {

using menufix::FillCell;
using menufix::IndexPalette;

// Cells of sets 81-86 in the fixture.
constexpr int kSetCells[6] = {15, 2, 3, 4, 5, 6};
// Face set of character c: c + 1 cells; "c_m101.msa", which no set loads, has 50.
int FaceCells(int file) { return file == 10 ? 50 : file + 1; }
// Where the caption rows 10-14 lie in the ring picture, filled with index 7.
constexpr uint8_t kCaptionGround = 7;

// An MSA of n one-cell groups over its own 8-pixel-high picture.
std::vector<PacWriterEntry> MsaOfCells(const std::string& base, int n) {
    BmpPicture pic = BmpMakePicture(8 * n, 8, IndexPalette());
    FillCell(pic, 0, 0, 8 * n, 8, 3);
    MsaWriterFile file;
    file.images = {base + ".bmp"};
    for (int i = 0; i < n; ++i) file.groups.push_back({MsaCell(8 * i, 0, 8, 8, 0, 0)});
    file.sequences.push_back({MsaShow(0, 4)});
    return {{base + ".bmp", BmpBuild(pic), false}, {base + ".msa", MsaBuild(file), false}};
}

class MenuGraphicsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_EQ(SndInit(0), 1);
        std::vector<PacWriterEntry> entries = menufix::RingEntries();
        // The ring picture with its caption rows filled, so that clearing shows.
        BmpPicture ring = BmpMakePicture(160, 144, IndexPalette());
        FillCell(ring, -1, 64, 161, 80, kCaptionGround);
        entries[0].bytes = BmpBuild(ring);
        const char* sets[5] = {"camp", "ist", "button0", "element2", "buki00"};
        for (int i = 0; i < 5; ++i)
            for (PacWriterEntry& e : MsaOfCells(sets[i], kSetCells[i + 1])) entries.push_back(std::move(e));
        for (int c = 0; c < 12; ++c) {
            char name[16];
            std::snprintf(name, sizeof name, "c_m%02d1", c);
            for (PacWriterEntry& e : MsaOfCells(name, FaceCells(c))) entries.push_back(std::move(e));
        }
        for (PacWriterEntry& e : menufix::DigitEntries()) entries.push_back(std::move(e));
        entries.push_back({"a_part3a.bmp", BmpBuild(BmpMakePicture(608, 56, IndexPalette())), false});
        entries.push_back({"hdigit.bmp", BmpBuild(BmpMakePicture(296, 20, IndexPalette())), false});
        ASSERT_TRUE(PacWriteFile("grpdata.pac", entries));
        menufix::WriteSystemSounds();
    }

    // True when every field but PatternBase is 0.
    static bool RecordClear() {
        CampMenuBlock copy = *CampMenuGet();
        copy.PatternBase = 0;
        const CampMenuBlock zero{};
        return std::memcmp(&copy, &zero, sizeof copy) == 0;
    }
    static void FillRecord() { std::memset(CampMenuMutable(), 0x5A, sizeof(CampMenuBlock)); }
    static int CaptionGroundLeft() {
        const MsaSlot* slot = MsaGetSlot(MENU_SET_RING);
        const ImageRecord& pic = slot->images[0];
        int n = 0;
        for (int i = 64 * pic.width; i < 144 * pic.width; ++i) n += pic.pixels[i] == kCaptionGround;
        return n;
    }
};

TEST_F(MenuGraphicsTest, TheCampFormClearsTheRecordNumbersTheCellsAndLoadsEverything) {
    constexpr int32_t kBase = 9471;
    FillRecord();
    // The face sets take 1 + 2 + ... + 10 (characters 0-9), 10 (character 10
    // from character 9's file) and 12 cells.
    EXPECT_EQ(LoadCampMenuGraphics(kBase), 55 + 10 + 12);
    EXPECT_TRUE(RecordClear());
    EXPECT_EQ(CampMenuGet()->PatternBase, kBase + 15 + 2 + 3 + 4 + 5 + 6);
    int32_t cell = kBase;
    for (int i = 0; i < 6; ++i) {
        const MsaSlot* s = MsaGetSlot(MENU_SET_RING + i);
        EXPECT_EQ(s->totalCells, kSetCells[i]) << i;
        EXPECT_EQ(s->baseIndex, cell) << i;
        cell += kSetCells[i];
    }
    cell = kMenuFaceCellBase;
    for (int c = 0; c < 12; ++c) {
        const MsaSlot* s = MsaGetSlot(MENU_SET_FACES + c);
        EXPECT_EQ(s->totalCells, FaceCells(c == 10 ? 9 : c)) << c;
        EXPECT_EQ(s->baseIndex, cell) << c;
        cell += s->totalCells;
    }
    for (int ch = 0; ch < 3; ++ch) EXPECT_NE(SndChannelBuffer(ch), 0u) << ch;
    EXPECT_NE(MenuSystemPicture()->pixels, nullptr);
    EXPECT_NE(MenuRowStripPicture()->pixels, nullptr);
    EXPECT_NE(MenuSlotDigitPicture()->pixels, nullptr);
    EXPECT_NE(MoneyDigitPicture(0)->pixels, nullptr);
    EXPECT_NE(MoneyDigitPicture(1)->pixels, nullptr);
    EXPECT_EQ(GetSystemPicture(), MenuSystemPicture());  // the picture DrawNumber2 reads
    // Captions 10-14 cleared their rectangles in the ring's picture; the rest
    // of the caption band (right of the rows) keeps its pixels.
    const int rowsArea = (64 + 64 + 34 + 72 + 72) * 16;
    EXPECT_EQ(CaptionGroundLeft(), 160 * 80 - rowsArea);

    SaveBackdrop(nullptr, 640, 480);
    FreeCampMenuGraphics();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(MsaGetSlot(MENU_SET_RING + i)->totalCells, 0) << i;
    for (int c = 0; c < 12; ++c) EXPECT_EQ(MsaGetSlot(MENU_SET_FACES + c)->totalCells, 0) << c;
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(SndChannelBuffer(ch), 0u) << ch;
    EXPECT_EQ(MenuSystemPicture()->pixels, nullptr);
    EXPECT_EQ(MoneyDigitPicture(0)->pixels, nullptr);
    EXPECT_EQ(GetSystemPicture(), nullptr);
    EXPECT_EQ(MenuSavedScreen(), nullptr);
    FreeCampMenuGraphics();  // harmless again
}

TEST_F(MenuGraphicsTest, TheTitleFormLeavesOutTheSoundsSetEightySixAndTheCaptions) {
    constexpr int32_t kBase = 100;
    FillRecord();
    EXPECT_EQ(LoadTitleMenuGraphics(kBase), 55 + 10 + 12);
    EXPECT_TRUE(RecordClear());
    EXPECT_EQ(CampMenuGet()->PatternBase, kBase + 15 + 2 + 3 + 4 + 5);
    EXPECT_EQ(MsaGetSlot(MENU_SET_WEAPONS)->totalCells, 0);
    EXPECT_EQ(MsaGetSlot(MENU_SET_ELEMENTS)->totalCells, 5);
    EXPECT_EQ(MsaGetSlot(MENU_SET_FACES + 10)->totalCells, 10);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(SndChannelBuffer(ch), 0u) << ch;
    EXPECT_EQ(CaptionGroundLeft(), 160 * 80);
    EXPECT_NE(MoneyDigitPicture(1)->pixels, nullptr);
    FreeTitleMenuGraphics();
    EXPECT_EQ(MsaGetSlot(MENU_SET_RING)->totalCells, 0);
    EXPECT_EQ(MsaGetSlot(MENU_SET_FACES)->totalCells, 0);
    EXPECT_EQ(MoneyDigitPicture(1)->pixels, nullptr);
}

TEST_F(MenuGraphicsTest, MissingFilesLeaveTheirSetsEmptyAndTheCountsGoOn) {
    ASSERT_TRUE(PacWriteFile("grpdata.pac", MsaOfCells("camp", 2)));
    EXPECT_EQ(LoadCampMenuGraphics(500), 0);
    EXPECT_EQ(CampMenuGet()->PatternBase, 502);
    EXPECT_EQ(MsaGetSlot(MENU_SET_CAMP)->baseIndex, 500);
    EXPECT_EQ(MenuSystemPicture()->pixels, nullptr);
}

// ---- Captions --------------------------------------------------------------------------------

class MenuCaptionTest : public GameTest {
protected:
    // Font slot 1 at size 12 whose glyphs of the text are a bar in column 0.
    static void InstallBarFont(const char* utf8) {
        FontInit();
        const char* text = Big5(utf8);
        std::vector<int> glyphs;
        int count = 1;
        for (size_t i = 0; i + 1 < std::strlen(text); i += 2) {
            const int g = FontCodeToGlyph((static_cast<uint8_t>(text[i]) << 8) | static_cast<uint8_t>(text[i + 1]));
            glyphs.push_back(g);
            if (g + 1 > count) count = g + 1;
        }
        std::vector<uint8_t> bits = FontWriterBlankGlyphs(12, count);
        for (int g : glyphs)
            FontWriterSetGlyph(bits, 12, g, {"#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#"});
        uint8_t* owned = new uint8_t[bits.size()];
        std::memcpy(owned, bits.data(), bits.size());
        FontSlotAdopt(1, 12, count, owned, static_cast<uint32_t>(bits.size()), true);
    }
};

TEST_F(MenuCaptionTest, EveryCaptionConvertsToBig5) {
    for (const MenuCaptionRow& row : MenuCaptionTable) EXPECT_TRUE(Big5ConvertsLossless(row.caption)) << row.caption;
}

TEST_F(MenuCaptionTest, ARowIsClearedThenCentredByItsBig5Bytes) {
    struct Case {
        int row;
        int x;  // of the first glyph column
    } cases[] = {
        {1, 84},  // "攻擊": 80 + (36 - 2 x 14) / 2
        {18, 6},  // "咒術＆特技": 0 + (82 - 5 x 14) / 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const MenuCaptionRow& row = MenuCaptionTable[c.row];
        InstallBarFont(row.caption);
        std::vector<uint8_t> pixels(160 * 192, kCaptionGround);
        ImageRecord pic{160, 192, pixels.data(), nullptr};
        RenderMenuCaptions(&pic, c.row, c.row);
        auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 160 + x]; };
        for (int y = row.y; y < row.y + 16; ++y)
            for (int x = row.x; x < row.x + row.width; ++x) ASSERT_NE(at(x, y), kCaptionGround) << x << "," << y;
        EXPECT_EQ(at(row.x - 1 < 0 ? row.x + row.width : row.x - 1, row.y + 5), kCaptionGround);
        EXPECT_EQ(at(row.x + row.width, row.y + 5), kCaptionGround);
        EXPECT_EQ(at(row.x + 5, row.y - 1), kCaptionGround);
        // Glyph rows start 3 below the row; the edge stands one pixel left.
        EXPECT_EQ(at(c.x, row.y + 3), 209);
        EXPECT_EQ(at(c.x - 1, row.y + 3), 1);
        EXPECT_EQ(at(c.x - 2, row.y + 3), 0);
        EXPECT_EQ(at(c.x + 12, row.y + 3), 209);  // the second character, the font size further
    }
}

TEST_F(MenuCaptionTest, RowsOutsideTheTableAndPixelsOutsideThePictureAreLeftAlone) {
    std::vector<uint8_t> pixels(40 * 20, kCaptionGround);
    ImageRecord pic{40, 20, pixels.data(), nullptr};
    RenderMenuCaptions(&pic, -5, 40);  // every row lies below this small picture
    for (uint8_t p : pixels) EXPECT_EQ(p, kCaptionGround);
    RenderMenuCaptions(nullptr, 0, 20);
}

}  // namespace
