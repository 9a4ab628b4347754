// The dash strike (type 22) and the repeated strikes (types 26, 27): the
// enemy walks up to one member, strikes it and walks home, every outcome
// decided while the list is built.
#include "battle/effects/items/skill_strikes.h"

#include "battle/actions/battle_actions.h"
#include "battle/actions/enemy_attack.h"
#include "battle/battle_diag.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "battle/rules/rules_hit.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

// The element passed to every type 22 row and hit roll, and to types 26 and 27 unless the monster
// is kBtlFireStrikerMonster, which uses kFire.
constexpr int32_t kNoElement = 7, kFire = 0;
constexpr int32_t kSecondFile = 1, kThirdFile = 2;
constexpr int32_t kParalysis = 2, kParalysisChance = 50;
constexpr int32_t kResistMarker = 2, kMissMarker = 3;
constexpr int32_t kDashPose = 7, kHeldOnce = 2;
constexpr int32_t kBlowWait = 3, kCoverSettle = 4;
constexpr int32_t kMinBlows = 2, kBlowSpread = 3;  // type 27: 2-4 blows
// Type 26 shows three blows and then a last one, so its blow count is taken as 4 when the cover
// aside length is computed.
constexpr int32_t kShownBlows26 = 3;
constexpr int32_t kRepeatedPose27 = 15;

// These are indexes into Repeated::p.Value. The BtlParam placeholders in the outcome tables read
// these slots when a row is rendered, so BlowRows must set them before writing any template row.
enum : int32_t { T = kBtlStrikeSlot, D = kBtlStrikeDamage, K = kBtlStrikeDigits, E = kBtlStrikeElement,
                 K1 = kBtlStrikeSpark, K2 = kBtlStrikeCritSpark };

void Sound(const BtlRowSink& sink, const char* file) { BtlImpactSoundRow(sink, 171, file); }

int32_t MonsterOf(int32_t e) { return BtlEnemy(e)->MonsterId; }
int32_t Character(int32_t slot) { return GetPartyMember(slot); }
// Checks the member placed in the party slot, not the slot number itself. Callers pass the struck
// slot after cover has been resolved.
bool Frozen(int32_t slot) { return GetCharStatus(Character(slot), COND_FROZEN) != 0; }

// A code that names no party slot writes the pass rows (diagnostic).
bool MemberCode(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    if (code >= 0 && code < kBtlPartySlots) return true;
    BtlReportFault(BtlFault::BadArgument, "enemy skill %d: target code %d names no member, the action passes", type,
                   code);
    // The pass rows are written only when the enemy slot checks out. False is returned either way,
    // so the builder writes no skill list at all.
    if (BtlCheckEnemySlot(e, "enemy skill list")) BtlWritePassRows(BtlEnemyObject(e), cursor);
    return false;
}

// A blow's damage: halved for a shielding member, at least 1.
int32_t Shielded(int32_t d, int32_t flag) {
    // Integer division truncates: 5 becomes 2, and 1 becomes 0 and is then raised to 1. An
    // unhalved 0 is also raised to 1, so a blow that reaches this step never deals 0.
    if (flag) d /= 2;
    return d < 1 ? 1 : d;
}

// ---- Type 22 -----------------------------------------------------------------------------------

// The rows of the outcome; the short form drops the waits and op 191.
struct DashOutcome {
    // This is held by reference. A DashOutcome is only valid inside the BtlEnemySkillList callback
    // that owns the sink.
    const BtlRowSink& sink;
    bool full;
    void Wait() const {
        if (full) sink.Row(3, {kBlowWait});
    }
    // The paralysis chance is rolled here, when the list is built, not when it plays back. Both
    // forms draw it at the same point, so they consume the random sequence alike.
    void Landing(int32_t slot, int32_t d, int32_t spark) const {
        sink.Row(87);
        sink.Row(88, {d, kNoElement});
        sink.Row(118, {spark});
        if (GameRand() % 100 < kParalysisChance) sink.Row(157, {slot, kParalysis});
    }
};

