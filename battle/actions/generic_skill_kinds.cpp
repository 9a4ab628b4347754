// Generic effect kinds 54-64: the moving parts of the enemy skills'
// pictures. They decide nothing; the skill's own lists apply its effect.
// Families: objects circling in a vertical plane with a trail of fading
// copies (54, 57, 58, 61), streams gliding from the enemies to the party's
// middle (55, 59), invisible points scattering one-shot sprites in six
// directions (56, 60), pieces falling from high above onto a party position
// (62), a rain across the screen (63) and a fading copy of the acting enemy
// (64). One builder each, whatever the AnmSkip setting.
//
// Opcodes of the rows besides those of the other generic kinds: 29 restart
// the own sprite with a sequence played once; 125 one-shot sprite at the own
// point (the drops); 127 generic effect (kind 13 trails, kind 62 pieces);
// 230/231 second angle; 239/240 on a tilted circle.
#include <cstdint>

#include "battle/actions/generic_kinds.h"
#include "battle/battle_diag.h"
#include "battle/battle_op_args.h"
#include "battle/battle_record.h"
#include "battle/trig_tables.h"
#include "engine/anime.h"

namespace {

constexpr BtlRowTemplate kStopEnd[] = {BtlRow(64), BtlRow(15)};
constexpr BtlRowTemplate kWaitEnd[] = {BtlRow(35), BtlRow(15)};
constexpr int32_t kTrailKind = 13, kPieceKind = 62;
constexpr int32_t kOrbitFrames = 16, kOrbitRadius = 256;

// One sixth of a turn apart, by a6 0-5; any other a6 counts as 0.
constexpr int32_t kStartAngles[6] = {0, 42, 85, 128, 170, 213};
int32_t StartSix(int32_t kind, int32_t a6) {
    if (a6 >= 0 && a6 < 6) return a6;
    BtlReportFault(BtlFault::BadArgument, "generic effect of kind %d: start %d counts as 0", kind, a6);
    return 0;
}

// Between party positions 1 and 4: the middle of the party's side.
BtlPoint PartyMiddle() {
    const BtlPoint p = BtlPositionTable.Party[1], q = BtlPositionTable.Party[4];
    return {(p.X + q.X) / 2, (p.Y + q.Y) / 2};
}

// A fading copy of this object's sprite where it stands now (kind 13).
void Trail(const BtlRowSink& list, int32_t msa, int32_t seq) {
    list.Row(127, {0, 0, 0, msa, seq, 0, kTrailKind, 0});
}
// A one-shot sprite at this object's point, played once.
void Drop(const BtlRowSink& list, int32_t msa, int32_t seq, int32_t n) {
    list.Row(125, {0, 0, 0, msa, seq, ANIME_END_FREE, n, 0});
}

// Sixteen placements on the circle round k, each followed a frame later by a
// trail copy, while the angle falls by 8 and the radius by 16 a frame.
void SpiralIn(const BtlRowSink& list, BtlPoint3 k, int32_t msa, int32_t trailSeq) {
    list.Row(4, {kOrbitFrames});
    list.Row(239, {k.X, k.Y, k.Z});
    list.Row(2);
    Trail(list, msa, trailSeq);
    list.Row(225, {-8});
    list.Row(227, {-16});
    list.Row(5);
}

// ---- Circling objects (kinds 54, 58) --------------------------------------------------------------

void CircleIn(int32_t kind, int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t seq, int32_t a6) {
    BtlGenericSpawn s(kind);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const BtlPoint e = BtlEnemyStand(1);
    const BtlPoint3 k{BtlWrapAdd(e.X, a1), BtlWrapAdd(e.Y, a2), a3};
    s.Start({e.X, e.Y, 0}, a4 + 1, seq, ANIME_END_LOOP);
    s.Orbit(kStartAngles[StartSix(kind, a6)], kOrbitRadius);
    SpiralIn(s.List(), k, a4 + 1, 1);
    s.List().Rows(kStopEnd);
}

// ---- Streams (kinds 55, 59) -------------------------------------------------------------------------

void Stream(int32_t kind, int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t dropSeq) {
    constexpr int32_t kFrames = 16, kDropFrames = 13;
    BtlGenericSpawn s(kind);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const BtlPoint e = BtlEnemyStand(1);
    const BtlPoint3 from{BtlWrapAdd(e.X, a1), BtlWrapAdd(e.Y, a2), a3};
    const BtlPoint m = PartyMiddle();
    s.Start(from, a4 + 1, 2, ANIME_END_LOOP);
    const BtlRowSink& list = s.List();
    list.Row(4, {kFrames});
    Drop(list, a4 + 1, dropSeq, kDropFrames);
    list.Row(41, {BtlGenericStep(BtlGenericDiff(m.X, from.X), kFrames),
                  BtlGenericStep(BtlGenericDiff(m.Y, from.Y), kFrames)});
    list.Row(46, {BtlGenericStep(BtlGenericDiff(0, from.Z), kFrames)});
    list.Row(2);
    list.Row(5);
    list.Rows(kStopEnd);
}

// ---- Scatter points (kinds 56, 60) ------------------------------------------------------------------

void Scatter(int32_t kind, int32_t o, int32_t msa, int32_t seq, int32_t a6) {
    // Pixels a frame by a6; 0 and any value above 5 take the first row.
    static constexpr BtlPoint kWays[6] = {{-42, 9}, {-24, -18}, {18, -21}, {-18, 21}, {24, 18}, {42, -9}};
    BtlGenericSpawn s(kind);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const BtlPoint m = PartyMiddle();
    s.Point({m.X, m.Y, 0});
    const BtlPoint way = kWays[a6 >= 1 && a6 <= 5 ? a6 : 0];
    const BtlRowSink& list = s.List();
    list.Row(4, {4});
    list.Row(41, {BtlFixed(way.X), BtlFixed(way.Y)});
    Drop(list, msa, seq, 0);
    list.Row(3, {1});
    list.Row(5);
    list.Rows(kStopEnd);
}

}  // namespace

