// Lasting buffs, their auras and the auras' ends
// (battle/effects/techniques/lasting_buffs.h).
#include "battle/effects/techniques/lasting_buffs.h"

#include "battle/actions/generic_kinds.h"
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/impact_rows.h"
#include "battle/effects/techniques/technique_rows.h"
#include "battle/rules/battle_rules.h"
#include "engine/anime.h"
#include "game/party.h"

namespace {

using Aura = BtlBuffAura;
using Side = BtlBuffSide;
using Lv = BtlBuffLevel;
constexpr int32_t kByLevel = kBtlBuffRoundsByLevel;

constexpr int32_t kStarStatus = 13;     // the two objects of the swift star
constexpr int32_t kGatherStatus = 14;
constexpr int32_t kDivineEyeStatus = 15;
constexpr int32_t kEnemyFuryStatus = 14;
constexpr int32_t kEnemyHardStatus = 28;
constexpr int32_t kFocusStatus = BtlStatus::Charge;
constexpr int32_t kPermanent = 999;
constexpr int32_t kMaxCharges = 3;
constexpr int32_t kFocusFirstSeq = 6;   // charge k shows sequence 6 + k
constexpr int32_t kPartyStreamKind = 38, kEnemyStreamKind = 65;
constexpr int32_t kBarrierKind = 42;
constexpr int32_t kBarrierWait = 16;
constexpr const char* kBarrierSound = "WAV\\112.wav";

constexpr int32_t Id(int32_t character, int32_t index) { return character * 10 + index; }

}  // namespace

const BtlLastingBuff BtlLastingBuffTable[kBtlLastingBuffs] = {
    // cause      side         entry            level          rounds   aura                seqs  row partner
    {Id(0, 7), Side::Party, 9, Lv::Technique, kByLevel, Aura::SpritePair, 0, 1, 0, -1},    // wind guard
    {Id(0, 8), Side::Party, 10, Lv::Technique, kByLevel, Aura::Afterimage, 0, 0, 0, -1},   // light step
    {Id(1, 3), Side::Party, 25, Lv::Technique, kByLevel, Aura::SpritePair, 0, 1, 0, -1},   // dark charge
    {Id(1, 6), Side::Party, 12, Lv::Technique, kByLevel, Aura::SpritePair, 4, 5, 0, -1},   // dark ward
    {Id(2, 6), Side::Party, 7, Lv::Technique, kByLevel, Aura::Afterimage, 0, 0, 4, -1},    // iron body
    {Id(4, 7), Side::Party, kGatherStatus, Lv::Technique, kByLevel, Aura::SharedStream, 0, 0, 1,
     kDivineEyeStatus},  // gather
    {Id(4, 9), Side::Party, kDivineEyeStatus, Lv::Technique, kByLevel, Aura::SharedStream, 0, 0, 2,
     kGatherStatus},  // divine eye
    {Id(5, 4), Side::Party, 23, Lv::Technique, kByLevel, Aura::SpritePair, 0, 1, 0, -1},   // fire absorb
    {28, Side::Enemy, kEnemyFuryStatus, Lv::NotWritten, 4, Aura::SharedStream, 0, 0, 0, kEnemyHardStatus},
    {29, Side::Enemy, kEnemyHardStatus, Lv::NotWritten, 4, Aura::SharedStream, 0, 0, 1, kEnemyFuryStatus},
};

const BtlLastingBuff* BtlFindLastingBuff(BtlBuffSide side, int32_t cause) {
    for (const BtlLastingBuff& b : BtlLastingBuffTable)
        if (b.Side == side && b.Cause == cause) return &b;
    return nullptr;
}

