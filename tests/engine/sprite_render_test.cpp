// Sprite sorting and rendering: the exchange sort's order, the colour-table
// rules (sprite, cell and layer brightness), the draw-mode table, positions
// and a whole 640x480 scene against a hand-made expectation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/anime.h"
#include "engine/blit.h"
#include "engine/display.h"
#include "engine/frame_record.h"
#include "engine/graphic.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"
#include "engine/row_spans.h"
#include "engine/sprite_render.h"
#include "support/reset.h"

namespace {

// The frame size, which is also the default clip rectangle.
constexpr int kW = 640, kH = 480;
// The first user graphic number; tests register kCell and the numbers after it with
// SetUserGraphic.
constexpr int kCell = kGraphicUserFirst;

// A picture owned by the test: index rows and a colour table.
struct TestPicture {
    // pixels holds width * height palette indices row by row, and colours is a 256-entry table of
    // 16-bit colours indexed by them.
    int width, height;
    std::vector<uint8_t> pixels;
    std::vector<uint16_t> colours;
};

// A w x h picture of index 1 with column 0 of index 2; colour 1 orange-ish,
// colour 2 blue, colour 0 green (seen only when drawn opaque).
TestPicture MakePicture(int w, int h) {
    // Every pixel starts as index 1 and every colour as 0 until the three below are set.
    TestPicture p{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h), 1), std::vector<uint16_t>(256, 0)};
    for (int y = 0; y < h; ++y) p.pixels[static_cast<size_t>(y * w)] = 2;
    p.colours[0] = MakeColor16(0, 248, 0);
    p.colours[1] = MakeColor16(248, 128, 64);
    p.colours[2] = MakeColor16(0, 0, 248);
    return p;
}

GraphicEntry EntryFor(TestPicture& p, int hotX = 0, int hotY = 0, uint16_t flags = 0) {
    // The entry points into p's vectors without a copy, so p must stay alive and unresized for
    // every render after SetUserGraphic.
    GraphicEntry e{};
    e.hotX = hotX;
    e.hotY = hotY;
    e.width = p.width;
    e.height = p.height;
    e.pixels = p.pixels.data();
    e.colours = p.colours.data();
    e.picWidth = p.width;
    e.picHeight = p.height;
    e.flags = flags;
    // Neutral brightness on all three channels, so the cell adds no tint unless a test changes r,
    // g or b.
    e.r = e.g = e.b = kBrightNeutral;
    return e;
}

class SpriteRenderTest : public GameTest {
protected:
    // Render draws into this buffer with pitch kW and no view offset.
    std::vector<uint16_t> frame = std::vector<uint16_t>(kW * kH, 0);
    uint16_t At(int x, int y) const { return frame[static_cast<size_t>(y * kW + x)]; }
    void Render() { SpriteRenderAll(frame.data(), kW, kH, 0, 0); }
    // The first drawn column in a row of a buffer (background 0), or -1.
    static int FirstColumn(const std::vector<uint16_t>& buf, int pitch, int y) {
        // pitch is both the row stride and the width scanned.
        for (int x = 0; x < pitch; ++x)
            if (buf[static_cast<size_t>(y * pitch + x)] != 0) return x;
        return -1;
    }
    // The colour table of sprite brightness then layer brightness.
    static uint16_t Tinted(uint16_t c, int r, int g, int b) {
        // Every entry holds c, so index 0 of the result is c tinted by r, g, b; the same table is
        // passed as source and destination.
        std::vector<uint16_t> t(256, c);
        MakeTintedColorTable(t.data(), t.data(), r, g, b);
        return t[0];
    }
};

