// The status screen's windows on synthetic pictures: which windows open with
// which pictures loaded only meanwhile, the experience at level 99 (the last
// eight digits), the weapon window of the characters without a weapon, the
// grades one above the stored levels, the element points and bars (all
// points spent, none spent, the full bar, values outside 0-20), the caption
// marks, and a redraw for another member in the open windows.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/anime.h"
#include "game/ui_parts.h"
#include "menu/menu_graphics.h"
#include "menu/menu_mark.h"
#include "menu/status_screen.h"
#include "menu/window_pictures.h"
#include "skill_fixture.h"

namespace {

using menufix::DrawnCell;
using namespace menufix;

// S0 and S1 turn a decimal digit into the glyph id of one of two digit styles, offset from that
// style's first glyph. For example, S1(7) is GLYPH_SMALL1 + 7. Number and the cases compare drawn
// cells against these ids.
int S0(int d) { return GLYPH_SMALL0 + d; }
int S1(int d) { return GLYPH_SMALL1 + d; }

// The base fixture's SetUp runs first, and only then are the menu priority, the colour-to-glyph
// map and status.bmp set. TearDown frees status.bmp before the base teardown, in the reverse
// order.
class StatusScreenTest : public skillfix::SkillTest {
protected:
    void SetUp() override {
        skillfix::SkillTest::SetUp();
        // The opening test expects the three caption instances at priority 128, so the screen
        // takes their priority from this field.
        CampMenuMutable()->MenuPriority = 128;
        // digits_ is filled from the menu system picture's colours, with 0 and 20 as bounds.
        // Digits passes this map to CellsAlong to turn a row's pixel colours back into glyph
        // cells.
        MapColours(digits_, MenuSystemPicture()->colours, 0, 20);
        PacLoadBmp("grpdata.pac", "status.bmp", &labels_);
        // If status.bmp fails to load, this stops the test here, before Label reads
        // labels_.colours.
        ASSERT_NE(labels_.colours, nullptr);
    }
    void TearDown() override {
        // status.bmp is freed before the base teardown runs.
        FreeImage(&labels_);
        skillfix::SkillTest::TearDown();
    }
    static const MenuImage& Window(int w) { return *MenuWindowImage(w); }
    // Pixels are stored row-major, so (x, y) reads index y * width + x. y is widened to size_t
    // before the multiply. Nothing checks the bounds, so callers must stay inside the window
    // picture.
    static uint16_t Pixel(int w, int x, int y) { return Window(w).pixels[static_cast<size_t>(y) * Window(w).width + x]; }
    // The fixed-cell digits along row y of a window picture between x0 and x1.
    std::vector<DrawnCell> Digits(int w, int y, int x0, int x1) const {
        // CellsAlong takes a plain buffer, so the whole picture is copied into one first. Cells
        // are kept when their x lies in the half-open range [x0, x1).
        const MenuImage& pic = Window(w);
        const std::vector<uint16_t> buf(pic.pixels, pic.pixels + pic.width * pic.height);
        std::vector<DrawnCell> out;
        for (const DrawnCell& c : CellsAlong(buf, pic.width, y, digits_))
            if (c.x >= x0 && c.x < x1) out.push_back(c);
        return out;
    }
    // The label cell n of status.bmp drawn with its top-left at (x, y).
    bool Label(int w, int n, int x, int y) const {
        // Only one pixel is sampled: one right of and one below the cell's top-left. It must equal
        // status.bmp's palette colour at kLabelIndex + n. This confirms the label's colour at that
        // point, not the whole cell.
        return Pixel(w, x + 1, y + 1) == labels_.colours[skillfix::kLabelIndex + n];
    }
    // Digit i is expected at x + step * i. For example, Number({1, 2, 3}, 326, 9, true) gives
    // S1(1) at 326, S1(2) at 335 and S1(3) at 344.
    static std::vector<DrawnCell> Number(std::vector<int> digits, int x, int step, bool styleOne) {
        std::vector<DrawnCell> out;
        for (size_t i = 0; i < digits.size(); ++i)
            out.push_back({styleOne ? S1(digits[i]) : S0(digits[i]), x + step * static_cast<int>(i)});
        return out;
    }
    // This map from pixel colour to glyph id is filled once in SetUp and only read afterwards.
    std::map<uint16_t, int> digits_;
    // It is value-initialised so its fields start empty until PacLoadBmp fills them.
    ImageRecord labels_{};
};

TEST_F(StatusScreenTest, OpeningBuildsAndOpensTheSixWindowsWithThePicturesLoadedOnlyMeanwhile) {
    OpenStatusScreen(0);
    for (int w : {3, 4, 5, 6, 8, 9}) {
        EXPECT_TRUE(Active(w)) << w;
        EXPECT_NE(Window(w).pixels, nullptr) << w;
    }
    // boxes and slots are parallel arrays: boxes[i] is the expected box of window slots[i], so
    // their orders must match.
    const MenuBox boxes[] = {kStatusWeaponWindow, kStatusArmourWindow, kStatusElementWindow, kStatusMainWindow,
                             kStatusButtonWindow, kStatusNameBarWindow};
    const int slots[] = {3, 4, 5, 6, 8, 9};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Window(slots[i]).width, boxes[i].width);
        EXPECT_EQ(Window(slots[i]).height, boxes[i].height);
        EXPECT_EQ(WinGetSlot(slots[i])->x, boxes[i].x);
        EXPECT_EQ(WinGetSlot(slots[i])->y, boxes[i].y);
    }
    // Both pictures are already released after the opening returns, so they must be loaded only
    // while the windows are drawn.
    EXPECT_EQ(StatusDigitsPicture()->pixels, nullptr);
    EXPECT_EQ(MenuMarkPicture()->pixels, nullptr);
    struct Caption {
        int inst, x, y, seq;
    };
    // Each caption has its own instance, position and sequence: 1405 at (256, 268) with seq 5,
    // 1406 at (256, 340) with seq 6, and 1407 at (480, 268) with seq 7.
    for (const Caption& c : {Caption{1405, 256, 268, 5}, Caption{1406, 256, 340, 6}, Caption{1407, 480, 268, 7}}) {
        const AnimeInstance& a = Inst(c.inst);
        ASSERT_TRUE(a.used) << c.inst;
        EXPECT_EQ(a.x, c.x);
        EXPECT_EQ(a.y, c.y);
        EXPECT_EQ(a.msa, MENU_SET_CAMP);
        EXPECT_EQ(a.seq, c.seq);
        EXPECT_EQ(a.priority, 128);
    }
    // The status view alone: windows 3-6 again, 8 and 9 untouched.
    uint16_t* bar = Window(9).pixels;
    // Window 9's pixel pointer is kept before this point. Freeing windows 3-6 first means their
    // being active afterwards proves that OpenStatusView itself builds them again. The unchanged
    // pointer of window 9 shows it was not replaced.
    for (int w = 3; w <= 6; ++w) MenuWindowFree(w);
    OpenStatusView(0);
    for (int w = 3; w <= 6; ++w) EXPECT_TRUE(Active(w)) << w;
    EXPECT_EQ(Window(9).pixels, bar);
}

