// The title tests' fixture: a main window with the display and the music
// window (tracks 2-4 present), and small archives holding the opening's
// pictures ("visual0.pac"), the three title animation files and the maker
// logo ("grpdata.pac"), each picture told apart by its own size and colours.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/winmain.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/music.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"
#include "support/reset.h"
#include "title/title.h"
#include "title/title_internal.h"
#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"
#include "tools/wave_writer.h"

namespace titlefix {

// The full set by slot, written out here on its own ("" = an empty slot;
// slot 4, the logo, comes from grpdata.pac).
inline const char* const kSetFiles[kTitleImageSlots] = {
    "c2_bg0.bmp",   "title_a.bmp",  "c2_bg1.bmp",   "c2_bg2.bmp",   "",             "c3_bg1.bmp",
    "c3_chr0.bmp",  "c3_chr1.bmp",  "c4_bg0.bmp",   "c4_chr0.bmp",  "c4_chr1.bmp",  "c4_chr2.bmp",
    "c4_chr3.bmp",  "c4_chr4.bmp",  "c4_chr5.bmp",  "c4_chr6.bmp",  "c5_bg0.bmp",   "",
    "",             "",             "c13_bg0.bmp",  "c13_chr0.bmp", "c13_chr1.bmp", "c13_chr2.bmp",
    "",             "c14_bg0.bmp",  "c14_bg1.bmp",  "title_bb.bmp", "c15_bg0.bmp",  "c1_bg0.bmp",
    "c6_bg0.bmp",   "c7_bg0.bmp",   "c8_bg0.bmp",   "c8_chr0.bmp",  "c8_chr1.bmp",  "c7_bg1.bmp",
    "c15_sp01.bmp", "c15_sp02.bmp", "c15_sp03.bmp", "",             "c5_chr0.bmp",  "c5_chr1.bmp",
    "c5_chr2.bmp",  "c5_chr3.bmp",  "c5_chr4.bmp",  "c5_chr5.bmp",  "c5_chr6.bmp",  "c5_chr7.bmp",
    "c5_chr8.bmp",  "c5_chr9.bmp",  "c10_chr1.bmp", "c11_chr0.bmp", "c11_chr1.bmp", "c11_chr2.bmp",
    "c12_bg0.bmp",  "c12_chr0.bmp", "c12_chr1.bmp", "",             "c10_bg0.bmp",  "c10_chr0.bmp",
};

// Picture of slot s: (8 + s) x (4 + s % 5), every pixel index 1 of colour
// (s * 4, 255 - s * 4, 100).
inline BmpPicture SlotPicture(int s) {
    BmpPicture p = BmpMakePicture(8 + s, 4 + s % 5,
                                  {{0, 0, 0}, {static_cast<uint8_t>(s * 4), static_cast<uint8_t>(255 - s * 4), 100}});
    for (auto& px : p.pixels) px = 1;
    return p;
}

// The logo: 64x32, index 1 (white) in the left half, index 0 (dark grey,
// drawn and added like any colour) in the right half.
constexpr int kLogoW = 64, kLogoH = 32;
inline BmpPicture LogoPicture() {
    BmpPicture p = BmpMakePicture(kLogoW, kLogoH, {{64, 64, 64}, {255, 255, 255}});
    for (int y = 0; y < kLogoH; ++y)
        for (int x = 0; x < kLogoW / 2; ++x) p.pixels[y * kLogoW + x] = 1;
    return p;
}

// An animation file of `cells` one-cell groups over one 8x8 picture, one
// looping sequence per group; 3 sequences at least, so that sequence 2 exists.
inline MsaWriterFile CellsFile(const std::string& image, int cells) {
    MsaWriterFile f;
    f.images = {image};
    for (int c = 0; c < cells; ++c) f.groups.push_back({MsaCell(0, 0, 8, 8, 4, 4)});
    for (int q = 0; q < (cells < 3 ? 3 : cells); ++q)
        f.sequences.push_back({MsaLoopStart(0), MsaShow(static_cast<uint16_t>(q % cells), 2), MsaLoopEnd()});
    return f;
}

inline BmpPicture Solid8(uint8_t index) {
    BmpPicture p = BmpMakePicture(8, 8, {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}});
    for (auto& px : p.pixels) px = index;
    return p;
}

