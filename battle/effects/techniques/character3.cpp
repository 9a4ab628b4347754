// Character 3's techniques 30 and 32-36, all cast where the member stands,
// and its shout before each action while the quick star lasts
// (battle/effects/techniques/character123.h).
#include "battle/battle_record.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/character123.h"
#include "game/party.h"

namespace {

using namespace BtlTecHole;

// The GetPartyMember value that BtlPreAttackShout requires; a slot holding any other member never
// shouts.
constexpr int32_t kShouter = 3;

// ---- Techniques 30, 33 and 35 -------------------------------------------------------------------

constexpr BtlRowTemplate kSpellOpening[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
    BtlRow(223, 4, 1),
    BtlRow(217, BtlParam(Index), BtlParam(Code)),
};
// The rest of the cast triple for techniques 30, 33 and 35, handed to BtlTecCastRows with the
// spell's voice. Its op 30 plays sequence 0 of the technique's animation before op 33.
constexpr BtlRowTemplate kSpellPose[] = {
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(30, BtlParam(Anime), 0),
    BtlRow(33),
};
// Technique 33's stars: sequence 1, not waited for.
constexpr BtlRowTemplate kStarsPose[] = {
    BtlRow(30, BtlParam(Anime), 1),
    BtlRow(3, 10),
    BtlRow(171, 0).WithA8(BtlText("WAV\\139.wav")),
};
// Written after the pose, and after kStarsPose for technique 33. The release list follows it.
constexpr BtlRowTemplate kSpellImpact[] = {
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(36),
};
// Op 223 (4, -1) mirrors the opening's op 223 (4, 1). Op 25 then puts the battle figure back at
// sequence 0.
constexpr BtlRowTemplate kSpellEnd[] = {
    BtlRow(223, 4, -1),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};

// One value per technique that CastOnAll writes; these two fields are the only differences among
// techniques 30, 33 and 35.
struct Spell {
    // The voice handed to BtlTecCastRows in the triple with kSpellOpening and kSpellPose.
    const char* Voice;
    bool Stars;  // technique 33's extra rows
};
constexpr Spell kHolyStar{"WAV\\waza_19.wav", false};
// Only this spell sets Stars.
constexpr Spell kStarfall{"WAV\\waza_22.wav", true};
constexpr Spell kSeal{"WAV\\waza_24.wav", false};

// Builds the actor once and writes one script at cursor in a fixed order: the opening, voice and
// pose, the stars when set, the impact, the release list, then the end rows.
void CastOnAll(const Spell& spell, int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& s) {
        BtlTecCastRows(s, a, {kSpellOpening, spell.Voice, kSpellPose});
        if (spell.Stars) BtlTecRows(s, a, kStarsPose);
        BtlTecRows(s, a, kSpellImpact);
        BtlTecReleaseList(s, a);
        BtlTecRows(s, a, kSpellEnd);
    });
}

// ---- Technique 32 -------------------------------------------------------------------------------

constexpr BtlRowTemplate kCriticalOpening[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
    BtlRow(223, 8, 1),
};
// Technique 32's full tail after its voice. Op 223 (8, -1) near the end mirrors kCriticalOpening's
// op 223 (8, 1).
constexpr BtlRowTemplate kCriticalRest[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(25, BtlParam(Anime), 1),
    BtlRow(3, 15),
    BtlRow(171, 0).WithA8(BtlText("WAV\\166.wav")),
    BtlRow(21, 0),
    BtlRow(3, 12),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(18, 1),
    BtlRow(36),
    BtlRow(65),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(223, 8, -1),
    BtlRow(9),
    BtlRow(15),
};
// The short form has no op 196 and no op 223 pair, and op 2 stands between op 130 and op 36.
constexpr BtlRowTemplate kCriticalShort[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(2),
    BtlRow(36),
    BtlRow(65),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};

// ---- Technique 34: no wait for its impact ------------------------------------------------------

constexpr BtlRowTemplate kQuickOpening[] = {
    BtlRow(196, BtlParam(Index), 0, 0),
    BtlRow(30, BtlParam(Anime), 0),
};
// Op 66 takes the place that the other casts give op 36 after op 130.
constexpr BtlRowTemplate kQuickRest[] = {
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(33),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(66),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};
// kQuickRest without its sound, op 216 pose and op 33 steps, keeping the same tail from op 66 on.
constexpr BtlRowTemplate kQuickShort[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(66),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};

// Builds the actor and hands the whole triple to BtlTecWriteCast. The short forms pass a null
// voice and an empty rest.
void Cast(const BtlTecCast& cast, int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    BtlTecWriteCast(BtlTecActorOf(slot, index, code, flag), cursor, cast);
}

// ---- The shout ----------------------------------------------------------------------------------

constexpr BtlRowTemplate kShout[] = {
    BtlRow(173).WithA8(BtlText("WAV\\waza_232.wav")),
    BtlRow(175, 0),
    BtlRow(179),
    BtlRow(181),
};

}  // namespace

// Techniques 30, 33 and 35 share one builder and differ only in their Spell.
void BtlTechniqueActionFull_30(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    CastOnAll(kHolyStar, slot, index, code, cursor, flag);
}
void BtlTechniqueActionFull_33(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    CastOnAll(kStarfall, slot, index, code, cursor, flag);
}
void BtlTechniqueActionFull_35(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    CastOnAll(kSeal, slot, index, code, cursor, flag);
}
void BtlTechniqueActionFull_32(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Cast({kCriticalOpening, "WAV\\waza_21.wav", kCriticalRest}, slot, index, code, cursor, flag);
}
// Passes a null voice and an empty rest beside kCriticalShort.
void BtlTechniqueActionShort_32(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Cast({kCriticalShort, nullptr, {}}, slot, index, code, cursor, flag);
}
void BtlTechniqueActionFull_34(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Cast({kQuickOpening, "WAV\\waza_231.wav", kQuickRest}, slot, index, code, cursor, flag);
}
void BtlTechniqueActionShort_34(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    Cast({kQuickShort, nullptr, {}}, slot, index, code, cursor, flag);
}
// Technique 36 is left entirely to BtlTecCureCast with its own voice.
void BtlTechniqueActionFull_36(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    BtlTecCureCast("WAV\\waza_25.wav", slot, index, code, cursor, flag);
}

// Writes the shout only when every check passes; any failed check returns before anything is
// written at the cursor.
void BtlPreAttackShout(int32_t slot, int32_t* cursor) {
    // The checks, in order: a null cursor, a negative object in the slot, and a member other than
    // kShouter.
    if (!cursor || BtlPartyObject(slot).Object < 0 || GetPartyMember(slot) != kShouter) return;
    const BtlStatusEntry* star = BtlPartyStatus(slot, kBtlQuickStarStatus);
    // The quick star entry must exist and have rounds left, and the global NoPreShout must be
    // zero.
    if (!star || star->RoundsLeft == 0 || BtlGlobals().NoPreShout != 0) return;
    // The rows go to the slot's own object at the cursor, ahead of whatever the action writes
    // next.
    BtlRowSink::At(BtlPartyObject(slot), cursor).Rows(kShout);
}
