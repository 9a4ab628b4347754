// The enemy AI's round driver, its snapshot, the picks of a member and the
// twenty target choosers (battle/rules/rules_ai.h).
#include "battle/rules/rules_ai.h"

#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/rules/rules_amounts.h"
#include "battle/rules/rules_status.h"
#include "engine/platform/platform.h"
#include "engine/random.h"
#include "game/magic.h"
#include "game/party.h"

// The weights make places 0-5 of a row come up 50, 20, 20, 5, 2.5 and 2.5 percent of the time, and
// each entry is a formation position. The Attack rows of enemy slots 3-5 repeat those of slots
// 0-2, while the Spell row of slot e starts at position e.
const BtlEnemyTargetOrders BtlEnemyTargetOrder = {
    {5000, 7000, 9000, 9500, 9750, 10000},
    {{0, 1, 3, 2, 4, 5}, {1, 0, 2, 4, 3, 5}, {2, 1, 5, 0, 4, 3},
     {0, 1, 3, 2, 4, 5}, {1, 0, 2, 4, 3, 5}, {2, 1, 5, 0, 4, 3}},
    {{0, 1, 3, 2, 4, 5}, {1, 0, 2, 4, 3, 5}, {2, 1, 5, 0, 4, 3},
     {3, 0, 4, 1, 5, 2}, {4, 1, 3, 5, 0, 2}, {5, 2, 4, 1, 3, 0}},
};

