#include "battle/effects/spells/void_impacts.h"

#include "battle/effects/spells/attack_casting.h"
#include "battle/effects/spells/impact_pieces.h"

namespace {

constexpr int32_t kOpWait = 3, kOpEnd = 15, kOpUnlink = 17, kOpLoopSequence = 20, kOpPlayOnce = 24;
constexpr int32_t kOpWaitSprite = 35, kOpPlace = 51, kOpStopSprite = 64, kOpEnemySpark = 119;
constexpr int32_t kOpOneShotSound = 171, kOpOwnSound = 173, kOpPlayOwnSound = 175, kOpStopOwnSound = 177;
constexpr int32_t kOpFreeOwnSound = 181, kOpRayBurst = 222;
constexpr int32_t kLooping = 1, kHoldLast = 2;
constexpr const char* kHumSound = "WAV\\105.wav";
constexpr const char* kFlashSound = "WAV\\065.wav";
constexpr const char* kBurstLoop = "WAV\\030b.wav";
constexpr const char* kBlastSound = "WAV\\010b.wav";
constexpr const char* kBeamSound = "WAV\\200a.wav";

// The void hit: digit set 6, spark 11 (spell 17's strike), never nullified.
constexpr int32_t kVoidElement = 6, kVoidSpark = 11;
constexpr BtlSpellElementHit kVoid{kVoidElement, kVoidElement, 0, kVoidSpark, false};

// The caster's hum on the object's own channel, looping.
void HumOn(const BtlRowSink& sink, const char* file) {
    BtlImpactSoundRow(sink, kOpOwnSound, file);
    sink.Row(kOpPlayOwnSound, {kLooping});
}
void HumOff(const BtlRowSink& sink) {
    sink.Row(kOpStopOwnSound);
    sink.Row(kOpFreeOwnSound);
}

// ---- Spell 16 ---------------------------------------------------------------------------------

// By level: the burst's sequence V (levels 2 and 3 alike) and the waits
// before the blast sound (W1) and before the damage (W2).
struct Burst16 {
    int32_t Sequence, BeforeBlast, BeforeDamage;
};
constexpr Burst16 kBurst16[kBtlSpellLevels] = {{1, 14, 10}, {2, 14, 31}, {3, 28, 20}, {3, 28, 20}};
constexpr int32_t kHumFrames = 54;
constexpr int32_t kBurstHeight = 16;

// ---- Spell 17 ---------------------------------------------------------------------------------

// The tint hand-over: request 6 (the casting script's) ends, request 8
// starts (the casting script ends it).
constexpr int32_t kCastingTint = 6, kBrightTint = 8;
constexpr BtlTintStep kTintHandOver[] = {{kCastingTint, -1}, {kBrightTint, 1}};
constexpr BtlPoint kBeforeColumn{40, 20};
constexpr BtlFlashTriple kBeamColour{16, 128, 16};
constexpr int32_t kBeamTypeBase = 2;  // beam types 2-5 by level

// The five spark waves over the column: the spark types of each target's
// rows and the wait that closes the wave.
struct Wave {
    int32_t Sparks[2];
    int32_t Count;
    int32_t Wait;
};
constexpr Wave kWaves[] = {{{6, 5}, 2, 9}, {{7}, 1, 9}, {{9}, 1, 18}, {{10}, 1, 9}, {{8}, 1, 5}};

// Each target in list order: the number, the reaction, spark 11.
void ColumnHits(const BtlRowSink& sink, BtlSpellCaster caster) {
    for (int32_t t : BtlImpactTargetList(caster)) BtlSpellHitEnemy(sink, kVoid, t, BtlImpactAmount(caster, t), true);
}

}  // namespace

