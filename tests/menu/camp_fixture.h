// The fixture of the camp main menu, target choice and formation tests: the
// flow fixture with the ring set, the digit pictures, menu marks and
// formation pictures whose cells each have palette indexes of their own, the
// new-game party, a font slot 2 whose every glyph is one dot (so that a line
// of the help text shows one dot per character, in its text colour), and
// helpers to open the camp main menu and to listen to the system sounds.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/anime.h"
#include "engine/font.h"
#include "engine/hitregion.h"
#include "engine/sound.h"
#include "flow_fixture.h"
#include "game/party.h"
#include "game/ui.h"
#include "game/wave_overlay.h"
#include "menu/camp_main.h"
#include "menu/menu.h"
#include "menu/window_pictures.h"
#include "menu_fixture.h"
#include "tools/font_writer.h"

namespace campfix {

constexpr int kVkLeft = 37, kVkRight = 39;

// "menumark.bmp" 256x64: every 16x16 cell filled with an index of its own
// (64 + cell number, first column transparent).
inline BmpPicture MenuMarkPicture() {
    BmpPicture p = BmpMakePicture(256, 64, menufix::IndexPalette());
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 16; ++cx) menufix::FillCell(p, 16 * cx, 16 * cy, 16, 16, 64 + 16 * cy + cx);
    return p;
}

// "formpara.bmp" 128x72: 8x8 cells, digit d of row r with index 1 + 10 r + d
// (rows 0-3); the labels ATK, DEF, AGI, SKL (24x8), HP, MP, SP (16x8) and
// the separator with 41-48.
constexpr int kCardLabelIndex = 41;
struct CardLabel {
    int x, y, w;
};
constexpr CardLabel kCardLabels[8] = {{0, 40, 24},  {24, 40, 24}, {0, 56, 24},  {24, 56, 24},
                                      {16, 64, 16}, {32, 64, 16}, {48, 64, 16}, {64, 64, 8}};
inline int DigitIndex(int row, int d) { return 1 + 10 * row + d; }
inline BmpPicture FormationPartsPicture() {
    BmpPicture p = BmpMakePicture(128, 72, menufix::IndexPalette());
    for (int r = 0; r < 4; ++r)
        for (int d = 0; d < 10; ++d) menufix::FillCell(p, 8 * d, 8 * r, 8, 8, DigitIndex(r, d));
    for (int i = 0; i < 8; ++i)
        menufix::FillCell(p, kCardLabels[i].x, kCardLabels[i].y, kCardLabels[i].w, 8, kCardLabelIndex + i);
    return p;
}

inline BmpPicture Plain(int w, int h, int index) {
    BmpPicture p = BmpMakePicture(w, h, menufix::IndexPalette());
    menufix::FillCell(p, 0, 0, w, h, index);
    return p;
}

inline std::vector<PacWriterEntry> CampEntries() {
    std::vector<PacWriterEntry> e = menufix::RingEntries();
    for (PacWriterEntry& d : menufix::DigitEntries()) e.push_back(std::move(d));
    e.push_back({"menumark.bmp", BmpBuild(MenuMarkPicture()), false});
    e.push_back({"formpara.bmp", BmpBuild(FormationPartsPicture()), false});
    e.push_back({"formback.bmp", BmpBuild(Plain(256, 256, 120)), false});
    e.push_back({"formbase.bmp", BmpBuild(Plain(256, 256, 121)), false});
    e.push_back({"formbk2.bmp", BmpBuild(Plain(768, 768, 122)), false});
    e.push_back({"formbs2.bmp", BmpBuild(Plain(320, 192, 123)), false});
    return e;
}

// Font slot 2 at size 16: every glyph a dot at its top-left pixel.
inline void InstallDotFont() {
    std::vector<uint8_t> bits = FontWriterBlankGlyphs(16, kFontGlyphCount);
    for (int g = 0; g < kFontGlyphCount; ++g) FontWriterSetGlyph(bits, 16, g, {"#"});
    uint8_t* owned = new uint8_t[bits.size()];
    std::memcpy(owned, bits.data(), bits.size());
    FontSlotAdopt(2, 16, kFontGlyphCount, owned, static_cast<uint32_t>(bits.size()), true);
}

class CampTest : public flowfix::FlowTest {
protected:
    void WriteData() override { ASSERT_TRUE(PacWriteFile("grpdata.pac", CampEntries())); }
    void SetUp() override {
        flowfix::FlowTest::SetUp();
        InstallDotFont();
        NewGameParty();
    }

    // The ring in the field, then the camp main menu opened as its camp icon
    // does and run to its input (step 9).
    void OpenMain() {
        OpenRingMenu(320, 240, 128, 1, RING_MENU_FIELD, 4, 0, 636, 480);
        OpenCampMenu();
        CampMenuMutable()->FlowStep = 7;
        RunTo(CampMenuStep, 9);
    }
    // A key pressed in one frame and released in the next (two frames: a key
    // held from frame to frame would not be pressed again).
    void Press(const std::function<int32_t()>& driver, int vk) {
        Step(driver, {vk});
        Step(driver);
    }
    // Frames of a step function until it returns nonzero (at most `limit`).
    int32_t Until(const std::function<int32_t()>& step, int limit = 30) {
        for (int i = 0; i < limit; ++i)
            if (const int32_t r = Step(step)) return r;
        ADD_FAILURE() << "the step never finished";
        return 0;
    }
    // Lets every sound end, so that the next frame's sound can be told.
    static void Hush() { PlatHeadless::AdvanceTime(300); }
    // The system sound playing (0-2), -1 none.
    static int Sound() {
        for (int ch = 0; ch < 3; ++ch)
            if (SndIsPlaying(ch)) return ch;
        return -1;
    }
    static const AnimeInstance& Inst(int i) { return *AnimeGetInstance(i); }
    static bool Active(int window) { return WinGetSlot(window)->active != 0; }
    // Closing or already gone (a close takes one drawn frame).
    static bool Closing(int window) { return !Active(window) || WinGetSlot(window)->state == WIN_STATE_CLOSING; }
    static const HitRegion* Spot(int page, int id) { return GetHitRegion(page, id); }
    static bool Highlighted(int n) { return UiHighlights()->active[n] != 0; }
    static int HighlightInstance(int n) { return UiHighlights()->instance[n]; }
    // The help text's first line: its characters (one dot each) and the
    // colour of the first.
    static int HelpChars() {
        const MenuImage& h = MenuImagesGet()->HelpText;
        int n = 0;
        if (h.pixels)
            for (int x = 0; x < h.width; ++x) n += h.pixels[h.width + x] != 0;
        return n;
    }
    static uint16_t HelpColour() {
        const MenuImage& h = MenuImagesGet()->HelpText;
        if (h.pixels)
            for (int x = 0; x < h.width; ++x)
                if (h.pixels[h.width + x]) return h.pixels[h.width + x];
        return 0;
    }
    // Back to a clean menu between the cases of one test.
    void Restart() {
        for (int w = 0; w < kWinSlotCount; ++w) WinClear(w);
        MenuServicesReset();
        LoadCampMenuGraphics(9471);
        AllocBackdrop();
    }
};

}  // namespace campfix