namespace {

constexpr int32_t kWeightTotal = 10000;
constexpr int32_t kRowCodeFront = 7, kRowCodeBack = 8, kColumnCodeFirst = 10;
constexpr int32_t kWholeParty = 6, kAllEnemies = 9, kItself = 15;
constexpr int32_t kConfusedPattern = 1;
// Must match the number of entries in the driver's kPatterns table; an AiPattern outside 0-13 runs
// no chooser.
constexpr int32_t kPatternCount = 14;
// The first id of each spell group. SpellIndex subtracts these to index the tables below: spell 33
// minus 31 gives 2, which is COND_SLEEP.
constexpr int32_t kFirstWeakening = 38, kFirstAilment = 31, kFirstBoost = 35;
// The party condition each ailment spell 31-34 gives.
constexpr int32_t kAilmentCondition[4] = {COND_SPELLS_SEALED, COND_TECHS_SEALED, COND_SLEEP, COND_CONFUSION};
// The party status of weakening spells 38-40 and the enemy status of boost spells 35-37.
constexpr int32_t kAgilityUp = 2, kAgilityDown = 5;
// Indexed by spell id minus kFirstWeakening, so spell 39 gives DefenceDown, the party status index
// that MarkPositions checks and sets.
constexpr int32_t kWeakeningStatus[3] = {BtlStatus::AttackDown, BtlStatus::DefenceDown, kAgilityDown};
// Indexed by spell id minus kFirstBoost, so spell 37 gives the agility-up enemy status index that
// the boost chooser marks.
constexpr int32_t kBoostStatus[3] = {BtlStatus::AttackUp, BtlStatus::DefenceUp, kAgilityUp};
constexpr int32_t kSkillMight = 21, kSkillFury = 28, kSkillHarden = 29;

// Shared by every chooser here. BtlAiTakeSnapshot rebuilds it at the start of each BtlEnemyAi call
// and BtlAiReset clears it; choosers then mark it so that enemies later in the same round see what
// earlier ones planned.
BtlAiSnapshot g_snapshot{};
// What the enemy AI chose for each enemy slot, kept for the state dump.
struct EnemyChoice {
    // kind holds the ActKind written; id is the spell or technique id and level the spell level,
    // both 0 for an attack.
    int32_t kind, id, level;
};
// Indexed by enemy slot and cleared each round, so a slot that was absent or chose no action reads
// kind 0.
EnemyChoice g_choices[kBtlEnemySlots]{};

// Enemy slot e's battler record sits at object index kBtlEnemyObjectBase + e; every action writer
// goes through here.
BtlBattlerRecord& Act(int32_t e) { return *BtlObjectRecord(kBtlEnemyObjectBase + e); }

bool Standing(int32_t slot) {
    // The range check comes first, so a -1 from GetOrderSlot or from a failed pick never reaches
    // BtlMemberPresent.
    return slot >= 0 && slot < kBtlPartySlots && BtlMemberPresent(slot) &&
           !GetCharStatus(GetPartyMember(slot), COND_KNOCKED_OUT);
}

// The formation position of party slot k (0 when the record holds none).
int32_t PositionOf(int32_t k) {
    const int32_t p = BtlRecord().MemberPosition[k];
    if (p >= 0 && p < kBtlFormationPositions) return p;
    // Falling back to position 0 makes a bad record read as front row, first column (codes 7 and
    // 10).
    BtlReportFault(BtlFault::BadArgument, "enemy AI: party slot %d stands at no formation position", k);
    return 0;
}
// kBtlFrontRow doubles as the row width: position 4 gives row code 8 and column code 10 + 4 % 3 =
// 11.
int32_t RowCode(int32_t k) { return PositionOf(k) >= kBtlFrontRow ? kRowCodeBack : kRowCodeFront; }
int32_t ColumnCode(int32_t k) { return kColumnCodeFirst + PositionOf(k) % kBtlFrontRow; }

// The slot of character c standing in the party, -1 none.
int32_t SlotOfCharacter(int32_t c) {
    // A character who is in the party but knocked out yields -1, so callers fall back to another
    // target.
    for (int32_t k = 0; k < kBtlPartySlots; ++k)
        if (GetPartyMember(k) == c && Standing(k)) return k;
    return -1;
}

// ---- Writing an action --------------------------------------------------------------------------

void Nothing(int32_t e) { Act(e).ActKind = BtlAct::Finished; }

void Attack(int32_t e, int32_t slot) {
    // A negative slot means no member was standing; the action becomes Finished and ActTarget is
    // left untouched.
    if (slot < 0) return Nothing(e);
    Act(e).ActKind = BtlAct::Attack;
    Act(e).ActTarget = slot;
}

void Spell(int32_t e, int32_t s, int32_t l, int32_t code) {
    BtlBattlerRecord& a = Act(e);
    // Only the kind and the spell fields are set; the attack and technique fields keep whatever
    // they held.
    a.ActKind = BtlAct::Spell;
    a.SpellId = s;
    a.SpellTarget = code;
    a.SpellLevel = l;
}

void Skill(int32_t e, int32_t t, int32_t code) {
    BtlBattlerRecord& a = Act(e);
    a.ActKind = BtlAct::Technique;
    a.TechId = t;
    a.TechTarget = code;
}

// ---- Guards ----------------------------------------------------------------------------------------

bool SpellPossible(int32_t e, int32_t s) {
    const BtlEnemySlot& slot = *BtlEnemy(e);
    return !slot.Conditions[COND_SPELLS_SEALED] && slot.Mp >= GetSpellMpCost(s);
}
bool SkillPossible(int32_t e) {
    const BtlEnemySlot& slot = *BtlEnemy(e);
    return !slot.Conditions[COND_TECHS_SEALED] && slot.SkillsLeft > 0;
}
// Reads the snapshot rather than the battle, so a boost planned this round by an earlier enemy
// counts as running.
bool EnemyStatusOn(int32_t e, int32_t status) { return g_snapshot.EnemyStatus[e][status] != 0; }

// A member's entry of the party snapshot a spell marks.
using PartyEntry = int32_t& (*)(int32_t slot, int32_t index);
// Two accessors with one signature let MarkPositions check and set either the condition table or
// the status table of the snapshot.
int32_t& ConditionEntry(int32_t slot, int32_t index) { return g_snapshot.PartyCondition[slot][index]; }
int32_t& StatusEntry(int32_t slot, int32_t index) { return g_snapshot.PartyStatus[slot][index]; }

// A spell that marks every member of formation positions first-last: it
// declines when none of them lacks the entry; else it marks them all.
int32_t MarkPositions(int32_t e, int32_t s, int32_t l, int32_t code, int32_t first, int32_t last, PartyEntry entry,
                      int32_t index) {
    // Formation positions map to party slots through GetOrderSlot. Empty positions are skipped,
    // but a knocked-out member still counts, since only BtlMemberPresent is tested.
    bool needed = false;
    for (int32_t p = first; p <= last; ++p) {
        const int32_t k = GetOrderSlot(p);
        if (k >= 0 && k < kBtlPartySlots && BtlMemberPresent(k) && entry(k, index) == 0) needed = true;
    }
    // Declining writes nothing to the battler record, so the caller can still try its fallback.
    if (!needed) return 1;
    for (int32_t p = first; p <= last; ++p) {
        const int32_t k = GetOrderSlot(p);
        if (k >= 0 && k < kBtlPartySlots && BtlMemberPresent(k)) entry(k, index) = 1;
    }
    Spell(e, s, l, code);
    return 0;
}

// The row of a member by the spell order.
int32_t MarkRow(int32_t e, int32_t s, int32_t l, PartyEntry entry, int32_t index) {
    // MP and the seal are checked before the pick, so a spell that cannot be cast takes no draw.
    if (!SpellPossible(e, s)) return 1;
    const int32_t k = BtlAiWeightedPick(e, BtlEnemyTargetOrder.Spell);
    // Unlike SpellOn, a pick that finds nobody standing makes this decline instead of writing
    // Finished.
    if (k < 0) return 1;
    const int32_t code = RowCode(k);
    // Example: the picked member stands at position 4, so the code is 8, first is 3, and positions
    // 3-5 are checked and marked.
    const int32_t first = code == kRowCodeBack ? kBtlFrontRow : 0;
    return MarkPositions(e, s, l, code, first, first + kBtlFrontRow - 1, entry, index);
}

int32_t MarkAll(int32_t e, int32_t s, int32_t l, PartyEntry entry, int32_t index) {
    if (!SpellPossible(e, s)) return 1;
    // The range is every formation position, written as target code 6; no member needs to be
    // standing.
    return MarkPositions(e, s, l, kWholeParty, 0, kBtlFormationPositions - 1, entry, index);
}

// Index into a table of spells first..first + n - 1; -1 (with a diagnostic)
// for another spell.
int32_t SpellIndex(int32_t s, int32_t first, int32_t n, const char* what) {
    // Example: SpellIndex(39, 38, 3, ...) returns 1, while spell 41 reports a fault and returns
    // -1.
    if (s >= first && s < first + n) return s - first;
    BtlReportFault(BtlFault::BadArgument, "enemy AI: spell %d is no %s spell", s, what);
    return -1;
}

// Every public chooser starts here; when the check fails, nothing is written for e.
bool ValidEnemy(int32_t e) { return BtlCheckEnemySlot(e, "enemy AI"); }

}  // namespace

