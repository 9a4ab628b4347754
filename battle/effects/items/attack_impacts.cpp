// The impacts of the items used on all enemies: the paralysing item (52),
// the fixed blow (53), the flying strike (55) and the instant defeat (58).
// Each takes a one-shot effect object, links it both ways with the user and
// writes its list from row 0; the amounts are decided now. They work on the
// user's target list (the living enemies in slot order) and ignore the code;
// the full form of item 58 leaves each slot's fate to the strike that
// reaches it.
#include <algorithm>
#include <iterator>

#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/effects/items/item_dispatch.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/monster_table.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

// The name passed with each spawn of the impact object; kShadowWhat is passed when the shadow
// holder is taken and appears in its fault report.
constexpr const char* kWhat = "item impact";
constexpr const char* kShadowWhat = "flying strike's shadow";
// Op codes of the rows these lists write; End's pair of kOpUnlink then kOpEnd closes most of them.
constexpr int32_t kOpWait = 3, kOpYield = 2, kOpSound = 171, kOpGeneric = 127, kOpUnlink = 17, kOpEnd = 15;
constexpr int32_t kOpLoop = 4, kOpLoopBack = 5, kOpMove = 41, kOpRise = 46, kOpJump = 244;
constexpr int32_t kOpStopSprite = 64, kOpFree = 16, kOpTint = 223, kOpHoldAt = 32, kOpLoopAt = 28, kOpHold = 23;
constexpr int32_t kOpWaitSprite = 35, kOpOwnSound = 173, kOpPlayOwn = 175, kOpStopOwn = 177, kOpFreeOwn = 181;
constexpr int32_t kOpShadow = 252, kOpShadowOff = 253, kOpSpawnAt = 125, kOpSpawnAfter = 126;
constexpr int32_t kOpEnemyLoss = 141, kOpHurtHeld = 100, kOpHurtEnd = 99, kOpHurt = 98, kOpDefeat = 135;
constexpr int32_t kOpEnemySpark = 119, kOpSparkAt = 121, kOpEnemyMarker = 167;
// kLooping and kOnce are the modes given to BtlImpactSpawn and the spawn rows; kImmuneMarker and
// kDefeatSpark are the marker and spark kinds in item 58's short form.
constexpr int32_t kLooping = 3, kOnce = 1, kImmuneMarker = 5, kDefeatSpark = 3;

// ---- Item 52 -----------------------------------------------------------------------------------

constexpr int32_t kParalyseKind = 48, kParalyseWait = 36;
constexpr const char* kParalyseSound = "WAV\\507.wav";

// ---- Item 53 -----------------------------------------------------------------------------------

constexpr int32_t kFixedDamage = 150, kFixedDigits = 7, kFixedSpark = 11, kFixedWait = 4, kShortWait = 1;

// ---- Item 55 -----------------------------------------------------------------------------------

constexpr int32_t kStrikeBase = 350, kStrikeSpread = 40, kStrikeDigits = 6;
// All positions are in pixels; R is computed once in FlyingStrikeFull, and the entry point and
// every enemy offset are taken from it.
constexpr BtlPoint kFromReference{-40, -20};  // R: party formation position 1 plus this
constexpr BtlImpactPoint kEntry{512, -256, 256};  // where the figure starts, from R
constexpr int32_t kFlightFrames = 32, kLift = 32, kDimTint = 6, kRedTint = 9;
// Per-frame steps in 16.16 fixed point, 65536 to a pixel. Over Flight's 32 frames x moves -512 and
// y +256, which undoes kEntry's (512, -256), so the figure lands exactly at R. kLandingDz takes z
// from 256 down by 256 to 0, and kLeavingDz raises it by 256 again on the way out.
constexpr int32_t kFlightDx = -16 * 65536, kFlightDy = 8 * 65536, kLandingDz = -8 * 65536, kLeavingDz = 8 * 65536;
// kBurstFrames is both the length of the aura and the looping bursts and the wait written before
// the losses land.
constexpr int32_t kHurtHold = 50, kBurstFrames = 52, kFlyOffWait = 8;
constexpr const char* kVoice = "WAV\\waza_61.wav";
constexpr const char* kBurstSound = "WAV\\120.wav";
// The figure's sequences: 0 landing, 1 striking, 2 the aura, 3 the burst on
// an enemy, 4 flying.
enum : int32_t { kLandSeq, kStrikeSeq, kAuraSeq, kBurstSeq, kFlySeq };
// The sounds and waits between the landing and the voice.
struct Beat {
    int32_t wait;
    const char* sound;  // the sound that comes before the wait, or null
};
// Written in order after the landing hold: the waits add up to 10 + 17 + 20 + 15 = 62 frames
// before the voice, and the first beat has no sound.
constexpr Beat kBeats[] = {{10, nullptr}, {17, "WAV\\071.wav"}, {20, "WAV\\017.wav"}, {15, "WAV\\018.wav"}};

