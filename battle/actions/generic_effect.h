// Generic effect objects: the effect objects that one command of a running
// list creates on the spot (ops 124 and 127 call BtlGenericEffect, declared
// with the interpreter's other builders in battle/actions/battle_actions.h). The
// command's argument 7 is the GenericEffectKind 0-65; the kind table names
// each kind's spawner, and every spawner goes through the same steps, shared
// here:
//
// 1. decide the outcome: read the battle values and draw the kind's random
//    numbers, in the kind's order;
// 2. take an effect object by the kind's slot rule;
// 3. find the start point (the arguments, a sprite, the standing positions);
// 4. start sprite 204 + s with its sprite-animation slot, sequence and end
//    mode;
// 5. store a point (and an orbit) in the new object's record;
// 6. write its list from row 0, which is what takes the object.
//
// The spawners here take the object before they decide, so that a spawn
// dropped for want of a free object (diagnostic) draws nothing and changes
// nothing. A spawner whose arguments name a battler outside its kind's range
// spawns nothing either (diagnostic); a level or strength outside 0-3 counts
// as 0.
#pragma once

#include <cstdint>

#include "battle/actions/action_rows.h"
#include "battle/battle_record.h"

// ---- The kind table --------------------------------------------------------------------------

constexpr int kBtlGenericKinds = 66;  // GenericEffectKind 0-65

// Every spawner takes the running object's index within its kind (party slot,
// enemy slot or effect object), then arguments 1-8 of the command unchanged.
using BtlGenericTriple = BtlScriptTriple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                         int32_t>;
using BtlGenericBuilder = void (*)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);

// A kind built the same way whatever the AnmSkip setting.
constexpr BtlGenericTriple BtlGenericDirect(BtlGenericBuilder builder) { return {builder, builder}; }

// Kind -> spawner: a direct builder, or a selector's full and short builders
// (battle/actions/generic_kinds.h), for every kind 0-65.
extern const BtlGenericTriple BtlGenericKindTable[kBtlGenericKinds];

// ---- Spawn steps ------------------------------------------------------------------------------

// The four slot rules.
enum class BtlSlotRule {
    Any,        // BtlEffectSlotFree: the lowest free one-shot object
    After,      // BtlNextEffectSlotFree(o): the lowest free one-shot object above the running one
    Aura,       // BtlEffectSlotFree2: the lowest free aura object
    AuraAfter,  // BtlNextAuraSlotFree(o): the lowest free object above the running one, up to 1023
};

// A point in whole pixels; z is the height.
struct BtlPoint3 {
    int32_t X, Y, Z;
};

// The end mode that sets none of the engine's (ANIME_END_FREE, _HOLD, _LOOP):
// the sprite is left to the sprite system when its sequence ends.
constexpr int32_t kBtlEndNone = 0;

// One spawned object while its spawner writes it.
class BtlGenericSpawn {
public:
    explicit BtlGenericSpawn(int32_t kind) : kind_(kind) {}
    BtlGenericSpawn(const BtlGenericSpawn&) = delete;
    BtlGenericSpawn& operator=(const BtlGenericSpawn&) = delete;

    // Step 2: takes an effect object by `rule` for the running object o.
    // False, with a diagnostic naming the kind, when the rule finds none:
    // nothing may then be spawned.
    bool Take(BtlSlotRule rule, int32_t o);
    int32_t Slot() const { return slot_; }
    int32_t Kind() const { return kind_; }
    BtlBattlerRecord& Record() const;

    // Steps 4 and 5: sprite 204 + s started at `at` with the sprite-animation
    // slot, sequence and end mode, and `at` stored as the record's point.
    void Start(BtlPoint3 at, int32_t msa, int32_t seq, int32_t mode) const;
    // Step 4 alone, for a kind whose record point is another one or none.
    void StartSprite(BtlPoint3 at, int32_t msa, int32_t seq, int32_t mode) const;
    // Step 5: the record's point (whole pixels, stored as 16.16), and the
    // orbit angle (its low byte) and radius (pixels) of a circling kind.
    void Point(BtlPoint3 at) const;
    void Angle(int32_t angle) const;
    void Orbit(int32_t angle, int32_t radius) const;

    // Step 6: the list, from row 0 of the object's buffer.
    const BtlRowSink& List() const { return sink_; }

private:
    int32_t kind_;
    int32_t slot_ = -1;
    int32_t row_ = 0;
    BtlRowSink sink_;
};

// ---- Shared values ----------------------------------------------------------------------------

// Checks of the arguments that name a battler: true for an effect object
// 0-1023 / party slot 0-3 / enemy slot 0-5, else false with a diagnostic
// naming the kind and `what`.
bool BtlGenericEffectArg(int32_t kind, int32_t v, const char* what);
bool BtlGenericPartyArg(int32_t kind, int32_t v, const char* what);
bool BtlGenericEnemyArg(int32_t kind, int32_t v, const char* what);
// A level or strength 0-3; any other value counts as 0 (diagnostic).
int32_t BtlGenericLevel(int32_t kind, int32_t v);

// The running effect object o's record position in whole pixels (truncated
// toward zero) and its first loop count. o must be an effect object.
BtlPoint3 BtlGenericOwnPoint(int32_t o);
int32_t BtlGenericLoopCount(int32_t o);
// The position of animation instance `inst` (0, 0, 0 when it is not running).
BtlPoint3 BtlGenericSpritePoint(int32_t inst);
// An enemy entry taken from a loop count, brought into 0-5.
int32_t BtlGenericEnemyEntry(int32_t count);
// One draw: GameRand() % n.
int32_t BtlGenericDraw(int32_t n);

// The 16.16 step that covers `pixels` in n frames: (pixels << 16) / n,
// truncating toward zero; pixels wrap at 32 bits as the shift does.
int32_t BtlGenericStep(int32_t pixels, int32_t n);
// a - b wrapping at 32 bits.
int32_t BtlGenericDiff(int32_t a, int32_t b);

// The y scale of the flattened orbits (0.3827 in 16.16).
constexpr int32_t kBtlOrbitFlatten = 25079;

// A sound row: op 171 once, the file in argument 8.
constexpr BtlRowTemplate BtlSoundRow(const char* file) { return BtlRow(171, 0).WithA8(BtlText(file)); }

// ---- Gauge pop-ups ----------------------------------------------------------------------------

// A picture at a target's standing place (height 1, played once) whose list
// waits for it and then applies a gauge change: `op` on target `target` of
// `enemySide`, with the amount the caster stored for that target (its script
// variable 7 + target) read now, in number style `style`; an op without an
// amount (153) names the target alone. A caster or target outside its range
// spawns nothing (diagnostic).
struct BtlGaugePopUp {
    bool EnemySide;
    int32_t Op;
    int32_t Style;  // -1: the op takes the target alone
};
void BtlGenericGaugePopUp(int32_t kind, const BtlGaugePopUp& pop, int32_t caster, int32_t msa, int32_t seq,
                          int32_t target);