void BtlGenericKind54(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t, int32_t a6, int32_t,
                      int32_t) {
    CircleIn(54, o, a1, a2, a3, a4, 2, a6);
}

void BtlGenericKind58(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                      int32_t) {
    static constexpr int32_t kSeq[4] = {1, 1, 1, 2};
    CircleIn(58, o, a1, a2, a3, a4, kSeq[BtlGenericLevel(58, a5)], a6);
}

void BtlGenericKind55(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t, int32_t, int32_t,
                      int32_t) {
    Stream(55, o, a1, a2, a3, a4, 0);
}

void BtlGenericKind59(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t, int32_t,
                      int32_t) {
    static constexpr int32_t kDropSeq[4] = {1, 1, 2, 0};
    Stream(59, o, a1, a2, a3, a4, kDropSeq[BtlGenericLevel(59, a5)]);
}

void BtlGenericKind56(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t, int32_t a6, int32_t, int32_t) {
    Scatter(56, o, a4 + 2, 0, a6);
}

void BtlGenericKind60(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    struct Look {
        int32_t Part, Seq;  // the sprite-animation slot a4 + Part
    };
    static constexpr Look kDrops[4] = {{1, 4}, {1, 5}, {1, 6}, {2, 0}};
    const Look& d = kDrops[BtlGenericLevel(60, a5)];
    Scatter(60, o, a4 + d.Part, d.Seq, a6);
}

// ---- Circling object that lands (kind 57) -----------------------------------------------------------

void BtlGenericKind57(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                      int32_t) {
    constexpr int32_t kLanding = 16, kLandHeight = 8;
    // By strength: the sprite's and the trail's sequences, the final look.
    static constexpr int32_t kSeq[4] = {1, 2, 3, 3};
    static constexpr int32_t kTrailSeq[4] = {1, 1, 2, 3};
    static constexpr int32_t kFinalPart[4] = {0, 0, 1, 1};
    static constexpr int32_t kFinalSeq[4] = {5, 6, 0, 1};
    BtlGenericSpawn s(57);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const int32_t q = BtlGenericLevel(57, a5);
    const int32_t six = StartSix(57, a6);
    const BtlPoint e = BtlEnemyStand(0);
    const BtlPoint3 k{BtlWrapAdd(e.X, a1), BtlWrapAdd(e.Y, a2), a3};
    // Whether or not a member stands there.
    const BtlPoint to = BtlPositionTable.Party[six];
    s.Start(k, a4, kSeq[q], ANIME_END_LOOP);
    s.Orbit(kStartAngles[six], kOrbitRadius);
    const BtlRowSink& list = s.List();
    SpiralIn(list, k, a4, kTrailSeq[q]);
    list.Row(51, {BtlFixed(k.X), BtlFixed(k.Y), BtlFixed(k.Z)});
    list.Row(4, {kLanding});
    list.Row(41, {BtlGenericStep(BtlGenericDiff(to.X, k.X), kLanding),
                  BtlGenericStep(BtlGenericDiff(to.Y, k.Y), kLanding)});
    list.Row(46, {BtlGenericStep(BtlGenericDiff(kLandHeight, k.Z), kLanding)});
    list.Row(2);
    list.Row(5);
    list.Row(51, {BtlFixed(to.X), BtlFixed(to.Y + 1), BtlFixed(1)});
    if (q >= 2) Drop(list, a4, 6, 0);
    list.Row(29, {a4 + kFinalPart[q], kFinalSeq[q], ANIME_END_FREE});
    list.Rows(kWaitEnd);
}

// ---- Rising ring and its falling pieces (kinds 61, 62) -----------------------------------------------

