// The conventions every spell script shares: the impact prologue (origins by
// the caster's side, the record at the origin in 16.16, the two-way link, the
// short form's link alone), what happens when no effect object is free (spell
// 17's tint still evens out), the voice names, hand offsets and levels.
#include <array>

#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/attack_casting.h"
#include "battle/effects/spells/spell_dispatch.h"
#include "battle/effects/spells/spell_fixture.h"
#include "battle/effects/spells/spell_scripts.h"
#include "battle/effects/spells/void_impacts.h"
#include "battle/battle_strings.h"
#include "engine/anime.h"

namespace {

using spellfix::SpellTest;

constexpr int32_t kMember = 1;  // character 3 at formation position 1: (456, 324)
constexpr int32_t kEnemy = 2;   // monster 0: effect origin (16, 8, 8)
constexpr int32_t kFx = 65536;

class SpellScriptsTest : public SpellTest {};

TEST_F(SpellScriptsTest, ThePrologueStartsTheEffectAtTheCastersOriginLinkedBothWays) {
    struct Case {
        BtlSpellCaster caster;
        BtlSpellOrigin origin;
        bool running;     // the caster's sprite runs (else its standing spot counts)
        BtlPoint sprite;  // where its sprite stands
        int32_t x, y, z;  // the origin expected
        int32_t msa;      // the effect slot of load 1
        int32_t link;     // the effect object's LinkObj
    } const cases[] = {
        {BtlPartyCaster(kMember), BtlSpellOrigin::Attack, true, {400, 300}, 368, 284, 16, 10, 1},
        {BtlPartyCaster(kMember), BtlSpellOrigin::Recovery, true, {400, 300}, 400, 300, 64, 10, 1},
        {BtlPartyCaster(kMember), BtlSpellOrigin::Attack, false, {0, 0}, 424, 308, 16, 10, 1},
        {BtlEnemyCaster(kEnemy), BtlSpellOrigin::Attack, true, {350, 190}, 366, 198, 8, 43, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "caster object " << BtlCasterObjectNumber(c.caster));
        Restage();
        BusyEffects({0, 1});
        const int32_t inst = BtlCasterInstance(c.caster);
        if (c.running) {
            AnimeSetPos(inst, c.sprite.X, c.sprite.Y);
        } else {
            AnimeStop(inst);
        }
        // Left by an earlier list: the new one starts at row 0 with no wait.
        Rec(BtlEffectObject(2)).ScriptPc = 9;
        Rec(BtlEffectObject(2)).ScriptVars[BtlVar::WaitCount] = 5;
        BtlSpellImpactStart s = BtlSpellImpactBegin(c.caster, 0, c.origin, {1, 2, 1});
        ASSERT_EQ(s.Effect, 2);
        EXPECT_EQ(Rec(BtlEffectObject(2)).ScriptPc, 0);
        EXPECT_EQ(Rec(BtlEffectObject(2)).ScriptVars[BtlVar::WaitCount], 0);
        EXPECT_EQ(Rec(BtlCasterObject(c.caster)).LinkObj, 2);
        const BtlBattlerRecord& fx = Rec(BtlEffectObject(2));
        EXPECT_EQ(fx.LinkObj, c.link);
        EXPECT_EQ(fx.PosX, c.x * kFx);
        EXPECT_EQ(fx.PosY, c.y * kFx);
        EXPECT_EQ(fx.PosZ, c.z * kFx);
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + 2);
        EXPECT_TRUE(a->used);
        EXPECT_EQ(a->x, c.x);
        EXPECT_EQ(a->y, c.y);
        EXPECT_EQ(a->z, c.z);
        EXPECT_EQ(a->msa, c.msa);
        EXPECT_EQ(a->seq, 2);
        EXPECT_EQ(AnimeGetFlags(kBtlEffectInstanceBase + 2, nullptr), 1);
        // The script goes from row 0 and ends with its cursor on op 15.
        BtlSpellImpactEnd(s.Rows(), true);
        EXPECT_EQ(s.Cursor, 2);
        EXPECT_TRUE(battlefix::RowsAre(BtlEffectObject(2), 0, {{17}, {35}, {15}}));
        EXPECT_EQ(fx.ScriptPc, 0);
    }

