// Drawing and scrolling the map through the ring buffer, the map objects and
// the overlay pieces.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/anime.h"
#include "engine/blit.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/random.h"
#include "engine/row_spans.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/units.h"
#include "game/party.h"
#include "support/reset.h"
#include "tests/field/map_fixture.h"

namespace {

constexpr int kW = 640, kH = 480;
constexpr uint16_t kUntouched = 0xBEEF;

// The whole map as 8-bit colour indexes: tiles, then the static objects in
// row order, index 0 transparent, clipped to the map.
std::vector<uint8_t> ReferenceMap(const MapFileDesc& s) {
    const int pw = s.width * 16, ph = s.height * 16;
    std::vector<uint8_t> img(static_cast<size_t>(pw) * ph);
    for (int py = 0; py < ph; ++py) {
        for (int px = 0; px < pw; ++px) {
            const int t = s.tiles[(py / 16) * s.width + px / 16];
            img[py * pw + px] = (t == 0 && px % 16 == 0 && py % 16 == 0) ? 0 : mapfix::TilePixel(t, px % 16, py % 16);
        }
    }
    const MsaWriterFile msa = mapfix::ObjectMsa();
    for (int cy = 0; cy < s.height; ++cy) {
        for (int cx = 0; cx < s.width; ++cx) {
            const uint16_t v = s.objects[cy * s.width + cx];
            if (v != mapfix::kTree && v != mapfix::kRock) continue;
            const int group = v == mapfix::kTree ? 0 : 3;
            for (const MsaWriterCell& c : msa.groups[group]) {
                for (int y = 0; y < c.height; ++y) {
                    for (int x = 0; x < c.width; ++x) {
                        const int px = cx * 16 - c.hotX + x, py = cy * 16 - c.hotY + y;
                        if (px < 0 || py < 0 || px >= pw || py >= ph) continue;
                        const uint8_t i = mapfix::ObjectPixel(c.srcX + x, c.srcY + y);
                        if (i) img[py * pw + px] = i;
                    }
                }
            }
        }
    }
    return img;
}

class MapDrawTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetPartyRoster(kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
    }
    void TearDown() override {
        MapUnload();
        GameTest::TearDown();
    }
    void Enter(const MapFileDesc& desc = mapfix::DefaultDesc()) {
        mapfix::Options o;
        o.desc = desc;
        desc_ = desc;
        ASSERT_TRUE(mapfix::Write(o));
        SetCurrentMapPos(0, 0, 0, 0, 0);
        MapEnter();
        ASSERT_NE(MapTileLayer(), nullptr);
        reference_ = ReferenceMap(desc);
        MakeTintedColorTable(table_, MapTilePicture()->colours, 128, 128, 128);
    }
    std::vector<uint16_t> Frame() {
        std::vector<uint16_t> f(kW * kH, kUntouched);
        MapDraw(f.data(), kW, kH, 128, 128, 128);
        return f;
    }
    // Number of view pixels that differ from the reference at the camera.
    int Mismatches(const std::vector<uint16_t>& f) const {
        const int pw = desc_.width * 16;
        int bad = 0;
        for (int fy = 0; fy < kH; ++fy) {
            for (int fx = kMapViewLeft; fx < kMapViewRight; ++fx) {
                const int px = MapGetCamX() + fx - kMapViewLeft, py = MapGetCamY() + fy;
                if (f[fy * kW + fx] != table_[reference_[py * pw + px]]) {
                    if (bad < 3) ADD_FAILURE() << "pixel " << fx << "," << fy << " got " << f[fy * kW + fx] << " want " << table_[reference_[py * pw + px]];
                    ++bad;
                }
            }
        }
        return bad;
    }
    MapFileDesc desc_;
    std::vector<uint8_t> reference_;
    uint16_t table_[256];
};

TEST_F(MapDrawTest, CameraClampsToTheMap) {
    Enter();
    MapSetCamera(-5, 100000, 0);
    EXPECT_EQ(MapGetCamX(), 0);
    EXPECT_EQ(MapGetCamY(), 480);
    EXPECT_EQ(MapGetState()->ringY, 480);
    MapSetCamera(700, 37, 0);
    EXPECT_EQ(MapGetCamX(), 640);
    EXPECT_EQ(MapGetState()->ringX, 640);
    EXPECT_EQ(MapGetState()->colProgress, 0);
    EXPECT_EQ(MapGetState()->rowProgress, 5);
}

