// The two item dispatchers as data: the actor cases of the members' item
// lists (BtlItemAction, battle/effects/item_effects.h) and the impact cases
// that op 132 reaches (BtlItemImpact). A case pairs an item id with its
// builders, a selector after BtlScriptTriple: the full builder while AnmSkip
// is nonzero, else the short one.
//
// An actor case also holds the shape of its full list: the load row (an
// item animation, the revive animation of spell 22, or a technique animation
// of character 9), the result row (218 one member or enemy, 219 the party
// list, 220 the enemy list, 221 the three gauges of one member) and the
// release rows (66 the member, 70 the party list, 65 the enemy, 68 per
// listed enemy).
//
// An item without an actor case writes the pass rows (its marks released,
// its action ended, no result row, so no item is taken) with a diagnostic.
// An item without an impact case builds nothing and sets the member's
// LinkObj to -1, so its op 36 goes on.
#pragma once

#include <cstdint>

#include "battle/actions/action_rows.h"
#include "battle/effects/shared_shorts.h"

constexpr int kBtlItemActionCases = 32;
constexpr int kBtlItemImpactCases = 32;

// Builders of an actor case: (user slot, item, target code, cursor).
using BtlItemActionPair = BtlScriptTriple<int32_t, int32_t, int32_t, int32_t*>;
// Builders of an impact case: (user slot, item, target code).
using BtlItemImpactPair = BtlScriptTriple<int32_t, int32_t, int32_t>;

enum class BtlItemLoad : uint8_t {
    None,       // no load row
    Item,       // op 198 (n, 0): "itm%03d.msa"
    Revive,     // op 193 (22, 0, 0): spell 22's animation, variant 0
    Technique,  // op 197 (n, 0, 0, 9): character 9's technique n, then op 171 "WAV\065.wav"
};
enum class BtlItemRelease : uint8_t {
    Member,   // op 66
    Party,    // op 70
    Enemy,    // op 65
    Enemies,  // op 68 (i) per entry i of the target list
};

struct BtlItemActionCase {
    int32_t Item;
    BtlItemActionPair Builders;
    BtlItemLoad Load;
    int32_t Anime;   // the item animation n or the technique
    int32_t Result;  // 218-221
    BtlItemRelease Release;
};
struct BtlItemImpactCase {
    int32_t Item;
    BtlItemImpactPair Builders;
};

extern const BtlItemActionCase BtlItemActionCases[kBtlItemActionCases];
extern const BtlItemImpactCase BtlItemImpactCases[kBtlItemImpactCases];

// The case of an item id; null for an id without one.
const BtlItemActionCase* BtlFindItemActionCase(int32_t item);
const BtlItemImpactCase* BtlFindItemImpactCase(int32_t item);

// ---- Actor builders (user, item, target code, cursor) ------------------------------------------
// Each collects its list whole and places it at *cursor of the user's buffer
// (from row 0 when it would pass row 255 there); the cursor ends on its op 15.

// The model full list of the case's shape: load, pose 16, wait 10, result,
// op 132, op 36, releases, stance, op 9, op 15.
void BtlItemActionFull(int32_t user, int32_t item, int32_t code, int32_t* cursor);
// The cure items' selector (items 7-16) and full list: the load, the fetch of
// a member standing away from its slot, then the model rows.
void BtlItemActionCure(int32_t user, int32_t item, int32_t code, int32_t* cursor);
void BtlItemActionCureFull(int32_t user, int32_t item, int32_t code, int32_t* cursor);
// Item 12 on another member: the walk up, the knock, the walk back.
void BtlItemActionHammer(int32_t user, int32_t item, int32_t code, int32_t* cursor);
void BtlItemAction_12(int32_t user, int32_t item, int32_t code, int32_t* cursor);
// Item 17: as the cure, with the revive animation.
void BtlItemActionFull_17(int32_t user, int32_t item, int32_t code, int32_t* cursor);
// Item 48: the revive animation, the fetch of each fallen member lying away
// from its slot, the alarm, the party-list model rows.
void BtlItemActionFull_48(int32_t user, int32_t item, int32_t code, int32_t* cursor);
// Item 58: load, sound, result, op 132, pose 16, op 36, releases, end.
void BtlItemActionFull_58(int32_t user, int32_t item, int32_t code, int32_t* cursor);