// ---- Item 58 -----------------------------------------------------------------------------------

constexpr int32_t kStrikeKind = 49, kStrikes = kBtlScatterFrames, kStrikeHeight = 64, kTries = 6;
constexpr int32_t kStartWait = 16, kEndWait = 13;
enum : int32_t { kRaiseSeq, kShotSeq, kGlowSeq };

// ---- Rows ----------------------------------------------------------------------------------------

void Sound(const BtlRowSink& sink, const char* file) { BtlImpactSoundRow(sink, kOpSound, file); }
// The closing pair of the shorter lists; FlyingStrikeFull writes the unlink and the end apart
// instead.
void End(const BtlRowSink& sink) {
    sink.Row(kOpUnlink);
    sink.Row(kOpEnd);
}

// Read while the rows are built; slot numbers are written into the rows, so an enemy that falls or
// appears later does not change rows already written.
BtlImpactTargets Listed(int32_t user) { return BtlImpactTargetList(BtlPartyCaster(user)); }

// True only for a slot that exists and whose monster has a nonzero EffectImmunity value; an empty
// slot counts as not immune.
bool Immune(int32_t e) {
    const BtlEnemySlot* slot = BtlEnemy(e);
    return slot && BtlMonsterValue(slot->MonsterId, BtlMon::EffectImmunity) != 0;
}

// Takes the impact object without a sprite and writes `rows`(sink).
template <class Rows>
void Plain(int32_t user, Rows&& rows) {
    // A negative slot means no object was taken, and then nothing is written at all.
    const int32_t s = BtlImpactSpawnShort(user, kWhat);
    if (s >= 0) BtlImpactWriteScript(s, rows);
}

void Paralyse(int32_t user, bool full) {
    Plain(user, [&](const BtlRowSink& sink) {
        const int32_t msa = BtlPartyEffectMsa(user, 0);
        // One kind-48 generic row per listed enemy t; with an empty list only the sound, the
        // optional wait and the end remain.
        for (int32_t t : Listed(user)) sink.Row(kOpGeneric, {0, 0, user, msa, 0, t, kParalyseKind, 0});
        Sound(sink, kParalyseSound);
        // The short form leaves out the 36-frame wait and ends right after the sound.
        if (full) sink.Row(kOpWait, {kParalyseWait});
        End(sink);
    });
}

// Item 53: the list walked along the six positions; each listed enemy is met
// at its own.
void FixedDamage(int32_t user, bool full) {
    Plain(user, [&](const BtlRowSink& sink) {
        const BtlImpactTargets list = Listed(user);
        // k walks the list while i walks the six positions. The merge works because the list is in
        // slot order: list {1, 4} gives losses at i = 1 and i = 4, and every i from 0 to 5 still
        // gets a spark and a wait.
        int32_t k = 0;
        for (int32_t i = 0; i < kBtlEnemySlots; ++i) {
            if (k < list.Count && list.Slot[k] == i) {
                sink.Row(kOpEnemyLoss, {kFixedDamage, kFixedDigits, 0, i});
                sink.Row(kOpHurtEnd, {i});
                ++k;
            }
            // Written for every position, listed or not, so the full form always waits 6 × 4 = 24
            // frames and the short one 6 × 1 = 6.
            const BtlPoint at = BtlEnemyStand(i);
            sink.Row(kOpSparkAt, {at.X, at.Y, kFixedSpark});
            sink.Row(kOpWait, {full ? kFixedWait : kShortWait});
        }
        End(sink);
    });
}

