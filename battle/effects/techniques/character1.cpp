// Character 1's techniques 10-17, all cast where the member stands
// (battle/effects/techniques/character123.h).
#include <cstdio>

#include "battle/battle_record.h"
#include "battle/battle_strings.h"
#include "battle/effects/techniques/character123.h"
#include "battle/rules/rules_status.h"

namespace {

using namespace BtlTecHole;

// The status BtlTec17Charges looks up for the member; its StatusLevel is the charge count while
// its RoundsLeft is nonzero.
constexpr int32_t kFocusStatus = BtlStatus::Charge;
// The tint request Focus raises with 1 before the charge sound and lowers with -1 after the impact
// call, in the full form at full charge only.
constexpr int32_t kFocusTint = 24;
// Also the last index ChargeSound accepts, so its sound table must keep one entry for each count
// from 0 up to this value.
constexpr int32_t kFullCharge = 2;  // the charge count that raises the tint

// ---- Technique 10 -------------------------------------------------------------------------------

constexpr BtlRowTemplate kDrainBefore[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
    BtlRow(223, 5, 1),
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(30, BtlParam(Anime), 0),
    BtlRow(171, 0).WithA8(BtlText("WAV\\501.wav")),
    BtlRow(33),
    BtlRow(25, BtlParam(BattleSet), 12),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(3, 15),
};
// Its row (223, 5, -1) answers kDrainBefore's (223, 5, 1), so any row added between them falls
// inside the raised tint; the two 5s must stay equal.
constexpr BtlRowTemplate kDrainAfter[] = {
    BtlRow(3, 88),
    BtlRow(18, 0),
    BtlRow(36),
    BtlRow(65),
    BtlRow(223, 5, -1),
    BtlRow(9),
    BtlRow(15),
};
// Written in field order: kDrainBefore, then the voice, then kDrainAfter.
constexpr BtlTecCast kDrain{kDrainBefore, "WAV\\waza_11.wav", kDrainAfter};

// ---- Techniques 11 and 12: one script, hole A the tint request, B the sound --------------------

constexpr BtlRowTemplate kBallBefore[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
    BtlRow(223, BtlParam(A), 1),
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(30, BtlParam(Anime), 0),
    BtlRow(171, 0).WithA8(BtlParam(B)),
    BtlRow(33),
    BtlRow(18, 1),
    BtlRow(3, 15),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
};
// Like kDrainAfter it closes with (A, -1) against kBallBefore's (A, 1); CastBall fills both from
// one Ball, so the pair always matches.
constexpr BtlRowTemplate kBallAfter[] = {
    BtlRow(3, 38),
    BtlRow(21, 2),
    BtlRow(33),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(36),
    BtlRow(65),
    BtlRow(223, BtlParam(A), -1),
    BtlRow(9),
    BtlRow(15),
};
// One technique's values for the shared ball script: Tint fills hole A, Sound fills hole B once
// turned into a string index, and Voice goes between kBallBefore and kBallAfter.
struct Ball {
    int32_t Tint;
    const char* Sound;
    const char* Voice;
};
// Technique 11; its sound is the file the dark ball's outcome plays in the full impact.
constexpr Ball kDarkBall{5, "WAV\\108.wav", "WAV\\waza_12.wav"};
// Technique 12; its sound is the file the storm's outcome plays in the full impact.
constexpr Ball kIceStorm{1, "WAV\\113.wav", "WAV\\waza_13.wav"};

// Row 171 takes its file in A8, here through hole B, so the sound name is turned into a string
// index rather than written as text as kDrainBefore does.
void CastBall(const Ball& b, int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteCast(a, cursor, {kBallBefore, b.Voice, kBallAfter}, b.Tint, BtlStringIndex(b.Sound));
}

// ---- Techniques 13-16: fixed lists -------------------------------------------------------------

constexpr BtlRowTemplate kLoadAndPose[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
    BtlRow(30, BtlParam(Anime), 0),
};
// The cure script opens with this load row alone; kCureAfter then supplies the 216 and pose rows
// after the voice.
constexpr BtlRowTemplate kLoad[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
};
// Also technique 36's full script.
constexpr BtlRowTemplate kCureAfter[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(30, BtlParam(Anime), 0),
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(33),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(36),
    BtlRow(66),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};
// Technique 15's lead for BtlTecBarrierCast; it plays the same sound that opens kWardAfter and
// kCureAfter.
constexpr BtlRowTemplate kBarrierLead[] = {
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
};
// Row 3 holds frames, as BtlImpactEffectEach's Hold does, so after row 216 the next three sounds
// come 29, 31 and 34 frames apart.
constexpr BtlRowTemplate kWardAfter[] = {
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(3, 29),
    BtlRow(171, 0).WithA8(BtlText("WAV\\065b.wav")),
    BtlRow(3, 31),
    BtlRow(171, 0).WithA8(BtlText("WAV\\065.wav")),
    BtlRow(3, 34),
    BtlRow(171, 0).WithA8(BtlText("WAV\\110.wav")),
    BtlRow(33),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(66),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};
// Technique 14's short form keeps rows 216, 130, 36, 66, 9 and 15 of the full cure, adds row 2,
// and drops the load, pose, voice, sound and row 25.
constexpr BtlRowTemplate kCureShort[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(2),
    BtlRow(36),
    BtlRow(66),
    BtlRow(9),
    BtlRow(15),
};
// Technique 16's short form keeps only the last of kWardAfter's four sounds and none of its holds.
constexpr BtlRowTemplate kWardShort[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(171, 0).WithA8(BtlText("WAV\\110.wav")),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(66),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};

// Technique 16's full cast: load and pose, then the voice, then kWardAfter.
constexpr BtlTecCast kWardCast{kLoadAndPose, "WAV\\waza_17.wav", kWardAfter};

// Every cast in this file goes through this call: the actor is built from the four values and the
// flag, and BtlTecWriteCast writes the lists at cursor.
void Cast(const BtlTecCast& cast, int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    BtlTecWriteCast(BtlTecActorOf(slot, index, code, flag), cursor, cast);
}

void Fixed(std::span<const BtlRowTemplate> rows, int32_t slot, int32_t index, int32_t code, int32_t* cursor,
           int32_t flag) {
    // A null voice and an empty after list leave the given rows as the whole script.
    Cast({rows, nullptr, {}}, slot, index, code, cursor, flag);
}

// ---- Technique 17 -------------------------------------------------------------------------------

// The sound of charge count c; none for a count outside 0-2.
void ChargeSound(const BtlRowSink& s, int32_t c) {
    // Indexed by the charge count, from 0 to 2.
    static const char* const kSounds[] = {"WAV\\105.wav", "WAV\\104.wav", "WAV\\520.wav"};
    // A count outside 0 to 2 plays no sound, but the rest of the script is still written.
    if (c >= 0 && c <= kFullCharge) BtlTecSound(s, kSounds[c]);
}

// full adds the load, sequence, voice, tint and anime wait; both forms write the sound, result,
// impact call and self end in that order.
void Focus(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    // Read once while the script is built, so a later change to the status does not alter this
    // cast's sequence, voice or tint.
    const int32_t c = BtlTec17Charges(slot);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        if (full) {
            BtlTecLoadAnime(s, a);
            BtlTecAnimeOnce(s, a, c);
            char voice[32];
            // The voice name comes from c + 1: c = 0 gives "WAV\waza_181.wav" and c = 2 gives
            // "WAV\waza_183.wav"; snprintf cuts any longer name to the 32-byte buffer.
            std::snprintf(voice, sizeof voice, "WAV\\waza_18%01d.wav", c + 1);
            BtlTecVoice(s, a, voice);
            // Raised here and lowered later under the same two conditions, so each raise has its
            // matching -1.
            if (c == kFullCharge) BtlTecTint(s, kFocusTint, 1);
        }
        ChargeSound(s, c);
        BtlTecResult(s, a);
        if (full) BtlTecWaitAnime(s);
        BtlTecImpactCall(s, a);
        // Placed after the impact call, so the tint covers the result and the impact.
        if (full && c == kFullCharge) BtlTecTint(s, kFocusTint, -1);
        BtlTecSelfEnd(s, a);
    });
}

}  // namespace

