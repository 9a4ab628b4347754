// The members' item lists (BtlItemAction) and their dispatch table.
#include <span>

#include "battle/actions/battle_actions.h"
#include "battle/actions/cover_dash.h"
#include "battle/actions/effect_loads.h"
#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/effects/item_effects.h"
#include "battle/effects/items/item_dispatch.h"
#include "battle/effects/spells/spell_scripts.h"
#include "game/party.h"

namespace {

using L = BtlItemLoad;
using R = BtlItemRelease;

// kItemPose is the model's pose, kWalkPose and kStrikePose are item 12's walk and knock, and
// kReviveSpell feeds the revive load.
constexpr int32_t kItemPose = 16, kWalkPose = 3, kStrikePose = 18, kStance = 0;
constexpr int32_t kModelWait = 10, kStrikeWait = 5, kWalkFrames = 16;
constexpr int32_t kReviveSpell = 22, kTechniqueCharacter = 9, kHammerItem = 12;
// kOpImpact is op 132, which starts the item's impact; kOpWaitImpact is op 36, where the user
// waits while it is linked to the impact.
constexpr int32_t kOpImpact = 132, kOpWaitImpact = 36, kOpYield = 2, kOpWait = 3, kOpSound = 171;
constexpr int32_t kOpWaitPose = 33, kOpClear = 159, kClearedCondition = 6;
constexpr const char* kLoadSound = "WAV\\065.wav";
constexpr const char* kAlarmSound = "WAV\\522.wav";
constexpr const char* kKnockSound = "WAV\\139.wav";
// Item 12's stopping point, offset from the target's standing point: a target at (100, 50) is
// approached at (132, 66).
constexpr BtlPoint kBeside{32, 16};

// Pairs a full and a short builder into one selector; which one runs is chosen when the selector
// is called, not here.
constexpr BtlItemActionPair Pair(void (*full)(int32_t, int32_t, int32_t, int32_t*),
                                 void (*shortForm)(int32_t, int32_t, int32_t, int32_t*)) {
    return {full, shortForm};
}

// All four share the model full list and differ only in the short list; kCure swaps in the cure's
// full list.
constexpr BtlItemActionPair kOne = Pair(BtlItemActionFull, BtlItemActionShortOne);
constexpr BtlItemActionPair kAllParty = Pair(BtlItemActionFull, BtlItemActionShortAllParty);
constexpr BtlItemActionPair kOneEnemy = Pair(BtlItemActionFull, BtlItemActionShortOneEnemy);
constexpr BtlItemActionPair kAllEnemies = Pair(BtlItemActionFull, BtlItemActionShortAllEnemies);
constexpr BtlItemActionPair kCure = Pair(BtlItemActionCureFull, BtlItemActionShortOne);

// ---- Rows ---------------------------------------------------------------------------------------


void Sound(const BtlRowSink& sink, const char* file) {
    // Op 171 with only the eighth column set, to the file's string index.
    sink.Row(kOpSound, {0, 0, 0, 0, 0, 0, 0, BtlStringIndex(file)});
}
void Pose(const BtlRowSink& sink, int32_t pose) { sink.Row(BtlOps(BtlForm::Party).Loop, {pose}); }

// Chooses the load row by the case's Load; a technique load is followed by its load sound, and
// L::None writes nothing.
void Load(const BtlRowSink& sink, const BtlItemActionCase& c) {
    switch (c.Load) {
        case L::None: break;
        case L::Item: sink.Row(198, {c.Anime, 0}); break;
        case L::Revive: BtlEmitLoadMagAnime(sink, kReviveSpell, 0, 0); break;
        case L::Technique:
            BtlEmitLoadTecAnimeEx(sink, c.Anime, 0, 0, kTechniqueCharacter);
            Sound(sink, kLoadSound);
            break;
    }
}

void Releases(const BtlRowSink& sink, int32_t user, R release) {
    switch (release) {
        case R::Member: sink.Row(66); break;
        case R::Party: sink.Row(70); break;
        case R::Enemy: sink.Row(65); break;
        // Op 68 once per entry of the user's target list, up to six enemy slots.
        case R::Enemies: BtlSpellReleaseList(sink, BtlPartyCaster(user), 68, kBtlEnemySlots); break;
    }
}

// Stance, op 9, and op 15 parked under the cursor.
void End(const BtlRowSink& sink) { BtlSpellCastingEnd(sink, BtlCasterSide::Party); }

// Rows 2-10 of the model: pose 16, the wait, the result, the impact and its
// wait, the releases, the end.
void ModelTail(const BtlRowSink& sink, int32_t user, int32_t item, int32_t code, int32_t result, R release) {
    Pose(sink, kItemPose);
    sink.Row(kOpWait, {kModelWait});
    // The result comes first, then op 132, then op 36; the releases follow op 36, so they are
    // reached only after that wait ends.
    sink.Row(result, {item, code});
    sink.Row(kOpImpact, {item, code});
    sink.Row(kOpWaitImpact);
    Releases(sink, user, release);
    End(sink);
}

// The short lists as templates: the result, the impact, a yield, its wait
// (the releases and the end follow). The alarm sounds first.
enum : int32_t { kItemHole, kCodeHole };
// One head per result op, made for 218, 219, 220 and 221; ShortList fills both holes with the item
// and the code.
template <int32_t Result>
constexpr BtlRowTemplate kShortHead[] = {
    BtlRow(Result, BtlParam(kItemHole), BtlParam(kCodeHole)),
    BtlRow(kOpImpact, BtlParam(kItemHole), BtlParam(kCodeHole)),
    BtlRow(kOpYield),
    BtlRow(kOpWaitImpact),
};
// Fixes result 219 and puts the alarm sound ahead of the same four rows as kShortHead.
constexpr BtlRowTemplate kAlarmHead[] = {
    BtlRow(kOpSound).WithA8(BtlText(kAlarmSound)),
    BtlRow(219, BtlParam(kItemHole), BtlParam(kCodeHole)),
    BtlRow(kOpImpact, BtlParam(kItemHole), BtlParam(kCodeHole)),
    BtlRow(kOpYield),
    BtlRow(kOpWaitImpact),
};

void ShortList(int32_t user, int32_t item, int32_t code, int32_t* cursor, std::span<const BtlRowTemplate> head,
               R release) {
    // Every BtlParam in the head reads these two values, so one head serves every item.
    BtlRowParams p;
    p.Value[kItemHole] = item;
    p.Value[kCodeHole] = code;
    // Collected and placed at *cursor the same way as the full lists; no short list has a load
    // row.
    BtlWriteScript(BtlPartyObject(user), cursor, [&](const BtlRowSink& sink, BtlScript*) {
        sink.Rows(head, p);
        Releases(sink, user, release);
        End(sink);
    });
}

// The case of an item a builder was handed; null (diagnostic) without one.
const BtlItemActionCase* CaseOf(int32_t item) {
    const BtlItemActionCase* c = BtlFindItemActionCase(item);
    // With null, CaseList writes nothing, not even the pass rows, and leaves *cursor as it was.
    if (!c) BtlReportFault(BtlFault::BadArgument, "item %d has no list of its own", item);
    return c;
}

// The member a builder reads by the target code; false (diagnostic) when
// the code names no party slot, and the pass rows are written instead.
bool MemberTarget(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    // Checked before anything reads code, because StandsAway and BtlMemberStand look members up by
    // it; a bad code still leaves the user a list that ends its action.
    if (code >= 0 && code < kBtlPartySlots) return true;
    BtlReportFault(BtlFault::BadArgument, "item %d: target code %d names no member", item, code);
    BtlWritePassRows(BtlPartyObject(user), cursor);
    return false;
}

bool StandsAway(int32_t member) {
    // A set CoverTarget (anything but -1) marks a member standing away from its slot; the cure
    // lists fetch such a member with a dash first.
    return BtlObjectRecord(BtlPartyObject(member).Object)->ScriptVars[BtlVar::CoverTarget] != -1;
}

// The case's list collected whole and placed: its load row, then
// `rest`(sink, case).
template <class Rest>
void CaseList(int32_t user, int32_t item, int32_t* cursor, Rest&& rest) {
    const BtlItemActionCase* c = CaseOf(item);
    if (!c) return;
    BtlWriteScript(BtlPartyObject(user), cursor, [&](const BtlRowSink& sink, BtlScript*) {
        Load(sink, *c);
        rest(sink, *c);
    });
}

}  // namespace

