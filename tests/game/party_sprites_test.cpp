// The party's animation files and their graphic-table bases, the silhouette
// copies, the condition marks and their placement.
#include "game/party_sprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anime.h"
#include "engine/msa.h"
#include "game/magic.h"
#include "game/party.h"
#include "support/reset.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"

namespace {

// A file of `cells` picture-less cells in one group and eight sequences
// that show it for a long while (the mark file "bs.msa" uses sequences 0-7).
std::vector<uint8_t> Msa(int cells) {
    MsaWriterFile f;
    f.groups = {std::vector<MsaWriterCell>(static_cast<size_t>(cells))};
    // Eight sequences, so that every sequence a condition mark asks for (up to 7 for curse) exists
    // in bs.msa, bs2.msa and bs3.msa.
    for (int s = 0; s < 8; ++s) f.sequences.push_back({MsaShow(0, 1000)});
    return MsaBuild(f);
}

// An archive member and the cell count of the file built for it. The loaders report this count
// back, and it moves the next free graphic-table index.
struct Entry {
    std::string name;
    int cells;
};

class PartySpritesTest : public GameTest {
protected:
    // Rebuilds the whole archive on each call, so a test sees exactly the files it lists and no
    // others.
    void Write(const std::vector<Entry>& files) {
        std::vector<PacWriterEntry> entries;
        for (const Entry& e : files) entries.push_back({e.name, Msa(e.cells)});
        ASSERT_TRUE(PacWriteFile(kPartySpriteArchive, entries));
    }
    // Characters 0, 4 and 8 in slots 0-2 with distinct cell counts per file.
    void WriteParty() {
        SetPartyRoster(0, 4, 8, kEmptyPartySlot);
        // The counts differ so that every asserted base or return value points to one file. C_N is
        // 40/41/42, C_M is 3/4/5, C_B is 30/31/32, C_T is 12/13/14, and bs/bs2/bs3 are 20/21/22.
        Write({{"C_N000.msa", 40}, {"C_M000.msa", 3}, {"C_B000.msa", 30}, {"C_T0000j.msa", 12},
               {"C_N040.msa", 41}, {"C_M040.msa", 4}, {"C_B040.msa", 31}, {"C_T0400j.msa", 13},
               {"C_N080.msa", 42}, {"C_M080.msa", 5}, {"C_B080.msa", 32}, {"C_T0800j.msa", 14},
               {"mag0052.msa", 7}, {"c_t01032.msa", 8}, {"c_t08010.msa", 6}, {"itm011.msa", 9},
               {"bs.msa", 20}, {"bs2.msa", 21}, {"bs3.msa", 22}});
    }
    // The first graphic-table index that the MSA slot's cells take.
    static int Base(int slot) { return MsaGetSlot(slot)->baseIndex; }
    // A slot counts as loaded while its sequence commands are present; freeing it clears them.
    static bool Loaded(int slot) { return MsaGetSlot(slot)->seqCommands != nullptr; }
    static const AnimeInstance& Inst(int i) { return *AnimeGetInstance(i); }
};

// Member n uses MSA slots n*6 upwards with bases n*544, so slot 6 (member 1) starts at 544. Figure
// slots are 156+n, 128 apart: 10375 and 10503. The mark files fill slots 306-308 one after
// another, each base adding the previous file's cells.
TEST_F(PartySpritesTest, FieldAndFigureFilesGoAtTheSlotBases) {
    WriteParty();
    // Character 4 into member slot 1: the return is C_M040's 4 cells. The next graphic after the
    // field file is 544 + 41 from C_N040.
    EXPECT_EQ(LoadPartySprites(4, 1), 4);  // the C_M file's cells
    EXPECT_EQ(Base(6), 544);
    EXPECT_EQ(GetMemberNextGraphic(1, 0), 544 + 41);
    EXPECT_EQ(Base(157), 10375);

    // Roster slot 3 is empty, so its field slot 18 and figure slot 159 stay unloaded.
    LoadPartyMsa();  // occupied slots 0-2, then the marks
    EXPECT_EQ(Base(0), 0);
    EXPECT_EQ(Base(12), 1088);
    EXPECT_EQ(GetMemberNextGraphic(2, 0), 1088 + 42);
    EXPECT_EQ(Base(158), 10503);
    EXPECT_FALSE(Loaded(18));
    EXPECT_FALSE(Loaded(159));
    EXPECT_EQ(Base(306), 11148);
    EXPECT_EQ(Base(307), 11148 + 20);
    EXPECT_EQ(Base(308), 11148 + 20 + 21);
}

// Slot n*6+1 takes the battle file at the member's next graphic index 0. Slot n*6+2 takes the
// technique file right after it, but only when the slot's own member has the technique flag.
TEST_F(PartySpritesTest, BattleFileFollowsTheFieldFileAndTheTechniqueFileFollowsIt) {
    WriteParty();
    LoadPartyMsa();
    struct Case {
        int c, n;
        bool tech;
        int cellsB, cellsT;
    };
    // The technique flag is the one of the character standing in the slot:
    // character 0 loaded into slot 1 (character 4, flag 0) gets no C_T file.
    const Case cases[] = {
        {0, 0, true, 30, 12},   // flag 1
        {4, 1, false, 31, 0},   // flag 0
        {8, 2, true, 32, 14},   // flag 1
        {0, 1, false, 30, 0},   // c has flag 1, the slot's member has not
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "c " << k.c << " slot " << k.n);
        // Freed first so a technique file left by an earlier case cannot make Loaded(n*6+2) true.
        MsaFree(k.n * 6 + 2, 1);
        LoadMemberBattleMsa(k.c, k.n);
        const int next0 = GetMemberNextGraphic(k.n, 0);
        EXPECT_EQ(Base(k.n * 6 + 1), next0);
        EXPECT_EQ(MsaGetSlot(k.n * 6 + 1)->totalCells, k.cellsB);
        EXPECT_EQ(Loaded(k.n * 6 + 2), k.tech);
        if (k.tech) {
            EXPECT_EQ(Base(k.n * 6 + 2), next0 + k.cellsB);
        }
        // Next graphic index 1 lies past both files; cellsT is 0 when no technique file loads. For
        // slot 0 that is 40 + 30 + 12 = 82.
        EXPECT_EQ(GetMemberNextGraphic(k.n, 1), next0 + k.cellsB + k.cellsT);
    }
}