TEST_F(MapDrawTest, SetCameraDrawsTheViewExactly) {
    Enter();
    const int cams[][2] = {{0, 0}, {640, 480}, {650, 0}, {17, 15}, {16, 16}, {333, 201}, {639, 479}};
    for (const auto& c : cams) {
        SCOPED_TRACE(testing::Message() << c[0] << "," << c[1]);
        MapSetCamera(c[0], c[1], 0);
        EXPECT_EQ(Mismatches(Frame()), 0);
    }
}

TEST_F(MapDrawTest, FrameBorderColumnsStayUntouched) {
    Enter();
    MapSetCamera(123, 45, 0);
    const std::vector<uint16_t> f = Frame();
    for (int fy = 0; fy < kH; ++fy) {
        for (int fx : {0, 1, 2, 3, 636, 637, 638, 639}) ASSERT_EQ(f[fy * kW + fx], kUntouched) << fx << "," << fy;
        ASSERT_NE(f[fy * kW + 4], kUntouched);
        ASSERT_NE(f[fy * kW + 635], kUntouched);
    }
    // A narrower frame is clipped to its own pitch and height.
    std::vector<uint16_t> small(300 * 100, kUntouched);
    MapDraw(small.data(), 300, 100, 128, 128, 128);
    EXPECT_EQ(small[0], kUntouched);
    EXPECT_NE(small[99 * 300 + 299], kUntouched);
}

TEST_F(MapDrawTest, RingOriginPastTheRingEdgeWraps) {
    MapFileDesc wide = MapMakeDesc(90, 40);
    for (size_t i = 0; i < wide.tiles.size(); ++i) wide.tiles[i] = static_cast<uint16_t>(i % 8);
    Enter(wide);
    MapSetCamera(650, 0, 0);
    EXPECT_EQ(MapGetState()->ringX, 650);
    const std::vector<uint16_t> f = Frame();
    // Ring columns 650-687 fill frame x 4-41, ring column 0 lands at frame x 42.
    const uint8_t* ring = MapRingBuffer();
    EXPECT_EQ(f[4], table_[ring[650]]);
    EXPECT_EQ(f[41], table_[ring[687]]);
    EXPECT_EQ(f[42], table_[ring[0]]);
    EXPECT_EQ(f[635], table_[ring[593]]);
    EXPECT_EQ(Mismatches(f), 0);
}

