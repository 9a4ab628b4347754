/*
 * Provides the building blocks that technique impacts share, in two parts. Take links a member's
 * battle object and a free one-shot effect object to each other, and the spawn functions build on
 * it: SpawnAt also stores a position, and Spawn also starts a sprite. SpawnLoose takes an object
 * without linking it. The row writers then append travel loops, exact landings, enemy hits, a
 * fade-out and the closing rows to a sink. On any failed take, the member's LinkObj is cleared and
 * -1 is returned.
 */
#include "battle/effects/techniques/impact_rows.h"

#include "battle/battle_diag.h"
#include "battle/rules/battle_rules.h"
#include "engine/anime.h"
#include "game/party.h"

namespace {

// Only BtlImpactEnd writes op 17, always just before op 15; BtlImpactEndUnlinked writes op 15
// alone.
constexpr int32_t kOpEnd = 15, kOpUnlink = 17;

// A slot counts as holding a member only with both a battle object (index 0 or above) and a party
// entry other than kEmptyPartySlot.
bool HoldsMember(int32_t r) { return BtlPartyObject(r).Object >= 0 && GetPartyMember(r) != kEmptyPartySlot; }

// Takes the object and links it; -1 when there is none to take.
int32_t Take(int32_t r, const char* what) {
    // Every failure path clears the member's LinkObj, so its actor never waits on an object that
    // was not taken.
    if (!HoldsMember(r)) {
        BtlReportFault(BtlFault::BadArgument, "%s: party slot %d holds no member", what, r);
        BtlImpactUnlink(r);
        return -1;
    }
    // BtlTakeOneShot judges the slot from BtlEffectSlotFree; a refusal ends the same way as an
    // empty party slot.
    const int32_t s = BtlEffectSlotFree();
    if (!BtlTakeOneShot(s, what)) {
        BtlImpactUnlink(r);
        return -1;
    }
    // The link is not symmetric in kind: the member stores the effect slot number s, while the
    // effect stores the member's object index.
    BtlObjectRecord(BtlPartyObject(r).Object)->LinkObj = s;
    BtlObjectRecord(BtlEffectObject(s).Object)->LinkObj = BtlPartyObject(r).Object;
    return s;
}

// The standing point at height 0 is the default, and AnimeGetPosZ's reading replaces it.
BtlImpactPoint SpriteAt(int32_t instance, BtlPoint stand) {
    BtlImpactPoint p{stand.X, stand.Y, 0};
    AnimeGetPosZ(instance, &p.X, &p.Y, &p.Z);
    return p;
}

// Pixels become 16.16 through BtlFixed, the form the record's Pos fields hold.
void Place(int32_t s, BtlImpactPoint at) {
    BtlBattlerRecord& rec = *BtlObjectRecord(BtlEffectObject(s).Object);
    rec.PosX = BtlFixed(at.X);
    rec.PosY = BtlFixed(at.Y);
    rec.PosZ = BtlFixed(at.Z);
}

// The sprite instance is always kBtlEffectInstanceBase + s, so each effect slot drives its own
// sprite.
void StartSprite(int32_t s, BtlImpactPoint at, int32_t msa, int32_t seq, int32_t endMode) {
    const int instance = kBtlEffectInstanceBase + s;
    SPR_SetSpriteAnime2(instance, at.X, at.Y, at.Z, msa, seq);
    AnimeSetFlags(instance, endMode);
}

}  // namespace

BtlImpactPoint BtlImpactMemberSprite(int32_t r) {
    return SpriteAt(kBtlPartyInstanceBase + r, BtlMemberStand(r));
}
BtlImpactPoint BtlImpactEnemySprite(int32_t e) { return SpriteAt(kBtlEnemyInstanceBase + e, BtlEnemyStand(e)); }

int32_t BtlImpactSpawn(int32_t r, BtlImpactPoint at, int32_t seq, int32_t endMode, int32_t k, const char* what) {
    const int32_t s = BtlImpactSpawnAt(r, at, what);
    if (s >= 0) StartSprite(s, at, BtlPartyEffectMsa(r, k), seq, endMode);
    return s;
}

// Takes no link: on failure the member's LinkObj is left as it was, and on success the effect's
// own LinkObj is set to -1.
int32_t BtlImpactSpawnLoose(int32_t r, int32_t after, BtlImpactPoint at, int32_t seq, int32_t endMode,
                            const char* what) {
    if (!HoldsMember(r)) {
        BtlReportFault(BtlFault::BadArgument, "%s: party slot %d holds no member", what, r);
        return -1;
    }
    // Passing the slot of a previous loose spawn as `after` lets several loose objects be taken in
    // a row.
    const int32_t s = after < 0 ? BtlEffectSlotFree() : BtlNextEffectSlotFree(after);
    if (!BtlTakeOneShot(s, what)) return -1;
    Place(s, at);
    BtlObjectRecord(BtlEffectObject(s).Object)->LinkObj = -1;
    // A seq below 0 stores the position only. The sprite always uses effect animation 0.
    if (seq >= 0) StartSprite(s, at, BtlPartyEffectMsa(r, 0), seq, endMode);
    return s;
}