namespace {

const BtlLastingBuff* ByEntry(Side side, int32_t entry) {
    for (const BtlLastingBuff& b : BtlLastingBuffTable)
        if (b.Side == side && b.Entry == entry) return &b;
    return nullptr;
}

BtlStatusEntry* EntryOf(Side side, int32_t who, int32_t entry) {
    BtlStatusEntry* s = side == Side::Party ? BtlPartyStatus(who, entry) : BtlEnemyStatus(who, entry);
    if (!s) {
        BtlReportFault(BtlFault::BadArgument, "lasting buff: %s slot %d has no status %d",
                       side == Side::Party ? "party" : "enemy", who, entry);
    }
    return s;
}

int32_t StreamKind(Side side) { return side == Side::Party ? kPartyStreamKind : kEnemyStreamKind; }
int32_t SharedRow(Side side) { return side == Side::Party ? kBtlPartySharedRow : kBtlEnemySharedRow; }

// The first free aura object, its list to start at row 0; -1 when the aura
// range is full (diagnostic).
int32_t TakeAura() {
    const int32_t o = BtlEffectSlotFree2();
    return BtlTakeOneShot(o, "aura") ? o : -1;
}

// Rows from row 0 of object o's buffer; its ScriptPc stays.
template <class Write>
void RowsFromTop(int32_t o, Write&& write) {
    int32_t cursor = 0;
    write(BtlRowSink::At(BtlEffectObject(o), &cursor));
}

// A repeating sprite for object o at `at`.
void StartSprite(int32_t o, BtlImpactPoint at, int32_t msa, int32_t seq) {
    const int instance = kBtlEffectInstanceBase + o;
    SPR_SetSpriteAnime2(instance, at.X, at.Y, at.Z, msa, seq);
    AnimeSetFlags(instance, ANIME_END_LOOP);
}

// An object on a new repeating sprite at member r's sprite p + (0, dy, dz),
// following r with that offset.
int32_t Follower(int32_t r, BtlImpactPoint p, int32_t dy, int32_t dz, int32_t msa, int32_t seq) {
    const int32_t o = TakeAura();
    if (o == -1) return -1;
    StartSprite(o, {p.X, p.Y + dy, p.Z + dz}, msa, seq);
    BtlAuraFollowLoop(o, kBtlPartyInstanceBase + r, 0, dy, dz);
    return o;
}

// The stream of a buff that shares it: the partner's object while the
// partner is on (and has one), in the shared colour; else a new one.
void JoinStream(const BtlLastingBuff& b, int32_t who, BtlStatusEntry& s) {
    const BtlStatusEntry* other = EntryOf(b.Side, who, b.Partner);
    const bool both = other && other->RoundsLeft != 0;
    int32_t o = both ? other->AuraObject1 : -1;
    if (o == -1) o = TakeAura();
    s.AuraObject1 = o;
    if (o != -1) BtlAuraAfterimageLoop(o, both ? SharedRow(b.Side) : b.Row, who, StreamKind(b.Side));
}

// The end of a shared-stream buff: while the partner is on, the stream
// (this entry's object when the partner had none) becomes the partner's, in
// its own colour, its ScriptPc and sprite untouched; otherwise it is freed.
void LeaveStream(Side side, int32_t who, int32_t entry) {
    const BtlLastingBuff* b = ByEntry(side, entry);
    BtlStatusEntry* s = EntryOf(side, who, entry);
    if (!b || !s) return;
    BtlStatusEntry* other = EntryOf(side, who, b->Partner);
    const BtlLastingBuff* partner = ByEntry(side, b->Partner);
    if (!other || !partner || other->RoundsLeft == 0) {
        BtlReleaseAura(&s->AuraObject1);
        return;
    }
    if (other->AuraObject1 == -1) {
        other->AuraObject1 = s->AuraObject1;
    } else if (other->AuraObject1 != s->AuraObject1) {
        BtlReleaseAura(&s->AuraObject1);
    }
    if (other->AuraObject1 != -1) BtlAuraAfterimageLoop(other->AuraObject1, partner->Row, who, StreamKind(side));
    s->AuraObject1 = -1;
}

}  // namespace

