// Rain and weather: where each mode puts its drops (checked against an
// independent model of the generator and of the order of the draws), the
// round-robin use of the drop instances, the replay after WeatherSetMode,
// mode 5 drops staying on the map, and loading and freeing "rain.msa".
#include <gtest/gtest.h>

#include <vector>

#include "engine/anime.h"
#include "engine/msa.h"
#include "engine/random.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/weather.h"
#include "map_fixture.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"

namespace {

// The generator's formula, written out again so the test does not lean on
// the module it checks.
struct Model {
    // The generator's whole state; it starts at kWeatherSeed and is compared with GameRandState
    // after the updates, so it must advance exactly as the game's generator does, draw for draw.
    uint32_t state;
    int Next() {
        // Unsigned arithmetic wraps modulo 2^32, and the shift and mask return bits 16 to 30, so
        // each draw lies in 0..32767.
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

// The defaulted == lets EXPECT_EQ compare single drops and whole vectors of them field by field.
struct Drop {
    int32_t x, y, seq;
    bool operator==(const Drop&) const = default;
};

// Drop n is animator instance kWeatherInstanceFirst + n; its position and sequence number are read
// back as a Drop.
Drop InstanceDrop(int n) {
    int32_t x = 0, y = 0, seq = 0;
    AnimeGetPosSeq(kWeatherInstanceFirst + n, &x, &y, &seq);
    return {x, y, seq};
}

// A null instance counts as unused, the same as one whose used flag is clear.
bool Used(int n) {
    const AnimeInstance* a = AnimeGetInstance(kWeatherInstanceFirst + n);
    return a && a->used;
}

// The drops one frame of the mode spawns, from seed state s, camera (cx, cy).
std::vector<Drop> ModelFrame(Model& m, int mode, int32_t cx, int32_t cy) {
    // The count draw, when a mode has one, comes before any drop's draws. Modes 3 and 7 spawn 2 or
    // 3 drops, modes 4, 5, 8 and 9 spawn 6 to 11, and every other mode spawns one.
    int count = 1;
    if (mode == 3 || mode == 7) count = 2 + m.Next() % 2;
    if (mode == 4 || mode == 5 || mode == 8 || mode == 9) count = 6 + m.Next() % 6;
    std::vector<Drop> out;
    for (int k = 0; k < count; ++k) {
        // Each drop takes four draws in this order: r1 and r2 make x, and r3 and r4 make y.
        const int r1 = m.Next(), r2 = m.Next(), r3 = m.Next(), r4 = m.Next();
        if (mode >= 2 && mode <= 4) {
            // Each coordinate is a cell times 8 plus a jitter of -4..3, so x lies in -4..639. For
            // example, r1 = 85 and r2 = 10 give 5 * 8 + 2 - 4 = 38.
            out.push_back({(r1 % 80) * 8 + r2 % 8 - 4, (r3 % 60) * 8 + r4 % 8 - 4, 0});
        } else if (mode >= 6 && mode <= 8) {
            // x is worked out as in modes 2 to 4, but y is moved by 540 - cy, so only the camera's
            // Y changes where these drops appear.
            out.push_back({(r1 % 80) * 8 + r2 % 8 - 4, (r3 % 60) * 8 + r4 % 8 - cy + 540, 0});
        } else if (mode == 5) {
            // This is a map point over 120 x 120 cells. It is shown relative to the camera, 4
            // pixels further left, and its sequence comes from the map point.
            const int32_t x = (r1 % 120) * 8 + r2 % 8 - 4, y = (r3 % 120) * 8 + r4 % 8 - 4;
            out.push_back({x - cx - 4, y - cy, WeatherSeqMode5(x, y)});
        } else {
            // Among the tested modes only mode 9 reaches this branch. It uses the same 120-cell
            // spread, moved out to the region starting at (3388, 300).
            const int32_t x = (r1 % 120) * 8 + r2 % 8 + 3388, y = (r3 % 120) * 8 + r4 % 8 + 300;
            out.push_back({x - cx - 4, y - cy, WeatherSeqMode9(x, y)});
        }
    }
    return out;
}

class WeatherTest : public GameTest {
protected:
    // A loaded 80 x 60 cell map (largest camera 640, 480) with the camera at (x, y).
    static void EnterMap(int32_t x, int32_t y) {
        // ASSERT inside a void helper leaves only the helper, so a failed map load here does not
        // stop the calling test.
        ASSERT_TRUE(mapfix::Write());
        SetCurrentMapId(0);
        MapEnter();
        MapSetCamera(x, y, 1);
        // The camera is read back so the model is given the camera that was actually set.
        ASSERT_EQ(MapGetCamX(), x);
        ASSERT_EQ(MapGetCamY(), y);
    }
};

TEST_F(WeatherTest, EachModeDrawsCountThenFourPerDrop) {
    struct Case {
        int mode;
        int32_t camX, camY;
    };
    const Case cases[] = {{2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 120, 64}, {6, 120, 64},
                          {7, 0, 0}, {8, 120, 64}, {9, 120, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ResetAllModules();
        // Cases at (0, 0) load no map, and their model is given the camera (0, 0).
        if (c.camX || c.camY) EnterMap(c.camX, c.camY);
        AnimeStopAll();
        WeatherSetMode(c.mode);
        // WeatherSetMode is expected to leave the generator at kWeatherSeed, the same state the
        // off-mode test checks.
        Model m{kWeatherSeed};
        // Two frames: the second starts where the first left the generator.
        std::vector<Drop> expected = ModelFrame(m, c.mode, c.camX, c.camY);
        const std::vector<Drop> second = ModelFrame(m, c.mode, c.camX, c.camY);
        expected.insert(expected.end(), second.begin(), second.end());
        WeatherUpdate();
        WeatherUpdate();
        // Equal states show the two updates made exactly as many draws as the model did, in the
        // same order.
        EXPECT_EQ(GameRandState(), m.state);
        // Two frames spawn at most 22 drops, so the drop index has only counted up from 0 without
        // wrapping.
        ASSERT_EQ(WeatherGetState()->nextDrop, static_cast<int32_t>(expected.size()));
        for (size_t n = 0; n < expected.size(); ++n) {
            EXPECT_EQ(InstanceDrop(static_cast<int>(n)), expected[n]) << "drop " << n;
            EXPECT_EQ(AnimeGetFlags(kWeatherInstanceFirst + static_cast<int>(n), nullptr), ANIME_END_FREE);
            EXPECT_EQ(AnimeGetInstance(kWeatherInstanceFirst + static_cast<int>(n))->msa, kWeatherMsaSlot);
        }
        // The instance just past the last expected drop must be unused, which shows no extra drop
        // was spawned.
        EXPECT_FALSE(Used(static_cast<int>(expected.size())));
        EXPECT_EQ(WeatherGetState()->mode, c.mode);
    }
}

TEST_F(WeatherTest, ModeFourRepeatsAfterSetMode) {
    auto scene = [] {
        AnimeStopAll();
        RainReset();
        WeatherSetMode(4);
        for (int f = 0; f < 5; ++f) WeatherUpdate();
        std::vector<Drop> drops;
        for (int n = 0; n < WeatherGetState()->nextDrop; ++n) drops.push_back(InstanceDrop(n));
        return drops;
    };
    const std::vector<Drop> first = scene();
    // Five frames of at least 6 drops each give at least 30.
    ASSERT_GE(first.size(), 30u);
    // Whatever the game drew in between, the reseed replays the same rain.
    for (int k = 0; k < 37; ++k) GameRand();
    EXPECT_EQ(scene(), first);
}

TEST_F(WeatherTest, DropsAreReusedRoundRobin) {
    WeatherSetMode(2);  // one drop a frame, four draws each
    // Mode 2 spawns one drop a frame, so after kWeatherDropCount frames every instance has been
    // filled once and the index has wrapped to 0.
    for (int f = 0; f < kWeatherDropCount; ++f) WeatherUpdate();
    EXPECT_EQ(WeatherGetState()->nextDrop, 0);
    EXPECT_TRUE(Used(kWeatherDropCount - 1));
    EXPECT_FALSE(AnimeGetInstance(kWeatherInstanceFirst + kWeatherDropCount)->used);
    // Drop 1 is kept to show that the next frame overwrites only instance 0.
    const Drop second = InstanceDrop(1);

    Model m{kWeatherSeed};
    // The model skips four draws for each frame already played, then predicts the frame after the
    // wrap.
    for (int k = 0; k < 4 * kWeatherDropCount; ++k) m.Next();
    const std::vector<Drop> drop241 = ModelFrame(m, 2, 0, 0);
    WeatherUpdate();
    EXPECT_EQ(WeatherGetState()->nextDrop, 1);
    EXPECT_EQ(InstanceDrop(0), drop241[0]);
    EXPECT_EQ(InstanceDrop(1), second);
}

TEST_F(WeatherTest, ModeOneFiresOnceAtItsMapPoint) {
    EnterMap(100, 50);
    WeatherSetMode(1);
    const uint32_t seeded = GameRandState();
    WeatherUpdate();
    // With the camera at (100, 50), the fixed map point shows at (816, 598).
    EXPECT_EQ(InstanceDrop(0), (Drop{916 - 100, 648 - 50, 0}));
    EXPECT_EQ(WeatherGetState()->mode, 0);
    WeatherUpdate();
    EXPECT_EQ(WeatherGetState()->nextDrop, 1);
    EXPECT_FALSE(Used(1));
    EXPECT_EQ(GameRandState(), seeded);  // mode 1 draws nothing
}

TEST_F(WeatherTest, ModeFiveDropsStayOnTheMap) {
    EnterMap(200, 100);
    WeatherSetMode(5);
    WeatherUpdate();
    const int spawned = WeatherGetState()->nextDrop;
    ASSERT_GE(spawned, 6);
    // Each drop's map point is stored, and it shows 4 pixels left of the map formula.
    for (int n = 0; n < spawned; ++n) {
        const WeatherDropPos d = WeatherGetState()->drops[n];
        const Drop shown = InstanceDrop(n);
        // For example, a map x of 500 with the camera at 200 shows at 500 - 200 - 4 = 296.
        EXPECT_EQ(shown.x, d.x - 200 - 4);
        EXPECT_EQ(shown.y, d.y - 100);
    }
    const std::vector<Drop> before = [&] {
        std::vector<Drop> v;
        for (int n = 0; n < spawned; ++n) v.push_back(InstanceDrop(n));
        return v;
    }();

    // The camera moves by (60, 40). Drops already on screen must move by the opposite amount,
    // because their positions are worked out again from the stored map points.
    MapSetCamera(260, 140, 0);
    WeatherUpdate();
    ASSERT_GT(WeatherGetState()->nextDrop, spawned);
    for (int n = 0; n < spawned; ++n) {
        EXPECT_EQ(InstanceDrop(n).x, before[n].x - 60) << n;
        EXPECT_EQ(InstanceDrop(n).y, before[n].y - 40) << n;
    }
    // RainReset keeps the stored points.
    const WeatherDropPos kept = WeatherGetState()->drops[0];
    // RainReset clears the mode and the drop index but keeps the stored map points.
    RainReset();
    EXPECT_EQ(WeatherGetState()->drops[0].x, kept.x);
    EXPECT_EQ(WeatherGetState()->drops[0].y, kept.y);
    EXPECT_EQ(WeatherGetState()->mode, 0);
    EXPECT_EQ(WeatherGetState()->nextDrop, 0);
}

TEST_F(WeatherTest, SequenceRules) {
    struct Case {
        int mode;
        int32_t x, y;
        int seq;
    };
    // Pairs one pixel apart mark the edges where the sequence switches between 0 and 1; for
    // example, mode 5 at (300, 128) gives 0 and at (300, 129) gives 1.
    const Case cases[] = {
        {5, 300, 128, 0},  {5, 300, 129, 1},  {5, 544, 416, 1},  {5, 544, 417, 0},  {5, 543, 450, 1},
        {5, 768, 480, 0},  {5, 769, 480, 1},  {5, 480, 481, 0},  {5, 479, 481, 1},  {5, 800, 955, 0},
        {5, 801, 955, 1},  {5, -4, -4, 0},    {9, 3700, 656, 1}, {9, 3616, 657, 0}, {9, 3615, 700, 1},
        {9, 3808, 768, 0}, {9, 3809, 768, 1}, {9, 3472, 769, 0}, {9, 3952, 848, 0}, {9, 3471, 848, 1},
        {9, 3552, 849, 0}, {9, 3551, 849, 1}, {9, 3953, 900, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.x << "," << c.y);
        EXPECT_EQ(c.mode == 5 ? WeatherSeqMode5(c.x, c.y) : WeatherSeqMode9(c.x, c.y), c.seq);
    }
}

TEST_F(WeatherTest, OffAndUnknownModesDrawNothing) {
    for (int mode : {0, 10, -1, 255}) {
        SCOPED_TRACE(mode);
        WeatherSetMode(mode);
        WeatherUpdate();
        // These modes must not draw at all, so the generator stays at the seed WeatherSetMode
        // left.
        EXPECT_EQ(GameRandState(), kWeatherSeed);
        EXPECT_EQ(WeatherGetState()->nextDrop, 0);
        EXPECT_FALSE(Used(0));
    }
}

TEST_F(WeatherTest, RainStartLoadsAndRainStopFrees) {
    MsaWriterFile f;
    f.images = {"rain.bmp"};
    f.groups = {{MsaWriterCell{0, 0, 0, 8, 8, 0, 0}}, {MsaWriterCell{0, 0, 0, 8, 8, 8, 0}}};
    f.sequences = {{MsaShow(0, 3)}, {MsaShow(1, 3)}};
    BmpPicture pic = BmpMakePicture(16, 8, {{0, 0, 0}, {200, 200, 255}});
    // The archive holds a 16 x 8 picture and an msa with two 8 x 8 cells side by side, each shown
    // by its own sequence.
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"rain.bmp", BmpBuild(pic)}, {"rain.msa", MsaBuild(f)}}));