TEST_F(SpriteRenderTest, ExchangeSortOrder) {
    TestPicture pic = MakePicture(2, 2);
    GraphicEntry e = EntryFor(pic);
    SetUserGraphic(kCell, &e);
    // P, Q, R with priorities 5, 5, 3 and every other key equal: R, Q, P.
    for (int s = 1; s <= 3; ++s) EntrySpriteNum(s, 10, 10, kCell, 1);
    SetSpritePriority(1, 5);
    SetSpritePriority(2, 5);
    SetSpritePriority(3, 3);
    Render();
    // The exchange sort on [P5, Q5, R3] swaps P with R at i = 0, giving [R, Q, P], and Q and P are
    // equal so they stay. The equal pair ends up reversed: 3, 2, 1.
    ASSERT_EQ(SpriteSortCount(), 3);
    EXPECT_EQ(SpriteSortList()[0], 3);
    EXPECT_EQ(SpriteSortList()[1], 2);
    EXPECT_EQ(SpriteSortList()[2], 1);
    EXPECT_EQ(GrpActiveList()[0], 1);  // the list itself is left alone

    // Each key on its own decides, in key order; the cell's low 16 bits are signed.
    struct KeyCase {
        const char* name;
        int y1, z1, level1, cell1;
        int y2, z2, level2, cell2;
    };
    // Keys are compared in the order y, z, level, cell, and in each case 40000 has the larger
    // value of the key tested, with earlier keys equal. As a cell, 40000 is -25536 in signed 16
    // bits, so it sorts before cell 5.
    const KeyCase cases[] = {
        {"y", 20, 0, 128, kCell, -5, 50, 0, 0},
        {"z", 5, 9, 0, 0, 5, -9, 200, kCell},
        {"level", 5, 0, 129, 0, 5, 0, 128, kCell},
        {"cell signed", 5, 0, 128, 5, 5, 0, 128, 40000},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset, so only the two sprites below exist.
        ResetAllModules();
        EntrySpriteNum2(40000, 0, c.y1, c.z1, c.cell1, 1);  // numbers past 32767 sort like any other
        SetSpriteLevel(40000, c.level1);
        EntrySpriteNum2(7, 0, c.y2, c.z2, c.cell2, 1);
        SetSpriteLevel(7, c.level2);
        Render();
        EXPECT_EQ(SpriteSortList()[0], 7);
        EXPECT_EQ(SpriteSortList()[1], 40000);
    }

    // Two sprites with every key equal are never swapped: they keep the order
    // in which they were registered, whatever their numbers.
    const int orders[][2] = {{40000, 7}, {7, 40000}};
    // With every key equal, the registration order is kept, whichever number is larger.
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message() << "registered " << order[0] << ", " << order[1]);
        ResetAllModules();
        for (int s : order) EntrySpriteNum2(s, 0, 5, 0, kCell, 1);
        Render();
        ASSERT_EQ(SpriteSortCount(), 2);
        EXPECT_EQ(SpriteSortList()[0], order[0]);
        EXPECT_EQ(SpriteSortList()[1], order[1]);
    }
}

// The drawing order's sort leaves exactly what the plain exchange sort
// leaves, equal keys included: lists of every length up to 9 over two or three
// key values (every arrangement the equal keys' order depends on), then long
// random lists with few distinct keys.
TEST(SortDrawOrder, GivesTheExchangeSortsOrderForEqualKeys) {
    // The reference sort: for each i, every later key smaller than key i is swapped into place i,
    // carrying its place index along.
    const auto exchange = [](std::vector<uint16_t>& places, std::vector<uint64_t>& keys) {
        for (size_t i = 0; i + 1 < keys.size(); ++i)
            for (size_t j = i + 1; j < keys.size(); ++j)
                if (keys[i] > keys[j]) {
                    std::swap(keys[i], keys[j]);
                    std::swap(places[i], places[j]);
                }
    };
    // Sorts copies with the reference and with SortDrawOrder and compares both places and keys;
    // the places show where equal keys ended up.
    const auto check = [&](const std::vector<uint64_t>& keys) {
        std::vector<uint16_t> places(keys.size());
        for (size_t i = 0; i < places.size(); ++i) places[i] = static_cast<uint16_t>(i);
        std::vector<uint16_t> wantPlaces = places, gotPlaces = places;
        std::vector<uint64_t> wantKeys = keys, gotKeys = keys;
        exchange(wantPlaces, wantKeys);
        SortDrawOrder(gotPlaces.data(), gotKeys.data(), static_cast<int>(keys.size()));
        EXPECT_EQ(gotPlaces, wantPlaces) << testing::PrintToString(keys);
        EXPECT_EQ(gotKeys, wantKeys);
        // Returns false on a mismatch so the caller stops after the first failing list.
        return gotPlaces == wantPlaces;
    };
    // Counts through every n-digit arrangement over values key values, like an odometer, for n
    // from 0 to 9; at n = 9 that is 512 lists for two values and 19683 for three.
    for (uint64_t values : {2u, 3u}) {
        for (size_t n = 0; n <= 9; ++n) {
            std::vector<uint64_t> keys(n, 0);
            for (;;) {
                if (!check(keys)) return;
                // Increments the lowest digit and carries upward; a carry past the last digit
                // means every arrangement has been seen.
                size_t i = 0;
                while (i < n && ++keys[i] == values) keys[i++] = 0;
                if (i == n) break;
            }
        }
    }
    uint32_t seed = 12345;
    // A fixed-seed linear congruential generator, so the random lists repeat on each run; the low
    // 8 bits are dropped.
    const auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    for (int round = 0; round < 200; ++round) {
        // Lists of 1 to 700 keys with 1 to 12 distinct values, so long runs of equal keys are
        // common.
        const size_t n = 1 + next() % 700;
        const uint32_t distinct = 1 + next() % 12;
        std::vector<uint64_t> keys(n);
        // Shifting by 40 keeps the random value above any lower key field.
        for (uint64_t& k : keys) k = static_cast<uint64_t>(next() % distinct) << 40;  // as if only y differed
        if (!check(keys)) return;
    }
}

