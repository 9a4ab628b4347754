// The fixture of the status screen and the spell and technique list tests:
// the camp fixture with synthetic pictures in which every cell has a
// palette index of its own ("magparts.bmp", "status.bmp", "element.bmp",
// "buki00.bmp" and a face), fonts whose glyphs show their own number (so
// that two texts of one length draw differently), and a party of one, two
// or four members.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "camp_fixture.h"
#include "engine/big5.h"
#include "engine/blit.h"
#include "engine/font.h"
#include "engine/text.h"
#include "game/party.h"
#include "game/scroll_panel.h"
#include "menu/menu_images.h"
#include "menu/skill_rows.h"
#include "tools/font_writer.h"

namespace skillfix {

// "magparts.bmp" 256x272: icon e (0-8) filled with index 100 + e, the bar
// block with 110 and its single rows 1-4 with 111-114 (200 wide from x 8),
// level track j (0-9) with 80 + j. Whole cells, no transparent column.
constexpr int kIconIndex = 100, kBlockIndex = 110, kBarRowIndex = 110, kTrackIndex = 80;
inline void Fill(BmpPicture& p, int x, int y, int w, int h, int index) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) p.pixels[static_cast<size_t>(j) * p.width + i] = static_cast<uint8_t>(index);
}
inline BmpPicture PartsPicture() {
    BmpPicture p = BmpMakePicture(256, 272, menufix::IndexPalette());
    for (int e = 0; e < 9; ++e) Fill(p, 16 * e, 0, 16, 16, kIconIndex + e);
    Fill(p, 8, 21, 200, 3, kBlockIndex);
    for (int r = 1; r <= 4; ++r) Fill(p, 8, 23 + r, 200, 1, kBarRowIndex + r);
    for (int j = 0; j < 10; ++j) Fill(p, 0, 32 + 24 * j, 240, 24, kTrackIndex + j);
    return p;
}

// "status.bmp" 256x96: every label cell of the status screen filled with an
// index of its own (115 + the cell's number in kStatusLabels).
struct LabelCell {
    int x, y, w, h;
};
constexpr LabelCell kStatusLabels[] = {
    {104, 0, 64, 16},  {104, 16, 32, 16}, {32, 32, 32, 16}, {32, 80, 32, 16}, {32, 56, 32, 16}, {0, 80, 32, 16},
    {0, 24, 32, 24},   {0, 48, 32, 24},   {104, 48, 24, 16}, {104, 80, 32, 16}, {104, 32, 96, 16},
};
enum : int { LABEL_NEXT, LABEL_EXP, LABEL_STR, LABEL_AGI, LABEL_VIT, LABEL_SKL, LABEL_ATK, LABEL_DEF, LABEL_GRADE,
             LABEL_POWER, LABEL_POINTS };
constexpr int kLabelIndex = 115;
inline BmpPicture StatusPicture() {
    BmpPicture p = BmpMakePicture(256, 96, menufix::IndexPalette());
    int n = 0;
    for (const LabelCell& c : kStatusLabels) Fill(p, c.x, c.y, c.w, c.h, kLabelIndex + n++);
    return p;
}

// "element.bmp" 176x152: icon i (0-5) index 90 + i, the track 96, bar row i
// index 128 + 16i .. in columns (the strip entries the screen cycles).
constexpr int kElementIconIndex = 90, kElementTrackIndex = 96;
inline BmpPicture ElementPicture() {
    BmpPicture p = BmpMakePicture(176, 152, menufix::IndexPalette());
    for (int i = 0; i < 6; ++i) Fill(p, 16 * i, 0, 16, 16, kElementIconIndex + i);
    Fill(p, 0, 40, 176, 16, kElementTrackIndex);
    for (int i = 0; i < 6; ++i)
        for (int x = 0; x < 160; ++x) Fill(p, 8 + x, 56 + 16 * i, 1, 16, 128 + 16 * i + x % 16);
    return p;
}

// Every glyph of a font slot shows its number: bits of the number in its
// first two rows, and always a dot at (0, 2).
inline void InstallCodeFont(int slot, int size) {
    std::vector<uint8_t> bits = FontWriterBlankGlyphs(size, kFontGlyphCount);
    for (int g = 0; g < kFontGlyphCount; ++g) {
        std::string row0(static_cast<size_t>(size), ' '), row1(static_cast<size_t>(size), ' ');
        for (int k = 0; k < size && k < 8; ++k) {
            if ((g >> k) & 1) row0[static_cast<size_t>(k)] = '#';
            if ((g >> (8 + k)) & 1) row1[static_cast<size_t>(k)] = '#';
        }
        FontWriterSetGlyph(bits, size, g, {row0.c_str(), row1.c_str(), "#"});
    }
    uint8_t* owned = new uint8_t[bits.size()];
    std::memcpy(owned, bits.data(), bits.size());
    FontSlotAdopt(slot, size, kFontGlyphCount, owned, static_cast<uint32_t>(bits.size()), true);
}