TEST_F(PartySpritesTest, EffectFilesLieOneAfterTheOther) {
    WriteParty();
    LoadPartyMsa();
    LoadMemberBattleMsa(0, 0);
    // Member 0's field, battle and technique cells; effect slots 3-5 start here.
    const int after = 40 + 30 + 12;
    ASSERT_EQ(GetMemberNextGraphic(0, 1), after);
    // Spell effect into member 0's effect index 0: slot 3 at base 82, returning mag0052's 7 cells.
    EXPECT_EQ(LoadSpellMsa(5, 2, 0, 0), 7);
    EXPECT_EQ(LoadTechMsa(1, 3, 2, 0, 1), 8);
    EXPECT_EQ(LoadTechMsaOf(99, 1, 0, 0, 2, 8), 6);  // combination technique of character 8
    EXPECT_EQ(Base(3), after);
    EXPECT_EQ(Base(4), after + 7);
    // Slots 3, 4 and 5 sit at 82, 89 and 97. Next graphic indexes 2-4 of member 0 record the end
    // of each.
    EXPECT_EQ(Base(5), after + 7 + 8);
    EXPECT_EQ(GetMemberNextGraphic(0, 2), after + 7);
    EXPECT_EQ(GetMemberNextGraphic(0, 3), after + 7 + 8);
    EXPECT_EQ(GetMemberNextGraphic(0, 4), after + 7 + 8 + 6);

    // Reloading an effect leaves an instance playing it running; freeing it
    // stops the instance.
    SPR_SetSpriteAnime(500, 0, 0, 5, 0);
    // Item 11 goes into effect index 2 (slot 5) at the same base 97, even though a different file
    // was there before.
    EXPECT_EQ(LoadItemMsa(11, 0, 2), 9);
    EXPECT_EQ(Base(5), after + 7 + 8);
    EXPECT_NE(Inst(500).used, 0);
    // Frees slot 5 and stops instance 500, which plays it.
    FreeEffectMsa(0, 2);
    EXPECT_FALSE(Loaded(5));
    EXPECT_EQ(Inst(500).used, 0);
}

