// The battle result window: its size and place by the lines it holds, the
// number texts, the learned and found lines with their icons, the checks on
// the result record, and its flow from the build to the close.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle.h"
#include "battle/battle_record.h"
#include "data/item_table.h"
#include "data/spell_table.h"
#include "data/technique_table.h"
#include "engine/big5.h"
#include "flow_fixture.h"
#include "game/party.h"
#include "game/ui_parts.h"
#include "menu/battle_result.h"
#include "tools/bmp_writer.h"

namespace {

using flowfix::kVkEnter;

// Builds n copies of the two-byte blank that BattleResultNumber pads with, so Blanks(4) is eight
// bytes and the padding can be compared byte for byte.
std::string Blanks(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\x81\x40";
    return s;
}

class BattleResultTest : public flowfix::FlowTest {
protected:
    // Packs a 128x16 icon strip as magparts.bmp, with eight 16x16 cells where cell e holds palette
    // index 20 + e, so each element's icon has its own index.
    void WriteData() override {
        BmpPicture icons = BmpMakePicture(128, 16, menufix::IndexPalette());
        for (int e = 0; e < 8; ++e) menufix::FillCell(icons, 16 * e, 0, 16, 16, 20 + e);
        ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"magparts.bmp", BmpBuild(icons), false}}));
    }
    // The roster puts character s in slot s for slots 0 to 2 and leaves slot 3 empty; the
    // learned-line tests index the technique table by that character.
    void SetUp() override {
        FlowTest::SetUp();
        BtlClearResult();
        SetPartyRoster(0, 1, 2, kEmptyPartySlot);
    }
    // R and W return references into the battle globals, so the tests write straight into what
    // LayOutBattleResult reads.
    static BtlResultRecord& R() { return BtlGlobals().Result; }
    static BtlResultWords& W() { return BtlGlobals().ResultWords; }
    // The text drawn starting with `lead` (Big5), or null.
    static const BattleResultText* Find(const BattleResultLayout& l, const std::string& lead) {
        // Matches on a prefix only, and the first match in texts wins.
        for (const BattleResultText& t : l.texts)
            if (t.text.compare(0, lead.size(), lead) == 0) return &t;
        return nullptr;
    }
};

// The height is 64, plus 24 for each line, plus 8 for each group that has any line. The y centres
// the window in 480, so two learners and three drops give 64 + 120 + 16 = 200 and (480 - 200) / 2
// = 140.
TEST_F(BattleResultTest, TheWindowGrowsByTheLinesItHolds) {
    struct Case {
        const char* name;
        int learners, drops;
        int height, y;
    } cases[] = {
        {"nothing learned or found", 0, 0, 64, 208},
        {"one learner", 1, 0, 96, 192},
        {"one drop", 0, 1, 96, 192},
        {"two learners and three drops", 2, 3, 200, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BtlClearResult();
        W() = BtlResultWords{};  // the clearing leaves the member words alone
        for (int s = 0; s < c.learners; ++s) {
            // Result 2 marks a learned spell, and MemberLearned picks its table entry.
            W().MemberResult[s] = 2;
            W().MemberLearned[s] = s;
        }
        for (int n = 0; n < c.drops; ++n) {
            R().Items[n] = n;
            R().Counts[n] = 1;
        }
        const BattleResultLayout l = LayOutBattleResult();
        EXPECT_EQ(l.rect.x, 144);
        EXPECT_EQ(l.rect.y, c.y);
        EXPECT_EQ(l.rect.width, 352);
        EXPECT_EQ(l.rect.height, c.height);
        // The four fixed texts are the experience and money labels and their numbers; each learned
        // or found line adds two texts.
        EXPECT_EQ(l.texts.size(), 4u + 2u * (c.learners + c.drops));
    }
}

TEST_F(BattleResultTest, NumbersStandInEightFullWidthCells) {
    // Numbers are right-aligned in eight cells: 1234 fills four and leaves four blanks. Zero and
    // negative values show a single zero.
    EXPECT_EQ(BattleResultNumber(1234), Blanks(4) + Big5("１２３４"));
    EXPECT_EQ(BattleResultNumber(0), Blanks(7) + Big5("０"));
    EXPECT_EQ(BattleResultNumber(99999999), Big5("９９９９９９９９"));
    EXPECT_EQ(BattleResultNumber(100000005), Blanks(7) + Big5("５"));  // taken modulo 10^8
    EXPECT_EQ(BattleResultNumber(-40), Blanks(7) + Big5("０"));
    R().Experience = 1234;
    R().Money = 56;
    const BattleResultLayout l = LayOutBattleResult();
    // The money number, 56, also begins with four blanks, so this finds experience only because
    // its text comes first in texts.
    const BattleResultText* exp = Find(l, Blanks(4));
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->x, 352 - 168);
    EXPECT_EQ(exp->y, 10);
    // Only money has six leading blanks, since 1234 has four.
    const BattleResultText* money = Find(l, Blanks(6));
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->y, 34);
    EXPECT_NE(Find(l, Big5("經驗值")), nullptr);
    EXPECT_NE(Find(l, Big5("金錢")), nullptr);
}