TEST_F(SpriteRenderTest, HiddenAndPicturelessSpritesAreSortedNotDrawn) {
    TestPicture pic = MakePicture(4, 4);
    GraphicEntry e = EntryFor(pic);
    SetUserGraphic(kCell, &e);
    // Cell kCell+1 has no pixels, kCell+2 a source rectangle running past the picture, and 14356
    // has no entry; sprite 1 is hidden by its last argument 0.
    GraphicEntry empty = e;
    empty.pixels = nullptr;
    SetUserGraphic(kCell + 1, &empty);
    GraphicEntry outside = e;
    outside.srcX = 2;  // rectangle runs past the picture
    SetUserGraphic(kCell + 2, &outside);
    EntrySpriteNum(1, 10, 10, kCell, 0);
    EntrySpriteNum(2, 20, 10, kCell + 1, 1);
    EntrySpriteNum(3, 30, 10, kCell + 2, 1);
    EntrySpriteNum(4, 40, 10, 14356, 1);  // no such entry
    Render();
    // All four are still counted in the sort, although none draws a pixel.
    EXPECT_EQ(SpriteSortCount(), 4);
    for (uint16_t p : frame) ASSERT_EQ(p, 0);
}

TEST_F(SpriteRenderTest, PriorityTwoHundredIgnoresTheLayer) {
    TestPicture pic = MakePicture(4, 4);
    GraphicEntry e = EntryFor(pic);
    SetUserGraphic(kCell, &e);
    EntrySpriteNum(1, 10, 10, kCell, 1);
    // Priority 200 skips the layer tint; 199, just below, takes it.
    SetSpritePriority(1, 200);
    EntrySpriteNum(2, 30, 10, kCell, 1);
    SetSpritePriority(2, 199);
    SetLayerBright(64);
    Render();
    // A layer brightness of 64 turns the layer tint on.
    EXPECT_EQ(SpriteLayerTintOn(), 1);
    const uint16_t c = pic.colours[1];
    EXPECT_EQ(At(11, 10), Tinted(c, 128, 128, 128));
    // Sprite 1 gets only its own neutral table, while sprite 2's table is tinted again by the
    // layer's 64.
    EXPECT_EQ(At(31, 10), Tinted(Tinted(c, 128, 128, 128), 64, 64, 64));
    EXPECT_NE(At(11, 10), At(31, 10));
    // A colour table changed between frames (palette cycling) is seen at once.
    pic.colours[1] = MakeColor16(0, 0, 248);
    Render();
    EXPECT_EQ(At(11, 10), Tinted(pic.colours[1], 128, 128, 128));
}