// ---- The dispatch table ------------------------------------------------------------------------

const BtlItemActionCase BtlItemActionCases[kBtlItemActionCases] = {
    {0, kOne, L::Item, 0, 218, R::Member},
    {1, kOne, L::Item, 10, 218, R::Member},
    {2, kOne, L::Item, 20, 218, R::Member},
    {3, kAllParty, L::Item, 10, 219, R::Party},
    {4, kOne, L::Item, 40, 218, R::Member},
    {5, kOne, L::Item, 50, 218, R::Member},
    {6, Pair(BtlItemActionFull, BtlItemActionShortFullRestore), L::Item, 60, 221, R::Member},
    {7, kCure, L::Item, 70, 218, R::Member},
    {8, kCure, L::Item, 70, 218, R::Member},
    {9, kCure, L::Item, 70, 218, R::Member},
    {10, kCure, L::Item, 70, 218, R::Member},
    {11, kCure, L::Item, 70, 218, R::Member},
    {12, Pair(BtlItemActionHammer, BtlItemActionShortOne), L::Item, 70, 218, R::Member},
    {13, kCure, L::Item, 70, 218, R::Member},
    {14, kCure, L::Item, 70, 218, R::Member},
    {15, kCure, L::Item, 70, 218, R::Member},
    {16, kCure, L::Item, 70, 218, R::Member},
    {17, Pair(BtlItemActionFull_17, BtlItemActionShortOne), L::Revive, kReviveSpell, 218, R::Member},
    {19, kOneEnemy, L::Item, 80, 218, R::Enemy},
    {20, kOneEnemy, L::Item, 90, 218, R::Enemy},
    {41, kAllParty, L::Item, 20, 219, R::Party},
    {42, kAllParty, L::Item, 50, 219, R::Party},
    {43, kAllParty, L::Item, 40, 219, R::Party},
    {44, kAllParty, L::Item, 70, 219, R::Party},
    {45, kOneEnemy, L::Item, 20, 218, R::Enemy},
    {46, kOneEnemy, L::Item, 50, 218, R::Enemy},
    {47, kOneEnemy, L::Item, 40, 218, R::Enemy},
    {48, Pair(BtlItemActionFull_48, BtlItemActionShortAlarm), L::Revive, kReviveSpell, 219, R::Party},
    {52, kAllEnemies, L::Item, 90, 220, R::Enemies},
    {53, kAllEnemies, L::None, 0, 220, R::Enemies},
    {55, kAllEnemies, L::Technique, 3, 220, R::Enemies},
    {58, Pair(BtlItemActionFull_58, BtlItemActionShortAllEnemies), L::Technique, 4, 220, R::Enemies},
};