// ---- Snapshot and picks ----------------------------------------------------------------------------

const BtlAiSnapshot& BtlAiSnapshotView() { return g_snapshot; }

void BtlAiReset() {
    g_snapshot = BtlAiSnapshot{};
    for (EnemyChoice& c : g_choices) c = {};
}

void BtlAiTakeSnapshot() {
    // Every entry is zeroed before the presence check, so absent slots read 0 rather than last
    // round's values.
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        g_snapshot.HpLost[e] = 0;
        for (int32_t& v : g_snapshot.EnemyStatus[e]) v = 0;
        if (!BtlEnemyPresent(e)) continue;
        const BtlEnemySlot& s = *BtlEnemy(e);
        // HP above the full HP (no heal command caps it) counts as none lost.
        const int64_t lost = static_cast<int64_t>(s.MaxHp) - s.Hp;
        // The difference is taken in 64 bits, so an extreme MaxHp and Hp pair cannot overflow
        // before the clamp to 0.
        g_snapshot.HpLost[e] = lost > 0 ? static_cast<int32_t>(lost) : 0;
        // Status entries copy the rounds left; choosers treat any nonzero count as running.
        for (int32_t i = 0; i < kBtlStatusCount; ++i) g_snapshot.EnemyStatus[e][i] = BtlEnemyStatus(e, i)->RoundsLeft;
    }
    for (int32_t k = 0; k < kBtlPartySlots; ++k) {
        for (int32_t& v : g_snapshot.PartyStatus[k]) v = 0;
        for (int32_t& v : g_snapshot.PartyCondition[k]) v = 0;
        if (!BtlMemberPresent(k)) continue;
        for (int32_t i = 0; i < kBtlStatusCount; ++i) g_snapshot.PartyStatus[k][i] = BtlPartyStatus(k, i)->RoundsLeft;
        for (int32_t i = 0; i < kBtlAiConditions; ++i)
            g_snapshot.PartyCondition[k][i] = GetCharStatus(GetPartyMember(k), i) != 0 ? 1 : 0;
    }
}

