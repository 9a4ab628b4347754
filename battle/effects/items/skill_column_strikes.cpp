// The column strikes (types 24, 25): the enemy leaps to a point before a
// column of the party, charges through it striking the front member and,
// unless that one stops the charge, the back one, and walks home.
#include "battle/actions/battle_actions.h"
#include "battle/actions/enemy_attack.h"
#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/effects/items/skill_strikes.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_hit.h"
#include "game/party.h"

namespace {

constexpr int32_t kColumns = 3, kFirstColumnCode = 10, kBackRow = 3;
constexpr int32_t kThirdFile = 2;
constexpr int32_t kResistMarker = 2, kMissMarker = 3, kNullifiedMarker = 5;
constexpr BtlPoint kLaunchShort{128, 64};  // the launch point: one dash short of the front position
constexpr int32_t kLeapFrames = 4;         // each half of the leap
constexpr int32_t kLeapRise = 8;           // pixels of height per frame
constexpr int32_t kDashFrames = 8, kOnwardFrames = 5, kHomeFrames = 10;
constexpr BtlStep kDashStep{BtlFixed(16), BtlFixed(8)};
constexpr int32_t kTrailKind = 64, kTrailSeq = 24, kTrailFrames = 3;

void Sound(const BtlRowSink& sink, const char* file) { BtlImpactSoundRow(sink, 171, file); }

BtlPoint Position(int32_t formationPosition) {
    BtlPoint p{0, 0};
    BtlGetFormationPos(formationPosition, &p.X, &p.Y);
    return p;
}

// The party slot at a formation position whose character's HP is not 0;
// -1 for none.
int32_t Struck(int32_t formationPosition) {
    const int32_t slot = GetOrderSlot(formationPosition);
    if (slot < 0 || slot >= kBtlPartySlots) return -1;
    return GetCharHp(GetPartyMember(slot)) != 0 ? slot : -1;
}

struct Charge {
    int32_t e;
    const BtlColumnStrikeType& kind;
    bool stopped = false;
};

void Thaw(const BtlRowSink& sink, const Charge& c, int32_t t, bool frozen) {
    if (c.kind.Element != 0 || !frozen) return;
    Sound(sink, "WAV\\111.wav");
    sink.Row(159, {t, COND_FROZEN});
}

// The damage of a blow on t: the type's strength, the element's rate, at
// least 1.
int32_t Damage(const Charge& c, int32_t t, int32_t pierce) {
    int32_t d = BtlEnemySpecialDamage(c.e, t, pierce, c.kind.Strength);
    BtlEnemyElementRateEx(c.e, c.kind.Element, t, &d, 0);
    return d < 1 ? 1 : d;
}

// A frozen member struck critically shatters: op 137 acts on script
// variable 0, which names t for it and then the list's first entry again,
// whose mark the closing releases free.
void Shatter(const BtlRowSink& sink, const Charge& c, int32_t t) {
    const BtlBattlerRecord* r = BtlObjectRecord(BtlEnemyObject(c.e).Object);
    const int32_t first = r ? r->ScriptVars[BtlVar::TargetList] : t;
    sink.Row(74, {t});
    sink.Row(137);
    if (first != t) sink.Row(74, {first});
    sink.Row(159, {t, COND_FROZEN});
}

// The whole resolution of member t; a stopped charge is kept in c.
void Resolve(const BtlRowSink& sink, Charge& c, int32_t t) {
    const BtlColumnStrikeType& k = c.kind;
    const bool frozen = GetCharStatus(GetPartyMember(t), COND_FROZEN) != 0;
    const int32_t roll = BtlEnemyHitRoll(c.e, t, k.Element);
    if (roll == kBtlMiss) {
        sink.Row(111, {t});
        sink.Row(168, {t, kMissMarker});
        return;
    }
    int32_t d = 0, spark = k.CritSpark;
    if (roll == kBtlCritical) {
        if (frozen) {
            Shatter(sink, c, t);  // no damage computed: the gauges get nothing
        } else {
            d = Damage(c, t, 1);
            sink.Row(144, {d, k.Digits, 0, t});
        }
    } else {
        d = Damage(c, t, 0);
        spark = k.Spark;
        switch (BtlClassifyEnemyBlow(t, d, k.Element)) {
            case BtlBlowClass::Stopped:
                sink.Row(94, {t});
                sink.Row(168, {t, kResistMarker});
                c.stopped = true;
                Thaw(sink, c, t, frozen);
                return;
            case BtlBlowClass::Nullified:
                sink.Row(97, {t});
                sink.Row(168, {t, kNullifiedMarker});
                sink.Row(89, {d, k.Element, t});
                Thaw(sink, c, t, frozen);
                return;
            case BtlBlowClass::Warded:
                sink.Row(91, {t});
                sink.Row(168, {t, kResistMarker});
                c.stopped = true;
                return;
            default: sink.Row(144, {d, k.Digits, 0, t}); break;
        }
    }
    sink.Row(102, {t});
    sink.Row(89, {d, k.Element, t});
    sink.Row(120, {t, spark});
    Thaw(sink, c, t, frozen);
}

// The dash of `frames` frames, with the type's trail on each.
void Dash(const BtlRowSink& sink, const Charge& c, int32_t frames) {
    sink.Row(4, {frames});
    if (c.kind.Trail) sink.Row(127, {0, 0, 0, BtlEnemyOwnMsa(c.e, kThirdFile), kTrailSeq, kTrailFrames, kTrailKind, 0});
    sink.Row(40, {kDashStep.X, kDashStep.Y});
    sink.Row(2);
    sink.Row(5);
}

// One half of the leap: the step and the height's change on each frame.
void LeapHalf(const BtlRowSink& sink, BtlStep step, int32_t rise) {
    sink.Row(4, {kLeapFrames});
    sink.Row(40, {step.X, step.Y});
    sink.Row(45, {BtlFixed(rise)});
    sink.Row(2);
    sink.Row(5);
}

int32_t Step(int32_t from, int32_t to, int32_t frames) {
    return static_cast<int32_t>(static_cast<int64_t>(to - from) * 65536 / frames);
}

void Build(int32_t e, int32_t type, int32_t code, int32_t* cursor, bool full) {
    if (code < kFirstColumnCode || code >= kFirstColumnCode + kColumns) {
        BtlReportFault(BtlFault::BadArgument, "enemy skill %d: target code %d names no column, the action passes",
                       type, code);
        if (BtlCheckEnemySlot(e, "enemy skill list")) BtlWritePassRows(BtlEnemyObject(e), cursor);
        return;
    }
    const int32_t b = code - kFirstColumnCode;
    Charge c{e, BtlColumnStrikeTypes[type == 24 ? 0 : 1]};
    BtlEnemySkillList(e, cursor, [&](const BtlRowSink& sink) {
        const BtlColumnStrikeType& k = c.kind;
        const BtlPoint home = BtlEnemyStand(e), front = Position(b);
        const BtlPoint launch{front.X - kLaunchShort.X, front.Y - kLaunchShort.Y};
        const int32_t third = BtlEnemyOwnMsa(e, kThirdFile);
        sink.Row(208, {type, k.UseElement});
        if (full) {
            const BtlStep leap{Step(home.X, launch.X, 2 * kLeapFrames), Step(home.Y, launch.Y, 2 * kLeapFrames)};
            sink.Row(31, {third, k.OpeningPose});
            sink.Row(3, {3});
            Sound(sink, "WAV\\028.wav");
            LeapHalf(sink, leap, kLeapRise);
            if (k.LeapSound) Sound(sink, k.LeapSound);
            LeapHalf(sink, leap, -kLeapRise);
            sink.Row(49, {BtlFixed(launch.X), BtlFixed(launch.Y)});
            sink.Row(3, {3});
            Sound(sink, "WAV\\071.wav");
            sink.Row(26, {third, k.DashSeq});
            Dash(sink, c, kDashFrames);
        }
        BtlPoint from = front;
        const int32_t t0 = Struck(b);
        if (t0 >= 0) Resolve(sink, c, t0);
        const int32_t t1 = c.stopped ? -1 : Struck(b + kBackRow);
        if (t1 >= 0) {
            if (full) Dash(sink, c, kOnwardFrames);
            Resolve(sink, c, t1);
            from = Position(b + kBackRow);
        }
        if (full) {
            sink.Row(31, {third, k.HomePose});
            BtlStandardMove(sink, BtlForm::Enemy, from, home, kHomeFrames);
            sink.Row(26, {BtlEnemyOwnMsa(e, 0), BtlMonsterValue(BtlEnemy(e)->MonsterId, BtlMon::StandSeq)});
        } else {
            sink.Row(2);
        }
        BtlEnemySkillReleases(sink, e);
        BtlEnemySkillEnd(sink);
    });
}

}  // namespace

