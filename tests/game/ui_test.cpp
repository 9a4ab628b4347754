// UiBlock: loading the nine UI pictures; the party status panels: building,
// the slide table, show and hide, drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pixel_format.h"
#include "engine/text.h"
#include "game/party.h"
#include "game/ui.h"
#include "game/ui_parts.h"
#include "game/wave_overlay.h"
#include "game/window.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/pac_writer.h"

namespace {

std::vector<BmpRgb> Palette() {
    std::vector<BmpRgb> p;
    for (int i = 0; i < 256; ++i) p.push_back({static_cast<uint8_t>((i & 31) << 3), 0x40, 0x80});
    return p;
}

BmpPicture Solid(int w, int h, uint8_t index) {
    BmpPicture p = BmpMakePicture(w, h, Palette());
    std::fill(p.pixels.begin(), p.pixels.end(), index);
    return p;
}

uint16_t Colour(uint8_t index) { return MakeColor16((index & 31) << 3, 0x40, 0x80); }

class UiTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        screen_.assign(640 * 480, 0);
    }
    void TearDown() override {
        UiFree();
        GameTest::TearDown();
    }
    static void WriteArchive(const std::vector<std::pair<std::string, BmpPicture>>& pictures) {
        std::vector<PacWriterEntry> entries;
        for (const auto& [name, picture] : pictures) entries.push_back({name, BmpBuild(picture), false});
        ASSERT_TRUE(PacWriteFile("grpdata.pac", entries));
    }
    // The nine UI pictures, picture i of width 8 + i, plus the small faces.
    static void WriteUiArchive(bool withPanelBack = true) {
        std::vector<std::pair<std::string, BmpPicture>> pictures;
        for (int i = 0; i < kUiImageCount; ++i) {
            if (i == UI_IMAGE_PANEL_BACK && !withPanelBack) continue;
            pictures.push_back({kUiImageFiles[i], i == UI_IMAGE_PANEL_BACK
                                                      ? Solid(kPartyPanelWidth, kPartyPanelHeight, 20)
                                                      : Solid(8 + i, 4, static_cast<uint8_t>(1 + i))});
        }
        pictures.push_back({"fa_d001.bmp", Solid(10, 20, 21)});
        WriteArchive(pictures);
    }
    // Rows of column x of the screen that hold something: first and last.
    std::pair<int, int> Rows(int x) const {
        int first = -1, last = -1;
        for (int y = 0; y < 480; ++y)
            if (screen_[y * 640 + x]) {
                if (first < 0) first = y;
                last = y;
            }
        return {first, last};
    }
    // One frame: clear, draw the panels, report the visible rows of slot 0's column.
    std::pair<int, int> Frame() {
        std::fill(screen_.begin(), screen_.end(), 0);
        EXPECT_EQ(PartyPanelDrawAll(screen_.data(), 640, 480), 0);
        return Rows(PartyPanelX[0] + 1);
    }
    // The rows a panel at y shows on a 480-row screen ({-1, -1} when none).
    static std::pair<int, int> Visible(int y) {
        int last = y + kPartyPanelHeight - 1;
        if (last < 0) return {-1, -1};
        return {y < 0 ? 0 : y, last};
    }

    std::vector<uint16_t> screen_;
};

// ---- UiLoad / UiFree ---------------------------------------------------------

TEST_F(UiTest, UiLoadReadsTheNinePicturesInOrderAndSetsTheStartState) {
    WriteUiArchive();
    uint16_t picture[16 * 16] = {};
    WinOpen(5, picture, 0, 0, 16, 16);
    WaveSet(1, 2, 3, 4);
    UiHighlights()->active[3] = 1;
    *UiHighlightCycle() = {4, 1, 2, 3};

    UiLoad();
    for (int i = 0; i < kUiImageCount; ++i) {
        const ImageRecord* image = UiImage(i);
        ASSERT_NE(image->pixels, nullptr) << kUiImageFiles[i];
        if (i != UI_IMAGE_PANEL_BACK) {
            EXPECT_EQ(image->width, 8 + i) << kUiImageFiles[i];
        }
        EXPECT_EQ(image->pixels[0], i == UI_IMAGE_PANEL_BACK ? 20 : 1 + i);
    }
    EXPECT_EQ(UiWindowFrameImage(), UiImage(0));
    EXPECT_EQ(UiWaitMarkImage(), UiImage(8));
    EXPECT_EQ(UiWaveImage(2), UiImage(UI_IMAGE_WAVE_BLUE));
    EXPECT_EQ(UiWaveImage(3), nullptr);
    EXPECT_EQ(UiImage(9), nullptr);
    EXPECT_EQ(WinIsActive(5), 0);
    EXPECT_EQ(WaveGetState()->enabled, 0);
    EXPECT_EQ(WaveGetState()->greenPhase, 59);
    EXPECT_EQ(UiHighlights()->active[3], 0);
    const HighlightCycle& c = *UiHighlightCycle();
    EXPECT_EQ(c.phase, 0);
    EXPECT_EQ(c.red, 31);
    EXPECT_EQ(c.green, 16);
    EXPECT_EQ(c.blue, 16);

    UiFree();
    for (int i = 0; i < kUiImageCount; ++i) EXPECT_EQ(UiImage(i)->pixels, nullptr);
    UiFree();  // harmless twice
}

