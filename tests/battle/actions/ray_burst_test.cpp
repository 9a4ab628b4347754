// The ray-burst emitters: the starts in battle and field with their draws
// from the generator, the bursts frame by frame (compared with pictures drawn
// here from the end points each frame should have), the field's spawners and
// camera, the types that go idle or stay, and the refused and clamped starts.
#include <algorithm>
#include <functional>
#include <vector>

#include "battle/battle_diag.h"
#include "engine/random.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/map_fixture.h"
#include "game/party.h"
#include "battle/actions/ray_fixture.h"

namespace {

using rayfix::LineFn;
using rayfix::Point;
using rayfix::RayTest;

constexpr uint32_t kSeed = 4242;

// How a burst's rays run: pair counter - first of the span list while the
// counter is at least `first`, the step, and the counter that finishes a ray.
struct Course {
    const RaySpan* spans;
    int32_t first, step, end;
};
constexpr Course kInward{RayInwardSpans, 11, 1, 36};
constexpr Course kOutward{RayOutwardSpans, 1, 1, 26};
constexpr Course kOutwardBy3{RayOutwardSpans, 1, 3, 26};
constexpr Course kFieldOutward{RayOutwardSpans, 11, 1, 36};

// What a start should lay out, replayed from the seed: angle, length, counter per ray.
struct Rays {
    int32_t angle[16], length[16], counter[16];
};
int32_t Jitter() { return GameRand() % 14 - 7; }
Rays Replay(bool field, int32_t type, int32_t power) {
    GameSrand(kSeed);
    Rays r{};
    for (int32_t i = 0; i < 16; ++i) {
        if (field && type == 6) {
            if (i >= 8) continue;  // counter 0
            r.angle[i] = (32 * i + GameRand() % 30 - 15) & 255;
        } else {
            r.angle[i] = (16 * i + Jitter()) & 255;
        }
        const bool randomLength = field || type == 0;
        r.length[i] = randomLength ? power * (GameRand() % 50 + 50) / 100 : power;
        const bool randomCounter = field || type != 1;
        r.counter[i] = randomCounter ? GameRand() % 10 + 1 : 1;
    }
    return r;
}

class RayBurstTest : public RayTest {
protected:
    void SetUp() override {
        RayTest::SetUp();
        c1_ = MakeColor16(255, 200, 40);
        c2_ = MakeColor16(40, 80, 255);
    }
    void TearDown() override {
        MapUnload();
        RayTest::TearDown();
    }
    // One ray at its span pair around origin o: outer -> inner with gradient
    // e, the side lines with e + 11.
    static void Ray(Canvas16& c, LineFn line, Point o, int32_t a, int32_t length, RaySpan s, int32_t e) {
        auto at = [&](int32_t percent) {
            const int64_t r = static_cast<int64_t>(length) * percent / 100;
            return Point{o.x + static_cast<int32_t>(BtlCosTable[a] * r / 65536),
                         o.y + static_cast<int32_t>(BtlSinTable[a] * r / 65536)};
        };
        Triple(c, line, at(s.outer), at(s.inner), e, e + kRayBurstEmitterCount, LevelBand(static_cast<uint8_t>(a)));
    }
    // Plays emitter e frame by frame against the pictures its laid-out rays
    // should give; returns the frames it drew before going idle.
    int PlayAgainstCourse(int32_t e, const Rays& rays, const Course& course, LineFn line, Point origin,
                          const std::function<void(Canvas16&)>& draw) {
        int lit = 0;
        for (int f = 1; f <= 60; ++f) {
            SCOPED_TRACE(testing::Message() << "frame " << f);
            Canvas16 got(640, 480), want(640, 480);
            draw(got);
            bool running = false;
            for (int32_t i = 0; i < 16; ++i) {
                if (rays.counter[i] == 0) continue;
                const int32_t c = rays.counter[i] + course.step * (f - 1);
                if (c >= course.end) continue;  // finished earlier
                if (c >= course.first) Ray(want, line, origin, rays.angle[i], rays.length[i], course.spans[c - course.first], e);
                running = running || c + course.step < course.end;
            }
            EXPECT_EQ(Differences(got, want), 0);
            EXPECT_EQ(RayBurstGet(e)->active, running ? 1 : 0);
            lit += LitCount(got);
            if (!running) {
                EXPECT_GT(lit, 0);
                return f;
            }
        }
        return -1;
    }
    uint16_t c1_ = 0, c2_ = 0;
};

// A type-1 burst of power 100: in its 13th frame every ray runs from 100
// pixels out to the origin, in its 25th and last from 100 to 78 pixels out.
TEST_P(RayBurstTest, TypeOneReachesTheOriginAndWithdraws) {
    GameSrand(kSeed);
    RayBurstStart(2, 300, 200, 100, c1_, c2_, 1);
    const Rays rays = Replay(false, 1, 100);
    const Point origin{300 + 12, 200 - 7};
    auto draw = [](Canvas16& c) { RayBurstDrawBattle(c.px.data(), c.w, c.h, 12, -7); };
    for (int f = 1; f <= 25; ++f) {
        Canvas16 got(640, 480);
        draw(got);
        if (f != 13 && f != 25) continue;
        Canvas16 want(640, 480);
        for (int32_t i = 0; i < 16; ++i)
            Ray(want, RayLineAdd, origin, rays.angle[i], 100, f == 13 ? RaySpan{100, 0} : RaySpan{100, 78}, 2);
        EXPECT_EQ(Differences(got, want), 0) << "frame " << f;
        EXPECT_GT(LitCount(got), 16 * 60) << "frame " << f;
    }
    EXPECT_EQ(RayBurstGet(2)->active, 0);
    Canvas16 after(640, 480);
    draw(after);
    EXPECT_EQ(LitCount(after), 0);
}

// The side lines lie one pixel either side of the main line: in y for the
// nearly level directions (0-31, 96-159, 224-255), in x for the others, with
// the quarter gradient e + 11. The rays are turned here to the band edges.
TEST_P(RayBurstTest, SideLinesMoveAcrossByTheDirectionBand) {
    struct Edge {
        uint8_t angle;
        bool inY;
    };
    const Edge edges[16] = {{0, true},    {31, true},   {32, false},  {63, false},  {95, false},  {96, true},
                            {127, true},  {159, true},  {160, false}, {191, false}, {223, false}, {224, true},
                            {255, true},  {64, false},  {128, true},  {200, false}};
    RayBurstStart(7, 320, 240, 90, c1_, c2_, 1);
    for (int32_t i = 0; i < 16; ++i) RayBurstAt(7)->angle[i] = edges[i].angle;
    Canvas16 got(640, 480), want(640, 480);
    for (int f = 1; f <= 13; ++f) {
        std::fill(got.px.begin(), got.px.end(), 0);
        RayBurstDrawBattle(got.px.data(), got.w, got.h, 0, 0);
    }
    for (const Edge& e : edges) {
        auto at = [&](int32_t r) {
            return Point{320 + static_cast<int32_t>(BtlCosTable[e.angle] * r / 65536),
                         240 + static_cast<int32_t>(BtlSinTable[e.angle] * r / 65536)};
        };
        Triple(want, RayLineAdd, at(90), at(0), 7, 18, e.inY);
    }
    EXPECT_EQ(Differences(got, want), 0);
}

// Every burst type, battle and field: the start's draws from the generator
// (per ray the jitter, then the length, then the counter), then each frame
// until the emitter goes idle.
TEST_P(RayBurstTest, BurstsFrameByFrame) {
    struct Case {
        const char* what;
        bool field;
        int32_t type, emitter, power;
        Course course;
    };
    const Case cases[] = {
        {"battle type 0: waits 11 - c frames, lasts 25", false, 0, 4, 300, kInward},
        {"battle type 1: 25 frames", false, 1, 0, 420, kOutward},
        {"battle type 6: 6-9 frames from a random point", false, 6, 9, 500, kOutwardBy3},
        {"field type 0", true, 0, 10, 300, kInward},
        {"field type 1: outward, after its wait", true, 1, 3, 260, kFieldOutward},
        {"field type 6: eight rays", true, 6, 5, 350, kInward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RayBurstReset();
        GameSrand(kSeed);
        (c.field ? RayBurstStartField : RayBurstStart)(c.emitter, 330, 250, c.power, c1_, c2_, c.type);
        const Rays rays = Replay(c.field, c.type, c.power);
        const RayBurstEmitter* em = RayBurstGet(c.emitter);
        ASSERT_EQ(em->active, 1);
        EXPECT_EQ(em->type, c.type);
        for (int32_t i = 0; i < 16; ++i) {
            EXPECT_EQ(em->counter[i], rays.counter[i]) << i;
            if (!rays.counter[i]) continue;
            EXPECT_EQ(em->angle[i], rays.angle[i]) << i;
            EXPECT_EQ(em->length[i], rays.length[i]) << i;
        }
        // How long it lasts, from the counters: ceil((end - c) / step) frames
        // for the ray that started lowest; a type-6 ray of battle 6-9 frames.
        int frames = 0;
        for (int32_t i = 0; i < 16; ++i) {
            if (!rays.counter[i]) continue;
            const int last = (c.course.end - rays.counter[i] + c.course.step - 1) / c.course.step;
            if (!c.field && c.type == 6) {
                EXPECT_GE(last, 6);
                EXPECT_LE(last, 9);
            }
            frames = std::max(frames, last);
        }
        if (!c.field && c.type == 1) {
            EXPECT_EQ(frames, 25);
        }
        const Point origin = c.field ? Point{330 - 4, 250} : Point{330 - 20, 250 + 15};
        const int played = PlayAgainstCourse(c.emitter, rays, c.course, c.field ? RayLineAddField : RayLineAdd, origin,
                                             [&](Canvas16& cv) {
                                                 if (c.field) {
                                                     RayBurstDrawField(cv.px.data(), cv.w, cv.h);
                                                 } else {
                                                     RayBurstDrawBattle(cv.px.data(), cv.w, cv.h, -20, 15);
                                                 }
                                             });
        EXPECT_EQ(played, frames);
    }
}

// The field's rays are seen through the camera, four columns to the left.
TEST_P(RayBurstTest, FieldOriginFollowsTheCamera) {
    ASSERT_TRUE(mapfix::Write());
    SetPartyRoster(kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
    SetCurrentMapPos(0, 0, 0, 0, 0);
    MapEnter();
    MapSetCamera(100, 50, 0);
    ASSERT_EQ(MapGetCamX(), 100);
    ASSERT_EQ(MapGetCamY(), 50);
    GameSrand(kSeed);
    RayBurstStartField(1, 500, 300, 200, c1_, c2_, 0);
    const int played = PlayAgainstCourse(1, Replay(true, 0, 200), kInward, RayLineAddField, {500 - 100 - 4, 300 - 50},
                                         [](Canvas16& cv) { RayBurstDrawField(cv.px.data(), cv.w, cv.h); });
    EXPECT_GT(played, 25);
}

// Field types 2 and 4 start a burst (6, or 1) in emitters 1-6 at counts 0, 9,
// ..., 45 of their 54-frame round, with their own origin, colours and power;
// sitting in one of those emitters, a spawner is replaced by its own spawn.
TEST_P(RayBurstTest, FieldSpawnersFireIntoEmittersOneToSix) {
    for (const auto& [spawner, spawn] : {std::pair{2, 6}, std::pair{4, 1}}) {
        SCOPED_TRACE(spawner);
        RayBurstReset();
        RayBurstStartField(0, 500, 300, 120, c1_, c2_, spawner);
        Canvas16 canvas(640, 480);
        for (int f = 1; f <= 55; ++f) {
            RayBurstDrawField(canvas.px.data(), canvas.w, canvas.h);
            for (int32_t j = 1; j <= 6; ++j) {
                const RayBurstEmitter* em = RayBurstGet(j);
                const bool started = f >= 9 * (j - 1) + 1;
                ASSERT_EQ(em->x, started ? 500 : 0) << "frame " << f << " emitter " << j;
                if (!started) continue;
                EXPECT_EQ(em->type, spawn);
                EXPECT_EQ(em->y, 300);
                EXPECT_EQ(em->colour1, c1_);
                EXPECT_EQ(em->colour2, c2_);
                if (f == 9 * (j - 1) + 1) {
                    EXPECT_EQ(em->active, 1) << "frame " << f << " emitter " << j;
                    EXPECT_GE(em->length[0], 60);
                    EXPECT_LE(em->length[0], 118);
                }
            }
            EXPECT_EQ(RayBurstGet(0)->active, 1);
            EXPECT_EQ(RayBurstGet(7)->active, 0);
        }
        // The round began again: emitter 1, long idle, fired anew.
        EXPECT_EQ(RayBurstGet(1)->active, 1);
        EXPECT_GT(LitCount(canvas), 0);
    }
    // A spawner in emitter 3 fires into 1 and 2, then into itself at count 18.
    RayBurstReset();
    RayBurstStartField(3, 200, 100, 80, c1_, c2_, 2);
    Canvas16 canvas(640, 480);
    for (int f = 1; f <= 19; ++f) RayBurstDrawField(canvas.px.data(), canvas.w, canvas.h);
    EXPECT_EQ(RayBurstGet(3)->type, 6);
    EXPECT_EQ(RayBurstGet(3)->active, 1);
    EXPECT_GE(RayBurstGet(3)->length[0], 40);  // a ray's length, not a count
    for (int f = 20; f <= 60; ++f) RayBurstDrawField(canvas.px.data(), canvas.w, canvas.h);
    EXPECT_EQ(RayBurstGet(1)->type, 6);
    EXPECT_EQ(RayBurstGet(2)->type, 6);
    EXPECT_EQ(RayBurstGet(4)->x, 0);
    EXPECT_EQ(RayBurstGet(3)->active, 0);  // its burst ended, nothing fires any more
}

// Field types 3 and 5 go idle in their first frame; a type outside 0-6 stays
// active and draws nothing, in battle and in the field, until cleared.
TEST_P(RayBurstTest, IdleAndSilentTypes) {
    for (int32_t type : {3, 5}) {
        RayBurstStartField(4, 320, 240, 100, c1_, c2_, type);
        Canvas16 canvas(640, 480);
        RayBurstDrawField(canvas.px.data(), canvas.w, canvas.h);
        EXPECT_EQ(RayBurstGet(4)->active, 0) << type;
        EXPECT_EQ(LitCount(canvas), 0) << type;
    }
    for (int32_t type : {7, 200, -1}) {
        SCOPED_TRACE(type);
        RayBurstStart(1, 320, 240, 100, c1_, c2_, type);
        RayBurstStartField(2, 320, 240, 100, c1_, c2_, type);
        Canvas16 canvas(640, 480);
        for (int f = 0; f < 120; ++f) {
            RayBurstDrawBattle(canvas.px.data(), canvas.w, canvas.h, 0, 0);
            RayBurstDrawField(canvas.px.data(), canvas.w, canvas.h);
        }
        EXPECT_EQ(RayBurstGet(1)->active, 1);
        EXPECT_EQ(RayBurstGet(2)->active, 1);
        EXPECT_EQ(LitCount(canvas), 0);
        RayBurstClearAll();
        for (int32_t e = 0; e < kRayBurstEmitterCount; ++e) EXPECT_EQ(RayBurstGet(e)->active, 0) << e;
    }
}

// Outside input: an emitter outside 0-10 changes nothing and is reported; a
// power outside 0-4096 is clamped before it makes the lengths; a start on a
// running emitter replaces its burst and leaves the rays past its own count.
TEST_P(RayBurstTest, RefusedClampedAndReplacedStarts) {
    for (int32_t e : {-1, 11, 200}) {
        BtlFaultsReset();
        RayBurstStart(e, 1, 2, 100, c1_, c2_, 0);
        RayBurstStartField(e, 1, 2, 100, c1_, c2_, 0);
        EXPECT_EQ(BtlFaultCount(), 2) << e;
        EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
        for (int32_t i = 0; i < kRayBurstEmitterCount; ++i) EXPECT_EQ(RayBurstGet(i)->x, 0) << i;
    }
    EXPECT_EQ(RayBurstGet(-1), nullptr);
    EXPECT_EQ(RayBurstGet(11), nullptr);

    RayBurstStart(0, 320, 240, INT32_MAX, c1_, c2_, 1);
    EXPECT_EQ(RayBurstGet(0)->length[5], kRayBurstMaxPower);
    RayBurstStart(1, 320, 240, -50, c1_, c2_, 1);
    EXPECT_EQ(RayBurstGet(1)->length[5], 0);
    RayBurstStart(2, 320, 240, INT32_MAX, c1_, c2_, 0);
    for (int32_t i = 0; i < 16; ++i) {
        EXPECT_GE(RayBurstGet(2)->length[i], 2048) << i;
        EXPECT_LE(RayBurstGet(2)->length[i], 4096 * 99 / 100) << i;
    }
    Canvas16 canvas(640, 480);
    for (int f = 0; f < 36; ++f) RayBurstDrawBattle(canvas.px.data(), canvas.w, canvas.h, 0, 0);
    for (int32_t e = 0; e < 3; ++e) EXPECT_EQ(RayBurstGet(e)->active, 0) << e;

    RayBurstStart(6, 100, 100, 0, 0, 0, 5);
    RayBurstStart(6, 50, 60, 100, c1_, c2_, 1);
    const RayBurstEmitter* em = RayBurstGet(6);
    EXPECT_EQ(em->x, 50);
    EXPECT_EQ(em->length[0], 100);
    EXPECT_EQ(em->counter[0], 1);
    EXPECT_EQ(em->length[20], 800);  // left from the beam, unread
    EXPECT_EQ(em->counter[40], 1);
}

// Every type in battle and field, with origins in and far around a 100 x 100
// buffer: drawn only inside it (the sanitizers watch the rest), to the end.
TEST_P(RayBurstTest, SmallBufferIsNeverOverrun) {
    const Point origins[] = {{50, 50}, {-30, 60}, {90, -40}, {130, 130}, {INT32_MAX, INT32_MIN}};
    int lit = 0;
    for (const Point& o : origins) {
        for (bool field : {false, true}) {
            for (int32_t type = 0; type <= 6; ++type)
                (field ? RayBurstStartField : RayBurstStart)(type + 4, o.x, o.y, 600, c1_, c2_, type);
            Canvas16 canvas(100, 100);
            for (int f = 0; f < 100; ++f) {
                if (field) {
                    RayBurstDrawField(canvas.px.data(), canvas.w, canvas.h);
                } else {
                    RayBurstDrawBattle(canvas.px.data(), canvas.w, canvas.h, 0, 0);
                }
            }
            lit += LitCount(canvas);
            RayBurstClearAll();
        }
    }
    EXPECT_GT(lit, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RayBurstTest, testing::Values(565, 555), PixelLayoutName);

}  // namespace
