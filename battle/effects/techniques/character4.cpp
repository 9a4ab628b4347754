// Character 4's techniques 40-49 (battle/effects/techniques/character4.h):
// the life-for-power palm on a column, and the ceremonies in place around
// their impacts.
#include <algorithm>
#include <vector>

#include "battle/actions/battle_actions.h"
#include "battle/battle.h"
#include "battle/effects/techniques/character4.h"
#include "battle/effects/techniques/impact_rows.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_hit.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

using namespace BtlTecHole;

// Every ceremony built here gets flag 0: the builders below ignore their own flag parameter and
// this helper never passes one on.
void Cast(const BtlTecCast& cast, int32_t slot, int32_t index, int32_t code, int32_t* cursor) {
    BtlTecWriteCast(BtlTecActorOf(slot, index, code, 0), cursor, cast);
}

// Op 196 loads the technique's own index; it comes first in techniques 40-43 and 48, ahead of
// kFlourish.
constexpr BtlRowTemplate kLoad[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
};
// The flourish that opens techniques 40-43 and 48.
constexpr BtlRowTemplate kFlourish[] = {
    BtlRow(30, BtlParam(Anime), 0),
    BtlRow(3, 2),
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(3, 14),
    BtlRow(171, 0).WithA8(BtlText("WAV\\065b.wav")),
    BtlRow(33),
};

// ---- Technique 40 -------------------------------------------------------------------------------

constexpr int32_t kFlurryPercent = 60, kFlurryStyle = 4, kFlurryHold = 4;

// The blocks of each level: a pair of hits on one strike animation, or the
// final hit on the battle figure's strike.
enum class Block { Pair, Final };
// Count says how many of the Blocks are used. A Pair adds two hits and a Final adds one, so levels
// 0-3 give 2, 3, 4 and 5 hits.
struct Flurry {
    int32_t Count;
    Block Blocks[3];
};
// Indexed by a.Level, so a level must lie below kBtlTecLevels. Example: level 3 is Pair, Pair,
// Final, which is 2 + 2 + 1 = 5 hits.
constexpr Flurry kFlurries[kBtlTecLevels] = {
    {1, {Block::Pair}},
    {2, {Block::Pair, Block::Final}},
    {2, {Block::Pair, Block::Pair}},
    {3, {Block::Pair, Block::Pair, Block::Final}},
};

// The hits decided in order (roll, then amount, hit after hit); the dodge
// and reaction follow the hit's place in its block and in the use.
std::vector<BtlTecBlow> FlurryBlows(const BtlTecActor& a) {
    const Flurry& f = kFlurries[a.Level];
    const int32_t e = a.Code;
    // Read once, before any roll, so every hit of the use sees the same frozen state.
    const bool frozen = BtlTecEnemyFrozen(e);
    std::vector<BtlTecBlow> blows;
    // Becomes true once any earlier hit of this use has rolled a critical.
    bool critical = false;
    for (int32_t b = 0; b < f.Count; ++b) {
        const int32_t inBlock = f.Blocks[b] == Block::Pair ? 2 : 1;
        for (int32_t k = 0; k < inBlock; ++k) {
            // True only for the last hit of the last block.
            const bool last = b == f.Count - 1 && k == inBlock - 1;
            BtlTecBlow blow{.Enemy = e, .Style = kFlurryStyle, .Guarded = true};
            blow.Roll = BtlPhysHit(a.Slot, e);
            // On a frozen enemy an earlier critical forces the last hit critical. The flag is
            // updated only after this, so the last hit's own roll cannot force itself.
            if (last && frozen && critical) blow.Roll = kBtlCritical;
            critical = critical || blow.Roll == kBtlCritical;
            // A shattering blow skips the damage steps and keeps the Damage it was built with.
            blow.Shatter = last && frozen && blow.Roll == kBtlCritical;
            if (!blow.Shatter) {
                // A critical passes 1 to the damage rule at the flurry's 60 percent.
                // BtlTechElementRate then scales the amount in place before it becomes the shown
                // number.
                int32_t amount = BtlTechPhysDamage(a.Character, e, blow.Roll == kBtlCritical ? 1 : 0, kFlurryPercent);
                BtlTechElementRate(a.Character, a.Index, e, &amount);
                blow.Damage = BtlTecShownDamage(a, amount);
            }
            // The last hit gets reaction 85 and no hold frames; every earlier hit gets 86 and
            // kFlurryHold frames.
            blow.Reaction = last ? 85 : 86;
            blow.HoldFrames = last ? 0 : kFlurryHold;
            // Dodge 107 goes only to the first hit of a pair. Example: at level 1, the Pair gives
            // 107 and 108 and the Final gives 108.
            blow.Dodge = f.Blocks[b] == Block::Pair && k == 0 ? 107 : 108;
            blows.push_back(blow);
        }
    }
    // Both builders call this before writing any row, so the rolls and amounts are fixed in hit
    // order and the script only replays them.
    return blows;
}

