// The status tint of the battlers, the background tint with its requests,
// the round-end status tick with its expiry actions, and the release of the
// aura objects that show statuses.
#include "battle/battle_flow.h"
#include "battle/battle_record.h"
#include "battle/effects/technique_effects.h"
#include "engine/anime.h"
#include "engine/blit.h"
#include "game/party.h"

namespace {

// Only the first nine statuses have a row in kPulse; higher statuses never change a battler's
// colour.
constexpr int kPulseStatuses = 9;  // statuses 0-8 colour the battlers
constexpr int kPulseFrames = 16;
// A status whose RoundsLeft is 999 is never counted down by CountDown, so it lasts until something
// clears it.
constexpr int32_t kPermanent = 999;
constexpr int32_t kTechLockStatus = 20;  // bound to the enemy of the member's technique
constexpr int32_t kAuraStatus = 13, kGatherStatus = 14, kDivineEyeStatus = 15;
// Enemy statuses 14 and 28 are the only enemy statuses whose ending stops something, through
// BtlStopEnemyAuraA and BtlStopEnemyAuraB.
constexpr int32_t kEnemyAuraA = 14, kEnemyAuraB = 28;
constexpr int32_t kExclusiveRequest = 9;  // alone and fast
constexpr int32_t kFastStep = 16, kSlowStep = 4;

struct Rgb {
    int16_t r, g, b;
};

// BtlStatusPulseTable: the change added to the neutral 128 by each of the
// statuses 0-8 at each pulse frame 0-15.
constexpr Rgb kPulse[kPulseStatuses][kPulseFrames] = {
    // 0
    {{0, 0, 0}, {8, 0, 0}, {16, 0, 0}, {24, 0, 0}, {32, 0, 0}, {40, 0, 0}, {48, 0, 0}, {56, 0, 0},
     {64, 0, 0}, {56, 0, 0}, {48, 0, 0}, {40, 0, 0}, {32, 0, 0}, {24, 0, 0}, {16, 0, 0}, {8, 0, 0}},
    // 1
    {{0, 0, 0}, {0, 8, 0}, {0, 16, 0}, {0, 24, 0}, {0, 32, 0}, {0, 40, 0}, {0, 48, 0}, {0, 56, 0},
     {0, 64, 0}, {0, 56, 0}, {0, 48, 0}, {0, 40, 0}, {0, 32, 0}, {0, 24, 0}, {0, 16, 0}, {0, 8, 0}},
    // 2
    {{0, 0, 0}, {0, 0, 8}, {0, 0, 16}, {0, 0, 24}, {0, 0, 32}, {0, 0, 40}, {0, 0, 48}, {0, 0, 56},
     {0, 0, 64}, {0, 0, 56}, {0, 0, 48}, {0, 0, 40}, {0, 0, 32}, {0, 0, 24}, {0, 0, 16}, {0, 0, 8}},
    // 3
    {{0, 0, 0}, {0, -4, -4}, {0, -8, -8}, {0, -12, -12}, {0, -16, -16}, {0, -20, -20}, {0, -24, -24}, {0, -28, -28},
     {0, -32, -32}, {0, -28, -28}, {0, -24, -24}, {0, -20, -20}, {0, -16, -16}, {0, -12, -12}, {0, -8, -8}, {0, -4, -4}},
    // 4
    {{0, 0, 0}, {-4, 0, -4}, {-8, 0, -8}, {-12, 0, -12}, {-16, 0, -16}, {-20, 0, -20}, {-24, 0, -24}, {-28, 0, -28},
     {-32, 0, -32}, {-28, 0, -28}, {-24, 0, -24}, {-20, 0, -20}, {-16, 0, -16}, {-12, 0, -12}, {-8, 0, -8}, {-4, 0, -4}},
    // 5
    {{0, 0, 0}, {-4, -4, 0}, {-8, -8, 0}, {-12, -12, 0}, {-16, -16, 0}, {-20, -20, 0}, {-24, -24, 0}, {-28, -28, 0},
     {-32, -32, 0}, {-28, -28, 0}, {-24, -24, 0}, {-20, -20, 0}, {-16, -16, 0}, {-12, -12, 0}, {-8, -8, 0}, {-4, -4, 0}},
    // 6
    {{0, -32, -32}, {0, -16, -32}, {0, 0, -32}, {-16, 0, -32}, {-32, 0, -32}, {-32, 0, -24}, {-32, 0, -16}, {-32, 0, -8},
     {-32, 0, 0}, {-32, -16, 0}, {-32, -32, 0}, {-24, -32, 0}, {-16, -32, 0}, {-8, -32, 0}, {0, -32, 0}, {0, -32, -16}},
    // 7
    {{16, 16, 8}, {32, 32, 16}, {48, 48, 24}, {32, 32, 16}, {16, 16, 8}, {32, 32, 16}, {48, 48, 24}, {32, 32, 16},
     {16, 16, 8}, {32, 32, 16}, {48, 48, 24}, {32, 32, 16}, {16, 16, 8}, {32, 32, 16}, {48, 48, 24}, {32, 32, 16}},
    // 8
    {{96, 96, 96}, {32, 32, 32}, {16, 16, 16}, {8, 8, 8}, {4, 4, 4}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
     {96, 96, 96}, {32, 32, 32}, {16, 16, 16}, {8, 8, 8}, {4, 4, 4}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
};

// BtlTintTable: the target colour of each of the 26 tint requests.
constexpr Rgb kTintTargets[kBtlTintRequests] = {
    {96, 64, 32},  {32, 48, 96},  {32, 96, 64},  {64, 64, 32},  {64, 64, 64},    {64, 0, 80},     {64, 64, 64},
    {32, 96, 32},  {192, 192, 192}, {192, 0, 0}, {32, 64, 64},  {64, 64, 32},    {64, 32, 64},    {32, 64, 48},
    {32, 64, 64},  {64, 32, 32},  {48, 32, 64},  {48, 32, 64},  {64, 32, 32},    {32, 64, 32},    {32, 32, 64},
    {32, 64, 32},  {64, 32, 32},  {224, 224, 224}, {192, 128, 192}, {224, 224, 224},
};

// The background's 256 colours after tinting, rebuilt by BtlUpdateTint and read through
// BtlTintedBackgroundColours. The table keeps its last contents while the background has no
// colours.
uint16_t g_tinted[256];

bool On(const BtlStatusEntry& s) { return s.RoundsLeft != 0; }

int32_t Clamp255(int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// One channel of Tint a step toward its target, never past 0 or 255.
uint8_t StepToward(uint8_t now, int32_t target, int32_t step) {
    // The whole step is applied each call: for example, 128 moving toward 96 at step 4 arrives
    // after 8 calls, and at step 16 after 2.
    if (now > target) return static_cast<uint8_t>(Clamp255(now - step));
    if (now < target) return static_cast<uint8_t>(Clamp255(now + step));
    return now;
}

// Shared by the plain and dim variants. Each present party member is recoloured from its statuses,
// while an enemy is recoloured only when one of its nine colouring statuses is on. The pulse frame
// advances once per call.
void ApplyStatusTint(bool dim) {
    BtlBattleRecord& r = BtlRecord();
    BtlBattleGlobals& g = r.Globals;
    // The pulse frame is the record's; anything outside 0-15 starts again.
    const int32_t frame = g.TintPulse >= 0 && g.TintPulse < kPulseFrames ? g.TintPulse : 0;
    int32_t rgb[3];
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        BtlStatusPulseColour(g.PartyStatus[p], frame, rgb);
        // In the dim variant, a member who cannot take a command is drawn at half its status
        // colour; for example, neutral 128 becomes 64.
        if (dim && !CharCanCommand(GetPartyMember(p)))
            for (int32_t& c : rgb) c /= 2;
        SPR_SetSpriteAnimeBright2(kBtlPartyInstanceBase + p, rgb[0], rgb[1], rgb[2]);
    }
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (!BtlEnemyPresent(e)) {
            // An empty enemy slot loses every one of its statuses here, not only the nine
            // colouring ones.
            for (BtlStatusEntry& s : g.EnemyStatus[e]) s.RoundsLeft = 0;
            continue;
        }
        // An enemy without statuses keeps the brightness other code gave it.
        int64_t sum = 0;
        // Only the nine colouring statuses are summed, so an enemy with nothing but higher
        // statuses also keeps its brightness.
        for (int i = 0; i < kPulseStatuses; ++i) sum += g.EnemyStatus[e][i].RoundsLeft;
        if (sum == 0) continue;
        BtlStatusPulseColour(g.EnemyStatus[e], frame, rgb);
        SPR_SetSpriteAnimeBright2(kBtlEnemyInstanceBase + e, rgb[0], rgb[1], rgb[2]);
    }
    g.TintPulse = frame >= kPulseFrames - 1 ? 0 : frame + 1;
}

// The expiry action of party status i of slot p that has just ended.
void PartyExpiry(int32_t p, int32_t i, BtlStatusEntry& s) {
    // Statuses 13-15 end through their aura's own stop call. The command lock ends by restoring
    // the member's battle animation. Every other status ends by releasing both of its aura
    // objects.
    switch (i) {
        case kAuraStatus: BtlStopAura(p); break;
        case kGatherStatus: BtlStopGatherAura(p); break;
        case kDivineEyeStatus: BtlStopDivineEyeAura(p); break;
        case BtlStatus::CommandLock:
            // The member stands again in its own battle animation.
            AnimeSetMsa(kBtlPartyInstanceBase + p, BtlPartyBattleMsa(p));
            AnimeSetSeqFlags(kBtlPartyInstanceBase + p, 0, 3);
            break;
        default:
            BtlReleaseAura(&s.AuraObject1);
            BtlReleaseAura(&s.AuraObject2);
            break;
    }
}

// Counts a status down (999 never); true when it has just ended.
bool CountDown(BtlStatusEntry& s) {
    // Only the count that reaches 0 reports an end. A status that is already off, or permanent,
    // returns false and starts no expiry action.
    if (!On(s) || s.RoundsLeft == kPermanent) return false;
    return --s.RoundsLeft == 0;
}

}  // namespace

