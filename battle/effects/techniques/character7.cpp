// Character 7's techniques 70 and 71 (battle/effects/techniques/character7.h).
#include "battle/effects/techniques/character7.h"

#include "battle/actions/battle_actions.h"
#include "battle/actions/effect_loads.h"
#include "battle/battle_diag.h"
#include "battle/effects/techniques/impact_rows.h"
#include "battle/effects/techniques/shared_builders.h"
#include "battle/effects/techniques/technique_rows.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

using namespace BtlTecHole;

// Technique 70's partner script requires this character in the party.
constexpr int32_t kActor = 7;
// The files of the two techniques: animation numbers 2 (both characters'
// rocks) and 3 (the wink), variant 0; character 6's rock goes into the
// member's second effect slot.
constexpr int32_t kRockAnime = 2, kWinkAnime = 3, kPartnerSub = 1;
// The partner's hold status written with op 161.
constexpr int32_t kDuoStatus = 22;

// ---- Technique 70 -------------------------------------------------------------------------------

constexpr int32_t kJumpFrames = 9, kJumpRise = 30, kJumpFall = -6;
// The close and crush pushes add up to 6 frames, the same as the back push, so the rocks return
// exactly as far as they closed in: 6 × (16, -8) = (96, -48).
constexpr int32_t kRunFrames = 16, kCloseFrames = 2, kCrushFrames = 4, kHoldFrames = 4, kBackFrames = 6;
constexpr int32_t kLeaveFrames = 8, kHomeFrames = 6;
constexpr BtlStep kRockStep{16, -8};  // the actor's rock closing in; the partner's the other way
constexpr int32_t kBlowStyle = 7, kBlowSpark = 1;
// These fill the op 124 for the flung piece: height 24, sequence 6, kind 45.
constexpr int32_t kPieceHeight = 24, kPieceSequence = 6, kPieceKind = 45;

struct Rows70 {
    int32_t First = -1;    // the row's first slot: 0 (front row) or 3 (back row)
    int32_t Partner = -1;  // the partner's party slot
};

// The row and the partner of a code 7 / 8 with character 6 in the party.
// Otherwise First is -1 and party slot `slot` has the pass rows at *cursor.
Rows70 RowsOf(int32_t slot, int32_t code, int32_t* cursor) {
    Rows70 r;
    if (code == BTL_TARGET_FRONT_ROW) r.First = 0;
    // A back-row code starts at kBtlFrontRow, the first back-row slot.
    if (code == BTL_TARGET_BACK_ROW) r.First = kBtlFrontRow;
    // Any other code, or a missing partner, reports a fault, writes the pass rows and leaves First
    // at -1.
    if (r.First == -1) {
        BtlReportFault(BtlFault::BadArgument, "technique 70: target code %d is no enemy row; passed", code);
    } else if (!IsInParty(BtlTec70Partner)) {
        BtlReportFault(BtlFault::BadArgument, "technique 70: character %d is not in the party; passed",
                       BtlTec70Partner);
        r.First = -1;
    } else {
        r.Partner = GetPartySlot(BtlTec70Partner);
        // Returning here skips the pass rows.
        return r;
    }
    BtlWritePassRows(BtlPartyObject(slot), cursor);
    return r;
}

bool Listed(const BtlTecActor& a, int32_t e) {
    // The scan stops at the first -1 or at TargetListEnd.
    for (int32_t i = 0; i < BtlVar::TargetListEnd && a.Target(i) != -1; ++i)
        if (a.Target(i) == e) return true;
    return false;
}

// The blow on enemy slot e when it is listed, always landing at 50 %
// power; nothing otherwise.
void RowBlow(const BtlRowSink& s, const BtlTecActor& a, int32_t e) {
    if (!Listed(a, e)) return;
    // The amount is fixed while building and adjusted in place by the element rate.
    int32_t damage = BtlTechPhysDamage(a.Character, e, 0, BtlTec70Percent);
    BtlTechElementRate(a.Character, a.Index, e, &damage);
    BtlImpactEnemyHit(s, e, damage, kBlowStyle, kBlowSpark);
}

int32_t Step(int32_t from, int32_t to, int32_t frames) {
    // The difference is taken in 64 bits; for example, from 100 to 40 in 9 frames gives -3932160 /
    // 9 = -436906, truncated toward zero.
    return static_cast<int32_t>((static_cast<int64_t>(to) - from) * 65536 / frames);
}

// The leap out of the field toward `exit` in 9 frames, rising and falling
// back, then the jump to the re-entry point `back` off the screen.
void JumpOut(const BtlRowSink& s, BtlPoint home, BtlPoint exit, BtlPoint back) {
    s.Row(232, {0, 0, BtlFixed(kJumpRise)});
    s.Row(4, {kJumpFrames});
    s.Row(38, {Step(home.X, exit.X, kJumpFrames), Step(home.Y, exit.Y, kJumpFrames)});
    s.Row(233, {0, 0, BtlFixed(kJumpFall)});
    s.Row(234);
    s.Row(2);
    s.Row(5);
    // The loop aims at `exit`; this op then places the battler at `back` directly.
    s.Row(47, {BtlFixed(back.X), BtlFixed(back.Y)});
}