TEST_F(StatusScreenTest, TheMainWindowShowsTheLastEightDigitsOfTheExperienceAtLevel99) {
    SetCharLevel(0, 99);
    SetCharExp(0, 12345678);
    // GetNextLevelExp returns nine digits at level 99, but the window has only eight cells from x
    // 352 in steps of 9. So 999999999 shows as 99999999.
    ASSERT_EQ(GetNextLevelExp(0), 999999999);
    OpenStatusScreen(0);
    EXPECT_TRUE(Label(6, skillfix::LABEL_NEXT, 284, 12));
    EXPECT_TRUE(Label(6, skillfix::LABEL_EXP, 316, 30));
    EXPECT_EQ(Digits(6, 17, 340, 430), Number({9, 9, 9, 9, 9, 9, 9, 9}, 352, 9, true));
    EXPECT_EQ(Digits(6, 35, 340, 430), Number({1, 2, 3, 4, 5, 6, 7, 8}, 352, 9, true));
    // Row 53 holds the difference 999999999 - 12345678 = 987654321, again cut to its last eight
    // digits, 87654321, in style 0.
    EXPECT_EQ(Digits(6, 53, 340, 430), Number({8, 7, 6, 5, 4, 3, 2, 1}, 352, 9, false));
    // Stats, attack and defence.
    EXPECT_TRUE(Label(6, skillfix::LABEL_STR, 290, 72));
    EXPECT_TRUE(Label(6, skillfix::LABEL_AGI, 361, 72));
    EXPECT_TRUE(Label(6, skillfix::LABEL_VIT, 290, 92));
    EXPECT_TRUE(Label(6, skillfix::LABEL_SKL, 361, 92));
    EXPECT_TRUE(Label(6, skillfix::LABEL_ATK, 320, 114));
    EXPECT_TRUE(Label(6, skillfix::LABEL_DEF, 320, 138));
    // Adding the difference makes strength exactly 123 whatever its starting value. The redraw
    // then has to repaint the main window in place.
    AddCharStrength(0, 123 - GetCharStrength(0));
    RedrawStatusScreen(0);
    EXPECT_EQ(Digits(6, 77, 326, 354), Number({1, 2, 3}, 326, 9, true));
    const int attack = GetCharAttack(0);
    std::vector<int> places;
    // The loop peels digits with v % 10 and inserts each at the front, so places comes out most
    // significant first. For example, 57 gives {5, 7}.
    for (int v = attack; v > 0; v /= 10) places.insert(places.begin(), v % 10);
    // The attack is right-aligned in four cells of 9 pixels. Two digits start at 356 + 9 * 2 =
    // 374.
    EXPECT_EQ(Digits(6, 123, 356, 400), Number(places, 356 + 9 * (4 - static_cast<int>(places.size())), 9, false));
}