// A caller that drew over the view asks for only those spans back: they are
// copied (across the ring's wrap too) as long as the view is the one the frame
// got last; anything that may change the view copies it whole.
TEST_F(MapDrawTest, SpansPutBackOnlyWhileTheViewIsUnchanged) {
    MapFileDesc wide = MapMakeDesc(90, 40);
    for (size_t i = 0; i < wide.tiles.size(); ++i) wide.tiles[i] = static_cast<uint16_t>(i % 8);
    Enter(wide);
    struct Case {
        const char* what;
        void (*between)();
        int tint;  // the second draw's levels
        MapDrawResult want;
    };
    const Case cases[] = {
        {"nothing", [] {}, 128, MAP_DRAW_SPANS},
        {"scrolled within a cell", [] { MapScrollBy(3, 0), MapScroll(); }, 128, MAP_DRAW_WHOLE},
        {"scrolled a cell", [] { MapScrollBy(0, 16), MapScroll(); }, 128, MAP_DRAW_WHOLE},
        {"camera set again", [] { MapSetCamera(MapGetCamX(), MapGetCamY(), 0); }, 128, MAP_DRAW_WHOLE},
        {"tinted", [] {}, 100, MAP_DRAW_WHOLE},
        {"drawn into another frame", [] {
             std::vector<uint16_t> other(kW * kH);
             MapDraw(other.data(), kW, kH, 128, 128, 128);
         }, 128, MAP_DRAW_WHOLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapSetCamera(650, 20, 0);  // ring column 0 lands at frame x 42
        std::vector<uint16_t> f = Frame();
        RowSpans drawn;
        drawn.Reset(kW, kH);
        const int rects[][4] = {{30, 10, 40, 20}, {0, 100, 8, 30}, {600, 460, 40, 20}};
        for (const auto& r : rects) {
            drawn.Add(r[0], r[1], r[2], r[3]);
            for (int y = r[1]; y < r[1] + r[3]; ++y)
                for (int x = r[0]; x < r[0] + r[2]; ++x) f[y * kW + x] = kUntouched;
        }
        f[300 * kW + 300] = 1;  // outside the spans: stays unless the view is copied whole
        c.between();
        EXPECT_EQ(MapDraw(f.data(), kW, kH, c.tint, c.tint, c.tint, &drawn), c.want);
        std::vector<uint16_t> fresh(kW * kH, kUntouched);
        MapDraw(fresh.data(), kW, kH, c.tint, c.tint, c.tint);
        EXPECT_EQ(f[300 * kW + 300] == 1, c.want == MAP_DRAW_SPANS);
        f[300 * kW + 300] = fresh[300 * kW + 300];
        EXPECT_EQ(f, fresh);
    }
    // A record of another size, or none, copies the whole view.
    std::vector<uint16_t> f = Frame();
    RowSpans narrow;
    narrow.Reset(320, kH);
    EXPECT_EQ(MapDraw(f.data(), kW, kH, 128, 128, 128, &narrow), MAP_DRAW_WHOLE);
    EXPECT_EQ(MapDraw(f.data(), kW, kH, 128, 128, 128), MAP_DRAW_WHOLE);
    MapUnload();
    EXPECT_EQ(MapDraw(f.data(), kW, kH, 128, 128, 128, &narrow), MAP_DRAW_NOTHING);
}

TEST_F(MapDrawTest, ScrollRightFortyMovesSixteenSixteenEightAndDrawsTwoColumns) {
    Enter();
    MapSetCamera(0, 64, 0);
    // Change the map under the ring: only columns drawn from now on show it.
    auto* tiles = const_cast<uint16_t*>(MapTileLayer());
    for (int i = 0; i < mapfix::kWidth * mapfix::kHeight; ++i) tiles[i] = 5;
    const uint8_t* ring = MapRingBuffer();
    auto ringColumnIsTile5 = [&](int ringCol) {
        const int y = 100;  // map row 6: no static object reaches it near these columns
        for (int x = 0; x < 16; ++x) {
            if (ring[y * kMapRingWidth + ringCol * 16 + x] != mapfix::TilePixel(5, x, y % 16)) return false;
        }
        return true;
    };
    MapScrollBy(40, 0);
    MapScroll();
    EXPECT_EQ(MapGetCamX(), 40);
    EXPECT_EQ(MapGetState()->colProgress, 8);
    EXPECT_EQ(MapGetState()->ringX, 40);
    EXPECT_EQ(MapGetState()->scrollDx, 0);
    EXPECT_FALSE(ringColumnIsTile5(40));
    EXPECT_TRUE(ringColumnIsTile5(41));  // drawn at camera 16
    EXPECT_TRUE(ringColumnIsTile5(42));  // drawn at camera 32
    EXPECT_FALSE(ringColumnIsTile5(0));  // map column 43: not due yet
    MapScrollBy(8, 0);
    MapScroll();
    EXPECT_TRUE(ringColumnIsTile5(0));
    EXPECT_EQ(MapGetState()->colProgress, 0);
}

TEST_F(MapDrawTest, MapOfViewSizeCannotScroll) {
    MapFileDesc s = MapMakeDesc(40, 30);
    for (size_t i = 0; i < s.tiles.size(); ++i) s.tiles[i] = static_cast<uint16_t>(i % 8);
    Enter(s);
    MapSetCamera(0, 0, 0);
    const std::vector<uint8_t> before(MapRingBuffer(), MapRingBuffer() + kMapRingWidth * kMapRingHeight);
    MapScrollBy(30, -20);
    MapScroll();
    EXPECT_EQ(MapGetCamX(), 0);
    EXPECT_EQ(MapGetCamY(), 0);
    EXPECT_EQ(std::memcmp(before.data(), MapRingBuffer(), before.size()), 0);
    EXPECT_EQ(Mismatches(Frame()), 0);
}

TEST_F(MapDrawTest, SmallerMapThanTheViewDrawsAtCameraZero) {
    MapFileDesc s = MapMakeDesc(20, 10);
    for (size_t i = 0; i < s.tiles.size(); ++i) s.tiles[i] = static_cast<uint16_t>(i % 8);
    Enter(s);
    MapSetCamera(50, 50, 1);
    MapScrollBy(100, 100);
    MapScroll();
    EXPECT_EQ(MapGetCamX(), 0);
    const std::vector<uint16_t> f = Frame();
    for (int fy = 0; fy < 160; ++fy) {
        for (int fx = 4; fx < 324; ++fx) {
            ASSERT_EQ(f[fy * kW + fx], table_[reference_[fy * 320 + fx - 4]]);
        }
    }
}

TEST_F(MapDrawTest, TintScalesTheTileColours) {
    Enter();
    MapSetCamera(0, 0, 0);
    std::vector<uint16_t> f(kW * kH, 0);
    MapDraw(f.data(), kW, kH, 0, 0, 0);
    EXPECT_EQ(f[100 * kW + 100], 0);
    uint16_t bright[256];
    MakeTintedColorTable(bright, MapTilePicture()->colours, 200, 64, 128);
    MapDraw(f.data(), kW, kH, 200, 64, 128);
    EXPECT_EQ(f[100 * kW + 100], bright[reference_[100 * 1280 + 96]]);
}

// After any sequence of scrolls the frame is exactly the map at the camera,
// the same frame a fresh MapSetCamera gives. Maps: the fixture, one exactly
// 30 rows tall, one exactly 40 columns wide, one a cell larger than the view.
TEST_F(MapDrawTest, RandomScrollsMatchAFreshCamera) {
    const int sizes[][2] = {{mapfix::kWidth, mapfix::kHeight}, {90, 30}, {40, 45}, {41, 31}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << "map " << size[0] << "x" << size[1]);
        MapFileDesc s = mapfix::DefaultDesc();
        if (size[0] != mapfix::kWidth) {
            MapFileDesc big = s;
            s = MapMakeDesc(size[0], size[1]);
            for (int cy = 0; cy < size[1]; ++cy) {
                for (int cx = 0; cx < size[0]; ++cx) {
                    const int i = cy * size[0] + cx, j = (cy % mapfix::kHeight) * mapfix::kWidth + cx % mapfix::kWidth;
                    s.tiles[i] = big.tiles[j];
                    s.objects[i] = big.objects[j];
                }
            }
            MapUnload();
        }
        Enter(s);
        for (int seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(seed);
            GameSrand(static_cast<uint32_t>(seed));
            MapSetCamera(GameRand() % (MapGetMaxX() + 1), GameRand() % (MapGetMaxY() + 1), 0);
            ASSERT_EQ(Mismatches(Frame()), 0);
            for (int step = 0; step < 40; ++step) {
                const int range = (step % 7 == 6) ? 200 : 40;  // now and then a jump of several passes
                MapScrollBy(GameRand() % (2 * range + 1) - range, GameRand() % (2 * range + 1) - range);
                if (step % 5 == 4) MapScrollBy(GameRand() % 17 - 8, 0);  // two requests in one frame
                MapScroll();
                ASSERT_EQ(Mismatches(Frame()), 0)
                    << "step " << step << " camera " << MapGetCamX() << "," << MapGetCamY();
            }
            const std::vector<uint16_t> scrolled = Frame();
            MapSetCamera(MapGetCamX(), MapGetCamY(), 0);
            ASSERT_EQ(scrolled, Frame());
        }
    }
}

