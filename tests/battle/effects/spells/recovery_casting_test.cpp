// The party's casting scripts of the recovery spells 18-30 and of the raise
// spells 35-37, which share their model: every spell's full and short form
// row by row from a table of the spells' values; grace's own script; the
// revive's rescue dash for a member lying beside an enemy or a member, and
// none once the fetched member's list has let go of it; the voices by
// character id; a script near the buffer's end.
#include <array>
#include <cstdio>
#include <deque>
#include <string>

#include "battle/battle_interp.h"
#include "battle/battle_strings.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/recovery_casting.h"
#include "battle/effects/spells/spell_fixture.h"
#include "battle/effects/spells/support_casting.h"

namespace {

using spellfix::FlashColour;
using spellfix::Row;
using spellfix::Rows;
using spellfix::SpellTest;

constexpr int32_t kCaster = 1;  // party slot 1, character 3, at formation position 1
constexpr int32_t kCharacter = 3;
constexpr BtlPoint kSprite{400, 300};
constexpr BtlPoint kHand{11, -65};  // character 3's hand
constexpr int32_t kStart = 10;
constexpr int32_t kFx = 65536;
constexpr int32_t kTarget = 0;  // the member healed: party slot 0, character 0

// A spell of the recovery model as the tables give it.
struct Recovery {
    int32_t spell, file, variant;
    std::array<int32_t, 3> flash;
    int32_t tint, result, release;
};
constexpr std::array<int32_t, 3> kGreen{0, 192, 0};
const Recovery kModel[] = {
    {18, 19, 0, kGreen, 7, 209, 66},           {19, 20, 0, kGreen, 7, 214, 70},
    {20, 20, 1, kGreen, 7, 210, 66},           {22, 22, 0, kGreen, 7, 210, 66},
    {23, 124, 0, {24, 192, 24}, 4, 210, 66},   {24, 23, 0, {0, 192, 24}, 10, 200, 66},
    {25, 24, 0, {24, 192, 0}, 11, 200, 66},    {26, 25, 0, {24, 0, 24}, 12, 200, 66},
    {27, 25, 1, {0, 192, 16}, 13, 200, 66},    {28, 25, 2, {0, 192, 24}, 14, 200, 66},
    {29, 26, 0, {24, 0, 0}, 15, 200, 66},      {30, 27, 0, {16, 0, 24}, 16, 200, 66},
    {35, 33, 0, {24, 0, 0}, 18, 214, 70},      {36, 35, 0, {0, 192, 0}, 19, 214, 70},
    {37, 138, 0, {0, 0, 24}, 20, 214, 70},
};

// The voice row of `character` in party slot `slot` casting `spell`.
Row Voice(int32_t slot, int32_t character, int32_t spell) {
    static std::deque<std::string> names;
    char buf[32];
    std::snprintf(buf, sizeof buf, "WAV\\j%02d_%02d.wav", character, spell + 1);
    names.emplace_back(buf);
    return {172, {slot + 3, 0, 0, 0, 0, 0, 0}, names.back().c_str()};
}
Row Flash(BtlPoint at, const std::array<int32_t, 3>& k) {
    return {222, {kCaster, at.X, at.Y, 600, 0, FlashColour(k), 0}};
}
const BtlPoint kHandAt{kSprite.X + kHand.X, kSprite.Y + kHand.Y};
const Rows kEnd{{18, {0}}, {9}, {15}};

// The model's rows after its load.
Rows AfterLoad(const Recovery& r, int32_t code) {
    return Rows{Flash(kHandAt, r.flash),
                {223, {r.tint, 1}},
                spellfix::CastingSoundRow(),
                {18, {11}},
                {3, {40}},
                Voice(kCaster, kCharacter, r.spell),
                {r.result, {r.spell, code}},
                {18, {13}},
                {128, {r.spell, code}},
                {36},
                {r.release},
                {223, {r.tint, -1}}} +
           kEnd;
}
Rows Full(const Recovery& r, int32_t code) { return Rows{{193, {r.file, r.variant, 0}}} + AfterLoad(r, code); }
Rows Short(int32_t spell, int32_t result, int32_t release, int32_t code) {
    return Rows{{result, {spell, code}}, {128, {spell, code}}, {2}, {36}, {release}} + kEnd;
}

class RecoveryCastingTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        PlaceSprite(kCaster, kSprite);
        List(BtlPartyObject(kCaster), {kTarget});
    }
    // Builds with the dispatcher at kStart into a cleared buffer; checks the
    // rows and that the cursor ends on the op 15.
    static testing::AssertionResult Builds(int32_t spell, int32_t code, const Rows& expected) {
        return CastingBuilds(kCaster, kStart, spell, code, expected);
    }
    static void LiesBeside(int32_t member, int32_t v) {
        Rec(BtlPartyObject(member)).ScriptVars[BtlVar::CoverTarget] = v;
    }
};

