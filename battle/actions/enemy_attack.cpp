#include "battle/actions/enemy_attack.h"

#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_hit.h"
#include "battle/rules/rules_status.h"
#include "game/party.h"

namespace {

constexpr int32_t kWalkFrames = 12;       // the walk to the member and back
constexpr int32_t kOutcomeWait = 3;       // frames from the strike's start to the reaction, at least
constexpr int32_t kProtectorWait = 4;     // character 2 takes the member's place
constexpr int32_t kProtector = 2;         // the character that protects under status 18
constexpr int32_t kShieldedEntry = 1;     // target-list entry of the member behind the shield
constexpr int32_t kPoseFileDivisor = 256; // the strike animation: file * 256 + sequence
constexpr int32_t kOwnFiles = 4;
constexpr int32_t kHoldAtEnd = 2;         // op 27's end mode: once, held
constexpr int32_t kMightResists = 3;      // status 7 at this level shrugs off small blows
constexpr int32_t kSmallBlowDivisor = 10; // small: below a tenth of the maximum HP
constexpr int32_t kFire = 0;              // the element that thaws a frozen member
constexpr int32_t kShouter = 108;         // shouts before it sets out (full form only)
constexpr int32_t kHumanShouters[] = {101, 104, 105, 107};
constexpr const char* kSetOutShout = "WAV\\kake_61.wav";
constexpr const char* kStrikeShout = "WAV\\kake_57.wav";
constexpr const char* kCriticalShout = "WAV\\kake_58.wav";
constexpr const char* kHopSound = "WAV\\028.wav";
constexpr const char* kThawSound = "WAV\\111.wav";

// Markers of op 166.
constexpr int32_t kResistMarker = 2, kMissMarker = 3, kNullifiedMarker = 5;

// Parameters of the rows below.
enum : int32_t { kSlot, kDamage, kDigits, kElement, kSpark, kAilmentKind, kWait, kSound };

constexpr BtlRowTemplate kLead[] = {BtlRow(3, kOutcomeWait)};
constexpr BtlRowTemplate kMiss[] = {BtlRow(110), BtlRow(166, kMissMarker)};
constexpr BtlRowTemplate kResist[] = {BtlRow(93)};
constexpr BtlRowTemplate kGuard[] = {BtlRow(90), BtlRow(3, kOutcomeWait)};
constexpr BtlRowTemplate kShrugged[] = {BtlRow(166, kResistMarker)};
constexpr BtlRowTemplate kNullified[] = {
    BtlRow(96),
    BtlRow(166, kNullifiedMarker),
    BtlRow(88, BtlParam(kDamage), BtlParam(kElement)),
};
constexpr BtlRowTemplate kNumber[] = {BtlRow(140, BtlParam(kDamage), BtlParam(kDigits), 0)};
constexpr BtlRowTemplate kCriticalNumber[] = {BtlRow(140, BtlParam(kDamage), BtlParam(kDigits), 1)};
constexpr BtlRowTemplate kShatter[] = {BtlRow(137), BtlRow(159, BtlParam(kSlot), COND_FROZEN)};
constexpr BtlRowTemplate kLanded[] = {
    BtlRow(87),
    BtlRow(88, BtlParam(kDamage), BtlParam(kElement)),
    BtlRow(118, BtlParam(kSpark)),
};
constexpr BtlRowTemplate kAilment[] = {BtlRow(157, BtlParam(kSlot), BtlParam(kAilmentKind))};
constexpr BtlRowTemplate kThaw[] = {
    BtlRow(171, 0).WithA8(BtlText(kThawSound)),
    BtlRow(159, BtlParam(kSlot), COND_FROZEN),
};
constexpr BtlRowTemplate kShout[] = {BtlRow(171, 0).WithA8(BtlParam(kSound))};
constexpr BtlRowTemplate kWaitRow[] = {BtlRow(3, BtlParam(kWait))};
constexpr BtlRowTemplate kCriticalEvent[] = {BtlRow(191)};
constexpr BtlRowTemplate kReleaseShielded[] = {BtlRow(78, kShieldedEntry)};

enum class Reach { Approach, InPlace };

struct Attack {
    int32_t enemy, slot, inFront;
    int32_t monster;
    Reach reach;
    bool full;
    int32_t target;  // the slot the blow falls on (character 2's under protection)
    BtlRowParams p;
};

int32_t Column(const Attack& a, int32_t column) { return BtlMonsterValue(a.monster, column); }

bool Make(Attack* a, int32_t enemy, int32_t slot, int32_t inFront, Reach reach, bool full) {
    if (!BtlCheckEnemySlot(enemy, "enemy attack") || !BtlCheckPartySlot(slot, "enemy attack")) return false;
    a->enemy = enemy;
    a->slot = slot;
    a->target = slot;
    a->inFront = inFront ? 1 : 0;
    a->reach = reach;
    a->full = full;
    a->monster = BtlEnemy(enemy)->MonsterId;
    a->p.Value[kElement] = Column(*a, BtlMon::AttackElement);
    a->p.Value[kDigits] = BtlElementDigitSet(a->p.Value[kElement]);
    return true;
}

int32_t Character(const Attack& a) { return GetPartyMember(a.target); }
bool Frozen(const Attack& a) { return GetCharStatus(Character(a), COND_FROZEN) != 0; }
bool Guarding(const Attack& a) { return BtlMemberGuarding(a.target); }

void Sound(const BtlRowSink& sink, const char* file) {
    BtlRowParams p;
    p.Value[kSound] = BtlStringIndex(file);
    sink.Rows(kShout, p);
}

bool HumanShouter(int32_t monster) {
    for (int32_t m : kHumanShouters)
        if (m == monster) return true;
    return false;
}

// The blow's damage: the element rate applied, then with approach halved for
// a shielding member and at least 1; in place as the rules give it.
int32_t Damage(const Attack& a, bool critical) {
    int32_t d = BtlEnemyAttackDamage(a.enemy, a.target, critical ? 1 : 0);
    BtlMonsterElementRate(a.enemy, a.target, &d);
    if (a.reach == Reach::InPlace) return d;
    if (a.inFront) d /= 2;
    return d < 1 ? 1 : d;
}

// The frozen member struck by a fire blow thaws after its reaction (approach
// only).
void ThawCheck(const BtlRowSink& sink, const Attack& a, bool frozen) {
    if (a.reach == Reach::Approach && frozen && a.p.Value[kElement] == kFire) sink.Rows(kThaw, a.p);
}

void Lead(const BtlRowSink& sink, const Attack& a) {
    if (a.full) sink.Rows(kLead);
}

void Landed(const BtlRowSink& sink, Attack& a, int32_t spark, bool frozen) {
    a.p.Value[kSpark] = spark;
    sink.Rows(kLanded, a.p);
    if (BtlRollMonsterCondition(a.enemy, a.target)) {
        a.p.Value[kAilmentKind] = Column(a, BtlMon::AilmentKind);
        sink.Rows(kAilment, a.p);
    }
    ThawCheck(sink, a, frozen);
}

// The rows of a blow that hits: shrugged off by status 7 at level 3,
// nullified by the member's element guard, stopped by a guard, or dealt.
void Hit(const BtlRowSink& sink, Attack& a, bool frozen) {
    const int32_t d = Damage(a, false);
    a.p.Value[kDamage] = d;
    const BtlBlowClass taken = BtlClassifyEnemyBlow(a.target, d, a.p.Value[kElement]);
    if (taken == BtlBlowClass::Stopped) {
        if (Guarding(a)) {
            sink.Rows(kGuard);
        } else {
            Lead(sink, a);
            sink.Rows(kResist);
        }
        sink.Rows(kShrugged);
        ThawCheck(sink, a, frozen);
        return;
    }
    if (taken == BtlBlowClass::Nullified) {
        // The short in-place form holds the strike's delay before it.
        const int32_t delay = Column(a, BtlMon::AttackDelay) - kOutcomeWait - 1;
        if (!a.full && a.reach == Reach::InPlace && delay > 0) {
            a.p.Value[kWait] = delay;
            sink.Rows(kWaitRow, a.p);
        }
        Lead(sink, a);
        sink.Rows(kNullified, a.p);
        ThawCheck(sink, a, frozen);
        return;
    }
    if (taken == BtlBlowClass::Warded) {
        sink.Rows(kGuard);
        sink.Rows(kShrugged);
        return;
    }
    Lead(sink, a);
    sink.Rows(kNumber, a.p);
    Landed(sink, a, Column(a, BtlMon::HitSparkKind), frozen);
}

// A critical: with approach a frozen member shatters (no damage computed, 0
// fed to the gauge, which a member at 0 HP never reads).
void Critical(const BtlRowSink& sink, Attack& a, bool frozen) {
    Lead(sink, a);
    if (a.reach == Reach::Approach && frozen) {
        a.p.Value[kDamage] = 0;
        sink.Rows(kShatter, a.p);
    } else {
        a.p.Value[kDamage] = Damage(a, true);
        sink.Rows(kCriticalNumber, a.p);
    }
    Landed(sink, a, Column(a, BtlMon::CritSparkKind), frozen);
}

void Outcome(const BtlRowSink& sink, Attack& a, int32_t roll) {
    a.p.Value[kSlot] = a.target;
    const bool frozen = Frozen(a);
    if (roll == kBtlMiss) {
        Lead(sink, a);
        sink.Rows(kMiss);
    } else if (roll == kBtlCritical) {
        Critical(sink, a, frozen);
    } else {
        Hit(sink, a, frozen);
    }
}

// The strike animation's slot and sequence; a file index outside the
// monster's four files would name another enemy's slots and reads file 0.
void StrikeAnimation(const Attack& a, int32_t* msa, int32_t* sequence) {
    const int32_t pose = Column(a, BtlMon::AttackAnime);
    int32_t file = pose / kPoseFileDivisor;
    if (file < 0 || file >= kOwnFiles) {
        BtlReportFault(BtlFault::BadArgument, "monster %d: strike animation 0x%x names file %d, read as file 0",
                       a.monster, static_cast<unsigned>(pose), file);
        file = 0;
    }
    *msa = BtlEnemyOwnMsa(a.enemy, file);
    *sequence = pose % kPoseFileDivisor;
}

// The strike up to the outcome (full forms): the animation, the roll, the
// human-like monsters' shout, the strike's delay and the critical's zoom.
int32_t Strike(const BtlRowSink& sink, const Attack& a) {
    int32_t msa = 0, sequence = 0;
    StrikeAnimation(a, &msa, &sequence);
    sink.Row(27, {msa, sequence, kHoldAtEnd});
    const int32_t roll = BtlEnemyHitRoll(a.enemy, a.target, a.p.Value[kElement]);
    if (HumanShouter(a.monster)) Sound(sink, roll == kBtlCritical ? kCriticalShout : kStrikeShout);
    const int32_t delay = Column(a, BtlMon::AttackDelay);
    if (delay > kOutcomeWait) sink.Row(3, {delay - kOutcomeWait});
    if (roll == kBtlCritical) sink.Rows(kCriticalEvent);
    return roll;
}

// Character 2 steps in for a protected member: into its place (approach) or
// up to the enemy (in place); from here on the blow falls on character 2.
void Protection(const BtlRowSink& sink, Attack& a) {
    if (!BtlEnemyBlowCovered(a.target)) return;
    if (a.reach == Reach::Approach) {
        a.target = BtlEnemyCoverRows(sink, 75, {a.target}, a.full);
    } else {
        a.target = BtlEnemyCoverRows(sink, 77, {a.enemy}, a.full);
    }
}

void Idle(const BtlRowSink& sink, int32_t enemy) {
    sink.Row(26, {BtlEnemyOwnMsa(enemy, 0), BtlMonsterValue(BtlEnemy(enemy)->MonsterId, BtlMon::StandSeq)});
}

void End(const BtlRowSink& sink) {
    sink.Row(11);
    sink.Park(0);
}

void WriteApproach(const BtlRowSink& sink, Attack& a) {
    if (a.full) {
        if (a.monster == kShouter) Sound(sink, kSetOutShout);
        BtlEnemyApproachRows(sink, a.enemy, a.slot);
    }
    if (a.inFront) BtlEnemyShieldRows(sink, a.enemy, a.slot, a.full);
    Protection(sink, a);
    const int32_t roll = a.full ? Strike(sink, a) : BtlEnemyHitRoll(a.enemy, a.target, a.p.Value[kElement]);
    Outcome(sink, a, roll);
    sink.Row(a.full ? 34 : 2);
    BtlEnemyStayAndReturnRows(sink, a.enemy, a.slot, a.target, a.full, a.full);
}

void WriteInPlace(const BtlRowSink& sink, Attack& a) {
    Protection(sink, a);
    const int32_t roll = a.full ? Strike(sink, a) : BtlEnemyHitRoll(a.enemy, a.target, a.p.Value[kElement]);
    Outcome(sink, a, roll);
    if (a.full) sink.Row(34);
    sink.Row(72);
    Idle(sink, a.enemy);
    End(sink);
}

void Build(int32_t enemy, int32_t slot, int32_t* cursor, int32_t inFront, Reach reach, bool full) {
    Attack a;
    if (!Make(&a, enemy, slot, inFront, reach, full)) return;
    BtlWriteScript(BtlEnemyObject(enemy), cursor, [&](const BtlRowSink& sink, BtlScript*) {
        (reach == Reach::Approach ? WriteApproach : WriteInPlace)(sink, a);
    });
}

}  // namespace

