// Generic effect kinds 0-16 and 50: the pieces of the spell impacts (falling
// and bursting pieces, circling pieces, the soul with its trail, the shower)
// and the gauge pop-ups of the healing spells and items. Every one of them is
// spawned by an effect object's list and has one builder.
//
// Opcodes of the rows (effect object): 2 yield; 3 wait; 4/5 loop; 6/7 second
// loop; 20/24 own sequence, repeating / once; 35 wait for the own sequence;
// 41 move x, y; 42 shake an enemy's sprite; 46 move z; 57 brightness onto
// the sprite; 60 brightness byte; 64 stop the own sprite; 125 one-shot sprite
// at the own point; 127 generic effect; 171 sound; 225/227/228 orbit angle
// and radius; 229 on a circle; 232/233 velocity; 235 move by the velocity;
// 236 velocity toward a point; 237/238 on a flattened ellipse.
#include <cstdint>
#include <span>

#include "battle/actions/generic_kinds.h"
#include "battle/battle_op_args.h"
#include "battle/battle_record.h"
#include "battle/trig_tables.h"
#include "engine/anime.h"

namespace {

using Rows = std::span<const BtlRowTemplate>;

constexpr BtlPoint3 kOffScreen{-10, -10, 0};  // where the circling pieces start before their first place
constexpr int32_t kFieldX = 320, kFieldY = 480;  // the centre of the screen-wide orbits
constexpr int32_t kTrailKind = 13, kParticleKind = 14;
constexpr int32_t kTrailMode = ANIME_END_LOOP;

constexpr BtlRowTemplate kWaitEnd[] = {BtlRow(35), BtlRow(15)};
constexpr BtlRowTemplate kStopEnd[] = {BtlRow(64), BtlRow(15)};
constexpr BtlRowTemplate kEnd[] = {BtlRow(15)};

// A copy that darkens over three frames and then vanishes (kinds 2 and 13).
constexpr BtlRowTemplate kFadeOut[] = {
    BtlRow(60, 96), BtlRow(57), BtlRow(2), BtlRow(60, 64), BtlRow(57), BtlRow(2),
    BtlRow(60, 32), BtlRow(57), BtlRow(2), BtlRow(60, kBtlNeutral), BtlRow(57),
    BtlRow(64), BtlRow(15),
};

int32_t RandomAngle() { return BtlGenericDraw(256); }
// The starting angle of the pieces that come in pairs from both sides.
int32_t HalfAngle(int32_t half) { return half != 0 ? 128 : 0; }
// The place in a ring of m pieces of the piece spawned on loop pass c.
int32_t RingAngle(int32_t c, int32_t m) { return static_cast<int32_t>((static_cast<int64_t>(c) - 1) * 256 / m); }

// The middle of the field: halfway between party position 1 and enemy entry 1.
BtlPoint Middle() {
    const BtlPoint q = BtlPositionTable.Party[1];
    const BtlPoint e = BtlEnemyStand(1);
    return {(q.X + e.X) / 2, (q.Y + e.Y) / 2};
}

// Kinds 0-2: one-shot objects started at the running object's point plus
// (a1, a2, a3 + lift).
bool StartAtOwn(BtlGenericSpawn& s, int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t msa, int32_t seq,
                int32_t lift, int32_t mode) {
    if (!BtlGenericEffectArg(s.Kind(), o, "running effect object") || !s.Take(BtlSlotRule::Any, o)) return false;
    const BtlPoint3 own = BtlGenericOwnPoint(o);
    s.Start({BtlWrapAdd(own.X, a1), BtlWrapAdd(own.Y, a2), BtlWrapAdd(own.Z, BtlWrapAdd(a3, lift))}, msa, seq, mode);
    return true;
}

// Kinds 3 and 50: the stored amount on a member / an enemy.
constexpr BtlGaugePopUp kHealMember{false, 147, 8};
constexpr BtlGaugePopUp kHealEnemy{true, 148, 8};

}  // namespace

// ---- Falling and bursting pieces -------------------------------------------------------------