TEST_F(RecoveryCastingTest, EverySpellOfTheModelInBothForms) {
    for (const Recovery& r : kModel) {
        for (int32_t full : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "spell " << r.spell << (full ? " full" : " short"));
            Form(full);
            const Rows want = full ? Full(r, kTarget) : Short(r.spell, r.result, r.release, kTarget);
            EXPECT_EQ(want.size(), full ? 16u : 8u);
            EXPECT_TRUE(Builds(r.spell, kTarget, want));
        }
    }
}

TEST_F(RecoveryCastingTest, GraceShowsItsSpriteAtTheHandAndHidesTheWindows) {
    Form(1);
    const std::array<int32_t, 3> k{24, 192, 24};
    const int32_t code = 6;
    const Rows want = {{193, {122, 0, 0}},
                       {193, {122, 1, 1}},
                       {193, {21, 0, 2}},
                       Flash(kHandAt, k),
                       {223, {4, 1}},
                       spellfix::CastingSoundRow(),
                       {18, {11}},
                       {3, {40}},
                       Voice(kCaster, kCharacter, 21),
                       {215, {21, code}},
                       {18, {13}},
                       {122, {kHandAt.X * kFx, kSprite.Y * kFx, -kHand.Y * kFx, 11, 0, 1, 0}, "WAV\\105.wav"},
                       {3, {27}},
                       {171, {0, 0, 0, 0, 0, 0, 0}, "WAV\\065.wav"},
                       {3, {13}},
                       {241, {0}},
                       {128, {21, code}},
                       {36},
                       {70},
                       {241, {1}},
                       {223, {4, -1}},
                       {18, {0}},
                       {9},
                       {15}};
    EXPECT_EQ(want.size(), 24u);
    EXPECT_TRUE(Builds(21, code, want));
    Form(0);
    EXPECT_TRUE(Builds(21, code, Short(21, 215, 70, code)));
}

// The dash rows of the caster (party slot 1) fetching party slot 0 that lies
// at `lies`, and the fetched member's list.
Rows DashRows(BtlPoint lies) {
    const BtlPoint home = BtlMemberStand(kCaster), turn{lies.X + 40, lies.Y + 20};
    const BtlPoint target = BtlMemberStand(kTarget), beside{target.X + 40, target.Y + 20};
    return Rows{{18, {1}}} + battlefix::MoveRows(38, 47, home, turn, 5) + Rows{{18, {3}}} +
           battlefix::MoveRows(38, 47, turn, beside, 10) + battlefix::MoveRows(38, 47, beside, home, 4) +
           Rows{{18, {0}}};
}
Rows FetchedRows(BtlPoint lies) {
    return Rows{{83, {-1}}, {3, {5}}} + battlefix::MoveRows(38, 47, lies, BtlMemberStand(kTarget), 10) +
           Rows{{9}, {15}};
}