// Rest of technique 40's cast triple, after its voice. Op 25 puts the battle figure at sequence 1
// and op 83 takes the target code.
constexpr BtlRowTemplate kFlurryCharge[] = {
    BtlRow(25, BtlParam(BattleSet), 1),
    BtlRow(83, BtlParam(Code)),
};

// Shared by both builders of technique 40. It releases the first enemy, then the protector, then
// holds the block on the target code; full tells the hold which form is writing.
void FlurryEnd(const BtlRowSink& s, const BtlTecActor& a, bool full) {
    BtlTecReleaseFirstEnemy(s);
    BtlTecReleaseProtector(s, a);
    BtlTecHoldBlock(s, a, a.Code, full);
}

// ---- Technique 41 -------------------------------------------------------------------------------

constexpr BtlRowTemplate kThrustRun[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
};
// The same rows as kFlurryCharge, used as technique 41's rest after its voice.
constexpr BtlRowTemplate kThrustCharge[] = {
    BtlRow(25, BtlParam(BattleSet), 1),
    BtlRow(83, BtlParam(Code)),
};
// Written after the move to the column's spot: sequence 1 of the technique's animation, then op
// 130 with index and code.
constexpr BtlRowTemplate kThrust[] = {
    BtlRow(30, BtlParam(Anime), 1),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(33),
    BtlRow(36),
};
// No op 33 here: the short form starts no sequence of its own, and the
// member's looping stance would never end one.
constexpr BtlRowTemplate kThrustShort[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(36),
};

void ReleaseColumn(const BtlRowSink& s, const BtlTecActor& a);

// No one to strike (the first of the chosen enemies is -1): the pass rows.
bool Pass(const BtlTecActor& a, int32_t first, int32_t* cursor) {
    // Returns false and writes nothing when there is a first enemy. On -1 it writes the pass rows
    // at the member's object, and the builder must return without writing its script.
    if (first != -1) return false;
    BtlWritePassRows(BtlPartyObject(a.Slot), cursor);
    return true;
}

// ---- Technique 42 -------------------------------------------------------------------------------

// Three or fewer listed enemies in list order; more: three draws, each
// taking the next unpicked entry from the draw modulo n on, wrapping.
void PickThree(const BtlTecActor& a) {
    // Works on a local copy of the six target entries, so the actor's list is left as it was.
    // Entries already picked are marked -1 in the copy.
    int32_t copy[6];
    int32_t n = 0;
    for (int32_t i = 0; i < 6; ++i) {
        copy[i] = a.Target(i);
        if (copy[i] != -1) ++n;
    }
    // All three slots are cleared first, so with fewer than three enemies the unused picks stay -1
    // from this use rather than from an earlier one.
    for (int32_t& e : BtlTecTargets42) e = -1;
    // With three or fewer enemies no random draw is made, and the picks keep the list's order.
    if (n <= 3) {
        int32_t k = 0;
        for (int32_t i = 0; i < 6 && k < n; ++i)
            if (copy[i] != -1) BtlTecTargets42[k++] = copy[i];
        return;
    }
    for (int32_t& pick : BtlTecTargets42) {
        int32_t i = GameRand() % n;
        while (copy[i] == -1) i = i + 1 < n ? i + 1 : 0;
        pick = copy[i];
        // Marks the entry taken so that a later draw moves past it and no enemy is picked twice.
        copy[i] = -1;
    }
}