// With only C_N000 (10 cells) present, every missing file returns 0 and the next graphic stays at
// 10.
TEST_F(PartySpritesTest, MissingFilesAndBadNumbersChangeNothingUnsafe) {
    SetPartyRoster(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
    Write({{"C_N000.msa", 10}});
    EXPECT_EQ(LoadPartySprites(0, 0), 0);  // no C_M file
    EXPECT_EQ(GetMemberNextGraphic(0, 0), 10);
    LoadMemberBattleMsa(0, 0);  // neither C_B nor C_T
    EXPECT_EQ(GetMemberNextGraphic(0, 1), 10);
    EXPECT_EQ(LoadSpellMsa(1, 0, 0, 0), 0);
    EXPECT_EQ(GetMemberNextGraphic(0, 2), 10);

    // Member 4, member -1, effect index 3 and member 4 for an item each return 0 or do nothing.
    // Next-graphic queries for member 4 or index 5 read 0, and slot 0 stays loaded.
    EXPECT_EQ(LoadPartySprites(0, 4), 0);
    LoadMemberBattleMsa(0, -1);
    EXPECT_EQ(LoadSpellMsa(1, 0, 0, 3), 0);
    EXPECT_EQ(LoadItemMsa(1, 4, 0), 0);
    FreeEffectMsa(0, 3);
    EXPECT_EQ(GetMemberNextGraphic(4, 0), 0);
    EXPECT_EQ(GetMemberNextGraphic(0, 5), 0);
    EXPECT_TRUE(Loaded(0));
}

// Member n's silhouette is instance 4+n. It copies the member's file slot (6 for member 1),
// sequence and position. It draws in mode 0x2000 with priority 0 and all levels 0.
TEST_F(PartySpritesTest, MemberSilhouetteIsAShadowCopyOfTheMember) {
    WriteParty();
    LoadPartyMsa();
    StartMemberAnime(1, 100, 200);
    AnimeSetSeq(1, 3);
    CreateMemberSilhouette(1);
    EXPECT_EQ(GetMemberSilhouetteShown(1), 1);
    EXPECT_EQ(GetMemberSilhouetteChar(1), 4);
    const AnimeInstance& s = Inst(5);
    ASSERT_NE(s.used, 0);
    EXPECT_EQ(s.drawMode, 0x2000);
    EXPECT_EQ(s.priority, 0);
    for (uint8_t level : s.levels) EXPECT_EQ(level, 0);
    EXPECT_EQ(s.msa, 6);
    EXPECT_EQ(s.seq, 3);
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 200);

    // An empty slot records the flag and the empty id and starts nothing.
    CreateMemberSilhouette(3);
    EXPECT_EQ(GetMemberSilhouetteShown(3), 1);
    EXPECT_EQ(GetMemberSilhouetteChar(3), kEmptyPartySlot);
    EXPECT_EQ(Inst(7).used, 0);
}

