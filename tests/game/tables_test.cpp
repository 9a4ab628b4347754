// The spell, technique and item tables: sizes, a few values, the spare
// technique entries, and that every name and description draws in Big5.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/item_table.h"
#include "data/spell_table.h"
#include "data/target_kind_table.h"
#include "data/technique_table.h"
#include "engine/big5.h"

namespace {

// Description lines are drawn in a fixed window: at most 16 characters.
constexpr size_t kMaxDescriptionBytes = 32;

// Checks one table text: it must be present, non-empty, convert to Big5 with nothing lost, and fit
// in maxBytes once converted. The limit is measured on the Big5 bytes, not on the source string. A
// null text stops only this helper; the caller's later checks still run.
void ExpectText(const char* text, const std::string& where, size_t maxBytes) {
    ASSERT_NE(text, nullptr) << where;
    EXPECT_GT(std::strlen(text), 0u) << where;
    EXPECT_TRUE(Big5ConvertsLossless(text)) << where << ": " << text;
    EXPECT_LE(std::strlen(Big5(text)), maxBytes) << where << ": " << text;
}

void ExpectEntry(const char* name, const char* d1, const char* d2, const std::string& where) {
    ExpectText(name, where + " name", 64);
    ExpectText(d1, where + " line 1", kMaxDescriptionBytes);
    ExpectText(d2, where + " line 2", kMaxDescriptionBytes);
}

}  // namespace

// The static_asserts pin the arrays' declared sizes at compile time, while the loops run to the
// count constants rather than the array sizes.
TEST(TablesTest, EveryNameAndDescriptionConvertsToBig5) {
    static_assert(sizeof SpellTable / sizeof SpellTable[0] == 44);
    static_assert(sizeof TechniqueTable / sizeof TechniqueTable[0] == 130);
    static_assert(sizeof ItemTable / sizeof ItemTable[0] == 60);
    for (int s = 0; s < kSpellCount; ++s)
        ExpectEntry(SpellTable[s].name, SpellTable[s].desc1, SpellTable[s].desc2, "spell " + std::to_string(s));
    for (int r = 0; r < kTechniqueCount; ++r)
        ExpectEntry(TechniqueTable[r].name, TechniqueTable[r].desc1, TechniqueTable[r].desc2,
                    "technique " + std::to_string(r));
    for (int i = 0; i < kItemCount; ++i)
        ExpectEntry(ItemTable[i].name, ItemTable[i].desc1, ItemTable[i].desc2, "item " + std::to_string(i));
}

// After conversion the name must be 8 bytes, four two-byte characters, so the bullet sits at bytes
// 2 and 3.
TEST(TablesTest, BulletAndFullWidthTextsHaveTheirBig5Codes) {
    // "Ｅ•寶石": the bullet is drawn as the middle dot A1 45.
    const std::string gem = Big5(ItemTable[36].name);
    ASSERT_EQ(gem.size(), 8u);
    EXPECT_EQ(gem.substr(2, 2), "\xA1\x45");
    // Both sides go through Big5(), so the table entry and the literal must convert to the same
    // bytes, and the entry must also convert without loss.
    EXPECT_STREQ(Big5(TechniqueTable[91].name), Big5("Ｃ•幟紅狂焰劍"));
    EXPECT_TRUE(Big5ConvertsLossless(TechniqueTable[91].name));
}