// A linear scan of the 32 cases that returns the first matching Item; an id missing from the
// table, such as 18, gives null.
const BtlItemActionCase* BtlFindItemActionCase(int32_t item) {
    for (const BtlItemActionCase& c : BtlItemActionCases)
        if (c.Item == item) return &c;
    return nullptr;
}

void BtlItemAction(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    const BtlItemActionCase* c = BtlFindItemActionCase(item);
    if (!c) {
        BtlReportFault(BtlFault::BadArgument, "item %d has no battle list: its action passes", item);
        BtlWritePassRows(BtlPartyObject(user), cursor);
        return;
    }
    // Item 12 is turned aside before its case's builders, because the hammer also depends on the
    // target code, not only on the form.
    if (item == kHammerItem) {
        BtlItemAction_12(user, item, code, cursor);
        return;
    }
    // The case's selector picks its full or short builder.
    c->Builders(user, item, code, cursor);
}

// Item 12 walks up to another member only in the full forms; on the user
// itself, or in the short forms, it is a cure.
void BtlItemAction_12(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    // Example: in the full forms, user 0 on code 2 walks up. User 0 on code 0, or any short form,
    // takes the cure path, whose own selector then picks CureFull or ShortOne.
    if (BtlFullForms() && code != user) {
        BtlItemActionHammer(user, item, code, cursor);
    } else {
        BtlItemActionCure(user, item, code, cursor);
    }
}

// ---- Full builders -------------------------------------------------------------------------------

void BtlItemActionFull(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    CaseList(user, item, cursor, [&](const BtlRowSink& sink, const BtlItemActionCase& c) {
        ModelTail(sink, user, item, code, c.Result, c.Release);
    });
}

void BtlItemActionCure(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    // A copy of the cure selector, so item 12 goes through the same full/short choice as the cure
    // items.
    const BtlItemActionPair cure = kCure;
    cure(user, item, code, cursor);
}