// Item 55's amounts: one draw per listed enemy, in list order.
struct Strikes {
    // amount[i] belongs to list.Slot[i]. Both are fixed before any row is written, so the held
    // hurts and the later losses use the same list.
    BtlImpactTargets list;
    int32_t amount[kBtlEnemySlots] = {};
};
Strikes DrawStrikes(int32_t user) {
    Strikes s{Listed(user)};
    // GameRand() % 40 adds 0-39, so each amount is 350-389; three listed enemies mean three draws,
    // made in list order.
    for (int32_t i = 0; i < s.list.Count; ++i) s.amount[i] = kStrikeBase + GameRand() % kStrikeSpread;
    return s;
}

// The figure's 32-frame flight by (-16, +8) pixels a frame, rising by dz.
void Flight(const BtlRowSink& sink, int32_t dz) {
    sink.Row(kOpLoop, {kFlightFrames});
    sink.Row(kOpMove, {kFlightDx, kFlightDy});
    sink.Row(kOpRise, {dz});
    sink.Row(kOpYield);
    sink.Row(kOpLoopBack);
}

// The shadow holder s2: an object that idles until the impact frees it; -1
// when none is free after s.
int32_t TakeShadowHolder(int32_t s) {
    // A returned slot that is not above s counts as none. The shadow is optional: the caller goes
    // on with -1 and leaves out the shadow's rows.
    const int32_t s2 = BtlNextEffectSlotFree(s);
    if (s2 <= s) {
        BtlReportFault(BtlFault::NoFreeObject, "%s dropped: no free effect object after %d", kShadowWhat, s);
        return -1;
    }
    if (!BtlTakeOneShot(s2, kShadowWhat)) return -1;
    // The holder's whole list is a yield and a jump. It idles like this until the impact's kOpFree
    // row frees it after the fly-off.
    BtlImpactWriteScript(s2, [](const BtlRowSink& sink) {
        sink.Row(kOpYield);
        sink.Row(kOpJump, {-1});
    });
    return s2;
}

