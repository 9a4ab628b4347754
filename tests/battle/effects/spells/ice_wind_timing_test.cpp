// The ice and wind impacts played by the real interpreter in the round
// step's frames: the impact is built as the caster's impact command would
// build it (with the caster's effect files loaded), and frame 0 is the first
// frame the effect object runs. What shows when: the snow wolf's strike, its
// damage and its channel; the wind cuts of each level; the wind spirit's
// fade; a guarded member under an enemy's wind.
#include <vector>

#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/ice_impacts.h"
#include "battle/effects/spells/spell_fixture.h"
#include "battle/effects/spells/wind_impacts.h"
#include "battle/battle.h"
#include "engine/anime.h"
#include "engine/sound.h"
#include "game/party.h"
#include "game/party_sprites.h"

namespace {

using spellfix::SpellTest;

constexpr int32_t kMember = 1;  // character 3
constexpr int32_t kCharacter = 3;
constexpr int32_t kEnemy = 2;
constexpr int32_t kEnemyHp = 500;
constexpr int32_t kAmount = 40;
constexpr int kCap = 400;

class IceWindTimingTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        WriteFiles();
    }
    // A case afresh (the stage writes its own grpdata.pac), with the files.
    void Fresh() {
        Restage();
        WriteFiles();
    }
    static void WriteFiles() {
        const std::pair<int, int> files[] = {{5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}};
        WriteEffectFiles(files);
        for (const char* w : {"110", "111", "112", "114b", "116", "509"}) WriteWave(w);
    }
    // Member kMember's effect files for `spell` (its casting script's loads).
    static void LoadMemberFiles(std::initializer_list<int> numbers) {
        int k = 0;
        for (int n : numbers) ASSERT_GT(LoadSpellMsa(n, 0, kMember, k++), 0);
    }
    // The amounts and the list of the caster.
    static void Aim(BtlObjectRef caster, std::initializer_list<int32_t> list) {
        List(caster, list);
        for (int32_t i = 0; i < 6; ++i) Rec(caster).ScriptVars[BtlVar::Amounts + i] = kAmount;
    }
    // The one-shot sprites of slot `msa` showing sequence `seq` now.
    static int Shown(int32_t msa, int32_t seq) {
        int n = 0;
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s) {
            const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
            n += a->used && a->msa == msa && a->seq == seq;
        }
        return n;
    }
    // Plays frames until every effect object is free (or the cap), calling
    // `look`(frame) after each.
    template <class Look>
    static int Play(Look&& look) {
        for (int f = 0; f < kCap; ++f) {
            Frame();
            look(f);
            if (BtlEffectsIdle()) return f;
        }
        return -1;
    }
};

// The snow wolf holds for 120 frames of snow, strikes in frame 120 (its
// sequence 2, the sparks), deals the damage in frame 147 and stops its
// blizzard channel in frame 150; per cast it spawns 30 chunks, 60 swirls and
// 120 flakes.
TEST_F(IceWindTimingTest, TheSnowWolfStrikesAfterItsSnow) {
    Form(1);
    SetSpellLevel(kCharacter, 5, 2);
    LoadMemberFiles({6, 5});
    Aim(BtlPartyObject(kMember), {0, 4});
    BtlSpellImpact(kMember, 5, 6);
    const int32_t s = Rec(BtlPartyObject(kMember)).LinkObj;
    ASSERT_GE(s, 0);

    // The snow, counted over the loops' passes.
    const BtlCommandBuffer& b = Buffer(BtlEffectObject(s));
    int chunks = 0, swirls = 0, flakes = 0, passesA = 1, passesB = 1;
    for (int32_t i = 0; i < kBtlCommandRows && b.Row(i).Opcode != 15; ++i) {
        const BtlCommand& row = b.Row(i);
        if (row.Opcode == 4) passesA = row.Args[0];
        if (row.Opcode == 5) passesA = 1;
        if (row.Opcode == 6) passesB = row.Args[0];
        if (row.Opcode == 7) passesB = 1;
        if (row.Opcode != 127) continue;
        const int n = passesA * passesB;
        (row.Args[6] == 6 ? chunks : row.Args[6] == 4 ? swirls : flakes) += n;
    }
    EXPECT_EQ(chunks, 30);
    EXPECT_EQ(swirls, 60);
    EXPECT_EQ(flakes, 120);

    int strike = -1, damage = -1, stopped = -1;
    bool channel = false;
    const int end = Play([&](int f) {
        const AnimeInstance* wolf = AnimeGetInstance(kBtlEffectInstanceBase + s);
        if (strike < 0 && wolf->used && wolf->seq == 2) strike = f;
        if (damage < 0 && Enemy(0).Hp < kEnemyHp) damage = f;
        const int32_t ch = Rec(BtlEffectObject(s)).SoundCh;
        channel = channel || ch >= 0;
        if (channel && stopped < 0 && ch < 0) stopped = f;
    });
    EXPECT_NE(end, -1);
    EXPECT_EQ(strike, 120);
    EXPECT_EQ(damage, 147);
    EXPECT_EQ(stopped, 150);
    EXPECT_EQ(Enemy(0).Hp, kEnemyHp - kAmount);
    EXPECT_EQ(Enemy(4).Hp, kEnemyHp - kAmount);
    EXPECT_EQ(Enemy(1).Hp, kEnemyHp);
}