void DashOutcomeRows(const DashOutcome& o, int32_t e, int32_t t, int32_t flag) {
    const BtlRowSink& sink = o.sink;
    // Hit roll order decides the branch: a miss first, then a critical, then an ordinary blow that
    // is classified by its damage.
    const int32_t r = BtlEnemyHitRoll(e, t, kNoElement);
    if (r == kBtlMiss) {
        o.Wait();
        sink.Row(110);
        sink.Row(166, {kMissMarker});
        return;
    }
    // Op 191 comes before the wait in the full form. The short form writes neither of them.
    if (r == kBtlCritical) {
        if (o.full) sink.Row(191);
        o.Wait();
        int32_t d = 0;  // a shattered member feeds the gauges nothing
        // A frozen member is shattered instead of damaged. BtlEnemyAttackDamage is not called on
        // this path, and Landing receives 0.
        if (Frozen(t)) {
            sink.Row(137);
            sink.Row(159, {t, COND_FROZEN});
        } else {
            d = Shielded(BtlEnemyAttackDamage(e, t, 1), flag);
            sink.Row(140, {d, kNoElement, 1});
        }
        o.Landing(t, d, 1);
        return;
    }
    // Damage is computed before classification because BtlClassifyEnemyBlow judges the blow by its
    // shielded amount.
    const int32_t d = Shielded(BtlEnemyAttackDamage(e, t, 0), flag);
    switch (BtlClassifyEnemyBlow(t, d, kNoElement)) {
        case BtlBlowClass::Stopped:
            // A guarding member writes row 90 before the wait. Otherwise the wait comes first and
            // row 93 follows, so the order of rows differs between the two stopped cases.
            if (BtlMemberGuarding(t)) {
                sink.Row(90);
                o.Wait();
            } else {
                o.Wait();
                sink.Row(93);
            }
            sink.Row(166, {kResistMarker});
            return;
        case BtlBlowClass::Warded:
            sink.Row(90);
            o.Wait();
            sink.Row(166, {kResistMarker});
            return;
        // Any class other than Stopped and Warded writes the ordinary landed rows.
        default:
            o.Wait();
            sink.Row(140, {d, kNoElement, 0});
            o.Landing(t, d, 0);
            return;
    }
}

// Writes the whole type 22 list: approach, optional shield, wind-up, cover, one outcome, then
// staying and returning. The short form keeps the shield, cover, outcome and return steps.
void Build22(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    if (!MemberCode(e, type, code, cursor)) return;
    BtlEnemySkillList(e, cursor, [&](const BtlRowSink& sink) {
        const int32_t t = code;
        sink.Row(208, {type, kNoElement});
        if (full) BtlEnemyApproachRows(sink, e, t);
        // A nonzero flag writes the shield rows here and also halves every damage figure through
        // Shielded.
        if (flag) BtlEnemyShieldRows(sink, e, t, full);
        if (full) {
            Sound(sink, "WAV\\105.wav");
            sink.Row(31, {BtlEnemyOwnMsa(e, kThirdFile), BtlMonsterSeq(BtlDashStrikeSeqs, MonsterOf(e))});
            sink.Row(34);
        }
        // When the blow is covered, BtlEnemyCoverRows writes the cover rows and returns the slot
        // that actually takes the hit. From here on the outcome uses struck, while t stays the
        // chosen target.
        const int32_t struck = BtlEnemyBlowCovered(t) ? BtlEnemyCoverRows(sink, 75, {t}, full) : t;
        if (full) {
            sink.Row(27, {BtlEnemyOwnMsa(e, kSecondFile), kDashPose, kHeldOnce});
            sink.Row(3, {kBlowWait});
        }
        DashOutcomeRows(DashOutcome{sink, full}, e, struck, flag);
        sink.Row(full ? 34 : 2);
        // Both the chosen target and the struck member are passed so the return rows can account
        // for a cover.
        BtlEnemyStayAndReturnRows(sink, e, t, struck, full, full);
    });
}

// ---- Types 26 and 27 -------------------------------------------------------------------------------

struct Blow {
    // The defaults describe a miss with no damage, which is exactly what Resolve returns early for
    // a miss when missDamage is false.
    BtlStrikeOutcome outcome = BtlStrikeOutcome::Miss;
    int32_t roll = kBtlMiss;
    int32_t d = 0;
};