// 16.16 fixed point, so one whole unit is 65536. Positions written with ops 44, 47, 48, 232 and
// 233 are scaled by it.
constexpr int32_t kFx = 65536;

// Per-frame step from one coordinate to another in kFx units. The difference is widened to 64 bits
// before the multiply so it cannot overflow. Example: from 100 to 160 over 12 frames gives 60 *
// 65536 / 12 = 327680, which is 5.0. frames must be nonzero.
int32_t Step(int32_t from, int32_t to, int32_t frames) {
    return static_cast<int32_t>((static_cast<int64_t>(to) - from) * kFx / frames);
}

// Technique 42's short form uses op 217, where technique 41 uses op 216, before op 130.
constexpr BtlRowTemplate kLeafShort[] = {
    BtlRow(217, BtlParam(Index), BtlParam(Code)),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(2),
    BtlRow(36),
};
// Closing rows shared by both builders of technique 42.
constexpr BtlRowTemplate kLeafEnd[] = {
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};

// ---- Technique 43 -------------------------------------------------------------------------------

// The member strikes the middle of a full row, the first of two, the only
// one; the afterimages the rest.
void OrderRow(const BtlTecActor& a) {
    // Packs the first three target entries that are not -1 to the front of l. The order then swaps
    // the first two only when there are three. Example: {A, B, C} becomes {B, A, C}; {A, B} stays
    // {A, B, -1}; no enemies gives all -1, and the builders then pass.
    int32_t l[3] = {-1, -1, -1};
    int32_t n = 0;
    for (int32_t i = 0; i < 3; ++i)
        if (a.Target(i) != -1) l[n++] = a.Target(i);
    const int32_t order[3] = {n == 3 ? l[1] : l[0], n == 3 ? l[0] : l[1], l[2]};
    for (int32_t i = 0; i < 3; ++i) BtlTecTargets43[i] = order[i];
}

// Written right after technique 43's voice and before the move. Op 130 comes ahead of the run, and
// op 25 puts the battle figure at sequence 1.
constexpr BtlRowTemplate kSpinSetOff[] = {
    BtlRow(171, 0).WithA8(BtlText("WAV\\106.wav")),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(25, BtlParam(Anime), 1),
};
// Technique 43's short opening. The rolled strike and op 2 follow it in the builder.
constexpr BtlRowTemplate kSpinShort[] = {
    BtlRow(217, BtlParam(Index), BtlParam(Code)),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(2),
};


// ---- Technique 44 -------------------------------------------------------------------------------

constexpr int32_t kPalmStyle = 4, kPalmSpark = 1, kFlashes = 10;

// After op 33 the member uses op 216. Op 18 (1) and op 83 on the target code come before
// BtlTecMove to the column's spot.
constexpr BtlRowTemplate kPalmOpening[] = {
    BtlRow(30, BtlParam(Anime), 0),
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(33),
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(18, 1),
    BtlRow(83, BtlParam(Code)),
};
// The pause and sound between the member's pose at the column and the flashes.
constexpr BtlRowTemplate kPalmGather[] = {
    BtlRow(3, 20),
    BtlRow(21, 3),
    BtlRow(3, 8),
    BtlRow(171, 0).WithA8(BtlText("WAV\\200a.wav")),
    BtlRow(3, 7),
};

// The member's life but 1 HP, read once: what each enemy takes before its
// element scaling and what the member loses.
struct Palm {
    // Column enemies from BtlTecColumnOf; either may be -1.
    BtlTecColumnPair Enemies;
    // HP the member loses, and what each enemy takes before its element scaling.
    int32_t Loss;
};
// Read when the builder starts, before any row. The max keeps the loss at 0 rather than -1 for a
// member at 0 HP. Example: 250 HP gives a loss of 249.
Palm PalmOf(const BtlTecActor& a) { return {BtlTecColumnOf(a), std::max(GetCharHp(a.Character) - 1, 0)}; }

