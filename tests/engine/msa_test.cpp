// Sprite-animation files: loading into slots and the graphic table, the
// accessors, freeing, moving a block, and hostile files refused cleanly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anime.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/platform/platform.h"
#include "engine/sprite_render.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"

namespace {

// The archive every test writes its pictures and animation entries into and loads from.
constexpr const char* kPac = "grpdata.pac";

// A picture whose pixel (x, y) is 1 + (x + y) % 200.
std::vector<uint8_t> Picture(int w, int h) {
    // The two-colour palette is only what BmpMakePicture is given; the pixel values written below
    // go up to 200. Pixel (1, 2), for example, is 1 + 3 = 4.
    BmpPicture p = BmpMakePicture(w, h, {{0, 0, 0}, {255, 0, 0}});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(1 + (x + y) % 200);
    return BmpBuild(p);
}

MsaWriterCell Cell(int16_t image, int16_t hotX, int16_t width, int16_t height, int16_t srcX = 0, int16_t srcY = 0) {
    MsaWriterCell c;
    c.image = image;
    c.hotX = hotX;
    // hotY is always the negation of hotX, so one number checks both: a hotX of -4 reads back as
    // hotY 4.
    c.hotY = static_cast<int16_t>(-hotX);
    c.width = width;
    c.height = height;
    c.srcX = srcX;
    c.srcY = srcY;
    return c;
}

// Two pictures (a.bmp 32x16, b.bmp 16x16); group 0 of two cells, group 1 of
// one; sequence 0 shows both groups, sequence 1 loops.
MsaWriterFile Basic() {
    MsaWriterFile f;
    f.images = {"a.bmp", "b.bmp"};
    MsaWriterCell first = Cell(0, -4, 8, 4, 1, 2);
    first.flags = 0x0008;
    first.r = 100;
    first.g = 110;
    first.b = 120;
    // Three cells in all. Group 0 holds cells 0 (a.bmp, 8x4 from (1, 2)) and 1 (b.bmp, the whole
    // 16x16), and group 1 holds cell 2 (all of a.bmp). A load at base b puts them in graphic
    // entries b to b+2.
    f.groups = {{first, Cell(1, 2, 16, 16)}, {Cell(0, 3, 32, 16)}};
    // Sequence 0 is two shows, the second offset by (-7, 9). Sequence 1 is loop start of 2 passes,
    // show, loop end and stop: four commands.
    f.sequences = {{MsaShow(0, 3), MsaShow(1, 2, -7, 9)}, {MsaLoopStart(2), MsaShow(1, 1), MsaLoopEnd(), MsaStop()}};
    return f;
}

class MsaTest : public GameTest {
protected:
    // Writes grpdata.pac with the pictures and the given files.
    void WriteArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
        // a.bmp and b.bmp always come first, and the given entries follow them in order.
        std::vector<PacWriterEntry> entries = {{"a.bmp", Picture(32, 16)}, {"b.bmp", Picture(16, 16)}};
        for (const auto& [name, bytes] : files) entries.push_back({name, bytes});
        ASSERT_TRUE(PacWriteFile(kPac, entries));
    }
    void WriteOne(const MsaWriterFile& f, const std::string& name = "t.msa") { WriteArchive({{name, MsaBuild(f)}}); }
};

TEST_F(MsaTest, LoadFillsTheGraphicBlockAndTheSlot) {
    WriteOne(Basic());
    // MsaLoad takes the archive, entry, slot and base, and returns the number of cells it placed
    // in the graphic table.
    ASSERT_EQ(MsaLoad(kPac, "t.msa", 3, 100), 3);
    EXPECT_EQ(MsaLastError(), MsaError::None);
    const MsaSlot* s = MsaGetSlot(3);
    EXPECT_EQ(s->seqCount, 2);
    EXPECT_EQ(s->totalCells, 3);
    EXPECT_EQ(s->baseIndex, 100);
    EXPECT_EQ(s->groupCount, 2);
    // Group 1's first cell is index 2 because group 0 holds two.
    EXPECT_EQ(s->groupFirstCells[1], 2);
    EXPECT_EQ(s->images[0].width, 32);
    EXPECT_EQ(s->images[1].width, 16);
    // Basic names only two pictures, so the third picture of the slot stays empty.
    EXPECT_EQ(s->images[2].pixels, nullptr);

    const GraphicEntry* e = GrpGraphic(100);
    EXPECT_EQ(e->hotX, -4);  // sign-extended
    EXPECT_EQ(e->hotY, 4);
    EXPECT_EQ(e->width, 8);
    EXPECT_EQ(e->height, 4);
    EXPECT_EQ(e->srcX, 1);
    EXPECT_EQ(e->srcY, 2);
    EXPECT_EQ(e->pixels, s->images[0].pixels);
    EXPECT_EQ(e->colours, s->images[0].colours);
    EXPECT_EQ(e->picWidth, 32);
    EXPECT_EQ(e->picHeight, 16);
    EXPECT_EQ(e->flags, 0x0008);
    EXPECT_EQ(e->r, 100);
    EXPECT_EQ(e->g, 110);
    EXPECT_EQ(e->b, 120);
    // Entry 100 is cell 0, whose source (1, 2) in the 32-wide picture is offset 2 * 32 + 1, and
    // that pixel is 1 + (1 + 2) = 4.
    EXPECT_EQ(e->pixels[e->srcY * e->picWidth + e->srcX], 1 + 3);
    EXPECT_EQ(GrpGraphic(101)->pixels, s->images[1].pixels);
    EXPECT_EQ(GrpGraphic(101)->r, 128);
    EXPECT_EQ(GrpGraphic(102)->width, 32);
    // The load writes only the three entries from the base, so 103 is untouched.
    EXPECT_EQ(GrpGraphic(103)->pixels, nullptr);

    EXPECT_EQ(MsaGetSeqCount(3), 2);
    EXPECT_EQ(MsaGetSeqLength(3, 0), 2);
    EXPECT_EQ(MsaGetSeqLength(3, 1), 4);
    EXPECT_EQ(MsaGetGroupCellCount(3, 0, 0), 2);
    EXPECT_EQ(MsaGetGroupCellCount(3, 0, 1), 1);
    // Sequence 0's command 0 shows group 0, whose cell 1 is entry 100 + 1. Command 1 shows group
    // 1, whose only cell is entry 102.
    EXPECT_EQ(MsaGetGroupCellGraphic(3, 0, 0, 1), 101);
    EXPECT_EQ(MsaGetGroupCellGraphic(3, 0, 1, 0), 102);
    const MsaCommand* c = MsaGetCommand(3, 0, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->opcode, kMsaOpShow);
    EXPECT_EQ(c->count, 2);
    EXPECT_EQ(c->group, 1);
    EXPECT_EQ(c->offsetX, -7);
    EXPECT_EQ(c->offsetY, 9);
    EXPECT_EQ(MsaGetCommand(3, 1, 0)->opcode, kMsaOpLoopStart);
    EXPECT_EQ(MsaGetCommand(3, 1, 0)->count, 2);
    EXPECT_EQ(MsaGetCommand(3, 1, 2)->opcode, kMsaOpLoopEnd);
    EXPECT_EQ(PlatHeadless::MessageBoxCount(), 0);
}

