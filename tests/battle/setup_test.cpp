// Battle set-up and teardown: the enemy graphics by graphics kind, the battle
// UI graphics, the scripted battles (their enemies, background and exits),
// the set-up steps, the enemy sprites and the teardowns.
#include <string>
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_flow.h"
#include "battle/battle_setup.h"
#include "data/scripted_battle_table.h"
#include "battle/battle_fixture.h"
#include "engine/graphic.h"
#include "engine/hitregion.h"
#include "field/field_mode.h"
#include "field/field_record.h"
#include "game/party_sprites.h"

namespace {

using battlefix::BattleTest;
using battlefix::MonsterRow;

// A sprite-animation file of `cells` one-cell groups showing "cell.bmp".
std::vector<uint8_t> CellsMsa(int cells) {
    // Each group holds a single 8x8 cell, so the built file's total cell count equals `cells`;
    // that count is what Cells() later reads back to tell which file landed in which slot.
    MsaWriterFile f;
    f.images = {"cell.bmp"};
    for (int i = 0; i < cells; ++i) f.groups.push_back({MsaCell(0, 0, 8, 8, 0, 0)});
    f.sequences = {{MsaShow(0, 4)}};
    return MsaBuild(f);
}

class SetupTest : public BattleTest {
protected:
    static BtlBattleRecord& R() { return BtlRecord(); }
    // "grpdata.pac" with the named files of the given cell counts.
    static void WriteGraphics(const std::vector<std::pair<std::string, int>>& files,
                              std::vector<PacWriterEntry> more = {}) {
        // Every .msa built by CellsMsa names "cell.bmp" as its image, so that bitmap goes into the
        // same pack ahead of the animation files and any extra entries.
        std::vector<PacWriterEntry> entries = {{"cell.bmp", BmpBuild(battlefix::Solid(8, 8, 30)), false}};
        for (const auto& [name, cells] : files) entries.push_back({name, CellsMsa(cells), false});
        for (PacWriterEntry& e : more) entries.push_back(std::move(e));
        ASSERT_TRUE(PacWriteFile("grpdata.pac", entries));
    }
    // Cells() and Base() read 0 for a slot with nothing loaded, so a freed or never-filled slot
    // and a zero-cell kind compare the same way.
    static int32_t Cells(int slot) { return MsaGetSlot(slot) ? MsaGetSlot(slot)->totalCells : 0; }
    static int32_t Base(int slot) { return MsaGetSlot(slot) ? MsaGetSlot(slot)->baseIndex : 0; }
    // Frames of BtlMain until it returns a mode: the command menu's 自動
    // chosen (F4 on a scripted battle's ring of four), Enter pressed now and
    // then while the result window waits.
    static int32_t PlayToTheEnd(int limit = 400) {
        constexpr int kF4 = 15;
        int32_t mode = -1;
        // The loop stops at the first frame whose BtlMain result is not -1; if `limit` frames pass
        // first, the returned mode is still -1.
        for (int i = 0; i < limit && mode == -1; ++i) {
            // While BattleStep is 33 the decide key is down on one frame in six and up on the
            // others, so each press is separated by releases; step 14 gets the F4 key on every
            // other frame the same way.
            PlatHeadless::SetKey(KeyTable[KEY_DECIDE], R().BattleStep == 33 && i % 6 == 0);
            PlatHeadless::SetKey(KeyTable[kF4], R().BattleStep == 14 && i % 2 == 0);
            mode = BtlMain();
        }
        // Both keys are released before returning so the next frames or test do not begin with a
        // key still held.
        PlatHeadless::SetKey(KeyTable[KEY_DECIDE], 0);
        PlatHeadless::SetKey(KeyTable[kF4], 0);
        return mode;
    }
};

TEST_F(SetupTest, EachGraphicsKindLoadsItsFilesOneAfterAnother) {
    constexpr int32_t kNo = 7;
    WriteGraphics({{"mnst0070.msa", 3},
                   {"mnst0071.msa", 4},
                   {"mnst0072.msa", 5},
                   {"mnst007a.msa", 6},
                   {"c_b070.msa", 2},
                   {"c_b071.msa", 3},
                   {"c_b072.msa", 4},
                   {"eobj1140.msa", 5},
                   {"eobj1142.msa", 7},
                   {"itm080.msa", 8},
                   {"c_t08020.msa", 9}});
    // Per kind: the cells in each of the enemy's slots 24-27 (+7e), 0 none.
    const std::vector<std::vector<int32_t>> kinds = {
        {3, 4, 5, 0}, {3, 4, 0, 0}, {3, 0, 0, 0}, {3, 0, 5, 0}, {3, 4, 5, 6}, {2, 0, 0, 0},
        {3, 0, 0, 0}, {4, 0, 0, 0}, {3, 5, 7, 0}, {2, 5, 7, 0}, {2, 8, 9, 0}, {0, 0, 0, 0},
    };
    // The twelve graphics kinds are more than one battle's enemy slots, so each pass fills every
    // slot with a new monster: pass 0 covers kinds 0-5 and pass 1 covers kinds 6-11, with monster
    // id 10 + kind.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int32_t> monsters;
        for (int e = 0; e < kBtlEnemySlots; ++e) {
            const int kind = pass * kBtlEnemySlots + e;
            // All monsters share graphics number kNo; only GfxKind varies, so any difference in
            // what loads comes from the kind alone.
            SetMonster(10 + kind, MonsterRow().Col(BtlMon::GfxNo, kNo).Col(BtlMon::GfxKind, kind).Col(BtlMon::MaxHp, 9));
            monsters.push_back(10 + kind);
        }
        SetEnemies({monsters[0], monsters[1], monsters[2], monsters[3], monsters[4], monsters[5]});
        BtlLoadEnemyGraphics();
        for (int e = 0; e < kBtlEnemySlots; ++e) {
            const int kind = pass * kBtlEnemySlots + e;
            SCOPED_TRACE(testing::Message() << "kind " << kind);
            int32_t base = BtlEnemyGraphicBase(e);
            // Slots are checked in order 0-3 against a running base: for kind 0 (3, 4, 5, 0) the
            // bases are base, base+3, base+7, and the effect base ends at base+12.
            for (int n = 0; n < 4; ++n) {
                EXPECT_EQ(Cells(BtlEnemyOwnMsa(e, n)), kinds[kind][n]) << "slot " << n;
                // A slot with no cells is skipped without moving `base`, so the loaded slots must
                // sit back to back with no gap where an unused slot lies, as kind 3 (3, 0, 5, 0)
                // shows.
                if (kinds[kind][n] == 0) continue;
                EXPECT_EQ(Base(BtlEnemyOwnMsa(e, n)), base) << "slot " << n;
                base += kinds[kind][n];
            }
            EXPECT_EQ(BtlEnemyEffectBase(e), base);
        }
    }
    // A new battle frees the slots of an empty enemy slot.
    SetEnemies({-1, 10});
    // Slot 0 still holds kind 6's files from the second pass, so a zero cell count and an effect
    // base equal to the graphic base show that reloading freed them.
    BtlLoadEnemyGraphics();
    EXPECT_EQ(Cells(BtlEnemyOwnMsa(0, 0)), 0);
    EXPECT_EQ(BtlEnemyEffectBase(0), BtlEnemyGraphicBase(0));
    // Monster 10 was defined in the first pass with kind 0, whose first slot has 3 cells.
    EXPECT_EQ(Cells(BtlEnemyOwnMsa(1, 0)), 3);
}