void BtlItemActionShortOne(int32_t user, int32_t item, int32_t code, int32_t* cursor);
void BtlItemActionShortFullRestore(int32_t user, int32_t item, int32_t code, int32_t* cursor);
void BtlItemActionShortAllParty(int32_t user, int32_t item, int32_t code, int32_t* cursor);
void BtlItemActionShortAlarm(int32_t user, int32_t item, int32_t code, int32_t* cursor);
void BtlItemActionShortOneEnemy(int32_t user, int32_t item, int32_t code, int32_t* cursor);
void BtlItemActionShortAllEnemies(int32_t user, int32_t item, int32_t code, int32_t* cursor);

// ---- Impact builders (user, item, target code) ---------------------------------------------------
// Each takes a one-shot effect object, links it both ways with the user and
// writes its list from row 0. The full one-member forms start the object's
// sprite (sequence 0 of the user's effect animation, freed at its end) at
// the user's sprite plus its character's recovery origin; items 19 and 20 at
// the enemy's sprite, height 16.

void BtlItemImpactFull_00(int32_t user, int32_t item, int32_t code);  // items 0-2: HP
void BtlItemImpactFull_04(int32_t user, int32_t item, int32_t code);  // SP
void BtlItemImpactShort_04(int32_t user, int32_t item, int32_t code);
void BtlItemImpactFull_05(int32_t user, int32_t item, int32_t code);  // MP
void BtlItemImpactShort_05(int32_t user, int32_t item, int32_t code);
void BtlItemImpactFull_06(int32_t user, int32_t item, int32_t code);  // the three gauges and a cure
void BtlItemImpactShort_06(int32_t user, int32_t item, int32_t code);
void BtlItemImpactFull_07(int32_t user, int32_t item, int32_t code);  // poison eased or cured
void BtlItemImpactShort_07(int32_t user, int32_t item, int32_t code);
void BtlItemImpactFull_17(int32_t user, int32_t item, int32_t code);  // revive
void BtlItemImpactFull_19(int32_t user, int32_t item, int32_t code);  // poison / paralysis on an enemy
void BtlItemImpactShort_19(int32_t user, int32_t item, int32_t code);
void BtlItemImpactFull_20(int32_t user, int32_t item, int32_t code);
void BtlItemImpactShort_20(int32_t user, int32_t item, int32_t code);
// The party-list items: one generic effect per listed member (kind 3 for
// items 3 and 41, 26 for 42, 27 for 43, 28 for 44), the sound, 48 frames.
void BtlItemImpactFull_03(int32_t user, int32_t item, int32_t code);
void BtlItemImpactFull_42(int32_t user, int32_t item, int32_t code);
void BtlItemImpactShort_42(int32_t user, int32_t item, int32_t code);
void BtlItemImpactFull_43(int32_t user, int32_t item, int32_t code);
void BtlItemImpactShort_43(int32_t user, int32_t item, int32_t code);
void BtlItemImpactFull_44(int32_t user, int32_t item, int32_t code);
void BtlItemImpactShort_44(int32_t user, int32_t item, int32_t code);
// Item 48: a kind-47 effect per fallen member other than the user.
void BtlItemImpactFull_48(int32_t user, int32_t item, int32_t code);
void BtlItemImpactShort_48(int32_t user, int32_t item, int32_t code);

// ---- Cures, drains and the items used on all enemies ----------------------------------------------