TEST_F(MsaTest, AccessorsOutOfRangeGiveZero) {
    WriteOne(Basic());
    ASSERT_EQ(MsaLoad(kPac, "t.msa", 0, 0), 3);
    EXPECT_EQ(MsaGetSeqLength(0, 2), 0);
    EXPECT_EQ(MsaGetSeqLength(0, -1), 0);
    EXPECT_EQ(MsaGetSeqLength(1, 0), 0);  // not loaded
    EXPECT_EQ(MsaGetSeqLength(kMsaSlotCount, 0), 0);
    EXPECT_EQ(MsaGetSeqCount(-1), 0);
    EXPECT_EQ(MsaGetGroupCellCount(0, 0, 2), 0);
    EXPECT_EQ(MsaGetGroupCellGraphic(0, 0, 0, 2), 0);
    EXPECT_EQ(MsaGetGroupCellGraphic(0, 0, 0, -1), 0);
    EXPECT_EQ(MsaGetCommand(0, 1, 4), nullptr);
    EXPECT_EQ(MsaGetSlot(kMsaSlotCount), nullptr);
    GraphicEntry e;
    e.width = 9;
    // With the sequence out of range, the entry passed in is still returned, but its width is set
    // to 0.
    EXPECT_EQ(MsaGetCmdGraphic(&e, 0, 5, 0), &e);
    EXPECT_EQ(e.width, 0);
}

TEST_F(MsaTest, AGroupPastTheFileHasNoCells) {
    MsaWriterFile f = Basic();
    // A command's group number is not checked against the groups, so the file still loads.
    f.sequences[0][0].group = 7;
    WriteOne(f);
    ASSERT_EQ(MsaLoad(kPac, "t.msa", 0, 0), 3);
    EXPECT_EQ(MsaGetGroupCellCount(0, 0, 0), 0);
    EXPECT_EQ(MsaGetGroupCellGraphic(0, 0, 0, 0), 0);
}

TEST_F(MsaTest, EmptyFileLoadsWithNoCellsAndFreesCleanly) {
    WriteOne(MsaWriterFile{});
    EXPECT_EQ(MsaLoad(kPac, "t.msa", 4, 50), 0);
    EXPECT_EQ(MsaLastError(), MsaError::None);
    const MsaSlot* s = MsaGetSlot(4);
    // A slot counts as loaded when seqCommands is set, even with no sequences.
    EXPECT_NE(s->seqCommands, nullptr);  // loaded, with nothing in it
    EXPECT_EQ(s->seqCount, 0);
    EXPECT_EQ(s->totalCells, 0);
    EXPECT_EQ(s->baseIndex, 50);
    // Freeing resets the base as well as the commands.
    MsaFree(4, 1);
    EXPECT_EQ(s->seqCommands, nullptr);
    EXPECT_EQ(s->baseIndex, 0);
}

TEST_F(MsaTest, MissingPicturesShowOneBoxEachAndLeaveCellsWithoutPixels) {
    MsaWriterFile f = Basic();
    f.images = {"a.bmp", "lost.bmp", "gone.bmp"};
    WriteOne(f);
    // Two of the three picture names are missing: one message box each, and the load still places
    // all 3 cells.
    EXPECT_EQ(MsaLoad(kPac, "t.msa", 0, 0), 3);
    ASSERT_EQ(PlatHeadless::MessageBoxCount(), 2);
    EXPECT_STREQ(PlatHeadless::MessageBoxText(0), "錯誤(lost.bmp)\n");
    EXPECT_STREQ(PlatHeadless::MessageBoxCaption(0), "錯誤");
    EXPECT_STREQ(PlatHeadless::MessageBoxText(1), "錯誤(gone.bmp)\n");
    EXPECT_NE(GrpGraphic(0)->pixels, nullptr);
    // Cell 1 uses image 1, which failed: it keeps its width but has no pixels or colours. gone.bmp
    // is used by no cell yet still gets a box.
    EXPECT_EQ(GrpGraphic(1)->pixels, nullptr);  // image 1 failed: not drawn
    EXPECT_EQ(GrpGraphic(1)->colours, nullptr);
    EXPECT_EQ(GrpGraphic(1)->width, 16);
}