int32_t BtlImpactSpawnShort(int32_t r, const char* what) { return Take(r, what); }

int32_t BtlImpactSpawnAt(int32_t r, BtlImpactPoint at, const char* what) {
    const int32_t s = Take(r, what);
    if (s >= 0) Place(s, at);
    return s;
}

// A slot with no record is skipped, so this may be called for an empty party slot.
void BtlImpactUnlink(int32_t r) {
    BtlBattlerRecord* rec = BtlObjectRecord(BtlPartyObject(r).Object);
    if (rec) rec->LinkObj = -1;
}

// Example: from x 100 to x 200 in 3 frames gives 100 * 65536 / 3 = 2184533, truncated, so the loop
// ends a fraction of a pixel short. BtlImpactLand writes the exact spot. The 64-bit product keeps
// wide moves from overflowing.
BtlImpactStep BtlImpactTravel(const BtlRowSink& sink, BtlPoint from, BtlPoint to, int32_t frames,
                              std::optional<int32_t> dz) {
    BtlImpactStep step{0, 0};
    // With fewer than one frame the step stays zero, and TravelBy reports the count and writes
    // nothing.
    if (frames >= 1) {
        step.Dx = static_cast<int32_t>((static_cast<int64_t>(to.X) - from.X) * 65536 / frames);
        step.Dy = static_cast<int32_t>((static_cast<int64_t>(to.Y) - from.Y) * 65536 / frames);
    }
    BtlImpactTravelBy(sink, step, frames, dz);
    return step;
}

void BtlImpactTravelBy(const BtlRowSink& sink, BtlImpactStep step, int32_t frames, std::optional<int32_t> dz) {
    if (frames < 1) {
        BtlReportFault(BtlFault::BadArgument, "an impact travel of %d frames writes no loop", frames);
        return;
    }
    // The move and rise ops come from the effect form's table. The landing below looks up Place
    // the same way.
    const BtlFormOps ops = BtlOps(BtlForm::Effect);
    sink.Row(4, {frames});
    sink.Row(ops.MoveBy, {step.Dx, step.Dy});
    if (dz) sink.Row(ops.Rise, {*dz});
    sink.Row(2);
    sink.Row(5);
}

void BtlImpactLand(const BtlRowSink& sink, BtlPoint at) {
    sink.Row(BtlOps(BtlForm::Effect).Place, {BtlFixed(at.X), BtlFixed(at.Y)});
}
void BtlImpactLand(const BtlRowSink& sink, BtlImpactPoint at) {
    sink.Row(51, {BtlFixed(at.X), BtlFixed(at.Y), BtlFixed(at.Z)});
}

// Example: with Guard and Spark, op 245 gets 1 + 2 + 1 = 4, since three rows follow it (119, 141
// and the reaction). Without Spark it gets 3.
void BtlImpactEnemyHit(const BtlRowSink& sink, int32_t e, int32_t amount, int32_t style, int32_t spark,
                       const BtlImpactHitForm& form) {
    // Op 245 jumps from itself over the rows of the hit.
    if (form.Guard) sink.Row(245, {e, 1 + 2 + (form.Spark ? 1 : 0)});
    // Both spark rows require Spark, so at most one op 119 is written, either before or after the
    // amount.
    if (form.Spark && form.SparkFirst) sink.Row(119, {e, spark});
    sink.Row(141, {amount, style, 0, e});
    sink.Row(form.Reaction, {e});
    if (form.Spark && !form.SparkFirst) sink.Row(119, {e, spark});
}

void BtlImpactFadeOut(const BtlRowSink& sink) {
    for (int32_t light : {96, 64, 32}) {
        sink.Row(60, {light});
        sink.Row(57);
        sink.Row(2);
    }
    sink.Row(60, {kBtlNeutral});
    sink.Row(57);
}

// NoSprite writes neither the op 24 row nor op 64, only the two closing rows.
void BtlImpactEnd(const BtlRowSink& sink, BtlImpactClose close, int32_t seq) {
    if (close == BtlImpactClose::Once) sink.Row(24, {seq});
    if (close == BtlImpactClose::Stop) sink.Row(64);
    sink.Row(kOpUnlink);
    sink.Row(kOpEnd);
}

void BtlImpactEndUnlinked(const BtlRowSink& sink) { sink.Row(kOpEnd); }