// Members 0 and 1 get silhouette instances 4 and 5. Their roster z values are 7 and 9, their
// instance z values 5 and 6.
TEST_F(PartySpritesTest, SyncPlacesShownCopiesAndParksHiddenOnes) {
    WriteParty();
    LoadPartyMsa();
    for (int n = 0; n < 2; ++n) {
        StartMemberAnime(n, 0, 0);
        CreateMemberSilhouette(n);
    }
    SetPartyMemberPos(0, 10, 20, 7, 0);
    SetPartyMemberPos(1, 30, 40, 9, 0);
    AnimeSetPosZSeq(0, 110, 120, 5, 2);
    AnimeSetPosZSeq(1, 130, 140, 6, 4);
    ShowMemberSilhouette(1, 0);
    EXPECT_EQ(Inst(5).used, 0);  // hiding stops the copy

    // The field sync restarts a hidden copy, parking it at (-999, -999) with z 0 while still
    // following the member's sequence.
    SyncMemberSilhouettes();
    // Shown: the member's x, y and sequence with the roster's z.
    EXPECT_EQ(Inst(4).x, 110);
    EXPECT_EQ(Inst(4).y, 120);
    EXPECT_EQ(Inst(4).z, 7);
    EXPECT_EQ(Inst(4).seq, 2);
    // Hidden: copied again every frame, but off screen.
    ASSERT_NE(Inst(5).used, 0);
    EXPECT_EQ(Inst(5).x, -999);
    EXPECT_EQ(Inst(5).y, -999);
    EXPECT_EQ(Inst(5).z, 0);
    EXPECT_EQ(Inst(5).seq, 4);
    EXPECT_EQ(Inst(4).drawMode, 0x2000);  // the copy keeps its shadow mode

    // The battle sync keeps x and y but sets z to 0 on shown copies too.
    SyncMemberSilhouettesBattle();
    EXPECT_EQ(Inst(4).x, 110);
    EXPECT_EQ(Inst(4).z, 0);
    EXPECT_EQ(Inst(5).x, -999);
}

TEST_F(PartySpritesTest, ExtraSilhouettesFollowTheirSource) {
    WriteParty();
    LoadPartyMsa();
    // Extra silhouette k follows source instance 12+k and draws as instance 108+k: here 17 and
    // 113.
    SPR_SetSpriteAnime2(12 + 5, 50, 60, 8, 0, 1);
    CreateExtraSilhouette(5);
    EXPECT_EQ(GetExtraSilhouetteShown(5), 1);
    EXPECT_EQ(GetExtraSilhouetteSource(5), 5);
    ASSERT_NE(Inst(113).used, 0);
    EXPECT_EQ(Inst(113).drawMode, 0x2000);
    EXPECT_EQ(Inst(113).priority, 0);

    AnimeSetPosZSeq(17, 70, 80, 9, 2);
    // Copies x, y, z and sequence from instance 17: 70, 80, 9, 2.
    SyncExtraSilhouettes();
    EXPECT_EQ(Inst(113).x, 70);
    EXPECT_EQ(Inst(113).y, 80);
    EXPECT_EQ(Inst(113).z, 9);
    EXPECT_EQ(Inst(113).seq, 2);
    SyncExtraSilhouettesBattle();
    EXPECT_EQ(Inst(113).z, 0);

    // A hidden extra copy is not restarted by the sync, unlike a hidden member copy.
    ShowExtraSilhouette(5, 0);
    SyncExtraSilhouettes();  // not shown: left stopped
    EXPECT_EQ(Inst(113).used, 0);
}

TEST_F(PartySpritesTest, ClearingFlagsLeavesInstancesHidingStopsThem) {
    WriteParty();
    LoadPartyMsa();
    StartMemberAnime(0, 0, 0);
    CreateMemberSilhouette(0);
    SPR_SetSpriteAnime(12, 0, 0, 0, 0);
    CreateExtraSilhouette(0);
    // Only the flags and the character ids (reset to 0) are cleared; instances 4 and 108 keep
    // running.
    ClearSilhouetteFlags();
    EXPECT_EQ(GetMemberSilhouetteShown(0), 0);
    EXPECT_EQ(GetMemberSilhouetteChar(0), 0);
    EXPECT_EQ(GetExtraSilhouetteShown(0), 0);
    EXPECT_NE(Inst(4).used, 0);
    EXPECT_NE(Inst(108).used, 0);

    CreateMemberSilhouette(0);
    CreateExtraSilhouette(0);
    // Unlike ClearSilhouetteFlags, this also stops the running copies.
    HideAllSilhouettes();
    EXPECT_EQ(GetMemberSilhouetteShown(0), 0);
    EXPECT_EQ(GetExtraSilhouetteShown(0), 0);
    EXPECT_EQ(Inst(4).used, 0);
    EXPECT_EQ(Inst(108).used, 0);
}