inline std::vector<PacWriterEntry> SkillEntries() {
    std::vector<PacWriterEntry> e = campfix::CampEntries();
    e.push_back({"magparts.bmp", BmpBuild(PartsPicture()), false});
    e.push_back({"status.bmp", BmpBuild(StatusPicture()), false});
    e.push_back({"element.bmp", BmpBuild(ElementPicture()), false});
    e.push_back({"buki00.bmp", BmpBuild(campfix::Plain(440, 80, 60)), false});
    for (int c : {0, 1, 2, 3, 6, 7}) {
        char name[16];
        std::snprintf(name, sizeof name, "fa_c%02d0.bmp", c);
        e.push_back({name, BmpBuild(campfix::Plain(64, 64, 61)), false});
    }
    return e;
}

class SkillTest : public campfix::CampTest {
protected:
    void WriteData() override { ASSERT_TRUE(PacWriteFile("grpdata.pac", SkillEntries())); }
    void SetUp() override {
        campfix::CampTest::SetUp();
        InstallCodeFont(1, 12);
        InstallCodeFont(2, 16);
        for (int s = 0; s < kPartySlots; ++s) CampMenuMutable()->PanelIds[s] = GetPartyMember(s);
    }
    // The party: the characters in slots 0-3 (28 empty), PanelIds to match.
    static void Party(int a, int b, int c, int d) {
        SetPartyRoster(a, b, c, d);
        SetFormation(0, 1, 2, 3, -1, -1);
        for (int s = 0; s < kPartySlots; ++s) CampMenuMutable()->PanelIds[s] = GetPartyMember(s);
    }
    // Character c knows exactly the spells / techniques listed.
    static void KnowsSpells(int c, std::initializer_list<int> spells) {
        for (int s = 0; s < kCharSpellCount; ++s) SetSpellKnown(c, s, 0);
        for (int s : spells) SetSpellKnown(c, s, 1);
    }
    static void KnowsTechniques(int c, std::initializer_list<int> techniques) {
        for (int t = 0; t < kCharTechCount; ++t) SetTechKnown(c, t, 0);
        for (int t : techniques) SetTechKnown(c, t, 1);
    }
    static void SetGauges(int c, int mp, int sp) {
        SetCharRecordValue(c, 6, 999);
        SetCharRecordValue(c, 9, 999);
        SetCharRecordValue(c, 4, mp);
        SetCharRecordValue(c, 7, sp);
    }
    static const MenuList& Skills() { return MenuImagesGet()->SkillMenuList; }
    static std::vector<int> Ids() {
        const MenuList& l = Skills();
        return std::vector<int>(l.ids, l.ids + l.count);
    }
    static std::vector<int> Enabled() {
        const MenuList& l = Skills();
        return std::vector<int>(l.enabled, l.enabled + l.count);
    }
    // The colour the magparts picture gives an index, at brightness 128 or
    // at the dimmed 64.
    static uint16_t PartsColour(int index, bool dim) {
        ImageRecord parts{};
        PacLoadBmp("grpdata.pac", "magparts.bmp", &parts);
        uint16_t table[256];
        MakeTintedColorTable(table, parts.colours, dim ? 64 : 128, dim ? 64 : 128, dim ? 64 : 128);
        const uint16_t c = dim ? table[index] : parts.colours[index];
        FreeImage(&parts);
        return c;
    }
    // The help text equals the two description lines drawn in the help
    // line's colours.
    static bool ShowsHelp(const char* first, const char* second) {
        const MenuImage& help = MenuImagesGet()->HelpText;
        if (!help.pixels) return false;
        std::vector<uint16_t> expected(static_cast<size_t>(help.width) * help.height, 0);
        MenuApplyTextStyle(2, kHelpLineStyle);
        FontDrawString(expected.data(), 0, 1, help.width, help.height, 2, Big5(first));
        FontDrawString(expected.data(), 0, 21, help.width, help.height, 2, Big5(second));
        return std::memcmp(expected.data(), help.pixels, expected.size() * sizeof(uint16_t)) == 0;
    }
    // The text drawn as a list's message at (16, 6) of a buffer the size of
    // ListBuffer: equal to what the list drew there.
    static bool ShowsMessage(const char* text) {
        const MenuImage& list = MenuImagesGet()->ListBuffer;
        if (!list.pixels) return false;
        std::vector<uint16_t> expected(static_cast<size_t>(list.width) * list.height, 0);
        MenuApplyTextStyle(2, ListTextStyle);
        FontDrawString(expected.data(), 16, 6, list.width, list.height, 2, Big5(text));
        return std::memcmp(expected.data(), list.pixels, expected.size() * sizeof(uint16_t)) == 0;
    }
};

}  // namespace skillfix
