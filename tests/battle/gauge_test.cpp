// The enemy HP gauges and the enemy-name window: the shown HP's movement,
// the gauge picture rebuilt from the frame strip with its slanted bar, the
// colour that follows the HP, the drawing of gauges and names, and the names
// with their suffixes.
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_flow.h"
#include "battle/battle_setup.h"
#include "battle/battle_fixture.h"
#include "engine/big5.h"
#include "engine/font.h"
#include "engine/text.h"
#include "game/ui_parts.h"
#include "tools/font_writer.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;

class GaugeTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetMonster(5, MonsterRow().Col(BtlMon::MaxHp, 96));
        SetEnemies({5, 5});
    }
    static BtlEnemySlot& E(int e) { return *BtlEnemy(e); }
    static void Shown(int e, int32_t hp, int32_t shown, int32_t maxHp = 96) {
        E(e).Hp = hp;
        E(e).ShownHp = shown;
        E(e).MaxHp = maxHp;
    }
    // "egage.bmp" as a fixture: in each slot's strip, column 101 of rows 2-14
    // and row 14 of columns 0-101 hold index 7; row 1, row 15 and columns
    // 102-103 hold index 9, which the gauge never takes.
    static void LoadGaugeFixture() {
        BmpPicture pic = BmpMakePicture(104, 96, battlefix::Palette());
        for (int e = 0; e < 6; ++e)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 104; ++x) {
                    uint8_t v = 0;
                    if ((x == 101 && y >= 2 && y <= 14) || (y == 14 && x <= 101)) v = 7;
                    if (y == 1 || y == 15 || x >= 102) v = 9;
                    pic.pixels[static_cast<size_t>(16 * e + y) * 104 + x] = v;
                }
        battlefix::LoadPicture(pic, &BtlRecord().GaugeImage);
        BtlAllocEnemyGauges();
    }
    static uint8_t Px(int e, int x, int y) { return BtlGaugePicture(e)[y * kBtlGaugeWidth + x]; }
    // The bar of a row: its first column, length and value.
    struct Bar {
        int first, length, value;
    };
    static Bar BarOf(int e, int row) {
        int first = -1, length = 0, value = -1;
        for (int x = 0; x < 101; ++x) {
            const uint8_t v = Px(e, x, row);
            if (v == 0 || v == 7) continue;
            if (first < 0) {
                first = x;
                value = v;
            }
            if (v == value) ++length;
        }
        return {first, length, value};
    }
};

TEST_F(GaugeTest, TheShownHpRisesByAnEighthAndFallsByAQuarter) {
    struct Case {
        int32_t shown, hp, next;
    } cases[] = {
        {1, 100, 1 + 99 / 8}, {1, 9, 2}, {1, 8, 2}, {1, 2, 2}, {50, 50, 50},
        {100, 0, 75},         {4, 0, 3}, {3, 0, 2}, {1, 0, 0}, {2000000000, -2000000000, 1000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << " toward " << c.hp);
        Shown(0, c.hp, c.shown);
        BtlUpdateEnemyGauge(0);
        EXPECT_EQ(E(0).ShownHp, c.next);
    }
    // At battle start the gauge climbs from 1 to the full HP.
    Shown(1, 96, 1);
    std::vector<int32_t> climb;
    for (int i = 0; i < 6; ++i) {
        BtlUpdateEnemyGauges();
        climb.push_back(E(1).ShownHp);
    }
    EXPECT_EQ(climb, (std::vector<int32_t>{12, 22, 31, 39, 46, 52}));
    // An empty slot is left alone.
    SetEnemies({-1, 5});
    E(0).ShownHp = 3;
    BtlUpdateEnemyGauge(0);
    EXPECT_EQ(E(0).ShownHp, 3);
}