TEST_F(BattleResultTest, LearnedLinesCarryTheirElementIcons) {
    // Slot 0 (character 0) learned spell 0; slot 1 (character 1) technique 0
    // of an element below 6; slot 2 (character 2) technique 3, element 6.
    ASSERT_LT(TechniqueTable[1 * 10 + 0].element, 6);
    ASSERT_GE(TechniqueTable[2 * 10 + 3].element, 6);
    W().MemberResult[0] = 2;
    W().MemberLearned[0] = 0;
    W().MemberResult[1] = 3;
    W().MemberLearned[1] = 0;
    W().MemberResult[2] = 3;
    W().MemberLearned[2] = 3;
    W().MemberResult[3] = 2;  // an empty slot shows nothing
    const BattleResultLayout l = LayOutBattleResult();
    // Three learned lines in one group: 64 + 72 + 8.
    EXPECT_EQ(l.rect.height, 64 + 3 * 24 + 8);
    // The number of two-byte cells in a character's name.
    auto halfName = [](int c) { return static_cast<int>(std::string(GetCharName(c)).size() / 2); };
    const BattleResultText* spell = Find(l, std::string(Big5("學會了　")) + Big5(SpellTable[0].name));
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(spell->x, halfName(0) * 16 + 8);
    EXPECT_EQ(spell->y, 8 + 48 + 8 + 4);
    // An element below 6 leaves a blank cell before the name where its icon goes; element 6 or
    // above has no blank and no icon.
    const std::string withBlank = std::string(Big5("學會了特技∼　")) + Big5(TechniqueTable[10].name);
    ASSERT_NE(Find(l, withBlank), nullptr);
    const std::string noBlank = std::string(Big5("學會了特技∼")) + Big5(TechniqueTable[23].name);
    const BattleResultText* tech = Find(l, noBlank);
    ASSERT_NE(tech, nullptr);
    EXPECT_EQ(tech->text, noBlank);
    ASSERT_EQ(l.icons.size(), 2u);  // the spell and the first technique
    EXPECT_EQ(l.icons[0].element, BtlElementOfSpell(0));
    // The icon sits three cells past the name, just after the three characters of "學會了".
    EXPECT_EQ(l.icons[0].x, (halfName(0) + 3) * 16 + 8);
    EXPECT_EQ(l.icons[0].y, spell->y);
    EXPECT_EQ(l.icons[1].element, TechniqueTable[10].element);
    // The icon sits six cells past the name here, after "學會了特技∼".
    EXPECT_EQ(l.icons[1].x, (halfName(1) + 6) * 16 + 8);
    EXPECT_EQ(l.icons[1].y, spell->y + 24);
}

