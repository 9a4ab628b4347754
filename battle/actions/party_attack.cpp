#include "battle/actions/party_attack.h"

#include "battle/actions/action_rows.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_hit.h"
#include "battle/rules/rules_status.h"
#include "game/party.h"

namespace {

constexpr int32_t kRunFrames = 12;        // the run to the enemy and back
constexpr int32_t kFirstBlowHold = 4;     // frames the enemy flinches at the first blow
constexpr int32_t kNumberDigits = 7;      // digit set of the damage number
constexpr int32_t kMissMarker = 3;
constexpr int32_t kProtector = 2;         // the character that protects under status 18
constexpr int32_t kShieldedEntry = 1;     // target-list entry of the shielded back-row enemy
constexpr int32_t kRunSequence = 1, kStrikeSequence = 2, kRunBackSequence = 3, kStance = 0;
constexpr const char* kHopSound = "WAV\\028.wav";
constexpr const char* kUnerringVoice = "WAV\\waza_35.wav";

// Parameters of the rows below.
enum : int32_t { kEnemy, kKind, kStrikeWait, kFirstWait, kDamage, kMarker, kProtectorSlot };

constexpr BtlRowTemplate kSetOut[] = {BtlRow(18, kRunSequence), BtlRow(83, BtlParam(kEnemy))};
constexpr BtlRowTemplate kStrike[] = {BtlRow(21, kStrikeSequence)};
constexpr BtlRowTemplate kZoom[] = {BtlRow(190)};
constexpr BtlRowTemplate kWindUp[] = {BtlRow(3, BtlParam(kFirstWait))};
constexpr BtlRowTemplate kFirstBlow[] = {
    BtlRow(86, kFirstBlowHold),
    BtlRow(117, BtlParam(kKind)),
    BtlRow(3, BtlParam(kStrikeWait)),
};
constexpr BtlRowTemplate kBlow[] = {BtlRow(133, BtlParam(kDamage), kNumberDigits, BtlParam(kMarker))};
constexpr BtlRowTemplate kShatter[] = {BtlRow(136), BtlRow(158, BtlParam(kEnemy), COND_FROZEN)};
constexpr BtlRowTemplate kLanded[] = {BtlRow(84), BtlRow(117, BtlParam(kKind))};
constexpr BtlRowTemplate kMissed[] = {BtlRow(107), BtlRow(165, kMissMarker)};
constexpr BtlRowTemplate kStrikeOver[] = {BtlRow(33)};
constexpr BtlRowTemplate kReleaseShielded[] = {BtlRow(68, kShieldedEntry)};
constexpr BtlRowTemplate kRelease[] = {BtlRow(65)};
constexpr BtlRowTemplate kReleaseProtector[] = {BtlRow(67, BtlParam(kProtectorSlot))};
constexpr BtlRowTemplate kStayBeside[] = {BtlRow(82, BtlParam(kEnemy)), BtlRow(18, kStance)};
constexpr BtlRowTemplate kStayBesideShort[] = {BtlRow(82, BtlParam(kEnemy))};
constexpr BtlRowTemplate kTurnBack[] = {BtlRow(82, -1), BtlRow(18, kRunBackSequence), BtlRow(83, -1)};
constexpr BtlRowTemplate kLeaveShort[] = {BtlRow(82, -1)};

enum class Reach { Approach, InPlace };

struct Attack {
    int32_t slot, character, enemy, fromBack;
    int32_t row;  // the character's row of the attack tables
    Reach reach;
    bool full;
};

bool Make(Attack* a, int32_t slot, int32_t enemy, int32_t fromBack, Reach reach, bool full) {
    if (!BtlCheckPartySlot(slot, "party attack") || !BtlCheckEnemySlot(enemy, "party attack")) return false;
    a->slot = slot;
    a->enemy = enemy;
    a->fromBack = fromBack;
    a->reach = reach;
    a->full = full;
    a->character = GetPartyMember(slot);
    a->row = a->character;
    if (a->row < 0 || a->row >= kBtlAttackCharacters) {
        BtlReportFault(BtlFault::BadArgument, "party attack: character %d attacks as character %d", a->character,
                       kBtlAttackCharacters - 1);
        a->row = kBtlAttackCharacters - 1;
    }
    return true;
}

// The blow's damage: halved for a shielded target and at least 1 with
// approach; as the damage rule gives it in place.
int32_t Damage(const Attack& a, bool critical) {
    int32_t d = BtlAttackDamage(a.character, a.enemy, critical ? 1 : 0);
    if (a.reach == Reach::InPlace) return d;
    if (a.fromBack) d /= 2;
    return d < 1 ? 1 : d;
}

// The roll and the rows that play it: the zoom of a critical hit, the
// wind-up, the shout, the first blow of a double strike, the damage (or the
// shattering of a frozen enemy struck critically with approach), the enemy's
// reaction and the spark; a miss, the enemy's hop and the miss marker. The
// short forms leave out the zoom, the wind-up, the shout and the first blow.
void Outcome(const BtlRowSink& sink, const Attack& a) {
    const int32_t r = BtlPhysHit(a.slot, a.enemy);
    const bool critical = r == kBtlCritical;
    BtlRowParams p;
    p.Value[kEnemy] = a.enemy;
    p.Value[kStrikeWait] = BtlStrikeWaitTable[a.row];
    p.Value[kFirstWait] = BtlFirstStrikeWaitTable[a.row] != 0 ? BtlFirstStrikeWaitTable[a.row] : p.Value[kStrikeWait];
    if (a.full) {
        if (critical) sink.Rows(kZoom);
        sink.Rows(kWindUp, p);
    }
    if (r == kBtlMiss) {
        if (a.full) BtlQueueVoice(sink, a.slot, a.character, BtlVoice::Hit);
        sink.Rows(kMissed);
        return;
    }
    if (a.full) {
        if (!critical && BtlPartyStatusRead(a.slot, BtlStatus::Unerring).On) {
            BtlQueueVoiceFile(sink, a.slot, a.character, kUnerringVoice);
        } else {
            BtlQueueVoice(sink, a.slot, a.character, critical ? BtlVoice::Critical : BtlVoice::Hit);
        }
    }
    p.Value[kKind] = critical ? BtlCritSparkKindTable[a.row] : BtlHitSparkKindTable[a.row];
    if (a.full && BtlFirstStrikeWaitTable[a.row] != 0) sink.Rows(kFirstBlow, p);
    if (critical && a.reach == Reach::Approach && BtlEnemy(a.enemy)->Conditions[COND_FROZEN] != 0) {
        sink.Rows(kShatter, p);
    } else {
        p.Value[kDamage] = Damage(a, critical);
        p.Value[kMarker] = critical ? 1 : 0;
        sink.Rows(kBlow, p);
    }
    sink.Rows(kLanded, p);
}

// The enemy released, and character 2 when it came along under status 18.
void Release(const BtlRowSink& sink, const Attack& a) {
    sink.Rows(kRelease);
    if (a.reach == Reach::InPlace) return;
    if (!BtlPartyStatusRead(a.slot, BtlStatus::Protected).On || !IsInParty(kProtector)) return;
    BtlRowParams p;
    p.Value[kProtectorSlot] = GetPartySlot(kProtector);
    sink.Rows(kReleaseProtector, p);
}

void WriteApproach(const BtlRowSink& sink, const Attack& a) {
    BtlRowParams p;
    p.Value[kEnemy] = a.enemy;
    const BtlPoint home = BtlMemberStand(a.slot), there = BtlMemberStrikePoint(a.enemy);
    if (a.full) {
        sink.Rows(kSetOut, p);
        BtlStandardMove(sink, BtlForm::Party, home, there, kRunFrames);
        if (a.fromBack) {
            sink.Row(171, {0, 0, 0, 0, 0, 0, 0, BtlStringIndex(kHopSound)});
            for (const BtlStep& s : BtlJumpArcTable) {
                sink.Row(BtlOps(BtlForm::Party).MoveBy, {BtlFixed(s.X), BtlFixed(s.Y)});
                sink.Row(2);
            }
        }
    }
    if (a.fromBack) sink.Rows(kReleaseShielded);
    if (a.full) sink.Rows(kStrike);
    Outcome(sink, a);
    if (a.full) sink.Rows(kStrikeOver);
    Release(sink, a);
    sink.Rows(a.full ? std::span<const BtlRowTemplate>(kStayBeside) : kStayBesideShort, p);
    BtlReactionHole(sink, kBtlMemberHoleRows);
    if (a.full) {
        sink.Rows(kTurnBack);
        BtlStandardMove(sink, BtlForm::Party, there, home, kRunFrames);
    } else {
        sink.Rows(kLeaveShort);
    }
    BtlMemberActionEnd(sink);
}

void WriteInPlace(const BtlRowSink& sink, const Attack& a) {
    if (a.full) sink.Rows(kStrike);
    Outcome(sink, a);
    if (a.full) sink.Rows(kStrikeOver);
    Release(sink, a);
    BtlMemberActionEnd(sink);
}

// Collects the whole list and places it at the cursor (or from row 0 when it
// would not fit there).
void Build(int32_t slot, int32_t enemy, int32_t* cursor, int32_t fromBack, Reach reach, bool full) {
    Attack a;
    if (!Make(&a, slot, enemy, fromBack ? 1 : 0, reach, full)) return;
    BtlWriteScript(BtlPartyObject(slot), cursor, [&](const BtlRowSink& sink, BtlScript*) {
        (reach == Reach::Approach ? WriteApproach : WriteInPlace)(sink, a);
    });
}

}  // namespace