// A revive of a member lying beside enemy 2 or beside party slot 2: the dash
// between the load and the flash (34 rows), the member's list rewritten; the
// short form never dashes. Once the member's list has let go of its place,
// the next revive has no dash.
TEST_F(RecoveryCastingTest, TheReviveFetchesAMemberLyingAwayFromItsPlace) {
    SetPartyAt({0, kCharacter, 2, -1}, {0, 1, 2, -1});
    ShowSprites();
    PlaceSprite(kCaster, kSprite);
    for (const Recovery& r : {kModel[3], kModel[4]}) {
        for (int32_t beside : {2, 256 + 2}) {
            SCOPED_TRACE(testing::Message() << "spell " << r.spell << ", lying beside " << beside);
            const BtlPoint lies = beside < 256 ? BtlPoint{BtlEnemyStand(2).X + 40, BtlEnemyStand(2).Y + 20}
                                               : BtlMemberStand(2);
            const BtlObjectRef fetched = BtlPartyObject(kTarget);
            BtlClearBuffer(fetched);
            LiesBeside(kTarget, beside);
            Form(0);
            EXPECT_TRUE(Builds(r.spell, kTarget, Short(r.spell, r.result, r.release, kTarget)));
            EXPECT_EQ(Buffer(fetched).Row(0).Opcode, 0);

            Form(1);
            const Rows want = Rows{{193, {r.file, r.variant, 0}}} + DashRows(lies) + AfterLoad(r, kTarget);
            EXPECT_EQ(want.size(), 34u);
            EXPECT_TRUE(Builds(r.spell, kTarget, want));
            EXPECT_TRUE(battlefix::RowsAre(fetched, 0, FetchedRows(lies)));

            // The fetched member's list runs: its first row lets go of the place.
            Rec(fetched).ScriptPc = 0;
            BtlRunScript(fetched.Object);
            EXPECT_EQ(Rec(fetched).ScriptVars[BtlVar::CoverTarget], -1);
            EXPECT_TRUE(Builds(r.spell, kTarget, Full(r, kTarget)));
        }
    }
}

// The revive of a member lying beside enemy 2, played through a round: in
// the full form the caster fetches it home (its place let go of, its sprite
// back on its standing spot) before it casts; both forms end the round with
// the caster's action finished and the member released.
TEST_F(RecoveryCastingTest, TheReviveWithItsDashPlaysThroughARound) {
    for (int32_t full : {1, 0}) {
        SCOPED_TRACE(full);
        Restage();
        Form(full);
        const BtlPoint away{BtlEnemyStand(2).X + 40, BtlEnemyStand(2).Y + 20};
        spellfix::SpellTest::PlaceSprite(kTarget, away);
        LiesBeside(kTarget, 2);
        ASSERT_NE(CastRound(kCaster, 22, kTarget), -1) << "the round did not end";
        EXPECT_EQ(Rec(BtlPartyObject(kCaster)).ActKind, BtlAct::Finished);
        EXPECT_EQ(Rec(BtlPartyObject(kTarget)).ScriptVars[BtlVar::EngagedBy], -1);
        EXPECT_EQ(BtlGlobals().TintRequests[7], 0);
        if (full) {
            EXPECT_EQ(Rec(BtlPartyObject(kTarget)).ScriptVars[BtlVar::CoverTarget], -1);
            int32_t x = 0, y = 0;
            AnimeGetPos(kBtlPartyInstanceBase + kTarget, &x, &y);
            EXPECT_EQ(x, BtlMemberStand(kTarget).X);
            EXPECT_EQ(y, BtlMemberStand(kTarget).Y);
            AnimeGetPos(kBtlPartyInstanceBase + kCaster, &x, &y);
            EXPECT_EQ(x, BtlMemberStand(kCaster).X);
            EXPECT_EQ(y, BtlMemberStand(kCaster).Y);
        }
    }
}