TEST_F(BattleResultTest, FoundLinesShowTheirCounts) {
    R().Items[0] = 1;
    R().Counts[0] = 1;
    R().Items[1] = 4;
    R().Counts[1] = 3;
    R().Items[2] = 60;  // no item: counts as none
    R().Counts[2] = 2;
    R().Items[3] = 7;
    R().Counts[3] = 12;  // shown as 9
    const BattleResultLayout l = LayOutBattleResult();
    // Item 60 gives no line, so three lines remain: 64 + 72 + 8.
    EXPECT_EQ(l.rect.height, 64 + 3 * 24 + 8);
    const std::string one = Big5("得到了");
    const BattleResultText* plain = nullptr;
    // A count of 1 is an exact "得到了" text, with the item name drawn as a separate text.
    for (const BattleResultText& t : l.texts)
        if (t.text == one) plain = &t;
    ASSERT_NE(plain, nullptr);
    const BattleResultText* name1 = Find(l, Big5(ItemTable[1].name));
    ASSERT_NE(name1, nullptr);
    EXPECT_EQ(name1->x, 3 * 16 + 8);  // right after "得到了"
    EXPECT_EQ(name1->y, plain->y);
    // A count above 1 adds the number and "個", five cells in all, which is why the name moves to x
    // = 5 * 16 + 8.
    const BattleResultText* three = Find(l, Big5("得到了３個"));
    ASSERT_NE(three, nullptr);
    const BattleResultText* name4 = Find(l, Big5(ItemTable[4].name));
    ASSERT_NE(name4, nullptr);
    EXPECT_EQ(name4->x, 5 * 16 + 8);
    EXPECT_EQ(name4->y, three->y);
    EXPECT_EQ(three->y, plain->y + 24);
    // A count of 12 is shown as 9.
    EXPECT_NE(Find(l, Big5("得到了９個")), nullptr);
}

TEST_F(BattleResultTest, LearnedNumbersOutsideTheTablesGiveNoLine) {
    W().MemberResult[0] = 2;
    // Spell 44, technique 10 and -1 all fall outside their tables, so no line is drawn and the
    // window stays at its base height.
    W().MemberLearned[0] = 44;
    W().MemberResult[1] = 3;
    W().MemberLearned[1] = 10;
    W().MemberResult[2] = 3;
    W().MemberLearned[2] = -1;
    EXPECT_EQ(LayOutBattleResult().rect.height, 64);
    EXPECT_EQ(LayOutBattleResult().texts.size(), 4u);
    // A member outside the technique table (a slot holding character 20).
    SetPartyRoster(20, 1, 2, kEmptyPartySlot);
    W().MemberResult[0] = 3;
    W().MemberLearned[0] = 1;
    EXPECT_EQ(LayOutBattleResult().rect.height, 64);
}

TEST_F(BattleResultTest, TheFlowBuildsWaitsForADecideAndFreesTheWindow) {
    R().Experience = 10;
    R().Items[0] = 2;
    R().Counts[0] = 1;
    OpenBattleMenuFlow(131, 1, 0, 0, 640, 480);
    // The first step builds the window in slot 3. With one found line it is 96 high and centred in
    // the 480-high screen.
    EXPECT_EQ(Step(BattleResultFlowStep), 0);
    EXPECT_EQ(B().ResultWindowRect.y, (480 - 96) / 2);
    EXPECT_EQ(B().DrawMode, 1);
    const UiWindowSlot* w = WinGetSlot(3);
    EXPECT_EQ(w->active, 1);
    EXPECT_EQ(w->width, 352);
    EXPECT_EQ(w->height, 96);
    ASSERT_NE(BattleResultImage()->pixels, nullptr);
    EXPECT_EQ(BattleResultImage()->width, 352);
    EXPECT_EQ(RunTo(BattleResultFlowStep, 2), 0);
    // Without a decide key the flow stays at step 2 however many frames pass.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Step(BattleResultFlowStep), 0);
    EXPECT_EQ(B().FlowStep, 2);  // waits for the decide
    Step(BattleResultFlowStep, {kVkEnter});
    // After the decide, the flow ends with -1 and has freed the window slot and image and set
    // DrawMode back to 0.
    EXPECT_EQ(RunToEnd(BattleResultFlowStep), -1);
    EXPECT_EQ(WinGetSlot(3)->active, 0);
    EXPECT_EQ(BattleResultImage()->pixels, nullptr);
    EXPECT_EQ(B().DrawMode, 0);
}

}  // namespace