int32_t BtlAiWeightedPick(int32_t e, const int32_t (&order)[kBtlEnemySlots][kBtlFormationPositions]) {
    // Example: r = 9600 passes 5000, 7000 and 9000 but not 9750, so place 4 is used. The loop cap
    // keeps i at 5 or below whatever the weights are.
    const int32_t r = GameRand() % kWeightTotal;
    int32_t i = 0;
    while (i < kBtlFormationPositions - 1 && r >= BtlEnemyTargetOrder.Weights[i]) ++i;
    // order holds formation positions; GetOrderSlot turns one into a party slot, which Standing
    // then bounds-checks.
    const int32_t picked = GetOrderSlot(order[e][i]);
    if (Standing(picked)) return picked;
    // The walk starts again at the row's first place.
    for (int32_t p : order[e]) {
        const int32_t k = GetOrderSlot(p);
        if (Standing(k)) return k;
    }
    return -1;
}

int32_t BtlAiRandomMember() {
    // Example: a draw giving d = 2 with slot 2 down tries slot 3, then 0, then 1.
    int32_t d = GameRand() % kBtlPartySlots;
    for (int32_t step = 0; step < kBtlPartySlots; ++step, d = (d + 1) % kBtlPartySlots)
        if (Standing(d)) return d;
    return -1;
}

// ---- Attacks and spells on the party ----------------------------------------------------------------

void BtlEnemyAiAttack(int32_t e) {
    // A weighted pick of -1 makes Attack write Finished, so a valid e always gets some action.
    if (ValidEnemy(e)) Attack(e, BtlAiWeightedPick(e, BtlEnemyTargetOrder.Attack));
}

void BtlEnemyAiAttackChar(int32_t e, int32_t c) {
    if (!ValidEnemy(e)) return;
    const int32_t k = SlotOfCharacter(c);
    if (k < 0) return BtlEnemyAiAttack(e);
    Attack(e, k);
}

namespace {

// A spell on the member `pick` answers, or on its row; an attack when the
// spell is impossible, no action when nobody stands.
template <class Pick>
void SpellOn(int32_t e, int32_t s, int32_t l, bool row, Pick pick) {
    if (!ValidEnemy(e)) return;
    // The possibility check comes before pick(), so an impossible spell turns into an attack
    // without drawing a target for the spell.
    if (!SpellPossible(e, s)) return BtlEnemyAiAttack(e);
    const int32_t k = pick();
    if (k < 0) return Nothing(e);
    // row chooses between the member's row code (7 or 8) and the bare party slot 0-3 as the
    // target.
    Spell(e, s, l, row ? RowCode(k) : k);
}

int32_t ByCharacterOrRandom(int32_t c) {
    const int32_t k = SlotOfCharacter(c);
    return k >= 0 ? k : BtlAiRandomMember();
}

}  // namespace

void BtlEnemyAiSpellOne(int32_t e, int32_t s, int32_t l) {
    SpellOn(e, s, l, false, [e] { return BtlAiWeightedPick(e, BtlEnemyTargetOrder.Spell); });
}
void BtlEnemyAiSpellRandom(int32_t e, int32_t s, int32_t l) { SpellOn(e, s, l, false, BtlAiRandomMember); }
void BtlEnemyAiSpellRow(int32_t e, int32_t s, int32_t l) {
    SpellOn(e, s, l, true, [e] { return BtlAiWeightedPick(e, BtlEnemyTargetOrder.Spell); });
}
void BtlEnemyAiSpellRandomRow(int32_t e, int32_t s, int32_t l) { SpellOn(e, s, l, true, BtlAiRandomMember); }