TEST_F(SpriteRenderTest, ColourTableTakesSpriteThenCellTint) {
    TestPicture pic = MakePicture(4, 4);
    GraphicEntry e = EntryFor(pic);
    // The cell's red is 200, and sprite 2 also sets its own red to 60.
    e.r = 200;
    SetUserGraphic(kCell, &e);
    EntrySpriteNum(1, 10, 10, kCell, 1);
    EntrySpriteNum(2, 30, 10, kCell, 1);
    SetSpriteRGB(2, 60, 128, 128);
    Render();
    // The layer is left neutral, so its tint is off.
    EXPECT_EQ(SpriteLayerTintOn(), 0);
    const uint16_t c = pic.colours[1];
    EXPECT_EQ(At(11, 10), Tinted(c, 200, 128, 128));
    // The sprite's brightness is applied first, then the cell's to that result.
    EXPECT_EQ(At(31, 10), Tinted(Tinted(c, 60, 128, 128), 200, 128, 128));
}

TEST_F(SpriteRenderTest, SubtractCellStaysOutOfTheLayerTintOnlyInRenderAll) {
    TestPicture pic = MakePicture(4, 4);
    pic.colours[1] = MakeColor16(64, 64, 64);
    // Cell flag 0x1000 selects the subtractive blit, as the reference below confirms.
    GraphicEntry e = EntryFor(pic, 0, 0, 0x1000);
    SetUserGraphic(kCell, &e);
    EntrySpriteNum(1, 10, 10, kCell, 1);
    SetLayerBright(32);
    const uint16_t white = MakeColor16(248, 252, 248);
    // A white ground gives the subtraction something to take from.
    std::fill(frame.begin(), frame.end(), white);
    Render();

    // The expectation: the subtractive blitter with the table each renderer picks.
    auto expected = [&](const std::vector<uint16_t>& table) {
        std::vector<uint16_t> ref(16, white);
        // Draws the 4x4 picture subtractively into a white 4x4 buffer; ref[1] is picture column 1,
        // the same pixel sampled at x 11 for a sprite at x 10.
        BltIndexedSubtract(BlitArgs{ref.data(), 0, 0, 4, 4, 4, 4, pic.pixels.data(), 0, 0, 4, table.data(), 0, nullptr});
        return ref[1];
    };
    std::vector<uint16_t> own(256), layered(256);
    MakeTintedColorTable(own.data(), pic.colours.data(), 128, 128, 128);
    MakeTintedColorTable(layered.data(), own.data(), 32, 32, 32);
    EXPECT_EQ(At(11, 10), expected(own));
    // The two tables give different results, so the checks tell which table each renderer used.
    EXPECT_NE(expected(own), expected(layered));

    const PlatSurface target = PlatCreateSurface(kW, kH);
    ASSERT_NE(target, 0u);
    // SpriteRenderVisual draws into this surface, and there the layer tint does reach the
    // subtractive cell.
    SetSpriteTarget(target);
    PlatSurfaceFill(target, 0, 0, kW, kH, white);
    SpriteRenderVisual();
    PlatSurfaceDesc d;
    ASSERT_EQ(LockSurface(target, &d), PLAT_OK);
    // pitchBytes / 2 turns the byte pitch into a count of 16-bit pixels.
    const uint16_t drawn = static_cast<const uint16_t*>(d.pixels)[10 * (d.pitchBytes / 2) + 11];
    UnlockSurface(target);
    EXPECT_EQ(drawn, expected(layered));
    PlatReleaseSurface(target);
}

TEST_F(SpriteRenderTest, DrawTargetThatCannotBeLockedSkipsTheSprite) {
    TestPicture pic = MakePicture(4, 4);
    GraphicEntry e = EntryFor(pic);
    SetUserGraphic(kCell, &e);
    EntrySpriteNum(1, 10, 10, kCell, 1);
    SpriteRenderVisual();  // no target: nothing happens
    const PlatSurface target = PlatCreateSurface(64, 64);
    SetSpriteTarget(target);
    // Lock failures are set up for the render and cleared after it.
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 1000, PLAT_ERR_GENERIC);
    SpriteRenderVisual();
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 0, PLAT_OK);
    PlatSurfaceDesc d;
    ASSERT_EQ(LockSurface(target, &d), PLAT_OK);  // not left locked
    // Pixel 11,10 is still 0: the sprite was skipped.
    EXPECT_EQ(static_cast<const uint16_t*>(d.pixels)[10 * (d.pitchBytes / 2) + 11], 0);
    UnlockSurface(target);
    // With locks working again, the same sprite draws colour 1.
    SpriteRenderVisual();
    ASSERT_EQ(LockSurface(target, &d), PLAT_OK);
    EXPECT_EQ(static_cast<const uint16_t*>(d.pixels)[10 * (d.pitchBytes / 2) + 11], pic.colours[1]);
    UnlockSurface(target);
}