    WeatherSetMode(3);
    WeatherUpdate();
    // RainStart clears the mode and the index left by the mode-3 frame, and loads the msa into the
    // weather slot at kWeatherGraphicBase.
    RainStart();
    EXPECT_EQ(MsaGetSlot(kWeatherMsaSlot)->baseIndex, kWeatherGraphicBase);
    EXPECT_EQ(MsaGetSeqCount(kWeatherMsaSlot), 2);
    EXPECT_EQ(WeatherGetState()->mode, 0);
    EXPECT_EQ(WeatherGetState()->nextDrop, 0);

    WeatherSetMode(4);
    WeatherUpdate();
    ASSERT_TRUE(Used(0));
    // A drop plays once and is gone.
    for (int f2 = 0; f2 < 6; ++f2) AnimeUpdate();
    EXPECT_FALSE(Used(0));
    WeatherUpdate();
    ASSERT_TRUE(Used(WeatherGetState()->nextDrop - 1));

    // RainStop empties the slot, clears the mode and frees every drop instance.
    RainStop();
    EXPECT_EQ(MsaGetSeqCount(kWeatherMsaSlot), 0);
    EXPECT_EQ(WeatherGetState()->mode, 0);
    for (int n = 0; n < kWeatherDropCount; ++n) EXPECT_FALSE(Used(n)) << n;
}

TEST_F(WeatherTest, RainStartWithoutTheFileLeavesTheSlotFree) {
    RainStart();
    EXPECT_EQ(MsaGetSeqCount(kWeatherMsaSlot), 0);
    WeatherSetMode(2);
    WeatherUpdate();  // drops on a free slot are reported by the animator, never a crash
    // Without the file, spawning still advances the drop index.
    EXPECT_EQ(WeatherGetState()->nextDrop, 1);
}

TEST_F(WeatherTest, SceneEffectSetters) {
    // The three setters each fill their own field. SceneEffectReset zeroes all three.
    SceneEffectSet(7);
    SceneEffectSetCounter(12);
    SceneEffectSetQuakePhase(2);
    EXPECT_EQ(SceneEffectGet()->mode, 7);
    EXPECT_EQ(SceneEffectGet()->counter, 12);
    SceneEffectSet(3);
    EXPECT_EQ(SceneEffectGet()->counter, 12);  // setting the mode leaves the counter
    SceneEffectReset();
    EXPECT_EQ(SceneEffectGet()->mode, 0);
    EXPECT_EQ(SceneEffectGet()->counter, 0);
    EXPECT_EQ(SceneEffectGet()->quakePhase, 0);
}

}  // namespace