void BtlGenericKind00(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                      int32_t) {
    constexpr int32_t kLift = 160;
    enum : int32_t { kSeq };
    static constexpr BtlRowTemplate kSoundIn[] = {BtlSoundRow("WAV\\110.wav")};
    static constexpr BtlRowTemplate kDrop[] = {
        BtlRow(35), BtlRow(20, BtlParam(kSeq, 1)),
        BtlRow(4, 4), BtlRow(46, BtlFixed(-40)), BtlRow(2), BtlRow(5),
        BtlRow(24, BtlParam(kSeq, 2)),
    };
    static constexpr BtlRowTemplate kSoundOut[] = {BtlSoundRow("WAV\\111.wav")};
    BtlGenericSpawn s(0);
    if (!StartAtOwn(s, o, a1, a2, a3, a4, a5, kLift, ANIME_END_HOLD)) return;
    BtlRowParams p;
    p.Value[kSeq] = a5;
    if (a6 != 0) s.List().Rows(kSoundIn);
    s.List().Rows(kDrop, p);
    if (a6 != 0) s.List().Rows(kSoundOut);
    s.List().Rows(kWaitEnd);
}

void BtlGenericKind01(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t, int32_t,
                      int32_t) {
    enum : int32_t { kMsa };
    static constexpr BtlRowTemplate kGlide[] = {
        BtlRow(3, 36),
        BtlRow(4, 20), BtlRow(41, BtlFixed(-4), BtlFixed(2)), BtlRow(2), BtlRow(5),
        BtlRow(6, 3),
        BtlRow(125, 0, 0, 0, BtlParam(kMsa), 1, ANIME_END_FREE, 0, 0),
        BtlRow(4, 20), BtlRow(41, BtlFixed(-4), BtlFixed(2)), BtlRow(2), BtlRow(5),
        BtlRow(7),
    };
    BtlGenericSpawn s(1);
    if (!StartAtOwn(s, o, a1, a2, a3, a4, a5, 0, ANIME_END_FREE)) return;
    BtlRowParams p;
    p.Value[kMsa] = a4;
    s.List().Rows(kGlide, p);
    s.List().Rows(kWaitEnd);
}

void BtlGenericKind02(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t, int32_t,
                      int32_t) {
    BtlGenericSpawn s(2);
    if (!StartAtOwn(s, o, a1, a2, a3, a4, a5, 0, ANIME_END_FREE)) return;
    s.List().Rows(kFadeOut);
}

void BtlGenericKind05(int32_t, int32_t, int32_t, int32_t, int32_t a4, int32_t, int32_t, int32_t, int32_t) {
    // A slow small piece, or (one draw in four) a fast large one.
    struct Piece {
        int32_t Y, Z, Seq, Frames, Dx, Dz;
    };
    static constexpr Piece kSlow{600, 632, 4, 34, -8, -16}, kFast{640, 672, 5, 17, -16, -32};
    enum : int32_t { kFrames, kDx, kDz };
    static constexpr BtlRowTemplate kFall[] = {
        BtlRow(4, BtlParam(kFrames)), BtlRow(41, BtlParam(kDx), 0), BtlRow(46, BtlParam(kDz)), BtlRow(2), BtlRow(5),
    };
    BtlGenericSpawn s(5);
    if (!s.Take(BtlSlotRule::Any, 0)) return;
    const int32_t x = BtlGenericDraw(800) + 64;
    const Piece& piece = BtlGenericDraw(4) != 0 ? kSlow : kFast;
    s.Start({x, piece.Y, piece.Z}, a4, piece.Seq, ANIME_END_LOOP);
    BtlRowParams p;
    p.Value[kFrames] = piece.Frames;
    p.Value[kDx] = BtlFixed(piece.Dx);
    p.Value[kDz] = BtlFixed(piece.Dz);
    s.List().Rows(kFall, p);
    s.List().Rows(kStopEnd);
}