// Standard error names what could not be used, once in the run however
// often it is asked for: a missing file, a missing picture, a picture that
// is no bitmap.
TEST_F(MsaTest, MissingFilesAndPicturesAndGarbagePicturesAreNamedOnce) {
    MsaWriterFile f = Basic();
    f.images = {"a.bmp", "lost.bmp", "junk.bmp"};
    ASSERT_TRUE(PacWriteFile(kPac, {{"a.bmp", Picture(32, 16)},
                                    {"junk.bmp", {'B', 'M', 0x13, 0x37, 0, 0, 0, 0}},
                                    {"t.msa", MsaBuild(f)}}));
    ImageRecord junk{};
    ASSERT_EQ(LoadBmpFromPac(kPac, "junk.bmp", &junk), 0);
    const std::string why = BmpErrorText(BmpLastError());
    testing::internal::CaptureStderr();
    // Three rounds load t.msa into slots 0 to 2 at bases 0, 3 and 6, and try a missing entry and a
    // missing archive. Each problem must appear on standard error only once in all of this.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(MsaLoad(kPac, "t.msa", k, 3 * k), 3);
        EXPECT_EQ(MsaLoad(kPac, "itm010.msa", 5, 0), 0);
        EXPECT_EQ(MsaLoad("visual0.pac", "itm010.msa", 5, 0), 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "missing entry lost.bmp in grpdata.pac\n"
              "refused file grpdata.pac, entry junk.bmp: " + why + "\n"
              "missing entry itm010.msa in grpdata.pac\n"
              "missing file visual0.pac\n");
    // Two pictures fail at each of three loads of t.msa, which gives 6 boxes; the missing entry
    // and archive show none.
    EXPECT_EQ(PlatHeadless::MessageBoxCount(), 6) << "the player's box for each picture at each load";
    // Looking ahead at a file's cells says nothing.
    testing::internal::CaptureStderr();
    // Counting declared cells returns -1 for a missing entry and writes nothing.
    EXPECT_EQ(MsaDeclaredCells(kPac, "gone.msa"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(MsaTest, ChainedBasesDoNotOverlap) {
    MsaWriterFile second;
    second.images = {"b.bmp"};
    second.groups = {{Cell(0, 1, 4, 4), Cell(0, 2, 4, 4)}};
    second.sequences = {{MsaShow(0, 1)}};
    WriteArchive({{"one.msa", MsaBuild(Basic())}, {"two.msa", MsaBuild(second)}});
    int base = 200;
    const int n = MsaLoad(kPac, "one.msa", 0, base);
    ASSERT_EQ(n, 3);
    // Adding the returned count to the base starts the next block right after the last entry of
    // this one, at 203.
    base += n;
    ASSERT_EQ(MsaLoad(kPac, "two.msa", 1, base), 2);
    EXPECT_EQ(MsaGetGroupCellGraphic(1, 0, 0, 0), 203);
    for (int i = 200; i < 203; ++i) {
        const uint8_t* p = GrpGraphic(i)->pixels;
        EXPECT_TRUE(p == MsaGetSlot(0)->images[0].pixels || p == MsaGetSlot(0)->images[1].pixels) << i;
    }
    EXPECT_EQ(GrpGraphic(202)->hotX, 3);
    EXPECT_EQ(GrpGraphic(203)->hotX, 1);
    EXPECT_EQ(GrpGraphic(204)->hotX, 2);
    EXPECT_EQ(GrpGraphic(203)->pixels, MsaGetSlot(1)->images[0].pixels);
    // Freeing the second leaves the first block drawable.
    MsaFree(1, 0);
    EXPECT_EQ(GrpGraphic(203)->pixels, nullptr);
    EXPECT_NE(GrpGraphic(202)->pixels, nullptr);
}

TEST_F(MsaTest, CmdGraphicTakesTheGroupNumberAsACellOffset) {
    MsaWriterFile f;
    f.images = {"a.bmp"};
    // Group 0 has three cells, so group 3's first cell is cell 5, yet the
    // command for group 3 names entry base + 3 (the cell of group 1).
    f.groups = {{Cell(0, 10, 1, 1), Cell(0, 11, 1, 1), Cell(0, 12, 1, 1)},
                {Cell(0, 13, 1, 1)},
                {Cell(0, 14, 1, 1)},
                {Cell(0, 15, 1, 1)}};
    f.sequences = {{MsaShow(3, 1), MsaShow(0, 1)}};
    WriteOne(f);
    ASSERT_EQ(MsaLoad(kPac, "t.msa", 9, 30), 6);
    GraphicEntry e{};
    EXPECT_EQ(MsaGetCmdGraphic(&e, 9, 0, 0), &e);
    // Command 0 names group 3, but the entry copied is base + 3, which is group 1's cell with hotX
    // 13.
    EXPECT_EQ(e.hotX, 13);
    EXPECT_EQ(MsaGetGroupCellGraphic(9, 0, 0, 0), 35);
    // Group 3's actual cell is cell 5, entry 35, with hotX 15.
    EXPECT_EQ(GrpGraphic(35)->hotX, 15);
    MsaGetCmdGraphic(&e, 9, 0, 1);
    // Command 1 names group 0, which is base + 0 with hotX 10.
    EXPECT_EQ(e.hotX, 10);
}

TEST_F(MsaTest, FreeingAnUnloadedSlotChangesNothing) {
    WriteOne(Basic());
    ASSERT_EQ(MsaLoad(kPac, "t.msa", 0, 0), 3);
    // Slot 1 was never loaded, and -1 and kMsaSlotCount lie outside the slots. None of these frees
    // touches slot 0.
    MsaFree(1, 0);
    MsaFree(1, 1);
    MsaFree(-1, 1);
    MsaFree(kMsaSlotCount, 0);
    EXPECT_EQ(MsaGetSeqCount(0), 2);
    EXPECT_NE(GrpGraphic(0)->pixels, nullptr);
}

TEST_F(MsaTest, FreeClearsPicturePointersWhereverTheyWereCopied) {
    WriteOne(Basic());
    ASSERT_EQ(MsaLoad(kPac, "t.msa", 2, 10), 3);
    GraphicEntry e;
    MsaGetCmdGraphic(&e, 2, 0, 0);
    // Copies the entry for cell 0 into user graphic 13000. That entry, too, then points at slot
    // 2's picture.
    SetUserGraphic(13000, &e);
    // A sprite drawing entry 10, used to check that freeing leaves sprites alone.
    EntrySpriteNum(0, 50, 50, 10, 1);
    MsaFree(2, 0);
    const MsaSlot* s = MsaGetSlot(2);
    EXPECT_EQ(s->seqCommands, nullptr);
    EXPECT_EQ(s->seqCount, 0);
    EXPECT_EQ(s->totalCells, 0);
    EXPECT_EQ(s->images[0].pixels, nullptr);
    for (int i : {10, 11, 12, 13000}) {
        // Entries 10 to 12 and the copy at 13000 all lose their picture and palette pointers.
        EXPECT_EQ(GrpGraphic(i)->pixels, nullptr) << i;
        EXPECT_EQ(GrpGraphic(i)->colours, nullptr) << i;
    }
    EXPECT_EQ(GrpGraphic(10)->width, 8);  // everything else stays
    EXPECT_EQ(GrpSprite(0)->used, 1);     // sprites are the caller's business
}

TEST_F(MsaTest, LoadingIntoALoadedSlotFreesItFirst) {
    MsaWriterFile small;
    small.images = {"b.bmp"};
    small.groups = {{Cell(0, 1, 4, 4)}};
    small.sequences = {{MsaShow(0, 1)}};
    WriteArchive({{"one.msa", MsaBuild(Basic())}, {"two.msa", MsaBuild(small)}});
    ASSERT_EQ(MsaLoad(kPac, "one.msa", 0, 0), 3);
    // The old three entries at bases 0 to 2 are cleared before the new one-cell file goes in at
    // 500. The new file has one picture, so the second picture is empty.
    ASSERT_EQ(MsaLoad(kPac, "two.msa", 0, 500), 1);
    EXPECT_EQ(MsaGetSlot(0)->baseIndex, 500);
    EXPECT_EQ(MsaGetSeqCount(0), 1);
    EXPECT_EQ(MsaGetSlot(0)->images[1].pixels, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GrpGraphic(i)->pixels, nullptr) << i;
    EXPECT_EQ(GrpGraphic(500)->pixels, MsaGetSlot(0)->images[0].pixels);
}

TEST_F(MsaTest, CopyMovesTheBlockAndTheBase) {
    WriteOne(Basic());
    ASSERT_EQ(MsaLoad(kPac, "t.msa", 1, 100), 3);
    // Copies the three entries to 4000 and moves the slot's base there. The entries at 100 are
    // left in place, as the checks below read them.
    CopyMsaGraphics(1, 4000);
    EXPECT_EQ(MsaGetSlot(1)->baseIndex, 4000);
    EXPECT_EQ(MsaGetGroupCellGraphic(1, 0, 1, 0), 4002);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GrpGraphic(4000 + i)->hotX, GrpGraphic(100 + i)->hotX);
        EXPECT_EQ(GrpGraphic(4000 + i)->pixels, GrpGraphic(100 + i)->pixels);
    }
    // Overlapping move up by one: entry by entry from the first repeats the first.
    CopyMsaGraphics(1, 4001);
    EXPECT_EQ(GrpGraphic(4001)->hotX, -4);
    EXPECT_EQ(GrpGraphic(4002)->hotX, -4);
    EXPECT_EQ(GrpGraphic(4003)->hotX, -4);
    // Past the table: nothing moves.
    CopyMsaGraphics(1, kGraphicTableSize - 2);
    CopyMsaGraphics(1, -1);
    EXPECT_EQ(MsaGetSlot(1)->baseIndex, 4001);
    // Three cells from kGraphicTableSize - 3 end exactly at the table's last entry.
    CopyMsaGraphics(1, kGraphicTableSize - 3);
    EXPECT_EQ(MsaGetSlot(1)->baseIndex, kGraphicTableSize - 3);
    // Freeing clears the old block too, which still names the pictures.
    MsaFree(1, 0);
    // Entries at 100 and 4000 were left by earlier copies and still pointed at the pictures.
    // Freeing clears them as well as the block at the current base.
    EXPECT_EQ(GrpGraphic(100)->pixels, nullptr);
    EXPECT_EQ(GrpGraphic(4000)->pixels, nullptr);
    EXPECT_EQ(GrpGraphic(kGraphicTableSize - 1)->pixels, nullptr);
}

// Hostile files: each is refused with its error, leaves the slot with what it
// held, and runs clean under the sanitizers.
struct HostileCase {
    const char* name;
    // Built lazily, so each case's bytes come from a fresh Basic.
    std::function<std::vector<uint8_t>()> bytes;
    int slot;
    int base;
    // The error MsaLastError must report after the refused load.
    MsaError error;
};

// depth loop starts of the passes, a show, and depth loop ends.
std::vector<MsaWriterCommand> Nested(int depth, uint16_t passes) {
    // Each loop start has the given number of passes. The show in the middle is of group 1 for one
    // frame.
    std::vector<MsaWriterCommand> seq(static_cast<size_t>(depth), MsaLoopStart(passes));
    seq.push_back(MsaShow(1, 1));
    seq.insert(seq.end(), static_cast<size_t>(depth), MsaLoopEnd());
    return seq;
}

// Writes a 16-bit value little-endian over two existing bytes.
void Poke16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Applies the change to a copy of Basic and builds its bytes.
std::vector<uint8_t> BuildWith(const std::function<void(MsaWriterFile&)>& change) {
    MsaWriterFile f = Basic();
    change(f);
    return MsaBuild(f);
}

TEST_F(MsaTest, HostileFilesAreRefused) {
    const MsaWriterFile basic = Basic();
    // Every case loads into slot 5 at base 0 unless it is testing the slot or base. The loop below
    // then checks that slot 5 still holds good.msa.
    const std::vector<HostileCase> cases = {
        {"three bytes", [] { return std::vector<uint8_t>{'M', 'S', 'A'}; }, 5, 0, MsaError::BadMagic},
        {"wrong magic",
         [&] {
             std::vector<uint8_t> b = MsaBuild(basic);
             // Changes the fourth magic byte.
             b[3] = 'G';
             return b;
         },
         5, 0, MsaError::BadMagic},
        {"byte after magic not zero", [] { return BuildWith([](MsaWriterFile& f) { f.byteAfterMagic = 'X'; }); },
         5, 0, MsaError::BadMagic},
        {"header cut at 19", [] { return BuildWith([](MsaWriterFile& f) { f.truncateTo = 19; }); }, 5, 0,
         MsaError::Truncated},
        {"nine images", [] { return BuildWith([](MsaWriterFile& f) { f.imageCount = 9; }); }, 5, 0,
         MsaError::TooManyImages},
        {"group count past the entry", [] { return BuildWith([](MsaWriterFile& f) { f.groupCount = 0x7FFFFFFF; }); },
         5, 0, MsaError::Truncated},
        {"sequence count 2^32-1", [] { return BuildWith([](MsaWriterFile& f) { f.sequenceCount = 0xFFFFFFFF; }); },
         5, 0, MsaError::Truncated},
        {"cells per group past the entry",
         [&] {
             std::vector<uint8_t> b = MsaBuild(basic);
             // Past a 20-byte header and the two image name fields, this is the first group's cell
             // count; 65535 cells cannot fit in the entry.
             Poke16(b, 20 + 13 * 2, 0xFFFF);
             return b;
         },
         5, 0, MsaError::Truncated},
        {"commands per sequence past the entry",
         [&] {
             std::vector<uint8_t> b = MsaBuild(basic);
             // Two bytes further on, past both group counts and the first sequence's count, this
             // is the second sequence's command count.
             Poke16(b, 20 + 13 * 2 + 2 * 2 + 2, 0x8000);
             return b;
         },
         5, 0, MsaError::Truncated},
        {"cut inside the cells",
         [&] { return BuildWith([&](MsaWriterFile& f) { f.truncateTo = MsaCellPosition(basic, 1) + 5; }); }, 5, 0,
         MsaError::Truncated},
        {"cut inside the last command",
         [&] { return BuildWith([&](MsaWriterFile& f) { f.truncateTo = MsaCommandPosition(basic, 5) + 11; }); }, 5,
         0, MsaError::Truncated},
        {"image index 9", [] { return BuildWith([](MsaWriterFile& f) { f.groups[1][0].image = 9; }); }, 5, 0,
         MsaError::BadImageIndex},
        {"image index -1", [] { return BuildWith([](MsaWriterFile& f) { f.groups[0][1].image = -1; }); }, 5, 0,
         MsaError::BadImageIndex},
        {"base past the table", [] { return BuildWith([](MsaWriterFile&) {}); }, 5, kGraphicTableSize - 2,
         MsaError::BadBase},
        {"negative base", [] { return BuildWith([](MsaWriterFile&) {}); }, 5, -1, MsaError::BadBase},
        // Commands that would hold an instance for ever: a count its 16-bit
        // counter never reaches, a loop end that jumps back with no loop
        // open; and what lies outside the data model.
        {"a show of 32768 frames", [] { return BuildWith([](MsaWriterFile& f) { f.sequences[0][1].count = 32768; }); },
         5, 0, MsaError::CountTooLarge},
        {"a loop of 65535 passes",
         [] { return BuildWith([](MsaWriterFile& f) { f.sequences[1][0].count = 65535; }); }, 5, 0,
         MsaError::CountTooLarge},
        {"a stop of 40000 frames",
         [] { return BuildWith([](MsaWriterFile& f) { f.sequences[1][3].count = 40000; }); }, 5, 0,
         MsaError::CountTooLarge},
        {"opcode 3", [] { return BuildWith([](MsaWriterFile& f) { f.sequences[0][0].opcode = 3; }); }, 5, 0,
         MsaError::BadOpcode},
        {"opcode 0x0101", [] { return BuildWith([](MsaWriterFile& f) { f.sequences[1][3].opcode = 0x0101; }); }, 5,
         0, MsaError::BadOpcode},
        {"a show turned into a loop end",
         [] { return BuildWith([](MsaWriterFile& f) { f.sequences[0][0].opcode = kMsaOpLoopEnd; }); }, 5, 0,
         MsaError::BadLoops},
        {"a loop end before its loop start",
         [] { return BuildWith([](MsaWriterFile& f) { f.sequences[1] = {MsaLoopEnd(), MsaLoopStart(2), MsaShow(1, 1)}; }); },
         5, 0, MsaError::BadLoops},
        {"17 nested loops", [] { return BuildWith([](MsaWriterFile& f) { f.sequences[1] = Nested(17, 2); }); }, 5, 0,
         MsaError::BadLoops},
        // A show turned into a loop start: the loop is never closed.
        {"a loop start never closed",
         [] { return BuildWith([](MsaWriterFile& f) { f.sequences[0][1] = MsaLoopStart(2); }); }, 5, 0,
         MsaError::BadLoops},
        {"a loop end turned into a loop start",
         [] { return BuildWith([](MsaWriterFile& f) { f.sequences[1][2] = MsaLoopStart(1); }); }, 5, 0,
         MsaError::BadLoops},
        // Each sequence is played on its own: one cannot close another's loop.
        {"a loop opened in one sequence and closed in the next",
         [] {
             return BuildWith([](MsaWriterFile& f) {
                 f.sequences[0].push_back(MsaLoopStart(2));
                 f.sequences[1].insert(f.sequences[1].begin(), MsaLoopEnd());
             });
         },
         5, 0, MsaError::BadLoops},
        {"slot 1000", [] { return BuildWith([](MsaWriterFile&) {}); }, kMsaSlotCount, 0, MsaError::BadSlot},
        {"slot -1", [] { return BuildWith([](MsaWriterFile&) {}); }, -1, 0, MsaError::BadSlot},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so every module is reset before each one.
        ResetAllModules();
        WriteArchive({{"good.msa", MsaBuild(Basic())}, {"bad.msa", c.bytes()}});
        ASSERT_EQ(MsaDeclaredCells(kPac, "good.msa"), 3);
        // good.msa fills slot 5 first, so each refused load can be checked for leaving it as it
        // was.
        ASSERT_EQ(MsaLoad(kPac, "good.msa", 5, 1000), 3);
        EXPECT_EQ(MsaDeclaredCells(kPac, "missing.msa"), -1);
        const uint8_t* pixels = MsaGetSlot(5)->images[0].pixels;
        EXPECT_EQ(MsaLoad(kPac, "bad.msa", c.slot, c.base), 0);
        EXPECT_EQ(MsaLastError(), c.error);
        // Counting the cells ahead of a load refuses what the file itself gets wrong.
        const bool fileFault = c.error != MsaError::BadBase && c.error != MsaError::BadSlot;
        EXPECT_EQ(MsaDeclaredCells(kPac, "bad.msa"), fileFault ? -1 : 3);
        const MsaSlot* s = MsaGetSlot(5);
        EXPECT_EQ(s->seqCount, 2);
        EXPECT_EQ(s->baseIndex, 1000);
        EXPECT_EQ(s->images[0].pixels, pixels);
        EXPECT_EQ(GrpGraphic(1000)->pixels, pixels);
        // The refused load wrote nothing into the table: entry 0, where most cases' base points,
        // stays empty.
        EXPECT_EQ(GrpGraphic(0)->pixels, nullptr);
    }
}

// A cell reaching past its picture is cut to it rather than the whole file
// refused: the file loads, the other cells are untouched, the hot spot moves
// with a cut on the left or top, and one trace line names the file.
TEST_F(MsaTest, CellsPastTheirPictureAreClippedAndTheFileLoads) {
    struct Expect {
        int hotX, hotY, width, height, srcX, srcY;
    };
    const struct {
        const char* name;
        void (*change)(MsaWriterFile&);
        // The trace reports this same index, counted from the slot's base.
        int cell;  // graphic entry base + cell
        Expect want;
    } cases[] = {
        {"past the right edge", [](MsaWriterFile& f) { f.groups[0][0].srcX = 25; }, 0, {-4, 4, 7, 4, 25, 2}},
        {"past the bottom", [](MsaWriterFile& f) { f.groups[0][1].height = 17; }, 1, {2, -2, 16, 16, 0, 0}},
        {"left of the picture", [](MsaWriterFile& f) { f.groups[0][0].srcX = -3; }, 0, {-7, 4, 5, 4, 0, 2}},
        {"above the picture", [](MsaWriterFile& f) { f.groups[0][0].srcY = -1; }, 0, {-4, 3, 8, 3, 1, 0}},
        {"larger on every side",
         [](MsaWriterFile& f) {
             MsaWriterCell& c = f.groups[1][0];
             c.srcX = c.srcY = -2;
             c.width = 40;
             c.height = 20;
         },
         2, {1, -5, 32, 16, 0, 0}},
        {"negative width", [](MsaWriterFile& f) { f.groups[1][0].width = -1; }, 2, {3, -3, 0, 0, 0, 0}},
        {"wholly outside", [](MsaWriterFile& f) { f.groups[1][0].srcX = 300; }, 2, {3, -3, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAllModules();
        MsaWriterFile f = Basic();
        c.change(f);
        WriteOne(f);
        testing::internal::CaptureStderr();
        EXPECT_EQ(MsaLoad(kPac, "t.msa", 4, 200), 3);
        const std::string trace = testing::internal::GetCapturedStderr();
        EXPECT_EQ(MsaLastError(), MsaError::None);
        EXPECT_EQ(trace, "t.msa in grpdata.pac: 1 cell(s) outside their picture, clipped (first: cell " +
                             std::to_string(c.cell) + ")\n");
        const GraphicEntry* e = GrpGraphic(200 + c.cell);
        const Expect got{e->hotX, e->hotY, e->width, e->height, e->srcX, e->srcY};
        EXPECT_EQ(std::vector<int>({got.hotX, got.hotY, got.width, got.height, got.srcX, got.srcY}),
                  std::vector<int>({c.want.hotX, c.want.hotY, c.want.width, c.want.height, c.want.srcX, c.want.srcY}));
        // Whatever the case, the clipped rectangle ends inside its picture.
        EXPECT_LE(e->srcX + e->width, e->picWidth);
        EXPECT_LE(e->srcY + e->height, e->picHeight);
        // Drawn through both sequences without reading outside the pictures
        // (the sanitizers watch).
        std::vector<uint16_t> frame(640 * 480);
        // Instance 0 plays sequence 0 of slot 4 at (100, 100), drawn into a 640x480 frame over
        // four updates.
        SPR_SetSpriteAnime(0, 100, 100, 4, 0);
        for (int i = 0; i < 4; ++i) {
            AnimeUpdate();
            SpriteRenderAll(frame.data(), 640, 480, 0, 0);
        }
    }
}

TEST_F(MsaTest, MissingOrEmptyEntryIsRefusedLeavingTheSlot) {
    WriteArchive({{"good.msa", MsaBuild(Basic())}, {"empty.msa", {}}});
    ASSERT_EQ(MsaLoad(kPac, "good.msa", 5, 0), 3);
    EXPECT_EQ(MsaLoad(kPac, "none.msa", 5, 0), 0);
    // A missing entry reports ReadFailed. An empty entry and a missing archive are also refused,
    // and none of the three disturbs slot 5.
    EXPECT_EQ(MsaLastError(), MsaError::ReadFailed);
    EXPECT_EQ(MsaLoad(kPac, "empty.msa", 5, 0), 0);
    EXPECT_EQ(MsaLoad("nothere.pac", "good.msa", 5, 0), 0);
    EXPECT_EQ(MsaGetSeqCount(5), 2);
}

TEST_F(MsaTest, FreeWithStopFlagStopsOnlyTheSlotsInstances) {
    WriteArchive({{"one.msa", MsaBuild(Basic())}, {"two.msa", MsaBuild(Basic())}});
    ASSERT_EQ(MsaLoad(kPac, "one.msa", 0, 0), 3);
    ASSERT_EQ(MsaLoad(kPac, "two.msa", 1, 3), 3);
    // Instances 0 and 2 play slot 0's sequences 0 and 1; instance 1 plays slot 1.
    SPR_SetSpriteAnime(0, 10, 10, 0, 0);
    SPR_SetSpriteAnime(1, 10, 10, 1, 0);
    SPR_SetSpriteAnime(2, 10, 10, 0, 1);
    MsaFree(0, 0);
    // Freeing with the stop flag 0 leaves instances running on the freed slot.
    EXPECT_NE(AnimeGetInstance(0)->used, 0);
    ASSERT_EQ(MsaLoad(kPac, "one.msa", 0, 0), 3);
    // With flag 1, the instances on slot 0 are stopped and the one on slot 1 keeps playing.
    MsaFree(0, 1);
    EXPECT_EQ(AnimeGetInstance(0)->used, 0);
    EXPECT_NE(AnimeGetInstance(1)->used, 0);
    EXPECT_EQ(AnimeGetInstance(2)->used, 0);
}

TEST_F(MsaTest, ResetAllStopsInstancesAndFreesEverySlot) {
    WriteOne(Basic());
    ASSERT_EQ(MsaLoad(kPac, "t.msa", 0, 0), 3);
    // Slot 999 at base 3, next to slot 0's block at 0.
    ASSERT_EQ(MsaLoad(kPac, "t.msa", 999, 3), 3);
    SPR_SetSpriteAnime(7, 10, 10, 0, 0);
    AnimeUpdate();
    ASSERT_GT(GrpActiveCount(), 0);
    // Stops every instance and frees every slot along with its graphic entries.
    GrpResetAll();
    EXPECT_EQ(AnimeGetInstance(7)->used, 0);
    EXPECT_EQ(GrpActiveCount(), 0);
    EXPECT_EQ(MsaGetSeqCount(0), 0);
    EXPECT_EQ(MsaGetSlot(999)->seqCommands, nullptr);
    EXPECT_EQ(GrpGraphic(3)->pixels, nullptr);
    // Freeing again after everything is already free changes nothing.
    GrpFreeAll();  // twice is harmless
    EXPECT_EQ(MsaGetSeqCount(999), 0);
}

// The largest counts load and are played out by a looping play (a one-shot
// or held one is cut at kAnimeLongestWait): a show of 32767 frames is left
// after them, and 16 nested loops of 32767 passes each are kept.
TEST_F(MsaTest, TheLargestCountsAndTheDeepestLoopsLoadAndPlay) {
    MsaWriterFile f = Basic();
    f.sequences[0] = {MsaShow(0, kMsaMaxCount), MsaShow(1, 2)};
    f.sequences[1] = Nested(kMsaMaxLoopDepth, kMsaMaxCount);
    WriteOne(f);
    ASSERT_EQ(MsaLoad(kPac, "t.msa", 0, 0), 3);
    SPR_SetSpriteAnime(0, 0, 0, 0, 0);
    int frames = 0;
    // Stops once the command index leaves the first show. The frame cap keeps the loop bounded if
    // it never does.
    while (AnimeGetInstance(0)->index == 0 && frames < kMsaMaxCount + 10) {
        AnimeUpdate();
        ++frames;
    }
    // The first show for 32766 frames (counted from 1 on the first), then the next.
    EXPECT_EQ(frames, kMsaMaxCount);
    EXPECT_EQ(AnimeGetInstance(0)->index, 1);
    SPR_SetSpriteAnime(1, 0, 0, 0, 1);
    AnimeUpdate();
    // One update enters all the nested loop starts down to the show, each holding its full pass
    // count.
    EXPECT_EQ(AnimeGetInstance(1)->loopDepth, kMsaMaxLoopDepth);
    EXPECT_EQ(AnimeGetInstance(1)->loopCount[0], kMsaMaxCount);
}

// Loops balance within each sequence: a file with loops in several
// sequences, each opened and closed in its own, loads however deep each
// nests (a depth carried from one sequence to the next would refuse it).
TEST_F(MsaTest, LoopsInEverySequenceLoad) {
    MsaWriterFile f = Basic();
    // Sequence 0 nests loops kMsaMaxLoopDepth deep, and sequence 3 does so again with zero passes.
    // Both pass only because the depth starts at zero for each sequence.
    f.sequences = {Nested(kMsaMaxLoopDepth, 2), {MsaShow(0, 1)}, Nested(1, 3), Nested(kMsaMaxLoopDepth, 0)};
    f.sequences[1].insert(f.sequences[1].end(), {MsaLoopStart(2), MsaShow(1, 2), MsaLoopEnd(), MsaStop()});
    WriteOne(f);
    EXPECT_EQ(MsaDeclaredCells(kPac, "t.msa"), 3);
    ASSERT_EQ(MsaLoad(kPac, "t.msa", 0, 0), 3);
    EXPECT_EQ(MsaGetSeqCount(0), 4);
}

// A sequence of n commands: n - 1 loop starts and loop ends of one pass in
// turn, then a show. The loops are passed over within one frame, so the
// first frame walks the index through the whole sequence.
MsaWriterFile LongSequence(int n) {
    MsaWriterFile f;
    f.images = {"a.bmp"};
    f.groups = {{Cell(0, 0, 8, 8)}};
    f.sequences = {{}};
    // Even positions are loop starts of one pass, odd positions are loop ends.
    for (int k = 0; k < n - 1; ++k) f.sequences[0].push_back(k % 2 ? MsaLoopEnd() : MsaLoopStart(1));
    f.sequences[0].push_back(MsaShow(0, 1));
    return f;
}

// The interpreter's command index is 16-bit signed: a longer sequence would
// wrap it negative and read far before the commands.
TEST_F(MsaTest, ASequenceLongerThanTheCommandIndexIsRefused) {
    WriteArchive({{"long.msa", MsaBuild(LongSequence(kMsaMaxSeqLength + 1))},
                  {"max.msa", MsaBuild(LongSequence(kMsaMaxSeqLength))}});
    EXPECT_EQ(MsaLoad(kPac, "long.msa", 4, 0), 0);
    EXPECT_EQ(MsaLastError(), MsaError::SeqTooLong);
    // The refused load leaves slot 4 with no sequences.
    EXPECT_EQ(MsaGetSeqCount(4), 0);

    ASSERT_EQ(MsaLoad(kPac, "max.msa", 4, 0), 1);
    ASSERT_EQ(MsaGetSeqLength(4, 0), kMsaMaxSeqLength);
    // The index is checked under looping, held-and-fast and free-at-end play. Under each, it must
    // stay within the sequence.
    for (int32_t flags : {int32_t{ANIME_END_LOOP}, ANIME_END_HOLD | ANIME_FAST, int32_t{ANIME_END_FREE}}) {
        SCOPED_TRACE(flags);
        SPR_SetSpriteAnime(6, 50, 50, 4, 0);
        AnimeSetFlags(6, flags);
        for (int frame = 0; frame < 4; ++frame) {
            AnimeUpdate();
            const AnimeInstance* a = AnimeGetInstance(6);
            // Once the instance has been freed there is no index left to check.
            if (!a->used) break;
            EXPECT_GE(a->index, 0);
            EXPECT_LT(a->index, kMsaMaxSeqLength);
        }
        // Stops the instance before the next flag setting starts it again.
        AnimeStop(6);
    }
}

}  // namespace