TEST_F(SetupTest, TheUiGraphicsLoadFromTheirBaseAndStayForTheField) {
    std::vector<std::pair<std::string, int>> files;
    char name[24];
    for (int n = 0; n < 12; ++n) {
        std::snprintf(name, sizeof name, "bhit%02d.msa", n);
        // bhit00 to bhit11 get 1 to 12 cells, all different, so a file loaded into the wrong slot
        // or in the wrong order shifts every base after it.
        files.push_back({name, 1 + n});
    }
    files.push_back({"damage.msa", 20});
    files.push_back({"btlmark.msa", 5});
    WriteGraphics(files, {{"visu_fgt.bmp", BmpBuild(battlefix::Solid(40, 10, 3)), false},
                          {"mojiauto.bmp", BmpBuild(battlefix::Solid(20, 8, 4)), false},
                          {"egage.bmp", BmpBuild(battlefix::Solid(104, 96, 5)), false}});
    BtlLoadUiGraphics();
    EXPECT_EQ(R().BannerImage.width, 40);
    EXPECT_EQ(R().AutoCaptionImage.width, 20);
    EXPECT_EQ(R().GaugeImage.height, 96);
    int32_t base = kBtlUiGraphicBase;
    // This assumes the slots from the hit sparks through the command mark are consecutive and
    // loaded in that order, each starting where the previous one's cells end.
    for (int slot = kBtlHitSparkMsaBase; slot <= kBtlCommandMarkMsa; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Base(slot), base);
        base += Cells(slot);
    }
    EXPECT_EQ(Cells(kBtlDamageMsa), 20);
    // The teardown to the field keeps them; the scripted exit's frees them
    // with the pointer.
    BtlAllocWorkBuffer();
    // The work buffer is allocated first so that the null check afterwards shows this teardown
    // released it rather than it never existing.
    BtlFreeForField();
    EXPECT_EQ(BtlWorkBuffer(), nullptr);
    EXPECT_EQ(Cells(kBtlCommandMarkMsa), 5);
    EXPECT_NE(R().BannerImage.pixels, nullptr);
    BtlFreeAll();
    EXPECT_EQ(Cells(kBtlCommandMarkMsa), 0);
    EXPECT_EQ(Cells(kBtlHitSparkMsaBase), 0);
    EXPECT_EQ(R().BannerImage.pixels, nullptr);
    EXPECT_EQ(R().GaugeImage.pixels, nullptr);
    // The game over's also clears the 18 pointer shapes and keeps its picture.
    const CursorFrame frame{0, 0, 8, 8};
    // All 18 shapes are defined beforehand so that reading inUse as 0 afterwards shows the
    // game-over teardown cleared them.
    for (int s = 0; s < 18; ++s) DefineCursorShape(s, 0, 0, 1, &frame, 1);
    battlefix::LoadPicture(battlefix::Solid(16, 16, 9), &R().Globals.GameOverImage);
    BtlFreeForGameOver();
    for (int s = 0; s < 18; ++s) EXPECT_EQ(GetCursorShape(s)->inUse, 0) << s;
    EXPECT_NE(R().Globals.GameOverImage.pixels, nullptr);
    // The game-over picture survives its own teardown and is only released by the later field
    // teardown.
    BtlFreeForField();
    EXPECT_EQ(R().Globals.GameOverImage.pixels, nullptr);
}

