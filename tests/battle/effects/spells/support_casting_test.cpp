// The party's casting scripts of the ailment and lower spells (one model with
// a release row per target) and of the drain spell, row by row in both forms
// over lists of 0, 1 and 6 enemies; the three-digit effect files of 37 and 40
// loaded by their names. The raise spells are in recovery_casting_test.cpp.
#include <array>
#include <cstdio>
#include <string>

#include "battle/battle_interp.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/spell_fixture.h"
#include "battle/effects/spells/support_casting.h"
#include "engine/msa.h"
#include "game/party.h"

namespace {

using spellfix::FlashColour;
using spellfix::Row;
using spellfix::Rows;
using spellfix::SpellTest;

constexpr int32_t kCaster = 1;  // party slot 1, character 3
constexpr BtlPoint kSprite{400, 300};
constexpr BtlPoint kHandAt{411, 235};  // + character 3's hand (11, -65)
constexpr int32_t kStart = 10;
constexpr int32_t kFx = 65536;
constexpr int32_t kMsa = 9;  // 6 * 1 + 3

struct Support {
    int32_t spell, file;
    std::array<int32_t, 3> flash;
    int32_t tint;
};
const Support kSpells[] = {
    {31, 28, {16, 0, 24}, 17}, {32, 29, {16, 0, 24}, 17}, {33, 31, {16, 0, 24}, 17}, {34, 30, {16, 0, 24}, 17},
    {38, 34, {24, 0, 0}, 18},  {39, 36, {0, 192, 0}, 19}, {40, 141, {0, 0, 24}, 20},
};

Row Voice(int32_t spell) {
    static std::string name;
    char buf[32];
    std::snprintf(buf, sizeof buf, "WAV\\j03_%02d.wav", spell + 1);
    name = buf;
    return {172, {kCaster + 3, 0, 0, 0, 0, 0, 0}, name.c_str()};
}
const Row kCastSprite{122, {(kSprite.X - 32) * kFx, (kSprite.Y - 16) * kFx, 16 * kFx, kMsa, 0, 1, 0}, "WAV\\041.wav"};
const Rows kEnd{{18, {0}}, {9}, {15}};
Rows Entries(int32_t n) {
    Rows out;
    for (int32_t k = 0; k < n; ++k) out.push_back({68, {k}});
    return out;
}
Rows Opening(int32_t file, const std::array<int32_t, 3>& k, int32_t tint) {
    return {{193, {file, 0, 0}},
            {222, {kCaster, kHandAt.X, kHandAt.Y, 600, 0, FlashColour(k), 0}},
            {223, {tint, 1}},
            spellfix::CastingSoundRow(),
            {18, {11}},
            {3, {40}}};
}

class SupportCastingTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        PlaceSprite(kCaster, kSprite);
    }
    static testing::AssertionResult Builds(int32_t spell, int32_t code, const Rows& expected) {
        return CastingBuilds(kCaster, kStart, spell, code, expected);
    }
};

// The cast sprite comes before the voice; one op 68 per listed enemy: 22
// rows (short 13) on six enemies, 17 (8) on one, 16 (7) on none.
TEST_F(SupportCastingTest, TheAilmentAndLowerSpellsInBothFormsOverTheirLists) {
    const std::initializer_list<int32_t> lists[] = {{}, {4}, {0, 1, 2, 3, 4, 5}};
    const size_t fullRows[] = {16, 17, 22}, shortRows[] = {7, 8, 13};
    for (const Support& s : kSpells) {
        for (int32_t n = 0; n < 3; ++n) {
            for (int32_t full : {1, 0}) {
                SCOPED_TRACE(testing::Message() << "spell " << s.spell << ", list " << n
                                                << (full ? " full" : " short"));
                Form(full);
                List(BtlPartyObject(kCaster), lists[n]);
                const int32_t size = static_cast<int32_t>(lists[n].size()), code = 6;
                const Rows want =
                    full ? Opening(s.file, s.flash, s.tint) +
                               Rows{kCastSprite, Voice(s.spell), {213, {s.spell, code}}, {18, {12}},
                                    {128, {s.spell, code}}, {36}} +
                               Entries(size) + Rows{{223, {s.tint, -1}}} + kEnd
                         : Rows{{213, {s.spell, code}}, {128, {s.spell, code}}, {2}, {36}} + Entries(size) + kEnd;
                EXPECT_EQ(want.size(), full ? fullRows[n] : shortRows[n]);
                EXPECT_TRUE(Builds(s.spell, code, want));
            }
        }
    }
}