// The clip rectangle (640x480 by default) is kept inside a smaller buffer.
TEST_F(SpriteRenderTest, SmallBufferIsNotWrittenPastItsEnd) {
    TestPicture pic = MakePicture(8, 8);
    GraphicEntry e = EntryFor(pic);
    SetUserGraphic(kCell, &e);
    // Both 8x8 sprites at 12,12 cross the 16x16 buffer's right and bottom edges; the clip must
    // shrink to the buffer, not stay at 640x480.
    EntrySpriteNum(1, 12, 12, kCell, 1);
    EntrySpriteNum(2, 12, 12, kCell, 1);
    // Sprite 2 uses another mode, so a second drawing path also meets the buffer edge.
    SetSpriteMode(2, 0x0108, 0, 0, 0);
    std::vector<uint16_t> buf(16 * 16, 0);
    SpriteRenderAll(buf.data(), 16, 16, 0, 0);
    // The corner pixel is drawn, so the part inside the buffer was kept.
    EXPECT_NE(buf[15 * 16 + 15], 0);
}

// The combined mode picks the blitter; combinations outside the table draw
// nothing. Each case compares with the named blitter drawn directly.
TEST_F(SpriteRenderTest, CombinedModeTable) {
    TestPicture pic = MakePicture(6, 3);
    // Index 0 shows only when drawn opaque, so the comparison tells opaque and transparent blits
    // apart.
    pic.pixels[1] = 0;  // one transparent pixel
    using Blit = int (*)(BlitArgs);
    struct ModeCase {
        int spriteMode;
        uint16_t cellFlags;
        Blit blit;  // null: nothing drawn
        bool opaque;
    };
    // The sprite's mode and the cell's flags combine into one mode; for example, sprite 0x0001
    // with cell 0x0008 gives 0x0009, which draws nothing.
    const ModeCase cases[] = {
        {0x0000, 0, BltIndexed, false},
        {0x0001, 0, BltIndexed, true},
        {0x0100, 0x0008, BltIndexedHalfFlipH, false},
        {0x0000, 0x0118, BltIndexedHalfFlipHV, false},
        {0x0800, 0x0010, BltIndexedAddFlipV, false},
        {0x1008, 0, BltIndexedSubtractFlipH, false},
        {0x0018, 0, BltIndexedFlipHV, false},
        {0x0001, 0x0008, nullptr, false},  // 0x0009
        {0x0101, 0, nullptr, false},
        {0x0120, 0, nullptr, false},
        {0x10000, 0, nullptr, false},
    };
    const uint16_t grey = MakeColor16(96, 96, 96);
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.spriteMode << " cell " << c.cellFlags);
        ResetAllModules();
        GraphicEntry e = EntryFor(pic, 0, 0, c.cellFlags);
        SetUserGraphic(kCell, &e);
        // Hot spot 0,0 puts the top-left at 5,5, where the reference blit draws.
        EntrySpriteNum(1, 5, 5, kCell, 1);
        SetSpriteMode(1, c.spriteMode, 0, 0, 0);
        std::vector<uint16_t> buf(32 * 16, grey), ref(32 * 16, grey);
        SpriteRenderAll(buf.data(), 32, 16, 0, 0);
        if (c.blit)
            c.blit(BlitArgs{ref.data(), 5, 5, 32, 16, 6, 3, pic.pixels.data(), 0, 0, 6, pic.colours.data(),
                            c.opaque ? kBlitOpaque : 0, nullptr});
        // The whole buffer is compared, so a case with no blitter must leave all the grey
        // untouched.
        EXPECT_EQ(buf, ref);
    }
}