void BtlGenericKind06(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t, int32_t a6, int32_t, int32_t) {
    constexpr int32_t kHeight = 480;
    enum : int32_t { kSeq };
    static constexpr BtlRowTemplate kLand[] = {
        BtlRow(4, 12), BtlRow(46, BtlFixed(-40)), BtlRow(2), BtlRow(5),
        BtlRow(24, BtlParam(kSeq, 1)),
        BtlSoundRow("WAV\\111.wav"),
    };
    BtlGenericSpawn s(6);
    if (!BtlGenericEffectArg(6, o, "running effect object") || !s.Take(BtlSlotRule::Any, o)) return;
    const int32_t level = BtlGenericLevel(6, a6);
    const int32_t angle = BtlGenericDraw(256);
    const int32_t distance = BtlGenericDraw(64);
    // Levels 1 and 2 draw their piece; 0 always the small one, 3 the large.
    int32_t seq = level == 3 ? 7 : 1;
    if (level == 1) seq = BtlGenericDraw(2) == 0 ? 4 : 1;
    if (level == 2) {
        const int32_t r = BtlGenericDraw(8);
        seq = r == 0 ? 7 : r <= 3 ? 4 : 1;
    }
    const BtlPoint e = BtlEnemyStand(BtlGenericEnemyEntry(BtlGenericLoopCount(o)));
    s.Start({e.X + ((BtlCosTable[angle] * distance) >> 16), e.Y + ((BtlSinTable[angle] * distance) >> 16), kHeight},
            a4, seq, ANIME_END_HOLD);
    BtlRowParams p;
    p.Value[kSeq] = seq;
    s.List().Rows(kLand, p);
    s.List().Rows(kWaitEnd);
}

// ---- Circling pieces -----------------------------------------------------------------------------

void BtlGenericKind04(int32_t, int32_t, int32_t, int32_t, int32_t a4, int32_t, int32_t, int32_t, int32_t) {
    static constexpr BtlRowTemplate kSwirl[] = {
        BtlRow(4, 60), BtlRow(225, -6), BtlRow(46, BtlFixed(3)),
        BtlRow(237, kFieldX, kFieldY, 0, 160, kBtlOrbitFlatten), BtlRow(2), BtlRow(5),
    };
    BtlGenericSpawn s(4);
    if (!s.Take(BtlSlotRule::Any, 0)) return;
    const int32_t angle = RandomAngle();
    s.Start({kOffScreen.X, kOffScreen.Y, 200}, a4, 3, ANIME_END_LOOP);
    s.Angle(angle);
    s.List().Rows(kSwirl);
    s.List().Rows(kStopEnd);
}

void BtlGenericKind07(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    static constexpr BtlRowTemplate kCircle[] = {
        BtlRow(4, 60), BtlRow(225, -16), BtlRow(237, kFieldX, kFieldY, 0, 240, kBtlOrbitFlatten), BtlRow(2), BtlRow(5),
    };
    BtlGenericSpawn s(7);
    if (!s.Take(BtlSlotRule::After, o)) return;
    s.Start({kOffScreen.X, kOffScreen.Y, 200}, a4, a5, ANIME_END_FREE);
    s.Angle(HalfAngle(a6));
    s.List().Rows(kCircle);
    s.List().Rows(kWaitEnd);
}

void BtlGenericKind08(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    // By level: the pieces in the ring, and the frames between two pieces' strikes.
    static constexpr int32_t kRing[4] = {6, 12, 12, 18};
    static constexpr int32_t kApart[4] = {10, 5, 5, 3};
    enum : int32_t { kWait, kX, kY };
    static constexpr BtlRowTemplate kStrike[] = {
        BtlSoundRow("WAV\\115.wav"),
        BtlRow(4, 16), BtlRow(227, 8), BtlRow(238, kFieldX, kFieldY, 0, kBtlOrbitFlatten), BtlRow(2), BtlRow(5),
        BtlRow(3, BtlParam(kWait)),
        BtlRow(236, BtlParam(kX), BtlParam(kY), 0, 8),
        BtlRow(4, 8), BtlRow(235), BtlRow(2), BtlRow(5),
    };
    BtlGenericSpawn s(8);
    if (!BtlGenericEffectArg(8, o, "running effect object") || !s.Take(BtlSlotRule::After, o)) return;
    const int32_t level = BtlGenericLevel(8, a6);
    const int32_t c = BtlGenericLoopCount(o);
    s.Start({kOffScreen.X, kOffScreen.Y, 240}, a4, a5, ANIME_END_LOOP);
    s.Orbit(RingAngle(c, kRing[level]), 240);
    // The piece of the first pass (the largest count) waits longest, so that
    // the pieces strike one after another.
    const BtlPoint e = BtlEnemyStand(BtlGenericEnemyEntry(c - 1));
    BtlRowParams p;
    p.Value[kWait] = static_cast<int32_t>(static_cast<int64_t>(kApart[level]) * c);
    p.Value[kX] = BtlFixed(e.X);
    p.Value[kY] = BtlFixed(e.Y);
    s.List().Rows(kStrike, p);
    s.List().Rows(kStopEnd);
}