// The drain: its cast sprite after op 200 and op 18 12, released with op 65;
// the short form of the one-enemy attack spells.
TEST_F(SupportCastingTest, TheDrainIsCastLikeAnAttackOnOneEnemy) {
    List(BtlPartyObject(kCaster), {3});
    Form(1);
    const Rows want = Opening(32, {24, 0, 24}, 21) +
                      Rows{Voice(41), {200, {41, 3}}, {18, {12}}, kCastSprite, {128, {41, 3}}, {36}, {65},
                           {223, {21, -1}}} +
                      kEnd;
    EXPECT_EQ(want.size(), 17u);
    EXPECT_TRUE(Builds(41, 3, want));
    Form(0);
    EXPECT_TRUE(Builds(41, 3, Rows{{200, {41, 3}}, {128, {41, 3}}, {2}, {36}, {65}} + kEnd));
}

// Spells 37 and 40 load the files with three-digit numbers mag1380.msa and
// mag1410.msa into the caster's effect slot.
TEST_F(SupportCastingTest, ThreeDigitEffectFilesAreLoadedByName) {
    const std::pair<int, int> files[] = {{138, 0}, {141, 0}};
    WriteEffectFiles(files);
    Form(1);
    for (int32_t spell : {37, 40}) {
        SCOPED_TRACE(spell);
        MsaFree(kMsa, 1);
        List(BtlPartyObject(kCaster), {0});
        int32_t cursor = 0;
        BtlSpellAction(kCaster, spell, spell == 37 ? 9 : 6, &cursor);
        Rec(BtlPartyObject(kCaster)).ScriptPc = 0;
        BtlRunScript(BtlPartyObject(kCaster).Object);
        EXPECT_EQ(MsaGetSlot(kMsa)->seqCount, 9);
    }
}

// One round: member 1 heals the wounded member 0, member 2 seals the spells
// of the two enemies; in both forms the round ends with both actions
// finished, every mark released and both tint requests lowered. The full
// form raised them, and the seal's script released both enemies.
TEST_F(SupportCastingTest, AHealAndASealPlayThroughOneRound) {
    for (int32_t full : {1, 0}) {
        SCOPED_TRACE(full);
        Restage();
        SetEnemies({0, 0});
        for (int32_t e = 0; e < 2; ++e) Enemy(e).Hp = 500;
        ShowSprites();
        Form(full);
        AddCharHp(GetPartyMember(0), -(GetCharHp(GetPartyMember(0)) / 2));
        BtlCmdSetSpell(1, 18, 0);
        BtlCmdSetSpell(2, 31, 6);
        bool healing = false, sealing = false, healed = false, sealed = false;
        const int frames = PlayRound({1, 2, kBtlActorRoundEnd}, 2000, [&] {
            healing = healing || BtlGlobals().TintRequests[7] == 1;
            sealing = sealing || BtlGlobals().TintRequests[17] == 1;
            healed = healed || Rec(BtlPartyObject(0)).ScriptVars[BtlVar::EngagedBy] == 1 + 256;
            sealed = sealed || (Rec(BtlEnemyObject(0)).ScriptVars[BtlVar::EngagedBy] == 2 &&
                                Rec(BtlEnemyObject(1)).ScriptVars[BtlVar::EngagedBy] == 2);
        });
        ASSERT_NE(frames, -1) << "the round did not end";
        EXPECT_TRUE(healed);
        EXPECT_TRUE(sealed);
        EXPECT_EQ(healing, full == 1);
        EXPECT_EQ(sealing, full == 1);
        for (int32_t p = 1; p <= 2; ++p) EXPECT_EQ(Rec(BtlPartyObject(p)).ActKind, BtlAct::Finished) << p;
        EXPECT_EQ(Rec(BtlPartyObject(0)).ScriptVars[BtlVar::EngagedBy], -1);
        for (int32_t e = 0; e < 2; ++e) EXPECT_EQ(Rec(BtlEnemyObject(e)).ScriptVars[BtlVar::EngagedBy], -1) << e;
        EXPECT_EQ(BtlGlobals().TintRequests[7], 0);
        EXPECT_EQ(BtlGlobals().TintRequests[17], 0);
        EXPECT_EQ(BtlEffectsIdle(), 1);
    }
}

}  // namespace