void BtlSpellImpactFull16(int32_t row, int32_t spell, int32_t target) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    if (!BtlImpactCheckSingle(caster, spell, target, "void impact")) return;
    const Burst16& b = kBurst16[BtlImpactSpellLevel(caster, spell)];
    BtlSpellImpactStart fx = BtlSpellImpactBegin(caster, spell, BtlSpellOrigin::Attack, {0, 0, kHoldLast});
    if (!fx.Taken()) return;
    const BtlPoint at = BtlEnemyStand(target);
    const BtlRowSink sink = fx.Rows();
    HumOn(sink, kHumSound);
    sink.Row(kOpWait, {kHumFrames});
    HumOff(sink);
    BtlImpactSoundRow(sink, kOpOneShotSound, kFlashSound);
    sink.Row(kOpWaitSprite);
    sink.Row(kOpPlace, {BtlFixed(at.X), BtlFixed(at.Y + 1), BtlFixed(kBurstHeight)});
    HumOn(sink, kBurstLoop);
    sink.Row(kOpPlayOnce, {b.Sequence});
    sink.Row(kOpWait, {b.BeforeBlast});
    BtlImpactSoundRow(sink, kOpOneShotSound, kBlastSound);
    sink.Row(kOpWait, {b.BeforeDamage});
    BtlSpellHitEnemy(sink, kVoid, target, BtlImpactAmount(caster, 0), false);
    // The caster waits for the whole burst.
    sink.Row(kOpWaitSprite);
    sink.Row(kOpUnlink);
    HumOff(sink);
    sink.Park(kOpEnd);
}

void BtlSpellImpactShort16(int32_t row, int32_t spell, int32_t target) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    if (!BtlImpactCheckSingle(caster, spell, target, "void impact")) return;
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    BtlImpactSoundRow(sink, kOpOneShotSound, kBlastSound);
    BtlSpellHitEnemy(sink, kVoid, target, BtlImpactAmount(caster, 0), false);
    BtlSpellImpactEnd(sink, false);
}

void BtlSpellImpactFull17(int32_t row, int32_t spell, int32_t target) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    if (!BtlCheckCaster(caster, "void column impact")) return;
    const int32_t level = BtlImpactSpellLevel(caster, spell);
    // With no object free the hand-over of the tint is made at once.
    BtlSpellImpactStart fx =
        BtlSpellImpactBegin(caster, spell, BtlSpellOrigin::Attack, {0, 0, kHoldLast}, kTintHandOver);
    if (!fx.Taken()) return;
    // The lane point where the caster stands to cast, and the flash point
    // from it at the spell's origin offset.
    const BtlPoint front = BtlPositionTable.Party[BtlSpellColumn(target)];
    const BtlPoint lane{front.X - kBeforeColumn.X, front.Y - kBeforeColumn.Y};
    const BtlOrigin o = BtlSpellOriginOffset(caster, BtlSpellOrigin::Attack);
    const BtlRowSink sink = fx.Rows();
    BtlSpellTint(sink, kCastingTint, -1);
    HumOn(sink, kHumSound);
    sink.Row(kOpWait, {14});
    sink.Row(kOpRayBurst, {row, lane.X + o.X, lane.Y + o.Y - o.Z, kBtlFlashPower, 0, BtlFlashColour(kBeamColour),
                           kBeamTypeBase + level});
    BtlSpellTint(sink, kBrightTint, 1);
    sink.Row(kOpWait, {22});
    BtlImpactSoundRow(sink, kOpOneShotSound, kFlashSound);
    sink.Row(kOpWait, {3});
    BtlImpactSoundRow(sink, kOpOneShotSound, kBeamSound);
    sink.Row(kOpWaitSprite);
    HumOff(sink);
    sink.Row(kOpLoopSequence, {1});
    sink.Row(kOpWait, {10});
    const BtlImpactTargets list = BtlImpactTargetList(caster);
    for (const Wave& w : kWaves) {
        for (int32_t t : list)
            for (int32_t k = 0; k < w.Count; ++k) sink.Row(kOpEnemySpark, {t, w.Sparks[k]});
        sink.Row(kOpWait, {w.Wait});
    }
    sink.Row(kOpStopSprite);
    ColumnHits(sink, caster);
    sink.Row(kOpUnlink);
    HumOff(sink);
    sink.Park(kOpEnd);
}

void BtlSpellImpactShort17(int32_t row, int32_t spell, int32_t) {
    const BtlSpellCaster caster = BtlPartyCaster(row);
    BtlSpellImpactStart fx = BtlSpellImpactBeginShort(caster, spell);
    if (!fx.Taken()) return;
    const BtlRowSink sink = fx.Rows();
    ColumnHits(sink, caster);
    BtlSpellImpactEnd(sink, false);
}

namespace {

constexpr BtlSpellCase<BtlSpellImpactTriple> kImpact[] = {
    {16, BtlSpellImpactSelector16},
    {17, BtlSpellImpactSelector17},
};

}  // namespace

BtlSpellFamily BtlVoidImpactFamily() { return BtlSpellFamily{.Impact = kImpact}; }