// A missing entry, or one with no rounds left, counts as 0 charges; otherwise the level is
// returned as is, so level 2 with 3 rounds left gives 2.
int32_t BtlTec17Charges(int32_t r) {
    const BtlStatusEntry* s = BtlPartyStatus(r, kFocusStatus);
    return s && s->RoundsLeft != 0 ? s->StatusLevel : 0;
}

// Shared with technique 36: kLoad, then the caller's voice, then kCureAfter.
void BtlTecCureCast(const char* voice, int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Cast({kLoad, voice, kCureAfter}, slot, index, code, cursor, flag);
}

void BtlTechniqueActionFull_10(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Cast(kDrain, slot, index, code, cursor, flag);
}
void BtlTechniqueActionFull_11(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    CastBall(kDarkBall, slot, index, code, cursor, flag);
}
void BtlTechniqueActionFull_12(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    CastBall(kIceStorm, slot, index, code, cursor, flag);
}
void BtlTechniqueActionFull_13(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    // Technique 13's full cast passes only its voice to the shared absorb builder.
    BtlTecAbsorbCast("WAV\\waza_14.wav", slot, index, code, cursor, flag);
}
void BtlTechniqueActionFull_14(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    BtlTecCureCast("WAV\\waza_15.wav", slot, index, code, cursor, flag);
}
void BtlTechniqueActionShort_14(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Fixed(kCureShort, slot, index, code, cursor, flag);
}
void BtlTechniqueActionFull_15(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    BtlTecBarrierCast(kBarrierLead, "WAV\\waza_16.wav", slot, index, code, cursor, flag);
}
void BtlTechniqueActionShort_15(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    // Technique 15's short form passes an empty lead list.
    BtlTecBarrierShort({}, slot, index, code, cursor, flag);
}
void BtlTechniqueActionFull_16(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Cast(kWardCast, slot, index, code, cursor, flag);
}
void BtlTechniqueActionShort_16(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Fixed(kWardShort, slot, index, code, cursor, flag);
}
void BtlTechniqueActionFull_17(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Focus(slot, index, code, cursor, flag, true);
}
void BtlTechniqueActionShort_17(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    // The short form writes only the charge sound, result, impact call and self end.
    Focus(slot, index, code, cursor, flag, false);
}
