// Unit graphics in the field: the graphic-file pool (placement, compaction,
// gaps, refusals), event sprites, balloons and the per-frame placement of
// party members and non-player characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anime.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "field/field_record.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/npc_motion.h"
#include "field/unit_gfx.h"
#include "field/units.h"
#include "game/party.h"
#include "game/scenario.h"
#include "map_fixture.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"

namespace {

// A file of n one-cell groups; cell k's hot-spot x is tag * 100 + k, so a
// graphic-table entry tells which file and cell it came from.
MsaWriterFile PoolMsa(int n, int tag) {
    // Each group is a single 16×16 cell on image 0 of pool.bmp, so files differ only in cell count
    // and hot-spot x. Both sequences just show group 0 for one frame.
    MsaWriterFile f;
    f.images = {"pool.bmp"};
    for (int k = 0; k < n; ++k) {
        f.groups.push_back({MsaWriterCell{0, static_cast<int16_t>(tag * 100 + k), 0, 16, 16, 0, 0}});
    }
    f.sequences = {{MsaShow(0, 1)}, {MsaShow(0, 1)}};
    return f;
}

// Reads back the graphic-table entry of a pool-relative cell, where cell 0 is kUnitGfxCellBase.
// Once char020b (tag 3) is placed at cell 8, HotXAt(8) is 300 and HotXAt(11) is 303.
int HotXAt(int cell) {
    GraphicEntry e{};
    GetGraphicEntry(&e, kUnitGfxCellBase + cell);
    return e.hotX;
}

class UnitGfxTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // All four roster slots start empty, so no party member takes part unless a test sets one.
        SetPartyRoster(kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
    }
    void TearDown() override {
        // UnitsDrawTest's SetUp enters a map; unloading it here keeps that state out of the next
        // test.
        MapUnload();
        GameTest::TearDown();
    }
    // grpdata.pac with the pool files: name -> (cells, tag).
    static void WriteGrp(const std::vector<std::pair<std::string, std::pair<int, int>>>& files) {
        // pool.bmp is the image every pool file points at, and body.bmp and body.msa are the map
        // fixture's body files. Each named file is then added, built by PoolMsa from its (cells,
        // tag) pair.
        std::vector<PacWriterEntry> grp = {{"pool.bmp", BmpBuild(mapfix::SolidPicture(16, 16, 5)), false},
                                           {"body.bmp", BmpBuild(mapfix::SolidPicture(16, 24, 77)), false},
                                           {"body.msa", MsaBuild(mapfix::BodyMsa()), false}};
        for (const auto& f : files) grp.push_back({f.first, MsaBuild(PoolMsa(f.second.first, f.second.second)), false});
        ASSERT_TRUE(PacWriteFile("grpdata.pac", grp));
    }
    static void WriteDefaultGrp() {
        // The tags 1 to 8 all differ, so a hot-spot x such as 702 names event012's third cell. The
        // cell counts (3, 5, 4, 2, 6, 1, 7, 12) all differ too, so a loader that opened the wrong
        // file returns the wrong count.
        WriteGrp({{"C_N011.msa", {3, 1}},
                  {"char020a.msa", {5, 2}},
                  {"char020b.msa", {4, 3}},
                  {"mnst007c.msa", {2, 4}},
                  {"C_E00009.msa", {6, 5}},
                  {"EOBJ0004.msa", {1, 6}},
                  {"event012.msa", {7, 7}},
                  {"Evmark.msa", {12, 8}}});
    }
};