TEST(TablesTest, SpotValues) {
    // Each case gives the table index, then the expected fields in the order the loop checks them.
    struct SpellCase {
        int s, element, mp, maxLevel, field, dungeon, battle, kind;
        const char* name;
    };
    const SpellCase spells[] = {
        {0, 0, 3, 4, 0, 0, 1, 33, "火球術"},   {17, 6, 20, 4, 0, 0, 1, 38, "七彩死光"},
        {20, 4, 16, 1, 1, 1, 1, 1, "強力療傷術"}, {24, 7, 2, 2, 1, 1, 1, 5, "解毒術"},
        {42, 7, 8, 1, 0, 1, 0, 49, "脫離術"},  {43, 4, 2, 1, 0, 1, 0, 1, "神行術"},
    };
    for (const SpellCase& c : spells) {
        const SpellRow& r = SpellTable[c.s];
        EXPECT_EQ(r.element, c.element) << c.s;
        EXPECT_EQ(r.mpCost, c.mp) << c.s;
        EXPECT_EQ(r.maxLevel, c.maxLevel) << c.s;
        EXPECT_EQ(r.usableField, c.field) << c.s;
        EXPECT_EQ(r.usableDungeon, c.dungeon) << c.s;
        EXPECT_EQ(r.usableBattle, c.battle) << c.s;
        EXPECT_EQ(r.targetKind, c.kind) << c.s;
        EXPECT_STREQ(r.name, c.name) << c.s;
    }

    // Techniques are laid out as character times 10 plus slot: 130 entries for 13 characters, so
    // entry 51 is character 5, slot 1.
    const TechniqueRow& gale = TechniqueTable[5 * 10 + 1];  // "交叉狂斬"
    EXPECT_STREQ(gale.name, "交叉狂斬");
    EXPECT_EQ(gale.spCost, 24);
    EXPECT_EQ(gale.useCondition, kTechUseHpAboveHalf);
    const TechniqueRow& ninja = TechniqueTable[8 * 10 + 6];
    EXPECT_STREQ(ninja.name, "忍者步法");
    EXPECT_EQ(ninja.usableDungeon, 1);
    EXPECT_EQ(ninja.usableBattle, 0);
    EXPECT_EQ(ninja.targetKind, 50);
    EXPECT_EQ(TechniqueTable[10 * 10 + 1].spCost, 91);
    EXPECT_EQ(TechniqueTable[12 * 10 + 1].spCost, 99);

    // stageAdd and gate are per-entry arrays; only the indices named here are checked.
    const ItemRow& cheese = ItemTable[44];
    EXPECT_STREQ(cheese.name, "乳酪");
    EXPECT_EQ(cheese.stageAdd[0], 2);
    EXPECT_EQ(cheese.stageAdd[3], 1);
    EXPECT_EQ(cheese.gate[0], kItemGateAnyFlag);
    const ItemRow& what = ItemTable[58];
    EXPECT_EQ(what.price, 69100);
    EXPECT_EQ(what.gate[2], kItemGateAllFlags);
    EXPECT_EQ(ItemTable[38].stageAdd[1], 0);
    EXPECT_EQ(ItemTable[38].stageAdd[2], 4);
    EXPECT_EQ(ItemTable[59].soldInShops, 1);
    EXPECT_EQ(ItemTable[59].usableDungeon, 1);
    // Items 21 to 28 all carry the same name.
    for (int i = 21; i <= 28; ++i) EXPECT_STREQ(ItemTable[i].name, "魔法球　（") << i;
}

// Spare technique slots must hold neutral values: no element, zero cost, level 1, usable nowhere,
// target kind 32, and the marker substring in the name. Slot 0 of every character must be a real
// technique without the marker.
TEST(TablesTest, SpareTechniqueEntriesAreNamedAfterTheirCharacter) {
    EXPECT_STREQ(TechniqueTable[1 * 10 + 8].name, "席魯巴空９");
    EXPECT_STREQ(TechniqueTable[1 * 10 + 9].name, "席魯巴空１０");
    const char* castor[] = {"卡斯多空３", "卡斯多空４", "卡斯多空５", "卡斯多空６",
                            "卡斯多空７", "卡斯多空８", "卡斯多空９", "卡斯多空１０"};
    for (int t = 2; t < 10; ++t) EXPECT_STREQ(TechniqueTable[6 * 10 + t].name, castor[t - 2]) << t;
    // Defined techniques per character; the rest are spares.
    const int defined[kTechCharCount] = {10, 8, 10, 7, 10, 7, 2, 2, 7, 3, 3, 2, 2};
    for (int c = 0; c < kTechCharCount; ++c) {
        for (int t = defined[c]; t < kTechPerChar; ++t) {
            const TechniqueRow& r = TechniqueTable[c * kTechPerChar + t];
            EXPECT_EQ(r.element, kElementNone) << c << "," << t;
            EXPECT_EQ(r.spCost, 0) << c << "," << t;
            EXPECT_EQ(r.maxLevel, 1) << c << "," << t;
            EXPECT_EQ(r.usableField + r.usableDungeon + r.usableBattle, 0) << c << "," << t;
            EXPECT_EQ(r.useCondition, 0) << c << "," << t;
            EXPECT_EQ(r.targetKind, 32) << c << "," << t;
            EXPECT_NE(std::strstr(r.name, "空"), nullptr) << c << "," << t;
        }
        EXPECT_EQ(std::strstr(TechniqueTable[c * kTechPerChar].name, "空"), nullptr) << c;
    }
}

// The range-for walks every array element, not just up to the count constants, so each row's
// targetKind must be below kTargetKindCount to index the target kind table.
TEST(TablesTest, EveryUsedTargetKindIsInTheTable) {
    for (const SpellRow& r : SpellTable) EXPECT_LT(r.targetKind, kTargetKindCount) << r.name;
    for (const TechniqueRow& r : TechniqueTable) EXPECT_LT(r.targetKind, kTargetKindCount) << r.name;
    for (const ItemRow& r : ItemTable) EXPECT_LT(r.targetKind, kTargetKindCount) << r.name;
}