// A loop of `frames` frames moving by (dx, dy) pixels a frame.
void Push(const BtlRowSink& s, int32_t frames, BtlStep by) {
    s.Row(4, {frames});
    s.Row(38, {BtlFixed(by.X), BtlFixed(by.Y)});
    s.Row(2);
    s.Row(5);
}

// The rock piece flung off the sprite of animation slot `msa`.
void Piece(const BtlRowSink& s, int32_t msa) { s.Row(124, {0, 0, kPieceHeight, msa, kPieceSequence, 0, kPieceKind}); }

// The offsets are negated, so Party(0, 216, 148) means position 0's spot shifted by (-216, -148);
// Enemy adds its offsets as given.
BtlPoint Party(int32_t position, int32_t dx, int32_t dy) { return BtlTecPartySpot(position, -dx, -dy); }
BtlPoint Enemy(int32_t e, int32_t dx, int32_t dy) {
    const BtlPoint p = BtlEnemyStand(e);
    return {p.X + dx, p.Y + dy};
}

constexpr BtlRowTemplate kDuoOpening[] = {
    BtlRow(30, BtlParam(Anime), 0),
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(33),
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
};
constexpr BtlRowTemplate kDuoLeap[] = {
    BtlRow(171, 0).WithA8(BtlText("WAV\\075.wav")),
    BtlRow(25, BtlParam(Anime), 4),
};

void Actor70(const BtlRowSink& s, const BtlTecActor& a, const Rows70& r) {
    const int32_t f = r.First;
    const BtlPoint home = BtlTecHome(a);
    // The actor stands 40 left and 20 below enemy f, and the partner stands 40 right and 20 above
    // that row's third slot.
    const BtlPoint in = Party(0, 216, 148), spot = Enemy(f, -40, 20);
    BtlEmitLoadTecAnime(s, kRockAnime, 0, 0);
    // Character 6's rock goes into effect slot 1, where BtlTechniqueActionPartner_70 reads it.
    BtlEmitLoadTecAnimeEx(s, kRockAnime, 0, kPartnerSub, BtlTec70Partner);
    // This holds the partner for the round.
    s.Row(161, {r.Partner, kDuoStatus, 0, 1});
    BtlTecCastRows(s, a, {kDuoOpening, "WAV\\waza_67.wav", kDuoLeap});
    JumpOut(s, home, Party(3, 256, 128), in);
    BtlTecAnimeLoop(s, a, 3);
    BtlTecMove(s, in, spot, kRunFrames);
    BtlTecAnimeLoop(s, a, 5);
    Push(s, kCloseFrames, kRockStep);
    // The blows land in the order f, f + 2 after closing in, then f + 1 after the crush, and the
    // short form keeps the same order.
    RowBlow(s, a, f);
    RowBlow(s, a, f + 2);
    Push(s, kCrushFrames, kRockStep);
    BtlTecSound(s, "WAV\\078.wav");
    RowBlow(s, a, f + 1);
    BtlTecWait(s, kHoldFrames);
    Push(s, kBackFrames, {-kRockStep.X, -kRockStep.Y});
    BtlTecReleaseList(s, a);
    BtlTecSound(s, "WAV\\081.wav");
    Piece(s, a.Anime());
    BtlTecAnimeOnce(s, a, 2);
    BtlTecWaitAnime(s);
    BtlTecFigure(s, a, 3);
    const BtlPoint out = Party(0, -80, 0);
    BtlTecMove(s, spot, out, kLeaveFrames);
    BtlTecMove(s, out, home, kHomeFrames);
    BtlTecEnd(s, a);
}

void Partner70(const BtlRowSink& s, int32_t p, int32_t b, int32_t code) {
    // The third slot of the chosen row: 2 for the front row, 5 for the back.
    const int32_t f2 = (code == BTL_TARGET_BACK_ROW ? kBtlFrontRow : 0) + 2;
    const BtlPoint home = BtlMemberStand(p);
    const BtlPoint in = Party(2, 296, 108), spot = Enemy(f2, 40, -20);
    // The partner pushes the opposite way for the same frame counts, so both rocks meet together;
    // the partner writes no blows.
    const BtlStep toward{-kRockStep.X, -kRockStep.Y};
    s.Row(30, {b, 0});
    s.Row(33);
    s.Row(30, {b, 4});
    JumpOut(s, home, Party(5, 256, 128), in);
    s.Row(25, {b, 3});
    BtlTecMove(s, in, spot, kRunFrames);
    s.Row(25, {b, 5});
    Push(s, kCloseFrames, toward);
    Push(s, kCrushFrames, toward);
    BtlTecWait(s, kHoldFrames);
    Push(s, kBackFrames, kRockStep);
    Piece(s, b);
    s.Row(30, {b, 2});
    s.Row(33);
    s.Row(25, {BtlPartyBattleMsa(p), 3});
    const BtlPoint out = Party(2, 0, -40);
    BtlTecMove(s, spot, out, kLeaveFrames);
    BtlTecMove(s, out, home, kHomeFrames);
    // The same ending as technique 60's partner.
    s.Row(18, {0});
    s.Row(10);
    s.Row(15);
}