void BtlEnemyAiSpellCharRow(int32_t e, int32_t s, int32_t l, int32_t c) {
    if (!ValidEnemy(e)) return;
    // Checked here as well as in SpellOn, so an impossible spell attacks character c rather than a
    // weighted pick.
    if (!SpellPossible(e, s)) return BtlEnemyAiAttackChar(e, c);
    SpellOn(e, s, l, true, [c] { return ByCharacterOrRandom(c); });
}

// ---- Support spells -------------------------------------------------------------------------------

namespace {

// The spells that mark the party: their ids first..first + count - 1 and the
// snapshot entry each one gives.
struct PartyMarks {
    int32_t first, count;
    const char* what;
    PartyEntry entry;
    const int32_t* index;
};
// index points at count entries, one per spell id from first on, each a status or condition index
// into the chosen snapshot table.
constexpr PartyMarks kWeakening = {kFirstWeakening, 3, "weakening", StatusEntry, kWeakeningStatus};
constexpr PartyMarks kAilment = {kFirstAilment, 4, "ailment", ConditionEntry, kAilmentCondition};

int32_t MarkParty(int32_t e, int32_t s, int32_t l, const PartyMarks& m, bool row) {
    const int32_t i = SpellIndex(s, m.first, m.count, m.what);
    // SpellIndex runs before ValidEnemy, so a spell outside the group reports its fault even for a
    // bad slot; either failure declines.
    if (!ValidEnemy(e) || i < 0) return 1;
    return row ? MarkRow(e, s, l, m.entry, m.index[i]) : MarkAll(e, s, l, m.entry, m.index[i]);
}

}  // namespace

int32_t BtlEnemyAiWeakenRow(int32_t e, int32_t s, int32_t l) { return MarkParty(e, s, l, kWeakening, true); }
int32_t BtlEnemyAiWeakenAll(int32_t e, int32_t s, int32_t l) { return MarkParty(e, s, l, kWeakening, false); }
int32_t BtlEnemyAiAilmentRow(int32_t e, int32_t s, int32_t l) { return MarkParty(e, s, l, kAilment, true); }
int32_t BtlEnemyAiAilmentAll(int32_t e, int32_t s, int32_t l) { return MarkParty(e, s, l, kAilment, false); }

int32_t BtlEnemyAiBoostAll(int32_t e, int32_t s, int32_t l) {
    const int32_t i = SpellIndex(s, kFirstBoost, 3, "boost");
    // Unlike the heals, an impossible boost declines instead of attacking.
    if (!ValidEnemy(e) || i < 0 || !SpellPossible(e, s)) return 1;
    const int32_t status = kBoostStatus[i];
    // Only enemies present with HP above 0 count, both for the need check and for the marks.
    auto alive = [](int32_t k) { return BtlEnemyPresent(k) && BtlEnemy(k)->Hp > 0; };
    bool needed = false;
    for (int32_t k = 0; k < kBtlEnemySlots; ++k) needed = needed || (alive(k) && g_snapshot.EnemyStatus[k][status] == 0);
    if (!needed) return 1;
    for (int32_t k = 0; k < kBtlEnemySlots; ++k)
        if (alive(k)) g_snapshot.EnemyStatus[k][status] = 1;
    // Target code 9 covers all enemies, and the acting enemy marks itself too.
    Spell(e, s, l, kAllEnemies);
    return 0;
}

// ---- Heals ----------------------------------------------------------------------------------------

namespace {

// Lowers the HP-lost entries of the listed enemy slots by their planned heals.
void PlanHeals(const int32_t* slots, const int32_t* heals) {
    // A list ends at its first -1 or after kBtlAmountTargets entries; heals[i] belongs to
    // slots[i].
    for (int i = 0; i < kBtlAmountTargets && slots[i] != -1; ++i) {
        int32_t& lost = g_snapshot.HpLost[slots[i]];
        // Clamped at 0: a loss of 120 with a heal of 50 leaves 70, and with a heal of 200 leaves
        // 0.
        lost = heals[i] >= lost ? 0 : lost - heals[i];
    }
}

}  // namespace