// One hit roll and its damage (for a miss too when `missDamage`), classed.
Blow Resolve(int32_t e, int32_t t, int32_t element, int32_t strength, int32_t flag, bool missDamage) {
    Blow b;
    b.roll = BtlEnemyHitRoll(e, t, element);
    if (b.roll == kBtlMiss && !missDamage) return b;
    // A critical roll selects the critical form of special damage. The element rate then adjusts
    // b.d in place, and shielding is applied last, so a rated 9 with the flag set becomes 4.
    b.d = BtlEnemySpecialDamage(e, t, b.roll == kBtlCritical ? 1 : 0, strength);
    BtlEnemyElementRateEx(e, element, t, &b.d, 0);
    b.d = Shielded(b.d, flag);
    // A miss keeps outcome Miss but carries damage. The type 27 miss rows need that figure for
    // their damage branch.
    if (b.roll == kBtlMiss) return b;
    // A critical is never classified, so it cannot be stopped, nullified or warded.
    if (b.roll == kBtlCritical) {
        b.outcome = BtlStrikeOutcome::Critical;
        return b;
    }
    switch (BtlClassifyEnemyBlow(t, b.d, element)) {
        case BtlBlowClass::Stopped:
            b.outcome = BtlMemberGuarding(t) ? BtlStrikeOutcome::StoppedGuarding : BtlStrikeOutcome::Stopped;
            break;
        case BtlBlowClass::Nullified: b.outcome = BtlStrikeOutcome::Nullified; break;
        case BtlBlowClass::Warded: b.outcome = BtlStrikeOutcome::Warded; break;
        default: b.outcome = BtlStrikeOutcome::Landed; break;
    }
    return b;
}

// Holds state shared by every blow of one repeated strike. frozen is sampled once, and thawed
// records that fire has already written the thaw rows.
struct Repeated {
    int32_t element;
    bool frozen;       // at build time
    bool thawed = false;  // thaw rows written by an earlier blow
    BtlRowParams p;
};

// The rows of one blow from the outcome table. `gauge` is the amount a
// shattered member's gauge reaction receives.
void BlowRows(const BtlRowSink& sink, Repeated& r, BtlStrikeCell cell, const Blow& b, int32_t gauge) {
    r.p.Value[D] = b.d;
    // A shatter needs a critical outcome on a member that was frozen at build time and has not
    // been thawed by an earlier fire blow.
    const bool shatter = b.outcome == BtlStrikeOutcome::Critical && r.frozen && !r.thawed;
    for (const BtlRowTemplate& row : BtlStrikeOutcomeTable[static_cast<int>(b.outcome)].Cells[cell]) {
        if (row.Opcode == kBtlThawRowsMark) {
            // Thaw rows are written only for fire against a frozen member. Otherwise the mark is
            // skipped and writes nothing.
            if (r.element != kFire || !r.frozen) continue;
            Sound(sink, "WAV\\111.wav");
            sink.Row(159, {r.p.Value[T], COND_FROZEN});
            r.thawed = true;
        } else if (row.Opcode == kBtlCriticalMark) {
            if (shatter) {
                sink.Row(137);
                sink.Row(159, {r.p.Value[T], COND_FROZEN});
                // After a shatter, D holds the gauge amount, so the following 88 row of the
                // template reports that amount instead of the blow's own damage.
                r.p.Value[D] = gauge;
            } else {
                // A critical that does not shatter writes row 140 with the type's digit set and
                // the critical flag 1.
                sink.Row(140, {b.d, r.p.Value[K], 1});
            }
        } else {
            sink.Rows({&row, 1}, r.p);
        }
    }
}

