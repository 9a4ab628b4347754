// The pieces every spell impact script is made of, shared by the impact
// families of all elements (fire, ice, wind, thunder, light and dark, void,
// and the recovery and status spells). A family's builders keep their own
// rows; what recurs from one element to the next is here:
//
//   - the level an impact builds for and the targets it reads (the spot each
//     target stands on, its amount, whether it is frozen);
//   - the projectile: a 16-frame flight from the effect object's origin to
//     the target's spot, the enemy form gliding its height to 16 inside the
//     loop, then the exact spot (op 50) and the sink to height 1 (op 46);
//   - the per-element hit block, one table row per element: the digit colour
//     set of the damage number, the op 89 flag, the spark type, and whether
//     an enemy caster's form asks BtlElementNullified for each member it
//     strikes (the member then shows marker 5 and keeps its HP);
//   - the row emitter: an invisible effect object that walks the line of a
//     row (enemy row for a party caster, party row for an enemy caster) and
//     spawns bursts at every step, or, at level 3, in pairs from both ends of
//     the row toward the middle and out again;
//   - the condition roll: one draw, rand() % 100 below the level's rate; an
//     enemy caster asks BtlCanInflictCondition only after the draw succeeded.
//
// Every decision is taken once, while the script is built.
#pragma once

#include <cstdint>
#include <functional>

#include "battle/effects/spells/spell_scripts.h"
#include "battle/effects/techniques/impact_rows.h"

// ---- Levels and targets -----------------------------------------------------------------------

constexpr int32_t kBtlSpellLevels = 4;
// The level an impact builds for, 0-3: a party caster's level of the spell
// (its character's SpellValue / 10000), an enemy caster's `level` argument.
// A value outside 0-3 (corrupt data) is kept inside with a diagnostic.
int32_t BtlImpactSpellLevel(BtlSpellCaster caster, int32_t spell, int32_t level = 0);

// The kind of slot a caster's targets are: enemy slots for a party caster,
// party slots for an enemy caster.
int32_t BtlImpactTargetKind(BtlCasterSide side);
// True when `t` is a slot of that kind; else false with a diagnostic.
bool BtlImpactCheckTarget(BtlCasterSide side, int32_t t, const char* what);
// The check of a one-target impact: the caster within its kind and t a slot
// of its targets' kind. Otherwise false with a diagnostic naming the spell,
// and the caster's link cleared so that its op 36 goes on.
bool BtlImpactCheckSingle(BtlSpellCaster caster, int32_t spell, int32_t t, const char* what);
// Where target t stands: enemy slot t's spot in the enemy layout in force
// (party caster), party slot t's formation spot (enemy caster).
BtlPoint BtlImpactTargetSpot(BtlCasterSide side, int32_t t);
// The amount the casting script's result op left for amount index i (var
// 7 + i of the caster's record): i 0 for a one-target spell, the target's
// slot for a list.
int32_t BtlImpactAmount(BtlSpellCaster caster, int32_t i);
// Whether target t has condition 8 (frozen) now: the enemy slot's flag, or
// the party member's character condition.
bool BtlImpactTargetFrozen(BtlCasterSide side, int32_t t);

// The caster's target list (vars 0-5 up to the first -1), each entry a slot
// of its targets' kind.
struct BtlImpactTargets {
    int32_t Slot[6] = {};
    int32_t Count = 0;
    const int32_t* begin() const { return Slot; }
    const int32_t* end() const { return Slot + Count; }
};
BtlImpactTargets BtlImpactTargetList(BtlSpellCaster caster);

// A sound row: op `op` (171 one-shot, 173 the object's own channel) with the
// file in argument 8 and every other argument 0.
void BtlImpactSoundRow(const BtlRowSink& sink, int32_t op, const char* file);

// ---- The projectile ---------------------------------------------------------------------------

constexpr int32_t kBtlProjectileFrames = 16;
// From `origin` (pixels, with its height) to `spot`: op 4 16; op 41 the
// sixteenth of the distance (16.16, truncated); for an enemy caster op 46
// ((16 - oz) << 16) / 16, so the height reaches 16; op 2; op 5; op 50 spot;
// op 46 (1 - oz) px.
void BtlImpactProjectile(const BtlRowSink& sink, BtlCasterSide side, BtlImpactPoint origin, BtlPoint spot);