bool BtlStartLastingBuff(const BtlLastingBuff& b, int32_t who, int32_t level) {
    BtlStatusEntry* s = EntryOf(b.Side, who, b.Entry);
    if (!s) return false;
    const int32_t rounds = b.Rounds == kByLevel ? BtlStatusRounds(level) : b.Rounds;
    if (s->RoundsLeft != 0) {
        s->RoundsLeft = rounds;
        return false;
    }
    s->RoundsLeft = rounds;
    if (b.Level == Lv::Technique) s->StatusLevel = level;
    switch (b.Aura) {
        case Aura::SpritePair:
            BtlAuraSpritePair(who, b.Seq1, b.Seq2, BtlPartyTechniqueMsa(who), &s->AuraObject1, &s->AuraObject2);
            break;
        case Aura::Afterimage:
            s->AuraObject1 = TakeAura();
            if (s->AuraObject1 != -1) BtlAuraAfterimageLoop(s->AuraObject1, b.Row, who, StreamKind(b.Side));
            break;
        case Aura::SharedStream: JoinStream(b, who, *s); break;
    }
    return true;
}

// ---- Aura idioms ---------------------------------------------------------------------------------------

void BtlAuraFollowLoop(int32_t object, int32_t instance, int32_t dx, int32_t dy, int32_t dz) {
    RowsFromTop(object, [&](const BtlRowSink& s) {
        s.Row(247, {instance, dx, dy, dz});
        s.Row(2);
        s.Row(244, {-2});
    });
}

void BtlAuraAfterimageLoop(int32_t object, int32_t row, int32_t battler, int32_t kind) {
    RowsFromTop(object, [&](const BtlRowSink& s) {
        s.Row(127, {0, 0, 0, 0, row, battler, kind, 0});
        s.Row(3, {1});
        s.Row(244, {-2});
    });
}

void BtlAuraSpritePair(int32_t r, int32_t s1, int32_t s2, int32_t msa, int32_t* a, int32_t* b) {
    const BtlImpactPoint p = BtlImpactMemberSprite(r);
    // A's rows are written before B is sought: they are what takes A.
    *a = Follower(r, p, -1, -2, msa, s1);
    *b = Follower(r, p, 1, 2, msa, s2);
}

// ---- The buffs' builders ------------------------------------------------------------------------------

namespace {

// A member's buff of the table at its technique's level. No object is linked
// with the member: an op 36 of its list goes on.
void StartTechniqueBuff(int32_t cause, int32_t r, int32_t t) {
    if (BtlPartyObject(r).Object < 0 || GetPartyMember(r) == kEmptyPartySlot) {
        BtlReportFault(BtlFault::BadArgument, "technique %d's buff: party slot %d holds no member", cause, r);
        return;
    }
    BtlImpactUnlink(r);
    const BtlLastingBuff* b = BtlFindLastingBuff(Side::Party, cause);
    if (b) BtlStartLastingBuff(*b, r, BtlTechniqueLevel(GetPartyMember(r), t));
}

void StartEnemyBuff(int32_t skill, int32_t e) {
    const BtlLastingBuff* b = BtlFindLastingBuff(Side::Enemy, skill);
    if (b) BtlStartLastingBuff(*b, e, 0);
}

}  // namespace

void BtlStartWindGuard(int32_t r, int32_t t, int32_t) { StartTechniqueBuff(Id(0, 7), r, t); }
void BtlStartLightStep(int32_t r, int32_t t, int32_t) { StartTechniqueBuff(Id(0, 8), r, t); }
void BtlStartDarkCharge(int32_t r, int32_t t, int32_t) { StartTechniqueBuff(Id(1, 3), r, t); }
void BtlStartDarkWard(int32_t r, int32_t t, int32_t) { StartTechniqueBuff(Id(1, 6), r, t); }
void BtlStartIronBody(int32_t r, int32_t t, int32_t) { StartTechniqueBuff(Id(2, 6), r, t); }
void BtlStartGatherAura(int32_t r, int32_t t, int32_t) { StartTechniqueBuff(Id(4, 7), r, t); }
void BtlStartDivineEyeAura(int32_t r, int32_t t, int32_t) { StartTechniqueBuff(Id(4, 9), r, t); }
void BtlStartFireAbsorb(int32_t r, int32_t t, int32_t) { StartTechniqueBuff(Id(5, 4), r, t); }