// Adds each active status's entry for the frame to neutral 128 on every channel, then clamps the
// result to 0-255. Example: statuses 0 and 7 at frame 2 give 128+16+48, 128+0+48, 128+0+24 = 192,
// 176, 152. Status 8 at frame 0 together with 7 at frame 2 gives red 272, which is clamped to 255.
void BtlStatusPulseColour(const BtlStatusEntry* statuses, int32_t frame, int32_t rgb[3]) {
    const int32_t f = frame >= 0 && frame < kPulseFrames ? frame : 0;
    int32_t r = kBtlNeutral, g = kBtlNeutral, b = kBtlNeutral;
    for (int i = 0; i < kPulseStatuses; ++i) {
        if (!On(statuses[i])) continue;
        r += kPulse[i][f].r;
        g += kPulse[i][f].g;
        b += kPulse[i][f].b;
    }
    rgb[0] = Clamp255(r);
    rgb[1] = Clamp255(g);
    rgb[2] = Clamp255(b);
}

void BtlApplyStatusTint() { ApplyStatusTint(false); }
void BtlApplyStatusTintDim() { ApplyStatusTint(true); }

void BtlTintTarget(int32_t rgb[3], bool* fast) {
    const BtlBattleGlobals& g = BtlGlobals();
    auto set = [rgb](const Rgb& c) {
        rgb[0] = c.r;
        rgb[1] = c.g;
        rgb[2] = c.b;
    };
    // Request 9 overrides all the others: its colour is used at the fast step, whatever else is
    // requested.
    if (g.TintRequests[kExclusiveRequest] != 0) {
        set(kTintTargets[kExclusiveRequest]);
        *fast = true;
        return;
    }
    // Otherwise the target starts neutral, and requests are applied in index order.
    rgb[0] = rgb[1] = rgb[2] = kBtlNeutral;
    *fast = false;
    for (int i = 0; i < kBtlTintRequests; ++i) {
        if (g.TintRequests[i] == 0) continue;
        const Rgb& c = kTintTargets[i];
        // Requests 8 and 25 (slow) and 23 and 24 (fast) replace the whole target, discarding what
        // earlier requests set; later ordinary requests can still lower it. Request 25 comes last
        // in the loop, so it decides the colour whenever it is on. Once a 23 or 24 is seen, the
        // fast step stays set.
        switch (i) {
            case 8:
            case 25: set(c); break;
            case 23:
            case 24:
                set(c);
                *fast = true;
                break;
            // Every other request lowers each channel to its own value when that is lower, so
            // several requests combine to their per-channel minimum. For example, requests 0 and 1
            // give min(96,32), min(64,48), min(32,96) = 32, 48, 32.
            default:
                if (c.r < rgb[0]) rgb[0] = c.r;
                if (c.g < rgb[1]) rgb[1] = c.g;
                if (c.b < rgb[2]) rgb[2] = c.b;
                break;
        }
    }
}