// ---- Shared pieces ---------------------------------------------------------------------------------

bool BtlMemberGuarding(int32_t slot) {
    const BtlBattlerRecord* r = BtlObjectRecord(BtlPartyObject(slot).Object);
    return r && r->Guarding != 0;
}

bool BtlEnemyBlowCovered(int32_t slot) {
    return BtlPartyStatusRead(slot, BtlStatus::Protected).On && IsInParty(kProtector) && CanAct(kProtector);
}

int32_t BtlEnemyCoverRows(const BtlRowSink& sink, int32_t opcode, BtlArgs args, bool settle) {
    const int32_t s2 = GetPartySlot(kProtector);
    sink.Row(opcode, args);
    sink.Row(72);
    sink.Row(74, {s2});
    if (settle) sink.Row(3, {kProtectorWait});
    return s2;
}

void BtlEnemyShieldRows(const BtlRowSink& sink, int32_t enemy, int32_t slot, bool full) {
    if (full) {
        Sound(sink, kHopSound);
        for (const BtlStep& s : BtlEnemyHopTable) {
            sink.Row(BtlOps(BtlForm::Enemy).MoveBy, {s.X, s.Y});
            sink.Row(2);
        }
    }
    // Character 2 behind a member it protects keeps its mark for its own
    // dash to that member.
    const BtlBattlerRecord* r = BtlObjectRecord(BtlEnemyObject(enemy).Object);
    const int32_t behind = r ? r->ScriptVars[BtlVar::TargetList + kShieldedEntry] : -1;
    const bool behindIsProtector = behind >= 0 && behind < kBtlPartySlots && GetPartyMember(behind) == kProtector;
    if (BtlPartyStatusRead(slot, BtlStatus::Protected).On && behindIsProtector) return;
    sink.Rows(kReleaseShielded);
}

