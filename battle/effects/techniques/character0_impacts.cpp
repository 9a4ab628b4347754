// Character 0's technique impacts: the wave down a column (0), the blade over
// all enemies (1) and the heal of concentration (5)
// (battle/effects/techniques/character0.h).
#include "battle/battle_diag.h"
#include "battle/effects/techniques/character0.h"
#include "battle/effects/techniques/impact_rows.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "engine/anime.h"

namespace {

constexpr const char* kWindSound = "WAV\\106.wav";
constexpr const char* kGlowSound = "WAV\\065.wav";
constexpr const char* kHealSound = "WAV\\123.wav";

constexpr int32_t kHitStyle = 2, kHitSpark = 7;
constexpr int32_t kTravelSeq = 2, kCloseSeq = 3;
constexpr int32_t kFirstColumnCode = 10;
constexpr int32_t kAfterimageLevel = 2;  // impact 0 leaves afterimages from this level on
constexpr int32_t kFurther = 64;         // pixels the wave and the blade travel past their goal
constexpr int32_t kTailFrames = 4;
constexpr int32_t kBladeFrames = 8;
constexpr int32_t kBladeAim = 1;         // the blade aims at the middle of the front row
constexpr int32_t kHealStyle = 8;
constexpr int32_t kGlowKind = 16, kGlowHeight = 16, kGlowSeq = 1, kHealSeq = 2;
constexpr int32_t kGlowLead = 20, kHealWait = 46;

// One hit of `percent` on enemy e as BtlImpactEnemyHit writes it.
void Hit(const BtlRowSink& s, const BtlTecActor& a, int32_t e, int32_t percent) {
    int32_t amount = BtlTechPhysDamage(a.Character, e, 0, percent);
    BtlTechElementRate(a.Character, a.Index, e, &amount);
    BtlImpactEnemyHit(s, e, amount, kHitStyle, kHitSpark);
}

// The frames for `further` more pixels at `step` (16.16) per frame; 0 when
// the step does not move along x.
int32_t FramesFor(int32_t further, int32_t step) {
    // A zero step would divide by zero below, so it is reported and 0 comes back; every caller
    // treats 0 as no further travel.
    if (step == 0) {
        BtlReportFault(BtlFault::BadArgument, "technique impact: a travel that does not move along x");
        return 0;
    }
    // The step is 16.16, so the count is pixels * 65536 / step, truncated toward zero. With a step
    // of 1310720 (20 pixels a frame), 64 pixels give 3 frames. A step moving the other way gives a
    // negative count, which Travel and WaveTravel skip.
    return static_cast<int32_t>(static_cast<int64_t>(further) * 65536 / step);
}

// A travel loop with its step; a count below 1 writes nothing.
void Travel(const BtlRowSink& s, BtlImpactStep step, int32_t frames) {
    if (frames >= 1) BtlImpactTravelBy(s, step, frames);
}

// ---- Impact 0 -----------------------------------------------------------------------------------

// Impact 0's travel: at levels 2-3 each frame leaves an afterimage first.
void WaveTravel(const BtlRowSink& s, const BtlTecActor& a, BtlImpactStep step, int32_t frames) {
    if (frames < 1) return;
    if (a.Level < kAfterimageLevel) {
        BtlImpactTravelBy(s, step, frames);
        return;
    }
    // Hand-written travel loop of `frames` passes: each pass writes the op 126 afterimage row with
    // the close sequence and the effect's anime, then the op 41 step.
    s.Row(4, {frames});
    s.Row(126, {0, 0, 0, a.Anime(), kCloseSeq, 1, 0, 0});
    s.Row(41, {step.Dx, step.Dy});
    s.Row(2);
    s.Row(5);
}

struct WavePlan {
    int32_t Frames;     // n
    int32_t Front;      // P1
    // The fields are fixed from the level tables and the target list before any row is written, so
    // both forms hit the same enemies with the same powers.
    int32_t Back;       // P2, P1 with nobody in front
    int32_t FrontHit;   // the enemy hit at the front of the column, -1 none
    int32_t BackHit;    // the enemy hit behind, -1 none
};

WavePlan PlanWave(const BtlTecActor& a) {
    WavePlan w{BtlTecImpact00Frames[a.Level], BtlTecImpact00FrontPower[a.Level], BtlTecImpact00BackPower[a.Level],
               -1, -1};
    // Target codes 10-12 name columns 0-2; the column index is also the enemy slot at its front.
    // For example, code 11 gives slot 1.
    const int32_t c = a.Code - kFirstColumnCode;
    const BtlEnemySlot* front = BtlEnemy(c);
    // An empty front slot (no record, or MonsterId -1) gives the enemy behind the front power. At
    // level 0 that is 70 percent instead of 45.
    if (!front || front->MonsterId == -1) w.Back = w.Front;
    // The back hit follows the list position the front hit leaves.
    int32_t pos = 0;
    const int32_t first = a.Target(0);
    // The first list entry counts as the front hit only if it is a front-row slot. Otherwise the
    // back candidate is read from position 0, not 1.
    if (first >= 0 && first < kBtlFrontRow) {
        w.FrontHit = first;
        pos = 1;
    }
    const int32_t behind = a.Target(pos);
    // Only a back-row slot, in the range [kBtlFrontRow, kBtlEnemySlots), becomes the back hit;
    // anything else leaves -1.
    if (behind >= kBtlFrontRow && behind < kBtlEnemySlots) w.BackHit = behind;
    return w;
}

void WaveImpact(int32_t r, int32_t index, int32_t code, bool full) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const WavePlan w = PlanWave(a);
    // The short form spawns no travelling sprite and writes the hits in order, front first.
    if (!full) {
        const int32_t s = BtlImpactSpawnShort(r);
        // A failed spawn (-1) writes no script, so no hit lands at all.
        if (s == -1) return;
        BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
            if (w.FrontHit != -1) Hit(k, a, w.FrontHit, w.Front);
            if (w.BackHit != -1) Hit(k, a, w.BackHit, w.Back);
            BtlImpactEnd(k, BtlImpactClose::NoSprite);
        });
        return;
    }
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    // The wave starts 32 pixels left of the member's sprite at height 0.
    const BtlImpactPoint at{m.X - 32, m.Y, 0};
    const int32_t s = BtlImpactSpawn(r, at, kTravelSeq, ANIME_END_LOOP);
    if (s == -1) return;
    const BtlPoint goal = BtlEnemyStand(a.Code - kFirstColumnCode);
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        BtlTecSound(k, kWindSound);
        // The per-frame 16.16 step reaches the goal in w.Frames frames. The distance is widened to
        // 64 bits so the product with 65536 cannot overflow. For example, -200 pixels over 10
        // frames gives -1310720 (-20 pixels a frame).
        const BtlImpactStep step{
            static_cast<int32_t>((static_cast<int64_t>(goal.X) - at.X) * 65536 / w.Frames),
            static_cast<int32_t>((static_cast<int64_t>(goal.Y) - at.Y) * 65536 / w.Frames)};
        WaveTravel(k, a, step, w.Frames);
        // The front hit lands on the frame the wave reaches the column's front standing point.
        if (w.FrontHit != -1) Hit(k, a, w.FrontHit, w.Front);
        // Dx is negated so a leftward wave gives a positive count. The extra frame puts the back
        // hit just past the 64 pixels: at 20 pixels a frame that is 3 + 1 = 4 frames. A zero count
        // stays zero.
        const int32_t further = FramesFor(kFurther, -step.Dx);
        WaveTravel(k, a, step, further == 0 ? 0 : further + 1);
        if (w.BackHit != -1) Hit(k, a, w.BackHit, w.Back);
        // The close sequence is switched in after the last hit and before the kTailFrames tail,
        // then the sprite stops.
        k.Row(24, {kCloseSeq});
        Travel(k, step, kTailFrames);
        BtlImpactEnd(k, BtlImpactClose::Stop);
    });
}