// Builds types 26 and 27. Type 26 resolves one roll and shows it on every blow; type 27 resolves
// each blow separately.
void BuildRepeated(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag, bool full) {
    if (!MemberCode(e, type, code, cursor)) return;
    // MemberCode only checks the enemy slot when the code is bad, so the slot is checked again
    // here before any rows are built.
    if (!BtlCheckEnemySlot(e, "enemy skill list")) return;
    // Type 26 uses entry 0 and any other type uses entry 1, matching the order of
    // BtlRepeatedStrikeTypes.
    const BtlRepeatedStrikeType& kind = BtlRepeatedStrikeTypes[type == 26 ? 0 : 1];
    const int32_t monster = MonsterOf(e);
    const int32_t element = monster == kBtlFireStrikerMonster ? kFire : kNoElement;
    // Type 27's number of blows is drawn before anything else.
    const int32_t blows = kind.OneRoll ? kShownBlows26 + 1 : GameRand() % kBlowSpread + kMinBlows;
    BtlEnemySkillList(e, cursor, [&](const BtlRowSink& sink) {
        const int32_t t = code;
        sink.Row(208, {type, kNoElement});
        if (full) BtlEnemyApproachRows(sink, e, t);
        if (flag) BtlEnemyShieldRows(sink, e, t, full);
        if (full && kind.OneRoll) {
            Sound(sink, "WAV\\115.wav");
            sink.Row(31, {BtlEnemyOwnMsa(e, kThirdFile), BtlMonsterSeq(BtlRepeatedStrikeSeqs, monster)});
            sink.Row(3, {14});
        }
        int32_t struck = t;
        if (BtlEnemyBlowCovered(t)) {
            // In the full form, the cover aside length grows by AsidePerBlow for each blow, so a
            // type 27 that draws 4 blows keeps the covering member aside longer than one that
            // draws 2.
            struck = full ? BtlEnemyCoverRows(sink, 76, {t, kind.AsideFrames + kind.AsidePerBlow * blows}, false)
                          : BtlEnemyCoverRows(sink, 75, {t}, false);
        }
        if (full) sink.Row(3, {kCoverSettle});
        // Frozen is read on the struck member, after cover, so a covering member's state decides
        // whether a shatter happens.
        Repeated r{element, Frozen(struck)};
        const bool fire = element == kFire;
        r.p.Value[T] = struck;
        r.p.Value[E] = element;
        // A fire striker uses the fire digits and sparks for every blow.
        r.p.Value[K] = fire ? kind.FireDigits : kind.Digits;
        r.p.Value[K1] = fire ? kind.FireSpark : kind.Spark;
        r.p.Value[K2] = fire ? kind.FireCritSpark : kind.CritSpark;
        if (kind.OneRoll) {
            // One outcome shown by every blow; the last carries the number.
            const Blow b = Resolve(e, struck, element, kind.Strength, flag, false);
            // The short form writes only the last blow, with the same damage and outcome as the
            // full form.
            if (full) {
                if (fire) Sound(sink, "WAV\\108.wav");
                for (int32_t i = 0; i < kShownBlows26; ++i) {
                    // For type 26, a shatter reports the roll's own damage to the gauges.
                    BlowRows(sink, r, kBtlShown26, b, b.d);
                    sink.Row(3, {12});
                }
            }
            BlowRows(sink, r, kBtlLast26, b, b.d);
            sink.Row(full ? 34 : 2);
            BtlEnemyStayAndReturnRows(sink, e, t, struck, full, full);
            return;
        }
        bool critical = false;
        int32_t before = 0;
        // Each blow rolls again and computes damage even on a miss, since the type 27 miss rows
        // may show it.
        for (int32_t i = 0; i < blows; ++i) {
            const bool last = i == blows - 1;
            if (full) {
                sink.Row(31, {BtlEnemyOwnMsa(e, kThirdFile), kRepeatedPose27});
                sink.Row(3, {9});
            }
            Blow b = Resolve(e, struck, element, kind.Strength, flag, true);
            // A critical before the last makes the last one critical; it
            // keeps the damage of its own roll.
            if (last && critical) b.outcome = BtlStrikeOutcome::Critical;
            if (b.roll == kBtlCritical) critical = true;
            // The gauge amount is the previous blow's damage, and 0 for the first blow. A shatter
            // on blow two therefore reports blow one's damage.
            BlowRows(sink, r, last ? kBtlLast27 : kBtlShown27, b, before);
            before = b.d;
            if (full) {
                sink.Row(34);
            } else if (!last) {
                sink.Row(2);
            }
        }
        if (full) {
            sink.Row(3, {9});
        } else {
            sink.Row(2);
        }
        // The last argument is true in both forms here, whereas Build22 and type 26 pass full.
        BtlEnemyStayAndReturnRows(sink, e, t, struck, full, true);
    });
}