// The load, the fetch of a member standing away from its slot, the model.
void BtlItemActionCureFull(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    // A bad code writes the pass rows before any case lookup.
    if (!MemberTarget(user, item, code, cursor)) return;
    CaseList(user, item, cursor, [&](const BtlRowSink& sink, const BtlItemActionCase& c) {
        // The dash rows come ahead of pose 16 and the rest of the model.
        if (StandsAway(code)) BtlCoverDash(sink, user, code);
        ModelTail(sink, user, item, code, c.Result, c.Release);
    });
}

void BtlItemActionFull_17(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    // Shares the cure's list; the Revive load in its case is what sets it apart.
    BtlItemActionCureFull(user, item, code, cursor);
}

void BtlItemActionFull_48(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    CaseList(user, item, cursor, [&](const BtlRowSink& sink, const BtlItemActionCase& c) {
        // Numbers the dashes in the order met: if fallen members 1 and 3 stand away from their
        // slots, they get 0 and 1.
        int32_t fetched = 0;
        for (int32_t m = 0; m < kBtlPartySlots; ++m) {
            // A member is fetched only if it is present, knocked out and standing away.
            if (!BtlMemberPresent(m) || !GetCharStatus(GetPartyMember(m), COND_KNOCKED_OUT) || !StandsAway(m))
                continue;
            BtlReviveDash(sink, user, m, fetched++);
        }
        // The alarm follows every dash and comes before the model's pose.
        Sound(sink, kAlarmSound);
        ModelTail(sink, user, item, code, c.Result, c.Release);
    });
}

void BtlItemActionFull_58(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    CaseList(user, item, cursor, [&](const BtlRowSink& sink, const BtlItemActionCase& c) {
        // Unlike the model, the result and op 132 come first with no 10-frame wait, and pose 16 is
        // written after op 132.
        sink.Row(c.Result, {item, code});
        sink.Row(kOpImpact, {item, code});
        Pose(sink, kItemPose);
        sink.Row(kOpWaitImpact);
        Releases(sink, user, c.Release);
        End(sink);
    });
}

void BtlItemActionHammer(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    if (!MemberTarget(user, item, code, cursor)) return;
    // Both standing points are read while the list is built, so the walk uses the positions of
    // that moment.
    const BtlPoint home = BtlMemberStand(user);
    const BtlPoint stand = BtlMemberStand(code);
    const BtlPoint spot{stand.X + kBeside.X, stand.Y + kBeside.Y};
    BtlWriteScript(BtlPartyObject(user), cursor, [&](const BtlRowSink& sink, BtlScript*) {
        // A target standing away is fetched before the walk; the stopping point is still taken
        // from its standing point.
        if (StandsAway(code)) BtlCoverDash(sink, user, code);
        Pose(sink, kWalkPose);
        BtlStandardMove(sink, BtlForm::Party, home, spot, kWalkFrames);
        // The result row is written on arrival, before the knock, in place of the model's
        // placement.
        sink.Row(218, {item, code});
        BtlQueueVoice(sink, user, GetPartyMember(user), BtlVoice::Hit);
        sink.Row(BtlOps(BtlForm::Party).Hold, {kStrikePose});
        sink.Row(kOpWait, {kStrikeWait});
        Sound(sink, kKnockSound);
        sink.Row(kOpWaitPose);
        // After the knock's pose wait, op 159 clears condition 6 on the target, and op 66 releases
        // the member mark before the walk back.
        sink.Row(kOpClear, {code, kClearedCondition});
        sink.Row(66);
        Pose(sink, kWalkPose);
        BtlStandardMove(sink, BtlForm::Party, spot, home, kWalkFrames);
        End(sink);
    });
}

// ---- Short builders ------------------------------------------------------------------------------

void BtlItemActionShortOne(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    // Each short builder names only its head and its release; the enemy forms reuse results 218
    // and 220 with enemy releases.
    ShortList(user, item, code, cursor, kShortHead<218>, R::Member);
}
void BtlItemActionShortFullRestore(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    ShortList(user, item, code, cursor, kShortHead<221>, R::Member);
}
void BtlItemActionShortAllParty(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    ShortList(user, item, code, cursor, kShortHead<219>, R::Party);
}
void BtlItemActionShortAlarm(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    ShortList(user, item, code, cursor, kAlarmHead, R::Party);
}
void BtlItemActionShortOneEnemy(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    ShortList(user, item, code, cursor, kShortHead<218>, R::Enemy);
}
void BtlItemActionShortAllEnemies(int32_t user, int32_t item, int32_t code, int32_t* cursor) {
    ShortList(user, item, code, cursor, kShortHead<220>, R::Enemies);
}
