// The fixture of the list input, shop and map screen tests: the camp
// fixture with "shopbar.bmp", the buttons' "shop.msa" (sequences 0-15, each
// a 40x34 cell) and "magparts.bmp" (element icon e a 16x16 cell of index
// 100 + e), the menu record opened on hot-spot page 1 (the lists' rows on
// page 2, the buttons on page 3), a help text picture, and the shops' and
// the party's stock emptied with a known amount of money.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "camp_fixture.h"
#include "game/party.h"
#include "game/scroll_panel.h"
#include "menu/menu_images.h"
#include "menu/menu_numbers.h"

namespace shopfix {

using flowfix::kVkDown;
using flowfix::kVkEnter;
using flowfix::kVkEscape;
using flowfix::kVkUp;
constexpr int kVkLeft = 37, kVkRight = 39;
constexpr int kRowsPage = 2, kButtonsPage = 3;
constexpr int kIconIndex = 100;

inline std::vector<PacWriterEntry> ShopEntries() {
    std::vector<PacWriterEntry> e = campfix::CampEntries();
    e.push_back({"shopbar.bmp", BmpBuild(campfix::Plain(200, 10, 124)), false});
    BmpPicture parts = BmpMakePicture(256, 16, menufix::IndexPalette());
    for (int i = 0; i < 9; ++i) menufix::FillCell(parts, 16 * i, 0, 16, 16, kIconIndex + i);
    e.push_back({"magparts.bmp", BmpBuild(parts), false});
    MsaWriterFile buttons;
    buttons.images = {"shopbtn.bmp"};
    buttons.groups = {{MsaCell(0, 0, 40, 34, 0, 0)}};
    for (int s = 0; s < 16; ++s) buttons.sequences.push_back({MsaShow(0, 8)});
    e.push_back({"shopbtn.bmp", BmpBuild(campfix::Plain(40, 34, 125)), false});
    e.push_back({"shop.msa", MsaBuild(buttons), false});
    return e;
}

class ShopTest : public campfix::CampTest {
protected:
    void WriteData() override { ASSERT_TRUE(PacWriteFile("grpdata.pac", ShopEntries())); }
    void SetUp() override {
        campfix::CampTest::SetUp();
        CampMenuOpenFrame(128, 1, 4, 0, 636, 480);
        MenuImageAlloc(&MenuImagesMutable()->HelpText, kHelpTextWidth, kHelpTextHeight);
        for (int i = 0; i < kStockItemCount; ++i) SetItemCount(i, 0);
        ClearSpecialStock();
        SetMoney(10000);
    }
    static void SetMoney(int32_t money) { AddMoney(money - GetMoney()); }
    // The pointer over visible row r (0-11) of the shops' lists / off them.
    static void PointAtRow(int r) { PlatHeadless::SetMouse(124, 88 + 24 * r + 12, 0, 0); }
    static void PointOff() { PlatHeadless::SetMouse(630, 470, 0, 0); }
    // The pointer over a quantity button's hot spot (1-7).
    static void PointAtButton(int spot) {
        const HitRegion* r = Spot(kButtonsPage, spot);
        PlatHeadless::SetMouse(r->x + r->width / 2, r->y + r->height / 2, 0, 0);
    }
    static const MenuList& Rows() { return MenuImagesGet()->MenuItemList; }
    static std::vector<int32_t> Ids() {
        const MenuList& l = Rows();
        return std::vector<int32_t>(l.ids, l.ids + l.count);
    }
    // Dots (one per character of the dot font) along row y of the help text.
    static int HelpDots(int y) {
        const MenuImage& h = MenuImagesGet()->HelpText;
        int n = 0;
        for (int x = 0; x < h.width; ++x) n += h.pixels[static_cast<size_t>(y) * h.width + x] != 0;
        return n;
    }
    // The money glyphs (0-9 the digits) drawn along row y of a picture.
    static std::vector<int> MoneyGlyphs(const uint16_t* pixels, int width, int y, int fromX = 0, int toX = 1 << 20) {
        std::map<uint16_t, int> colours;
        menufix::MapColours(colours, MoneyDigitPicture(0)->colours, menufix::GLYPH_MONEY, MONEY_GLYPH_COUNT);
        std::vector<uint16_t> row(pixels + static_cast<size_t>(y) * width, pixels + static_cast<size_t>(y + 1) * width);
        std::vector<int> glyphs;
        for (const menufix::DrawnCell& c : menufix::CellsAlong(row, width, 0, colours))
            if (c.x >= fromX && c.x < toX) glyphs.push_back(c.glyph - menufix::GLYPH_MONEY);
        return glyphs;
    }
    // Runs the panel until it rests.
    static void SettlePanel() {
        for (int i = 0; i < 60 && ScrollPanelPending(0) != 0; ++i) ScrollPanelUpdate();
    }
};

}  // namespace shopfix