void BtlUpdateTint() {
    BtlBattleRecord& r = BtlRecord();
    int32_t target[3];
    bool fast = false;
    BtlTintTarget(target, &fast);
    for (int c = 0; c < 3; ++c)
        r.Globals.Tint[c] = StepToward(r.Globals.Tint[c], target[c], fast ? kFastStep : kSlowStep);
    // Without background colours, only Tint advances and the tinted table is not rebuilt.
    if (!r.Background.colours) return;
    const uint8_t* t = r.Globals.Tint;
    MakeTintedColorTable(g_tinted, r.Background.colours, t[0], t[1], t[2]);
}

const uint16_t* BtlTintedBackgroundColours() { return g_tinted; }

// One round's tick: every party and enemy status counts down once, and each status that ends in
// this tick runs its expiry action. Permanent 999 statuses never end here.
void BtlTickStatuses() {
    BtlBattleRecord& r = BtlRecord();
    BtlBattleGlobals& g = r.Globals;
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        for (int32_t i = 0; i < kBtlStatusCount; ++i) {
            BtlStatusEntry& s = g.PartyStatus[p][i];
            if (i == kTechLockStatus && On(s)) {
                // Bound to the enemy of the member's technique: gone with it,
                // without an expiry action. A stray slot counts as gone.
                const int32_t e = r.BattleObjects[kBtlPartyObjectBase + p].TechTarget;
                // Zeroing before CountDown is what skips the expiry: CountDown then sees the
                // status as off and returns false.
                if (!BtlEnemyPresent(e)) s.RoundsLeft = 0;
            }
            if (CountDown(s)) PartyExpiry(p, i, s);
        }
    }
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        for (int32_t j = 0; j < kBtlStatusCount; ++j) {
            if (!CountDown(g.EnemyStatus[e][j])) continue;
            if (j == kEnemyAuraA) BtlStopEnemyAuraA(e);
            if (j == kEnemyAuraB) BtlStopEnemyAuraB(e);
        }
    }
}