// Near the left edge: with the camera at x 16-31 the map's column 0 must be
// in the ring already, since the column at the left is drawn only after 16
// pixels of leftward movement. The camera is put there by MapSetCamera, by
// scrolling from further right, or a row is drawn there (a step down) before
// the step left; every frame is checked against the map's cells.
TEST_F(MapDrawTest, SmallStepsLeftNearTheLeftEdgeShowTheMap) {
    Enter();
    struct Case {
        const char* how;
        int32_t camX, camY;  // MapSetCamera
        int32_t firstDx, firstDy;  // a scroll before the step left
        int32_t left;              // the step left
    };
    const Case cases[] = {
        {"set at 16", 16, 170, 0, 0, 8},
        {"set at 16, one pixel", 16, 170, 0, 0, 1},
        {"set at 16, fifteen pixels", 16, 170, 0, 0, 15},
        {"set at 31", 31, 170, 0, 0, 15},
        {"scrolled to 16", 64, 170, -48, 0, 8},
        {"scrolled to 20", 52, 100, -32, 0, 12},
        {"a row drawn at 16", 16, 170, 0, 16, 8},
        {"a row drawn at 16 going up", 16, 170, 0, -16, 8},
        {"a row drawn at 24", 24, 64, 0, 40, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        MapSetCamera(c.camX, c.camY, 1);
        MapScrollBy(c.firstDx, c.firstDy);
        MapScroll();
        ASSERT_EQ(Mismatches(Frame()), 0);
        MapScrollBy(-c.left, 0);
        MapScroll();
        EXPECT_EQ(Mismatches(Frame()), 0) << "camera " << MapGetCamX() << "," << MapGetCamY();
    }
}

// ---- Objects ---------------------------------------------------------------------------------

TEST_F(MapDrawTest, AnimatedObjectsAreListedAndPlacedInTheirWindow) {
    Enter();
    MapSetCamera(0, 0, 1);
    // Row order: (5, 5), (60, 40), (25, 45).
    const MapAnimObject* a0 = MapGetAnimObject(0);
    EXPECT_EQ(a0->used, 1);
    EXPECT_EQ(a0->cellX, 5);
    EXPECT_EQ(a0->seq, 1);
    EXPECT_EQ(a0->flags, 3);
    EXPECT_EQ(MapGetAnimObject(1)->cellX, 60);
    EXPECT_EQ(MapGetAnimObject(2)->cellX, 25);
    EXPECT_EQ(MapGetAnimObject(3)->used, 0);
    MapObjectsUpdate();
    EXPECT_EQ(a0->onScreen, 1);
    EXPECT_EQ(MapGetAnimObject(1)->onScreen, 0);  // 60 columns right: outside the window
    EXPECT_EQ(MapGetAnimObject(2)->onScreen, 1);
    EXPECT_EQ(MapGetAnimObject(2)->offset, 1);
    int32_t x, y;
    AnimeGetPos(kMapAnimInstanceFirst, &x, &y);
    EXPECT_EQ(x, 5 * 16 + 4);
    EXPECT_EQ(y, 5 * 16);
    EXPECT_EQ(AnimeGetInstance(kMapAnimInstanceFirst)->visible, 1);
    EXPECT_EQ(AnimeGetInstance(kMapAnimInstanceFirst + 2)->visible, 0);
    MapSetCamera(200, 120, 0);
    MapObjectsUpdate();
    EXPECT_EQ(MapGetAnimObject(1)->onScreen, 1);
    EXPECT_EQ(MapGetAnimObject(1)->offset, 2);  // the lowest offset not held
    AnimeGetPos(kMapAnimInstanceFirst + 2, &x, &y);
    EXPECT_EQ(x, 60 * 16 - 200 + 4);
    EXPECT_EQ(y, 40 * 16 - 120);
}

TEST_F(MapDrawTest, TooManyAnimatedObjects) {
    MapFileDesc s = mapfix::DefaultDesc();
    for (int i = 0; i < 300; ++i) s.objects[i] = mapfix::kFlower;  // rows 0-3
    Enter(s);
    MapSetCamera(0, 0, 1);
    EXPECT_EQ(MapGetAnimObject(255)->used, 1);
    EXPECT_EQ(MapGetAnimObject(256)->used, 0);
    MapObjectsUpdate();
    // Only 64 offsets: the rest wait off screen.
    int shown = 0;
    for (int n = 0; n < kMapAnimObjectCount; ++n) shown += MapGetAnimObject(n)->onScreen;
    EXPECT_EQ(shown, kMapAnimInstanceCount);
}

TEST_F(MapDrawTest, ChestMarksItsCellsAndFollowsTheCamera) {
    Enter();
    MapSetCamera(0, 0, 1);
    MapEventObjSet(2, kMapChestMsaSlot, 12, 7, 0);
    MapEventObjSet(3, kMapChestMsaSlot, 0, 9, 0);      // the left cell is off the map
    MapEventObjSet(4, kMapChestMsaSlot, 200, 9, 0);    // off the map entirely
    const uint8_t* c = MapCollisionLayer();
    EXPECT_EQ(c[7 * mapfix::kWidth + 12], 1);
    EXPECT_EQ(c[7 * mapfix::kWidth + 11], 1);
    EXPECT_EQ(c[7 * mapfix::kWidth + 13], 0);
    EXPECT_EQ(c[9 * mapfix::kWidth + 0], 1);
    EXPECT_EQ(c[8 * mapfix::kWidth + 79], 0);
    const MapEventObject* e = MapGetEventObject(2);
    EXPECT_EQ(e->placed, 1);
    EXPECT_EQ(e->flags, 2);
    MapObjectsUpdate();
    EXPECT_EQ(e->onScreen, 1);
    EXPECT_EQ(MapGetEventObject(4)->onScreen, 0);
    int32_t x, y, seq;
    AnimeGetPosSeq(kMapEventInstanceFirst + 2, &x, &y, &seq);
    EXPECT_EQ(x, 12 * 16 + 4);
    EXPECT_EQ(y, 7 * 16);
    MapEventObjFrame(2, 2, 2);
    MapObjectsUpdate();
    AnimeGetPosSeq(kMapEventInstanceFirst + 2, &x, &y, &seq);
    EXPECT_EQ(seq, 2);
    MapAnchorSet(1, 100, 90);
    MapAnchorStart(1, 10, 10, 2);
    MapSetCamera(64, 32, 0);
    MapObjectsUpdate();
    AnimeGetPos(kMapAnchorInstanceFirst + 1, &x, &y);
    EXPECT_EQ(x, 160 - 64 + 4);
    EXPECT_EQ(y, 160 - 32);
}

// ---- Overlay ---------------------------------------------------------------------------------

class OverlayTest : public MapDrawTest {
protected:
    void SetUp() override {
        MapDrawTest::SetUp();
        Enter();
        MapSetCamera(200, 100, 1);
        ASSERT_GT(MsaLoad("grpdata.pac", "body.msa", 160, 9000), 0);
    }
    // NPC slot 0 (unit 8, instance 12) standing at map (x, y).
    void PlaceNpc(int32_t x, int32_t y, int variant) {
        NpcSlotSet(0, 1, variant);
        UnitPlace(8, x, y, 0);
        SPR_SetSpriteAnime(12, x - MapGetCamX() + 4, y - MapGetCamY(), 160, 0);
        AnimeUpdate();
    }
};

TEST_F(OverlayTest, TreeCoversAnNpcNorthOfItButNotSouth) {
    // The tree stands in cell (30, 20): its anchor row is y 320.
    PlaceNpc(30 * 16 + 8, 20 * 16 - 4, 0);
    MapOverlayRebuild(0);
    const int north = MapOverlayCount();
    EXPECT_GE(north, 1);
    // The first piece: crown cell clipped to the body's box, placed at the tree's anchor.
    Sprite sp{};
    ASSERT_TRUE(GetSpriteRecord(kMapOverlaySpriteFirst, &sp));
    EXPECT_EQ(sp.used, 1);
    EXPECT_EQ(sp.x, 30 * 16 - 200 + 4);
    EXPECT_EQ(sp.y, 20 * 16 - 100);
    EXPECT_EQ(sp.z, 0);
    const GraphicEntry* g = GrpGraphic(kMapOverlayGraphicFirst);
    EXPECT_EQ(g->pixels, MapObjectPicture()->pixels);
    EXPECT_EQ(g->colours, MapObjectPicture()->colours);
    // box: x 480..504, y 294..320; crown: x 472..504, y 280..312
    EXPECT_EQ(g->width, 24);
    EXPECT_EQ(g->height, 18);
    EXPECT_EQ(g->srcX, 8);
    EXPECT_EQ(g->srcY, 14);
    EXPECT_EQ(g->hotX, 0);
    EXPECT_EQ(g->hotY, 320 - 294);

    PlaceNpc(30 * 16 + 8, 20 * 16 + 40, 0);
    MapOverlayRebuild(0);
    EXPECT_EQ(MapOverlayCount(), 0);
    Sprite gone{};
    GetSpriteRecord(kMapOverlaySpriteFirst, &gone);
    EXPECT_EQ(gone.used, 0);
}

TEST_F(OverlayTest, NpcEntryBIsNeverCoveredAndRemoveOnlyBuildsNothing) {
    PlaceNpc(30 * 16 + 8, 20 * 16 - 4, 1);
    MapOverlayRebuild(0);
    EXPECT_EQ(MapOverlayCount(), 0);
    PlaceNpc(30 * 16 + 8, 20 * 16 - 4, 0);
    MapOverlayRebuild(1);
    EXPECT_EQ(MapOverlayCount(), 0);
}

TEST_F(OverlayTest, PartyMemberWithHeightIsCoveredAtItsDepth) {
    SetPartyRoster(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
    SetPartyMemberPos(0, 30 * 16 + 8, 20 * 16 + 6, 8, 0);
    SPR_SetSpriteAnime(0, 0, 0, 160, 0);
    AnimeUpdate();
    MapOverlayRebuild(0);
    ASSERT_GE(MapOverlayCount(), 1);
    Sprite sp{};
    GetSpriteRecord(kMapOverlaySpriteFirst, &sp);
    EXPECT_EQ(sp.z, 8);
    EXPECT_EQ(sp.y, 20 * 16 - 100 + 8);
}

}  // namespace