// Op 4 with kFlashes opens the block and op 5 closes it. The op 3 (2) is written for the front and
// the back slot even when one is -1, so the block has the same length either way.
void FlashRows(const BtlRowSink& s, const Palm& p) {
    s.Row(4, {kFlashes});
    for (int32_t e : {p.Enemies.Front, p.Enemies.Back}) {
        if (e != -1) {
            s.Row(245, {e, 3});
            s.Row(100, {e, 2});
            s.Row(119, {e, kPalmSpark});
        }
        s.Row(3, {2});
    }
    s.Row(5);
}

// Each present enemy takes the loss after its own element scaling, raised to at least 1. Example:
// with a loss of 0, each enemy is still shown 1. Op 145 is written once with the unscaled loss and
// the member's slot, even when both enemies are -1.
void DamageRows(const BtlRowSink& s, const BtlTecActor& a, const Palm& p) {
    for (int32_t e : {p.Enemies.Front, p.Enemies.Back}) {
        if (e == -1) continue;
        int32_t amount = p.Loss;
        BtlTechElementRate(a.Character, a.Index, e, &amount);
        BtlImpactEnemyHit(s, e, std::max(amount, 1), kPalmStyle, kPalmSpark, {.Reaction = 99});
    }
    s.Row(145, {p.Loss, kPalmStyle, 0, a.Slot});
}

// Releases in a fixed order: the list, the column, then the protector. Used by techniques 41 and
// 44.
void ReleaseColumn(const BtlRowSink& s, const BtlTecActor& a) {
    BtlTecReleaseList(s, a);
    BtlTecReleaseColumn(s, a);
    BtlTecReleaseProtector(s, a);
}

// ---- Techniques 45-49 ---------------------------------------------------------------------------

constexpr BtlRowTemplate kMeditateLoad[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
    BtlRow(193, 19, 0, 1),
    BtlRow(30, BtlParam(Anime), 0),
};
constexpr BtlRowTemplate kMeditateRest[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(3, 10),
    BtlRow(171, 0).WithA8(BtlText("WAV\\065b.wav")),
    BtlRow(33),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(36),
    BtlRow(66),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};

// Op 223 (22, 1) here is mirrored by op 223 (22, -1) near the end of kPrayerRest.
constexpr BtlRowTemplate kPrayerOpening[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
    BtlRow(223, 22, 1),
    BtlRow(30, BtlParam(Anime), 0),
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
};
constexpr BtlRowTemplate kPrayerRest[] = {
    BtlRow(3, 5),
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(33),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(36),
    BtlRow(70),
    BtlRow(223, 22, -1),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};

// Techniques 47 and 49: op 196 loads the technique's own index.
constexpr BtlRowTemplate kBuffOpening[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
    BtlRow(30, BtlParam(Anime), 0),
};
// Op 66 stands where the meditation and prayer put op 36 after op 130, so the buff is not waited
// for.
constexpr BtlRowTemplate kBuffRest[] = {
    BtlRow(3, 10),
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(33),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(66),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};
// The one voice shared by techniques 47 and 49.
constexpr const char* kBuffVoice = "WAV\\waza_33.wav";

// The opening of technique 48's cast triple, after kLoad and kFlourish. Op 25 is not used here; op
// 30 plays sequence 1.
constexpr BtlRowTemplate kWaveRise[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(30, BtlParam(Anime), 1),
    BtlRow(3, 10),
};
constexpr BtlRowTemplate kWaveRest[] = {
    BtlRow(171, 0).WithA8(BtlText("WAV\\106.wav")),
    BtlRow(33),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(36),
    BtlRow(70),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};