int32_t BtlEnemyAiHealOne(int32_t e, int32_t s, int32_t l) {
    if (!ValidEnemy(e)) return 1;
    // An impossible heal writes an attack and answers 0, so callers do not try their fallback.
    if (!SpellPossible(e, s)) {
        BtlEnemyAiAttack(e);
        return 0;
    }
    int32_t most = -1;
    // With HpLost {0, 30, 80, 80}, slot 2 is picked. The entries already carry heals planned this
    // round, so a second healer aims at whoever is still hurt after them.
    for (int32_t k = 0; k < kBtlEnemySlots; ++k)
        if (g_snapshot.HpLost[k] > 0 && (most == -1 || g_snapshot.HpLost[k] > g_snapshot.HpLost[most])) most = k;
    if (most == -1) return 1;
    // The estimate reads the level from the battler record.
    Act(e).SpellLevel = l;
    // Only the first entry names a target; the -1 after it ends the list for PlanHeals.
    int32_t targets[kBtlAmountTargets] = {most, -1, -1, -1, -1, -1, -1, -1};
    int32_t heals[kBtlAmountTargets] = {};
    BtlEnemyHealEstimate(e, s, targets, heals);
    // The estimated heal is subtracted from the snapshot before the action is written, so enemies
    // after e in this round see it.
    PlanHeals(targets, heals);
    Spell(e, s, l, most);
    return 0;
}

int32_t BtlEnemyAiHealAll(int32_t e, int32_t s, int32_t l) {
    if (!ValidEnemy(e)) return 1;
    if (!SpellPossible(e, s)) {
        BtlEnemyAiAttack(e);
        return 0;
    }
    int64_t lost = 0;
    // Summed in 64 bits so that six large entries cannot overflow; a total of 0 declines.
    for (int32_t v : g_snapshot.HpLost) lost += v;
    if (lost == 0) return 1;
    int32_t targets[kBtlAmountTargets] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int n = 0;
    // Targets are the enemies present with HP above 0, in slot order; at most kBtlEnemySlots
    // places fill and the rest stay -1.
    for (int32_t k = 0; k < kBtlEnemySlots; ++k)
        if (BtlEnemyPresent(k) && BtlEnemy(k)->Hp > 0) targets[n++] = k;
    Act(e).SpellLevel = l;
    int32_t heals[kBtlAmountTargets] = {};
    BtlEnemyHealEstimate(e, s, targets, heals);
    PlanHeals(targets, heals);
    Spell(e, s, l, kAllEnemies);
    return 0;
}

// ---- Skills -----------------------------------------------------------------------------------------

namespace {

template <class Code>
void SkillOn(int32_t e, int32_t t, Code code) {
    if (!ValidEnemy(e)) return;
    // SkillPossible is checked before code() runs, so an impossible skill draws no target.
    if (!SkillPossible(e)) return BtlEnemyAiAttack(e);
    const int32_t c = code();
    if (c < 0) return Nothing(e);
    Skill(e, t, c);
}

// Passes -1 through, so SkillOn writes Finished instead of looking up a position for a missing
// member.
int32_t ColumnOf(int32_t k) { return k < 0 ? -1 : ColumnCode(k); }

}  // namespace

void BtlEnemyAiSkillAll(int32_t e, int32_t t) {
    SkillOn(e, t, [] { return kWholeParty; });
}

void BtlEnemyAiSkillSelf(int32_t e, int32_t t) {
    if (!ValidEnemy(e)) return;
    // Skill 28 starts status 14 and skill 29 status 28: none is taken again
    // while its own (or, for 21, either) still runs.
    const bool taken = (t == kSkillMight && (EnemyStatusOn(e, BtlStatus::SureCritical) ||
                                             EnemyStatusOn(e, BtlStatus::Fury) || EnemyStatusOn(e, BtlStatus::Hardened))) ||
                       (t == kSkillFury && (EnemyStatusOn(e, BtlStatus::Fury) || EnemyStatusOn(e, BtlStatus::Hardened))) ||
                       (t == kSkillHarden && EnemyStatusOn(e, BtlStatus::Hardened));
    // A running status writes an attack rather than declining, so callers get no chance at a
    // fallback.
    if (taken) return BtlEnemyAiAttack(e);
    SkillOn(e, t, [] { return kItself; });
}