void BtlGenericKind09(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    static constexpr int32_t kRing[4] = {6, 12, 18, 24};
    static constexpr BtlRowTemplate kRise[] = {
        BtlRow(4, 30), BtlRow(225, -4), BtlRow(227, 8), BtlRow(238, kFieldX, kFieldY, 0, kBtlOrbitFlatten),
        BtlRow(2), BtlRow(5),
        BtlRow(4, 40), BtlRow(46, BtlFixed(4)), BtlRow(225, -4), BtlRow(238, kFieldX, kFieldY, 0, kBtlOrbitFlatten),
        BtlRow(2), BtlRow(5),
        BtlRow(4, 20), BtlRow(225, -4), BtlRow(238, kFieldX, kFieldY, 0, kBtlOrbitFlatten), BtlRow(2), BtlRow(5),
    };
    BtlGenericSpawn s(9);
    if (!BtlGenericEffectArg(9, o, "running effect object") || !s.Take(BtlSlotRule::After, o)) return;
    const int32_t level = BtlGenericLevel(9, a6);
    s.Start({kOffScreen.X, kOffScreen.Y, 444}, a4, a5, kBtlEndNone);
    s.Orbit(RingAngle(BtlGenericLoopCount(o), kRing[level]), 16);
    s.List().Rows(kRise);
    s.List().Rows(kStopEnd);
}

void BtlGenericKind10(int32_t o, int32_t a1, int32_t a2, int32_t, int32_t a4, int32_t a5, int32_t, int32_t,
                      int32_t) {
    enum : int32_t { kX, kY };
    static constexpr BtlRowTemplate kFlash[] = {
        BtlRow(238, BtlParam(kX), BtlParam(kY), 0, kBtlOrbitFlatten),
        BtlRow(3, 4),
        BtlSoundRow("WAV\\071.wav"),
    };
    BtlGenericSpawn s(10);
    if (!s.Take(BtlSlotRule::After, o)) return;
    s.Start({kOffScreen.X, kOffScreen.Y, 1}, a4, a5, ANIME_END_FREE);
    s.Orbit(RandomAngle(), 40);
    BtlRowParams p;
    p.Value[kX] = a1;
    p.Value[kY] = a2;
    s.List().Rows(kFlash, p);
    s.List().Rows(kWaitEnd);
}

void BtlGenericKind11(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t, int32_t, int32_t) {
    enum : int32_t { kX, kY };
    // The radius shrinks by 4, 5, ... 13 px a frame, four frames each: 353 to 13.
    static constexpr BtlRowTemplate kSpiral[] = {
        BtlRow(232, BtlFixed(-4), 0, 0),
        BtlRow(4, 10),
        BtlRow(6, 4), BtlRow(225, 2), BtlRow(228), BtlRow(229, BtlParam(kX), BtlParam(kY)), BtlRow(2), BtlRow(7),
        BtlRow(233, BtlFixed(-1), 0, 0),
        BtlRow(5),
    };
    BtlGenericSpawn s(11);
    if (!s.Take(BtlSlotRule::After, o)) return;
    s.Start({kOffScreen.X, kOffScreen.Y, 384}, a4, a5, ANIME_END_LOOP);
    s.Orbit(RandomAngle(), 353);
    const BtlPoint m = Middle();
    BtlRowParams p;
    p.Value[kX] = m.X;
    p.Value[kY] = m.Y + 240;
    s.List().Rows(kSpiral, p);
    s.List().Rows(kStopEnd);
}