TEST_F(SpriteRenderTest, ScaledModeIgnoresTheMirrorBit) {
    TestPicture pic = MakePicture(4, 4);
    GraphicEntry e = EntryFor(pic, 2, 2);
    SetUserGraphic(kCell, &e);
    std::vector<uint16_t> plain(64 * 64, 0);
    // 0x000A is 0x0002 with bit 0x0008 added, and the drawing must not change.
    for (int mode : {0x0002, 0x000A}) {
        ResetAllModules();
        SetUserGraphic(kCell, &e);
        EntrySpriteNum(1, 20, 20, kCell, 1);
        // The sprite lands at 18,18, its position less the hot spot 2,2, and fills columns 18 to
        // 25 and rows 18 to 29, the 8 by 12 given.
        SetSpriteMode(1, mode, 8, 12, 0);
        std::vector<uint16_t> buf(64 * 64, 0);
        SpriteRenderAll(buf.data(), 64, 64, 0, 0);
        EXPECT_EQ(FirstColumn(buf, 64, 18), 18);
        EXPECT_EQ(buf[18 * 64 + 18], pic.colours[2]);  // column 0 stays on the left
        EXPECT_EQ(buf[29 * 64 + 25], pic.colours[1]);
        EXPECT_EQ(buf[30 * 64 + 25], 0);
        if (mode == 0x0002)
            plain = buf;
        else
            EXPECT_EQ(buf, plain);
    }
}

TEST_F(SpriteRenderTest, ShadowColourFollowsLayerAndSprite) {
    TestPicture pic = MakePicture(8, 8);
    GraphicEntry e = EntryFor(pic, 4, 8);
    SetUserGraphic(kCell, &e);
    const uint16_t one = MakeColor16(200, 0, 96);
    struct ShadowCase {
        int spriteR, layerR;
        // The expected level is spriteR * layerR / 128 in every case: 64 * 200 / 128 = 100, and
        // 255 with a neutral layer stays 255.
        int levelR;  // expected red level
    };
    for (const ShadowCase& c : {ShadowCase{128, 128, 128}, ShadowCase{255, 128, 255}, ShadowCase{128, 60, 60},
                                ShadowCase{64, 200, 100}}) {
        SCOPED_TRACE(testing::Message() << c.spriteR << " " << c.layerR);
        ResetAllModules();
        SetUserGraphic(kCell, &e);
        EntrySpriteNum(1, 100, 100, kCell, 1);
        // Mode 0x2000 draws the picture in the single colour one, tinted by sprite and layer.
        SetSpriteMode(1, 0x2000 | 0x0100 | 0x0001, 0, 0, one);  // other bits dropped
        SetSpriteRGB(1, c.spriteR, 128, 128);
        SetLayerBrightRGB(c.layerR, 128, 128);
        std::fill(frame.begin(), frame.end(), 0);
        Render();
        uint16_t drawn = 0;
        // Keeps the last non-zero pixel; every drawn pixel here is the same shadow colour.
        for (uint16_t p : frame)
            if (p) drawn = p;
        EXPECT_EQ(drawn, TintColor(nullptr, one, c.levelR, 128, 128));
        if (c.spriteR == 128 && c.layerR == 128) {
            // With both neutral, the colour is drawn as given.
            EXPECT_EQ(drawn, one);
        }
    }
}

TEST_F(SpriteRenderTest, HotSpotMirrorAndViewOffsets) {
    TestPicture pic = MakePicture(20, 4);
    GraphicEntry e = EntryFor(pic, 5, 2);
    SetUserGraphic(kCell, &e);
    struct PosCase {
        int mode, viewX, viewY;
        int firstColumn, topRow;
    };
    const PosCase cases[] = {
        {0x0000, 0, 0, 95, 48},     {0x0008, 0, 0, 95, 48},     {0x4000, 0, 0, 85, 48},
        {0x0000, 320, 240, 415, 288}, {0x4000, 320, 240, 405, 288}, {0x0010, 320, 240, 415, 288},
    };
    for (const PosCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " view " << c.viewX);
        ResetAllModules();
        SetUserGraphic(kCell, &e);
        // Top row 48 is y 53 less z 3 less hot spot 2, and the plain left column 95 is x 100 less
        // hot spot 5. Mode 0x4000 mirrors about the hot spot, so the 20-wide picture starts at 100
        // - 15 = 85. Mode 0x0008 flips it in place at 95. The view is added: 95 + 320 = 415.
        EntrySpriteNum2(1, 100, 53, 3, kCell, 1);
        SetSpriteMode(1, c.mode, 0, 0, 0);
        // The clip is widened to the 1280x960 buffer so the view-offset sprites are not cut.
        SetSpriteClipRect(0, 0, 1280, 960);
        std::vector<uint16_t> buf(1280 * 960, 0);
        SpriteRenderAll(buf.data(), 1280, 960, c.viewX, c.viewY);
        EXPECT_EQ(FirstColumn(buf, 1280, c.topRow), c.firstColumn);
        EXPECT_EQ(FirstColumn(buf, 1280, c.topRow - 1), -1);
        // Column 0 of the picture (colour 2) shows on the left unless mirrored.
        const uint16_t left = buf[static_cast<size_t>(c.topRow * 1280 + c.firstColumn)];
        EXPECT_EQ(left, (c.mode & 0x4008) ? pic.colours[1] : pic.colours[2]);
    }
}

