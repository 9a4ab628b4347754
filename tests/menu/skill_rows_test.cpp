// The spell and technique rows on synthetic pictures: the level track and
// the progress bar by highest level, level and proficiency, the level mark,
// percentage, maximum mark and cost, the dimmed twins (brightness 64, the
// font's plain colours given back), the battle form, the cells a row never
// reads (a highest level outside 1-5, an element outside 0-8), and the texts
// and where-usable flags of the tables.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/spell_table.h"
#include "data/technique_table.h"
#include "menu/menu_numbers.h"
#include "skill_fixture.h"

namespace {

using menufix::DrawnCell;
using namespace menufix;

// The canvas is the row's full size, and every pixel starts as kGround so that any pixel the row
// leaves untouched stays that colour and the part counts below start from zero.
constexpr int kW = 420, kH = 24;
constexpr uint16_t kGround = 0xFFFF;
// Glyph index of digit d in the first money-digit picture, numbered from GLYPH_MONEY just as SetUp
// maps its colours.
int D(int d) { return GLYPH_MONEY + d; }
// The percent mark comes from the first digit picture and the level mark from the second, so each
// must be offset from its own picture's base.
const int PCT = D(static_cast<int>(MONEY_GLYPH_PERCENT)), LEVEL = GLYPH_MONEY2 + static_cast<int>(MONEY_GLYPH_LEVEL),
          MAX = GLYPH_MONEY_MAX;
// Level digits are drawn from the second digit picture, which SetUp maps from GLYPH_MONEY2.
int L(int d) { return GLYPH_MONEY2 + d; }

class SkillRowsTest : public skillfix::SkillTest {
protected:
    // Builds two colour-to-glyph maps for the two digit pictures: normal_ from their own colours
    // and dim_ from tables tinted to 64, 64, 64, so Marks can name the cells of a full-brightness
    // row and of a dimmed one.
    void SetUp() override {
        skillfix::SkillTest::SetUp();
        LoadMagicParts();
        LoadTechniqueParts();
        // The part colours that the tests compare against are read from this picture, so a failed
        // load stops the test here.
        ASSERT_NE(MagicPartsPicture()->colours, nullptr);
        MapColours(normal_, MoneyDigitPicture(0)->colours, GLYPH_MONEY, 17);
        MapColours(normal_, MoneyDigitPicture(1)->colours, GLYPH_MONEY2, 16);
        uint16_t table[256];
        // The one buffer is filled for the first picture, mapped into dim_, and then refilled for
        // the second, so the order of these calls matters.
        MakeTintedColorTable(table, MoneyDigitPicture(0)->colours, 64, 64, 64);
        MapColours(dim_, table, GLYPH_MONEY, 17);
        MakeTintedColorTable(table, MoneyDigitPicture(1)->colours, 64, 64, 64);
        MapColours(dim_, table, GLYPH_MONEY2, 16);
    }
    void TearDown() override {
        FreeMagicParts();
        skillfix::SkillTest::TearDown();
    }
    // Each call starts from a fresh kGround canvas, so pixels cannot carry over between cases. The
    // row is drawn at 0,0 and fills the whole canvas; by default it is full-brightness, camp form
    // and a spell.
    std::vector<uint16_t> Draw(const SkillRowEntry& e, bool dim = false, SkillRowForm form = SkillRowForm::Camp,
                               SkillRowKind kind = SkillRowKind::Spell) {
        std::vector<uint16_t> canvas(kW * kH, kGround);
        DrawSkillRow(e, kind, form, dim, canvas.data(), 0, 0, kW, kH);
        return canvas;
    }
    // The digit and mark cells right of the name, along row y.
    std::vector<DrawnCell> Marks(const std::vector<uint16_t>& c, int y, bool dim = false) const {
        std::vector<DrawnCell> out;
        // Cells left of x 120 are the icon and the name, so only the level mark, percentage,
        // maximum mark and cost are kept.
        for (const DrawnCell& cell : CellsAlong(c, kW, y, dim ? dim_ : normal_))
            if (cell.x >= 120) out.push_back(cell);
        return out;
    }
    // Row-major lookup; y is widened to size_t before the multiply.
    static uint16_t At(const std::vector<uint16_t>& c, int x, int y) { return c[static_cast<size_t>(y) * kW + x]; }
    // Counts exact matches, so a zero proves a part is drawn nowhere on the canvas.
    static int Count(const std::vector<uint16_t>& c, uint16_t colour) {
        int n = 0;
        for (uint16_t p : c) n += p == colour;
        return n;
    }
    std::map<uint16_t, int> normal_, dim_;
};

using skillfix::kBarRowIndex;
using skillfix::kBlockIndex;
using skillfix::kIconIndex;
using skillfix::kTrackIndex;

// Highest level m, value v: the track drawn (or -1), and the bar's origin,
// width and rows (the block and the single rows below it).
TEST_F(SkillRowsTest, TheTrackAndTheBarFollowTheHighestLevelTheLevelAndTheProficiency) {
    struct Case {
        const char* name;
        int32_t m, v;
        int track;  // -1: none
        int x0, y0, width;  // the bar; width 0: none
        int singleRows;     // rows under the block
    };
    // A bar step is 10000 per level, and the bar is 2 pixels per percent. Each step moves the bar
    // 8 right and 2 up from 120,13. Example: m 3 with 15000 is level 2 at 50 %, so the bar is 100
    // wide at 128,11. At the highest level the last step is drawn full, and a value past m keeps
    // the last step.
    const Case cases[] = {
        {"m 4, level 1, 0 %", 4, 0, 3, 0, 0, 0, 0},
        {"m 4 at its highest level", 4, 30000, 5, 136, 9, 200, 4},
        {"m 4, level 3, 4 %", 4, 20400, 5, 136, 9, 8, 3},
        {"1 %: the block alone", 4, 100, 3, 120, 13, 2, 0},
        {"m 2, level 1", 2, 0, 0, 0, 0, 0, 0},
        {"m 2, level 2: full on the first step", 2, 10000, 0, 120, 13, 200, 4},
        {"m 3, level 2, 50 %", 3, 15000, 2, 128, 11, 100, 4},
        {"m 5, level 4, 50 %", 5, 35000, 9, 144, 7, 100, 4},
        {"m 5 at level 5", 5, 40000, 9, 144, 7, 200, 4},
        {"raised past m 2: level 4 keeps the first step", 2, 39999, 0, 120, 13, 198, 4},
        {"m 1: no track", 1, 0, -1, 0, 0, 0, 0},
        {"m 6: outside the pictures", 6, 20000, -1, 0, 0, 0, 0},
        {"m 0", 0, 0, -1, 0, 0, 0, 0},
        {"a value below level 1", 4, -20000, -1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry is value, highest level, element 0, cost 3, name.
        const std::vector<uint16_t> row = Draw({c.v, c.m, 0, 3, "火球"});
        // All ten track pictures are checked. The expected one spans x 112 to 351 and down to row
        // 23, stops at 352, and every other track colour is absent.
        for (int j = 0; j < 10; ++j) {
            const uint16_t colour = PartsColour(kTrackIndex + j, false);
            if (j == c.track) {
                EXPECT_EQ(At(row, 112, 1), colour);
                EXPECT_EQ(At(row, 351, 23), colour);
                EXPECT_NE(At(row, 352, 23), colour);
            } else {
                EXPECT_EQ(Count(row, colour), 0) << "track " << j;
            }
        }
        const uint16_t block = PartsColour(kBlockIndex, false);
        // With no bar, neither the block nor any of its rows may appear anywhere.
        if (c.width == 0) {
            EXPECT_EQ(Count(row, block), 0);
            for (int r = 1; r <= 4; ++r) EXPECT_EQ(Count(row, PartsColour(kBarRowIndex + r, false)), 0);
            continue;
        }
        // The block is 3 rows tall, and both its edges are checked from inside and outside.
        for (int y = c.y0; y < c.y0 + 3; ++y) {
            EXPECT_EQ(At(row, c.x0, y), block) << y;
            EXPECT_NE(At(row, c.x0 - 1, y), block) << y;
            EXPECT_EQ(At(row, c.x0 + c.width - 1, y), block) << y;
            EXPECT_NE(At(row, c.x0 + c.width, y), block) << y;
        }
        for (int r = 1; r <= 4; ++r) {
            const uint16_t colour = PartsColour(kBarRowIndex + r, false);
            // Row r lies just under the block and is 2r narrower, keeping its left edge. Example:
            // width 8, r 3 gives y0+5 and 2 pixels.
            const int y = c.y0 + 2 + r, w = c.width - 2 * r;
            // A row is drawn only while its width stays positive, which is why width 8 has three
            // rows and width 2 has none.
            if (r > c.singleRows) {
                EXPECT_EQ(Count(row, colour), 0) << "row " << r;
                continue;
            }
            EXPECT_EQ(At(row, c.x0, y), colour) << "row " << r;
            EXPECT_EQ(At(row, c.x0 + w - 1, y), colour) << "row " << r;
            EXPECT_NE(At(row, c.x0 + w, y), colour) << "row " << r;
        }
    }
}

TEST_F(SkillRowsTest, TheLevelMarkThePercentageOrTheMaximumMarkAndTheCost) {
    struct Case {
        const char* name;
        int32_t m, v, cost;
        std::vector<DrawnCell> marks;
    };
    // A two-digit percentage grows leftwards, as in 99 at 270 and 281, while the mark stays at
    // 292. When m is 1 there is no level mark at all, only the cost.
    const Case cases[] = {
        {"level 1, 0 %", 4, 0, 3, {{LEVEL, 144}, {L(1), 163}, {D(0), 281}, {PCT, 292}, {D(3), 380}}},
        {"the highest level: the maximum mark", 4, 30000, 16, {{LEVEL, 144}, {L(4), 163}, {MAX, 272}, {D(1), 373}, {D(6), 380}}},
        {"level 3, 4 %", 4, 20400, 7, {{LEVEL, 144}, {L(3), 163}, {D(4), 281}, {PCT, 292}, {D(7), 381}}},
        {"m 2 at level 2", 2, 10000, 2, {{LEVEL, 144}, {L(2), 163}, {MAX, 272}, {D(2), 381}}},
        {"raised above m: the level computed", 2, 39999, 2, {{LEVEL, 144}, {L(4), 163}, {D(9), 270}, {D(9), 281}, {PCT, 292}, {D(2), 381}}},
        {"m 1: the cost alone", 1, 0, 48, {{D(4), 370}, {D(8), 381}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared, so any extra or missing cell fails.
        EXPECT_EQ(Marks(Draw({c.v, c.m, 0, c.cost, "火"}), 5), c.marks);
    }
}

TEST_F(SkillRowsTest, AnElementIconOutsideThePictureIsNotDrawn) {
    // Elements 0 to 8 are the only icons. Each one drawn fills a 16 by 16 square, and -1, 9 and
    // 200 draw none.
    for (int e : {-1, 0, 5, 8, 9, 200}) {
        SCOPED_TRACE(e);
        const std::vector<uint16_t> row = Draw({0, 1, e, 3, ""});
        for (int k = 0; k < 9; ++k) {
            const int n = Count(row, PartsColour(kIconIndex + k, false));
            EXPECT_EQ(n, k == e ? 16 * 16 : 0) << k;
        }
        if (e >= 0 && e < 9) {
            EXPECT_EQ(At(row, 0, 6), PartsColour(kIconIndex + e, false));
        }
    }
}

// The dimmed twin: the same places at brightness 64, the name in the dim
// colours, and the font slot left in its plain colours and size.
TEST_F(SkillRowsTest, DimmedRowsDrawAtBrightness64AndGiveTheFontItsPlainColoursBack) {
    struct Case {
        SkillRowKind kind;
        int slot, size, nameY;
    };
    // Spells use font slot 2 at size 16, and techniques use slot 1 at size 12.
    for (const Case& c : {Case{SkillRowKind::Spell, 2, 16, 6}, Case{SkillRowKind::Technique, 1, 12, 6}}) {
        SCOPED_TRACE(c.slot);
        // 20400 with m 4 is level 3 at 4 %, so the dimmed parts fall where the camp case put them:
        // track 5, the block at 136,9, and bar row 1 at 136,12.
        const std::vector<uint16_t> row = Draw({20400, 4, 2, 7, "火球"}, true, SkillRowForm::Camp, c.kind);
        EXPECT_EQ(At(row, 0, 6), PartsColour(kIconIndex + 2, true));
        EXPECT_EQ(At(row, 112, 1), PartsColour(kTrackIndex + 5, true));
        EXPECT_EQ(At(row, 136, 9), PartsColour(kBlockIndex, true));
        EXPECT_EQ(At(row, 136, 12), PartsColour(kBarRowIndex + 1, true));
        EXPECT_EQ(Marks(row, 5, true),
                  (std::vector<DrawnCell>{{LEVEL, 144}, {L(3), 163}, {D(4), 281}, {PCT, 292}, {D(7), 381}}));
        // Read after drawing, the slot must hold its plain colours again, whatever dim colours the
        // row used.
        FontSlot style{};
        FontGetStyle(c.slot, &style);
        EXPECT_EQ(style.size, c.size);
        EXPECT_EQ(style.color, MenuColour({31, 255, 31}));
        EXPECT_EQ(style.color2, MenuColour({24, 192, 24}));
        EXPECT_EQ(style.shadowColor, MenuColour({2, 16, 2}));
        // The name, as the slot draws it in the dim colours.
        std::vector<uint16_t> name(kW * kH, kGround);
        // The reference restyles the slot only after the restored style is checked, so it cannot
        // hide a missing restore.
        MenuApplyTextStyle(c.slot, {c.size, {16, 128, 16}, {12, 96, 12}, {2, 16, 2}});
        FontDrawString(name.data(), 16, c.nameY, kW, kH, c.slot, Big5("火球"));
        // x 16 to 111 is the name's span, between the icon and the track at 112.
        for (int y = 0; y < kH; ++y)
            for (int x = 16; x < 112; ++x) ASSERT_EQ(At(row, x, y), name[static_cast<size_t>(y) * kW + x]) << x << "," << y;
    }
}

// A full-brightness row draws its name with the slot as the caller left it.
TEST_F(SkillRowsTest, FullRowsDrawTheirNamesWithTheSlotAsTheCallerLeftIt) {
    // A full row does not restyle the slot, so a reference drawn in the same red style must match
    // pixel for pixel.
    const MenuTextStyle red = {16, {31, 0, 0}, {31, 0, 0}, {0, 0, 0}};
    MenuApplyTextStyle(2, red);
    const std::vector<uint16_t> row = Draw({0, 1, 0, 3, "火球"});
    std::vector<uint16_t> name(kW * kH, kGround);
    FontDrawString(name.data(), 16, 6, kW, kH, 2, Big5("火球"));
    for (int y = 0; y < kH; ++y)
        for (int x = 16; x < 112; ++x) ASSERT_EQ(At(row, x, y), name[static_cast<size_t>(y) * kW + x]);
    EXPECT_EQ(At(row, 0, 6), PartsColour(kIconIndex, false));
}

TEST_F(SkillRowsTest, BattleRowsHaveNoTrackAndTheirOwnPlaces) {
    // The battle form draws no track and no block. Its icon starts at y 4, and its marks sit on
    // row 9 from x 136, with the cost at 261.
    const std::vector<uint16_t> spell = Draw({20400, 4, 1, 7, "火"}, false, SkillRowForm::Battle);
    for (int j = 0; j < 10; ++j) EXPECT_EQ(Count(spell, PartsColour(kTrackIndex + j, false)), 0);
    EXPECT_EQ(Count(spell, PartsColour(kBlockIndex, false)), 0);
    EXPECT_EQ(At(spell, 0, 4), PartsColour(kIconIndex + 1, false));
    EXPECT_NE(At(spell, 0, 3), PartsColour(kIconIndex + 1, false));
    EXPECT_EQ(Marks(spell, 9), (std::vector<DrawnCell>{{LEVEL, 136}, {L(3), 155}, {D(4), 197}, {PCT, 208}, {D(7), 261}}));
    // At the highest level the maximum mark replaces the percentage, here in the dimmed technique
    // form.
    const std::vector<uint16_t> max = Draw({30000, 4, 1, 7, "火"}, true, SkillRowForm::Battle, SkillRowKind::Technique);
    EXPECT_EQ(Marks(max, 9, true), (std::vector<DrawnCell>{{LEVEL, 136}, {L(4), 155}, {MAX, 188}, {D(7), 261}}));
    // Technique names stand one pixel lower than spell names.
    std::vector<uint16_t> name(kW * kH, kGround);
    MenuApplyTextStyle(1, {12, {16, 128, 16}, {12, 96, 12}, {2, 16, 2}});
    FontDrawString(name.data(), 16, 5, kW, kH, 1, Big5("火"));
    for (int y = 0; y < kH; ++y)
        for (int x = 16; x < 32; ++x) ASSERT_EQ(At(max, x, y), name[static_cast<size_t>(y) * kW + x]);
}

TEST_F(SkillRowsTest, TheNamedRowsReadTheCharactersValuesAndTheTables) {
    // Spell 0: element 0, 3 MP, highest level 4.
    SetCharSpellLevel(0, 0, 30000);
    std::vector<uint16_t> canvas(kW * kH, kGround);
    DrawSpellRow(0, 0, canvas.data(), 0, 0, kW, kH);
    EXPECT_EQ(At(canvas, 0, 6), PartsColour(kIconIndex, false));
    EXPECT_EQ(Marks(canvas, 5), (std::vector<DrawnCell>{{LEVEL, 144}, {L(4), 163}, {MAX, 272}, {D(3), 380}}));
    // Technique 1 of character 1: element 5, 16 SP, one level.
    canvas.assign(kW * kH, kGround);
    // A technique with one level shows only its cost, and the dimmed icon is drawn in the colours
    // tinted to 64.
    DrawTechniqueRowDim(1, 1, canvas.data(), 0, 0, kW, kH);
    EXPECT_EQ(At(canvas, 0, 6), PartsColour(kIconIndex + 5, true));
    EXPECT_EQ(Marks(canvas, 5, true), (std::vector<DrawnCell>{{D(1), 373}, {D(6), 380}}));
}

TEST_F(SkillRowsTest, TheShownLevelIsTheHighestWithAHundredPercentOnlyAtItsExactValue) {
    struct Case {
        int32_t v, m, level, percent;
    };
    // The level is v/10000 + 1, without a cap at m, and the percent is (v mod 10000)/100. The
    // percent is 100 only when v is exactly (m-1)*10000. So 39999 with m 2 gives level 4 at 99,
    // and 0 with m 1 gives 100.
    const Case cases[] = {{0, 4, 1, 0},       {30000, 4, 4, 100}, {29999, 4, 3, 99}, {20400, 4, 3, 4},
                          {0, 1, 1, 100},     {10000, 2, 2, 100}, {39999, 2, 4, 99}, {40000, 4, 5, 0}};
    for (const Case& c : cases) {
        const SkillShownLevel s = SkillShowLevel(c.v, c.m);
        EXPECT_EQ(s.level, c.level) << c.v << " " << c.m;
        EXPECT_EQ(s.percent, c.percent) << c.v << " " << c.m;
    }
}

TEST_F(SkillRowsTest, NamesDescriptionsAndWhereUsableComeFromTheTablesAndAreEmptyOutOfRange) {
    EXPECT_STREQ(GetSpellName(18), SpellTable[18].name);
    EXPECT_STREQ(GetSpellDesc1(18), SpellTable[18].desc1);
    EXPECT_STREQ(GetSpellDesc2(18), SpellTable[18].desc2);
    // A technique is looked up at character*10 + index, so (8, 5) reads entry 85.
    EXPECT_STREQ(GetTechniqueName(8, 5), TechniqueTable[85].name);
    EXPECT_STREQ(GetTechniqueDesc1(8, 5), TechniqueTable[85].desc1);
    EXPECT_STREQ(GetTechniqueDesc2(8, 5), TechniqueTable[85].desc2);
    // Out-of-range indices (spell -1 or 44, character 13, technique index 10, character -1) give
    // empty strings.
    for (const char* s : {GetSpellName(-1), GetSpellName(44), GetSpellDesc1(44), GetTechniqueName(13, 0),
                          GetTechniqueName(0, 10), GetTechniqueDesc2(-1, 0)})
        EXPECT_STREQ(s, "");
    EXPECT_EQ(SpellUsableOutside(18), 1);
    EXPECT_EQ(SpellUsableInDungeon(42), 1);
    EXPECT_EQ(SpellUsableOutside(42), 0);
    EXPECT_EQ(SpellUsableInBattle(42), 0);
    EXPECT_EQ(TechUsableInDungeon(8, 6), 1);
    EXPECT_EQ(TechUsableInBattle(8, 5), 1);
    // An out-of-range spell or technique reports 0 for where it can be used.
    EXPECT_EQ(SpellUsableInBattle(44), 0);
    EXPECT_EQ(TechUsableOutside(13, 0), 0);
}

}  // namespace