namespace {

// Parameters of kind 12's rows.
enum : int32_t { kSoulMsa, kSoulSeq, kSoulEnemy, kSoulX, kSoulY, kSoulToX, kSoulToY };
// A trail copy of the soul's sprite at this frame.
constexpr BtlRowTemplate Trail() {
    return BtlRow(127, 0, 0, 0, BtlParam(kSoulMsa), BtlParam(kSoulSeq), kTrailMode, kTrailKind, 0);
}

}  // namespace

void BtlGenericKind12(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    constexpr int32_t kRadius = 255;
    static constexpr BtlRowTemplate kSoul[] = {
        // It rises 240 px out of the enemy, which shakes.
        BtlSoundRow("WAV\\511.wav"),
        BtlRow(232, 0, 0, BtlFixed(32)),
        BtlRow(4, 8),
        BtlRow(42, 4, -2, BtlParam(kSoulEnemy)), Trail(), BtlRow(233, 0, 0, BtlFixed(-2)), BtlRow(235), BtlRow(2),
        BtlRow(42, -4, 2, BtlParam(kSoulEnemy)), Trail(), BtlRow(233, 0, 0, BtlFixed(-2)), BtlRow(235), BtlRow(2),
        BtlRow(5),
        // It flies out to its own point of the circle round the middle.
        BtlRow(236, BtlParam(kSoulToX), BtlParam(kSoulToY), BtlFixed(384), 16),
        BtlRow(4, 16), Trail(), BtlRow(235), BtlRow(2), BtlRow(5),
        // And spirals in: the radius shrinks by 4, 5, ... 13 px a frame to 0.
        BtlSoundRow("WAV\\513.wav"),
        BtlRow(232, BtlFixed(-4), 0, 0),
        BtlRow(4, 10),
        BtlRow(6, 3), Trail(), BtlRow(225, 4), BtlRow(228), BtlRow(229, BtlParam(kSoulX), BtlParam(kSoulY)),
        BtlRow(2), BtlRow(7),
        BtlRow(233, BtlFixed(-1), 0, 0),
        BtlRow(5),
    };
    if (!BtlGenericEnemyArg(12, a6, "enemy slot")) return;
    BtlGenericSpawn s(12);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const int32_t angle = RandomAngle();
    const BtlPoint e = BtlEnemyStand(a6);
    s.Start({e.X, e.Y + 240, 256}, a4, a5, ANIME_END_LOOP);
    s.Orbit(angle, kRadius);
    const BtlPoint m = Middle();
    BtlRowParams p;
    p.Value[kSoulMsa] = a4;
    p.Value[kSoulSeq] = a5;
    p.Value[kSoulEnemy] = a6;
    p.Value[kSoulX] = m.X;
    p.Value[kSoulY] = m.Y + 240;
    p.Value[kSoulToX] = BtlFixed(m.X) + kRadius * BtlCosTable[angle];
    p.Value[kSoulToY] = BtlFixed(m.Y + 240) + kRadius * BtlSinTable[angle];
    s.List().Rows(kSoul, p);
    s.List().Rows(kStopEnd);
}

void BtlGenericKind13(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    BtlGenericSpawn s(13);
    if (!BtlGenericEffectArg(13, o, "running effect object") || !s.Take(BtlSlotRule::After, o)) return;
    s.Start(BtlGenericSpritePoint(kBtlEffectInstanceBase + o), a4, a5, a6);
    s.List().Rows(kFadeOut);
}

// ---- The shower ----------------------------------------------------------------------------------

