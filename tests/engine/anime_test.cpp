// Animation instances and the interpreter: frame-by-frame timing of shows,
// loops and end modes, the setters and getters, and hostile sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/anime.h"
#include "engine/anime_internal.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/platform/platform.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"

namespace {

constexpr int kBase = 100;
constexpr int kGroups = 6;

// One 8x8 cell per group g, taken from column 8g of a 48x8 picture.
std::vector<std::vector<MsaWriterCell>> OneCellGroups() {
    std::vector<std::vector<MsaWriterCell>> groups;
    for (int g = 0; g < kGroups; ++g) {
        MsaWriterCell c;
        c.width = 8;
        c.height = 8;
        c.srcX = static_cast<int16_t>(8 * g);
        c.hotX = 4;
        c.hotY = 8;
        groups.push_back({c});
    }
    return groups;
}

class AnimeTest : public GameTest {
protected:
    // Packs the file with its picture into grpdata.pac and loads it into the slot.
    int Load(MsaWriterFile file, int slot = 0, int base = kBase, const char* name = "a.msa") {
        if (file.images.empty()) file.images = {"cells.bmp"};
        if (file.groups.empty()) file.groups = OneCellGroups();
        BmpPicture pic = BmpMakePicture(48, 8, {{0, 0, 0}, {255, 255, 255}});
        for (uint8_t& p : pic.pixels) p = 1;
        EXPECT_TRUE(PacWriteFile("grpdata.pac", {{"cells.bmp", BmpBuild(pic)}, {name, MsaBuild(file)}}));
        return MsaLoad("grpdata.pac", name, slot, base);
    }
    int LoadSeqs(std::vector<std::vector<MsaWriterCommand>> seqs, const char* name = "a.msa") {
        MsaWriterFile f;
        f.sequences = std::move(seqs);
        return Load(f, 0, kBase, name);
    }
    // Loads sequences of the same lengths, then puts these commands into the
    // slot as they are: the reader refuses unknown opcodes and stray loops,
    // but the interpreter must still cope with them wherever they come from.
    int LoadPastTheReader(const std::vector<std::vector<MsaWriterCommand>>& seqs) {
        std::vector<std::vector<MsaWriterCommand>> plain;
        for (const auto& seq : seqs) plain.emplace_back(seq.size(), MsaShow(0, 1));
        const int cells = LoadSeqs(plain);
        MsaSlot* slot = const_cast<MsaSlot*>(MsaGetSlot(0));
        for (size_t q = 0; q < seqs.size(); ++q) {
            for (size_t k = 0; k < seqs[q].size(); ++k) {
                const MsaWriterCommand& c = seqs[q][k];
                slot->seqCommands[q][k] = MsaCommand{c.opcode, c.count, c.group, c.offsetX, c.offsetY, 0};
            }
        }
        return cells;
    }
    // The group instance i shows (one-cell groups): -1 when sprite 16i is not registered.
    static int Shown(int inst) {
        const Sprite* s = GrpSprite(16 * inst);
        return s && s->used ? s->cell - kBase : -1;
    }
};

struct TimingCase {
    const char* name;
    std::vector<MsaWriterCommand> seq;
    int flags;
    std::vector<int> groups;    // shown group per frame 1, 2, ... (-1 = nothing)
    std::vector<int> finished;  // frames in which the finished flag is set
};

TEST_F(AnimeTest, TimingFrameByFrame) {
    const std::vector<TimingCase> cases = {
        {"loop end mode", {MsaShow(0, 3), MsaShow(1, 2)}, 3, {0, 0, 1, 1, 0, 0, 0, 1, 1}, {4, 9}},
        {"free end mode", {MsaShow(0, 3), MsaShow(1, 2)}, 1, {0, 0, 1, 1, -1, -1}, {4}},
        {"hold after loops",
         {MsaLoopStart(2), MsaShow(1, 2), MsaShow(2, 2), MsaLoopEnd(), MsaShow(3, 2)},
         2,
         {1, 2, 2, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3},
         {9, 11, 13}},
        // Held at a closing loop end, the last group stays and the instance
        // reports finished from the frame the last pass ends.
        {"hold at closing loop end",
         {MsaLoopStart(2), MsaShow(1, 2), MsaShow(2, 2), MsaLoopEnd()},
         2,
         {1, 2, 2, 1, 1, 2, 2, 2, 2, 2, 2, 2},
         {8, 9, 10, 11, 12}},
        // Two loops closing together: re-entering the last pass used to meet
        // the outer loop end with no loop open and restart the sequence.
        {"hold at two closing loop ends",
         {MsaShow(1, 2), MsaLoopStart(2), MsaLoopStart(2), MsaShow(2, 2), MsaShow(3, 2), MsaLoopEnd(), MsaLoopEnd()},
         2,
         {1, 2, 2, 3, 3, 2, 2, 3, 3, 2, 2, 3, 3, 2, 2, 3, 3, 3, 3, 3, 3},
         {18, 19, 20, 21}},
        // The loop start's N (0) is passed by the counter on the first frame,
        // so its loop end meets no open loop: it goes back to the start, and
        // the endless loop never ends the instance. (The finished flag is the
        // one-frame command before the last.)
        {"loop start passed on the first frame",
         {MsaLoopStart(0), MsaShow(0, 1), MsaLoopEnd()},
         1,
         {0, 0, 0, 0, 0, 0},
         {3, 4, 5, 6}},
        {"double speed carries excess", {MsaShow(0, 3), MsaShow(1, 3)}, 3 | ANIME_FAST, {0, 1, 0, 0, 1, 0, 0, 1}, {}},
        // Shown once, for one frame, only after the restart; the finished flag
        // also fires for a one-frame command just before the last.
        {"first command of one frame is skipped", {MsaShow(0, 1), MsaShow(1, 3)}, 3, {1, 1, 1, 0, 1, 1, 1, 0}, {1, 3, 5, 7}},
        {"endless loop never passes its end",
         {MsaShow(0, 2), MsaLoopStart(0), MsaShow(1, 1), MsaShow(2, 1), MsaLoopEnd(), MsaShow(3, 1)},
         3,
         {0, 1, 2, 1, 2, 1, 2, 1, 2},
         {}},
        // A one-shot or held play that goes round an endless loop never
        // reaches its end: from the second time round on, each jump back
        // reports finished, so that a wait on its end ends.
        {"one-shot round an endless loop",
         {MsaShow(0, 2), MsaLoopStart(0), MsaShow(1, 3), MsaShow(2, 2), MsaLoopEnd(), MsaShow(3, 2)},
         1,
         {0, 1, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1},
         {12, 17}},
        {"held round an endless loop",
         {MsaShow(0, 2), MsaLoopStart(0), MsaShow(1, 3), MsaShow(2, 2), MsaLoopEnd(), MsaShow(3, 2)},
         2,
         {0, 1, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1},
         {12, 17}},
        // Passes that report finished by themselves keep their timing: the
        // first pass, a frame count carried into it, does not.
        {"endless loop whose passes report finished",
         {MsaShow(0, 0), MsaLoopStart(0), MsaShow(1, 1), MsaLoopEnd()},
         1,
         {1, 1, 1, 1, 1, 1},
         {3, 4, 5, 6}},
        // Loops that show nothing are passed at once, however many their
        // passes (played one by one, these would take years of frames).
        {"loops that show nothing",
         {MsaShow(0, 2), MsaLoopStart(32767), MsaLoopStart(32767), MsaLoopStart(32767), MsaLoopEnd(), MsaLoopEnd(),
          MsaLoopEnd(), MsaShow(1, 2)},
         1,
         {0, 1, 1, -1},
         {3}},
        {"loop end mode through a closing loop end",
         {MsaShow(0, 2), MsaLoopStart(2), MsaShow(1, 1), MsaLoopEnd()},
         3,
         {0, 1, 1, 0, 0, 1, 1, 0},
         {4, 8}},
        {"flags 0 freezes", {MsaShow(0, 3), MsaShow(1, 2)}, 0, {0, 0, 0, 0}, {}},
        {"paused", {MsaShow(0, 3), MsaShow(1, 2)}, 3 | ANIME_PAUSED, {0, 0, 0, 0}, {}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAllModules();
        ASSERT_EQ(LoadSeqs({c.seq}), kGroups);
        SPR_SetSpriteAnime(5, 100, 50, 0, 0);
        AnimeSetFlags(5, c.flags);
        for (size_t f = 0; f < c.groups.size(); ++f) {
            const int frame = static_cast<int>(f) + 1;
            AnimeUpdate();
            EXPECT_EQ(Shown(5), c.groups[f]) << "frame " << frame;
            bool want = false;
            for (int x : c.finished) want |= x == frame;
            if (AnimeGetInstance(5)->used) {
                EXPECT_EQ(AnimeIsFinished(5), want ? 1 : 0) << "frame " << frame;
            }
        }
    }
}

TEST_F(AnimeTest, FreeEndModeStopsAndRemovesSprites) {
    ASSERT_EQ(LoadSeqs({{MsaShow(0, 3), MsaShow(1, 2)}}), kGroups);
    SPR_SetSpriteAnime(3, 10, 20, 0, 0);
    AnimeSetFlags(3, ANIME_END_FREE);
    for (int f = 0; f < 4; ++f) AnimeUpdate();
    EXPECT_EQ(GrpActiveCount(), 1);
    AnimeUpdate();
    EXPECT_EQ(AnimeGetInstance(3)->used, 0);
    EXPECT_EQ(AnimeGetInstance(3)->visible, 0);
    EXPECT_EQ(GrpActiveCount(), 0);
    EXPECT_EQ(AnimeIsFinished(3), 1);
    EXPECT_EQ(AnimeGetSeq(3, nullptr), -1);
}

TEST_F(AnimeTest, ShowRegistersEveryCellWithTheInstanceLook) {
    MsaWriterFile f;
    f.groups = OneCellGroups();
    MsaWriterCell wide = f.groups[0][0];
    wide.hotX = 0;
    f.groups.push_back({wide, wide, wide});  // group 6: three cells
    f.sequences = {{MsaShow(6, 5, 7, -3)}};
    ASSERT_EQ(Load(f), kGroups + 3);
    SPR_SetSpriteAnime2(2, 100, 50, 9, 0, 0);
    AnimeSetPriority(2, 77);
    AnimeSetSpriteLevel(2, 12);
    SPR_SetSpriteAnimeBright2(2, 10, 20, 30);
    AnimeSetDrawMode(2, 0x0100);
    AnimeUpdate();
    EXPECT_EQ(GrpActiveCount(), 3);
    EXPECT_EQ(AnimeGetInstance(2)->spritesInUse, 3);
    EXPECT_EQ(AnimeGetCellCount(2), 3);
    for (int j = 0; j < 3; ++j) {
        const Sprite* s = GrpSprite(32 + j);
        ASSERT_TRUE(s->used);
        EXPECT_EQ(s->x, 107);
        EXPECT_EQ(s->y, 47);
        EXPECT_EQ(s->z, 9);
        EXPECT_EQ(s->cell, kBase + kGroups + j);
        EXPECT_EQ(s->priority, 77);
        EXPECT_EQ(s->level, 12);
        EXPECT_EQ(s->r, 10);
        EXPECT_EQ(s->g, 20);
        EXPECT_EQ(s->b, 30);
        EXPECT_EQ(s->mode, 0x0100);
        EXPECT_EQ(s->visible, 1);
    }
    int32_t ox = 0, oy = 0;
    AnimeGetCmdOffset(2, &ox, &oy);
    EXPECT_EQ(ox, 7);
    EXPECT_EQ(oy, -3);
}

TEST_F(AnimeTest, ShadowModeCellChoiceDiffersBetweenUpdates) {
    MsaWriterFile f;
    f.groups = OneCellGroups();
    MsaWriterCell added = f.groups[0][0], plain = f.groups[1][0];
    added.flags = 0x0800;
    f.groups.push_back({added, plain});  // group 6
    MsaWriterCell half = added;
    half.flags = 0x0100;
    f.groups.push_back({added, half});  // group 7: every cell flagged
    f.sequences = {{MsaShow(6, 9)}, {MsaShow(7, 9)}};
    ASSERT_GT(Load(f), 0);

    SPR_SetSpriteAnime(1, 0, 0, 0, 0);
    AnimeSetDrawMode(1, 0x2000);
    AnimeUpdate();
    EXPECT_FALSE(GrpSprite(16)->used);
    EXPECT_TRUE(GrpSprite(17)->used);
    EXPECT_EQ(GrpActiveCount(), 1);
    EXPECT_EQ(AnimeGetInstance(1)->spritesInUse, 2);  // the group's count, even in shadow mode
    int32_t cell = 0;
    EXPECT_EQ(AnimeGetDrawnCell(1, &cell), kBase + kGroups + 1);
    EXPECT_EQ(cell, kBase + kGroups + 1);

    AnimeUpdateOne(1);
    EXPECT_TRUE(GrpSprite(16)->used);
    EXPECT_FALSE(GrpSprite(17)->used);
    EXPECT_EQ(GrpActiveCount(), 1);

    AnimeSetSeq(1, 1);
    AnimeUpdate();
    EXPECT_EQ(GrpActiveCount(), 0);  // no cell qualifies
    EXPECT_EQ(AnimeGetDrawnCell(1, nullptr), kBase + kGroups + 3);  // the last cell then
}

TEST_F(AnimeTest, StopCommandLeavesSpritesWhereTheyWere) {
    ASSERT_EQ(LoadSeqs({{MsaShow(0, 2), MsaStop(0), MsaShow(1, 2)}}), kGroups);
    SPR_SetSpriteAnime(0, 100, 100, 0, 0);
    AnimeSetFlags(0, ANIME_END_HOLD);
    AnimeUpdate();
    AnimeSetPos(0, 200, 150);
    AnimeUpdate();  // reaches the stop: not re-registered
    EXPECT_EQ(Shown(0), 0);
    EXPECT_EQ(GrpSprite(0)->x, 100);
    AnimeUpdate();  // a stop of 0 frames lasts only the frame it was reached in
    EXPECT_EQ(Shown(0), 1);
    EXPECT_EQ(GrpSprite(0)->x, 200);
}

TEST_F(AnimeTest, PausedInstanceFollowsItsPosition) {
    ASSERT_EQ(LoadSeqs({{MsaShow(0, 2), MsaShow(1, 2)}}), kGroups);
    SPR_SetSpriteAnime(0, 100, 100, 0, 0);
    AnimeUpdate();
    AnimePause(0);
    AnimeSetPosZ(0, 30, 40, 5);
    for (int f = 0; f < 5; ++f) AnimeUpdate();
    EXPECT_EQ(Shown(0), 0);
    EXPECT_EQ(GrpSprite(0)->x, 30);
    EXPECT_EQ(GrpSprite(0)->y, 40);
    EXPECT_EQ(GrpSprite(0)->z, 5);
    AnimeResume(0);
    AnimeUpdate();
    EXPECT_EQ(Shown(0), 1);
}

TEST_F(AnimeTest, SequenceAndSlotChangesRestartOnlyWhenDifferent) {
    ASSERT_EQ(LoadSeqs({{MsaShow(0, 2), MsaShow(1, 5)}, {MsaShow(2, 5)}}), kGroups);
    SPR_SetSpriteAnime(0, 0, 0, 0, 0);
    AnimeUpdate();
    AnimeUpdate();
    EXPECT_EQ(Shown(0), 1);
    AnimeSetSeq(0, 0);  // playing already: nothing changes
    AnimeUpdate();
    EXPECT_EQ(Shown(0), 1);
    AnimeSetPosSeq(0, 5, 6, 1);
    EXPECT_EQ(AnimeGetInstance(0)->index, 0);
    AnimeUpdate();
    EXPECT_EQ(Shown(0), 2);
    int32_t x = 0, y = 0, z = -1, seq = -1;
    AnimeGetPosZSeq(0, &x, &y, &z, &seq);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(seq, 1);
    AnimeSetSeqFlags(0, 1, ANIME_END_HOLD);  // same sequence, still restarts
    EXPECT_EQ(AnimeGetInstance(0)->counter, 0);
    EXPECT_EQ(AnimeGetFlags(0, nullptr), ANIME_END_HOLD);
    AnimeSetMsa(0, 0);
    AnimeUpdate();
    AnimeSetMsa(0, 7);  // a different, unloaded slot: restarts, then neither advances nor shows
    EXPECT_EQ(AnimeGetInstance(0)->counter, 0);
    AnimeUpdate();
    EXPECT_EQ(AnimeGetInstance(0)->counter, 0);
}

TEST_F(AnimeTest, StartingTwiceKeepsTheLookAndUnloadedSlotsStayIdle) {
    ASSERT_EQ(LoadSeqs({{MsaShow(0, 5)}}), kGroups);
    SPR_SetSpriteAnime2(4, 1, 2, 3, 0, 0);
    AnimeSetDrawMode(4, 0x0800);
    SPR_SetSpriteAnimeBright(4, 60);
    AnimeSetPriority(4, 201);
    AnimeSetSpriteLevel(4, 9);
    AnimeSetFlags(4, ANIME_END_FREE | ANIME_FAST);
    AnimeUpdate();
    SPR_SetSpriteAnime(4, 10, 20, 0, 0);  // already used: keeps look and z
    const AnimeInstance* a = AnimeGetInstance(4);
    EXPECT_EQ(a->drawMode, 0x0800);
    EXPECT_EQ(a->r, 60);
    EXPECT_EQ(a->priority, 201);
    EXPECT_EQ(a->levels[15], 9);
    EXPECT_EQ(a->z, 3);
    EXPECT_EQ(a->flags, ANIME_END_LOOP);
    EXPECT_EQ(a->spritesInUse, 16);
    EXPECT_EQ(GrpActiveCount(), 1);  // nothing registered or removed by the start

    AnimeStop(4);
    EXPECT_EQ(GrpActiveCount(), 0);
    SPR_SetSpriteAnime(4, 10, 20, 0, 0);  // free again: a fresh look
    EXPECT_EQ(a->drawMode, 0);
    EXPECT_EQ(a->r, 128);
    EXPECT_EQ(a->priority, 128);
    EXPECT_EQ(a->z, 0);

    SPR_SetSpriteAnime(6, 0, 0, 3, 0);  // slot 3 not loaded: starts, never shows
    EXPECT_EQ(AnimeGetInstance(6)->used, 1);
    AnimeUpdate();
    EXPECT_EQ(Shown(6), -1);
}

TEST_F(AnimeTest, ShowHidesSpritesAndStopsAdvancing) {
    ASSERT_EQ(LoadSeqs({{MsaShow(0, 2), MsaShow(1, 2)}}), kGroups);
    SPR_SetSpriteAnime(0, 0, 0, 0, 0);
    AnimeUpdate();
    AnimeShow(0, 0);
    EXPECT_EQ(GrpSprite(0)->visible, 0);
    for (int f = 0; f < 4; ++f) AnimeUpdate();
    EXPECT_EQ(AnimeGetInstance(0)->counter, 1);
    AnimeShowAll(1);
    EXPECT_EQ(GrpSprite(15)->visible, 1);
    AnimeUpdate();
    EXPECT_EQ(Shown(0), 1);
}

TEST_F(AnimeTest, CopyTakesStateOrLook) {
    ASSERT_EQ(LoadSeqs({{MsaShow(0, 2), MsaShow(1, 9)}}), kGroups);
    SPR_SetSpriteAnime2(0, 11, 12, 13, 0, 0);
    AnimeSetDrawMode(0, 0x0008);
    SPR_SetSpriteAnimeBright(0, 50);
    AnimeSetFlags(0, ANIME_END_HOLD | ANIME_FAST);
    AnimeUpdate();

    AnimeCopy(9, 0);
    const AnimeInstance* c = AnimeGetInstance(9);
    EXPECT_EQ(c->used, 1);
    EXPECT_EQ(c->x, 11);
    EXPECT_EQ(c->z, 13);
    EXPECT_EQ(c->index, 1);
    EXPECT_EQ(c->flags, ANIME_END_HOLD | ANIME_FAST);
    EXPECT_EQ(c->drawMode, 0);  // not copied
    AnimeCopyLook(10, 0);
    const AnimeInstance* l = AnimeGetInstance(10);
    EXPECT_EQ(l->drawMode, 0x0008);
    EXPECT_EQ(l->r, 50);
    EXPECT_EQ(l->flags, 0);  // not copied

    AnimeUpdate();
    EXPECT_EQ(Shown(9), 1);
    AnimeCopy(9, 20);  // free source: target free, its sprites stay
    EXPECT_EQ(AnimeGetInstance(9)->used, 0);
    EXPECT_TRUE(GrpSprite(9 * 16)->used);
}

TEST_F(AnimeTest, GettersOfFreeAndOutOfRangeInstances) {
    int32_t x = 77, y = 78, flags = 79, cell = 80;
    AnimeGetPos(0, &x, &y);
    EXPECT_EQ(x, 77);
    EXPECT_EQ(AnimeGetSeq(0, nullptr), -1);
    EXPECT_EQ(AnimeGetSeq(2560, nullptr), 0);
    EXPECT_EQ(AnimeGetFlags(0, &flags), 0);
    EXPECT_EQ(flags, 79);
    EXPECT_EQ(AnimeIsFinished(0), 1);
    EXPECT_EQ(AnimeIsFinished(-1), 0);
    EXPECT_EQ(AnimeGetDrawMode(0), 0);
    EXPECT_EQ(AnimeSpriteIndex(0, 3), -1);
    EXPECT_EQ(AnimeSpriteIndex(99999, 3), 0);
    EXPECT_EQ(AnimeGetCellCount(0), 0);
    EXPECT_EQ(AnimeGetDrawnCell(0, &cell), -1);
    EXPECT_EQ(cell, -1);
    AnimeGetCmdOffset(0, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(AnimeGetInstance(2560), nullptr);
    // Setters out of range or on free instances do nothing.
    SPR_SetSpriteAnime(2560, 0, 0, 0, 0);
    AnimeSetPos(0, 5, 5);
    AnimeStop(-1);
    SPR_SetSpriteAnimeBright(0, 64);  // free: a trace line only
    EXPECT_EQ(AnimeGetInstance(0)->x, 0);
    EXPECT_EQ(AnimeGetInstance(0)->r, 0);
    ASSERT_EQ(LoadSeqs({{MsaShow(0, 2)}}), kGroups);
    SPR_SetSpriteAnime(2559, 0, 0, 0, 0);
    EXPECT_EQ(AnimeSpriteIndex(2559, 15), 2559 * 16 + 15);
    AnimeUpdate();
    EXPECT_TRUE(GrpSprite(2559 * 16)->used);
}

TEST_F(AnimeTest, ScaledDrawModeSizesFromScaleFactors) {
    ASSERT_EQ(LoadSeqs({{MsaShow(0, 5)}}), kGroups);
    SPR_SetSpriteAnime(0, 0, 0, 0, 0);
    AnimeSetDrawMode(0, 2);
    AnimeUpdate();
    EXPECT_EQ(GrpSprite(0)->mode, 2);
    EXPECT_EQ(GrpSprite(0)->width, 0);  // factors 0 unless set
    AnimeSetScale(0, 384, 128);
    AnimeUpdate();
    EXPECT_EQ(GrpSprite(0)->width, 12);
    EXPECT_EQ(GrpSprite(0)->height, 4);
}

TEST_F(AnimeTest, StopAllAndStopBySlot) {
    ASSERT_EQ(LoadSeqs({{MsaShow(0, 5)}}), kGroups);
    for (int i = 0; i < 3; ++i) SPR_SetSpriteAnime(i, 0, 0, 0, 0);
    AnimeSetMsa(2, 1);
    AnimeUpdate();
    EXPECT_EQ(GrpActiveCount(), 2);
    AnimeStopMsa(0);
    EXPECT_EQ(GrpActiveCount(), 0);
    EXPECT_EQ(AnimeGetInstance(2)->used, 1);
    AnimeStopAll();
    EXPECT_EQ(AnimeGetInstance(2)->used, 0);
}

// The update steps only the instances its record calls used and visible:
// the record must follow every way an instance starts, stops, shows, hides,
// is copied or ends by itself, at word edges too.
TEST_F(AnimeTest, UpdateRecordFollowsEveryInstanceChange) {
    ASSERT_EQ(LoadSeqs({{MsaShow(0, 5)}, {MsaShow(1, 2)}}), kGroups);
    const int insts[] = {0, 1, 63, 64, 65, 127, 1000, kAnimeInstanceCount - 1};
    std::mt19937 rng(7);
    auto pick = [&] { return insts[rng() % std::size(insts)]; };
    auto check = [](int step) {
        int next = AnimeNextLive(0);
        for (int i = 0; i < kAnimeInstanceCount; ++i) {
            const AnimeInstance* a = AnimeGetInstance(i);
            const bool live = a->used && a->visible;
            ASSERT_EQ(next == i, live) << "instance " << i << " after step " << step;
            if (live) next = AnimeNextLive(i + 1);
        }
        ASSERT_EQ(next, kAnimeInstanceCount);
    };
    for (int step = 0; step < 400; ++step) {
        const int i = pick();
        switch (rng() % 9) {
            case 0: SPR_SetSpriteAnime(i, 0, 0, 0, 0); break;
            case 1: SPR_SetSpriteAnime2(i, 0, 0, 1, 0, 1); break;
            case 2: AnimeStop(i); break;
            case 3: AnimeShow(i, static_cast<int>(rng() % 3)); break;
            case 4: AnimeCopy(i, pick()); break;
            case 5: AnimeCopyLook(i, pick()); break;
            case 6: AnimeSetFlags(i, ANIME_END_FREE); break;  // ends by itself within a few updates
            case 7: AnimeUpdate(); break;
            case 8:
                if (rng() % 10 == 0) AnimeStopAll();
                else if (rng() % 10 == 0) AnimeInitTable();
                else AnimeStopMsa(0);
                break;
        }
        check(step);
        if (HasFatalFailure()) return;
    }
}

// Frames until a wait on the instance's play ends: it reports finished or
// is freed (limit + 1 when it did not within limit frames).
int WaitFrames(int inst, int limit) {
    int frames = 0;
    while (frames <= limit) {
        AnimeUpdate();
        ++frames;
        if (AnimeIsFinished(inst)) break;
    }
    return frames;
}

// Damaged files the sample set's effects showed, in their shape: a count
// made larger but within what the reader takes. A wait on the one-shot or
// held play ends at kAnimeLongestWait frames with one line naming the file
// and sequence (however often it is played); the one-shot ends there, the
// held one goes on showing and reports finished every frame, as the battle's
// waits (AnimeIsFinished) and the field's (the flags word) read it. The
// same files undamaged end by themselves and say nothing.
TEST_F(AnimeTest, DamagedCountsEndTheirWaitAtTheLongestWait) {
    const std::vector<MsaWriterCommand> endless = {MsaLoopStart(0), MsaShow(0, 6), MsaLoopEnd()};
    struct Case {
        const char* file;
        std::vector<std::vector<MsaWriterCommand>> seqs;
        int seq;  // the damaged sequence
        std::vector<std::vector<MsaWriterCommand>> clean;
    } cases[] = {
        // The third show's 8 frames became 7176.
        {"c_t00070.msa", {{MsaShow(0, 8), MsaShow(1, 8), MsaShow(0, 7176)}}, 0,
         {{MsaShow(0, 8), MsaShow(1, 8), MsaShow(0, 8)}}},
        {"c_t05010.msa", {{MsaShow(0, 2060)}, {MsaShow(1, 8), MsaShow(2, 12)}}, 0,
         {{MsaShow(0, 12)}, {MsaShow(1, 8), MsaShow(2, 12)}}},
        {"c_t05040.msa", {{MsaShow(0, 8), MsaShow(1, 32008), MsaShow(0, 8), MsaShow(1, 8)}}, 0,
         {{MsaShow(0, 8), MsaShow(1, 8), MsaShow(0, 8), MsaShow(1, 8)}}},
        // An endless loop of a 4-frame show became 90 passes of 3332 frames.
        {"c_t06010.msa",
         {{MsaShow(0, 10)}, {MsaShow(1, 8)}, {MsaShow(2, 8)}, {MsaLoopStart(90), MsaShow(3, 3332), MsaLoopEnd()}}, 3,
         {{MsaShow(0, 10)}, {MsaShow(1, 8)}, {MsaShow(2, 8)}, {MsaLoopStart(0), MsaShow(3, 4), MsaLoopEnd()}}},
        // An endless loop's count 0 became 28160 passes.
        {"mnst0151.msa", {endless, endless, endless, {MsaLoopStart(28160), MsaShow(0, 6), MsaLoopEnd()}}, 3,
         {endless, endless, endless, endless}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ResetAllModules();
        ASSERT_EQ(LoadSeqs(c.clean, c.file), kGroups);
        testing::internal::CaptureStderr();
        for (int32_t flags : {ANIME_END_FREE, ANIME_END_HOLD}) {
            SPR_SetSpriteAnime(9, 0, 0, 0, c.seq);
            AnimeSetFlags(9, flags);
            EXPECT_LT(WaitFrames(9, kAnimeLongestWait), 40);
            AnimeStop(9);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

        MsaFree(0, 1);
        testing::internal::CaptureStderr();
        ASSERT_EQ(LoadSeqs(c.seqs, c.file), kGroups);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        testing::internal::CaptureStderr();
        // A one-shot: ended at the bound, its sprites gone.
        SPR_SetSpriteAnime(9, 0, 0, 0, c.seq);
        AnimeSetFlags(9, ANIME_END_FREE);
        EXPECT_EQ(WaitFrames(9, 2 * kAnimeLongestWait), kAnimeLongestWait);
        EXPECT_EQ(AnimeGetInstance(9)->used, 0);
        EXPECT_EQ(Shown(9), -1);
        // Held, through the battle's single update: still shown, finished
        // in every frame from the bound on.
        SPR_SetSpriteAnime(9, 0, 0, 0, c.seq);
        AnimeSetFlags(9, ANIME_END_HOLD);
        int frames = 0;
        for (; frames < 2 * kAnimeLongestWait && !AnimeIsFinished(9); ++frames) AnimeUpdateOne(9);
        EXPECT_EQ(frames, kAnimeLongestWait);
        for (int f = 0; f < 5; ++f, AnimeUpdateOne(9)) {
            EXPECT_EQ(AnimeGetFlags(9, nullptr) & ANIME_FINISHED, ANIME_FINISHED) << f;
            EXPECT_NE(Shown(9), -1);
        }
        const std::string line = std::string(c.file) + " in grpdata.pac: sequence " + std::to_string(c.seq) +
                                 " not finished after " + std::to_string(kAnimeLongestWait) +
                                 " frames, taken as finished\n";
        EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
    }
}

// The edges of the longest wait: a play that reports finished by itself in
// its last allowed frame says nothing, one frame more is cut; a held play
// resting at its end without reporting finished (a last stop of 0 frames,
// as the hit sparks have) is taken as finished there without a line;
// paused frames do not count, and a looping play is never cut. A new
// sequence, or the end mode set again, counts from 0.
TEST_F(AnimeTest, TheLongestWaitAtItsEdges) {
    ASSERT_EQ(LoadSeqs({{MsaShow(0, kAnimeLongestWait + 1)},
                        {MsaShow(0, kAnimeLongestWait + 2)},
                        {MsaShow(0, 2), MsaShow(1, 2), MsaStop()},
                        {MsaShow(0, 3), MsaShow(1, 9000)}}),
              kGroups);
    testing::internal::CaptureStderr();
    // Finished by itself in frame kAnimeLongestWait, freed in the next.
    SPR_SetSpriteAnime(1, 0, 0, 0, 0);
    AnimeSetFlags(1, ANIME_END_FREE);
    EXPECT_EQ(WaitFrames(1, 2 * kAnimeLongestWait), kAnimeLongestWait);
    EXPECT_EQ(AnimeGetInstance(1)->used, 1);
    AnimeUpdate();
    EXPECT_EQ(AnimeGetInstance(1)->used, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStderr();
    SPR_SetSpriteAnime(1, 0, 0, 0, 1);
    AnimeSetFlags(1, ANIME_END_FREE);
    EXPECT_EQ(WaitFrames(1, 2 * kAnimeLongestWait), kAnimeLongestWait);
    EXPECT_EQ(AnimeGetInstance(1)->used, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "a.msa in grpdata.pac: sequence 1 not finished after " + std::to_string(kAnimeLongestWait) +
                  " frames, taken as finished\n");

    testing::internal::CaptureStderr();
    SPR_SetSpriteAnime(2, 0, 0, 0, 2);
    AnimeSetFlags(2, ANIME_END_HOLD);
    EXPECT_EQ(WaitFrames(2, 2 * kAnimeLongestWait), kAnimeLongestWait);
    EXPECT_EQ(Shown(2), 1);
    AnimeUpdate();
    EXPECT_EQ(AnimeIsFinished(2), 1);

    // 10 frames, paused for longer than the bound, then the rest of it.
    SPR_SetSpriteAnime(3, 0, 0, 0, 3);
    AnimeSetFlags(3, ANIME_END_HOLD);
    for (int f = 0; f < 10; ++f) AnimeUpdate();
    AnimePause(3);
    for (int f = 0; f < kAnimeLongestWait + 10; ++f) AnimeUpdate();
    AnimeResume(3);
    EXPECT_EQ(WaitFrames(3, kAnimeLongestWait), kAnimeLongestWait - 10);
    // Looping past the bound and held from then on; the bound counts from the change.
    SPR_SetSpriteAnime(4, 0, 0, 0, 3);
    for (int f = 0; f < kAnimeLongestWait + 10; ++f) AnimeUpdate();
    EXPECT_EQ(AnimeIsFinished(4), 0);
    AnimeSetFlags(4, ANIME_END_HOLD | ANIME_FAST);
    EXPECT_EQ(WaitFrames(4, 2 * kAnimeLongestWait), kAnimeLongestWait);
    // A change of sequence counts from 0.
    SPR_SetSpriteAnime(5, 0, 0, 0, 3);
    AnimeSetFlags(5, ANIME_END_HOLD);
    for (int f = 0; f < kAnimeLongestWait - 1; ++f) AnimeUpdate();
    AnimeSetSeq(5, 1);
    EXPECT_EQ(WaitFrames(5, 2 * kAnimeLongestWait), kAnimeLongestWait);
    const std::string said = testing::internal::GetCapturedStderr();
    // One line for sequence 3 (said once, however many plays ran long on
    // it), none for the held rest at the end of sequence 2.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("a.msa in grpdata.pac: sequence 3 "), std::string::npos) << said;
    EXPECT_EQ(said.find("sequence 2"), std::string::npos) << said;
}

TEST_F(AnimeTest, InvalidOpcodeShowsOneBoxAndStops) {
    MsaWriterCommand bad;
    bad.opcode = 9;
    ASSERT_EQ(LoadPastTheReader({{MsaShow(0, 2), bad}}), kGroups);
    SPR_SetSpriteAnime(7, 0, 0, 0, 0);
    for (int f = 0; f < 5; ++f) AnimeUpdate();
    ASSERT_EQ(PlatHeadless::MessageBoxCount(), 1);
    EXPECT_EQ(std::string(PlatHeadless::MessageBoxText(0)), "這是無效的動畫指令。\nj:7 no:0 ano:0\n");
    EXPECT_EQ(std::string(PlatHeadless::MessageBoxCaption(0)), "警告");
    EXPECT_EQ(AnimeGetInstance(7)->used, 0);
    EXPECT_EQ(GrpActiveCount(), 0);
}

// An empty sequence is over as soon as it runs: a one-shot is freed and
// any other reports finished, so that a wait on its end ends; a frozen
// instance (flags 0) stays as it is.
TEST_F(AnimeTest, AnEmptySequenceEndsAtOnce) {
    ASSERT_EQ(LoadSeqs({{MsaShow(0, 2)}, {}}), kGroups);
    const int32_t flags[] = {ANIME_END_FREE, ANIME_END_HOLD, ANIME_END_LOOP | ANIME_FAST, 0};
    for (int i = 0; i < 4; ++i) {
        SPR_SetSpriteAnime(i, 0, 0, 0, 1);
        AnimeSetFlags(i, flags[i]);
    }
    AnimeUpdate();
    EXPECT_EQ(AnimeGetInstance(0)->used, 0);
    EXPECT_EQ(AnimeIsFinished(1), 1);
    EXPECT_EQ(AnimeIsFinished(2), 1);
    EXPECT_EQ(AnimeGetInstance(3)->used, 1);
    EXPECT_EQ(AnimeIsFinished(3), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(i), -1) << i;
}

// Sequences outside the data model (the reader refuses the stray and the
// deep loops): each must end its frame without reading outside the
// sequence, spinning for ever or writing outside the record.
TEST_F(AnimeTest, MalformedSequencesRunClean) {
    std::vector<MsaWriterCommand> deep(18, MsaLoopStart(2));
    deep.push_back(MsaShow(1, 1));
    const std::vector<std::vector<MsaWriterCommand>> seqs = {
        {MsaShow(0, 2), MsaLoopEnd(), MsaShow(1, 2)},  // loop end without a loop start
        {MsaShow(0, 2), MsaLoopStart(0), MsaLoopEnd()},  // endless loop without a show
        {MsaShow(0, 2), MsaLoopStart(3)},                // loop start as the last command
        deep,                                            // 18 nested loop starts
        {MsaShow(40, 2)},                                // a group the file does not have
        {},                                              // an empty sequence
        {MsaLoopEnd()},
    };
    ASSERT_EQ(LoadPastTheReader(seqs), kGroups);
    for (int s = 0; s < static_cast<int>(seqs.size()); ++s) SPR_SetSpriteAnime(s, 0, 0, 0, s);
    AnimeUpdate();
    AnimeUpdate();
    EXPECT_EQ(Shown(0), 0);  // the stray loop end goes back to the start
    for (int f = 0; f < 10; ++f) AnimeUpdate();
    EXPECT_EQ(Shown(1), 0);
    EXPECT_EQ(Shown(3), 1);
    EXPECT_LE(AnimeGetInstance(3)->loopDepth, 16);
    EXPECT_EQ(Shown(4), -1);
    EXPECT_EQ(AnimeGetInstance(4)->spritesInUse, 0);
    EXPECT_EQ(Shown(5), -1);

    // A copied loop depth without its loop starts, and a slot reloaded with a
    // shorter sequence under a playing instance.
    SPR_SetSpriteAnime(20, 0, 0, 0, 3);
    AnimeUpdate();
    AnimeCopy(21, 20);
    AnimeSetSeqFlags(21, 6, 3);
    for (int f = 0; f < 4; ++f) AnimeUpdate();
    MsaFree(0, 0);
    ASSERT_EQ(LoadSeqs({{MsaShow(2, 3)}, {MsaShow(2, 3)}, {MsaShow(2, 3)}, {MsaShow(2, 3)}}), kGroups);
    AnimeUpdate();
    EXPECT_EQ(Shown(3), 2);
}

}  // namespace