TEST_F(SetupTest, AScriptedBattleSetsUpItsEnemiesBackgroundAndParty) {
    ASSERT_TRUE(PacWriteFile("mapdata.pac", {{"btf17c.bmp", BmpBuild(battlefix::Pattern(1280, 960)), true}}));
    // Arguments are by place: place 1 holds character 2 and place 3 holds character 0, which the
    // MemberPosition checks below read back as 3 for member 0 and 1 for member 2.
    SetFormation(-1, 2, -1, 0, -1, -1);
    SetCharStatus(2, COND_KNOCKED_OUT);
    BtlSetScriptedBattle(15);
    BtlStartEventBattle();
    EXPECT_EQ(R().BattleStep, 23);
    EXPECT_EQ((std::vector<int32_t>{BtlGetEnemyId(0), BtlGetEnemyId(1), BtlGetEnemyId(2), BtlGetEnemyId(3),
                                    BtlGetEnemyId(4), BtlGetEnemyId(5)}),
              (std::vector<int32_t>{121, 122, 123, 124, -1, 125}));
    EXPECT_EQ(BtlGlobals().FormationIndex, 1);
    // Slot 4 of this battle stays empty, while slot 5's enemy starts at its table MaxHp.
    EXPECT_EQ(R().EnemySlots[5].Hp, BtlMonsterTable[125][BtlMon::MaxHp]);
    EXPECT_EQ(R().Background.width, 1280);
    EXPECT_EQ(R().MemberPosition[0], 3);
    EXPECT_EQ(R().MemberPosition[2], 1);
    // The members stand at their places: the knocked-out one lying.
    const AnimeInstance* a0 = AnimeGetInstance(0);
    const AnimeInstance* a2 = AnimeGetInstance(2);
    EXPECT_EQ(a0->used, 1);
    // Member 0 stands at place 3 in animation 1, sequence 0; knocked-out member 2 at place 1 uses
    // animation 13, sequence 17, held on its last frame.
    EXPECT_EQ((std::vector<int>{a0->x, a0->y, a0->msa, a0->seq}),
              (std::vector<int>{BtlPositionTable.Party[3].X, BtlPositionTable.Party[3].Y, 1, 0}));
    EXPECT_EQ((std::vector<int>{a2->x, a2->y, a2->msa, a2->seq, a2->flags & ANIME_END_MASK}),
              (std::vector<int>{BtlPositionTable.Party[1].X, BtlPositionTable.Party[1].Y, 13, 17, ANIME_END_HOLD}));
}

