// The graphic tables and the sprite registry: registration, double
// registration, removal order, the user area, start-up and the memory report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anime.h"
#include "engine/graphic.h"
#include "support/reset.h"
#include "support/trace.h"

namespace {

// Adds nothing to GameTest, whose reset gives each test fresh tables.
class GraphicTest : public GameTest {};

// Copies the first GrpActiveCount places of the active list so that order can be compared as a
// whole.
std::vector<int> ActiveList() {
    return std::vector<int>(GrpActiveList(), GrpActiveList() + GrpActiveCount());
}

TEST_F(GraphicTest, StartStateAndInitKeepLayerAndClip) {
    // The start state: brightness 128 on layers 0 to 2 and a clip of 640 by 480.
    auto expectStart = [] {
        EXPECT_EQ(GrpLayerBright(0), 128);
        EXPECT_EQ(GrpLayerBright(1), 128);
        EXPECT_EQ(GrpLayerBright(2), 128);
        ClipRect c = GrpClipRect();
        EXPECT_EQ(c.left, 0);
        EXPECT_EQ(c.top, 0);
        EXPECT_EQ(c.right, 640);
        EXPECT_EQ(c.bottom, 480);
    };
    expectStart();
    EXPECT_EQ(GrpTarget(), 0u);
    // Swallows the memory report that GrpInit prints; the text is dropped when captured again
    // below.
    testing::internal::CaptureStderr();
    GrpInit(7);
    expectStart();
    EXPECT_EQ(GrpTarget(), 7u);

    SetLayerBrightRGB(10, 20, 30);
    SetSpriteClipRect(4, 8, 600, 400);
    // A second GrpInit keeps the brightness and clip set since the first, so init does not restore
    // the start state.
    GrpInit(0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(GrpLayerBright(0), 10);
    EXPECT_EQ(GrpLayerBright(2), 30);
    EXPECT_EQ(GrpClipRect().right, 600);
    // One value sets all three layers alike; index 3 reads 0.
    SetLayerBright(64);
    EXPECT_EQ(GrpLayerBright(0), 64);
    EXPECT_EQ(GrpLayerBright(1), 64);
    EXPECT_EQ(GrpLayerBright(2), 64);
    EXPECT_EQ(GrpLayerBright(3), 0);
}

TEST_F(GraphicTest, InitWritesTheFiveLineMemoryReport) {
    // CaptureTrace returns what the lambda traces; the last line is the sum of the four above,
    // 689088 + 156000 + 317440 + 2408448 = 3570976.
    const std::string out = CaptureTrace([] { GrpInit(0); });
    EXPECT_EQ(out,
              "GraphicTable: 0689088\n"
              "Anime:\t\t0156000\n"
              "SprAnime:\t\t0317440\n"
              "Sprite:\t\t2408448\n"
              "MemorySize:\t3570976\n");
}

TEST_F(GraphicTest, InitMarksSpritesAndInstancesFree) {
    // Two used sprites and a used anime instance, so that GrpInit's freeing shows.
    EntrySpriteNum(3, 1, 2, 5, 1);
    EntrySpriteNum(9, 1, 2, 5, 1);
    SPR_SetSpriteAnime(2, 0, 0, 0, 0);
    testing::internal::CaptureStderr();
    GrpInit(0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(GrpActiveCount(), 0);
    EXPECT_EQ(GrpSprite(3)->used, 0);
    EXPECT_EQ(GrpSprite(9)->used, 0);
    EXPECT_EQ(AnimeGetInstance(2)->used, 0);
    // Free again: a new registration takes a fresh place in the list.
    EntrySpriteNum(9, 0, 0, 0, 1);
    EXPECT_EQ(ActiveList(), std::vector<int>({9}));
}

TEST_F(GraphicTest, NewRegistrationSetsDefaultsAndKeepsStaleSizeAndColour) {
    // Width, height and the one colour are left from whatever was set before.
    SetSpriteMode(40000, 0x20, 33, 44, 0x1234);
    SetSpriteRGB(40000, 1, 2, 3);
    SetSpriteLevel(40000, 9);
    SetSpritePriority(40000, 10);
    // EntrySpriteNum2 takes z as its fourth argument, here 7, ahead of the cell.
    EntrySpriteNum2(40000, -5, 300, 7, 0x12345, 1);
    const Sprite* s = GrpSprite(40000);
    EXPECT_EQ(s->used, 1);
    EXPECT_EQ(s->x, -5);
    EXPECT_EQ(s->y, 300);
    EXPECT_EQ(s->z, 7);
    EXPECT_EQ(s->cell, 0x12345);
    EXPECT_EQ(s->visible, 1);
    EXPECT_EQ(s->mode, 0);
    EXPECT_EQ(s->r, 128);
    EXPECT_EQ(s->g, 128);
    EXPECT_EQ(s->b, 128);
    EXPECT_EQ(s->level, 128);
    EXPECT_EQ(s->priority, 128);
    EXPECT_EQ(s->width, 33);
    EXPECT_EQ(s->height, 44);
    EXPECT_EQ(s->color, 0x1234);
    EXPECT_EQ(ActiveList(), std::vector<int>({40000}));
}

TEST_F(GraphicTest, DoubleRegistrationMovesButKeepsLookAndListPlace) {
    EntrySpriteNum(5, 10, 20, 100, 1);
    EntrySpriteNum(6, 0, 0, 0, 1);
    SetSpritePos(5, 10, 20, 9);
    SetSpriteMode(5, 0x100, 1, 2, 3);
    SetSpriteRGB(5, 50, 60, 70);
    SetSpriteLevel(5, 11);
    SetSpritePriority(5, 12);

    // Registering a used number traces the double-registration line and rewrites x, y, cell and
    // visible, while z, mode, colour, level and priority stay.
    EXPECT_EQ(CaptureTrace([] { EntrySpriteNum(5, 30, 40, 200, 0); }), "スプライトの二重定義です(5)\n");
    const Sprite* s = GrpSprite(5);
    EXPECT_EQ(s->x, 30);
    EXPECT_EQ(s->y, 40);
    EXPECT_EQ(s->z, 9);  // EntrySpriteNum leaves z of a used record
    EXPECT_EQ(s->cell, 200);
    EXPECT_EQ(s->visible, 0);
    EXPECT_EQ(s->mode, 0x100);
    EXPECT_EQ(s->r, 50);
    EXPECT_EQ(s->b, 70);
    EXPECT_EQ(s->level, 11);
    EXPECT_EQ(s->priority, 12);

    testing::internal::CaptureStderr();
    // EntrySpriteNum2 on a used record does write z, still keeps priority, and adds no second
    // place to the list.
    EntrySpriteNum2(5, 1, 2, -3, 4, 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s->z, -3);
    EXPECT_EQ(s->priority, 12);
    EXPECT_EQ(ActiveList(), std::vector<int>({5, 6}));
}

TEST_F(GraphicTest, RegistrationOutOfRangeChangesNothing) {
    // kSpriteCount is the first number past the table; -1 and 70000 fall outside too.
    for (int bad : {kSpriteCount, -1, 70000}) {
        EntrySpriteNum(bad, 1, 1, 1, 1);
        EntrySpriteNum2(bad, 1, 1, 1, 1, 1);
    }
    EXPECT_EQ(GrpActiveCount(), 0);
    EXPECT_EQ(GrpSprite(kSpriteCount), nullptr);
    EXPECT_EQ(GrpSprite(-1), nullptr);
}

TEST_F(GraphicTest, FullActiveListRefusesEvenADoubleRegistration) {
    // Registers every number in order, so the list is full and each place holds its own number.
    for (int n = 0; n < kSpriteCount; ++n) EntrySpriteNum(n, n & 0x3FF, 0, 0, 1);
    ASSERT_EQ(GrpActiveCount(), kSpriteCount);
    EXPECT_EQ(GrpActiveList()[kSpriteCount - 1], kSpriteCount - 1);
    // The full-list check comes before the used check, so nothing moves.
    EntrySpriteNum(0, 555, 0, 0, 1);
    EXPECT_EQ(GrpSprite(0)->x, 0);
    // Removing 42000 shifts every later place down by one, so the last number moves to the
    // second-to-last place.
    DeleteSprite(42000);
    EXPECT_EQ(GrpActiveCount(), kSpriteCount - 1);
    EXPECT_EQ(GrpActiveList()[kSpriteCount - 2], kSpriteCount - 1);
    // The place freed at the end takes the next registration.
    EntrySpriteNum(42000, 1, 0, 0, 1);
    EXPECT_EQ(GrpActiveList()[kSpriteCount - 1], 42000);
}

TEST_F(GraphicTest, DeletionKeepsTheOrderOfTheOthers) {
    // List order follows registration order, not sprite number.
    for (int n : {7, 33000, 2, 43007, 9}) EntrySpriteNum(n, 0, 0, 0, 1);
    DeleteSprite(1);  // never registered
    EXPECT_EQ(ActiveList(), std::vector<int>({7, 33000, 2, 43007, 9}));
    DeleteSprite(2);
    EXPECT_EQ(ActiveList(), std::vector<int>({7, 33000, 43007, 9}));
    EXPECT_EQ(GrpActiveList()[4], 0);  // the freed last place is cleared
    EXPECT_EQ(GrpSprite(2)->used, 0);
    DeleteSprite(2);  // twice: nothing more
    DeleteSprite(7);
    DeleteSprite(9);
    EXPECT_EQ(ActiveList(), std::vector<int>({33000, 43007}));
    DeleteSprite(kSpriteCount);
    DeleteSprite(-1);
    EXPECT_EQ(GrpActiveCount(), 2);
}

TEST_F(GraphicTest, SettersWriteFreeRecordsAndIgnoreBadNumbers) {
    // Setters write a free record without registering it, so used stays 0.
    SetSpritePos(12, 1, 2, 3);
    SetSpriteVisible(12, 1);
    Sprite rec;
    ASSERT_EQ(GetSpriteRecord(12, &rec), 1);
    EXPECT_EQ(rec.used, 0);
    EXPECT_EQ(rec.x, 1);
    EXPECT_EQ(rec.z, 3);
    EXPECT_EQ(rec.visible, 1);
    for (int bad : {-1, kSpriteCount}) {
        SetSpritePos(bad, 1, 2, 3);
        SetSpriteMode(bad, 1, 2, 3, 4);
        SetSpriteRGB(bad, 1, 2, 3);
        SetSpriteVisible(bad, 1);
        SetSpriteLevel(bad, 1);
        SetSpritePriority(bad, 1);
        // Set to 99 to show that GetSpriteRecord zeroes the output and returns 0 for a bad number.
        rec.x = 99;
        EXPECT_EQ(GetSpriteRecord(bad, &rec), 0);
        EXPECT_EQ(rec.x, 0);
    }
}

TEST_F(GraphicTest, UserAreaBounds) {
    // Width 17 marks whether a write went through; the other fields are checked only when it did.
    GraphicEntry e{};
    e.hotX = 3;
    e.width = 17;
    e.flags = 0x1000;
    e.r = 200;
    struct Case {
        int index;
        bool written;
    };
    // The user area takes 12820 through 14355; 12819 and 14356 lie just outside it, and 0 and -1
    // are refused.
    for (Case c : {Case{12819, false}, Case{12820, true}, Case{14355, true}, Case{14356, false}, Case{0, false},
                   Case{-1, false}}) {
        SetUserGraphic(c.index, &e);
        GraphicEntry out;
        GetGraphicEntry(&out, c.index);
        EXPECT_EQ(out.width == 17, c.written) << c.index;
        if (c.written) {
            EXPECT_EQ(out.hotX, 3);
            EXPECT_EQ(out.flags, 0x1000);
            EXPECT_EQ(out.r, 200);
        }
    }
    GraphicEntry out;
    out.width = 5;
    // An index past the table zeroes the output and returns the same pointer it was given.
    EXPECT_EQ(GetGraphicEntry(&out, kGraphicTableSize), &out);
    EXPECT_EQ(out.width, 0);
}

TEST_F(GraphicTest, ForgetPictureClearsEveryEntryOfThatPicture) {
    // Both entries share one palette and differ only in their pixel buffer.
    uint8_t pixelsA[4] = {}, pixelsB[4] = {};
    uint16_t colours[256] = {};
    GraphicEntry a{};
    a.pixels = pixelsA;
    a.colours = colours;
    a.width = 2;
    GraphicEntry b = a;
    b.pixels = pixelsB;
    GrpSetGraphic(10, &a);
    GrpSetGraphic(11, &b);
    SetUserGraphic(13000, &a);
    // Clears pixels and colours of every entry whose pixels match and returns the count: entries
    // 10 and 13000 give 2, width stays and entry 11 is untouched; a null picture matches none.
    EXPECT_EQ(GrpForgetPicture(pixelsA), 2);
    EXPECT_EQ(GrpGraphic(10)->pixels, nullptr);
    EXPECT_EQ(GrpGraphic(10)->colours, nullptr);
    EXPECT_EQ(GrpGraphic(10)->width, 2);
    EXPECT_EQ(GrpGraphic(13000)->pixels, nullptr);
    EXPECT_EQ(GrpGraphic(11)->pixels, pixelsB);
    EXPECT_EQ(GrpForgetPicture(nullptr), 0);
}

}  // namespace