// ---- Technique 71 -------------------------------------------------------------------------------

constexpr int32_t kChanceRange = 100, kImmuneMarker = 5, kWinkHold = 18, kWinkKind = 34;

// Two draws per listed enemy, the condition first, then the chance; a
// success shows marker 5 on an immune monster, else spawns the condition's
// effect and holds the enemy's hurt pose.
void WinkRolls(const BtlRowSink& s, const BtlTecActor& a) {
    for (int32_t i = 0; i < BtlVar::TargetListEnd && a.Target(i) != -1; ++i) {
        const int32_t n = a.Target(i);
        // Both draws happen before any check, so each listed enemy uses exactly two draws even
        // when it fails or is missing.
        const int32_t c = BtlWinkConditionTable[GameRand() % BtlWinkConditionTable.size()];
        // For example, with a chance value of 30, remainders 0-29 succeed: 30 of 100.
        const bool ok = GameRand() % kChanceRange < BtlWinkChance;
        const BtlEnemySlot* enemy = BtlEnemy(n);
        if (!ok || !enemy) continue;
        // Immunity is looked up per condition, at ConditionImmunity + c.
        if (BtlMonsterValue(enemy->MonsterId, BtlMon::ConditionImmunity + c) != 0) {
            s.Row(167, {n, kImmuneMarker});
            continue;
        }
        const BtlPoint at = BtlEnemyStand(n);
        // The condition's effect is placed one pixel below the enemy's stand and carries the slot
        // n and the condition c.
        s.Row(124, {at.X, at.Y + 1, 1, a.Anime(), n, c, kWinkKind});
        s.Row(100, {n, kWinkHold});
    }
}

constexpr BtlRowTemplate kWinkOpening[] = {
    BtlRow(217, BtlParam(Index), BtlParam(Code)),
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(30, BtlParam(Anime), 0),
    BtlRow(33),
    BtlRow(30, BtlParam(Anime), 1),
    BtlRow(3, 32),
};
constexpr BtlRowTemplate kWinkGlance[] = {
    BtlRow(3, 10),
    BtlRow(171, 0).WithA8(BtlText("WAV\\162.wav")),
    BtlRow(33),
};

}  // namespace

void BtlTechniqueActionFull_70(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    // RowsOf has already written the pass rows when it fails.
    const Rows70 r = RowsOf(slot, code, cursor);
    if (r.First == -1) return;
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) { Actor70(s, a, r); });
    BtlBattlerRecord* partner = BtlObjectRecord(BtlPartyObject(r.Partner).Object);
    if (!partner) return;
    // The partner's part goes where any write from outside goes.
    const BtlOutsideWrite at = BtlOutsideRow(BtlPartyObject(r.Partner), partner->ScriptPc);
    if (at.Row < 0) return;
    BtlMarkPieceBusy(BtlPartyObject(r.Partner).Object);
    // A local copy, so the partner's ScriptPc stays where it is.
    int32_t pc = at.Row;
    BtlTechniqueActionPartner_70(r.Partner, index, code, &pc);
}

void BtlTechniqueActionPartner_70(int32_t partner, int32_t index, int32_t code, int32_t* cursor) {
    (void)index;
    if (!IsInParty(kActor)) {
        BtlReportFault(BtlFault::BadArgument, "technique 70: no character %d to play with", kActor);
        return;
    }
    // Character 7's effect slot 1, which holds character 6's rock loaded by the actor's rows.
    const int32_t b = BtlPartyEffectMsa(GetPartySlot(kActor), kPartnerSub);
    BtlWriteScript(BtlPartyObject(partner), cursor,
                   [&](const BtlRowSink& s, BtlScript*) { Partner70(s, partner, b, code); });
}

void BtlTechniqueActionShort_70(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const Rows70 r = RowsOf(slot, code, cursor);
    if (r.First == -1) return;
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecResult(s, a);
        // The blows follow the full form's order, with no hold and no partner script.
        for (int32_t e : {r.First, r.First + 2, r.First + 1}) RowBlow(s, a, e);
        BtlTecReleaseList(s, a);
        BtlTecEnd(s, a);
    });
}

void BtlTechniqueActionFull_71(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlEmitLoadTecAnime(s, kWinkAnime, 0, 0);
        BtlTecCastRows(s, a, {kWinkOpening, "WAV\\waza_68.wav", kWinkGlance});
        // The rolls are made while building; the wait of 18 frames matches the hurt hold.
        WinkRolls(s, a);
        BtlTecWait(s, 18);
        BtlTecWaitAnime(s);
        BtlTecReleaseList(s, a);
        BtlTecEnd(s, a, BtlTecStance::Figure);
    });
}

void BtlTechniqueActionShort_71(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        // Unlike technique 70's short form, this uses the all-targets result.
        BtlTecResultAll(s, a);
        WinkRolls(s, a);
        BtlTecReleaseList(s, a);
        BtlTecEnd(s, a, BtlTecStance::Figure);
    });
}