void BtlStartEnemyAuraA(int32_t e, int32_t, int32_t) { StartEnemyBuff(28, e); }
void BtlStartEnemyAuraB(int32_t e, int32_t, int32_t) { StartEnemyBuff(29, e); }

void BtlStartMagicFocus(int32_t r, int32_t, int32_t) {
    BtlStatusEntry* s = EntryOf(Side::Party, r, kFocusStatus);
    if (!s) return;
    BtlImpactUnlink(r);
    int32_t o = s->AuraObject1;
    if (s->RoundsLeft != 0) {
        // The technique cannot be chosen at three charges; should it come
        // again, the charges stay at three.
        if (s->StatusLevel < kMaxCharges) ++s->StatusLevel;
    } else {
        s->RoundsLeft = kPermanent;
        s->StatusLevel = 1;
        o = TakeAura();
        s->AuraObject1 = o;
    }
    if (o == -1) return;
    const BtlImpactPoint p = BtlImpactMemberSprite(r);
    StartSprite(o, {p.X, p.Y + 1, p.Z + 2}, BtlPartyTechniqueMsa(r), kFocusFirstSeq + s->StatusLevel);
    BtlAuraFollowLoop(o, kBtlPartyInstanceBase + r, 0, 1, 2);
}

void BtlStartIceBarrier(int32_t r, int32_t t, int32_t code) {
    const BtlTecActor a = BtlTecActorOf(r, t, code, 0);
    const int32_t s = BtlImpactSpawnShort(r);
    if (s == -1) return;
    const BtlImpactPoint p = BtlImpactMemberSprite(r);
    BtlBattlerRecord& rec = *BtlObjectRecord(BtlEffectObject(s).Object);
    rec.PosX = BtlFixed(p.X);
    rec.PosY = BtlFixed(p.Y);
    rec.PosZ = 0;
    BtlImpactWriteScript(s, [&](const BtlRowSink& sink) {
        BtlTecSound(sink, kBarrierSound);
        for (int32_t i = 0; i < BtlVar::TargetListEnd && a.Target(i) != -1; ++i)
            sink.Row(127, {p.X, p.Y, 0, r, a.Level, a.Target(i), kBarrierKind, 0});
        sink.Row(3, {kBarrierWait});
        BtlImpactEnd(sink, BtlImpactClose::NoSprite);
    });
}

// ---- The auras' ends ----------------------------------------------------------------------------------

void BtlStopAura(int32_t r) {
    const BtlStatusEntry* s = EntryOf(Side::Party, r, kStarStatus);
    if (!s) return;
    // A climbs faster each frame for seven frames and goes; B plays its
    // closing sequence once.
    if (s->AuraObject1 != -1 && BtlTakeOneShot(s->AuraObject1, "aura end")) {
        RowsFromTop(s->AuraObject1, [](const BtlRowSink& k) {
            k.Row(232, {0, 0, 0});
            k.Row(4, {7});
            k.Row(233, {0, 0, BtlFixed(16)});
            k.Row(235);
            k.Row(2);
            k.Row(5);
            k.Row(64);
            k.Row(15);
        });
    }
    if (s->AuraObject2 != -1 && BtlTakeOneShot(s->AuraObject2, "aura end")) {
        RowsFromTop(s->AuraObject2, [](const BtlRowSink& k) {
            k.Row(24, {3});
            k.Row(35);
            k.Row(15);
        });
    }
}

void BtlStopGatherAura(int32_t r) { LeaveStream(Side::Party, r, kGatherStatus); }
void BtlStopDivineEyeAura(int32_t r) { LeaveStream(Side::Party, r, kDivineEyeStatus); }
void BtlStopEnemyAuraA(int32_t e) { LeaveStream(Side::Enemy, e, kEnemyFuryStatus); }
void BtlStopEnemyAuraB(int32_t e) { LeaveStream(Side::Enemy, e, kEnemyHardStatus); }