// No dash for a target code that is no member's slot, or a slot without a
// member; a dash that would pass row 255 puts the whole script at row 0.
TEST_F(RecoveryCastingTest, TheReviveDashOnlyForAMemberAndNeverPastTheEnd) {
    Form(1);
    const Recovery& r = kModel[3];
    EXPECT_TRUE(Builds(22, 7, Full(r, 7)));
    LiesBeside(3, 4);
    EXPECT_TRUE(Builds(22, 3, Full(r, 3)));  // slot 3 holds no member

    LiesBeside(kTarget, 4);
    const BtlObjectRef obj = BtlPartyObject(kCaster);
    int32_t cursor = 230;
    BtlSpellAction(kCaster, 22, kTarget, &cursor);
    EXPECT_EQ(cursor, 33);
    EXPECT_EQ(Rec(obj).ScriptPc, 0);
    EXPECT_EQ(Buffer(obj).Row(0).Opcode, 193);
    EXPECT_EQ(Buffer(obj).Row(19).Opcode, 222);
    EXPECT_EQ(Buffer(obj).Row(33).Opcode, 15);
}

// The voice is named by the character id, on the channel of the party slot.
TEST_F(RecoveryCastingTest, TheVoiceFollowsTheCharacterNotTheSlot) {
    Form(1);
    SetPartyAt({0, 5, 2, -1}, {0, 1, 2, -1});
    int32_t cursor = 0;
    BtlSpellAction(1, 19, 6, &cursor);
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(1), 6, {Voice(1, 5, 19)}));
    EXPECT_STREQ(BtlStringText(Buffer(BtlPartyObject(1)).Row(6).Args[7]), "WAV\\j05_20.wav");
    EXPECT_EQ(Buffer(BtlPartyObject(1)).Row(6).Args[0], 4);

    List(BtlPartyObject(0), {2});
    cursor = 0;
    BtlSpellAction(0, 22, 2, &cursor);
    EXPECT_STREQ(BtlStringText(Buffer(BtlPartyObject(0)).Row(6).Args[7]), "WAV\\j00_23.wav");
    EXPECT_EQ(Buffer(BtlPartyObject(0)).Row(6).Args[0], 3);
}

// The game's casting table holds the selectors of 18-41.
TEST_F(RecoveryCastingTest, TheCastingTableHoldsTheSelectors) {
    const BtlSpellCastingTriple* const want[] = {
        &BtlSpellActionSelector18, &BtlSpellActionSelector19, &BtlSpellActionSelector20, &BtlSpellActionSelector21,
        &BtlSpellActionSelector22, &BtlSpellActionSelector23, &BtlSpellActionSelector24, &BtlSpellActionSelector25,
        &BtlSpellActionSelector26, &BtlSpellActionSelector27, &BtlSpellActionSelector28, &BtlSpellActionSelector29,
        &BtlSpellActionSelector30, &BtlSpellActionSelector31, &BtlSpellActionSelector32, &BtlSpellActionSelector33,
        &BtlSpellActionSelector34, &BtlSpellActionSelector35, &BtlSpellActionSelector36, &BtlSpellActionSelector37,
        &BtlSpellActionSelector38, &BtlSpellActionSelector39, &BtlSpellActionSelector40, &BtlSpellActionSelector41,
    };
    for (int32_t spell = 18; spell <= 41; ++spell) {
        SCOPED_TRACE(spell);
        const BtlSpellCastingTriple* t = BtlFindSpellCasting(spell);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Full, want[spell - 18]->Full);
        EXPECT_EQ(t->Short, want[spell - 18]->Short);
    }
    EXPECT_EQ(BtlSpellActionSelector35.Short, BtlSpellActionShort19);
    EXPECT_EQ(BtlSpellActionSelector41.Short, BtlSpellActionShort);
    EXPECT_EQ(BtlSpellActionSelector23.Short, BtlSpellActionShort20);
}

}  // namespace
