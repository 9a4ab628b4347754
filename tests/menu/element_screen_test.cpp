// The element screen on synthetic pictures and its input: the points line
// and the bars of 16 pixels a level, the redraws that keep or restart the
// bars' colour cycling, the buttons hidden and refusing when their step is
// impossible, Right held on a minus button, the cursor between the arrows
// and the buttons, member switches and a cancel in the frame of a press.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "battle/battle.h"
#include "engine/anime.h"
#include "menu/element_input.h"
#include "menu/menu_mark.h"
#include "menu/status_screen.h"
#include "menu/target_panels.h"
#include "menu/window_pictures.h"
#include "skill_fixture.h"

namespace {

using namespace menufix;
using flowfix::kVkDown;
using flowfix::kVkUp;

// "element2.bmp" 336x184: small icon i index 90 + i, large picture i 70 + i,
// the bar track 96, bar row i 128 + 16i + (x mod 16).
BmpPicture ElementPartsPicture2() {
    BmpPicture p = BmpMakePicture(336, 184, IndexPalette());
    for (int i = 0; i < 6; ++i) skillfix::Fill(p, 16 * i, 0, 16, 16, 90 + i);
    for (int i = 0; i < 6; ++i) skillfix::Fill(p, 24 * i, 16, 24, 24, 70 + i);
    skillfix::Fill(p, 0, 40, 336, 48, 96);
    for (int i = 0; i < 6; ++i)
        for (int x = 0; x < 320; ++x) skillfix::Fill(p, 8 + x, 88 + 16 * i, 1, 16, 128 + 16 * i + x % 16);
    return p;
}

constexpr int kPage = 4;
constexpr int kMinusX = 380, kPlusX = 412, kButtonY = 84;

class ElementScreenTest : public skillfix::SkillTest {
protected:
    void WriteData() override {
        std::vector<PacWriterEntry> e = skillfix::SkillEntries();
        e.push_back({"element2.bmp", BmpBuild(ElementPartsPicture2()), false});
        ASSERT_TRUE(PacWriteFile("grpdata.pac", e));
    }
    void SetUp() override {
        skillfix::SkillTest::SetUp();
        CampMenuMutable()->MenuPriority = 128;
        CampMenuMutable()->HitPage = kPage;
        MapColours(digits_, MenuSystemPicture()->colours, 0, 30);
    }
    // Character c's six levels and total points.
    static void Elements(int c, std::vector<int> levels, int total) {
        for (int e = 0; e < 6; ++e) SetElementLevel(c, e, levels[static_cast<size_t>(e)]);
        AddElementPoints(c, total - GetElementPoints(c));
    }
    static std::vector<int> Levels(int c) {
        std::vector<int> v;
        for (int e = 0; e < 6; ++e) v.push_back(BtlResistOf(c, e));
        return v;
    }
    // The screen opened as the camp's step does, run to its input.
    void OpenScreen(int slot) {
        CampMenuMutable()->ActingMember = slot;
        LoadElementParts();
        LoadStatusDigits();
        LoadMenuMark();
        OpenElementScreen(slot);
        ASSERT_EQ(Until(ElementScreenReadyStep), 1);
    }
    static bool Shown(int e, bool plus) {
        return Inst(MENU_INST_ELEMENT_BUTTON + 2 * e + (plus ? 1 : 0)).visible != 0;
    }
    static std::vector<bool> PlusShown() {
        std::vector<bool> v;
        for (int e = 0; e < 6; ++e) v.push_back(Shown(e, true));
        return v;
    }
    // A click on a button (pointer on it, left button in this frame).
    int32_t Click(int e, bool plus, std::vector<int> vks = {}) {
        Pointer((plus ? kPlusX : kMinusX) + 15, kButtonY + 46 * e + 7);
        return Step(ElementAssignInput, vks, 1);
    }
    // Bar pixels of element i in the layer.
    static int Bar(int i) {
        const MenuLayer8& layer = MenuImagesGet()->ElementGaugeLayer;
        int lit = 0;
        for (int x = 0; x < layer.width; ++x) lit += layer.pixels[(46 * i + 8) * layer.width + x] != 0;
        return lit;
    }
    std::vector<DrawnCell> Digits(int y, int x0, int x1) const {
        const MenuImage& pic = *MenuWindowImage(8);
        const std::vector<uint16_t> buf(pic.pixels, pic.pixels + pic.width * pic.height);
        std::vector<DrawnCell> out;
        for (const DrawnCell& c : CellsAlong(buf, pic.width, y, digits_))
            if (c.x >= x0 && c.x < x1) out.push_back(c);
        return out;
    }
    std::map<uint16_t, int> digits_;
};

int Big(int d) { return GLYPH_BIG + d; }

TEST_F(ElementScreenTest, ThePointsLineAndTheBarsOfSixteenPixelsALevel) {
    Elements(0, {20, 0, 10, 5, 5, 5}, 120);
    OpenScreen(0);
    EXPECT_TRUE(WinGetSlot(8)->active);
    EXPECT_TRUE(WinGetSlot(9)->active);
    EXPECT_EQ(B().DrawMode, 10);
    // Free points, separator, total: 75 | 120.
    EXPECT_EQ(Digits(316, 300, 440),
              (std::vector<DrawnCell>{{Big(7), 346}, {Big(5), 359}, {Big(1), 385}, {Big(2), 398}, {Big(0), 411}}));
    EXPECT_EQ(Digits(44, 390, 440), (std::vector<DrawnCell>{{Big(2), 398}, {Big(0), 411}}));
    EXPECT_EQ(Digits(44 + 46, 390, 440), (std::vector<DrawnCell>{{Big(0), 411}}));
    const MenuLayer8& layer = MenuImagesGet()->ElementGaugeLayer;
    ASSERT_EQ(layer.width, kElementLayerWidth);
    ASSERT_EQ(layer.height, kElementLayerHeight);
    const int bars[6] = {320, 0, 160, 80, 80, 80};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Bar(i), bars[i]) << i;
        EXPECT_EQ(MenuImagesGet()->GaugeLevels[i], Levels(0)[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(layer.pixels[8 * layer.width], 128);
    EXPECT_EQ(layer.pixels[(46 * 2 + 8) * layer.width], 128 + 32);
}

// A step keeps the layer, the palette and the cycling counters; a member
// switch restarts them.
TEST_F(ElementScreenTest, AStepRedrawsTheGaugesAndAMemberSwitchTheScreen) {
    Party(0, 1, 28, 28);
    Elements(0, {3, 0, 0, 0, 0, 0}, 40);
    Elements(1, {0, 7, 0, 0, 0, 0}, 40);
    OpenScreen(0);
    MenuImages& m = *MenuImagesMutable();
    const uint8_t* layer = m.ElementGaugeLayer.pixels;
    const uint16_t colour = m.ElementPalette[130];
    m.ElementPalette[130] = static_cast<uint16_t>(colour ^ 0x0F0F);
    m.GaugeCounters[0] = 3;
    AddElementValue(0, 0, 1);
    RedrawElementGauges(0);
    EXPECT_EQ(m.ElementGaugeLayer.pixels, layer);
    EXPECT_EQ(Bar(0), 64);
    EXPECT_EQ(m.GaugeLevels[0], 4);
    EXPECT_EQ(m.GaugeCounters[0], 3);
    EXPECT_EQ(m.ElementPalette[130], colour ^ 0x0F0F);
    // D: the next member, the screen drawn for him with the cycling restarted.
    Step(ElementAssignInput, {KeyTable[11]});
    EXPECT_EQ(B().ActingMember, 1);
    EXPECT_EQ(Bar(0), 0);
    EXPECT_EQ(Bar(1), 112);
    EXPECT_EQ(m.GaugeLevels[1], 7);
    EXPECT_EQ(m.GaugeCounters[0], 0);
    EXPECT_EQ(m.ElementPalette[130], colour);
    // Changes go straight into the record; an element out of range is none.
    AddElementValue(1, 1, 2);
    AddElementValue(1, 6, 1);
    AddElementValue(1, -1, 1);
    EXPECT_EQ(Levels(1), (std::vector<int>{0, 9, 0, 0, 0, 0}));
}

TEST_F(ElementScreenTest, WithAllPointsGivenThePlusButtonsHideAndRefuse) {
    Elements(0, {20, 10, 0, 0, 0, 0}, 30);
    OpenScreen(0);
    Step(ElementAssignInput);
    EXPECT_EQ(PlusShown(), (std::vector<bool>(6, false)));
    EXPECT_TRUE(Shown(0, false));
    EXPECT_TRUE(Shown(1, false));
    EXPECT_FALSE(Shown(2, false));
    Hush();
    EXPECT_EQ(Click(2, true), 0);
    EXPECT_EQ(Click(2, false), 0);
    EXPECT_EQ(Levels(0), (std::vector<int>{20, 10, 0, 0, 0, 0}));
    EXPECT_EQ(Sound(), -1) << "refused presses are silent";
    // A minus press frees a point; the plus buttons come back in the next
    // frame, but not the one of the element at 20.
    Click(1, false);
    EXPECT_EQ(Levels(0), (std::vector<int>{20, 9, 0, 0, 0, 0}));
    EXPECT_EQ(Sound(), 0);
    EXPECT_EQ(Inst(MENU_INST_ELEMENT_BUTTON + 2).seq, 0) << "shown pressed";
    EXPECT_EQ(MenuImagesGet()->GaugeLevels[1], 9);
    Step(ElementAssignInput);
    EXPECT_EQ(PlusShown(), (std::vector<bool>{false, true, true, true, true, true}));
    EXPECT_EQ(Inst(MENU_INST_ELEMENT_BUTTON + 2).seq, 2) << "at rest";
}

// Right held on a minus button moves to its plus button and presses it on
// the press, 11 frames later and then every 5.
TEST_F(ElementScreenTest, RightHeldOnAMinusButtonAddsAPointOnEachRepeat) {
    Elements(0, {0, 0, 0, 0, 0, 0}, 120);
    OpenScreen(0);
    Step(ElementAssignInput, {kVkDown});
    ASSERT_EQ(B().ListRow, 2);
    Step(ElementAssignInput);
    PlatHeadless::SetKey(campfix::kVkRight, 1);
    std::vector<int> added;
    for (int f = 0; f < 24; ++f) {
        const int before = BtlResistOf(0, 0);
        Step(ElementAssignInput);
        if (BtlResistOf(0, 0) != before) added.push_back(f);
        EXPECT_EQ(B().ListRow, 3);
    }
    PlatHeadless::SetKey(campfix::kVkRight, 0);
    EXPECT_EQ(added, (std::vector<int>{0, 11, 16, 21}));
    // Left goes back to the minus button and takes one.
    Step(ElementAssignInput, {campfix::kVkLeft});
    EXPECT_EQ(B().ListRow, 2);
    EXPECT_EQ(BtlResistOf(0, 0), 3);
}

TEST_F(ElementScreenTest, TheCursorKeysMoveBetweenTheArrowsAndTheButtons) {
    Elements(0, {1, 1, 1, 1, 1, 1}, 60);
    OpenScreen(0);
    struct Case {
        int from, vk, to;
    };
    const Case cases[] = {
        {0, kVkDown, 2}, {1, kVkDown, 2},  {2, kVkUp, 0},     {3, kVkUp, 1},     {4, kVkUp, 2},  {9, kVkUp, 7},
        {2, kVkDown, 4}, {11, kVkDown, 13}, {12, kVkDown, 12}, {13, kVkDown, 13}, {0, kVkUp, 0}, {1, kVkUp, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.vk);
        Pointer(600, 20);
        CampMenuMutable()->ListRow = c.from;
        Step(ElementAssignInput, {c.vk});
        EXPECT_EQ(B().ListRow, c.to);
        // The pointer was put on the new cursor's hot spot.
        const PlatMouse m = SystemPointer();
        const HitRegion* spot = Spot(kPage + 1, c.to + 1);
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(m.x, spot->x + spot->width / 2);
        EXPECT_EQ(m.y, spot->y + spot->height / 2);
    }
    EXPECT_EQ(Levels(0), (std::vector<int>{1, 1, 1, 1, 1, 1})) << "moves press nothing";
}

TEST_F(ElementScreenTest, ACancelInTheFrameOfAPressAppliesThePressAndCloses) {
    Party(0, 1, 28, 28);
    Elements(0, {0, 0, 0, 0, 0, 0}, 10);
    OpenScreen(0);
    Step(ElementAssignInput);
    // A member switch in the cancel's frame keeps the screen.
    EXPECT_EQ(Step(ElementAssignInput, {KeyTable[11], flowfix::kVkEscape}), 0);
    EXPECT_EQ(B().ActingMember, 1);
    Step(ElementAssignInput, {KeyTable[9]});
    EXPECT_EQ(B().ActingMember, 0);
    EXPECT_EQ(Click(3, true, {flowfix::kVkEscape}), 1);
    EXPECT_EQ(Levels(0), (std::vector<int>{0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(B().DrawMode, 4);
    EXPECT_TRUE(Closing(8));
    EXPECT_TRUE(Closing(9));
    EXPECT_EQ(ElementPartsPicture()->pixels, nullptr);
    EXPECT_EQ(Inst(MENU_INST_ELEMENT_BUTTON + 7).used, 0);
    EXPECT_EQ(Inst(MENU_INST_PREV_ARROW).used, 0);
}

}  // namespace