TEST_F(SpriteRenderTest, RenderAnimeKeepsTheLastLayerTintState) {
    TestPicture pic = MakePicture(4, 4);
    GraphicEntry e = EntryFor(pic);
    SetUserGraphic(kCell, &e);
    // Instance 3 owns sprites 48 to 63 once started; 64 is instance 4's and is not drawn here.
    SPR_SetSpriteAnime(3, 0, 0, 0, 0);  // 16 sprites in use after a start
    EntrySpriteNum(3 * 16 + 2, 10, 10, kCell, 1);
    EntrySpriteNum(3 * 16 + 5, 30, 10, kCell, 0);  // hidden
    EntrySpriteNum(64, 50, 10, kCell, 1);            // instance 4's
    std::vector<uint16_t> none(16, 0);
    // A full render into a tiny buffer sets the layer tint state, and SpriteRenderAnime uses what
    // the last full render left.
    SpriteRenderAll(none.data(), 4, 4, 0, 0);  // layer neutral: tint off
    SetLayerBright(40);
    SpriteRenderAnime(3, frame.data(), kW, kH, 0, 0);
    EXPECT_EQ(At(11, 10), pic.colours[1]);  // the layer change is not seen yet
    EXPECT_EQ(At(31, 10), 0);
    EXPECT_EQ(At(51, 10), 0);
    SpriteRenderAll(none.data(), 4, 4, 0, 0);
    SpriteRenderAnime(3, frame.data(), kW, kH, 0, 0);
    // Once a full render has picked up layer 40, the instance render tints with it.
    EXPECT_EQ(At(11, 10), Tinted(Tinted(pic.colours[1], 128, 128, 128), 40, 40, 40));
}