void FlyingStrikeFull(int32_t user) {
    // R is party formation position 1 offset by kFromReference. The figure spawns at R + kEntry (x
    // + 512, y - 256, z 256), so the landing flight ends at R.
    const BtlPoint p1 = BtlPositionTable.Party[1];
    const BtlPoint r{p1.X + kFromReference.X, p1.Y + kFromReference.Y};
    const int32_t s =
        BtlImpactSpawn(user, {r.X + kEntry.X, r.Y + kEntry.Y, kEntry.Z}, kFlySeq, kLooping, 0, kWhat);
    if (s < 0) return;
    const int32_t s2 = TakeShadowHolder(s);
    // The draws come only after the figure is taken, so a failed spawn uses up no random numbers.
    const Strikes strikes = DrawStrikes(user);
    const int32_t msa = BtlPartyEffectMsa(user, 0);
    BtlImpactWriteScript(s, [&](const BtlRowSink& sink) {
        Sound(sink, "WAV\\080.wav");
        sink.Row(kOpTint, {kDimTint, 1});
        // Ties the holder s2 to the figure s. Without a holder the figure flies with no shadow,
        // and the kOpShadowOff and kOpFree rows are left out as well.
        if (s2 >= 0) sink.Row(kOpShadow, {s, s2, user});
        Flight(sink, kLandingDz);
        sink.Row(kOpHoldAt, {msa, kLandSeq});
        for (const Beat& b : kBeats) {
            if (b.sound) Sound(sink, b.sound);
            sink.Row(kOpWait, {b.wait});
        }
        BtlQueueVoiceFile(sink, user, GetPartyMember(user), kVoice);
        sink.Row(kOpHoldAt, {msa, kStrikeSeq});
        // The dim tint is taken off (-1) and the red one put on (1) in back-to-back rows.
        sink.Row(kOpTint, {kDimTint, -1});
        sink.Row(kOpTint, {kRedTint, 1});
        Sound(sink, "WAV\\504.wav");
        sink.Row(kOpWait, {6});
        // The looping aura lasts kBurstFrames; its own sound is loaded and played on the next two
        // rows.
        sink.Row(kOpSpawnAfter, {0, 0, 0, msa, kAuraSeq, kLooping, kBurstFrames});
        BtlImpactSoundRow(sink, kOpOwnSound, kBurstSound);
        sink.Row(kOpPlayOwn, {1});
        // Offsets from the landed figure at R to each enemy, 32 pixels up.
        auto offset = [&](int32_t t) {
            const BtlPoint e = BtlEnemyStand(t);
            return BtlPoint{e.X - r.X, e.Y - r.Y};
        };
        // First pass: every listed enemy gets a held hurt and a looping burst at its offset, and
        // all of them share one 52-frame wait.
        for (int32_t t : strikes.list) {
            const BtlPoint d = offset(t);
            sink.Row(kOpHurtHeld, {t, kHurtHold});
            sink.Row(kOpSpawnAt, {d.X, d.Y, kLift, msa, kBurstSeq, kLooping, kBurstFrames});
        }
        sink.Row(kOpWait, {kBurstFrames});
        sink.Row(kOpStopOwn);
        sink.Row(kOpFreeOwn);
        sink.Row(kOpTint, {kRedTint, -1});
        // Second pass, after the bursts: the amounts land in the order they were drawn, each with
        // a one-shot burst carrying the burst sound's string index.
        for (int32_t i = 0; i < strikes.list.Count; ++i) {
            const int32_t t = strikes.list.Slot[i];
            const BtlPoint d = offset(t);
            sink.Row(kOpEnemyLoss, {strikes.amount[i], kStrikeDigits, 0, t});
            sink.Row(kOpHurtEnd, {t});
            sink.Row(kOpSpawnAt, {d.X, d.Y, kLift, msa, kBurstSeq, kOnce, 0, BtlStringIndex(kBurstSound)});
        }
        // The unlink comes here, before the fly-off, rather than through End; the list then closes
        // with kOpStopSprite and kOpEnd.
        sink.Row(kOpUnlink);
        sink.Row(kOpWait, {kFlyOffWait});
        Sound(sink, "WAV\\106.wav");
        // Back to the looping fly sequence; Flight with kLeavingDz then moves the figure another
        // (-512, +256) and raises it by 256.
        sink.Row(kOpLoopAt, {msa, kFlySeq});
        Flight(sink, kLeavingDz);
        if (s2 >= 0) {
            sink.Row(kOpShadowOff, {user});
            sink.Row(kOpFree, {s2});
        }
        sink.Row(kOpStopSprite);
        sink.Row(kOpEnd);
    });
}

void FlyingStrikeShort(int32_t user) {
    // The short form takes an object without a sprite or shadow and writes only the sound, the
    // losses and the end.
    const int32_t s = BtlImpactSpawnShort(user, kWhat);
    if (s < 0) return;
    const Strikes strikes = DrawStrikes(user);
    BtlImpactWriteScript(s, [&](const BtlRowSink& sink) {
        Sound(sink, "WAV\\504.wav");
        for (int32_t i = 0; i < strikes.list.Count; ++i) {
            sink.Row(kOpEnemyLoss, {strikes.amount[i], kStrikeDigits, 0, strikes.list.Slot[i]});
            sink.Row(kOpHurtEnd, {strikes.list.Slot[i]});
        }
        End(sink);
    });
}