void BtlGenericKind61(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    // The same offset the emitting skill's builder uses for its centre.
    constexpr int32_t kDx = 48, kDy = 24, kHeight = 24;
    static constexpr int32_t kSeq[4] = {1, 2, 3, 3};
    static constexpr int32_t kPieces[4] = {4, 6, 8, 10};
    BtlGenericSpawn s(61);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const int32_t q = BtlGenericLevel(61, a5);
    const int32_t six = StartSix(61, a6);
    const BtlPoint e = BtlEnemyStand(2);
    const BtlPoint3 k{e.X + kDx, e.Y + kDy, kHeight};
    s.Start(k, a4, kSeq[q], ANIME_END_LOOP);
    s.Orbit(kStartAngles[six], 0);
    const BtlRowSink& list = s.List();
    // The ring opens to radius 128 ...
    list.Row(4, {16});
    Trail(list, a4, kSeq[q]);
    list.Row(227, {8});
    list.Row(225, {-8});
    list.Row(239, {k.X, k.Y, k.Z});
    list.Row(2);
    list.Row(5);
    // ... then tilts flat as its second angle falls from 62 to 0, rising
    // 8 px a frame.
    list.Row(232, {0, 0, 0});
    list.Row(230, {64});
    list.Row(4, {32});
    Trail(list, a4, kSeq[q]);
    list.Row(231, {-2});
    list.Row(225, {-8});
    list.Row(233, {0, 0, 8});
    list.Row(240, {k.X, k.Y, k.Z});
    list.Row(2);
    list.Row(5);
    list.Row(4, {kPieces[q]});
    list.Row(127, {0, 0, 0, a4, 0, six, kPieceKind, 0});
    list.Row(3, {2});
    list.Row(5);
    list.Rows(kStopEnd);
}

void BtlGenericKind62(int32_t, int32_t, int32_t, int32_t, int32_t a4, int32_t, int32_t a6, int32_t, int32_t) {
    constexpr int32_t kHeight = 512;
    if (a6 < 0 || a6 >= kBtlFormationPositions) {
        BtlReportFault(BtlFault::BadArgument, "generic effect of kind 62: party position %d, none spawned", a6);
        return;
    }
    BtlGenericSpawn s(62);
    if (!s.Take(BtlSlotRule::Any, 0)) return;
    const int32_t angle = BtlGenericDraw(256);
    const int32_t d = BtlGenericDraw(3) * 16 + 8;
    const BtlPoint at = BtlPositionTable.Party[a6];
    const BtlPoint3 p{at.X + ((BtlCosTable[angle] * d) >> 16), at.Y + 1 + ((BtlSinTable[angle] * d) >> 16), kHeight};
    s.Start(p, a4 + 1, 1, ANIME_END_LOOP);
    const BtlRowSink& list = s.List();
    list.Row(4, {8});
    list.Row(46, {BtlFixed(-64)});
    list.Row(2);
    list.Row(5);
    list.Row(24, {2});
    list.Rows(kWaitEnd);
}

// ---- Rain (kind 63) -------------------------------------------------------------------------------

void BtlGenericKind63(int32_t, int32_t, int32_t, int32_t, int32_t a4, int32_t, int32_t, int32_t, int32_t) {
    constexpr int32_t kTop = 480;
    // By sequence 1-3: pixels a frame.
    static constexpr BtlPoint kSpeed[3] = {{16, 16}, {12, 24}, {8, 32}};
    if (!BtlGenericEnemyArg(63, a4, "enemy slot")) return;
    BtlGenericSpawn s(63);
    if (!s.Take(BtlSlotRule::Any, 0)) return;
    const int32_t k = BtlGenericDraw(3) + 1;
    const int32_t x = BtlGenericDraw(800) - 160;
    const BtlPoint v = kSpeed[k - 1];
    s.Start({x, kTop, kTop}, BtlEnemyEffectMsa(a4, 0), k, ANIME_END_LOOP);
    const BtlRowSink& list = s.List();
    list.Row(4, {kTop / v.Y + 1});
    list.Row(41, {BtlFixed(v.X), BtlFixed(v.Y)});
    list.Row(2);
    list.Row(5);
    list.Rows(kStopEnd);
}

// ---- Fading copy of the acting enemy (kind 64) -----------------------------------------------------

void BtlGenericKind64(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    static constexpr BtlRowTemplate kFade[] = {
        BtlRow(60, 72), BtlRow(57), BtlRow(2), BtlRow(60, 48), BtlRow(57), BtlRow(2),
        BtlRow(60, 24), BtlRow(57), BtlRow(2), BtlRow(60, kBtlNeutral), BtlRow(57),
    };
    constexpr int32_t kCopyMode = 2048;
    if (!BtlGenericEnemyArg(64, o, "acting enemy slot")) return;
    BtlGenericSpawn s(64);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const BtlPoint3 p = BtlGenericSpritePoint(kBtlEnemyInstanceBase + o);
    s.Start(p, a4, a5, a6);
    AnimeSetDrawMode(kBtlEffectInstanceBase + s.Slot(), kCopyMode);
    s.List().Rows(kFade);
    s.List().Rows(kStopEnd);
}