BtlBlowClass BtlClassifyEnemyBlow(int32_t slot, int32_t d, int32_t element) {
    const BtlStatusRead might = BtlPartyStatusRead(slot, BtlStatus::Might);
    if (might.On && might.Level == kMightResists && d < GetCharMaxHp(GetPartyMember(slot)) / kSmallBlowDivisor)
        return BtlBlowClass::Stopped;
    if (BtlElementNullified(slot, element)) return BtlBlowClass::Nullified;
    if (BtlMemberGuarding(slot) && d < 2) return BtlBlowClass::Warded;
    return BtlBlowClass::Landed;
}

void BtlEnemyApproachRows(const BtlRowSink& sink, int32_t enemy, int32_t slot) {
    sink.Row(BtlOps(BtlForm::Enemy).Loop, {BtlMonsterValue(BtlEnemy(enemy)->MonsterId, BtlMon::AdvanceSeq)});
    sink.Row(83, {slot});
    BtlStandardMove(sink, BtlForm::Enemy, BtlEnemyStand(enemy), BtlEnemyStrikePoint(slot), kWalkFrames);
}

void BtlEnemyStayAndReturnRows(const BtlRowSink& sink, int32_t enemy, int32_t slot, int32_t struck, bool full,
                               bool stand) {
    const int32_t monster = BtlEnemy(enemy)->MonsterId;
    const int32_t walk = BtlOps(BtlForm::Enemy).Loop;
    sink.Row(72);
    sink.Row(82, {struck});
    if (stand) Idle(sink, enemy);
    BtlReactionHole(sink, kBtlEnemyHoleRows);
    sink.Row(82, {-1});
    if (full) {
        // The meeting point stays the member's first aimed at, whoever took the blow.
        sink.Row(walk, {BtlMonsterValue(monster, BtlMon::ReturnSeq)});
        sink.Row(83, {-1});
        BtlStandardMove(sink, BtlForm::Enemy, BtlEnemyStrikePoint(slot), BtlEnemyStand(enemy), kWalkFrames);
    }
    sink.Row(walk, {BtlMonsterValue(monster, BtlMon::StandSeq)});
    End(sink);
}