void InstantDefeatFull(int32_t user) {
    // The schedule is filled before the object is taken, so it is in place before the loop below
    // writes any kind-49 strike, even if the spawn then fails.
    BtlFillStrikeSchedule();
    const BtlImpactPoint at = BtlImpactMemberSprite(user);
    // The glow sequence starts at the user's sprite, lifted to height 64.
    const int32_t s = BtlImpactSpawn(user, {at.X, at.Y, kStrikeHeight}, kGlowSeq, kLooping, 0, kWhat);
    if (s < 0) return;
    const int32_t msa = BtlPartyEffectMsa(user, 0);
    BtlImpactWriteScript(s, [&](const BtlRowSink& sink) {
        sink.Row(kOpWait, {kStartWait});
        Sound(sink, "WAV\\079.wav");
        sink.Row(kOpHold, {kRaiseSeq});
        // The raise sequence is held, and the list waits on the sprite before it starts its own
        // sound and the strikes.
        sink.Row(kOpWaitSprite);
        BtlImpactSoundRow(sink, kOpOwnSound, "WAV\\102.wav");
        sink.Row(kOpPlayOwn, {1});
        // One kind-49 generic strike per frame for kStrikes frames. Which enemy a strike meets is
        // read from the schedule when it arrives, not written here.
        sink.Row(kOpLoop, {kStrikes});
        sink.Row(kOpGeneric, {0, 0, 0, msa, 0, user, kStrikeKind, 0});
        sink.Row(kOpYield);
        sink.Row(kOpLoopBack);
        sink.Row(kOpWait, {kEndWait});
        sink.Row(kOpStopOwn);
        sink.Row(kOpFreeOwn);
        sink.Row(kOpStopSprite);
        End(sink);
    });
}

void InstantDefeatShort(int32_t user) {
    Plain(user, [&](const BtlRowSink& sink) {
        for (int32_t t : Listed(user)) {
            // An immune enemy gets only the marker and none of the defeat rows.
            if (Immune(t)) {
                sink.Row(kOpEnemyMarker, {t, kImmuneMarker});
                continue;
            }
            sink.Row(kOpDefeat, {t});
            sink.Row(kOpHurt, {t});
            sink.Row(kOpEnemySpark, {t, kDefeatSpark});
        }
        End(sink);
    });
}

}  // namespace

// Every slot from 0 to 5 gets exactly one entry, whether or not an enemy stands there, so 58 of
// the 64 entries stay -1.
void BtlFillStrikeSchedule() {
    std::fill(std::begin(BtlScatterTargets), std::end(BtlScatterTargets), -1);
    for (int32_t i = 0; i < kBtlEnemySlots; ++i) {
        bool placed = false;
        for (int32_t n = 0; n < kTries && !placed; ++n) {
            // A draw that hits a taken entry is simply spent; entries placed earlier are never
            // moved.
            int32_t& entry = BtlScatterTargets[GameRand() % kBtlScatterFrames];
            if (entry == -1) {
                entry = i;
                placed = true;
            }
        }
        if (placed) continue;
        // At most five entries are taken, so the walk always finds one.
        int32_t k = GameRand() % kBtlScatterFrames;
        while (BtlScatterTargets[k] != -1) k = (k + 1) % kBtlScatterFrames;
        // Example: slot 5's seventh draw gives 62 while 62 and 63 are taken; the walk wraps to 0
        // and takes the first free entry from there.
        BtlScatterTargets[k] = i;
    }
}

// The entry points ignore the item and the code. Each forwards only the user, and the one that was
// called fixes full or short.
void BtlParalyseEnemiesImpactFull(int32_t user, int32_t, int32_t) { Paralyse(user, true); }
void BtlParalyseEnemiesImpactShort(int32_t user, int32_t, int32_t) { Paralyse(user, false); }
void BtlFixedDamageImpactFull(int32_t user, int32_t, int32_t) { FixedDamage(user, true); }
void BtlFixedDamageImpactShort(int32_t user, int32_t, int32_t) { FixedDamage(user, false); }
void BtlFlyingStrikeImpactFull(int32_t user, int32_t, int32_t) { FlyingStrikeFull(user); }
void BtlFlyingStrikeImpactShort(int32_t user, int32_t, int32_t) { FlyingStrikeShort(user); }
void BtlInstantDefeatImpactFull(int32_t user, int32_t, int32_t) { InstantDefeatFull(user); }
void BtlInstantDefeatImpactShort(int32_t user, int32_t, int32_t) { InstantDefeatShort(user); }
