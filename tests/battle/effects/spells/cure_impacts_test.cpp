// The cure impacts (spells 24-30) built row by row over spell × form ×
// level, and played by the real interpreter: the condition each clears, the
// poison cure's levels, a cure on a member lacking the condition.
#include <vector>

#include "battle/battle.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/cure_impacts.h"
#include "battle/effects/spells/spell_fixture.h"
#include "engine/anime.h"
#include "engine/msa.h"
#include "game/party.h"

namespace {

using battlefix::Row;
using battlefix::Rows;
using spellfix::SpellTest;

constexpr int32_t kFx = 65536;
constexpr int32_t kMember = 1;     // character 3 at formation position 1 (456, 324)
constexpr int32_t kCharacter = 3;
constexpr int32_t kTarget = 2;     // character 2 at formation position 2
constexpr int32_t kEffect = 1;     // effect object 0 is busy
constexpr int32_t kCondition[7] = {COND_POISON, COND_PARALYSIS, COND_SLEEP, COND_CONFUSION,
                                   COND_BURN,   COND_FROZEN,    COND_CURSE};

Row Sound(const char* file) { return {171, {}, file}; }

Rows Expected(int32_t spell, bool full, int32_t level) {
    Rows clear;
    if (spell == 24 && level >= 1) clear.push_back({159, {kTarget, COND_SEVERE_POISON}});
    clear.push_back({159, {kTarget, kCondition[spell - 24]}});
    if (!full) return Rows{Sound("WAV\\123.wav")} + clear + Rows{{17}, {15}};
    const BtlPoint at = BtlPositionTable.Party[kTarget];
    return Rows{Sound("WAV\\105.wav"), {3, {27}}, Sound("WAV\\064.wav"), {35}, {51, {at.X * kFx, at.Y * kFx, kFx}},
                Sound("WAV\\065b.wav"), {24, {1}}, {3, {24}}, Sound("WAV\\123.wav"), {35}} +
           clear + Rows{{17}, {15}};
}

class CureImpactsTest : public SpellTest {};

TEST_F(CureImpactsTest, EveryBuilderRowByRow) {
    for (int32_t spell = 24; spell <= 30; ++spell)
        for (bool full : {true, false})
            for (int32_t level = 0; level < 4; ++level) {
                SCOPED_TRACE(testing::Message() << "spell " << spell << (full ? " full" : " short") << " level "
                                                << level);
                Restage();
                Form(full ? 1 : 0);
                BusyEffects({0});
                SetSpellLevel(kCharacter, spell, level);
                // The target's sprite stands away from its spot: the cure goes to the spot.
                PlaceSprite(kTarget, {100, 100});
                BtlSpellImpact(kMember, spell, kTarget);
                const Rows want = Expected(spell, full, level);
                EXPECT_EQ(want.size(), (full ? 13u : 4u) + (spell == 24 && level >= 1 ? 1u : 0u));
                ASSERT_TRUE(battlefix::RowsAre(BtlEffectObject(kEffect), 0, want));
                EXPECT_EQ(Rec(BtlPartyObject(kMember)).LinkObj, kEffect);
                EXPECT_EQ(Rec(BtlEffectObject(kEffect)).LinkObj, kMember);
                const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + kEffect);
                EXPECT_EQ(a->used, full);
                if (!full) continue;
                EXPECT_EQ(a->msa, 3 + 6 * kMember);
                EXPECT_EQ(a->x, 456);
                EXPECT_EQ(a->y, 324);
                EXPECT_EQ(a->z, 64);
                EXPECT_EQ(AnimeGetFlags(kBtlEffectInstanceBase + kEffect, nullptr), 2);
            }
}

// Played frame by frame in both forms: each cure clears its condition and
// no other; the poison cure at level 0 leaves severe poison, at level 1
// clears it too; a cure on a member lacking the condition changes nothing.
TEST_F(CureImpactsTest, PlayedByTheInterpreter) {
    const std::pair<int, int> files[] = {{19, 0}};
    for (int32_t full : {1, 0})
        for (int32_t spell = 24; spell <= 30; ++spell)
            for (int32_t level : {0, 1}) {
                if (spell != 24 && level) continue;
                SCOPED_TRACE(testing::Message() << "spell " << spell << " AnmSkip " << full << " level " << level);
                Restage();
                WriteEffectFiles(files);
                ASSERT_GT(MsaLoad("grpdata.pac", "mag0190.msa", 3 + 6 * kMember, 9500), 0);
                Form(full);
                SetSpellLevel(kCharacter, spell, level);
                const int32_t sick = GetPartyMember(kTarget), well = GetPartyMember(0);
                for (int32_t n = 0; n < 10; ++n) SetCharStatus(sick, n);
                BtlSpellImpact(kMember, spell, kTarget);
                BtlSpellImpact(kMember, spell, 0);
                int f = 1;
                for (; f <= 600 && BtlEffectsIdle() != 1; ++f) Frame();
                ASSERT_LE(f, 600);
                const int32_t cleared = kCondition[spell - 24];
                for (int32_t n = 0; n < 10; ++n) {
                    const bool gone = n == cleared || (spell == 24 && level == 1 && n == COND_SEVERE_POISON);
                    EXPECT_EQ(GetCharStatus(sick, n), gone ? 0 : 1) << "condition " << n;
                    EXPECT_EQ(GetCharStatus(well, n), 0) << "condition " << n;
                }
            }
}

}  // namespace