// The start of a one-target projectile's full form at `level`: the
// prologue (the caster's first effect animation, flight sequence L + 1, 3
// at level 3, repeating) and the projectile to target t's spot. Not taken
// when no effect object is free. The caster and t are checked before.
BtlSpellImpactStart BtlProjectileImpactBegin(BtlSpellCaster caster, int32_t spell, int32_t t, int32_t level);

// ---- The hit block ----------------------------------------------------------------------------

// One element's hit: its digit colour set (argument 2 of op 141 / op 145),
// its op 89 flag, its spark type (op 119 / op 120), and whether an enemy
// caster's form asks BtlElementNullified for each member it strikes.
struct BtlSpellElementHit {
    int32_t Element;
    int32_t Digits;
    int32_t GaugeFlag;
    int32_t Spark;
    bool AsksNullified;
};
// By element 0-5: fire, ice, wind, thunder, light, dark.
extern const BtlSpellElementHit BtlSpellElementHits[6];
// The element's row (fire's, with a diagnostic, for an element outside 0-5).
const BtlSpellElementHit& BtlSpellHitOf(int32_t element);

// On enemy t (party caster): op 141 amount, digits, 0, t; op 98 t; with
// `spark` op 119 t, spark.
void BtlSpellHitEnemy(const BtlRowSink& sink, const BtlSpellElementHit& hit, int32_t t, int32_t amount, bool spark);
// On party member t (enemy caster). When the element asks and
// BtlElementNullified(t, element) answers 1: op 97 t; op 168 t, 5; op 89
// amount, flag, t (no spark). Otherwise op 145 amount, digits, 0, t; op 103
// t; op 89 amount, flag, t; with `spark` op 120 t, spark. Returns whether the
// member nullified the element.
bool BtlSpellHitMember(const BtlRowSink& sink, const BtlSpellElementHit& hit, int32_t t, int32_t amount, bool spark);

// The element's spark over target t: op 119 t, spark over an enemy (party
// caster), op 120 t, spark over a member (enemy caster).
void BtlSpellSparkRow(const BtlRowSink& sink, BtlCasterSide side, const BtlSpellElementHit& hit, int32_t t);
// The hit on target t of the caster's side: BtlSpellHitEnemy for a party
// caster, BtlSpellHitMember for an enemy caster.
void BtlSpellHitTarget(const BtlRowSink& sink, BtlCasterSide side, const BtlSpellElementHit& hit, int32_t t,
                       int32_t amount, bool spark);

// ---- The row emitter --------------------------------------------------------------------------

// The spawn rows of one step (a burst, a pillar): written where the emitter
// stands.
using BtlRowSpawn = std::function<void(const BtlRowSink&)>;

constexpr int32_t kBtlRowPoints = 9;
constexpr int32_t kBtlRowDepth = 8;  // the emitter's height on the row
// The row's base (bx, by): for a party caster enemy slot 0's spot for target
// code 7 (front row), enemy slot 3's for any other code; for an enemy caster
// the party's formation spots 0 and 3 themselves (BtlPositionTable).
BtlPoint BtlRowBase(BtlCasterSide side, int32_t code);
// The caster's first effect animation slot: 6r + 3 for a member, 7e + 28
// for an enemy.
int32_t BtlCasterFirstEffectMsa(BtlSpellCaster caster);
// Where the walk starts: (bx - 80, by + 48), height 8.
BtlImpactPoint BtlRowStart(BtlPoint base);
// Point k (0-8) of the row's line as an offset from the base: (40k - 80,
// 48 - 20k).
BtlPoint BtlRowPairPoint(int32_t k);
// Effect object s's record at `at` (x, y, z in 16.16); its sprite is not
// touched.
void BtlImpactPlaceObject(int32_t s, BtlImpactPoint at);
// Effect object s stands at the walk's start: its record's x, y, z in 16.16
// (its sprite is not started).
void BtlRowEmitterPlace(int32_t s, BtlPoint base);