TEST_F(UnitGfxTest, EachLoaderNamesItsFileAndRecord) {
    WriteDefaultGrp();
    struct Case {
        const char* what;
        int32_t (*load)();
        int record;
        int cells;
    };
    // Records follow from the slot: NPC and unit loads take 2 × slot + variant (4 → 8, 4 with
    // variant 1 → 9, 10 → 20), EventCharGfxLoad(11) takes 23, EventObjGfxLoad(47) takes 2 × 47 =
    // 94, and EventGfxLoad(15) takes 96 + 15 = 111.
    const Case cases[] = {
        {"NpcGfxLoad", [] { return NpcGfxLoad(4, 1, 1); }, 8, 3},
        {"UnitGfxLoad variant 1", [] { return UnitGfxLoad(4, 2, 'b', 1, 0); }, 9, 4},
        {"UnitGfxLoad monster", [] { return UnitGfxLoad(10, 7, 'c', 0, 1); }, 20, 2},
        {"EventCharGfxLoad", [] { return EventCharGfxLoad(11, 9); }, 23, 6},
        {"EventObjGfxLoad", [] { return EventObjGfxLoad(47, 4); }, 94, 1},
        {"EventGfxLoad", [] { return EventGfxLoad(15, 12); }, 111, 7},
    };
    // Running sum of cells loaded so far. Each record's base is expected to equal it, giving bases
    // 0, 3, 7, 9, 15 and 16 and a final count of 23.
    int32_t used = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.load(), c.cells);
        const UnitGfxSlotRecord& r = *UnitGfxSlotGet(c.record);
        EXPECT_EQ(r.inUse, 1);
        EXPECT_EQ(r.base, used);
        EXPECT_EQ(r.cells, c.cells);
        // The record's MSA slot is kUnitGfxMsaBase + record, and its cell base must point at the
        // same pool cell as the record's base.
        EXPECT_EQ(MsaGetSlot(kUnitGfxMsaBase + c.record)->baseIndex, kUnitGfxCellBase + used);
        used += c.cells;
        EXPECT_EQ(UnitGfxCellsUsed(), used);
    }
}

TEST_F(UnitGfxTest, VariantOneIsPlacedAfterEveryEarlierLoad) {
    WriteDefaultGrp();
    // Records are placed at the counter's end: after loads of 5 and 3 cells the counter is 8, so
    // record 7 begins there, three cells past the end of record 6.
    UnitGfxLoad(3, 2, 'a', 0, 0);  // record 6: cells 0-4
    NpcGfxLoad(0, 1, 1);           // record 0: cells 5-7
    UnitGfxLoad(3, 2, 'b', 1, 0);  // record 7: cells 8-11, not next to record 6
    EXPECT_EQ(UnitGfxSlotGet(6)->base, 0);
    EXPECT_EQ(UnitGfxSlotGet(0)->base, 5);
    EXPECT_EQ(UnitGfxSlotGet(7)->base, 8);
    // Hot-spots 300 and 303 are the first and last cells of char020b (tag 3), so that file's cells
    // are the ones in pool cells 8 to 11.
    EXPECT_EQ(HotXAt(8), 300);
    EXPECT_EQ(HotXAt(11), 303);
}

TEST_F(UnitGfxTest, FreeingKindOneCompactsTheLaterLoads) {
    WriteDefaultGrp();
    NpcGfxLoad(0, 1, 1);           // record 0: cells 0-2
    UnitGfxLoad(3, 2, 'a', 0, 0);  // record 6: cells 3-7
    EventGfxLoad(2, 12);           // record 98: cells 8-14
    UnitGfxLoad(3, 2, 'b', 1, 0);  // record 7: cells 15-18
    // Starts an NPC instance on record 6's MSA slot so the free below can be seen stopping it.
    SPR_SetSpriteAnime2(kNpcAnimeBase, 0, 0, 0, kUnitGfxMsaBase + 6, 0);

    // Kind 1 with slot 3 frees record 2 × 3 = 6, which holds 5 cells. Every record based above it
    // moves down by 5, and the counter drops from 19 to 14.
    UnitGfxFree(3, 1);
    EXPECT_EQ(UnitGfxSlotGet(6)->inUse, 0);
    EXPECT_EQ(MsaGetSlot(kUnitGfxMsaBase + 6)->seqCount, 0);
    EXPECT_EQ(AnimeGetSeq(kNpcAnimeBase, nullptr), -1);  // its instances stopped
    EXPECT_EQ(UnitGfxCellsUsed(), 14);
    EXPECT_EQ(UnitGfxSlotGet(0)->base, 0);   // below the freed record: unmoved
    EXPECT_EQ(UnitGfxSlotGet(98)->base, 3);  // moved down by five cells
    EXPECT_EQ(UnitGfxSlotGet(7)->base, 10);
    EXPECT_EQ(MsaGetSlot(kUnitGfxMsaBase + 98)->baseIndex, kUnitGfxCellBase + 3);
    // The graphic entries move with their records: event012 (tag 7) now fills cells 3 to 9 and
    // char020b (tag 3) fills cells 10 to 13.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(HotXAt(3 + k), 700 + k);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(HotXAt(10 + k), 300 + k);
    EXPECT_EQ(HotXAt(0), 100);

    // A load after the compaction continues at the lowered counter.
    NpcGfxLoad(5, 1, 1);
    // Record 2 × 5 = 10 starts at the lowered count of 14, not at the old 19.
    EXPECT_EQ(UnitGfxSlotGet(10)->base, 14);
}