// The wind cuts: at levels 0 and 1 the three cuts show in one frame; at
// levels 2 and 3 in frames 56, 76 and 96 (at level 3 the returning blade
// cuts too, and both cut slot 1's spot in frame 76); the damage in frame 116.
TEST_F(IceWindTimingTest, TheWindCutsOfEachLevel) {
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        Fresh();
        Form(1);
        SetSpellLevel(kCharacter, 7, level);
        LoadMemberFiles({8});
        Aim(BtlPartyObject(kMember), {0, 1, 2});
        BtlSpellImpact(kMember, 7, 7);
        const int32_t msa = BtlPartyEffectMsa(kMember, 0);
        const int32_t q = level < 2 ? level : level - 2;
        std::vector<std::pair<int, int>> cuts;  // (frame, new cuts)
        std::vector<BtlPoint> atSlot1;
        int damage = -1, before = 0;
        const int end = Play([&](int f) {
            const int now = Shown(msa, q);
            if (now > before) cuts.push_back({f, now - before});
            before = now;
            if (damage < 0 && Enemy(0).Hp < kEnemyHp) damage = f;
            if (f != 76 || level != 3) return;
            for (int32_t s = 0; s < kBtlOneShotEffects; ++s) {
                const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
                if (a->used && a->msa == msa && a->seq == q) atSlot1.push_back({a->x, a->y});
            }
        });
        EXPECT_NE(end, -1);
        for (int32_t e = 0; e < 3; ++e) EXPECT_EQ(Enemy(e).Hp, kEnemyHp - kAmount) << e;
        if (level < 2) {
            ASSERT_EQ(cuts.size(), 1u);
            EXPECT_EQ(cuts[0].second, 3);
            EXPECT_EQ(damage, level == 0 ? 16 : 32);
            continue;
        }
        const int each = level == 3 ? 2 : 1;
        const std::vector<std::pair<int, int>> want = {{56, each}, {76, each}, {96, each}};
        EXPECT_EQ(cuts, want);
        EXPECT_EQ(damage, 116);
        if (level == 3) {
            const BtlPoint slot1 = BtlPositionTable.Enemy[0][1];
            ASSERT_EQ(atSlot1.size(), 2u);
            for (const BtlPoint& p : atSlot1) {
                EXPECT_EQ(p.X, slot1.X);
                EXPECT_EQ(p.Y, slot1.Y + 8);
            }
        }
    }
}

