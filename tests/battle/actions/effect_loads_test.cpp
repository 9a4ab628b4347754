// Effect-animation loads: the emitters' rows, the enemy loaders on fixture
// files of known cells (the bases chained, a slot loaded twice, a missing
// entry, numbers out of range), and the frees at the round's end.
#include <string>

#include "battle/actions/effect_loads.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_setup.h"
#include "battle/battle_fixture.h"
#include "game/party_sprites.h"
#include "support/trace.h"

namespace {

using battlefix::BattleTest;
using battlefix::Row;
using battlefix::Rows;

// "grpdata.pac" with "anim.bmp" and animation files of 2, 3 and 1 cells.
void WriteArchive() {
    auto file = [](int cells) {
        MsaWriterFile f;
        f.images = {"anim.bmp"};
        std::vector<MsaWriterCell> group;
        for (int c = 0; c < cells; ++c) group.push_back(MsaCell(0, 0, 8, 8, 0, 0));
        f.groups = {group};
        f.sequences = {{MsaShow(0, 4)}};
        return MsaBuild(f);
    };
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"anim.bmp", BmpBuild(battlefix::Solid(8, 8, 9)), false},
                                             {"tec00007.msa", file(2), false},
                                             {"mag0221.msa", file(3), false},
                                             {"mag0010.msa", file(1), false}}));
}

class LoadTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        WriteArchive();
    }
    static bool Loaded(int slot) { return MsaGetSeqCount(slot) > 0; }
};

TEST_F(LoadTest, EmittersWriteTheirNumbersAsGiven) {
    int32_t k = 3, e = 4;
    BtlEmitLoadMagAnime(1, 22, 1, 0, &k);
    BtlEmitLoadTecAnime(1, 3, 2, 1, &k);
    BtlEmitLoadTecAnimeEx(1, 3, 2, 2, &k, 5);
    BtlEmitLoadItemAnime(1, 40, 7, &k);  // an n out of range goes in as it is
    EXPECT_EQ(k, 7);
    EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(1), 3,
                                   {{193, {22, 1, 0}}, {196, {3, 2, 1}}, {197, {3, 2, 2, 5}}, {198, {40, 7}}}));
    BtlEmitLoadEnemyMagAnime(2, 22, 1, 0, &e);
    BtlEmitLoadEnemyTecAnime(2, 7, 2, &e);
    EXPECT_EQ(e, 6);
    EXPECT_TRUE(battlefix::RowsAre(BtlEnemyObject(2), 4, {{194, {22, 1, 0}}, {195, {7, 2}}}));
}

// Effect n's cells go from base n; base n + 1 follows them. The battle
// set-up's loader sets base 0 behind the enemy's own files (one table).
TEST_F(LoadTest, TheEnemyLoadersChainTheirBases) {
    const int32_t base = BtlEnemyGraphicBase(2);
    EXPECT_EQ(BtlEnemyEffectBase(2), base);
    EXPECT_EQ(BtlEnemyEffectBaseAt(2, 0), base);
    const std::string trace = CaptureTrace([] {
        BtlLoadEnemyTecAnime(7, 2, 0);
        BtlLoadEnemyMagAnime(22, 1, 2, 1);
    });
    EXPECT_NE(trace.find("PacLoad.... tec00007.msa\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("PacLoad.... mag0221.msa\n"), std::string::npos) << trace;
    EXPECT_EQ(BtlEnemyEffectBaseAt(2, 1), base + 2);
    EXPECT_EQ(BtlEnemyEffectBaseAt(2, 2), base + 5);
    EXPECT_TRUE(Loaded(BtlEnemyEffectMsa(2, 0)));
    EXPECT_TRUE(Loaded(BtlEnemyEffectMsa(2, 1)));
    // The same slot again: the second file replaces the first, and an
    // instance playing the slot is not stopped.
    SPR_SetSpriteAnime(300, 10, 10, BtlEnemyEffectMsa(2, 0), 0);
    BtlLoadEnemyMagAnime(1, 0, 2, 0);
    EXPECT_EQ(BtlEnemyEffectBaseAt(2, 1), base + 1);
    EXPECT_EQ(AnimeGetSeq(300, nullptr), 0);
    // A missing entry loads nothing: the next base stays on this one.
    BtlLoadEnemyMagAnime(99, 0, 2, 2);
    EXPECT_EQ(BtlEnemyEffectBaseAt(2, 3), BtlEnemyEffectBaseAt(2, 2));
    // Out of range: nothing, with a diagnostic.
    BtlFaultsReset();
    BtlLoadEnemyMagAnime(22, 1, 2, 3);
    BtlLoadEnemyTecAnime(7, 6, 0);
    BtlFreeEnemyEffectAnime(-1, 0);
    EXPECT_EQ(BtlFaultCount(), 3);
    EXPECT_FALSE(Loaded(BtlEnemyEffectMsa(3, 0)));
}

// At the round's end every party and enemy effect animation is freed, and
// the instances still playing them stop.
TEST_F(LoadTest, TheRoundsEndFreesEveryEffectAnimation) {
    ASSERT_GT(LoadSpellMsa(1, 0, 0, 2), 0);
    BtlLoadEnemyMagAnime(22, 1, 5, 2);
    BtlLoadEnemyTecAnime(7, 0, 0);
    SPR_SetSpriteAnime(300, 10, 10, BtlEnemyEffectMsa(5, 2), 0);
    SPR_SetSpriteAnime(301, 10, 10, BtlPartyEffectMsa(0, 2), 0);
    BtlFreeEffectAnimes();
    for (int32_t k = 0; k < kBtlPartySlots; ++k)
        for (int32_t n = 0; n < 3; ++n) EXPECT_FALSE(Loaded(BtlPartyEffectMsa(k, n))) << k << " " << n;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        for (int32_t n = 0; n < 3; ++n) EXPECT_FALSE(Loaded(BtlEnemyEffectMsa(e, n))) << e << " " << n;
    EXPECT_EQ(AnimeGetSeq(300, nullptr), -1);
    EXPECT_EQ(AnimeGetSeq(301, nullptr), -1);
}

}  // namespace
