// The impacts of character 5's fireball (53), sealing flames (55) and fire
// wall (56) (battle/effects/techniques/character5.h). None decides its
// outcome itself: each hands it to generic effects (kind 22 the burst, kind
// 32 a sealing flame per listed enemy, kind 43 the wall on each listed
// member), which roll and apply it when their rows play.
#include "battle/actions/action_rows.h"
#include "battle/battle.h"
#include "battle/effects/techniques/character5.h"
#include "battle/effects/techniques/impact_rows.h"
#include "engine/anime.h"

namespace {

constexpr int32_t kBurstKind = 22, kSealKind = 32, kWallKind = 43;

// Impact 53: the fireball rises (sequence 1, held) 128 pixels above the
// member's sprite, roars on its own channel, flies to the middle of the
// enemies in 24 frames and bursts.
constexpr int32_t kFireballHeight = 128, kRiseSeq = 1, kFlightFrames = 24;
constexpr int32_t kBurstWaitPerLevel = 12;            // full form: after the burst's call, none at level 0
constexpr int32_t kShortWait = 12, kShortWaitPerLevel = 6;
// The two enemy slots whose midpoint is the middle of the formation.
constexpr int32_t kMiddleFront = 1, kMiddleBack = 4;

constexpr BtlRowTemplate kRoar[] = {
    BtlRow(173).WithA8(BtlText("WAV\\108b.wav")),
    BtlRow(175, 1),
    BtlRow(35),
    BtlRow(20, 3),
};
constexpr BtlRowTemplate kBurstEnd[] = {
    BtlRow(24, 4),
    BtlRow(35),
    BtlRow(177),
    BtlRow(181),
    BtlRow(3, 16),
};

// Impact 55: the flames leave together; then the casting's sounds.
constexpr BtlRowTemplate kSealSounds[] = {
    BtlRow(171, 0).WithA8(BtlText("WAV\\501.wav")),
    BtlRow(3, 18),
    BtlRow(171, 0).WithA8(BtlText("WAV\\501.wav")),
    BtlRow(3, 12),
    BtlRow(171, 0).WithA8(BtlText("WAV\\106.wav")),
    BtlRow(3, 50),
};
// Impact 56: the wall's hold before the impact unlinks.
constexpr int32_t kWallHold = 16;

BtlPoint FormationMiddle() {
    const BtlPoint f = BtlEnemyStand(kMiddleFront), b = BtlEnemyStand(kMiddleBack);
    return {(f.X + b.X) / 2, (f.Y + b.Y) / 2};
}

// A cast on the list: one op 127 (x, y, 0, a4, level, t, kind, 0) for each
// listed target t up to the first -1, all in the same frame, from the
// member's sprite in the full form (the object placed there, `tail` after
// the rows) and from (0, 0, 0) in the short one; then the end.
template <class Tail>
void ListImpact(int32_t r, int32_t index, int32_t code, bool full, int32_t kind, int32_t a4, Tail&& tail) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    BtlImpactPoint from{0, 0, 0};
    if (full) {
        const BtlImpactPoint m = BtlImpactMemberSprite(r);
        from = {m.X, m.Y, 0};
    }
    const int32_t s = full ? BtlImpactSpawnAt(r, from) : BtlImpactSpawnShort(r);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        for (int32_t i = 0; i < BtlVar::TargetListEnd && a.Target(i) != -1; ++i)
            k.Row(127, {from.X, from.Y, from.Z, a4, a.Level, a.Target(i), kind, 0});
        if (full) tail(k);
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

// Impact 55: the flames draw from the technique's animation.
void SealingFlames(int32_t r, int32_t index, int32_t code, bool full) {
    ListImpact(r, index, code, full, kSealKind, BtlPartyEffectMsa(r, 0),
               [](const BtlRowSink& k) { k.Rows(kSealSounds); });
}
// Impact 56: kind 43 takes the actor's party slot.
void FireWall(int32_t r, int32_t index, int32_t code, bool full) {
    ListImpact(r, index, code, full, kWallKind, r, [](const BtlRowSink& k) { k.Row(3, {kWallHold}); });
}

// The burst: kind 22 with the fireball's animation slot, the member and the
// level; it takes the calling object's sprite position as its centre.
void Burst(const BtlRowSink& k, const BtlTecActor& a) {
    k.Row(127, {0, 0, 0, a.Anime(), a.Slot, a.Level, kBurstKind, 0});
}

}  // namespace

void BtlTecImpactFull_53(int32_t r, int32_t index, int32_t code) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const BtlImpactPoint m = BtlImpactMemberSprite(r);
    const int32_t s = BtlImpactSpawn(r, {m.X, m.Y, kFireballHeight}, kRiseSeq, ANIME_END_HOLD);
    if (s == -1) return;
    const BtlPoint goal = FormationMiddle();
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        k.Rows(kRoar);
        BtlImpactTravel(k, {m.X, m.Y}, goal, kFlightFrames);
        Burst(k, a);
        if (a.Level > 0) k.Row(3, {kBurstWaitPerLevel * a.Level});
        k.Rows(kBurstEnd);
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

void BtlTecImpactShort_53(int32_t r, int32_t index, int32_t code) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const int32_t s = BtlImpactSpawnShort(r);
    if (s == -1) return;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        Burst(k, a);
        k.Row(3, {kShortWait + kShortWaitPerLevel * a.Level});
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

void BtlTecImpactFull_55(int32_t r, int32_t index, int32_t code) { SealingFlames(r, index, code, true); }
void BtlTecImpactShort_55(int32_t r, int32_t index, int32_t code) { SealingFlames(r, index, code, false); }
void BtlTecImpactFull_56(int32_t r, int32_t index, int32_t code) { FireWall(r, index, code, true); }
void BtlTecImpactShort_56(int32_t r, int32_t index, int32_t code) { FireWall(r, index, code, false); }