TEST_F(PartySpritesTest, NewGameAndTestPartyClearTheFlags) {
    // Each starter runs after flags have been set for member slot 2 and extra slot 95.
    for (void (*start)() : {NewGameParty, InitTestParty}) {
        CreateMemberSilhouette(2);
        CreateExtraSilhouette(95);
        start();
        EXPECT_EQ(GetMemberSilhouetteShown(2), 0);
        EXPECT_EQ(GetExtraSilhouetteShown(95), 0);
    }
}

TEST_F(PartySpritesTest, ConditionMarksStartOffScreenWithTheirFileAndSequence) {
    WriteParty();
    LoadPartyMsa();
    struct Case {
        int m, msa, seq;
    };
    // Every mark uses file slot 306 (bs.msa) except severe poison in 307 and burn in 308. The
    // sequence chooses the picture.
    const Case cases[] = {{COND_POISON, 306, 0}, {COND_SEVERE_POISON, 307, 0}, {COND_CONFUSION, 306, 3},
                          {COND_BURN, 308, 0},   {COND_FROZEN, 306, 6},        {COND_CURSE, 306, 7}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.m);
        ShowConditionMark(2, k.m);
        // Party slot s, mark m is instance 1232 + s*12 + m, so slot 2 starts at 1256. Enemy e,
        // mark m is 1280 + e*12 + m: enemy 5 starts at 1340.
        const AnimeInstance& a = Inst(1232 + 24 + k.m);
        ASSERT_NE(a.used, 0);
        EXPECT_EQ(a.x, -256);  // 0xFF00 in the 16-bit position
        EXPECT_EQ(a.y, -256);
        EXPECT_EQ(a.msa, k.msa);
        EXPECT_EQ(a.seq, k.seq);
        ShowEnemyConditionMark(5, k.m);
        EXPECT_EQ(Inst(1280 + 60 + k.m).msa, k.msa);
    }
    HideConditionMark(2, COND_CURSE);
    EXPECT_EQ(Inst(1232 + 24 + 9).used, 0);
    HideEnemyConditionMark(5, COND_CURSE);
    EXPECT_EQ(Inst(1280 + 60 + 9).used, 0);

    // Conditions without a mark start nothing: 12 would land on the next
    // slot's poison mark.
    ShowConditionMark(0, COND_KNOCKED_OUT);
    ShowConditionMark(0, 10);
    EXPECT_EQ(Inst(1244).used, 0);
    EXPECT_EQ(Inst(1242).used, 0);
    // Enemy 6 with mark 0 would be instance 1280 + 72 = 1352; nothing starts there.
    ShowEnemyConditionMark(6, 0);
    EXPECT_EQ(Inst(1352).used, 0);
}