void BtlEnemyAttackFull(int32_t enemy, int32_t slot, int32_t* cursor, int32_t inFront) {
    Build(enemy, slot, cursor, inFront, Reach::Approach, true);
}
void BtlEnemyAttackShort(int32_t enemy, int32_t slot, int32_t* cursor, int32_t inFront) {
    Build(enemy, slot, cursor, inFront, Reach::Approach, false);
}
void BtlEnemyAttack2Full(int32_t enemy, int32_t slot, int32_t* cursor) {
    Build(enemy, slot, cursor, 0, Reach::InPlace, true);
}
void BtlEnemyAttack2Short(int32_t enemy, int32_t slot, int32_t* cursor) {
    Build(enemy, slot, cursor, 0, Reach::InPlace, false);
}

void BtlEnemyAttack(int32_t enemy, int32_t slot, int32_t* cursor, int32_t inFront) {
    static constexpr BtlScriptTriple<int32_t, int32_t, int32_t*, int32_t> kAttack{BtlEnemyAttackFull,
                                                                                  BtlEnemyAttackShort};
    kAttack(enemy, slot, cursor, inFront);
}

void BtlEnemyAttack2(int32_t enemy, int32_t slot, int32_t* cursor) {
    static constexpr BtlScriptTriple<int32_t, int32_t, int32_t*> kInPlace{BtlEnemyAttack2Full, BtlEnemyAttack2Short};
    kInPlace(enemy, slot, cursor);
}
