// The battle beams (types 2-5): every frame of every type compared with the
// picture its rays should give at that counter (converging rays, the beam
// growing, standing and leaving, the outer layer's knee), the layers alone,
// the idle end, and the rays past a type's count left unread.
#include <algorithm>
#include <vector>

#include "battle/actions/ray_fixture.h"

namespace {

using rayfix::Point;
using rayfix::RayTest;

constexpr int32_t kEmitter = 3;

Point Sheared(Point o, int64_t cx, int64_t sy) {
    return {o.x + static_cast<int32_t>(cx / 65536), o.y + static_cast<int32_t>(sy / 65536 - (cx / 2) / 65536)};
}
// The ring of a ray of length L: L / 100 pixels.
Point Ring(Point o, uint8_t a, int64_t length) {
    return Sheared(o, BtlCosTable[a] * length / 100, BtlSinTable[a] * length / 100);
}
// A converging ray's end at percent of 640 pixels.
Point Converging(Point o, uint8_t a, int32_t percent) {
    const int64_t r = percent * 640 / 100;
    return Sheared(o, BtlCosTable[a] * r, BtlSinTable[a] * r);
}
Point Back(Point p, int32_t n) { return {p.x - 64 * n, p.y - 32 * n}; }
Point Plus(Point p, int32_t dx, int32_t dy) { return {p.x + dx, p.y + dy}; }
uint8_t Turned(int32_t start, int32_t turn, int32_t turns) { return static_cast<uint8_t>(start + turn * turns); }

class RayBeamTest : public RayTest {
protected:
    static void Beam(Canvas16& cv, Point from, Point to, int32_t main, int32_t side) {
        Triple(cv, RayLineAddPreset, from, to, main, side, true);
    }
    // The beam from ring point b at counter c >= 27: grows to the upper left
    // (64 x 32 a frame), stands 640 x 320 long, then leaves behind its tail,
    // drawn with the tail gradients.
    static void GrowStandLeave(Canvas16& cv, Point b, int32_t c, int32_t k, int32_t tailMain, int32_t tailSide) {
        if (c <= 36) {
            Beam(cv, Back(b, c - 25), b, k + 32, k + 48);
        } else if (c <= 86) {
            Beam(cv, Plus(b, -640, -320), b, k + 32, k + 48);
        } else {
            const Point d = Back(b, c - 86);
            Beam(cv, Plus(b, -640, -320), d, k + 32, k + 48);
            Beam(cv, Plus(d, 64, 32), d, tailMain, tailSide);
        }
    }
    // Rays that close in and turn from counter 2 (type 2, and layer 1).
    static void Converging(Canvas16& cv, Point o, int32_t c, int32_t rays, int32_t angleStep, int32_t hueStep,
                           int32_t turn, int32_t length) {
        if (c == 1) return;
        for (int32_t i = 0; i < rays; ++i) {
            const uint8_t a = Turned(angleStep * i, turn, c - 1);
            const int32_t k = hueStep * i;
            if (c <= 26) {
                const RaySpan s = c == 26 ? RaySpan{100, 78} : RayInwardSpans[c - 1];
                Triple(cv, RayLineAddPreset, ::Converging(o, a, s.outer), ::Converging(o, a, s.inner), k, k + 16,
                       LevelBand(a));
            } else {
                GrowStandLeave(cv, Ring(o, a, length), c, k, k, k + 16);
            }
        }
    }
    // Layer 2: rays 16-31, turning -6 from counter 27.
    static void Middle(Canvas16& cv, Point o, int32_t c, int32_t length) {
        if (c <= 26) return;
        for (int32_t k = 0; k < 16; ++k)
            GrowStandLeave(cv, Ring(o, Turned(16 * k, -6, c - 26), length), c, k, k + 16, k + 16);
    }
    // Layer 3: rays 32-47, turning +5 from counter 27; the beam starts at P
    // on its own ring (24 px) and bends through the knee Q = P - (64, 32) to
    // R on layer 2's ring (8 px).
    static void Rooted(Canvas16& cv, Point o, int32_t c) {
        if (c <= 26) return;
        for (int32_t k = 0; k < 16; ++k) {
            const uint8_t a = Turned(16 * k, 5, c - 26);
            const Point p = Ring(o, a, 2400), r = Ring(o, a, 800), q = Back(p, 1), far = Plus(p, -640, -320);
            if (c == 27) {
                Beam(cv, q, r, k + 32, k + 48);
            } else if (c <= 86) {
                Beam(cv, c <= 36 ? Back(p, c - 25) : far, q, k + 32, k + 48);
                Beam(cv, q, r, k + 32, k + 48);
            } else {
                const Point d = Back(p, c - 86);
                Beam(cv, far, d, k + 32, k + 48);
                if (c == 87) {
                    Beam(cv, r, d, k, k + 16);
                } else {
                    Beam(cv, Plus(d, 64, 32), d, k + 32, k + 16);
                }
            }
        }
    }
    static Canvas16 Expected(int32_t type, Point o, int32_t c) {
        Canvas16 cv(640, 480);
        if (type == 2) {
            Converging(cv, o, c, 8, 32, 2, 8, 150);
            return cv;
        }
        Converging(cv, o, c, 16, 16, 1, 6, 200);
        if (type >= 4) Middle(cv, o, c, type == 4 ? 600 : 800);
        if (type == 5) Rooted(cv, o, c);
        return cv;
    }
};

// Every type, every frame: nothing in frame 1, the rays closing in from 640
// pixels (black at the outer end) over frames 2-26, the beam 128 pixels long
// in x at 27 and 704 at 36, standing at 640 from 37, leaving over 87-95; then
// the emitter is idle. Power and colours play no part.
TEST_P(RayBeamTest, EveryFrameOfEveryType) {
    const Point origin{330 - 10, 260 + 20};
    for (int32_t type = 2; type <= 5; ++type) {
        SCOPED_TRACE(type);
        RayBurstReset();
        RayBurstStart(kEmitter, 330, 260, 1234, 0xFFFF, 0x1234, type);
        int lit = 0;
        for (int32_t c = 1; c <= 95; ++c) {
            Canvas16 got(640, 480);
            RayBurstDrawBattle(got.px.data(), got.w, got.h, -10, 20);
            ASSERT_EQ(Differences(got, Expected(type, origin, c)), 0) << "counter " << c;
            if (c == 1) {
                EXPECT_EQ(LitCount(got), 0);
            }
            lit += LitCount(got);
            EXPECT_EQ(RayBurstGet(kEmitter)->active, c < 95 ? 1 : 0) << "counter " << c;
            if (type == 5 && c == 50) {
                // All layers in step, each with its own turn.
                const RayBurstEmitter* em = RayBurstGet(kEmitter);
                EXPECT_EQ(em->counter[0], 51);
                EXPECT_EQ(em->counter[16], 51);
                EXPECT_EQ(em->counter[47], 51);
                EXPECT_EQ(em->angle[0], Turned(0, 6, 49));
                EXPECT_EQ(em->angle[16], Turned(0, -6, 24));
                EXPECT_EQ(em->angle[32], Turned(0, 5, 24));
            }
        }
        EXPECT_GT(lit, 0);
        Canvas16 after(640, 480);
        RayBurstDrawBattle(after.px.data(), after.w, after.h, -10, 20);
        EXPECT_EQ(LitCount(after), 0);
    }
}

// Layer 3 alone: nothing and no turn until 26, only its root line Q -> R at
// 27, its main beam from 28 on.
TEST_P(RayBeamTest, OuterLayerAloneStartsWithItsRoot) {
    RayBurstStart(kEmitter, 300, 200, 0, 0, 0, 5);
    const Point o{300, 200};
    for (int32_t c = 1; c <= 28; ++c) {
        Canvas16 got(640, 480), want(640, 480);
        RayBeamDrawLayer3(got.px.data(), got.w, got.h, kEmitter, o.x, o.y);
        if (c <= 26) {
            EXPECT_EQ(LitCount(got), 0) << c;
            EXPECT_EQ(RayBurstGet(kEmitter)->angle[33], 16) << c;
            continue;
        }
        Rooted(want, o, c);
        EXPECT_EQ(Differences(got, want), 0) << c;
    }
    EXPECT_EQ(RayBurstGet(kEmitter)->counter[0], 1);  // the other layers did not move
}

// A type-2 burst never looks at rays 8-47, a type-3 burst never at 16-47:
// started over a running type 5, they draw as on a fresh emitter.
TEST_P(RayBeamTest, RaysPastTheCountAreNotRead) {
    for (int32_t type : {2, 3}) {
        SCOPED_TRACE(type);
        const int32_t rays = type == 2 ? 8 : 16;
        std::vector<Canvas16> fresh;
        RayBurstReset();
        RayBurstStart(kEmitter, 320, 240, 0, 0, 0, type);
        for (int32_t c = 1; c <= 96; ++c) {
            fresh.emplace_back(640, 480);
            RayBurstDrawBattle(fresh.back().px.data(), 640, 480, 0, 0);
        }
        RayBurstReset();
        RayBurstStart(kEmitter, 320, 240, 0, 0, 0, 5);
        Canvas16 scratch(640, 480);
        for (int32_t c = 1; c <= 40; ++c) RayBurstDrawBattle(scratch.px.data(), 640, 480, 0, 0);
        RayBurstStart(kEmitter, 320, 240, 0, 0, 0, type);
        const RayBurstEmitter before = *RayBurstGet(kEmitter);
        for (int32_t c = 1; c <= 96; ++c) {
            Canvas16 got(640, 480);
            RayBurstDrawBattle(got.px.data(), 640, 480, 0, 0);
            ASSERT_EQ(Differences(got, fresh[c - 1]), 0) << "counter " << c;
        }
        const RayBurstEmitter* em = RayBurstGet(kEmitter);
        EXPECT_EQ(em->active, 0);
        for (int32_t i = rays; i < kRayBurstMaxRays; ++i) {
            EXPECT_EQ(em->counter[i], before.counter[i]) << i;
            EXPECT_EQ(em->angle[i], before.angle[i]) << i;
            EXPECT_EQ(em->length[i], before.length[i]) << i;
        }
    }
}

// The span lists: outward is inward backwards; the converging pairs are
// inward pairs 1-24, then (100, 78).
TEST_P(RayBeamTest, SpanLists) {
    EXPECT_EQ(RayInwardSpans[0].outer, 100);
    EXPECT_EQ(RayInwardSpans[0].inner, 78);
    EXPECT_EQ(RayInwardSpans[12].inner, 0);
    EXPECT_EQ(RayInwardSpans[24].outer, 1);
    for (int i = 0; i < kRaySpanCount; ++i) {
        EXPECT_EQ(RayOutwardSpans[i].outer, RayInwardSpans[24 - i].outer) << i;
        EXPECT_EQ(RayOutwardSpans[i].inner, RayInwardSpans[24 - i].inner) << i;
        const RaySpan want = i < 24 ? RayInwardSpans[i + 1] : RaySpan{100, 78};
        EXPECT_EQ(RayConvergeSpans[i].outer, want.outer) << i;
        EXPECT_EQ(RayConvergeSpans[i].inner, want.inner) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, RayBeamTest, testing::Values(565, 555), PixelLayoutName);

}  // namespace