TEST_F(PartySpritesTest, PartyMarksFollowTheConditionsAndStackAboveConfusionAndCurse) {
    WriteParty();
    LoadPartyMsa();
    // Member 1 is character 4, so its marks are instances 1244+m and take their place from member
    // instance 1.
    StartMemberAnime(1, 0, 0);
    AnimeSetPosZ(1, 300, 250, 4);
    for (int k : {COND_POISON, COND_SEVERE_POISON, COND_CONFUSION, COND_CURSE, COND_SLEEP})
        SetCharStatus(4, k);
    SetCharStatus(0, COND_BURN);
    ShowPartyConditionMarks();
    EXPECT_NE(Inst(1232 + 7).used, 0);            // slot 0: burn
    EXPECT_EQ(Inst(1232 + 0).used, 0);
    // Character 4's five conditions start marks 0, 1, 3, 4 and 9. Mark 2 has no condition set and
    // stays stopped.
    for (int m : {0, 1, 3, 4, 9}) EXPECT_NE(Inst(1244 + m).used, 0) << m;
    EXPECT_EQ(Inst(1244 + 2).used, 0);

    PlaceStatusIcons();
    struct Case {
        int m, raise;
    };
    // With the member at z 4, marks 0 and 1 go to z 36, mark 9 to z 20, and marks 3 and 4 stay at
    // 4.
    for (const Case& k : std::vector<Case>{{0, 32}, {1, 32}, {9, 16}, {4, 0}, {3, 0}}) {
        SCOPED_TRACE(k.m);
        EXPECT_EQ(Inst(1244 + k.m).x, 300);
        EXPECT_EQ(Inst(1244 + k.m).y, 250);
        EXPECT_EQ(Inst(1244 + k.m).z, 4 + k.raise);
    }
    // Clearing sleep on character 4 stops instance 1247 without any call to HideConditionMark.
    ClearCharStatus(4, COND_SLEEP);  // the party's own rule stops the mark
    EXPECT_EQ(Inst(1244 + 3).used, 0);
}

TEST_F(PartySpritesTest, AntidoteShowsThePoisonMarkOverTheTargetSlot) {
    WriteParty();
    LoadPartyMsa();
    // Character 8 stands in slot 2 with severe poison. After item 7 is used on that slot, slot 2's
    // poison mark (instance 1256 + COND_POISON) runs from file slot 306.
    SetItemCount(7, 1);
    SetCharStatus(8, COND_SEVERE_POISON);
    TargetList targets = {2, kUseListEnd};
    UseResultList amounts;
    UseItem(7, targets, amounts, 0);
    EXPECT_NE(Inst(1232 + 24 + COND_POISON).used, 0);
    EXPECT_EQ(Inst(1232 + 24 + COND_POISON).msa, 306);
}

TEST_F(PartySpritesTest, FreeingThePartyGraphics) {
    WriteParty();
    LoadPartyMsa();
    for (int n = 0; n < 3; ++n) {
        LoadMemberBattleMsa(GetPartyMember(n), n);
        StartMemberAnime(n, 0, 0);
        CreateMemberSilhouette(n);
    }
    LoadSpellMsa(5, 2, 0, 0);

    // Battle and technique slots (1, 2, 13 and the others) are freed and silhouettes stop. Field
    // slot 0 and member instance 0 stay.
    FreePartyBattleGraphics();
    EXPECT_FALSE(Loaded(1));
    EXPECT_FALSE(Loaded(2));
    EXPECT_FALSE(Loaded(13));
    EXPECT_TRUE(Loaded(0));
    EXPECT_EQ(Inst(4).used, 0);
    EXPECT_EQ(GetMemberSilhouetteShown(0), 0);
    EXPECT_NE(Inst(0).used, 0);

    CreateMemberSilhouette(0);
    ShowConditionMark(0, COND_POISON);
    // Field slots n*6 and member instances 0-2 go, along with the mark files 306-308 and the mark
    // instances. Figure slots 156+n and effect slot 3 stay.
    FreePartyGraphics();
    for (int n = 0; n < 3; ++n) {
        EXPECT_FALSE(Loaded(n * 6)) << n;
        EXPECT_EQ(Inst(n).used, 0) << n;
        EXPECT_TRUE(Loaded(156 + n)) << n;  // the small figures stay
    }
    EXPECT_EQ(Inst(4).used, 0);
    EXPECT_FALSE(Loaded(306));
    EXPECT_FALSE(Loaded(308));
    EXPECT_EQ(Inst(1232).used, 0);  // stopped with its file
    EXPECT_TRUE(Loaded(3));         // effect files are freed per action
}

}  // namespace