TEST_F(SetupTest, ScriptedBattlesEndInTheirExitSceneOrBackInTheField) {
    struct Case {
        int32_t battle;
        int32_t fieldStep;
        int32_t scene;
    } cases[] = {{12, FIELD_EVENT_LOAD, 127}, {17, FIELD_EVENT_LOAD, 996}, {19, FIELD_REENTER, -1}};
    // Restart() before each case keeps one battle's field record and enemy slots from carrying
    // into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.battle);
        Restart();
        SetFormation(0, -1, 2, -1, -1, -1);
        EXPECT_EQ(BtlScriptedExitScene(c.battle), c.scene);
        BtlSetScriptedBattle(c.battle);
        BtlStartEventBattle();
        // Set-up, the fade-in, the enemies' fade and flash, the banner, the
        // rounds in which the members' attacks fell the enemies (each with 1
        // HP left) one by one, the result window, the fade-out.
        for (int e = 0; e < kBtlEnemySlots; ++e) R().EnemySlots[e].Hp = 1;
        // The members outlast whatever skill an enemy uses before it falls.
        for (int32_t ch : {0, 2}) {
            SetCharRecordValue(ch, 3, 9999);
            SetCharRecordValue(ch, 1, 9999);
        }
        EXPECT_EQ(PlayToTheEnd(3000), 3);
        EXPECT_EQ(FieldRecordGet()->step, c.fieldStep);
        // Battle 19 has no exit scene (-1), so only the field step is checked for it.
        if (c.scene >= 0) {
            EXPECT_EQ(FieldRecordGet()->eventNumber, c.scene);
        }
    }
    EXPECT_EQ(BtlScriptedExitScene(0), -1);
    EXPECT_EQ(BtlScriptedExitScene(22), -1);
}

TEST_F(SetupTest, ARefusedScriptedBattleSetsNothingUpAndReturnsToTheField) {
    // Zero, negative, one past the last scripted battle and a far larger number are each refused
    // the same way.
    for (int32_t n : {0, -1, kScriptedBattleLast + 1, 1000000}) {
        SCOPED_TRACE(n);
        Restart();
        BtlSetScriptedBattle(n);
        BtlStartEventBattle();
        EXPECT_EQ(R().BattleStep, 5);
        EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
        // Enemy id 0 here is the value Restart() left, showing the refused battle wrote no
        // enemies.
        EXPECT_EQ(BtlGetEnemyId(0), 0) << "the enemy slots untouched";
        EXPECT_EQ(BtlMain(), 3);
        EXPECT_EQ(FieldRecordGet()->step, FIELD_REENTER);
    }
}

TEST_F(SetupTest, TheFirstSetUpStepLiftsThePartyAboveItsPlaces) {
    LoadAnim();
    SetFormation(2, -1, -1, -1, 0, -1);
    // Only members 0 and 2 get sprites, matching the two places filled by SetFormation below.
    for (int p : {0, 2}) SPR_SetSpriteAnime(p, 10, 10, battlefix::kAnimSlot, 0);
    R().BattleStep = 0;
    BtlMain();
    // Step 0 does its set-up in one call: fade fully up, intro counter at 0, work buffer
    // allocated, and the step moved on to 7.
    EXPECT_EQ(R().BattleStep, 7);
    EXPECT_EQ(R().FadeLevel, 255);
    EXPECT_EQ(R().IntroFrame, 0);
    EXPECT_NE(BtlWorkBuffer(), nullptr);
    EXPECT_EQ(R().MemberPosition[0], 4);
    EXPECT_EQ(R().MemberPosition[2], 0);
    EXPECT_EQ(R().MemberPosition[1], -1);
    EXPECT_EQ(AnimeGetInstance(0)->x, BtlPositionTable.Party[4].X);
    // Members start 480 above their place's Y at their place's X, ready to come down into place.
    EXPECT_EQ(AnimeGetInstance(0)->y, BtlPositionTable.Party[4].Y - 480);
    EXPECT_EQ(AnimeGetInstance(2)->y, BtlPositionTable.Party[0].Y - 480);
    EXPECT_EQ(AnimeGetInstance(kBtlPartySilhouetteBase + 2)->used, 1);
    EXPECT_EQ(GrpLayerBright(0), 128);
}

TEST_F(SetupTest, EnemySpritesStartBlackInTheIntrosDrawModeAtTheirLayoutsPlace) {
    LoadAnim();
    SetMonster(5, MonsterRow().Col(BtlMon::StandSeq, 1).Col(BtlMon::MaxHp, 10));
    SetEnemies({-1, -1, -1, 5, -1, 122});
    // Empty slots are placed too; slot 0 must leave its instance unused.
    for (int e = 0; e < kBtlEnemySlots; ++e) BtlPlaceEnemySprite(e);
    EXPECT_EQ(AnimeGetInstance(kBtlEnemyInstanceBase + 0)->used, 0);
    const AnimeInstance* a = AnimeGetInstance(kBtlEnemyInstanceBase + 3);
    // Layout 1 (a part of the final boss is there): slot 3 at (80, 216).
    EXPECT_EQ((std::vector<int>{a->x, a->y, a->msa, a->seq, a->r, a->drawMode}),
              (std::vector<int>{80, 216, BtlEnemyOwnMsa(3, 0), 1, 0, 2048}));
    EXPECT_EQ(AnimeGetInstance(kBtlEnemyInstanceBase + 5)->x, 240);
    // -1 and 6 lie just outside the enemy slots; the test only requires these calls to return.
    BtlPlaceEnemySprite(-1);
    BtlPlaceEnemySprite(6);
}

}  // namespace