// Every status of the slot but 18 ends; status 13 through its aura's end,
// the others with their aura objects released.
void BtlClearStatuses(int32_t slot) {
    // A null entry is skipped. Status 13's aura is stopped only while the status is on, whereas
    // every other status releases its aura objects whether or not it is on.
    for (int32_t i = 0; i < kBtlStatusCount; ++i) {
        BtlStatusEntry* s = BtlPartyStatus(slot, i);
        if (!s || i == BtlStatus::Protected) continue;
        if (i == kAuraStatus) {
            if (On(*s)) BtlStopAura(slot);
        } else {
            BtlReleaseAura(&s->AuraObject1);
            BtlReleaseAura(&s->AuraObject2);
        }
        s->RoundsLeft = 0;
    }
}

// Zeroes every status counter of enemy slot e without stopping auras or running expiry actions; a
// null entry is skipped.
void BtlResetStatusCounters(int32_t e) {
    for (int32_t i = 0; i < kBtlStatusCount; ++i) {
        if (BtlStatusEntry* s = BtlEnemyStatus(e, i)) s->RoundsLeft = 0;
    }
}

// Releases both aura objects of every party status entry and leaves RoundsLeft as it is. Enemy
// statuses are not touched.
void BtlReleaseAuras() {
    for (auto& set : BtlGlobals().PartyStatus) {
        for (BtlStatusEntry& s : set) {
            BtlReleaseAura(&s.AuraObject1);
            BtlReleaseAura(&s.AuraObject2);
        }
    }
}

void BtlTintReset() {
    for (uint16_t& c : g_tinted) c = 0;
}