// Grades show one above the stored levels; characters 6 and 7 carry no
// weapon: icon and name only.
TEST_F(StatusScreenTest, TheWeaponAndArmourWindowsShowTheGradeOneAboveAndNoWeaponValuesForCharacters6And7) {
    struct Case {
        int character, weapon, armour;
        bool weaponValues;
    };
    // Each case puts its character in slot 0, with 28 in the other slots, and sets the stored
    // weapon and armour levels.
    for (const Case& c : {Case{0, 0, 2, true}, Case{0, 5, 6, true}, Case{6, 3, 1, false}, Case{7, 0, 0, false}}) {
        SCOPED_TRACE(c.character);
        Party(c.character, 28, 28, 28);
        SetWeaponLevel(c.character, c.weapon);
        SetArmourLevel(c.character, c.armour);
        OpenStatusScreen(0);
        // Both windows must draw something at (14, 16) that differs from the corner pixel, for
        // every character, including 6 and 7.
        for (int w : {3, 4}) EXPECT_NE(Pixel(w, 14, 16), Pixel(w, 4, 4)) << "icon of window " << w;
        EXPECT_EQ(Label(3, skillfix::LABEL_GRADE, 68, 38), c.weaponValues);
        EXPECT_EQ(Label(3, skillfix::LABEL_POWER, 131, 38), c.weaponValues);
        EXPECT_TRUE(Label(4, skillfix::LABEL_GRADE, 68, 38));
        EXPECT_TRUE(Label(4, skillfix::LABEL_POWER, 131, 38));
        const std::vector<DrawnCell> weapon = Digits(3, 43, 90, 200);
        if (c.weaponValues) {
            ASSERT_FALSE(weapon.empty());
            // The first grade digit sits at x 105 and shows the stored level plus one. For
            // example, stored weapon level 5 draws S0(6).
            EXPECT_EQ(weapon.front(), (DrawnCell{S0(c.weapon + 1), 105}));
        } else {
            EXPECT_TRUE(weapon.empty());
        }
        const std::vector<DrawnCell> armour = Digits(4, 43, 90, 200);
        ASSERT_FALSE(armour.empty());
        EXPECT_EQ(armour.front(), (DrawnCell{S0(c.armour + 1), 105}));
        // Each case ends by restarting the fixture and installing code fonts 1 and 2 again, so the
        // next case starts from a fresh state.
        Restart();
        skillfix::InstallCodeFont(1, 12);
        skillfix::InstallCodeFont(2, 16);
    }
}