const BtlColumnStrikeType BtlColumnStrikeTypes[kBtlColumnStrikeTypes] = {
    {24, 0, 80, 0, 15, "WAV\\108.wav", 32, false, 0, 5, 5, 33},
    {25, 7, 100, 7, 7, nullptr, 24, true, 7, 0, 1, 25},
};

void BtlEnemySkillAct24Full(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    Build(e, type, code, cursor, true);
}
void BtlEnemySkillAct24Short(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    Build(e, type, code, cursor, false);
}
void BtlEnemySkillAct25Full(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    Build(e, type, code, cursor, true);
}
void BtlEnemySkillAct25Short(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    Build(e, type, code, cursor, false);
}

namespace {
using Column = BtlScriptTriple<int32_t, int32_t, int32_t, int32_t*>;
constexpr Column kSel24{BtlEnemySkillAct24Full, BtlEnemySkillAct24Short};
constexpr Column kSel25{BtlEnemySkillAct25Full, BtlEnemySkillAct25Short};
}  // namespace

void BtlEnemySkillActSel24(int32_t e, int32_t type, int32_t code, int32_t* cursor) { kSel24(e, type, code, cursor); }
void BtlEnemySkillActSel25(int32_t e, int32_t type, int32_t code, int32_t* cursor) { kSel25(e, type, code, cursor); }