void BtlEnemyAiSkillOne(int32_t e, int32_t t) {
    SkillOn(e, t, [e] { return BtlAiWeightedPick(e, BtlEnemyTargetOrder.Attack); });
}
void BtlEnemyAiSkillColumn(int32_t e, int32_t t) {
    // Example: a picked member at position 5 yields column code 12.
    SkillOn(e, t, [e] { return ColumnOf(BtlAiWeightedPick(e, BtlEnemyTargetOrder.Spell)); });
}
void BtlEnemyAiSkillRandomColumn(int32_t e, int32_t t) {
    SkillOn(e, t, [] { return ColumnOf(BtlAiRandomMember()); });
}
void BtlEnemyAiSkillCharColumn(int32_t e, int32_t t, int32_t c) {
    SkillOn(e, t, [c] { return ColumnOf(ByCharacterOrRandom(c)); });
}

// ---- The driver -----------------------------------------------------------------------------------

void BtlEnemyAiPattern1(int32_t e) {
    if (!ValidEnemy(e)) return;
    // Draws of 50-99 give no action; 0-49 attack a random member, which becomes Finished when
    // nobody stands.
    if (GameRand() % 100 >= 50) return Nothing(e);
    Attack(e, BtlAiRandomMember());
}

int32_t BtlGetEnemyChoice(int slot, int32_t* id, int32_t* level) {
    // An out-of-range slot reads as an empty choice, with kind, id and level all 0; either
    // out-pointer may be null.
    const EnemyChoice c = slot >= 0 && slot < kBtlEnemySlots ? g_choices[slot] : EnemyChoice{};
    if (id) *id = c.id;
    if (level) *level = c.level;
    return c.kind;
}

void BtlEnemyAi() {
    // Reseeded from the clock on every call, so the same battle state need not give the same
    // choices.
    GameSrand(PlatGetTicks());
    // The snapshot must be rebuilt before any chooser runs, since every chooser reads and marks
    // it.
    BtlAiTakeSnapshot();
    for (EnemyChoice& c : g_choices) c = {};
    using Pattern = void (*)(int32_t);
    // Indexed by pattern number, so the entries must stay in order 0-13.
    static constexpr Pattern kPatterns[kPatternCount] = {
        BtlEnemyAiPattern0,  BtlEnemyAiPattern1,  BtlEnemyAiPattern2,  BtlEnemyAiPattern3,  BtlEnemyAiPattern4,
        BtlEnemyAiPattern5,  BtlEnemyAiPattern6,  BtlEnemyAiPattern7,  BtlEnemyAiPattern8,  BtlEnemyAiPattern9,
        BtlEnemyAiPattern10, BtlEnemyAiPattern11, BtlEnemyAiPattern12, BtlEnemyAiPattern13,
    };
    // Slots run in order 0-5, so the marks and planned heals of lower slots steer the higher ones.
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (!BtlEnemyPresent(e)) continue;
        const BtlEnemySlot& s = *BtlEnemy(e);
        // Confusion overrides the enemy's own pattern.
        const int32_t pattern = s.Conditions[COND_CONFUSION] ? kConfusedPattern : s.AiPattern;
        // An out-of-range pattern runs no chooser, leaving the record's action fields as they
        // were.
        if (pattern >= 0 && pattern < kPatternCount) kPatterns[pattern](e);
        const BtlBattlerRecord& a = Act(e);
        // Only these three kinds are recorded; Finished leaves the slot's choice at kind 0, and
        // attacks and techniques store level 0.
        if (a.ActKind == BtlAct::Attack) g_choices[e] = {a.ActKind, 0, 0};
        if (a.ActKind == BtlAct::Spell) g_choices[e] = {a.ActKind, a.SpellId, a.SpellLevel};
        if (a.ActKind == BtlAct::Technique) g_choices[e] = {a.ActKind, a.TechId, 0};
    }
}