// ---- Impact 1 -----------------------------------------------------------------------------------

// The blade's hits in the order it passes the slots; a slot is hit only when
// the member's list names it.
void BladeHits(const BtlRowSink& s, const BtlTecActor& a, std::initializer_list<int32_t> slots, int32_t percent) {
    // The outer order is the hit order. The inner search stops at the first match, so a slot
    // listed twice is hit once, and an unlisted slot is skipped.
    for (int32_t e : slots) {
        for (int32_t i = 0; i < kBtlEnemySlots; ++i) {
            if (a.Target(i) != e) continue;
            Hit(s, a, e, percent);
            break;
        }
    }
}

void BladeImpact(int32_t r, int32_t index, int32_t code, bool full) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const int32_t p = BtlTecImpact01Power[a.Level];
    if (!full) {
        const int32_t s = BtlImpactSpawnShort(r);
        if (s == -1) return;
        BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
            // The short form keeps the full form's order: the aim slot 1, then 0 and 2, then 4,
            // then 3 and 5.
            BladeHits(k, a, {1, 0, 2, 4, 3, 5}, p);
            BtlImpactEnd(k, BtlImpactClose::NoSprite);
        });
        return;
    }
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    // The blade spawns 40 pixels left of and 20 above the member's sprite, at height 40, and holds
    // its last frame.
    const BtlImpactPoint at{m.X - 40, m.Y - 20, 40};
    const int32_t s = BtlImpactSpawn(r, at, kTravelSeq, ANIME_END_HOLD);
    if (s == -1) return;
    const BtlPoint goal = BtlEnemyStand(kBladeAim);
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        BtlTecSound(k, kWindSound);
        // Travels the blade to slot 1's standing point in kBladeFrames frames and returns the step
        // it used, so later travel keeps the same direction and speed.
        const BtlImpactStep step = BtlImpactTravel(k, {at.X, at.Y}, goal, kBladeFrames);
        // n frames cover 64 pixels and h is half of them. The blade then spends h, n - h, h and 2n
        // - h frames, 3n in all. At 8 pixels a frame, n = 8, h = 4, so hits land 0, 4, 8 and 12
        // frames past the aim, with 12 frames more to go.
        const int32_t n = FramesFor(kFurther, -step.Dx);
        const int32_t h = n / 2;
        BladeHits(k, a, {1}, p);
        Travel(k, step, h);
        BladeHits(k, a, {0, 2}, p);
        Travel(k, step, n - h);
        BladeHits(k, a, {4}, p);
        Travel(k, step, h);
        BladeHits(k, a, {3, 5}, p);
        Travel(k, step, 2 * n - h);
        k.Row(24, {kCloseSeq});
        Travel(k, step, kTailFrames);
        BtlImpactEnd(k, BtlImpactClose::Stop);
    });
}