void BtlGenericKind14(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t, int32_t, int32_t) {
    enum : int32_t { kSize, kWiden, kStay, kX, kY };
    // The ellipse round the point where the particle was born widens by k,
    // k - 1, ... 1 px a frame, 12 frames each; then the particle stays on it
    // for the rest of its 60 frames, sinking 2 px a frame all along.
    static constexpr BtlRowTemplate kParticle[] = {
        BtlRow(232, BtlParam(kWiden), 0, 0),
        BtlRow(4, BtlParam(kSize)),
        BtlRow(6, 12), BtlRow(46, BtlFixed(-2)), BtlRow(238, BtlParam(kX), BtlParam(kY), 0, kBtlOrbitFlatten),
        BtlRow(2), BtlRow(228), BtlRow(7),
        BtlRow(233, BtlFixed(-1), 0, 0),
        BtlRow(5),
        BtlRow(4, BtlParam(kStay)), BtlRow(46, BtlFixed(-2)),
        BtlRow(238, BtlParam(kX), BtlParam(kY), 0, kBtlOrbitFlatten), BtlRow(2), BtlRow(5),
    };
    if (!BtlGenericEffectArg(14, o, "running effect object")) return;
    BtlGenericSpawn s(14);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const BtlPoint3 own = BtlGenericOwnPoint(o);
    s.Start(own, a4, a5, ANIME_END_LOOP);
    const int32_t k = BtlGenericDraw(4) + 1;
    s.Orbit(RandomAngle(), k);
    BtlRowParams p;
    p.Value[kSize] = k;
    p.Value[kWiden] = BtlFixed(k);
    p.Value[kStay] = 12 * (5 - k);
    p.Value[kX] = own.X;
    p.Value[kY] = own.Y;
    s.List().Rows(kParticle, p);
    s.List().Rows(kStopEnd);
}

void BtlGenericKind15(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t, int32_t, int32_t, int32_t) {
    enum : int32_t { kMsa };
    // Invisible: it moves up the party's side and drops four particles a frame.
    static constexpr BtlRowTemplate kEmit[] = {
        BtlRow(3, 15),
        BtlSoundRow("WAV\\515.wav"),
        BtlRow(4, 40),
        BtlRow(6, 4), BtlRow(127, 0, 0, 0, BtlParam(kMsa), 0, ANIME_END_LOOP, kParticleKind, 0), BtlRow(7),
        BtlRow(41, BtlFixed(8), BtlFixed(-4)), BtlRow(2),
        BtlRow(5),
    };
    BtlGenericSpawn s(15);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const BtlPoint front = BtlPositionTable.Party[0], back = BtlPositionTable.Party[3];
    s.Point({(front.X + back.X) / 2 - 80, (front.Y + back.Y) / 2 + 40, 120});
    BtlRowParams p;
    p.Value[kMsa] = a4;
    s.List().Rows(kEmit, p);
    s.List().Rows(kEnd);
}

// ---- Short pieces ------------------------------------------------------------------------------

void BtlGenericKind16(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                      int32_t) {
    enum : int32_t { kX, kY };
    static constexpr BtlRowTemplate kSpark[] = {BtlRow(229, BtlParam(kX), BtlParam(kY))};
    BtlGenericSpawn s(16);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const int32_t level = BtlGenericLevel(16, a6);
    // The record keeps its point: the list places the sprite itself.
    const int32_t y = BtlWrapAdd(a2, 40);
    s.StartSprite({a1, y, BtlWrapAdd(a3, 40)}, a4, a5, ANIME_END_FREE);
    const int32_t angle = RandomAngle();
    s.Orbit(angle, 8 * BtlGenericDraw(level + 2) + 8);
    BtlRowParams p;
    p.Value[kX] = a1;
    p.Value[kY] = y;
    s.List().Rows(kSpark, p);
    s.List().Rows(kWaitEnd);
}

// ---- Gauge pop-ups -----------------------------------------------------------------------------

void BtlGenericKind03(int32_t, int32_t, int32_t, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    BtlGenericGaugePopUp(3, kHealMember, a3, a4, a5, a6);
}

void BtlGenericKind50(int32_t, int32_t, int32_t, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    BtlGenericGaugePopUp(50, kHealEnemy, a3, a4, a5, a6);
}