// Handed to Cast with a null voice and an empty rest, so these rows are the whole short script.
constexpr BtlRowTemplate kShortParty[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(2),
    BtlRow(36),
    BtlRow(70),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};
// The same tail as kShortParty, except that the sound leads and op 66 replaces op 2 followed by op
// 36 and op 70.
constexpr BtlRowTemplate kShortSelfBuff[] = {
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(2),
    BtlRow(66),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};

}  // namespace

// Example: targets {1, 4} give Front 1 and Back 4. Targets {4} leave Front -1 and read entry 0
// again as the back, which gives Back 4. Targets {1, 2} give Front 1 and Back -1, since 2 is not a
// back slot.
BtlTecColumnPair BtlTecColumnOf(const BtlTecActor& a) {
    BtlTecColumnPair c;
    int32_t i = 0;
    const int32_t first = a.Target(0);
    if (first >= 0 && first < 3) {
        c.Front = first;
        i = 1;
    }
    const int32_t next = a.Target(i);
    if (next > 2 && next < kBtlEnemySlots) c.Back = next;
    return c;
}

// Blows, home and spot are all fixed before the script is written. The lambda walks the blocks in
// the same order FlurryBlows filled the vector, so i must advance once per hit.
void BtlTechniqueActionFull_40(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    const BtlPoint home = BtlTecHome(a);
    const BtlPoint spot = BtlTecApproachSpot(code);
    const std::vector<BtlTecBlow> blows = FlurryBlows(a);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecRows(s, a, kLoad);
        BtlTecRows(s, a, kFlourish);
        BtlTecCastRows(s, a, {kThrustRun, "WAV\\waza_26.wav", kFlurryCharge});
        BtlTecMove(s, home, spot, 8);
        BtlTecBackRowRedirect(s, a, true);
        size_t i = 0;
        const Flurry& f = kFlurries[a.Level];
        for (int32_t b = 0; b < f.Count; ++b) {
            // A pair plays strike sequence 1 for its first hit, then falls through to the shared
            // strike for its second.
            if (f.Blocks[b] == Block::Pair) {
                BtlTecAnimeOnce(s, a, 1);
                BtlTecWait(s, 2);
                BtlTecStrikeRows(s, a, blows[i++]);
                BtlTecWait(s, 6);
            } else {
                // A final block plays sequence 2 on the battle figure rather than on the
                // technique's animation.
                s.Row(30, {a.BattleSet(), 2});
                BtlTecWait(s, 3);
            }
            BtlTecStrikeRows(s, a, blows[i++]);
            BtlTecWaitAnime(s);
        }
        FlurryEnd(s, a, true);
        BtlTecReturn(s, a, spot, 12, BtlTecShows::BattleSet, true);
        BtlTecEnd(s, a);
    });
}

// The same blows as the full form, each followed by op 2, without any movement. FlurryEnd gets
// false.
void BtlTechniqueActionShort_40(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    const std::vector<BtlTecBlow> blows = FlurryBlows(a);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecResult(s, a);
        BtlTecBackRowRedirect(s, a, false);
        for (const BtlTecBlow& b : blows) {
            BtlTecStrikeRows(s, a, b);
            s.Row(2);
        }
        FlurryEnd(s, a, false);
        BtlTecEnd(s, a);
    });
}

void BtlTechniqueActionFull_41(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    const BtlPoint home = BtlTecHome(a);
    // The column target code is turned into an enemy index for BtlTecApproachSpot; the code must
    // be at least BTL_TARGET_COLUMN_0.
    const BtlPoint spot = BtlTecApproachSpot(code - BTL_TARGET_COLUMN_0);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecRows(s, a, kLoad);
        BtlTecRows(s, a, kFlourish);
        BtlTecCastRows(s, a, {kThrustRun, "WAV\\waza_27.wav", kThrustCharge});
        BtlTecMove(s, home, spot, 8);
        BtlTecRows(s, a, kThrust);
        ReleaseColumn(s, a);
        BtlTecHoldBlock(s, a, code, true);
        BtlTecReturn(s, a, spot, 12, BtlTecShows::BattleSet, true);
        BtlTecEnd(s, a);
    });
}