// The wind spirit fades in over 32 frames (brightness 4, 8, ... 128) drawn
// added to the picture, and leaves its sprite stopped with the normal mode
// and brightness; at level 0 it cuts nothing.
TEST_F(IceWindTimingTest, TheWindSpiritFadesInOver32Frames) {
    for (int32_t level : {0, 3}) {
        SCOPED_TRACE(level);
        Fresh();
        Form(1);
        SetSpellLevel(kCharacter, 8, level);
        LoadMemberFiles({9, 8, 7});
        Aim(BtlPartyObject(kMember), {3});
        BtlSpellImpact(kMember, 8, 6);
        const int32_t s = Rec(BtlPartyObject(kMember)).LinkObj;
        ASSERT_GE(s, 0);
        std::vector<int32_t> fade;
        int added = 0;
        bool cut[6] = {};
        const int end = Play([&](int f) {
            if (f < 33) fade.push_back(Rec(BtlEffectObject(s)).Brightness);
            added += AnimeGetInstance(kBtlEffectInstanceBase + s)->used &&
                     AnimeGetDrawMode(kBtlEffectInstanceBase + s) == 0x0800;
            for (int32_t i = 0; i < kBtlOneShotEffects; ++i) {
                const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + i);
                if (!a->used || a->msa != BtlPartyEffectMsa(kMember, 1) || a->seq != (level == 3 ? 1 : 0)) continue;
                for (int32_t k = 0; k < 6; ++k) {
                    const BtlPoint at = BtlPositionTable.Enemy[0][k];
                    cut[k] = cut[k] || (a->x == at.X && a->y == at.Y + 1 && a->z == 1);
                }
            }
        });
        EXPECT_NE(end, -1);
        for (int f = 0; f < 32; ++f) EXPECT_EQ(fade[static_cast<size_t>(f)], 4 * (f + 1)) << f;
        EXPECT_EQ(fade[32], 128);
        EXPECT_GT(added, 32);
        for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(cut[k], level > 0) << k;
        EXPECT_EQ(Rec(BtlEffectObject(s)).Brightness, 128);
        EXPECT_FALSE(AnimeGetInstance(kBtlEffectInstanceBase + s)->used);
        EXPECT_EQ(Enemy(3).Hp, kEnemyHp - kAmount);
        EXPECT_EQ(Enemy(0).Hp, kEnemyHp);
    }
}

// A monster's wind blade on member 0 and its cuts on the front row: the
// member under the wind guard keeps its HP and shows marker 5 instead of a
// number; its neighbours lose theirs.
TEST_F(IceWindTimingTest, TheWindGuardKeepsAMembersHpAgainstAMonstersWind) {
    for (int32_t spell : {6, 7}) {
        for (int32_t skip : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "spell " << spell << " AnmSkip " << skip);
            Restage();
            Form(skip);
            SetStatus(0, 9, 0);
            const int32_t hp[3] = {GetCharHp(GetPartyMember(0)), GetCharHp(GetPartyMember(1)),
                                   GetCharHp(GetPartyMember(2))};
            Aim(BtlEnemyObject(kEnemy), {0, 1, 2});
            if (spell == 6) {
                BtlEnemySpellImpact(kEnemy, 6, 0, 1);
            } else {
                BtlEnemySpellImpact(kEnemy, 7, 7, 1);
            }
            // Marker 5 (the damage file's sequence 182 + 5) over member 0 only.
            const BtlPoint guarded = BtlPositionTable.Party[0];
            int markers = 0, elsewhere = 0;
            EXPECT_NE(Play([&](int) {
                          for (int32_t i = 0; i < kBtlOneShotEffects; ++i) {
                              const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + i);
                              if (!a->used || a->msa != kBtlDamageMsa || a->seq != 187) continue;
                              (a->x == guarded.X ? markers : elsewhere) += 1;
                          }
                      }),
                      -1);
            EXPECT_GT(markers, 0);
            EXPECT_EQ(elsewhere, 0);
            EXPECT_EQ(GetCharHp(GetPartyMember(0)), hp[0]);
            if (spell == 7) {
                EXPECT_EQ(GetCharHp(GetPartyMember(1)), hp[1] - kAmount);
                EXPECT_EQ(GetCharHp(GetPartyMember(2)), hp[2] - kAmount);
            }
        }
    }
}

}  // namespace