TEST_F(UiTest, MissingPicturesStayEmpty) {
    UiLoad();  // no archive at all
    for (int i = 0; i < kUiImageCount; ++i) EXPECT_EQ(UiImage(i)->pixels, nullptr);
    EXPECT_EQ(UiHighlightCycle()->red, 31);
    WriteUiArchive(false);  // "facegg1.bmp" absent, the rest present
    UiLoad();
    EXPECT_EQ(UiPanelBackImage()->pixels, nullptr);
    EXPECT_NE(UiImage(UI_IMAGE_PANEL_BACK2)->pixels, nullptr);
    EXPECT_NE(UiScrollBarImage()->pixels, nullptr);

    // A damaged picture is refused by the loader and stays empty too.
    BmpPicture cut = Solid(24, 24, 1);
    cut.truncateTo = 80;
    WriteArchive({{"win.bmp", cut}, {"botan.bmp", Solid(32, 20, 2)}});
    UiLoad();
    EXPECT_EQ(UiWindowFrameImage()->pixels, nullptr);
    EXPECT_EQ(UiWaitMarkImage()->width, 32);
    EXPECT_EQ(UiPanelBackImage()->pixels, nullptr);  // the old one was freed
}

// ---- Party status panels ----------------------------------------------------

TEST_F(UiTest, PanelHoldsTheBackgroundAndTheFaceAndStartsHidden) {
    WriteUiArchive();
    UiLoad();
    SetPartyRoster(0, kEmptyPartySlot, 2, kEmptyPartySlot);
    PartyPanelShow();
    PartyPanelBuildAll(1);
    EXPECT_EQ(PartyPanelGetStep(), 0);
    EXPECT_EQ(PartyPanelHidden(), 1);
    const uint16_t* p = PartyPanelPicture(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(PartyPanelPicture(1), nullptr);
    EXPECT_NE(PartyPanelPicture(2), nullptr);  // its face is missing: background only
    EXPECT_EQ(p[0], Colour(20));
    // The 10x20 face: left edge x 7, bottom edge y 67 (rows 47-66).
    EXPECT_EQ(p[47 * kPartyPanelWidth + 7], Colour(21));
    EXPECT_EQ(p[66 * kPartyPanelWidth + 16], Colour(21));
    EXPECT_EQ(p[46 * kPartyPanelWidth + 7], Colour(20));
    EXPECT_EQ(p[67 * kPartyPanelWidth + 7], Colour(20));
    EXPECT_EQ(PartyPanelPicture(2)[47 * kPartyPanelWidth + 7], Colour(20));
    EXPECT_NE(GaugePanelPixels(0), nullptr);
    EXPECT_EQ(GaugePanelPixels(1), nullptr);
    // The name label's style stays in font slot 1: 12 dots, yellow over an
    // orange gradient, near-black shadow (RGB565).
    FontSlot style;
    FontGetStyle(1, &style);
    EXPECT_EQ(style.size, 12);
    EXPECT_EQ(style.color, 0xFFE0);
    EXPECT_EQ(style.color2, 0xFC00);
    EXPECT_EQ(style.shadowColor, 0x0840);
    EXPECT_EQ(style.flags & (kFontFlagShadow | kFontFlagGradient), kFontFlagShadow | kFontFlagGradient);

    // An empty slot keeps its old picture.
    SetPartyRoster(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
    PartyPanelBuild(2, 1);
    EXPECT_NE(PartyPanelPicture(2), nullptr);
    PartyPanelFreeAll();
    EXPECT_EQ(PartyPanelPicture(0), nullptr);
    EXPECT_EQ(PartyPanelPicture(2), nullptr);
}

TEST_F(UiTest, PanelsSlideInOvershootAndRestThenSlideOut) {
    WriteUiArchive();
    UiLoad();
    SetPartyRoster(0, 1, 2, 3);
    PartyPanelBuildAll(1);
    EXPECT_EQ(Frame(), std::make_pair(-1, -1));  // hidden: nothing drawn
    EXPECT_EQ(PartyPanelGetStep(), 0);

    PartyPanelShow();
    const int slideIn[] = {-20, -12, -6, -2, 1, 3, 4, 3, 3};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(PartyPanelShown(), i >= 7 ? 1 : 0) << i;
        EXPECT_EQ(Frame(), Visible(slideIn[i])) << "frame " << i;
    }
    PartyPanelHide();
    const int slideOut[] = {1, -2, -6, -12, -20, -36, -84};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(PartyPanelHidden(), 0);
        EXPECT_EQ(Frame(), Visible(slideOut[i])) << "frame " << i;
    }
    EXPECT_EQ(PartyPanelHidden(), 1);
    EXPECT_EQ(Frame(), std::make_pair(-1, -1));
    EXPECT_EQ(PartyPanelGetStep(), 0);
}