void BtlAttackScriptFull(int32_t slot, int32_t enemy, int32_t* cursor, int32_t fromBack) {
    Build(slot, enemy, cursor, fromBack, Reach::Approach, true);
}
void BtlAttackScriptShort(int32_t slot, int32_t enemy, int32_t* cursor, int32_t fromBack) {
    Build(slot, enemy, cursor, fromBack, Reach::Approach, false);
}
void BtlStandAttackScriptFull(int32_t slot, int32_t enemy, int32_t* cursor) {
    Build(slot, enemy, cursor, 0, Reach::InPlace, true);
}
void BtlStandAttackScriptShort(int32_t slot, int32_t enemy, int32_t* cursor) {
    Build(slot, enemy, cursor, 0, Reach::InPlace, false);
}

void BtlAttackScript(int32_t slot, int32_t enemy, int32_t* cursor, int32_t fromBack) {
    static constexpr BtlScriptTriple<int32_t, int32_t, int32_t*, int32_t> kAttack{BtlAttackScriptFull,
                                                                                  BtlAttackScriptShort};
    kAttack(slot, enemy, cursor, fromBack);
}

void BtlStandAttackScript(int32_t slot, int32_t enemy, int32_t* cursor) {
    static constexpr BtlScriptTriple<int32_t, int32_t, int32_t*> kStand{BtlStandAttackScriptFull,
                                                                        BtlStandAttackScriptShort};
    kStand(slot, enemy, cursor);
}