// The points line reads free points, separator, total; the layer holds 8
// pixels a level of each element's colour row, never past its width.
TEST_F(StatusScreenTest, TheElementWindowShowsFreeAndTotalPointsAndBarsOfEightPixelsALevel) {
    struct Case {
        const char* name;
        int levels[6];
        int total;
        int free;
        int bars[6];  // pixels of each bar
    };
    // Each bar is 8 pixels per level, clamped to 0-160: 11 gives 88, 25 gives 160 and -3 gives 0.
    // Free points are the total minus the stored levels' sum, out-of-range values included. For
    // example, 30 - (25 - 3 + 1) = 7, and 40 - 20 = 20.
    const Case cases[] = {
        {"all points spent", {10, 10, 11, 9, 10, 10}, 60, 0, {80, 80, 88, 72, 80, 80}},
        {"none spent", {0, 0, 0, 0, 0, 0}, 60, 60, {0, 0, 0, 0, 0, 0}},
        {"a full bar", {20, 0, 0, 0, 0, 0}, 40, 20, {160, 0, 0, 0, 0, 0}},
        {"values outside 0-20", {25, -3, 1, 0, 0, 0}, 30, 7, {160, 0, 8, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int e = 0; e < 6; ++e) SetElementLevel(0, e, c.levels[e]);
        // Adding the difference sets the element points to exactly c.total, whatever the fixture
        // started with.
        AddElementPoints(0, c.total - GetElementPoints(0));
        OpenStatusScreen(0);
        EXPECT_TRUE(Label(5, skillfix::LABEL_POINTS, 49, 112));
        std::vector<DrawnCell> line = Digits(5, 117, 150, 224);
        std::vector<DrawnCell> expected;
        // three draws a value in three 9-pixel cells and skips leading zeros, but the last cell is
        // always drawn. So 60 at x 153 gives 6 at 162 and 0 at 171, and 0 gives a single 0 at 171.
        auto three = [&](int v, int x) {
            bool started = false;
            for (int k = 0; k < 3; ++k) {
                const int d = v / (k == 0 ? 100 : k == 1 ? 10 : 1) % 10;
                if (d != 0 || k == 2) started = true;
                if (started) expected.push_back({S1(d), x + 9 * k});
            }
        };
        three(c.free, 153);
        three(c.total, 189);
        EXPECT_EQ(line, expected);
        const MenuLayer8& layer = MenuImagesGet()->ElementGaugeLayer;
        // The layer is 160 pixels wide, which is 20 levels of 8 pixels, and 96 lines high, which
        // is six bands of 16.
        ASSERT_EQ(layer.width, 160);
        ASSERT_EQ(layer.height, 96);
        for (int e = 0; e < 6; ++e) {
            int lit = 0;
            for (int x = 0; x < 160; ++x) lit += layer.pixels[(16 * e + 8) * 160 + x] != 0;
            EXPECT_EQ(lit, c.bars[e]) << e;
            if (c.bars[e] > 0) {
                // A drawn bar starts with palette index 128 + 16e. For example, element 2's bar
                // starts at 144.
                EXPECT_EQ(layer.pixels[(16 * e + 8) * 160], 128 + 16 * e);
            }
            // The stored gauge levels keep the values as given, with 25 and -3 unclamped, and
            // every counter is 0.
            EXPECT_EQ(MenuImagesGet()->GaugeLevels[e], c.levels[e]);
            EXPECT_EQ(MenuImagesGet()->GaugeCounters[e], 0);
        }
        Restart();
        skillfix::InstallCodeFont(1, 12);
        skillfix::InstallCodeFont(2, 16);
    }
}

TEST_F(StatusScreenTest, TheGaugeTargetsRestartTheColourCycling) {
    OpenStatusScreen(0);
    const int32_t levels[6] = {3, 12, 18, 0, 10, 20};
    // Counter 2 is made non-zero first so the loop below shows that SetElementGaugeTargets resets
    // the counters, not only the levels.
    MenuImagesMutable()->GaugeCounters[2] = 1;
    SetElementGaugeTargets(levels);
    for (int e = 0; e < 6; ++e) {
        EXPECT_EQ(MenuImagesGet()->GaugeLevels[e], levels[e]);
        EXPECT_EQ(MenuImagesGet()->GaugeCounters[e], 0);
    }
    // The palette is the element picture's.
    ImageRecord element{};
    // The four sampled indices of both palette copies must equal element.bmp's own colours. The
    // picture is freed once the comparison is done.
    PacLoadBmp("grpdata.pac", "element.bmp", &element);
    for (int i : {0, 128, 143, 200}) {
        EXPECT_EQ(MenuImagesGet()->ElementPalette[i], element.colours[i]) << i;
        EXPECT_EQ(MenuImagesGet()->ElementPaletteUnchanged[i], element.colours[i]) << i;
    }
    FreeImage(&element);
}

TEST_F(StatusScreenTest, ARedrawShowsAnotherMemberInTheOpenWindows) {
    // Member 1 is character 2, at level 37. The other slots hold 28.
    Party(0, 2, 28, 28);
    SetCharLevel(0, 5);
    SetCharLevel(2, 37);
    OpenStatusScreen(0);
    uint16_t* before[10];
    for (int w : {3, 4, 5, 6, 8, 9}) before[w] = Window(w).pixels;
    // The name bar shows the acting member's level right-aligned: level 5 is a single cell at 185.
    // After the redraw, level 37 fills 176 and 185.
    EXPECT_EQ(Digits(9, 17, 170, 200), (std::vector<DrawnCell>{{S0(5), 185}}));
    // The redraw for member 1 keeps every window's pixel pointer and active state, so it repaints
    // in place. It also leaves the digits picture released again.
    RedrawStatusScreen(1);
    for (int w : {3, 4, 5, 6, 8, 9}) {
        EXPECT_EQ(Window(w).pixels, before[w]) << w;
        EXPECT_TRUE(Active(w)) << w;
    }
    EXPECT_EQ(Digits(9, 17, 170, 200), (std::vector<DrawnCell>{{S0(3), 176}, {S0(7), 185}}));
    EXPECT_EQ(StatusDigitsPicture()->pixels, nullptr);
}

}  // namespace