TEST_F(UiTest, ShowRestartsHideJumpsToTheSlideOutAndBuildHides) {
    WriteUiArchive();
    UiLoad();
    SetPartyRoster(0, 1, 2, 3);
    PartyPanelBuildAll(1);
    PartyPanelShow();
    Frame();
    Frame();
    PartyPanelHide();  // during the slide-in
    EXPECT_EQ(Frame(), Visible(1));
    EXPECT_EQ(Frame(), Visible(-2));

    for (int i = 0; i < 10; ++i) Frame();
    PartyPanelShow();
    for (int i = 0; i < 8; ++i) Frame();
    ASSERT_EQ(PartyPanelShown(), 1);
    PartyPanelShow();  // shown: starts again from step 1
    EXPECT_EQ(PartyPanelGetStep(), 1);
    EXPECT_EQ(Frame(), Visible(-20));

    PartyPanelBuild(0, 1);  // rebuilding hides them at once
    EXPECT_EQ(PartyPanelHidden(), 1);
}

TEST_F(UiTest, EmptySlotLeavesAGapAndAnUnbuiltPanelIsNotDrawn) {
    WriteUiArchive();
    UiLoad();
    SetPartyRoster(0, kEmptyPartySlot, 2, 3);
    PartyPanelBuild(0, 1);
    PartyPanelBuild(2, 1);  // slot 3 is occupied but never built
    PartyPanelShow();
    for (int i = 0; i < 8; ++i) Frame();
    ASSERT_EQ(PartyPanelShown(), 1);
    EXPECT_EQ(Rows(16), std::make_pair(3, 74));
    EXPECT_EQ(Rows(167), std::make_pair(3, 74));
    EXPECT_EQ(Rows(168), std::make_pair(-1, -1));  // slot 1: the gap
    EXPECT_EQ(Rows(319), std::make_pair(-1, -1));
    EXPECT_EQ(Rows(320), std::make_pair(3, 74));  // slot 2 keeps its x
    EXPECT_EQ(Rows(471), std::make_pair(3, 74));
    for (int x = 472; x < 640; ++x) ASSERT_EQ(Rows(x), std::make_pair(-1, -1)) << x;  // slot 3: nothing
}

TEST_F(UiTest, GaugePanelIsDrawnOverThePanel) {
    // A gauge picture whose digits are solid index 30: the gauge panel's
    // numbers appear at (x + 61, y + 16) of the panel.
    BmpPicture gage = Solid(128, 80, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 80; ++x) gage.pixels[y * 128 + x] = 30;
    std::vector<PacWriterEntry> entries;
    for (int i = 0; i < kUiImageCount; ++i) entries.push_back({kUiImageFiles[i], BmpBuild(Solid(152, 72, 20)), false});
    entries.push_back({"gage.bmp", BmpBuild(gage), false});
    ASSERT_TRUE(PacWriteFile("grpdata.pac", entries));
    UiLoad();
    LoadGaugeDigits();
    SetPartyRoster(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
    SetCharRecordValue(0, 3, 100);  // max HP 100, shown 0
    PartyPanelBuild(0, 1);
    BuildGaugePanel(0, 0);
    PartyPanelShow();
    for (int i = 0; i < 8; ++i) Frame();
    const int gx = PartyPanelX[0] + 61, gy = 3 + 16;
    EXPECT_EQ(screen_[(gy + 2) * 640 + gx + 74], Colour(30));   // the maximum's ones digit
    EXPECT_EQ(screen_[(gy + 2) * 640 + gx + 80], Colour(20));   // the panel beside it
}

}  // namespace