// A missing file holds no cells but shares its base with the next load:
// freeing it must move nothing, and no free ever moves a record onto cells
// another record in use still holds.
TEST_F(UnitGfxTest, FreeingAnEmptyRecordMovesNothing) {
    // Loads with (9, 9) and (9, 8) name files that are not in the pack. They return 0 cells and
    // keep the counter's value at that moment as their base.
    WriteGrp({{"C_N015.msa", {5, 1}}, {"C_N023.msa", {3, 2}}});
    EXPECT_EQ(NpcGfxLoad(0, 9, 9), 0);  // record 0: missing, base 0
    EXPECT_EQ(NpcGfxLoad(1, 1, 5), 5);  // record 2: cells 0-4
    EXPECT_EQ(NpcGfxLoad(2, 2, 3), 3);  // record 4: cells 5-7
    EXPECT_EQ(NpcGfxLoad(3, 9, 8), 0);  // record 6: missing, base 8

    // Record 0 holds no cells, so its free leaves the count at 8 and records 2 and 4 where they
    // were. Both the bases and the copied hot-spots are checked.
    UnitGfxFree(0, 1);
    EXPECT_EQ(UnitGfxSlotGet(0)->inUse, 0);
    EXPECT_EQ(UnitGfxCellsUsed(), 8);
    EXPECT_EQ(UnitGfxSlotGet(2)->base, 0);
    EXPECT_EQ(UnitGfxSlotGet(4)->base, 5);
    EXPECT_EQ(MsaGetSlot(kUnitGfxMsaBase + 4)->baseIndex, kUnitGfxCellBase + 5);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(HotXAt(k), 100 + k);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(HotXAt(5 + k), 200 + k);

    // A real free still compacts, and the empty record at the end follows.
    UnitGfxFree(1, 1);
    EXPECT_EQ(UnitGfxCellsUsed(), 3);
    EXPECT_EQ(UnitGfxSlotGet(4)->base, 0);
    EXPECT_EQ(UnitGfxSlotGet(6)->base, 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(HotXAt(k), 200 + k);
    // Record 6 is empty and sits last, so freeing it moves nothing.
    UnitGfxFree(3, 1);
    EXPECT_EQ(UnitGfxSlotGet(4)->base, 0);
    EXPECT_EQ(UnitGfxCellsUsed(), 3);
}

TEST_F(UnitGfxTest, FreeKindsMapToTheirRecords) {
    struct Case {
        int kind, slot, record;
        bool compacts;
    };
    // Record 2g + variant for the unit kinds, 96 + e for kind 3, the slot
    // itself for any other kind.
    const Case cases[] = {{1, 3, 6, true}, {4, 3, 6, true}, {2, 3, 7, true}, {5, 3, 7, true},
                          {3, 2, 98, true}, {9, 7, 7, true}, {6, 3, 6, false}, {8, 3, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        // Each case starts from an empty pool and builds the same layout: record 0 at 0 (3 cells),
        // record 6 at 3 (5), record 7 at 8 (4) and record 98 at 12 (7), 19 cells in all.
        ResetAllModules();
        WriteDefaultGrp();
        NpcGfxLoad(0, 1, 1);           // record 0, 3 cells
        UnitGfxLoad(3, 2, 'a', 0, 0);  // record 6, 5 cells
        UnitGfxLoad(3, 2, 'b', 1, 0);  // record 7, 4 cells
        EventGfxLoad(2, 12);           // record 98, 7 cells
        const int32_t cells = UnitGfxSlotGet(c.record)->cells;
        UnitGfxFree(c.slot, c.kind);
        EXPECT_EQ(UnitGfxSlotGet(c.record)->inUse, 0);
        EXPECT_EQ(MsaGetSlot(kUnitGfxMsaBase + c.record)->seqCount, 0);
        if (c.compacts) {
            // For example, kind 3 frees record 98's 7 cells, leaving 12.
            EXPECT_EQ(UnitGfxCellsUsed(), 19 - cells);
        } else {
            // A gap: the cells stay counted and nothing moves.
            EXPECT_EQ(UnitGfxCellsUsed(), 19);
            EXPECT_EQ(UnitGfxSlotGet(7)->base, 8);
            EXPECT_EQ(UnitGfxSlotGet(98)->base, 12);
            // Record 2 × 9 = 18 is placed at 19, after the gap, so cells 3 to 7 freed from record
            // 6 are not reused.
            EventObjGfxLoad(9, 4);
            EXPECT_EQ(UnitGfxSlotGet(18)->base, 19);
        }
    }
}

TEST_F(UnitGfxTest, KindSevenFreesTheFileOnlyAndKindZeroThePartyFile) {
    WriteDefaultGrp();
    UnitGfxLoad(3, 2, 'b', 1, 0);  // record 7
    // Kind 7 drops only the MSA file: record 7 stays in use and its 4 cells stay counted.
    UnitGfxFree(3, 7);
    EXPECT_EQ(UnitGfxSlotGet(7)->inUse, 1);
    EXPECT_EQ(UnitGfxCellsUsed(), 4);
    EXPECT_EQ(MsaGetSlot(kUnitGfxMsaBase + 7)->seqCount, 0);

    // Loads C_N011 straight into MSA slot 6 × 1 + 2 = 8, the slot that kind 0 with slot 1 is
    // expected to clear below.
    ASSERT_EQ(MsaLoad("grpdata.pac", "C_N011.msa", 6 * 1 + 2, 12820), 3);
    UnitGfxFree(1, 0);
    EXPECT_EQ(MsaGetSlot(8)->seqCount, 0);
    EXPECT_EQ(UnitGfxSlotGet(1)->inUse, 0);  // kind 0 is no graphic record
}

TEST_F(UnitGfxTest, RefusedSlotsAndOverfullLoadsChangeNothing) {
    WriteGrp({{"C_N011.msa", {3, 1}}, {"C_N022.msa", {1000, 2}}, {"C_N033.msa", {917, 3}}});
    GraphicEntry marker{};
    marker.hotX = 4242;
    // A marker one cell past the pool. It must still read 4242 after the pool is filled to its
    // end, which shows that no load wrote beyond the range.
    GrpSetGraphic(kUnitGfxCellBase + kUnitGfxCellRange, &marker);  // first cell past the range

    // Refused arguments: NPC slots 48 and -1, event slot 16 and a variant of 2 all return 0 and
    // take no cells.
    EXPECT_EQ(NpcGfxLoad(48, 1, 1), 0);
    EXPECT_EQ(NpcGfxLoad(-1, 1, 1), 0);
    EXPECT_EQ(EventGfxLoad(16, 12), 0);
    EXPECT_EQ(UnitGfxLoad(0, 2, 'a', 2, 0), 0);  // variant other than 0 or 1
    EXPECT_EQ(UnitGfxCellsUsed(), 0);

    EXPECT_EQ(NpcGfxLoad(0, 2, 2), 1000);
    // 1000 + 1000 = 2000 cells would pass kUnitGfxCellRange, so the whole load is refused: no
    // cells are taken, record 2 is not in use and its MSA slot stays empty.
    EXPECT_EQ(NpcGfxLoad(1, 2, 2), 0);  // 2000 cells would pass cell 1919
    EXPECT_EQ(UnitGfxSlotGet(2)->inUse, 0);
    EXPECT_EQ(UnitGfxCellsUsed(), 1000);
    EXPECT_EQ(MsaGetSlot(kUnitGfxMsaBase + 2)->seqCount, 0);
    // 1000 + 917 = 1917 cells, which leaves room for one 3-cell file and no more.
    EXPECT_EQ(NpcGfxLoad(1, 3, 3), 917);
    EXPECT_EQ(NpcGfxLoad(2, 1, 1), 3);  // cells 1917-1919: exactly to the range's end ...
    EXPECT_EQ(NpcGfxLoad(3, 1, 1), 0);  // ... and not one file more
    EXPECT_EQ(UnitGfxCellsUsed(), kUnitGfxCellRange);
    // The last pool cell holds C_N011's third cell: tag 1, k 2, so the hot-spot is 102.
    EXPECT_EQ(HotXAt(kUnitGfxCellRange - 1), 102);
    EXPECT_EQ(HotXAt(kUnitGfxCellRange), 4242);

    // A missing file takes no cells and leaves the record in use.
    UnitsGfxReset(1);
    EXPECT_EQ(NpcGfxLoad(4, 9, 9), 0);
    EXPECT_EQ(UnitGfxSlotGet(8)->inUse, 1);
    EXPECT_EQ(UnitGfxCellsUsed(), 0);
}

TEST_F(UnitGfxTest, ReloadKeepsTheOldCellsCountedUntilReset) {
    WriteDefaultGrp();
    NpcGfxLoad(0, 1, 1);
    // Loading the same record twice with no free in between places the second copy after the
    // first. Record 0 moves to base 3, and both copies' cells stay counted.
    NpcGfxLoad(0, 1, 1);
    EXPECT_EQ(UnitGfxSlotGet(0)->base, 3);
    EXPECT_EQ(UnitGfxCellsUsed(), 6);
    UnitsGfxReset(0);
    EXPECT_EQ(UnitGfxCellsUsed(), 0);
    EXPECT_EQ(UnitGfxSlotGet(0)->inUse, 1);  // only the counter
    // Registers an NPC on slot 0, so the reset with 1 can be seen deactivating that slot as well
    // as clearing the record and its MSA slot.
    ASSERT_EQ(NpcEntry(5, 0, 0, "a", 0), 0);
    UnitsGfxReset(1);
    EXPECT_EQ(UnitGfxSlotGet(0)->inUse, 0);
    EXPECT_EQ(MsaGetSlot(kUnitGfxMsaBase)->seqCount, 0);
    EXPECT_EQ(NpcSlotIsActive(0), 0);
}

TEST_F(UnitGfxTest, EventSpritesAreStorageAndShowStartsTheirInstance) {
    WriteDefaultGrp();
    EventGfxLoad(0, 12);
    // Event sprite 5 is stored at (10, 20, 30) with sequence 4. Kind 3 in the calls below
    // addresses event sprites.
    EventSpriteSetPos(5, 10, 20, 30, 4);
    EXPECT_EQ(EventSpriteGet(5)->x, 10);
    EXPECT_EQ(EventSpriteGet(5)->sequence, 4);
    UnitSetAnimeNo(5, 3, 9);
    UnitSetPriorityByKind(5, 3, 200);
    EXPECT_EQ(EventSpriteGet(5)->sequence, 9);
    // Priority is kept relative to 128: 200 - 128 = 72.
    EXPECT_EQ(EventSpriteGet(5)->priority, 72);
    EventSpriteShow(5, 1, 1);  // not kind 3: nothing
    EXPECT_EQ(AnimeGetSeq(kEventSpriteAnimeBase + 5, nullptr), -1);
    // Only kind 3 starts the sprite's instance, kEventSpriteAnimeBase + 5, on kEventGfxMsaBase.
    EventSpriteShow(5, 3, 1);
    EXPECT_EQ(EventSpriteGet(5)->shown, 1);
    EXPECT_EQ(AnimeGetInstance(kEventSpriteAnimeBase + 5)->msa, kEventGfxMsaBase);
    // Sprite indexes stop at 31, so index 32 is refused and has no record.
    EventSpriteSetPos(32, 1, 1, 1, 1);  // refused
    EXPECT_EQ(EventSpriteGet(32), nullptr);
    EXPECT_EQ(UnitAnimeRunning(5, 4), 0);
    EXPECT_EQ(UnitAnimeRunning(5, 5), 0);
}

// ---- UnitsDraw ------------------------------------------------------------------

class UnitsDrawTest : public UnitGfxTest {
protected:
    void SetUp() override {
        UnitGfxTest::SetUp();
        // Writes the map fixture, enters it at position 0, then loads the default pack and NPC
        // graphic slot 0 (record 0), the slot Npc() registers on. With the camera at (64, 32), an
        // expected screen position is world x - 64 + 4 and world y - 32.
        ASSERT_TRUE(mapfix::Write());
        SetCurrentMapPos(0, 0, 0, 0, 0);
        MapEnter();
        ASSERT_NE(MapEventLayer(), nullptr);
        WriteDefaultGrp();
        NpcGfxLoad(0, 1, 1);
        MapSetCamera(64, 32, 0);
    }
    static const AnimeInstance& Inst(int i) { return *AnimeGetInstance(i); }
    // Registers an NPC at pixel (x, y) on graphic slot 0.
    static int Npc(int id, int32_t x, int32_t y) {
        int s = NpcEntry(id, 0, 0, "n", 0);
        // Places the unit at z 0 with direction 2.
        SetUnitPos(id, x, y, 0, 2);
        return s;
    }
    // The event layer is row-major in 16-pixel cells, with mapfix::kWidth cells to a row.
    void SetEvent(int cx, int cy, uint16_t v) { MapEventLayer()[cy * mapfix::kWidth + cx] = v; }
};

TEST_F(UnitsDrawTest, PartyMembersTakeSequenceSpeedPlaceAndShadow) {
    SetPartyRoster(0, 1, kEmptyPartySlot, kEmptyPartySlot);
    // Instances 0 and 1 belong to party members 0 and 1, and both play record 0's file.
    for (int n = 0; n < 2; ++n) SPR_SetSpriteAnime2(n, 0, 0, 0, kUnitGfxMsaBase, 0);
    SetPartyRosterValue(0, PARTY_X, 200);
    SetPartyRosterValue(0, PARTY_Y, 150);
    SetPartyRosterValue(0, PARTY_Z, 6);
    SetPartyRosterValue(0, PARTY_FACING, 3);
    SetPartyRosterValue(0, PARTY_MOTION, 2);
    SetPartyRosterValue(1, PARTY_FACING, 5);
    SetPartyRosterValue(1, PARTY_MOTION, 1);
    SetPartyRosterValue(1, PARTY_ATTR, 0x08);
    // Member 0 (facing 3, motion 2) gets sequence 3 + 8 = 11 with ANIME_FAST. Member 1 (facing 5,
    // motion 1) gets 13 at normal speed, and its attribute bit 0x08 gives the shadow colour 80
    // instead of 128.
    UnitsDraw();
    EXPECT_EQ(Inst(0).x, 200 - 64 + 4);
    EXPECT_EQ(Inst(0).y, 150 - 32);
    EXPECT_EQ(Inst(0).z, 6);
    EXPECT_EQ(Inst(0).seq, 11);
    EXPECT_NE(Inst(0).flags & ANIME_FAST, 0);
    EXPECT_EQ(Inst(0).r, 128);
    EXPECT_EQ(Inst(1).seq, 13);
    EXPECT_EQ(Inst(1).flags & ANIME_FAST, 0);
    EXPECT_EQ(Inst(1).r, 80);
    SetPartyRosterValue(0, PARTY_MOTION, 0);
    // With motion 0 the sequence is the facing itself, 3, and ANIME_FAST is cleared.
    UnitsDraw();
    EXPECT_EQ(Inst(0).seq, 3);
    EXPECT_EQ(Inst(0).flags & ANIME_FAST, 0);
}

TEST_F(UnitsDrawTest, TheRepelCounterClearsOutsideDungeonsAndTintsThePartyInside) {
    SetPartyRoster(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
    SPR_SetSpriteAnime2(0, 0, 0, 0, kUnitGfxMsaBase, 0);
    // Scenario variable 253 holds the counter. Outside a dungeon UnitsDraw sets it to 0 and draws
    // the party normally.
    SetScenarioVar(253, 5);
    FieldSetDungeon(0);
    UnitsDraw();
    EXPECT_EQ(GetScenarioVar(253), 0);
    EXPECT_EQ(Inst(0).drawMode, 0);
    SetScenarioVar(253, 5);
    // Inside a dungeon the counter is kept, and while it is non-zero the party gets draw mode 256;
    // once it is 0 the mode returns to 0.
    FieldSetDungeon(1);
    UnitsDraw();
    EXPECT_EQ(GetScenarioVar(253), 5);
    EXPECT_EQ(Inst(0).drawMode, 256);
    SetScenarioVar(253, 0);
    UnitsDraw();
    EXPECT_EQ(Inst(0).drawMode, 0);
}

TEST_F(UnitsDrawTest, NpcActionsPickSequenceAndSpeed) {
    const int s = Npc(1, 100, 60);
    const int u = s + kNpcFirstUnit;
    // With facing 3, sequence 3 is standing and 11 (3 + 8) is walking.
    UnitSetDir(u, 3);
    struct Case {
        int action, speed, seq;
        bool fast;
    };
    // Actions 0, 2, 6 and 7 stand, and 3, 4, 5 and 29 walk. Among these cases, ANIME_FAST comes
    // with speed 8, with speed 1, and with action 7.
    const Case cases[] = {{0, 16, 3, false}, {2, 0, 3, false},  {6, 0, 3, false},  {4, 8, 11, true},
                          {4, 4, 11, false}, {5, 1, 11, true},  {7, 0, 3, true},   {3, 16, 11, false},
                          {29, 0, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " speed " << c.speed);
        UnitSetAction(u, c.action);
        // Only the speed changes between cases; UnitsDraw reads it when it chooses ANIME_FAST.
        NpcMoveSet(u, 0, 0, 0, kNpcMoveWalkTo, 0, c.speed, nullptr);
        UnitsDraw();
        EXPECT_EQ(Inst(kNpcAnimeBase + s).seq, c.seq);
        EXPECT_EQ((Inst(kNpcAnimeBase + s).flags & ANIME_FAST) != 0, c.fast);
    }
    // The position after the last draw: world (100, 60) seen through the camera at (64, 32).
    EXPECT_EQ(Inst(kNpcAnimeBase + s).x, 100 - 64 + 4);
    EXPECT_EQ(Inst(kNpcAnimeBase + s).y, 60 - 32);
}

TEST_F(UnitsDrawTest, NpcBrightnessShadowColourFadeAndExtraBits) {
    const int s = Npc(1, 16 * 6, 16 * 7);  // 8-pixel cell (12, 14): 16-pixel cell (6, 7)
    const int u = s + kNpcFirstUnit;
    const int inst = kNpcAnimeBase + s;
    // Event value 0x20 under the NPC's 16-pixel cell sets unit attribute bit 0x08 and the shadow
    // colour 80.
    SetEvent(6, 7, 0x20);
    UnitsDraw();
    EXPECT_EQ(UnitGetAttr(u) & 0x08, 0x08);
    EXPECT_EQ(Inst(inst).r, 80);
    EXPECT_EQ(Inst(inst).b, 80);

    SetUnitColor(1, 128, 128, 127);  // any other colour: applied as it is, no shadow
    UnitsDraw();
    EXPECT_EQ(Inst(inst).r, 128);
    EXPECT_EQ(Inst(inst).b, 127);

    SetUnitColor(1, 128, 128, 128);
    // A neutral colour with no event under the unit: the bit is cleared and the colour is 128
    // again.
    SetEvent(6, 7, 0);
    UnitsDraw();
    EXPECT_EQ(UnitGetAttr(u) & 0x08, 0);
    EXPECT_EQ(Inst(inst).r, 128);

    // Fading: brightness counter * 128 / duration appearing, the rest disappearing.
    NpcMoveSetFade(u, 8, 1);
    // Two motion steps advance the fade counter, kept in position, and draw mode 2048 marks the
    // fade. For a counter of 2 the colour is 2 × 128 / 8 = 32.
    for (int k = 0; k < 2; ++k) NpcMotion(u, 0);
    const int counter = NpcMoveGet(u)->position;
    UnitsDraw();
    EXPECT_EQ(Inst(inst).drawMode, 2048);
    EXPECT_EQ(Inst(inst).r, counter * 128 / 8);
    // Fading out inverts the counter: for a counter of 3 the colour is (8 - 3) × 128 / 8 = 80.
    NpcMoveSetFade(u, 8, 0);
    NpcMotion(u, 0);
    const int counter2 = NpcMoveGet(u)->position;
    UnitsDraw();
    EXPECT_EQ(Inst(inst).r, (8 - counter2) * 128 / 8);

    // Mode 0 ends the fade. The raw flag 0x0100 passes through as the draw mode, and slot priority
    // 20 becomes instance priority 20 + 128 = 148.
    NpcMoveSetMode(u, 0);
    UnitSetFlagsRaw(u, 0x0100);
    NpcSlotSetPriority(s, 20);
    UnitsDraw();
    EXPECT_EQ(Inst(inst).drawMode, 0x0100);
    EXPECT_EQ(Inst(inst).priority, 148);

    // The instance of an inactive unit is hidden.
    UnitSetActive(u, 0);
    UnitsDraw();
    EXPECT_EQ(Inst(inst).visible, 0);
}

TEST_F(UnitsDrawTest, BalloonsFollowTheirTargetUntilClosed) {
    EvmarkLoad();
    const int s = Npc(1, 100, 60);
    const int u = s + kNpcFirstUnit;
    NpcSlotSetPriority(s, 10);
    // Balloon 2 goes over the NPC with an x offset of 3 and a z offset of 4. Its z also gets 20
    // more, and slot priority 10 becomes 138.
    BalloonOverUnitB(2, u, 3, 4, 1, ANIME_END_LOOP);
    const int inst = kBalloonAnimeBase + 2;
    EXPECT_EQ(Inst(inst).x, 100 - 64 + 4 + 3);
    EXPECT_EQ(Inst(inst).y, 60 - 32);
    EXPECT_EQ(Inst(inst).z, 0 + 4 + 20);
    // Moving the unit moves the balloon on the next draw.
    SetUnitPos(1, 120, 80, 0, 2);
    UnitsDraw();
    EXPECT_EQ(Inst(inst).x, 120 - 64 + 4 + 3);
    EXPECT_EQ(Inst(inst).y, 80 - 32);
    EXPECT_EQ(Inst(inst).priority, 138);
    // A balloon over a unit carries draw-mode bit 0x4000; the party balloon below does not.
    EXPECT_NE(Inst(inst).drawMode & 0x4000, 0);

    // Closing switches the balloon to sequence 12 with ANIME_END_FREE and stops it following, so
    // it stays where it was last drawn.
    BalloonClose(2);
    EXPECT_EQ(BalloonGet(2)->active, 0);
    EXPECT_EQ(BalloonGet(2)->sequence, 12);
    EXPECT_EQ(Inst(inst).seq, 12);
    EXPECT_EQ(Inst(inst).flags & ANIME_END_MASK, ANIME_END_FREE);
    SetUnitPos(1, 200, 80, 0, 2);
    UnitsDraw();
    EXPECT_EQ(Inst(inst).x, 120 - 64 + 4 + 3);  // stays where it closed

    SetPartyRoster(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
    SetPartyRosterValue(0, PARTY_X, 300);
    SetPartyRosterValue(0, PARTY_Y, 200);
    SetPartyRosterValue(0, PARTY_Z, 8);
    // Balloon 0 goes over party member 0 with an x offset of -2 and a z offset of 1. Its target is
    // kBalloonPartyTarget instead of a unit index.
    BalloonOverMember(0, 0, -2, 1, 3, 0);
    UnitsDraw();
    const AnimeInstance& m = Inst(kBalloonAnimeBase);
    EXPECT_EQ(m.x, 300 - 64 + 4 - 2);
    EXPECT_EQ(m.y, 200 - 32);
    EXPECT_EQ(m.z, 8 + 1 + 20);
    EXPECT_EQ(m.drawMode & 0x4000, 0);
    EXPECT_EQ(BalloonGet(0)->target, kBalloonPartyTarget);
}

}  // namespace