// The cure items 8-15 and the condition each clears (2 paralysis, 3 sleep, 4
// confusion, 5 spells sealed, 6 techniques sealed, 7 burn, 8 frozen, 9
// curse), with its short impact.
struct BtlCureCase {
    int32_t Item;
    int32_t Condition;
    void (*Short)(int32_t, int32_t, int32_t);
};
constexpr int kBtlCureCases = 8;
extern const BtlCureCase BtlCureCases[kBtlCureCases];
// The full cure of the item's condition on member `code`: the sprite at the
// user, then 51 on the member's standing point (height 1), 171 "WAV\123.wav",
// 24 (0), 35, 159 (code, condition), 17, 15. An item without a cure case
// builds nothing (diagnostic, the user goes on).
void BtlCureImpactFull(int32_t user, int32_t item, int32_t code);
// Items 11 and 12 in short: 171, 159 (code, 5 / 6), 17, 15.
void BtlCureSpellSealImpactShort(int32_t user, int32_t item, int32_t code);
void BtlCureTechSealImpactShort(int32_t user, int32_t item, int32_t code);
// Item 16: as the cure, with ten rows 159 (code, 0) ... (code, 9).
void BtlCureAllImpactFull(int32_t user, int32_t item, int32_t code);
void BtlCureAllImpactShort(int32_t user, int32_t item, int32_t code);

// The drains 45-47: the enemy's gauge, the cap of what it loses, the user's
// gauge that gains.
enum class BtlDrainGauge : uint8_t { Hp, Mp, Specials };
struct BtlDrainCase {
    int32_t Item;
    BtlDrainGauge Gauge;
    int32_t Cap;
    int32_t LossOp, LossDigits;
    BtlPartyGain Gain;  // Hp, Mp or Sp
};
constexpr int kBtlDrainCases = 3;
extern const BtlDrainCase BtlDrainCases[kBtlDrainCases];
// On enemy `code`: a = min(its gauge, cap), g = min(the room in the user's
// gauge, a), both read now. Full: the sprite one pixel below the enemy's
// sprite (sequence 1, held); 171 "WAV\065b.wav", loss (a, digits, 0, e), 98
// (e), 35, 171 "WAV\123.wav", 51 onto the user's standing point one pixel
// lower, 24 (0), gain (g, digits, 0, user), 35, 17, 15. Short: 171, loss,
// 98, 171, gain, 17, 15.
void BtlDrainImpactFull(int32_t user, int32_t item, int32_t code);
void BtlDrainImpactShort(int32_t user, int32_t item, int32_t code);

// The items used on all enemies work on the user's target list (the living
// enemies in slot order) and ignore the code.
// Item 52: 127 (0, 0, user, effect slot, 0, t, 48, 0) per listed enemy,
// 171 "WAV\507.wav", 3 (36) (full only), 17, 15.
void BtlParalyseEnemiesImpactFull(int32_t user, int32_t item, int32_t code);
void BtlParalyseEnemiesImpactShort(int32_t user, int32_t item, int32_t code);
// Item 53: for each enemy position i = 0-5, the listed enemy there loses
// 150 HP (141 (150, 7, 0, i), 99 (i)); a spark of kind 11 at the position
// (121) and a wait of 4 frames (1 in short); 17, 15.
void BtlFixedDamageImpactFull(int32_t user, int32_t item, int32_t code);
void BtlFixedDamageImpactShort(int32_t user, int32_t item, int32_t code);
// Item 55: a figure flies in with its ground shadow under a dimmed, then a
// red screen, and strikes each listed enemy for 350-389 (digit set 6), drawn
// in list order while building. Short: 171 "WAV\504.wav", 141 and 99 per
// listed enemy, 17, 15.
void BtlFlyingStrikeImpactFull(int32_t user, int32_t item, int32_t code);
void BtlFlyingStrikeImpactShort(int32_t user, int32_t item, int32_t code);
// Item 58: the full form fills the strike schedule (BtlScatterTargets: each
// enemy slot 0-5 at one random entry of 64) and sends 64 strikes of generic
// kind 49, one a frame, which test each slot when they arrive. Short: per
// listed enemy 135, 98, 119 (t, 3), or 167 (t, 5) for one whose monster is
// immune; 17, 15.
void BtlInstantDefeatImpactFull(int32_t user, int32_t item, int32_t code);
void BtlInstantDefeatImpactShort(int32_t user, int32_t item, int32_t code);
// Fills the strike schedule: every entry -1, then for each enemy slot 0-5
// up to six draws % 64 for a free entry; when all six hit taken entries, a
// seventh draw and the first free entry upward from it, past 63 on to 0.
void BtlFillStrikeSchedule();