// The walk: op 4 passes; the spawn; op 41 step (pixels, written in 16.16);
// op 3 wait; op 5.
struct BtlRowWalk {
    int32_t Passes;
    BtlPoint Step;
    int32_t Wait;
};
void BtlRowEmitterWalk(const BtlRowSink& sink, const BtlRowWalk& walk, const BtlRowSpawn& spawn);
// The pairs: for i = 0-8, op 51 base + D(i) at height 8; `first`; op 51 base
// + D(8 - i); `second`; op 3 wait. Pass 4 spawns both at D(4).
void BtlRowEmitterPairs(const BtlRowSink& sink, BtlPoint base, int32_t wait, const BtlRowSpawn& first,
                        const BtlRowSpawn& second);

// ---- Named builders ---------------------------------------------------------------------------

// A family writes each form once for both sides, taking the caster, the
// spell, the argument of the impact command (the target, or the row code)
// and the level argument (an enemy caster's; 0 for a party caster), and
// names its builders by these adapters: BtlPartyImpact<Form> is
// (row, spell, arg), BtlEnemyImpact<Form> (enemy, spell, arg, level).
using BtlImpactForm = void (*)(BtlSpellCaster caster, int32_t spell, int32_t arg, int32_t level);
template <BtlImpactForm Form>
void BtlPartyImpact(int32_t row, int32_t spell, int32_t arg) {
    Form(BtlPartyCaster(row), spell, arg, 0);
}
template <BtlImpactForm Form>
void BtlEnemyImpact(int32_t enemy, int32_t spell, int32_t arg, int32_t level) {
    Form(BtlEnemyCaster(enemy), spell, arg, level);
}

// A row spell's level script, written once: (caster, code, level, effect
// slot s, cursor). Its named forms: BtlPartyRowLevel<Form, L> is (row,
// spell, code, s, cursor), BtlEnemyRowLevel<Form, L> (enemy, spell, code,
// level, s, cursor); both run level L.
using BtlRowLevelForm = void (*)(BtlSpellCaster caster, int32_t code, int32_t level, int32_t s, int32_t* cursor);
template <BtlRowLevelForm Form, int32_t L>
void BtlPartyRowLevel(int32_t row, int32_t, int32_t code, int32_t s, int32_t* cursor) {
    Form(BtlPartyCaster(row), code, L, s, cursor);
}
template <BtlRowLevelForm Form, int32_t L>
void BtlEnemyRowLevel(int32_t enemy, int32_t, int32_t code, int32_t, int32_t s, int32_t* cursor) {
    Form(BtlEnemyCaster(enemy), code, L, s, cursor);
}

// A row spell's level scripts by level: the party's and the enemy's named forms.
struct BtlRowLevelScripts {
    void (*Party[kBtlSpellLevels])(int32_t, int32_t, int32_t, int32_t, int32_t*);
    void (*Enemy[kBtlSpellLevels])(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t*);
};
// The start of a row spell's full form: the effect object taken (no sprite),
// the cursor at row 0, the level script of `level` called on it (it links
// the object and writes its rows); the cursor then stands after them. Not
// taken (nothing called) when no object is free.
BtlSpellImpactStart BtlRowImpactBegin(BtlSpellCaster caster, int32_t spell, int32_t code, int32_t level,
                                      const BtlRowLevelScripts& scripts);

// ---- The condition roll -----------------------------------------------------------------------

// One draw: true when rand() % 100 is below `rate`. For an enemy caster (a
// party target t) BtlCanInflictCondition(t, condition) is asked only when
// the draw succeeded, and must answer 1 too.
bool BtlSpellConditionRoll(BtlCasterSide side, int32_t t, int32_t condition, int32_t rate);
// The roll and, when it lands, its row: op 156 t, condition on an enemy
// (party caster; a monster immune to it is skipped when the row runs), op
// 157 t, condition on a member (enemy caster). Returns whether it landed.
bool BtlSpellConditionRow(const BtlRowSink& sink, BtlCasterSide side, int32_t t, int32_t condition, int32_t rate);