// ---- The outcome table -----------------------------------------------------------------------------

using R = BtlRowTemplate;
// These marks are never rendered as rows. BlowRows replaces them with thaw rows and with shatter
// or critical damage rows.
constexpr R kThaw = BtlRow(kBtlThawRowsMark), kCrit = BtlRow(kBtlCriticalMark);

// Each array lists the rows of one outcome for one column of BtlStrikeOutcomeTable. BtlParam
// entries are filled from r.p.Value when BlowRows renders them.
constexpr R kMiss26[] = {BtlRow(112, BtlParam(T), 12, 0), BtlRow(166, kMissMarker)};
constexpr R kMissLast[] = {BtlRow(110), BtlRow(166, kMissMarker)};
constexpr R kResist26[] = {BtlRow(95, BtlParam(T), 12, 0), BtlRow(166, kResistMarker)};
constexpr R kResistLast[] = {BtlRow(93), BtlRow(166, kResistMarker)};
constexpr R kGuardShown[] = {BtlRow(92, BtlParam(T), 8, 0), BtlRow(166, kResistMarker)};
constexpr R kGuardLast[] = {BtlRow(90), BtlRow(166, kResistMarker)};
constexpr R kNullShown[] = {BtlRow(97, BtlParam(T)), BtlRow(168, BtlParam(T), 5), kThaw};
constexpr R kNullLast[] = {BtlRow(97, BtlParam(T)), BtlRow(168, BtlParam(T), 5),
                           BtlRow(89, BtlParam(D), BtlParam(E), BtlParam(T)), kThaw};
constexpr R kLanded26[] = {BtlRow(105, BtlParam(T), 8, 4, 0), BtlRow(118, BtlParam(K1)), kThaw};
constexpr R kLandedLast26[] = {BtlRow(140, BtlParam(D), BtlParam(K), 0), BtlRow(87),
                               BtlRow(88, BtlParam(D), BtlParam(E)), BtlRow(118, BtlParam(K1))};
constexpr R kCrit26[] = {BtlRow(105, BtlParam(T), 8, 4, 0), BtlRow(118, BtlParam(K2))};
// The kCrit mark is where a shatter or the critical damage row goes, ahead of the landing rows.
constexpr R kCritLast[] = {kCrit, BtlRow(87), BtlRow(88, BtlParam(D), BtlParam(E)), BtlRow(118, BtlParam(K2))};
// Type 27's misses look at the member's HP when they run: 246 skips the
// evade to the damage rows when an earlier blow knocked it out, 244 skips
// the damage rows after the evade.
constexpr R kMiss27[] = {BtlRow(246, BtlParam(T), 4), BtlRow(112, BtlParam(T), 16, 0), BtlRow(166, kMissMarker),
                         BtlRow(244, 5),   BtlRow(140, BtlParam(D), 7, 0),      BtlRow(105, BtlParam(T), 8, 8, 0),
                         BtlRow(88, BtlParam(D), 7), BtlRow(118, 2)};
constexpr R kMissLast27[] = {BtlRow(246, BtlParam(T), 4), BtlRow(110),           BtlRow(166, kMissMarker),
                             BtlRow(244, 5),              BtlRow(140, BtlParam(D), 7, 0), BtlRow(87),
                             BtlRow(88, BtlParam(D), 7),  BtlRow(118, 2)};
constexpr R kResist27[] = {BtlRow(95, BtlParam(T), 16, 0), BtlRow(166, kResistMarker)};
constexpr R kLanded27[] = {BtlRow(140, BtlParam(D), 7, 0), BtlRow(105, BtlParam(T), 8, 8, 0),
                           BtlRow(88, BtlParam(D), 7), BtlRow(118, 2), kThaw};
constexpr R kLandedLast27[] = {BtlRow(140, BtlParam(D), 7, 0), BtlRow(87), BtlRow(88, BtlParam(D), BtlParam(E)),
                               BtlRow(118, 2)};