TEST_F(GaugeTest, TheGaugePictureHoldsTheFrameAndTheSlantedBar) {
    LoadGaugeFixture();
    uint16_t* colours = BtlRecord().GaugeImage.colours;
    Shown(1, 48, 48);
    BtlUpdateEnemyGauge(1);
    // Level 15 - 48 x 15 / 96 = 8; 48 pixels from the slanted start.
    const int starts[12] = {5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0};
    const int values[12] = {144, 128, 112, 96, 80, 80, 96, 96, 112, 128, 144, 160};
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        const Bar b = BarOf(1, 2 + k);
        EXPECT_EQ(b.first, starts[k]);
        EXPECT_EQ(b.length, 48);
        EXPECT_EQ(b.value, 8 + values[k]);
        EXPECT_EQ(Px(1, starts[k] + 48, 2 + k), 0);
    }
    // The frame strip's rows 2-14, columns 0-101, and nothing else.
    EXPECT_EQ(Px(1, 101, 5), 7);
    EXPECT_EQ(Px(1, 60, 14), 7);
    EXPECT_EQ(Px(1, 60, 1), 0);
    EXPECT_EQ(Px(1, 60, 15), 0);
    EXPECT_EQ(Px(1, 102, 5), 0);
    EXPECT_EQ(colours[11], colours[176 + 8]);
    // At a quarter of MaxHp the slot's colour is the blink cycle's.
    Shown(1, 24, 24);
    BtlUpdateEnemyGauge(1);
    EXPECT_EQ(colours[11], colours[16 + GetGaugeBlink()]);
    Shown(1, 25, 25);
    BtlUpdateEnemyGauge(1);
    EXPECT_EQ(colours[11], colours[176 + 15 - 25 * 15 / 96]);
    // A tiny share still shows one pixel; none at 0.
    Shown(1, 1, 1, 1000);
    BtlUpdateEnemyGauge(1);
    EXPECT_EQ(BarOf(1, 2).length, 1);
    Shown(1, 0, 0);
    BtlUpdateEnemyGauge(1);
    EXPECT_EQ(BarOf(1, 2).length, 0);
    EXPECT_EQ(colours[11], colours[176 + 15]);
    // HP above MaxHp (a heal has no upper bound): a full bar, nothing beyond.
    Shown(1, 500, 500);
    BtlUpdateEnemyGauge(1);
    for (int k = 0; k < 12; ++k) {
        const Bar b = BarOf(1, 2 + k);
        EXPECT_EQ(b.length, 96);
        EXPECT_EQ(b.value, values[k]) << "level 0";
        EXPECT_EQ(Px(1, 102, 2 + k), 0);
        EXPECT_EQ(Px(1, 103, 2 + k), 0);
    }
    EXPECT_EQ(colours[11], colours[176]);
    // No MaxHp: no bar, level 0.
    Shown(1, 5, 5, 0);
    BtlUpdateEnemyGauge(1);
    EXPECT_EQ(BarOf(1, 2).length, 0);
}

TEST_F(GaugeTest, AGaugeLeavesAtZeroWhileTheNameStays) {
    LoadGaugeFixture();
    BtlAllocNamePictures();
    for (int x = 100; x < 110; ++x) BtlNameText()[24 * kBtlNameWidth + x] = 0x4321;  // a name's pixels
    std::vector<uint16_t> frame(640 * 480, 0);
    Shown(1, 96, 96);
    BtlUpdateEnemyGauge(1);
    BtlDrawGaugeWindow(frame.data(), 640, 480);
    // Slot 1's gauge at its name place (120, 24) + (4, 339); the name text at (4, 340).
    const ImageRecord& img = BtlRecord().GaugeImage;
    EXPECT_EQ(frame[(24 + 339 + 2) * 640 + 124 + 5], img.colours[144]);
    EXPECT_EQ(frame[(24 + 340) * 640 + 4 + 105], 0x4321);
    EXPECT_EQ(frame[(24 + 340) * 640 + 4 + 99], 0);
    std::fill(frame.begin(), frame.end(), 0);
    E(1).ShownHp = 0;
    BtlDrawGaugeWindow(frame.data(), 640, 480);
    EXPECT_EQ(frame[(24 + 339 + 2) * 640 + 124 + 5], 0);
    EXPECT_EQ(frame[(24 + 340) * 640 + 4 + 105], 0x4321);
    BtlDrawGaugeWindow(nullptr, 640, 480);
}

class NamesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        FontInit();
        // Font slot 1 at size 12: every glyph of the names a bar in column 0,
        // the suffixes Ａ, Ｂ, Ｃ bars of 1, 2 and 3 columns.
        std::vector<std::pair<int, int>> glyphs;
        for (int m : {0, 5, 121}) Add(BtlMonsterName(m), 1, glyphs);
        for (int k = 0; k < 3; ++k) {
            const char suffix[3] = {static_cast<char>(0xA2), static_cast<char>(0xCF + k), 0};
            Add(suffix, k + 1, glyphs);
        }
        int count = 1;
        for (const auto& [g, w] : glyphs) count = std::max(count, g + 1);
        std::vector<uint8_t> bits = FontWriterBlankGlyphs(12, count);
        for (const auto& [g, w] : glyphs) {
            const char* row = w == 1 ? "#" : w == 2 ? "##" : "###";
            FontWriterSetGlyph(bits, 12, g, {row, row, row, row, row, row, row, row, row, row, row, row});
        }
        uint8_t* owned = new uint8_t[bits.size()];
        std::memcpy(owned, bits.data(), bits.size());
        FontSlotAdopt(1, 12, count, owned, static_cast<uint32_t>(bits.size()), true);
        BtlAllocNamePictures();
    }
    static void Add(const char* big5, int width, std::vector<std::pair<int, int>>& out) {
        for (size_t i = 0; i + 1 < std::strlen(big5); i += 2)
            out.push_back({FontCodeToGlyph((static_cast<uint8_t>(big5[i]) << 8) | static_cast<uint8_t>(big5[i + 1])),
                           width});
    }
    // The name picture as the texts drawn by hand at the given places.
    static std::vector<uint16_t> Expected(const std::vector<std::pair<std::pair<int, int>, std::string>>& texts) {
        std::vector<uint16_t> pic(kBtlNameWidth * kBtlNameHeight, 0);
        for (const auto& [at, text] : texts)
            FontDrawText(pic.data(), at.first, at.second, kBtlNameWidth, kBtlNameHeight, 1, "%s", text.c_str());
        return pic;
    }
    static std::vector<uint16_t> Drawn() {
        return std::vector<uint16_t>(BtlNameText(), BtlNameText() + kBtlNameWidth * kBtlNameHeight);
    }
    static std::string Suffix(int k) { return std::string{static_cast<char>(0xA2), static_cast<char>(0xCF + k)}; }
};

TEST_F(NamesTest, RepeatedMonstersAreToldApartBySuffixes) {
    SetEnemies({0, 5, 0, -1, 0, -1});
    BtlDrawEnemyNames();
    FontSlot style{};
    FontGetStyle(1, &style);
    EXPECT_EQ(style.size, 12);
    EXPECT_EQ(style.flags & (kFontFlagGradient | kFontFlagShadow), kFontFlagGradient | kFontFlagShadow);
    const int col = BtlMonsterValue(0, BtlMon::SuffixColumn) * 12;
    const std::string slime = BtlMonsterName(0), rat = BtlMonsterName(5);
    const std::vector<uint16_t> want = Expected({{{120, 40}, slime},
                                                 {{120 + col, 40}, Suffix(0)},
                                                 {{120, 24}, rat},
                                                 {{120, 8}, slime},
                                                 {{120 + col, 8}, Suffix(1)},
                                                 {{8, 24}, slime},
                                                 {{8 + col, 24}, Suffix(2)}});
    EXPECT_TRUE(Drawn() == want);
    // The suffixes stand apart from the names: Ｃ three columns wide (with its shadow, four).
    int lit = 0;
    for (int x = 8 + col; x < 8 + col + 12; ++x) lit += BtlNameText()[(24 + 6) * kBtlNameWidth + x] != 0;
    EXPECT_EQ(lit, 4);
}

TEST_F(NamesTest, AMonsterAloneHasNoSuffixAndTheFinalBossOneName) {
    SetEnemies({-1, 0, -1, -1, -1, 5});
    BtlDrawEnemyNames();
    EXPECT_TRUE(Drawn() == Expected({{{120, 24}, BtlMonsterName(0)}, {{8, 8}, BtlMonsterName(5)}}));
    std::fill(BtlNameText(), BtlNameText() + kBtlNameWidth * kBtlNameHeight, 0);
    SetEnemies({0, 0, 5, 123, -1, -1});
    BtlDrawEnemyNames();
    EXPECT_TRUE(Drawn() == Expected({{{8, 24}, Big5("魔龍布拉斯")}}));
}

}  // namespace