// A whole frame: a background, an opaque 32x32 sprite, a transparent 16x16
// sprite of higher priority over it and a third cut by the clip rectangle,
// against an expectation drawn by hand.
TEST_F(SpriteRenderTest, TwoSpriteSceneMatchesHandMadeFrame) {
    const uint16_t bg = MakeColor16(16, 32, 48), c1 = MakeColor16(248, 0, 0), c2 = MakeColor16(0, 0, 248),
                   c0 = MakeColor16(0, 252, 0);
    TestPicture big{32, 32, std::vector<uint8_t>(32 * 32), std::vector<uint16_t>(256, 0)};
    // A checkerboard of 4x4 blocks, index 1 where the block's x + y is odd.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) big.pixels[static_cast<size_t>(y * 32 + x)] = ((x / 4 + y / 4) & 1) ? 1 : 0;
    big.colours[0] = c0;
    big.colours[1] = c1;
    TestPicture small{16, 16, std::vector<uint8_t>(16 * 16, 0), std::vector<uint16_t>(256, 0)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (x == y || x == 15 - y) small.pixels[static_cast<size_t>(y * 16 + x)] = 3;
    small.colours[3] = c2;
    // Hot spots at the big picture's bottom centre and the small one's centre: 116 - 16 = 100 and
    // 132 - 32 = 100 for the big one, 108,124 for the small.
    GraphicEntry eb = EntryFor(big, 16, 32), es = EntryFor(small, 8, 8);
    SetUserGraphic(kCell, &eb);
    SetUserGraphic(kCell + 1, &es);
    EntrySpriteNum(500, 116, 132, kCell + 1, 1);  // registered first, drawn last
    // Priority 130 draws sprite 500 after 501 although it was registered first.
    SetSpritePriority(500, 130);
    EntrySpriteNum(501, 116, 132, kCell, 1);
    // Opaque, so index 0 shows as c0 instead of the background.
    SetSpriteMode(501, 0x0001, 0, 0, 0);
    // Left edge 634 - 8 = 626 and top 8 - 8 = 0; the clip ends at 630, so only columns 626 to 629
    // are drawn.
    EntrySpriteNum(502, 634, 8, kCell + 1, 1);  // runs past the clip's right edge
    SetSpriteClipRect(0, 0, 630, 480);

    std::fill(frame.begin(), frame.end(), bg);
    Render();

    std::vector<uint16_t> want(kW * kH, bg);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            want[static_cast<size_t>((100 + y) * kW + 100 + x)] = ((x / 4 + y / 4) & 1) ? c1 : c0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (x == y || x == 15 - y) {
                want[static_cast<size_t>((124 + y) * kW + 108 + x)] = c2;
                // The clip's right edge is exclusive: column 630 stays background.
                if (626 + x < 630) want[static_cast<size_t>(y * kW + 626 + x)] = c2;
            }
    for (size_t i = 0; i < want.size(); ++i)
        ASSERT_EQ(frame[i], want[i]) << "x " << i % kW << " y " << i / kW;
}

// Every pixel a sprite changes lies in what the render records into a frame
// being recorded, in each draw mode, clipped at the edges or not; the drawing
// is the plain render's.
TEST_F(SpriteRenderTest, TheRecordedRenderRecordsEveryPixelItChanges) {
    TestPicture pic = MakePicture(24, 20);
    GraphicEntry e = EntryFor(pic, 5, 7);
    SetUserGraphic(kCell, &e);
    const uint16_t ground = MakeColor16(96, 96, 96);
    const int modes[] = {0x0000, 0x0001, 0x0002, 0x0008, 0x0010, 0x0018, 0x0020, 0x0100, 0x0800,
                         0x1000, 0x1008, 0x2000, 0x2008, 0x4000};
    // Each mode is drawn fully inside, at the top-left corner, past the bottom-right and partly
    // off the left edge.
    const int places[][2] = {{300, 200}, {2, 3}, {630, 475}, {-10, 240}};
    for (int mode : modes) {
        for (const auto& at : places) {
            SCOPED_TRACE(testing::Message() << "mode " << std::hex << mode << std::dec << " at " << at[0] << ", " << at[1]);
            ResetAllModules();
            SetUserGraphic(kCell, &e);
            EntrySpriteNum2(1, at[0], at[1], 3, kCell, 1);
            SetSpriteMode(1, mode, 40, 30, MakeColor16(255, 0, 0));
            std::vector<uint16_t> plain(kW * kH, ground), recorded(kW * kH, ground);
            SpriteRenderAll(plain.data(), kW, kH, 0, 0);
            // Records the second buffer, and FrameRecording gives the row spans the render wrote;
            // they are copied before End.
            FrameRecord frame;
            frame.Begin(recorded.data(), kW, kH);
            SpriteRenderAll(recorded.data(), kW, kH, 0, 0);
            const RowSpans written = *FrameRecording(recorded.data());
            frame.End(true);
            // Recording must not change what is drawn.
            ASSERT_EQ(recorded, plain);
            int changed = 0;
            for (int y = 0; y < kH; ++y) {
                std::vector<bool> in(kW, false);
                // Marks columns from up to to, exclusive, as std::fill takes them.
                written.ForEachRun(y, [&](int32_t from, int32_t to) { std::fill(in.begin() + from, in.begin() + to, true); });
                for (int x = 0; x < kW; ++x) {
                    // Only pixels that differ from the ground are checked, so a span may cover
                    // more than was changed.
                    if (plain[static_cast<size_t>(y * kW + x)] == ground) continue;
                    ++changed;
                    ASSERT_TRUE(in[static_cast<size_t>(x)]) << "pixel " << x << ", " << y << " not recorded";
                }
            }
            // Fully inside, the sprite must change something; at the edges some modes may draw
            // little or nothing.
            if (at[0] == 300) {
                EXPECT_GT(changed, 0);
            }
        }
    }
}

}  // namespace