    // The short prologue: the object and the link, no sprite.
    Restage();
    BusyEffects({0});
    Rec(BtlEffectObject(1)).ScriptPc = 9;
    Rec(BtlEffectObject(1)).ScriptVars[BtlVar::WaitCount] = 5;
    BtlSpellImpactStart s = BtlSpellImpactBeginShort(BtlEnemyCaster(kEnemy), 1);
    ASSERT_EQ(s.Effect, 1);
    EXPECT_EQ(Rec(BtlEffectObject(1)).ScriptPc, 0);
    EXPECT_EQ(Rec(BtlEffectObject(1)).ScriptVars[BtlVar::WaitCount], 0);
    EXPECT_EQ(Rec(BtlEnemyObject(kEnemy)).LinkObj, 1);
    EXPECT_EQ(Rec(BtlEffectObject(1)).LinkObj, 4 + kEnemy);
    EXPECT_FALSE(AnimeGetInstance(kBtlEffectInstanceBase + 1)->used);
}

// With every one-shot object taken nothing is written, the caster goes on
// unlinked, and the tint the impact would have moved is moved at once: after
// spell 17's casting script every tint request is 0 again.
TEST_F(SpellScriptsTest, WithNoFreeEffectObjectTheImpactIsLostAndTheTintEvensOut) {
    std::vector<int32_t> all;
    for (int32_t s = 0; s < kBtlOneShotEffects; ++s) all.push_back(s);
    BusyEffects({});
    for (int32_t s : all) Write(BtlEffectObject(s), {{2}});
    const BtlCommand before = Buffer(BtlEffectObject(0)).Row(0);

    // Spell 17's own impact, which moves the tint from request 6 to 8.
    const BtlSpellFamily families[] = {BtlAttackCastingFamily(), BtlVoidImpactFamily()};
    BtlUseSpellFamilies(families);
    Form(1);
    SetPartyAt({0, 3, 2, -1}, {0, 2, 1, -1});
    List(BtlPartyObject(kMember), {0, 3});
    int32_t cursor = 0;
    BtlSpellAction(kMember, 17, 10, &cursor);
    Rec(BtlPartyObject(kMember)).ScriptPc = 0;
    int frames = 0;
    while (!Free(BtlPartyObject(kMember)) && frames < 400) {
        BtlRunScript(BtlPartyObject(kMember).Object);
        ++frames;
    }
    EXPECT_LT(frames, 400);
    EXPECT_EQ(Rec(BtlPartyObject(kMember)).LinkObj, -1);
    EXPECT_EQ(Rec(BtlPartyObject(kMember)).ActKind, BtlAct::Finished);
    for (int32_t k = 0; k < kBtlTintRequests; ++k) EXPECT_EQ(BtlGlobals().TintRequests[k], 0) << k;
    const BtlCommand after = Buffer(BtlEffectObject(0)).Row(0);
    EXPECT_EQ(after.Opcode, before.Opcode);
}

TEST_F(SpellScriptsTest, VoiceNamesHandsAndLevels) {
    // Character 11 casting 41 names "WAV\j11_42.wav", on channel 3 from slot 0.
    BtlScript script;
    BtlScriptBegin(&script);
    EXPECT_EQ(BtlSpellVoice(BtlRowSink::Into(&script), 0, 11, 41), 1);
    ASSERT_EQ(script.Count, 1);
    EXPECT_EQ(script.Rows[0].Opcode, 172);
    EXPECT_EQ(script.Rows[0].Args[0], 3);
    EXPECT_STREQ(BtlStringText(script.Rows[0].Args[7]), "WAV\\j11_42.wav");
    // The row names the buffer: a later build for the character changes it.
    BtlSpellVoice(BtlRowSink::Into(&script), 2, 11, 0);
    EXPECT_STREQ(BtlStringText(script.Rows[0].Args[7]), "WAV\\j11_01.wav");
    // No voice for a character outside 0-11.
    EXPECT_EQ(BtlSpellVoice(BtlRowSink::Into(&script), 0, 12, 0), 0);
    EXPECT_EQ(script.Count, 2);

    const std::array<BtlPoint, 12> hands = {{{-15, -33}, {-21, -50}, {-15, -50}, {11, -65}, {3, -61}, {-10, -65},
                                             {-16, -54}, {-16, -54}, {-14, -41}, {-15, -34}, {0, 0}, {-17, -34}}};
    for (int32_t c = 0; c < 12; ++c) {
        EXPECT_EQ(BtlCasterHand(c).X, hands[static_cast<size_t>(c)].X) << c;
        EXPECT_EQ(BtlCasterHand(c).Y, hands[static_cast<size_t>(c)].Y) << c;
    }
    EXPECT_EQ(BtlCasterHand(12).X, 0);
    EXPECT_EQ(BtlCasterHand(-1).Y, 0);

    SetSpellLevel(3, 10, 2);
    EXPECT_EQ(BtlSpellLevel(3, 10), 2);
    SetCharRecordValue(3, spellfix::kSpellValueBase + 10, 39999);
    EXPECT_EQ(BtlSpellLevel(3, 10), 3);
}

}  // namespace