// The colour arithmetic of the title and the opening, per channel of the
// live layout: a colour at a level (0-32), two colours added with
// saturation, halved together, and a colour blended over another with a
// weight (0-32).
inline uint16_t Colour(BmpRgb c) { return MakeColor16(c.r, c.g, c.b); }
inline uint16_t Scaled(uint16_t c, int level) {
    const PixelFormat16& f = GetPixelFormat();
    uint32_t out = 0;
    for (uint32_t m : {uint32_t{f.redMask}, uint32_t{f.greenMask}, uint32_t{f.blueMask}})
        out |= (((c & m) * static_cast<uint32_t>(level)) >> 5) & m;
    return static_cast<uint16_t>(out);
}
inline uint16_t Added(uint16_t a, uint16_t b) {
    const PixelFormat16& f = GetPixelFormat();
    uint32_t out = 0;
    for (uint32_t m : {uint32_t{f.redMask}, uint32_t{f.greenMask}, uint32_t{f.blueMask}})
        out |= std::min<uint32_t>((a & m) + (b & m), m);
    return static_cast<uint16_t>(out);
}
inline uint16_t Halved(uint16_t a, uint16_t b) {
    const uint32_t m = HalfMask16();
    return static_cast<uint16_t>(((a & m) + (b & m)) >> 1);
}
inline uint16_t Blended(uint16_t under, uint16_t c, int weight) {
    const PixelFormat16& f = GetPixelFormat();
    uint32_t out = 0;
    const uint16_t over = Scaled(c, weight);
    for (uint32_t m : {uint32_t{f.redMask}, uint32_t{f.greenMask}, uint32_t{f.blueMask}})
        out |= std::min<uint32_t>((((under & m) * static_cast<uint32_t>(32 - weight)) >> 5 & m) + (over & m), m);
    return static_cast<uint16_t>(out);
}

// Cell counts of the three title animation files in the fixture.
constexpr int kTitCells = 5, kSuimenCells = 7, kSuimen2Cells = 4;

// Writes visual0.pac (the set and the three animation files, the third with
// suimen2Cells cells; an extra entry given replaces the set's picture of its
// name or is added) and grpdata.pac (the logo and the extra entries given).
inline void WriteArchives(int suimen2Cells = kSuimen2Cells, std::vector<PacWriterEntry> extraVisual = {},
                          std::vector<PacWriterEntry> extraGrp = {}) {
    std::vector<PacWriterEntry> visual;
    for (int s = 0; s < kTitleImageSlots; ++s)
        if (kSetFiles[s][0]) visual.push_back({kSetFiles[s], BmpBuild(SlotPicture(s)), false});
    visual.push_back({"tit_a.bmp", BmpBuild(Solid8(1)), false});
    visual.push_back({"tit_s00.msa", MsaBuild(CellsFile("tit_a.bmp", kTitCells)), false});
    visual.push_back({"sui_a.bmp", BmpBuild(Solid8(2)), false});
    visual.push_back({"suimen.msa", MsaBuild(CellsFile("sui_a.bmp", kSuimenCells)), false});
    visual.push_back({"suimen2.msa", MsaBuild(CellsFile("sui_a.bmp", suimen2Cells)), false});
    for (PacWriterEntry& e : extraVisual) {
        auto same = std::find_if(visual.begin(), visual.end(), [&](const PacWriterEntry& v) { return v.name == e.name; });
        if (same != visual.end()) {
            *same = std::move(e);
        } else {
            visual.push_back(std::move(e));
        }
    }
    ASSERT_TRUE(PacWriteFile("visual0.pac", visual));
    std::vector<PacWriterEntry> grp = {{"kdw1.bmp", BmpBuild(LogoPicture()), true}};
    for (PacWriterEntry& e : extraGrp) grp.push_back(std::move(e));
    ASSERT_TRUE(PacWriteFile("grpdata.pac", grp));
}

class TitleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Prepare();
    }
    // Everything after the module reset; a table test calls ResetAllModules
    // and this between its cases.
    void Prepare() {
        MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
        ASSERT_NE(MainWindow, 0u);
        ASSERT_EQ(InitDisplay(MainWindow), 1);
        // The opening's, the title's and the title menu's music (1, 2, 3): a
        // minute of silence each as tracks 2, 3 and 4.
        for (const char* track : {"CD/track02.wav", "CD/track03.wav", "CD/track04.wav"})
            ASSERT_TRUE(WaveWriteFile(track, WaveBuild(WavePcmFormat(1, 1000, 8), std::vector<uint8_t>(60000, 128))));
        ASSERT_EQ(MusicInit(MainWindow, kMusicBackendCd), 1);
        InputMode = INPUT_MODE_POINTER;
        KeyClear();
    }
    // Runs frames of mode 1; returns the last result.
    static int32_t Frames(int n) {
        int32_t r = -1;
        for (int i = 0; i < n; ++i) r = TitleModeFrame();
        return r;
    }
    static TitleWork& Work() { return TitleWorkMutable(); }
};

}  // namespace titlefix