void BtlTechniqueActionShort_41(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecRows(s, a, kThrustShort);
        ReleaseColumn(s, a);
        BtlTecHoldBlock(s, a, code, true);
        BtlTecEnd(s, a);
    });
}

void BtlTechniqueActionFull_42(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    // The picks go into BtlTecTargets42 before any row, so the impact reads this use's targets. A
    // first pick of -1 means no enemies, and the pass rows are written instead.
    PickThree(a);
    if (Pass(a, BtlTecTargets42[0], cursor)) return;
    const BtlPoint home = BtlTecHome(a);
    const BtlPoint half = BtlTecApproachSpot(1);
    const BtlPoint t = BtlEnemyStand(BtlTecTargets42[0]);
    // The run toward approach spot 1 moves by dx and dy each frame inside the six-frame op 4/op 5
    // block.
    const int32_t dx = Step(home.X, half.X, 12), dy = Step(home.Y, half.Y, 12);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecRows(s, a, kLoad);
        BtlTecRows(s, a, kFlourish);
        BtlTecResultAll(s, a);
        BtlTecVoice(s, a, "WAV\\waza_28.wav");
        BtlTecFigure(s, a, 1);
        s.Row(4, {6});
        s.Row(38, {dx, dy});
        s.Row(2);
        s.Row(5);
        BtlTecSound(s, "WAV\\106.wav");
        BtlTecImpactCall(s, a);
        BtlTecAnimeLoop(s, a, 1);
        s.Row(4, {6});
        // Half of the x step, and y over 24 frames instead of 12, so the second leg moves at about
        // half the speed.
        s.Row(38, {dx / 2, Step(home.Y, half.Y, 24)});
        s.Row(44, {32 * kFx});
        s.Row(2);
        s.Row(5);
        // Written before the impact wait, in kFx units, so the member is at (-1000, -1000) while
        // the afterimages strike.
        s.Row(47, {-1000 * kFx, -1000 * kFx});
        BtlTecWaitImpact(s);
        BtlTecReleaseList(s, a);
        // Puts the member at the first pick's stand with 44 as the third value. The member then
        // steps back to home over 11 frames.
        s.Row(48, {t.X * kFx, t.Y * kFx, 44 * kFx});
        BtlTecAnimeLoop(s, a, 4);
        s.Row(232, {0, 0, 20 * kFx});
        s.Row(4, {10});
        s.Row(38, {Step(t.X, home.X, 11), Step(t.Y, home.Y, 11)});
        s.Row(233, {0, 0, -4 * kFx});
        s.Row(234);
        s.Row(2);
        s.Row(5);
        // Step truncates, so the 11 steps can fall short of home. This row writes home's exact
        // point with a third value of 0.
        s.Row(48, {home.X * kFx, home.Y * kFx, 0});
        BtlTecRows(s, a, kLeafEnd);
    });
}

// The same picks and pass check as the full form, with no movement.
void BtlTechniqueActionShort_42(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    PickThree(a);
    if (Pass(a, BtlTecTargets42[0], cursor)) return;
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecRows(s, a, kLeafShort);
        BtlTecReleaseList(s, a);
        BtlTecRows(s, a, kLeafEnd);
    });
}

void BtlTechniqueActionFull_43(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    // BtlTecTargets43 is written before any row, so entry 0 is the member's own enemy and the
    // approach spot is taken from it.
    OrderRow(a);
    if (Pass(a, BtlTecTargets43[0], cursor)) return;
    const int32_t t = BtlTecTargets43[0];
    const BtlPoint home = BtlTecHome(a);
    const BtlPoint spot = BtlTecApproachSpot(t);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecRows(s, a, kLoad);
        BtlTecRows(s, a, kFlourish);
        BtlTecResultAll(s, a);
        BtlTecVoice(s, a, "WAV\\waza_29.wav");
        BtlTecRows(s, a, kSpinSetOff);
        BtlTecMove(s, home, spot, 16);
        s.Row(21, {2});
        BtlTecWait(s, 3);
        // The strike is rolled here, while the script is written, against the member's own enemy
        // only.
        BtlImpactRolledStrike(s, a, t);
        BtlTecWaitAnime(s);
        BtlTecReleaseList(s, a);
        BtlTecReturn(s, a, spot, 12, BtlTecShows::Technique, false);
        BtlTecEnd(s, a);
    });
}