// ---- Impact 5 -----------------------------------------------------------------------------------

int32_t HealAmount(int32_t r) {
    // A missing record gives an amount of 0, so the heal row is still written.
    const BtlBattlerRecord* rec = BtlObjectRecord(BtlPartyObject(r).Object);
    return rec ? rec->ScriptVars[BtlVar::Amounts] : 0;
}

void HealImpact(int32_t r, int32_t index, int32_t code, bool full) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const int32_t amount = HealAmount(r);
    // Both forms use the short spawn; the full form then places that object itself.
    const int32_t s = BtlImpactSpawnShort(r);
    if (s == -1) return;
    const BtlPoint home = BtlMemberStand(r);
    if (full) {
        // The full form puts the spawned object on the member's standing point at height 0, where
        // the glow rows are drawn.
        BtlBattlerRecord& rec = *BtlObjectRecord(BtlEffectObject(s).Object);
        rec.PosX = BtlFixed(home.X);
        rec.PosY = BtlFixed(home.Y);
        rec.PosZ = 0;
    }
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        if (full) {
            // Waits kGlowLead frames before the glow sound and the glow loop.
            k.Row(3, {kGlowLead});
            BtlTecSound(k, kGlowSound);
            // Every level spends the same 48 frames on glows: 4 x 12, 6 x 8, 8 x 6 and 12 x 4.
            k.Row(4, {BtlTecImpact05Glows[a.Level]});
            k.Row(127, {home.X, home.Y, kGlowHeight, a.Anime(), kGlowSeq, a.Level, kGlowKind, 0});
            k.Row(3, {BtlTecImpact05GlowFrames[a.Level]});
            k.Row(5);
        }
        BtlTecSound(k, kHealSound);
        if (full) {
            // The op 125 animation and the kHealWait pause come before the heal row only in the
            // full form.
            k.Row(125, {0, 1, 1, a.Anime(), kHealSeq, 1, 0, 0});
            k.Row(3, {kHealWait});
        }
        // The heal row carries the amount read when the script was built, the heal style and the
        // target code.
        k.Row(147, {amount, kHealStyle, 0, code});
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

}  // namespace

void BtlTecImpactFull_00(int32_t r, int32_t index, int32_t code) { WaveImpact(r, index, code, true); }
void BtlTecImpactShort_00(int32_t r, int32_t index, int32_t code) { WaveImpact(r, index, code, false); }
void BtlTecImpactFull_01(int32_t r, int32_t index, int32_t code) { BladeImpact(r, index, code, true); }
void BtlTecImpactShort_01(int32_t r, int32_t index, int32_t code) { BladeImpact(r, index, code, false); }
void BtlTecImpactFull_05(int32_t r, int32_t index, int32_t code) { HealImpact(r, index, code, true); }
void BtlTecImpactShort_05(int32_t r, int32_t index, int32_t code) { HealImpact(r, index, code, false); }