// This has no kCrit mark, so a shown type 27 critical never shatters and always writes row 140
// with digits 7 and flag 1.
constexpr R kCrit27[] = {BtlRow(140, BtlParam(D), 7, 1), BtlRow(105, BtlParam(T), 8, 8, 0),
                         BtlRow(88, BtlParam(D), 7), BtlRow(118, 3)};

// BtlMonsterSeq looks up the enemy's monster id in these rows to pick the wind-up sequence.
constexpr BtlMonsterSeqRow kDashSeqRows[] = {{13, 15}, {48, 15}, {18, 31}, {38, 23}};
constexpr BtlMonsterSeqRow kRepeatedSeqRows[] = {{kBtlFireStrikerMonster, 15}};

}  // namespace

const BtlMonsterSeqTable BtlDashStrikeSeqs{kDashSeqRows, 7};
const BtlMonsterSeqTable BtlRepeatedStrikeSeqs{kRepeatedSeqRows, 7};

// Entry order must match the index chosen in BuildRepeated: type 26 first, then type 27.
const BtlRepeatedStrikeType BtlRepeatedStrikeTypes[kBtlRepeatedStrikeTypes] = {
    {26, true, 150, 48, 0, 7, 0, 2, 3, 12, 13},
    {27, false, 40, 0, 16, 7, 7, 2, 3, 2, 3},
};

// The type 27 critical last blow uses the digit set of its type (7).
const BtlStrikeOutcomeRows BtlStrikeOutcomeTable[kBtlStrikeOutcomes] = {
    {BtlStrikeOutcome::Miss, {kMiss26, kMissLast, kMiss27, kMissLast27}},
    {BtlStrikeOutcome::Stopped, {kResist26, kResistLast, kResist27, kResistLast}},
    {BtlStrikeOutcome::StoppedGuarding, {kGuardShown, kGuardLast, kGuardShown, kGuardLast}},
    {BtlStrikeOutcome::Nullified, {kNullShown, kNullLast, kNullShown, kNullLast}},
    {BtlStrikeOutcome::Warded, {kGuardShown, kGuardLast, kGuardShown, kGuardLast}},
    {BtlStrikeOutcome::Landed, {kLanded26, kLandedLast26, kLanded27, kLandedLast27}},
    {BtlStrikeOutcome::Critical, {kCrit26, kCritLast, kCrit27, kCritLast}},
};

// ---- Builders and selectors ------------------------------------------------------------------------

void BtlEnemySkillAct22Full(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag) {
    // The Full and Short entry points differ only in the full flag they pass to the shared
    // builder.
    Build22(e, type, code, cursor, flag, true);
}
void BtlEnemySkillAct22Short(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag) {
    Build22(e, type, code, cursor, flag, false);
}
void BtlEnemySkillAct26Full(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag) {
    BuildRepeated(e, type, code, cursor, flag, true);
}
void BtlEnemySkillAct26Short(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag) {
    BuildRepeated(e, type, code, cursor, flag, false);
}
void BtlEnemySkillAct27Full(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag) {
    BuildRepeated(e, type, code, cursor, flag, true);
}
void BtlEnemySkillAct27Short(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag) {
    BuildRepeated(e, type, code, cursor, flag, false);
}

namespace {
using Flagged = BtlScriptTriple<int32_t, int32_t, int32_t, int32_t*, int32_t>;
// Each selector pairs a type's full builder with its short builder.
constexpr Flagged kSel22{BtlEnemySkillAct22Full, BtlEnemySkillAct22Short};
constexpr Flagged kSel26{BtlEnemySkillAct26Full, BtlEnemySkillAct26Short};
constexpr Flagged kSel27{BtlEnemySkillAct27Full, BtlEnemySkillAct27Short};
}  // namespace

void BtlEnemySkillActSel22(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag) {
    // The public selectors forward their arguments unchanged to the matching pair.
    kSel22(e, type, code, cursor, flag);
}
void BtlEnemySkillActSel26(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag) {
    kSel26(e, type, code, cursor, flag);
}
void BtlEnemySkillActSel27(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t flag) {
    kSel27(e, type, code, cursor, flag);
}