// The same ordering and pass check as the full form; the strike is followed by op 2.
void BtlTechniqueActionShort_43(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    OrderRow(a);
    if (Pass(a, BtlTecTargets43[0], cursor)) return;
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecRows(s, a, kSpinShort);
        BtlImpactRolledStrike(s, a, BtlTecTargets43[0]);
        s.Row(2);
        BtlTecReleaseList(s, a);
        BtlTecEnd(s, a);
    });
}

void BtlTechniqueActionFull_44(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    // The palm is read before any row, so the HP used is the member's HP at the start of the use.
    const Palm palm = PalmOf(a);
    const BtlPoint home = BtlTecHome(a);
    const BtlPoint spot = BtlTecApproachSpot(code - BTL_TARGET_COLUMN_0);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecLoadAnime(s, a);
        BtlTecVoice(s, a, "WAV\\waza_301.wav");
        BtlTecRows(s, a, kPalmOpening);
        BtlTecMove(s, home, spot, 12);
        BtlTecPose(s, 2);
        // The second voice goes to the second buffer so it does not take the place of waza_301.
        BtlTecVoice(s, a, "WAV\\waza_302.wav", BtlVoiceBuffer::Second);
        BtlTecRows(s, a, kPalmGather);
        FlashRows(s, palm);
        DamageRows(s, a, palm);
        BtlTecWaitAnime(s);
        ReleaseColumn(s, a);
        BtlTecHoldBlock(s, a, code, true);
        BtlTecReturn(s, a, spot, 12, BtlTecShows::BattleSet, true);
        BtlTecEnd(s, a);
    });
}

// Shows the result, then the damage from the palm read at the start, then op 2. The hold gets
// false.
void BtlTechniqueActionShort_44(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    const Palm palm = PalmOf(a);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecResult(s, a);
        DamageRows(s, a, palm);
        s.Row(2);
        ReleaseColumn(s, a);
        BtlTecHoldBlock(s, a, code, false);
        BtlTecEnd(s, a);
    });
}

void BtlTechniqueActionFull_45(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    Cast({kMeditateLoad, "WAV\\waza_31.wav", kMeditateRest}, slot, index, code, cursor);
}
void BtlTechniqueActionFull_46(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    Cast({kPrayerOpening, "WAV\\waza_32.wav", kPrayerRest}, slot, index, code, cursor);
}
// Techniques 47 and 49 write identical rows; they differ only in the index that op 196 loads.
void BtlTechniqueActionFull_47(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    Cast({kBuffOpening, kBuffVoice, kBuffRest}, slot, index, code, cursor);
}
void BtlTechniqueActionFull_49(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    Cast({kBuffOpening, kBuffVoice, kBuffRest}, slot, index, code, cursor);
}
// Built without Cast because kLoad and kFlourish must come before the cast rows.
void BtlTechniqueActionFull_48(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, 0);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecRows(s, a, kLoad);
        BtlTecRows(s, a, kFlourish);
        BtlTecCastRows(s, a, {kWaveRise, "WAV\\waza_34.wav", kWaveRest});
    });
}

// The short form of the party-wide ceremonies 46 and 48.
void BtlTechniqueActionShortParty(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    Cast({kShortParty, nullptr, {}}, slot, index, code, cursor);
}
// The short form of the self buffs 47 and 49.
void BtlTechniqueActionShortSelfBuff(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t) {
    Cast({kShortSelfBuff, nullptr, {}}, slot, index, code, cursor);
}
